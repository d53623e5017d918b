#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

class QWidget;

namespace sarvik::common {

// A door's datasheet; its arguments carry "doorId" and may carry "noLinks".
class VEXA_COMMON_EXPORT IDoorDatasheet : public virtual IDockableWidgetBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>, bool, QWidget*>;
    ~IDoorDatasheet() override;

    // Shows another door of the data set loaded; skipView leaves the view
    // as it is (nothing is shown yet). A door the set lacks changes nothing
    // but the id.
    virtual void setDoorId(int doorId, bool skipView) = 0;
    virtual int getDoorId() const = 0;
};

} // namespace sarvik::common
