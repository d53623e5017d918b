#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

class QWidget;

namespace sarvik::common {

// One user's location tracking, in a window of its own. Its arguments are a
// tuple of the page arguments ("userId", "userName") and the main window.
class VEXA_COMMON_EXPORT IPersonTrackingWidget : public virtual IDockableWidgetBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>, QWidget*>;
    ~IPersonTrackingWidget() override;
};

} // namespace sarvik::common
