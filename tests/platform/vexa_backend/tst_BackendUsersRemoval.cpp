// Users marked as deleted and their deletion for good with their personal and
// movement data; users banned by the password-cracking protection and the
// lifting of their bans.
#include "BackendFixture.h"

#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/FingerprintTemplate.h"
#include "sarvik/db/FingerprintUserRelation.h"
#include "sarvik/db/PendingChangeData.h"
#include "sarvik/db/UploadedConfiguration.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserLastLocation.h"
#include "sarvik/db/UserLastLocationRelation.h"

#include <QUuid>
#include <QtTest>

using namespace sarvik;
using common::APIException;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using E = common::EntityQueryMethod;

namespace {

// The cast is unchecked: T::type must name the entity type whose objects really are of class T.
template <typename T>
std::shared_ptr<T> fresh(backend::StoreEntityService& store)
{
    return std::static_pointer_cast<T>(store.create(T::type));
}

} // namespace

// Each test function and each data row starts from the state init() builds, so a row that deletes
// Del does not affect the next one.
class tst_BackendUsersRemoval : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theMarkedUsersAreOffered();
    void permanentDeletion_data();
    void permanentDeletion();
    void bansAreListedAndLifted();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IUsersAPIService& service() const { return *fixture->runtime().get<common::IUsersAPIService>(); }
    // Counts over the whole store, not per user, so the expected numbers depend on exactly what
    // init() puts in.
    int count(EntityType type) const { return store().getCount(type, common::ConstantPredicate::All, E::All); }
    QStringList stored() const;

    std::unique_ptr<BackendFixture> fixture;
    // Works on the fixture's store, so it is declared after the fixture and released before it.
    std::unique_ptr<backend::StoredFileStore> files;
    QHash<QString, int> users;
    // Id of the stored file that serves as Del's photo.
    QUuid photo;
};

// Builds the data in steps, as later records need the ids of earlier ones: users with their links,
// then the controller, then the events and controller records, and last the deletion marks, set
// through the service.
void tst_BackendUsersRemoval::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    files = std::make_unique<backend::StoredFileStore>(fixture->runtime().store());
    photo = files->add(QByteArray("\xFF\xD8\xFF photo", 10));
    users.clear();
    auto set = std::make_shared<DataSet>();
    QHash<QString, std::shared_ptr<db::User>> made;
    // Ann stays a current user. Del, Pat and Vic get marked as deleted below: Del owns all the
    // personal data, Pat is held by a controller and Vic is a guest.
    for (const QString& name : QStringList{"Ann", "Del", "Pat", "Vic"}) {
        auto user = fresh<db::User>(store());
        user->setDisplayName(name);
        user->setIsGuest(name == QLatin1String("Vic"));
        if (name == QLatin1String("Del"))
            user->setPhotoUrl(photo.toString(QUuid::WithoutBraces));
        set->addEntities({user}, DataSet::createdTag + db::User::typeName);
        made.insert(name, user);
    }
    auto department = fresh<db::Department>(store());
    department->setName(QStringLiteral("Sales"));
    auto print = fresh<db::FingerprintTemplate>(store());
    print->setData(QStringLiteral("AAAA"));
    auto place = fresh<db::UserLastLocation>(store());
    set->addEntities({department}, DataSet::createdTag + db::Department::typeName);
    set->addEntities({print}, DataSet::createdTag + db::FingerprintTemplate::typeName);
    set->addEntities({place}, DataSet::createdTag + db::UserLastLocation::typeName);
    // The order of the two keys differs: the user comes first for the department and the
    // fingerprint, but second for the last location.
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), made["Del"]->getId(), department->getId()),
         RelationWithKeys(std::make_shared<db::FingerprintUserRelation>(), made["Del"]->getId(), print->getId()),
         RelationWithKeys(std::make_shared<db::UserLastLocationRelation>(), place->getId(), made["Del"]->getId())},
        DataSet::createdTag);
    store().persistDataSet(set);
    // Taken after the set is persisted; everything below refers to users by these ids.
    for (auto it = made.begin(); it != made.end(); ++it)
        users.insert(it.key(), it.value()->getId());
    auto events = std::make_shared<DataSet>();
    // One event for Ann and two for Del, so deleting Del must bring the count from 3 down to 1.
    for (const QString& name : QStringList{"Ann", "Del", "Del"}) {
        auto event = fresh<db::Event>(store());
        event->setUserId(users[name]);
        event->setTime(fixture->now());
        events->addEntities({event}, DataSet::createdTag + db::Event::typeName);
    }
    // A controller holds Pat, so Pat's removal waits for an upload; a
    // leftover cache row naming Del is no controller's.
    auto acu = fresh<db::ACU>(store());
    acu->setName(QStringLiteral("Main"));
    acu->setSerial(QStringLiteral("MAIN1"));
    // The controller is persisted in a set of its own, ahead of the record that refers to it by
    // id.
    auto controllers = std::make_shared<DataSet>();
    controllers->addEntities({acu}, DataSet::createdTag + db::ACU::typeName);
    store().persistDataSet(controllers);
    auto held = fresh<db::UploadedConfiguration>(store());
    held->setAcuId(acu->getId());
    held->setItemType(db::PendingChangeDataRelatedEntityType::User);
    held->setItemId(users["Pat"]);
    held->setItemKey(QStringLiteral("Pat"));
    // No controller is set on this row, and it must not make Del count as pending.
    auto leftover = fresh<db::PendingChangeData>(store());
    leftover->setRelatedEntityType(db::PendingChangeDataRelatedEntityType::User);
    leftover->setRelatedEntityId(users["Del"]);
    events->addEntities({held}, DataSet::createdTag + db::UploadedConfiguration::typeName);
    events->addEntities({leftover}, DataSet::createdTag + db::PendingChangeData::typeName);
    store().persistDataSet(events);
    // The page marks them deleted.
    auto marking = std::make_shared<DataSet>();
    // Ann is left out, which makes her the current user whose deletion is refused.
    marking->addEntities({made["Del"], made["Pat"], made["Vic"]}, DataSet::deletedTag + db::User::typeName);
    BackendFixture::run(
        service().saveDataForUsersAndDepartmentsPage(marking, fixture->operatorContext(), false, nullptr));
}

void tst_BackendUsersRemoval::cleanup()
{
    // The file store goes first, while the backend store it was built on still exists.
    files.reset();
    fixture.reset();
}

// Names of all users in the store, including those marked as deleted, which stay there until they
// are removed for good. Sorted, so that a test need not rely on the order of the store.
QStringList tst_BackendUsersRemoval::stored() const
{
    QStringList names;
    for (const auto& entity : store().getAll(EntityType::User, E::All))
        names << std::static_pointer_cast<db::User>(entity)->getDisplayName();
    names.sort();
    return names;
}

// Guest mode tells visitors from users; pending uploads are told per user,
// from what the controllers hold.
void tst_BackendUsersRemoval::theMarkedUsersAreOffered()
{
    QVERIFY(BackendFixture::result(service().usersForPermanentDeletionExist(false)));
    QVERIFY(BackendFixture::result(service().usersForPermanentDeletionExist(true)));
    // The first part holds the marked users with their departments and memberships, the second
    // tells for each user id whether an upload is pending.
    const auto [marked, pending] = BackendFixture::result(service().getDataForPermanentUserDeletionDialog(false));
    QStringList names;
    for (const auto& user : marked->getEntitiesOfType<db::User>())
        names << user->getDisplayName();
    names.sort();
    QCOMPARE(names, (QStringList{"Del", "Pat"}));
    // Pat is pending because a controller still holds him; Del is not, despite the leftover row.
    QCOMPARE(pending, (QMap<int, bool>{{users["Del"], false}, {users["Pat"], true}}));
    // Del is the only one with a department, so one department and one membership come along.
    QCOMPARE(marked->getEntitiesOfType<db::Department>().size(), 1);
    QCOMPARE(marked->getRelations().value(db::RelationType::DepartmentUserRelation).size(), 1);
    const auto visitors = BackendFixture::result(service().getDataForPermanentUserDeletionDialog(true));
    QCOMPARE(visitors.first->getEntitiesOfType<db::User>().size(), 1);
    QCOMPARE(visitors.second, (QMap<int, bool>{{users["Vic"], false}}));

    // Vic was the only marked guest, so after his removal guest mode has nothing left to offer.
    BackendFixture::run(service().saveDataForPermanentUserDeletionDialog({users["Vic"]}, fixture->operatorContext()));
    QVERIFY(!BackendFixture::result(service().usersForPermanentDeletionExist(true)));
}

// An empty failure means the deletion must succeed. The last column lists the users that remain in
// the store, marked ones included.
void tst_BackendUsersRemoval::permanentDeletion_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("after");
    const QStringList everyone{"Ann", "Del", "Pat", "Vic"};
    const QString unmarked = QStringLiteral("%1: Only users marked as deleted can be deleted permanently.")
                                 .arg(APIException::InvalidData.first);
    QTest::newRow("a marked user") << QStringList{"Del"} << QString() << QStringList{"Ann", "Pat", "Vic"};
    QTest::newRow("a marked visitor") << QStringList{"Vic"} << QString() << QStringList{"Ann", "Del", "Pat"};
    QTest::newRow("a current user") << QStringList{"Ann"} << unmarked << everyone;
    // Del alone could be deleted, but Ann in the same request must keep Del in place too.
    QTest::newRow("a marked and a current user") << QStringList{"Del", "Ann"} << unmarked << everyone;
    // Again Del would qualify, and the pending upload for Pat blocks the whole request.
    QTest::newRow("pending uploads") << QStringList{"Del", "Pat"}
                                     << QStringLiteral("%1: Uploads are still pending for a user to be deleted.")
                                            .arg(APIException::InvalidOperation.first)
                                     << everyone;
}

// All or nothing; with the user go its photo, fingerprints, locations,
// events and links, and nothing of anybody else.
void tst_BackendUsersRemoval::permanentDeletion()
{
    QFETCH(QStringList, chosen);
    QFETCH(QString, failure);
    QFETCH(QStringList, after);
    QList<int> ids;
    for (const QString& name : chosen)
        ids << users[name];
    // One comparison serves both outcomes: a refusal is turned into its text, and a success must
    // give the empty string of the row.
    QCOMPARE(BackendFixture::codedRefusal([&] {
                 BackendFixture::run(service().saveDataForPermanentUserDeletionDialog(ids, fixture->operatorContext()));
             }),
             failure);
    QCOMPARE(stored(), after);
    // Derived from the expected names, so the checks below also cover rows where Del stays. When
    // only Vic is deleted, for example, Del's photo, fingerprint, location and three events must
    // all remain.
    const bool delGone = !after.contains(QStringLiteral("Del"));
    QCOMPARE(files->read(photo).isEmpty(), delGone);
    QCOMPARE(count(EntityType::FingerprintTemplate), delGone ? 0 : 1);
    QCOMPARE(count(EntityType::UserLastLocation), delGone ? 0 : 1);
    // The event left after Del's removal is Ann's.
    QCOMPARE(count(EntityType::Event), delGone ? 1 : 3);
    // The department outlives its member; only the membership goes.
    QCOMPARE(count(EntityType::Department), 1);
    // Asked by Del's id, which is still known here after the deletion. A missing key in the answer
    // reads as an empty list, hence size 0.
    const auto memberships = store().getRelationsOf(db::HandleType::DepartmentUserRelation_DepartmentHandle,
                                                    {users["Del"]}, common::RelationQueryMethod::All, E::All);
    QCOMPARE(memberships.value(users["Del"]).size(), delGone ? 0 : 1);
}

// A ban lasts while its end lies ahead of the backend's clock.
void tst_BackendUsersRemoval::bansAreListedAndLifted()
{
    auto set = std::make_shared<DataSet>();
    // Loads the stored user, sets the end of the ban relative to the backend's clock and adds the
    // user to the set. Nothing takes effect until the set is persisted below.
    const auto ban = [&](const QString& name, qint64 minutes) {
        auto user = std::static_pointer_cast<db::User>(store().getById(EntityType::User, users[name], E::All));
        user->setLockoutEnds(fixture->now().addSecs(minutes * 60));
        set->addEntities({user}, DataSet::updatedTag + db::User::typeName);
    };
    ban(QStringLiteral("Ann"), 10);
    ban(QStringLiteral("Pat"), 60); // marked deleted: no longer listed
    auto bob = fresh<db::User>(store());
    bob->setDisplayName(QStringLiteral("Bob"));
    // Bob's ban ended a minute ago, so he must not be listed although an end is recorded.
    bob->setLockoutEnds(fixture->now().addSecs(-60));
    set->addEntities({bob}, DataSet::createdTag + db::User::typeName);
    auto cid = fresh<db::User>(store());
    cid->setDisplayName(QStringLiteral("Cid"));
    cid->setLockoutEnds(fixture->now().addSecs(30 * 60));
    set->addEntities({cid}, DataSet::createdTag + db::User::typeName);
    store().persistDataSet(set);

    // Asks the service anew on each call, so the same check can follow the lifting and the passing
    // of time.
    const auto bannedNow = [&] {
        QStringList names;
        const auto data =
            BackendFixture::result(service().getDataForBruteforceBannedUsersDialog(fixture->operatorContext()));
        for (const auto& user : data->getEntitiesOfType<db::User>())
            names << user->getDisplayName();
        names.sort();
        return names;
    };
    // Ann has 10 minutes left and Cid 30. Bob's ban is over, and Pat is hidden by the deletion
    // mark.
    QCOMPARE(bannedNow(), (QStringList{"Ann", "Cid"}));
    // Only Ann is forgiven, so Cid must stay on the list.
    BackendFixture::run(service().forgiveBannedUsers({users["Ann"]}, fixture->operatorContext()));
    QCOMPARE(bannedNow(), QStringList{"Cid"});
    const auto ann = std::static_pointer_cast<db::User>(store().getById(EntityType::User, users["Ann"], E::All));
    // Lifting clears the end of the ban instead of moving it into the past.
    QVERIFY(ann->getLockoutEnds().isNull());
    // 31 minutes in milliseconds, one more than Cid's ban lasts. Nothing is saved in between, so
    // the ban lapses by the clock alone. Pat's ban would still run for 29 minutes, and he stays
    // unlisted.
    fixture->advance(31 * 60 * 1000);
    QCOMPARE(bannedNow(), QStringList());
}

// These tests need an event loop but no GUI.
QTEST_GUILESS_MAIN(tst_BackendUsersRemoval)
#include "tst_BackendUsersRemoval.moc"
