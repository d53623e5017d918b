#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"

#include <QString>

#include <tuple>

class QWidget;

namespace sarvik::common {

struct EventProjection;

// The window that shows door alerts live with the door's cameras.
class VEXA_COMMON_EXPORT IAlertViewer : public virtual IDockableWidgetBase
{
public:
    using Arguments = std::tuple<QWidget*>;
    ~IAlertViewer() override;

    // A door alert with the stream addresses and names of the door's cameras
    // shown on alerts, direction -1 before direction 1; an empty address
    // means no such camera.
    virtual void addAlert(const EventProjection& alert, const QString& outwardStreamUrl, const QString& inwardStreamUrl,
                          const QString& outwardCameraName, const QString& inwardCameraName) = 0;
};

} // namespace sarvik::common
