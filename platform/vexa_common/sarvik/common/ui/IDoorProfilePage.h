#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The door profiles page, made of tabs.
class VEXA_COMMON_EXPORT IDoorProfilePage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IDoorProfilePage() override;
};

} // namespace sarvik::common
