#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/details/IMultiCardPageMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The page of the multicard rules per location. No creator is bound for it
// yet: requests for it find no page.
class VEXA_COMMON_EXPORT IMultiCardPage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IMultiCardPage() override;
};

} // namespace sarvik::common
