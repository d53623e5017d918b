/*
 * Declares a dockable window that plays the stream of the camera it is built with. The base class
 * supplies the task service and the overridable steps: loadData for the data and initUi for the
 * widgets.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "dialogs/DockableWidgetBase.h"

#include "sarvik/common/ui/ICameraDockWidget.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"

namespace sarvik::common {
class IMonitorAPIService;
}

namespace sarvik::db {
class Camera;
}

namespace sarvik::client {

class GSTVideoPlayerWidget;

namespace Ui {
class CameraDockWidget;
}

// One camera's live picture in a window of its own, titled with its name.
class PORVANE_CLIENT_CORE_EXPORT CameraDockWidget
    : public DockableWidgetBase,
      public sarvik::common::ITypedDockableWidgetBase<sarvik::common::ICameraDockWidget,
                                                      sarvik::common::details::ICameraDockWidgetMeta>
{
    Q_OBJECT

public:
    CameraDockWidget(std::shared_ptr<core::SessionServiceBundle> bundle,
                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
                     qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                     std::shared_ptr<sarvik::db::Camera> camera, QWidget* parent);
    ~CameraDockWidget() override;

    TaskPtr loadData() override;

protected:
    void initUi() override;

private:
    // Owned: created in the constructor and deleted in the destructor.
    Ui::CameraDockWidget* form;
    // Null until initUi creates it as a child of this widget, so code that runs earlier must not
    // use it.
    GSTVideoPlayerWidget* player = nullptr;
    // May be null; the window title is then empty.
    std::shared_ptr<sarvik::db::Camera> camera;
    std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService;
};

} // namespace sarvik::client
