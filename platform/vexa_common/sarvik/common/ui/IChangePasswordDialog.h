#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The logged-in operator's own settings and password dialog.
class VEXA_COMMON_EXPORT IChangePasswordDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IChangePasswordDialog() override;
};

} // namespace sarvik::common
