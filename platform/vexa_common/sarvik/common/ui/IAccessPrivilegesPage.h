#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The access privileges page, made of tabs.
class VEXA_COMMON_EXPORT IAccessPrivilegesPage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IAccessPrivilegesPage() override;
};

} // namespace sarvik::common
