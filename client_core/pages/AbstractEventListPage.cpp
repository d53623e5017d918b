#include "pages/AbstractEventListPage.h"

#include "CoreLogging.h"
#include "ui_AbstractEventListPage.h"

#include "entitymanager/EntityManager.h"
#include "calendar/BasicReportsHelper.h"
#include "helpers/DateRangeControls.h"
#include "helpers/ClientClock.h"
#include "helpers/ImportExportHelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "pages/EventListRecordings.h"
#include "pages/EventListSelectors.h"
#include "pages/EventListTable.h"
#include "pages/EventListTimeRange.h"
#include "text/ModalMessageBox.h"
#include "selectors/CodependentFilters.h"
#include "selectors/UserSelectorOrder.h"
#include "delegates/RowIconDelegates.h"
#include "setup/tablehelper.h"
#include "models/EntityModelItem.h"
#include "pages/EventListTableModel.h"
#include "delegates/BasicDelegate.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/UserCardIconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "pages/FilterBoxBaseImpl.h"
#include "selectors/EntitySelector.h"
#include "session/FilterLoadData.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IFileDialogHandler.h"
#include "session/IFilterCacheClientService.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "ui/PageContainerWidget.h"
#include "session/TaskAction.h"
#include "session/TaskEntry.h"
#include "models/EventCellDisplay.h"
#include "recordings/EventRecordingChoices.h"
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
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/common/ui/IDailyActivityExportDialog.h"
#include "sarvik/common/ui/IExportFormatSelectorDialog.h"
#include "sarvik/common/ui/IReportDialog.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/common/ui/ISnapshotViewerWidget.h"
#include "sarvik/db/EventRecordingsState.h"
#include "ui/UIFactory.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedComponent_SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "setup/EntityTable.h"
#include "openers/EventContextMenu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslError>
#include <QToolButton>

namespace sarvik::client::core {

using Level = db::AdminPrivilegeAccessLevel;
using EntityType = db::EntityType;
using Method = common::EntityQueryMethod;

namespace {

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
    selectors = std::make_unique<EventListSelectors>(entityManager, this, [this] { goToFirstPage(); });
    timeRange = std::make_unique<EventListTimeRange>(
        ui, [this] { goToFirstPage(); }, [this] { markDateChanged(); });
    recordings = std::make_unique<EventListRecordings>(
        this, networkManager,
        EventListRecordings::Services{getTaskService(), authContext, taskRegistry, this->fileDialogHandler});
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
    selectors->createModels();
    createTableModel();
    Q_ASSERT(eventModel);
    selectors->setTableModel(eventModel);
    timeRange->setTableModel(eventModel);
    eventModel->setEnableFilterIcons(true);
    selectors->linkAndPopulate();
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
    dateRange().fitToWholeDates();
    const int year = ClientClock::now().date().year();
    ui->eventsFrom->setDateTime(QDateTime(QDate(year, 1, 1), QTime(0, 0)));
    ui->eventsTo->setDateTime(QDateTime(QDate(year + 1, 1, 1), QTime(0, 0)));
    eventModel->enableCollect(false);
    initPager();
    ui->onlyWithRecordings->hide();
    table = std::make_unique<EventListTable>(this, ui->tableView, eventModel, entityManager, mainWindow,
                                             EventContextMenu::Services::of(lifecycle.session(), monitorService));
    table->initTable(delegates);
    uihelper::setStyleProperty({ui->userSelectorWrapper, ui->accessGroupSelectorWrapper, ui->departmentSelectorWrapper,
                                ui->eventTypeSelectorFrame, ui->guestTypeSelectorWrapper, ui->guestSelectorWrapper,
                                ui->zoneSelectorWrapper, ui->doorSelectorWrapper, ui->readerSelectorWrapper},
                               "eventspage", QStringLiteral("selector-box"));
    uihelper::setStyleProperty(ui->filterWrapper, "eventspage", QStringLiteral("filter-box"), true);
    uihelper::setStyleProperty(ui->eventsHeader, "dialog-header", QStringLiteral("h1"), true);
    connectChangeTracking();
    connect(ui->tableView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { table->onSectionClicked(); });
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
    table->initHiddenColumnShortcut(hiddenColumnAction);
    InfoBar::createFor<common::IEventListPage>(adminPreferenceCache, mainWindow, layout(), this,
                                               QStringLiteral("default"), 1, 0);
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
    pager->setItemText([](int n) { return tr("%n event(s)", nullptr, n); });
    pager->setMaxPageSize(5000);
    pager->setItemCount(1);
    connect(eventModel, &EventListTableModel::eventCountChanged, pager, &TablePager::setItemCount);
    connect(eventModel, &EventListTableModel::deletedVideosChanged, this,
            [this](const QSet<int>& videos) { deletedVideos = videos; });
    pager->connectPreference(QStringLiteral("EventList"));
    // The page on screen is what is fetched: the size in force, which an
    // empty list keeps too, from the page's first row.
    eventModel->setFilterLimit(pager->getLimit().first, 0);
    connect(pager, &TablePager::currentPageChanged, this, [this] {
        const auto window = pager->getLimit();
        eventModel->setFilterLimit(window.first, window.second);
        ui->tableView->scrollToTop();
    });
    ui->pagerWrapper->layout()->addWidget(pager);
    eventModel->setSpinnerView(ui->tableView);
}

void AbstractEventListPage::connectChangeTracking()
{
    selectors->trackChecks(this, [this](CheckableEntityModel* model) { addModelToRefreshList(model); });
    timeRange->trackChanges(this);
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
    selectors->initUserFilter(ui->userSelectorWrapper);
}

void AbstractEventListPage::initAccessGroupFilter()
{
    selectors->initAccessGroupFilter(ui->accessGroupSelectorWrapper);
}

void AbstractEventListPage::initDepartmentFilter()
{
    selectors->initDepartmentFilter(ui->departmentSelectorWrapper);
}

void AbstractEventListPage::initEventTypeFilter()
{
    selectors->initEventTypeFilter(ui->eventTypeSelectorFrame);
}

void AbstractEventListPage::initVisitorFilter()
{
    selectors->initVisitorFilter(ui->guestSelectorWrapper);
}

void AbstractEventListPage::initAccessZoneFilter()
{
    selectors->initAccessZoneFilter(ui->zoneSelectorWrapper);
}

void AbstractEventListPage::initDoorFilter()
{
    selectors->initDoorFilter(ui->doorSelectorWrapper);
}

void AbstractEventListPage::initReaderFilter()
{
    selectors->initReaderFilter(ui->readerSelectorWrapper);
}

void AbstractEventListPage::initGuestTypeFilter()
{
    selectors->initGuestTypeFilter(ui->guestTypeSelectorWrapper);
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
    changed = selectors->checkFromPageArgs(pageArgs) || changed;
    if (changed)
        QMetaObject::invokeMethod(this, "refreshClicked", Qt::QueuedConnection);
}

// -- applying the filters --

void AbstractEventListPage::refreshClicked()
{
    eventModel->enableCollect(false);
    updateToolBar();
    selectors->applyChanged();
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
    selectors->setSelectorFilter(selector, setter, includeAuxItems);
}

void AbstractEventListPage::setUserSelectorFilter()
{
    selectors->setUserSelectorFilter();
}

void AbstractEventListPage::setReaderSelectorFilter()
{
    selectors->setReaderSelectorFilter();
}

void AbstractEventListPage::setEventTypeSelectorFilter()
{
    selectors->setEventTypeSelectorFilter();
}

void AbstractEventListPage::setGuestTypeSelectorFilter()
{
    selectors->setGuestTypeSelectorFilter();
}

void AbstractEventListPage::goToFirstPage()
{
    if (pager)
        pager->hintCurrentPage(1);
}

void AbstractEventListPage::onDateFiltersChanged()
{
    timeRange->onDateFiltersChanged();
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
    selectors->markChanged(model);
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
    timeRange->onFromDateTimeChanged();
}

void AbstractEventListPage::onToDateTimeChanged()
{
    timeRange->onToDateTimeChanged();
}

void AbstractEventListPage::onEnableFrom(bool enabled)
{
    timeRange->onEnableFrom(enabled);
}

void AbstractEventListPage::onEnableTo(bool enabled)
{
    timeRange->onEnableTo(enabled);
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
    timeRange->setFirstFilter();
}

void AbstractEventListPage::resetFilters(const db::SavedFilterFilter& filter)
{
    if (!eventModel)
        return;
    eventModel->enableCollect(false);
    setFirstFilter();
    dateRange().readFrom(filter);
    selectors->readFrom(filter);
    ui->onlyWithRecordings->setChecked(false);
    ui->onlyAlerts->setChecked(false);
    if (const auto events = filter.getEventFilter()) {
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
    return timeRange->dateRange();
}

db::SavedPage AbstractEventListPage::serializeImpl()
{
    if (!eventModel || !ui->tableView)
        return db::SavedPage(0);
    db::SavedFilterFilter filter(0);
    dateRange().writeTo(filter);
    db::SavedFilterFilter_EventFilter events(0);
    selectors->writeTo(filter, events);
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

QList<std::shared_ptr<db::Door>> AbstractEventListPage::getSelectedDoors() const
{
    return table ? table->getSelectedDoors() : QList<std::shared_ptr<db::Door>>();
}

QList<std::shared_ptr<db::WorktimeTerminal>> AbstractEventListPage::getSelectedTerminals() const
{
    return table ? table->getSelectedTerminals() : QList<std::shared_ptr<db::WorktimeTerminal>>();
}

QList<std::shared_ptr<db::User>> AbstractEventListPage::getSelectedUsers() const
{
    return table ? table->getSelectedUsers() : QList<std::shared_ptr<db::User>>();
}

std::map<int, QString> AbstractEventListPage::getAcuMaps() const
{
    return table ? table->getAcuMaps() : std::map<int, QString>();
}

void AbstractEventListPage::showContextMenu(const QPoint& position)
{
    table->showContextMenu(position);
}

void AbstractEventListPage::copyCardNumber(const QString& cardNumber)
{
    if (!cardNumber.isEmpty())
        QGuiApplication::clipboard()->setText(cardNumber);
}

IconDelegateWidget* AbstractEventListPage::createLocationIcon(const QString& icon, const QString& hoverIcon,
                                                              const QString& invalidIcon)
{
    return table->createLocationIcon(icon, hoverIcon, invalidIcon);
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
    recordings->chooseClip(index, viewableCameraIds, deletedVideos);
}

void AbstractEventListPage::startVideoDownload(int recordingId, const QString& fileName)
{
    recordings->startVideoDownload(recordingId, fileName);
}

std::shared_ptr<qorb::common::AsyncTask> AbstractEventListPage::createVideoDownloadTask(const QString& url,
                                                                                        const QString& filePath)
{
    return recordings->createVideoDownloadTask(url, filePath);
}

void AbstractEventListPage::handleDownloadSslError(QNetworkReply* reply, const QList<QSslError>& errors)
{
    EventListRecordings::handleDownloadSslError(reply, errors);
}

void AbstractEventListPage::openDialogAfterVideoDownload(const QString& filePath)
{
    recordings->openDialogAfterVideoDownload(filePath);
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
        qCWarning(lcPorvaneCore) << "No snapshot viewer:" << error.what();
    }
}

} // namespace sarvik::client::core

template class sarvik::client::FilterBoxBase<sarvik::client::core::AbstractEventListPage>;
