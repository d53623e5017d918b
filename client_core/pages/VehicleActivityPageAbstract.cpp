#include "pages/VehicleActivityPageAbstract.h"

#include "helpers/DateRangeControls.h"
#include "ui_VehicleActivityPageAbstract.h"

#include "entitymanager/EntityManager.h"
#include "calendar/BasicReportsHelper.h"
#include "helpers/NamingHelper.h"
#include "selectors/UserSelectorOrder.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/ProjectionModel.h"
#include "models/columns/DefaultColumn.h"
#include "pages/FilterBoxBaseImpl.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "ui/UIFactory.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SizeableTableView.h"
#include "widgets/TablePager.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/DateFilterRegion.h"
#include "sarvik/common/dto/ProjectionDataResponseWithAuxUserItems.h"
#include "sarvik/common/dto/RelativeDateFilters.h"
#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/common/ui/IAutomatedReportDialog.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedComponent_Tables.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"
#include "sarvik/db/SavedFilterFilter_SubjectSelection.h"
#include "sarvik/db/SavedFilterFilter_VehicleSelection.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/User.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QToolButton>

#include <utility>

namespace sarvik::client {

using Response = common::ProjectionDataResponseWithAuxUserItems<VehicleActivityPageAbstract::Row>;
using common::EntityQueryMethod;

template class FilterBoxBase<VehicleActivityPageAbstract>;

namespace {

constexpr int MinPageSize = 10;

int noOrder(core::EntityModelItem*, core::EntityModelItem*)
{
    return 0;
}

} // namespace

VehicleActivityPageAbstract::VehicleActivityPageAbstract(
    std::shared_ptr<core::SessionServiceBundle> bundle, std::shared_ptr<qorb::common::AsyncTaskService> taskService,
    std::shared_ptr<common::IUsersAPIService> usersService, std::shared_ptr<common::IMonitorAPIService> monitorService,
    std::shared_ptr<common::IEntitySignalService> entitySignalService,
    std::shared_ptr<common::IAdditionalAPIService> additionalService,
    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args),
      FilterBoxBase(
          entityManager, db::SavedFilterFilterType::TruckActivity,
          [this] { return common::PageShortcut(typeid(common::IVehicleActivityPage), serializeImpl()); },
          QStringLiteral("Vehicle activity")),
      ui(new Ui::VehicleActivityPageAbstract), usersService(std::move(usersService)),
      monitorService(std::move(monitorService)), entitySignalService(std::move(entitySignalService)),
      additionalService(std::move(additionalService)), fileDialogHandler(std::move(fileDialogHandler))
{
    Q_ASSERT(this->monitorService);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IVehicleActivityPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
    // The selectors offer what the first load brought; reloads bring rows.
    clearEntityManagerOnRevert = false;
    connect(this, &VehicleActivityPageAbstract::filtersChanged, this, &VehicleActivityPageAbstract::onFiltersUpdated);
}

VehicleActivityPageAbstract::~VehicleActivityPageAbstract()
{
    delete ui;
}

// Loading

PageBase::TaskPtr VehicleActivityPageAbstract::loadData()
{
    const auto task = monitorService->getDataForTruckActivityPage(
        QDateTime(), QDateTime(), QString(), {}, {}, {}, {}, {}, {}, {}, {}, true, false, false, true, true, true,
        QPair<int, int>(0, 0), {Ordering::event_acuTimestamp_Descending, Ordering::event_number_Descending}, true);
    task->onFinished(this, [this](const Response& response) {
        if (!response.dataSet_)
            return;
        takeFilterData(response.dataSet_);
        snapshotEntityManager->copyData(entityManager, false);
    });
    return task;
}

void VehicleActivityPageAbstract::takeFilterData(const std::shared_ptr<common::DataSet>& data)
{
    entityManager->clear();
    entityManager->loadData(data);
    // The selectors show these without member counts: the memberships are not loaded.
    for (const auto& department : entityManager->getAll<db::Department>(EntityQueryMethod::Current))
        department->setUserData(core::DefaultColumn::NoDepartmentUserRelationDataAvailable);
    for (const auto& group : entityManager->getAll<db::Truck_VehicleGroup>(EntityQueryMethod::Current))
        group->setUserData(core::DefaultColumn::NoAccessGroupUserRelationDataAvailable);
}

PageBase::TaskPtr VehicleActivityPageAbstract::reloadData()
{
    if (!pager)
        return getTaskService()->createNoOpTask();
    if (refreshHighlighting)
        uihelper::setStyleProperty(refreshButton, "context", QString(), true);
    const auto range = getSelectedTimeRange();
    const QString plate = NamingHelper::standardizeLicensePlate(ui->truckFilter->text());
    const QList<int> departments = departmentsModel->getCheckedEntityIds();
    const int queryType = ui->queryType->currentData().toInt();
    const bool containers = queryType == WithContainers;
    const bool anyTruckData = containers || queryType == AnyTruckData;
    const auto task = monitorService->getDataForTruckActivityPage(
        range.first, range.second, plate, getFilteredDoors(), getFilteredReaders(),
        usersModel->getCheckedEntityIds() + getFilteredGuests(), departments, {}, getVehicleGroupFilter(),
        getFilteredCompanies(), getFilteredEventTypes(), getIsGuestVehicleFilter(), containers, anyTruckData, true,
        departments.isEmpty(), getIsUngrouppedVehicleFilter(), QPair<int, int>(pageSize, firstRowOffset), orderings,
        true);
    const auto ticket = newestRows.next();
    task->onFinished(this, [this, ticket](const Response& response) {
        // A newer reload was asked for meanwhile: its rows are the ones to show.
        if (!ticket.isNewest())
            return;
        if (response.dataSet_) {
            takeFilterData(response.dataSet_);
            const db::CheckedItemArray checkedUsers = usersModel->getCheckedItemsInArray(noOrder);
            populateModels();
            setRefreshing(true);
            usersModel->setCheckedItemsFromArray(checkedUsers);
            setRefreshing(false);
        }
        projectionModel->setRows(response.rows_);
        placeholder->notifyDataChanged();
        pager->setItemCount(response.totalCount_);
    });
    return task;
}

PageBase::TaskPtr VehicleActivityPageAbstract::persist()
{
    return nullptr;
}

// Models

void VehicleActivityPageAbstract::initModels()
{
    projectionModel = new Model(this);
    usersModel = new core::CheckableEntityModel(entityManager, this);
    usersModel->setCustomOrderer(UserSelectorOrder::userSelectorCustomOrderer());
    departmentsModel =
        new core::DepartmentUserSelectorModel(entityManager, core::DepartmentUserSelectorModel::Departments, this);
}

void VehicleActivityPageAbstract::setRefreshing(bool on)
{
    refreshing = on;
    updateToolBar();
}

void VehicleActivityPageAbstract::populateModels()
{
    setRefreshing(true);
    usersModel->clearChecked();
    usersModel->clearItems();
    initUsersSelector({});
    QVariantList checkedDepartments;
    for (const int id : departmentsModel->getCheckedEntityIds())
        checkedDepartments << id;
    departmentsModel->clearChecked();
    departmentsModel->clearItems();
    departmentsModel->addEntities(entityManager->getAll<db::Department>(EntityQueryMethod::Current));
    departmentsModel->setCheckedEntities(entityManager->getMany<db::Department>(
        common::Predicate(common::Predicate::InList, db::Department::Id, checkedDepartments),
        EntityQueryMethod::Current));
    setRefreshing(false);
}

void VehicleActivityPageAbstract::initUsersSelector(const QMap<int, common::AuxUserItem>&)
{
    usersModel->addEntities(entityManager->getMany<db::User>(
        common::Predicate(common::Predicate::Equal, db::User::IsGuest, false), EntityQueryMethod::All));
}

// Form

void VehicleActivityPageAbstract::initUi(const db::SavedPage& savedPage)
{
    ui->setupUi(this);
    initStyles();
    initTable();
    // The pager first, so that the placeholder stands in for it too.
    initPager();
    initPlaceholder();
    initFilters();
    populateModels();
    initConnections();
    resetFilters(getPageFilter(savedPage));
    uihelper::restoreSorting(ui->tableView, uihelper::getPageTable(savedPage));
}

void VehicleActivityPageAbstract::initStyles()
{
    uihelper::setStyleProperty(ui->tabHeader, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty({ui->truckHeader, ui->queryTypeLabel}, "dialog-header", QStringLiteral("h3"));
}

void VehicleActivityPageAbstract::initPlaceholder()
{
    placeholder = new PlaceholderTutorial(
        this, tr("There are no events yet"), QStringLiteral(":images/placeholders/event_list.png"),
        QList<QWidget*>{ui->tableView, pager}, [this] { return projectionModel->rowCount() < 1; }, true);
    ui->tableLayout->insertWidget(0, placeholder);
}

void VehicleActivityPageAbstract::initPager()
{
    pager = new TablePager(adminPreferenceCache, this);
    pager->setObjectName(QStringLiteral("pager"));
    pager->setMinPageSize(MinPageSize);
    pager->setMaxPageSize(5000);
    pager->setItemText([](int n) { return tr("%n event(s)", nullptr, n); });
    pager->connectPreference(QStringLiteral("TruckActivityPage"));
    // Between the table and the table's tool bar.
    ui->tableLayout->insertWidget(ui->tableLayout->indexOf(ui->tableView) + 1, pager);
    connect(pager, &TablePager::currentPageChanged, this, [this] {
        // The page on screen: the size in force from its first row.
        const auto [size, first] = pager->getLimit();
        // The count of a reload moves no page: no second reload.
        if (size == pageSize && first == firstRowOffset)
            return;
        pageSize = size;
        firstRowOffset = first;
        ui->tableView->scrollToTop();
        Q_EMIT filtersChanged();
    });
}

void VehicleActivityPageAbstract::initFilters()
{
    initFilterBox();
    uihelper::setStyleProperty(ui->exportButton, "iconButton", QStringLiteral("exportButton"), true);
    const auto selector = [this](core::CheckableEntityModel* model, const QString& title, QWidget* wrapper) {
        auto* made = new core::EntitySelector(model, title, core::EntitySelector::NoSelectionList, this);
        wrapper->layout()->addWidget(made);
        made->setAsFilter(true);
        return made;
    };
    usersSelector = selector(usersModel, tr("Users"), ui->userSelectorWrapper);
    departmentsSelector = selector(departmentsModel, tr("Departments"), ui->departmentSelectorWrapper);
    ui->eventsFrom->setEnabled(ui->enableFrom->isChecked());
    ui->eventsTo->setEnabled(ui->enableTo->isChecked());
    dateRange().fitToWholeDates();
    const int year = QDate::currentDate().year();
    ui->eventsFrom->setDate(QDate(year, 1, 1));
    ui->eventsTo->setDate(QDate(year + 1, 1, 1));
    ui->queryType->addItem(QIcon(), tr("All events"), int(AllEvents));
    ui->queryType->addItem(QIcon(), tr("Events with any truck data"), int(AnyTruckData));
    ui->queryType->addItem(QIcon(), tr("Events with containers"), int(WithContainers));
    connect(ui->queryType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VehicleActivityPageAbstract::filtersChanged);
    BasicReportsHelper::addRelativeFilterToComboBox(ui->relativeDateComboBox, common::RelativeDateFilters(3),
                                                    common::DateFilterRegion(0));
    connectTimeFilters();
    connect(ui->truckFilter, &QLineEdit::editingFinished, this, [this] {
        markRefresh(true);
        Q_EMIT filtersChanged();
    });
    connect(ui->exportButton, &QPushButton::clicked, this, [this] { onExportClicked(); });
}

// A relative range and fixed bounds exclude each other; none reloads by itself.
void VehicleActivityPageAbstract::connectTimeFilters()
{
    const auto bound = [this](QCheckBox* box, QDateTimeEdit* edit) {
        connect(box, &QCheckBox::toggled, this, [this, edit](bool checked) {
            if (refreshing)
                return;
            edit->setEnabled(checked);
            if (checked)
                ui->relativeCheckbox->setChecked(false);
            markRefresh();
        });
        connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this] { markRefresh(); });
    };
    bound(ui->enableFrom, ui->eventsFrom);
    bound(ui->enableTo, ui->eventsTo);
    connect(ui->relativeCheckbox, &QCheckBox::toggled, this, [this](bool checked) {
        if (refreshing)
            return;
        if (checked) {
            ui->enableFrom->setChecked(false);
            ui->enableTo->setChecked(false);
        }
        ui->relativeDateComboBox->setEnabled(checked);
        markRefresh();
    });
    connect(ui->relativeDateComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { markRefresh(true); });
}

void VehicleActivityPageAbstract::initConnections()
{
    for (auto* model : {usersModel, static_cast<core::CheckableEntityModel*>(departmentsModel)})
        connect(model, &core::CheckableEntityModel::checkedChanged, this, [this] { markRefresh(true); });
}

void VehicleActivityPageAbstract::markRefresh(bool evenWhileRefreshing)
{
    if (!refreshHighlighting || (refreshing && !evenWhileRefreshing))
        return;
    uihelper::setStyleProperty(refreshButton, "context", QStringLiteral("highlighted"), true);
}

void VehicleActivityPageAbstract::onFiltersUpdated()
{
    if (refreshButton)
        uihelper::setStyleProperty(refreshButton, "context", QString(), true);
    if (!refreshing)
        revert();
}

QHBoxLayout* VehicleActivityPageAbstract::getToolbarLayout()
{
    return ui->horizontalLayout_4;
}

void VehicleActivityPageAbstract::initToolBar()
{
    refreshButton = addToolButton(
        uihelper::Operation11, tr("Refresh"), [this] { refreshClicked(); },
        [this]() -> std::optional<QString> {
            if (refreshing)
                return tr("Filters are under refreshing");
            return std::nullopt;
        },
        nullptr, false, {});
    refreshHighlighting = true;
    uihelper::setStyleProperty(refreshButton, "context", QString(), true);
}

QPair<QDateTime, QDateTime> VehicleActivityPageAbstract::getSelectedTimeRange() const
{
    if (ui->relativeCheckbox->isChecked()) {
        const common::RelativeInterval interval(ui->relativeDateComboBox->currentData().toInt());
        const QTime midnight(0, 0);
        // The end is the start of the day after the interval.
        return {QDateTime(interval.getRelativeStartDate(QDate()), midnight, Qt::LocalTime),
                QDateTime(interval.getRelativeEndDate(QDate()).addDays(1), midnight, Qt::LocalTime)};
    }
    return {ui->enableFrom->isChecked() ? ui->eventsFrom->dateTime() : QDateTime(),
            ui->enableTo->isChecked() ? ui->eventsTo->dateTime() : QDateTime()};
}

// Narrowing of a derived page

QList<int> VehicleActivityPageAbstract::getFilteredDoors()
{
    return {};
}

QList<int> VehicleActivityPageAbstract::getFilteredReaders()
{
    return {};
}

QList<int> VehicleActivityPageAbstract::getFilteredGuests()
{
    return {};
}

QList<int> VehicleActivityPageAbstract::getFilteredCompanies()
{
    return {};
}

QList<int> VehicleActivityPageAbstract::getFilteredEventTypes()
{
    return {};
}

QList<int> VehicleActivityPageAbstract::getVehicleGroupFilter()
{
    return {};
}

bool VehicleActivityPageAbstract::getIsGuestVehicleFilter()
{
    return false;
}

bool VehicleActivityPageAbstract::getIsUngrouppedVehicleFilter()
{
    return false;
}

// Automated reports

void VehicleActivityPageAbstract::onAutomatedReportClicked()
{
    const QList<db::SavedFilterFilterType> types{db::SavedFilterFilterType::TruckActivity};
    UIFactory::openDialogAfterSaveOrDiscard<common::IAutomatedReportDialog>(
        this, {types, QMap<QString, QVariant>(), static_cast<QWidget*>(this)},
        [this](common::IAutomatedReportDialog* dialog) { onAutomatedReportDialogInitialized(dialog); });
}

void VehicleActivityPageAbstract::onAutomatedReportDialogInitialized(common::IAutomatedReportDialog* dialog)
{
    uihelper::runModal(dialog->dialog(), tr("Automated reports"));
}

// Filters and saved state

QPushButton* VehicleActivityPageAbstract::getLoadFilterButton()
{
    return ui->manageFiltersButton;
}

QPushButton* VehicleActivityPageAbstract::getSaveFilterButton()
{
    return ui->saveFiltersButton;
}

QPushButton* VehicleActivityPageAbstract::getResetFiltersButton()
{
    return ui->resetFiltersButton;
}

QPushButton* VehicleActivityPageAbstract::getHideFiltersButton()
{
    return ui->hideFilterButton;
}

QFrame* VehicleActivityPageAbstract::getFilterManagementWrapper()
{
    return ui->filterManagementWrapper;
}

QFrame* VehicleActivityPageAbstract::getFilterWrapper()
{
    return ui->filterWrapper;
}

VehicleActivityPageAbstract* VehicleActivityPageAbstract::getContext()
{
    return this;
}

void VehicleActivityPageAbstract::resetFilters(const db::SavedFilterFilter& filter)
{
    if (!pager)
        return;
    dateRange().readFrom(filter);
    usersModel->clearChecked();
    departmentsModel->clearChecked();
    ui->truckFilter->clear();
    if (const auto subjects = filter.getSubjectSelection()) {
        if (const auto visitors = subjects->getVisitors())
            usersModel->setCheckedItemsFromArray(*visitors);
        if (const auto departments = subjects->getDepartments())
            departmentsModel->setCheckedItemsFromArray(*departments);
    }
    if (const auto vehicles = filter.getVehicleSelection()) {
        if (const auto plate = vehicles->getLicensePlate())
            ui->truckFilter->setText(*plate);
        if (const auto queryType = vehicles->getQueryType()) {
            // Set quietly: the one reload follows below.
            const QSignalBlocker quiet(ui->queryType);
            ui->queryType->setCurrentIndex(qMax(0, ui->queryType->findData(*queryType)));
        }
    }
    if (!refreshing)
        Q_EMIT filtersChanged();
}

core::DateRangeControls VehicleActivityPageAbstract::dateRange() const
{
    return {ui->relativeCheckbox, ui->relativeDateComboBox, ui->enableFrom, ui->eventsFrom, ui->enableTo, ui->eventsTo};
}

db::SavedPage VehicleActivityPageAbstract::serializeImpl()
{
    if (!pager)
        return db::SavedPage(0);
    db::SavedFilterFilter filter(0);
    dateRange().writeTo(filter);
    db::SavedFilterFilter_SubjectSelection subjects(0);
    subjects.setVisitors(usersModel->getCheckedItemsInArray(noOrder));
    subjects.setDepartments(departmentsModel->getCheckedItemsInArray(noOrder));
    filter.setSubjectSelection(subjects);
    db::SavedFilterFilter_VehicleSelection vehicles(0);
    vehicles.setLicensePlate(ui->truckFilter->text());
    vehicles.setQueryType(ui->queryType->currentData().toInt());
    filter.setVehicleSelection(vehicles);

    db::SavedPage page = uihelper::wrapPageFilter(filter);
    db::SavedComponent_Tables table(0);
    table.setSort({uihelper::serializeSorting(ui->tableView)});
    db::SavedComponent state = *page.getPageData();
    state.setTables({table});
    page.setPageData(state);
    return page;
}

} // namespace sarvik::client
