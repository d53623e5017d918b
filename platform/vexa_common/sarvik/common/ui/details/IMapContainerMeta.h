#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDockableWidgetBaseMeta.h"

namespace sarvik::common::details {

// Signal object of a map window.
class VEXA_COMMON_EXPORT IMapContainerMeta : public IDockableWidgetBaseMeta
{
    Q_OBJECT

public:
    explicit IMapContainerMeta(QObject* parent = nullptr);
    ~IMapContainerMeta() override;
};

} // namespace sarvik::common::details
