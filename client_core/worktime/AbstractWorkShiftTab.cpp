#include "worktime/AbstractWorkShiftTab.h"
#include "worktime/ReportType.h"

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
#include "models/filters/EntitySelectorFilter.h"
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
#include "text/ModalMessageBox.h"
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoBar.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "widgets/ReportTimeSelector.h"
#include "widgets/SmartToolBar.h"
#include "widgets/TablePager.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/CalendarLockingHandler.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/WorktimeHelper.h"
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
#include "sarvik/db/Department.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"
#include "sarvik/db/SavedFilterFilter_ProfileSelection.h"
#include "sarvik/db/SavedFilterFilter_ReportGeneral.h"
#include "sarvik/db/SavedFilterFilter_SubjectSelection.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/SavedPage_TabData.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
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
constexpr auto CalendarAccess = common::AdminAccessLevel(common::AdminAccessLevelFlag::CalendarPage);
constexpr int AuxiliaryEntry = 0;
constexpr int NoOne = -1;
constexpr int EveryElement = 0xFFFF;
constexpr int EditingElements = 0x73FF;
constexpr int CurrentAssignmentsOnly = 0x1000;
constexpr int UserColumnWidth = 170;
constexpr int DateColumnWidth = 45;

using EntityList = QList<std::shared_ptr<db::Entity>>;

template <typename T>
QVariantList idVariants(const T& ids)
{
    QVariantList variants;
    for (const int id : ids)
        variants << id;
    return variants;
}

template <typename T>
QList<std::shared_ptr<T>> byIds(EntityManager& manager, const QList<int>& ids)
{
    return manager.getMany<T>(common::Predicate(common::Predicate::InList, T::Id, idVariants(ids)),
                              EntityQueryMethod::Current);
}

QList<int> idsOf(const QList<std::shared_ptr<db::User>>& users)
{
    QList<int> ids;
    for (const auto& user : users) {
        if (user)
            ids << user->getId();
    }
    return ids;
}

template <typename T>
QList<std::shared_ptr<T>> checkedOf(const CheckableEntityModel* model)
{
    QList<std::shared_ptr<T>> typed;
    for (const auto& entity : model->getCheckedEntities()) {
        if (auto cast = std::dynamic_pointer_cast<T>(entity))
            typed << cast;
    }
    return typed;
}

void appendWithAncestors(EntityList& list, std::shared_ptr<db::Department> department)
{
    QSet<const db::Entity*> seen;
    for (; department && !seen.contains(department.get()); department = department->getParent()) {
        seen.insert(department.get());
        list << department;
    }
}

// Whether the profile link is valid on at least one day from start to end.
bool validWithin(const std::shared_ptr<db::UserWorktimeProfileRelation>& link, const QDate& start, const QDate& end)
{
    if (!link)
        return true;
    const QDate from = link->getValidFrom();
    const QDate to = link->getValidTo();
    return (!from.isValid() || from <= end) && (!to.isValid() || to >= start);
}

bool hasProfileWithin(const std::shared_ptr<db::User>& user, const QDate& start, const QDate& end)
{
    for (QDate day = start; day.isValid() && day <= end; day = day.addDays(1)) {
        if (common::WorktimeHelper::getWorktimeProfileOnDate(user, day))
            return true;
    }
    return false;
}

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
    departmentModel = new core::DepartmentUserSelectorModel(
        entityManager, core::DepartmentUserSelectorModel::Departments, true, authContext, CalendarAccess, this);

    auto* usersOfDepartments = new core::EntitySelectorFilter(departmentModel);
    usersOfDepartments->useCheckedEntities = false;
    usersOfDepartments->relatedEntitiesFunction = [this](std::shared_ptr<db::Entity> entity) {
        EntityList users;
        if (const auto department = std::dynamic_pointer_cast<db::Department>(entity)) {
            for (const auto& user : common::WorktimeHelper::getUsersInDepartmentBetween(
                     department, reportTimeSelector->startDate(), reportTimeSelector->endDate(), true))
                users << user;
        }
        return users;
    };
    usersOfDepartments->unassignedEntitiesFunction = [this] {
        const QSet<int> members = departmentMembers(false);
        EntityList users;
        for (const auto& user : entityManager->getAll<db::User>(EntityQueryMethod::Current)) {
            if (!members.contains(user->getId()))
                users << user;
        }
        return users;
    };
    userModel->addEntityFilter(usersOfDepartments);

    auto* departmentsOfUsers = new core::EntitySelectorFilter(userModel);
    departmentsOfUsers->useCheckedEntities = false;
    departmentsOfUsers->relatedEntitiesFunction = [this](std::shared_ptr<db::Entity> entity) {
        EntityList departments;
        if (const auto user = std::dynamic_pointer_cast<db::User>(entity)) {
            for (const auto& pair : common::WorktimeHelper::getAllDepartmentsOfUserBetween(
                     user, reportTimeSelector->startDate(), reportTimeSelector->endDate(), true))
                appendWithAncestors(departments, pair.first);
        }
        return departments;
    };
    departmentModel->addEntityFilter(departmentsOfUsers);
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
            &AbstractWorkShiftTab::warnOfHiddenDelegacies);

    tablePager = new TablePager(adminPreferenceCache, this);
    tablePager->setObjectName(QStringLiteral("tablePager"));
    tablePager->setMinPageSize(10);
    tablePager->setItemText(tr("users"));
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
        [this] { return editAssignmentsReason(); });
    toolBar->addToolButton(
        AssignDetectedShiftsButton, tr("Assign detected shifts"), [this] { assignDetectedShifts(); },
        [this] { return assignDetectedShiftsReason(); });
    toolBar->addToolButton(
        AssignDaysOffButton, tr("Assign days off"),
        [this] {
            QList<int> ids;
            for (const auto& user : getSelection().keys())
                ids << user->getId();
            Q_EMIT signalObject()->assignDayOffsRequested(ids, QDate(), QDate());
        },
        [this] { return assignDaysOffReason(); });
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
    const bool anyModifiable = !authContext->getDepartmentAccess()
                                    .getUsersWithFullAccess(users, reportTimeSelector->startDate(),
                                                            reportTimeSelector->endDate(), CalendarAccess, false)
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
    return workShiftModel->collectDatesAndUsersByIndices(ui->tableView->selectionModel()->selectedIndexes(), false);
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

QList<std::shared_ptr<db::User>> AbstractWorkShiftTab::usersWithReadAccess(EntityQueryMethod method) const
{
    return authContext->getDepartmentAccess().getUsersWithReadAccess(
        entityManager->getAll<db::User>(method), reportTimeSelector->startDate(), reportTimeSelector->endDate(),
        CalendarAccess, false);
}

bool AbstractWorkShiftTab::auxiliaryChecked(CheckableEntityModel* model) const
{
    const QModelIndex aux = model->indexOfAuxItem(AuxiliaryEntry);
    return aux.isValid() && model->isChecked(aux);
}

// The members over the period of the checked departments (with the users in
// no department at its end while that entry is checked), or of every department.
QSet<int> AbstractWorkShiftTab::departmentMembers(bool checkedOnly) const
{
    const QDate start = reportTimeSelector->startDate();
    const QDate end = reportTimeSelector->endDate();
    const auto departments = checkedOnly ? checkedOf<db::Department>(departmentModel)
                                         : entityManager->getAll<db::Department>(EntityQueryMethod::Current);
    QSet<int> members;
    for (const auto& department : departments) {
        for (const auto& user : common::WorktimeHelper::getUsersInDepartmentBetween(department, start, end, true))
            members << user->getId();
    }
    if (checkedOnly && auxiliaryChecked(departmentModel)) {
        for (const auto& user : entityManager->getAll<db::User>(EntityQueryMethod::Current)) {
            if (!common::WorktimeHelper::getDepartmentOfUserAt(user, end))
                members << user->getId();
        }
    }
    return members;
}

QList<int> AbstractWorkShiftTab::getFilteredUsers() const
{
    const QDate start = reportTimeSelector->startDate();
    const QDate end = reportTimeSelector->endDate();
    const QList<int> readable = idsOf(usersWithReadAccess(EntityQueryMethod::All));
    QSet<int> result(readable.cbegin(), readable.cend());

    if (!checkedOf<db::Department>(departmentModel).isEmpty() || auxiliaryChecked(departmentModel))
        result.intersect(departmentMembers(true));

    const auto profiles = checkedOf<db::WorktimeProfile>(worktimeProfileModel);
    const bool withoutProfile = auxiliaryChecked(worktimeProfileModel);
    if (!profiles.isEmpty() || withoutProfile) {
        QSet<int> passing;
        for (const auto& user : byIds<db::User>(*entityManager, result.values())) {
            if (withoutProfile && !hasProfileWithin(user, start, end))
                passing << user->getId();
            for (const auto& [profile, link] : user->getWorktimeProfiles<1>(EntityQueryMethod::Current)) {
                if (profile && profiles.contains(profile) && validWithin(link, start, end))
                    passing << user->getId();
            }
        }
        result.intersect(passing);
    }

    const auto users = checkedOf<db::User>(userModel);
    if (!users.isEmpty()) {
        const QList<int> ids = idsOf(users);
        result.intersect(QSet<int>(ids.cbegin(), ids.cend()));
    }
    filterByAdditionalDataFilters(result);
    return result.values();
}

void AbstractWorkShiftTab::populateModels()
{
    const auto checkedUsers = userModel->getCheckedEntities();
    const auto checkedDepartments = departmentModel->getCheckedEntities();
    const bool departmentAux = auxiliaryChecked(departmentModel);
    const auto checkedProfiles = worktimeProfileModel->getCheckedEntities();
    const bool profileAux = auxiliaryChecked(worktimeProfileModel);
    {
        const auto pause = userSelector->lockProxyModels();
        for (auto* model : {userModel, static_cast<CheckableEntityModel*>(departmentModel), worktimeProfileModel})
            model->clearChecked();
        userModel->clearItems();
        userModel->addEntities(usersWithReadAccess(EntityQueryMethod::Current));
        userModel->setCheckedEntities(checkedUsers);
    }

    const auto access = authContext->getDepartmentAccess();
    auto departments = access.allDepartments_
        ? entityManager->getAll<db::Department>(EntityQueryMethod::Current)
        : byIds<db::Department>(*entityManager,
                                access.getDepartmentIds({db::DepartmentAdministratorsRelationAccessLevel(1),
                                                         db::DepartmentAdministratorsRelationAccessLevel(2)},
                                                        CalendarAccess, false));
    EntityList withAncestors;
    for (const auto& department : departments)
        appendWithAncestors(withAncestors, department);
    departmentModel->clearItems();
    departmentModel->addEntities(withAncestors);
    departmentModel->addAuxItem({tr("(Users not in departments)")}, AuxiliaryEntry);
    departmentModel->setCheckedEntities(checkedDepartments);
    if (departmentAux)
        departmentModel->setChecked(departmentModel->indexOfAuxItem(AuxiliaryEntry), true);

    worktimeProfileModel->clearItems();
    worktimeProfileModel->addEntities(entityManager->getAll<db::WorktimeProfile>(EntityQueryMethod::Current));
    worktimeProfileModel->addAuxItem({tr("(Users not in worktime profile)")}, AuxiliaryEntry);
    worktimeProfileModel->setCheckedEntities(checkedProfiles);
    if (profileAux)
        worktimeProfileModel->setChecked(worktimeProfileModel->indexOfAuxItem(AuxiliaryEntry), true);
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
    const bool withoutProfile = auxiliaryChecked(worktimeProfileModel);
    if (withoutProfile)
        profileIds << NoOne;
    const bool includeWithoutProfile = profileIds.isEmpty() || withoutProfile;

    if (shiftDataTask && shiftDataTask->isRunning())
        shiftDataTask->cancel();
    const int limit = tablePager ? tablePager->getDesiredPageSize() : 10;
    const int offset = tablePager ? limit * (tablePager->getCurrentPage() - 1) : 0;
    shiftDataTask =
        createShiftDataTask(reportTimeSelector->startDate(), reportTimeSelector->endDate(), {}, true, userIds,
                            profileIds, includeWithoutProfile, limit, qMax(0, offset), authContext->getCallerContext());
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

std::optional<QString> AbstractWorkShiftTab::editAssignmentsReason() const
{
    if (!lifecycle.isEditorOpen())
        return tr("Editor is not open");
    if (getSelection().isEmpty())
        return tr("Nothing is selected");
    return std::nullopt;
}

std::optional<QString> AbstractWorkShiftTab::assignDetectedShiftsReason() const
{
    if (auto reason = editAssignmentsReason())
        return reason;
    const auto access = authContext->getDepartmentAccess();
    const common::CalendarLockingHandler locks(shiftEntityManager);
    const auto cells = ui->tableView->selectionModel()->selectedIndexes();
    // Every calendar and month of the selection: a lock holds one calendar's
    // month of one year, so neither the month number nor the first user alone tell.
    QSet<QPair<int, int>> tested;
    for (const QModelIndex& cell : cells) {
        const auto user = workShiftModel->getUser(cell);
        const QDate date = workShiftModel->getDate(cell);
        if (!user || !date.isValid())
            continue;
        if (!access.canModifyUser(user, date, date, CalendarAccess, false))
            return tr("No full access to the selected date(s)");
        const auto calendar = user->getCalendar();
        const QPair<int, int> key{calendar ? calendar->getId() : 0, date.year() * 100 + date.month()};
        if (tested.contains(key))
            continue;
        tested.insert(key);
        if (calendar && locks.isLocked(calendar, date, true))
            return tr("One or more selected dates are locked");
    }
    if (std::none_of(cells.cbegin(), cells.cend(),
                     [this](const QModelIndex& cell) { return workShiftModel->isShiftGuessed(cell); }))
        return tr("The selection has no detected shifts to assign");
    return std::nullopt;
}

std::optional<QString> AbstractWorkShiftTab::assignDaysOffReason() const
{
    if (!authContext->requirePrivilege(common::Privilege::of<common::IBasicReportsPage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        return tr("This feature needs full access for the reports page");
    if (lifecycle.isEditorOpen())
        return tr("Editor is open");
    return std::nullopt;
}

void AbstractWorkShiftTab::showContextMenu(const QPoint& point)
{
    const auto selection = getSelection();
    if (selection.isEmpty())
        return;
    const int elements = lifecycle.isEditorOpen() ? EditingElements : CurrentAssignmentsOnly;
    assignmentManager->popup(point, selection, {}, AssignmentManager::AssignmentElements(elements));
}

// The detected shifts of the cells become calendar entries of the shift
// entity manager. On the main thread: the model and the entity manager are
// the main thread's, and a shift the manager lacks is skipped.
void AbstractWorkShiftTab::assignDetectedShifts()
{
    toolBar->getToolButton(AssignDetectedShiftsButton)->setEnabled(false);
    const auto cells = ui->tableView->selectionModel()->selectedIndexes();
    for (const QModelIndex& cell : cells) {
        if (!workShiftModel->isShiftGuessed(cell))
            continue;
        const auto guessed = workShiftModel->getGuessedShift(cell);
        const auto shift = guessed ? std::dynamic_pointer_cast<db::WorktimeShift>(shiftEntityManager->getById(
                               db::EntityType::WorktimeShift, guessed->getId(), EntityQueryMethod::Current))
                                   : nullptr;
        if (!shift)
            continue;
        const QDate date = workShiftModel->getDate(cell);
        const auto user = workShiftModel->getUser(cell);
        const int restDay = int(workShiftModel->isRestDay(date, user));
        if (restDay == 1 || restDay == 2)
            common::UserCalendarHelper::createExtraShiftEntry(user, date, shift->getId(), shiftEntityManager, {});
        else
            common::UserCalendarHelper::createShiftEntry(user, date, shift->getId(), shiftEntityManager, {});
    }
    workShiftModel->loadGuessedShiftStore();
    workShiftModel->update();
    toolBar->getToolButton(AssignDetectedShiftsButton)->setEnabled(true);
    toolBar->updateToolBar();
}

void AbstractWorkShiftTab::warnOfHiddenDelegacies(const Selection& dayOffs)
{
    Selection hidden;
    for (auto it = dayOffs.cbegin(); it != dayOffs.cend(); ++it) {
        for (const QDate& date : it.value()) {
            if (!common::UserCalendarHelper::getCalendarEntries(it.key(), date, db::EntityType::CalendarDelegacyEntry,
                                                                false)
                     .isEmpty())
                hidden[it.key()] << date;
        }
    }
    if (hidden.isEmpty())
        return;
    QString details = tr("<br/> Days with delegacies:<br/>");
    for (auto it = hidden.cbegin(); it != hidden.cend(); ++it) {
        details += QStringLiteral("<br/>%1: ").arg(it.key()->getDisplayName().toHtmlEscaped());
        for (const QDate& date : it.value())
            details +=
                QStringLiteral("%1%2").arg(date.toString(common::DateTimeFormats::defaultDateFormat),
                                           date == it.value().last() ? QStringLiteral(" ") : QStringLiteral(", "));
    }
    ModalMessageBox::ask(this, QMessageBox::Warning, tr("Delegacy hidden"),
                         tr("Some delegacies are hidden by day off entries. These delegacies will not be "
                            "considered because of the active day-off, but they will remain in the calendar. %1")
                             .arg(details),
                         QMessageBox::Ok);
}

// Reports

common::WorktimeReportParams AbstractWorkShiftTab::buildWorktimeParams() const
{
    common::WorktimeReportParams params;
    const auto cells = ui->tableView->selectionModel()->selectedIndexes();
    if (cells.isEmpty()) {
        const auto all = workShiftModel->collectAllUserDataForShiftGuessing();
        params.startDate_ = all.first.first;
        params.endDate_ = all.first.second;
        params.userIds_ = all.second;
    } else {
        const auto selection = workShiftModel->collectDatesAndUsersByIndices(cells, true);
        for (auto it = selection.cbegin(); it != selection.cend(); ++it) {
            params.userIds_ << it.key()->getId();
            for (const QDate& date : it.value()) {
                if (params.startDate_.isNull() || date < params.startDate_)
                    params.startDate_ = date;
                if (params.endDate_.isNull() || date > params.endDate_)
                    params.endDate_ = date;
            }
        }
    }
    params.requiredReportLevel_ = common::ReportLevel::Raw;
    return params;
}

void AbstractWorkShiftTab::openReportsPage(const db::SavedFilterFilter& filter)
{
    db::SavedPage_TabData tab(0);
    tab.setTabData(uihelper::wrapComponentFilter(filter));
    mainWindow->changePage(typeid(common::IBasicReportsPage), {}, std::nullopt, true, tab);
}

void AbstractWorkShiftTab::openDailyActivities(const QModelIndex& index)
{
    const auto user = workShiftModel->getUser(index);
    const QDate date = workShiftModel->getDate(index);
    if (!user || !date.isValid())
        return;
    if (!authContext->getDepartmentAccess().canReadUser(user, date, date, CalendarAccess, false)) {
        ModalMessageBox::ask(this, QMessageBox::Warning, tr("Invalid report parameters"),
                             tr("The report of the selected employee is not accessible."), QMessageBox::Ok);
        return;
    }
    openReportsPage(ReportType::getParametersForUserDailyActivitiesReportWidget(user->getId(), date));
}

// The report covers the period the tab shows.
void AbstractWorkShiftTab::navigateToUsersMonthlyActivities(const QList<int>& userIds, const QDate& start,
                                                            const QDate& end)
{
    db::SavedFilterFilter filter = ReportType::getParametersForMultipleUsersMonthlyActivities(userIds, start);
    filter.initDateSelection()->setSelectedDateTo(end);
    openReportsPage(filter);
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
