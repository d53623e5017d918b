#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDockableWidgetBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the plate-reader panel.
class VEXA_COMMON_EXPORT ILPRWidgetMeta : public IDockableWidgetBaseMeta
{
    Q_OBJECT

public:
    explicit ILPRWidgetMeta(QObject* parent = nullptr);
    ~ILPRWidgetMeta() override;
};

} // namespace sarvik::common::details
