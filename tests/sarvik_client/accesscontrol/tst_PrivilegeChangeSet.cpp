// The privilege editor's change set over a working manager and its
// snapshot: every portion of the eight kinds, the privilege always the
// second side of its links (the time profile's too), and nothing added
// without a snapshot.
#include "accesscontrol/PrivilegeChangeSet.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_TruckPrivilegesRelation.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/Truck_VehicleGroupPrivilegesRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using common::DataSet;

namespace {

// One entity kind and seven links. The order is free here, since the test sorts both lists before
// comparing them.
const QStringList& typeNames()
{
    static const QStringList names{db::AccessPrivilege::typeName,
                                   db::AccessGroupPrivilegesRelation::typeName,
                                   db::UserPrivilegesRelation::typeName,
                                   db::Truck_TruckPrivilegesRelation::typeName,
                                   db::Truck_VehicleGroupPrivilegesRelation::typeName,
                                   db::ZonePrivilegesRelation::typeName,
                                   db::ReaderPrivilegesRelation::typeName,
                                   db::PrivilegesTimeProfileRelation::typeName};
    return names;
}

// The entity gets no manager of its own and joins this one through add(). The dirty mark is
// cleared so that it counts as loaded, not as edited.
template <typename T>
std::shared_ptr<T> stored(EntityManager& manager, int id)
{
    auto entity = std::make_shared<T>(true, nullptr, id);
    entity->clearDirty();
    manager.add(int(T::type), entity);
    return entity;
}

// Keeps the side of each id visible: vehicle 6 linked to privilege n reads "6>n". A portion that
// does not exist gives an empty list, just as an empty one does.
QStringList recordsOf(const DataSet& set, const QString& tag, const QString& typeName)
{
    QStringList texts;
    for (const auto& record : set.getTaggedRelations().value(tag + typeName))
        texts << QStringLiteral("%1>%2").arg(record.firstId).arg(record.secondId);
    texts.sort();
    return texts;
}

} // namespace

class tst_PrivilegeChangeSet : public QObject
{
    Q_OBJECT

private slots:
    void everyKindWritesItsThreePortions();
    void aReplacedPrivilegeEndsAndTheNewOneLinksWithThePrivilegeSecond();
    void nothingIsAddedWithoutASnapshot();
};

// Runs on two empty managers, so every portion is without content. What is checked is that its key
// is there all the same: eight names times three tags make 24 keys.
void tst_PrivilegeChangeSet::everyKindWritesItsThreePortions()
{
    auto manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    manager->snapshotRelations();
    auto set = manager->getDataSetForPersist();
    client::addPrivilegeChanges(*manager, set);
    QStringList expected;
    for (const QString& name : typeNames())
        expected << DataSet::createdTag + name << DataSet::deletedTag + name << DataSet::updatedTag + name;
    // Entities and links are kept in separate maps; joined and sorted they can be compared with
    // the expected list in one step, which also catches a key too many.
    QStringList keys = set->getTaggedEntities().keys() + set->getTaggedRelations().keys();
    keys.sort();
    expected.sort();
    QCOMPARE(keys, expected);
}

void tst_PrivilegeChangeSet::aReplacedPrivilegeEndsAndTheNewOneLinksWithThePrivilegeSecond()
{
    auto manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    const auto user = stored<db::User>(*manager, 5);
    const auto vehicle = stored<db::Truck_Truck>(*manager, 6);
    const auto zone = stored<db::AccessZone>(*manager, 7);
    const auto reader = stored<db::Reader>(*manager, 8);
    const auto profile = stored<db::TimeProfile>(*manager, 9);
    const auto old = stored<db::AccessPrivilege>(*manager, 20);
    // The privilege is passed first and the other entity second, with the handle naming the other
    // entity's side. The records expected below have the opposite order, so the change set must go
    // by the relation's sides and not by the order of this call.
    manager->linkRelation(db::UserPrivilegesRelation::UserHandle, old, user,
                          std::make_shared<db::UserPrivilegesRelation>());
    manager->linkRelation(db::ZonePrivilegesRelation::ZoneHandle, old, zone,
                          std::make_shared<db::ZonePrivilegesRelation>());
    manager->linkRelation(db::PrivilegesTimeProfileRelation::TimeProfileHandle, old, profile,
                          std::make_shared<db::PrivilegesTimeProfileRelation>());
    // The three links of the old privilege are in place by now, so they belong to the baseline and
    // must not come out as created.
    manager->snapshotRelations();

    // A changed privilege is saved as a replacement: the old one ends and a new one takes its
    // place, here with other partners except for the time profile, which both have.
    manager->remove(db::EntityType::AccessPrivilege, old);
    auto created = std::static_pointer_cast<db::AccessPrivilege>(manager->create(db::EntityType::AccessPrivilege));
    manager->linkRelation(db::Truck_TruckPrivilegesRelation::Truck_TruckHandle, created, vehicle,
                          std::make_shared<db::Truck_TruckPrivilegesRelation>());
    manager->linkRelation(db::ReaderPrivilegesRelation::ReaderHandle, created, reader,
                          std::make_shared<db::ReaderPrivilegesRelation>());
    manager->linkRelation(db::PrivilegesTimeProfileRelation::TimeProfileHandle, created, profile,
                          std::make_shared<db::PrivilegesTimeProfileRelation>());
    auto set = manager->getDataSetForPersist();
    // Catching the exception puts its text into the failure message of this test.
    try {
        client::addPrivilegeChanges(*manager, set);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }

    // The id comes from create(), so the expected texts are put together at run time.
    const QString id = QString::number(created->getId());
    QCOMPARE(set->getTaggedEntities().value(DataSet::deletedTag + db::AccessPrivilege::typeName).size(), 1);
    QCOMPARE(set->getTaggedEntities().value(DataSet::createdTag + db::AccessPrivilege::typeName).size(), 1);
    struct Expected
    {
        QString tag;
        QString typeName;
        QStringList records;
    };
    // The first three rows are the new privilege's links, its id on the right each time. The empty
    // user row shows that the old privilege's link to user 5 is not carried over, the empty update
    // row that changing the privilege of profile 9 is not written as an update.
    const QList<Expected> table{
        {DataSet::createdTag, db::Truck_TruckPrivilegesRelation::typeName, {"6>" + id}},
        {DataSet::createdTag, db::ReaderPrivilegesRelation::typeName, {"8>" + id}},
        {DataSet::createdTag, db::PrivilegesTimeProfileRelation::typeName, {"9>" + id}},
        {DataSet::createdTag, db::UserPrivilegesRelation::typeName, {}},
        {DataSet::updatedTag, db::PrivilegesTimeProfileRelation::typeName, {}},
    };
    for (const Expected& row : table)
        QCOMPARE(recordsOf(*set, row.tag, row.typeName), row.records);
}

void tst_PrivilegeChangeSet::nothingIsAddedWithoutASnapshot()
{
    // A manager without a second one to compare with; the two tests above pass one to the
    // constructor.
    EntityManager manager;
    auto set = std::make_shared<DataSet>();
    try {
        client::addPrivilegeChanges(manager, set);
        QFAIL("worked without a snapshot");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("There is no other EntityManager!"));
    }
    // The privileges go first, so the failure leaves the set empty.
    QVERIFY(set->getTaggedEntities().isEmpty());
    // Both maps are checked, because a link portion written before the failure would not show
    // among the entities.
    QVERIFY(set->getTaggedRelations().isEmpty());
}

QTEST_MAIN(tst_PrivilegeChangeSet)
#include "tst_PrivilegeChangeSet.moc"
