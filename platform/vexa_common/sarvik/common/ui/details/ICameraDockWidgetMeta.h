#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDockableWidgetBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the window of one camera's live picture.
class VEXA_COMMON_EXPORT ICameraDockWidgetMeta : public IDockableWidgetBaseMeta
{
    Q_OBJECT

public:
    explicit ICameraDockWidgetMeta(QObject* parent = nullptr);
    ~ICameraDockWidgetMeta() override;
};

} // namespace sarvik::common::details
