// What the dashboard's notifications count over the store, by the backend's
// clock: expired users and cards, devices to upgrade or with troubled
// communication, a newer release, the upload folder; the notice that the
// counts may have changed; and the privileges each count needs.
#include "BackendFixture.h"
#include "StoreSeeding.h"

#include "sarvik/backend/monitoring/private/DashboardNotificationStore.h"
#include "sarvik/backend/settings/FolderSettingsCheck.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/server/ReleaseHistory.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsAPIServiceAuthorizator.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUCurrentStatusRelation.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/EvacuationArea.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using Status = db::DeviceCommunicationStatus;
using Function = db::CardTypeFunction;

namespace {

// Shared by no other operator in these tests; eachCountNeedsItsPage() creates the clerk with it
// and logs him in.
const QString ClerkPassword = QStringLiteral("Clerk-Secret-1");

using fixtures::fresh;

// Adds one relation of type R to a set that is still to be persisted. The order of the two ids is
// part of the meaning: callers pass the card before its card type, and the status before its
// controller. The tag is createdTag followed by the relation's type name.
template <typename R>
void link(DataSet& set, int first, int second)
{
    set.addRelations({RelationWithKeys(std::make_shared<R>(), first, second)}, DataSet::createdTag + R::typeName);
}

} // namespace

// A new fixture is built for each test function and each data row, so the expected numbers are
// absolute counts over records the test itself has stored. Moving the fixture to initTestCase()
// would let the users, cards and controllers of one test leak into the counts of the next.
class tst_BackendDashboardNotifications : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void usersExpireByTheBackendClock();
    void temporaryAndVisitorCardsExpiredAWeekAgo();
    void devicesToUpgradeAndTroubledOnes();
    void pendingUploadsCountTheControllersWaiting();
    void aNewerReleaseIsNamed();
    void theEvacuationAreasForTheDashboard();
    void theUploadFolderMustBeWritable_data();
    void theUploadFolderMustBeWritable();
    void commitsOfCountedRecordsAreAnnounced();
    void eachCountNeedsItsPage_data();
    void eachCountNeedsItsPage();

private:
    // Both accessors go through the current fixture, so they may be called only between init() and
    // cleanup(), and a reference taken from them must not be kept across tests.
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IMonitorAPIService& monitor() const { return *fixture->runtime().get<common::IMonitorAPIService>(); }
    void persist(const std::shared_ptr<DataSet>& set) const { store().persistDataSet(set); }
    std::unique_ptr<BackendFixture> fixture;
};

// Qt Test calls this before every test function and again before every data row, which is why the
// folder and privilege rows cannot influence each other through the store.
void tst_BackendDashboardNotifications::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
}

// Runs after a failed test as well, so the next init() does not find the old backend still
// running.
void tst_BackendDashboardNotifications::cleanup()
{
    fixture.reset();
}

// The pair is the users already expired, then those expiring soon. At first the user of yesterday
// gives 1 and the one due in 10 days gives the other 1, while 60 days is too far off. After 11
// days both of these have expired, giving 2, and the last is still 49 days away, giving 0. The
// soon window therefore ends somewhere between 10 and 49 days.
void tst_BackendDashboardNotifications::usersExpireByTheBackendClock()
{
    const QDateTime now = fixture->now();
    auto set = std::make_shared<DataSet>();
    // The set keeps the user, so nothing is returned. The defaults describe a user who counts, an
    // active one who is no guest, and a call overrides just the flag it wants to test.
    const auto user = [&](const QDateTime& validTo, bool guest = false, bool active = true) {
        auto u = fresh<db::User>(store(), *set);
        u->setLastName(QStringLiteral("User"));
        u->setValidTo(validTo);
        u->setIsGuest(guest);
        u->setIsActive(active);
    };
    user(now.addDays(-1));
    user(now.addDays(10));
    user(now.addDays(60));
    // A user without an end date never expires and belongs to neither number, before or after the
    // clock moves.
    user(QDateTime());
    user(now.addDays(-1), true); // a visitor
    user(now.addDays(-1), false, false); // deactivated
    persist(set);
    QCOMPARE(BackendFixture::result(monitor().getDataForExpiredUsersNotification()), qMakePair(1, 1));
    // The clock takes milliseconds. Starting the product with qint64 keeps it in 64 bits: 11 days
    // are 950,400,000 and would still fit an int, but 25 days are 2,160,000,000 and would not.
    fixture->advance(qint64(11) * 24 * 3600 * 1000);
    QCOMPARE(BackendFixture::result(monitor().getDataForExpiredUsersNotification()), qMakePair(2, 0));
}

// The pair is temporary cards, then visitor cards. Of the temporary ones the card 8 days past its
// end counts and the one 3 days past does not, giving 1. The visitor cards at 8 and 30 days count,
// giving 2, so there is no upper limit within that range. A card without an end date and a user
// card are left out.
void tst_BackendDashboardNotifications::temporaryAndVisitorCardsExpiredAWeekAgo()
{
    const QDateTime now = fixture->now();
    auto set = std::make_shared<DataSet>();
    // Returns the id the new card type has before it is persisted. The cards link to that id
    // within the same set, so types and cards have to be persisted together.
    const auto type = [&](Function function) {
        auto t = fresh<db::CardType>(store(), *set);
        t->setKind(db::CardTypeKind::Card);
        t->setFunction(function);
        return t->getId();
    };
    const int temporary = type(Function::TemporaryCard);
    const int visitor = type(Function::VisitorCard);
    const int userCard = type(Function::UserCard);
    int number = 100;
    const auto card = [&](int typeId, const QDateTime& validTo) {
        auto c = fresh<db::Card>(store(), *set);
        // The counter is raised first, so the six cards are numbered 101 to 106 and no two share a
        // number.
        c->setNumber(QString::number(++number));
        c->setValidTo(validTo);
        link<db::CardCardTypeRelation>(*set, c->getId(), typeId);
    };
    card(temporary, now.addDays(-8));
    card(temporary, now.addDays(-3)); // not yet a week
    card(visitor, now.addDays(-8));
    card(visitor, now.addDays(-30));
    card(visitor, QDateTime());
    card(userCard, now.addDays(-8));
    persist(set);
    QCOMPARE(BackendFixture::result(monitor().getDataForExpiredCardsNotification()), qMakePair(1, 2));
}

// Two independent questions are asked of the same devices. For firmware the first two controllers
// count and the terminal adds its own entry. For communication the Offline and TransmitProblems
// controllers count, while Reliable and BestEffort are not trouble. The inactive controller meets
// both conditions and still appears in neither map.
void tst_BackendDashboardNotifications::devicesToUpgradeAndTroubledOnes()
{
    using Map = QMap<EntityType, int>;
    // With no devices the maps are empty. A device type with nothing to report is absent, not
    // present with a zero, and the last comparison relies on this too, as it lists no terminal.
    QCOMPARE(BackendFixture::result(monitor().getDataForFirmwareUpgradeNotification()), Map());
    QCOMPARE(BackendFixture::result(monitor().getDataForAcuCommunicationNotification()), Map());
    auto set = std::make_shared<DataSet>();
    int serial = 0;
    const auto controller = [&](bool active, bool upgrade, Status status) {
        auto acu = fresh<db::ACU>(store(), *set);
        // The serial is raised here and reused as it is on the next statement, so the name and
        // serial of one controller share a number, such as C1 and S1.
        acu->setName(QStringLiteral("C%1").arg(++serial));
        acu->setSerial(QStringLiteral("S%1").arg(serial));
        acu->setIsActive(active);
        acu->setNeedsFirmwareUpgrade(upgrade);
        // The communication status is a record of its own, reached through the current status
        // relation. Without that link the controller would have no state for the count to look at.
        auto state = fresh<db::ACUStatus>(store(), *set);
        state->setCommunicationStatus(status);
        link<db::ACUCurrentStatusRelation>(*set, state->getId(), acu->getId());
    };
    controller(true, true, Status::Reliable);
    controller(true, true, Status::Offline);
    controller(true, false, Status::TransmitProblems);
    controller(true, false, Status::BestEffort);
    controller(false, true, Status::Offline); // switched off: neither
    auto terminal = fresh<db::WorktimeTerminal>(store(), *set);
    terminal->setName(QStringLiteral("T1"));
    terminal->setIsActive(true);
    terminal->setNeedsFirmwareUpgrade(true);
    persist(set);
    // The expected map stands in parentheses because the preprocessor does not treat braces as
    // grouping; its commas would otherwise split the macro's arguments.
    QCOMPARE(BackendFixture::result(monitor().getDataForFirmwareUpgradeNotification()),
             (Map{{EntityType::ACU, 2}, {EntityType::WorktimeTerminal, 1}}));
    QCOMPARE(BackendFixture::result(monitor().getDataForAcuCommunicationNotification()), (Map{{EntityType::ACU, 2}}));
}

// The zero taken first shows that a new store has nothing waiting, so the final 2 comes from the
// two controllers alone. No upload is requested or run in between.
void tst_BackendDashboardNotifications::pendingUploadsCountTheControllersWaiting()
{
    QCOMPARE(BackendFixture::result(monitor().getDataForPendingUploadNotification()), 0);
    auto set = std::make_shared<DataSet>();
    for (const char* name : {"North", "South"}) {
        auto acu = fresh<db::ACU>(store(), *set);
        acu->setName(QLatin1String(name));
        acu->setSerial(QStringLiteral("S-") + QLatin1String(name));
        acu->setIsActive(true);
    }
    persist(set);
    // A new controller waits for its settings at least.
    QCOMPARE(BackendFixture::result(monitor().getDataForPendingUploadNotification()), 2);
}

void tst_BackendDashboardNotifications::aNewerReleaseIsNamed()
{
    // Declared before the scope guard and so destroyed after it: the release source is set back
    // before the directory holding the file is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("releases.json"));
    // Opening with WriteOnly truncates, so the second call replaces the first release instead of
    // adding to it. The file object closes on return, which puts the content on disk before the
    // backend reads it.
    const auto write = [&](const QByteArray& content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    QVERIFY(write(R"({"releases": [{"version": "999.0.0", "number": 9990, "date": "2030-05-06", "notes": "New"}]})"));
    // The source is static and outlives the fixture, so cleanup() would not undo this change. The
    // guard puts the earlier path back even when a failing comparison leaves the function early.
    const QString before = backend::ReleaseHistory::setSource(path);
    const auto restore = qScopeGuard([before] { backend::ReleaseHistory::setSource(before); });
    QCOMPARE(BackendFixture::result(monitor().getDataForSoftwareUpgradeNotification()), QStringLiteral("999.0.0"));
    // Only the content changes; setSource() is not called again. The count must read the file anew
    // for each request, because a remembered 999.0.0 would fail the next comparison. A release
    // older than the running one yields an empty name.
    QVERIFY(write(R"({"releases": [{"version": "0.0.1", "number": 1, "date": "2020-05-06", "notes": "Old"}]})"));
    QCOMPARE(BackendFixture::result(monitor().getDataForSoftwareUpgradeNotification()), QString());
}

void tst_BackendDashboardNotifications::theEvacuationAreasForTheDashboard()
{
    // Asks the service again on each call, so the step from 0 to 1 shows the area just persisted
    // and not an earlier answer.
    const auto areas = [&] {
        return BackendFixture::result(monitor().getDataForManualEvacuationDialog(fixture->operatorContext()))
            ->getEntitiesOfType<db::EvacuationArea>()
            .size();
    };
    QCOMPARE(areas(), 0);
    auto set = std::make_shared<DataSet>();
    fresh<db::EvacuationArea>(store(), *set)->setName(QStringLiteral("Hall"));
    persist(set);
    QCOMPARE(areas(), 1);
    // A caller context with nothing in it has to be refused. The fixture returns the text of the
    // refusal, and an empty text would mean that the call went through.
    QVERIFY(!BackendFixture::refusal([&] {
                 BackendFixture::run(monitor().getDataForManualEvacuationDialog({}));
             }).isEmpty());
}

void tst_BackendDashboardNotifications::theUploadFolderMustBeWritable_data()
{
    QTest::addColumn<QString>("folder"); // "<dir>" stands for a writable folder
    QTest::addColumn<bool>("writable");
    // First, as a new installation has it: the program's own folder, made for it.
    QTest::newRow("a new installation") << QStringLiteral("<none written>") << true;
    QTest::newRow("not configured") << QString() << false;
    QTest::newRow("a writable folder") << QStringLiteral("<dir>") << true;
    QTest::newRow("a folder that does not exist") << QStringLiteral("<dir>/missing") << false;
    QTest::newRow("a file") << QStringLiteral("<dir>/file") << false;
}

// The answer maps the settings key to whether the folder can be written and to the path itself.
// The path is expected back unchanged for unusable folders too, so a caller can name the folder
// that failed.
void tst_BackendDashboardNotifications::theUploadFolderMustBeWritable()
{
    QFETCH(QString, folder);
    QFETCH(bool, writable);
    QTemporaryDir dir;
    // Creates a real file for the row that names it, so that path exists and is refused for not
    // being a folder. The row ending in missing covers a path where nothing exists.
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    folder.replace(QStringLiteral("<dir>"), dir.path());
    const auto key = db::SettingsDataKey::UploadFolder;
    // This row leaves the settings store untouched and expects the default path to be reported.
    // The other rows write their value first, the unconfigured one included, so a value that is
    // written but empty is told apart from no value at all.
    if (folder == QLatin1String("<none written>"))
        folder = backend::FolderSettingsCheck::defaultUploadFolder();
    else
        backend::SettingsValueStore(fixture->runtime().store(), fixture->runtime().entityCache())
            .write({{key, folder}});
    const auto result = BackendFixture::result(
        fixture->runtime().get<common::ISettingsAPIService>()->getDataForFolderSettings(fixture->operatorContext()));
    QVERIFY(result.second.contains(key));
    QCOMPARE(result.second.value(key), qMakePair(writable, folder));
    // Checked after the request, when the default folder must exist on disk as a directory.
    if (folder == backend::FolderSettingsCheck::defaultUploadFolder())
        QVERIFY(QFileInfo(folder).isDir());
}

// A door enters none of the counts, so its commit must stay silent, while a user's commit must be
// heard. Nothing waits between persisting and checking, so the notice has to be sent before
// persistDataSet() returns. At least one is asked for, leaving the number of notices per commit
// open.
void tst_BackendDashboardNotifications::commitsOfCountedRecordsAreAnnounced()
{
    QSignalSpy notices(monitor().getMeta(), &common::details::IMonitorAPIServiceMeta::dashboardNotificationsChanged);
    auto doors = std::make_shared<DataSet>();
    fresh<db::Door>(store(), *doors)->setName(QStringLiteral("Gate"));
    persist(doors);
    QCOMPARE(notices.count(), 0);
    auto users = std::make_shared<DataSet>();
    fresh<db::User>(store(), *users)->setLastName(QStringLiteral("New"));
    persist(users);
    QVERIFY(notices.count() >= 1);
}

void tst_BackendDashboardNotifications::eachCountNeedsItsPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("level");
    // Holds keys of the calls map in the test below. What a row does not list is expected to be
    // refused, so a newly added call needs its name in the row of the page that grants it.
    QTest::addColumn<QStringList>("allowed");
    const QStringList none;
    QTest::newRow("nothing") << QString() << 0 << none;
    QTest::newRow("users page") << QStringLiteral("IUsersAndDepartmentsPage") << 1 << QStringList{"users"};
    QTest::newRow("cards page") << QStringLiteral("IPublishCardsPage") << 1 << QStringList{"cards"};
    QTest::newRow("upload page") << QStringLiteral("IUploadPage") << 1 << QStringList{"uploads"};
    QTest::newRow("controllers page") << QStringLiteral("IControllersPage") << 1
                                      << QStringList{"firmware", "communication"};
    QTest::newRow("software upgrade page") << QStringLiteral("ISoftwareUpgradePage") << 1 << QStringList{"software"};
    QTest::newRow("settings page") << QStringLiteral("ISettingsPage") << 1 << QStringList{"folders"};
    QTest::newRow("dashboard") << QStringLiteral("IDashboardPage") << 1 << QStringList{"evacuation"};
}

// Asks the authorizators directly instead of running the counts, so the store needs no records
// here. Each row tries all eight calls as one clerk who holds a single page, or none.
void tst_BackendDashboardNotifications::eachCountNeedsItsPage()
{
    QFETCH(QString, page);
    QFETCH(int, level);
    QFETCH(QStringList, allowed);
    QMap<QString, int> levels;
    if (!page.isEmpty())
        levels.insert(page, level);
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword, levels);
    const auto m = fixture->authorizator<common::IMonitorAPIServiceAuthorizator>();
    const auto s = fixture->authorizator<common::ISettingsAPIServiceAuthorizator>();
    const QMap<QString, std::function<bool()>> calls{
        {"users", [&] { return m->getDataForExpiredUsersNotification(clerk); }},
        {"cards", [&] { return m->getDataForExpiredCardsNotification(clerk); }},
        {"uploads", [&] { return m->getDataForPendingUploadNotification(clerk); }},
        {"firmware", [&] { return m->getDataForFirmwareUpgradeNotification(clerk); }},
        {"communication", [&] { return m->getDataForAcuCommunicationNotification(clerk); }},
        {"software", [&] { return m->getDataForSoftwareUpgradeNotification(clerk); }},
        {"evacuation", [&] { return m->getDataForManualEvacuationDialog(clerk); }},
        {"folders", [&] { return s->getDataForFolderSettings(clerk); }},
    };
    for (auto it = calls.begin(); it != calls.end(); ++it) {
        bool granted = false;
        // A refusal may come as false or as an exception. Both leave granted at false and are
        // treated alike.
        try {
            granted = it.value()();
        } catch (const std::exception&) {
        }
        // Equality checks both directions. With the users page, the users call must be granted and
        // the other seven refused, so a privilege that opens too much fails just as one that opens
        // too little.
        QVERIFY2(granted == allowed.contains(it.key()), qPrintable(it.key()));
    }
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_BackendDashboardNotifications)
#include "tst_BackendDashboardNotifications.moc"
