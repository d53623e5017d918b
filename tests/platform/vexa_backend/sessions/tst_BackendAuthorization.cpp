// The backend's own authorization rules (remote door commands, settings
// values), the privileges the cache and the sanitiser go by, and
// changes to operators that another process commits to the same database.
#include "BackendFixture.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizationHelper.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/common/ISettingsServiceAuthorizator.h"
#include "sarvik/common/ITypedAuthorizationSubject.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupsPrivilegesRelation.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QtTest>

using namespace sarvik;
using common::AccessDeniedException;
using common::CallerContext;
using common::Privilege;
using common::SpecialPrivilege;
using Key = db::SettingsDataKey;

namespace {

// Adds nothing to its base. Once init() has handed it to the registrar and registered the
// authorizators, getAuthorizator() gives the tests the object that decides on door commands.
class MonitorSubject : public common::ITypedAuthorizationSubject<common::IMonitorAPIServiceAuthorizator>
{
};
// The same arrangement for the rules on reading and writing settings values.
class SettingsSubject : public common::ITypedAuthorizationSubject<common::ISettingsServiceAuthorizator>
{
};

// The context a facade checks with: the operator's session, valid for a day.
CallerContext facadeContext(CallerContext session)
{
    // The session comes in by value, so the caller's copy keeps its own expiry. The day is counted
    // from the moment of this call, in UTC.
    session.validUntil = QDateTime::currentDateTimeUtc().addDays(1);
    return session;
}

// Goes through a real login, so the operator must already have been added with exactly this
// password.
CallerContext facadeContext(BackendFixture& fixture, const QString& name, const QString& password)
{
    return facadeContext(BackendFixture::contextOf(fixture.logIn(name, password)));
}

// "" when allowed, otherwise the refusal's text.
QString outcome(const std::function<bool()>& check)
{
    // Only AccessDeniedException becomes text. Anything else that is thrown leaves this function
    // and fails the test instead of passing for a refusal.
    try {
        // A rule refuses by throwing. One that merely returned false would yield "false", which
        // matches neither the empty string nor a refusal text, so the comparison fails whichever
        // outcome was expected.
        return check() ? QString() : QStringLiteral("false");
    } catch (const AccessDeniedException& e) {
        return QString::fromUtf8(e.what());
    }
}

// The string a privilege is filed under. The level maps given to addOperator, the stored
// AdminPrivilege records and the cache's levels_ must all use this same key to meet.
QString key(const SpecialPrivilege& privilege)
{
    return Privilege::to(privilege).getKey();
}

} // namespace

// Qt Test calls init() before and cleanup() after each data row, so every row gets its own
// fixture, operators and registrar, and no row sees the accounts of another. The _data functions
// supply the rows for the test of the same name. The tests then ask the authorizators directly, or
// change records and look at what the cache answers.
class tst_BackendAuthorization : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void remoteDoorCommands_data();
    void remoteDoorCommands();
    void settingsValues_data();
    void settingsValues();
    void cachedPrivilegesFollowCommits();
    void changesOfAnotherProcess_data();
    void changesOfAnotherProcess();
    void servedRecordsAreSanitized_data();
    void servedRecordsAreSanitized();

private:
    // Declared ahead of the registrar, which is built from this fixture's store and cache. Members
    // are destroyed in reverse order, so the registrar goes first here too, as it does in
    // cleanup().
    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<common::AuthorizatorRegistrar> registrar;
    // The two subjects live as long as the test object and are given to a new registrar for each
    // row. Tests therefore fetch the authorizator anew and don't keep one between rows.
    MonitorSubject monitor;
    SettingsSubject settings;
};

void tst_BackendAuthorization::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // The store and the entity cache come from the runtime, so the fixture has to be started by
    // now.
    registrar =
        std::make_unique<common::AuthorizatorRegistrar>(fixture->runtime().store(), fixture->runtime().entityCache());
    fixture->runtime().configureAuthorization(*registrar);
    // The registrar receives addresses of members. Both subjects are added before
    // registerAuthorizators(), which comes last, after the runtime has configured the registrar.
    registrar->addSubject(&monitor);
    registrar->addSubject(&settings);
    registrar->registerAuthorizators();
}

void tst_BackendAuthorization::cleanup()
{
    // The registrar goes before the fixture whose runtime it was built from; the other order would
    // leave it with a store and cache that are being torn down.
    registrar.reset();
    fixture.reset();
}

// Remote commands go by the remote-open rights at full access; keeping a door
// open or closed and giving it back to its profile by the door profiles page.
void tst_BackendAuthorization::remoteDoorCommands_data()
{
    // The three numbers are privilege levels: 0 means the operator isn't given the privilege, and
    // 2 is what FullAccess reads back as. The two expected results are separate because remote
    // commands and door modes follow different rights.
    QTest::addColumn<int>("remoteOpen");
    QTest::addColumn<int>("remoteOpenProtected");
    QTest::addColumn<int>("doorProfiles");
    QTest::addColumn<bool>("protectedZone");
    QTest::addColumn<bool>("remoteAllowed");
    QTest::addColumn<bool>("modesAllowed");
    QTest::newRow("no privilege") << 0 << 0 << 0 << false << false << false;
    QTest::newRow("RemoteOpen 1, ordinary door") << 1 << 0 << 0 << false << false << false;
    QTest::newRow("RemoteOpen 2, ordinary door") << 2 << 0 << 0 << false << true << false;
    QTest::newRow("RemoteOpen 2, protected door") << 2 << 0 << 0 << true << false << false;
    QTest::newRow("both privileges 1, protected door") << 1 << 1 << 0 << true << false << false;
    // A protected door needs both rights at 2. Here RemoteOpen is 2 but RemoteOpenProtected only
    // 1, so the remote commands are refused; the next row raises the second to 2 and they pass.
    QTest::newRow("RemoteOpen 2, RemoteOpenProtected 1, protected door") << 2 << 1 << 0 << true << false << false;
    QTest::newRow("both privileges 2, protected door") << 2 << 2 << 0 << true << true << false;
    // The protected right adds to RemoteOpen and doesn't replace it: 0 and 2 is still a refusal.
    QTest::newRow("RemoteOpenProtected alone") << 0 << 2 << 0 << true << false << false;
    QTest::newRow("door profiles 1") << 0 << 0 << 1 << false << false << false;
    // Door profiles at 2 allow the modes even on a protected door, yet give no right to the remote
    // commands.
    QTest::newRow("door profiles 2, protected door") << 0 << 0 << 2 << true << false << true;
}

void tst_BackendAuthorization::remoteDoorCommands()
{
    QFETCH(int, remoteOpen);
    QFETCH(int, remoteOpenProtected);
    QFETCH(int, doorProfiles);
    QFETCH(bool, protectedZone);
    QFETCH(bool, remoteAllowed);
    QFETCH(bool, modesAllowed);
    QMap<QString, int> levels;
    // A level of 0 puts no entry in the map, so these rows test an absent privilege, not one
    // stored at zero.
    if (remoteOpen)
        levels.insert(key(SpecialPrivilege::RemoteOpen), remoteOpen);
    if (remoteOpenProtected)
        levels.insert(key(SpecialPrivilege::RemoteOpenProtected), remoteOpenProtected);
    if (doorProfiles)
        levels.insert(Privilege::of<common::IDoorProfilePage>().getKey(), doorProfiles);
    fixture->addOperator(QStringLiteral("guard"), QStringLiteral("Guard-Secret-1"), levels);
    const int door = BackendFixture::addDoorInZone(*fixture->runtime().store(), protectedZone);

    auto authorizator = monitor.getAuthorizator();
    const CallerContext guard = facadeContext(*fixture, QStringLiteral("guard"), QStringLiteral("Guard-Secret-1"));
    // The lambdas capture by reference and run only inside this function. All three commands share
    // one expected result, so a rule that differs for just one of them shows up as a failure.
    const QList<std::function<bool()>> remote{
        [&] { return authorizator->remoteOpen(guard, door, std::nullopt); },
        [&] { return authorizator->remoteClose(guard, door); },
        [&] { return authorizator->remoteMasterlock(guard, door, std::nullopt, true); },
    };
    // These take no account of the zone: what is expected depends on the door profiles level
    // alone.
    const QList<std::function<bool()>> modes{
        [&] { return authorizator->openPermanently(guard, door); },
        [&] { return authorizator->closePermanently(guard, door); },
        [&] { return authorizator->useDoorProfile(guard, door); },
    };
    // For "RemoteOpen 2, ordinary door" this loop expects three empty strings and the next one
    // three times "Access denied".
    for (const auto& command : remote)
        QCOMPARE(outcome(command), remoteAllowed ? QString() : QStringLiteral("Access denied"));
    for (const auto& command : modes)
        QCOMPARE(outcome(command), modesAllowed ? QString() : QStringLiteral("Access denied"));
    // The full administrator may do everything.
    const CallerContext administrator = facadeContext(fixture->operatorContext());
    // Checked in every row, so also against a door in a protected zone.
    QCOMPARE(outcome([&] { return authorizator->remoteOpen(administrator, door, 1); }), QString());
    QCOMPARE(outcome([&] { return authorizator->closePermanently(administrator, door); }), QString());
}

void tst_BackendAuthorization::settingsValues_data()
{
    // The operator's levels of the settings page and of the access map page.
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<int>("settingsPage");
    QTest::addColumn<int>("accessMapPage");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("writable");
    // Makes one row without privileges and one for each level and writable pair. The last argument
    // sets only whether the row without privileges may read; any listed level is expected to read.
    // For RelayDelay that gives: level 0 reads, level 1 reads, level 2 reads and writes.
    const auto rows = [](Key key, const QList<QPair<int, bool>>& levels, bool readableWithout) {
        const QString name = db::toString(key);
        // The key's name is part of the row name, so that rows of the same shape for different
        // keys can be told apart in the test output.
        QTest::addRow("%s, no privilege", qPrintable(name)) << QList<Key>{key} << 0 << 0 << readableWithout << false;
        for (const auto& [level, writable] : levels) {
            QTest::addRow("%s, settings page %d", qPrintable(name), level)
                << QList<Key>{key} << level << 0 << true << writable;
        }
    };
    // Without the settings page these can't even be read; level 1 reads and level 2 also writes.
    for (const Key key : {Key::ControllerPasswordDigest, Key::ProtectedSetting33, Key::ProtectedSetting34})
        rows(key, {{1, false}, {2, true}}, false);
    // The controller codes, even masked, only for who may change them.
    for (const Key key : {Key::Threatcode, Key::Supercode}) {
        // Written out because rows() would expect level 1 to read. For these two keys reading and
        // writing both start at 2.
        const QString name = db::toString(key);
        QTest::addRow("%s, no privilege", qPrintable(name)) << QList<Key>{key} << 0 << 0 << false << false;
        QTest::addRow("%s, settings page 1", qPrintable(name)) << QList<Key>{key} << 1 << 0 << false << false;
        QTest::addRow("%s, settings page 2", qPrintable(name)) << QList<Key>{key} << 2 << 0 << true << true;
    }
    // Any operator who is logged in may read these; writing takes the settings page at 2.
    for (const Key key : {Key::RelayDelay, Key::BruteforceProtectionEnabled, Key::BruteforceAttempts,
                          Key::PasswordCrackingProtectionDisabled, Key::ThreatcodeEnabled, Key::SupercodeEnabled,
                          Key::PassThroughDetection})
        rows(key, {{1, false}, {2, true}}, true);
    // Levels of different pages don't add up: access map 2 doesn't lift settings page 1 to the
    // right to write.
    QTest::newRow("security key, settings page 1 and access map 2")
        << QList<Key>{Key::BruteforceProtectionEnabled} << 1 << 2 << true << false;

    // The flags pages set for whoever may open them.
    QTest::newRow("settings page opened, no privilege")
        << QList<Key>{Key::SettingsPageOpened} << 0 << 0 << true << false;
    // Level 1 of the flag's own page is enough to write it, unlike the ordinary keys, which need
    // 2.
    QTest::newRow("settings page opened, settings page 1")
        << QList<Key>{Key::SettingsPageOpened} << 1 << 0 << true << true;
    // Full access to the other page doesn't count for this flag.
    QTest::newRow("settings page opened, access map 2")
        << QList<Key>{Key::SettingsPageOpened} << 0 << 2 << true << false;
    QTest::newRow("access map opened, no privilege") << QList<Key>{Key::AccessMapOpened} << 0 << 0 << true << false;
    QTest::newRow("access map opened, access map 1") << QList<Key>{Key::AccessMapOpened} << 0 << 1 << true << true;
    QTest::newRow("access map opened, settings page 2") << QList<Key>{Key::AccessMapOpened} << 2 << 0 << true << false;

    // Several keys need the rule of each.
    QTest::newRow("protected among ordinary, no privilege")
        << QList<Key>{Key::RelayDelay, Key::Supercode} << 0 << 0 << false << false;
    QTest::newRow("protected among ordinary, settings page 1")
        << QList<Key>{Key::RelayDelay, Key::ProtectedSetting33} << 1 << 0 << true << false;
    QTest::newRow("code among ordinary, settings page 1")
        << QList<Key>{Key::RelayDelay, Key::Supercode} << 1 << 0 << false << false;
    QTest::newRow("access map flag with a security key, access map 1")
        << QList<Key>{Key::AccessMapOpened, Key::BruteforceProtectionEnabled} << 0 << 1 << true << false;
    QTest::newRow("access map flag with a security key, settings page 2")
        << QList<Key>{Key::AccessMapOpened, Key::BruteforceProtectionEnabled} << 2 << 0 << true << false;
    // The smallest levels that satisfy both rules: access map 1 for the flag and settings page 2
    // for the security key. The two rows above each lack one of them.
    QTest::newRow("access map flag with a security key, both pages")
        << QList<Key>{Key::AccessMapOpened, Key::BruteforceProtectionEnabled} << 2 << 1 << true << true;
    // Level 1 would do for the flag alone, but RelayDelay needs 2, so the write fails as a whole.
    QTest::newRow("settings flag with an ordinary key, settings page 1")
        << QList<Key>{Key::SettingsPageOpened, Key::RelayDelay} << 1 << 0 << true << false;
    QTest::newRow("both flags, settings page 1")
        << QList<Key>{Key::SettingsPageOpened, Key::AccessMapOpened} << 1 << 0 << true << false;
    QTest::newRow("both flags, both pages at 1")
        << QList<Key>{Key::SettingsPageOpened, Key::AccessMapOpened} << 1 << 1 << true << true;
    // With no key there is no rule to break, so both calls pass for a clerk without privileges. A
    // caller without a session is still refused in this row.
    QTest::newRow("no keys, no privilege") << QList<Key>{} << 0 << 0 << true << true;
}

void tst_BackendAuthorization::settingsValues()
{
    QFETCH(QList<Key>, keys);
    QFETCH(int, settingsPage);
    QFETCH(int, accessMapPage);
    QFETCH(bool, readable);
    QFETCH(bool, writable);
    QMap<QString, int> levels;
    // The page keys are spelled out here, so they must equal the keys the rules look up; otherwise
    // the rows that grant access would be refused.
    if (settingsPage)
        levels.insert(QStringLiteral("ISettingsPage"), settingsPage);
    if (accessMapPage)
        levels.insert(QStringLiteral("IAccessMapPage"), accessMapPage);
    fixture->addOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"), levels);
    // Reading takes the list and writing takes a map, so the map is built from the same keys.
    // Every key gets the same value, since the rows vary only in keys and levels.
    QMap<Key, QVariant> values;
    for (const Key key : keys)
        values.insert(key, QStringLiteral("1"));

    auto authorizator = settings.getAuthorizator();
    const CallerContext clerk = facadeContext(*fixture, QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"));
    const auto expected = [](bool allowed) { return allowed ? QString() : QStringLiteral("Access denied"); };
    QCOMPARE(outcome([&] { return authorizator->getValues(clerk, keys); }), expected(readable));
    QCOMPARE(outcome([&] { return authorizator->setValues(clerk, values, false); }), expected(writable));
    // Every privilege passes every rule; no session passes none.
    const CallerContext administrator = facadeContext(fixture->operatorContext());
    QCOMPARE(outcome([&] { return authorizator->getValues(administrator, keys); }), QString());
    QCOMPARE(outcome([&] { return authorizator->setValues(administrator, values, false); }), QString());
    // Never passed through facadeContext(), so it carries no login. The refusal has a text of its
    // own, and it is expected even for keys that any logged-in operator may read, and for no keys
    // at all.
    CallerContext nobody;
    QCOMPARE(outcome([&] { return authorizator->getValues(nobody, keys); }), QStringLiteral("Authentication required"));
    QCOMPARE(outcome([&] { return authorizator->setValues(nobody, values, false); }),
             QStringLiteral("Authentication required"));
}

void tst_BackendAuthorization::cachedPrivilegesFollowCommits()
{
    const QString remoteOpen = key(SpecialPrivilege::RemoteOpen);
    fixture->addOperator(QStringLiteral("guard"), QStringLiteral("Guard-Secret-1"), {{remoteOpen, 1}});
    auto& cache = *fixture->runtime().entityCache();
    auto& store = *fixture->runtime().store();
    // Reads the level once before the change, so the later checks show that the cache follows a
    // commit and not merely that it loads correctly the first time.
    QCOMPARE(cache.getPrivileges(QStringLiteral("guard"))->levels_.value(remoteOpen), 1);

    // Read before the change returns: no hub delivery to wait for.
    const common::Predicate byKey(common::Predicate::Equal, db::AdminPrivilege::Privilege, remoteOpen);
    auto record = std::static_pointer_cast<db::AdminPrivilege>(
        store.getOne(db::EntityType::AdminPrivilege, byKey, common::EntityQueryMethod::Current));
    // The same privilege goes from level 1 to full access, which the cache must then report as 2.
    record->setAccessLevel(db::AdminPrivilegeAccessLevel::FullAccess);
    store.update(db::EntityType::AdminPrivilege, record);
    QCOMPARE(cache.getPrivileges(QStringLiteral("guard"))->levels_.value(remoteOpen), 2);
    store.remove(db::EntityType::AdminPrivilege, record);
    // Asks contains() and not value(), because value() gives 0 both for a missing key and for one
    // stored at 0. Removing the record must drop the entry altogether.
    QVERIFY(!cache.getPrivileges(QStringLiteral("guard"))->levels_.contains(remoteOpen));
}

void tst_BackendAuthorization::changesOfAnotherProcess_data()
{
    // The before and after columns hold texts as outcome() returns them, so an empty string means
    // allowed. The rows that take something away start at level 2, those that grant start at 0.
    QTest::addColumn<int>("remoteOpen");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QString denied = QStringLiteral("Access denied");
    QTest::newRow("privilege revoked") << 2 << "remove privilege" << QString() << denied;
    QTest::newRow("privilege lowered") << 2 << "lower privilege" << QString() << denied;
    QTest::newRow("taken out of its group") << 2 << "leave group" << QString() << denied;
    QTest::newRow("privilege granted") << 0 << "grant privilege" << denied << QString();
    QTest::newRow("group given every privilege") << 0 << "grant all" << denied << QString();
    // A deactivated operator loses the session as such, hence the authentication text, although
    // the privilege itself is untouched.
    QTest::newRow("operator deactivated")
        << 2 << "deactivate" << QString() << QStringLiteral("Authentication required");
}

// The other process is a second runtime on the same database: its commits
// reach this runtime's cache through nothing but the database.
void tst_BackendAuthorization::changesOfAnotherProcess()
{
    QFETCH(int, remoteOpen);
    QFETCH(QString, change);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QString guardName = QStringLiteral("guard");
    QMap<QString, int> levels;
    if (remoteOpen)
        levels.insert(key(SpecialPrivilege::RemoteOpen), remoteOpen);
    fixture->addOperator(guardName, QStringLiteral("Guard-Secret-1"), levels);
    // The guard logs in once, before the change. The same context is used afterwards, so a new
    // result can't come from a new login.
    const CallerContext guard = facadeContext(*fixture, guardName, QStringLiteral("Guard-Secret-1"));
    auto authorizator = monitor.getAuthorizator();
    const auto check = [&] { return outcome([&] { return authorizator->remoteOpen(guard, 1, std::nullopt); }); };
    auto& cache = *fixture->runtime().entityCache();
    // Besides checking the starting point, this makes the cache answer for the guard before the
    // change, so that it holds an older state to be corrected.
    QCOMPARE(check(), before);
    QVERIFY(cache.getAdministrator(guardName)->getIsActive());

    // A local object, so it is gone before cleanup() takes away the fixture whose database it
    // uses.
    backend::BackendRuntime other;
    // The second runtime needs its connection before initialize(). From here on, store means this
    // runtime's store, and all changes below go through it.
    BackendFixture::run(other.databaseControl()->setDatabaseConnection(fixture->database().node("other")));
    BackendFixture::run(other.lifecycle()->initialize());
    auto& store = *other.store();
    const auto guardRecord = std::static_pointer_cast<db::Administrator>(
        store.getOne(db::EntityType::Administrator,
                     common::Predicate(common::Predicate::Equal, db::Administrator::Username, guardName),
                     common::EntityQueryMethod::Current));
    const auto groups = store.getAllRelation(db::HandleType::AdminGroupRelation_AdminGroupsHandle, guardRecord,
                                             common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    // On a mismatch QCOMPARE leaves the test function, so first() below is never called on an
    // empty list. Each entry pairs the group with the relation that links it, and "leave group"
    // needs both.
    QCOMPARE(groups.size(), 1);
    const auto group = std::static_pointer_cast<db::AdminGroup>(groups.first().first);
    const auto privileges =
        store.getAllRelation(db::HandleType::AdminGroupsPrivilegesRelation_PrivilegesHandle, group,
                             common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    // Null in the rows that start without a privilege. Only the remove and lower branches use it,
    // and their rows start at level 2.
    const auto privilege =
        privileges.isEmpty() ? nullptr : std::static_pointer_cast<db::AdminPrivilege>(privileges.first().first);
    if (change == QLatin1String("remove privilege")) {
        store.remove(db::EntityType::AdminPrivilege, privilege);
    } else if (change == QLatin1String("lower privilege")) {
        // The record stays, with its level set to no access, unlike the branch above, where it
        // disappears.
        privilege->setAccessLevel(db::AdminPrivilegeAccessLevel::NoAccess);
        store.update(db::EntityType::AdminPrivilege, privilege);
    } else if (change == QLatin1String("leave group")) {
        // Only the link goes. The group keeps its privilege, but the guard no longer gets it
        // through the group.
        store.unlinkRelation(db::HandleType::AdminGroupRelation_AdminGroupsHandle, guardRecord, group,
                             groups.first().second, false, false, QDateTime());
    } else if (change == QLatin1String("grant privilege")) {
        auto record = std::static_pointer_cast<db::AdminPrivilege>(store.create(db::EntityType::AdminPrivilege));
        record->setPrivilege(key(SpecialPrivilege::RemoteOpen));
        record->setAccessLevel(db::AdminPrivilegeAccessLevel::FullAccess);
        // The new privilege and its link to the group go into one data set and are persisted in a
        // single call. Without the link the privilege would belong to no group of the guard. The
        // relation takes the privilege's id first, then the group's.
        auto set = std::make_shared<common::DataSet>();
        set->addEntities({record}, common::DataSet::createdTag + record->getTypeName());
        set->addRelations({common::RelationWithKeys(std::make_shared<db::AdminGroupsPrivilegesRelation>(),
                                                    record->getId(), group->getId())},
                          common::DataSet::createdTag);
        store.persistDataSet(set);
    } else if (change == QLatin1String("grant all")) {
        // No privilege record is added here; the flag on the group must be enough by itself.
        group->setHasAllPrivileges(true);
        store.update(db::EntityType::AdminGroup, group);
    } else {
        // Reached by "deactivate", and also by any change text not matched above, so a new row
        // needs a branch of its own.
        guardRecord->setIsActive(false);
        store.update(db::EntityType::Administrator, guardRecord);
    }

    // At once: the cache asks the database before each use.
    QCOMPARE(check(), after);
    // Reads the operator through the other runtime's store, not through the cache under test, to
    // have something independent to compare the cache with.
    const auto stored = common::AuthorizationHelper::readOperator(store, guardName);
    QVERIFY(cache.getPrivileges(guardName) == stored->privileges);
    QCOMPARE(cache.getAdministrator(guardName)->getIsActive(), stored->administrator->getIsActive());
}

void tst_BackendAuthorization::servedRecordsAreSanitized_data()
{
    QTest::addColumn<int>("viewCardNumbers");
    QTest::addColumn<bool>("numberShown");
    QTest::newRow("without ViewCardNumbers") << 0 << false;
    // Level 1 already shows the numbers, whereas the remote door rights need 2.
    QTest::newRow("ViewCardNumbers 1") << 1 << true;
}

void tst_BackendAuthorization::servedRecordsAreSanitized()
{
    QFETCH(int, viewCardNumbers);
    QFETCH(bool, numberShown);
    QMap<QString, int> levels;
    if (viewCardNumbers)
        levels.insert(key(SpecialPrivilege::ViewCardNumbers), viewCardNumbers);
    fixture->addOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"), levels);
    // The operator who is to receive the records; the sanitiser decides by this operator's
    // privileges.
    const auto clerk = fixture->runtime().entityCache()->getAdministrator(QStringLiteral("clerk"));
    QVERIFY(clerk);

    // The set mixes a card made only in memory with another operator's record, so a single call
    // covers both kinds of sanitising.
    auto set = std::make_shared<common::DataSet>();
    auto card = std::make_shared<db::Card>();
    card->setNumber(QStringLiteral("4711"));
    set->addEntities({card});
    set->addEntities({fixture->runtime().entityCache()->getAdministrator(BackendFixture::OperatorName)});
    const auto served = backend::APIDataSanitizer::prepareForAPI(set, clerk);

    const auto cards = served->getEntitiesOfType<db::Card>();
    QCOMPARE(cards.size(), 1);
    // Without the privilege the card is still served, only with its number blanked. QString()
    // compares equal to any empty string, so a null and an empty number both pass.
    QCOMPARE(cards.first()->getNumber(), numberShown ? QStringLiteral("4711") : QString());
    const auto admins = served->getEntitiesOfType<db::Administrator>();
    QCOMPARE(admins.size(), 1);
    // Holds in both rows: being allowed to see card numbers doesn't reveal password hashes.
    QVERIFY(admins.first()->getPasswordHash().isEmpty());
}

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in
// this .cpp and not in a header.
QTEST_MAIN(tst_BackendAuthorization)
#include "tst_BackendAuthorization.moc"
