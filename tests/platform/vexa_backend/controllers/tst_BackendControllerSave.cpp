// The controller editor's save stores its doors' first statuses in its own
// commit, for a new controller and for a door added to a stored one; a
// stored door the editor puts on a new controller follows it there too.

#include "BackendFixture.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/sql/SqlRunner.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCurrentStatusRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QSqlQuery>
#include <QTemporaryFile>
#include <QtTest>

using namespace sarvik;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;

// Both tests build a DataSet by hand, pass it to saveDataForEditControllerDialog and then read
// back the store and the change log. Each test, and each data row, gets its own fixture from init,
// so totals such as one current status hold without filtering by door. The newest log id is taken
// right before the save under test, and storedAfter looks at the rows past that id.
class tst_BackendControllerSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theDoorsFirstStatusIsStoredInTheSavesCommit_data();
    void theDoorsFirstStatusIsStoredInTheSavesCommit();
    void aStoredDoorFollowsTheNewControllerInTheSave();

private:
    // Both accessors go through the fixture, which is null outside init and cleanup, so they can
    // be used from a running test and its helpers but not from initTestCase.
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::ISettingsAPIService& service() const { return *fixture->runtime().get<common::ISettingsAPIService>(); }

    // A new controller in a new set, as the editor makes it.
    std::shared_ptr<db::ACU> newController(DataSet& changes);
    // A door with a reader numbered as given, on the controller, in the set.
    void addDoor(DataSet& changes, int acuId, int number);
    // The kinds of entity the change log holds as stored (or, with the kinds
    // given, changed so) after the id, and the commits that stored them.
    QPair<int, int> storedAfter(qint64 logged, EntityType first, EntityType second,
                                int kinds = backend::EntitySignalHub::Persisted) const;

    // QTemporaryFile removes its file when destroyed, while the environment variable holds just
    // the name, so the object has to live as long as the tests. Declared before the fixture, it is
    // also destroyed after it.
    QTemporaryFile _emptyNetwork;
    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendControllerSave::initTestCase()
{
    // No demonstration network: the saved controllers' devices do not answer.
    QVERIFY(_emptyNetwork.open());
    _emptyNetwork.write("{}");
    // Writes are buffered; without the flush, whoever opens the file by its name could find it
    // empty.
    _emptyNetwork.flush();
    qputenv("VEXA_SIM_SCENARIO", _emptyNetwork.fileName().toLocal8Bit());
}

void tst_BackendControllerSave::init()
{
    // Qt calls init before every data row as well, so the row that saves twice cannot leave a
    // controller behind for another row.
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
}

void tst_BackendControllerSave::cleanup()
{
    fixture.reset();
}

std::shared_ptr<db::ACU> tst_BackendControllerSave::newController(DataSet& changes)
{
    auto acu = std::static_pointer_cast<db::ACU>(store().create(EntityType::ACU));
    acu->setName(QStringLiteral("Gate"));
    acu->setSerial(QStringLiteral("SD-0601"));
    acu->setIsActive(true);
    acu->setIpAddress(int(BackendFixture::result(service().getNextFreeIP()).toIPv4Address()));
    acu->setUdpPort(5000);
    acu->setServicePort(80);
    changes.addEntities({acu}, DataSet::createdTag + acu->getTypeName());
    return acu;
}

// A door has no direct link to its controller. It is tied to a reader, and the reader to the
// controller by the relation that carries the number. The keys go in a fixed order: reader then
// controller, door then reader.
void tst_BackendControllerSave::addDoor(DataSet& changes, int acuId, int number)
{
    auto reader = std::static_pointer_cast<db::Reader>(store().create(EntityType::Reader));
    auto door = std::static_pointer_cast<db::Door>(store().create(EntityType::Door));
    door->setName(QStringLiteral("Door %1").arg(number));
    auto link = std::make_shared<db::ReaderACURelation>();
    link->setNumber(number);
    changes.addEntities({reader}, DataSet::createdTag + reader->getTypeName());
    changes.addEntities({door}, DataSet::createdTag + door->getTypeName());
    changes.addRelations({RelationWithKeys(link, reader->getId(), acuId)}, DataSet::createdTag);
    changes.addRelations({RelationWithKeys(std::make_shared<db::DoorReaderRelation>(), door->getId(), reader->getId())},
                         DataSet::createdTag);
}

// Counts distinct types and distinct commits, not rows, so several rows for one type do no harm. A
// result of (2, 1) means both types were logged and all their rows share one commit; a status
// written by a follow-up commit would give (2, 2).
QPair<int, int> tst_BackendControllerSave::storedAfter(qint64 logged, EntityType first, EntityType second,
                                                       int kinds) const
{
    // The table name is put in by arg because an identifier cannot be bound; the values are bound.
    // The kind test matches when any bit of the mask is set, so a combined mask accepts rows of
    // either kind.
    QSqlQuery query = backend::SqlRunner::run(
        store().connections().database(),
        QStringLiteral("SELECT COUNT(DISTINCT type), COUNT(DISTINCT commit_id) FROM %1 WHERE id > ? AND family = ? "
                       "AND type IN (?, ?) AND (kind & ?) <> 0")
            .arg(backend::ChangeLog::Table),
        {logged, int(backend::ChangeLog::EntityFamily), int(first), int(second), kinds});
    // An aggregate without GROUP BY yields a row even when nothing matches, so (0, 0) means
    // nothing was logged and (-1, -1) that the query gave no row at all.
    return query.next() ? qMakePair(query.value(0).toInt(), query.value(1).toInt()) : qMakePair(-1, -1);
}

void tst_BackendControllerSave::theDoorsFirstStatusIsStoredInTheSavesCommit_data()
{
    QTest::addColumn<bool>("storedBefore");
    QTest::newRow("a new controller with its door") << false;
    QTest::newRow("a door added to a stored controller") << true;
}

void tst_BackendControllerSave::theDoorsFirstStatusIsStoredInTheSavesCommit()
{
    QFETCH(bool, storedBefore);
    auto changes = std::make_shared<DataSet>();
    auto acu = newController(*changes);
    if (storedBefore) {
        BackendFixture::run(
            service().saveDataForEditControllerDialog(acu->getId(), changes, fixture->operatorContext()));
        const auto saved = store().getAll(EntityType::ACU, EntityQueryMethod::Current);
        QCOMPARE(saved.size(), 1);
        // A fresh set, so that the second save holds the controller as updated and not as created
        // once more.
        changes = std::make_shared<DataSet>();
        acu = std::static_pointer_cast<db::ACU>(store().cloneEntity(saved.first()));
        changes->addEntities({acu}, DataSet::updatedTag + acu->getTypeName());
    }
    addDoor(*changes, acu->getId(), 1);
    // Taken after the first save of the stored-controller row, so that what that save logged is
    // not counted.
    const qint64 logged = backend::ChangeLog::newestId(store().connections());
    BackendFixture::run(service().saveDataForEditControllerDialog(acu->getId(), changes, fixture->operatorContext()));

    const auto statuses = store().getAll(EntityType::DoorStatus, EntityQueryMethod::Current);
    QCOMPARE(statuses.size(), 1);
    // The controller's device does not answer: its door reads offline.
    QCOMPARE(int(std::static_pointer_cast<db::DoorStatus>(statuses.first())->getCommunicationStatus()),
             int(db::DoorStatusCommunicationStatus::Offline));
    // A stored controller was logged before the mark, so that row looks for the door beside the
    // status; a new controller is looked for itself.
    QCOMPARE(storedAfter(logged, storedBefore ? EntityType::Door : EntityType::ACU, EntityType::DoorStatus),
             qMakePair(2, 1));
}

// The editor puts a stored door, which reads reliable as the controller it
// had did, on a new controller beside a new door: in the save's commit both
// read as the new controller does, the stored one on its own status row.
void tst_BackendControllerSave::aStoredDoorFollowsTheNewControllerInTheSave()
{
    auto lobby = std::static_pointer_cast<db::Door>(store().create(EntityType::Door));
    lobby->setName(QStringLiteral("Lobby"));
    auto held = std::static_pointer_cast<db::DoorStatus>(store().create(EntityType::DoorStatus));
    // Different from the Offline expected at the end, so the test cannot pass on a status the save
    // left alone.
    held->setCommunicationStatus(db::DoorStatusCommunicationStatus::Reliable);
    auto stored = std::make_shared<DataSet>();
    stored->addEntities({lobby}, DataSet::createdTag + lobby->getTypeName());
    stored->addEntities({held}, DataSet::createdTag + held->getTypeName());
    stored->addRelations(
        {RelationWithKeys(std::make_shared<db::DoorCurrentStatusRelation>(), held->getId(), lobby->getId())},
        DataSet::createdTag);
    // Written straight to the store: the door has a status but no reader and no controller before
    // the editor's save.
    store().persistDataSet(stored);

    auto changes = std::make_shared<DataSet>();
    auto acu = newController(*changes);
    addDoor(*changes, acu->getId(), 1);
    auto reader = std::static_pointer_cast<db::Reader>(store().create(EntityType::Reader));
    auto port = std::make_shared<db::ReaderACURelation>();
    // Number 1 went to the new door's reader in addDoor, and a number may be used once on a
    // controller.
    port->setNumber(2);
    changes->addEntities({reader}, DataSet::createdTag + reader->getTypeName());
    changes->addRelations({RelationWithKeys(port, reader->getId(), acu->getId())}, DataSet::createdTag);
    // The stored door itself is not in the set; this relation, by its id, is what brings it to the
    // new controller.
    changes->addRelations(
        {RelationWithKeys(std::make_shared<db::DoorReaderRelation>(), lobby->getId(), reader->getId())},
        DataSet::createdTag);
    const qint64 logged = backend::ChangeLog::newestId(store().connections());
    BackendFixture::run(service().saveDataForEditControllerDialog(acu->getId(), changes, fixture->operatorContext()));

    QMap<int, int> communicationOf; // door -> its statuses' communication
    // The map keeps one value per door, so a second current status for the stored door would be
    // overwritten there unseen. This list would show it as a second row id.
    QList<int> lobbyRows;
    for (const auto& record :
         store().getRelationRecords(db::RelationType::DoorCurrentStatusRelation, EntityQueryMethod::Current)) {
        const auto status = std::static_pointer_cast<db::DoorStatus>(
            store().getById(EntityType::DoorStatus, record.firstId, EntityQueryMethod::Current));
        communicationOf.insert(record.secondId, int(status->getCommunicationStatus()));
        if (record.secondId == lobby->getId())
            lobbyRows << record.firstId;
    }
    const int offline = int(db::DoorStatusCommunicationStatus::Offline);
    QCOMPARE(communicationOf.size(), 2);
    QCOMPARE(communicationOf.values(), (QList<int>{offline, offline}));
    QCOMPARE(lobbyRows, QList<int>{held->getId()});
    // The new door's status is a stored record and the other door's a changed one. With both bits
    // in the mask each counts, so a change made in a second commit would turn the expected 1 into
    // 2.
    const int changed = backend::EntitySignalHub::Persisted | backend::EntitySignalHub::Updated;
    QCOMPARE(storedAfter(logged, EntityType::ACU, EntityType::DoorStatus, changed), qMakePair(2, 1));
}

// Runs the tests with a core application, which gives an event loop without a display. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_BackendControllerSave)
#include "tst_BackendControllerSave.moc"
