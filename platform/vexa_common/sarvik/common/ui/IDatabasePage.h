#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/details/IDatabasePageMeta.h"

namespace sarvik::common {

// The database page: the connection in use, its backup and restore.
class VEXA_COMMON_EXPORT IDatabasePage : public virtual IPageBase
{
public:
    ~IDatabasePage() override;
};

} // namespace sarvik::common
