/*
 * Gives monitoring docks a shared base that joins event queries, filters, layouts, alert views and
 * pinned doors behind the IMonitoringWidget interface. Rows come in two shapes: a DataSet goes to
 * takeData, while the event projections that queryEvents yields have the type takeEvents accepts.
 * The feed puts the refreshes for announced events and the answers to reloads in turn, so the two
 * do not overtake each other. The filters, the profile, the chosen layout and the table model are
 * state shared by these steps, and the model and the interface objects have to exist before code
 * that uses them runs.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "dialogs/DockableWidgetBase.h"

#include "sarvik/common/ui/IMonitoringWidget.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"
#include "sarvik/db/EventCode.h"
#include "sarvik/db/MonitorProfileDefaultView.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>

#include <map>
#include <memory>
#include <optional>

class QPushButton;
class QToolBar;

namespace qorb::common {
// Declared by name alone because the header only mentions it inside a shared_ptr return type. A
// source file that calls into the function object must include its full definition.
template <typename T>
class AsyncFunction;
}

namespace sarvik::common {
class IAdditionalAPIService;
class IEntitySignalService;
class IMonitorAPIService;
class ISettingsService;
class ITerminalAPIService;
class IUploadFileService;
class DataSet;
struct EventProjection;
} // namespace sarvik::common

namespace sarvik::db {
class MonitorProfile;
}

namespace sarvik::client {
class AdditionalToolButton;
class LastLoggedInUserWidget;
class MonitorAlertsRowView;
class MonitorAlertsTableView;
class MonitoringTableModel;
class PinnedDoorsWidget;
class SmartToolBar;
} // namespace sarvik::client

namespace sarvik::client::core {

class BasicDelegate;
class IAlertsManager;
class MonitoringDashboardPin;
class MonitoringEventFeed;
class MonitoringRowActions;
class MonitoringSelection;

namespace Ui {
// A different type from the widget of the same name below: the Ui namespace keeps the two apart,
// so the qualifier cannot be dropped.
class AbstractMonitoringWidget;
}

// The live monitoring dock: the newest events of one monitor profile, or of
// fixed doors and users when another screen embeds it, followed as the
// monitor service announces new events. A subclass makes the table model and
// calls initUiBase from its user-interface hook. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT AbstractMonitoringWidget
    : public DockableWidgetBase,
      public common::ITypedDockableWidgetBase<common::IMonitoringWidget, common::details::IMonitoringWidgetMeta>
{
    Q_OBJECT

public:
    using ProfileParameters = common::IMonitoringWidget::ProfileParameters;
    using IDParameters = common::IMonitoringWidget::IDParameters;

    // The profile and the ids are separate optionals, so the type also admits both or neither
    // being given. Members are initialised in the order they are declared, not in this parameter
    // order: settingsService comes before taskService there, though after it here.
    AbstractMonitoringWidget(std::shared_ptr<SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<common::ISettingsService> settingsService,
                             std::shared_ptr<common::IMonitorAPIService> monitorService,
                             std::shared_ptr<common::ITerminalAPIService> terminalService,
                             std::shared_ptr<common::IAdditionalAPIService> additionalService,
                             std::shared_ptr<IAlertsManager> alertsManager,
                             std::shared_ptr<common::IEntitySignalService> entitySignalService,
                             std::shared_ptr<common::IUploadFileService> uploadFileService,
                             qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                             std::optional<ProfileParameters> profile, std::optional<IDParameters> ids, QWidget* parent,
                             int eventLimit, bool eventQueryFlag, QDateTime from);
    // Must be defined in a source file that includes the full definitions of MonitoringSelection,
    // MonitoringRowActions, MonitoringDashboardPin and MonitoringEventFeed. The unique_ptr members
    // below hold these as incomplete types, and deleting through them does not compile without the
    // definitions.
    ~AbstractMonitoringWidget() override;

    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    void revert() override;

    // IMonitoringWidget
    void setFullAccess(bool fullAccess) override;
    int getMonitorProfileId() override;
    bool getMonitorProfileIsBuiltIn() override;
    QList<int> getUniqueSelectedUserIds() override;
    QList<int> getUniqueSelectedDoorIds() override;
    QList<int> getUniqueSelectedTerminalIds() override;
    // The map holds each id once and iterates in ascending id order. The list getters above have
    // no such guarantee from their type, so their uniqueness rests on the implementation.
    std::map<int, QString> getUniqueSelectedAcuIdsAndNames() override;
    void setPassiveEmbedded(bool passive) override;
    QString getProfileName() override;
    QList<int> getFilterDoorIds() override;
    QList<int> getFilterAcuIds() override;
    void setFilterDoorAndAcuIds(const QList<int>& doorIds, const QList<int>& acuIds) override;
    QList<int> getFilterUserIds() override;
    void setFilterUserIds(const QList<int>& userIds) override;
    QList<int> getFilterEventCodes() override;
    void setFilterEventCodes(const QList<int>& eventCodes) override;
    void setFromDateTime(const QDateTime& from) override;
    int getDisplayedLayout() override;
    void addPinnedDoorContextMenuProvider(PinnedDoorContextMenuProvider provider) override;
    bool isOwnProfile() override;

    bool isHasFullAccess() const;

public Q_SLOTS:
    void selectLayout_ListWithPhotos() override;
    void selectLayout_LargePhotos() override;
    void selectLayout_ListOnly() override;
    // Takes the profile's enum, whereas getDisplayedLayout and applyLayout deal in plain int
    // layout numbers.
    void setLayoutSelected(sarvik::db::MonitorProfileDefaultView view);

protected Q_SLOTS:
    // An empty list asks for the newest events.
    void refreshData(const QList<int>& eventIdFilter = {});
    void collectingEventsChanged(int total, int received);
    // This handler and the ones after it take no arguments, so what they act on has to come from
    // the widget's own state and not from the signal that triggers them.
    void resetLocationHandler();
    void openUserDatasheetHandler();
    void openDoorDatasheetHandler();
    void openAcuDatasheetHandler();
    void showOnMapHandler();
    void viewCamerasHandler();

protected:
    // Cannot be reached from this class's constructor, because virtual calls made there do not
    // dispatch to the subclass. That is why building the interface waits for a later hook.
    virtual void createTableModel() = 0;
    // Not pure, so a subclass may leave it alone. An override has to match this exact spelling;
    // marking it override makes the compiler catch a mismatch.
    virtual void createAdditionaToolButton(QToolBar* toolBar);

    void initUiBase(const QMap<int, BasicDelegate*>& delegates);
    void closeEvent(QCloseEvent* event) override;

    void showLastTwoLogin();
    void initLoginWidgets(bool vertical);
    QList<int> getDoorIds();
    QList<int> getAcuIds();
    // Static, so the answer depends on the code passed in and not on the profile, filters or
    // selection.
    static bool isLoginEventCode(db::EventCode code);
    bool getSelectionHasGuestUsers();

    void addResetLocationLink(AdditionalToolButton* button);
    void addShowOnMapLink(AdditionalToolButton* button);
    void addViewCamerasLink(AdditionalToolButton* button);
    void onContextMenuRequested(const QPoint& pos);

    // Has no default value, unlike the other raw pointers here, so the constructor must set it
    // before anything reads it.
    Ui::AbstractMonitoringWidget* ui;
    std::shared_ptr<common::ISettingsService> settingsService;
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<common::ITerminalAPIService> terminalService;
    std::shared_ptr<common::IAdditionalAPIService> additionalService;
    bool inOwnWindow = false;
    bool embedded = false;
    int displayedLayout = 0;
    std::shared_ptr<db::MonitorProfile> monitorProfile;
    // Null until the subclass has made the model, so code that can run before the interface is
    // built must allow for that.
    MonitoringTableModel* model = nullptr;
    QList<LastLoggedInUserWidget*> loginWidgets;
    int eventLimit = 0;
    bool hasFullAccess = false;
    std::shared_ptr<IAlertsManager> alertsManager;
    MonitorAlertsRowView* alertsRowView = nullptr;
    MonitorAlertsTableView* alertsTableView = nullptr;
    MonitorAlertsTableView* verticalAlertsTableView = nullptr;
    PinnedDoorsWidget* pinnedDoorsWidget = nullptr;
    int monitorProfileId = 0;
    QList<int> filterDoorIds;
    QList<int> filterAcuIds;
    QList<int> filterUserIds;
    QList<int> filterEventCodes;
    // A default-constructed QDateTime is null and isValid() returns false for it, so an unset
    // start can be told from a real one.
    QDateTime fromDateTime;
    bool eventQueryFlag = false;
    bool uiInitialized = false;
    // Starts at -1 while displayedLayout starts at 0, so the two starting values stay distinct.
    int pendingLayout = -1;
    // Members are destroyed in reverse order of declaration, so this one outlives the feed,
    // dashboardPin, rowActions and selection declared below unless it is reset earlier.
    std::shared_ptr<bool> aliveToken;

private:
    void initStyles();
    void initTable(const QMap<int, BasicDelegate*>& delegates);
    void initToolbar();
    void initLayout();
    void initRefreshing();
    void initAlerstView();
    void updateEventViewerVisibility();
    void updateAlertVisibility();
    bool alertRuleHolds();
    // The alert views' filters: none for the built-in profile, which is every door's.
    std::optional<QList<int>> alertDoorIds();
    // An empty optional and an optional holding an empty list are different answers: the first
    // means no filter, the second a filter that names no ids. Check for a value before reading the
    // list.
    std::optional<QList<int>> alertAcuIds();
    void applyLayout(int layout);
    void markLayoutButton(QPushButton* selected);
    // What a layout shows: its number, the event list, the details pane, the latest users stacked.
    struct LayoutLook
    {
        // The order of the fields matters when a look is written as a braced list: {2, true,
        // false, true} is layout 2 with the event list, no details pane and the latest users
        // stacked. Swapping two of the flags would still compile.
        int number;
        bool events;
        bool details;
        bool verticalLogins;
    };
    void showLayout(const LayoutLook& look, QPushButton* marker);
    void togglePause();
    // dashboardPin stays null in an embedded dock, so it must not be dereferenced there.
    void togglePin();
    void requireEmbedded(const char* text) const;
    // Hands back the asynchronous function and not the rows, so a caller has to wait for its
    // result before there is a list to pass on.
    std::shared_ptr<qorb::common::AsyncFunction<QList<common::EventProjection>>> queryEvents(const QList<int>& eventIds,
                                                                                             bool refresh);
    void takeData(const std::shared_ptr<common::DataSet>& data, bool reload);
    void takeEvents(const QList<common::EventProjection>& rows, bool replace);
    void listenForEvents();

    SmartToolBar* toolBar = nullptr;
    // Made with the user interface.
    std::unique_ptr<MonitoringSelection> selection;
    // Declared after selection and therefore destroyed before it. Keep this order if the actions
    // refer to the selection.
    std::unique_ptr<MonitoringRowActions> rowActions;
    // Made with the layout of a dock that is not embedded.
    std::unique_ptr<MonitoringDashboardPin> dashboardPin;
    // The refreshes of announced events and the reloads' answers, in turn.
    std::unique_ptr<MonitoringEventFeed> feed;
    // Handed to the pinned doors and the last logged-in user tiles.
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    std::shared_ptr<common::IUploadFileService> uploadFileService;
};

} // namespace sarvik::client::core
