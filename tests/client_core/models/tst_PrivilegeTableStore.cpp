// The privilege table on the real backend: stored privileges are read into
// an editor's entity manager, edited in the table (who, where, when),
// written by the table into the manager, gathered by the change-set
// templates and saved; read back, the database holds what the table showed.
#include "BackendFixture.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "models/PrivilegeTableModel.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

#include <QtTest>

using namespace sarvik;
using backend::StoreEntityService;
using client::EntityManager;
using client::PrivilegeTableModel;
using common::DataSet;
using common::EntityQueryMethod;

namespace {

// readStore() picks the privilege ids out while it walks this list, so AccessPrivilege has to be
// in it: without it the relation queries would be given an empty id list and the loaded set would
// hold no relations.
const QList<db::EntityType> subjectsAndPlaces{db::EntityType::User,        db::EntityType::AccessGroup,
                                              db::EntityType::AccessZone,  db::EntityType::Reader,
                                              db::EntityType::TimeProfile, db::EntityType::AccessPrivilege};
// These name the far side of the five relations a privilege can have: who, where and when. They
// match the relation types gathered in save(); a relation written there but left out here would be
// stored yet be missing from what readStore() returns.
const QList<db::HandleType> privilegeHandles{
    db::UserPrivilegesRelation::UserHandle, db::AccessGroupPrivilegesRelation::AccessGroupHandle,
    db::ZonePrivilegesRelation::ZoneHandle, db::ReaderPrivilegesRelation::ReaderHandle,
    db::PrivilegesTimeProfileRelation::TimeProfileHandle};

// What the store holds, as a service hands it to a client.
std::shared_ptr<DataSet> readStore(StoreEntityService& store)
{
    auto set = std::make_shared<DataSet>();
    QList<int> privilegeIds;
    for (db::EntityType type : subjectsAndPlaces) {
        // The set is filled from cloned() entities, as the relations below go in through clone(),
        // so the editor is not handed the very objects the store returned.
        const auto entities = StoreEntityService::cloned(store.getAll(type, EntityQueryMethod::Current));
        set->addEntities(DataSet::EntitySet(entities.begin(), entities.end()));
        if (type == db::EntityType::AccessPrivilege) {
            for (const auto& entity : entities)
                privilegeIds << entity->getId();
        }
    }
    // Relations wait for the entity loop to finish, because the queries need the complete list of
    // privilege ids.
    DataSet::RelationSet records;
    for (db::HandleType handle : privilegeHandles) {
        // The relations are asked for as Current but the entities at their far end as All, whereas
        // the entity reads above ask for Current.
        const auto relations =
            store.getRelationsOf(handle, privilegeIds, common::RelationQueryMethod::Current, EntityQueryMethod::All);
        // The result is grouped by key, with a list of entity and relation pairs under each one. A
        // record takes the relation's clone, then the id of the paired entity, then the group's
        // key; swapping the two ids would tie the wrong rows together.
        for (auto it = relations.cbegin(); it != relations.cend(); ++it) {
            for (const auto& pair : it.value())
                records << common::RelationWithKeys(pair.second->clone(), pair.first->getId(), it.key());
        }
    }
    set->addRelations(records);
    return set;
}

// Each call reads the store anew into a separate manager. That is why the test compares
// picture(*editorOf(store)) after a save: it shows what was written, not what the edited manager
// still remembers.
std::shared_ptr<EntityManager> editorOf(StoreEntityService& store)
{
    auto editor = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    editor->setAsOwnerOfEntities(true);
    editor->loadData(readStore(store));
    // The snapshot follows the load here but precedes the first create() in seed(). In both places
    // it is taken before the edits that save() is meant to gather.
    editor->snapshotRelations();
    return editor;
}

// "subject location profile" of every stored privilege, sorted.
QStringList picture(EntityManager& manager)
{
    // A missing part prints as "?", so a privilege that lost its profile would read "Ann Gate ?"
    // and fail the comparison instead of vanishing from it. A user is preferred to a group and a
    // zone to a reader when both are set.
    QStringList lines;
    for (const auto& privilege : manager.getAll<db::AccessPrivilege>(EntityQueryMethod::Current)) {
        const auto user = privilege->getUser();
        const auto group = privilege->getAccessGroup();
        const auto zone = privilege->getZone();
        const auto reader = privilege->getReader();
        const auto profile = privilege->getTimeProfile();
        lines << QStringLiteral("%1 %2 %3")
                     .arg(user        ? user->getDisplayName()
                              : group ? group->getName()
                                      : QStringLiteral("?"),
                          zone         ? zone->getName()
                              : reader ? reader->getDerivedName()
                                       : QStringLiteral("?"),
                          profile ? profile->getName() : QStringLiteral("?"));
    }
    // Sorting makes the result independent of the order in which the manager lists its privileges,
    // so expected lists are written in alphabetical order.
    lines.sort();
    return lines;
}

// Collects one change set step by step and hands it over in a single persistDataSet() call. The
// six entity types and five relation types repeat the two lists at the top; a type without its
// call here would have its edits left out of the set.
void save(EntityManager& editor, StoreEntityService& store)
{
    auto changes = editor.getDataSetForPersist();
    editor.addEntityChangesToDataSet<db::User>(changes);
    editor.addEntityChangesToDataSet<db::AccessGroup>(changes);
    editor.addEntityChangesToDataSet<db::AccessZone>(changes);
    editor.addEntityChangesToDataSet<db::Reader>(changes);
    editor.addEntityChangesToDataSet<db::TimeProfile>(changes);
    editor.addEntityChangesToDataSet<db::AccessPrivilege>(changes);
    editor.addRelationChangesToDataSet<db::UserPrivilegesRelation>(changes);
    editor.addRelationChangesToDataSet<db::AccessGroupPrivilegesRelation>(changes);
    editor.addRelationChangesToDataSet<db::ZonePrivilegesRelation>(changes);
    editor.addRelationChangesToDataSet<db::ReaderPrivilegesRelation>(changes);
    editor.addRelationChangesToDataSet<db::PrivilegesTimeProfileRelation>(changes);
    store.persistDataSet(changes);
}

// Returns the first current entity with that name, or null when none matches. The branches are
// chosen at compile time because users and readers are searched by other getters, so getName() has
// to exist only for the remaining types.
template <typename T>
std::shared_ptr<T> named(EntityManager& manager, const QString& name)
{
    for (const auto& entity : manager.getAll<T>(EntityQueryMethod::Current)) {
        if constexpr (std::is_same_v<T, db::User>) {
            if (entity->getDisplayName() == name)
                return entity;
        } else if constexpr (std::is_same_v<T, db::Reader>) {
            if (entity->getDerivedName() == name)
                return entity;
        } else if (entity->getName() == name) {
            return entity;
        }
    }
    return {};
}

// Ann and the group Staff; the zone Lab and the reader Gate; the profiles
// Always and Office hours; three stored privileges.
void seed(StoreEntityService& store)
{
    auto manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    manager->setAsOwnerOfEntities(true);
    manager->snapshotRelations();
    // create() is used through the base entity type, so the callers below cast the result.
    // static_pointer_cast checks nothing at run time: the enumerator passed here and the class in
    // the cast must agree.
    auto make = [&](db::EntityType type) { return manager->create(type); };
    auto ann = std::static_pointer_cast<db::User>(make(db::EntityType::User));
    ann->setDisplayName(QStringLiteral("Ann"));
    auto staff = std::static_pointer_cast<db::AccessGroup>(make(db::EntityType::AccessGroup));
    staff->setName(QStringLiteral("Staff"));
    auto lab = std::static_pointer_cast<db::AccessZone>(make(db::EntityType::AccessZone));
    lab->setName(QStringLiteral("Lab"));
    auto gate = std::static_pointer_cast<db::Reader>(make(db::EntityType::Reader));
    gate->setDerivedName(QStringLiteral("Gate"));
    auto always = std::static_pointer_cast<db::TimeProfile>(make(db::EntityType::TimeProfile));
    always->setName(QStringLiteral("Always"));
    always->setNumber(1);
    auto office = std::static_pointer_cast<db::TimeProfile>(make(db::EntityType::TimeProfile));
    office->setName(QStringLiteral("Office hours"));
    office->setNumber(2);
    // The dynamic casts pick the setter: a User or else an AccessGroup, an AccessZone or else a
    // Reader. The else branches cast unchecked, so the arguments must be one of those two types.
    // The profile is the same for each call, which leaves "Office hours" unused until the test
    // assigns it.
    auto privilege = [&](const std::shared_ptr<db::Entity>& who, const std::shared_ptr<db::Entity>& where) {
        auto created = std::static_pointer_cast<db::AccessPrivilege>(make(db::EntityType::AccessPrivilege));
        if (auto user = std::dynamic_pointer_cast<db::User>(who))
            created->setUser(user);
        else
            created->setAccessGroup(std::static_pointer_cast<db::AccessGroup>(who));
        if (auto zone = std::dynamic_pointer_cast<db::AccessZone>(where))
            created->setZone(zone);
        else
            created->setReader(std::static_pointer_cast<db::Reader>(where));
        created->setTimeProfile(always);
    };
    privilege(ann, gate);
    privilege(staff, gate);
    privilege(ann, lab);
    save(*manager, store);
}

} // namespace

class PrivilegeTableStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editedTableIsWhatTheDatabaseHolds();
};

void PrivilegeTableStoreTest::editedTableIsWhatTheDatabaseHolds()
{
    BackendFixture fixture;
    BACKEND_FIXTURE_START(fixture);
    StoreEntityService& store = *fixture.runtime().store();
    seed(store);

    auto editor = editorOf(store);
    // Checks the seed and the load before the table is involved, so a later mismatch points at the
    // editing and not at the starting data.
    QCOMPARE(picture(*editor), (QStringList{"Ann Gate Always", "Ann Lab Always", "Staff Gate Always"}));
    PrivilegeTableModel table(editor,
                              {PrivilegeTableModel::Subject, PrivilegeTableModel::Location,
                               PrivilegeTableModel::TimeProfile, PrivilegeTableModel::Operations});
    // The rows are put in one by one from the manager. Their order is not assumed anywhere:
    // rowOf() looks a row up by its displayed subject and location, and answers -1 if no row shows
    // that pair.
    for (const auto& privilege : editor->getAll<db::AccessPrivilege>(EntityQueryMethod::Current))
        table.addExistingPrivilege(privilege);
    auto rowOf = [&](const QString& subject, const QString& location) {
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.data(table.index(row, PrivilegeTableModel::Subject)).toString() == subject
                && table.data(table.index(row, PrivilegeTableModel::Location)).toString() == location)
                return row;
        }
        return -1;
    };
    const auto office = named<db::TimeProfile>(*editor, QStringLiteral("Office hours"));

    // A profile cleared by an unknown id refuses the save; nothing is written.
    const QModelIndex annGate = table.index(rowOf("Ann", "Gate"), PrivilegeTableModel::TimeProfile);
    // setData() accepts the unknown id and returns true; the refusal comes later, from
    // persistPrivileges().
    QVERIFY(table.setData(annGate, 999999));
    QVERIFY(!table.persistPrivileges());
    // The save is run in spite of the refusal, to show that the table passed nothing on to the
    // manager: the fresh read below still finds the three seeded lines.
    save(*editor, store);
    QCOMPARE(picture(*editorOf(store)), (QStringList{"Ann Gate Always", "Ann Lab Always", "Staff Gate Always"}));

    // When: another profile. Where: a new place for Staff. Who: Ann loses the lab.
    QVERIFY(table.setData(annGate, office->getId()));
    // annGate is a plain QModelIndex, which Qt does not keep up to date when rows come or go, so
    // its last use stands before this insertion and the removal below.
    table.addNewPrivilege(named<db::AccessGroup>(*editor, QStringLiteral("Staff")),
                          named<db::AccessZone>(*editor, QStringLiteral("Lab")), office);
    // The row is looked up after the insertion, so its number is current, and it is passed on as a
    // persistent index that follows later row changes.
    table.removePrivilege(QPersistentModelIndex(table.index(rowOf("Ann", "Lab"), PrivilegeTableModel::Operations)));
    QVERIFY(table.validationMessage().isEmpty());
    QVERIFY(table.persistPrivileges());
    save(*editor, store);

    // Ann's gate privilege moved from Always to Office hours, Staff gained the lab and Ann lost
    // it. "Staff Gate Always" was not touched and shows that the save left other rows alone.
    QCOMPARE(picture(*editorOf(store)),
             (QStringList{"Ann Gate Office hours", "Staff Gate Always", "Staff Lab Office hours"}));
}

QTEST_GUILESS_MAIN(PrivilegeTableStoreTest)
#include "tst_PrivilegeTableStore.moc"
