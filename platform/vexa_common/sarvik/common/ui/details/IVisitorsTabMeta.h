#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the visitors tab.
class VEXA_COMMON_EXPORT IVisitorsTabMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IVisitorsTabMeta(QObject* parent = nullptr);
    ~IVisitorsTabMeta() override;
};

} // namespace sarvik::common::details
