#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IAddLPRDialogBaseMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <QtPlugin>

#include <tuple>

class QWidget;

namespace sarvik::common {

// The dialog that adds or edits a number-plate recognizer with its channels;
// its page argument "truckLPRId" names the one to edit.
class VEXA_COMMON_EXPORT IAddLPRDialogBase : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>, QWidget*>;
    ~IAddLPRDialogBase() override;
};

} // namespace sarvik::common

Q_DECLARE_INTERFACE(sarvik::common::IAddLPRDialogBase, "common::IAddLPRDialogBase")
