// The doors-and-maps page's service: what the page, the door list and a map
// tab load, a map saved with its doors, controllers and cameras where they
// were placed, the saves refused whole, the pictures kept until a save that
// replaces them is committed, map deletion, and the page's privileges.
#include "BackendFixture.h"
#include "StoreSeeding.h"

#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/DoorStatusData.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUploadFileServiceAuthorizator.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/ZonePrivilegesRelation.h"
#include "sarvik/db/ZoneDoorRelation.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorFirstCardUsersRelation.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/AccessPrivilegeGrantorRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/DoorCurrentStatusRelation.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapACURelation.h"
#include "sarvik/db/MapCameraRelation.h"
#include "sarvik/db/MapDoorRelation.h"
#include "sarvik/db/User.h"

#include <QtTest>

#include <mutex>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;

namespace {

// Shared by the lock, deletion and privilege tests, which each log in a second operator named
// clerk.
const QString ClerkPassword = QStringLiteral("Clerk-Secret-1");

using fixtures::fresh;

using fixtures::link;

// Names the set of maps as one resource to lock. Taking the lock and releasing it both go through
// this function, so that they cannot name different resources.
common::LockableResource allMaps()
{
    return {common::LockableResource::EntitySetKind, EntityType::Map, -1};
}

} // namespace

// Each test works on a fixture of its own, which init() seeds and cleanup() drops, so a test may
// change or delete what was seeded. From init() on the fixture's operator holds the write lock on
// the maps, which is why save() without a caller is accepted. Tests that need the lock free, or in
// other hands, have to arrange that themselves.
class tst_BackendDoorsAndMaps : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and for a data-driven one
    // around each row, so no row sees what another one saved.
    void init();
    void cleanup();
    void aMapIsStoredWhereItsObjectsWerePlaced();
    void theTabsLoadWhatTheyShow();
    void aDoorsDatasheetHoldsWhatItShows();
    void aZonesManyPrivilegesComeWhole_data();
    void aZonesManyPrivilegesComeWhole();
    void hostileSavesAreRefusedWhole_data();
    void hostileSavesAreRefusedWhole();
    void aReplacedPictureGoesOnlyAfterTheCommit();
    void storedNamesAndPicturesAreNotCheckedAgain();
    void aDeletedMapTakesItsLinksAndPicture();
    void theLevelsOfThePage_data();
    void theLevelsOfThePage();
    void theTabsHearOfWhatWasSaved();

private:
    // Goes straight to the store, past the page's service and its rules. The tests seed through it
    // what the service would refuse, and read back through it what a save really left.
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    // Looked up anew at each call, since each init() brings another runtime and a kept pointer
    // would belong to the last one.
    common::IMonitorAPIService& service() const { return *fixture->runtime().get<common::IMonitorAPIService>(); }
    // Counts what is current, so a deleted map is no longer in the number.
    int count(EntityType type) const
    {
        return store().getCount(type, common::ConstantPredicate::All, EntityQueryMethod::Current);
    }
    int links(RelationType type) const { return store().getRelationRecords(type, EntityQueryMethod::Current).size(); }
    // The default bytes are not a real image. The tests ask whether a file is kept under its id
    // and do not look at what it holds.
    QUuid storePicture(const QByteArray& bytes = QByteArray("jpeg bytes")) const;
    bool pictureKept(const QUuid& id) const;
    void lockMaps(const CallerContext& caller) const;
    // A new map with the front door, the controller and the camera on it,
    // as the map dialog and the map tab send it.
    std::shared_ptr<DataSet> newMap(const QString& name, const QString& imageUrl) const;
    // Gives null once the map is deleted. Tests change the object they get and send it back as an
    // update, or expect a refusal to leave the stored map as it was, so it has to be a copy and
    // not the stored object itself.
    std::shared_ptr<db::Map> storedMap(int id) const;
    // The overload without a caller saves as the fixture's operator, who holds the lock.
    void save(const std::shared_ptr<DataSet>& changes, const CallerContext& caller) const;
    void save(const std::shared_ptr<DataSet>& changes) const { save(changes, fixture->operatorContext()); }
    int savedMapId(const QString& name) const;

    std::unique_ptr<BackendFixture> fixture;
    // The ids below are filled by init() for each test; the initial zeros stand only until then.
    int acu = 0;
    int frontDoor = 0;
    int backDoor = 0; // on the cellar map
    int camera = 0;
    int cellar = 0;
    int profile = 0;
    // The seeded map's file, which the refused saves have to leave in place.
    QUuid cellarPicture;
};

// Seeds everything in one set. The front door gets the status and the profile but no map, and the
// back door gets the map but neither of those. So the front door, the controller and the camera
// are free for newMap(), while the back door is the one that cannot be placed again.
void tst_BackendDoorsAndMaps::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto set = std::make_shared<DataSet>();
    auto controller = fresh<db::ACU>(store(), *set);
    controller->setName(QStringLiteral("North"));
    // Set so that the check in theTabsLoadWhatTheyShow() has something that the service must
    // empty.
    controller->setPasswordHash(QStringLiteral("controller-secret"));
    auto front = fresh<db::Door>(store(), *set);
    front->setName(QStringLiteral("Front door"));
    auto back = fresh<db::Door>(store(), *set);
    back->setName(QStringLiteral("Back door"));
    auto lobby = fresh<db::Camera>(store(), *set);
    lobby->setName(QStringLiteral("Lobby camera"));
    auto status = fresh<db::DoorStatus>(store(), *set);
    status->setCurrentMode(4);
    auto mornings = fresh<db::DoorProfile>(store(), *set);
    mornings->setName(QStringLiteral("Mornings"));
    // The file has to be stored first, because the map names it by the id that storing returns.
    cellarPicture = storePicture();
    auto map = fresh<db::Map>(store(), *set);
    map->setName(QStringLiteral("Cellar"));
    // Written with braces, as QUuid::toString() does by default. Other tests name a file without
    // braces, so both spellings have to lead to the same file.
    map->setImageUrl(cellarPicture.toString());
    // The links use the ids before the set is persisted, so fresh() has to have given each entity
    // its id already.
    link<db::DoorCurrentStatusRelation>(*set, status->getId(), front->getId());
    link<db::DoorProfileDoorRelation>(*set, mornings->getId(), front->getId(), fixture->now(), QDateTime());
    link<db::MapDoorRelation>(*set, map->getId(), back->getId(), 5, 6, 0, 1);
    store().persistDataSet(set);
    acu = controller->getId();
    frontDoor = front->getId();
    backDoor = back->getId();
    camera = lobby->getId();
    cellar = map->getId();
    profile = mornings->getId();
    // The seeding above goes past the service and needs no lock; the saves in the tests do.
    lockMaps(fixture->operatorContext());
}

// Without this reset the next init() would build its fixture while the last one still lives, since
// the assignment there destroys the old one only after the new one is made.
void tst_BackendDoorsAndMaps::cleanup()
{
    fixture.reset();
}

// Goes through the upload service, so the id returned belongs to a stored file and passes the
// picture rule when a map is saved with it.
QUuid tst_BackendDoorsAndMaps::storePicture(const QByteArray& bytes) const
{
    return BackendFixture::result(fixture->runtime().get<common::IUploadFileService>()->storeFile(bytes));
}

// Asks the file store on the same entity store directly, so the answer does not depend on a
// caller's privileges or on a map still naming the file.
bool tst_BackendDoorsAndMaps::pictureKept(const QUuid& id) const
{
    return backend::StoredFileStore(fixture->runtime().store()).contains(id);
}

// The caller matters: the lock belongs to the one who took it, and a second operator is refused
// while the first holds it.
void tst_BackendDoorsAndMaps::lockMaps(const CallerContext& caller) const
{
    const auto locks = fixture->runtime().get<common::IResourceLockService>();
    QVERIFY(BackendFixture::result(locks->acquireLocks({{allMaps(), common::ResourceLockType::Write}}, caller)));
}

// Accepted by the service as it stands, so a test can spoil one thing and know what the refusal is
// about. It can be saved once per test: its front door is then placed, and a second new map would
// put it on another.
std::shared_ptr<DataSet> tst_BackendDoorsAndMaps::newMap(const QString& name, const QString& imageUrl) const
{
    auto set = std::make_shared<DataSet>();
    auto map = fresh<db::Map>(store(), *set);
    map->setName(name);
    map->setImageUrl(imageUrl);
    map->setZoomLevel(1.0);
    map->setDefaultColorization(-1);
    // The colour here and the controller's size below are negative, so reading them back also
    // covers signed values.
    link<db::MapDoorRelation>(*set, map->getId(), frontDoor, 120, 80, -16776961, 4);
    link<db::MapACURelation>(*set, map->getId(), acu, 300, 40, 0, -2);
    link<db::MapCameraRelation>(*set, map->getId(), camera, 10, 500, 0, 960, 1440);
    return set;
}

std::shared_ptr<db::Map> tst_BackendDoorsAndMaps::storedMap(int id) const
{
    return std::static_pointer_cast<db::Map>(store().getById(EntityType::Map, id, EntityQueryMethod::Current));
}

// A refusal by the service comes out of this call, so a test can wrap save() in
// BackendFixture::refusal() and compare the text.
void tst_BackendDoorsAndMaps::save(const std::shared_ptr<DataSet>& changes, const CallerContext& caller) const
{
    BackendFixture::run(service().saveDataForMapEditorWidget(changes, caller));
}

// save() hands back no id, so a new map is found by its name among the current ones. The name is
// compared exactly, and 0 means that there is no such map.
int tst_BackendDoorsAndMaps::savedMapId(const QString& name) const
{
    for (const auto& entity : store().getAll(EntityType::Map, EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::Map>(entity)->getName() == name)
            return entity->getId();
    }
    return 0;
}

// Goes both ways through the service: a new map is saved and its placements read back through the
// map tab's call, then one link is sent again as an update and read from the store.
void tst_BackendDoorsAndMaps::aMapIsStoredWhereItsObjectsWerePlaced()
{
    const QUuid picture = storePicture();
    save(newMap(QStringLiteral("Ground floor"), picture.toString()));
    const int id = savedMapId(QStringLiteral("Ground floor"));
    QVERIFY(id > 0);
    QCOMPARE(storedMap(id)->getImageUrl(), picture.toString());

    const auto data = BackendFixture::result(service().getDataForMapEditorWidget(id));
    // Matches both keys, because the data for one map also carries the links of the others: here
    // the cellar's back door comes too. Gives null if there is no such link.
    const auto relation = [&](RelationType type, int second) -> std::shared_ptr<db::Relation> {
        for (const auto& record : data->getRelations().value(type)) {
            if (record.firstId == id && record.secondId == second)
                return record.relation;
        }
        return nullptr;
    };
    // The cast gives null for a missing link and for one of another type alike, so the check below
    // covers both.
    const auto door =
        std::dynamic_pointer_cast<db::MapDoorRelation>(relation(RelationType::MapDoorRelation, frontDoor));
    QVERIFY(door);
    QCOMPARE(QList<int>({door->getPosX(), door->getPosY(), door->getColorization(), door->getDoorSize()}),
             QList<int>({120, 80, -16776961, 4}));
    const auto controller = std::dynamic_pointer_cast<db::MapACURelation>(relation(RelationType::MapACURelation, acu));
    QVERIFY(controller);
    QCOMPARE(QList<int>({controller->getPosX(), controller->getPosY(), controller->getAcuSize()}),
             QList<int>({300, 40, -2}));
    const auto lens =
        std::dynamic_pointer_cast<db::MapCameraRelation>(relation(RelationType::MapCameraRelation, camera));
    QVERIFY(lens);
    QCOMPARE(QList<int>({lens->getPosX(), lens->getPosY(), lens->getFieldOfView(), lens->getOrientation()}),
             QList<int>({10, 500, 960, 1440}));

    // Moved and recoloured by the map tab: the link changes in place.
    auto moved = std::make_shared<DataSet>();
    // The keys stay the same and only the values change. The link as it was loaded goes along as
    // the old relation, which is what the update replaces.
    RelationWithKeys update(std::make_shared<db::MapDoorRelation>(200, 210, 0, 4), id, frontDoor);
    update.setOldRelation(RelationWithKeys(door, id, frontDoor));
    // The tag is the kind of change followed by the type's name; the same records under the
    // created or deleted tag would ask for something else.
    moved->addRelations({update}, DataSet::updatedTag + db::MapDoorRelation::typeName);
    save(moved);
    const auto stored = store().getRelationRecords(RelationType::MapDoorRelation, EntityQueryMethod::Current);
    // The moved link and the cellar's own. A third would mean that the update was stored beside
    // the old link instead of in its place.
    QCOMPARE(stored.size(), 2);
    for (const auto& record : stored) {
        if (record.secondId != frontDoor)
            continue;
        // Position and colour are compared together with the map's id, so a link that had moved to
        // the other map would be noticed as well.
        const auto now = std::static_pointer_cast<db::MapDoorRelation>(record.relation);
        QCOMPARE(QList<int>({record.firstId, now->getPosX(), now->getPosY(), now->getColorization()}),
                 QList<int>({id, 200, 210, 0}));
    }
}

// After this save there are two maps: the cellar with the back door, and the ground floor with the
// front door, the controller and the camera. The counts below follow from that and from what
// init() seeded.
void tst_BackendDoorsAndMaps::theTabsLoadWhatTheyShow()
{
    save(newMap(QStringLiteral("Ground floor"), storePicture().toString()));
    const auto page = BackendFixture::result(service().getDataForDoorsAndMapsPage());
    QCOMPARE(page->getEntities().value(EntityType::Map).size(), 2);

    // A map tab also learns which objects other maps hold, and the doors' state.
    const auto editor = BackendFixture::result(service().getDataForMapEditorWidget(cellar));
    QCOMPARE(editor->getEntities().value(EntityType::Map).size(), 2);
    QCOMPARE(editor->getEntities().value(EntityType::Door).size(), 2);
    QCOMPARE(editor->getEntities().value(EntityType::ACU).size(), 1);
    QCOMPARE(editor->getEntities().value(EntityType::Camera).size(), 1);
    // One link from each map, although only the cellar was asked for: the tab must know that the
    // front door is already placed elsewhere.
    QCOMPARE(editor->getRelations().value(RelationType::MapDoorRelation).size(), 2);
    QCOMPARE(editor->getRelations().value(RelationType::MapACURelation).size(), 1);
    QCOMPARE(editor->getRelations().value(RelationType::MapCameraRelation).size(), 1);
    // Only the front door was given a status, so one link and one status come for two doors.
    QCOMPARE(editor->getRelations().value(RelationType::DoorCurrentStatusRelation).size(), 1);
    QCOMPARE(editor->getEntities().value(EntityType::DoorStatus).size(), 1);
    QCOMPARE(editor->getRelations().value(RelationType::DoorProfileDoorRelation).size(), 1);
    // The tab gets each profile there is, the built-in ones too, so the number is taken from the
    // store and not written down here.
    QCOMPARE(editor->getEntities().value(EntityType::DoorProfile).size(), count(EntityType::DoorProfile));
    const auto controller = std::static_pointer_cast<db::ACU>(*editor->getEntities().value(EntityType::ACU).begin());
    // The controller was stored with a password hash, and it must not reach the page.
    QVERIFY(controller->getPasswordHash().isEmpty());
    // A new map (no id) gets the same.
    QCOMPARE(BackendFixture::result(service().getDataForMapEditorWidget(std::nullopt))
                 ->getEntities()
                 .value(EntityType::Door)
                 .size(),
             2);

    // A status refresh carries each door's profiles, which the tabs put in place of the ones they hold.
    QHash<int, QList<QPair<int, int>>> profilesOf;
    for (const auto& entry : BackendFixture::result(service().getFullDoorStatusData({frontDoor, backDoor}, {})))
        for (const auto& link : entry.doorProfileRelations_)
            profilesOf[entry.door_->getId()] << qMakePair(link.firstId, link.secondId);
    // The profile is the first key and the door the second, in the order in which init() linked
    // them.
    QCOMPARE(profilesOf.value(frontDoor), (QList<QPair<int, int>>{{profile, frontDoor}}));
    QVERIFY(profilesOf.value(backDoor).isEmpty());

    const auto list = BackendFixture::result(service().getDataForDoorListTabPage(false, std::nullopt));
    QCOMPARE(list->getEntities().value(EntityType::Door).size(), 2);
    // The tiles name the doors' own profiles and the built-in ones, which a door kept open or closed runs.
    QSet<int> named{profile};
    // The built-in profiles are linked to no door here, so the expected set has to be gathered
    // from the store.
    for (const auto& entity : store().getAll(EntityType::DoorProfile, EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::DoorProfile>(entity)->getIsBuiltIn())
            named << entity->getId();
    }
    QSet<int> listed;
    for (const auto& entity : list->getEntities().value(EntityType::DoorProfile))
        listed << entity->getId();
    // Compared as sets of ids: the order does not matter, but a profile too many fails as much as
    // one missing.
    QCOMPARE(listed, named);
    // The seeded profile and three built-in ones. Without this number the comparison above would
    // also hold if the store had no built-in profile at all.
    QCOMPARE(named.size(), 4);
    QCOMPARE(list->getRelations().value(RelationType::DoorProfileDoorRelation).size(), 1);
}

// One door's datasheet: the door with its readers, controller, zone,
// profile, managers and the privileges of both, as clones without secrets;
// a deleted door still; a door that never was, nothing.
void tst_BackendDoorsAndMaps::aDoorsDatasheetHoldsWhatItShows()
{
    // The controller hangs on the door only through the reader. Of the two privileges one is
    // reached through the reader and the other through the zone, so the datasheet has to follow
    // both ways.
    auto set = std::make_shared<DataSet>();
    auto reader = fresh<db::Reader>(store(), *set);
    auto zone = fresh<db::AccessZone>(store(), *set);
    zone->setName(QStringLiteral("Yard"));
    auto grantor = fresh<db::Administrator>(store(), *set);
    grantor->setUsername(QStringLiteral("granting"));
    // Given so that the check on the administrator served below has something to find emptied.
    grantor->setPasswordHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    auto manager = fresh<db::User>(store(), *set);
    manager->setFirstName(QStringLiteral("Manager"));
    auto hours = fresh<db::TimeProfile>(store(), *set);
    hours->setName(QStringLiteral("Hours"));
    link<db::DoorReaderRelation>(*set, frontDoor, reader->getId());
    link<db::ReaderACURelation>(*set, reader->getId(), acu);
    link<db::ZoneDoorRelation>(*set, zone->getId(), frontDoor);
    link<db::DoorFirstCardUsersRelation>(*set, frontDoor, manager->getId());
    // The first pass hangs a privilege on the reader, the second one on the zone. Both share the
    // manager, the hours and the grantor, so the sheet should hold two privileges but each of the
    // shared entities once.
    for (const bool onZone : {false, true}) {
        auto privilege = fresh<db::AccessPrivilege>(store(), *set);
        if (onZone)
            link<db::ZonePrivilegesRelation>(*set, zone->getId(), privilege->getId());
        else
            link<db::ReaderPrivilegesRelation>(*set, reader->getId(), privilege->getId());
        // The manager is a subject too: served once.
        link<db::UserPrivilegesRelation>(*set, manager->getId(), privilege->getId());
        link<db::PrivilegesTimeProfileRelation>(*set, hours->getId(), privilege->getId());
        link<db::AccessPrivilegeGrantorRelation>(*set, privilege->getId(), grantor->getId());
    }
    store().persistDataSet(set);

    // The first argument asks for the privileges; further down the same door is loaded without
    // them.
    const auto sheet = BackendFixture::result(service().getDataForDoorDatasheet(true, frontDoor));
    const auto& entities = sheet->getEntities();
    QCOMPARE(entities.value(EntityType::Door).size(), 1);
    QCOMPARE((*entities.value(EntityType::Door).begin())->getId(), frontDoor);
    QCOMPARE(entities.value(EntityType::Reader).size(), 1);
    QCOMPARE(entities.value(EntityType::ACU).size(), 1);
    QCOMPARE(entities.value(EntityType::AccessZone).size(), 1);
    QCOMPARE(entities.value(EntityType::DoorProfile).size(), 1);
    QCOMPARE(entities.value(EntityType::AccessPrivilege).size(), 2);
    QCOMPARE(entities.value(EntityType::TimeProfile).size(), 1);
    // The manager is reached three ways, as first-card user and as subject of two privileges, and
    // still comes once.
    QCOMPARE(entities.value(EntityType::User).size(), 1);
    QCOMPARE(entities.value(EntityType::Administrator).size(), 1);
    // Links are not merged as their entities are: two privileges with one grantor make two links.
    QCOMPARE(sheet->getRelations().value(RelationType::AccessPrivilegeGrantorRelation).size(), 2);
    QCOMPARE(sheet->getRelations().value(RelationType::UserPrivilegesRelation).size(), 2);
    const auto served = std::static_pointer_cast<db::Administrator>(*entities.value(EntityType::Administrator).begin());
    QVERIFY(served->getPasswordHash().isEmpty());
    QVERIFY(std::static_pointer_cast<db::ACU>(*entities.value(EntityType::ACU).begin())->getPasswordHash().isEmpty());
    // The door's entity is a clone: changing it changes nothing stored.
    (*entities.value(EntityType::Door).begin())->setUserData(QStringLiteral("mark"));
    // Read anew from the store. The door had no user data before, so null shows that the mark
    // stayed on the clone.
    QVERIFY(store().getById(EntityType::Door, frontDoor, EntityQueryMethod::Current)->getUserData().isNull());

    // With the privileges the subjects would go too, but the manager still comes, as the door's
    // first-card user.
    const auto withoutPrivileges = BackendFixture::result(service().getDataForDoorDatasheet(false, frontDoor));
    QVERIFY(withoutPrivileges->getEntities().value(EntityType::AccessPrivilege).isEmpty());
    QCOMPARE(withoutPrivileges->getEntities().value(EntityType::User).size(), 1);

    // An unknown id is answered with an empty set, not with a refusal.
    QVERIFY(BackendFixture::result(service().getDataForDoorDatasheet(true, 987654))->getEntities().isEmpty());

    auto removal = std::make_shared<DataSet>();
    // Deleting through the store ends the door's history but keeps its record, which is how the
    // datasheet can still show it, marked as ended.
    removal->addEntities({store().getById(EntityType::Door, backDoor, EntityQueryMethod::Current)},
                         DataSet::deletedTag + db::Door::typeName);
    store().persistDataSet(removal);
    const auto deleted = BackendFixture::result(service().getDataForDoorDatasheet(true, backDoor));
    QCOMPARE(deleted->getEntities().value(EntityType::Door).size(), 1);
    QVERIFY(
        std::static_pointer_cast<db::Door>(*deleted->getEntities().value(EntityType::Door).begin())->isHistoricEnded());
}

// A zone with more privileges than one block of ids: all of them, their
// subjects once each (the first-card user too), their time profiles and
// grantors come, whether most users or a few are subjects; a deleted
// subject and its link do not.
void tst_BackendDoorsAndMaps::aZonesManyPrivilegesComeWhole_data()
{
    // Counts users that hold no privilege. With 0 the 600 subjects are all the users seeded, with
    // 2000 they are 600 of 2600. What is expected of the sheet is the same in both rows.
    QTest::addColumn<int>("bystanders");
    QTest::newRow("most users are subjects") << 0;
    QTest::newRow("few users are subjects") << 2000;
}

void tst_BackendDoorsAndMaps::aZonesManyPrivilegesComeWhole()
{
    QFETCH(int, bystanders);
    // Has to stay above one block of ids, or the loading in several blocks is no longer covered.
    // It is also even, so that half of it is a whole number below.
    constexpr int privileges = 600;
    auto set = std::make_shared<DataSet>();
    auto zone = fresh<db::AccessZone>(store(), *set);
    auto hours = fresh<db::TimeProfile>(store(), *set);
    auto grantor = fresh<db::Administrator>(store(), *set);
    grantor->setUsername(QStringLiteral("granting"));
    grantor->setPasswordHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    link<db::ZoneDoorRelation>(*set, zone->getId(), frontDoor);
    QList<std::shared_ptr<db::User>> subjects;
    for (int i = 0; i < privileges; ++i) {
        auto privilege = fresh<db::AccessPrivilege>(store(), *set);
        link<db::ZonePrivilegesRelation>(*set, zone->getId(), privilege->getId());
        subjects << fresh<db::User>(store(), *set);
        link<db::UserPrivilegesRelation>(*set, subjects.last()->getId(), privilege->getId());
        // Privileges 0, 2, 4 and so on up to 598 get the hours, which makes the 300 links expected
        // below.
        if (i % 2 == 0)
            link<db::PrivilegesTimeProfileRelation>(*set, hours->getId(), privilege->getId());
        link<db::AccessPrivilegeGrantorRelation>(*set, privilege->getId(), grantor->getId());
    }
    // This user is now reached by two ways, as a subject and as first-card user, and must not be
    // counted twice.
    link<db::DoorFirstCardUsersRelation>(*set, frontDoor, subjects.first()->getId());
    for (int i = 0; i < bystanders; ++i)
        fresh<db::User>(store(), *set);
    store().persistDataSet(set);
    // A second set, because the last subject must first be stored with its link before it can be
    // deleted.
    auto removal = std::make_shared<DataSet>();
    removal->addEntities({store().getById(EntityType::User, subjects.last()->getId(), EntityQueryMethod::Current)},
                         DataSet::deletedTag + db::User::typeName);
    store().persistDataSet(removal);

    const auto sheet = BackendFixture::result(service().getDataForDoorDatasheet(true, frontDoor));
    const auto& entities = sheet->getEntities();
    // All 600, including the one whose only subject was deleted: the privilege itself is still
    // there.
    QCOMPARE(entities.value(EntityType::AccessPrivilege).size(), privileges);
    // 599 users: the deleted one is missing, and the first one, reached twice, adds nothing.
    QCOMPARE(entities.value(EntityType::User).size(), privileges - 1);
    QSet<int> users;
    for (const auto& user : entities.value(EntityType::User))
        users << user->getId();
    QVERIFY(users.contains(subjects.first()->getId()));
    QVERIFY(!users.contains(subjects.last()->getId()));
    // The deleted subject's link is left out as well, so no link points to a user that is not in
    // the sheet.
    QCOMPARE(sheet->getRelations().value(RelationType::UserPrivilegesRelation).size(), privileges - 1);
    QCOMPARE(sheet->getRelations().value(RelationType::PrivilegesTimeProfileRelation).size(), privileges / 2);
    QCOMPARE(entities.value(EntityType::TimeProfile).size(), 1);
    QCOMPARE(sheet->getRelations().value(RelationType::AccessPrivilegeGrantorRelation).size(), privileges);
    QCOMPARE(entities.value(EntityType::Administrator).size(), 1);
    const auto served = std::static_pointer_cast<db::Administrator>(*entities.value(EntityType::Administrator).begin());
    QVERIFY(served->getPasswordHash().isEmpty());
    for (const auto& user : entities.value(EntityType::User))
        QVERIFY(!user->isServiceSet());
}

void tst_BackendDoorsAndMaps::hostileSavesAreRefusedWhole_data()
{
    // Either a keyword for which the test has a branch or, if no branch knows it, the name given
    // to the new map. So "ab" and " Cellar " are themselves the names sent, and a keyword must not
    // be used as a name.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    const QString nameRule = QStringLiteral("A map must have a name between 3 and 50 characters.");
    const QString pictureRule = QStringLiteral("A map must have a valid image");
    QTest::newRow("no lock") << "no lock"
                             << "The maps can be saved only while they are being edited.";
    QTest::newRow("another's lock") << "another's lock"
                                    << "The maps can be saved only while they are being edited.";
    QTest::newRow("2 characters") << "ab" << nameRule;
    // Eight characters as sent but two without the blanks: the length is taken without the blanks
    // around the name.
    QTest::newRow("2 characters between blanks") << "   ab   " << nameRule;
    // One more than the rule allows.
    QTest::newRow("51 characters") << QString(51, QLatin1Char('x')) << nameRule;
    QTest::newRow("another map's name") << "Cellar"
                                        << "Map with the same name already exists.";
    // The blanks do not make it another name, so the comparison with the other maps leaves them
    // out too.
    QTest::newRow("another map's name, blanks around") << " Cellar "
                                                       << "Map with the same name already exists.";
    QTest::newRow("renamed to another map's name") << "renamed"
                                                   << "Map with the same name already exists.";
    QTest::newRow("a door on a second map") << "second map"
                                            << "The door \"Back door\" is already placed on another map.";
    QTest::newRow("a local file as picture") << "local file" << pictureRule;
    QTest::newRow("a uuid of no stored file") << "no file" << pictureRule;
    QTest::newRow("no picture") << "no picture" << pictureRule;
    // The picture rule holds for an update that changes the picture;
    // storedNamesAndPicturesAreNotCheckedAgain() covers the update that leaves it alone.
    QTest::newRow("a stored map's picture changed to a path") << "path on stored" << pictureRule;
    QTest::newRow("a door that was removed") << "removed door"
                                             << "A door placed on the map no longer exists.";
    QTest::newRow("a camera that never was") << "missing camera"
                                             << "A camera placed on the map no longer exists.";
    QTest::newRow("a link to a missing map") << "missing map"
                                             << "The map no longer exists.";
    QTest::newRow("another kind of record") << "user"
                                            << "Only maps with their doors, controllers and cameras can be saved here.";
}

// Nearly all rows start from the same valid map and change one thing, so the text of the refusal
// tells which rule was met. Afterwards the store must hold what it held before, since a set is
// saved as a whole or not at all.
void tst_BackendDoorsAndMaps::hostileSavesAreRefusedWhole()
{
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    const QString picture = storePicture().toString();
    CallerContext caller = fixture->operatorContext();
    auto changes = newMap(QStringLiteral("Ground floor"), picture);
    // Points into the set, so changing this map changes what is sent. The branches that put
    // another set into changes no longer use it.
    const auto map = std::static_pointer_cast<db::Map>(*changes->getEntities().value(EntityType::Map).begin());
    // Hangs a link on the cellar, which is stored, so that only the object at the other end can be
    // missing. The tag takes its type name from the relation passed in.
    const auto onCellar = [&](auto relation, int second) {
        auto set = std::make_shared<DataSet>();
        set->addRelations({RelationWithKeys(relation, cellar, second)}, DataSet::createdTag + relation->getTypeName());
        return set;
    };
    // Gives back the lock that init() took. The map sent stays valid, so only the missing lock is
    // left to refuse.
    if (kind == QLatin1String("no lock")) {
        BackendFixture::run(fixture->runtime().get<common::IResourceLockService>()->releaseLocks(
            {{allMaps(), common::ResourceLockType::Write}}, caller));
    } else if (kind == QLatin1String("another's lock")) {
        // The clerk has the page's full level, so it is not the privilege that is missing: the
        // operator still holds the lock.
        caller = fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword,
                                           {{QStringLiteral("IDoorsAndMapsPage"), 2}});
    } else if (kind == QLatin1String("second map")) {
        // The back door is on the cellar already, and this would place it a second time.
        link<db::MapDoorRelation>(*changes, map->getId(), backDoor, 1, 2, 0, 0);
    } else if (kind == QLatin1String("local file")) {
        map->setImageUrl(QStringLiteral("/etc/passwd"));
    } else if (kind == QLatin1String("no file")) {
        // Well formed, but no file was ever stored under it, so the form of the id alone is not
        // enough.
        map->setImageUrl(QUuid::createUuid().toString());
    } else if (kind == QLatin1String("no picture")) {
        map->setImageUrl(QString());
    } else if (kind == QLatin1String("path on stored")) {
        auto renamed = storedMap(cellar);
        renamed->setImageUrl(QStringLiteral("C:/maps/cellar.png"));
        changes = std::make_shared<DataSet>();
        changes->addEntities({renamed}, DataSet::updatedTag + db::Map::typeName);
    } else if (kind == QLatin1String("renamed")) {
        // This save is meant to succeed. It stores the ground floor with its links, and only the
        // renaming that follows is refused; the count of controller links at the end allows for
        // it.
        save(changes);
        auto renamed = storedMap(savedMapId(QStringLiteral("Ground floor")));
        renamed->setName(QStringLiteral("Cellar"));
        changes = std::make_shared<DataSet>();
        changes->addEntities({renamed}, DataSet::updatedTag + db::Map::typeName);
    } else if (kind == QLatin1String("removed door")) {
        // The door is removed after newMap() linked it, as when someone deletes it while the map
        // is being edited.
        auto removal = std::make_shared<DataSet>();
        removal->addEntities({store().getById(EntityType::Door, frontDoor, EntityQueryMethod::Current)},
                             DataSet::deletedTag + db::Door::typeName);
        store().persistDataSet(removal);
    } else if (kind == QLatin1String("missing camera")) {
        // No seeded camera has this id, while the map named is a stored one.
        changes = onCellar(std::make_shared<db::MapCameraRelation>(1, 1, 0, 0, 0), camera + 1000);
    } else if (kind == QLatin1String("missing map")) {
        changes = newMap(QStringLiteral("Ground floor"), picture);
        // Only the links stay in the set, and they name an id under which no map is stored.
        changes->removeEntities(changes->getEntities().value(EntityType::Map));
    } else if (kind == QLatin1String("user")) {
        // The map and its links are still valid; one user among them is enough to have the whole
        // set refused.
        fresh<db::User>(store(), *changes);
    } else {
        // No branch knows this kind, so it is the name itself.
        map->setName(kind);
    }
    // Counted after the branches, since one of them saves a map first: there are 2 maps then and 1
    // in the other rows.
    const int maps = count(EntityType::Map);
    const int doorLinks = links(RelationType::MapDoorRelation);
    QCOMPARE(BackendFixture::refusal([&] { save(changes, caller); }), refusal);
    QCOMPARE(count(EntityType::Map), maps);
    QCOMPARE(links(RelationType::MapDoorRelation), doorLinks);
    // The seed places no controller and newMap() places one, so 0 shows that nothing of the
    // refused set was stored. With "renamed" the first save left its one link.
    QCOMPARE(links(RelationType::MapACURelation), kind == QLatin1String("renamed") ? 1 : 0);
    QCOMPARE(storedMap(cellar)->getName(), QStringLiteral("Cellar"));
    QCOMPARE(storedMap(cellar)->getImageUrl(), cellarPicture.toString());
}

// Three saves of the cellar one after the other: a rename, a picture change that fails and one
// that succeeds. Only the last may remove the old file, because until it is committed the stored
// map still names that file.
void tst_BackendDoorsAndMaps::aReplacedPictureGoesOnlyAfterTheCommit()
{
    auto renamed = storedMap(cellar);
    renamed->setName(QStringLiteral("Basement"));
    auto rename = std::make_shared<DataSet>();
    rename->addEntities({renamed}, DataSet::updatedTag + db::Map::typeName);
    save(rename);
    QVERIFY2(pictureKept(cellarPicture), "a save that keeps the picture keeps its file");

    // A failed save after a picture change: the old picture stays the map's.
    const QUuid refused = storePicture();
    // The new picture is a stored file and would be accepted; the save has to fail for another
    // reason.
    auto failing = storedMap(cellar);
    failing->setImageUrl(refused.toString());
    auto changes = std::make_shared<DataSet>();
    changes->addEntities({failing}, DataSet::updatedTag + db::Map::typeName);
    // No door has this id, so the link has the whole set refused, the picture change included.
    link<db::MapDoorRelation>(*changes, cellar, frontDoor + 1000, 0, 0, 0, 0);
    QVERIFY(!BackendFixture::refusal([&] { save(changes); }).isEmpty());
    QVERIFY(pictureKept(cellarPicture));
    QCOMPARE(storedMap(cellar)->getImageUrl(), cellarPicture.toString());

    // The dialog's picture change: the new file, the map's objects taken off.
    const QUuid replacement = storePicture();
    auto changed = storedMap(cellar);
    // Without braces this time, and still accepted as the id of a stored file.
    changed->setImageUrl(replacement.toString(QUuid::WithoutBraces));
    auto replace = std::make_shared<DataSet>();
    replace->addEntities({changed}, DataSet::updatedTag + db::Map::typeName);
    // These are all the door links stored, and at this point that is the cellar's link to the back
    // door alone.
    replace->addRelations(store().getRelationRecords(RelationType::MapDoorRelation, EntityQueryMethod::Current),
                          DataSet::deletedTag + db::MapDoorRelation::typeName);
    save(replace);
    // Now the map names the new file and nothing names the old one, so it is gone.
    QVERIFY(!pictureKept(cellarPicture));
    QVERIFY(pictureKept(replacement));
    QCOMPARE(links(RelationType::MapDoorRelation), 0);
}

// Maps stored before the rules: a zoom saved keeps their names and pictures.
void tst_BackendDoorsAndMaps::storedNamesAndPicturesAreNotCheckedAgain()
{
    // Persisted past the service, which would refuse both maps: the name is too short, the two
    // share it, and the picture is no stored file.
    auto set = std::make_shared<DataSet>();
    for (int i = 0; i < 2; ++i) {
        auto map = fresh<db::Map>(store(), *set);
        map->setName(QStringLiteral("B1"));
        map->setImageUrl(QStringLiteral(":/images/legacy.png"));
    }
    store().persistDataSet(set);
    // The two maps are alike, so it does not matter which of them comes first.
    auto zoomed = storedMap((*set->getEntities().value(EntityType::Map).begin())->getId());
    zoomed->setZoomLevel(1.5);
    auto changes = std::make_shared<DataSet>();
    changes->addEntities({zoomed}, DataSet::updatedTag + db::Map::typeName);
    // Only the zoom differs from what is stored, so the rules for names and pictures must not stop
    // it.
    save(changes);
    QCOMPARE(storedMap(zoomed->getId())->getZoomLevel(), 1.5);
}

void tst_BackendDoorsAndMaps::aDeletedMapTakesItsLinksAndPicture()
{
    const QUuid picture = storePicture();
    save(newMap(QStringLiteral("Ground floor"), picture.toString()));
    const int ground = savedMapId(QStringLiteral("Ground floor"));
    // The map sent carries only its id, with no name, picture or links. What goes with the map has
    // to be found from what is stored.
    const auto removal = [&](int id) {
        auto set = std::make_shared<DataSet>();
        auto map = store().create(EntityType::Map);
        map->setId(id);
        set->addEntities({map}, DataSet::deletedTag + db::Map::typeName);
        return set;
    };
    const auto remove = [&](int id, const CallerContext& caller) {
        BackendFixture::run(service().deleteMap(removal(id), caller));
    };

    // Not while another operator edits the maps.
    const CallerContext clerk =
        fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword, {{QStringLiteral("IDoorsAndMapsPage"), 2}});
    // The clerk's level would allow the deletion. The operator's lock refuses it, and the text
    // names who holds it.
    QCOMPARE(BackendFixture::refusal([&] { remove(ground, clerk); }),
             QStringLiteral("The maps are being edited by %1.").arg(BackendFixture::OperatorName));
    QCOMPARE(count(EntityType::Map), 2);

    remove(ground, fixture->operatorContext());
    QVERIFY(!storedMap(ground));
    QVERIFY(storedMap(cellar));
    // The cellar's link to the back door is left; the links of the deleted map are gone, each kind
    // checked by itself.
    QCOMPARE(links(RelationType::MapDoorRelation), 1);
    QCOMPARE(links(RelationType::MapACURelation), 0);
    QCOMPARE(links(RelationType::MapCameraRelation), 0);
    QVERIFY(!pictureKept(picture));
    QVERIFY(pictureKept(cellarPicture));
    // The objects placed on the map outlive it; only their links go.
    QVERIFY(store().getById(EntityType::Door, frontDoor, EntityQueryMethod::Current));

    // The map is already deleted, and a second deletion is refused rather than passed over.
    QCOMPARE(BackendFixture::refusal([&] { remove(ground, fixture->operatorContext()); }),
             QStringLiteral("The map no longer exists."));
    // A picture that a user's photo also names is not the map's to remove.
    auto user = std::static_pointer_cast<db::User>(store().create(EntityType::User));
    user->setFirstName(QStringLiteral("Ann"));
    // The user names the file without braces and the map names it with them, so comparing the two
    // texts as they stand would miss that it is still used.
    user->setPhotoUrl(cellarPicture.toString(QUuid::WithoutBraces));
    store().persist(EntityType::User, user);
    remove(cellar, fixture->operatorContext());
    // The deletion itself succeeds; only the file stays, since the photo still needs it.
    QCOMPARE(count(EntityType::Map), 0);
    QVERIFY(pictureKept(cellarPicture));
}

void tst_BackendDoorsAndMaps::theLevelsOfThePage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<bool>("changes");
    QTest::newRow("no privilege") << 0 << false << false;
    QTest::newRow("read access") << 1 << true << false;
    QTest::newRow("full access") << 2 << true << true;
}

// Asks twice: first the authorizators, which answer by the caller's level, and then the service
// itself, called directly with the same caller.
void tst_BackendDoorsAndMaps::theLevelsOfThePage()
{
    QFETCH(int, level);
    QFETCH(bool, reads);
    QFETCH(bool, changes);
    QMap<QString, int> levels;
    // For level 0 the clerk has no entry for the page at all, rather than an entry of 0.
    if (level)
        levels.insert(QStringLiteral("IDoorsAndMapsPage"), level);
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword, levels);
    const auto allowed = &BackendFixture::allowed;
    const auto a = fixture->authorizator<common::IMonitorAPIServiceAuthorizator>();
    // Left empty, since the authorizators are asked here only about the clerk's level.
    const auto set = std::make_shared<DataSet>();
    QCOMPARE(allowed([&] { return a->getDataForDoorsAndMapsPage(clerk); }), reads);
    QCOMPARE(allowed([&] { return a->getDataForDoorListTabPage(clerk, false, std::nullopt); }), reads);
    QCOMPARE(allowed([&] { return a->getDataForMapEditorWidget(clerk, cellar); }), reads);
    QCOMPARE(allowed([&] { return a->saveDataForMapEditorWidget(clerk, set); }), changes);
    QCOMPARE(allowed([&] { return a->deleteMap(clerk, set); }), changes);
    const auto files = fixture->authorizator<common::IUploadFileServiceAuthorizator>();
    // Storing a picture goes with the right to change the maps and fetching one with the right to
    // see them, though both belong to another service.
    QCOMPARE(allowed([&] { return files->storeFile(clerk, QByteArray("jpeg")); }), changes);
    QCOMPARE(allowed([&] { return files->getFile(clerk, cellarPicture); }), reads);

    // The backend asks again: a forged save of a clerk who got the lock.
    BackendFixture::run(fixture->runtime().get<common::IResourceLockService>()->releaseLocks(
        {{allMaps(), common::ResourceLockType::Write}}, fixture->operatorContext()));
    // The lock passes from the operator to the clerk, so a refusal below can only be for the
    // privilege. A clerk without any privilege gets the lock as well.
    lockMaps(clerk);
    const QString outcome = BackendFixture::refusal(
        [&] { save(newMap(QStringLiteral("Ground floor"), storePicture().toString()), clerk); });
    // An empty text means that the save went through.
    QCOMPARE(outcome, changes ? QString() : QString::fromLatin1(common::AccessDeniedException::AccessDenied));
    // The cellar and the new map, or the cellar alone if the save was refused.
    QCOMPARE(count(EntityType::Map), changes ? 2 : 1);
    // Like the save before, the deletion is tried with the lock in hand, so the level alone
    // decides.
    const auto removal = std::make_shared<DataSet>();
    removal->addEntities({storedMap(cellar)}, DataSet::deletedTag + db::Map::typeName);
    QCOMPARE(BackendFixture::refusal([&] { BackendFixture::run(service().deleteMap(removal, clerk)); }),
             changes ? QString() : QString::fromLatin1(common::AccessDeniedException::AccessDenied));
}

// What the page and the map tabs listen to, as they listen.
void tst_BackendDoorsAndMaps::theTabsHearOfWhatWasSaved()
{
    auto& signalService = *fixture->runtime().get<common::IEntitySignalService>();
    common::CallbackHolder holder;
    // Guards the two sets, which the callbacks fill and the test reads, whichever thread the
    // signals are delivered on.
    std::mutex mutex;
    QSet<int> maps;
    QSet<int> placed;
    // Ids are gathered into a set, so it does not matter in how many deliveries they come or
    // whether one comes twice.
    const auto heardMaps = common::Callback<QList<int>>::create(&holder, [&](QList<int> ids) {
        std::lock_guard<std::mutex> lock(mutex);
        maps += QSet<int>(ids.begin(), ids.end());
    });
    BackendFixture::run(signalService.listenEntities(heardMaps, EntityType::Map, common::ConstantPredicate::All,
                                                     common::EntityChange::AnyCompleted));
    const auto heardLinks = common::Callback<QList<QPair<int, int>>>::create(&holder, [&](QList<QPair<int, int>> l) {
        std::lock_guard<std::mutex> lock(mutex);
        // The map is the first key of these links and the placed object the second. One callback
        // serves all three kinds, so doors, controllers and cameras end up in the same set.
        for (const auto& pair : l)
            placed << pair.second;
    });
    for (const auto type :
         {RelationType::MapDoorRelation, RelationType::MapACURelation, RelationType::MapCameraRelation})
        BackendFixture::run(signalService.listenRelation(heardLinks, type, common::ConstantPredicate::All,
                                                         common::RelationChange::Any));

    // The listeners are in place by now; a change saved before them would not be heard.
    save(newMap(QStringLiteral("Ground floor"), storePicture().toString()));
    auto removal = std::make_shared<DataSet>();
    removal->addEntities({storedMap(cellar)}, DataSet::deletedTag + db::Map::typeName);
    BackendFixture::run(service().deleteMap(removal, fixture->operatorContext()));
    // The signals may arrive after the calls that caused them have returned, so the sets are
    // complete only after this. It has to come before the lock is taken, or the callbacks would
    // wait for the mutex while the test waits for them.
    QVERIFY(fixture->runtime().hub()->waitUntilDelivered(5000));
    std::lock_guard<std::mutex> lock(mutex);
    // One map heard for being created and one for being deleted.
    QCOMPARE(maps, (QSet<int>{savedMapId(QStringLiteral("Ground floor")), cellar}));
    // The back door is heard although the test sent no link of it: deleting the cellar removed
    // that link, and listeners are told of this too.
    QCOMPARE(placed, (QSet<int>{frontDoor, acu, camera, backDoor}));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_BackendDoorsAndMaps)
#include "tst_BackendDoorsAndMaps.moc"
