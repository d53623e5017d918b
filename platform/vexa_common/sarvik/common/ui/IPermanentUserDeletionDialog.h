#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IPermanentUserDeletionDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The dialog that deletes users marked as deleted for good, with their personal and movement data.
class VEXA_COMMON_EXPORT IPermanentUserDeletionDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IPermanentUserDeletionDialog() override;
};

} // namespace sarvik::common
