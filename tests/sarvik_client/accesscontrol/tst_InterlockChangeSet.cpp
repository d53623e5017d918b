// The interlock tab's change set over a working manager and its snapshot:
// every portion of the three kinds, an area made, one renamed and one
// removed as the records show them, and without a snapshot no link.
#include "accesscontrol/InterlockChangeSet.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUInterlockConfigRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/InterlockConfigDoorsRelation.h"

#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using common::DataSet;

namespace {

// These names are the suffixes of the portion keys: a key is a tag followed by one of them, so a
// kind left out here would drop its three keys from the expected list.
const QStringList& typeNames()
{
    static const QStringList names{db::InterlockConfig::typeName, db::InterlockConfigDoorsRelation::typeName,
                                   db::ACUInterlockConfigRelation::typeName};
    return names;
}

// The dirty flag is cleared before the add, so the entity counts as already stored. A setter
// called later is then what makes it a change, as with area 30 below.
template <typename T>
std::shared_ptr<T> stored(EntityManager& manager, int id)
{
    auto entity = std::make_shared<T>(true, nullptr, id);
    entity->clearDirty();
    manager.add(int(T::type), entity);
    return entity;
}

// A missing portion and an empty one both come back as an empty list, so the presence of the keys
// is tested separately. Sorting makes the comparison independent of the order in the set.
QStringList recordsOf(const DataSet& set, const QString& tag, const QString& typeName)
{
    QStringList texts;
    for (const auto& record : set.getTaggedRelations().value(tag + typeName))
        texts << QStringLiteral("%1>%2").arg(record.firstId).arg(record.secondId);
    texts.sort();
    return texts;
}

QList<int> idsOf(const DataSet& set, const QString& tag)
{
    QList<int> ids;
    for (const auto& entity : set.getTaggedEntities().value(tag + db::InterlockConfig::typeName))
        ids << entity->getId();
    std::sort(ids.begin(), ids.end());
    return ids;
}

void linkDoor(EntityManager& manager, const std::shared_ptr<db::InterlockConfig>& area,
              const std::shared_ptr<db::Door>& door)
{
    manager.linkRelation(db::InterlockConfigDoorsRelation::DoorsHandle, area, door,
                         std::make_shared<db::InterlockConfigDoorsRelation>());
}

// The area is passed first here as for a door, yet the record keeps the controller first:
// controller 1 and a new area give "1>" and the area's id, while a door link reads area, then
// door.
void linkAcu(EntityManager& manager, const std::shared_ptr<db::InterlockConfig>& area,
             const std::shared_ptr<db::ACU>& acu)
{
    manager.linkRelation(db::ACUInterlockConfigRelation::AcuHandle, area, acu,
                         std::make_shared<db::ACUInterlockConfigRelation>());
}

} // namespace

class tst_InterlockChangeSet : public QObject
{
    Q_OBJECT

private slots:
    void everyKindWritesItsThreePortions();
    void madeRenamedAndRemovedAreasWithTheirLinks();
    void withoutASnapshotNoLinkIsAdded();
};

void tst_InterlockChangeSet::everyKindWritesItsThreePortions()
{
    // The inner manager is the other store that the working one is compared with.
    auto manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    manager->snapshotRelations();
    auto set = manager->getDataSetForPersist();
    client::addInterlockChanges(*manager, set);
    // Three tags times three kinds give nine keys. Nothing was changed, so the portions must be
    // there even when they are empty, and the exact comparison also refuses a tenth key.
    QStringList expected;
    for (const QString& name : typeNames())
        expected << DataSet::createdTag + name << DataSet::deletedTag + name << DataSet::updatedTag + name;
    QStringList keys = set->getTaggedEntities().keys() + set->getTaggedRelations().keys();
    keys.sort();
    expected.sort();
    QCOMPARE(keys, expected);
}

void tst_InterlockChangeSet::madeRenamedAndRemovedAreasWithTheirLinks()
{
    auto manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    const auto acu = stored<db::ACU>(*manager, 1);
    const auto door1 = stored<db::Door>(*manager, 11);
    const auto door2 = stored<db::Door>(*manager, 12);
    const auto door3 = stored<db::Door>(*manager, 13);
    const auto door4 = stored<db::Door>(*manager, 14);
    const auto door5 = stored<db::Door>(*manager, 15);
    const auto kept = stored<db::InterlockConfig>(*manager, 30);
    const auto gone = stored<db::InterlockConfig>(*manager, 31);
    linkDoor(*manager, kept, door1);
    linkDoor(*manager, kept, door2);
    linkAcu(*manager, kept, acu);
    linkDoor(*manager, gone, door3);
    linkAcu(*manager, gone, acu);
    // The snapshot comes after the first links and before the changes. Taken earlier, the links of
    // areas 30 and 31 would count as made; taken later, the new area's links would not.
    manager->snapshotRelations();

    kept->setName(QStringLiteral("Lobby"));
    manager->remove(db::EntityType::InterlockConfig, gone);
    // The new area gets its id from the manager, so the expected records are built from getId()
    // and not from a fixed number.
    auto made = std::static_pointer_cast<db::InterlockConfig>(manager->create(db::EntityType::InterlockConfig));
    linkDoor(*manager, made, door4);
    linkDoor(*manager, made, door5);
    linkAcu(*manager, made, acu);
    auto set = manager->getDataSetForPersist();
    // Caught here so that the failure shows the exception's own text.
    try {
        client::addInterlockChanges(*manager, set);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }

    QCOMPARE(idsOf(*set, DataSet::deletedTag), QList<int>{31});
    QCOMPARE(idsOf(*set, DataSet::createdTag), QList<int>{made->getId()});
    QCOMPARE(idsOf(*set, DataSet::updatedTag), QList<int>{30});
    const QString id = QString::number(made->getId());
    struct Expected
    {
        QString tag;
        QString typeName;
        QStringList records;
    };
    const QList<Expected> table{
        {DataSet::createdTag, db::InterlockConfigDoorsRelation::typeName, {id + ">14", id + ">15"}},
        {DataSet::createdTag, db::ACUInterlockConfigRelation::typeName, {"1>" + id}},
        {DataSet::updatedTag, db::InterlockConfigDoorsRelation::typeName, {}},
    };
    for (const Expected& row : table)
        QCOMPARE(recordsOf(*set, row.tag, row.typeName), row.records);
}

void tst_InterlockChangeSet::withoutASnapshotNoLinkIsAdded()
{
    // Built without another manager, unlike in the tests above, so there is nothing to compare the
    // links with.
    EntityManager manager;
    auto set = std::make_shared<DataSet>();
    try {
        client::addInterlockChanges(manager, set);
        QFAIL("worked without a snapshot");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("There is no other EntityManager!"));
    }
    // The areas go first, so the failure leaves the links out.
    QVERIFY(set->getTaggedEntities().value(DataSet::createdTag + db::InterlockConfig::typeName).isEmpty());
    // The whole map is empty: not even a key of an empty link portion was written before the
    // exception.
    QVERIFY(set->getTaggedRelations().isEmpty());
}

QTEST_MAIN(tst_InterlockChangeSet)
#include "tst_InterlockChangeSet.moc"
