/*
 * Declares a dockable viewer that receives its camera addresses and names at construction and
 * keeps them unchanged, while the form and its players are filled in later by initUi.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "dialogs/DockableWidgetBase.h"

#include "sarvik/common/ui/IAlertCameraViewer.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"

namespace sarvik::common {
class IMonitorAPIService;
}

namespace sarvik::client {

class GSTVideoPlayerWidget;

namespace Ui {
class AlertCameraViewer;
}

// The outside and inside cameras of a door side by side; a half without an
// address, and an inside camera that repeats the outside one, is hidden.
class PORVANE_CLIENT_CORE_EXPORT AlertCameraViewer
    : public DockableWidgetBase,
      public sarvik::common::ITypedDockableWidgetBase<sarvik::common::IAlertCameraViewer>
{
    Q_OBJECT

public:
    AlertCameraViewer(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
                      qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner, QString outsideAddress,
                      QString insideAddress, QString outsideName, QString insideName, QWidget* parent);
    ~AlertCameraViewer() override;

    TaskPtr loadData() override;

protected:
    void initUi() override;

private:
    // Called by initUi once for each half, after setupUi has created the layout passed in.
    GSTVideoPlayerWidget* addPlayer(QLayout* layout);

    // Owned by the viewer and deleted in its destructor, since a generated form class is no
    // QObject that a parent could clean up.
    Ui::AlertCameraViewer* form;
    // Both players are null until initUi has run; afterwards they exist even for a hidden half.
    GSTVideoPlayerWidget* insidePlayer = nullptr;
    GSTVideoPlayerWidget* outsidePlayer = nullptr;
    const QString outsideAddress;
    const QString insideAddress;
    const QString outsideCameraName;
    const QString insideCameraName;
    std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService;
};

} // namespace sarvik::client
