// An editor's whole cycle on the real backend: users, departments and their
// memberships are read through the store into a manager, edited through the
// entities (the manager is their service), gathered into one data set by the
// change-set templates and saved. Read back, the database equals the edited
// manager, and new entities are filed under their stored ids.
#include "BackendFixture.h"
#include "EntityManagerTestSupport.h"
#include "StoredMemberships.h"

#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"

#include <QtTest>

using namespace sarvik;
using namespace emtest;
using backend::StoreEntityService;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationQueryMethod;
using Membership = db::DepartmentUserRelation;

// One long test, since each stage needs the result of the one before: seed the database, edit,
// save, read back.
class tst_EntityManagerRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void editedManagerIsWhatTheDatabaseHoldsAfterSaving();
};

void tst_EntityManagerRoundTrip::editedManagerIsWhatTheDatabaseHoldsAfterSaving()
{
    BackendFixture fixture;
    BACKEND_FIXTURE_START(fixture);
    StoreEntityService& store = *fixture.runtime().store();

    // The database before: four people, two departments, three memberships.
    {
        // The manager wraps a second, empty one, as the editor below does, because changes are
        // gathered from both. The manager that only reads back at the end goes without.
        auto seed = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
        seed->setAsOwnerOfEntities(true);
        // Taken while there are no links, so the memberships set below count as new when the
        // changes are gathered.
        seed->snapshotRelations();
        const auto make = [&](const QString& name) {
            auto person = std::static_pointer_cast<db::User>(seed->create(db::EntityType::User));
            person->setDisplayName(name);
            return person;
        };
        auto sales = std::static_pointer_cast<db::Department>(seed->create(db::EntityType::Department));
        sales->setName(QStringLiteral("Sales"));
        auto support = std::static_pointer_cast<db::Department>(seed->create(db::EntityType::Department));
        support->setName(QStringLiteral("Support"));
        make(QStringLiteral("Ann"))->setDepartment(sales, membership());
        make(QStringLiteral("Ben"))->setDepartment(sales, membership());
        make(QStringLiteral("Cid"))->setDepartment(support, membership());
        make(QStringLiteral("Dora"));
        // The set is started by the manager and then filled type by type, before it is handed to
        // the store in one call.
        auto set = seed->getDataSetForPersist();
        seed->addEntityChangesToDataSet<db::Department>(set);
        seed->addEntityChangesToDataSet<db::User>(set);
        seed->addRelationChangesToDataSet<Membership>(set);
        store.persistDataSet(set);
    }

    auto editor = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    editor->setAsOwnerOfEntities(true);
    editor->loadData(readStore(store));
    QCOMPARE(pictureOf(*editor), (Picture{{"Ann", "Sales"}, {"Ben", "Sales"}, {"Cid", "Support"}, {"Dora", ""}}));
    // Makes the loaded memberships the state to compare with. It has to come after loading and
    // before the first edit, or the move of Anna could not be recorded as a move.
    editor->snapshotRelations();

    // Searches by the current name, so once Ann is renamed only "Anna" finds her. An unknown name
    // gives a null pointer, which the calls below do not check for.
    const auto byName = [&](const QString& name) {
        for (const auto& person : editor->getAll<db::User>())
            if (person->getDisplayName() == name)
                return person;
        return std::shared_ptr<db::User>();
    };
    const auto departmentNamed = [&](const QString& name) {
        for (const auto& department : editor->getAll<db::Department>())
            if (department->getName() == name)
                return department;
        return std::shared_ptr<db::Department>();
    };
    const auto sales = departmentNamed(QStringLiteral("Sales"));
    const auto support = departmentNamed(QStringLiteral("Support"));

    // Add, update, remove, link, unlink and relink.
    auto eve = std::static_pointer_cast<db::User>(editor->create(db::EntityType::User));
    eve->setDisplayName(QStringLiteral("Eve"));
    eve->setDepartment(support, membership());
    // Kept now because saving changes the id inside the same object.
    const int temporaryId = eve->getId();
    byName(QStringLiteral("Ann"))->setDisplayName(QStringLiteral("Anna"));
    editor->remove(db::EntityType::User, byName(QStringLiteral("Cid")));
    byName(QStringLiteral("Dora"))->setDepartment(sales, membership());
    const auto ben = byName(QStringLiteral("Ben"));
    // The membership itself has to be passed along; it is the second part of the pair that
    // getDepartment returns.
    ben->removeDepartment(sales, ben->getDepartment<1>().second);
    const auto anna = byName(QStringLiteral("Anna"));
    anna->replaceDepartment(sales, support, anna->getDepartment<1>().second, membership());
    const Picture edited = pictureOf(*editor);
    QCOMPARE(edited, (Picture{{"Anna", "Support"}, {"Ben", ""}, {"Dora", "Sales"}, {"Eve", "Support"}}));

    auto changes = editor->getDataSetForPersist();
    editor->addEntityChangesToDataSet<db::Department>(changes);
    editor->addEntityChangesToDataSet<db::User>(changes);
    editor->addRelationChangesToDataSet<Membership>(changes);
    // Only the move of Anna from Sales to Support is an update. The memberships of Dora and Eve
    // are new, and those of Ben and Cid are gone.
    QCOMPARE(changes->getTaggedRelations().value(DataSet::updatedTag + Membership::typeName).size(), 1);
    // Attached after the edits, so it records only what saving causes.
    SignalLog log(*editor);
    store.persistDataSet(changes);

    // The new user is filed under its stored id.
    QVERIFY(eve->getId() > 0);
    // The same object is found again under its new id, and the temporary id no longer leads
    // anywhere.
    QCOMPARE(editor->findEntity(int(db::EntityType::User), eve->getId()), EntityPtr(eve));
    QVERIFY(!editor->findEntity(int(db::EntityType::User), temporaryId));
    QVERIFY(log.events.contains(QStringLiteral("persisted %1 from %2").arg(eve->getId()).arg(temporaryId)));
    for (const auto& person : editor->getAll(db::EntityType::User, EntityQueryMethod::All))
        QVERIFY(person->getId() > 0);

    // A manager that shares nothing with the editor, so the comparison below sees only what the
    // database holds.
    auto reloaded = std::make_shared<EntityManager>();
    reloaded->setAsOwnerOfEntities(true);
    reloaded->loadData(readStore(store));
    QCOMPARE(pictureOf(*reloaded), edited);
    QCOMPARE(reloaded->findEntity(int(db::EntityType::User), eve->getId())->getId(), eve->getId());
}

QTEST_GUILESS_MAIN(tst_EntityManagerRoundTrip)
#include "tst_EntityManagerRoundtrip.moc"
