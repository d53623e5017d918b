#include "pages/AbstractEventListPage.h"

#include "ui_AbstractEventListPage.h"

#include "entitymanager/EntityManager.h"
#include "helpers/BasicReportsHelper.h"
#include "helpers/DateRangeControls.h"
#include "helpers/ClientClock.h"
#include "helpers/EventHelper.h"
#include "helpers/ImportExportHelper.h"
#include "helpers/ModalMessageBox.h"
#include "helpers/UIHelperNG.h"
#include "helpers/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModelItem.h"
#include "models/EventListTableModel.h"
#include "models/delegates/BasicDelegate.h"
#include "models/delegates/IconDelegateWidget.h"
#include "models/delegates/UserCardIconDelegateWidget.h"
#include "models/delegates/WidgetStackerDelegate.h"
#include "pages/FilterBoxBaseImpl.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "selectors/EventTypeEmptyFilter.h"
#include "selectors/FilteredEventTypeSelectorModel.h"
#include "session/FilterLoadData.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IFileDialogHandler.h"
#include "session/IFilterCacheClientService.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "dialogs/PageContainerWidget.h"
#include "session/TaskAction.h"
#include "session/TaskEntry.h"
#include "models/EventCellDisplay.h"
#include "recordings/DownloadSslPolicy.h"
#include "recordings/EventRecordingChoices.h"
#include "recordings/RecordingDownload.h"
#include "recordings/RecordingEndpoint.h"
#include "widgets/InfoBar.h"
#include "widgets/SizeableTableView.h"
#include "widgets/TablePager.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/DateFilterRegion.h"
#include "sarvik/common/dto/RelativeDateFilters.h"
#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/common/ui/IDailyActivityExportDialog.h"
#include "sarvik/common/ui/IExportFormatSelectorDialog.h"
#include "sarvik/common/ui/IReportDialog.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/common/ui/ISnapshotViewerWidget.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/dto/DatabaseNode.h"
#include "sarvik/db/EventRecordingsState.h"
#include "ui/UIFactory.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedComponent_SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QCursor>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSslError>
#include <QStandardPaths>
#include <QToolButton>

namespace sarvik::client::core {

using Level = db::AdminPrivilegeAccessLevel;
using EntityType = db::EntityType;
using Method = common::EntityQueryMethod;

namespace {

constexpr int LocationToolTipRole = 320;
constexpr int LocationTextRole = 321;
constexpr int LicensePlateRole = 273;
constexpr int TimeColumn = 1;
constexpr int CardNumberColumn = 3;

FilterLoadData filterLoadData()
{
    FilterLoadData data;
    for (const EntityType type :
         {EntityType::User, EntityType::AccessGroup, EntityType::Department, EntityType::AccessZone, EntityType::Door,
          EntityType::Reader, EntityType::WorktimeTerminal, EntityType::GuestType})
        data.entityTypes.insert(type, Method::All);
    data.entityTypes.insert(EntityType::ActivityCode, Method::Current);
    const auto links = [&data](db::RelationType type, Method method) {
        data.relationTypes.insert(type, {method, common::RelationQueryMethod::Current});
    };
    links(db::RelationType::AccessGroupUserRelation, Method::All);
    links(db::RelationType::DepartmentUserRelation, Method::All);
    links(db::RelationType::DepartmentParentRelation, Method::Current);
    links(db::RelationType::DepartmentSubDepartmentsRelation, Method::Current);
    links(db::RelationType::DoorReaderRelation, Method::All);
    links(db::RelationType::ZoneDoorRelation, Method::All);
    links(db::RelationType::GuestTypeUsersRelation, Method::All);
    return data;
}

bool isCurrent(const std::shared_ptr<db::Entity>& entity)
{
    const auto historic = std::dynamic_pointer_cast<db::IHistoric>(entity);
    return !historic || !historic->isHistoricEnded();
}

// Current before ended, then by the name; equal names put the second first.
template <typename T>
EntityModelItem::Orderer byName(QString (*nameOf)(const T&))
{
    return [nameOf](EntityModelItem* a, EntityModelItem* b) {
        if (!a || !b || !a->isEntity() || !b->isEntity())
            return 0;
        const auto first = std::dynamic_pointer_cast<T>(a->entity());
        const auto second = std::dynamic_pointer_cast<T>(b->entity());
        if (!first || !second)
            return 0;
        if (isCurrent(first) != isCurrent(second))
            return isCurrent(first) ? -1 : 1;
        return nameOf(*first) < nameOf(*second) ? -1 : 1;
    };
}

template <typename T>
QString plainName(const T& entity)
{
    return entity.getName();
}

QString readerName(const db::Reader& reader)
{
    return reader.getDerivedName();
}

// Readers before terminals, each kind by its own name.
int compareReadersAndTerminals(EntityModelItem* a, EntityModelItem* b)
{
    if (!a || !b || !a->isEntity() || !b->isEntity())
        return 0;
    const bool aReader = bool(std::dynamic_pointer_cast<db::Reader>(a->entity()));
    const bool bReader = bool(std::dynamic_pointer_cast<db::Reader>(b->entity()));
    if (aReader != bReader) {
        if (isCurrent(a->entity()) != isCurrent(b->entity()))
            return isCurrent(a->entity()) ? -1 : 1;
        return aReader ? -1 : 1;
    }
    return aReader ? byName<db::Reader>(readerName)(a, b)
                   : byName<db::WorktimeTerminal>(plainName<db::WorktimeTerminal>)(a, b);
}

QList<std::shared_ptr<db::User>> usersWhoAreGuests(EntityManager& manager, bool guests)
{
    QList<std::shared_ptr<db::User>> users;
    for (const auto& user : manager.getAll<db::User>(Method::All))
        if (user->getIsGuest() == guests)
            users << user;
    return users;
}

int noOrder(EntityModelItem*, EntityModelItem*)
{
    return 0;
}

EntitySelector* placeSelector(CheckableEntityModel* model, const QString& title, QFrame* wrapper)
{
    auto* selector = new EntitySelector(model, title, EntitySelector::NoSelectionList, wrapper);
    wrapper->layout()->addWidget(selector);
    selector->setAsFilter(true);
    return selector;
}

} // namespace

AbstractEventListPage::AbstractEventListPage(std::shared_ptr<SessionServiceBundle> bundle,
                                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                             std::shared_ptr<common::IMonitorAPIService> monitorService,
                                             std::shared_ptr<common::IAdditionalAPIService> additionalService,
                                             std::shared_ptr<ITaskRegistry> registry,
                                             std::shared_ptr<IFileDialogHandler> fileDialogHandler,
                                             const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args),
      FilterBoxBase(
          entityManager, db::SavedFilterFilterType::EventList,
          [this] { return common::PageShortcut(typeid(common::IEventListPage), serializeImpl()); },
          QStringLiteral("Event list")),
      ui(new Ui::AbstractEventListPage), monitorService(std::move(monitorService)),
      additionalService(std::move(additionalService)), fileDialogHandler(std::move(fileDialogHandler))
{
    Q_ASSERT(this->monitorService);
    if (registry)
        taskRegistry = std::move(registry);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IEventListPage>(), Level::ReadAccess))
        setUnauthorized();
    networkManager = new QNetworkAccessManager(this);
    connect(networkManager, &QNetworkAccessManager::sslErrors, this, &AbstractEventListPage::handleDownloadSslError);
    hiddenColumnAction = new QAction(this);
}

AbstractEventListPage::~AbstractEventListPage()
{
    if (mainWindow && mainWindow->widget())
        mainWindow->widget()->removeAction(hiddenColumnAction);
    hiddenColumnAction->setShortcuts({});
    delete ui;
}

common::EventFilterData AbstractEventListPage::getEventFilters() const
{
    return eventModel ? eventModel->getEventFilters() : common::EventFilterData();
}

// -- loading --

PageBase::TaskPtr AbstractEventListPage::loadData()
{
    const auto entities = filterCacheClientService->loadDataToEntityManager(filterLoadData());
    entities->onFinished(this, [this](const IFilterCacheClientService::FilterData& data) {
        entityManager->clear();
        entityManager->loadData(data.first, data.second);
        snapshotEntityManager->copyData(entityManager, false);
        activityMap.clear();
        for (const auto& activity : entityManager->getAll<db::ActivityCode>(Method::Current))
            activityMap.insert(activity->getCode(), activity);
    });
    const auto cameras = monitorService->getViewableCameraIds(authContext->getCallerContext());
    cameras->onFinished(this, [this](const QList<int>& ids) { viewableCameraIds = ids; });
    return getTaskService()->createSequence({entities, cameras});
}

// -- models --

void AbstractEventListPage::initModels()
{
    toolBarFilterApplied = false;
    departmentModel = new DepartmentUserSelectorModel(entityManager, DepartmentUserSelectorModel::Departments, this);
    accessGroupModel = new CheckableEntityModel(entityManager, this);
    userModel = new CheckableEntityModel(entityManager, this);
    visitorModel = new CheckableEntityModel(entityManager, this);
    zoneModel = new CheckableEntityModel(entityManager, this);
    doorModel = new CheckableEntityModel(entityManager, this);
    readerModel = new CheckableEntityModel(entityManager, this);
    eventTypeModel = new FilteredEventTypeSelectorModel<EventTypeEmptyFilter>(entityManager, this);
    guestTypeModel = new CheckableEntityModel(entityManager, this);
    createTableModel();
    Q_ASSERT(eventModel);
    eventModel->setEnableFilterIcons(true);
    UIHelperNG::setupUserGroupDepartmentCodepFilters(entityManager, userModel, departmentModel, accessGroupModel);
    UIHelperNG::setupDoorReaderZoneCodepFilters(entityManager, doorModel, zoneModel, readerModel);
    populateModels();
}

void AbstractEventListPage::populateModels()
{
    for (CheckableEntityModel* model : {static_cast<CheckableEntityModel*>(departmentModel), accessGroupModel,
                                        userModel, visitorModel, zoneModel, doorModel, readerModel, guestTypeModel})
        model->clearChecked();
    departmentModel->clearItems();
    departmentModel->addEntities(entityManager->getAll<db::Department>(Method::All));
    departmentModel->addAuxItem({tr("(Users not in departments)")}, 0);
    departmentModel->setCustomOrderer(byName<db::Department>(plainName<db::Department>));
    accessGroupModel->clearItems();
    accessGroupModel->addEntities(entityManager->getAll<db::AccessGroup>(Method::All));
    accessGroupModel->addAuxItem({tr("(Users not in groups)")}, 0);
    accessGroupModel->setCustomOrderer(byName<db::AccessGroup>(plainName<db::AccessGroup>));
    userModel->clearItems();
    userModel->addEntities(usersWhoAreGuests(*entityManager, false));
    userModel->setCustomOrderer(UIHelperNG::userSelectorCustomOrderer());
    visitorModel->clearItems();
    visitorModel->addEntities(usersWhoAreGuests(*entityManager, true));
    visitorModel->setCustomOrderer(UIHelperNG::userSelectorCustomOrderer());
    zoneModel->clearItems();
    zoneModel->addEntities(entityManager->getAll<db::AccessZone>(Method::All));
    zoneModel->setCustomOrderer(byName<db::AccessZone>(plainName<db::AccessZone>));
    readerModel->clearItems();
    readerModel->addEntities(entityManager->getAll<db::Reader>(Method::All));
    readerModel->addEntities(entityManager->getAll<db::WorktimeTerminal>(Method::All));
    readerModel->setCustomOrderer(compareReadersAndTerminals);
    doorModel->clearItems();
    doorModel->addEntities(entityManager->getAll<db::Door>(Method::All));
    doorModel->setCustomOrderer(byName<db::Door>(plainName<db::Door>));
    guestTypeModel->clearItems();
    guestTypeModel->addEntities(entityManager->getAll<db::GuestType>(Method::All));
    guestTypeModel->setCustomOrderer(byName<db::GuestType>(plainName<db::GuestType>));
}

// -- form --

void AbstractEventListPage::initUiBase(const db::SavedPage& savedPage, const QMap<int, BasicDelegate*>& delegates)
{
    ui->setupUi(this);
    initFilterBox();
    connect(ui->exportButton, &QPushButton::clicked, this, [this] { onExportClicked(); });
    uihelper::setStyleProperty(ui->exportButton, "iconButton", QStringLiteral("exportButton"), true);
    initFilterSelectors();
    ui->eventsFrom->setEnabled(ui->enableFrom->isChecked());
    ui->eventsTo->setEnabled(ui->enableTo->isChecked());
    const int year = ClientClock::now().date().year();
    ui->eventsFrom->setDateTime(QDateTime(QDate(year, 1, 1), QTime(0, 0)));
    ui->eventsTo->setDateTime(QDateTime(QDate(year + 1, 1, 1), QTime(0, 0)));
    eventModel->enableCollect(false);
    initPager();
    ui->onlyWithRecordings->hide();
    initTable(delegates);
    uihelper::setStyleProperty({ui->userSelectorWrapper, ui->accessGroupSelectorWrapper, ui->departmentSelectorWrapper,
                                ui->eventTypeSelectorFrame, ui->guestTypeSelectorWrapper, ui->guestSelectorWrapper,
                                ui->zoneSelectorWrapper, ui->doorSelectorWrapper, ui->readerSelectorWrapper},
                               "eventspage", QStringLiteral("selector-box"));
    uihelper::setStyleProperty(ui->filterWrapper, "eventspage", QStringLiteral("filter-box"), true);
    uihelper::setStyleProperty(ui->eventsHeader, "dialog-header", QStringLiteral("h1"), true);
    connectChangeTracking();
    connect(ui->tableView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &AbstractEventListPage::onSectionClicked);
    BasicReportsHelper::addRelativeFilterToComboBox(
        ui->relativeDateComboBox, common::RelativeDateFilters::DailyAndMonthly, common::DateFilterRegion::PastOnly);
    ui->relativeDateComboBox->setEnabled(ui->relativeCheckbox->isChecked());
    connect(this, &AbstractEventListPage::toggleLayoutRefresh, eventModel, &EventListTableModel::enableCollect);
    connect(ui->resetFiltersButton, &QPushButton::clicked, this, &AbstractEventListPage::refreshClicked);
    ui->tableView->sortByColumn(1, Qt::DescendingOrder);
    ui->tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView, &QWidget::customContextMenuRequested, this, &AbstractEventListPage::showContextMenu);
    resetFilters(getPageFilter(savedPage));
    updateRecordingsNote();
    uihelper::restoreSorting(ui->tableView, uihelper::getPageTable(savedPage));
    updateToolBar();
    initHiddenColumnShortcut();
    InfoBar::createFor<common::IEventListPage>(adminPreferenceCache, layout(), this, QStringLiteral("default"), 1, 0);
    // A pinned daily activity report opens the page with its setting linked.
    const auto pageData = savedPage.getPageData();
    const auto linked =
        pageData ? pageData->getSavedFilter() : db::ComplexTypeObserverHolder<db::SavedComponent_SavedFilter>();
    if (linked && linked->getLinkedId())
        exportDailyActivities(*linked->getLinkedId());
    QMetaObject::invokeMethod(this, "refreshClicked", Qt::QueuedConnection);
}

void AbstractEventListPage::initPager()
{
    pager = new TablePager(adminPreferenceCache, this);
    pager->setObjectName(QStringLiteral("pager"));
    pager->setMinPageSize(10);
    pager->setItemText(tr("events"));
    pager->setMaxPageSize(5000);
    pager->setItemCount(1);
    connect(eventModel, &EventListTableModel::eventCountChanged, pager, &TablePager::setItemCount);
    connect(eventModel, &EventListTableModel::deletedVideosChanged, this,
            [this](const QSet<int>& videos) { deletedVideos = videos; });
    pager->connectPreference(QStringLiteral("EventList"));
    eventModel->setFilterLimit(pager->getDesiredPageSize(), 0);
    connect(pager, &TablePager::currentPageChanged, this, [this](int first, int) {
        eventModel->setFilterLimit(pager->getDesiredPageSize(), first);
        ui->tableView->scrollToTop();
    });
    ui->pagerWrapper->layout()->addWidget(pager);
    eventModel->setSpinnerView(ui->tableView);
}

void AbstractEventListPage::initTable(const QMap<int, BasicDelegate*>& extra)
{
    auto* vehicle = new IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/vehicle.png")), 24, 24, this);
    vehicle->setTooltipRole(LicensePlateRole);
    vehicle->setVisibilityRule([this](const QModelIndex& index) {
        const auto event = eventModel->getEventData(index);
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
        UIHelperNG::createRightStackedWidgetDelegate(UIHelperNG::createInfoIconDelegateWidget(this), this);
    descriptionDelegate->setSizeHint(QSize(200, 42));
    QMap<int, BasicDelegate*> delegates{{0, descriptionDelegate}, {2, userDelegate}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        if (!delegates.contains(it.key()))
            delegates.insert(it.key(), it.value());

    SizeableTableView* table = ui->tableView;
    uihelper::initEntityTable(eventModel, table, delegates, true);
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft);
    header->setCascadingSectionResizes(true);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->setSortingEnabled(true);
    header->setSortIndicatorShown(false);
    connect(table, &SizeableTableView::sortRequested, eventModel, &TableModelBase::setSortIndicator);
    // The time and the card number take the width they are written in and the
    // text columns share the rest, so that all five fit at the usual window
    // sizes; a wider minimum section would push the location past the edge.
    table->setContentSizedColumns({TimeColumn, CardNumberColumn});
    table->setTableName(QStringLiteral("AbstractEventListPage"), {1, 1, 1, 1, 1, 0.5f}, true);
    if (mainWindow)
        mainWindow->registerSizeableTable(table);
}

// What the header sorts by: the card column by card, the time column (and
// any other but 0, 2 and 4) by time.
void AbstractEventListPage::onSectionClicked()
{
    const QHeaderView* header = ui->tableView->horizontalHeader();
    const int section = header->sortIndicatorSection();
    if (section == 0 || section == 2 || section == 4)
        return;
    const auto mode = section == CardNumberColumn ? EventListTableModel::OrderByCard : EventListTableModel::OrderByTime;
    eventModel->setOrderingMode(mode, header->sortIndicatorOrder());
}

void AbstractEventListPage::initHiddenColumnShortcut()
{
    hiddenColumnAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)});
    if (mainWindow && mainWindow->widget())
        mainWindow->widget()->addAction(hiddenColumnAction);
    connect(hiddenColumnAction, &QAction::triggered, this, [this] {
        SizeableTableView* table = ui->tableView;
        if (eventModel->columnCount() <= 5 || !table->isColumnHidden(5))
            return;
        table->showColumn(5);
        table->setColumnWidth(4, table->columnWidth(4) / 2);
    });
}

void AbstractEventListPage::connectChangeTracking()
{
    for (CheckableEntityModel* model :
         {static_cast<CheckableEntityModel*>(departmentModel), accessGroupModel, userModel, visitorModel, zoneModel,
          doorModel, readerModel, static_cast<CheckableEntityModel*>(eventTypeModel), guestTypeModel})
        connect(model, &CheckableEntityModel::checkedChanged, this, [this, model] { addModelToRefreshList(model); });
    connect(ui->enableFrom, &QCheckBox::toggled, this, [this](bool checked) {
        if (ui->enableTo->isChecked() && ui->eventsTo->dateTime() < ui->eventsFrom->dateTime())
            ui->eventsFrom->setDateTime(ui->eventsTo->dateTime());
        ui->eventsFrom->setEnabled(checked);
        if (checked)
            ui->relativeCheckbox->setChecked(false);
        markDateChanged();
    });
    connect(ui->enableTo, &QCheckBox::toggled, this, [this](bool checked) {
        if (ui->enableFrom->isChecked() && ui->eventsTo->dateTime() < ui->eventsFrom->dateTime())
            ui->eventsTo->setDateTime(ui->eventsFrom->dateTime());
        ui->eventsTo->setEnabled(checked);
        if (checked)
            ui->relativeCheckbox->setChecked(false);
        markDateChanged();
    });
    connect(ui->eventsFrom, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (ui->enableTo->isChecked() && ui->eventsTo->dateTime() < ui->eventsFrom->dateTime())
            ui->eventsTo->setDateTime(ui->eventsFrom->dateTime());
        markDateChanged();
    });
    connect(ui->eventsTo, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (ui->enableFrom->isChecked() && ui->eventsTo->dateTime() < ui->eventsFrom->dateTime())
            ui->eventsFrom->setDateTime(ui->eventsTo->dateTime());
        markDateChanged();
    });
    connect(ui->relativeCheckbox, &QCheckBox::toggled, this, [this](bool checked) {
        ui->relativeDateComboBox->setEnabled(checked);
        if (checked) {
            ui->enableFrom->setChecked(false);
            ui->enableTo->setChecked(false);
        }
        markDateChanged();
    });
    connect(ui->relativeDateComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { markDateChanged(); });
    connect(ui->onlyWithRecordings, &QCheckBox::toggled, this, [this] {
        recordingFilterChanged = true;
        highlightRefresh();
        updateRecordingsNote();
    });
    connect(ui->recordingsNoteReset, &QPushButton::clicked, this, [this] {
        setOnlyWithRecordings(false);
        refreshClicked();
    });
    connect(ui->onlyAlerts, &QCheckBox::toggled, this, [this] {
        alertFilterChanged = true;
        highlightRefresh();
    });
}

// -- filter selectors --

void AbstractEventListPage::initFilterSelectors()
{
    initUserFilter();
    initAccessGroupFilter();
    initDepartmentFilter();
    initEventTypeFilter();
    initVisitorFilter();
    initAccessZoneFilter();
    initDoorFilter();
    initReaderFilter();
    initGuestTypeFilter();
}

void AbstractEventListPage::initUserFilter()
{
    userSelector = placeSelector(userModel, tr("User"), ui->userSelectorWrapper);
}

void AbstractEventListPage::initAccessGroupFilter()
{
    accessGroupSelector = placeSelector(accessGroupModel, tr("Access group"), ui->accessGroupSelectorWrapper);
}

void AbstractEventListPage::initDepartmentFilter()
{
    departmentSelector = placeSelector(departmentModel, tr("Department"), ui->departmentSelectorWrapper);
}

void AbstractEventListPage::initEventTypeFilter()
{
    eventTypeSelector = placeSelector(eventTypeModel, tr("Event type"), ui->eventTypeSelectorFrame);
}

void AbstractEventListPage::initVisitorFilter()
{
    visitorSelector = placeSelector(visitorModel, tr("Visitor"), ui->guestSelectorWrapper);
}

void AbstractEventListPage::initAccessZoneFilter()
{
    zoneSelector = placeSelector(zoneModel, tr("Zone"), ui->zoneSelectorWrapper);
}

void AbstractEventListPage::initDoorFilter()
{
    doorSelector = placeSelector(doorModel, tr("Door"), ui->doorSelectorWrapper);
}

void AbstractEventListPage::initReaderFilter()
{
    readerSelector = placeSelector(readerModel, tr("Reader / Terminal"), ui->readerSelectorWrapper);
}

void AbstractEventListPage::initGuestTypeFilter()
{
    guestTypeSelector = placeSelector(guestTypeModel, tr("Guest type"), ui->guestTypeSelectorWrapper);
}

// -- tool bar --

void AbstractEventListPage::initToolBar()
{
    const auto never = []() -> std::optional<QString> { return std::nullopt; };
    refreshButton =
        addToolButton(uihelper::Operation11, tr("Refresh"), [this] { refreshClicked(); }, never, nullptr, false, {});
    addAlternativeShortcut(uihelper::Operation11, {QKeySequence(QKeySequence::Refresh), QKeySequence("Ctrl+R")});
    addToolButton(uihelper::Operation47, tr("Last hour"), [this] { lastHourClicked(); }, never, nullptr, false, {});
    addToolButton(uihelper::Operation48, tr("Today"), [this] { todayClicked(); }, never, nullptr, false, {});
    addToolButton(uihelper::Operation49, tr("Alerts"), [this] { alertsClicked(); }, never, nullptr, false, {});
    // Only plug-ins register reports of events alone.
    if (hookRegistry && !hookRegistry->getEventsOnlyFilterTypes().isEmpty())
        addToolButton(uihelper::Operation132, tr("Report export"), [this] { reportExportClicked(); }, never, nullptr,
                      false, {});
    if (authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::PermanentDeletion),
                                      Level::FullAccess))
        addToolButton(uihelper::Delete2, tr("Delete old movement data"), [this] { removeOldClicked(); }, never, nullptr,
                      false, {});
    addToolButton(uihelper::Export, tr("Export daily activities"), [this] { exportDailyActivitiesClicked(); }, never,
                  nullptr, false, {});
    toolBarReady = true;
}

void AbstractEventListPage::updateToolBar()
{
    PageBase::updateToolBar();
    if (toolBarFilterApplied && refreshButton) {
        uihelper::setStyleProperty(refreshButton, "context", QString(), true);
        toolBarFilterApplied = false;
    }
}

QHBoxLayout* AbstractEventListPage::getToolbarLayout()
{
    return ui->toolBar;
}

// -- export and deletion --

void AbstractEventListPage::onExportClicked()
{
    using Context = common::IExportFormatSelectorDialog::ExportContext;
    const auto context = Context(Context::NameFormatField | Context::DateFormatField | Context::CardFormatField
                                 | Context::LanguageField);
    UIFactory::openDialogAfterSaveOrDiscard<common::IExportFormatSelectorDialog>(
        this, {false, context}, [this](common::IExportFormatSelectorDialog* dialog) { exportFormatsChosen(dialog); });
}

void AbstractEventListPage::exportDailyActivitiesClicked()
{
    exportDailyActivities(-1);
}

void AbstractEventListPage::exportDailyActivities(int savedFilterId)
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IDailyActivityExportDialog>(
        this, {QMap<QString, QVariant>{{QStringLiteral("id"), savedFilterId}}},
        &AbstractEventListPage::onDailyActivitiesDialogInitialized);
}

void AbstractEventListPage::onDailyActivitiesDialogInitialized(common::IDailyActivityExportDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Export daily activities"));
    window->exec();
}

void AbstractEventListPage::reportExportClicked()
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IReportDialog>(
        this, QMap<QString, QVariant>{{QStringLiteral("EventsOnlyExport"), true}}, [](common::IReportDialog* report) {
            QDialog* window = report->dialog();
            window->setWindowTitle(tr("Report Export"));
            window->setModal(false);
            window->exec();
            window->setModal(false);
        });
}

void AbstractEventListPage::exportFormatsChosen(common::IExportFormatSelectorDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Export events"));
    dialog->setMessage(tr("All events matching the current filter will be exported to an Excel document. Select data "
                          "formatting for the fields."));
    window->setModal(true);
    if (window->exec() == QDialog::Accepted)
        doExport(dialog->getFormat());
}

void AbstractEventListPage::doExport(common::ExportFormats formats)
{
    const common::EventFilterData f = getEventFilters();
    const common::XlsxExportTheme theme{QStringLiteral("Porvane"), QStringLiteral("#5473B5"),
                                        QStringLiteral("Halvek sp. k.")};
    // Not the page on screen: every event of the filter, in the table's order.
    const auto task = monitorService->exportEventListPage(
        formats, f.from, f.to, f.eventCodes, f.alertsOnly, f.zoneIds, f.doorIds, f.readerIds, f.terminalIds, f.userIds,
        f.accessGroupIds, f.departmentIds, f.guestTypeIds, theme, authContext->getCallerContext(), f.anyAccessGroup,
        f.anyDepartment, true, f.ordering);
    task->onFailed(this, [this](std::shared_ptr<qorb::common::AsyncTask> failed) { warnOfRowLimit(failed); });
    const QString path = fileDialogHandler->getSaveFileName(this, QStringLiteral("xlsx"), QString());
    ImportExportHelper::exportToXlsxInBackground(this, taskRegistry, task, path);
}

void AbstractEventListPage::warnOfRowLimit(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    const auto error = common::APIException::extractFromExceptionPtr(task->getStoredException());
    if (!error || error->second != QLatin1String("Invalid operation --- Xlsx does not support more than 1000000 rows."))
        return;
    ModalMessageBox::exec({QMessageBox::Warning, this, tr("Xlsx export failed"),
                           tr("The export can only handle up to one million events."), QMessageBox::Ok});
}

void AbstractEventListPage::removeOldClicked()
{
    ModalMessageBox::Request question{
        QMessageBox::Warning,
        nullptr,
        tr("Delete old movement data"),
        tr("This operation will irreversibly delete movement data older than 6 months.Are you sure you want to "
           "continue?"),
        QMessageBox::Yes | QMessageBox::Cancel,
        QMessageBox::Cancel};
    question.confirmationCheckBox = tr("I want to permanently delete old movement data");
    if (ModalMessageBox::exec(question) != QMessageBox::Yes)
        return;
    taskRegistry->addTask(monitorService->deleteOldMovementEvents(authContext->getCallerContext()),
                          tr("Delete old movement events."), tr("The old movement events were successfully deleted!"),
                          tr("The task did not finish properly, please try again!"),
                          tr("The old movement events are being deleted."), {}, true, true, -10);
}

// -- page arguments --

void AbstractEventListPage::applyPageArgs()
{
    bool changed = false;
    if (pageArgs.contains(QStringLiteral("isWithRecordings"))) {
        setOnlyWithRecordings(pageArgs.value(QStringLiteral("isWithRecordings")).toBool());
        changed = true;
    }
    if (pageArgs.contains(QStringLiteral("isAlert"))) {
        setOnlyAlert(pageArgs.value(QStringLiteral("isAlert")).toBool());
        changed = true;
    }
    const auto check = [this, &changed](const QString& key, EntityType type, CheckableEntityModel* model) {
        const int id = pageArgs.value(key).toInt();
        if (id <= 0)
            return;
        const auto entity = entityManager->getById(type, id, Method::All);
        if (!entity || !model->indexOfEntity(entity).isValid() || model->isEntityChecked(entity))
            return;
        model->setEntityChecked(entity, true);
        changed = true;
    };
    check(QStringLiteral("userId"), EntityType::User, userModel);
    check(QStringLiteral("doorId"), EntityType::Door, doorModel);
    if (changed)
        QMetaObject::invokeMethod(this, "refreshClicked", Qt::QueuedConnection);
}

// -- applying the filters --

void AbstractEventListPage::refreshClicked()
{
    eventModel->enableCollect(false);
    updateToolBar();
    const QList<CheckableEntityModel*> order{departmentModel, accessGroupModel, zoneModel, doorModel,     readerModel,
                                             eventTypeModel,  visitorModel,     userModel, guestTypeModel};
    for (CheckableEntityModel* model : order) {
        if (!refreshList.contains(model))
            continue;
        if (model == departmentModel)
            setSelectorFilter(departmentSelector, &EventListTableModel::setFilterDepartments, true);
        else if (model == accessGroupModel)
            setSelectorFilter(accessGroupSelector, &EventListTableModel::setFilterAccessGroups, true);
        else if (model == zoneModel) {
            goToFirstPage();
            eventModel->setFilterZones(zoneModel->getCheckedEntityIds());
        } else if (model == doorModel) {
            goToFirstPage();
            eventModel->setFilterDoors(doorModel->getCheckedEntityIds());
        } else if (model == readerModel)
            setReaderSelectorFilter();
        else if (model == eventTypeModel)
            setEventTypeSelectorFilter();
        else if (model == visitorModel || model == userModel)
            setUserSelectorFilter();
        else
            setGuestTypeSelectorFilter();
    }
    refreshList.clear();
    if (dateFilterChanged) {
        goToFirstPage();
        onDateFiltersChanged();
    }
    if (recordingFilterChanged) {
        goToFirstPage();
        eventModel->enableFilterWithRecordingsOnly(ui->onlyWithRecordings->isChecked());
    }
    if (alertFilterChanged) {
        goToFirstPage();
        eventModel->enableFilterAlertOnly(ui->onlyAlerts->isChecked());
    }
    dateFilterChanged = recordingFilterChanged = alertFilterChanged = false;
    uihelper::setStyleProperty(refreshButton, "context", QString(), true);
    eventModel->enableCollect(true);
    updateToolBar();
}

void AbstractEventListPage::setSelectorFilter(EntitySelector* selector,
                                              void (EventListTableModel::*setter)(const QList<int>&),
                                              bool includeAuxItems)
{
    goToFirstPage();
    CheckableEntityModel* model = selector ? selector->model() : nullptr;
    if (!model)
        return;
    QList<int> ids = model->getCheckedEntityIds();
    if (includeAuxItems)
        ids << model->getCheckedAuxItems();
    (eventModel->*setter)(ids);
}

void AbstractEventListPage::setUserSelectorFilter()
{
    goToFirstPage();
    eventModel->setFilterUsers(userModel->getCheckedEntityIds() + visitorModel->getCheckedEntityIds());
}

void AbstractEventListPage::setReaderSelectorFilter()
{
    QList<int> readers, terminals;
    for (const auto& entity : readerModel->getCheckedEntities()) {
        if (std::dynamic_pointer_cast<db::Reader>(entity))
            readers << entity->getId();
        else if (std::dynamic_pointer_cast<db::WorktimeTerminal>(entity))
            terminals << entity->getId();
    }
    eventModel->setFilterReaders(readers);
    eventModel->setFilterTerminals(terminals);
}

void AbstractEventListPage::setEventTypeSelectorFilter()
{
    eventModel->setFilterType(EventTypeSelectorModel::codesOf(eventTypeModel->getCheckedAuxItems()));
}

void AbstractEventListPage::setGuestTypeSelectorFilter()
{
    eventModel->setFilterGuestTypes(guestTypeModel->getCheckedEntityIds());
}

void AbstractEventListPage::goToFirstPage()
{
    if (pager)
        pager->hintCurrentPage(1);
}

void AbstractEventListPage::onDateFiltersChanged()
{
    QDateTime minimum, maximum;
    if (ui->relativeCheckbox->isChecked()) {
        const common::RelativeInterval interval(ui->relativeDateComboBox->currentData().toInt());
        const QDate today = ClientClock::now().date();
        const QDate start = interval.getRelativeStartDate(today);
        const QDate end = interval.getRelativeEndDate(today);
        if (start.isValid())
            minimum = QDateTime(start, QTime(0, 0), Qt::LocalTime);
        if (end.isValid())
            maximum = QDateTime(end.addDays(1), QTime(0, 0), Qt::LocalTime);
    } else {
        if (ui->enableFrom->isChecked())
            minimum = ui->eventsFrom->dateTime();
        if (ui->enableTo->isChecked())
            maximum = ui->eventsTo->dateTime();
    }
    eventModel->setFilterMinimumDate(minimum);
    eventModel->setFilterMaximumDate(maximum);
    eventModel->enableFilterMinimumDate(minimum.isValid());
    eventModel->enableFilterMaximumDate(maximum.isValid());
}

// A restriction the operator cannot see is told, with a way out.
void AbstractEventListPage::updateRecordingsNote()
{
    ui->recordingsNote->setVisible(ui->onlyWithRecordings->isChecked() && ui->onlyWithRecordings->isHidden());
}

void AbstractEventListPage::highlightRefresh()
{
    if (toolBarReady && refreshButton)
        uihelper::setStyleProperty(refreshButton, "context", QStringLiteral("highlighted"), true);
}

void AbstractEventListPage::markDateChanged()
{
    dateFilterChanged = true;
    highlightRefresh();
}

void AbstractEventListPage::addModelToRefreshList(CheckableEntityModel* model)
{
    refreshList.insert(model);
    highlightRefresh();
}

void AbstractEventListPage::refreshEvents()
{
    Q_EMIT toggleLayoutRefresh(true);
}

// -- quick filters --

void AbstractEventListPage::lastHourClicked()
{
    Q_EMIT toggleLayoutRefresh(false);
    updateToolBar();
    const QDateTime now = ClientClock::now();
    ui->enableFrom->setChecked(true);
    ui->enableTo->setChecked(true);
    ui->eventsFrom->setDateTime(now.addSecs(-3600));
    ui->eventsTo->setDateTime(now);
    ui->onlyWithRecordings->setChecked(false);
    ui->onlyAlerts->setChecked(false);
    onFilterChangedByToolBar();
}

void AbstractEventListPage::todayClicked()
{
    Q_EMIT toggleLayoutRefresh(false);
    updateToolBar();
    const QDateTime now = ClientClock::now();
    ui->enableFrom->setChecked(true);
    ui->enableTo->setChecked(true);
    ui->eventsFrom->setDateTime(QDateTime(now.date(), QTime(0, 0)));
    ui->eventsTo->setDateTime(now);
    ui->onlyWithRecordings->setChecked(false);
    ui->onlyAlerts->setChecked(false);
    onFilterChangedByToolBar();
}

void AbstractEventListPage::alertsClicked()
{
    Q_EMIT toggleLayoutRefresh(false);
    updateToolBar();
    ui->enableFrom->setChecked(false);
    ui->enableTo->setChecked(false);
    ui->onlyWithRecordings->setChecked(false);
    ui->onlyAlerts->setChecked(true);
    onFilterChangedByToolBar();
}

void AbstractEventListPage::onFilterChangedByToolBar()
{
    onFromDateTimeChanged();
    onToDateTimeChanged();
    eventModel->enableFilterAlertOnly(ui->onlyAlerts->isChecked());
    eventModel->enableFilterWithRecordingsOnly(ui->onlyWithRecordings->isChecked());
    Q_EMIT toggleLayoutRefresh(true);
    toolBarFilterApplied = true;
    updateToolBar();
}

void AbstractEventListPage::onFromDateTimeChanged()
{
    const bool collecting = eventModel->getLayoutRefresh();
    eventModel->enableCollect(false);
    if (!ui->relativeCheckbox->isChecked()) {
        eventModel->setFilterMinimumDate(ui->eventsFrom->dateTime());
        eventModel->enableFilterMinimumDate(ui->enableFrom->isChecked());
    }
    goToFirstPage();
    eventModel->enableCollect(collecting);
}

void AbstractEventListPage::onToDateTimeChanged()
{
    const bool collecting = eventModel->getLayoutRefresh();
    eventModel->enableCollect(false);
    if (!ui->relativeCheckbox->isChecked()) {
        eventModel->setFilterMaximumDate(ui->eventsTo->dateTime());
        eventModel->enableFilterMaximumDate(ui->enableTo->isChecked());
    }
    goToFirstPage();
    eventModel->enableCollect(collecting);
}

void AbstractEventListPage::onEnableFrom(bool enabled)
{
    if (enabled == ui->eventsFrom->isEnabled())
        return;
    const bool collecting = eventModel->getLayoutRefresh();
    eventModel->enableCollect(false);
    ui->eventsFrom->setEnabled(enabled);
    eventModel->enableFilterMinimumDate(enabled);
    if (enabled)
        eventModel->setFilterMinimumDate(ui->eventsFrom->dateTime());
    goToFirstPage();
    eventModel->enableCollect(collecting);
}

void AbstractEventListPage::onEnableTo(bool enabled)
{
    if (enabled == ui->eventsTo->isEnabled())
        return;
    const bool collecting = eventModel->getLayoutRefresh();
    eventModel->enableCollect(false);
    ui->eventsTo->setEnabled(enabled);
    eventModel->enableFilterMaximumDate(enabled);
    if (enabled)
        eventModel->setFilterMaximumDate(ui->eventsTo->dateTime());
    goToFirstPage();
    eventModel->enableCollect(collecting);
}

void AbstractEventListPage::onOnlyAlertsChanged()
{
    eventModel->enableFilterAlertOnly(ui->onlyAlerts->isChecked());
}

void AbstractEventListPage::onOnlyWithRecordingsChanged()
{
    eventModel->enableFilterWithRecordingsOnly(ui->onlyWithRecordings->isChecked());
}

void AbstractEventListPage::setOnlyAlert(bool enabled)
{
    ui->onlyAlerts->setChecked(enabled);
}

void AbstractEventListPage::setOnlyWithRecordings(bool enabled)
{
    ui->onlyWithRecordings->setChecked(enabled);
}

// -- saved filters --

void AbstractEventListPage::setFirstFilter()
{
    for (QCheckBox* box : {ui->enableFrom, ui->enableTo, ui->relativeCheckbox, ui->onlyWithRecordings, ui->onlyAlerts})
        box->setChecked(false);
    const QDateTime now = ClientClock::now();
    ui->eventsFrom->setDateTime(now.addDays(-1));
    ui->eventsTo->setDateTime(now);
    eventModel->setFilterMinimumDate(ui->eventsFrom->dateTime());
    eventModel->enableFilterMinimumDate(ui->enableFrom->isChecked());
    eventModel->setFilterMaximumDate(ui->eventsTo->dateTime());
    eventModel->enableFilterMaximumDate(ui->enableTo->isChecked());
}

void AbstractEventListPage::resetFilters(const db::SavedFilterFilter& filter)
{
    if (!eventModel)
        return;
    eventModel->enableCollect(false);
    setFirstFilter();
    dateRange().readFrom(filter);
    for (CheckableEntityModel* model :
         {userModel, accessGroupModel, static_cast<CheckableEntityModel*>(departmentModel), visitorModel,
          guestTypeModel, zoneModel, doorModel, readerModel, static_cast<CheckableEntityModel*>(eventTypeModel)})
        model->clearChecked();
    const auto restore = [](CheckableEntityModel* model, const auto& array) {
        if (array)
            model->setCheckedItemsFromArray(*array);
    };
    if (const auto subjects = filter.getSubjectSelection()) {
        restore(userModel, subjects->getUsers());
        restore(accessGroupModel, subjects->getAccessGroups());
        restore(departmentModel, subjects->getDepartments());
        restore(visitorModel, subjects->getVisitors());
        restore(guestTypeModel, subjects->getVisitorTypes());
    }
    if (const auto locations = filter.getLocationSelection()) {
        restore(zoneModel, locations->getZones());
        restore(doorModel, locations->getDoors());
        restore(readerModel, locations->getReaders());
    }
    ui->onlyWithRecordings->setChecked(false);
    ui->onlyAlerts->setChecked(false);
    if (const auto events = filter.getEventFilter()) {
        restore(eventTypeModel, events->getEventTypes());
        ui->onlyWithRecordings->setChecked(events->getOnlyWithRecordings().value_or(false));
        ui->onlyAlerts->setChecked(events->getOnlyAlerts().value_or(false));
    }
    if (isInitialized())
        eventModel->enableCollect(true);
}

void AbstractEventListPage::onFilterLoaded()
{
    refreshClicked();
}

DateRangeControls AbstractEventListPage::dateRange() const
{
    return {ui->relativeCheckbox, ui->relativeDateComboBox, ui->enableFrom, ui->eventsFrom, ui->enableTo, ui->eventsTo};
}

db::SavedPage AbstractEventListPage::serializeImpl()
{
    if (!eventModel || !ui->tableView)
        return db::SavedPage(0);
    db::SavedFilterFilter filter(0);
    dateRange().writeTo(filter);
    db::SavedFilterFilter_SubjectSelection subjects(0);
    subjects.setUsers(userModel->getCheckedItemsInArray(noOrder));
    subjects.setAccessGroups(accessGroupModel->getCheckedItemsInArray(noOrder));
    subjects.setDepartments(departmentModel->getCheckedItemsInArray(noOrder));
    subjects.setVisitors(visitorModel->getCheckedItemsInArray(noOrder));
    subjects.setVisitorTypes(guestTypeModel->getCheckedItemsInArray(noOrder));
    filter.setSubjectSelection(subjects);
    db::SavedFilterFilter_LocationSelection locations(0);
    locations.setZones(zoneModel->getCheckedItemsInArray(noOrder));
    locations.setDoors(doorModel->getCheckedItemsInArray(noOrder));
    locations.setReaders(readerModel->getCheckedItemsInArray(noOrder));
    filter.setLocationSelection(locations);
    db::SavedFilterFilter_EventFilter events(0);
    events.setEventTypes(eventTypeModel->getCheckedItemsInArray(noOrder));
    events.setOnlyWithRecordings(ui->onlyWithRecordings->isChecked());
    events.setOnlyAlerts(ui->onlyAlerts->isChecked());
    filter.setEventFilter(events);

    db::SavedPage page = uihelper::wrapPageFilter(filter);
    db::SavedComponent_Tables table(0);
    table.setSort({uihelper::serializeSorting(ui->tableView)});
    db::SavedComponent state = *page.getPageData();
    // A wrapped filter's page data holds no tables yet.
    state.setTables({table});
    page.setPageData(state);
    return page;
}

QPushButton* AbstractEventListPage::getLoadFilterButton()
{
    return ui->manageFiltersButton;
}

QPushButton* AbstractEventListPage::getSaveFilterButton()
{
    return ui->saveFiltersButton;
}

QPushButton* AbstractEventListPage::getResetFiltersButton()
{
    return ui->resetFiltersButton;
}

QPushButton* AbstractEventListPage::getHideFiltersButton()
{
    return ui->hideButton;
}

QFrame* AbstractEventListPage::getFilterManagementWrapper()
{
    return ui->filterManagementWrapper;
}

QFrame* AbstractEventListPage::getFilterWrapper()
{
    return ui->filterWrapper;
}

AbstractEventListPage* AbstractEventListPage::getContext()
{
    return this;
}

// -- row menu --

QList<int> AbstractEventListPage::selectedRows() const
{
    QList<int> rows;
    if (const QItemSelectionModel* selection = ui->tableView->selectionModel())
        for (const QModelIndex& index : selection->selectedRows(0))
            rows << index.row();
    return rows;
}

template <typename T>
QList<std::shared_ptr<T>>
AbstractEventListPage::selectedEntities(std::optional<int> sarvik::common::EventProjection::*field) const
{
    QList<std::shared_ptr<T>> found;
    for (const int row : selectedRows()) {
        const auto event = eventModel->getEventData(eventModel->index(row, 0));
        const std::optional<int> id = event.*field;
        if (!id || *id <= 0)
            continue;
        const auto entity = std::dynamic_pointer_cast<T>(entityManager->getById(T::type, *id, Method::All));
        if (entity && !found.contains(entity))
            found << entity;
    }
    return found;
}

QList<std::shared_ptr<db::Door>> AbstractEventListPage::getSelectedDoors() const
{
    return selectedEntities<db::Door>(&common::EventProjection::doorId);
}

QList<std::shared_ptr<db::WorktimeTerminal>> AbstractEventListPage::getSelectedTerminals() const
{
    return selectedEntities<db::WorktimeTerminal>(&common::EventProjection::terminalId);
}

QList<std::shared_ptr<db::User>> AbstractEventListPage::getSelectedUsers() const
{
    return selectedEntities<db::User>(&common::EventProjection::userId);
}

std::map<int, QString> AbstractEventListPage::getAcuMaps() const
{
    std::map<int, QString> controllers;
    for (const int row : selectedRows()) {
        const auto event = eventModel->getEventData(eventModel->index(row, 0));
        // A controller without a name is told by its id.
        if (event.controllerId && *event.controllerId > 0)
            controllers.emplace(*event.controllerId, event.controllerName.value_or(QString()));
    }
    return controllers;
}

void AbstractEventListPage::showContextMenu(const QPoint& position)
{
    const QModelIndex index = ui->tableView->indexAt(position);
    QString cardNumber, location;
    if (index.isValid()) {
        cardNumber = eventModel->index(index.row(), CardNumberColumn).data(Qt::DisplayRole).toString();
        location = index.data(LocationTextRole).toString();
    }
    EventHelper::showContextMenu(getSelectedDoors(), getSelectedUsers(), getSelectedTerminals(), getAcuMaps(),
                                 ui->tableView->viewport()->mapToGlobal(position), cardNumber, false, location);
}

void AbstractEventListPage::copyCardNumber(const QString& cardNumber)
{
    if (!cardNumber.isEmpty())
        QGuiApplication::clipboard()->setText(cardNumber);
}

IconDelegateWidget* AbstractEventListPage::createLocationIcon(const QString& icon, const QString& hoverIcon,
                                                              const QString& invalidIcon)
{
    auto* widget = new IconDelegateWidget(QPixmap(icon), QPixmap(hoverIcon), 18, 18, this);
    widget->setInvalidIcon(QPixmap(invalidIcon));
    widget->setVisibilityRule(
        [](const QModelIndex& index) { return !index.data(LocationToolTipRole).toString().isEmpty(); });
    widget->setIsIndexValidRule(
        [](const QModelIndex& index) { return !index.data(LocationTextRole).toString().isEmpty(); });
    widget->setTooltipRole(LocationToolTipRole);
    connect(widget, &IconDelegateWidget::clicked, this, [](const QModelIndex& index) {
        const QVariant text = index.data(LocationTextRole);
        if (!text.isNull())
            QGuiApplication::clipboard()->setText(text.toString());
    });
    return widget;
}

// -- recordings --

IconDelegateWidget* AbstractEventListPage::createRecordingIcon(const QString& icon, const QString& hoverIcon,
                                                               const QString& toolTip, int role,
                                                               db::EventRecordingsState state, RecordingClick onClicked)
{
    auto* widget = new IconDelegateWidget(QPixmap(icon), QPixmap(hoverIcon), 18, 18, this);
    widget->setTooltip(toolTip);
    const bool clips = role == EventCellDisplay::RecordingStateRole;
    widget->setVisibilityRule([this, role, state, clips](const QModelIndex& index) {
        if (!EventRecordingChoices::hasViewable(index.data(EventCellDisplay::RecordingsRole), clips, viewableCameraIds))
            return false;
        const QVariant value = index.data(role);
        return value.isValid() && value.toInt() == int(state);
    });
    if (onClicked)
        connect(widget, &IconDelegateWidget::clicked, this, onClicked);
    return widget;
}

void AbstractEventListPage::onDownloadVideoClicked(const QModelIndex& index)
{
    const RecordingEndpoint endpoint = RecordingEndpoint::current();
    const auto entries = EventRecordingChoices::clipEntries(index.data(EventCellDisplay::RecordingsRole),
                                                            viewableCameraIds, deletedVideos, endpoint.isAvailable());
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("videoMenu"));
    menu.setProperty("recordings", QStringLiteral("clips"));
    if (!endpoint.isAvailable() && !entries.isEmpty()) {
        menu.addAction(tr("Clips cannot be downloaded: %1").arg(endpoint.unavailableReason()))->setEnabled(false);
        menu.addSeparator();
    }
    QHash<QAction*, EventRecordingChoices::ClipEntry> chosen;
    for (const auto& entry : entries) {
        QAction* action = menu.addAction(entry.text);
        action->setEnabled(entry.enabled);
        chosen.insert(action, entry);
    }
    // The download starts once the menu is closed, not from inside its loop.
    QAction* picked = menu.exec(QCursor::pos());
    if (chosen.contains(picked))
        startVideoDownload(chosen.value(picked).id, chosen.value(picked).fileName);
}

void AbstractEventListPage::startVideoDownload(int recordingId, const QString& fileName)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const auto& settings = common::DatabaseHelper::settings;
    QString start =
        settings ? settings->value(QStringLiteral("LastVideoDownloadPath"), documents).toString() : documents;
    const QFileInfo remembered(start);
    if (!remembered.exists() || !remembered.isDir() || !remembered.isWritable())
        start = documents;
    QString directory;
    std::optional<QString> target;
    for (;;) {
        directory = fileDialogHandler->getExistingDirectory(this, tr("Save video to directory"), start,
                                                            QFileDialog::ShowDirsOnly);
        if (directory.isEmpty())
            return;
        // The server's name for the file is cut to its base name: it stays in the directory.
        target = RecordingDownload::targetPath(directory, fileName);
        if (!target) {
            ModalMessageBox::ask(this, QMessageBox::Warning, tr("Video download"),
                                 tr("The recording's file name cannot be used."));
            return;
        }
        if (!QFileInfo::exists(*target))
            break;
        const QString shown = QFileInfo(*target).fileName();
        if (ModalMessageBox::ask(this, QMessageBox::Question, tr("File already exists"),
                                 tr("'%1' already exists in the selected directory. Are you sure you want to "
                                    "overwrite it?")
                                     .arg(shown),
                                 QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            break;
    }
    if (settings)
        settings->setValue(QStringLiteral("LastVideoDownloadPath"), directory);
    const RecordingEndpoint endpoint = RecordingEndpoint::current();
    if (!endpoint.isAvailable())
        return;
    const QString path = *target;
    const auto task = createVideoDownloadTask(endpoint.clipUrl(recordingId).toString(), path);
    const QString success = tr("Use the document icon to open the downloaded video");
    const auto entry = taskRegistry->addTask(
        task, tr("Downloading: %1").arg(QFileInfo(path).fileName()), success,
        tr("The task did not finish properly, please try again!"), tr("Video is being downloaded."),
        {TaskAction::openFileAction(path), TaskAction::openFileLocationAction(path)}, true, true, -10);
    task->onFinished(this, [this, path, entry, success](std::shared_ptr<qorb::common::AsyncTask> done) {
        // The certificate errors let pass stay on the task's entry.
        if (entry && !done->getDescription().isEmpty())
            entry->setTaskInfoSuccess(success + QLatin1Char('\n') + done->getDescription());
        openDialogAfterVideoDownload(path);
    });
}

std::shared_ptr<qorb::common::AsyncTask> AbstractEventListPage::createVideoDownloadTask(const QString& url,
                                                                                        const QString& filePath)
{
    RecordingDownload::Request request;
    request.url = QUrl::fromUserInput(url);
    request.filePath = filePath;
    if (RecordingEndpoint::current().sendsTokenTo(request.url))
        request.token = authContext->getCallerContext().token.toUtf8();
    return RecordingDownload::create(*getTaskService(), networkManager, request);
}

void AbstractEventListPage::handleDownloadSslError(QNetworkReply* reply, const QList<QSslError>& errors)
{
    // The connection's mode speaks for its own server only; any other host gets the strict rules.
    std::optional<common::ConnectionMode> mode;
    const auto connection = common::DatabaseHelper::getCurrentDatabaseConnection();
    if (connection && reply && connection->type_ == common::DatabaseType::Server
        && reply->url().host().compare(connection->path_, Qt::CaseInsensitive) == 0)
        mode = connection->connectionMode_;
    DownloadSslPolicy::apply(reply, errors, mode);
}

void AbstractEventListPage::openDialogAfterVideoDownload(const QString& filePath)
{
    ImportExportHelper::showSuccessInformation(
        this, filePath, tr("Video downloaded"),
        tr("Video downloaded succesfully!\nDo you wish to open the file or its location?"));
}

void AbstractEventListPage::onViewSnapshotClicked(const QModelIndex& index)
{
    const auto maps =
        EventRecordingChoices::snapshotMaps(index.data(EventCellDisplay::RecordingsRole), viewableCameraIds);
    const QMap<QString, QVariant> args{
        {QStringLiteral("recordingIds"), QVariant::fromValue(maps.cameraRecordings)},
        {QStringLiteral("terminalRecordingIds"), QVariant::fromValue(maps.terminalRecordings)}};
    QWidget* parent = mainWindow ? mainWindow->mainWindowWidget() : nullptr;
    try {
        UIFactory::createUndockedWidget<common::ISnapshotViewerWidget>(tr("Snapshot viewer"),
                                                                       std::make_tuple(args, parent))
            ->show();
    } catch (const std::exception& error) {
        qWarning() << "No snapshot viewer:" << error.what();
    }
}

} // namespace sarvik::client::core

template class sarvik::client::FilterBoxBase<sarvik::client::core::AbstractEventListPage>;
