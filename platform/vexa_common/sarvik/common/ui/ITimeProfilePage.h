#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The time profiles page.
class VEXA_COMMON_EXPORT ITimeProfilePage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~ITimeProfilePage() override;
};

} // namespace sarvik::common
