// Schema creation, additive upgrades, foreign keys gained on upgrade, refusal
// of newer databases and the per-thread connections, on SQLite and PostgreSQL.
#include "StoreTestDatabase.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/MonitorProfile.h"
#include "sarvik/db/User.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

using namespace sarvik;
using backend::StoreEntityService;
using common::APIException;

namespace {

// Returns the SHA-256 of the whole file, so that two calls can show whether a single byte of a
// database file changed between them.
QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The program's model without the named relation and without one field of
// one entity: what an older program knew, of that data model version (0:
// the program's).
std::shared_ptr<qorb::db::ModelDescriptor> olderModel(const QString& droppedRelation, const QString& entity,
                                                      const QString& droppedField, const QString& keptNoHistory = {},
                                                      int version = 0)
{
    // Builds the model entity by entity from the program's own descriptors. Empty names drop
    // nothing, so olderModel({}, {}, {}) is a full copy under the same version.
    const auto latest = db::ModelDescriptors::getLatestModelDescriptor();
    // Version 0 keeps the program's number, so a store then meets a database with missing tables
    // or columns although the version is equal. Only a positive value makes the database count as
    // one of another data model.
    auto model = std::make_shared<qorb::db::ModelDescriptor>(version > 0 ? version : latest->getVersion());
    for (const auto* e : latest->entities()) {
        QList<qorb::db::FieldDescriptor> fields;
        for (const auto& field : e->getOwnFields()) {
            // A negative owner type marks the fields an entity has for its history. They are left
            // out for keptNoHistory alone; for Department that makes two columns which the upgrade
            // has to add later.
            const bool history = e->getName() == keptNoHistory && field.getOwnerType() < 0;
            if (!(e->getName() == entity && field.getName() == droppedField) && !history)
                fields << field;
        }
        // Only a root's SQL name is used: it names the hierarchy's table.
        const QString sqlName = e->getParent() ? QString() : e->getTableName().mid(2);
        // The historic flag is cleared for the same entity whose history fields were skipped
        // above, so that flag and columns agree. The SQL name is passed without its first two
        // characters: e_user gives user.
        model->addEntity(qorb::db::EntityDescriptor(e->getName(), sqlName, e->getTypeId(),
                                                    e->isHistoric() && e->getName() != keptNoHistory,
                                                    e->getParentName(), fields));
    }
    // Relations are copied unchanged except for the one dropped by name; its table is then never
    // created by a store that uses this model.
    for (const auto* r : latest->relations()) {
        if (r->getName() != droppedRelation)
            model->addRelation(*r);
    }
    // Has to come after the last entity and relation, since the model is complete only then.
    model->finalize();
    return model;
}

// Counts on the store's own connection for the calling thread. The table name is put into the text
// because SQL cannot bind an identifier. A result without a row gives -1, which cannot be mistaken
// for an empty table.
int rowCount(StoreEntityService& store, const QString& table)
{
    QSqlQuery query =
        backend::SqlRunner::run(store.connections().database(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return query.next() ? query.value(0).toInt() : -1;
}

// Runs statements on a plain connection of its own: no foreign keys enforced
// on SQLite, where it is closed before the store reads the schema again.
void runRaw(const common::DatabaseConnectionData& data, const std::function<void(QSqlDatabase&)>& fn)
{
    const QString name = QStringLiteral("schema-test-raw");
    {
        // The inner block ends the life of this handle before removeDatabase below. Qt wants no
        // QSqlDatabase object to refer to a connection when it is removed, and the fixed name can
        // then be used again by the next call.
        QSqlDatabase db = common::DatabaseConnectionStore::open(data, name);
        QVERIFY(db.isOpen());
        fn(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// What a database of the program before foreign keys looks like.
void stripForeignKeys(QSqlDatabase& db, bool postgres)
{
    if (postgres) {
        // In pg_constraint, contype 'f' stands for foreign keys, and the regclass cast turns the
        // table's oid into its name for the ALTER TABLE.
        QSqlQuery keys = backend::SqlRunner::run(
            db, QStringLiteral("SELECT conrelid::regclass::text, conname FROM pg_constraint WHERE contype = 'f'"));
        // The names are collected first and the constraints dropped afterwards, so the catalog is
        // not changed while it is still being read.
        QList<QPair<QString, QString>> found;
        while (keys.next())
            found << qMakePair(keys.value(0).toString(), keys.value(1).toString());
        for (const auto& key : found)
            backend::SqlRunner::run(db, QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(key.first, key.second));
        // Guards the test itself: if the query found few or no keys, the later upgrade would have
        // nothing to add and would prove nothing.
        QVERIFY(found.size() > 100);
    } else {
        // Cuts one table constraint out of a CREATE TABLE text. The first bracket pair is the
        // key's column, the second the referenced one, and the capitals after it take actions such
        // as ON DELETE CASCADE. Commas are excluded inside the brackets, so it matches keys of a
        // single column, and the leading comma goes too, which leaves valid SQL.
        static const QRegularExpression clause(QStringLiteral(", CONSTRAINT \"[^\"]+\" FOREIGN KEY [^,)]*\\)[^,)]*\\)"
                                                              "[A-Z ]*"));
        backend::SqlRunner::run(db, QStringLiteral("PRAGMA writable_schema = ON"));
        QList<QPair<QString, QString>> tables;
        QSqlQuery keyed = backend::SqlRunner::run(
            db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql LIKE '%FOREIGN KEY%'"));
        while (keyed.next())
            tables << qMakePair(keyed.value(0).toString(), keyed.value(1).toString().remove(clause));
        // Ends the SELECT before the updates write to the very table it was reading.
        keyed.finish();
        // The text is bound as a parameter, so the quotes inside the CREATE statement need no
        // escaping.
        for (const auto& table : tables)
            backend::SqlRunner::run(db, QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE name = ?"),
                                    {table.second, table.first});
        backend::SqlRunner::run(db, QStringLiteral("PRAGMA writable_schema = OFF"));
        QVERIFY(tables.size() > 100);
        // Finding the tables is not enough: this shows that the expression really removed the keys
        // from the text.
        QVERIFY(!tables.first().second.contains(QLatin1String("FOREIGN")));
    }
    // Replaces the hash that the store wrote when it created the schema. The value matches no
    // model, so the next store sees a difference and looks at the schema again. No WHERE is
    // needed, as vexa_meta holds a single row.
    backend::SqlRunner::run(db, QStringLiteral("UPDATE vexa_meta SET descriptor_hash = 'before foreign keys'"));
}

} // namespace

// Qt Test runs the private slots one by one, and each sets up its own database from Start::Empty.
// The upgrade tests share a pattern: a first store, or an older model, fills the database in an
// inner block and is gone before a second store with the current model connects.
class tst_StoreSchema : public QObject
{
    Q_OBJECT

private slots:
    void createsOnceThenLeavesAlone();
    void refusesNewerDatabaseUntouched();
    void upgradeAddsMissingTablesAndColumns();
    void upgradeAddsForeignKeysAndDropsOrphans();
    void departmentsOfAnOlderDatabaseStayCurrent();
    void monitorProfilesOfTheFirstModelPinTheirAlerts();
    void connectionsPerThreadAndGeneration();
};

void tst_StoreSchema::createsOnceThenLeavesAlone()
{
    StoreTestDatabase database;
    STORE_TEST_DATABASE(database, StoreTestDatabase::Start::Empty);
    auto store = StoreEntityService::create();
    store->setConnection(database.data());
    // The first connection to an empty database has to report three things together: schema
    // created, bootstrap pending, and the stored version equal to the program's.
    QVERIFY(store->schemaStatus().created);
    QVERIFY(store->isBootstrapPending());
    QCOMPARE(store->getCurrentSchemaVersion(), store->getLatestSchemaVersion());
    // Takes an entity table, a relation table and two of the store's own tables as samples. A
    // count of 0 also shows that the table exists; vexa_meta is the exception with its one row, on
    // which the UPDATE statements of the other tests rely.
    for (const QString& table : {QStringLiteral("e_user"), QStringLiteral("r_door_reader_relation"),
                                 QStringLiteral("vexa_meta"), QStringLiteral("vexa_resource_locks")})
        QCOMPARE(rowCount(*store, table), table == QLatin1String("vexa_meta") ? 1 : 0);

    store->clearBootstrap();
    // A second store on the same data has to find the schema complete: nothing created and nothing
    // added.
    auto again = StoreEntityService::create();
    again->setConnection(database.data());
    QVERIFY(!again->schemaStatus().created);
    QVERIFY(again->schemaStatus().added.isEmpty());
    QVERIFY(!again->isBootstrapPending()); // set only when the schema was created
}

void tst_StoreSchema::refusesNewerDatabaseUntouched()
{
    StoreTestDatabase database;
    STORE_TEST_DATABASE(database, StoreTestDatabase::Start::Empty);
    {
        auto store = StoreEntityService::create();
        store->setConnection(database.data());
        // Makes the database exactly one version newer than the program: if the program's model
        // were 7, the row would now say 8. The block then ends the store, so the file is at rest
        // before it is measured.
        backend::SqlRunner::run(store->connections().database(),
                                QStringLiteral("UPDATE vexa_meta SET model_version = model_version + 1"));
    }
    const QString path = database.sqlitePath();
    // Digest and time are taken after the version was raised and before the refused attempt, so a
    // later difference can only come from that attempt. PostgreSQL has no file, the path is empty,
    // and the version is compared instead.
    const QByteArray digest = path.isEmpty() ? QByteArray() : fileDigest(path);
    const QDateTime modified = path.isEmpty() ? QDateTime() : QFileInfo(path).lastModified();

    auto store = StoreEntityService::create();
    try {
        store->setConnection(database.data());
        QFAIL("a database of a newer model was accepted");
    } catch (const APIException& e) {
        QCOMPARE(e.getCode(), APIException::DbConnectionError);
        // The user has to learn both facts from the message: that the database is newer, and that
        // it was left unchanged.
        QVERIFY2(e.getInfo().contains(QLatin1String("newer version")), qPrintable(e.getInfo()));
        QVERIFY(e.getInfo().contains(QLatin1String("unchanged")));
    }
    // A refusal must not leave the store half connected.
    QVERIFY(!store->isConnectionSet());
    // The store is destroyed before the file is compared, so that anything written while closing
    // would show as well.
    store.reset();
    if (!path.isEmpty()) {
        QCOMPARE(fileDigest(path), digest);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    } else {
        // setConnection would refuse this database again, so the data goes straight to the
        // connection provider, which does not check the version. The stored number must still be
        // the raised one, the program's plus 1.
        auto reader = StoreEntityService::create(nullptr, olderModel({}, {}, {}));
        reader->connections().setConnectionData(database.data());
        QCOMPARE(reader->getCurrentSchemaVersion(), reader->getLatestSchemaVersion() + 1);
    }
}

void tst_StoreSchema::upgradeAddsMissingTablesAndColumns()
{
    StoreTestDatabase database;
    STORE_TEST_DATABASE(database, StoreTestDatabase::Start::Empty);
    {
        // The older program knows neither the door reader relation nor the user's email, so its
        // database lacks one table and one column.
        auto older = StoreEntityService::create(
            nullptr, olderModel(QStringLiteral("DoorReaderRelation"), QStringLiteral("User"), QStringLiteral("Email")));
        older->setConnection(database.data());
        // Plain SQL names just the columns this older schema has. The row has to survive the
        // upgrade and be readable as a User, for which entity_type is set.
        backend::SqlRunner::run(older->connections().database(),
                                QStringLiteral("INSERT INTO e_user (entity_type, display_name) VALUES (?, ?)"),
                                {int(db::EntityType::User), QStringLiteral("Kept")});
    }
    auto store = StoreEntityService::create();
    store->setConnection(database.data());
    // An added table is listed by its name, an added column as table.column.
    const QStringList added = store->schemaStatus().added;
    QVERIFY2(added.contains(QLatin1String("r_door_reader_relation")), qPrintable(added.join(',')));
    QVERIFY2(added.contains(QLatin1String("e_user.email")), qPrintable(added.join(',')));
    // Exactly the two missing parts: an upgrade that also touched something else would fail here.
    QCOMPARE(added.size(), 2);

    const auto users = store->getAll(db::EntityType::User, common::EntityQueryMethod::All);
    QCOMPARE(users.size(), 1);
    auto user = std::static_pointer_cast<db::User>(users.first());
    QCOMPARE(user->getDisplayName(), QStringLiteral("Kept"));
    // Writing the new field and reading it back shows that the added column works for a row that
    // is older than the column.
    user->setEmail(QStringLiteral("kept@example.org"));
    store->update(db::EntityType::User, user);
    QCOMPARE(std::static_pointer_cast<db::User>(
                 store->getById(db::EntityType::User, user->getId(), common::EntityQueryMethod::All))
                 ->getEmail(),
             QStringLiteral("kept@example.org"));
}

// A database from before departments kept history gains the two columns,
// empty: its departments and memberships stay as they were, current, and
// show in history windows.
void tst_StoreSchema::departmentsOfAnOlderDatabaseStayCurrent()
{
    StoreTestDatabase database;
    STORE_TEST_DATABASE(database, StoreTestDatabase::Start::Empty);
    int departmentId = 0;
    int userId = 0;
    {
        // Only Department loses its history here; all other entities and all relations are as in
        // the program's model.
        auto older = StoreEntityService::create(nullptr, olderModel({}, {}, {}, QStringLiteral("Department")));
        older->setConnection(database.data());
        QSqlDatabase db = older->connections().database();
        // The rows are inserted by SQL, so their ids are looked up by a distinctive value. It
        // gives 0 when there is no such row, which the id comparisons below would expose.
        const auto idOf = [&db](const QString& table, const QString& column, const QString& value) {
            QSqlQuery query = backend::SqlRunner::run(
                db, QStringLiteral("SELECT id FROM %1 WHERE %2 = ?").arg(table, column), {value});
            return query.next() ? query.value(0).toInt() : 0;
        };
        backend::SqlRunner::run(db, QStringLiteral("INSERT INTO e_department (entity_type, name) VALUES (?, ?)"),
                                {int(db::EntityType::Department), QStringLiteral("Workshop")});
        backend::SqlRunner::run(db, QStringLiteral("INSERT INTO e_user (entity_type, display_name) VALUES (?, ?)"),
                                {int(db::EntityType::User), QStringLiteral("Kept")});
        departmentId = idOf(QStringLiteral("e_department"), QStringLiteral("name"), QStringLiteral("Workshop"));
        userId = idOf(QStringLiteral("e_user"), QStringLiteral("display_name"), QStringLiteral("Kept"));
        // The order matters: first_id is the user and second_id the department.
        backend::SqlRunner::run(
            db, QStringLiteral("INSERT INTO r_department_user_relation (first_id, second_id) VALUES (?, ?)"),
            {userId, departmentId});
    }
    auto store = StoreEntityService::create();
    store->setConnection(database.data());
    QStringList added = store->schemaStatus().added;
    // Sorted so that the first and last entry are defined; with exactly two entries, checking
    // these covers both.
    added.sort();
    QCOMPARE(added.size(), 2);
    QVERIFY2(added.first().startsWith(QLatin1String("e_department.")), qPrintable(added.join(',')));
    QVERIFY2(added.last().startsWith(QLatin1String("e_department.")), qPrintable(added.join(',')));

    // Asks for current departments only: one whose new history columns are empty must still count
    // as current.
    const auto departments = store->getAll(db::EntityType::Department, common::EntityQueryMethod::Current);
    QCOMPARE(departments.size(), 1);
    const auto kept = std::static_pointer_cast<db::Department>(departments.first());
    QCOMPARE(kept->getId(), departmentId);
    QCOMPARE(kept->getName(), QStringLiteral("Workshop"));
    QVERIFY(!kept->getHistoricValidFrom().isValid());
    QVERIFY(!kept->getHistoricValidTo().isValid());
    // Takes a list of user ids and answers by id. In each pair, first is the entity at the other
    // end, here the department.
    const auto members =
        store->getRelationsOf(db::HandleType::DepartmentUserRelation_DepartmentHandle, {userId},
                              common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    QCOMPARE(members.value(userId).size(), 1);
    QCOMPARE(members.value(userId).first().first->getId(), departmentId);

    // None of them has a start, so each counts from the beginning: a history
    // window long before anything was stored still holds them.
    const QDateTime longAgo(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC);
    // Reduces pairs to the ids of the far end, so that each query can be compared with a plain
    // list.
    const auto far = [](const StoreEntityService::EntityRelationList& pairs) {
        QList<int> ids;
        for (const auto& pair : pairs)
            ids << pair.first->getId();
        return ids;
    };
    const auto user = store->getById(db::EntityType::User, userId, common::EntityQueryMethod::All);
    // The handle chooses the direction: DepartmentHandle leads from a user to departments,
    // UsersHandle from a department to its users. Both are asked, as either end could be filtered
    // by dates.
    const auto ofUser = db::DepartmentUserRelation::DepartmentHandle;
    const auto current = common::EntityQueryMethod::Current;
    QCOMPARE(far(store->getRelationAt(ofUser, user, longAgo, current)), QList<int>{departmentId});
    QCOMPARE(far(store->getRelationBetween(ofUser, user, longAgo, longAgo.addDays(1), current)),
             QList<int>{departmentId});
    QCOMPARE(far(store->getRelationAt(db::DepartmentUserRelation::UsersHandle, kept, longAgo, current)),
             QList<int>{userId});
    QCOMPARE(store->getAt(db::EntityType::Department, longAgo).size(), 1);
}

// Every profile showed its doors' alerts before the option: an upgrade from
// the first data model stores that, once; a choice made later stays.
void tst_StoreSchema::monitorProfilesOfTheFirstModelPinTheirAlerts()
{
    StoreTestDatabase database;
    STORE_TEST_DATABASE(database, StoreTestDatabase::Start::Empty);
    {
        // The 1 at the end makes this a database of the first data model. The missing column alone
        // would not say so, since the other upgrade tests keep the program's version.
        auto older = StoreEntityService::create(
            nullptr, olderModel({}, QStringLiteral("MonitorProfile"), QStringLiteral("PinnedAlerts"), {}, 1));
        older->setConnection(database.data());
        // Two profiles are needed: one will be changed later, the other shows what an untouched
        // profile keeps.
        for (const QString& name : {QStringLiteral("Lobby"), QStringLiteral("Yard")})
            backend::SqlRunner::run(older->connections().database(),
                                    QStringLiteral("INSERT INTO e_monitor_profile (entity_type, name) VALUES (?, ?)"),
                                    {int(db::EntityType::MonitorProfile), name});
    }
    // The same condition is used after the upgrade and after the second connection, so the counts
    // 2 and 1 can be compared directly.
    const common::Predicate pinning(common::Predicate::Equal, db::MonitorProfile::PinnedAlerts, true);
    auto store = StoreEntityService::create();
    store->setConnection(database.data());
    QCOMPARE(store->schemaStatus().added, QStringList{QStringLiteral("e_monitor_profile.pinned_alerts")});
    // The stored version has moved on from 1. That is what lets the next connection tell that this
    // upgrade is done.
    QCOMPARE(store->getCurrentSchemaVersion(), store->getLatestSchemaVersion());
    const auto profiles = store->getMany(db::EntityType::MonitorProfile, pinning, common::EntityQueryMethod::All);
    QCOMPARE(profiles.size(), 2);

    auto yard = std::static_pointer_cast<db::MonitorProfile>(
        store->getOne(db::EntityType::MonitorProfile,
                      common::Predicate(common::Predicate::Equal, db::MonitorProfile::Name, QStringLiteral("Yard")),
                      common::EntityQueryMethod::All));
    QVERIFY(yard);
    // Yard now differs from the value the upgrade stored. If the step ran again, the last query
    // would find 2 profiles instead of Lobby alone.
    yard->setPinnedAlerts(false);
    store->update(db::EntityType::MonitorProfile, yard);
    store.reset();
    auto again = StoreEntityService::create();
    again->setConnection(database.data());
    const auto pinned = again->getMany(db::EntityType::MonitorProfile, pinning, common::EntityQueryMethod::All);
    QCOMPARE(pinned.size(), 1);
    QCOMPARE(std::static_pointer_cast<db::MonitorProfile>(pinned.first())->getName(), QStringLiteral("Lobby"));
}

void tst_StoreSchema::upgradeAddsForeignKeysAndDropsOrphans()
{
    StoreTestDatabase database;
    STORE_TEST_DATABASE(database, StoreTestDatabase::Start::Empty);
    const auto handle = db::DepartmentUserRelation::UsersHandle;
    int departmentId = 0;
    int annId = 0;
    {
        auto store = StoreEntityService::create();
        store->setConnection(database.data());
        auto department = std::static_pointer_cast<db::Department>(store->create(db::EntityType::Department));
        auto ann = std::static_pointer_cast<db::User>(store->create(db::EntityType::User));
        // Both ends are persisted before they are linked, because the relation row refers to their
        // ids.
        store->persist(department->getType(), department);
        store->persist(ann->getType(), ann);
        store->linkRelation(handle, department, ann, std::make_shared<db::DepartmentUserRelation>());
        departmentId = department->getId();
        annId = ann->getId();
    }
    runRaw(database.data(), [&](QSqlDatabase& db) { stripForeignKeys(db, StoreTestDatabase::postgres()); });
    int lastRow = 0;
    // A second raw connection is opened on purpose: it reads the schema without the keys. Each of
    // the first two inserts into the member table breaks one end, a missing user and then a
    // missing department; the third breaks the card end of another relation.
    runRaw(database.data(), [&](QSqlDatabase& db) {
        const QString insert = QStringLiteral("INSERT INTO %1 (first_id, second_id) VALUES (?, ?)");
        const QString members = QStringLiteral("r_department_user_relation");
        backend::SqlRunner::run(db, insert.arg(members), {999999, departmentId});
        backend::SqlRunner::run(db, insert.arg(members), {annId, 888888});
        backend::SqlRunner::run(db, insert.arg(QStringLiteral("r_card_user_relation")), {annId, 777777});
        // Remembers the highest id while the orphans still exist. If Ann's row had 1 and the
        // orphans 2 and 3, this would be 3, although only row 1 survives the upgrade.
        QSqlQuery last = backend::SqlRunner::run(db, QStringLiteral("SELECT MAX(id) FROM r_department_user_relation"));
        lastRow = last.next() ? last.value(0).toInt() : 0;
    });

    // The expected warnings are announced before the store connects, since Qt Test checks messages
    // as they arrive and fails the test if an announced one never comes. Each names the table, the
    // column and a count of 1, so the three causes are reported apart.
    for (const QString& orphan : {QStringLiteral("r_department_user_relation whose first_id names no row of e_user"),
                                  QStringLiteral("r_department_user_relation whose second_id names no row of "
                                                 "e_department"),
                                  QStringLiteral("r_card_user_relation whose second_id names no row of e_card")})
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Removed 1 rows of ") + orphan));
    auto store = StoreEntityService::create();
    store->setConnection(database.data());
    // Ann's valid row is the one that stays; the cleanup must not empty the table.
    QCOMPARE(rowCount(*store, QStringLiteral("r_department_user_relation")), 1);
    QCOMPARE(rowCount(*store, QStringLiteral("r_card_user_relation")), 0);
    auto department = store->getById(db::EntityType::Department, departmentId, common::EntityQueryMethod::All);
    const auto members =
        store->getAllRelation(handle, department, common::RelationQueryMethod::All, common::EntityQueryMethod::All);
    QCOMPARE(members.size(), 1);
    QCOMPARE(members.first().first->getId(), annId);

    // The keys hold now, and removed rows' ids are not given again.
    auto gone = db::createEntity(db::EntityType::User, true, nullptr, 999999);
    QVERIFY_EXCEPTION_THROWN(
        store->linkRelation(handle, department, gone, std::make_shared<db::DepartmentUserRelation>()), APIException);
    auto bob = store->create(db::EntityType::User);
    store->persist(bob->getType(), bob);
    store->linkRelation(handle, department, bob, std::make_shared<db::DepartmentUserRelation>());
    const QSqlDatabase db = store->connections().database();
    QSqlQuery newest = backend::SqlRunner::run(db, QStringLiteral("SELECT MAX(id) FROM r_department_user_relation"));
    // Compared with the highest id before the cleanup, not after it: with the numbers above, a new
    // row with id 2 would reuse an orphan's id, so it must be 4 or more.
    QVERIFY(newest.next() && newest.value(0).toInt() > lastRow);
    if (!StoreTestDatabase::postgres()) {
        // In SQLite a table's indexes vanish when the table is dropped, so the count shows that
        // the relation table still has its two after gaining the keys.
        QSqlQuery indexes = backend::SqlRunner::run(
            db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = ?"),
            {QStringLiteral("r_department_user_relation")});
        QVERIFY(indexes.next() && indexes.value(0).toInt() == 2);
    }
    // A department removed by plain SQL takes its relation rows along.
    backend::SqlRunner::run(db, QStringLiteral("DELETE FROM e_department WHERE id = ?"), {departmentId});
    // Ann's and Bob's rows were both present, so the count falls from 2 to 0 by the delete of the
    // department alone. This also shows that the store's own connection enforces the keys.
    QCOMPARE(rowCount(*store, QStringLiteral("r_department_user_relation")), 0);

    // Another store finds nothing more to add after the upgrade.
    auto again = StoreEntityService::create();
    again->setConnection(database.data());
    QVERIFY(again->schemaStatus().added.isEmpty());
}

void tst_StoreSchema::connectionsPerThreadAndGeneration()
{
    StoreTestDatabase database;
    STORE_TEST_DATABASE(database, StoreTestDatabase::Start::Empty);
    // The provider is used on its own, without a store, so only the handling of connections is
    // tested and no schema is created.
    backend::ConnectionProvider provider;
    provider.setConnectionData(database.data());
    const QString first = provider.database().connectionName();
    // The name carries the address of the current thread as a number, which keeps the names of
    // threads living at the same time apart.
    QVERIFY(first.startsWith(QStringLiteral("vexa-%1-").arg(quintptr(QThread::currentThread()))));

    QString workerName;
    // Qt allows a connection to be used only in the thread that opened it, so the worker has to
    // get one of its own from the shared provider.
    QThread* worker = QThread::create([&] { workerName = provider.database().connectionName(); });
    worker->start();
    // Waiting at most 10 seconds also orders the accesses: workerName is written by the worker and
    // may be read here only after it has finished.
    QVERIFY(worker->wait(10000));
    QVERIFY(!workerName.isEmpty() && workerName != first);
    QVERIFY2(!QSqlDatabase::contains(workerName), "a finished thread's connection stays open");
    delete worker;

    provider.setConnectionData(database.data()); // another choice: a new generation
    // The data is the same as before, yet the name has to change: each call of setConnectionData
    // counts as a new choice. Once this thread has asked again, its former connection must be
    // gone.
    const QString second = provider.database().connectionName();
    QVERIFY(second != first);
    QVERIFY(!QSqlDatabase::contains(first));
}

// The test class is declared in a source file, not a header, so the moc output has to be included
// below it for Q_OBJECT to link.
QTEST_MAIN(tst_StoreSchema)
#include "tst_StoreSchema.moc"
