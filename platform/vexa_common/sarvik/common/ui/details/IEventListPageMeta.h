#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IPageBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the event list page.
class VEXA_COMMON_EXPORT IEventListPageMeta : public IPageBaseMeta
{
    Q_OBJECT

public:
    explicit IEventListPageMeta(QObject* parent = nullptr);
    ~IEventListPageMeta() override;
};

} // namespace sarvik::common::details
