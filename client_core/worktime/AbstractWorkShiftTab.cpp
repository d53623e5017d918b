#include "worktime/AbstractWorkShiftTab.h"
#include "worktime/private/WorkShiftCalendarAccess.h"
#include "worktime/private/WorkShiftCellActions.h"
#include "worktime/private/WorkShiftLookups.h"
#include "worktime/private/WorkShiftReportLinks.h"
#include "worktime/private/WorkShiftSubjectFilters.h"

#include "ui_AbstractWorkShiftTab.h"

#include "CoreLogging.h"
#include "calendar/AssignmentManager.h"
#include "calendar/WorkShiftModel.h"
#include "delegates/BasicDelegate.h"
#include "entitymanager/EntityManager.h"
#include "helpers/ImportExportHelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModelItem.h"
#include "pages/FilterBoxBaseImpl.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "session/ITaskRegistry.h"
#include "session/TaskAction.h"
#include "setup/tablehelper.h"
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoBar.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "widgets/ReportTimeSelector.h"
#include "widgets/SmartToolBar.h"
#include "widgets/TablePager.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/DateFilterRegion.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/RelativeDateFilters.h"
#include "sarvik/common/dto/RelativeIntervals.h"
#include "sarvik/common/dto/ResourceLockType.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/ITabPageBase.h"
#include "sarvik/common/ui/IWorkShiftExportFormatSelectorDialog.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"
#include "sarvik/db/SavedFilterFilter_ProfileSelection.h"
#include "sarvik/db/SavedFilterFilter_ReportGeneral.h"
#include "sarvik/db/SavedFilterFilter_SubjectSelection.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace sarvik::client {

namespace {

using common::EntityQueryMethod;
using core::CheckableEntityModel;

constexpr auto WorkShiftFilter = db::SavedFilterFilterType(58);
constexpr int NoOne = -1;
constexpr int EveryElement = 0xFFFF;
constexpr int EditingElements = 0x73FF;
constexpr int CurrentAssignmentsOnly = 0x1000;
constexpr int UserColumnWidth = 170;
constexpr int DateColumnWidth = 45;

using workshift::byIds;
using workshift::idsOf;

} // namespace

const char* AbstractWorkShiftTab::loadShiftsKey = "loadShiftsOnShiftCalendar";

AbstractWorkShiftTab::AbstractWorkShiftTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                           std::shared_ptr<core::ITaskRegistry> taskRegistry,
                                           std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                           sarvik::common::ITabPageBase* tabPage, bool flag)
    : TabBase(std::move(bundle), std::move(taskService), tabPage), FilterBoxBase<AbstractWorkShiftTab>(
                                                                       entityManager, WorkShiftFilter,
                                                                       [this] { return pageShortcut(); },
                                                                       QStringLiteral("Work shifts")),
      ui(new Ui::AbstractWorkShiftTab), attendanceService(std::move(attendanceService)),
      taskRegistry(std::move(taskRegistry)), fileDialogHandler(std::move(fileDialogHandler)),
      shiftEntityManager(std::make_shared<EntityManager>(snapshotEntityManager)), flag(flag), userCollator(QLocale())
{
    signalObject();
    shiftEntityManager->setAsOwnerOfEntities(true);
    userCollator.setCaseSensitivity(Qt::CaseInsensitive);
}

AbstractWorkShiftTab::~AbstractWorkShiftTab()
{
    delete ui;
}

QString AbstractWorkShiftTab::getName() const
{
    return tr("Work shifts");
}

AbstractWorkShiftTab* AbstractWorkShiftTab::getContext()
{
    return this;
}

QPushButton* AbstractWorkShiftTab::getLoadFilterButton()
{
    return ui->manageFiltersButton;
}

QPushButton* AbstractWorkShiftTab::getSaveFilterButton()
{
    return ui->saveFiltersButton;
}

QPushButton* AbstractWorkShiftTab::getResetFiltersButton()
{
    return ui->resetFiltersButton;
}

QPushButton* AbstractWorkShiftTab::getHideFiltersButton()
{
    return ui->hideFilterButton;
}

QFrame* AbstractWorkShiftTab::getFilterManagementWrapper()
{
    return ui->filterWrapper;
}

QFrame* AbstractWorkShiftTab::getFilterWrapper()
{
    return ui->filterFrame;
}

void AbstractWorkShiftTab::serializeAdditionalDataImpl(db::SavedFilterFilter&) const {}

void AbstractWorkShiftTab::resetAdditionalDataFilters(const db::SavedFilterFilter&) {}

void AbstractWorkShiftTab::filterByAdditionalDataFilters(QSet<int>&) const {}

// Models and form

void AbstractWorkShiftTab::initModels()
{
    workShiftModel = createWorkShiftModel();
    userModel = new CheckableEntityModel(entityManager, this);
    worktimeProfileModel = new CheckableEntityModel(entityManager, this);
    departmentModel =
        new core::DepartmentUserSelectorModel(entityManager, core::DepartmentUserSelectorModel::Departments, true,
                                              authContext, WorkShiftCalendarAccess, this);

    subjectFilters = std::make_unique<WorkShiftSubjectFilters>(
        entityManager, authContext, WorkShiftSubjectFilters::Models{userModel, departmentModel, worktimeProfileModel},
        [this] { return std::make_pair(reportTimeSelector->startDate(), reportTimeSelector->endDate()); });
    subjectFilters->linkModels();
}

void AbstractWorkShiftTab::initUi()
{
    ui->setupUi(this);
    auto* editor = new EditorComponent(this, true, false);
    editor->setObjectName(QStringLiteral("editorComponent"));
    ui->verticalLayout->insertWidget(0, editor);
    editor->enableRefresh(true);
    editor->resetIsChanged();

    loadShiftsAutomatically = QSettings().value(QString::fromLatin1(loadShiftsKey), false).toBool();
    ui->loadShiftCheckbox->setChecked(loadShiftsAutomatically);
    initFilterBox();

    initUserDepartmenWorkProfileFilter();
    initDatePeriodFilter();
    initTable();
    initToolbar();
    initDateFilterConnections();
    initShiftLoader();
    initExport();

    uihelper::setStyleProperty(ui->lbTitle, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty(ui->pbBackward, "worktimeNavigation", QStringLiteral("prev"), true);
    uihelper::setStyleProperty(ui->pbForward, "worktimeNavigation", QStringLiteral("next"), true);
    uihelper::setStyleProperty(ui->reportButton, "worktimeNavigation", QStringLiteral("graph"), true);
    uihelper::setStyleProperty(ui->exportButton, "iconButton", QStringLiteral("exportButton"), true);
    ui->filterWrapper->setProperty("usersanddepartmentspage", QStringLiteral("filter-holder"));

    registerEditorComponent(editor);
    connect(editor, &EditorComponent::editingStarted, this, &AbstractWorkShiftTab::onEditingStarted);
    connect(editor, &EditorComponent::dataChangedOnServer, this, [this] { revert(); });
    connect(editor, &EditorComponent::editingFinished, this, &AbstractWorkShiftTab::onEditingFinished);

    InfoBar::createFor<common::ICalendarPage>(adminPreferenceCache, mainWindow, layout(), this,
                                              QStringLiteral("WorkShift"), 0, 0);
    connect(ui->loadShiftCheckbox, &QCheckBox::stateChanged, this, &AbstractWorkShiftTab::onLoadShiftsToggled);
    connect(ui->reportButton, &QPushButton::clicked, this, [this] {
        navigateToUsersMonthlyActivities(getFilteredUsers(), reportTimeSelector->startDate(),
                                         reportTimeSelector->endDate());
    });
}

void AbstractWorkShiftTab::initUserDepartmenWorkProfileFilter()
{
    const auto make = [this](CheckableEntityModel* model, const QString& title, QFrame* frame) {
        auto* selector = new core::EntitySelector(model, title, core::EntitySelector::NoSelectionList, frame);
        frame->layout()->addWidget(selector);
        selector->setAsFilter(true);
        connect(model, &CheckableEntityModel::checkedChanged, this, &AbstractWorkShiftTab::runManagedReload);
        return selector;
    };
    userSelector = make(userModel, tr("User"), ui->userSelectorFrame);
    departmentSelector = make(departmentModel, tr("Department"), ui->departmentSelectorFrame);
    worktimeProfileSelector = make(worktimeProfileModel, tr("Worktime profile"), ui->worktimeProfileSelectorFrame);
}

void AbstractWorkShiftTab::initDatePeriodFilter()
{
    reportTimeSelector =
        new ReportTimeSelector(settingsCache->getValue(db::SettingsDataKey::ReportReferenceDateTime).toDateTime(),
                               common::RelativeDateFilters::Monthly, common::DateFilterRegion::IncludeFuture,
                               std::nullopt, std::nullopt, nullptr, true);
    reportTimeSelector->setRangeLimit(90);
    reportTimeSelector->setRelativeDate(common::RelativeIntervals::ThisMonth);
    ui->datePeriodSelectorFrame->layout()->addWidget(reportTimeSelector);
}

void AbstractWorkShiftTab::initTable()
{
    QTableView* view = ui->tableView;
    uihelper::initializeTable(view, workShiftModel, false);
    view->setItemDelegate(new core::BasicDelegate(view));
    view->horizontalHeader()->setMinimumSectionSize(DateColumnWidth);
    view->horizontalHeader()->setDefaultSectionSize(DateColumnWidth);
    view->horizontalHeader()->resizeSections(QHeaderView::Fixed);
    view->horizontalHeader()->setSortIndicatorShown(false);
    view->horizontalHeader()->setStretchLastSection(false);
    view->verticalHeader()->setMinimumSectionSize(30);
    view->verticalHeader()->setMaximumSectionSize(30);
    view->verticalHeader()->setDefaultSectionSize(30);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setVisible(true);
    view->verticalHeader()->setFixedWidth(UserColumnWidth);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setShowGrid(true);
    view->setMouseTracking(true);
    view->setStyleSheet(QStringLiteral("QTableView QHeaderView::section:checked {background-color: #689DF4;}"));
    cells = std::make_unique<WorkShiftCellActions>(
        this, *view, *workShiftModel,
        WorkShiftCellActions::Services{authContext, shiftEntityManager, [this] { return lifecycle.isEditorOpen(); }});
    reports = std::make_unique<WorkShiftReportLinks>(this, mainWindow, authContext);

    assignmentManager =
        new AssignmentManager(shiftEntityManager, settingsCache, authContext, hookRegistry, workShiftModel, view, this);
    assignmentManager->initHandlersWithDefaultDialogs();
    connect(assignmentManager, &AssignmentManager::assignmentsReset, this,
            [this](std::shared_ptr<db::User> user, QDate date) {
                workShiftModel->resetGuessedShiftStore(date, user ? user->getId() : 0);
            });
    connect(assignmentManager, &AssignmentManager::actionFinished, this, [this](QList<QPair<int, QDate>> cells) {
        for (const auto& [userId, date] : qAsConst(cells))
            workShiftModel->resetGuessedShiftStore(date, userId);
        workShiftModel->loadGuessedShiftStore();
        workShiftModel->update();
    });
    connect(view, &QWidget::customContextMenuRequested, this, &AbstractWorkShiftTab::showContextMenu);
    connect(assignmentManager, &AssignmentManager::dayOffAssignmentsAdded, this,
            [this](const Selection& dayOffs) { cells->warnOfHiddenDelegacies(dayOffs); });

    tablePager = new TablePager(adminPreferenceCache, this);
    tablePager->setObjectName(QStringLiteral("tablePager"));
    tablePager->setMinPageSize(10);
    tablePager->setItemText([](int n) { return tr("%n user(s)", nullptr, n); });
    tablePager->setMaxPageSize(5000);
    tablePager->setItemCount(entityManager->getAll<db::User>(EntityQueryMethod::Current).size());
    tablePager->connectPreference(QStringLiteral(" AbstractWorkShiftTab"));
    connect(tablePager, &TablePager::currentPageChanged, this, &AbstractWorkShiftTab::runManagedReload);
    ui->pagerWrapper->layout()->addWidget(tablePager);

    connect(view, &QAbstractItemView::doubleClicked, this, &AbstractWorkShiftTab::openDailyActivities);
}

void AbstractWorkShiftTab::initToolbar()
{
    toolBar = SmartToolBar::SmartToolBarFactory(ui->toolbarWrapper);
    toolBar->addToolButton(
        EditAssignmentsButton, tr("Edit assignments"),
        [this] {
            const QPoint corner = toolBar->getToolButton(EditAssignmentsButton)->geometry().topRight();
            assignmentManager->popup(corner, getSelection(), {}, AssignmentManager::AssignmentElements(EveryElement));
        },
        [this] { return cells->editAssignmentsReason(); });
    toolBar->addToolButton(
        AssignDetectedShiftsButton, tr("Assign detected shifts"), [this] { assignDetectedShifts(); },
        [this] { return cells->assignDetectedShiftsReason(); });
    toolBar->addToolButton(
        AssignDaysOffButton, tr("Assign days off"),
        [this] {
            QList<int> ids;
            for (const auto& user : getSelection().keys())
                ids << user->getId();
            Q_EMIT signalObject()->assignDayOffsRequested(ids, QDate(), QDate());
        },
        [this] { return cells->assignDaysOffReason(); });
    connect(ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, toolBar,
            &SmartToolBar::updateToolBar);
    auto* editor = findChild<EditorComponent*>(QStringLiteral("editorComponent"));
    connect(editor, &EditorComponent::editingStarted, toolBar, &SmartToolBar::updateToolBar);
    connect(editor, &EditorComponent::editingFinished, toolBar, &SmartToolBar::updateToolBar);
    toolBar->updateToolBar();
}

void AbstractWorkShiftTab::initDateFilterConnections()
{
    connect(reportTimeSelector, &ReportTimeSelector::change, this, &AbstractWorkShiftTab::reportTimeChanged);
    connect(ui->pbForward, &QPushButton::clicked, this, [this] { stepMonth(1); });
    connect(ui->pbBackward, &QPushButton::clicked, this, [this] { stepMonth(-1); });
}

void AbstractWorkShiftTab::initShiftLoader()
{
    connect(ui->loadShiftButton, &QPushButton::clicked, this, &AbstractWorkShiftTab::guessShifts);
}

void AbstractWorkShiftTab::initExport()
{
    connect(ui->exportButton, &QPushButton::clicked, this, &AbstractWorkShiftTab::openExportDialog);
}

void AbstractWorkShiftTab::stepMonth(int months)
{
    const QDate day = reportTimeSelector->startDate().addMonths(months);
    const QDate first(day.year(), day.month(), 1);
    reportTimeSelector->selectSpecific();
    reportTimeSelector->setRange(first, first.addDays(first.daysInMonth() - 1));
}

void AbstractWorkShiftTab::onLoadShiftsToggled(int state)
{
    const bool checked = state == Qt::Checked;
    QSettings().setValue(QString::fromLatin1(loadShiftsKey), checked);
    loadShiftsAutomatically = checked;
    if (checked)
        guessShifts();
}

// Editing

void AbstractWorkShiftTab::setFiltersEnabled(bool enabled)
{
    for (QWidget* widget : {static_cast<QWidget*>(ui->filterFrame), static_cast<QWidget*>(ui->pbBackward),
                            static_cast<QWidget*>(ui->pbForward), static_cast<QWidget*>(ui->resetFiltersButton),
                            static_cast<QWidget*>(ui->saveFiltersButton),
                            static_cast<QWidget*>(ui->manageFiltersButton), static_cast<QWidget*>(tablePager)})
        widget->setEnabled(enabled);
}

void AbstractWorkShiftTab::onEditingStarted()
{
    lifecycle.editorComponent()->setMessage(tr("Right click on a cell to edit assignments"));
    setFiltersEnabled(false);
    Q_EMIT signalObject()->editingStarted();
}

void AbstractWorkShiftTab::onEditingFinished()
{
    EditorComponent* editor = lifecycle.editorComponent();
    editor->setMessage(QString());
    setFiltersEnabled(true);
    editor->resetIsChanged();
    Q_EMIT signalObject()->editingFinished();
}

void AbstractWorkShiftTab::enableEditing(bool enable)
{
    if (!isInitialized())
        return;
    EditorComponent* editor = lifecycle.editorComponent();
    editor->enableEdit(enable);
    editor->setMessage(enable ? QString()
                              : tr("You are editing another calendar now. You can't edit multiple calendars at the "
                                   "same time."));
    ui->toolbarWrapper->setEnabled(enable);
}

void AbstractWorkShiftTab::updateLocks()
{
    EditorComponent* editor = lifecycle.editorComponent();
    const auto users = byIds<db::User>(*entityManager, getFilteredUsers());
    EditorComponent::LockMap wanted;
    QSet<int> wantedIds;
    for (const auto& user : users) {
        const auto calendar = user ? user->getCalendar() : nullptr;
        if (!calendar)
            continue;
        wanted.insert({common::LockableResource::EntityKind, db::EntityType::UserCalendar, calendar->getId()},
                      common::ResourceLockType::Write);
        wantedIds << calendar->getId();
    }
    QSet<int> heldIds;
    for (const auto& resource : editor->getLocks().keys())
        heldIds << resource.id;
    if (wantedIds != heldIds && !users.isEmpty()) {
        editor->clearLocks();
        editor->addLocks(wanted);
    }
    editor->refreshAdmins();
}

void AbstractWorkShiftTab::updateEditorComponentVisibility(const QList<int>& userIds)
{
    EditorComponent* editor = lifecycle.editorComponent();
    if (authContext->requirePrivilege(common::Privilege::of<common::IBasicReportsPage>(),
                                      db::AdminPrivilegeAccessLevel::FullAccess)) {
        editor->show();
        return;
    }
    const auto users = byIds<db::User>(*entityManager, userIds);
    const bool anyModifiable =
        !authContext->getDepartmentAccess()
             .getUsersWithFullAccess(users, reportTimeSelector->startDate(), reportTimeSelector->endDate(),
                                     WorkShiftCalendarAccess, false)
             .isEmpty();
    editor->setVisible(anyModifiable);
}

TabBase::TaskPtr AbstractWorkShiftTab::persist()
{
    auto changes = shiftEntityManager->getDataSetForPersist();
    AssignmentManager::exportEntityChanges(shiftEntityManager, changes);
    qCDebug(lcPorvaneCore) << "work-shift changes:" << *changes;
    auto task = attendanceService->saveWorkShiftTabData(changes, authContext->getCallerContext());
    task->onFinished(this, [this](TaskPtr) {
        lifecycle.editorComponent()->commit();
        revert();
    });
    return task;
}

void AbstractWorkShiftTab::refreshTab()
{
    if (!isInitialized())
        return;
    QTimer::singleShot(0, this, &AbstractWorkShiftTab::adjustColumnWidths);
    lifecycle.editorComponent()->resetIsChanged();
    reloadData()->runManaged(this);
}

void AbstractWorkShiftTab::adjustColumnWidths()
{
    if (!workShiftModel || !ui->tableView)
        return;
    const int userColumns = workShiftModel->getAdditionalColumnCount();
    for (int column = 0; column < workShiftModel->columnCount(); ++column)
        ui->tableView->setColumnWidth(column, column < userColumns ? UserColumnWidth : DateColumnWidth);
}

AbstractWorkShiftTab::Selection AbstractWorkShiftTab::getSelection() const
{
    return cells->selection();
}

QList<std::shared_ptr<db::User>> AbstractWorkShiftTab::getUsersWithCalendars() const
{
    QList<std::shared_ptr<db::User>> users;
    for (const auto& calendar : shiftEntityManager->getAll<db::UserCalendar>(EntityQueryMethod::Current)) {
        if (auto user = calendar->getUser(EntityQueryMethod::All))
            users << user;
    }
    return users;
}

// Filters

QList<int> AbstractWorkShiftTab::getFilteredUsers() const
{
    QSet<int> users = subjectFilters->filteredUsers();
    filterByAdditionalDataFilters(users);
    return users.values();
}

void AbstractWorkShiftTab::populateModels()
{
    subjectFilters->populate(*userSelector);
}

void AbstractWorkShiftTab::reportTimeChanged()
{
    modelsUpdating = true;
    populateModels();
    modelsUpdating = false;
    reloadShiftData(true)->runManaged(this);
}

void AbstractWorkShiftTab::runManagedReload()
{
    reloadShiftData(true)->runManaged(this);
}

// Loading

TabBase::TaskPtr AbstractWorkShiftTab::loadData()
{
    return attendanceService->getWorkShiftTabData(authContext->getCallerContext())
        ->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
}

TabBase::TaskPtr AbstractWorkShiftTab::reloadData()
{
    auto held = std::make_shared<std::shared_ptr<common::DataSet>>();
    const db::SavedComponent state = serializeImpl();
    auto baseData = attendanceService->getWorkShiftTabData(authContext->getCallerContext())
                        ->onFinished(this, [held](std::shared_ptr<common::DataSet> data) { *held = data; });
    auto shiftData = reloadShiftData(false);
    auto both = getTaskService()->createParallel({baseData, shiftData});
    both->onFinished(this, [this, held, state](TaskPtr) { onReloadFinished(*held, state); });
    return both;
}

void AbstractWorkShiftTab::onReloadFinished(const std::shared_ptr<common::DataSet>& data,
                                            const db::SavedComponent& state)
{
    modelsUpdating = true;
    entityManager->clear();
    entityManager->loadData(data);
    populateModels();
    restore(state);
    modelsUpdating = false;
    if (isInitialized()) {
        workShiftModel->loadGuessedShiftStore();
        workShiftModel->setWorkingDayMap(settingsCache->getValue(db::SettingsDataKey::WorkingDays).toUInt());
    }
}

TabBase::TaskPtr AbstractWorkShiftTab::reloadShiftData(bool clearSelection)
{
    if (filtersBeingReset)
        return getTaskService()->createNoOpTask();
    if (modelsUpdating || guessingShifts) {
        shiftReloadPending = true;
        return getTaskService()->createNoOpTask();
    }
    if (clearSelection)
        ui->tableView->clearSelection();
    modelsUpdating = true;
    shiftReloadPending = false;

    // Only users the operator reads are asked for: an empty list would mean nobody to the
    // service, and the filter itself is the list.
    QList<int> userIds = getFilteredUsers();
    if (userIds.isEmpty())
        userIds << NoOne;
    QList<int> profileIds = worktimeProfileModel->getCheckedEntityIds();
    const bool withoutProfile = WorkShiftSubjectFilters::auxiliaryChecked(worktimeProfileModel);
    if (withoutProfile)
        profileIds << NoOne;
    const bool includeWithoutProfile = profileIds.isEmpty() || withoutProfile;

    if (shiftDataTask && shiftDataTask->isRunning())
        shiftDataTask->cancel();
    // The page on screen: the size in force from its first row.
    const QPair<int, int> window = tablePager ? tablePager->getLimit() : qMakePair(10, 0);
    shiftDataTask = createShiftDataTask(reportTimeSelector->startDate(), reportTimeSelector->endDate(), {}, true,
                                        userIds, profileIds, includeWithoutProfile, window.first, window.second,
                                        authContext->getCallerContext());
    qorb::common::AsyncFunction<ShiftPage>::fromTask(shiftDataTask.get())->onFinished(this, [this](ShiftPage page) {
        onShiftPage(page);
    });
    shiftDataTask->onEnded(this, [this](TaskPtr ended, bool) { onShiftDataEnded(ended); });
    shiftDataTask->addMaintainedObject(makeOverlaySpinnerOn(ui->tableView, true, QObject::tr("Please wait..."), false),
                                       true);
    return shiftDataTask;
}

void AbstractWorkShiftTab::sortUsers(QList<std::shared_ptr<db::User>>& users) const
{
    std::sort(users.begin(), users.end(), [this](const auto& a, const auto& b) {
        return userCollator.compare(a->getDisplayName(), b->getDisplayName()) < 0;
    });
}

void AbstractWorkShiftTab::onShiftPage(const ShiftPage& page)
{
    shiftEntityManager->clear();
    snapshotEntityManager->clear();
    shiftEntityManager->loadData(page.first);
    snapshotEntityManager->copyData(shiftEntityManager, false);
    if (tablePager)
        tablePager->setItemCount(page.second);
    auto users = getUsersWithCalendars();
    sortUsers(users);
    workShiftModel->update(reportTimeSelector->startDate(), reportTimeSelector->endDate(), users);
    updateLocks();
    updateEditorComponentVisibility(idsOf(users));
    if (!loadShiftsAutomatically || guessingShifts) {
        modelsUpdating = false;
        afterShiftReload();
    } else {
        guessShifts();
    }
    Q_EMIT userAcquireTaskFinished();
}

void AbstractWorkShiftTab::afterShiftReload()
{
    if (shiftReloadPending)
        reloadShiftData(true)->runManaged(this);
}

// However the load ended. A failed or cancelled load must not leave the tab
// refusing every later reload: it clears its flag and runs the one that waited.
void AbstractWorkShiftTab::onShiftDataEnded(const TaskPtr& ended)
{
    workShiftModel->sort();
    adjustColumnWidths();
    // A load replaced by a newer one leaves the flag to that one.
    if (ended == shiftDataTask && !ended->isFinished() && modelsUpdating && !guessingShifts) {
        modelsUpdating = false;
        afterShiftReload();
    }
}

void AbstractWorkShiftTab::guessShifts()
{
    if (guessingShifts) {
        if (guessShiftsTask && guessShiftsTask->isRunning())
            guessShiftsTask->cancel();
        return;
    }
    guessingShifts = true;
    modelsUpdating = true;
    const common::WorktimeReportParams params = buildWorktimeParams();
    if (params.userIds_.isEmpty()) {
        guessingShifts = false;
        modelsUpdating = false;
        return;
    }
    ui->loadShiftButton->setText(tr("Cancel"));
    auto task = attendanceService->guessWorkShifts(params, authContext->getCallerContext());
    task->onFinished(this, [this](GuessedShifts shifts) { workShiftModel->loadGuessedShiftStore(shifts); });
    task->onEnded(this, [this](TaskPtr, bool) { onGuessEnded(); });
    task->addMaintainedObject(makeOverlaySpinnerOn(ui->spinnerFrame, true, QObject::tr("Please wait..."), false), true);
    guessShiftsTask = task;
    task->runManaged(this);
}

void AbstractWorkShiftTab::onGuessEnded()
{
    ui->loadShiftButton->setText(tr("Load shifts"));
    guessingShifts = false;
    modelsUpdating = false;
    afterShiftReload();
}

void AbstractWorkShiftTab::onPageRestored()
{
    disconnect(this, &AbstractWorkShiftTab::userAcquireTaskFinished, this, &AbstractWorkShiftTab::onPageRestored);
    workShiftModel->loadGuessedShiftStore();
    if (!loadShiftsAutomatically)
        guessShifts();
}

// Saved state

db::SavedComponent AbstractWorkShiftTab::serializeImpl()
{
    db::SavedFilterFilter filter(0);
    if (isInitialized()) {
        filter.setDateSelection(reportTimeSelector->toFilter());
        const auto noOrder = [](core::EntityModelItem*, core::EntityModelItem*) { return 0; };
        auto subjects = filter.initSubjectSelection();
        subjects->setUsers(userModel->getCheckedItemsInArray(noOrder));
        subjects->setDepartments(departmentModel->getCheckedItemsInArray(noOrder));
        filter.initProfileSelection()->setSelectedProfiles(worktimeProfileModel->getCheckedItemsInArray(noOrder));
        serializeAdditionalDataImpl(filter);
    }
    return uihelper::wrapComponentFilter(filter);
}

void AbstractWorkShiftTab::restore(const db::SavedComponent& state)
{
    resetFilters(getComponentFilter(state));
}

void AbstractWorkShiftTab::resetFilters(const db::SavedFilterFilter& filter)
{
    {
        filtersBeingReset = true;
        const auto guard = qScopeGuard([this] { filtersBeingReset = false; });
        for (auto* model : {userModel, static_cast<CheckableEntityModel*>(departmentModel), worktimeProfileModel})
            model->clearChecked();
        if (const auto dates = filter.getDateSelection())
            reportTimeSelector->restoreFromFilter(*dates);
        if (const auto subjects = filter.getSubjectSelection()) {
            if (const auto users = subjects->getUsers())
                userModel->setCheckedItemsFromArray(*users);
            if (const auto departments = subjects->getDepartments())
                departmentModel->setCheckedItemsFromArray(*departments);
        }
        if (const auto profiles = filter.getProfileSelection()) {
            if (const auto selected = profiles->getSelectedProfiles())
                worktimeProfileModel->setCheckedItemsFromArray(*selected);
        }
        resetAdditionalDataFilters(filter);
    }
    reportTimeChanged();
}

// Table operations

void AbstractWorkShiftTab::showContextMenu(const QPoint& point)
{
    const auto selection = getSelection();
    if (selection.isEmpty())
        return;
    const int elements = lifecycle.isEditorOpen() ? EditingElements : CurrentAssignmentsOnly;
    assignmentManager->popup(point, selection, {}, AssignmentManager::AssignmentElements(elements));
}

// The detected shifts of the cells become calendar entries of the shift entity manager.
void AbstractWorkShiftTab::assignDetectedShifts()
{
    toolBar->getToolButton(AssignDetectedShiftsButton)->setEnabled(false);
    cells->assignDetectedShifts();
    toolBar->getToolButton(AssignDetectedShiftsButton)->setEnabled(true);
    toolBar->updateToolBar();
}

// Reports

common::WorktimeReportParams AbstractWorkShiftTab::buildWorktimeParams() const
{
    return cells->shiftDetectionParams();
}

void AbstractWorkShiftTab::openDailyActivities(const QModelIndex& index)
{
    const auto user = workShiftModel->getUser(index);
    const QDate date = workShiftModel->getDate(index);
    if (user && date.isValid())
        reports->openDailyActivities(user, date);
}

void AbstractWorkShiftTab::navigateToUsersMonthlyActivities(const QList<int>& userIds, const QDate& start,
                                                            const QDate& end)
{
    reports->openMonthlyActivities(userIds, start, end);
}

common::PageShortcut AbstractWorkShiftTab::pageShortcut()
{
    db::SavedPage page(0);
    if (auto* host = dynamic_cast<common::IPageBase*>(tabPage))
        page = host->serialize();
    page.setPageData(serialize());
    return common::PageShortcut(typeid(common::ICalendarPage), page);
}

// Export

void AbstractWorkShiftTab::openExportDialog()
{
    const bool opens = doAfterSaveOrDiscard([this] {
        UIFactory::openDialog<common::IWorkShiftExportFormatSelectorDialog>(
            this, {}, [this](common::IWorkShiftExportFormatSelectorDialog* selector) {
                QDialog* dialog = selector->dialog();
                dialog->setWindowTitle(tr("Export worktime shift calendar"));
                dialog->setModal(true);
                if (dialog->exec() == QDialog::Accepted)
                    onExportClicked(selector->getFormat());
            });
    });
    if (!opens)
        UIFactory::openedDialogs.removeAll(typeid(common::IWorkShiftExportFormatSelectorDialog));
}

void AbstractWorkShiftTab::onExportClicked(const common::WorkShiftExportFormat& format)
{
    common::ExportFormats formats = ImportExportHelper::initDefaultFormats(adminPreferenceCache, settingsCache);
    const QString path = fileDialogHandler->getSaveFileName(common::FileResult::FileType(0), this, QString());
    if (path.isEmpty())
        return;
    auto task =
        createShiftCalendarExportTask(formats, format, reportTimeSelector->startDate(), reportTimeSelector->endDate(),
                                      getFilteredUsers(), authContext->getCallerContext());
    qorb::common::AsyncFunction<common::FileResult>::fromTask(task.get())
        ->onFinished(this, [this, path](common::FileResult file) {
            const QString target = fileDialogHandler->getSaveFileName(common::FileResult::FileType(0), path);
            if (file.saveFileResult(target)) {
                ImportExportHelper::showSuccessInformation(nullptr, target);
                qCDebug(lcPorvaneCore) << "exported file: " << path;
            }
        });
    taskRegistry->addTask(task, tr("Export: %1").arg(QFileInfo(path).fileName()),
                          tr("Use the document icon to open the exported file"),
                          tr("The task did not finish properly, please try again!"), tr("Report is being generated."),
                          {core::TaskAction::openFileAction(path), core::TaskAction::openFileLocationAction(path)},
                          true, true, qorb::common::AsyncTask::Priority(-10));
}

} // namespace sarvik::client

template class sarvik::client::FilterBoxBase<sarvik::client::AbstractWorkShiftTab>;
