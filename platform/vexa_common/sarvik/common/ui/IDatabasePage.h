#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/details/IDatabasePageMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The database page: the connection in use, its backup and restore.
class VEXA_COMMON_EXPORT IDatabasePage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IDatabasePage() override;
};

} // namespace sarvik::common
