#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>

class QPoint;
class QTableView;

namespace sarvik::common {
class IMonitorAPIService;
}

namespace sarvik::client {
class AdditionalToolButton;
class DockableWidgetBase;
class SmartToolBar;
} // namespace sarvik::client

namespace sarvik::client::core {

class IAuthContext;
class IMainWindow;
class MonitoringSelection;
class SessionServiceBundle;

// What the operator does with the monitoring dock's selected events: the
// datasheet buttons of its tool bar, the links of its additional button
// (reset location, show on map, view cameras), each with the reason it is
// disabled, and the rows' context menu. Its texts are the dock's and
// translate in the dock's context. Main thread only.
class MonitoringRowActions
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::core::AbstractMonitoringWidget)

public:
    struct Services
    {
        std::shared_ptr<IAuthContext> authContext;
        std::shared_ptr<common::IMonitorAPIService> monitorService;
        // The dock's main window; none in a dock without one.
        std::shared_ptr<IMainWindow> mainWindow;
    };

    // The dock parents the questions and runs the tasks; it outlives this, and so do the session and the selection.
    MonitoringRowActions(DockableWidgetBase& dock, const SessionServiceBundle& session,
                         const MonitoringSelection& selection, Services services);

    // The datasheet buttons the operator's privileges allow.
    void addDatasheetButtons(SmartToolBar& toolBar);
    void addResetLocationLink(AdditionalToolButton& button);
    void addShowOnMapLink(AdditionalToolButton& button);
    void addViewCamerasLink(AdditionalToolButton& button);

    void openUserDatasheets();
    void openDoorDatasheets();
    void openControllerDatasheets();
    void resetLocation();
    void showOnMap();
    void viewCameras();
    // The context menu of the selected events, at pos of the table's viewport.
    void showContextMenu(QTableView& table, const QPoint& pos);

private:
    // More than one window opens only when the operator agrees.
    bool askToOpenMany(int count, const QString& title, const QString& text);

    DockableWidgetBase& dock;
    const SessionServiceBundle& session;
    const MonitoringSelection& selection;
    const Services services;
};

} // namespace sarvik::client::core
