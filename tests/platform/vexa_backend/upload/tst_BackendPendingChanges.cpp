// What waits to be uploaded to each controller: the store's configuration
// against what the controller last received, kept in the store so that
// other workstations and a restarted program see the same.
#include "BackendFixture.h"
#include "NamedRecords.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/upload/PendingChangeStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/upload/UploadCoreService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/APBRuleExceptionUser.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/AntiPassbackConfig.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorAlertsMask.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"
#include "sarvik/db/PendingChangeData.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/User.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <condition_variable>
#include <mutex>

using namespace sarvik;
using backend::PendingChangeStore;
using db::EntityType;
using db::HandleType;
using Type = db::PendingChangeDataChangeType;
using Param = db::PendingChangeDataChangedParameter;
using Changes = QList<PendingChangeStore::Change>;
using ChangeFn = std::function<void(class tst_BackendPendingChanges&)>;

// QTest::addColumn() and QFETCH carry column values in a QVariant, which needs both types declared
// here.
Q_DECLARE_METATYPE(ChangeFn)
Q_DECLARE_METATYPE(Changes)

class tst_BackendPendingChanges : public QObject, public NamedRecords
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theMapListsWhatTheControllerLacks();
    void receivedItemsNoLongerWait();
    void aChangeMakesExactlyItsItemWait_data();
    void aChangeMakesExactlyItsItemWait();
    void aChangedReaderDefaultWaitsForTheControllersFollowingIt_data();
    void aChangedReaderDefaultWaitsForTheControllersFollowingIt();
    void aChangedCodeWaitsForTheControllersWhoseKeypadsTakeIt_data();
    void aChangedCodeWaitsForTheControllersWhoseKeypadsTakeIt();
    void aCardThatMayNotPassIsNotSentToAControllerWithoutIt_data();
    void aCardThatMayNotPassIsNotSentToAControllerWithoutIt();
    void workstationsAndRestartsSeeTheSameList();
    void theCacheFollowsCommits();
    void theButtonAskingDuringARefreshWaitsForIt();
    void unknownOrDeletedControllersAreRefused();
    void doorRulesWaitForTheController();

private:
    // A controller with two doors and four readers (A, B on the first door,
    // C, D on the second), Ann and Bob in "Staff" with cards 1001 and 1002,
    // Carl without rights and card 1003; "Staff" may pass reader A in
    // "Office hours" (Mon-Fri 08:00-17:00); the second door follows
    // "Closed on Sundays". A second controller has nothing.
    void storeInstallation();
    // A null runtime means the fixture's own; a test passes another to see the list as a second
    // workstation does.
    PendingChangeStore::PendingMap pending(backend::BackendRuntime* runtime = nullptr) const;
    PendingChangeStore::ControllerChanges pendingOf(const QString& controller,
                                                    backend::BackendRuntime* runtime = nullptr) const;
    PendingChangeStore& pendingStore() const;
    // Stands in for a complete upload: whatever waits for the controller now counts as received.
    void markAllReceived(const QString& controller);
    void setSettings(const QMap<db::SettingsDataKey, QVariant>& values);

    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendPendingChanges::init()
{
    // Comes before the backend starts, so the types are known by the time services pass them
    // around.
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // The helpers stored(), link(), keep() and record() work on this store, so it must be set
    // before storeInstallation() uses them.
    use(*fixture->runtime().store());
    storeInstallation();
}

void tst_BackendPendingChanges::cleanup()
{
    // Lets go of the kept records and the store before the runtime that owns them is destroyed.
    forget();
    fixture.reset();
}

// Saves the entities first and links them afterwards, then keeps by name those that the tests
// change or look up. The expected lists in the tests follow from these links, so a link added here
// changes what waits for "Main" in nearly every test.
void tst_BackendPendingChanges::storeInstallation()
{
    // Makes a filler for any entity that has setName(); the name is copied into it, so the filler
    // can outlive the argument.
    const auto named = [](const QString& name) { return [name](auto& e) { e.setName(name); }; };
    auto acu = stored<db::ACU>([](db::ACU& a) {
        a.setName(QStringLiteral("Main"));
        a.setSerial(QStringLiteral("S-100"));
        a.setIpAddress(0x0a000001);
    });
    auto spare = stored<db::ACU>([](db::ACU& a) {
        a.setName(QStringLiteral("Spare"));
        a.setSerial(QStringLiteral("S-200"));
    });
    auto front = stored<db::Door>(named(QStringLiteral("Front")));
    auto back = stored<db::Door>(named(QStringLiteral("Back")));
    QList<std::shared_ptr<db::Reader>> readers;
    // i = 0 to 3 gives readers A to D, all on Main; i < 2 puts A and B on the front door, C and D
    // on the back one.
    for (int i = 0; i < 4; ++i) {
        readers << stored<db::Reader>(
            [i](db::Reader& r) { r.setDerivedName(QStringLiteral("Reader %1").arg(QChar('A' + i))); });
        link(HandleType::ReaderACURelation_ReadersHandle, acu, readers.last());
        link(HandleType::DoorReaderRelation_ReadersHandle, i < 2 ? front : back, readers.last());
    }
    auto office = stored<db::TimeProfile>([](db::TimeProfile& p) {
        p.setName(QStringLiteral("Office hours"));
        p.setNumber(10);
    });
    auto weekdays = stored<db::TimelineGroup>([](db::TimelineGroup& g) {
        g.setNumber(1);
        // One bit per day, Monday lowest: 1 + 2 + 4 + 8 + 16 = 31 is Monday to Friday.
        g.setWeekdays(db::WeekdayType(1 | 2 | 4 | 8 | 16));
    });
    auto hours = stored<db::AccessTimeline>([](db::AccessTimeline& t) {
        t.setStartTime(QTime(8, 0));
        // The end is the last minute that still counts, so 16:59 means open until 17:00; 23:59
        // below likewise closes the whole day.
        t.setEndTime(QTime(16, 59));
    });
    link(HandleType::TimeProfileTimelineRelation_TimelineGroupsHandle, office, weekdays);
    link(HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, weekdays, hours);
    auto sundays = stored<db::DoorProfile>(named(QStringLiteral("Closed on Sundays")));
    auto sunday = stored<db::TimelineGroup>([](db::TimelineGroup& g) {
        g.setNumber(1);
        // The seventh bit, Sunday.
        g.setWeekdays(db::WeekdayType(64));
    });
    auto closed = stored<db::DoorTimeline>([](db::DoorTimeline& t) {
        t.setStartTime(QTime(0, 0));
        t.setEndTime(QTime(23, 59));
    });
    link(HandleType::DoorProfileDoorTimelineRelation_TimelineGroupsHandle, sundays, sunday);
    link(HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, sunday, closed);
    link(HandleType::DoorProfileDoorRelation_DoorsHandle, sundays, back);

    auto staff = stored<db::AccessGroup>(named(QStringLiteral("Staff")));
    // A privilege has no data of its own here; it gains its meaning from three links: who (Staff),
    // where (reader A) and when (Office hours). Without one of them the group's users would have
    // no complete right to upload.
    auto privilege = stored<db::AccessPrivilege>();
    link(HandleType::AccessGroupPrivilegesRelation_AccessPrivilegesHandle, staff, privilege);
    link(HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, readers.first(), privilege);
    link(HandleType::PrivilegesTimeProfileRelation_AccessPrivilegesHandle, office, privilege);
    int number = 1001;
    for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Carl")}) {
        auto user = stored<db::User>([&name](db::User& u) { u.setDisplayName(name); });
        auto card = stored<db::Card>([number](db::Card& c) { c.setNumber(QString::number(number)); });
        auto status = stored<db::CardStatus>([](db::CardStatus& s) { s.setState(db::CardStatusState::Active); });
        link(HandleType::CardUserRelation_CardsHandle, user, card);
        link(HandleType::CardStatusRelation_StatusHandle, card, status);
        // Carl has a card but no right, so neither he nor 1003 may show up in Main's list until a
        // test gives him one.
        if (name != QLatin1String("Carl"))
            link(HandleType::AccessGroupUserRelation_UsersHandle, staff, user);
        keep(name, user);
        keep(QString::number(number), card);
        // The status is kept under the card's number, as in "1001 status", because blocking a card
        // means changing the status record and not the card.
        keep(QString::number(number) + QStringLiteral(" status"), status);
        ++number;
    }
    keep(QStringLiteral("Main"), acu);
    keep(QStringLiteral("Spare"), spare);
    keep(QStringLiteral("Staff"), staff);
    keep(QStringLiteral("Office hours"), office);
    keep(QStringLiteral("hours"), hours);
    keep(QStringLiteral("reader A"), readers.at(0));
    keep(QStringLiteral("reader B"), readers.at(1));
    keep(QStringLiteral("reader C"), readers.at(2));
    keep(QStringLiteral("Front"), front);
    keep(QStringLiteral("Back"), back);
}

PendingChangeStore::PendingMap tst_BackendPendingChanges::pending(backend::BackendRuntime* runtime) const
{
    auto upload = (runtime ? runtime : &fixture->runtime())->get<common::IUploadAPIService>();
    return BackendFixture::result(upload->getPendingChangeData());
}

// The map is keyed by controller records, which a different runtime loads as objects of its own,
// so the search goes by name instead of by pointer.
PendingChangeStore::ControllerChanges tst_BackendPendingChanges::pendingOf(const QString& controller,
                                                                           backend::BackendRuntime* runtime) const
{
    const auto map = pending(runtime);
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.key()->getName() == controller)
            return it.value();
    }
    // Only marks the test as failed; the caller still goes on, with an empty list.
    QTest::qFail(qPrintable(QStringLiteral("no key for %1").arg(controller)), __FILE__, __LINE__);
    return {};
}

PendingChangeStore& tst_BackendPendingChanges::pendingStore() const
{
    // The interface the runtime gives out has no access to the store of pending changes, so the
    // tests go through the class behind it.
    auto upload =
        std::dynamic_pointer_cast<backend::UploadCoreService>(fixture->runtime().get<common::IUploadAPIService>());
    Q_ASSERT(upload);
    return *upload->pendingChangeStore();
}

void tst_BackendPendingChanges::markAllReceived(const QString& controller)
{
    const int id = record(controller)->getId();
    // pendingItems() gives, per controller, what waits at this moment, and markReceived() records
    // just that. A change committed later differs from the recorded state again and so waits anew.
    pendingStore().markReceived(pendingStore().pendingItems({id}));
}

void tst_BackendPendingChanges::setSettings(const QMap<db::SettingsDataKey, QVariant>& values)
{
    BackendFixture::run(
        fixture->runtime().get<common::ISettingsService>()->setValues(values, fixture->operatorContext(), false));
}

void tst_BackendPendingChanges::theMapListsWhatTheControllerLacks()
{
    const auto map = pending();
    QCOMPARE(map.size(), 2); // the spare controller too, with nothing
    const auto changes = pendingOf(QStringLiteral("Main"));
    // A user the controller does not have yet counts as added in several respects at once. There
    // is no Pin entry, as neither Ann nor Bob has a PIN.
    const Changes user{
        {Type::Added, Param::Privileges}, {Type::Added, Param::AccessGroup}, {Type::Added, Param::Validity}};
    const Changes card{
        {Type::Added, Param::Privileges}, {Type::Added, Param::Validity}, {Type::Added, Param::CardType}};
    const Changes profile{{Type::Added, Param::None}};
    // Settings of the controller itself, listed under its own name as an item of type ACU.
    const Changes settings{{Type::Added, Param::NetworkSettings},
                           {Type::Added, Param::BasicSettings},
                           {Type::Added, Param::DoorConfiguration},
                           {Type::Added, Param::AuxIoSettings}};
    // What a controller gets follows from rights: Ann and Bob pass reader A through Staff, so
    // they, their cards, the group and its time profile are here. Carl and 1003 are not. The door
    // profile comes by way of the back door.
    const PendingChangeStore::ControllerChanges expected{
        {EntityType::User, {{QStringLiteral("Ann"), user}, {QStringLiteral("Bob"), user}}},
        {EntityType::Card, {{QStringLiteral("1001"), card}, {QStringLiteral("1002"), card}}},
        {EntityType::AccessGroup, {{QStringLiteral("Staff"), {{Type::Added, Param::Privileges}}}}},
        {EntityType::TimeProfile, {{QStringLiteral("Office hours"), profile}}},
        {EntityType::DoorProfile, {{QStringLiteral("Closed on Sundays"), profile}}},
        {EntityType::ACU, {{QStringLiteral("Main"), settings}}}};
    // Compares item by item so that a failure names the key. The changes of one item are sorted
    // first, since their order means nothing.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        QCOMPARE(changes.value(it.key()).keys(), it.value().keys());
        for (const QString& key : it.value().keys()) {
            Changes got = changes.value(it.key()).value(key), want = it.value().value(key);
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            QVERIFY2(got == want, qPrintable(key));
        }
    }
    // Completes the loop above, which looks just at expected types: an extra type in the answer
    // fails here.
    QVERIFY(changes.keys() == expected.keys());
    const auto spare = pendingOf(QStringLiteral("Spare"));
    // Even a controller without doors or readers needs its own settings, and nothing else.
    QVERIFY(spare.keys() == QList<EntityType>{EntityType::ACU});

    // The cache: by serial, item type and id.
    auto upload = fixture->runtime().get<common::IUploadAPIService>();
    const auto cache = BackendFixture::result(upload->getPendingChangeCache());
    QCOMPARE(cache.keys(), (QStringList{QStringLiteral("S-100"), QStringLiteral("S-200")}));
    const auto cards = cache.value(QStringLiteral("S-100")).value(db::PendingChangeDataRelatedEntityType::Card);
    // Map keys come in ascending order and Ann's card was saved before Bob's, so 1001 is first.
    QCOMPARE(cards.keys(), (QList<int>{record("1001")->getId(), record("1002")->getId()}));
    // One record for each of the three parameters that a new card waits with.
    QCOMPARE(cards.first().size(), 3);
    QCOMPARE((*cards.first().begin())->getItemKey(), QStringLiteral("1001"));
}

void tst_BackendPendingChanges::receivedItemsNoLongerWait()
{
    auto upload = fixture->runtime().get<common::IUploadAPIService>();
    QVERIFY(BackendFixture::result(upload->getDataForUploadButton()).hasPendingChanges_);
    markAllReceived(QStringLiteral("Main"));
    QCOMPARE(pendingOf(QStringLiteral("Main")), PendingChangeStore::ControllerChanges());
    // Receipt is kept per controller: Main's does not clear Spare's list, so the button goes off
    // only after both.
    QVERIFY(!pendingOf(QStringLiteral("Spare")).isEmpty());
    markAllReceived(QStringLiteral("Spare"));
    QVERIFY(!BackendFixture::result(upload->getDataForUploadButton()).hasPendingChanges_);
    // A reset builds the same cache again.
    BackendFixture::run(upload->resetPendingChangeCache());
    QCOMPARE(pendingOf(QStringLiteral("Main")), PendingChangeStore::ControllerChanges());
    QVERIFY(!BackendFixture::result(upload->getDataForUploadButton()).hasPendingChanges_);

    // Received in part: what was not sent still waits.
    auto dan = stored<db::User>([](db::User& u) { u.setDisplayName(QStringLiteral("Dan")); });
    link(HandleType::AccessGroupUserRelation_UsersHandle, record<db::AccessGroup>("Staff"), dan);
    auto eve = stored<db::User>([](db::User& u) { u.setDisplayName(QStringLiteral("Eve")); });
    link(HandleType::AccessGroupUserRelation_UsersHandle, record<db::AccessGroup>("Staff"), eve);
    // Names a single item by type and id, as after an upload that was broken off: Dan arrived, Eve
    // did not.
    pendingStore().markReceived(
        {{record("Main")->getId(), {{db::PendingChangeDataRelatedEntityType::User, dan->getId()}}}});
    QCOMPARE(pendingOf(QStringLiteral("Main")).value(EntityType::User).keys(), QStringList{QStringLiteral("Eve")});
}

// Rows are made before init() has stored an installation for them, so a row carries a function
// that looks its records up when it runs, and not the records themselves.
void tst_BackendPendingChanges::aChangeMakesExactlyItsItemWait_data()
{
    QTest::addColumn<ChangeFn>("change");
    QTest::addColumn<EntityType>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Changes>("changes");

    QTest::newRow("card revoked") << ChangeFn([](tst_BackendPendingChanges& t) {
        auto status = t.record<db::CardStatus>("1001 status");
        // A card that stops being active is taken off the controller, so the change reads Removed
        // and not Modified.
        status->setState(db::CardStatusState::Inactive);
        t.store->update(EntityType::CardStatus, status);
    }) << EntityType::Card << QStringLiteral("1001")
                                  << Changes{{Type::Removed, Param::Validity}};
    QTest::newRow("profile edited") << ChangeFn([](tst_BackendPendingChanges& t) {
        auto hours = t.record<db::AccessTimeline>("hours");
        // The timeline record is edited, from 16:59 to 17:59, but what waits is the profile it
        // belongs to: that is the unit a controller receives.
        hours->setEndTime(QTime(17, 59));
        t.store->update(EntityType::AccessTimeline, hours);
    }) << EntityType::TimeProfile << QStringLiteral("Office hours")
                                    << Changes{{Type::Modified, Param::None}};
    QTest::newRow("pin set") << ChangeFn([](tst_BackendPendingChanges& t) {
        auto ann = t.record<db::User>("Ann");
        ann->setPin(QStringLiteral("4321"));
        t.store->update(EntityType::User, ann);
    }) << EntityType::User << QStringLiteral("Ann")
                             << Changes{{Type::Modified, Param::Pin}};
    QTest::newRow("card taken away") << ChangeFn([](tst_BackendPendingChanges& t) {
        // Ends the card's link to Bob as of now. The card itself and Bob remain; the card has lost
        // the rights it had through him.
        t.store->unlinkRelation(HandleType::CardUserRelation_CardsHandle, t.record("Bob"), t.record("1002"), nullptr,
                                false, true, QDateTime::currentDateTimeUtc());
    }) << EntityType::Card << QStringLiteral("1002")
                                     << Changes{{Type::Removed, Param::Privileges}};
    QTest::newRow("user ID of a user with a PIN") << ChangeFn([](tst_BackendPendingChanges& t) {
        auto ann = t.record<db::User>("Ann");
        ann->setPin(QStringLiteral("4321"));
        t.store->update(EntityType::User, ann);
        // The PIN has to count as received first, or the list would hold the new PIN and the
        // second change could not be told from it.
        t.markAllReceived(QStringLiteral("Main"));
        ann = t.record<db::User>("Ann");
        // For a user with a PIN, a new user ID alone makes the PIN wait again.
        ann->setUserId(ann->getUserId() + 100);
        t.store->update(EntityType::User, ann);
    }) << EntityType::User << QStringLiteral("Ann")
                                                  << Changes{{Type::Modified, Param::Pin}};
    QTest::newRow("reader mode") << ChangeFn([](tst_BackendPendingChanges& t) {
        auto reader = t.record<db::Reader>("reader A");
        // Readers have no item of their own in the list: their mode and kind are part of the
        // controller's door configuration.
        reader->setMode(db::ReaderMode::CardPin);
        t.store->update(EntityType::Reader, reader);
    }) << EntityType::ACU << QStringLiteral("Main")
                                 << Changes{{Type::Modified, Param::DoorConfiguration}};
    QTest::newRow("reader kind") << ChangeFn([](tst_BackendPendingChanges& t) {
        auto reader = t.record<db::Reader>("reader A");
        reader->setKind(db::ReaderKind::FingerprintKeyboard);
        t.store->update(EntityType::Reader, reader);
    }) << EntityType::ACU << QStringLiteral("Main")
                                 << Changes{{Type::Modified, Param::DoorConfiguration}};
    QTest::newRow("controller port") << ChangeFn([](tst_BackendPendingChanges& t) {
        auto main = t.record<db::ACU>("Main");
        // Addressing data of the controller waits as network settings, apart from the door
        // configuration.
        main->setUdpPort(4000);
        t.store->update(EntityType::ACU, main);
    }) << EntityType::ACU << QStringLiteral("Main")
                                     << Changes{{Type::Modified, Param::NetworkSettings}};
}

void tst_BackendPendingChanges::aChangeMakesExactlyItsItemWait()
{
    QFETCH(ChangeFn, change);
    QFETCH(EntityType, type);
    QFETCH(QString, key);
    QFETCH(Changes, changes);
    // Starts from a controller that has everything, so what is listed afterwards comes from the
    // row's change.
    markAllReceived(QStringLiteral("Main"));
    change(*this);
    // The whole map is compared, so a change that also makes some other item wait fails the row.
    const PendingChangeStore::ControllerChanges expected{{type, {{key, changes}}}};
    QCOMPARE(pendingOf(QStringLiteral("Main")), expected);
    // Receiving the changed item must settle it too, whether it was a change, an addition or a
    // removal.
    markAllReceived(QStringLiteral("Main"));
    QCOMPARE(pendingOf(QStringLiteral("Main")), PendingChangeStore::ControllerChanges());
}

void tst_BackendPendingChanges::aChangedReaderDefaultWaitsForTheControllersFollowingIt_data()
{
    QTest::addColumn<db::SettingsDataKey>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("mode") << db::SettingsDataKey::DefaultReaderMode << int(db::ReaderMode::CardPin);
    // Both rows pick a value other than the copy the readers are given below, so the default
    // really changes.
    QTest::newRow("kind") << db::SettingsDataKey::DefaultReaderKind << int(db::ReaderKind::CardReader);
}

// Reader A of Main follows "Default kind and mode" with the copy it was
// made with. Spare's door has a reader with the same kind and mode of its
// own, and a fingerprint reader that kept the flag when the editor turned
// it into one.
void tst_BackendPendingChanges::aChangedReaderDefaultWaitsForTheControllersFollowingIt()
{
    QFETCH(db::SettingsDataKey, key);
    QFETCH(int, value);
    // Gives the readers the same kind and mode and lets them differ in the flag that ties them to
    // the defaults.
    const auto asMade = [](db::Reader& reader, bool onDefaults) {
        reader.setDefaultReaderSettings(onDefaults);
        reader.setKind(db::ReaderKind::CardReaderKeyboard);
        reader.setMode(db::ReaderMode::Card);
    };
    auto a = record<db::Reader>("reader A");
    asMade(*a, true);
    store->update(EntityType::Reader, a);
    auto side = stored<db::Door>([](db::Door& d) { d.setName(QStringLiteral("Side")); });
    auto own = stored<db::Reader>([&](db::Reader& r) { asMade(r, false); });
    auto finger = stored<db::Reader>([&](db::Reader& r) {
        asMade(r, true);
        // Set after asMade(), so the flag stays on while the kind is no longer one that the
        // default covers.
        r.setKind(db::ReaderKind::Fingerprint);
    });
    for (const auto& reader : {own, finger}) {
        link(HandleType::ReaderACURelation_ReadersHandle, record("Spare"), reader);
        // Both readers hang on a door of Spare's own, so Main's list cannot change through them.
        link(HandleType::DoorReaderRelation_ReadersHandle, side, reader);
    }
    markAllReceived(QStringLiteral("Main"));
    markAllReceived(QStringLiteral("Spare"));
    // The button is told by the commits' notices: none of the above may come late.
    backend::EntitySignalHub* hub = store->hub();
    QVERIFY(hub->waitUntilDelivered(5000));
    auto upload = fixture->runtime().get<common::IUploadAPIService>();
    QVERIFY(!BackendFixture::result(upload->getDataForUploadButton()).hasPendingChanges_);
    auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    // Made after the hub has delivered the notices of the preparation, so a signal counted here
    // comes from the changed setting.
    QSignalSpy told(monitor->getMeta(), &common::details::IMonitorAPIServiceMeta::hasPendingChangesUpdated);

    BackendFixture::run(fixture->runtime().get<common::ISettingsService>()->setValues(
        {{key, value}}, fixture->operatorContext(), false));
    QVERIFY(hub->waitUntilDelivered(5000));
    QVERIFY(!told.isEmpty());
    QVERIFY(BackendFixture::result(upload->getDataForUploadButton()).hasPendingChanges_);
    // Just the default changed and no reader record was saved, yet Main waits, because what reader
    // A works with follows the default. Spare must stay empty: one reader has its own values, and
    // the flag on the fingerprint reader has no effect.
    const PendingChangeStore::ControllerChanges expected{
        {EntityType::ACU, {{QStringLiteral("Main"), {{Type::Modified, Param::DoorConfiguration}}}}}};
    QCOMPARE(pendingOf(QStringLiteral("Main")), expected);
    QCOMPARE(pendingOf(QStringLiteral("Spare")), PendingChangeStore::ControllerChanges());
    markAllReceived(QStringLiteral("Main"));
    QCOMPARE(pendingOf(QStringLiteral("Main")), PendingChangeStore::ControllerChanges());
}

void tst_BackendPendingChanges::aChangedCodeWaitsForTheControllersWhoseKeypadsTakeIt_data()
{
    using Key = db::SettingsDataKey;
    QTest::addColumn<ChangeFn>("change");
    QTest::addColumn<QString>("waiting"); // the controller the change waits for
    const QString main = QStringLiteral("Main");
    // Key and value are copied into the function, because it runs long after this method has
    // returned.
    const auto setting = [](Key key, const QVariant& value) {
        return ChangeFn([key, value](tst_BackendPendingChanges& t) { t.setSettings({{key, value}}); });
    };
    QTest::newRow("supercode") << setting(Key::Supercode, QStringLiteral("86420975")) << main;
    QTest::newRow("threatcode") << setting(Key::Threatcode, QStringLiteral("97531864")) << main;
    QTest::newRow("supercode switched off") << setting(Key::SupercodeEnabled, false) << main;
    // The mask was set to 127 during preparation; the two flags left here do not include the alert
    // for the threat code, so that alert goes away at the doors that follow the default.
    QTest::newRow("no threatcode alert by default")
        << setting(Key::DefaultAlerts, int(db::DoorAlertsMask::ForcedOpen) | int(db::DoorAlertsMask::OpenTooLong))
        << main;
    QTest::newRow("the reader's own: no supercode") << ChangeFn([](tst_BackendPendingChanges& t) {
        auto a = t.record<db::Reader>("reader A");
        // Leaves the default first and then says no, so the reader's own switch is what counts
        // while the setting stays on.
        a->setDefaultSupercodeEnabled(false);
        a->setIsSupercodeEnabled(false);
        t.store->update(EntityType::Reader, a);
    }) << main;
    // A keypad at Main's door that Spare serves is Spare's alone.
    QTest::newRow("Spare's keypad at Front takes the supercode") << ChangeFn([](tst_BackendPendingChanges& t) {
        auto visitor = t.record<db::Reader>("visitor");
        // The visitor reader sits at the Front door but is linked to Spare as its controller. The
        // controller link decides who waits, not the door.
        visitor->setIsSupercodeEnabled(true);
        t.store->update(EntityType::Reader, visitor);
    }) << QStringLiteral("Spare");
}

// Reader A of Main is a keypad that takes the codes as the settings say;
// Spare's keypad takes neither by its own choice, and its reader without a
// keypad follows the settings to no effect. While the switches are off no
// keypad takes a code and nothing is counted (no "Keyboard settings" wait
// after an upgrade); once on, every change of what A takes waits for Main
// alone.
void tst_BackendPendingChanges::aChangedCodeWaitsForTheControllersWhoseKeypadsTakeIt()
{
    using Key = db::SettingsDataKey;
    QFETCH(ChangeFn, change);
    QFETCH(QString, waiting);
    // Puts a reader on the settings for both codes, or on its own switches, which are off either
    // way. With onDefaults false the reader therefore takes no code.
    const auto keypad = [](db::Reader& reader, bool onDefaults, db::ReaderKind kind) {
        reader.setKind(kind);
        reader.setMode(db::ReaderMode::Card);
        reader.setDefaultThreatcodeEnabled(onDefaults);
        reader.setDefaultSupercodeEnabled(onDefaults);
        reader.setIsThreatcodeEnabled(false);
        reader.setIsSupercodeEnabled(false);
    };
    auto a = record<db::Reader>("reader A");
    keypad(*a, true, db::ReaderKind::CardReaderKeyboard);
    store->update(EntityType::Reader, a);
    auto front = record<db::Door>("Front");
    // The door must follow the default alerts, or the row that changes them would not reach Main.
    front->setDefaultAlerts(true);
    store->update(EntityType::Door, front);
    auto side = stored<db::Door>([](db::Door& d) {
        d.setName(QStringLiteral("Side"));
        d.setDefaultAlerts(true);
    });
    auto own = stored<db::Reader>([&](db::Reader& r) { keypad(r, false, db::ReaderKind::CardReaderKeyboard); });
    // Follows the settings like reader A, but has no keys to enter a code with, so the codes must
    // not make Spare wait.
    auto plain = stored<db::Reader>([&](db::Reader& r) { keypad(r, true, db::ReaderKind::CardReader); });
    for (const auto& reader : {own, plain}) {
        link(HandleType::ReaderACURelation_ReadersHandle, record("Spare"), reader);
        link(HandleType::DoorReaderRelation_ReadersHandle, side, reader);
    }
    auto visitor = stored<db::Reader>([&](db::Reader& r) { keypad(r, false, db::ReaderKind::CardReaderKeyboard); });
    link(HandleType::ReaderACURelation_ReadersHandle, record("Spare"), visitor);
    link(HandleType::DoorReaderRelation_ReadersHandle, front, visitor);
    keep(QStringLiteral("visitor"), visitor);
    // Sets the codes while the switches are still off: having a code alone must not count.
    setSettings({{Key::Threatcode, QStringLiteral("13579246")},
                 {Key::Supercode, QStringLiteral("24681357")},
                 {Key::DefaultAlerts, 127}});
    // The changes of the controller's own item; value() gives an empty list when there is none, so
    // contains() is simply false.
    const auto settingsOf = [this](const QString& controller) {
        return pendingOf(controller).value(EntityType::ACU).value(controller);
    };
    for (const QString& controller : {QStringLiteral("Main"), QStringLiteral("Spare")})
        QVERIFY2(!settingsOf(controller).contains({Type::Added, Param::KeyboardSettings}), qPrintable(controller));
    markAllReceived(QStringLiteral("Main"));
    markAllReceived(QStringLiteral("Spare"));

    // Modified and not Added, although no keyboard settings were listed for Main before.
    const PendingChangeStore::ControllerChanges waits{
        {EntityType::ACU, {{QStringLiteral("Main"), {{Type::Modified, Param::KeyboardSettings}}}}}};
    // Both switches go on in one call, and Main gets a single entry for the two.
    setSettings({{Key::ThreatcodeEnabled, true}, {Key::SupercodeEnabled, true}});
    QCOMPARE(pendingOf(QStringLiteral("Main")), waits);
    QCOMPARE(pendingOf(QStringLiteral("Spare")), PendingChangeStore::ControllerChanges());
    // Clears that entry, so the row's change starts from a controller that already has the codes.
    markAllReceived(QStringLiteral("Main"));

    change(*this);
    const QString other = waiting == QLatin1String("Main") ? QStringLiteral("Spare") : QStringLiteral("Main");
    // The controller not concerned is checked as strictly as the other: its list must be entirely
    // empty.
    QCOMPARE(pendingOf(other), PendingChangeStore::ControllerChanges());
    const auto told = settingsOf(waiting);
    // Added is accepted beside Modified, so the rows do not depend on whether the controller has
    // had keyboard settings before.
    QVERIFY2(told.contains({Type::Modified, Param::KeyboardSettings})
                 || told.contains({Type::Added, Param::KeyboardSettings}),
             qPrintable(waiting));
    markAllReceived(waiting);
    QCOMPARE(pendingOf(waiting), PendingChangeStore::ControllerChanges());
}

void tst_BackendPendingChanges::aCardThatMayNotPassIsNotSentToAControllerWithoutIt_data()
{
    QTest::addColumn<ChangeFn>("change");
    QTest::addColumn<bool>("sent");
    const auto state = [](db::CardStatusState to) {
        return ChangeFn([to](tst_BackendPendingChanges& t) {
            auto status = t.record<db::CardStatus>("1002 status");
            status->setState(to);
            t.store->update(EntityType::CardStatus, status);
        });
    };
    const auto validity = [](int fromDays, int toDays) {
        return ChangeFn([fromDays, toDays](tst_BackendPendingChanges& t) {
            auto card = t.record<db::Card>("1002");
            // Days are counted from the fixture's time and not the computer's, so the rows mean
            // the same on every run.
            const QDateTime now = t.fixture->now();
            card->setValidFrom(now.addDays(fromDays));
            card->setValidTo(now.addDays(toDays));
            t.store->update(EntityType::Card, card);
        });
    };
    QTest::newRow("lost") << state(db::CardStatusState::Lost) << false;
    QTest::newRow("inactive") << state(db::CardStatusState::Inactive) << false;
    // From 30 days ago until yesterday: over, so there is nothing to send.
    QTest::newRow("expired yesterday") << validity(-30, -1) << false;
    QTest::newRow("valid until tomorrow") << validity(-30, 1) << true;
    // Not valid yet, but sent all the same: a controller may hold a card before its first day,
    // while a card that is lost, inactive or expired is left out.
    QTest::newRow("valid from tomorrow") << validity(1, 30) << true;
}

// Changed before any upload: a card that may not pass is neither listed
// nor carried as added; the rest of what waits still is.
void tst_BackendPendingChanges::aCardThatMayNotPassIsNotSentToAControllerWithoutIt()
{
    QFETCH(ChangeFn, change);
    QFETCH(bool, sent);
    // Runs before anything is received, unlike the other change tests: the question is what a
    // first upload would contain.
    change(*this);
    const QStringList cards =
        sent ? QStringList{QStringLiteral("1001"), QStringLiteral("1002")} : QStringList{QStringLiteral("1001")};
    // Bob's user and Ann's card are not affected; only the key 1002 comes or goes.
    QCOMPARE(pendingOf(QStringLiteral("Main")).value(EntityType::Card).keys(), cards);
    const int main = record("Main")->getId();
    const int card = record("1002")->getId();
    // take() returns two things: changes, with what an upload would carry, and states, with what
    // to record once the controller has it.
    const auto taken = pendingStore().take({main});
    const bool carried =
        std::any_of(taken.changes.value(main).begin(), taken.changes.value(main).end(),
                    [card](const PendingChangeStore::TakenChange& c) {
                        return c.item.type == db::PendingChangeDataRelatedEntityType::Card && c.item.id == card;
                    });
    QCOMPARE(carried, sent);
    // Received all the same, the controller holds only what was sent.
    pendingStore().markReceived(taken.states);
    // Marking the states received clears the list for a card left out as well; otherwise it would
    // wait for ever without being sent.
    QCOMPARE(pendingOf(QStringLiteral("Main")), PendingChangeStore::ControllerChanges());
}

void tst_BackendPendingChanges::workstationsAndRestartsSeeTheSameList()
{
    markAllReceived(QStringLiteral("Main"));
    auto status = record<db::CardStatus>("1002 status");
    status->setState(db::CardStatusState::Lost);
    store->update(EntityType::CardStatus, status);
    // The controller has the card from the earlier receipt, so a lost card must be reported as a
    // removal; one it did not have would not be listed.
    const PendingChangeStore::ControllerChanges expected{
        {EntityType::Card, {{QStringLiteral("1002"), {{Type::Removed, Param::Validity}}}}}};
    QCOMPARE(pendingOf(QStringLiteral("Main")), expected);

    backend::BackendRuntime::Options options;
    // The second runtime gets the same point in time, because validity is judged against the clock
    // and the two lists are to be equal.
    options.clock = std::make_shared<backend::ManualClock>(fixture->now());
    auto other = std::make_shared<backend::BackendRuntime>(std::move(options));
    BackendFixture::run(other->databaseControl()->setDatabaseConnection(fixture->database().node("test")));
    BackendFixture::run(other->lifecycle()->initialize());
    QCOMPARE(pendingOf(QStringLiteral("Main"), other.get()), expected);
    // The second runtime is closed before the fixture restarts its own.
    other.reset();

    // The kept records and the store belong to the runtime that the restart replaces, so they are
    // given up before and the new store is taken after.
    forget();
    fixture->restart();
    use(*fixture->runtime().store());
    // The fresh runtime has nothing in memory, so the receipt and the lost card can come only from
    // the database.
    QCOMPARE(pendingOf(QStringLiteral("Main")), expected);
}

void tst_BackendPendingChanges::theCacheFollowsCommits()
{
    markAllReceived(QStringLiteral("Main"));
    markAllReceived(QStringLiteral("Spare"));
    auto upload = fixture->runtime().get<common::IUploadAPIService>();
    QVERIFY(!BackendFixture::result(upload->getDataForUploadButton()).hasPendingChanges_);
    auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    QSignalSpy updated(monitor->getMeta(), &common::details::IMonitorAPIServiceMeta::hasPendingChangesUpdated);
    // Carl gets a right at reader C: the button is told, and asking it
    // finds his user and card waiting.
    auto privilege = stored<db::AccessPrivilege>();
    link(HandleType::UserPrivilegesRelation_AccessPrivilegesHandle, record("Carl"), privilege);
    link(HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, record("reader C"), privilege);
    // Tries repeatedly, as the cache learns of the commits from the hub's notices, which come
    // after link() has returned.
    QTRY_VERIFY(BackendFixture::result(upload->getDataForUploadButton()).hasPendingChanges_);
    QTRY_VERIFY(!updated.isEmpty());
    const auto changes = pendingOf(QStringLiteral("Main"));
    // Ann, Bob and their cards stay out of the list: a right given to Carl does not make received
    // items wait again.
    QCOMPARE(changes.value(EntityType::User).keys(), QStringList{QStringLiteral("Carl")});
    QCOMPARE(changes.value(EntityType::Card).keys(), QStringList{QStringLiteral("1003")});
}

// The button may ask while a refresh another question started runs: that
// refresh has cleared the stale mark and not yet written what waits, and no
// one tells the button again once it has. The answer waits for it.
void tst_BackendPendingChanges::theButtonAskingDuringARefreshWaitsForIt()
{
    // A workstation of its own: its store's clock, read while the diff is
    // made, holds the refreshing thread until the test lets it go.
    std::mutex mutex;
    std::condition_variable changed;
    // Null until the refresher is ready, so the preparation can read the clock without being
    // stopped.
    QThread* held = nullptr;
    bool reached = false, released = false;
    const auto other = backend::StoreEntityService::create();
    // Runs on whichever thread asks for the time. Just the held thread stops: it reports that it
    // got here, then waits, giving up the mutex meanwhile so that the test can take it. The asker
    // passes straight through, so if it blocks, the pending store made it wait and not this clock.
    other->setClock([&, now = fixture->now()] {
        std::unique_lock<std::mutex> lock(mutex);
        if (held && held == QThread::currentThread()) {
            reached = true;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        }
        return now;
    });
    // Opens the same database a second time, so the commits made through the fixture's store are
    // what this one compares.
    other->setConnection(fixture->database().data());
    // Built directly on the store, without a runtime, so the test controls when the cache becomes
    // stale.
    PendingChangeStore pending(other);
    for (const char* name : {"Main", "Spare"}) {
        const int id = record(name)->getId();
        // Records receipt for both controllers; one left out would keep hasPendingChanges() true
        // from the start and the last check would prove nothing.
        pending.markReceived(pending.pendingItems({id}));
    }
    QVERIFY(!pending.hasPendingChanges());

    // Carl gets a right at reader C, and the hub would mark the cache stale.
    auto privilege = stored<db::AccessPrivilege>();
    link(HandleType::UserPrivilegesRelation_AccessPrivilegesHandle, record("Carl"), privilege);
    link(HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, record("reader C"), privilege);
    pending.markStale();
    std::unique_ptr<QThread> refresher(QThread::create([&] { pending.pendingChanges(); }));
    bool answer = false;
    // The plain bool needs no lock: the test reads it after letGo() has waited for this thread to
    // finish.
    std::unique_ptr<QThread> asker(QThread::create([&] { answer = pending.hasPendingChanges(); }));
    // Lets the refresher go on and waits for both threads. It may run before either was started,
    // since QThread::wait() returns at once for a thread that has not begun.
    const auto letGo = [&] {
        {
            // A block of its own, so the mutex is free again when the refresher wakes and has to
            // take it.
            const std::lock_guard<std::mutex> lock(mutex);
            released = true;
        }
        changed.notify_all();
        refresher->wait();
        asker->wait();
    };
    // A failed QVERIFY returns from the test. The guard is declared after the threads and so runs
    // before their destructors; destroying a QThread that still runs would abort the program.
    auto release = qScopeGuard(letGo); // also when a check fails
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Set before start() and under the mutex, so the clock knows the refresher from its first
        // reading on.
        held = refresher.get();
        refresher->start();
        // Waiting gives up the mutex, which the clock needs to set reached. After this the refresh
        // is certainly in the middle of its work, and 30 seconds bound the wait if it does not
        // read the clock.
        QVERIFY(changed.wait_for(lock, std::chrono::seconds(30), [&] { return reached; }));
    }
    asker->start();
    // Were it not to wait, it would answer at once from the cache as it was:
    // time for that before the refresh goes on.
    asker->wait(200);
    // The guard is put aside and its work done here, because the answer is final only after the
    // asker has ended.
    release.dismiss();
    letGo();
    // False would mean that the asker took the cache as it was before Carl's right.
    QVERIFY(answer);
}

void tst_BackendPendingChanges::unknownOrDeletedControllersAreRefused()
{
    // The record is held in a variable, since its id is needed after the controller has been
    // removed.
    auto spare = record<db::ACU>("Spare");
    store->remove(EntityType::ACU, spare);
    // A removed controller no longer has a key in the map, not even an empty one.
    QCOMPARE(pending().size(), 1);
    const QString invalid = QString::number(common::APIException::InvalidData.first);
    // A controller that did exist, an id not given out, zero and a negative number must get the
    // same refusal.
    for (const int id : {spare->getId(), 999999, 0, -1}) {
        const QString refused = QStringLiteral("%1: Unknown controller: %2.").arg(invalid).arg(id);
        const int main = record("Main")->getId();
        // The valid controller stands first in the request, so the check covers a bad id found
        // after a good one.
        QCOMPARE(BackendFixture::codedRefusal([&] { pendingStore().pendingItems({main, id}); }), refused);
        QCOMPARE(BackendFixture::codedRefusal([&] {
                     // Main's part is a real list from pendingItems(), so if the receipt were
                     // applied bit by bit, Main's list would come out empty in the check below.
                     pendingStore().markReceived({{main, pendingStore().pendingItems({main}).value(main)},
                                                  {id, {{db::PendingChangeDataRelatedEntityType::User, 1}}}});
                 }),
                 refused);
        // Refused as a whole: the known controller received nothing either.
        QVERIFY(!pendingOf(QStringLiteral("Main")).isEmpty());
    }
}

// Each rule, stored the way the pages save it, waits under the key and
// parameter the upload page shows, and no longer once received.
void tst_BackendPendingChanges::doorRulesWaitForTheController()
{
    using Relation = std::shared_ptr<db::Relation>;
    // Links to an owner kept by name and passes the relation on as it is, null unless one is
    // given; link() takes the owner as an entity.
    const auto linked = [this](HandleType handle, const char* owner, const std::shared_ptr<db::Entity>& related,
                               Relation relation = nullptr) {
        store->linkRelation(handle, record(QLatin1String(owner)), related, relation);
    };
    // One rule change with the whole list expected for Main after it. The name is what a failure
    // prints.
    struct Step
    {
        const char* name;
        std::function<void()> change;
        PendingChangeStore::ControllerChanges expected;
    };
    const QString main = QStringLiteral("Main");
    // The steps run in this order and build on each other: the second disables the "Lock" area
    // that the first keeps, and later ones give "Hall" an exception for Ann and then remove it.
    // Removing the area takes her exception with it, so her user waits again together with the
    // removed area.
    const QList<Step> steps{
        {"interlock area",
         [&] {
             auto area = stored<db::InterlockConfig>([](db::InterlockConfig& c) { c.setName(QStringLiteral("Lock")); });
             // Kept for the next step, which finds the area by this name.
             keep(QStringLiteral("Lock"), area);
             linked(HandleType::ACUInterlockConfigRelation_InterlockConfigsHandle, "Main", area);
             // The area and its links come to several commits, but Main waits with one entry for
             // the interlock settings.
             link(HandleType::InterlockConfigDoorsRelation_DoorsHandle, area, record("Front"));
             link(HandleType::InterlockConfigDoorsRelation_DoorsHandle, area, record("Back"));
         },
         {{EntityType::ACU, {{main, {{Type::Modified, Param::InterlockConfiguration}}}}}}},
        {"interlock area disabled",
         [&] {
             auto area = record<db::InterlockConfig>("Lock");
             // A disabled area is not a removed one: the link to Main stays, and the same
             // parameter waits as modified.
             area->setIsDisabled(true);
             store->update(EntityType::InterlockConfig, area);
         },
         {{EntityType::ACU, {{main, {{Type::Modified, Param::InterlockConfiguration}}}}}}},
        {"multicard at reader A",
         [&] {
             auto config = stored<db::MulticardConfig>();
             auto rule =
                 stored<db::MulticardRuleGroupMinimum>([](db::MulticardRuleGroupMinimum& r) { r.setMinimum(2); });
             // The rule asks for 2 from Staff at reader A. Config, reader, rule and group have to
             // be linked before the step ends, since the list is read straight after it.
             link(HandleType::MulticardConfigReaderRelation_ReaderHandle, config, record("reader A"));
             link(HandleType::MulticardConfigRulesRelation_RulesHandle, config, rule);
             link(HandleType::MulticardGroupRulesRelation_GroupsHandle, rule, record("Staff"));
         },
         {{EntityType::ACU, {{main, {{Type::Modified, Param::MulticardAccess}}}}}}},
        {"anti-passback area",
         [&] {
             // The mode belongs to the controller and the readers to the area. Both are saved in
             // this step, yet only the new area is expected to wait, under its own type and name.
             auto config = stored<db::AntiPassbackConfig>(
                 [](db::AntiPassbackConfig& c) { c.setMode(db::AntiPassbackConfigMode::Block); });
             linked(HandleType::ACUAntiPassbackConfigRelation_AntiPassbackConfigHandle, "Main", config);
             auto area =
                 stored<db::AntiPassbackAreaACU>([](db::AntiPassbackAreaACU& a) { a.setName(QStringLiteral("Hall")); });
             keep(QStringLiteral("Hall"), area);
             linked(HandleType::ACUAntiPassbackAreaRelation_AntiPassbackAreasHandle, "Main", area);
             for (const char* reader : {"reader A", "reader B"})
                 link(HandleType::ACUAntiPassbackAreaReadersRelation_ReadersHandle, area, record(reader));
         },
         {{EntityType::AntiPassbackAreaACU, {{QStringLiteral("Hall"), {{Type::Added, Param::None}}}}}}},
        {"anti-passback exception",
         [&] {
             // The exception concerns two items: the area's rule and the user it lets off, so both
             // wait.
             auto rule = stored<db::APBRuleExceptionUser>();
             linked(HandleType::AntiPassbackAreaRulesRelation_RulesHandle, "Hall", rule);
             link(HandleType::APBExceptionUserRulesRelation_UserHandle, rule, record("Ann"));
         },
         {{EntityType::AntiPassbackAreaACU, {{QStringLiteral("Hall"), {{Type::Modified, Param::None}}}}},
          {EntityType::User, {{QStringLiteral("Ann"), {{Type::Modified, Param::AntiPassbackSettings}}}}}}},
        {"manager",
         [&] { linked(HandleType::DoorFirstCardUsersRelation_FirstCardUsersHandle, "Front", record("Bob")); },
         {{EntityType::User, {{QStringLiteral("Bob"), {{Type::Modified, Param::ManagerGroup}}}}}}},
        {"anti-passback area removed",
         [&] { store->remove(EntityType::AntiPassbackAreaACU, record("Hall")); },
         {{EntityType::AntiPassbackAreaACU, {{QStringLiteral("Hall"), {{Type::Removed, Param::None}}}}},
          {EntityType::User, {{QStringLiteral("Ann"), {{Type::Modified, Param::AntiPassbackSettings}}}}}}},
    };
    // Takes the first upload out of the way, so the first step is compared with nothing but its
    // own change.
    markAllReceived(main);
    for (const Step& step : steps) {
        step.change();
        QVERIFY2(pendingOf(main) == step.expected, step.name);
        // Receives each step before the next one, so an expected list holds that step alone; the
        // check after it shows that the new kind of item can be cleared.
        markAllReceived(main);
        QVERIFY2(pendingOf(main).isEmpty(), step.name);
    }
}

// No widgets are used, so a plain core application is enough; its event loop serves the QTRY
// checks.
QTEST_GUILESS_MAIN(tst_BackendPendingChanges)
#include "tst_BackendPendingChanges.moc"
