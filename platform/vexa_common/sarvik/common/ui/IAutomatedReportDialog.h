#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/db/SavedFilterFilterType.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

class QWidget;

namespace sarvik::common {

// The automated report rules of some saved-filter types. Opened with the
// types, the page arguments and the parent widget; a plug-in binds it.
class VEXA_COMMON_EXPORT IAutomatedReportDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QList<db::SavedFilterFilterType>, QMap<QString, QVariant>, QWidget*>;
    ~IAutomatedReportDialog() override;
};

} // namespace sarvik::common
