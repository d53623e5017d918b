#include "monitoring/AbstractMonitoringWidget.h"

#include "CoreLogging.h"
#include "ui_AbstractMonitoringWidget.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "ui/DashboardShortcutHelper.h"
#include "helpers/EventHelper.h"
#include "text/ModalMessageBox.h"
#include "delegates/RowIconDelegates.h"
#include "helpers/doorhelper.h"
#include "helpers/uihelper.h"
#include "models/MonitoringTableModel.h"
#include "monitoring/LastLoggedInUserWidget.h"
#include "monitoring/MonitorAlertsRowView.h"
#include "monitoring/MonitorAlertsTableView.h"
#include "monitoring/PinnedDoorMenu.h"
#include "monitoring/PinnedDoorsWidget.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/UserCardIconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IAlertsManager.h"
#include "session/details/IAlertsManagerMeta.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/SessionServiceBundle.h"
#include "ui/UIFactory.h"
#include "ui/UndockedWindow.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ITerminalAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IAlertCameraViewer.h"
#include "sarvik/common/ui/IControllerDatasheet.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDoorDatasheet.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/common/ui/IUserDatasheet.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MonitorProfile.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "setup/EntityTable.h"
#include "openers/EventContextMenu.h"
#include "openers/DoorOpeners.h"
#include "openers/AcuOpeners.h"
#include "session/IAdminPreferenceCache.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTimer>
#include <QToolBar>

#include <set>
#include <stdexcept>

namespace sarvik::client::core {

namespace {

using Level = db::AdminPrivilegeAccessLevel;

constexpr int CardColumn = 3;
constexpr int LicensePlateRole = Qt::UserRole + 17;

template <typename I>
bool isDockBound()
{
    return UIFactory::dockableWidgetBindings.count(typeid(I)) > 0;
}

template <typename I>
bool isPageBound()
{
    return UIFactory::pageBindings.count(typeid(I)) > 0;
}

} // namespace

AbstractMonitoringWidget::AbstractMonitoringWidget(
    std::shared_ptr<SessionServiceBundle> bundle, std::shared_ptr<qorb::common::AsyncTaskService> taskService,
    std::shared_ptr<common::ISettingsService> settingsService,
    std::shared_ptr<common::IMonitorAPIService> monitorService,
    std::shared_ptr<common::ITerminalAPIService> terminalService,
    std::shared_ptr<common::IAdditionalAPIService> additionalService, std::shared_ptr<IAlertsManager> alertsManager,
    std::shared_ptr<common::IEntitySignalService> entitySignalService,
    std::shared_ptr<common::IUploadFileService> uploadFileService,
    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner, std::optional<ProfileParameters> profile,
    std::optional<IDParameters> ids, QWidget* parent, int eventLimit, bool eventQueryFlag, QDateTime from)
    : DockableWidgetBase(std::move(bundle), taskService, owner, parent), ui(new Ui::AbstractMonitoringWidget),
      settingsService(std::move(settingsService)), taskService(std::move(taskService)),
      monitorService(std::move(monitorService)), terminalService(std::move(terminalService)),
      additionalService(std::move(additionalService)), inOwnWindow(profile && profile->inOwnWindow),
      embedded(ids.has_value()), eventLimit(eventLimit), alertsManager(std::move(alertsManager)),
      monitorProfileId(profile ? profile->monitorProfileId : 0), fromDateTime(std::move(from)),
      eventQueryFlag(eventQueryFlag), aliveToken(std::make_shared<bool>(true)),
      entitySignalService(std::move(entitySignalService)), uploadFileService(std::move(uploadFileService))
{
    if (ids) {
        filterDoorIds = ids->doorIds;
        filterAcuIds = ids->acuIds;
        filterUserIds = ids->userIds;
        filterEventCodes = ids->eventCodes;
    }
}

AbstractMonitoringWidget::~AbstractMonitoringWidget()
{
    *aliveToken = false;
    delete ui;
}

// -- building --

void AbstractMonitoringWidget::initUiBase(const QMap<int, BasicDelegate*>& delegates)
{
    ui->setupUi(this);
    uiInitialized = true;
    initStyles();
    initTable(delegates);
    initToolbar();
    initLayout();
    initRefreshing();
}

void AbstractMonitoringWidget::initStyles()
{
    uihelper::setStyleProperty({ui->eventsHeader, ui->alertsHeader, ui->verticalAlertsHeader, ui->photosLabel},
                               "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->openInWindowButton, ui->openInWindowButton2}, "iconButton",
                               QStringLiteral("newWindow"));
    uihelper::setStyleProperty(ui->pauseButton, "CheckableButton", QStringLiteral("Pause"), true);
    uihelper::setStyleProperty(ui->pausedLabel, "table-header", QStringLiteral("paused"), true);
    // Icon-only buttons: their names reach assistive tools.
    ui->pauseButton->setAccessibleName(tr("Pause"));
    for (QPushButton* button : {ui->openInWindowButton, ui->openInWindowButton2})
        button->setAccessibleName(tr("Open in window"));
    for (QPushButton* button : {ui->pinButton, ui->pinButton2})
        button->setAccessibleName(tr("Pin to dashboard"));
    ui->layout1->setAccessibleName(tr("List with photos"));
    ui->layout2->setAccessibleName(tr("Large photos"));
    ui->layout3->setAccessibleName(tr("List only"));
}

void AbstractMonitoringWidget::initTable(const QMap<int, BasicDelegate*>& delegates)
{
    auto* vehicle = new IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/vehicle.png")), 24, 24, this);
    vehicle->setTooltipRole(LicensePlateRole);
    vehicle->setIsIndexValidRule([this](const QModelIndex& index) {
        const auto event = model->eventProjectionData(index);
        return (event.vehiclePlate && !event.vehiclePlate->isEmpty())
            || (event.recognizedPlate && !event.recognizedPlate->isEmpty());
    });
    auto* userDelegate =
        new WidgetStackerDelegate({{WidgetStackerDelegate::Left,
                                    {new UserCardIconDelegateWidget(UserCardIconDelegateWidget::ModelType(1), this)}},
                                   {WidgetStackerDelegate::Right, {vehicle}}},
                                  this);
    userDelegate->setMargin(3);
    auto* descriptionDelegate =
        RowIconDelegates::createRightStackedWidgetDelegate(RowIconDelegates::createInfoIconDelegateWidget(this), this);
    descriptionDelegate->setSizeHint(QSize(200, 42));

    QMap<int, BasicDelegate*> columns;
    columns.insert(model->getColumnIndex(MonitoringTableModel::Description), descriptionDelegate);
    columns.insert(model->getColumnIndex(MonitoringTableModel::User), userDelegate);
    for (auto it = delegates.cbegin(); it != delegates.cend(); ++it)
        if (!columns.contains(it.key()))
            columns.insert(it.key(), it.value());
    columns.remove(-1);

    SizeableTableView* table = ui->monitoringTableView;
    uihelper::initEntityTable(model, table, columns, true);
    table->horizontalHeader()->setMinimumSectionSize(80);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    table->horizontalHeader()->setCascadingSectionResizes(true);
    table->setAlternatingRowColors(true);
    table->setTextElideMode(Qt::ElideRight);
    // The time and the card number as they are written, as on the event list.
    QList<int> contentSized;
    for (const auto column : {MonitoringTableModel::DateTime, MonitoringTableModel::Card})
        if (model->getColumnIndex(column) >= 0)
            contentSized << model->getColumnIndex(column);
    table->setContentSizedColumns(contentSized);
    table->setTableName(QStringLiteral("AbstractMonitoringWidget"), QVector<float>(model->columnCount(), 1.0f).toList(),
                        true);
    if (mainWindow)
        mainWindow->registerSizeableTable(table);
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->setSortIndicatorShown(false);
    table->setWordWrap(false);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    updateEventViewerVisibility();
    connect(model, &QAbstractItemModel::layoutChanged, this, &AbstractMonitoringWidget::updateEventViewerVisibility);
    // Rows come and go by inserts and removals too.
    connect(model, &QAbstractItemModel::rowsInserted, this, &AbstractMonitoringWidget::updateEventViewerVisibility);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &AbstractMonitoringWidget::updateEventViewerVisibility);
    connect(model, &QAbstractItemModel::modelReset, this, &AbstractMonitoringWidget::updateEventViewerVisibility);
    connect(table, &QWidget::customContextMenuRequested, this, &AbstractMonitoringWidget::onContextMenuRequested);
}

void AbstractMonitoringWidget::updateEventViewerVisibility()
{
    if (model->rowCount() == 0) {
        ui->monitoringTableView->setMaximumHeight(30);
        ui->noEventsLabel->show();
        return;
    }
    ui->monitoringTableView->setMaximumHeight(16777215);
    ui->noEventsLabel->hide();
    for (QSpacerItem* spacer : {ui->verticalSpacer, ui->verticalSpacer_2})
        spacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui->verticalLayout_8->invalidate();
}

void AbstractMonitoringWidget::initToolbar()
{
    toolBar = SmartToolBar::SmartToolBarFactory(ui->tableToolBarWrapper);
    const auto canRead = [this](const common::Privilege& privilege) {
        return authContext->requirePrivilege(privilege, Level::ReadAccess);
    };
    const auto usersPage = common::Privilege::of<common::IUsersAndDepartmentsPage>();
    const auto doorsPage = common::Privilege::of<common::IDoorsAndMapsPage>();
    const auto controllersPage = common::Privilege::of<common::IControllersPage>();
    const auto monitoringPage = common::Privilege::of<common::IMonitoringPageVexa>();
    if (canRead(usersPage))
        toolBar->addToolButton(
            uihelper::UserDatasheet, tr("Open user datasheet"), [this] { openUserDatasheetHandler(); },
            [this, canRead, usersPage]() -> std::optional<QString> {
                if (getUniqueSelectedUserIds().isEmpty())
                    return tr("No users selected");
                if (getSelectionHasGuestUsers())
                    return tr("Guests found in selection");
                if (!canRead(usersPage))
                    return tr("Read privilege required to Users and departments page");
                if (!isDockBound<common::IUserDatasheet>())
                    return tr("The user datasheet is not available yet");
                return std::nullopt;
            });
    // One rule shows and enables the door datasheet.
    const auto doorDatasheetAllowed = [canRead, monitoringPage, doorsPage] {
        return canRead(monitoringPage) || canRead(doorsPage);
    };
    if (doorDatasheetAllowed())
        toolBar->addToolButton(
            uihelper::DoorDatasheet, tr("Open door datasheet"), [this] { openDoorDatasheetHandler(); },
            [this, doorDatasheetAllowed]() -> std::optional<QString> {
                if (getUniqueSelectedDoorIds().isEmpty())
                    return tr("No doors selected");
                if (!doorDatasheetAllowed())
                    return tr("Read privilege required to Monitoring page or Doors and maps page");
                if (!isDockBound<common::IDoorDatasheet>())
                    return tr("The door datasheet is not available yet");
                return std::nullopt;
            });
    if (canRead(controllersPage))
        toolBar->addToolButton(
            uihelper::AcuDatasheet, tr("Open controller datasheet"), [this] { openAcuDatasheetHandler(); },
            [this, canRead, controllersPage]() -> std::optional<QString> {
                if (getUniqueSelectedAcuIdsAndNames().empty())
                    return tr("No controllers selected");
                if (!canRead(controllersPage))
                    return tr("Read privilege required to Controllers page");
                if (!isDockBound<common::IControllerDatasheet>())
                    return tr("The controller datasheet is not available yet");
                return std::nullopt;
            });
    createAdditionaToolButton(toolBar);
    connect(ui->monitoringTableView->selectionModel(), &QItemSelectionModel::selectionChanged, toolBar,
            &SmartToolBar::updateToolBar);
    toolBar->updateToolBar();
}

void AbstractMonitoringWidget::createAdditionaToolButton(QToolBar* bar)
{
    AdditionalToolButton* button = AdditionalToolButton::createIcon(bar);
    addResetLocationLink(button);
    addShowOnMapLink(button);
    addViewCamerasLink(button);
}

void AbstractMonitoringWidget::initLayout()
{
    if (inOwnWindow) {
        ui->openInWindowButton->hide();
        ui->openInWindowButton2->hide();
    }
    if (embedded) {
        for (QWidget* widget :
             {static_cast<QWidget*>(ui->bottomPane), static_cast<QWidget*>(ui->doorListWrapper),
              static_cast<QWidget*>(ui->openInWindowButton), static_cast<QWidget*>(ui->openInWindowButton2)})
            widget->hide();
    }
    if (!embedded) {
        pinnedDoorsWidget = new PinnedDoorsWidget({taskService, entitySignalService, monitorService, authContext,
                                                   alertsManager, lifecycle.session().mainWindow()},
                                                  this, monitorProfileId, this);
        ui->verticalLayout_4->addWidget(pinnedDoorsWidget);
        pinnedDoorsWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pinnedDoorsWidget->initialize();
    }
    if (embedded)
        selectLayout_ListOnly();
    else
        applyLayout(pendingLayout != -1  ? pendingLayout
                        : monitorProfile ? int(monitorProfile->getDefaultView())
                                         : int(db::MonitorProfileDefaultView::ListOnly));
    if (embedded)
        for (QWidget* widget :
             {static_cast<QWidget*>(ui->alertsHeader), static_cast<QWidget*>(ui->alertsWrapper),
              static_cast<QWidget*>(ui->verticalAlertsHeader), static_cast<QWidget*>(ui->verticalAlertsWrapper)})
            widget->hide();
    else
        initAlerstView();
    if (embedded) {
        ui->pinButton->hide();
        ui->pinButton2->hide();
        ui->layoutSelectorWidget->hide();
    } else {
        showPinState(DashboardShortcutHelper::hasShortcut(*adminPreferenceCache, dashboardKey()));
        connect(ui->pinButton, &QPushButton::clicked, this, &AbstractMonitoringWidget::togglePin);
        connect(ui->pinButton2, &QPushButton::clicked, this, &AbstractMonitoringWidget::togglePin);
        connect(ui->layout1, &QPushButton::clicked, this, [this] { selectLayout_ListWithPhotos(); });
        connect(ui->layout2, &QPushButton::clicked, this, [this] { selectLayout_LargePhotos(); });
        connect(ui->layout3, &QPushButton::clicked, this, [this] { selectLayout_ListOnly(); });
        showLastTwoLogin();
    }
    connect(ui->pauseButton, &QPushButton::clicked, this, &AbstractMonitoringWidget::togglePause);
    ui->pausedLabel->hide();
    if (embedded) {
        ui->openInWindowButton->hide();
        ui->openInWindowButton2->hide();
    } else {
        const auto open = [this] { emit signalObject()->openInNewWindow(); };
        connect(ui->openInWindowButton, &QPushButton::clicked, this, open);
        connect(ui->openInWindowButton2, &QPushButton::clicked, this, open);
    }
    ui->showIdOnAcuButton->hide();
}

// -- layouts --

void AbstractMonitoringWidget::setLayoutSelected(db::MonitorProfileDefaultView view)
{
    switch (view) {
    case db::MonitorProfileDefaultView::ListWithPhotos:
        selectLayout_ListWithPhotos();
        break;
    case db::MonitorProfileDefaultView::LargePhotos:
        selectLayout_LargePhotos();
        break;
    case db::MonitorProfileDefaultView::ListOnly:
        selectLayout_ListOnly();
        break;
    default:
        break;
    }
}

void AbstractMonitoringWidget::applyLayout(int layout)
{
    if (layout >= 0 && layout <= 2)
        setLayoutSelected(db::MonitorProfileDefaultView(layout));
}

void AbstractMonitoringWidget::selectLayout_ListWithPhotos()
{
    if (!uiInitialized) {
        pendingLayout = 0;
        return;
    }
    showLayout({1, true, true, true}, ui->layout1);
}

void AbstractMonitoringWidget::selectLayout_LargePhotos()
{
    if (!uiInitialized) {
        pendingLayout = 1;
        return;
    }
    showLayout({2, false, true, false}, ui->layout2);
}

void AbstractMonitoringWidget::selectLayout_ListOnly()
{
    if (!uiInitialized) {
        pendingLayout = 2;
        return;
    }
    showLayout({3, true, false, false}, ui->layout3);
}

void AbstractMonitoringWidget::showLayout(const LayoutLook& look, QPushButton* marker)
{
    displayedLayout = look.number;
    const bool alerts = alertRuleHolds();
    const bool windowButtons = !embedded && !inOwnWindow;
    // The alert views stand beside the events, or upright without them.
    ui->eventsPane->setVisible(look.events);
    ui->alertsHeader->setVisible(alerts && look.events);
    ui->alertsWrapper->setVisible(alerts && look.events);
    ui->verticalAlertsHeader->setVisible(alerts && !look.events);
    ui->verticalAlertsWrapper->setVisible(alerts && !look.events);
    ui->detailsPane->setVisible(look.details);
    initLoginWidgets(look.verticalLogins);
    if (!look.details)
        ui->photosLabel->hide();
    // The window buttons go with the details pane, or to the events' header without it.
    ui->openInWindowButton->setVisible(windowButtons && look.details);
    ui->pinButton->setVisible(windowButtons && look.details);
    ui->openInWindowButton2->setVisible(windowButtons && !look.details);
    ui->pinButton2->setVisible(windowButtons && !look.details);
    showLastTwoLogin();
    markLayoutButton(marker);
}

void AbstractMonitoringWidget::markLayoutButton(QPushButton* selected)
{
    for (QPushButton* button : {ui->layout1, ui->layout2, ui->layout3}) {
        button->setChecked(button == selected);
        uihelper::setStyleProperty(button, "selected", button == selected, true);
    }
}

int AbstractMonitoringWidget::getDisplayedLayout()
{
    return displayedLayout;
}

void AbstractMonitoringWidget::setPassiveEmbedded(bool passive)
{
    ui->eventsHeaderWrapper->setVisible(!passive);
    ui->tableToolBarWrapper->setVisible(!passive);
}

// -- latest users --

void AbstractMonitoringWidget::initLoginWidgets(bool vertical)
{
    qDeleteAll(loginWidgets);
    loginWidgets.clear();
    ui->verticalLoginWrapper->setVisible(vertical);
    ui->horizontalLoginWrapper->setVisible(!vertical);
    ui->photosLabel->setVisible(!vertical);
    QLayout* wrapper = vertical ? ui->verticalLoginWrapper->layout() : ui->horizontalLoginWrapper->layout();
    for (int i = 0; i < 2; ++i) {
        auto* tile = new LastLoggedInUserWidget(taskService, uploadFileService);
        loginWidgets << tile;
        wrapper->addWidget(tile);
    }
}

void AbstractMonitoringWidget::showLastTwoLogin()
{
    if (loginWidgets.isEmpty())
        return;
    for (LastLoggedInUserWidget* tile : loginWidgets)
        tile->setEvent(std::nullopt);
    int filled = 0;
    for (int row = 0; row < eventLimit && row < model->rowCount() && filled < loginWidgets.size(); ++row) {
        const auto event = model->eventProjectionData(model->index(row, 0));
        if (event.eventId <= 0 || event.eventCode < 100 || !event.userId)
            continue;
        loginWidgets[filled]->show();
        loginWidgets[filled]->setEvent(event);
        ++filled;
    }
}

// -- pause, pin, window --

void AbstractMonitoringWidget::togglePause()
{
    const bool paused = ui->pauseButton->isChecked();
    if (!paused)
        refreshData({});
    ui->pausedLabel->setVisible(paused);
    ui->pauseButton->setToolTip(paused ? tr("Resume") : tr("Pause"));
    ui->pauseButton->setAccessibleName(ui->pauseButton->toolTip());
}

QString AbstractMonitoringWidget::dashboardKey() const
{
    return QStringLiteral("Monitoring-%1").arg(monitorProfileId);
}

void AbstractMonitoringWidget::showPinState(bool pinned)
{
    const QString tip = pinned ? tr("Unpin from dashboard") : tr("Pin to dashboard");
    for (QPushButton* button : {ui->pinButton, ui->pinButton2}) {
        uihelper::setStyleProperty(button, "iconButton", pinned ? QStringLiteral("unpin") : QStringLiteral("pin"),
                                   true);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
    }
}

void AbstractMonitoringWidget::togglePin()
{
    const QString key = dashboardKey();
    if (DashboardShortcutHelper::hasShortcut(*adminPreferenceCache, key)) {
        DashboardShortcutHelper::removeShortcut(*adminPreferenceCache, key);
        showPinState(false);
        return;
    }
    db::SavedPage page(0);
    page.setCurrentTab(monitorProfileId);
    page.initPageData()->setLayout(getDisplayedLayout());
    const QString name = getMonitorProfileIsBuiltIn() ? tr("(All)") : getProfileName();
    DashboardShortcutHelper::addShortcut(*adminPreferenceCache, key, tr("%1 profile").arg(name),
                                         tr("Monitor profile: %1").arg(name),
                                         common::PageShortcut(typeid(common::IMonitoringPageVexa), page));
    showPinState(true);
}

void AbstractMonitoringWidget::closeEvent(QCloseEvent* event)
{
    qCDebug(lcPorvaneCore) << "MonitoringTab: Close Event";
    event->accept();
    emit signalObject()->onWindowClose(this);
}

// -- alerts --

bool AbstractMonitoringWidget::alertRuleHolds()
{
    // The profile record carries no option of its own: a loaded profile pins its alerts.
    if (embedded || !monitorProfile || !alertsManager)
        return false;
    return alertsManager->alertCountOnDoors(alertDoorIds(), alertAcuIds()) > 0;
}

std::optional<QList<int>> AbstractMonitoringWidget::alertDoorIds()
{
    if (!embedded && monitorProfile && monitorProfile->getIsBuiltIn())
        return std::nullopt;
    return getDoorIds();
}

std::optional<QList<int>> AbstractMonitoringWidget::alertAcuIds()
{
    if (!embedded && monitorProfile && monitorProfile->getIsBuiltIn())
        return std::nullopt;
    return getAcuIds();
}

void AbstractMonitoringWidget::initAlerstView()
{
    const auto doorIds = alertDoorIds();
    const auto acuIds = alertAcuIds();
    const auto menuServices = EventContextMenu::Services::of(lifecycle.session(), monitorService);
    alertsRowView = new MonitorAlertsRowView(alertsManager, menuServices, doorIds, acuIds, this);
    ui->alertsWrapper->layout()->addWidget(alertsRowView);
    alertsRowView->show();
    alertsTableView = new MonitorAlertsTableView(alertsManager, menuServices, doorIds, acuIds, this);
    alertsTableView->setMinimumHeight(200);
    ui->alertsWrapper->layout()->addWidget(alertsTableView);
    alertsTableView->hide();
    verticalAlertsTableView = new MonitorAlertsTableView(alertsManager, menuServices, doorIds, acuIds, this);
    verticalAlertsTableView->setMinimumSize(400, 200);
    ui->verticalAlertsWrapper->layout()->addWidget(verticalAlertsTableView);
    verticalAlertsTableView->setVerticalMode(true);
    connect(alertsRowView, &MonitorAlertsRowView::showMore, this, [this] {
        alertsRowView->hide();
        alertsTableView->show();
    });
    connect(alertsTableView, &MonitorAlertsTableView::showLess, this, [this] {
        alertsRowView->show();
        alertsTableView->hide();
    });
    if (alertsManager) {
        connect(alertsManager->signalObject(), &details::IAlertsManagerMeta::alertAdded, this,
                &AbstractMonitoringWidget::updateAlertVisibility);
        connect(alertsManager->signalObject(), &details::IAlertsManagerMeta::alertDismissed, this,
                &AbstractMonitoringWidget::updateAlertVisibility);
    }
    updateAlertVisibility();
}

void AbstractMonitoringWidget::updateAlertVisibility()
{
    const bool alerts = alertRuleHolds();
    ui->alertsHeader->setVisible(alerts);
    ui->alertsWrapper->setVisible(alerts);
    ui->verticalAlertsHeader->setVisible(alerts && displayedLayout == 2);
    ui->verticalAlertsWrapper->setVisible(alerts && displayedLayout == 2);
}

// -- data --

AbstractMonitoringWidget::TaskPtr AbstractMonitoringWidget::queryEvents(const QList<int>& eventIds, bool refresh)
{
    const QList<int> doors = embedded ? filterDoorIds : QList<int>();
    const QList<int> users = embedded ? filterUserIds : QList<int>();
    const auto page = std::make_optional(qMakePair(eventLimit, 0));
    const auto context = authContext->getCallerContext();
    if (!filterEventCodes.isEmpty()) {
        const QSet<int> codes(filterEventCodes.cbegin(), filterEventCodes.cend());
        return monitorService->getLastEventsByCode(context, codes, eventIds, eventQueryFlag, fromDateTime, fromDateTime,
                                                   doors, {}, {}, users, page);
    }
    const std::optional<int> profile = embedded ? std::nullopt : std::make_optional(monitorProfileId);
    const QDateTime from = refresh ? QDateTime() : fromDateTime;
    return monitorService->getLastEvents(profile, context, eventIds, eventQueryFlag, from, from, doors, {}, {}, users,
                                         page);
}

void AbstractMonitoringWidget::takeData(const std::shared_ptr<common::DataSet>& data, bool reload)
{
    if (reload)
        entityManager->clear();
    entityManager->loadData(data);
    snapshotEntityManager->copyData(entityManager, false);
    if (!embedded)
        monitorProfile = entityManager->getById<db::MonitorProfile>(monitorProfileId);
}

AbstractMonitoringWidget::TaskPtr AbstractMonitoringWidget::loadData()
{
    createTableModel();
    const auto data =
        monitorService->getDataForMonitoringWidget(embedded ? std::nullopt : std::make_optional(monitorProfileId));
    data->onFinished(this, [this](std::shared_ptr<common::DataSet> set) {
        takeData(set, false);
        MonitoringTableModel::ActivityMap activities;
        for (const auto& code : entityManager->getAll<db::ActivityCode>())
            activities.insert(code->getCode(), code);
        if (model)
            model->setActivityMap(activities);
    });
    const auto events =
        std::static_pointer_cast<qorb::common::AsyncFunction<QList<common::EventProjection>>>(queryEvents({}, false));
    events->onFinished(this, [this](QList<common::EventProjection> rows) { model->refreshData(rows, false); });
    return taskService->createParallel({data, events});
}

AbstractMonitoringWidget::TaskPtr AbstractMonitoringWidget::reloadData()
{
    if (!uiInitialized)
        return taskService->createNoOpTask();
    // What a refresh started before asks was asked with the old filters.
    ++reloadGeneration;
    if (runningRefresh)
        runningRefresh->cancel();
    const auto data =
        monitorService->getDataForMonitoringWidget(embedded ? std::nullopt : std::make_optional(monitorProfileId));
    data->onFinished(this, [this, alive = aliveToken](std::shared_ptr<common::DataSet> set) {
        if (!*alive)
            return;
        takeData(set, true);
        if (!embedded && monitorProfile)
            setLayoutSelected(monitorProfile->getDefaultView());
    });
    const auto events =
        std::static_pointer_cast<qorb::common::AsyncFunction<QList<common::EventProjection>>>(queryEvents({}, false));
    events->onFinished(this, [this, alive = aliveToken](QList<common::EventProjection> rows) {
        if (!*alive)
            return;
        model->refreshData(rows, true);
        if (embedded)
            return;
        for (auto* view : {static_cast<QWidget*>(alertsRowView), static_cast<QWidget*>(alertsTableView),
                           static_cast<QWidget*>(verticalAlertsTableView)})
            if (!view)
                return;
        alertsRowView->refresh(alertDoorIds(), alertAcuIds());
        alertsTableView->refresh(alertDoorIds(), alertAcuIds());
        verticalAlertsTableView->refresh(alertDoorIds(), alertAcuIds());
        updateAlertVisibility();
    });
    return taskService->createParallel({data, events});
}

void AbstractMonitoringWidget::revert()
{
    DockableWidgetBase::revert();
    if (monitorProfile)
        setLayoutSelected(monitorProfile->getDefaultView());
}

void AbstractMonitoringWidget::initRefreshing()
{
    auto* meta = monitorService->getMeta();
    connect(meta, &common::details::IMonitorAPIServiceMeta::eventsReceived, this,
            [this](const QList<int>& eventIds) { refreshData(eventIds); });
    connect(meta, &common::details::IMonitorAPIServiceMeta::collectingEventsChanged, this,
            &AbstractMonitoringWidget::collectingEventsChanged);
    if (terminalService)
        connect(terminalService->getMeta(), &common::details::ITerminalAPIServiceMeta::eventsReceived, this,
                [this](const QList<int>& eventIds) { refreshData(eventIds); });
    const auto collecting = monitorService->getCollectingEvents();
    collecting->onFinished(
        this, [this](QPair<int, int> progress) { collectingEventsChanged(progress.first, progress.second); });
    collecting->runManaged(this);
}

void AbstractMonitoringWidget::refreshData(const QList<int>& eventIdFilter)
{
    if (refreshState != 0) {
        refreshState = 2;
        if (eventIdFilter.isEmpty())
            pendingRefreshEventIds.insert(-1);
        else
            for (const int id : eventIdFilter)
                pendingRefreshEventIds.insert(id);
        return;
    }
    if (!uiInitialized || ui->pauseButton->isChecked())
        return;
    refreshState = 1;
    const QList<int> selected = selectedEventIds();
    const TaskPtr task = updateDataAsync(eventIdFilter);
    runningRefresh = task;
    task->onFinished(this, [this, selected](TaskPtr) { selectEvents(selected); });
    // The task is told as it ends: a copy held by its own handler would keep
    // a refresh that never ends alive for ever.
    task->onEnded(this, [this](TaskPtr ended, bool) {
        if (runningRefresh == ended)
            runningRefresh.reset();
        endRefresh();
    });
    task->runManaged(this);
}

void AbstractMonitoringWidget::endRefresh()
{
    if (refreshState == 2) {
        const QList<int> ids = pendingRefreshEventIds.values();
        pendingRefreshEventIds.clear();
        QTimer::singleShot(0, this, [this, ids] { refreshData(ids.contains(-1) ? QList<int>() : ids); });
    }
    refreshState = 0;
}

AbstractMonitoringWidget::TaskPtr AbstractMonitoringWidget::updateDataAsync(const QList<int>& eventIds)
{
    const auto task = std::static_pointer_cast<qorb::common::AsyncFunction<QList<common::EventProjection>>>(
        queryEvents(eventIds, true));
    task->onFinished(this,
                     [this, alive = aliveToken, generation = reloadGeneration](QList<common::EventProjection> rows) {
                         if (!*alive || generation != reloadGeneration)
                             return;
                         model->refreshData(rows, false);
                         if (!embedded)
                             showLastTwoLogin();
                     });
    return task;
}

void AbstractMonitoringWidget::collectingEventsChanged(int total, int received)
{
    if (!model)
        return;
    if (total <= 0) {
        model->collectingEventsFinished();
        return;
    }
    if (uiInitialized && ui->pauseButton->isChecked())
        return;
    model->startCollectingEvents(received * 100 / total);
}

QList<int> AbstractMonitoringWidget::selectedEventIds()
{
    QList<int> ids;
    for (const auto& event : selectedEvents())
        ids << event.eventId;
    return ids;
}

void AbstractMonitoringWidget::selectEvents(const QList<int>& eventIds)
{
    if (eventIds.isEmpty())
        return;
    QItemSelectionModel* selection = ui->monitoringTableView->selectionModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (!eventIds.contains(model->eventProjectionData(model->index(row, 0)).eventId))
            continue;
        for (int column = 0; column < model->columnCount(); ++column)
            selection->select(model->index(row, column), QItemSelectionModel::Select);
    }
}

// -- filters --

void AbstractMonitoringWidget::requireEmbedded(const char* text) const
{
    if (!embedded)
        throw std::runtime_error(text);
}

QList<int> AbstractMonitoringWidget::getFilterDoorIds()
{
    requireEmbedded("FilterDoorIds are working only on embeded AbstractMonitoringWidget!");
    return filterDoorIds;
}

QList<int> AbstractMonitoringWidget::getFilterAcuIds()
{
    requireEmbedded("FilterAcuIds are working only on embeded AbstractMonitoringWidget!");
    return filterAcuIds;
}

void AbstractMonitoringWidget::setFilterDoorAndAcuIds(const QList<int>& doorIds, const QList<int>& acuIds)
{
    requireEmbedded("FilterDoorIds and FilterAcuIds are working only on embeded AbstractMonitoringWidget!");
    filterDoorIds = doorIds;
    filterAcuIds = acuIds;
    revert();
}

QList<int> AbstractMonitoringWidget::getFilterUserIds()
{
    requireEmbedded("filterUserIds are working only on embeded AbstractMonitoringWidget!");
    return filterUserIds;
}

void AbstractMonitoringWidget::setFilterUserIds(const QList<int>& userIds)
{
    requireEmbedded("filterUserIds are working only on embeded AbstractMonitoringWidget!");
    filterUserIds = userIds;
    revert();
}

QList<int> AbstractMonitoringWidget::getFilterEventCodes()
{
    requireEmbedded("filterEventIds are working only on embeded AbstractMonitoringWidget!");
    return filterEventCodes;
}

void AbstractMonitoringWidget::setFilterEventCodes(const QList<int>& eventCodes)
{
    requireEmbedded("filterEventIds are working only on embeded AbstractMonitoringWidget!");
    filterEventCodes = eventCodes;
    revert();
}

void AbstractMonitoringWidget::setFromDateTime(const QDateTime& from)
{
    requireEmbedded("filterEventIds are working only on embeded AbstractMonitoringWidget!");
    fromDateTime = from;
    revert();
}

// -- profile --

void AbstractMonitoringWidget::setFullAccess(bool fullAccess)
{
    hasFullAccess = fullAccess;
}

bool AbstractMonitoringWidget::isHasFullAccess() const
{
    return hasFullAccess;
}

int AbstractMonitoringWidget::getMonitorProfileId()
{
    return monitorProfileId;
}

bool AbstractMonitoringWidget::getMonitorProfileIsBuiltIn()
{
    return !monitorProfile || monitorProfile->getIsBuiltIn();
}

QString AbstractMonitoringWidget::getProfileName()
{
    return monitorProfile ? monitorProfile->getName() : QString();
}

bool AbstractMonitoringWidget::isOwnProfile()
{
    const auto owner = monitorProfile ? monitorProfile->getAdmin() : nullptr;
    return owner && owner->getUsername() == authContext->getCallerContext().userName;
}

QList<int> AbstractMonitoringWidget::getDoorIds()
{
    if (embedded)
        return filterDoorIds;
    QList<int> ids;
    if (monitorProfile)
        for (const auto& door : monitorProfile->getDoors())
            ids << door->getId();
    return ids;
}

QList<int> AbstractMonitoringWidget::getAcuIds()
{
    if (embedded)
        return filterAcuIds;
    QSet<int> ids;
    if (monitorProfile)
        for (const auto& door : monitorProfile->getDoors()) {
            const auto readers = door->getReaders();
            if (!readers.isEmpty() && readers.first()->getAcu())
                ids.insert(readers.first()->getAcu()->getId());
        }
    return ids.values();
}

bool AbstractMonitoringWidget::isLoginEventCode(db::EventCode code)
{
    static const QSet<int> codes{101, 105, 106, 140, 150, 161, 230, 231, 232, 240,
                                 383, 384, 385, 400, 410, 411, 640, 641, 6000};
    return codes.contains(int(code));
}

// -- selection --

QList<common::EventProjection> AbstractMonitoringWidget::selectedEvents()
{
    QList<common::EventProjection> events;
    if (!uiInitialized)
        return events;
    for (const QModelIndex& index : ui->monitoringTableView->selectionModel()->selectedRows())
        events << model->eventProjectionData(index);
    return events;
}

namespace {

QList<int> uniquePositive(const QList<common::EventProjection>& events,
                          std::optional<int> common::EventProjection::*field)
{
    QSet<int> ids;
    for (const auto& event : events)
        if ((event.*field).value_or(0) > 0)
            ids.insert(*(event.*field));
    return ids.values();
}

} // namespace

QList<int> AbstractMonitoringWidget::getUniqueSelectedUserIds()
{
    return uniquePositive(selectedEvents(), &common::EventProjection::userId);
}

QList<int> AbstractMonitoringWidget::getUniqueSelectedDoorIds()
{
    return uniquePositive(selectedEvents(), &common::EventProjection::doorId);
}

QList<int> AbstractMonitoringWidget::getUniqueSelectedTerminalIds()
{
    return uniquePositive(selectedEvents(), &common::EventProjection::terminalId);
}

std::map<int, QString> AbstractMonitoringWidget::getUniqueSelectedAcuIdsAndNames()
{
    std::map<int, QString> controllers;
    for (const auto& event : selectedEvents())
        if (event.controllerId.value_or(0) > 0)
            controllers.emplace(*event.controllerId, event.controllerName.value_or(QString()));
    return controllers;
}

bool AbstractMonitoringWidget::getSelectionHasGuestUsers()
{
    for (const int id : getUniqueSelectedUserIds()) {
        const auto user = entityManager->getById<db::User>(id);
        if (user && user->getIsGuest())
            return true;
    }
    return false;
}

template <typename Entity>
QList<std::shared_ptr<Entity>> AbstractMonitoringWidget::foundEntities(const QList<int>& ids)
{
    QList<std::shared_ptr<Entity>> found;
    for (const int id : ids)
        if (const auto entity = entityManager->getById<Entity>(id))
            found << entity;
    return found;
}

// -- row actions --

void AbstractMonitoringWidget::addResetLocationLink(AdditionalToolButton* button)
{
    if (!authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::ResetLocation),
                                       Level::FullAccess))
        return;
    button->addAction(
        tr("Reset location"), uihelper::Location3, [this] { resetLocationHandler(); },
        [this]() -> std::optional<QString> {
            if (getUniqueSelectedUserIds().isEmpty())
                return tr("No user selected");
            return std::nullopt;
        },
        [] {});
}

void AbstractMonitoringWidget::addShowOnMapLink(AdditionalToolButton* button)
{
    if (!authContext->requirePrivilege(common::Privilege::of<common::IDoorsAndMapsPage>(), Level::ReadAccess))
        return;
    button->addAction(
        tr("Show door on map"), uihelper::ShowOnMap, [this] { showOnMapHandler(); },
        [this]() -> std::optional<QString> {
            const QList<int> doors = getUniqueSelectedDoorIds();
            if (doors.size() != 1)
                return tr("Exactly one door must be selected");
            const auto door = entityManager->getById<db::Door>(doors.first());
            if (!door || !door->getMap())
                return tr("Selected door is not on any of the maps");
            if (!isPageBound<common::IDoorsAndMapsPage>())
                return tr("The doors and maps page is not available yet");
            return std::nullopt;
        },
        [] {});
}

void AbstractMonitoringWidget::addViewCamerasLink(AdditionalToolButton* button)
{
    button->addAction(
        tr("View cameras"), uihelper::ViewCameras, [this] { viewCamerasHandler(); },
        [this]() -> std::optional<QString> {
            if (!PinnedDoorMenu::mayViewCameras(*authContext))
                return tr("You have no right to view cameras");
            const QString none = tr("Selection does not have a camera");
            const QList<int> doors = getUniqueSelectedDoorIds();
            const QList<int> terminals = getUniqueSelectedTerminalIds();
            if (!doors.isEmpty()) {
                const auto door = entityManager->getById<db::Door>(doors.first());
                if (!door || door->getCameras().isEmpty())
                    return none;
            } else if (!terminals.isEmpty()) {
                const auto terminal = entityManager->getById<db::WorktimeTerminal>(terminals.first());
                if (!terminal || !terminal->getCamera())
                    return none;
            } else {
                return none;
            }
            if (!isDockBound<common::IAlertCameraViewer>())
                return tr("The camera viewer is not available yet");
            return std::nullopt;
        },
        [] {});
}

bool AbstractMonitoringWidget::askToOpenMany(int count, const QString& title, const QString& text)
{
    if (count <= 1)
        return true;
    return ModalMessageBox::exec({QMessageBox::Question, this, title, text.arg(count),
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton})
        != QMessageBox::Cancel;
}

void AbstractMonitoringWidget::openUserDatasheetHandler()
{
    if (!authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(), Level::ReadAccess))
        return;
    const QList<int> ids = getUniqueSelectedUserIds();
    if (ids.isEmpty()
        || !askToOpenMany(ids.size(), tr("Open all user datasheets?"),
                          tr("You have selected %1 users. Would you like to open the datasheet of all users?")))
        return;
    for (const int id : ids) {
        const auto user = entityManager->getById<db::User>(id);
        if (!user) {
            ModalMessageBox::ask(this, QMessageBox::Warning, tr("Deleted user"),
                                 tr("Tried to open datasheet for a deleted user."), QMessageBox::Ok);
            continue;
        }
        const QMap<QString, QVariant> args{{QStringLiteral("userId"), id}};
        undockedwindow::create<common::IUserDatasheet>(
            tr("%1 - User datasheet").arg(user->getDisplayName()),
            {args, true, mainWindow ? mainWindow->widget() : static_cast<QWidget*>(nullptr)})
            ->show();
    }
}

void AbstractMonitoringWidget::openDoorDatasheetHandler()
{
    if (!authContext->requirePrivilege(common::Privilege::of<common::IMonitoringPageVexa>(), Level::ReadAccess)
        && !authContext->requirePrivilege(common::Privilege::of<common::IDoorsAndMapsPage>(), Level::ReadAccess))
        return;
    const QList<int> ids = getUniqueSelectedDoorIds();
    if (ids.isEmpty()
        || !askToOpenMany(ids.size(), tr("Open all door datasheets?"),
                          tr("You have selected %1 doors. Would you like to open the datasheet of all doors?")))
        return;
    for (const auto& door : foundEntities<db::Door>(ids))
        doorhelper::openDoorDatasheet(door, true, {});
}

void AbstractMonitoringWidget::openAcuDatasheetHandler()
{
    const auto controllers = getUniqueSelectedAcuIdsAndNames();
    if (controllers.empty()
        || !askToOpenMany(
            int(controllers.size()), tr("Open all controller datasheets?"),
            tr("You have selected %1 controllers. Would you like to open the datasheet of all controllers?")))
        return;
    for (const auto& [id, name] : controllers)
        AcuOpeners::openACUDatasheet(id, name, {});
}

void AbstractMonitoringWidget::resetLocationHandler()
{
    const QList<int> ids = getUniqueSelectedUserIds();
    if (ids.isEmpty())
        return;
    const bool one = ids.size() == 1;
    const QString title = one ? tr("Reset user's location?") : tr("Reset all users' location?");
    const QString text = one
        ? tr("You have selected 1 user. Are you sure you want to reset the last known location of this user?")
        : tr("You have selected %1 users. Are you sure you want to reset the last known location of these users?")
              .arg(ids.size());
    if (ModalMessageBox::exec(
            {QMessageBox::Warning, this, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton})
        == QMessageBox::Cancel)
        return;
    const TaskPtr task = monitorService->resetLocation(ids, authContext->getCallerContext());
    task->addMaintainedObject(makeOverlaySpinnerOn(this, true, tr("Please wait..."), false), true);
    task->runManaged(this);
}

void AbstractMonitoringWidget::showOnMapHandler()
{
    const QList<int> ids = getUniqueSelectedDoorIds();
    if (ids.size() == 1)
        doorhelper::showOnMap(*lifecycle.session().mainWindow(), ids.first());
}

void AbstractMonitoringWidget::viewCamerasHandler()
{
    const QList<int> terminalIds = getUniqueSelectedTerminalIds();
    const QList<int> doorIds = getUniqueSelectedDoorIds();
    if ((terminalIds.isEmpty() && doorIds.isEmpty())
        || !askToOpenMany(
            terminalIds.size() + doorIds.size(), tr("Open all camera viewers?"),
            tr("You have selected %1 locations. Would you like to open the camera viewer of all locations?")))
        return;
    const auto open = [](const QString& title, const QString& outside, const QString& inside,
                         const QString& outsideName, const QString& insideName) {
        QWidget* window = undockedwindow::create<common::IAlertCameraViewer>(
            title, {outside, inside, outsideName, insideName, static_cast<QWidget*>(nullptr)});
        window->show();
        window->activateWindow();
    };
    for (const auto& terminal : foundEntities<db::WorktimeTerminal>(terminalIds))
        if (const auto camera = terminal->getCamera())
            open(tr("%1 - Camera").arg(terminal->getName()), camera->getRtspUrl(), {}, camera->getName(), {});
    for (const auto& door : foundEntities<db::Door>(doorIds)) {
        const auto cameras = door->getCameras<1>();
        if (cameras.isEmpty())
            continue;
        const doorhelper::DoorCameras sides = doorhelper::getDoorCameras(door);
        open(tr("%1 - Cameras").arg(doorhelper::getDoorName(door)), sides.outsideAddress, sides.insideAddress,
             sides.outsideName, sides.insideName);
    }
}

void AbstractMonitoringWidget::onContextMenuRequested(const QPoint& pos)
{
    const auto doors = foundEntities<db::Door>(getUniqueSelectedDoorIds());
    const auto terminals = foundEntities<db::WorktimeTerminal>(getUniqueSelectedTerminalIds());
    const auto users = foundEntities<db::User>(getUniqueSelectedUserIds());
    const auto controllers = getUniqueSelectedAcuIdsAndNames();
    QString card;
    const QModelIndex at = ui->monitoringTableView->indexAt(pos);
    if (at.isValid())
        card = model->index(at.row(), CardColumn).data().toString();
    EventContextMenu::showContextMenu(EventContextMenu::Services::of(lifecycle.session(), monitorService), doors, users,
                                      terminals, controllers, ui->monitoringTableView->viewport()->mapToGlobal(pos),
                                      card, true, QStringLiteral("-"));
}

void AbstractMonitoringWidget::addPinnedDoorContextMenuProvider(PinnedDoorContextMenuProvider provider)
{
    if (pinnedDoorsWidget) {
        pinnedDoorsWidget->registerContextMenuProvider(std::move(provider));
        return;
    }
    qCWarning(lcPorvaneCore,
              "AbstractMonitoringWidget: Tried to set pinned door context menu provider before UI initialization");
}

} // namespace sarvik::client::core
