#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

class QWidget;

namespace sarvik::common {

// A controller's datasheet; its arguments carry "id".
class VEXA_COMMON_EXPORT IControllerDatasheet : public virtual IDockableWidgetBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>, QWidget*>;
    ~IControllerDatasheet() override;
};

} // namespace sarvik::common
