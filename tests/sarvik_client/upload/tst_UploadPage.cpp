// The upload page as the operator meets it: opened from the Upload menu of
// the real main window over the in-process backend, its controllers clicked
// in the list, the waiting changes read from the tree, its buttons pressed.
// The filter that sorts changes into the tree's categories is
// tst_UploadPendingFilter's.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"
#include "StoreSeeding.h"

#include "upload/UploadHistoryPage.h"
#include "upload/UploadPage.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IAuthContext.h"
#include "injection/InjectorHelper.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/upload/PendingChangeStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/upload/UploadCoreService.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/DeviceCommunicationStatus.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/UploadLog.h"
#include "sarvik/db/UploadLogStatus.h"
#include "sarvik/db/UploadTransaction.h"
#include "sarvik/db/User.h"

#include <QAbstractButton>
#include <QDialog>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QFrame>
#include <QTableView>
#include <QHostAddress>
#include <QListView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using client::UploadPage;
using db::HandleType;
using Level = db::AdminPrivilegeAccessLevel;
using Status = db::DeviceCommunicationStatus;

namespace {

// The strings here are references to the fixtures' operator names; openPage logs in as this one
// unless a test names another.
const QString& Uploader = fixtures::Warden;
// An operator's name, not the entity: the class of that name is always written db::Reader in this
// code.
const QString& Reader = fixtures::Clerk; // the page at level 1
// Upper limit in milliseconds for a single wait. The waits poll and return as soon as their
// condition holds, so a generous value costs time only when a test is about to fail.
constexpr int Patience = 10000;
// Markup in stored names must reach the operator as text.
const QString North = QStringLiteral("North");
const QString South = QStringLiteral("<i>South</i>");
const QString West = QStringLiteral("West");
const QString East = QStringLiteral("East");
// This user is shown before User 1 to User 5, so with six users waiting it is among the five
// visible rows and User 5 is the one hidden behind "1 more".
const QString BoldUser = QStringLiteral("<b>Bold</b>");

// The privilege key of the upload page; the fixture below pairs it with ReadAccess to set up the
// level the page is opened at.
QString pageKey()
{
    return common::Privilege::of<common::IUploadPage>().getKey();
}

QListView* list(QWidget* page)
{
    return page->findChild<QListView*>(QStringLiteral("leftListView"));
}

QTreeView* tree(QWidget* page)
{
    return page->findChild<QTreeView*>(QStringLiteral("rightTreeView"));
}

// What a tool tip shows: Qt reads text that looks like markup as rich text.
QString shownTip(const QVariant& tip)
{
    // Display text and tool tip are compared through the same eyes as the operator's: a tip handed
    // over as raw "<i>South</i>" comes out here as "South" and no longer equals the stored name.
    const QString text = tip.toString();
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Looks through the top-level rows of column 0 for an exact display text and returns the first
// match, or an invalid index. It does not descend, so in the tree it finds controllers but no
// categories.
QModelIndex rowOf(QAbstractItemView* view, const QString& text)
{
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == text)
            return model->index(row, 0);
    }
    return {};
}

// The application keeps the modifiers of the last input: a held Ctrl
// would turn the next menu click into an upload request.
void releaseControl(QWidget* page)
{
    QTest::keyRelease(list(page), Qt::Key_Control, Qt::NoModifier);
}

// Every row of the tree, indented two spaces a level.
void collect(const QAbstractItemModel* model, const QModelIndex& parent, int depth, QStringList& lines)
{
    // Depth first, each row before its children, so the lines read as the fully opened tree would.
    // The indentation is what tells the levels apart: a controller has none, "  Users to upload
    // (6)" is at depth 1 and "    1 more" at depth 2.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        lines << QString(depth * 2, QLatin1Char(' ')) + index.data().toString();
        collect(model, index, depth + 1, lines);
    }
}

// Reads the model and not the view, so rows under a collapsed parent are included. Each call takes
// a new snapshot, which lets the waiting macros poll it; a test that works with positions must
// keep one snapshot and index into that.
QStringList treeLines(QWidget* page)
{
    QStringList lines;
    collect(tree(page)->model(), {}, 0, lines);
    return lines;
}

// Depth first, first match wins, and an invalid index means not found. The text is compared
// without the indentation treeLines adds. Where several categories end in "1 more" this returns
// the first one's row, so a caller that needs a certain category has to check the parent.
QModelIndex findInTree(const QAbstractItemModel* model, const QString& text, const QModelIndex& parent = {})
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == text)
            return index;
        if (const QModelIndex inner = findInTree(model, text, index); inner.isValid())
            return inner;
    }
    return {};
}

// Presses the row button of a "%1 more" row, as the operator does.
// Once the page takes presses: a reload holds it until it has shown what it brought.
bool pressMore(QWidget* page, const QModelIndex& index)
{
    QTreeView* view = tree(page);
    view->scrollTo(index);
    QAbstractButton* button = nullptr;
    // The editor and its button are looked up again at each poll, because the page may replace or
    // disable them while it reloads. When the wait succeeds, button is the one found by the last
    // poll.
    const auto pressable = [&] {
        QWidget* editor = view->indexWidget(index);
        button = editor ? editor->findChild<QAbstractButton*>() : nullptr;
        return button && button->isVisible() && button->isEnabled();
    };
    // A click on a disabled button does nothing and reports nothing, so the press has to wait
    // until the button is visible and enabled.
    if (!QTest::qWaitFor(pressable, Patience))
        return false;
    button->click();
    return true;
}

// Both ends are included: names(1, 4) gives User 1 to User 4, names(5, 5) just User 5.
QStringList names(int from, int to)
{
    QStringList made;
    for (int i = from; i <= to; ++i)
        made << QStringLiteral("User %1").arg(i);
    return made;
}

// The lines treeLines gives for these users: four spaces for depth 2, then the user with the parts
// that wait for upload.
QStringList userEntries(const QStringList& users)
{
    QStringList lines;
    for (const QString& user : users)
        lines << QStringLiteral("    ") + user + QStringLiteral(" - Access group, Privileges, Validity");
    return lines;
}

// The same simulator the running backend talks to, so what a test plugs in here is what uploads
// reach, and what they deliver can be read back from it.
backend::DeviceSimulator& simulator()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

// The controller on the simulated network, where the store has it.
void plugIn(const std::shared_ptr<db::ACU>& acu)
{
    // Serial and address are taken from the stored record so that the simulated device and the
    // stored controller are one and the same; tests later ask the simulator for a configuration by
    // that serial.
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = acu->getSerial();
    // The id fills the last field as two decimal digits, so id 7 ends the address in 07 and each
    // controller gets an address of its own.
    device.status.info.mac = QStringLiteral("00:11:22:33:44:%1").arg(acu->getId(), 2, 10, QLatin1Char('0'));
    device.status.info.type = QStringLiteral("M2");
    device.status.info.firmwareVersion = QStringLiteral("2.1");
    // The stored number is the IPv4 address in host order: 0x0a000010 becomes 10.0.0.16.
    device.status.info.network = {QHostAddress(quint32(acu->getIpAddress())), QHostAddress(QStringLiteral("255.0.0.0")),
                                  QHostAddress(QStringLiteral("10.0.0.1")), 4000};
    simulator().addController(device);
}

// What still waits for the controller, as the backend tells it now.
QStringList waitingFor(const QString& controller)
{
    // The result maps each controller to its changes grouped by type. The groups are flattened
    // into one list of keys, since the tests ask only whether a key waits or whether nothing does.
    const auto map = resultOf(facade<common::IUploadAPIService>()->getPendingChangeData());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.key()->getName() != controller)
            continue;
        QStringList keys;
        for (auto type = it.value().cbegin(); type != it.value().cend(); ++type)
            keys += type.value().keys();
        return keys;
    }
    // A controller missing from the map must not look like one with nothing waiting: with this
    // entry a comparison against an empty list fails instead of passing by accident.
    return {QStringLiteral("no key")};
}

// Null when the footer, its bar or the button is missing. Tests use that null to tell a button
// that is not offered from one that is merely disabled.
QToolButton* uploadButton(QWidget* page)
{
    auto* footer = page->findChild<QFrame*>(QStringLiteral("leftFooterMenu"));
    auto* bar = footer ? footer->findChild<client::SmartToolBar*>() : nullptr;
    return bar ? bar->getToolButton(client::uihelper::Upload) : nullptr;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one store that is never
// reset. The order matters: North and East must still have six users waiting in the early tests,
// eachCardCategoryCountsItsOwnCards needs East emptied by the test before it, and the last test
// adds a fifth controller, which would break the tests that wait for a list of four rows. A new
// test belongs where the store is in the state it needs.
class tst_UploadPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name: the first two run once around the whole class, the other
    // two around every test and every data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void theListShowsEachControllerWithItsStatus();
    void sixWaitingUsersShowFiveAndMore();
    void aCategoryShowsFiveAndCountsTheRest_data();
    void aCategoryShowsFiveAndCountsTheRest();
    void selectingBuildsAndRemovesAControllersTree();
    void theButtonsTellWhyTheyAreDisabled();
    void aReadingOperatorOnlyMonitors();
    void monitorUploadsOpensTheProgressDialog();
    void theStatusIconsFollowTheControllers();
    void theSelectionIsSavedWithThePage();
    void nothingWaitingIsRefused();
    void uploadIsNotOfferedForAControllerUnderUpload();
    void uploadSendsTheChangesToTheController();
    void anotherOperatorsUploadReloadsThePage();
    void eachCardCategoryCountsItsOwnCards();
    void aControllerNamedByItsSerialUploadsWhatItLists();

private:
    template <typename T>
    std::shared_ptr<T> stored(const std::function<void(T&)>& fill = {})
    {
        return fixtures::storedNew<T>(screens.store(), fill);
    }
    // The last part of the handle's name tells which side goes second: ReadersHandle takes a
    // controller and then its reader, AcuHandle a status and then its controller.
    void link(HandleType handle, const std::shared_ptr<db::Entity>& owner, const std::shared_ptr<db::Entity>& related)
    {
        screens.store().linkRelation(handle, owner, related, nullptr);
    }
    std::shared_ptr<db::ACU> storeController(const QString& name, const QString& serial, std::optional<Status> status);
    UploadPage* openPage(const QString& as = Uploader);
    bool select(QWidget* page, const QStringList& controllers);
    // Moves the backend's clock in steps until the test holds or the steps run out.
    bool runClockUntil(const std::function<bool()>& done);

    // Declared before program, which is built from it; members are destroyed in reverse order, so
    // the fixture also outlives the program.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Uploads move only when a test moves the clock.
    std::shared_ptr<backend::ManualClock> clock = std::make_shared<backend::ManualClock>();
    // Ids by controller name, as the upload service takes ids. Its size also numbers the
    // controllers' addresses in storeController.
    QMap<QString, int> acuIds;
    QMap<QString, std::shared_ptr<db::Entity>> records; // users, cards ("2001") and their statuses
    // Records the message boxes that were asked for; init empties the record, so counts are per
    // test.
    fixtures::AllMessageBoxAnswers boxes;
};

void tst_UploadPage::initTestCase()
{
    // Set before the program starts, so that the backend comes up on the tests' clock rather than
    // on real time.
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    program.start();
    if (!screens.isStarted())
        return;
    // North waits for six users with their cards; South has received
    // everything; West has never reported a status, so that the ids of
    // controllers and statuses differ, and waits for five of the users.
    const auto west = storeController(West, QStringLiteral("W-3"), std::nullopt);
    const auto north = storeController(North, QStringLiteral("N-1"), Status::Reliable);
    const auto south = storeController(South, QStringLiteral("S-2"), Status::Offline);
    // East waits for the same; both are on the simulated network.
    const auto east = storeController(East, QStringLiteral("E-4"), Status::Reliable);
    // One chain gives all six users access to both North and East: user, Crew, the shared
    // privilege, a reader, the controller. That is why each of the two lists a single access group
    // beside six users and six cards.
    auto crew = stored<db::AccessGroup>([](db::AccessGroup& g) { g.setName(QStringLiteral("Crew")); });
    auto privilege = stored<db::AccessPrivilege>();
    link(HandleType::AccessGroupPrivilegesRelation_AccessPrivilegesHandle, crew, privilege);
    for (const auto& acu : {north, east}) {
        auto reader = stored<db::Reader>([](db::Reader& r) { r.setDerivedName(QStringLiteral("Gate")); });
        link(HandleType::ReaderACURelation_ReadersHandle, acu, reader);
        link(HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, reader, privilege);
        plugIn(acu);
    }
    auto westReader = stored<db::Reader>([](db::Reader& r) { r.setDerivedName(QStringLiteral("Side gate")); });
    link(HandleType::ReaderACURelation_ReadersHandle, west, westReader);
    // West is reached by a privilege linked to users directly, not through Crew, so who waits for
    // it can differ from North and East.
    auto westPrivilege = stored<db::AccessPrivilege>();
    link(HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, westReader, westPrivilege);
    // Card numbers follow the order of the users: the bold user gets 2001, User 1 gets 2002, User
    // 3 gets 2004 and User 5 gets 2006. Later tests pick cards by these numbers.
    int number = 2001;
    for (const QString& name : QStringList{BoldUser} + names(1, 5)) {
        auto user = stored<db::User>([&name](db::User& u) { u.setDisplayName(name); });
        // Leaving this one user out makes five wait for West, the largest count that is shown
        // without a "more" row; the other controllers get six, the smallest count that needs one.
        if (name != BoldUser)
            link(HandleType::UserPrivilegesRelation_AccessPrivilegesHandle, user, westPrivilege);
        auto card = stored<db::Card>([number](db::Card& c) { c.setNumber(QString::number(number)); });
        auto status = stored<db::CardStatus>([](db::CardStatus& s) { s.setState(db::CardStatusState::Active); });
        link(HandleType::CardUserRelation_CardsHandle, user, card);
        link(HandleType::CardStatusRelation_StatusHandle, card, status);
        link(HandleType::AccessGroupUserRelation_UsersHandle, crew, user);
        records.insert(name, user);
        records.insert(QString::number(number), card);
        // The status is kept under the card's number with a suffix, for example "2004 status", so
        // a test can change a card's state later.
        records.insert(QString::number(number) + QStringLiteral(" status"), status);
        ++number;
    }
    // The pending store is reached through the concrete service, so the interface the runtime
    // hands out is cast down; the check after it stops before a null pointer is used.
    auto upload = std::dynamic_pointer_cast<backend::UploadCoreService>(
        client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->get<common::IUploadAPIService>());
    QVERIFY(upload);
    backend::PendingChangeStore& pending = *upload->pendingChangeStore();
    // Marks as received whatever is pending for South at this moment, without running an upload.
    // It comes last so that it covers everything stored above.
    pending.markReceived(pending.pendingItems({south->getId()}));
}

void tst_UploadPage::cleanupTestCase()
{
    program.stop();
    // Taken back only after the program has stopped, the reverse of the order in initTestCase.
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void tst_UploadPage::init()
{
    // Without this, a box asked for in an earlier test would spoil the checks for exactly one box
    // or for none.
    boxes.asked.clear();
}

void tst_UploadPage::cleanup()
{
    // Runs after failed tests too, so a test that stopped early leaves no open window, and no
    // logged-in operator, for the next.
    program.closeMainWindow();
}

std::shared_ptr<db::ACU> tst_UploadPage::storeController(const QString& name, const QString& serial,
                                                         std::optional<Status> status)
{
    auto acu = stored<db::ACU>([&](db::ACU& a) {
        a.setName(name);
        a.setSerial(serial);
        a.setIpAddress(0x0a000010 + acuIds.size());
    });
    // Without a status no ACUStatus record is made at all; the page then has to show the
    // controller as NotYetDetermined.
    if (status) {
        auto state = stored<db::ACUStatus>([&](db::ACUStatus& s) { s.setCommunicationStatus(*status); });
        link(HandleType::ACUCurrentStatusRelation_AcuHandle, state, acu);
    }
    acuIds.insert(name, acu->getId());
    return acu;
}

// Opens the page from the menu as the given operator and returns it once its list has rows. Null
// stands for either step failing, so callers check the pointer before using it.
UploadPage* tst_UploadPage::openPage(const QString& as)
{
    auto* page = program.openLoadedPage<UploadPage>(as, QStringLiteral("Upload"), QStringLiteral("Upload"));
    if (!page || !QTest::qWaitFor([page] { return list(page)->model()->rowCount() > 0; }, Patience))
        return nullptr;
    return page;
}

// Each step moves simulated time by one upload step and then lets the event loop run for 5 ms, so
// that signals and page updates caused by the step are delivered before the test is asked again.
// 600 steps mean at least 3 seconds of real time before it gives up.
bool tst_UploadPage::runClockUntil(const std::function<bool()>& done)
{
    for (int step = 0; step < 600 && !done(); ++step) {
        clock->advance(backend::DeviceSimulator::UploadStepMs);
        QTest::qWait(5);
    }
    // Asked once more, because the last step may have been the one that finished the work.
    return done();
}

// Clicks the first, Ctrl-clicks the others.
bool tst_UploadPage::select(QWidget* page, const QStringList& controllers)
{
    // Rows found once the page has taken any reload in: it takes no click during one.
    if (!QTest::qWaitFor([page] { return list(page)->isEnabled(); }, Patience))
        return false;
    // The first click, without a modifier, replaces whatever was selected; the Ctrl-clicks add to
    // it. The result is therefore exactly the given controllers, whatever a test had selected
    // before.
    for (int i = 0; i < controllers.size(); ++i) {
        const QModelIndex index = rowOf(list(page), controllers[i]);
        if (!index.isValid())
            return false;
        fixtures::clickRow(list(page), index, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
    releaseControl(page);
    return true;
}

void tst_UploadPage::theListShowsEachControllerWithItsStatus()
{
    auto* page = openPage();
    QVERIFY(page);
    QListView* view = list(page);
    // South is first because its stored name begins with "<", which sorts before the letters.
    const QStringList order{South, East, North, West};
    QStringList shown;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        shown << view->model()->index(row, 0).data().toString();
    QCOMPARE(shown, order);
    // The tip may be absent, but if there is one it must show the name as stored, tags included.
    const QString tip = shownTip(rowOf(view, South).data(Qt::ToolTipRole));
    QVERIFY2(tip.isEmpty() || tip == South, qPrintable(tip));

    // One status icon per row: the controller's own, status 0 without one.
    auto* stacker = qobject_cast<client::core::WidgetStackerDelegate*>(view->itemDelegateForColumn(0));
    QVERIFY(stacker);
    const auto icons = stacker->items().value(client::core::WidgetStackerDelegate::Right);
    // The delegate has one icon for each status value in this same order, so icons[i] belongs to
    // statuses[i]. The size check guards the indexing below.
    const QList<Status> statuses = db::getAllDeviceCommunicationStatusValues();
    QCOMPARE(icons.size(), statuses.size());
    const QMap<QString, Status> expected{{South, Status::Offline},
                                         {East, Status::Reliable},
                                         {North, Status::Reliable},
                                         {West, Status::NotYetDetermined}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // Every visible icon is collected, not just the expected one looked up, so a row showing
        // two icons fails as surely as one showing the wrong icon.
        QList<int> visible;
        for (int i = 0; i < icons.size(); ++i) {
            if (icons[i]->isWidgetVisible(rowOf(view, it.key())))
                visible << int(statuses[i]);
        }
        QCOMPARE(visible, QList<int>{int(it.value())});
    }
}

void tst_UploadPage::sixWaitingUsersShowFiveAndMore()
{
    auto* page = openPage();
    QVERIFY(page);
    QVERIFY(select(page, {North}));
    const QStringList five = QStringList{BoldUser} + names(1, 4);
    QStringList expected = QStringList{QStringLiteral("North - N-1"), QStringLiteral("  Users to upload (6)")}
        + userEntries(five) + QStringList{QStringLiteral("    1 more")};
    // Only the head of the tree is compared, since further categories follow the users.
    QTRY_COMPARE_WITH_TIMEOUT(treeLines(page).mid(0, expected.size()), expected, Patience);
    const QStringList lines = treeLines(page);
    QVERIFY2(lines.contains(QStringLiteral("  Cards to upload (6)")), qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("  Access groups to upload (1)")));
    // A category with nothing in it has no row at all, rather than a row counting 0.
    QVERIFY(!lines.contains(QStringLiteral("  Users to remove (0)")));

    // Stored markup is shown, and told in tool tips, as text.
    const QModelIndex bold = findInTree(tree(page)->model(), userEntries({BoldUser}).first().trimmed());
    QVERIFY(bold.isValid());
    QCOMPARE(shownTip(bold.data(Qt::ToolTipRole)), bold.data().toString());

    // Opens the rest of the users and checks the result. At first both users and cards have a "1
    // more" row; the parent check makes sure the users' one is pressed. Afterwards six users are
    // listed and only the cards' row is left.
    const auto showsAll = [&] {
        const QModelIndex more = findInTree(tree(page)->model(), QStringLiteral("1 more"));
        if (!more.isValid() || more.parent().data().toString() != QStringLiteral("Users to upload (6)"))
            return false;
        if (!pressMore(page, more))
            return false;
        const QStringList all = QStringList{QStringLiteral("North - N-1"), QStringLiteral("  Users to upload (6)")}
            + userEntries(five + names(5, 5));
        return QTest::qWaitFor([&] { return treeLines(page).mid(0, all.size()) == all; }, Patience)
            && treeLines(page).count(QStringLiteral("    1 more")) == 1; // the cards' own
    };
    QVERIFY(showsAll());
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("upload-page"));
    // Rebuilt by a new selection and by a reload, the row is found again
    // by its own number.
    fixtures::clickRow(list(page), rowOf(list(page), West));
    // The old tree has to be gone before North is selected again. It still holds the cards' "1
    // more", so without this wait the next check could pass on the old rows. West has five of each
    // and shows no such row.
    QTRY_VERIFY_WITH_TIMEOUT(!treeLines(page).contains(QStringLiteral("North - N-1")), Patience);
    QVERIFY(select(page, {North}));
    QTRY_VERIFY_WITH_TIMEOUT(treeLines(page).contains(QStringLiteral("    1 more")), Patience);
    QVERIFY(showsAll());
    page->revert();
    // Two rows again, where one was left after the press: the reload has closed the opened
    // category, and the press has to work on the new rows.
    QTRY_VERIFY_WITH_TIMEOUT(treeLines(page).count(QStringLiteral("    1 more")) == 2, Patience);
    QVERIFY(showsAll());
}

// The two sides of the limit of five rows per category: West waits for five users, North for six.
void tst_UploadPage::aCategoryShowsFiveAndCountsTheRest_data()
{
    QTest::addColumn<QString>("controller");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("more"); // the row after them, empty for none
    QTest::newRow("five: all of them, no more row") << West << names(1, 5) << QString();
    QTest::newRow("six: five and one more") << North << QStringList{BoldUser} + names(1, 4) << QStringLiteral("1 more");
}

void tst_UploadPage::aCategoryShowsFiveAndCountsTheRest()
{
    QFETCH(QString, controller);
    QFETCH(QStringList, shown);
    QFETCH(QString, more);
    auto* page = openPage();
    QVERIFY(page);
    QVERIFY(select(page, {controller}));
    // The title counts the hidden row too: 5 + 0 gives "(5)" for West, 5 + 1 gives "(6)" for
    // North.
    const QString title = QStringLiteral("  Users to upload (%1)").arg(shown.size() + (more.isEmpty() ? 0 : 1));
    QTRY_VERIFY_WITH_TIMEOUT(treeLines(page).contains(title), Patience);
    // One snapshot for all that follows, so the position found below stays true for the lines read
    // with it.
    const QStringList lines = treeLines(page);
    const int at = lines.indexOf(title);
    QStringList expected = userEntries(shown);
    if (!more.isEmpty())
        expected << QStringLiteral("    ") + more;
    // What follows is the next category, not another row of this one.
    QCOMPARE(lines.mid(at + 1, expected.size()), expected);
    // Either the tree ends here or the next line is less than four spaces deep, which means it is
    // not a row of this category.
    QVERIFY2(at + 1 + expected.size() == lines.size() || !lines.at(at + 1 + expected.size()).startsWith("    "),
             qPrintable(lines.join('\n')));
    // Each user has exactly one card, so the cards count the same as the users.
    const int cards = shown.size() + (more.isEmpty() ? 0 : 1);
    QVERIFY(lines.contains(QStringLiteral("  Cards to upload (%1)").arg(cards)));
    QCOMPARE(lines.count(QStringLiteral("    0 more")), 0);
    // Anchored to depth 2 and to the whole line. With six waiting, the users and the cards have
    // one such row each, which makes two; with five there are none.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^    \\d+ more$"))).size(), more.isEmpty() ? 0 : 2);
}

void tst_UploadPage::selectingBuildsAndRemovesAControllersTree()
{
    auto* page = openPage();
    QVERIFY(page);
    QVERIFY(select(page, {North, South}));
    const QString southRow = South + QStringLiteral(" - S-2");
    QTRY_COMPARE_WITH_TIMEOUT(tree(page)->model()->rowCount(), 2, Patience);
    QStringList roots;
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = tree(page)->model()->index(row, 0);
        roots << index.data().toString();
        // A controller's branch is opened for the operator when it is built; only a row without
        // children may be unexpanded.
        QVERIFY(tree(page)->isExpanded(index) || !tree(page)->model()->hasChildren(index));
    }
    // Sorted because the order of the branches is not what is tested; "<" comes before "N", so
    // South is first in the expected list.
    roots.sort();
    QCOMPARE(roots, (QStringList{southRow, QStringLiteral("North - N-1")}));
    // South has received everything: no category, it says so.
    const QModelIndex south = rowOf(tree(page), southRow);
    QCOMPARE(tree(page)->model()->rowCount(south), 1);
    QCOMPARE(tree(page)->model()->index(0, 0, south).data().toString(), QStringLiteral("Nothing to upload"));

    // A Ctrl-click on a selected row takes it out of the selection, which must remove its branch
    // and leave South's alone. The click does not go through select, so Ctrl is released here by
    // hand.
    fixtures::clickRow(list(page), rowOf(list(page), North), Qt::ControlModifier);
    releaseControl(page);
    QTRY_COMPARE_WITH_TIMEOUT(treeLines(page), (QStringList{southRow, QStringLiteral("  Nothing to upload")}),
                              Patience);
}

void tst_UploadPage::theButtonsTellWhyTheyAreDisabled()
{
    auto* page = openPage();
    QVERIFY(page);
    // Upload sits in the bar of the left footer and needs its own lookup; the other two buttons
    // come from the page itself.
    QToolButton* upload = uploadButton(page);
    QToolButton* all = page->getToolButton(client::uihelper::Settings);
    QToolButton* monitor = page->getToolButton(client::uihelper::Confirm);
    QVERIFY(upload && all && monitor);
    QVERIFY(!upload->isEnabled());
    QCOMPARE(upload->toolTip(), QStringLiteral("No controller selected"));
    QVERIFY(all->isEnabled());
    QCOMPARE(all->property("indicator").toBool(), true);
    QVERIFY(monitor->isEnabled());
    QVERIFY(select(page, {North}));
    // The button follows the selection with a delay, so its state is waited for and not read at
    // once.
    QTRY_VERIFY(upload->isEnabled());
}

void tst_UploadPage::aReadingOperatorOnlyMonitors()
{
    auto* page = openPage(Reader);
    QVERIFY(page);
    // At this level the buttons are not there at all, as opposed to being disabled with a reason
    // in the tool tip.
    QVERIFY(!uploadButton(page));
    QVERIFY(!page->getToolButton(client::uihelper::Settings));
    QToolButton* monitor = page->getToolButton(client::uihelper::Confirm);
    QVERIFY(monitor && monitor->isEnabled());
    // The tree is still there to read.
    QVERIFY(select(page, {North}));
    QTRY_VERIFY_WITH_TIMEOUT(treeLines(page).contains(QStringLiteral("  Users to upload (6)")), Patience);

    // What the page does not offer, sent anyway, is refused.
    const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
    // The request goes straight to the service with the reading operator's own context, so the
    // refusal comes from the backend and not from the page. failureOf gives the error as text; for
    // a request that succeeds it is empty, which other tests compare against.
    QCOMPARE(failureOf(facade<common::IUploadAPIService>()->initUpload({acuIds.value(North)}, auth->getCallerContext(),
                                                                       nullptr)),
             QStringLiteral("-1: Access denied"));
}

// Also for an operator who may only read: the dialog follows, it uploads nothing.
void tst_UploadPage::monitorUploadsOpensTheProgressDialog()
{
    for (const QString& as : {Uploader, Reader}) {
        auto* page = openPage(as);
        QVERIFY(page);
        // Shared with the callback instead of captured by reference: if a wait fails and the test
        // returns, a dialog that opens late still writes into a live string.
        auto shown = std::make_shared<QString>();
        // Registered before the click, so the callback is in place whenever the dialog appears.
        inNextDialog<QDialog>([shown](QDialog& dialog) {
            *shown = dialog.objectName();
            dialog.reject();
        });
        page->getToolButton(client::uihelper::Confirm)->click();
        QTRY_COMPARE_WITH_TIMEOUT(*shown, QStringLiteral("sarvik__client__UploadDialog"), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
        // Closed inside the loop so that the second operator starts from a window of his own.
        program.closeMainWindow();
    }
}

void tst_UploadPage::theStatusIconsFollowTheControllers()
{
    auto* page = openPage();
    QVERIFY(page);
    auto* stacker = qobject_cast<client::core::WidgetStackerDelegate*>(list(page)->itemDelegateForColumn(0));
    QVERIFY(stacker);
    const auto icons = stacker->items().value(client::core::WidgetStackerDelegate::Right);
    const int offline = db::getAllDeviceCommunicationStatusValues().indexOf(Status::Offline);
    // The row is looked up at each call, because an index taken before the update might no longer
    // be valid when the page has taken it in.
    const auto shownOffline = [&] { return icons.at(offline)->isWidgetVisible(rowOf(list(page), North)); };
    QVERIFY(!shownOffline());

    backend::StoreEntityService& store = screens.store();
    const auto state =
        store.getMany(db::EntityType::ACUStatus, common::ConstantPredicate::All, common::EntityQueryMethod::Current);
    // The status record is found through the controller it belongs to, not by id, since the two
    // kinds of ids do not match.
    std::shared_ptr<db::ACUStatus> north;
    for (const auto& entity : state) {
        auto status = std::static_pointer_cast<db::ACUStatus>(entity);
        const auto acu = status->getAcu();
        if (acu && acu->getName() == North)
            north = status;
    }
    QVERIFY(north);
    // Puts North back to Reliable on every way out, also when a check below fails and returns, so
    // the following tests see it unchanged. It is declared after north and store because it uses
    // both when it runs.
    const auto restore = qScopeGuard([&] {
        north->setCommunicationStatus(Status::Reliable);
        store.update(db::EntityType::ACUStatus, north);
    });
    north->setCommunicationStatus(Status::Offline);
    store.update(db::EntityType::ACUStatus, north);
    // The page is neither reloaded nor clicked here: the icon has to change on the store's update
    // alone.
    QTRY_VERIFY_WITH_TIMEOUT(shownOffline(), Patience);
}

void tst_UploadPage::theSelectionIsSavedWithThePage()
{
    auto* page = openPage();
    QVERIFY(page);
    QVERIFY(select(page, {North, West}));
    QTRY_VERIFY_WITH_TIMEOUT(treeLines(page).contains(QStringLiteral("North - N-1")), Patience);
    // The tree and the saved state are taken while the page still exists; closing the main window
    // ends it, and page must not be used after that.
    const QStringList built = treeLines(page);
    const db::SavedPage saved = page->serialize();
    program.closeMainWindow();
    QVERIFY(program.openMainWindow(Uploader));
    program.mainWindow()->openPageShortcut(common::PageShortcut(typeid(common::IUploadPage), saved));
    UploadPage* reopened = nullptr;
    // The page is fetched anew at every poll, because opening the shortcut takes time and another
    // page may be current until then. It counts only once it is initialized, when its selection
    // can be read.
    QTRY_VERIFY_WITH_TIMEOUT((reopened = dynamic_cast<UploadPage*>(program.mainWindow()->currentPage().get()))
                                 && reopened->isInitialized(),
                             Patience);
    QStringList selected;
    for (const QModelIndex& index : list(reopened)->selectionModel()->selectedRows(0))
        selected << index.data().toString();
    selected.sort();
    QCOMPARE(selected, (QStringList{North, West}));
    QTRY_COMPARE_WITH_TIMEOUT(treeLines(reopened), built, Patience);
}

void tst_UploadPage::nothingWaitingIsRefused()
{
    auto* page = openPage();
    QVERIFY(page);
    QVERIFY(select(page, {South}));
    // Upload is offered even though nothing waits for South; the refusal comes only when the
    // button is pressed.
    QTRY_VERIFY(uploadButton(page)->isEnabled());
    uploadButton(page)->click();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.asked.size(), 1, Patience);
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Nothing to upload"));
    QCOMPARE(boxes.asked.first().text, QStringLiteral("No pending change found, nothing to upload."));
    QCOMPARE(boxes.asked.first().icon, QMessageBox::Warning);
    // The warning takes the place of the progress dialog, so no dialog may have been opened.
    QVERIFY(client::UIFactory::openedDialogs.isEmpty());
}

// Another operator's upload of East runs while the page reloads: a
// selection holding East offers no Upload, one without it does.
void tst_UploadPage::uploadIsNotOfferedForAControllerUnderUpload()
{
    auto* page = openPage();
    QVERIFY(page);
    const auto uploads = facade<common::IUploadAPIService>();
    // A second session for the same operator name, with a caller context of its own. It is kept
    // until the end, because the cancel below must come from the session that started the upload.
    const auto other = fixtures::ScreenFixture::openSession(Uploader);
    QCOMPARE(failureOf(uploads->initUpload({acuIds.value(East)}, other->getCallerContext(), nullptr)), QString());
    // The upload begins but cannot finish: the simulated device moves only with the manual clock,
    // which stands still here. East therefore stays under upload for as long as the checks need.
    QTRY_VERIFY_WITH_TIMEOUT(resultOf(uploads->isAcuUploading(acuIds.value(East))), Patience);
    page->revert();
    QTRY_VERIFY_WITH_TIMEOUT(page->isInitialized() && list(page)->model()->rowCount() == 4, Patience);
    QVERIFY(select(page, {North, East}));
    QTRY_VERIFY_WITH_TIMEOUT(treeLines(page).contains(QStringLiteral("East is currently under upload.")), Patience);
    QToolButton* upload = uploadButton(page);
    QVERIFY(upload);
    QVERIFY(!upload->isEnabled());
    QCOMPARE(upload->toolTip(), QStringLiteral("Selection contains a controller which is updating"));
    // The plain click drops East from the selection, and with it the reason for refusing.
    QVERIFY(select(page, {North}));
    QTRY_VERIFY_WITH_TIMEOUT(upload->isEnabled(), Patience);
    // Cancelled, East waits for its changes again for the tests after.
    QCOMPARE(failureOf(uploads->cancelUpload({acuIds.value(East)}, other->getCallerContext())), QString());
    // The cancelled upload is wound up only as the clock moves, so time has to be stepped until
    // the service reports East free.
    QVERIFY(runClockUntil([&] { return !resultOf(uploads->isAcuUploading(acuIds.value(East))); }));
    QVERIFY(!waitingFor(East).isEmpty());
    QVERIFY(boxes.asked.isEmpty());
}

// The progress dialog opens for the request and follows it to its end; the
// controller then holds the users and nothing waits for it.
void tst_UploadPage::uploadSendsTheChangesToTheController()
{
    // Checked beforehand, because the empty list at the end proves something only if changes were
    // waiting at the start.
    QCOMPARE(waitingFor(North).contains(BoldUser), true);
    auto* page = openPage();
    QVERIFY(page);
    QVERIFY(select(page, {North}));
    QTRY_VERIFY(uploadButton(page)->isEnabled());
    auto shown = std::make_shared<QString>();
    // Connected before the button is pressed, so the signal cannot be missed, and shared with the
    // callback because both read it.
    auto finished = std::make_shared<QSignalSpy>(facade<common::IUploadAPIService>()->getMeta(),
                                                 &common::details::IUploadAPIServiceMeta::uploadFinished);
    // The callback drives the upload: while the dialog is open it steps the clock until the
    // service reports the end, then closes the dialog. Without the steps the dialog would wait for
    // an upload that never moves.
    inNextDialog<QDialog>([this, shown, finished](QDialog& dialog) {
        *shown = dialog.objectName();
        QVERIFY(runClockUntil([finished] { return !finished->isEmpty(); }));
        dialog.reject();
    });
    uploadButton(page)->click();
    QTRY_COMPARE_WITH_TIMEOUT(*shown, QStringLiteral("sarvik__client__UploadDialog"), Patience);
    // The dialog must have gone before the page behind it is used again.
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QCOMPARE(waitingFor(North), QStringList());
    const auto held = simulator().configuration(QStringLiteral("N-1"));
    QVERIFY(held);
    // The uploaded controller left the list; the reload brought it back
    // with nothing waiting for it.
    QCOMPARE(finished->first().at(2).toBool(), false); // no failure
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(list(page), North).isValid() && list(page)->model()->rowCount() == 4, Patience);
    QVERIFY(select(page, {North}));
    QTRY_COMPARE_WITH_TIMEOUT(
        treeLines(page), (QStringList{QStringLiteral("North - N-1"), QStringLiteral("  Nothing to upload")}), Patience);
    QVERIFY(boxes.asked.isEmpty());
}

// Another operator uploads what this one's page shows: the page reloads.
void tst_UploadPage::anotherOperatorsUploadReloadsThePage()
{
    // This page belongs to the reading operator; the upload is started through the service by
    // another session, so nothing on the page itself causes it.
    auto* page = openPage(Reader);
    QVERIFY(page);
    QVERIFY(select(page, {East}));
    QTRY_VERIFY_WITH_TIMEOUT(treeLines(page).contains(QStringLiteral("  Users to upload (6)")), Patience);
    QSignalSpy finished(facade<common::IUploadAPIService>()->getMeta(),
                        &common::details::IUploadAPIServiceMeta::uploadFinished);
    const auto other = fixtures::ScreenFixture::openSession(Uploader);
    QCOMPARE(failureOf(facade<common::IUploadAPIService>()->initUpload({acuIds.value(East)}, other->getCallerContext(),
                                                                       nullptr)),
             QString());
    // Reloaded meanwhile from the menu, the page tells the controller is
    // under upload instead of listing its changes.
    QVERIFY(program.openMenu(QStringLiteral("Upload"), QStringLiteral("Upload")));
    // Opening the menu entry again may put another page object in place of the old one, so the
    // pointer is fetched anew and accepted only once that page is initialized.
    const auto current = [this]() -> UploadPage* {
        auto* shown = dynamic_cast<UploadPage*>(program.mainWindow()->currentPage().get());
        return shown && shown->isInitialized() ? shown : nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(current() && list(current())->model()->rowCount() == 4, Patience);
    page = current();
    QVERIFY(select(page, {East}));
    // The whole tree is this one line: no controller row, no categories.
    QTRY_COMPARE_WITH_TIMEOUT(treeLines(page), QStringList{QStringLiteral("East is currently under upload.")},
                              Patience);
    QVERIFY(!uploadButton(page)); // level 1: nothing to upload with
    // Shows that the line above was read while the upload was still running; it ends only in the
    // clock steps that follow.
    QVERIFY(finished.isEmpty());
    QVERIFY(runClockUntil([&] { return finished.size() == 1; }));
    QCOMPARE(waitingFor(East), QStringList());
    // The upload took the controller off the list, the reload brings it back.
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(list(page), East).isValid() && list(page)->model()->rowCount() == 4, Patience);
    QVERIFY(select(page, {East}));
    QTRY_COMPARE_WITH_TIMEOUT(
        treeLines(page), (QStringList{QStringLiteral("East - E-4"), QStringLiteral("  Nothing to upload")}), Patience);
}

// East holds everything since the test before; then User 1's card is taken
// from him and User 3's is lost: each category counts the card it lists.
void tst_UploadPage::eachCardCategoryCountsItsOwnCards()
{
    // States what this test needs from the one before it: East has nothing waiting, so all that
    // shows up below comes from the two changes made here.
    QCOMPARE(waitingFor(East), QStringList());
    backend::StoreEntityService& store = screens.store();
    // Stamped with the manual clock's time, as the backend under test runs on that clock and not
    // on real time.
    store.unlinkRelation(HandleType::CardUserRelation_CardsHandle, records.value(QStringLiteral("User 1")),
                         records.value(QStringLiteral("2002")), nullptr, false, true, clock->now());
    // Card 2004 is User 3's: numbering starts at 2001 with the bold user.
    auto lost = std::static_pointer_cast<db::CardStatus>(records.value(QStringLiteral("2004 status")));
    lost->setState(db::CardStatusState::Lost);
    store.update(db::EntityType::CardStatus, lost);
    auto* page = openPage();
    QVERIFY(page);
    QVERIFY(select(page, {East}));
    // Gives -1 while the category is missing, so the wait goes on and a missing category is never
    // taken for an empty one.
    const auto children = [page](const QString& title) {
        const QModelIndex category = findInTree(tree(page)->model(), title);
        return category.isValid() ? tree(page)->model()->rowCount(category) : -1;
    };
    QTRY_COMPARE_WITH_TIMEOUT(children(QStringLiteral("Cards to remove (1)")), 1, Patience);
    QCOMPARE(children(QStringLiteral("Cards to invalidate (1)")), 1);
    // Just these two card categories may exist, so neither card is listed a second time under
    // another heading such as "Cards to upload".
    QCOMPARE(treeLines(page).filter(QStringLiteral("Cards to")).size(), 2);
}

// A controller as discovery stores it, named by its serial: listed once by
// that name, with what waits for it; the upload sends exactly that through
// the simulator, the store holds it as successful, and the history says so.
void tst_UploadPage::aControllerNamedByItsSerialUploadsWhatItLists()
{
    const QString serial = QStringLiteral("VX-00B2");
    // No reader or access group is linked to this controller; what waits for it are its own
    // settings, as the first category below shows. It is stored here and not in initTestCase,
    // because other tests count four rows.
    plugIn(storeController(serial, serial, Status::Reliable));
    QVERIFY(!waitingFor(serial).isEmpty());
    auto* page = openPage();
    QVERIFY(page);
    QVERIFY(select(page, {serial}));
    QTRY_VERIFY_WITH_TIMEOUT(treeLines(page).size() > 1, Patience);
    const QStringList listed = treeLines(page);
    // Where name and serial are equal the serial is not repeated: North reads "North - N-1", this
    // one is the serial alone.
    QCOMPARE(listed.first(), serial);
    QVERIFY2(listed.at(1).startsWith(QStringLiteral("  Controller settings - ") + serial + QStringLiteral(" (")),
             qPrintable(listed.join('\n')));
    QVERIFY(!listed.contains(QStringLiteral("  Nothing to upload")));

    auto finished = std::make_shared<QSignalSpy>(facade<common::IUploadAPIService>()->getMeta(),
                                                 &common::details::IUploadAPIServiceMeta::uploadFinished);
    inNextDialog<QDialog>([this, finished](QDialog& dialog) {
        QVERIFY(runClockUntil([finished] { return !finished->isEmpty(); }));
        dialog.reject();
    });
    QTRY_VERIFY(uploadButton(page)->isEnabled());
    uploadButton(page)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!finished->isEmpty(), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    // Only if the record is non-empty is its first entry read, for the failure message.
    QVERIFY2(boxes.asked.isEmpty(), boxes.asked.isEmpty() ? "" : qPrintable(boxes.asked.first().text));
    QCOMPARE(waitingFor(serial), QStringList());
    QVERIFY(simulator().configuration(serial));

    // What the store holds of the upload.
    backend::StoreEntityService& store = screens.store();
    // The record with the highest id, taken as the latest one, or null when there is none. The
    // check after the two calls catches that, since casting a null pointer keeps it null.
    const auto newest = [&store](db::EntityType type) {
        std::shared_ptr<db::Entity> last;
        for (const auto& entity :
             store.getMany(type, common::ConstantPredicate::All, common::EntityQueryMethod::Current))
            if (!last || entity->getId() > last->getId())
                last = entity;
        return last;
    };
    const auto log = std::static_pointer_cast<db::UploadLog>(newest(db::EntityType::UploadLog));
    const auto transaction = std::static_pointer_cast<db::UploadTransaction>(newest(db::EntityType::UploadTransaction));
    QVERIFY(log && transaction);
    QCOMPARE(int(log->getStatus()), int(db::UploadLogStatus::Successful));
    QCOMPARE(transaction->getMessage(), QStringLiteral("Upload finished"));

    // Listed again, it holds everything; an upload of it is refused alike.
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(list(page), serial).isValid(), Patience);
    QVERIFY(select(page, {serial}));
    QTRY_COMPARE_WITH_TIMEOUT(treeLines(page), (QStringList{serial, QStringLiteral("  Nothing to upload")}), Patience);
    QTRY_VERIFY(uploadButton(page)->isEnabled());
    uploadButton(page)->click();
    // The upload before asked nothing, so this one box belongs to the second press.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.asked.size(), 1, Patience);
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Nothing to upload"));

    // The history shows the status the store holds.
    auto* history = program.openLoadedPage<client::UploadHistoryPage>(Uploader, QStringLiteral("Upload"),
                                                                      QStringLiteral("Upload history"));
    QVERIFY(history);
    auto* rows = history->findChild<QTableView*>(QStringLiteral("tableView"));
    QVERIFY(rows);
    // Column 3 is matched against the serial and column 5 read as the status. The text is empty
    // while no row matches, so the comparison below keeps polling until the history has the
    // upload.
    const auto statusOfRow = [rows, &serial]() -> QString {
        const QAbstractItemModel* model = rows->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 3).data().toString() == serial)
                return model->index(row, 5).data().toString();
        }
        return {};
    };
    QTRY_COMPARE_WITH_TIMEOUT(statusOfRow(), QStringLiteral("Successful"), Patience);
}

// Provides main with the application object that widgets need. The moc output is included because
// the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(tst_UploadPage)
#include "tst_UploadPage.moc"
