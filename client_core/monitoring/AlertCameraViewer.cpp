/*
 * Plays up to two camera streams handed in by address and name, one for the outside and one for
 * the inside. The constructor just stores them; initUi builds the form, adds a player to each half
 * and starts playback where a half has an address of its own. Both outcomes of the button box lead
 * to closeMe, so the viewer asks to be closed instead of closing itself.
 */
#include "monitoring/AlertCameraViewer.h"
#include "ui_AlertCameraViewer.h"

#include "widgets/GSTVideoPlayerWidget.h"

#include "qorb/common/AsyncTaskService.h"

namespace sarvik::client {

AlertCameraViewer::AlertCameraViewer(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::IMonitorAPIService> monitorService,
                                     qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                                     QString outsideAddress, QString insideAddress, QString outsideName,
                                     QString insideName, QWidget* parent)
    : DockableWidgetBase(std::move(bundle), std::move(taskService), owner, parent), form(new Ui::AlertCameraViewer),
      outsideAddress(std::move(outsideAddress)), insideAddress(std::move(insideAddress)),
      outsideCameraName(std::move(outsideName)), insideCameraName(std::move(insideName)),
      monitorService(std::move(monitorService))
{
}

AlertCameraViewer::~AlertCameraViewer()
{
    delete form;
}

AlertCameraViewer::TaskPtr AlertCameraViewer::loadData()
{
    return getTaskService()->createNoOpTask();
}

GSTVideoPlayerWidget* AlertCameraViewer::addPlayer(QLayout* layout)
{
    auto* player = new GSTVideoPlayerWidget(monitorService, authContext, false, this);
    // The cast is unchecked, so callers must pass a box layout; it is needed because
    // QLayout::addWidget takes no stretch factor.
    static_cast<QBoxLayout*>(layout)->addWidget(player, 1);
    registerLeaveBlocker(player);
    return player;
}

void AlertCameraViewer::initUi()
{
    form->setupUi(this);
    // Must follow setupUi, because the camera name is appended to the text the form gave the
    // label.
    form->outsideLabel->setText(form->outsideLabel->text() + QStringLiteral(": ") + outsideCameraName);
    form->insideLabel->setText(form->insideLabel->text() + QStringLiteral(": ") + insideCameraName);
    outsidePlayer = addPlayer(form->verticalLayout_2);
    insidePlayer = addPlayer(form->verticalLayout);
    const auto close = [this] { emit signalObject()->closeMe(); };
    connect(form->buttonBox, &QDialogButtonBox::accepted, this, close);
    connect(form->buttonBox, &QDialogButtonBox::rejected, this, close);
    if (outsideAddress.isEmpty()) {
        form->outsideWidget->hide();
    } else {
        outsidePlayer->setSource(GSTVideoPlayerWidget::ManualSource{outsideAddress, outsideCameraName});
        outsidePlayer->play();
    }
    // With equal addresses the outside half already plays the stream, so no second playback
    // starts; two empty addresses hide both halves.
    if (insideAddress.isEmpty() || insideAddress == outsideAddress) {
        form->insideWidget->hide();
    } else {
        insidePlayer->setSource(GSTVideoPlayerWidget::ManualSource{insideAddress, insideCameraName});
        insidePlayer->play();
    }
}

} // namespace sarvik::client
