#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"

#include <QString>

#include <tuple>

class QWidget;

namespace sarvik::common {

// The live pictures of up to two cameras of a door or terminal.
class VEXA_COMMON_EXPORT IAlertCameraViewer : public virtual IDockableWidgetBase
{
public:
    using Arguments = std::tuple<QString, QString, QString, QString, QWidget*>;
    ~IAlertCameraViewer() override;
};

} // namespace sarvik::common
