/*
 * Shows a running list of events with the latest users' photos, alerts and pinned doors. It works
 * either for a monitor profile or embedded in another page, where id filters replace the profile
 * and most side panes are hidden. loadData() creates the model and reads the first rows;
 * initUiBase() then builds the table, toolbar and layout around that model, so it must come
 * second. Later announcements go through refreshData() to the feed, which calls back into
 * queryEvents() and takeEvents().
 */
#include "monitoring/AbstractMonitoringWidget.h"

#include "CoreLogging.h"
#include "ui_AbstractMonitoringWidget.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "helpers/EventHelper.h"
#include "delegates/RowIconDelegates.h"
#include "helpers/uihelper.h"
#include "models/MonitoringTableModel.h"
#include "monitoring/LastLoggedInUserWidget.h"
#include "monitoring/MonitorAlertsRowView.h"
#include "monitoring/MonitorAlertsTableView.h"
#include "monitoring/PinnedDoorsWidget.h"
#include "monitoring/private/MonitoringDashboardPin.h"
#include "monitoring/private/MonitoringEventFeed.h"
#include "monitoring/private/MonitoringRowActions.h"
#include "monitoring/private/MonitoringSelection.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/UserCardIconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IAlertsManager.h"
#include "session/details/IAlertsManagerMeta.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/SessionServiceBundle.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ITerminalAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/MonitorProfile.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"
#include "setup/EntityTable.h"
#include "openers/EventContextMenu.h"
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

constexpr int LicensePlateRole = Qt::UserRole + 17;

} // namespace

// The mere presence of ids makes the widget embedded, even if all its lists are empty. Without a
// profile the profile id is 0.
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
    // The feed is made here and not with the UI, because loadData() already connects announcements
    // that end in it. Its queries always count as refreshes.
    feed = std::make_unique<MonitoringEventFeed>(
        *this,
        MonitoringEventFeed::Services{
            [this](const QList<int>& eventIds) { return queryEvents(eventIds, true); },
            [this](const QList<common::EventProjection>& rows, bool replace) { takeEvents(rows, replace); }});
    if (ids) {
        filterDoorIds = ids->doorIds;
        filterAcuIds = ids->acuIds;
        filterUserIds = ids->userIds;
        filterEventCodes = ids->eventCodes;
    }
}

// The token is cleared first: callbacks of reloadData() hold a copy and return once it reads
// false. Deleting ui frees only the struct of pointers; the widgets are children and go with the
// QWidget base.
AbstractMonitoringWidget::~AbstractMonitoringWidget()
{
    *aliveToken = false;
    delete ui;
}

// -- building --

void AbstractMonitoringWidget::initUiBase(const QMap<int, BasicDelegate*>& delegates)
{
    // The order matters. The flag must be set before initLayout(), or the chosen layout would only
    // be noted as pending. The row actions refer to the selection, and the toolbar needs both the
    // row actions and a table that already has its model, as Qt gives a view a new selection model
    // along with a new model.
    ui->setupUi(this);
    uiInitialized = true;
    selection = std::make_unique<MonitoringSelection>(
        *ui->monitoringTableView, [this] { return model; }, entityManager);
    rowActions =
        std::make_unique<MonitoringRowActions>(*this, lifecycle.session(), *selection,
                                               MonitoringRowActions::Services{authContext, monitorService, mainWindow});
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
    // Either plate is enough to show the icon. A plate that is present but empty counts as none.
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

    // The two delegates made here take precedence; those of the caller fill only the columns still
    // free.
    QMap<int, BasicDelegate*> columns;
    columns.insert(model->getColumnIndex(MonitoringTableModel::Description), descriptionDelegate);
    columns.insert(model->getColumnIndex(MonitoringTableModel::User), userDelegate);
    for (auto it = delegates.cbegin(); it != delegates.cend(); ++it)
        if (!columns.contains(it.key()))
            columns.insert(it.key(), it.value());
    // A column that the model does not show has the index -1, and its delegate would otherwise be
    // installed under that key.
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
    // The main window is optional. Without it the table still works but is not registered.
    if (mainWindow)
        mainWindow->registerSizeableTable(table);
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->setSortIndicatorShown(false);
    table->setWordWrap(false);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // Called once by hand, because the model may already hold rows whose signals went out before
    // the connections below existed.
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
    // An empty table shrinks to little more than its header, so that the "no events" label sits
    // right under it.
    if (model->rowCount() == 0) {
        ui->monitoringTableView->setMaximumHeight(30);
        ui->noEventsLabel->show();
        return;
    }
    // This is Qt's QWIDGETSIZE_MAX, which lifts the height limit again.
    ui->monitoringTableView->setMaximumHeight(16777215);
    ui->noEventsLabel->hide();
    // The spacers give their room to the table. Qt needs the layout invalidated after
    // changeSize(), or the new sizes would not take effect.
    for (QSpacerItem* spacer : {ui->verticalSpacer, ui->verticalSpacer_2})
        spacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui->verticalLayout_8->invalidate();
}

void AbstractMonitoringWidget::initToolbar()
{
    toolBar = SmartToolBar::SmartToolBarFactory(ui->tableToolBarWrapper);
    rowActions->addDatasheetButtons(*toolBar);
    createAdditionaToolButton(toolBar);
    connect(ui->monitoringTableView->selectionModel(), &QItemSelectionModel::selectionChanged, toolBar,
            &SmartToolBar::updateToolBar);
    // Sets the first state of the buttons, since no selection signal has come yet.
    toolBar->updateToolBar();
}

void AbstractMonitoringWidget::createAdditionaToolButton(QToolBar* bar)
{
    AdditionalToolButton* button = AdditionalToolButton::createIcon(bar);
    addResetLocationLink(button);
    addShowOnMapLink(button);
    addViewCamerasLink(button);
}

// Works out what this kind of widget shows. A layout is applied before the alert views are made,
// because their visibility depends on the layout number stored by then.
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
    // Only a widget with a profile gets this pane, which is why addPinnedDoorContextMenuProvider()
    // tests the pointer.
    if (!embedded) {
        pinnedDoorsWidget = new PinnedDoorsWidget({taskService, entitySignalService, monitorService, authContext,
                                                   alertsManager, lifecycle.session().mainWindow()},
                                                  this, monitorProfileId, this);
        ui->verticalLayout_4->addWidget(pinnedDoorsWidget);
        pinnedDoorsWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pinnedDoorsWidget->initialize();
    }
    // A layout asked for before the UI existed wins over the profile's default, and without either
    // the plain list is shown. With pendingLayout 1 and a default of ListOnly, the large photos
    // open; -1 means that nothing was asked for.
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
        // togglePin() uses this object without a test. That holds because the pin buttons are
        // connected only in this branch.
        dashboardPin = std::make_unique<MonitoringDashboardPin>(
            adminPreferenceCache, QList<QPushButton*>{ui->pinButton, ui->pinButton2}, monitorProfileId);
        dashboardPin->showState();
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
    // A value outside the three views leaves the current layout as it is.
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

// Turns a stored number back into a view. The pending numbers 0 to 2 set by the selectLayout
// methods must therefore match the values of MonitorProfileDefaultView. Anything outside that
// range is ignored.
void AbstractMonitoringWidget::applyLayout(int layout)
{
    if (layout >= 0 && layout <= 2)
        setLayoutSelected(db::MonitorProfileDefaultView(layout));
}

// Before the UI is built the request is only remembered, and a later one overwrites it;
// initLayout() picks it up. Note the two numberings: pending layouts count from 0, displayed ones
// from 1, so this view is 0 there and 1 in showLayout().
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

// The one place that turns a layout into visible panes. Large photos, {2, false, true, false},
// hides the events, shows the details, lays the login tiles out horizontally and moves the alerts
// to their upright view.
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
    // This shows the photos label whenever the tiles are horizontal, which is also the case for
    // the plain list. The hiding below must therefore come after it.
    initLoginWidgets(look.verticalLogins);
    if (!look.details)
        ui->photosLabel->hide();
    // The window buttons go with the details pane, or to the events' header without it.
    ui->openInWindowButton->setVisible(windowButtons && look.details);
    ui->pinButton->setVisible(windowButtons && look.details);
    ui->openInWindowButton2->setVisible(windowButtons && !look.details);
    ui->pinButton2->setVisible(windowButtons && !look.details);
    // The tiles have just been replaced by empty ones and have to be filled again.
    showLastTwoLogin();
    markLayoutButton(marker);
}

void AbstractMonitoringWidget::markLayoutButton(QPushButton* selected)
{
    for (QPushButton* button : {ui->layout1, ui->layout2, ui->layout3}) {
        // All three are set explicitly, so a click on the layout already shown, which toggles a
        // checkable button off, still leaves it checked.
        button->setChecked(button == selected);
        uihelper::setStyleProperty(button, "selected", button == selected, true);
    }
}

int AbstractMonitoringWidget::getDisplayedLayout()
{
    return displayedLayout;
}

// Call this only after initUiBase(), since the panes do not exist before.
void AbstractMonitoringWidget::setPassiveEmbedded(bool passive)
{
    ui->eventsHeaderWrapper->setVisible(!passive);
    ui->tableToolBarWrapper->setVisible(!passive);
}

// -- latest users --

void AbstractMonitoringWidget::initLoginWidgets(bool vertical)
{
    // Deleting a tile also takes it out of its layout. The two tiles are made anew for the wrapper
    // in use rather than moved from one to the other.
    qDeleteAll(loginWidgets);
    loginWidgets.clear();
    ui->verticalLoginWrapper->setVisible(vertical);
    ui->horizontalLoginWrapper->setVisible(!vertical);
    ui->photosLabel->setVisible(!vertical);
    QLayout* wrapper = vertical ? ui->verticalLoginWrapper->layout() : ui->horizontalLoginWrapper->layout();
    for (int i = 0; i < 2; ++i) {
        auto* tile = new LastLoggedInUserWidget(taskService, uploadFileService);
        loginWidgets << tile;
        // The tile has no parent until now; the layout gives it one, and with it an owner.
        wrapper->addWidget(tile);
    }
}

void AbstractMonitoringWidget::showLastTwoLogin()
{
    if (loginWidgets.isEmpty())
        return;
    // All tiles are emptied first, so that one without a matching event does not keep showing an
    // earlier user.
    for (LastLoggedInUserWidget* tile : loginWidgets)
        tile->setEvent(std::nullopt);
    int filled = 0;
    for (int row = 0; row < eventLimit && row < model->rowCount() && filled < loginWidgets.size(); ++row) {
        // Takes the first rows that have a real id, a code of at least 100 and a user. With the
        // codes 50, 101 without a user, 105 and 140, the tiles show 105 and 140. The same user may
        // fill both tiles, as repeats are not skipped.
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
    // The hold is lifted before the refresh is asked for, so that the request does not reach a
    // feed that is still held. The button's state is already the new one, since Qt toggles it
    // before clicked is sent.
    feed->setHeld(paused);
    if (!paused)
        refreshData({});
    ui->pausedLabel->setVisible(paused);
    ui->pauseButton->setToolTip(paused ? tr("Resume") : tr("Pause"));
    // The button has only an icon, so its spoken name has to follow the action that the next click
    // performs.
    ui->pauseButton->setAccessibleName(ui->pauseButton->toolTip());
}

void AbstractMonitoringWidget::togglePin()
{
    // Until a profile is loaded it counts as built-in, so the pin is then named "(All)" and not
    // left without a name.
    dashboardPin->toggle(getDisplayedLayout(), getMonitorProfileIsBuiltIn() ? tr("(All)") : getProfileName());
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
    // Alerts appear only if the profile asks for them and at least one concerns its doors or
    // controllers. An embedded widget, a profile not yet loaded or a missing manager all mean no
    // alerts.
    if (embedded || !monitorProfile || !monitorProfile->getPinnedAlerts() || !alertsManager)
        return false;
    return alertsManager->alertCountOnDoors(alertDoorIds(), alertAcuIds()) > 0;
}

std::optional<QList<int>> AbstractMonitoringWidget::alertDoorIds()
{
    // A built-in profile gives no list at all, which is not the same as the empty list of a
    // profile without doors.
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

// Builds three views over the same alerts: a compact row and a full table that take turns beside
// the events, and an upright table for the layout without events. The row view is the one shown
// first.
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
    // Each view asks for the other, and the handlers keep just one of the two visible.
    connect(alertsRowView, &MonitorAlertsRowView::showMore, this, [this] {
        alertsRowView->hide();
        alertsTableView->show();
    });
    connect(alertsTableView, &MonitorAlertsTableView::showLess, this, [this] {
        alertsRowView->show();
        alertsTableView->hide();
    });
    // Alerts added or dismissed later can change the answer of alertRuleHolds(), so each of them
    // runs the visibility check again.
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
    // 2 is the number that selectLayout_LargePhotos() passes to showLayout(), the one layout whose
    // events pane is hidden.
    ui->verticalAlertsHeader->setVisible(alerts && displayedLayout == 2);
    ui->verticalAlertsWrapper->setVisible(alerts && displayedLayout == 2);
}

// -- data --

std::shared_ptr<qorb::common::AsyncFunction<QList<common::EventProjection>>>
AbstractMonitoringWidget::queryEvents(const QList<int>& eventIds, bool refresh)
{
    // The door and user filters count only when embedded. Otherwise the lists stay empty and the
    // profile id below does the limiting.
    const QList<int> doors = embedded ? filterDoorIds : QList<int>();
    const QList<int> users = embedded ? filterUserIds : QList<int>();
    const auto page = std::make_optional(qMakePair(eventLimit, 0));
    const auto context = authContext->getCallerContext();
    // A filter on event codes takes a query of its own, which carries no profile and keeps the
    // start time even on a refresh.
    if (!filterEventCodes.isEmpty()) {
        const QSet<int> codes(filterEventCodes.cbegin(), filterEventCodes.cend());
        return monitorService->getLastEventsByCode(context, codes, eventIds, eventQueryFlag, fromDateTime, fromDateTime,
                                                   doors, {}, {}, users, page);
    }
    const std::optional<int> profile = embedded ? std::nullopt : std::make_optional(monitorProfileId);
    // The first read and a reload pass the start time, while a refresh passes an invalid QDateTime
    // in its place.
    const QDateTime from = refresh ? QDateTime() : fromDateTime;
    return monitorService->getLastEvents(profile, context, eventIds, eventQueryFlag, from, from, doors, {}, {}, users,
                                         page);
}

void AbstractMonitoringWidget::takeData(const std::shared_ptr<common::DataSet>& data, bool reload)
{
    // On a reload the old entities go first, so that those no longer delivered do not linger
    // beside the new ones.
    if (reload)
        entityManager->clear();
    entityManager->loadData(data);
    // The snapshot is copied only after the load, so that it reflects the data just read.
    snapshotEntityManager->copyData(entityManager, false);
    // Fetched again after each load: the pointer kept from before would still lead to the earlier
    // object, with its old doors and settings.
    if (!embedded)
        monitorProfile = entityManager->getById<db::MonitorProfile>(monitorProfileId);
}

void AbstractMonitoringWidget::takeEvents(const QList<common::EventProjection>& rows, bool replace)
{
    if (replace) {
        model->refreshData(rows, true);
        return;
    }
    // The selection is remembered by event id, as row numbers shift when rows arrive. If event 42
    // was selected in row 0 and now stands in row 2, row 2 is selected afterwards. The selection
    // object exists only once initUiBase() has run.
    const QList<int> selected = selection->eventIds();
    model->refreshData(rows, false);
    selection->select(selected);
    if (!embedded)
        showLastTwoLogin();
}

// Announcements are heard before the first read, so that an event stored after it is refreshed once the list is
// built.
void AbstractMonitoringWidget::listenForEvents()
{
    connect(monitorService->getMeta(), &common::details::IMonitorAPIServiceMeta::eventsReceived, this,
            [this](const QList<int>& eventIds) { refreshData(eventIds); });
    // The terminal service may be missing. Its events take the same path as those of the monitor
    // service.
    if (terminalService)
        connect(terminalService->getMeta(), &common::details::ITerminalAPIServiceMeta::eventsReceived, this,
                [this](const QList<int>& eventIds) { refreshData(eventIds); });
}

AbstractMonitoringWidget::TaskPtr AbstractMonitoringWidget::loadData()
{
    // The model comes first, since the callback for the events below uses it without a test.
    createTableModel();
    listenForEvents();
    const auto data =
        monitorService->getDataForMonitoringWidget(embedded ? std::nullopt : std::make_optional(monitorProfileId));
    // The entities and the events are read in parallel and may finish in either order. The
    // activity codes are therefore handed to the model when they arrive and not before the rows.
    data->onFinished(this, [this](std::shared_ptr<common::DataSet> set) {
        takeData(set, false);
        MonitoringTableModel::ActivityMap activities;
        for (const auto& code : entityManager->getAll<db::ActivityCode>())
            activities.insert(code->getCode(), code);
        if (model)
            model->setActivityMap(activities);
    });
    // These first rows go straight to the model and not through takeEvents(), as there may be no
    // selection or login tiles yet.
    const auto events = queryEvents({}, false);
    events->onFinished(this, [this](QList<common::EventProjection> rows) { model->refreshData(rows, false); });
    return taskService->createParallel({data, events});
}

AbstractMonitoringWidget::TaskPtr AbstractMonitoringWidget::reloadData()
{
    // Without a UI there is nothing to bring up to date, but the caller still gets a task that it
    // can run.
    if (!uiInitialized)
        return taskService->createNoOpTask();
    const auto data =
        monitorService->getDataForMonitoringWidget(embedded ? std::nullopt : std::make_optional(monitorProfileId));
    data->onFinished(this, [this, alive = aliveToken](std::shared_ptr<common::DataSet> set) {
        // The widget may be gone by the time the answer comes. The token is a shared copy and can
        // be read even then.
        if (!*alive)
            return;
        takeData(set, true);
        // A reload returns to the profile's default view and drops a layout that was picked by
        // hand.
        if (!embedded && monitorProfile)
            setLayoutSelected(monitorProfile->getDefaultView());
    });
    const auto events = queryEvents({}, false);
    // The rows of this query are the feed's business. The callback that follows uses only the
    // moment of their arrival, to refresh the alerts.
    feed->reload(events);
    events->onFinished(this, [this, alive = aliveToken](QList<common::EventProjection>) {
        if (!*alive || embedded)
            return;
        // The alert views are made together in initAlerstView(), so if one is missing none is
        // refreshed.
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

// The filter setters end here after storing their new values, so those must be in place before the
// call. An embedded widget has no monitor profile and keeps its layout.
void AbstractMonitoringWidget::revert()
{
    DockableWidgetBase::revert();
    if (monitorProfile)
        setLayoutSelected(monitorProfile->getDefaultView());
}

// The signal is connected before the current progress is asked for, so that a change in between is
// not missed. The feed starts listening last, when the table, the selection and the tiles are
// there to take its rows.
void AbstractMonitoringWidget::initRefreshing()
{
    connect(monitorService->getMeta(), &common::details::IMonitorAPIServiceMeta::collectingEventsChanged, this,
            &AbstractMonitoringWidget::collectingEventsChanged);
    const auto collecting = monitorService->getCollectingEvents();
    collecting->onFinished(
        this, [this](QPair<int, int> progress) { collectingEventsChanged(progress.first, progress.second); });
    collecting->runManaged(this);
    feed->listen();
}

void AbstractMonitoringWidget::refreshData(const QList<int>& eventIdFilter)
{
    // The parameter holds the ids of the announced events. togglePause() passes an empty list when
    // it resumes.
    feed->announced(eventIdFilter);
}

void AbstractMonitoringWidget::collectingEventsChanged(int total, int received)
{
    if (!model)
        return;
    // Handled before the pause is looked at, so that a paused list still ends its progress
    // display. It also keeps zero out of the division below.
    if (total <= 0) {
        model->collectingEventsFinished();
        return;
    }
    if (uiInitialized && ui->pauseButton->isChecked())
        return;
    // Whole percent, rounded down: 1 of 3 received gives 33.
    model->startCollectingEvents(received * 100 / total);
}

// -- filters --

void AbstractMonitoringWidget::requireEmbedded(const char* text) const
{
    // Guards the getters as well as the setters, so merely reading a filter of a profile widget
    // throws. getDoorIds() and getAcuIds() answer for both kinds.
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
    // Both lists change in one call so that the data is read again once, with a matching pair.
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
    // A list with entries switches queryEvents() to the query by code, and an empty one switches
    // it back.
    filterEventCodes = eventCodes;
    revert();
}

void AbstractMonitoringWidget::setFromDateTime(const QDateTime& from)
{
    requireEmbedded("filterEventIds are working only on embeded AbstractMonitoringWidget!");
    // Takes effect through the new read, because queryEvents() hands this time to the service.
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
    // True also while no profile is loaded, so callers cannot take this as a sign that one exists.
    return !monitorProfile || monitorProfile->getIsBuiltIn();
}

QString AbstractMonitoringWidget::getProfileName()
{
    return monitorProfile ? monitorProfile->getName() : QString();
}

bool AbstractMonitoringWidget::isOwnProfile()
{
    const auto owner = monitorProfile ? monitorProfile->getAdmin() : nullptr;
    // Owners are compared by user name. A profile without an administrator, or none loaded,
    // belongs to nobody.
    return owner && owner->getUsername() == authContext->getCallerContext().userName;
}

QList<int> AbstractMonitoringWidget::getDoorIds()
{
    // When embedded, the filter stands in for the profile's doors. Without a loaded profile the
    // list is empty.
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
    // A set, because several doors may share a controller. Only the first reader of each door is
    // looked at: two doors on controller 7 and a third without readers give just 7. The order of
    // the result is not defined.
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
    // Built once, at the first call. 232 is in the set and 233 is not. showLastTwoLogin() does not
    // use this list but has a rule of its own.
    static const QSet<int> codes{101, 105, 106, 140, 150, 161, 230, 231, 232, 240,
                                 383, 384, 385, 400, 410, 411, 640, 641, 6000};
    return codes.contains(int(code));
}

// -- selection --

QList<int> AbstractMonitoringWidget::getUniqueSelectedUserIds()
{
    // There is no selection before initUiBase(), and the getters here then report nothing selected
    // instead of failing.
    return selection ? selection->userIds() : QList<int>();
}

QList<int> AbstractMonitoringWidget::getUniqueSelectedDoorIds()
{
    return selection ? selection->doorIds() : QList<int>();
}

QList<int> AbstractMonitoringWidget::getUniqueSelectedTerminalIds()
{
    return selection ? selection->terminalIds() : QList<int>();
}

std::map<int, QString> AbstractMonitoringWidget::getUniqueSelectedAcuIdsAndNames()
{
    return selection ? selection->controllers() : std::map<int, QString>();
}

bool AbstractMonitoringWidget::getSelectionHasGuestUsers()
{
    return selection && selection->hasGuests();
}

// -- row actions --

void AbstractMonitoringWidget::addResetLocationLink(AdditionalToolButton* button)
{
    // The methods from here on hand over to the row actions without testing them, so they may be
    // called only after initUiBase() has made that object. The toolbar calls the first three while
    // it is being built.
    rowActions->addResetLocationLink(*button);
}

void AbstractMonitoringWidget::addShowOnMapLink(AdditionalToolButton* button)
{
    rowActions->addShowOnMapLink(*button);
}

void AbstractMonitoringWidget::addViewCamerasLink(AdditionalToolButton* button)
{
    rowActions->addViewCamerasLink(*button);
}

void AbstractMonitoringWidget::openUserDatasheetHandler()
{
    rowActions->openUserDatasheets();
}

void AbstractMonitoringWidget::openDoorDatasheetHandler()
{
    rowActions->openDoorDatasheets();
}

void AbstractMonitoringWidget::openAcuDatasheetHandler()
{
    rowActions->openControllerDatasheets();
}

void AbstractMonitoringWidget::resetLocationHandler()
{
    rowActions->resetLocation();
}

void AbstractMonitoringWidget::showOnMapHandler()
{
    rowActions->showOnMap();
}

void AbstractMonitoringWidget::viewCamerasHandler()
{
    rowActions->viewCameras();
}

void AbstractMonitoringWidget::onContextMenuRequested(const QPoint& pos)
{
    // For a scroll area such as this table, Qt reports the position in coordinates of its
    // viewport, so the table is passed along with it.
    rowActions->showContextMenu(*ui->monitoringTableView, pos);
}

void AbstractMonitoringWidget::addPinnedDoorContextMenuProvider(PinnedDoorContextMenuProvider provider)
{
    // Before the UI is built, and at any time in an embedded widget, there is no pane to take the
    // provider. It is then dropped with a warning and not kept for later, so callers must register
    // it after the setup.
    if (pinnedDoorsWidget) {
        pinnedDoorsWidget->registerContextMenuProvider(std::move(provider));
        return;
    }
    qCWarning(lcPorvaneCore,
              "AbstractMonitoringWidget: Tried to set pinned door context menu provider before UI initialization");
}

} // namespace sarvik::client::core
