#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IPageBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the database page.
class VEXA_COMMON_EXPORT IDatabasePageMeta : public IPageBaseMeta
{
    Q_OBJECT

public:
    explicit IDatabasePageMeta(QObject* parent = nullptr);
    ~IDatabasePageMeta() override;
};

} // namespace sarvik::common::details
