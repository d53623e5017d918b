#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The worktime profiles; a privilege key, no page yet.
class VEXA_COMMON_EXPORT IWorktimeProfilesPage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IWorktimeProfilesPage() override;
};

} // namespace sarvik::common
