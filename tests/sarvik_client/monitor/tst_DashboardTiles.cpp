// The dashboard's tiles as the operator meets them: laid out by their holder
// in the session of the program's main window, over the in-process backend.
// What they show is what the store holds; what the operator rearranges
// comes back at the next log-in; a click opens the tile's page.
#include "ProgramScreens.h"
#include "ScreenPicture.h"
#include "StoreSeeding.h"
#include "StubComponents.h"

#include "monitor/AlertsDashboardWidget.h"
#include "monitor/DashboardSettingsHelpers.h"
#include "monitor/DashboardWidgetHolder.h"
#include "monitor/LastUploadDashboardWidget.h"
#include "monitor/TutorialDashboardWidget.h"
#include "monitor/TutorialStepWidget.h"
#include "monitor/UploadDashboardWidget.h"

#include "injection/InjectorHelper.h"
#include "setup/tablehelper.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IAccessGroupsPage.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/common/ui/IUploadHistoryPage.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/UploadLog.h"
#include "sarvik/db/UploadLogAdministratorRelation.h"
#include "sarvik/db/UploadLogTransactionsRelation.h"
#include "sarvik/db/UploadTransaction.h"
#include "sarvik/db/User.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace sarvik;
using namespace ProgramHarness;
using client::DashboardWidgetBase;
using client::DashboardWidgetEntry;
using client::DashboardWidgetHolder;
using client::DashboardWidgetType;
using common::DataSet;
using common::Privilege;
using common::RelationWithKeys;
using common::TutorialStep;
using common::TutorialStepState;
using db::HandleType;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Milliseconds, and an upper bound rather than a delay: the waits that take it poll and go on as
// soon as their condition holds, so a large value costs time only when a test is about to fail.
constexpr int Patience = 10000;
const QString Uploader = QStringLiteral("uploader"); // the upload page alone
const QString Stranger = QStringLiteral("stranger"); // no privilege at all
const QString SettingsReader = QStringLiteral("settingsreader"); // the settings page alone, restricted
const QString Refusal = QStringLiteral("Your operator group may not open this page.");
// The tile types are kept as plain ints because the entries, widgetType() and the data columns of
// the tests carry them that way; only makeTile turns the number back into the enum.
const int PendingUploads = int(DashboardWidgetType::PendingUploads);
const int LastUpload = int(DashboardWidgetType::LastUpload);
const int Tutorial = int(DashboardWidgetType::Tutorial);
const int Alerts = int(DashboardWidgetType::Alerts);

// One entry of an operator's levels, the key of the page's privilege paired with read access, so
// that a braced list of these calls builds the map directly.
template <typename I>
std::pair<QString, int> read()
{
    return {Privilege::of<I>().getKey(), int(Level::ReadAccess)};
}

// The settings and access groups pages are left out on purpose of the rows that expect a refusal:
// the clerk must be turned away from both. Adding either here would turn those rows of the first
// steps test around.
QMap<QString, int> clerkLevels()
{
    return QMap<QString, int>{read<common::IUploadPage>(),         read<common::IUploadHistoryPage>(),
                              read<common::IMonitoringPageVexa>(), read<common::IEventListPage>(),
                              read<common::IControllersPage>(),    read<common::IDashboardPage>()};
}

// What the dashboard page hands its holder, from the session.
client::DashboardTileServices tileServices()
{
    // Everything comes from the injector of the running session, so a main window has to be open
    // before this is called. The braces fill the struct by position, so the order of the lines
    // must match the order of its members.
    auto* injector = client::InjectorHelper::getInstance();
    return {injector->get<qorb::common::AsyncTaskService>(),
            injector->get<client::core::IAuthContext>(),
            injector->get<client::core::IMainWindow>(),
            injector->get<client::core::IAdminPreferenceCache>(),
            injector->get<client::core::IAlertsManager>(),
            injector->get<common::IMonitorAPIService, common::svctag::ServiceProxy>(),
            injector->get<common::IUploadAPIService, common::svctag::ServiceProxy>()};
}

client::core::IAdminPreferenceCache& preferences()
{
    // The reference belongs to the session's cache and is looked up on each call. After a new
    // log-in call this again instead of keeping the old reference, as the tests that log in twice
    // do.
    return *client::InjectorHelper::getInstance()->get<client::core::IAdminPreferenceCache>();
}

// The tile factory of the dashboard page.
DashboardWidgetBase* makeTile(int type, bool expanded, DashboardWidgetHolder* parent)
{
    // The tile takes its services from the holder it will live in, so the holder must exist first.
    // A type outside the cases gives a null pointer, which holderWith would pass straight to
    // addWidget; a new tile type needs its case here before a test may list it.
    const auto& services = parent->services();
    switch (DashboardWidgetType(type)) {
    case DashboardWidgetType::PendingUploads:
        return new client::UploadDashboardWidget(services, expanded, parent);
    case DashboardWidgetType::LastUpload:
        return new client::LastUploadDashboardWidget(services, expanded, parent);
    case DashboardWidgetType::Tutorial:
        return new client::TutorialDashboardWidget(services, expanded, parent);
    case DashboardWidgetType::Alerts:
        return new client::AlertsDashboardWidget(services, expanded, parent);
    default:
        return nullptr;
    }
}

// A shown holder three columns wide with the tiles of the entries.
std::unique_ptr<DashboardWidgetHolder> holderWith(const QList<DashboardWidgetEntry>& entries)
{
    // The holder has no parent widget and belongs to the caller. As a local of the test it is
    // destroyed when the test function returns, and so before cleanup() closes the main window
    // whose services its tiles use.
    auto holder = std::make_unique<DashboardWidgetHolder>(tileServices(), nullptr);
    // Width and visibility are settled before the first tile is added, so the tiles are laid out
    // in a grid that already has its three columns.
    holder->resize(1086, 900);
    holder->show();
    for (const auto& entry : entries)
        holder->addWidget(makeTile(entry.type, entry.expanded, holder.get()));
    return holder;
}

// Runs the event loop while it polls, which lets the tiles' load tasks deliver their results. A
// holder without tiles counts as loaded at once. A tile whose first load failed never becomes
// initialized, so for it this returns false only after the whole patience has passed.
bool allLoaded(const DashboardWidgetHolder& holder)
{
    return QTest::qWaitFor(
        [&holder] {
            // The list is asked for again at each poll, so a tile added or dropped during the wait
            // is taken into account.
            const auto tiles = holder.tiles();
            return std::all_of(tiles.begin(), tiles.end(), [](auto* tile) { return tile->isInitialized(); });
        },
        Patience);
}

// The types in the holder's own order, which is what a drag changes; comparing this list shows a
// swap or a move without looking at pixels.
QList<int> typesIn(const DashboardWidgetHolder& holder)
{
    QList<int> types;
    for (auto* tile : holder.tiles())
        types << tile->widgetType();
    return types;
}

// Has the same form as the entries kept in the preferences, so what stands on the screen can be
// compared directly with what was saved or is read back.
QList<DashboardWidgetEntry> entriesIn(const DashboardWidgetHolder& holder)
{
    QList<DashboardWidgetEntry> entries;
    for (auto* tile : holder.tiles())
        entries.append({tile->widgetType(), tile->isExpanded()});
    return entries;
}

// A label that is not there gives a text such as "<no dateLabel>" instead of a null pointer, so
// the comparison fails and names the label that was looked for.
QString text(QWidget* tile, const char* label)
{
    auto* found = tile->findChild<QLabel*>(QLatin1String(label));
    return found ? found->text() : QStringLiteral("<no %1>").arg(QLatin1String(label));
}

bool shown(QWidget* tile, const char* label)
{
    auto* found = tile->findChild<QLabel*>(QLatin1String(label));
    // isHidden() asks whether the label itself was hidden, where isVisible() would also depend on
    // its parents being on the screen. A missing label counts as not shown.
    return found && !found->isHidden();
}

QTableView* tableOf(QWidget* tile)
{
    // The table belongs to the expanded view, so callers expand the tile first. The result is used
    // without a null check, here and in the tests.
    return tile->findChild<QTableView*>(QStringLiteral("table"));
}

// Reads the display texts from the top row down in the model's present order. Sorting the model
// therefore changes what comes back, which the last upload test relies on.
QStringList column(QWidget* tile, int c)
{
    QStringList texts;
    const QAbstractItemModel* model = tableOf(tile)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, c).data().toString();
    return texts;
}

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& at)
{
    // Qt tells the button that caused an event from the buttons held during it. A move has no
    // cause but holds the left button, a release is caused by the left button and holds none, and
    // a press has the left button in both. A move without a held button would not look like a
    // drag.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    // The event goes straight to the target and is handled before the call returns. Qt does not
    // look up which widget lies under the point, so the caller decides whether the tile or the
    // holder receives it.
    QCoreApplication::sendEvent(target, &event);
}

// Presses the tile's header, moves the pointer over the holder to the
// point and lets go there.
void drag(DashboardWidgetHolder& holder, DashboardWidgetBase* tile, const QPoint& to)
{
    // The header exists only once the tile has loaded its data, so wait with allLoaded before
    // dragging. The same grip point is used in the tile's coordinates for the press and in the
    // holder's for the moves.
    auto* header = tile->findChild<QFrame*>(QStringLiteral("header"));
    const QPoint grip = header->geometry().center();
    const QPoint start = tile->mapTo(&holder, grip);
    // The holder sees the pointer at the grip before the tile is pressed. From the press on, the
    // moves and the release go to the holder, since it is the one that carries the tile and
    // decides on the new order.
    sendMouse(&holder, QEvent::MouseMove, start);
    sendMouse(tile, QEvent::MouseButtonPress, grip);
    sendMouse(&holder, QEvent::MouseMove, to);
    sendMouse(&holder, QEvent::MouseButtonRelease, to);
}

// A click on the tile below its header.
void clickContent(DashboardWidgetBase* tile)
{
    // Ten pixels above the lower edge and halfway across, away from the header, whose press would
    // begin a drag instead of a click.
    const QPoint at(tile->width() / 2, tile->height() - 10);
    sendMouse(tile, QEvent::MouseButtonPress, at);
    sendMouse(tile, QEvent::MouseButtonRelease, at);
}

// A tile with nothing to load, named by its type, for the holder's grid.
class PlainTile : public DashboardWidgetBase
{
public:
    // The services come from the holder, and passing it as parent also gives it the ownership, so
    // a test creates these tiles with new and does not delete them.
    PlainTile(int type, bool expanded, DashboardWidgetHolder* parent)
        : DashboardWidgetBase(parent->services(), expanded, parent), type(type)
    {
    }
    // Two rows when expanded. In three columns such a tile covers six cells, and the cells in the
    // drag test's rows are counted on that.
    int expandedRowCount() override { return 2; }
    QWidget* contentWidget() override { return nullptr; }
    // A task that does nothing, not a null one: the tile still goes through its usual load and
    // becomes initialized, which the drag test waits for. The same holds for the expanded load
    // below.
    TaskPtr loadCollapsedData() override { return getTaskService()->createNoOpTask(); }
    TaskPtr loadExpandedData() override { return getTaskService()->createNoOpTask(); }
    void setupContent(QWidget*) override {}
    QString title() override { return QString::number(type); }
    void beforeResize() override {}
    void afterResize() override {}
    int widgetType() override { return type; }
    // Asks for the lowest level there is, so the holder's privilege check does not drop the tile
    // and the grid tests depend on nothing but the layout.
    RequiredPrivilege requiredPrivilege() override
    {
        return {Privilege::of<common::IDashboardPage>(), Level::NoAccess};
    }
    void showCollapsedData() override {}
    void showExpandedData() override {}
    void showExpandedView() override {}
    void showCollapsedView() override {}

private:
    const int type;
};

// Gives the runtime name of the open page's interface, or an empty string when there is no window
// or no page yet. The spelling of such names depends on the compiler, so compare it only with
// nameOf() and not with a written-out name.
QString pageShown(client::core::IMainWindow* window)
{
    const auto page = window ? window->currentPage() : nullptr;
    return page ? QString::fromLatin1(page->interfaceType().name()) : QString();
}

template <typename I>
QString nameOf()
{
    return QString::fromLatin1(typeid(I).name());
}

// Replaces the factory's binding for the page in a static map. Nothing puts the old binding back,
// so each window opened afterwards gets the stub, whatever test it belongs to. The cast fixes the
// lambda's result to the common base pointer instead of the stub's own type.
template <typename I>
void standIn()
{
    client::UIFactory::pageBindings[typeid(I)] = [](const qorb::any&) {
        return static_cast<common::IPageBase*>(new stubs::Page<I>);
    };
}

} // namespace

class tst_DashboardTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this after each test function and after each data row, so every row begins
    // with a fresh log-in. The store, however, is kept from one to the next.
    void cleanup();

    // Qt Test runs the slots in the order they are declared, and they all work on one store. This
    // one needs it empty, the collapsed first steps need the group it leaves behind, and the later
    // ones count on no controller, upload or alert having been stored before them. Moving or
    // inserting a slot can change what the others find.
    void firstStepsFollowTheStore();
    void firstStepsOfferOnlyThePagesTheOperatorMayOpen_data();
    void firstStepsOfferOnlyThePagesTheOperatorMayOpen();
    void firstStepsCollapsedSayWhyAStepIsRefused();
    void theHolderKeepsOnlyTilesOfHeldPrivileges_data();
    void theHolderKeepsOnlyTilesOfHeldPrivileges();
    void aFailedFirstLoadShowsTheError();
    void pendingUploadsCountWhatWaits();
    void lastUploadShowsTheNewestUpload();
    void alertsShowTheOpenAlerts();
    void aTileOpensItsPage_data();
    void aTileOpensItsPage();
    void theGridFollowsTheWidth();
    void draggingReordersTheTiles_data();
    void draggingReordersTheTiles();
    void orderAndExpansionSurviveALogIn();
    void settingsStartFromTheDefaults();

private:
    // The type must be named in the call, as in stored<db::Card>(...), because it cannot be
    // deduced from a lambda. Without a fill function the entity is stored as it was created.
    template <typename T>
    std::shared_ptr<T> stored(const std::function<void(T&)>& fill = {})
    {
        return fixtures::storedNew<T>(screens.store(), fill);
    }
    // The handle names the end of the relation that is filled: with the cards handle of the card
    // and user relation, the user is the owner and the card the related one. Swapping the two
    // would not match the handle.
    void link(HandleType handle, const std::shared_ptr<db::Entity>& owner, const std::shared_ptr<db::Entity>& related)
    {
        screens.store().linkRelation(handle, owner, related, nullptr);
    }
    void storeUpload(const QString& admin, db::UploadLogStatus status, const QDateTime& started);
    // Items waiting for upload, counted from what the upload page reads.
    int waitingItems();

    // Declared before the program because the program is built on it: members are initialized in
    // this order and destroyed in the reverse one, so the program goes first at the end.
    fixtures::ScreenFixture screens{clerkLevels()};
    fixtures::ProgramScreens program{screens};
    // Ids of the stored administrators by user name, filled in initTestCase and read by
    // storeUpload to link an upload to its operator.
    QMap<QString, int> adminIds;
};

void tst_DashboardTiles::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    // The uploader and the settings reader also hold the dashboard page, without which the first
    // steps would have no data for them. The stranger gets an empty map, and the refused load in
    // aFailedFirstLoadShowsTheError depends on it.
    screens.addOperator(Uploader, {read<common::IUploadPage>(), read<common::IDashboardPage>()});
    screens.addOperator(Stranger, {});
    screens.addOperator(SettingsReader, {read<common::ISettingsPage>(), read<common::IDashboardPage>()});
    // These two never log in; they exist so that uploads have an operator whose name the tile can
    // show.
    for (const QString& name : {QStringLiteral("ada"), QStringLiteral("bo")}) {
        const auto admin = stored<db::Administrator>([&name](db::Administrator& a) { a.setUsername(name); });
        adminIds.insert(name, admin->getId());
    }
    // The pages the tiles open, as stand-ins that keep what they were given.
    standIn<common::IUploadPage>();
    standIn<common::IUploadHistoryPage>();
    standIn<common::IEventListPage>();
    standIn<common::IControllersPage>();
    standIn<common::ISettingsPage>();
    standIn<common::IAccessGroupsPage>();
}

void tst_DashboardTiles::cleanupTestCase()
{
    program.stop();
}

void tst_DashboardTiles::cleanup()
{
    // Runs after a failed test too. The check macros return from the middle of a test, so closing
    // the window there would be skipped and the next log-in would meet the old session.
    program.closeMainWindow();
}

// An empty name stands for an upload without an operator. It gets the automatic method and no
// administrator relation; any other name must be a key of adminIds.
void tst_DashboardTiles::storeUpload(const QString& admin, db::UploadLogStatus status, const QDateTime& started)
{
    backend::StoreEntityService& store = screens.store();
    // Log and transaction are created by the store because their ids serve as the keys of the
    // relation below, before anything has been persisted.
    auto log = std::static_pointer_cast<db::UploadLog>(store.create(db::EntityType::UploadLog));
    // Without an operator: the automatic upload, as the demonstration's start runs it.
    log->setMethod(admin.isEmpty() ? db::UploadLogMethod::Automatic : db::UploadLogMethod::Normal);
    log->setStatus(status);
    auto transaction = std::static_pointer_cast<db::UploadTransaction>(store.create(db::EntityType::UploadTransaction));
    transaction->setStarted(started);
    // Both entities and their relations travel in one set and reach the store in one call, so a
    // tile that is told of the change does not meet a log without its start time. Entities are
    // tagged with the created mark and their type name, relations with the mark alone.
    auto set = std::make_shared<DataSet>();
    set->addEntities({log}, DataSet::createdTag + db::UploadLog::typeName);
    set->addEntities({transaction}, DataSet::createdTag + db::UploadTransaction::typeName);
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::UploadLogTransactionsRelation>(), log->getId(), transaction->getId())},
        DataSet::createdTag);
    // QMap::value gives 0 for a name it does not know, which would link the upload to no stored
    // administrator, so only the names added in initTestCase may be used.
    if (!admin.isEmpty())
        set->addRelations({RelationWithKeys(std::make_shared<db::UploadLogAdministratorRelation>(), log->getId(),
                                            adminIds.value(admin))},
                          DataSet::createdTag);
    store.persistDataSet(set);
}

int tst_DashboardTiles::waitingItems()
{
    // The pending data is nested three deep, and an item is one innermost entry that has changes.
    // An entry with three changes counts once and an entry with an empty list not at all, which is
    // how the tile's number is expected to come out.
    int items = 0;
    for (const auto& types : resultOf(facade<common::IUploadAPIService>()->getPendingChangeData())) {
        for (const auto& keys : types) {
            for (const auto& changes : keys)
                items += changes.isEmpty() ? 0 : 1;
        }
    }
    return items;
}

// Runs first, on a store without controllers, groups or users.
void tst_DashboardTiles::firstStepsFollowTheStore()
{
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    const auto holder = holderWith({{Tutorial, false}});
    QVERIFY(allLoaded(*holder));
    auto* tile = qobject_cast<client::TutorialDashboardWidget*>(holder->tiles().first());
    QVERIFY(tile);
    // Nothing configured: the settings are the first step, the controllers the next.
    auto* current = tile->findChild<QPushButton*>(QStringLiteral("currentLink"));
    auto* next = tile->findChild<QPushButton*>(QStringLiteral("nextIcon"));
    auto* previous = tile->findChild<QPushButton*>(QStringLiteral("previousIcon"));
    QCOMPARE(current->text(), client::tutorialStepText(TutorialStep::GlobalSettings));
    // The button keeps the name of its icon in a property, so the test can tell which step is
    // meant without comparing pictures. The first step has none before it, hence the name "empty".
    QCOMPARE(next->property("tutorial-icon-button-iconname").toString(), QStringLiteral("controllers"));
    QCOMPARE(previous->property("tutorial-icon-button-iconname").toString(), QStringLiteral("empty"));

    // An access group: what comes before it was skipped, the users are next.
    stored<db::AccessGroup>([](db::AccessGroup& group) { group.setName(QStringLiteral("Crew")); });
    // The expanded view loads its own data, so it sees the group that was stored after the
    // collapsed view had been filled.
    tile->toggleExpand();
    // The access group alone decides these states. Its step is done, the steps before it have no
    // data and count as skipped, the first one after it becomes the current one and the rest are
    // not done.
    const QMap<TutorialStep, TutorialStepState> expected{
        {TutorialStep::GlobalSettings, TutorialStepState::Skipped},
        {TutorialStep::ControllerConfigurations, TutorialStepState::Skipped},
        {TutorialStep::DoorsAndMaps, TutorialStepState::Skipped},
        {TutorialStep::AccessGroups, TutorialStepState::Done},
        {TutorialStep::UsersAndDepartments, TutorialStepState::Current},
        {TutorialStep::TimeProfiles, TutorialStepState::NotDone},
        {TutorialStep::AccessPrivileges, TutorialStepState::NotDone},
        {TutorialStep::AccessMap, TutorialStepState::NotDone}};
    const auto states = [tile] {
        QMap<TutorialStep, TutorialStepState> found;
        for (const auto step : client::tutorialSteps())
            found.insert(step, tile->stepWidget(step)->stepState());
        return found;
    };
    // The states are collected anew at each poll, since the expanded data arrives some time after
    // toggleExpand returns. On a failure the last map is compared as a whole.
    QTRY_COMPARE_WITH_TIMEOUT(states(), expected, Patience);
    // Done steps carry the tick, skipped ones the failure mark; the current one none.
    const auto markOf = [tile](TutorialStep step) {
        auto* mark = tile->stepWidget(step)->stateMark();
        // A step without a mark and a mark without a picture both end as a null image. The
        // pictures are compared as QImage because that compares the pixels, which QPixmap has no
        // operator for.
        return mark ? mark->pixmap(Qt::ReturnByValue).toImage() : QImage();
    };
    // Only this mark is waited for; the comparisons that follow are made once, so they must not
    // start before the marks have been set.
    QTRY_VERIFY_WITH_TIMEOUT(!markOf(TutorialStep::AccessGroups).isNull(), Patience);
    QCOMPARE(markOf(TutorialStep::AccessGroups), QPixmap(":/images/dashboard/tutorial/small_ok.png").toImage());
    QCOMPARE(markOf(TutorialStep::DoorsAndMaps), QPixmap(":/images/dashboard/tutorial/small_failed.png").toImage());
    QVERIFY(markOf(TutorialStep::UsersAndDepartments).isNull());
    // Step names stay whole in the program's style, also in a narrow window
    // (once the tiles have moved).
    const auto clippedName = [&holder, tile] {
        // Returns the first step name that does not fit, or an empty string when all do, so a
        // failing comparison prints the name in question. A name fits if its button lies inside
        // the holder, the room the style leaves for the text lies inside the button, and that room
        // is at least as high as the text.
        for (const auto step : client::tutorialSteps()) {
            auto* link = tile->stepWidget(step)->findChild<QPushButton*>(QStringLiteral("stepLink"));
            QStyleOptionButton option;
            option.initFrom(link);
            // initFrom() takes over the state, font and rectangle of the widget but not its text,
            // which has to be set by hand before the style is asked for the contents.
            option.text = link->text();
            const QRect text = link->style()->subElementRect(QStyle::SE_PushButtonContents, &option, link);
            const QRect shown(link->mapTo(holder.get(), QPoint()), link->size());
            if (!holder->rect().contains(shown) || !link->rect().contains(text)
                || text.height() < link->fontMetrics().size(0, link->text()).height())
                return link->text();
        }
        return QString();
    };
    // The style sheet changes the padding of the buttons and so the room for the text; without it
    // the check would measure another layout than the operator's. It is set for the whole
    // application and taken off again below, so that later tests run without it.
    qApp->setStyleSheet(programStyleSheet());
    for (const int width : {900, 1086}) {
        holder->resize(width, holder->height());
        QTRY_COMPARE_WITH_TIMEOUT(clippedName(), QString(), Patience);
    }
    qApp->setStyleSheet(QString());
    takeScreenPicture(holder.get(), QStringLiteral("dashboard_first_steps"));
}

void tst_DashboardTiles::firstStepsOfferOnlyThePagesTheOperatorMayOpen_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<TutorialStep>("step");
    QTest::addColumn<QString>("page"); // empty: refused
    // Read access is enough to open a page. The clerk's rows follow from clerkLevels(), which
    // holds the controllers but neither the settings nor the access groups; the settings reader is
    // the opposite case.
    QTest::newRow("controllers, restricted")
        << fixtures::Clerk << TutorialStep::ControllerConfigurations << nameOf<common::IControllersPage>();
    QTest::newRow("system settings, no access") << fixtures::Clerk << TutorialStep::GlobalSettings << QString();
    QTest::newRow("access groups, no access") << fixtures::Clerk << TutorialStep::AccessGroups << QString();
    QTest::newRow("system settings, restricted")
        << SettingsReader << TutorialStep::GlobalSettings << nameOf<common::ISettingsPage>();
    QTest::newRow("controllers, no access") << SettingsReader << TutorialStep::ControllerConfigurations << QString();
    QTest::newRow("access groups, full") << fixtures::Warden << TutorialStep::AccessGroups
                                         << nameOf<common::IAccessGroupsPage>();
    QTest::newRow("access map, no access") << SettingsReader << TutorialStep::AccessMap << QString();
}

// A step whose page the operator may not open is no button to press: it
// says why instead.
void tst_DashboardTiles::firstStepsOfferOnlyThePagesTheOperatorMayOpen()
{
    QFETCH(QString, operatorName);
    QFETCH(TutorialStep, step);
    QFETCH(QString, page);
    auto* window = program.openMainWindow(operatorName);
    QVERIFY(window);
    // Expanded, because only then does each step have a widget of its own to look up.
    const auto holder = holderWith({{Tutorial, true}});
    QVERIFY(allLoaded(*holder));
    auto* tile = qobject_cast<client::TutorialDashboardWidget*>(holder->tiles().first());
    QVERIFY(tile && tile->stepWidget(step));
    auto* link = tile->stepWidget(step)->findChild<QPushButton*>(QStringLiteral("stepLink"));
    auto* icon = tile->stepWidget(step)->findChild<QPushButton*>(QStringLiteral("stepIcon"));
    QVERIFY(link && icon);
    for (QPushButton* button : {link, icon}) {
        // Link and icon lead to the same page, so both must be refused or offered together. The
        // accessible description repeats the tool tip, which gives a screen reader the reason as
        // well.
        QCOMPARE(button->isEnabled(), !page.isEmpty());
        QCOMPARE(button->toolTip(), page.isEmpty() ? Refusal : QString());
        QCOMPARE(button->accessibleDescription(), button->toolTip());
    }
    // A refused step has nothing to click, so the row ends here.
    if (page.isEmpty())
        return;
    // If the page were already open, the wait after the click would succeed without the click
    // having done anything.
    QVERIFY(pageShown(window) != page);
    QTest::mouseClick(link, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(pageShown(window), page, Patience);
}

// The collapsed view's steps (an access group is stored: its step, the users
// and the time profiles), none of whose pages the operator may open.
void tst_DashboardTiles::firstStepsCollapsedSayWhyAStepIsRefused()
{
    // This depends on the access group stored by firstStepsFollowTheStore. On an empty store the
    // current step would be the system settings, which this operator may open, and the buttons
    // would rightly be enabled.
    QVERIFY(program.openMainWindow(SettingsReader));
    const auto holder = holderWith({{Tutorial, false}});
    QVERIFY(allLoaded(*holder));
    auto* tile = holder->tiles().first();
    for (const char* name : {"previousIcon", "currentIcon", "currentLink", "nextIcon"}) {
        auto* button = tile->findChild<QPushButton*>(QLatin1String(name));
        // The button's name is passed as the message, so a failure in the loop says which of them
        // was missing or enabled.
        QVERIFY2(button && !button->isEnabled(), name);
        QCOMPARE(button->toolTip(), Refusal);
    }
}

void tst_DashboardTiles::theHolderKeepsOnlyTilesOfHeldPrivileges_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QList<int>>("kept");
    // The first steps need no privilege; the others their page's.
    QTest::newRow("every page") << fixtures::Clerk << QList<int>{PendingUploads, LastUpload, Tutorial, Alerts};
    // The last upload needs the upload history and the alerts need the event list, neither of
    // which the uploader holds, so two of the four tiles fall away.
    QTest::newRow("the upload page alone") << Uploader << QList<int>{PendingUploads, Tutorial};
    QTest::newRow("no page") << Stranger << QList<int>{Tutorial};
}

void tst_DashboardTiles::theHolderKeepsOnlyTilesOfHeldPrivileges()
{
    QFETCH(QString, operatorName);
    QFETCH(QList<int>, kept);
    QVERIFY(program.openMainWindow(operatorName));
    const auto holder = holderWith({{PendingUploads, false}, {LastUpload, false}, {Tutorial, false}, {Alerts, false}});
    // Compared without waiting: the holder refuses a tile while it is being added, so the list is
    // already right when holderWith returns.
    QCOMPARE(typesIn(*holder), kept);
    // A dropped tile is gone, not left behind as an empty child.
    QTRY_COMPARE(holder->findChildren<DashboardWidgetBase*>().size(), kept.size());
}

void tst_DashboardTiles::aFailedFirstLoadShowsTheError()
{
    // The stranger may see the first steps, but the service refuses him the
    // data: the tile says so and has no header to drag or remove it by.
    QVERIFY(program.openMainWindow(Stranger));
    const auto holder = holderWith({{Tutorial, false}});
    DashboardWidgetBase* tile = holder->tiles().first();
    // Waits for the error label and not with allLoaded, which could never succeed here because a
    // failed tile stays uninitialized.
    QTRY_VERIFY_WITH_TIMEOUT(tile->findChild<QLabel*>(QStringLiteral("errorLabel")), Patience);
    QCOMPARE(text(tile, "errorLabel"), QStringLiteral("Error loading widget"));
    QVERIFY(!tile->isInitialized());
    QVERIFY(!tile->findChild<QFrame*>(QStringLiteral("header")));
    QSignalSpy dragging(tile, &DashboardWidgetBase::startDragging);
    clickContent(tile);
    QCOMPARE(dragging.count(), 0);
}

void tst_DashboardTiles::pendingUploadsCountWhatWaits()
{
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    const auto holder = holderWith({{PendingUploads, false}});
    QVERIFY(allLoaded(*holder));
    DashboardWidgetBase* tile = holder->tiles().first();
    // No controller: nothing to count, the counts are hidden.
    QVERIFY(!shown(tile, "pendingChangeCountLabel"));
    QVERIFY(!shown(tile, "controllerCountLabel"));
    QVERIFY(!shown(tile, "affectedLabel"));
    QCOMPARE(text(tile, "delayedDateLabel"), QStringLiteral("No upload scheduled"));

    // A controller whose reader six users with cards may pass: the tile is
    // told and shows the counts again, as the upload page counts them.
    const auto acu = stored<db::ACU>([](db::ACU& a) {
        a.setName(QStringLiteral("North"));
        a.setSerial(QStringLiteral("N-1"));
    });
    auto crew = stored<db::AccessGroup>([](db::AccessGroup& g) { g.setName(QStringLiteral("Crew")); });
    auto privilege = stored<db::AccessPrivilege>();
    // The users reach the controller by a chain: user to group, group to privilege, privilege to
    // reader, reader to controller. Each user also needs a card with an active status. If one link
    // were missing, the controller would have nothing to receive for these users.
    link(HandleType::AccessGroupPrivilegesRelation_AccessPrivilegesHandle, crew, privilege);
    auto reader = stored<db::Reader>([](db::Reader& r) { r.setDerivedName(QStringLiteral("Gate")); });
    link(HandleType::ReaderACURelation_ReadersHandle, acu, reader);
    link(HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, reader, privilege);
    for (int i = 0; i < 6; ++i) {
        auto user = stored<db::User>([i](db::User& u) { u.setDisplayName(QStringLiteral("User %1").arg(i)); });
        // Card numbers run from 3001 to 3006, so each user has one of his own.
        auto card = stored<db::Card>([i](db::Card& c) { c.setNumber(QString::number(3001 + i)); });
        auto status = stored<db::CardStatus>([](db::CardStatus& s) { s.setState(db::CardStatusState::Active); });
        link(HandleType::CardUserRelation_CardsHandle, user, card);
        link(HandleType::CardStatusRelation_StatusHandle, card, status);
        link(HandleType::AccessGroupUserRelation_UsersHandle, crew, user);
    }
    QTRY_VERIFY_WITH_TIMEOUT(shown(tile, "pendingChangeCountLabel"), Patience);
    // Counted only now, when all entities and links are in the store. The label may become visible
    // after the first of them, with a smaller number, and the comparison below waits until it has
    // caught up.
    const int waiting = waitingItems();
    // At least one item for each of the six users. The exact number is the service's matter and
    // may include other items, so the test takes it from there instead of fixing it.
    QVERIFY(waiting >= 6);
    QTRY_COMPARE_WITH_TIMEOUT(text(tile, "pendingChangeCountLabel"), QString::number(waiting), Patience);
    QVERIFY(shown(tile, "controllerCountLabel"));
    QVERIFY(shown(tile, "affectedLabel"));
    QCOMPARE(text(tile, "controllerCountLabel"), QStringLiteral("1"));
    takeScreenPicture(tile, QStringLiteral("dashboard_pending_uploads"));

    // Expanded, one row per waiting item, all of the controller.
    tile->toggleExpand();
    QTRY_COMPARE_WITH_TIMEOUT(tableOf(tile)->model()->rowCount(), waiting, Patience);
    // Builds a list with the controller's name once for each row and compares the whole column in
    // one step; with eight waiting items that would be "North" eight times.
    QCOMPARE(column(tile, 0), QStringList(QVector<QString>(waiting, QStringLiteral("North")).toList()));
}

void tst_DashboardTiles::lastUploadShowsTheNewestUpload()
{
    // Fixed times in UTC, one hour apart from 9:00 to 12:00 over the four uploads, so their order
    // does not depend on how fast the test runs.
    const QDateTime first(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    const QDateTime second = first.addSecs(3600);
    storeUpload(QStringLiteral("ada"), db::UploadLogStatus::Successful, first);
    storeUpload(QStringLiteral("bo"), db::UploadLogStatus::Failed, second);
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    const auto holder = holderWith({{LastUpload, false}});
    QVERIFY(allLoaded(*holder));
    DashboardWidgetBase* tile = holder->tiles().first();
    const auto shownTime = [](const QDateTime& time) {
        // The tile shows local time, so the expected text is converted in the same way and the
        // test holds in any time zone.
        return time.toLocalTime().toString(common::DateTimeFormats::defaultDateTimeFormat);
    };
    QCOMPARE(text(tile, "uploaderNameLabel"), QStringLiteral("bo"));
    QCOMPARE(text(tile, "dateLabel"), shownTime(second));
    QCOMPARE(text(tile, "statusLabel"), QStringLiteral("Failed"));

    // A new upload is written to the log: the tile is told and follows.
    const QDateTime third = second.addSecs(3600);
    storeUpload(QStringLiteral("ada"), db::UploadLogStatus::InProgress, third);
    // One label is waited for and the others are then read at once, since they come from the same
    // refresh of the tile. The name works as a signal here because it changes from "bo" to "ada".
    QTRY_COMPARE_WITH_TIMEOUT(text(tile, "uploaderNameLabel"), QStringLiteral("ada"), Patience);
    QCOMPARE(text(tile, "dateLabel"), shownTime(third));
    QCOMPARE(text(tile, "statusLabel"), QStringLiteral("In progress"));

    // An automatic upload has no operator: its method is told beside its date and state.
    const QDateTime fourth = third.addSecs(3600);
    storeUpload(QString(), db::UploadLogStatus::Successful, fourth);
    QTRY_COMPARE_WITH_TIMEOUT(text(tile, "dateLabel"), shownTime(fourth), Patience);
    QCOMPARE(text(tile, "uploaderNameLabel"), QStringLiteral("Automatic"));
    QCOMPARE(text(tile, "statusLabel"), QStringLiteral("Successful"));

    // Expanded: every upload, by operator name descending at first.
    tile->toggleExpand();
    // Four is the number of uploads stored in this test, so none may be stored by a test that runs
    // before it.
    QTRY_COMPARE_WITH_TIMEOUT(tableOf(tile)->model()->rowCount(), 4, Patience);
    // The automatic upload, named "Automatic" in the collapsed view, has an empty operator cell in
    // the table. Sorted descending, the empty text comes last.
    QCOMPARE(column(tile, 0), (QStringList{"bo", "ada", "ada", ""}));
    tableOf(tile)->model()->sort(1, Qt::AscendingOrder);
    QCOMPARE(column(tile, 1), (QStringList{shownTime(first), shownTime(second), shownTime(third), shownTime(fourth)}));
    // The rows now stand in order of time, so the states follow the order in which the uploads
    // were stored: successful, failed, in progress and the automatic one, successful.
    QCOMPARE(column(tile, 2), (QStringList{"Successful", "Failed", "In progress", "Successful"}));
}

void tst_DashboardTiles::alertsShowTheOpenAlerts()
{
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    const auto holder = holderWith({{Alerts, false}});
    QVERIFY(allLoaded(*holder));
    DashboardWidgetBase* tile = holder->tiles().first();
    QCOMPARE(text(tile, "alertCountLabel"), QStringLiteral("0"));
    QCOMPARE(text(tile, "uploaderNameLabel"), QStringLiteral("No alert"));
    QCOMPARE(text(tile, "dateLabel"), QStringLiteral("No last date"));

    // An alert is stored: the alerts manager brings it, the tile follows.
    const QDateTime now = QDateTime::currentDateTime();
    // The alert flag is set by hand, as the count depends on it. The event is linked to no door,
    // reader or user, which is what the fallback texts further down need.
    stored<db::Event>([&now](db::Event& event) {
        event.setCode(db::EventCode::SystemEvent1);
        event.setDeviceType(db::EventDeviceType::Controller);
        event.setIsAlert(true);
        event.setTime(now);
        event.setReceivedTime(now);
    });
    QTRY_COMPARE_WITH_TIMEOUT(text(tile, "alertCountLabel"), QStringLiteral("1"), Patience);
    const auto alerts = client::InjectorHelper::getInstance()->get<client::core::IAlertsManager>()->getAllAlerts();
    // Also guards the calls to first() below, which need a list that is not empty.
    QCOMPARE(alerts.size(), 1);
    // The expected text is taken from the manager's own alert and translated in the "Alerts"
    // context, so the test does not depend on the wording. Without a loaded translation,
    // translate() returns the source text.
    QCOMPARE(text(tile, "uploaderNameLabel"),
             QCoreApplication::translate("Alerts", alerts.first()->description.toUtf8().constData()));
    QCOMPARE(text(tile, "dateLabel"), alerts.first()->time.toString(common::DateTimeFormats::defaultDateTimeFormat));
    QCOMPARE(text(tile, "statusLabel"), QStringLiteral("No last reader"));

    tile->toggleExpand();
    QTRY_COMPARE_WITH_TIMEOUT(tableOf(tile)->model()->rowCount(), 1, Patience);
    // No door, no reader, no user.
    QCOMPARE(column(tile, 2), QStringList{QStringLiteral("No user")});
    QCOMPARE(column(tile, 3), QStringList{QStringLiteral("Unknown")});
}

void tst_DashboardTiles::aTileOpensItsPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::newRow("pending uploads") << PendingUploads << nameOf<common::IUploadPage>();
    QTest::newRow("last upload") << LastUpload << nameOf<common::IUploadHistoryPage>();
    QTest::newRow("alerts") << Alerts << nameOf<common::IEventListPage>();
}

void tst_DashboardTiles::aTileOpensItsPage()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    auto* window = program.openMainWindow(fixtures::Clerk);
    QVERIFY(window);
    const auto holder = holderWith({{type, false}});
    QVERIFY(allLoaded(*holder));
    QVERIFY(pageShown(window) != page);
    clickContent(holder->tiles().first());
    QTRY_COMPARE_WITH_TIMEOUT(pageShown(window), page, Patience);
    // Only the event list is checked for the state it was opened with; for the other tiles the
    // right page is enough.
    if (type != Alerts)
        return;
    // The event list opens on the alerts alone.
    auto* list = dynamic_cast<stubs::Page<common::IEventListPage>*>(window->currentPage().get());
    QVERIFY(list);
    const auto filter = client::uihelper::getComponentFilter(*list->state.getPageData(), nullptr);
    QVERIFY(filter.getEventFilter());
    // The option must be set and true. A filter that leaves it unset would list other events as
    // well and does not pass.
    QCOMPARE(filter.getEventFilter()->getOnlyAlerts(), std::optional<bool>(true));
}

void tst_DashboardTiles::theGridFollowsTheWidth()
{
    // Laid out only: no tile, no session.
    DashboardWidgetHolder holder({}, nullptr);
    // A third of 1086 is 362, so this width is just below one column's share of the wide holder,
    // and one column must still be kept.
    holder.resize(361, 400);
    holder.show();
    QCOMPARE(holder.columns(), 1);
    holder.resize(1086, 400);
    QCOMPARE(holder.columns(), 3);
    // No tile: one row all the same.
    QCOMPARE(holder.minimumHeight(), 187);
}

void tst_DashboardTiles::draggingReordersTheTiles_data()
{
    // Tiles 0, 1, 2... in three columns, those listed expanded; the dragged
    // one is let go over the cell.
    QTest::addColumn<QList<int>>("expanded");
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QList<int>>("order");
    // Cells are counted row by row, so 0 to 2 are the first row and 3 to 5 the second. Tile 0 is
    // dropped on tile 2 in cell 2; the two change places, while 1 and 3 stay where they are.
    QTest::newRow("onto a collapsed tile: the two swap") << QList<int>{} << 0 << 2 << QList<int>{2, 1, 0, 3};
    // The expanded tile 1 cannot share a row with tile 0 and starts at cell 3. Dropping the
    // collapsed tile 0 on that first cell leaves the order as it was.
    QTest::newRow("onto an expanded tile: nothing moves") << QList<int>{1} << 0 << 3 << QList<int>{0, 1, 2};
    // Four collapsed tiles fill cells 0 to 3, so cell 5 is empty and lies behind the last one. The
    // dragged tile is taken out and put at the end, and the others move up.
    QTest::newRow("behind the last tile: to the end") << QList<int>{} << 0 << 5 << QList<int>{1, 2, 3, 0};
    // Tile 0 covers cells 0 to 5 and tile 1 follows in cell 6. Cell 4 is in the second row of the
    // expanded tile, so the dragged one goes behind it, where it already was.
    QTest::newRow("into an expanded tile's rows: after it") << QList<int>{0} << 1 << 4 << QList<int>{0, 1};
    // Tiles 0 to 2 fill the first row and the expanded one starts at cell 3. Let go over cell 1,
    // in the middle of that row, it does not split the row but goes in front of all three.
    QTest::newRow("an expanded tile a row up: before the row") << QList<int>{3} << 3 << 1 << QList<int>{3, 0, 1, 2};
}

void tst_DashboardTiles::draggingReordersTheTiles()
{
    QFETCH(QList<int>, expanded);
    QFETCH(int, dragged);
    QFETCH(int, cell);
    QFETCH(QList<int>, order);
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    DashboardWidgetHolder holder(tileServices(), nullptr);
    holder.resize(1086, 900);
    holder.show();
    // The expected order also tells how many tiles to make, since each row lists them all.
    const int count = std::max(int(order.size()), 2);
    // Each tile's type is its starting position, so the list read after the drag shows directly
    // which tile went where.
    for (int i = 0; i < count; ++i)
        holder.addWidget(new PlainTile(i, expanded.contains(i), &holder));
    QVERIFY(allLoaded(holder));
    auto* tile = holder.tiles().at(dragged);
    const QPoint before = tile->pos();
    // cellPosition gives the upper left corner of a cell; the offset puts the pointer well inside
    // it and not on the border between two cells.
    const QPoint target = holder.cellPosition(cell) + QPoint(100, 100);
    drag(holder, tile, target);
    QCOMPARE(typesIn(holder), order);
    // Let go, the tile takes its cell; an expanded one never left its column.
    QCOMPARE(tile->pos(), holder.cellPosition(holder.cellOf(tile)));
    if (tile->isExpanded())
        QCOMPARE(tile->x(), before.x());
}

void tst_DashboardTiles::orderAndExpansionSurviveALogIn()
{
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    client::saveDashboardWidgetEntries(
        preferences(), {{Tutorial, true}, {PendingUploads, false}, {LastUpload, false}, {Alerts, false}});
    auto holder = holderWith(client::getDashboardWidgetEntries(preferences()));
    QVERIFY(allLoaded(*holder));
    // Three columns: the first steps fill two rows, the others the third.
    QCOMPARE(holder->columns(), 3);
    // A copy of the order before the drag, and it stays so: from here on tiles[1] is the pending
    // uploads, tiles[2] the last upload and tiles[3] the alerts, wherever they stand in the
    // holder.
    auto tiles = holder->tiles();
    QCOMPARE(holder->cellOf(tiles[1]), 6);
    QCOMPARE(holder->cellOf(tiles[3]), 8);

    // The last upload is dragged onto the alerts, the pending uploads expanded.
    drag(*holder, tiles[2], holder->cellPosition(8) + QPoint(20, 100));
    QCOMPARE(typesIn(*holder), (QList<int>{Tutorial, PendingUploads, Alerts, LastUpload}));
    // Goes through the button the operator presses, unlike the other tests, which call
    // toggleExpand() directly.
    QTest::mouseClick(tiles[1]->findChild<QPushButton*>(QStringLiteral("expandButton")), Qt::LeftButton);
    const QList<DashboardWidgetEntry> expected{
        {Tutorial, true}, {PendingUploads, true}, {Alerts, false}, {LastUpload, false}};
    QCOMPARE(entriesIn(*holder), expected);
    // An expanded tile after a collapsed one starts a row of its own.
    QCOMPARE(holder->cellOf(tiles[1]), 6);
    // The first steps cover cells 0 to 5 and the expanded pending uploads 6 to 11, so the alerts,
    // now the next in order, move to cell 12 and the last upload to 13.
    QCOMPARE(holder->cellOf(tiles[3]), 12);
    // The tiles glide to their places.
    QTRY_COMPARE_WITH_TIMEOUT(tiles[3]->pos(), holder->cellPosition(12), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(tiles[1]->height(), 2 * holder->rowPitch() - 12, Patience);
    takeScreenPicture(holder.get(), QStringLiteral("dashboard_tiles"));
    // The tiles use the services of the session, so they must be gone before the window is closed
    // below.
    holder.reset();

    // Logged in again, the operator finds them as he left them. The program
    // lets the settings' saves end before the session does.
    const auto cache = client::InjectorHelper::getInstance()->get<client::core::IAdminPreferenceCache>();
    // The result is tested first because there may be no save left to wait for. If there is one,
    // its failure text must be empty, or the comparison after the next log-in would be made with
    // settings that were never written.
    if (const auto saves = cache->awaitSaves(std::chrono::milliseconds(Patience)))
        QCOMPARE(failureOf(saves), QString());
    program.closeMainWindow();
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    // The saved entries are compared before a holder is built from them, so a failure shows
    // whether the saving or the laying out went wrong.
    QCOMPARE(client::getDashboardWidgetEntries(preferences()), expected);
    holder = holderWith(client::getDashboardWidgetEntries(preferences()));
    QVERIFY(allLoaded(*holder));
    QCOMPARE(entriesIn(*holder), expected);
}

void tst_DashboardTiles::settingsStartFromTheDefaults()
{
    // The uploader never had dashboard settings: the first read gives the
    // defaults and writes them, so that the next session reads them back.
    QVERIFY(program.openMainWindow(Uploader));
    // The defaults name the last upload and the alerts although the uploader may not open their
    // pages. The settings are the same for everyone; the holder drops the tiles that are not
    // allowed.
    const QList<DashboardWidgetEntry> defaults{
        {Tutorial, true}, {PendingUploads, false}, {LastUpload, false}, {Alerts, false}};
    const QList<int> defaultNotifications{0, 2, 3, 4, 6};
    QCOMPARE(client::getDashboardWidgetEntries(preferences()), defaults);
    QCOMPARE(client::getDashboardNotificationTypes(preferences()), defaultNotifications);
    auto cache = client::InjectorHelper::getInstance()->get<client::core::IAdminPreferenceCache>();
    if (const auto saves = cache->awaitSaves(std::chrono::milliseconds(Patience)))
        QCOMPARE(failureOf(saves), QString());
    program.closeMainWindow();
    QVERIFY(program.openMainWindow(Uploader));
    // Fetched again because the cache of the closed session must not be asked; the new one has to
    // load the settings from the store.
    cache = client::InjectorHelper::getInstance()->get<client::core::IAdminPreferenceCache>();
    // Looks at the settings record itself. The helper functions fill in the defaults when nothing
    // is there, so they alone could not show that the defaults had been written.
    const auto settings = cache->dashboardSettings();
    QVERIFY(settings->getWidgets());
    QCOMPARE(settings->getWidgets()->getWidgets().size(), defaults.size());
    QVERIFY(settings->getNotifications());
    QCOMPARE(client::getDashboardNotificationTypes(preferences()), defaultNotifications);

    // Tiles this product does not offer are never read; notification flags
    // are kept in value order.
    client::saveDashboardWidgetEntries(preferences(),
                                       {{1, false}, {Alerts, true}, {6, false}, {PendingUploads, false}});
    // Four entries were saved and two come back. Types 1 and 6 are passed over, and the remaining
    // ones keep the order in which they were saved, not the order of their numbers.
    QCOMPARE(client::getDashboardWidgetEntries(preferences()),
             (QList<DashboardWidgetEntry>{{Alerts, true}, {PendingUploads, false}}));
    client::saveDashboardNotificationTypes(preferences(), {5, 1});
    // Saved as 5 and 1, read as 1 and 5: flags have no order of their own, so the order given to
    // the save is lost.
    QCOMPARE(client::getDashboardNotificationTypes(preferences()), (QList<int>{1, 5}));
}

// Supplies main() with an application object and runs the slots. The class is declared in a source
// file and not in a header, so the moc output has to be included below it, where the class is
// already known.
QTEST_MAIN(tst_DashboardTiles)
#include "tst_DashboardTiles.moc"
