/*
 * Puts one camera's live stream into a dockable window. The constructor just stores its arguments,
 * loadData has nothing to fetch because the camera comes in with them, and initUi builds the form,
 * adds the player and starts it.
 */
#include "monitoring/CameraDockWidget.h"
#include "ui_CameraDockWidget.h"

#include "widgets/GSTVideoPlayerWidget.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/db/Camera.h"

namespace sarvik::client {

CameraDockWidget::CameraDockWidget(std::shared_ptr<core::SessionServiceBundle> bundle,
                                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   std::shared_ptr<common::IMonitorAPIService> monitorService,
                                   qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                                   std::shared_ptr<db::Camera> camera, QWidget* parent)
    : DockableWidgetBase(std::move(bundle), std::move(taskService), owner, parent), form(new Ui::CameraDockWidget),
      camera(std::move(camera)), monitorService(std::move(monitorService))
{
}

CameraDockWidget::~CameraDockWidget()
{
    // The form is a plain object outside Qt's parent tree, so it is deleted by hand; the player is
    // a child widget and goes with its parent.
    delete form;
}

CameraDockWidget::TaskPtr CameraDockWidget::loadData()
{
    return getTaskService()->createNoOpTask();
}

void CameraDockWidget::initUi()
{
    form->setupUi(this);
    setWindowTitle(camera ? camera->getName() : QString());
    player = new GSTVideoPlayerWidget(monitorService, authContext, false, this);
    form->verticalLayout->addWidget(player);
    registerLeaveBlocker(player);
    // The source is set before play, so that playback starts on this camera.
    player->setSource(camera);
    player->play();
}

} // namespace sarvik::client
