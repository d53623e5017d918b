// The visitors tab base through a test plug-in's tab (no screen of the
// program derives it), on a tab page of the plug-in, over 5,000 stored
// visitors: the first page, filters, orderings and pages against what the
// store holds, the plates and card issuers shown, a saved filter restored,
// card recycling, deletion and (de)activation through the buttons with
// their failures, and an operator who may only look.
#include "../calendar/AssignmentTestBed.h"
#include "MessageBoxAnswers.h"
#include "FakePreferenceCache.h"
#include "FakeSettingsCache.h"
#include "ScreenClicks.h"
#include "ScreenFixture.h"
#include "ScreenPicture.h"
#include "StoreSeeding.h"
#include "TestClientPlugin.h"

#include "helpers/uihelper.h"
#include "injection/InjectorHelper.h"
#include "models/CheckableEntityModel.h"
#include "models/VisitorsTableModel.h"
#include "pages/AbstractVisitorsTab.h"
#include "pages/TabPageBase.h"
#include "registration/ProviderProtocol.h"
#include "session/ClientPluginLoader.h"
#include "session/IFilterCacheClientService.h"
#include "session/SessionServiceBundle.h"
#include "ui_AbstractVisitorsTab.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SizeableTableView.h"
#include "widgets/SmartToolBar.h"
#include "widgets/TablePager.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/UsersAPIServiceBase.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/common/ui/ICardHistoryDialog.h"
#include "sarvik/common/ui/IVisitorsTab.h"
#include "sarvik/common/ui/details/ICardHistoryDialogMeta.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardIssuerRelation.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserTruckRelation.h"
#include "sarvik/db/ViewPreferencePreferenceType.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/VisitorCompanyUserRelation.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace sarvik;
using Level = db::AdminPrivilegeAccessLevel;
using Ordering = db::UserQuery::getProjectionForVisitorsOrdering;

namespace visitortab {

// In milliseconds, as QTest::qWaitFor and the QTRY macros take it. It is an upper bound: the waits
// end as soon as their condition holds, so a large value costs time just when a test fails.
constexpr int Patience = 30000;
// The seeding formulas take their products modulo this number. 7919 and 4111 share no factor with
// 5000, so names and plates come out unique; another count has to keep that property, or the
// expected order becomes ambiguous.
constexpr int Visitors = 5000;
// openTab stores this as the page-size preference before the tab is built, and the expected lists
// are cut to the same length.
constexpr int PageRows = 50;
const QString Reader = QStringLiteral("reader");
// The list shows numbers in the system's format; the operator prefers another.
constexpr int SystemFormat = 0;
// It has to differ from SystemFormat. With equal values the first-page test could not tell which
// of the two settings a request took its format from.
constexpr int OperatorFormat = 3;

QString publishingKey()
{
    return common::Privilege::fromKey(QStringLiteral("IPublishCardsPage")).getKey();
}

QString numbersKey()
{
    return common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey();
}

// One seeded visitor as the test expects the store to hold it.
struct Person
{
    // The id in the store. It stays 0 until storeVisitors has persisted the changes, since the
    // final ids are read back after that.
    int id = 0;
    QString name;
    // The same index serves companyIds, so company 1 is Birch and companyIds[1] is its id. Code
    // that looks a name up has to shift by one or handle -1 first.
    int company = -1; // index into the companies, -1 none
    int type = -1; // index into the guest types, -1 none
    bool active = true;
    bool anonymous = false;
    QDateTime validFrom;
    QDateTime validTo;
    // The number, with 0 meaning that the visitor has no card. Tests that take a card away set
    // this back to 0 and clear the issuer, so later expectations follow the store.
    qulonglong card = 0;
    // The stored entity's id, as opposed to the printed number in card. It is needed to fetch or
    // compare the card itself; read it while card is not 0, because recycling leaves it unchanged
    // here.
    int cardId = 0;
    QString issuer; // of the card, as the list names the operator
    QString plate; // of the visitor's vehicle
    // Set by the tests that delete. matches() skips such people, while person() still finds them,
    // so rows can be looked up after a deletion.
    bool removed = false;
};

// The real service, every list request kept; the tab's other calls passed on.
class DeskUsers : public backend::UsersAPIServiceBase
{
public:
    // The arguments of one list request, copied when it is made. The search text is passed on to
    // the real service but not kept here, so the plate filter is checked by its result alone.
    struct Request
    {
        QList<int> types, companies, visitors;
        QString cardNumber;
        // Held as int so that it compares directly with SystemFormat and OperatorFormat.
        int format;
        std::optional<bool> active, anonymous;
        // First the page size, then the page index counted from zero: the pager's page 4 with 50
        // rows arrives as (50, 3).
        std::optional<QPair<int, int>> page;
        QList<Ordering> ordering;
    };

    // In the initialiser list the inner name is the parameter and the outer one the member, so the
    // wrapped service is moved into the member.
    explicit DeskUsers(std::shared_ptr<common::IUsersAPIService> real)
        : UsersAPIServiceBase(client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()),
          real(std::move(real))
    {
    }

    std::shared_ptr<qorb::common::AsyncFunction<
        common::ProjectionDataResponseWithAuxUserItems<db::UserQuery::getProjectionForVisitorsRow>>>
    getDataForVisitorsTab(QList<int> types, QList<int> companies, QList<int> visitors, QString cardNumber, QString text,
                          common::CardDisplayFormat format, std::optional<bool> active, std::optional<bool> anonymous,
                          std::optional<bool> flag, common::CallerContext context, std::optional<QPair<int, int>> page,
                          QList<Ordering> ordering, bool a, bool b) override
    {
        // Recorded before the call is passed on, so the count rises as soon as the tab asks,
        // whether or not an answer comes. reloadAfter relies on this to see that an edit led to a
        // request.
        requests << Request{types, companies, visitors, cardNumber, int(format), active, anonymous, page, ordering};
        return real->getDataForVisitorsTab(types, companies, visitors, cardNumber, text, format, active, anonymous,
                                           flag, context, page, ordering, a, b);
    }
    // Passed on unchanged and not recorded: the activation tests judge by the store's content and
    // by the message boxes.
    std::shared_ptr<qorb::common::AsyncTask>
    activateUsers(QList<int> ids, bool active, common::CallerContext context, bool upload,
                  std::shared_ptr<common::Callback<common::UploadRequestResult>> callback) override
    {
        return real->activateUsers(ids, active, context, upload, callback);
    }
    std::shared_ptr<qorb::common::AsyncTask>
    removeGuests(QList<int> ids, common::CallerContext context, bool upload,
                 std::shared_ptr<common::Callback<common::UploadRequestResult>> callback) override
    {
        return real->removeGuests(ids, context, upload, callback);
    }

    // Grows for as long as this service lives. Since a new DeskUsers is made with each tab, a
    // test's list starts with that tab's own first load.
    QList<Request> requests;

private:
    // The service that does the work. Its refusals reach the tab as they are, which is what the
    // failure tests count on.
    std::shared_ptr<common::IUsersAPIService> real;
};

// The plug-in's tab: id, name, company, guest type, valid from, valid to,
// active, card number, plate and card issuer columns, sorted by the header;
// every button of the base, the pager, a placeholder and its own search
// text.
class DeskTab : public client::core::AbstractVisitorsTab
{
public:
    // The bundle is copied, not moved, into the base: another argument of the same call reads the
    // filter cache from it, and C++ does not fix the order in which the arguments are evaluated.
    // The static saved stands in for a constructor parameter, because the page creates the tab
    // through the factory with empty arguments.
    DeskTab(std::shared_ptr<client::core::SessionServiceBundle> bundle,
            std::shared_ptr<qorb::common::AsyncTaskService> tasks, std::shared_ptr<common::IUsersAPIService> users,
            std::shared_ptr<common::IMonitorAPIService> monitor,
            std::shared_ptr<common::IEntitySignalService> entitySignals,
            std::shared_ptr<common::IAdditionalAPIService> additional, common::ITabPageBase* page)
        : AbstractVisitorsTab(bundle, std::move(tasks), wrap(std::move(users)), std::move(monitor),
                              std::move(entitySignals), std::move(additional), bundle->filterCacheClientService(), page,
                              saved)
    {
    }

    // Static, because it runs while the base's constructor arguments are being built, before any
    // member of this object exists. It leaves the wrapper in desk, where the test finds it after
    // the factory has made the tab.
    static std::shared_ptr<DeskUsers> wrap(std::shared_ptr<common::IUsersAPIService> users)
    {
        desk = std::make_shared<DeskUsers>(std::move(users));
        return desk;
    }

    // What the next tab starts from; the users service of the last tab made.
    static inline db::SavedComponent saved{0};
    // Shared with the tab, and replaced when the next tab is built. A reference to its requests
    // should therefore not be kept across openTab().
    static inline std::shared_ptr<DeskUsers> desk;

    using AbstractVisitorsTab::companiesModel;
    using AbstractVisitorsTab::guestTypesModel;
    using AbstractVisitorsTab::onActivateClicked;
    using AbstractVisitorsTab::openCardHistory;
    using AbstractVisitorsTab::pager;
    using AbstractVisitorsTab::proxyModel;
    using AbstractVisitorsTab::serializeImpl;
    using AbstractVisitorsTab::tableModel;
    using AbstractVisitorsTab::toolBar;
    using AbstractVisitorsTab::ui;
    using AbstractVisitorsTab::updateDepth;
    using AbstractVisitorsTab::usersModel;

    // Counts the request before the base starts it. If the base answered at once,
    // onVisitorsReloaded would otherwise copy the old count, and shown would stay behind asked for
    // good.
    TaskPtr reloadData() override
    {
        ++asked;
        return AbstractVisitorsTab::reloadData();
    }

    // The text the plug-in searches for beside the filters.
    QString extraText;
    // Reloads asked for and shown; only the newest is shown.
    int asked = 0;
    // Set to asked, not increased by one, when a list arrives. If three quick edits take asked
    // from 1 to 4 and just the last answer is shown, one call brings shown to 4 and the tab counts
    // as settled.
    int shown = 0;
    // The number of lists shown so far. settle() needs it because asked and shown are both 0, and
    // thus equal, before the first load has begun.
    int reloads = 0;

protected:
    common::PageShortcut makePageShortcut() override
    {
        return common::PageShortcut(typeid(common::IUsersAndDepartmentsPage), db::SavedPage(0));
    }
    // The view gets its model here, and with it the selection model that initAfterFilters connects
    // to, so this part has to run first.
    void initBeforeFilters() override
    {
        using Row = client::VisitorsTableModel::Row;
        // The position in this list is the column number the tests use: 0 is read for the user id,
        // 1 is the name, 8 the plate and 9 the card issuer. Inserting a column shifts the numbers
        // in the ordering and plate tests.
        tableModel->setColumns({{QStringLiteral("Id"), &Row::getUserId},
                                {QStringLiteral("Name"), &Row::getDisplayName},
                                {QStringLiteral("Company"), &Row::getCompany},
                                {QStringLiteral("Type"), &Row::getGuestTypeId},
                                {QStringLiteral("From"), &Row::getValidFrom},
                                {QStringLiteral("To"), &Row::getValidTo},
                                {QStringLiteral("Active"), &Row::getIsActive},
                                {QStringLiteral("Card"), &Row::getCardNumber},
                                {QStringLiteral("Plate"), &Row::getLicensePlate},
                                {QStringLiteral("Issuer"), &Row::getCardIssuer}});
        proxyModel->setSourceModel(tableModel.get());
        ui->tableView->setModel(proxyModel.get());
        // Whole rows and multiple selection: select() adds one row after another, and the delete,
        // recycle and activation tests work on several visitors at once.
        ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
        ui->tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Qt sorts by the header's current section as soon as sorting is switched on. The header
        // is connected after this line, so that first sort does not reach setOrdering through the
        // connection below.
        ui->tableView->setSortingEnabled(true);
        // The signal also carries the direction, but the lambda takes the column alone. A click on
        // the header, or sortByColumn in a test, thereby becomes a new request instead of a mere
        // local sort.
        connect(ui->tableView->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
                [this](int column) { setOrdering(column); });
        placeholder = new client::PlaceholderTutorial(this);
    }
    void initAfterFilters() override
    {
        // The toolbar has to exist before the create calls below add their buttons to it and
        // before the selection is connected to it.
        toolBar = client::SmartToolBar::SmartToolBarFactory(ui->toolbarWrapper);
        createNewVisitorButton();
        createEditVisitorButton();
        createDeleteVisitorButton();
        createRecycleToolButton();
        createAnonymousPublishCardButton();
        // The selection model belongs to the model set in initBeforeFilters. Calling setModel on
        // the view after this point would give it a new one, and the buttons would no longer
        // follow the selection.
        connect(ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, toolBar,
                &client::SmartToolBar::updateToolBar);
        // openTab() polls the pager pointer before it calls settle(), which reads the pager's
        // count without a null check.
        initTablePager();
    }
    // This and editVisitor do nothing: the tests look at whether the edit button is enabled and
    // why not, and do not press it to edit.
    void newVisitor() override {}
    void editVisitor(const QModelIndex&) override {}
    QString getExtraFilterText() override { return extraText; }
    // Called when a list has arrived; together with reloadData it gives settle() its means to tell
    // a finished tab from one still waiting.
    void onVisitorsReloaded() override
    {
        ++reloads;
        shown = asked;
    }
};

// The plug-in's users page: a tab page holding the visitors tab alone.
class DeskPage : public client::TabPageBase, public common::ITypedPageBase<common::IUsersAndDepartmentsPage>
{
public:
    // The widgets are built here rather than in initUi, so getTabWidget and getToolbarLayout have
    // something to return from the start.
    DeskPage(std::shared_ptr<client::core::SessionServiceBundle> bundle,
             std::shared_ptr<qorb::common::AsyncTaskService> tasks, const QMap<QString, QVariant>& args)
        : TabPageBase(std::move(bundle), std::move(tasks), args)
    {
        auto* layout = new QVBoxLayout(this);
        bar = new QHBoxLayout;
        layout->addLayout(bar);
        tabs = new QTabWidget(this);
        layout->addWidget(tabs);
    }

    // Owned by the page's widgets and null until initTabs has run. A pointer taken from it dies
    // with the page, that is at the next openTab(), init() or cleanupTestCase().
    DeskTab* tab = nullptr;

protected:
    QTabWidget* getTabWidget() const override { return tabs; }
    void initUi(const db::SavedPage&) override {}
    QHBoxLayout* getToolbarLayout() override { return bar; }
    void initTabs(const db::SavedPage&) override
    {
        // The factory picks the class from the plug-in's binding. Had another class been bound to
        // the interface, the cast would yield null and openTab() would report that the tab was not
        // built.
        tab = dynamic_cast<DeskTab*>(client::UIFactory::createTab<common::IVisitorsTab>(this, {}));
    }

private:
    QHBoxLayout* bar = nullptr;
    QTabWidget* tabs = nullptr;
};

// Binds the page and the tab to the program's interfaces, so the test reaches both through the
// same factory as a real plug-in would. The bindings sit in static tables, so they outlast this
// object unless unload() removes them.
class DeskPlugin : public fixtures::TestClientPlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::IClientPlugin)

public:
    DeskPlugin() : TestClientPlugin(QStringLiteral("Visitor desk")) {}
    void load()
    {
        using namespace client::registration;
        bindPage<common::IUsersAndDepartmentsPage, DeskPage, qorb::common::AsyncTaskService>();
        // The services are listed in the order of DeskTab's constructor parameters after the
        // bundle and the task service. A change to that constructor has to be matched here.
        bindTab<common::IVisitorsTab, DeskTab, Proxy<common::IUsersAPIService>, Proxy<common::IMonitorAPIService>,
                Proxy<common::IEntitySignalService>, Proxy<common::IAdditionalAPIService>>();
    }
    // Has to erase exactly what load() bound; a binding added there needs its counterpart here.
    void unload() override
    {
        client::UIFactory::pageBindings.erase(typeid(common::IUsersAndDepartmentsPage));
        client::UIFactory::tabBindings.erase(typeid(common::IVisitorsTab));
    }
};

// Takes the place of the real card history dialog, so the test can read the arguments the tab
// passed. The hook called for an opened dialog is the static member seen.
class CardHistory : public caltest::StandInDialog<common::ICardHistoryDialog, common::details::ICardHistoryDialogMeta>
{
public:
    using StandInDialog::StandInDialog;
};

using Edit = std::function<void(DeskTab&)>;
using Match = std::function<bool(const Person&)>;
using Key = std::function<QString(const Person&)>;

} // namespace visitortab

using namespace visitortab;
// QTest keeps data columns in QVariants, so these function types have to be known to the meta-type
// system. The macros stand outside the namespace, as Qt requires, and work because the three
// signatures differ; two aliases of one type would define the same specialisation twice.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Match)
Q_DECLARE_METATYPE(Key)

class VisitorsTabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    // Qt Test runs the slots in the order declared here, and they share one store. The tests that
    // count 5,000 visitors or three companies come before those that delete visitors or add a
    // company; moving one behind them breaks its numbers.
    void thePluginsTabShowsTheFirstPage();
    void filtersListTheStoresMatches_data();
    void filtersListTheStoresMatches();
    void eachColumnOrdersTheList_data();
    void eachColumnOrdersTheList();
    void thePlatesAndTheCardIssuersAreShown();
    void thePagerAsksForThePageShown();
    void aSavedFilterComesBack();
    void aNewCompanyReachesTheSelectorsKeepingTheChecks();
    void theEditButtonSaysWhyItCannotEdit_data();
    void theEditButtonSaysWhyItCannotEdit();
    void theCardHistoryOfTheFirstSelectedVisitorOpens();
    void recyclingSendsOnlyRealCards();
    void aVanishedCardFailsTheRecyclingAndChangesNothing();
    void deletingRemovesTheVisitorsAndAnnouncesIt();
    void aVisitorRemovedMeanwhileFailsTheDeletion();
    void activationFollowsTheSelection();
    void aRefusedActivationChangesNothing();
    void anOperatorWhoMayOnlyLookGetsNoChangingButton();

private:
    void storeVisitors();
    // Closes the page of the call before, so one tab exists at a time, and returns null when the
    // new one does not come to rest. Callers check the pointer before using it.
    DeskTab* openTab(const db::SavedComponent& saved = db::SavedComponent(0));
    bool settle(DeskTab& tab);
    bool reloadAfter(DeskTab& tab, const std::function<void()>& edit);
    QList<Person> matches(const Match& match) const;
    static QList<int> shownIds(DeskTab& tab);
    static QList<int> idsOf(const QList<Person>& people);
    // The order of the ids counts: the rows are selected one by one in that order, and some
    // buttons and the card history go by the first.
    void select(DeskTab& tab, const QList<int>& userIds);
    bool click(DeskTab& tab, int button);
    // Returns the entry itself, not a copy, so tests can write a change they made in the store
    // back into the expectations.
    Person& person(int id);
    QList<int> storedActiveIds();

    // Card numbers are served, searched and ordered by only for who may see them.
    fixtures::ScreenFixture screens{
        {{publishingKey(), int(Level::FullAccess)}, {numbersKey(), int(Level::FullAccess)}}};
    DeskPlugin plugin;
    // In seeding order, not name order. It is the expected content of the store, so a test that
    // changes visitors has to update it, or later tests compare with a stale picture.
    QList<Person> people;
    // Indexed like Person::company for the three seeded companies; the test that adds a fourth
    // appends its id at the end.
    QList<int> companyIds;
    QList<int> typeIds;
    // Declared after the fixture and the plug-in, so it is destroyed before them; cleanupTestCase
    // nevertheless releases it earlier, ahead of stopping the fixture.
    std::unique_ptr<DeskPage> page;
    // Addresses used as identities and not dereferenced. They tell openTab() which caches have had
    // their initialize() call.
    QSet<void*> startedCaches;
};

// Registers the plug-in once for all tests, and seeds once because storing thousands of visitors
// for each data row would be slow. The tests therefore build on one another's changes to the
// store.
void VisitorsTabTest::initTestCase()
{
    screens.start();
    // A failed check or a skip inside start() leaves that function alone, not this one, so the
    // result has to be asked for before the store is used.
    if (!screens.isStarted())
        return;
    // Read access to publishing, and no right to see card numbers. The two tests for an operator
    // who may only look sign in with this account.
    screens.addOperator(Reader, {{publishingKey(), int(Level::ReadAccess)}});
    screens.actAs(screens.clerk);
    plugin.load();
    client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>()->registerPlugin(&plugin);
    storeVisitors();
}

// The order matters: first the tab, then the static reference to its users service, which would
// otherwise live on to the end of the program, then the bindings, and the fixture last.
void VisitorsTabTest::cleanupTestCase()
{
    page.reset();
    DeskTab::desk.reset();
    plugin.unload();
    screens.stop();
}

// Qt Test calls this before each test function and again for each data row. It closes the last tab
// before switching the operator, and brings the clerk back after a test that signed in as the
// reader.
void VisitorsTabTest::init()
{
    page.reset();
    screens.actAs(screens.clerk);
    DeskTab::saved = db::SavedComponent(0);
}

// Names out of id order; three companies and two guest types (and visitors
// of none); every fifth inactive, every tenth anonymous; every other one
// with a card, handed out by an operator with a full name or by one with a
// log-in name only; every third with a vehicle, plates out of name order.
void VisitorsTabTest::storeVisitors()
{
    // Collects the new entities and relations; nothing is stored until persist() below.
    fixtures::StoreChanges changes(screens.store());
    QList<std::shared_ptr<db::Entity>> companies, types, issuers;
    for (const auto& [login, fullName] : {qMakePair(QStringLiteral("ida"), QStringLiteral("Ida Issuer")),
                                          qMakePair(QStringLiteral("frontdesk"), QString())}) {
        auto issuer = changes.create<db::Administrator>();
        issuer->setUsername(login);
        // For the second operator this is empty, which is the case where the list has to fall back
        // on the log-in name.
        issuer->setFullName(fullName);
        issuer->setPasswordHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
        issuers << issuer;
    }
    for (const QString& name : {QStringLiteral("Acme"), QStringLiteral("Birch"), QStringLiteral("Cobalt")}) {
        auto company = changes.create<db::VisitorCompany>();
        company->setName(name);
        companies << company;
    }
    for (const QString& name : {QStringLiteral("Contractor"), QStringLiteral("Guest")}) {
        auto type = changes.create<db::GuestType>();
        type->setName(name);
        types << type;
    }
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    QList<std::shared_ptr<db::Entity>> users, cards;
    // Traced for i = 6: 6 * 7919 = 47514, modulo 5000 gives "Visitor 2514"; 6 % 4 - 1 = 1 is
    // Birch; 6 % 3 - 1 = -1 means no guest type; the visitor is active and named; the card is
    // 700006; 6 % 4 / 2 = 1 makes frontdesk its issuer; and 6 % 3 is not 1, so there is no
    // vehicle.
    for (int i = 0; i < Visitors; ++i) {
        Person p;
        // The number is padded to four digits so that comparing names as text gives the numeric
        // order. The largest product, 4999 * 7919, still fits an int.
        p.name = QStringLiteral("Visitor %1").arg((i * 7919) % Visitors, 4, 10, QLatin1Char('0'));
        p.company = i % 4 - 1;
        p.type = i % 3 - 1;
        p.active = i % 5 != 0;
        // These have an odd i and cards go to even ones, so no seeded anonymous visitor holds a
        // card.
        p.anonymous = i % 10 == 3;
        p.validFrom = start.addDays(i % 97);
        // The start is at most 96 days after the base day and the end at least 200, so each range
        // runs forward. The cycles also make many ties: 52 visitors share the first start day,
        // more than fill one page.
        p.validTo = start.addDays(200 + i % 89);
        auto user = changes.create<db::User>();
        user->setDisplayName(p.name);
        user->setIsGuest(true);
        user->setIsActive(p.active);
        user->setIsAnonymous(p.anonymous);
        user->setValidFrom(p.validFrom);
        user->setValidTo(p.validTo);
        users << user;
        if (p.company >= 0)
            changes.link(std::make_shared<db::VisitorCompanyUserRelation>(), companies[p.company]->getId(),
                         user->getId());
        if (p.type >= 0)
            changes.link(std::make_shared<db::GuestTypeUsersRelation>(), types[p.type]->getId(), user->getId());
        if (i % 2 == 0) {
            p.card = 700000 + qulonglong(i);
            auto card = changes.create<db::Card>();
            card->setNumber(QString::number(p.card));
            // The visitor's id comes first here although the relation's name puts the card first;
            // the recycling tests read the relation from the visitor's side.
            changes.link(std::make_shared<db::CardUserRelation>(), user->getId(), card->getId());
            // i is even at this point, so i % 4 is 0 or 2 and the halves are 0 and 1: card holders
            // alternate between the two issuers.
            const int issuer = i % 4 / 2;
            p.issuer = issuer == 0 ? QStringLiteral("Ida Issuer") : QStringLiteral("frontdesk");
            changes.link(std::make_shared<db::CardIssuerRelation>(), card->getId(), issuers[issuer]->getId());
            cards << card;
        } else {
            // Keeps cards and users in step, so that index i means the same visitor in both lists
            // after persisting.
            cards << nullptr;
        }
        if (i % 3 == 1) {
            // Another multiplier than for the names, so plate order and name order disagree: i = 1
            // gets PL4111 and i = 4 gets PL1444. A list still sorted by name would not pass the
            // plate orderings.
            p.plate = QStringLiteral("PL%1").arg((i * 4111) % Visitors, 4, 10, QLatin1Char('0'));
            auto vehicle = changes.create<db::Truck_Truck>();
            vehicle->setLicensePlate(p.plate);
            vehicle->setIsGuest(true);
            changes.link(std::make_shared<db::UserTruckRelation>(), user->getId(), vehicle->getId());
        }
        people << p;
    }
    // One write for all the changes. The lookups below have to come after it, as the ids in the
    // store are asked for through stored() and not taken from the entities made above.
    changes.persist();
    for (int i = 0; i < Visitors; ++i) {
        people[i].id = changes.stored(users[i]);
        if (cards[i])
            people[i].cardId = changes.stored(cards[i]);
    }
    for (const auto& company : companies)
        companyIds << changes.stored(company);
    for (const auto& type : types)
        typeIds << changes.stored(type);
}

// Prepares services, settings and preferences first and builds the page last, because the tab
// reads them while it is set up. Setting a preference after the page exists would come too late
// for the first request.
DeskTab* VisitorsTabTest::openTab(const db::SavedComponent& saved)
{
    screens.renewServices();
    // The program starts each session's filter cache once.
    const auto cache = screens.bundle()->filterCacheClientService();
    // Tests may get the same cache again, for instance when the session has not changed, and then
    // the call must not be repeated.
    if (!startedCaches.contains(cache.get())) {
        startedCaches.insert(cache.get());
        cache->initialize();
    }
    screens.settings().values.insert(db::SettingsDataKey::DefaultCardDisplayFormat, SystemFormat);
    screens.preferences().setCardDisplayFormat(OperatorFormat);
    // Preferences are stored as text. The name is that of the base class, not of DeskTab, since
    // the page size is looked up under it.
    screens.preferences().setViewPreference(QStringLiteral("AbstractVisitorsTab"),
                                            db::ViewPreferencePreferenceType::PageSize, QString::number(PageRows));
    DeskTab::saved = saved;
    // The old page was released by init() or is replaced here. A page of another class gives null,
    // for instance if the plug-in's binding was lost.
    page.reset(dynamic_cast<DeskPage*>(screens.page<common::IUsersAndDepartmentsPage>()));
    if (!page)
        return nullptr;
    page->resize(1200, 900);
    page->show();
    page->initialize(db::SavedPage(0));
    // The tests go on only when the tab exists, its pager exists and the first load has settled.
    // The checks stand in this order because settle() uses both pointers.
    if (!QTest::qWaitFor([&] { return page->tab && page->tab->pager && settle(*page->tab); }, Patience)) {
        qWarning() << "The tab did not settle; built:" << bool(page->tab)
                   << "page initialised:" << page->isInitialized();
        return nullptr;
    }
    return page->tab;
}

// Every request answered, no task left and the pager's count in.
bool VisitorsTabTest::settle(DeskTab& tab)
{
    return QTest::qWaitFor(
        [&] {
            // The conditions close different gaps: a list still on its way, another task still
            // running, a filter update still open, a tab that has loaded nothing yet, and a pager
            // that has not taken over the new total.
            return tab.shown == tab.asked && !tab.getHasPendingManagedTask() && tab.updateDepth == 0 && tab.reloads > 0
                && tab.pager->getItemCount() == tab.tableModel->getTotalCount();
        },
        Patience);
}

// The edit sends a request; then everything settles.
bool VisitorsTabTest::reloadAfter(DeskTab& tab, const std::function<void()>& edit)
{
    // Read before the edit, since the edit may send its request at once. Reading it afterwards
    // would make the wait below look for a second request that does not come.
    const int sent = DeskTab::desk->requests.size();
    edit();
    // An edit that sends nothing runs into the time limit and gives false. One that sends several,
    // such as two checks in a row, passes after the last of them has been shown.
    return QTest::qWaitFor([&] { return DeskTab::desk->requests.size() > sent; }, Patience) && settle(tab);
}

// The visitors the store holds now that pass, in name order.
QList<Person> VisitorsTabTest::matches(const Match& match) const
{
    QList<Person> found;
    for (const Person& p : people) {
        if (!p.removed && match(p))
            found << p;
    }
    // By name, because that is the order the tab asks for when no column has been chosen.
    std::sort(found.begin(), found.end(), [](const Person& a, const Person& b) { return a.name < b.name; });
    return found;
}

// Reads the source model, not the proxy, so a sort done in the proxy could not hide a wrong order
// in the rows received.
QList<int> VisitorsTabTest::shownIds(DeskTab& tab)
{
    QList<int> ids;
    for (int row = 0; row < tab.tableModel->rowCount(); ++row)
        ids << tab.tableModel->index(row, 0).data(DeskTab::UserIdRole).toInt();
    return ids;
}

QList<int> VisitorsTabTest::idsOf(const QList<Person>& people)
{
    QList<int> ids;
    for (const Person& p : people)
        ids << p.id;
    return ids;
}

// Works on the proxy's indexes, since those are what the view's selection model accepts. Ids that
// are not on the page shown are passed over silently.
void VisitorsTabTest::select(DeskTab& tab, const QList<int>& userIds)
{
    QItemSelectionModel* selection = tab.getTableView()->selectionModel();
    // Starts from nothing, so that the first id given is also the first one selected.
    selection->clear();
    for (const int id : userIds) {
        for (int row = 0; row < tab.proxyModel->rowCount(); ++row) {
            const QModelIndex index = tab.proxyModel->index(row, 0);
            if (index.data(DeskTab::UserIdRole).toInt() == id)
                selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
}

// A missing or disabled button gives false at once instead of a long wait. The failure tests use
// it too, so the tab is expected to reload even after an operation was refused.
bool VisitorsTabTest::click(DeskTab& tab, int button)
{
    QToolButton* tool = tab.toolBar->getToolButton(button);
    if (!tool || !tool->isEnabled())
        return false;
    return reloadAfter(tab, [tool] { QTest::mouseClick(tool, Qt::LeftButton); });
}

// The id must be one of the seeded visitors: the result of the search is dereferenced without a
// check. It runs through the list from the front, which is fast enough for a page of rows.
Person& VisitorsTabTest::person(int id)
{
    return *std::find_if(people.begin(), people.end(), [id](const Person& p) { return p.id == id; });
}

// Covers the guests of the whole store, not just the page, so a change to a visitor nobody
// selected shows up as well. Operators' own user entries are left out by the guest flag.
QList<int> VisitorsTabTest::storedActiveIds()
{
    QList<int> ids;
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getIsGuest() && user->getIsActive())
            ids << user->getId();
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void VisitorsTabTest::thePluginsTabShowsTheFirstPage()
{
    DeskTab* tab = openTab();
    QVERIFY(tab);
    QCOMPARE(tab->objectName(), QStringLiteral("sarvik__client__core__AbstractVisitorsTab"));
    QCOMPARE(tab->getName(), QStringLiteral("Visitors"));
    for (const char* name : {"filterManagementWrapper", "filterWrapper", "statusFilterComboBox", "cardNumberFilter",
                             "anonymousFilterComboBox", "companySelectorWrapper", "pagerWrapper"})
        QVERIFY2(tab->findChild<QWidget*>(QString::fromLatin1(name)), name);
    // The names were made out of id order, so a page that came sorted by id would fail here.
    QCOMPARE(shownIds(*tab), idsOf(matches([](const Person&) { return true; }).mid(0, PageRows)));
    QCOMPARE(tab->pager->getItemCount(), Visitors);
    // Anonymous visitors are never offered for checking.
    QCOMPARE(tab->usersModel->rowCount(), int(matches([](const Person& p) { return !p.anonymous; }).size()));
    QCOMPARE(tab->companiesModel->rowCount(), 3);
    QCOMPARE(tab->guestTypesModel->rowCount(), 2);
    // The first load and the reload after it: pages of the pager's size, by
    // name, card numbers in the system's format (the list shows them so),
    // never the operator's.
    const auto& requests = DeskTab::desk->requests;
    QVERIFY(requests.size() >= 2);
    for (const auto& request : requests)
        QCOMPARE(request.format, SystemFormat);
    // The last request is the one whose answer is shown; its page is the pager's size and index 0.
    QCOMPARE(requests.last().page, (std::optional<QPair<int, int>>(qMakePair(PageRows, 0))));
    QCOMPARE(requests.last().ordering, QList<Ordering>{Ordering::user_displayName_Ascending});
}

void VisitorsTabTest::filtersListTheStoresMatches_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Match>("match");
    // The rows run after this function has returned, so the edits hold copies of this helper.
    // Capturing it by reference would leave them with a dead local.
    const auto check = [](client::core::CheckableEntityModel* model, const QString& text) {
        model->setChecked(fixtures::findRow(model, text), true);
    };
    QTest::newRow("a company") << Edit([check](DeskTab& t) { check(t.companiesModel, QStringLiteral("Birch")); })
                               << Match([](const Person& p) { return p.company == 1; });
    QTest::newRow("a guest type") << Edit([check](DeskTab& t) { check(t.guestTypesModel, QStringLiteral("Guest")); })
                                  << Match([](const Person& p) { return p.type == 1; });
    QTest::newRow("company and type") << Edit([check](DeskTab& t) {
        check(t.companiesModel, QStringLiteral("Acme"));
        check(t.guestTypesModel, QStringLiteral("Contractor"));
    }) << Match([](const Person& p) { return p.company == 0 && p.type == 0; });
    // In this box index 1 stands for active and 2 for inactive, and index 1 in the next box for
    // anonymous visitors.
    QTest::newRow("inactive only") << Edit([](DeskTab& t) { t.ui->statusFilterComboBox->setCurrentIndex(2); })
                                   << Match([](const Person& p) { return !p.active; });
    QTest::newRow("active only") << Edit([](DeskTab& t) { t.ui->statusFilterComboBox->setCurrentIndex(1); })
                                 << Match([](const Person& p) { return p.active; });
    QTest::newRow("anonymous only") << Edit([](DeskTab& t) { t.ui->anonymousFilterComboBox->setCurrentIndex(1); })
                                    << Match([](const Person& p) { return p.anonymous; });
    // The text field's filter is applied on Return. The numbers 700120 to 700128 match, five of
    // them, because cards exist for even i alone.
    QTest::newRow("part of a card number") << Edit([](DeskTab& t) {
        QTest::keyClicks(t.ui->cardNumberFilter, QStringLiteral("70012"));
        QTest::keyClick(t.ui->cardNumberFilter, Qt::Key_Return);
    }) << Match([](const Person& p) { return p.card && QString::number(p.card).contains(QStringLiteral("70012")); });
    // The plug-in's text reaches the plates, in any case.
    QTest::newRow("part of a plate") << Edit([](DeskTab& t) {
        // Setting the text tells the tab nothing, so the signal has to be sent by hand to make it
        // ask again.
        t.extraText = QStringLiteral("pl012");
        emit t.filtersChanged();
    }) << Match([](const Person& p) { return p.plate.contains(QStringLiteral("PL012")); });
}

void VisitorsTabTest::filtersListTheStoresMatches()
{
    QFETCH(Edit, edit);
    QFETCH(Match, match);
    DeskTab* tab = openTab();
    QVERIFY(tab);
    QVERIFY(reloadAfter(*tab, [&] { edit(*tab); }));
    const QList<Person> expected = matches(match);
    // Guards against a row whose condition matches nobody: an empty list would equal an empty
    // expectation and prove nothing.
    QVERIFY(!expected.isEmpty());
    // The pager counts all matches while the table holds one page: of the 1,250 Birch visitors the
    // first 50 are compared by id.
    QCOMPARE(tab->pager->getItemCount(), int(expected.size()));
    QCOMPARE(shownIds(*tab), idsOf(expected.mid(0, PageRows)));
}

void VisitorsTabTest::eachColumnOrdersTheList_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<Key>("key");
    // Padded to eight digits, because the keys are compared as text and "10" would otherwise come
    // before "9".
    const Key id = [](const Person& p) { return QStringLiteral("%1").arg(p.id, 8, 10, QLatin1Char('0')); };
    const Key name = [](const Person& p) { return p.name; };
    // The first entry is for visitors without a company, whose index is -1; the empty name puts
    // them first when ascending.
    const QStringList companies{QString(), QStringLiteral("Acme"), QStringLiteral("Birch"), QStringLiteral("Cobalt")};
    const Key company = [companies](const Person& p) { return companies.at(p.company + 1); };
    const Key from = [](const Person& p) { return p.validFrom.toString(Qt::ISODate); };
    const Key to = [](const Person& p) { return p.validTo.toString(Qt::ISODate); };
    const Key active = [](const Person& p) { return QString::number(int(p.active)); };
    // The seeded numbers have six digits without exception, so their text order is also their
    // numeric order. Visitors without a card get the empty key and come last when descending.
    const Key card = [](const Person& p) { return p.card ? QString::number(p.card) : QString(); };
    const Key plate = [](const Person& p) { return p.plate; };
    QTest::newRow("id") << 0 << true << id;
    QTest::newRow("name") << 1 << true << name;
    QTest::newRow("name, descending") << 1 << false << name;
    QTest::newRow("company") << 2 << true << company;
    QTest::newRow("company, descending") << 2 << false << company;
    // The direction given in this row and in the card issuer row has no effect on the expectation,
    // since the test sorts nothing for those two columns.
    QTest::newRow("guest type keeps the name order") << 3 << false << name;
    QTest::newRow("valid from") << 4 << true << from;
    QTest::newRow("valid to, descending") << 5 << false << to;
    QTest::newRow("active") << 6 << true << active;
    QTest::newRow("card number, descending") << 7 << false << card;
    QTest::newRow("plate") << 8 << true << plate;
    QTest::newRow("plate, descending") << 8 << false << plate;
    QTest::newRow("card issuer keeps the name order") << 9 << false << name;
}

// The page's keys are the first of all visitors' keys in that order (ties
// in any order).
void VisitorsTabTest::eachColumnOrdersTheList()
{
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(Key, key);
    DeskTab* tab = openTab();
    QVERIFY(tab);
    // Columns 3 and 9 also have to send a request; they just ask for no order of their own.
    QVERIFY(reloadAfter(*tab, [&] {
        tab->getTableView()->sortByColumn(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }));
    QStringList expected;
    for (const Person& p : matches([](const Person&) { return true; }))
        expected << key(p);
    // Columns 3 and 9 order nothing on the server: the page stays the first by name.
    const bool ordered = column != 3 && column != 9;
    // The keys arrive in name order from matches(), which is already the expectation for the
    // unordered columns.
    if (ordered)
        std::stable_sort(expected.begin(), expected.end());
    if (ordered && !ascending)
        std::reverse(expected.begin(), expected.end());
    // Keys are compared instead of ids, because the store may return visitors with equal keys in
    // any sequence. Of the 52 with the earliest start day, for example, any 50 are a right first
    // page.
    QStringList shown;
    for (const int id : shownIds(*tab))
        shown << key(person(id));
    QCOMPARE(shown, expected.mid(0, PageRows));
}

// Visitors without a vehicle or a card show neither; the operator without
// a full name is named by the log-in name.
void VisitorsTabTest::thePlatesAndTheCardIssuersAreShown()
{
    DeskTab* tab = openTab();
    QVERIFY(tab);
    // The header then tells the order the page was read in, for the picture.
    QVERIFY(reloadAfter(*tab, [&] { tab->getTableView()->sortByColumn(1, Qt::AscendingOrder); }));
    QStringList shown, expected;
    QSet<QString> issuers;
    for (int row = 0; row < tab->tableModel->rowCount(); ++row) {
        const Person& p = person(tab->tableModel->index(row, 0).data(DeskTab::UserIdRole).toInt());
        // Plate and issuer are joined into one text per row, so a value that slipped to the
        // neighbouring row or column shows in the comparison.
        shown << tab->tableModel->index(row, 8).data().toString() + QLatin1Char('|')
                + tab->tableModel->index(row, 9).data().toString();
        expected << p.plate + QLatin1Char('|') + p.issuer;
        issuers << p.issuer;
    }
    // Checks first that the page holds a visitor without a card and cards of both issuers, so the
    // comparison after it really covers the three cases.
    QCOMPARE(issuers, (QSet<QString>{QString(), QStringLiteral("Ida Issuer"), QStringLiteral("frontdesk")}));
    QCOMPARE(shown, expected);
    takeScreenPicture(page.get(), QStringLiteral("visitors-tab"));
}

void VisitorsTabTest::thePagerAsksForThePageShown()
{
    DeskTab* tab = openTab();
    QVERIFY(tab);
    QCOMPARE(tab->pager->getCurrentPageSize(), PageRows);
    // The pager counts from 1 and the request from 0: page 4 skips 3 * 50 = 150 visitors and shows
    // the 151st to the 200th by name.
    QVERIFY(reloadAfter(*tab, [&] { tab->pager->setCurrentPage(4); }));
    const QList<Person> all = matches([](const Person&) { return true; });
    QCOMPARE(shownIds(*tab), idsOf(all.mid(3 * PageRows, PageRows)));
    QCOMPARE(DeskTab::desk->requests.last().page, (std::optional<QPair<int, int>>(qMakePair(PageRows, 3))));
    QCOMPARE(tab->pager->getItemCount(), Visitors);
}

void VisitorsTabTest::aSavedFilterComesBack()
{
    db::SavedComponent saved(0);
    {
        // The pointer lives in this block because the second openTab() destroys the tab it refers
        // to; just the serialized state is carried over.
        DeskTab* tab = openTab();
        QVERIFY(tab);
        QVERIFY(reloadAfter(*tab, [&] {
            tab->companiesModel->setChecked(fixtures::findRow(tab->companiesModel, QStringLiteral("Cobalt")), true);
            tab->ui->statusFilterComboBox->setCurrentIndex(1);
            tab->ui->anonymousFilterComboBox->setCurrentIndex(2);
            // setText does not emit editingFinished, unlike typing and pressing Return, so the
            // signal is sent by hand to apply the filter.
            tab->ui->cardNumberFilter->setText(QStringLiteral("70"));
            emit tab->ui->cardNumberFilter->editingFinished();
        }));
        saved = tab->serialize();
    }
    DeskTab* tab = openTab(saved);
    // Restoring is checked twice: in the controls, and in the list loaded with them before
    // openTab() returned. No edit is made in between.
    QVERIFY(tab);
    QCOMPARE(tab->companiesModel->getCheckedEntityIds(), QList<int>{companyIds[2]});
    QCOMPARE(tab->ui->statusFilterComboBox->currentIndex(), 1);
    QCOMPARE(tab->ui->anonymousFilterComboBox->currentIndex(), 2);
    QCOMPARE(tab->ui->cardNumberFilter->text(), QStringLiteral("70"));
    const QList<Person> expected = matches([](const Person& p) {
        return p.company == 2 && p.active && !p.anonymous && p.card && QString::number(p.card).contains("70");
    });
    QCOMPARE(tab->pager->getItemCount(), int(expected.size()));
    QCOMPARE(shownIds(*tab), idsOf(expected.mid(0, PageRows)));
}

void VisitorsTabTest::theEditButtonSaysWhyItCannotEdit_data()
{
    QTest::addColumn<QStringList>("selection"); // "anonymous" or "named", in selection order
    QTest::addColumn<QString>("reason"); // empty: enabled
    QTest::newRow("nothing") << QStringList() << "No users selected";
    QTest::newRow("one named visitor") << QStringList{"named"} << "";
    // This row and the next select the same two kinds in opposite order and expect different
    // reasons: an anonymous visitor in first place is named before the number of visitors is.
    QTest::newRow("an anonymous one first") << QStringList{"anonymous", "named"} << "Anonymous guests cannot be edited";
    QTest::newRow("an anonymous one second")
        << QStringList{"named", "anonymous"} << "Only one visitor can be edited at a time";
}

void VisitorsTabTest::theEditButtonSaysWhyItCannotEdit()
{
    QFETCH(QStringList, selection);
    QFETCH(QString, reason);
    DeskTab* tab = openTab();
    QVERIFY(tab);
    const QList<int> shown = shownIds(*tab);
    QList<int> chosen;
    for (const QString& kind : selection) {
        const bool anonymous = kind == QLatin1String("anonymous");
        // Taken from the page shown, as select() finds no others. The result is used without a
        // check, which holds because the first page has five anonymous visitors and 45 named ones.
        chosen << *std::find_if(shown.cbegin(), shown.cend(),
                                [&](int id) { return person(id).anonymous == anonymous && !chosen.contains(id); });
    }
    select(*tab, chosen);
    // Clearing an empty selection emits no change, so in the row without visitors nothing else
    // would bring the button up to date.
    tab->toolBar->updateToolBar();
    QToolButton* edit = tab->toolBar->getToolButton(client::uihelper::Edit);
    QVERIFY(edit);
    QCOMPARE(edit->isEnabled(), reason.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(edit->toolTip(), reason);
    // Two guest types: there is a type to publish an anonymous card of.
    QVERIFY(tab->toolBar->getToolButton(client::uihelper::PublishCard)->isEnabled());
}

void VisitorsTabTest::theCardHistoryOfTheFirstSelectedVisitorOpens()
{
    caltest::bindStandIn<common::ICardHistoryDialog, CardHistory>();
    // The hook set below refers to this function's local variables, so it has to be cleared on
    // leaving, also when a check fails half way. The binding is removed at the same time.
    const auto unbind = qScopeGuard([] {
        client::UIFactory::dialogBindings.erase(typeid(common::ICardHistoryDialog));
        CardHistory::seen = {};
    });
    DeskTab* tab = openTab();
    QVERIFY(tab);
    // Two rows from the middle of the page, so that neither the first row nor the current one can
    // pass for the first selected visitor by chance.
    const QList<int> chosen = shownIds(*tab).mid(5, 2);
    select(*tab, chosen);
    QString title;
    bool modal = false;
    common::ICardHistoryDialog::Arguments arguments;
    CardHistory::seen = [&](CardHistory::StandInDialog& dialog) {
        title = dialog.windowTitle();
        modal = dialog.isModal();
        arguments = dialog.arguments;
    };
    // Called directly, since this tab's toolbar has no button for it. The wait on the title then
    // covers a dialog that opens later than the call returns.
    tab->openCardHistory();
    QTRY_COMPARE_WITH_TIMEOUT(title, QStringLiteral("Card history"), Patience);
    QVERIFY(modal);
    QVERIFY(arguments == std::make_tuple(db::EntityType::User, chosen.first()));
    QCOMPARE(CardHistory::opened, 1);
}

// The filter cache tells of the change: the selectors are filled again and
// the checks made before are kept.
void VisitorsTabTest::aNewCompanyReachesTheSelectorsKeepingTheChecks()
{
    DeskTab* tab = openTab();
    QVERIFY(tab);
    QVERIFY(reloadAfter(*tab, [&] {
        tab->companiesModel->setChecked(fixtures::findRow(tab->companiesModel, QStringLiteral("Acme")), true);
    }));
    // Taken after the check on Acme has settled, so that a later, higher count is due to the new
    // company alone.
    const int sent = DeskTab::desk->requests.size();
    auto company = std::static_pointer_cast<db::VisitorCompany>(screens.store().create(db::VisitorCompany::type));
    company->setName(QStringLiteral("Dune"));
    // Stored past the tab, which is not told directly; the name has to be set before, because the
    // selector is searched for it.
    screens.store().persist(db::VisitorCompany::type, company);
    companyIds << company->getId();
    QTRY_VERIFY_WITH_TIMEOUT(fixtures::findRow(tab->companiesModel, QStringLiteral("Dune")).isValid(), Patience);
    // The new row may appear while the list is still loading, so the tab has to come to rest
    // before requests and counts are compared.
    QVERIFY(settle(*tab));
    QVERIFY(DeskTab::desk->requests.size() > sent);
    QCOMPARE(tab->companiesModel->getCheckedEntityIds(), QList<int>{companyIds[0]});
    QCOMPARE(DeskTab::desk->requests.last().companies, QList<int>{companyIds[0]});
    QCOMPARE(tab->pager->getItemCount(), int(matches([](const Person& p) { return p.company == 0; }).size()));
}

// One row without a card: the service hears of the other's card alone.
void VisitorsTabTest::recyclingSendsOnlyRealCards()
{
    DeskTab* tab = openTab();
    QVERIFY(tab);
    const QList<int> shown = shownIds(*tab);
    // Visitors with and without a card alternate in name order, so the first page offers both
    // kinds.
    const int withCard = *std::find_if(shown.cbegin(), shown.cend(), [this](int id) { return person(id).card != 0; });
    const int without = *std::find_if(shown.cbegin(), shown.cend(), [this](int id) { return person(id).card == 0; });
    select(*tab, {without});
    tab->toolBar->updateToolBar();
    QVERIFY(!tab->toolBar->getToolButton(client::uihelper::RecycleCard)->isEnabled());
    QCOMPARE(tab->toolBar->getToolButton(client::uihelper::RecycleCard)->toolTip(),
             QStringLiteral("No cards selected"));
    // The row without a card goes first, so code that looked at the first row alone would find
    // nothing to recycle.
    select(*tab, {without, withCard});
    fixtures::MessageBoxAnswers yes(QMessageBox::Yes);
    fixtures::AsyncMessageBoxAnswers errors;
    QVERIFY(click(*tab, client::uihelper::RecycleCard));
    QCOMPARE(yes.asked.size(), 1);
    QCOMPARE(yes.asked.first().text, QStringLiteral("Card(s) will be deleted. Are you sure you want to continue?"));
    QCOMPARE(errors.asked.size(), 0);
    // The relation is read from the store, not from the table, so the test sees the card really
    // gone from the visitor.
    QCOMPARE(screens.storedRelated(db::CardUserRelation::CardsHandle, {withCard}).value(withCard), QList<int>());
    // Keeps the expectations true for the tests that follow on the same store.
    person(withCard).card = 0;
    person(withCard).issuer.clear();
}

void VisitorsTabTest::aVanishedCardFailsTheRecyclingAndChangesNothing()
{
    DeskTab* tab = openTab();
    QVERIFY(tab);
    QList<int> carded;
    for (const int id : shownIds(*tab)) {
        if (person(id).card && carded.size() < 2)
            carded << id;
    }
    QCOMPARE(carded.size(), 2);
    select(*tab, carded);
    auto& store = screens.store();
    // Done after the page was loaded and the rows were selected, so the tab still offers a card
    // that no longer exists.
    store.forceRemove(db::EntityType::Card,
                      store.getById(db::EntityType::Card, person(carded[1]).cardId, common::EntityQueryMethod::All));
    fixtures::MessageBoxAnswers yes(QMessageBox::Yes);
    fixtures::AsyncMessageBoxAnswers errors;
    QVERIFY(click(*tab, client::uihelper::RecycleCard));
    QCOMPARE(errors.asked.size(), 1);
    QCOMPARE(errors.asked.first().title, QStringLiteral("Error"));
    QVERIFY2(errors.asked.first().text.startsWith(QStringLiteral("The cards could not be recycled.\n")),
             qPrintable(errors.asked.first().text));
    // The first card was valid and would have been recycled alone. It has to be still there, which
    // shows that the request fails as a whole.
    QCOMPARE(screens.storedRelated(db::CardUserRelation::CardsHandle, {carded[0]}).value(carded[0]),
             QList<int>{person(carded[0]).cardId});
    // The second card is gone because the test removed it, whatever became of the recycling, so
    // the expectations have to drop it.
    person(carded[1]).card = 0;
    person(carded[1]).issuer.clear();
}

void VisitorsTabTest::deletingRemovesTheVisitorsAndAnnouncesIt()
{
    DeskTab* tab = openTab();
    QVERIFY(tab);
    const QList<int> chosen = shownIds(*tab).mid(2, 3);
    select(*tab, chosen);
    // Created before the click, since a spy records just the signals sent during its life.
    QSignalSpy deleted(tab->signalObject(), &common::details::IVisitorsTabMeta::visitorsDeleted);
    fixtures::MessageBoxAnswers yes(QMessageBox::Yes);
    QVERIFY(click(*tab, client::uihelper::Delete2));
    QCOMPARE(yes.asked.size(), 1);
    QCOMPARE(yes.asked.first().title, QStringLiteral("Mark visitor deleted"));
    QVERIFY(yes.asked.first().text.contains(QStringLiteral("selected 3 visitor(s)")));
    QCOMPARE(deleted.size(), 1);
    // Has to precede the last comparison, which expects the page to be filled up to 50 rows by the
    // visitors next in name order.
    for (const int id : chosen)
        person(id).removed = true;
    const auto stored = screens.stored<db::User>();
    for (const int id : chosen) {
        // Accepts both outcomes a deletion may have in the store: no such entry any more, or one
        // marked as removed.
        QVERIFY(std::none_of(stored.cbegin(), stored.cend(),
                             [id](const auto& user) { return user->getId() == id && !user->isRemoved(); }));
    }
    QCOMPARE(shownIds(*tab), idsOf(matches([](const Person&) { return true; }).mid(0, PageRows)));
}

// Another workstation removed one of the chosen visitors meanwhile: the
// backend refuses the removal as a whole.
void VisitorsTabTest::aVisitorRemovedMeanwhileFailsTheDeletion()
{
    DeskTab* tab = openTab();
    QVERIFY(tab);
    const QList<int> chosen = shownIds(*tab).mid(0, 2);
    select(*tab, chosen);
    auto& store = screens.store();
    // Goes straight to the store after the selection was made, so the tab sends both ids although
    // the second visitor is no longer there.
    store.remove(db::EntityType::User,
                 store.getById(db::EntityType::User, chosen[1], common::EntityQueryMethod::Current));
    person(chosen[1]).removed = true;
    QSignalSpy deleted(tab->signalObject(), &common::details::IVisitorsTabMeta::visitorsDeleted);
    fixtures::MessageBoxAnswers yes(QMessageBox::Yes);
    fixtures::AsyncMessageBoxAnswers errors;
    QVERIFY(click(*tab, client::uihelper::Delete2));
    // No announcement may be made for a deletion that was refused, as its listeners would drop
    // visitors that still exist.
    QCOMPARE(deleted.size(), 0);
    QCOMPARE(errors.asked.size(), 1);
    QVERIFY2(errors.asked.first().text.startsWith(QStringLiteral("The visitors could not be deleted.\n")),
             qPrintable(errors.asked.first().text));
    const auto stored = screens.stored<db::User>();
    QVERIFY(std::any_of(stored.cbegin(), stored.cend(),
                        [&](const auto& user) { return user->getId() == chosen[0] && !user->isRemoved(); }));
    // The tab has reloaded after the failure, so the second visitor is missing from the page while
    // the first is still in its place.
    QCOMPARE(shownIds(*tab), idsOf(matches([](const Person&) { return true; }).mid(0, PageRows)));
}

// Inactive ones alone are activated at once; with an active one among
// them only the active ones are deactivated, after the question.
void VisitorsTabTest::activationFollowsTheSelection()
{
    DeskTab* tab = openTab();
    QVERIFY(tab);
    QList<int> active, inactive;
    // Both branches name a list, so the chosen one itself receives the id. Every fifth visitor was
    // seeded inactive, which gives about ten on a page.
    for (const int id : shownIds(*tab))
        (person(id).active ? active : inactive) << id;
    QVERIFY(active.size() >= 1 && inactive.size() >= 2);
    {
        select(*tab, inactive.mid(0, 2));
        fixtures::MessageBoxAnswers yes(QMessageBox::Yes);
        // The slot is called directly because this tab creates no activation button; the wait for
        // a new request works as for a click.
        QVERIFY(reloadAfter(*tab, [&] { tab->onActivateClicked(); }));
        QCOMPARE(yes.asked.size(), 0);
        for (const int id : inactive.mid(0, 2))
            person(id).active = true;
    }
    {
        // Index 2 is the third inactive visitor, whom the first step left alone. The page is
        // ordered by name, so the change before it moved no rows.
        select(*tab, {active.first(), inactive.at(2 % inactive.size())});
        fixtures::MessageBoxAnswers yes(QMessageBox::Yes);
        QVERIFY(reloadAfter(*tab, [&] { tab->onActivateClicked(); }));
        QCOMPARE(yes.asked.size(), 1);
        QCOMPARE(yes.asked.first().title, QStringLiteral("Deactivation of users"));
        // Just the active one is marked. The inactive visitor selected with it must stay as it
        // was, which a plain reversal of both would break.
        person(active.first()).active = false;
    }
    QList<int> expected;
    for (const Person& p : people) {
        if (!p.removed && p.active)
            expected << p.id;
    }
    std::sort(expected.begin(), expected.end());
    // Compares the whole store, so a visitor changed by mistake outside the selection would be
    // found too.
    QCOMPARE(storedActiveIds(), expected);
}

// The tab offers an operator who may only look no way to it; a plug-in's
// own call for him is refused by the backend.
void VisitorsTabTest::aRefusedActivationChangesNothing()
{
    // The session has to be switched before openTab(), which renews the services and builds the
    // tab for whoever is acting then.
    screens.actAs(screens.openSession(Reader));
    DeskTab* tab = openTab();
    QVERIFY(tab);
    // Read from the store rather than worked out from people, as the test is about nothing
    // changing.
    const QList<int> before = storedActiveIds();
    select(*tab, shownIds(*tab).mid(0, 4));
    fixtures::MessageBoxAnswers yes(QMessageBox::Yes);
    fixtures::AsyncMessageBoxAnswers errors;
    QVERIFY(reloadAfter(*tab, [&] { tab->onActivateClicked(); }));
    QCOMPARE(errors.asked.size(), 1);
    // The text ends in a different word for activation and deactivation, so just the common
    // beginning is compared.
    QVERIFY2(errors.asked.first().text.startsWith(QStringLiteral("The visitors could not be ")),
             qPrintable(errors.asked.first().text));
    QCOMPARE(storedActiveIds(), before);
}

void VisitorsTabTest::anOperatorWhoMayOnlyLookGetsNoChangingButton()
{
    screens.actAs(screens.openSession(Reader));
    DeskTab* tab = openTab();
    QVERIFY(tab);
    const auto buttons = tab->toolBar->getToolButtons();
    // The tab calls the same create functions for every operator, so this shows that they leave
    // out what the rights do not allow, and that a view button takes the place of editing.
    QCOMPARE(buttons.keys(), QList<int>{client::uihelper::View});
    QCOMPARE(buttons.first()->text(), QStringLiteral("view visitors"));
    select(*tab, shownIds(*tab).mid(0, 2));
    tab->toolBar->updateToolBar();
    // Viewing has the same limit of one visitor as editing, with its own wording.
    QCOMPARE(buttons.first()->toolTip(), QStringLiteral("Only one visitor can be viewed at a time"));
}

// Sets up the application object that the widgets need and runs the slots. The include after it
// brings in the meta-object code, required because classes with Q_OBJECT are defined in this
// source file itself.
QTEST_MAIN(VisitorsTabTest)
#include "tst_VisitorsTab.moc"
