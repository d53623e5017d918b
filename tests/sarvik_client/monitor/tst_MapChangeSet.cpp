// A floor map's change set over a working manager and its snapshot: every
// portion of the four kinds, a new picture taking every object off the map,
// a link rebuilt with equal values reported nowhere and a moved one as
// replaced, and without a snapshot nothing added.
#include "monitor/MapChangeSet.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapACURelation.h"
#include "sarvik/db/MapCameraRelation.h"
#include "sarvik/db/MapDoorRelation.h"

#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using common::DataSet;

namespace {

// Gives the manager an entity with a chosen id that counts as unchanged: its dirty state is
// cleared before it is added. What a case alters afterwards is then the only entity change that
// can turn up in its set.
template <typename T>
std::shared_ptr<T> stored(const std::shared_ptr<EntityManager>& manager, int id)
{
    auto entity = std::make_shared<T>(true, manager, id);
    entity->clearDirty();
    manager->add(int(T::type), entity);
    return entity;
}

// Turns the relation records of one portion into sorted texts, so map 1 with door 12 reads "1>12".
// The key is the tag followed by the type name. A key that is not in the set gives an empty list
// as well, so an empty result does not prove that the portion was written.
QStringList recordsOf(const DataSet& set, const QString& tag, const QString& typeName)
{
    QStringList texts;
    for (const auto& record : set.getTaggedRelations().value(tag + typeName))
        texts << QStringLiteral("%1>%2").arg(record.firstId).arg(record.secondId);
    texts.sort();
    return texts;
}

// The ids of the maps in one portion, in ascending order, so that a comparison does not depend on
// the order in which the set holds them.
QList<int> mapIdsOf(const DataSet& set, const QString& tag)
{
    QList<int> ids;
    for (const auto& entity : set.getTaggedEntities().value(tag + db::Map::typeName))
        ids << entity->getId();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Two calls with the same coordinates give two distinct objects with equal values. The case that
// rebuilds links depends on that difference.
std::shared_ptr<db::MapDoorRelation> at(int x, int y)
{
    auto relation = std::make_shared<db::MapDoorRelation>();
    relation->setPosX(x);
    relation->setPosY(y);
    return relation;
}

// Two maps: the first with two doors, a controller and a camera, the second
// with one door.
struct Floors
{
    // Declared first because the initialisers below it hand the manager to stored(), and members
    // are initialised in the order of their declaration.
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    std::shared_ptr<db::Map> ground = stored<db::Map>(manager, 1);
    std::shared_ptr<db::Map> upper = stored<db::Map>(manager, 2);
    std::shared_ptr<db::Door> front = stored<db::Door>(manager, 11);
    std::shared_ptr<db::Door> back = stored<db::Door>(manager, 12);
    std::shared_ptr<db::Door> stairs = stored<db::Door>(manager, 13);
    std::shared_ptr<db::ACU> hall = stored<db::ACU>(manager, 21);
    std::shared_ptr<db::Camera> lobby = stored<db::Camera>(manager, 31);

    Floors()
    {
        manager->linkRelation(db::MapDoorRelation::DoorsHandle, ground, front, at(10, 20));
        manager->linkRelation(db::MapDoorRelation::DoorsHandle, ground, back, at(30, 40));
        manager->linkRelation(db::MapACURelation::AcusHandle, ground, hall, std::make_shared<db::MapACURelation>());
        manager->linkRelation(db::MapCameraRelation::CamerasHandle, ground, lobby,
                              std::make_shared<db::MapCameraRelation>());
        manager->linkRelation(db::MapDoorRelation::DoorsHandle, upper, stairs, at(5, 5));
        // Taken after the last link, so that all five belong to the state that later changes are
        // compared with. A link made after this call would show up as created.
        manager->snapshotRelations();
    }
};

} // namespace

// Each case builds its own managers and entities, so the cases share no state and may run in any
// order.
class tst_MapChangeSet : public QObject
{
    Q_OBJECT

private slots:
    void everyKindWritesItsThreePortions();
    void aNewPictureTakesEveryObjectOffTheMap();
    void aLinkRebuiltWithEqualValuesIsNoChangeAndAMovedOneReplaced();
    void withoutASnapshotNothingIsAdded();
};

// Nothing is changed here, yet the portions must exist: four kinds times three tags make twelve
// keys, one for maps and three for their relations under each tag. Both sides are sorted, so a
// missing or an extra key fails the comparison whatever the order.
void tst_MapChangeSet::everyKindWritesItsThreePortions()
{
    Floors floors;
    auto set = floors.manager->getDataSetForPersist();
    client::addMapChanges(*floors.manager, set);
    QStringList expected;
    for (const QString& name : {db::Map::typeName, db::MapDoorRelation::typeName, db::MapACURelation::typeName,
                                db::MapCameraRelation::typeName})
        expected << DataSet::createdTag + name << DataSet::deletedTag + name << DataSet::updatedTag + name;
    QStringList keys = set->getTaggedEntities().keys() + set->getTaggedRelations().keys();
    keys.sort();
    expected.sort();
    QCOMPARE(keys, expected);
    for (const QString& tag : {DataSet::createdTag, DataSet::deletedTag, DataSet::updatedTag})
        QVERIFY2(recordsOf(*set, tag, db::MapDoorRelation::typeName).isEmpty(), qPrintable(tag));
}

// The clearing is done on the ground map alone. Its four links must come back as deleted, and the
// map itself as updated because of its picture.
void tst_MapChangeSet::aNewPictureTakesEveryObjectOffTheMap()
{
    Floors floors;
    client::clearMapObjects(*floors.ground);
    // A random id cannot equal the value the map had, so the assignment is a real change.
    floors.ground->setImageUrl(QUuid::createUuid().toString());
    auto set = floors.manager->getDataSetForPersist();
    client::addMapChanges(*floors.manager, set);

    QCOMPARE(mapIdsOf(*set, DataSet::updatedTag), QList<int>{1});
    QCOMPARE(recordsOf(*set, DataSet::deletedTag, db::MapDoorRelation::typeName), (QStringList{"1>11", "1>12"}));
    QCOMPARE(recordsOf(*set, DataSet::deletedTag, db::MapACURelation::typeName), QStringList{"1>21"});
    QCOMPARE(recordsOf(*set, DataSet::deletedTag, db::MapCameraRelation::typeName), QStringList{"1>31"});
    // The other map keeps its door.
    for (const QString& tag : {DataSet::createdTag, DataSet::updatedTag})
        QVERIFY(recordsOf(*set, tag, db::MapDoorRelation::typeName).isEmpty());
    QVERIFY(floors.ground->getDoors().isEmpty());
    QCOMPARE(floors.upper->getDoors().size(), 1);
}

// The front door returns to (10, 20) through a new relation object and must yield no record. The
// back door goes from (30, 40) to (35, 40) and must yield "1>12" both as deleted and as created,
// but not as updated.
void tst_MapChangeSet::aLinkRebuiltWithEqualValuesIsNoChangeAndAMovedOneReplaced()
{
    Floors floors;
    // As the map tab writes its objects back: every link anew.
    floors.ground->clearDoors();
    floors.manager->linkRelation(db::MapDoorRelation::DoorsHandle, floors.ground, floors.front, at(10, 20));
    floors.manager->linkRelation(db::MapDoorRelation::DoorsHandle, floors.ground, floors.back, at(35, 40));
    auto set = floors.manager->getDataSetForPersist();
    client::addMapChanges(*floors.manager, set);

    // The moved door's old link goes and its new one comes; the unmoved one is no change.
    QCOMPARE(recordsOf(*set, DataSet::deletedTag, db::MapDoorRelation::typeName), QStringList{"1>12"});
    QCOMPARE(recordsOf(*set, DataSet::createdTag, db::MapDoorRelation::typeName), QStringList{"1>12"});
    QVERIFY(recordsOf(*set, DataSet::updatedTag, db::MapDoorRelation::typeName).isEmpty());
}

// The manager is built without a second one and takes no snapshot. The renamed map gives it a
// change that could be reported, so the empty set afterwards shows that the exception came before
// anything was written.
void tst_MapChangeSet::withoutASnapshotNothingIsAdded()
{
    const auto manager = std::make_shared<EntityManager>();
    const auto map = stored<db::Map>(manager, 1);
    map->setName(QStringLiteral("Ground floor"));
    auto set = std::make_shared<DataSet>();
    QVERIFY_EXCEPTION_THROWN(client::addMapChanges(*manager, set), std::runtime_error);
    QVERIFY(set->getTaggedEntities().isEmpty());
    QVERIFY(set->getTaggedRelations().isEmpty());
}

// Needs no widgets, so the cases run under a plain core application without a display.
QTEST_GUILESS_MAIN(tst_MapChangeSet)
#include "tst_MapChangeSet.moc"
