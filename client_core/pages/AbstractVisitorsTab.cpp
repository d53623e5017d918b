#include "pages/AbstractVisitorsTab.h"

#include "ui_AbstractVisitorsTab.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/VisitorsTableModel.h"
#include "models/filters/UserIsActiveEntityFilter.h"
#include "models/filters/UserIsAnonymousEntityFilter.h"
#include "pages/FilterBoxBaseImpl.h"
#include "selectors/CodependentFilters.h"
#include "selectors/EntitySelector.h"
#include "session/FilterLoadData.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/IFilterCacheClientService.h"
#include "session/ISettingsCache.h"
#include "setup/tablehelper.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "ui/ReloadOnChange.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SizeableTableView.h"
#include "widgets/SmartToolBar.h"
#include "widgets/TablePager.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/CardDisplayFormat.h"
#include "sarvik/common/ui/ICardHistoryDialog.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/SavedComponent_SavedFilter.h"
#include "sarvik/db/SavedComponent_Tables.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedFilterFilter_CardSelection.h"
#include "sarvik/db/SavedFilterFilter_SubjectSelection.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/VisitorCompany.h"

#include <QComboBox>
#include <QMessageBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <tuple>

namespace sarvik::client::core {

namespace {

constexpr auto VisitorsFilter = db::SavedFilterFilterType(4);
constexpr int MinPageSize = 10;
constexpr int MaxPageSize = 500;
using Level = db::AdminPrivilegeAccessLevel;
using Method = common::EntityQueryMethod;
using State = std::optional<QString>;

common::SubjectPredicate<db::User> nonAnonymousGuests()
{
    return AbstractVisitorsTab::conjunction(
        common::SubjectPredicate<db::User>(common::Predicate::Equal, db::User::IsGuest, true),
        common::SubjectPredicate<db::User>(common::Predicate::Equal, db::User::IsAnonymous, false));
}

// One item: entity id 0, the combo box's current item data as aux data.
db::CheckedItemArray comboChoice(const QComboBox* box)
{
    db::CheckedItem item(0);
    item.setIsEntity(false);
    item.setEntityId(0);
    item.setAuxData(box->currentData().toInt());
    db::CheckedItemArray array(0);
    array.setItems({item});
    return array;
}

// The entry whose data is the first stored item's aux data (0 without
// one); index 0 when nothing is stored; no entry for an unknown value.
template <typename Stored>
void restoreComboChoice(QComboBox* box, const Stored& stored)
{
    if (!stored || stored->getItems().isEmpty()) {
        box->setCurrentIndex(0);
        return;
    }
    const db::CheckedItem first = stored->getItems().at(0);
    box->setCurrentIndex(box->findData(first.getAuxData().value_or(0)));
}

bool alwaysTrue(const common::Predicate& predicate)
{
    return predicate.isConstant() && predicate.getSqlConstValue();
}

bool alwaysFalse(const common::Predicate& predicate)
{
    return predicate.isConstant() && !predicate.getSqlConstValue();
}

} // namespace

AbstractVisitorsTab::AbstractVisitorsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                         std::shared_ptr<common::IUsersAPIService> usersService,
                                         std::shared_ptr<common::IMonitorAPIService> monitorService,
                                         std::shared_ptr<common::IEntitySignalService> entitySignalService,
                                         std::shared_ptr<common::IAdditionalAPIService> additionalService,
                                         std::shared_ptr<IFilterCacheClientService> filterCacheService,
                                         common::ITabPageBase* tabPage, const db::SavedComponent& savedComponent)
    : TabBase(std::move(bundle), std::move(taskService), tabPage), FilterBoxBase<AbstractVisitorsTab>(
                                                                       entityManager, VisitorsFilter,
                                                                       [this] { return makePageShortcut(); },
                                                                       QStringLiteral("Visitors")),
      usersService(std::move(usersService)), monitorService(std::move(monitorService)),
      entitySignalService(std::move(entitySignalService)), additionalService(std::move(additionalService)),
      savedComponent(savedComponent)
{
    ui = new Ui::AbstractVisitorsTab;
    signalObject();
    filterCacheClientService = std::move(filterCacheService);
    Q_ASSERT(this->entitySignalService && filterCacheClientService);
    // What initListeners follows changed: the filters' data and the rows are read anew.
    lifecycle
        .reloadOnChange(*this->entitySignalService,
                        [this] {
                            reloadFilterData = true;
                            revert(KeepAndReload);
                        })
        .setDelay(0);
}

AbstractVisitorsTab::~AbstractVisitorsTab()
{
    delete ui;
    proxyModel.reset();
    tableModel.reset();
}

AbstractVisitorsTab* AbstractVisitorsTab::getContext()
{
    return this;
}

QPushButton* AbstractVisitorsTab::getLoadFilterButton()
{
    return ui->manageFiltersButton;
}

QPushButton* AbstractVisitorsTab::getSaveFilterButton()
{
    return ui->saveFiltersButton;
}

QPushButton* AbstractVisitorsTab::getResetFiltersButton()
{
    return ui->resetFiltersButton;
}

QPushButton* AbstractVisitorsTab::getHideFiltersButton()
{
    return ui->hideFilterButton;
}

QFrame* AbstractVisitorsTab::getFilterManagementWrapper()
{
    return ui->filterManagementWrapper;
}

QFrame* AbstractVisitorsTab::getFilterWrapper()
{
    return ui->filterWrapper;
}

QString AbstractVisitorsTab::getName() const
{
    return tr("Visitors");
}

QTableView* AbstractVisitorsTab::getTableView()
{
    return ui->tableView;
}

// Models and form

void AbstractVisitorsTab::initModels()
{
    proxyModel = std::make_shared<QSortFilterProxyModel>();
    tableModel =
        std::make_shared<VisitorsTableModel>(entityManager, adminPreferenceCache, settingsCache, authContext, this);
    usersModel = new CheckableEntityModel(entityManager, this);
    companiesModel = new CheckableEntityModel(entityManager, this);
    guestTypesModel = new CheckableEntityModel(entityManager, this);
    for (auto* model : {usersModel, companiesModel, guestTypesModel})
        connect(model, &CheckableEntityModel::checkedChanged, this, &AbstractVisitorsTab::filtersChanged);
    CodependentFilters::setupVisitorVisitorTypeCodepFilters(entityManager, usersModel, guestTypesModel);
    using Path = CodependentFilters::CodependentPath;
    CodependentFilters::addCodependentFilter(entityManager, companiesModel, usersModel,
                                             Path{db::VisitorCompany::type,
                                                  db::User::type,
                                                  db::User::type,
                                                  RelationGetter<db::VisitorCompany>{&db::VisitorCompany::getUsers<0>},
                                                  {},
                                                  {}},
                                             EntityModel::Automatic);
    CodependentFilters::addCodependentFilter(entityManager, usersModel, companiesModel,
                                             Path{db::User::type,
                                                  db::VisitorCompany::type,
                                                  db::VisitorCompany::type,
                                                  CodependentFilters::singleStep(&db::User::getCompany<0>),
                                                  {},
                                                  {}},
                                             EntityModel::Automatic);
}

void AbstractVisitorsTab::initUi()
{
    ui->setupUi(this);
    initStyles();
    initBeforeFilters();
    initFilters();
    initAfterFilters();
    // No page of the core stands for the visitors: the hints are the tab's own.
    InfoBar::createFor<common::IVisitorsTab>(adminPreferenceCache, mainWindow, ui->verticalLayout, this,
                                             QStringLiteral("Visitors"), 1, 0);
    uiBuilt = true;
    resetFilters(savedComponent);
}

void AbstractVisitorsTab::initStyles()
{
    uihelper::setStyleProperty(ui->visitorsHeader, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty({ui->statusHeader, ui->cardNumberHeader, ui->anonymousHeader}, "dialog-header",
                               QStringLiteral("h3"));
}

void AbstractVisitorsTab::initFilters()
{
    UserIsActiveEntityFilter::initComboBox(ui->statusFilterComboBox);
    UserIsAnonymousEntityFilter::initComboBox(ui->anonymousFilterComboBox);
    for (QComboBox* box : {ui->statusFilterComboBox, ui->anonymousFilterComboBox}) {
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
            if (updateDepth <= 0)
                emit filtersChanged();
        });
    }
    initFilterBox();
    populateModels();
    userSelector = new EntitySelector(usersModel, tr("Visitors"), EntitySelector::NoSelectionList, this);
    ui->userSelectorWrapper->layout()->addWidget(userSelector);
    userSelector->setAsFilter(true);
    guestTypeSelector = new EntitySelector(guestTypesModel, tr("Visitor types"), EntitySelector::NoSelectionList, this);
    ui->guestTypeSelectorWrapper->layout()->addWidget(guestTypeSelector);
    guestTypeSelector->setAsFilter(true);
    tableModel->setProjectionData(visitorRows);
    tableModel->setTotalCount(totalCount);
    connect(ui->cardNumberFilter, &QLineEdit::editingFinished, this, &AbstractVisitorsTab::filtersChanged);
    connect(this, &AbstractVisitorsTab::filtersChanged, this, &AbstractVisitorsTab::onVisitorsUpdated);
}

void AbstractVisitorsTab::populateModels()
{
    ++updateDepth;
    for (auto* model : {usersModel, companiesModel, guestTypesModel})
        model->clearChecked();
    usersModel->clearItems();
    usersModel->addEntities(entityManager->getMany<db::User>(nonAnonymousGuests(), Method::Current));
    companiesModel->clearItems();
    companiesModel->addEntities(entityManager->getAll<db::VisitorCompany>(Method::Current));
    guestTypesModel->clearItems();
    guestTypesModel->addEntities(entityManager->getAll<db::GuestType>(Method::Current));
    --updateDepth;
}

void AbstractVisitorsTab::initTablePager()
{
    pager = new TablePager(adminPreferenceCache, this);
    pager->setObjectName(QStringLiteral("pager"));
    pager->setMinPageSize(MinPageSize);
    pager->setMaxPageSize(MaxPageSize);
    pager->setItemText([](int n) { return tr("%n visitor(s)", nullptr, n); });
    pager->connectPreference(QStringLiteral("AbstractVisitorsTab"));
    ui->pagerWrapper->layout()->addWidget(pager);
    // The operator's page size from the first reload on.
    pageSize = std::max(pager->getDesiredPageSize(), MinPageSize);
    connect(pager, &TablePager::currentPageChanged, this, [this] {
        pageSize = std::max(pager->getDesiredPageSize(), MinPageSize);
        const auto window = pager->getLimit();
        currentPage = window.second / window.first;
        ui->tableView->scrollToTop();
        emit filtersChanged();
    });
}

// Loading

FilterLoadData AbstractVisitorsTab::createFilterLoadData()
{
    FilterLoadData data;
    for (const db::EntityType type : {db::EntityType::User, db::EntityType::GuestType, db::EntityType::TicketRule})
        data.entityTypes.insert(type, Method::All);
    if (queryCompanyFilterData())
        data.entityTypes.insert(db::EntityType::VisitorCompany, Method::All);
    const auto link = [&data](db::RelationType type, Method first) {
        data.relationTypes.insert(type, {first, common::RelationQueryMethod::Current});
    };
    link(db::RelationType::GuestTypeTicketRulesRelation, Method::All);
    link(db::RelationType::TicketRuleUsersRelation, Method::All);
    link(db::RelationType::GuestTypeUsersRelation, Method::Current);
    link(db::RelationType::VisitorCompanyUserRelation, Method::All);
    data.userPredicate = nonAnonymousGuests();
    return data;
}

bool AbstractVisitorsTab::queryCompanyFilterData() const
{
    return true;
}

AbstractVisitorsTab::TaskPtr AbstractVisitorsTab::filterCacheLoad(bool repopulate)
{
    const auto task = filterCacheClientService->loadDataToEntityManager(createFilterLoadData());
    task->onFinished(this, [this, repopulate](const IFilterCacheClientService::FilterData& data) {
        entityManager->clear();
        entityManager->loadData(data.first, data.second);
        snapshotEntityManager->copyData(entityManager, false);
        if (repopulate)
            populateModels();
    });
    return task;
}

int AbstractVisitorsTab::cardDisplayFormat() const
{
    return settingsCache->getValue(db::SettingsDataKey::DefaultCardDisplayFormat).toInt();
}

AbstractVisitorsTab::TaskPtr AbstractVisitorsTab::loadData()
{
    const auto visitors = usersService->getDataForVisitorsTab(
        {}, {}, {}, QString(), QString(), common::CardDisplayFormat(cardDisplayFormat()), std::nullopt, std::nullopt,
        false, authContext->getCallerContext(), QPair<int, int>(pageSize, currentPage), orderings, false, false);
    visitors->onFinished(this, [this](const common::ProjectionDataResponseWithAuxUserItems<Row>& response) {
        visitorRows = response.rows_;
        totalCount = response.totalCount_;
        reloadFilterData = false;
    });
    initListeners();
    return lifecycle.reloads()->listenThenRead(getTaskService()->createSequence({filterCacheLoad(false), visitors}));
}

AbstractVisitorsTab::TaskPtr AbstractVisitorsTab::reloadData()
{
    const auto visitors = usersService->getDataForVisitorsTab(
        guestTypesModel->getCheckedEntityIds(), companiesModel->getCheckedEntityIds(),
        usersModel->getCheckedEntityIds(), ui->cardNumberFilter->text(), getExtraFilterText(),
        common::CardDisplayFormat(cardDisplayFormat()),
        UserIsActiveEntityFilter::getIsActiveFilter(ui->statusFilterComboBox),
        UserIsActiveEntityFilter::getIsActiveFilter(ui->anonymousFilterComboBox), false,
        authContext->getCallerContext(), QPair<int, int>(pageSize, currentPage), orderings, false, false);
    const auto snapshot = std::make_shared<db::SavedComponent>(serializeImpl());
    if (ui->tableView->selectionModel())
        ui->tableView->selectionModel()->clear();
    const auto ticket = newestRows.next();
    visitors->onFinished(this,
                         [this, snapshot, ticket](const common::ProjectionDataResponseWithAuxUserItems<Row>& response) {
                             // Answers may come out of order: only the newest request's rows are shown.
                             if (!ticket.isNewest())
                                 return;
                             ++updateDepth;
                             visitorRows = response.rows_;
                             tableModel->setProjectionData(visitorRows);
                             tableModel->setTotalCount(response.totalCount_);
                             if (placeholder)
                                 placeholder->notifyDataChanged();
                             reloadFilterData = false;
                             onVisitorsReloaded();
                             resetFilters(getComponentFilter(*snapshot));
                             --updateDepth;
                             if (pager)
                                 pager->setItemCount(tableModel->getTotalCount());
                             if (toolBar)
                                 toolBar->updateToolBar();
                         });
    if (!reloadFilterData)
        return visitors;
    return getTaskService()->createSequence({filterCacheLoad(true), visitors});
}

void AbstractVisitorsTab::onVisitorsUpdated()
{
    if (updateDepth <= 0)
        revert(KeepAndReload);
}

// Called before the first read: a change made while the tab loads is either read or noticed.
void AbstractVisitorsTab::initListeners()
{
    lifecycle.reloads()->followFilterCache(*filterCacheClientService, createFilterLoadData());
}

// Ordering and saved state

void AbstractVisitorsTab::setOrdering(int column)
{
    const Qt::SortOrder order = proxyModel->sortOrder();
    if (column == 8)
        orderings = {order == Qt::AscendingOrder ? Ordering::user_truck_licensePlate_Ascending
                                                 : Ordering::user_truck_licensePlate_Descending};
    else
        orderings = orderingOfColumn(column, order, orderings);
    emit filtersChanged();
}

db::SavedComponent AbstractVisitorsTab::serializeImpl()
{
    if (!uiBuilt)
        return db::SavedComponent(0);
    const std::function<int(EntityModelItem*, EntityModelItem*)> inModelOrder;
    db::SavedFilterFilter_SubjectSelection subjects(0);
    subjects.setVisitors(usersModel->getCheckedItemsInArray(inModelOrder));
    subjects.setVisitorTypes(guestTypesModel->getCheckedItemsInArray(inModelOrder));
    subjects.setCompanies(companiesModel->getCheckedItemsInArray(inModelOrder));
    subjects.setAnonymousVisitors(comboChoice(ui->anonymousFilterComboBox));
    db::SavedFilterFilter_CardSelection cards(0);
    cards.setStatuses(comboChoice(ui->statusFilterComboBox));
    cards.setNumber(ui->cardNumberFilter->text());
    db::SavedFilterFilter filter(0);
    filter.setSubjectSelection(subjects);
    filter.setCardSelection(cards);
    db::SavedComponent_SavedFilter saved(0);
    saved.setCustomFilter(filter);
    db::SavedComponent component(0);
    component.setSavedFilter(saved);
    db::SavedComponent_Tables table(0);
    table.setSort({uihelper::serializeSorting(ui->tableView)});
    component.setTables({table});
    return component;
}

void AbstractVisitorsTab::resetFilters(const db::SavedFilterFilter& filter)
{
    ++updateDepth;
    for (auto* model : {usersModel, companiesModel, guestTypesModel})
        model->clearChecked();
    ui->cardNumberFilter->clear();
    ui->statusFilterComboBox->setCurrentIndex(0);
    ui->anonymousFilterComboBox->setCurrentIndex(0);
    if (const auto subjects = filter.getSubjectSelection()) {
        if (const auto visitors = subjects->getVisitors())
            usersModel->setCheckedItemsFromArray(*visitors);
        if (const auto types = subjects->getVisitorTypes())
            guestTypesModel->setCheckedItemsFromArray(*types);
        restoreComboChoice(ui->anonymousFilterComboBox, subjects->getAnonymousVisitors());
        if (const auto companies = subjects->getCompanies())
            companiesModel->setCheckedItemsFromArray(*companies);
    }
    if (const auto cards = filter.getCardSelection()) {
        if (const auto statuses = cards->getStatuses(); statuses && !statuses->getItems().isEmpty())
            restoreComboChoice(ui->statusFilterComboBox, statuses);
        if (const auto number = cards->getNumber())
            ui->cardNumberFilter->setText(*number);
    }
    --updateDepth;
    emit filtersChanged();
}

// Selection

QList<QModelIndex> AbstractVisitorsTab::selectedSourceRows()
{
    QList<QModelIndex> rows;
    if (!proxyModel || !ui->tableView->selectionModel())
        return rows;
    for (const QModelIndex& row : ui->tableView->selectionModel()->selectedRows(0))
        rows << proxyModel->mapToSource(row);
    return rows;
}

int AbstractVisitorsTab::getSelectedUserId()
{
    const QList<QModelIndex> rows = selectedSourceRows();
    return rows.isEmpty() ? -1 : rows.first().data(UserIdRole).toInt();
}

QList<int> AbstractVisitorsTab::getSelectedUserIds()
{
    QList<int> ids;
    for (const QModelIndex& row : selectedSourceRows())
        ids << row.data(UserIdRole).toInt();
    return ids;
}

QList<int> AbstractVisitorsTab::getSelectedCardIDs()
{
    QList<int> ids;
    for (const QModelIndex& row : selectedSourceRows())
        ids << row.data(CardIdRole).toInt();
    return ids;
}

bool AbstractVisitorsTab::hasCardInSelection()
{
    const QList<int> cards = getSelectedCardIDs();
    return std::any_of(cards.cbegin(), cards.cend(), [](int id) { return id != 0; });
}

bool AbstractVisitorsTab::isMultipleSelected()
{
    return selectedSourceRows().size() > 1;
}

bool AbstractVisitorsTab::isSelectedAnonymous()
{
    const QList<QModelIndex> rows = selectedSourceRows();
    return !rows.isEmpty() && rows.first().data(VisitorsTableModel::IsAnonymusRole).toBool();
}

bool AbstractVisitorsTab::shouldActivate()
{
    for (const QModelIndex& row : selectedSourceRows()) {
        if (row.data(UserIdRole).toInt() > 0 && row.data(VisitorsTableModel::IsActiveRole).toBool())
            return false;
    }
    return true;
}

// Tool buttons: the changing ones only for an operator who may change.

bool AbstractVisitorsTab::hasFullPrivilege()
{
    return authContext->requirePrivilege(common::Privilege::fromKey(QStringLiteral("IPublishCardsPage")),
                                         Level::FullAccess)
        || authContext->requirePrivilege(common::Privilege::fromKey(QStringLiteral("IGuestSettingsPage")),
                                         Level::FullAccess);
}

State AbstractVisitorsTab::noSelection()
{
    if (selectedSourceRows().isEmpty())
        return tr("No users selected");
    return std::nullopt;
}

void AbstractVisitorsTab::createNewVisitorButton()
{
    if (!hasFullPrivilege())
        return;
    toolBar->addToolButton(
        uihelper::Add2, tr("New visitor"), [this] { newVisitor(); }, [] { return State(); });
}

void AbstractVisitorsTab::createEditVisitorButton()
{
    const bool full = hasFullPrivilege();
    toolBar->addToolButton(
        full ? uihelper::Edit : uihelper::View, full ? tr("Edit visitors") : tr("View visitors"),
        [this] { editVisitor(QModelIndex()); },
        [this, full]() -> State {
            if (const State none = noSelection())
                return none;
            if (isSelectedAnonymous())
                return full ? tr("Anonymous guests cannot be edited") : tr("Anonymous guests cannot be viewed");
            if (isMultipleSelected())
                return full ? tr("Only one visitor can be edited at a time")
                            : tr("Only one visitor can be viewed at a time");
            return std::nullopt;
        });
}

void AbstractVisitorsTab::createDeleteVisitorButton()
{
    if (!hasFullPrivilege())
        return;
    toolBar->addToolButton(
        uihelper::Delete2, tr("Mark visitor deleted"), [this] { deleteVisitor(); }, [this] { return noSelection(); });
}

void AbstractVisitorsTab::createRecycleToolButton()
{
    if (!hasFullPrivilege())
        return;
    toolBar->addToolButton(
        uihelper::RecycleCard, tr("Recycle card"), [this] { recycleCard(); },
        [this]() -> State {
            if (!hasCardInSelection())
                return tr("No cards selected");
            return std::nullopt;
        });
}

void AbstractVisitorsTab::createAnonymousPublishCardButton()
{
    if (!hasFullPrivilege())
        return;
    toolBar->addToolButton(
        uihelper::PublishCard, tr("Publish anonymous card"), [this] { publishAnonymousCard(); },
        [this]() -> State {
            if (entityManager->getCount(db::EntityType::GuestType, common::ConstantPredicate::All, Method::Current) < 2)
                return tr("No specific guest type");
            return std::nullopt;
        });
}

AdditionalToolButton* AbstractVisitorsTab::createAdditionalToolButton()
{
    return nullptr;
}

// Operations

void AbstractVisitorsTab::reportFailure(const TaskPtr& task, const QString& text)
{
    const auto error = common::APIException::extractFromExceptionPtr(task->getStoredException());
    if (error && error->first == common::APIException::ResourceNotAvailable.first) {
        onFailedLockHandler()(task);
        return;
    }
    AsyncMessageBox::critical(this, tr("Error"), withFailureReason(text, task));
}

void AbstractVisitorsTab::deleteVisitor()
{
    const QList<int> ids = getSelectedUserIds();
    if (ids.isEmpty())
        return;
    if (ModalMessageBox::ask(this, QMessageBox::Warning, tr("Mark visitor deleted"),
                             tr("Are you sure you want to mark the selected %1 visitor(s) deleted? Movement data will "
                                "not be affected.")
                                 .arg(ids.size()),
                             QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    const auto task =
        usersService->removeGuests(ids, authContext->getCallerContext(), true, ACUHelper::getImmediateUploadCallback());
    // Announced only when the visitors are gone.
    task->onFinished(this, [this](TaskPtr) { emit signalObject()->visitorsDeleted(); });
    task->onFailed(this, [this](TaskPtr failed) { reportFailure(failed, tr("The visitors could not be deleted.")); });
    task->onEnded(this, [this](TaskPtr, bool) { revert(KeepAndReload); });
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

void AbstractVisitorsTab::onActivateClicked()
{
    QList<int> active;
    QList<int> inactive;
    for (const QModelIndex& row : selectedSourceRows()) {
        const int id = row.data(UserIdRole).toInt();
        if (id > 0)
            (row.data(VisitorsTableModel::IsActiveRole).toBool() ? active : inactive) << id;
    }
    if (active.isEmpty() && inactive.isEmpty())
        return;
    if (!active.isEmpty()
        && ModalMessageBox::ask(this, QMessageBox::Warning, tr("Deactivation of users"),
                                tr("Are you sure you want to deactivate the selected users? They location will be "
                                   "reset."),
                                QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    const bool activate = active.isEmpty();
    const auto task =
        usersService->activateUsers(activate ? inactive : active, activate, authContext->getCallerContext(), true,
                                    ACUHelper::getImmediateUploadCallback());
    task->onFailed(this, [this, activate](TaskPtr failed) {
        reportFailure(failed,
                      activate ? tr("The visitors could not be activated.")
                               : tr("The visitors could not be deactivated."));
    });
    task->onEnded(this, [this](TaskPtr, bool) { emit filtersChanged(); });
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

// Rows without a card are left out: the service is asked about real cards only.
void AbstractVisitorsTab::recycleCard()
{
    if (selectedSourceRows().isEmpty())
        return;
    if (ModalMessageBox::ask(this, QMessageBox::Warning, tr("Warning"),
                             tr("Card(s) will be deleted. Are you sure you want to continue?"),
                             QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QList<int> cards = getSelectedCardIDs();
    cards.removeAll(0);
    if (cards.isEmpty())
        return;
    const auto task = monitorService->recycleCards(cards, authContext->getCallerContext(), true,
                                                   ACUHelper::getImmediateUploadCallback());
    task->onFailed(this, [this](TaskPtr failed) { reportFailure(failed, tr("The cards could not be recycled.")); });
    task->onEnded(this, [this](TaskPtr, bool) { emit filtersChanged(); });
    runManaged(*this, task, nullptr, qorb::common::WaitOnExit);
}

void AbstractVisitorsTab::openCardHistory()
{
    const int userId = getSelectedUserId();
    if (userId <= 0)
        return;
    openCardHistoryAfterSaveOrDiscard(
        this, [this](common::ICardHistoryDialog* dialog) { onCardHistoryDialogInitialized(dialog); },
        db::EntityType::User, userId);
}

void AbstractVisitorsTab::onCardHistoryDialogInitialized(common::ICardHistoryDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Card history"));
    window->setModal(true);
    window->exec();
}

void AbstractVisitorsTab::publishAnonymousCard() {}

QList<AbstractVisitorsTab::Ordering> AbstractVisitorsTab::orderingOfColumn(int column, Qt::SortOrder order,
                                                                           const QList<Ordering>& current)
{
    static const QHash<int, QPair<Ordering, Ordering>> byColumn{
        {0, {Ordering::user_userId_Ascending, Ordering::user_userId_Descending}},
        {1, {Ordering::user_displayName_Ascending, Ordering::user_displayName_Descending}},
        {2, {Ordering::user_company_name_Ascending, Ordering::user_company_name_Descending}},
        {4, {Ordering::user_validFrom_Ascending, Ordering::user_validFrom_Descending}},
        {5, {Ordering::user_validTo_Ascending, Ordering::user_validTo_Descending}},
        {6, {Ordering::user_isActive_Ascending, Ordering::user_isActive_Descending}},
        {7, {Ordering::user_cards_formattedNumberData_Ascending, Ordering::user_cards_formattedNumberData_Descending}},
    };
    const auto found = byColumn.constFind(column);
    if (found == byColumn.constEnd())
        return current;
    return {order == Qt::AscendingOrder ? found->first : found->second};
}

common::SubjectPredicate<db::User> AbstractVisitorsTab::conjunction(const common::SubjectPredicate<db::User>& a,
                                                                    const common::SubjectPredicate<db::User>& b)
{
    if (alwaysTrue(a))
        return b;
    if (alwaysTrue(b))
        return a;
    if (!alwaysFalse(a) && !alwaysFalse(b))
        return common::SubjectPredicate<db::User>(
            common::Predicate::makeNode(common::Predicate::NodeKind::And, {a, b}));
    return common::SubjectPredicate<db::User>(common::Predicate(common::ConstantPredicate::AlwaysFalse));
}

void AbstractVisitorsTab::openCardHistoryAfterSaveOrDiscard(TabBase* tab,
                                                            std::function<void(common::ICardHistoryDialog*)> callback,
                                                            db::EntityType type, int id)
{
    const bool runs = tab->doAfterSaveOrDiscard([tab, callback, type, id] {
        UIFactory::openDialog<common::ICardHistoryDialog>(tab, {type, id}, callback);
    });
    if (!runs)
        UIFactory::openedDialogs.removeAll(typeid(common::ICardHistoryDialog));
}

} // namespace sarvik::client::core

template class sarvik::client::FilterBoxBase<sarvik::client::core::AbstractVisitorsTab>;
