/*
 * Shows the card list with its filters, a pager and the actions on the selected cards. The first
 * load brings only the entities that the filters offer. After initialisation each change of
 * filter, sorting or page calls revert(), which leads to reloadData: it builds a CardListFilter
 * from the checked entries and asks the users service for one page of rows. Actions take their
 * cards from getSelectedRows, run as managed tasks and reload on success. The export uses the same
 * filter and sort code as the list, but no page.
 */
#include "users/CardListPageBase.h"

#include "ClientLogging.h"
#include "ui_CardListPageBase.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "text/AsyncMessageBox.h"
#include "helpers/CardHelper.h"
#include "helpers/ImportExportHelper.h"
#include "text/ModalMessageBox.h"
#include "selectors/CodependentFilters.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/CardListTableModel.h"
#include "users/CardAssignmentChanges.h"
#include "models/CheckableEntityModel.h"
#include "models/columns/EnumDescription.h"
#include "pages/FilterBoxBaseImpl.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "ui/UIFactory.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/InfoBar.h"
#include "widgets/SizeableTableView.h"
#include "widgets/SmartToolBar.h"
#include "widgets/TablePager.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/common/ui/ICardHistoryDialog.h"
#include "sarvik/common/ui/ICardQueryDialog.h"
#include "sarvik/common/ui/IExportFormatSelectorDialog.h"
#include "sarvik/common/ui/IPublishCardDialog.h"
#include "sarvik/common/ui/IRecycleDialog.h"
#include "sarvik/common/ui/ISpecialCardsDialog.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/User.h"

#include <QClipboard>
#include <QDebug>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator64>
#include <QRegExpValidator>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QToolButton>

#include <tuple>

namespace sarvik::client {

using common::EntityQueryMethod;
using Level = db::AdminPrivilegeAccessLevel;
using State = std::optional<QString>;

namespace {

// Id of the extra entry for owners in no group or no department. It is an auxiliary id, separate
// from the entity ids, and currentFilter turns it into the -1 that the service understands.
constexpr int NoCardEntry = 0;
// These are columns of tableModel and sections of the table header at once. Moving a column means
// changing them together with the codes in orderingsFor, which are the section plus 10.
constexpr int NumberColumn = 0;
constexpr int KindColumn = 1;
constexpr int FunctionColumn = 2;
constexpr int OwnerColumn = 3;
constexpr int ValidityColumn = 6;
constexpr int TemporaryCardId = uihelper::PublishCard;
constexpr int NewVisitorId = uihelper::Add3;
constexpr int RecycleCardsId = uihelper::RecycleCard;
constexpr int SpecialCardsId = uihelper::Operation43;
constexpr int CardHistoryId = uihelper::Activate2;

// Start of the service's error text when cards are refused because they are replaced at the
// moment; the card numbers follow it. It is compared letter by letter in showRemovalFailure and
// therefore not translated.
const QString ReplacedCardsRefusal =
    QStringLiteral("Argument or data is invalid --- Replaced cards can not be removed, ");

// The values are cast unchecked. That works because the models were filled with the enum values
// themselves as auxiliary ids.
template <typename E>
QList<E> asEnums(const QList<int>& values)
{
    QList<E> result;
    for (const int value : values)
        result << E(value);
    return result;
}

// Highest number the first test card can get. With 169 cards the last one is then 14999999 + 168 =
// 15000167.
constexpr quint64 HighestTestCardStart = 14999999;
constexpr int TestCardCount = 169;

// Users "User<n>" "Test", each with card n of a card type of its own, from
// n = first on; new entities of a manager of their own.
std::shared_ptr<EntityManager> makeTestCards(quint64 first)
{
    const auto manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    manager->setAsOwnerOfEntities(true);
    // A start of 1 gives the numbers 1 to 169.
    for (quint64 number = first; number < first + TestCardCount; ++number) {
        const auto user = manager->create<db::User>();
        user->setFirstName(QStringLiteral("User") + QString::number(number));
        user->setLastName(QStringLiteral("Test"));
        const auto type = manager->create<db::CardType>();
        type->setFunction(db::CardTypeFunction::UserCard);
        type->setKind(db::CardTypeKind::Card);
        const auto card = manager->create<db::Card>();
        card->setNumber(QString::number(number));
        // Each link gets a relation object of its own. gatherTestCards collects these relations
        // beside the users, types and cards; without them the saved cards would have neither type
        // nor owner.
        card->setOrReplaceCardType(type, std::make_shared<db::CardCardTypeRelation>());
        card->setOrReplaceUser(user, std::make_shared<db::CardUserRelation>());
    }
    return manager;
}

} // namespace

// The filter box gets a function instead of a finished shortcut, because neither the form nor the
// models exist yet; serializeImpl is called when the shortcut is needed. The entity manager passed
// to it comes from PageBase, which therefore has to be constructed first.
CardListPageBase::CardListPageBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   std::shared_ptr<common::IUsersAPIService> usersService,
                                   std::shared_ptr<common::IMonitorAPIService> monitorService,
                                   std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                   const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args),
      FilterBoxBase(
          entityManager, db::SavedFilterFilterType::CardList,
          [this] { return common::PageShortcut(typeid(common::ICardListPage), serializeImpl()); }, tr("Cards")),
      ui(new Ui::CardListPageBase), usersService(std::move(usersService)), monitorService(std::move(monitorService)),
      fileDialogHandler(std::move(fileDialogHandler))
{
    // The parameters have been moved from, so the members are checked through this->.
    Q_ASSERT(this->usersService && this->monitorService);
    // Reading the list needs read access only; the actions that change cards ask for more in
    // initToolBar.
    if (!authContext->requirePrivilege(common::Privilege::of<common::ICardListPage>(), Level::ReadAccess))
        setUnauthorized();
    // The filters offer what the first load brought; reloads bring rows only.
    clearEntityManagerOnRevert = false;
    // This brings the first rows. The filter handlers stay silent until the page is initialised,
    // so without this call the table would remain empty until the user changes something.
    connect(signalObject(), &common::details::IPageBaseMeta::initializationFinished, this, [this] { revert(); });
}

CardListPageBase::~CardListPageBase()
{
    // The form object is owned by hand; the widgets it points to are children of the page and go
    // with it.
    delete ui;
}

bool CardListPageBase::mayChange() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::ICardListPage>(), Level::FullAccess);
}

// Not a condition for an action: the answer is passed to the service along with each change of
// cards.
bool CardListPageBase::mayUpload() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IUploadPage>(), Level::FullAccess);
}

// Decides about copying a number from the context menu and about the export button.
bool CardListPageBase::maySeeNumbers() const
{
    return authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers),
                                         Level::FullAccess);
}

// Loading and the query

PageBase::TaskPtr CardListPageBase::loadData()
{
    // Every owner, no other filter: only the entities the filters offer are used.
    CardListFilter everything;
    everything.userIds = {-1};
    everything.accessGroupIds = {-1};
    everything.departmentIds = {-1};
    everything.visitorTypeIds = {-1};
    everything.withFilterData = true;
    const auto task = everything.request(*usersService, authContext->getCallerContext());
    // The rows of this answer are dropped. Its data set goes into entityManager, from which
    // populateFilterModels fills the selectors.
    task->onFinished(this, [this](const common::ProjectionDataResponse<CardListTableModel::Row>& response) {
        entityManager->loadData(response.dataSet_);
    });
    return task;
}

// A sort code is the header section plus 10, negative for descending: section 3, the owner, gives
// 13 or -13. The codes are made in onSortSectionClicked, so a new column needs its pair of cases
// here.
QList<CardListPageBase::Ordering> CardListPageBase::orderingsFor(int sortCode)
{
    switch (sortCode) {
    case 10:
        return {Ordering::card_formattedNumberData_Ascending};
    case -10:
        return {Ordering::card_formattedNumberData_Descending};
    // Card kind and card function: the query is sent without an ordering.
    case 11:
    case -11:
    case 12:
    case -12:
        return {};
    case 13:
        return {Ordering::card_user_displayName_Ascending};
    case -13:
        return {Ordering::card_user_displayName_Descending};
    case 14:
        return {Ordering::card_issuerAdmin_fullName_Ascending};
    case -14:
        return {Ordering::card_issuerAdmin_fullName_Descending};
    case 15:
        return {Ordering::card_user_validFrom_Ascending};
    case -15:
        return {Ordering::card_user_validFrom_Descending};
    case 16:
        return {Ordering::card_user_validTo_Ascending};
    case -16:
        return {Ordering::card_user_validTo_Descending};
    case 17:
        return {Ordering::card_status_state_Ascending};
    case -17:
        return {Ordering::card_status_state_Descending};
    // Any unknown code sorts by card number, ascending.
    default:
        return {Ordering::card_formattedNumberData_Ascending};
    }
}

bool CardListPageBase::isAuxItemChecked(core::CheckableEntityModel* model, int auxId) const
{
    // An entry that the model does not have gives an invalid index and counts as not checked.
    const QModelIndex index = model->indexOfAuxItem(auxId);
    return index.isValid() && model->isChecked(index);
}

// Page and ordering keep their defaults and are set by the caller: reloadData asks for one page,
// the export for every match.
CardListFilter CardListPageBase::currentFilter() const
{
    CardListFilter filter;
    // Visitors are users as well, told apart by the guest flag only, so both selectors feed the
    // same list of ids.
    filter.userIds = usersModel->getCheckedEntityIds() + visitorsModel->getCheckedEntityIds();
    filter.accessGroupIds = accessGroupsModel->getCheckedEntityIds();
    const bool noGroup = isAuxItemChecked(accessGroupsModel, NoCardEntry);
    if (noGroup)
        filter.accessGroupIds << -1;
    // True when nothing restricts the groups or when the extra entry is checked. With groups 4 and
    // 7 checked it is false; with the extra entry too, the ids are 4, 7, -1 and it is true. With
    // nothing checked the ids stay empty and it is true.
    filter.withoutGroup = accessGroupsModel->getCheckedEntityIds().isEmpty() || noGroup;
    filter.departmentIds = departmentsModel->getCheckedEntityIds();
    const bool noDepartment = isAuxItemChecked(departmentsModel, NoCardEntry);
    if (noDepartment)
        filter.departmentIds << -1;
    // Same rule as for the groups above.
    filter.withoutDepartment = departmentsModel->getCheckedEntityIds().isEmpty() || noDepartment;
    filter.visitorTypeIds = visitorTypesModel->getCheckedEntityIds();
    // Functions and card states are auxiliary entries whose ids are the enum values, so they are
    // read with getCheckedAuxItems and not as entity ids.
    filter.cardTypeFunctions = asEnums<db::CardTypeFunction>(cardFunctionsModel->getCheckedAuxItems());
    filter.cardNumber = ui->cardNumberFilter->text();
    filter.cardDisplayFormat =
        common::CardDisplayFormat(settingsCache->getValue(db::SettingsDataKey::DefaultCardDisplayFormat).toInt());
    filter.cardStates = asEnums<db::CardStatusState>(cardStatesModel->getCheckedAuxItems());
    return filter;
}

PageBase::TaskPtr CardListPageBase::reloadData()
{
    // The caller still gets a task to wait for, but no query is sent: during a reset each cleared
    // model would otherwise start one, and before initModels there is no model to take the rows.
    if (filtersResetting || !tableModel)
        return getTaskService()->createNoOpTask();
    CardListFilter filter = currentFilter();
    // Connected once, by the first query, and before getLimit is read below.
    if (!pagerPreferenceBound) {
        pager->connectPreference(QStringLiteral("CardList"));
        pagerPreferenceBound = true;
    }
    // The marks in the header follow the filter being asked for, not the answer, so they change at
    // once and stay even if this query fails or is overtaken.
    tableModel->setFilterMarker(NumberColumn, !filter.cardNumber.isEmpty());
    tableModel->setFilterMarker(FunctionColumn, !filter.cardTypeFunctions.isEmpty());
    tableModel->setFilterMarker(
        OwnerColumn, !usersModel->getCheckedEntityIds().isEmpty() || !filter.withoutDepartment || !filter.withoutGroup);
    tableModel->setFilterMarker(ValidityColumn, !filter.cardStates.isEmpty());

    // The service takes the page size and the page's zero-based number; the
    // pager tells the page's first row. Before the first answer the pager is
    // empty: its first page is asked for, never every card.
    const auto window = pager->getLimit();
    // A page size of 50 and a first row of 100 give (50, 2), the third page. The division needs a
    // page size above zero; initTable sets the minimum to 10.
    const QPair<int, int> limit(window.first, window.second / window.first);
    filter.page = limit;
    filter.ordering = orderingsFor(sortCode);
    const auto task = filter.request(*usersService, authContext->getCallerContext());
    // Each query draws a ticket. If the filter changes twice in quick succession and the first
    // answer arrives last, its ticket is no longer the newest and its rows are dropped instead of
    // replacing the right ones.
    const auto ticket = newestRows.next();
    task->onFinished(this, [this, ticket](const common::ProjectionDataResponse<CardListTableModel::Row>& response) {
        // A newer reload was asked for meanwhile: its rows are the ones to show.
        if (!ticket.isNewest())
            return;
        // The model resets: the same cards are selected again, so that the
        // tool bar follows their new state.
        const QList<int> selected = getSelectedRows().first;
        // The selected ids have to be read before this line, because the reset empties the
        // selection.
        tableModel->setData(response.rows_);
        // The total counts all matching cards, not just the rows of this page; the pager needs it
        // to know how many pages there are.
        pager->setItemCount(response.totalCount_);
        QItemSelection again;
        for (int row = 0; row < tableModel->rowCount(); ++row) {
            const QModelIndex index = tableModel->index(row, 0);
            if (selected.contains(tableModel->indexToId(index))) {
                // The view selects in terms of the proxy, while ids are found by source row, hence
                // the mapping. Cards that are not on the new page drop out of the selection.
                const QModelIndex shown = proxyModel->mapFromSource(index);
                again.select(shown, shown);
            }
        }
        // One index in the first column stands for a card; the Rows flag widens it to the whole
        // row. An empty selection simply clears what was selected.
        ui->tableView->selectionModel()->select(again, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
    return task;
}

// Models and form

void CardListPageBase::initModels()
{
    // All models are children of the page and are deleted with it. tableModel also serves as the
    // sign that the page is set up: reloadData, resetFilters, serializeImpl and getSelectedRows do
    // nothing while it is null.
    usersModel = new core::CheckableEntityModel(entityManager, this);
    accessGroupsModel = new core::CheckableEntityModel(entityManager, this);
    departmentsModel =
        new core::DepartmentUserSelectorModel(entityManager, core::DepartmentUserSelectorModel::Departments, this);
    visitorsModel = new core::CheckableEntityModel(entityManager, this);
    visitorTypesModel = new core::CheckableEntityModel(entityManager, this);
    cardFunctionsModel = new core::CheckableEntityModel(entityManager, this);
    cardStatesModel = new core::CheckableEntityModel(entityManager, this);
    tableModel = new CardListTableModel(settingsCache, adminPreferenceCache, authContext, this);
    proxyModel = new QSortFilterProxyModel(this);
    CodependentFilters::setupUserGroupDepartmentCodepFilters(entityManager, usersModel, departmentsModel,
                                                             accessGroupsModel);
    CodependentFilters::setupVisitorVisitorTypeCodepFilters(entityManager, visitorsModel, visitorTypesModel);
    // Reads the entities from entityManager, so the first load has to be finished by now.
    populateFilterModels();
}

void CardListPageBase::populateFilterModels()
{
    // The cast gives the list one common element type; departmentsModel is a pointer to a derived
    // class, and the type could not be deduced otherwise. Checks are cleared before the entries
    // are replaced.
    for (auto* model : {usersModel, accessGroupsModel, static_cast<core::CheckableEntityModel*>(departmentsModel),
                        visitorsModel, visitorTypesModel, cardFunctionsModel, cardStatesModel})
        model->clearChecked();
    // Users and visitors are the same kind of entity; the flag splits them between the two
    // selectors.
    const auto guests = [this](bool guest) {
        return entityManager->getMany<db::User>(common::Predicate(common::Predicate::Equal, db::User::IsGuest, guest),
                                                EntityQueryMethod::Current);
    };
    usersModel->clearItems();
    usersModel->addEntities(guests(false));
    accessGroupsModel->clearItems();
    accessGroupsModel->addEntities(entityManager->getAll<db::AccessGroup>(EntityQueryMethod::Current));
    accessGroupsModel->addAuxItem({tr("(Users not in groups)")}, NoCardEntry);
    departmentsModel->clearItems();
    departmentsModel->addEntities(entityManager->getAll<db::Department>(EntityQueryMethod::Current));
    departmentsModel->addAuxItem({tr("(Users not in departments)")}, NoCardEntry);
    visitorsModel->clearItems();
    visitorsModel->addEntities(guests(true));
    visitorTypesModel->clearItems();
    visitorTypesModel->addEntities(entityManager->getAll<db::GuestType>(EntityQueryMethod::Current));
    populateCardFunctionModel();
    cardStatesModel->clearItems();
    // The enum value serves as the auxiliary id, which lets currentFilter cast the checked ids
    // back to states.
    for (const db::CardStatusState state : db::getAllCardStatusStateValues())
        cardStatesModel->addAuxItem({core::translatedDescription(state)}, int(state));
}

void CardListPageBase::populateCardFunctionModel()
{
    cardFunctionsModel->clearItems();
    for (const int function : cardFunctionFilterValues())
        cardFunctionsModel->addAuxItem({core::translatedDescription(db::CardTypeFunction(function))}, function);
}

QList<int> CardListPageBase::cardFunctionFilterValues()
{
    // The functions in the order in which the filter offers them. A function that is not in this
    // list cannot be filtered by.
    return {0, 10, 12, 2, 3, 4};
}

void CardListPageBase::initUi(const db::SavedPage& savedPage)
{
    ui->setupUi(this);
    // Digits, dots and commas are accepted: "12.345" passes, "12a" does not. The pattern has to
    // match the empty text too, because QLineEdit emits editingFinished only for acceptable input,
    // and otherwise clearing the field would not reload the list.
    ui->cardNumberFilter->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[\\.,0-9]*"), Qt::CaseSensitive, QRegExp::RegExp), this));
    // The order matters: initTable makes the pager and gives the view its model, the selectors
    // connect to the filter models, and only then is the saved filter applied and the saved
    // sorting restored.
    initTable();
    initFilterSelectors();
    initFilterBox();
    uihelper::setStyleProperty(ui->cardsHeader, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty(ui->cardNumberLabel, "dialog-header", QStringLiteral("h3"), true);

    applyPageFilter(getPageFilter(savedPage));
    uihelper::restoreSorting(ui->tableView, uihelper::getPageTable(savedPage));

    ui->tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView, &QWidget::customContextMenuRequested, this, &CardListPageBase::showCardNumberMenu);
    connect(pager, &TablePager::currentPageChanged, this, &CardListPageBase::onPageChanged);
    uihelper::setStyleProperty({ui->userSelectorWrapper, ui->accessGroupWrapper, ui->visitorSelectorWrapper,
                                ui->visitorTypeSelectorWrapper, ui->departmentWrapper, ui->stateSelectorWrapper,
                                ui->functionSelectorWrapper, ui->cardFilterWrapper},
                               "filter", QStringLiteral("wrapper"));
    InfoBar::createFor<common::ICardListPage>(adminPreferenceCache, mainWindow, layout(), this,
                                              QStringLiteral("default"), 1, 0);
    ensurePolished();
}

void CardListPageBase::initTable()
{
    uihelper::initializeTable(ui->tableView, proxyModel, tableModel, false);
    pager = new TablePager(adminPreferenceCache, this);
    pager->setObjectName(QStringLiteral("pager"));
    // The lower limit also keeps the page size away from zero, by which reloadData divides.
    pager->setMinPageSize(10);
    pager->setMaxPageSize(5000);
    pager->setItemText([](int n) { return tr("%n card(s)", nullptr, n); });
    ui->pagerWrapper->layout()->addWidget(pager);
    ui->tableView->setTableName(QStringLiteral("CardListPage"), {1.0f, 1.0f, 1.0f, 1.5f, 1.5f, 1.0f, 0.7f, 0.7f}, true);
    mainWindow->registerSizeableTable(ui->tableView);
    // The proxy sees the loaded page only. The order across all cards comes from the service
    // through the sort code.
    proxyModel->setSortLocaleAware(true);
    proxyModel->setSortCaseSensitivity(Qt::CaseInsensitive);
    connect(ui->tableView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CardListPageBase::onSortSectionClicked);
}

void CardListPageBase::onSortSectionClicked(int section)
{
    // There is no ordering for these two columns in orderingsFor, so a click on them keeps the
    // previous sort code and asks for no new rows.
    if (section == KindColumn || section == FunctionColumn)
        return;
    // The offset gives the first column a sign: section 0 alone would be the same number for
    // ascending and descending, while 10 and -10 differ.
    const int code = section + 10;
    sortCode = proxyModel->sortOrder() == Qt::AscendingOrder ? code : -code;
    revert();
}

void CardListPageBase::onPageChanged()
{
    // The new page is read from its top; without this the view would keep the scroll position of
    // the page before.
    ui->tableView->scrollToTop();
    revert();
}

QHBoxLayout* CardListPageBase::getToolbarLayout()
{
    return ui->toolBar;
}

// Filters and saved state

core::EntitySelector* CardListPageBase::initSelector(core::CheckableEntityModel* model, const QString& title,
                                                     QFrame* wrapper)
{
    uihelper::setStyleProperty(wrapper, "cardlistpage", QStringLiteral("selector-box"), true);
    // The selector is a child of its wrapper and is deleted with it, so the pointer kept by the
    // page must not be deleted by hand.
    auto* selector = new core::EntitySelector(model, title, core::EntitySelector::NoSelectionList, wrapper);
    wrapper->layout()->addWidget(selector);
    selector->setAsFilter(true);
    // The saved filter checks entries before the first query: that one follows initialisation.
    connect(model, &core::CheckableEntityModel::checkedChanged, this, [this] {
        if (isInitialized())
            revert();
    });
    return selector;
}

void CardListPageBase::initUserSelector()
{
    userSelector = initSelector(usersModel, tr("User"), ui->userSelectorWrapper);
}

void CardListPageBase::initAccessGroupSelector()
{
    accessGroupSelector = initSelector(accessGroupsModel, tr("Access group"), ui->accessGroupWrapper);
}

void CardListPageBase::initDepartmentSelector()
{
    departmentSelector = initSelector(departmentsModel, tr("Department"), ui->departmentWrapper);
}

void CardListPageBase::initCardNumberFilter()
{
    // The query follows when the user presses Enter or leaves the field, not with each key. Like
    // the selectors, the field stays silent until the page is initialised.
    connect(ui->cardNumberFilter, &QLineEdit::editingFinished, this, [this] {
        if (isInitialized())
            revert();
    });
}

void CardListPageBase::initVisitorSelector()
{
    visitorSelector = initSelector(visitorsModel, tr("Visitor"), ui->visitorSelectorWrapper);
}

void CardListPageBase::initVisitorTypeSelector()
{
    visitorTypeSelector = initSelector(visitorTypesModel, tr("Visitor type"), ui->visitorTypeSelectorWrapper);
}

void CardListPageBase::initCardFunctionSelector()
{
    cardFunctionSelector = initSelector(cardFunctionsModel, tr("Card function"), ui->functionSelectorWrapper);
}

void CardListPageBase::initCardStateSelector()
{
    cardStateSelector = initSelector(cardStatesModel, tr("Card state"), ui->stateSelectorWrapper);
}

void CardListPageBase::initFilterSelectors()
{
    initUserSelector();
    initAccessGroupSelector();
    initDepartmentSelector();
    initCardNumberFilter();
    initVisitorSelector();
    initVisitorTypeSelector();
    initCardFunctionSelector();
    initCardStateSelector();
}

// This getter and the ones after it hand the filter box the widgets of the form. They read members
// of ui that setupUi fills, so they may be called only after it has run.
QPushButton* CardListPageBase::getLoadFilterButton()
{
    return ui->manageFiltersButton;
}

QPushButton* CardListPageBase::getSaveFilterButton()
{
    return ui->saveFiltersButton;
}

QPushButton* CardListPageBase::getResetFiltersButton()
{
    return ui->resetFiltersButton;
}

QPushButton* CardListPageBase::getHideFiltersButton()
{
    return ui->hideButton;
}

QFrame* CardListPageBase::getFilterManagementWrapper()
{
    return ui->filterManagementWrapper;
}

QFrame* CardListPageBase::getFilterWrapper()
{
    return ui->filters;
}

CardListPageBase* CardListPageBase::getContext()
{
    return this;
}

// Only the parts present in the filter are applied; a missing part leaves the entries checked as
// they are. Whoever wants exactly the given filter has to clear everything first, as resetFilters
// does.
void CardListPageBase::applyPageFilter(const db::SavedFilterFilter& filter)
{
    if (const auto subjects = filter.getSubjectSelection()) {
        if (const auto users = subjects->getUsers())
            usersModel->setCheckedItemsFromArray(*users);
        if (const auto groups = subjects->getAccessGroups())
            accessGroupsModel->setCheckedItemsFromArray(*groups);
        if (const auto departments = subjects->getDepartments())
            departmentsModel->setCheckedItemsFromArray(*departments);
        if (const auto visitors = subjects->getVisitors())
            visitorsModel->setCheckedItemsFromArray(*visitors);
        if (const auto types = subjects->getVisitorTypes())
            visitorTypesModel->setCheckedItemsFromArray(*types);
    }
    if (const auto cards = filter.getCardSelection()) {
        if (const auto functions = cards->getFunctions())
            cardFunctionsModel->setCheckedItemsFromArray(*functions);
        if (const auto statuses = cards->getStatuses())
            cardStatesModel->setCheckedItemsFromArray(*statuses);
        // Setting the text does not emit editingFinished, so a new number starts no query by
        // itself: resetFilters calls revert() afterwards, and at the start the first query follows
        // initialisation.
        if (const auto number = cards->getNumber())
            ui->cardNumberFilter->setText(*number);
    }
}

// One reset, one query: the models' own reload requests answer nothing meanwhile.
void CardListPageBase::resetFilters(const db::SavedFilterFilter& filter)
{
    if (!tableModel)
        return;
    // The previous value is kept and put back below, so that a reset inside another one does not
    // end the outer one's silence too early.
    const bool wasResetting = std::exchange(filtersResetting, true);
    for (auto* model : {usersModel, accessGroupsModel, static_cast<core::CheckableEntityModel*>(departmentsModel),
                        visitorsModel, visitorTypesModel, cardFunctionsModel, cardStatesModel})
        model->clearChecked();
    ui->cardNumberFilter->clear();
    applyPageFilter(filter);
    // Has to come before revert(): while the flag is set, reloadData answers with a task that does
    // nothing and the list would keep its old rows.
    filtersResetting = wasResetting;
    revert();
}

db::SavedPage CardListPageBase::serializeImpl()
{
    // A page that is not set up yet has no checks to save and gives an empty saved page.
    if (!tableModel || !isInitialized())
        return db::SavedPage(0);
    // No orderer: the arrays keep the models' order.
    const std::function<int(core::EntityModelItem*, core::EntityModelItem*)> inModelOrder;
    db::SavedFilterFilter_SubjectSelection subjects(0);
    // Each selection is stored under its own key, the same ones that applyPageFilter reads. A
    // filter added to one of the two methods has to be added to the other, or it is lost on saving
    // or on loading.
    subjects.setUsers(usersModel->getCheckedItemsInArray(inModelOrder));
    subjects.setVisitors(visitorsModel->getCheckedItemsInArray(inModelOrder));
    subjects.setVisitorTypes(visitorTypesModel->getCheckedItemsInArray(inModelOrder));
    subjects.setAccessGroups(accessGroupsModel->getCheckedItemsInArray(inModelOrder));
    subjects.setDepartments(departmentsModel->getCheckedItemsInArray(inModelOrder));
    db::SavedFilterFilter_CardSelection cards(0);
    cards.setFunctions(cardFunctionsModel->getCheckedItemsInArray(inModelOrder));
    cards.setStatuses(cardStatesModel->getCheckedItemsInArray(inModelOrder));
    cards.setNumber(ui->cardNumberFilter->text());
    db::SavedFilterFilter filter(0);
    filter.setSubjectSelection(subjects);
    filter.setCardSelection(cards);

    db::SavedPage page = uihelper::wrapPageFilter(filter);
    db::SavedComponent_Tables table(0);
    table.setSort({uihelper::serializeSorting(ui->tableView)});
    // The page data already holds the filter, so it is copied, given the table's sorting and put
    // back. Starting from a new component would lose the filter.
    db::SavedComponent state = *page.getPageData();
    state.setTables({table});
    page.setPageData(state);
    return page;
}

// Tool bar and context menu

void CardListPageBase::initToolBar()
{
    cardToolBar = SmartToolBar::SmartToolBarFactory(ui->toolbarWrapper);
    // The view gets a new selection model whenever its model is set, so this pointer is the right
    // one only after initTable.
    QItemSelectionModel* selection = ui->tableView->selectionModel();
    if (mayChange()) {
        // A state function returns the reason why the action is not available, or nothing when it
        // is. Emergency cards are refused for this action only; the other two pass false.
        cardToolBar->addToolButton(
            uihelper::Deactivate, tr("Deactivate"), [this] { deactivate(); }, [this] { return selectionState(true); });
        cardToolBar->addToolButton(
            uihelper::Delete2, tr("Remove"), [this] { deleteCard(); }, [this] { return selectionState(false); });
        cardToolBar->addToolButton(
            uihelper::MarkAsLost2, tr("Mark as lost"), [this] { markLost(); },
            [this] { return selectionState(false); });
        // Qt calls slots in the order of their connection. This one comes before updateToolBar
        // below, so the labels are right by the time the tool bar is updated.
        connect(selection, &QItemSelectionModel::selectionChanged, this, &CardListPageBase::relabelActions);
        cardToolBar->updateToolBar();
    }
    additionalOperationsButton = AdditionalToolButton::createIcon(cardToolBar);
    additionalOperationsButton->addAction(
        CardHistoryId, tr("Card history"), [this] { showCardHistory(); },
        [this]() -> State {
            if (ui->tableView->selectionModel()->selectedRows(0).size() != 1)
                return tr("Not exactly one card selected");
            return std::nullopt;
        },
        [] {});
    // Temporary cards and new visitors depend on the privilege of another page, not on
    // mayChange().
    const auto publishing = common::Privilege::fromKey(QStringLiteral("IPublishCardsPage"));
    if (authContext->requirePrivilege(publishing, Level::FullAccess)) {
        additionalOperationsButton
            ->addAction(
                TemporaryCardId, tr("Temporary card"), [this] { openTemporaryCard(); },
                [this] { return temporaryCardState(); }, [] {})
            ->addAction(
                NewVisitorId, tr("New visitor"), [this] { openNewVisitor(); }, [] { return State(); }, [] {});
    }
    if (mayChange())
        additionalOperationsButton->addAction(
            RecycleCardsId, tr("Recycle cards"), [this] { openRecycleDialog(); }, [] { return State(); }, [] {});
    // Special cards have a privilege of their own, so a user without full access to this page can
    // still be offered them.
    if (authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::PublishJokerCard),
                                      Level::FullAccess))
        additionalOperationsButton->addAction(
            SpecialCardsId, tr("Special cards"), [this] { openSpecialCards(); }, [] { return State(); }, [] {});
    connect(selection, &QItemSelectionModel::selectionChanged, cardToolBar, &SmartToolBar::updateToolBar);

    // The export is tied to the right to see card numbers, the same one that copying a number
    // needs.
    if (maySeeNumbers()) {
        ui->exportButton->show();
        connect(ui->exportButton, &QPushButton::clicked, this, &CardListPageBase::exportCards);
        uihelper::setStyleProperty(ui->exportButton, "iconButton", QStringLiteral("exportButton"), true);
    } else {
        ui->exportButton->hide();
    }
    // Offered to everybody who may open the page, and with any selection.
    addToolButton(
        uihelper::CardQuery, tr("Card query"), [this] { showCardQuery(); }, [] { return State(); }, nullptr, false, {});
}

// The first rule that applies: nothing selected, an unused card, then (for
// the activation) an emergency card.
std::optional<QString> CardListPageBase::selectionState(bool refuseEmergency)
{
    // A single card that breaks a rule refuses the whole selection: two active cards and one
    // unused card give the text about the unused card.
    const QList<QModelIndex> rows = getSelectedRows().second;
    if (rows.isEmpty())
        return tr("No card selected");
    if (std::any_of(rows.cbegin(), rows.cend(), [this](const QModelIndex& row) { return tableModel->isUnused(row); }))
        return tr("Selection contains an unused card");
    if (refuseEmergency && std::any_of(rows.cbegin(), rows.cend(), [this](const QModelIndex& row) {
            return tableModel->isEmergency(row);
        }))
        return tr("Selection contains an emergency card");
    return std::nullopt;
}

// The labels name what a click does: the first selected card decides.
void CardListPageBase::relabelActions()
{
    // With nothing selected the labels stay as they were; selectionState reports the actions as
    // unavailable then.
    const QList<QModelIndex> rows = getSelectedRows().second;
    if (rows.isEmpty())
        return;
    // This has to be the same card that deactivate() and markLost() look at. If they chose
    // differently, a button could say "activate" and deactivate the cards.
    const QModelIndex first = rows.first();
    const bool active = tableModel->isActive(first);
    // The button may be missing, so it is checked before use.
    if (QToolButton* button = cardToolBar->getToolButton(uihelper::Deactivate)) {
        button->setText((active ? tr("Deactivate") : tr("Activate")).toLower());
        uihelper::setStyleProperty(button, "category",
                                   active ? QStringLiteral("deactivate") : QStringLiteral("activate"), true);
    }
    const bool lost = tableModel->isLost(first);
    if (QToolButton* button = cardToolBar->getToolButton(uihelper::MarkAsLost2)) {
        button->setText((lost ? tr("Mark as found") : tr("Mark as lost")).toLower());
        uihelper::setStyleProperty(button, "category",
                                   lost ? QStringLiteral("mark_as_found") : QStringLiteral("mark_as_lost"), true);
    }
}

void CardListPageBase::showCardNumberMenu(const QPoint& position)
{
    // Below the last row there is no index; the mapping keeps it invalid and the text stays empty.
    const QModelIndex index = proxyModel->mapToSource(ui->tableView->indexAt(position));
    QMenu* menu = new QMenu();
    QString text;
    // The number comes from the clicked row, whichever column was clicked.
    if (index.isValid())
        text = tableModel->index(index.row(), NumberColumn).data(Qt::DisplayRole).toString();
    // Takes the first group of at least two digits, with a dot allowed between them, so "12.345"
    // is copied without any text around it. A single digit such as "7" does not match and the
    // whole text is used.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("[0-9]+\\.?[0-9]+")).match(text);
    if (match.hasMatch())
        text = match.captured(0);
    QAction* copy = nullptr;
    // "0" and "-" are not offered for copying. Without the action the menu is empty and exec
    // returns null, which ends the method below.
    if (!text.isEmpty() && text != QLatin1String("0") && text != QLatin1String("-") && maySeeNumbers())
        copy = menu->addAction(tr("Copy card number to clipboard"));
    QAction* chosen = menu->exec(ui->tableView->viewport()->mapToGlobal(position));
    // Deletion waits for the event loop, because the chosen action belongs to the menu and is
    // still compared below.
    menu->deleteLater();
    if (!chosen)
        return;
    if (chosen != copy) {
        qCCritical(lcSarvikClient) << "Something went wrong with the menu...";
        return;
    }
    QGuiApplication::clipboard()->setText(text);
}

QPair<QList<int>, QList<QModelIndex>> CardListPageBase::getSelectedRows()
{
    // The two lists run in parallel: entry i of the first is the id of the card at index i of the
    // second. deleteCard relies on that.
    QPair<QList<int>, QList<QModelIndex>> selected;
    if (!tableModel || !ui->tableView->selectionModel())
        return selected;
    for (const QModelIndex& row : ui->tableView->selectionModel()->selectedRows(0)) {
        // The selection is in the proxy's rows, which sorting can rearrange; indexToId, isActive
        // and the other questions to tableModel need indexes of the source model.
        const QModelIndex source = proxyModel->mapToSource(proxyModel->index(row.row(), 0));
        selected.first << tableModel->indexToId(source);
        selected.second << source;
    }
    return selected;
}

// Actions

void CardListPageBase::runAction(const TaskPtr& task, std::function<void(TaskPtr)> failed)
{
    // The handlers are attached before the task is run. Success reloads the list, so the table
    // shows what the service stored and not a guess; failure goes to the handler of the action and
    // leaves the rows alone.
    task->onFinished(this, [this](TaskPtr) { revert(); });
    task->onFailed(this, std::move(failed));
    // A change is run with WaitOnExit, unlike the mere reading in openTemporaryCard, which is run
    // with CancelOnExit.
    runManaged(*this, task, nullptr, qorb::common::WaitOnExit);
}

void CardListPageBase::deactivate()
{
    const auto selected = getSelectedRows();
    if (selected.first.isEmpty())
        return;
    // All selected cards get the same state, the opposite of the first one's. If the first is
    // active and the second is not, both end up inactive, as the label said.
    const bool activate = !tableModel->isActive(selected.second.first());
    runAction(usersService->activateCards(selected.first, activate, authContext->getCallerContext(), mayUpload(),
                                          ACUHelper::getImmediateUploadCallback()),
              [this](TaskPtr) {
                  AsyncMessageBox::critical(this, tr("Error"), tr("Error activating/deactivating selected cards"));
              });
}

void CardListPageBase::markLost()
{
    const auto selected = getSelectedRows();
    if (selected.first.isEmpty())
        return;
    // As in deactivate(), the first card decides for all.
    const bool lost = !tableModel->isLost(selected.second.first());
    runAction(usersService->markCardsLost(selected.first, lost, authContext->getCallerContext(), mayUpload(),
                                          ACUHelper::getImmediateUploadCallback()),
              [this](TaskPtr) { AsyncMessageBox::critical(this, tr("Error"), tr("Error marking selected cards")); });
}

// Temporary and guest cards go back to the desk; the others are removed.
void CardListPageBase::deleteCard()
{
    const auto selected = getSelectedRows();
    if (selected.first.isEmpty())
        return;
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Warning"),
                               tr("Card(s) will be deleted. Are you sure you want to continue?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes})
        != QMessageBox::Yes)
        return;
    // With a temporary card 5, a guest card 8 and a user card 9 selected, recycled becomes 5, 8
    // and removed becomes 9. Both lists are filled before either request starts, because a reload
    // may change the rows that the indexes point to.
    QList<int> recycled;
    QList<int> removed;
    for (int i = 0; i < selected.first.size(); ++i) {
        const QModelIndex& row = selected.second.at(i);
        (tableModel->isTemporary(row) || tableModel->isGuest(row) ? recycled : removed) << selected.first.at(i);
    }
    const bool upload = mayUpload();
    // The two groups go to different services as separate tasks, so one can succeed while the
    // other fails. Each has its own error handler, and each success reloads the list.
    runAction(monitorService->recycleCards(recycled, authContext->getCallerContext(), upload,
                                           ACUHelper::getImmediateUploadCallback()),
              [this](TaskPtr) { AsyncMessageBox::critical(this, tr("Error"), tr("Error removing selected cards")); });
    runAction(usersService->removeCards(removed, authContext->getCallerContext(), upload,
                                        ACUHelper::getImmediateUploadCallback()),
              [this](TaskPtr failed) { showRemovalFailure(failed); });
}

void CardListPageBase::showRemovalFailure(const TaskPtr& task)
{
    // The error may hold no message of the service at all; the text is then empty and leads to the
    // general message below.
    const auto error = common::APIException::extractFromExceptionPtr(task->getStoredException());
    QString message = error ? error->second : QString();
    if (!message.startsWith(ReplacedCardsRefusal)) {
        AsyncMessageBox::critical(this, tr("Error"), tr("Error removing selected cards"));
        return;
    }
    // What remains is a list of card numbers with commas between them: "1201,1202" gives two
    // lines, each in the display format of the settings.
    message.remove(ReplacedCardsRefusal);
    QString list;
    for (const QString& part : message.split(QLatin1Char(','))) {
        // Blanks around a number do no harm to the conversion; a part that is not a number becomes
        // 0.
        const unsigned long long number = part.toULongLong();
        list += QStringLiteral("\n") + CardHelper::defaultFormattedFromNumber(settingsCache, authContext, number);
    }
    AsyncMessageBox::warning(this, tr("Warning"),
                             tr("Some cards are replaced with a temporary card at the moment, and cannot be removed: "
                                "%1 \nPlease recycle the temporary cards first")
                                 .arg(list));
}

// The generator's texts stay untranslated: it is a developer's tool.
void CardListPageBase::generateTestCards()
{
    if (ModalMessageBox::exec({QMessageBox::Warning,
                               this,
                               QStringLiteral("Say PLS"),
                               QStringLiteral("Ya surely wanna gen lotza cardz?"),
                               QMessageBox::No | QMessageBox::Yes,
                               QMessageBox::No,
                               {{QMessageBox::No, QStringLiteral("Nope")}, {QMessageBox::Yes, QStringLiteral("PLS")}}})
        != QMessageBox::Yes)
        return;
    // Scales a 32-bit random number to the range without a division: the product shifted by 32
    // bits lies between 0 and 14999998, and adding 1 gives 1 to 14999999. A draw of 2147483648,
    // half the range, gives 7500000. The product needs 64 bits, which the type of
    // HighestTestCardStart provides.
    const quint32 drawn = quint32(QRandomGenerator64::global()->generate());
    const auto manager = makeTestCards(((drawn * HighestTestCardStart) >> 32) + 1);
    // The new entities live in a manager of their own, so they never mix with those that the
    // filters of the page use; the list learns of them from the reload after the save.
    runAction(usersService->saveDataForEditUserDialog(CardAssignmentChanges::gatherTestCards(*manager), std::nullopt,
                                                      authContext->getCallerContext(), false, nullptr, false),
              [this](TaskPtr) {
                  AsyncMessageBox::warning(this, QStringLiteral("Error"), QStringLiteral("Generation failed. :("));
              });
}

// Dialogs

void CardListPageBase::showCardHistory()
{
    const auto selected = getSelectedRows();
    if (selected.first.isEmpty())
        return;
    // The dialog is run in the callback, once it has been initialised. No reload follows, since
    // the history is only looked at.
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::ICardHistoryDialog>(
        this, {db::EntityType::Card, selected.first.first()},
        [this](common::ICardHistoryDialog* dialog) { cardHistoryInitialized(dialog); }, "The card history");
}

void CardListPageBase::cardHistoryInitialized(common::ICardHistoryDialog* dialog)
{
    uihelper::runModal(dialog->dialog(), tr("Card history"));
}

void CardListPageBase::showCardQuery()
{
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::ICardQueryDialog>(
        this, {}, [this](common::ICardQueryDialog* dialog) { cardQueryInitialized(dialog); }, "The card query");
}

void CardListPageBase::cardQueryInitialized(common::ICardQueryDialog* dialog)
{
    uihelper::runModal(dialog->dialog(), tr("Card query"));
}

// A temporary card replaces a card of a user who is no visitor.
std::optional<QString> CardListPageBase::temporaryCardState()
{
    // The rules go from the general to the particular, and the first that fails gives the text.
    // The checks on the row need exactly one selected card, so the count comes first.
    const auto selected = getSelectedRows();
    if (selected.first.size() != 1)
        return tr("Not exactly one card selected");
    const QModelIndex row = selected.second.first();
    // The rows hold no owner id, so an empty text in the owner column is what tells that nobody
    // has the card.
    if (tableModel->index(row.row(), OwnerColumn).data().toString().isEmpty())
        return tr("The selected card has no owner");
    if (tableModel->isGuest(row) || tableModel->isTemporary(row))
        return tr("The selected card is not a user card");
    return std::nullopt;
}

// The list's rows carry the owner's name only: the owner comes with the card's own data.
void CardListPageBase::openTemporaryCard()
{
    // The selection is read again and not taken over from temporaryCardState, so the count is
    // checked again too.
    const auto selected = getSelectedRows();
    if (selected.first.size() != 1)
        return;
    const int cardId = selected.first.first();
    const auto task = usersService->getUserForCardQueryDialog(cardId, authContext->getCallerContext());
    task->onFinished(this, [this, cardId](std::shared_ptr<common::DataSet> data) {
        // The card's data is loaded into a separate manager, so that the entities behind the
        // page's filters stay as the first load left them.
        const auto owners = std::make_shared<EntityManager>(nullptr);
        owners->setAsOwnerOfEntities(true);
        owners->loadData(data);
        // A card that is not in the answer gives null here, and the owner below is then null as
        // well.
        const auto card = std::dynamic_pointer_cast<db::Card>(
            owners->getById(db::EntityType::Card, cardId, EntityQueryMethod::Current));
        const auto owner = card ? card->getUser() : nullptr;
        // The list may be older than the answer: a card that has no owner any more opens no
        // dialog.
        if (!owner)
            return;
        const QMap<QString, QVariant> args{{QStringLiteral("userId"), owner->getId()}};
        UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IPublishCardDialog>(
            this, {common::IPublishCardDialog::PublishContext::TemporaryCard, args},
            [this](common::IPublishCardDialog* dialog) {
                // The modal dialog runs an event loop of its own, in which the page can be
                // deleted. The QPointer becomes null then, and calling revert() without this check
                // would use a destroyed object.
                const QPointer<CardListPageBase> alive(this);
                uihelper::runModal(dialog->dialog(), tr("Temporary card"));
                if (alive)
                    revert();
            },
            "The publish card dialog");
    });
    // A failed read is only written to the log; the dialog does not open.
    task->onFailed(this, [](TaskPtr failed) {
        const auto error = common::APIException::extractFromExceptionPtr(failed->getStoredException());
        qCWarning(lcSarvikClient).noquote()
            << "The owner of the card could not be read:" << (error ? error->second : QString());
    });
    runManaged(*this, task, nullptr, qorb::common::CancelOnExit);
}

void CardListPageBase::openNewVisitor()
{
    // No user is passed along, in contrast to the temporary card, because the visitor is yet to be
    // created.
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IPublishCardDialog>(
        this, {common::IPublishCardDialog::PublishContext::NewVisitor, QMap<QString, QVariant>()},
        [this](common::IPublishCardDialog* dialog) {
            // Same guard as for the temporary card: the page may be gone when the dialog closes.
            // The list is reloaded whatever the dialog's result was.
            const QPointer<CardListPageBase> alive(this);
            uihelper::runModal(dialog->dialog(), tr("New visitor"));
            if (alive)
                revert();
        },
        "The publish card dialog");
}

void CardListPageBase::openRecycleDialog()
{
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IRecycleDialog>(
        this, {},
        [this](common::IRecycleDialog* dialog) {
            // The guard is needed here as well, since recycling also happens inside a modal event
            // loop.
            const QPointer<CardListPageBase> alive(this);
            uihelper::runModal(dialog->dialog(), tr("Recycle cards"));
            if (alive)
                revert();
        },
        "The recycle dialog");
}

void CardListPageBase::openSpecialCards()
{
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::ISpecialCardsDialog>(
        this, {QMap<QString, QVariant>()},
        [this](common::ISpecialCardsDialog* dialog) {
            // Guards the reload in the same way after the special cards dialog.
            const QPointer<CardListPageBase> alive(this);
            uihelper::runModal(dialog->dialog(), tr("Special cards"));
            if (alive)
                revert();
        },
        "The special cards dialog");
}

// Export

void CardListPageBase::exportCards()
{
    using Context = common::IExportFormatSelectorDialog::ExportContext;
    // Joining the flags gives a plain number, which has to be converted back to the enum type.
    const auto context = Context(Context::NameFormatField | Context::DateFormatField | Context::CardFormatField
                                 | Context::LanguageField);
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IExportFormatSelectorDialog>(
        this, {false, context},
        [this](common::IExportFormatSelectorDialog* dialog) { exportFormatsDialogInitialized(dialog); },
        "The export format selector");
}

void CardListPageBase::exportFormatsDialogInitialized(common::IExportFormatSelectorDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Export cards"));
    dialog->setMessage(tr("All cards matching the current filter will be exported to an Excel document. Select data "
                          "formatting for the fields."));
    window->setModal(true);
    // Cancelling ends here, before any request is made.
    if (window->exec() != QDialog::Accepted)
        return;
    const common::ExportFormats formats = dialog->getFormat();
    // The filter is read when the dialog has been accepted and leaves the page unset, so the
    // export covers all pages of the list, in the order chosen in the header.
    CardListFilter filter = currentFilter();
    filter.ordering = orderingsFor(sortCode);
    const common::XlsxExportTheme theme{QStringLiteral("Porvane"), QStringLiteral("#5473B5"),
                                        QStringLiteral("Halvek sp. k.")};
    const auto task = filter.exportCards(*usersService, formats, theme, authContext->getCallerContext());
    const QString path = fileDialogHandler->getSaveFileName(this, QStringLiteral("xlsx"), QString());
    // The export goes on in the background while the page stays usable.
    ImportExportHelper::exportToXlsxInBackground(this, taskRegistry, task, path);
}

} // namespace sarvik::client

// The bodies of the template come from FilterBoxBaseImpl.h, which is included above. Instantiating
// it here puts the code for this page into this one source, so others need only the declaration.
template class sarvik::client::FilterBoxBase<sarvik::client::CardListPageBase>;
