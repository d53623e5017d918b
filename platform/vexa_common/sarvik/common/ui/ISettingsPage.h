#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/details/ISettingsPageMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The system settings page, made of tabs.
class VEXA_COMMON_EXPORT ISettingsPage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~ISettingsPage() override;
};

} // namespace sarvik::common
