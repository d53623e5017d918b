// Saving data sets: values, ids, changed fields, sanitised fields,
// removals, relation changes, links to missing ends and all-or-nothing
// transactions; one field of many entities set alone.
#include "StoreTestDatabase.h"

#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/APBExceptionUserRulesRelation.h"
#include "sarvik/db/APBRuleExceptionGroup.h"
#include "sarvik/db/APBRuleExceptionUser.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/EntityJson.h"
#include "sarvik/db/HistoricEntity.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeCorrection.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>

using namespace sarvik;
using backend::StoreEntityService;
using common::APIException;
using common::DataSet;
using E = common::EntityQueryMethod;
using R = common::RelationQueryMethod;

namespace {

// Creates a new entity through the store and returns it as its own class. The cast holds because
// the type asked for is T's own. Until it is saved, the entity carries a temporary negative id.
template <typename T>
std::shared_ptr<T> make(StoreEntityService& store)
{
    return std::static_pointer_cast<T>(store.create(T::type));
}

// Puts the entity into the set as one to insert. The tag is followed by the type name, so entities
// of different types go into separate groups of the same set.
void addCreated(DataSet& set, const std::shared_ptr<db::Entity>& entity)
{
    set.addEntities({entity}, DataSet::createdTag + entity->getTypeName());
}

// Runs the SQL past the entity layer, so closed rows are counted like current ones. Gives -1 when
// there is no result row, which a COUNT(*) can never equal.
int count(StoreEntityService& store, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query = backend::SqlRunner::run(store.connections().database(), sql, values);
    return query.next() ? query.value(0).toInt() : -1;
}

// Builds the nested value from JSON that mixes text, a number and a time of day, so the round trip
// covers a value that does not fit a plain column type.
QVariant complexFilter()
{
    const auto value = db::EntityJson::complexFromJson(
        QStringLiteral("sarvik::db::SavedFilterFilter"),
        R"({"pageType":"Events","dateSelection":{"relativeDateSelection":3,"selectedTimeFrom":"07:30:00.000"}})");
    return QVariant::fromValue(value);
}

} // namespace

// Each test saves through the store and then checks the outcome on several levels: the objects in
// memory, the entities read back, the raw rows counted by SQL, and the signals sent. The failure
// tests put good and bad changes into one save and expect no trace of either. Each test starts on
// an empty database.
class tst_StorePersist : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void newEntitiesGetIdsAndRelationsFollow();
    void updatesOnlyChangedFields();
    void sanitisedFieldsAreNotOverwritten_data();
    void sanitisedFieldsAreNotOverwritten();
    void passwordsAreStoredHashed_data();
    void passwordsAreStoredHashed();
    void removal_data();
    void removal();
    void relationChanges();
    void linkToMissingEndIsRefused_data();
    void linkToMissingEndIsRefused();
    void endRemovedByAnotherWorkstation();
    void endOfAnotherClassIsRefused();
    void failureRollsBackEverything_data();
    void failureRollsBackEverything();
    void outerRollbackDiscardsSave();
    void aFieldIsSetAloneOnCurrentEntities();
    void aFieldThatIsNoValueOfTheTypeIsRefused_data();
    void aFieldThatIsNoValueOfTheTypeIsRefused();

private:
    std::unique_ptr<StoreTestDatabase> database;
    // Handed to the store when it is created, so that a test can subscribe to the changes that the
    // store reports.
    std::shared_ptr<backend::EntitySignalHub> hub;
    std::shared_ptr<StoreEntityService> store;
};

void tst_StorePersist::init()
{
    database = std::make_unique<StoreTestDatabase>();
    STORE_TEST_DATABASE(*database);
    // Lowers the cost of each password hash, which would otherwise slow down the tests that save
    // passwords.
    backend::PasswordHasher::setIterationsForTesting(1000);
    hub = std::make_shared<backend::EntitySignalHub>();
    store = StoreEntityService::create(hub);
    store->setConnection(database->data());
}

void tst_StorePersist::cleanup()
{
    // The store goes before the hub it reports to and the database it is connected to.
    store.reset();
    hub.reset();
    database.reset();
}

void tst_StorePersist::valuesRoundTrip_data()
{
    QTest::addColumn<db::EntityType>("type");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QVariant>("value");
    const auto user = db::EntityType::User;
    // Covers what careless quoting or encoding would lose: both kinds of quotes, a letter outside
    // ASCII, a character that takes two UTF-16 units, and the marker that starts an SQL comment.
    QTest::newRow("text with quotes") << user << db::User::DisplayName.getIndex()
                                      << QVariant(QStringLiteral("O'Brien \"\u03a9\" \U0001F600 --"));
    QTest::newRow("empty text stays empty, not null")
        << user << db::User::Email.getIndex() << QVariant(QStringLiteral(""));
    QTest::newRow("int") << user << db::User::UserId.getIndex() << QVariant(-123456);
    QTest::newRow("bool true") << user << db::User::IsGuest.getIndex() << QVariant(true);
    // The field is true by default, so a false that was dropped on the way would come back as true
    // and be noticed.
    QTest::newRow("bool false against a true default") << user << db::User::IsActive.getIndex() << QVariant(false);
    QTest::newRow("enum") << user << db::User::Gender.getIndex() << QVariant(int(db::UserGender::Female));
    // A leap day close to midnight with 123 ms: a lost fraction or a shift by a time zone would
    // change the value.
    QTest::newRow("date-time to the millisecond")
        << user << db::User::ValidFrom.getIndex()
        << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123), Qt::UTC));
    QTest::newRow("null date-time") << user << db::User::ValidTo.getIndex() << QVariant(QDateTime());
    QTest::newRow("date") << user << db::User::BirthDay.getIndex() << QVariant(QDate(1999, 12, 31));
    // The slot is taken from the base class Timeline but used on an AccessTimeline, so inherited
    // fields must keep their slot in the derived class.
    QTest::newRow("time") << db::EntityType::AccessTimeline << db::Timeline::StartTime.getIndex()
                          << QVariant(QTime(7, 30, 15, 250));
    QTest::newRow("field of a derived class")
        << db::EntityType::AccessTimeline << db::AccessTimeline::Condition.getIndex() << QVariant(2);
    QTest::newRow("last modified of a correction, to the millisecond")
        << db::EntityType::WorktimeCorrection << db::WorktimeCorrection::LastModified.getIndex()
        << QVariant(QDateTime(QDate(2028, 2, 29), QTime(6, 0, 1, 7), Qt::UTC));
    QTest::newRow("complex value") << db::EntityType::SavedFilter << db::SavedFilter::Filter.getIndex()
                                   << complexFilter();
}

void tst_StorePersist::valuesRoundTrip()
{
    QFETCH(db::EntityType, type);
    QFETCH(int, slot);
    QFETCH(QVariant, value);
    auto entity = store->create(type);
    // Loads the value without marking the field as changed. A new entity must therefore be stored
    // whole, not just by its marked fields.
    entity->loadFieldValue(slot, value);
    auto set = std::make_shared<DataSet>();
    addCreated(*set, entity);
    store->persistDataSet(set);

    // The save has replaced the temporary id in this same object, so getId() now gives the stored
    // one.
    const auto stored = store->getById(type, entity->getId(), E::All);
    QVERIFY(stored);
    QVERIFY2(db::EntityFieldStore::variantsEqual(stored->fieldValueAt(slot), value),
             qPrintable(stored->fieldValueAt(slot).toString() + QStringLiteral(" != ") + value.toString()));
    // Only the null date-time gets here. The query names the user's valid_to column, so a null
    // case for another field would need a query of its own.
    if (value.userType() == QMetaType::QDateTime && !value.toDateTime().isValid()) {
        // A null date-time is NULL, so that "is null" finds it.
        QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM e_user WHERE valid_to IS NULL AND id = ?"),
                       {entity->getId()}),
                 1);
    }
}

void tst_StorePersist::newEntitiesGetIdsAndRelationsFollow()
{
    auto department = make<db::Department>(*store);
    department->setName(QStringLiteral("R&D"));
    auto user = make<db::User>(*store);
    user->setDisplayName(QStringLiteral("Ann"));
    auto card = make<db::Card>(*store);
    card->setNumber(QStringLiteral("4711"));
    // Kept aside because the save overwrites the id in the object, while the handlers and the
    // returned map still refer to the temporary one.
    const int tempUser = user->getId();
    QVERIFY(tempUser < 0);

    auto set = std::make_shared<DataSet>();
    for (const auto& entity : std::initializer_list<std::shared_ptr<db::Entity>>{department, user, card})
        addCreated(*set, entity);
    // The links are made with temporary ids, the user as first end and the card or department as
    // second. The save must put the stored ids in their place, which is only possible once the
    // entities have theirs.
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), user->getId(), department->getId()),
         common::RelationWithKeys(std::make_shared<db::CardUserRelation>(), user->getId(), card->getId())},
        DataSet::createdTag);
    // The persisting handler is given the ids as they are before the writing; the persisted
    // handler is given a map from each temporary id to the stored one.
    QMap<db::EntityType, QList<int>> persisting;
    QMap<db::EntityType, QMap<int, int>> persisted;
    set->addPersistingHandler([&](DataSet&, const QMap<db::EntityType, QList<int>>& ids) { persisting = ids; });
    set->addPersistedHandler([&](DataSet&, const QMap<db::EntityType, QMap<int, int>>& ids) { persisted = ids; });

    const auto ids = store->persistDataSet(set);
    QVERIFY(user->getId() > 0 && department->getId() > 0 && card->getId() > 0);
    QVERIFY(user->isPersistent() && !user->hasDirtyFields());
    // Still the temporary id, which shows that this handler ran before the ids were assigned.
    QCOMPARE(persisting.value(db::EntityType::User), QList<int>{tempUser});
    // The handler and the caller of persistDataSet must get the same map.
    QCOMPARE(persisted, ids);
    QCOMPARE(ids.value(db::EntityType::User).value(tempUser), user->getId());

    // The two links are read from opposite ends, the users of a department and the cards of a
    // user, so both ends must hold stored ids.
    const auto members = store->getAllRelation(db::DepartmentUserRelation::UsersHandle, department, R::All, E::All);
    QCOMPARE(members.size(), 1);
    QCOMPARE(members.first().first->getId(), user->getId());
    const auto cards = store->getAllRelation(db::CardUserRelation::CardsHandle, user, R::All, E::All);
    QCOMPARE(cards.size(), 1);
    QCOMPARE(std::static_pointer_cast<db::Card>(cards.first().first)->getNumber(), QStringLiteral("4711"));
    QVERIFY(cards.first().first->isServiceSet());
}

void tst_StorePersist::updatesOnlyChangedFields()
{
    auto user = make<db::User>(*store);
    user->setDisplayName(QStringLiteral("Original"));
    store->persist(db::EntityType::User, user);

    // Two editors changed different fields of the same user.
    auto first = std::static_pointer_cast<db::User>(store->getById(db::EntityType::User, user->getId(), E::All));
    // Both copies are loaded before either is saved, so the second still holds the old display
    // name.
    auto second = std::static_pointer_cast<db::User>(store->getById(db::EntityType::User, user->getId(), E::All));
    first->setDisplayName(QStringLiteral("Renamed"));
    second->setEmail(QStringLiteral("new@example.org"));
    store->update(db::EntityType::User, first);
    // The second copy has only its email marked. Were all its fields written, "Original" would
    // replace "Renamed", and the first editor's change would be lost.
    store->update(db::EntityType::User, second);
    auto stored = std::static_pointer_cast<db::User>(store->getById(db::EntityType::User, user->getId(), E::All));
    QCOMPARE(stored->getDisplayName(), QStringLiteral("Renamed"));
    QCOMPARE(stored->getEmail(), QStringLiteral("new@example.org"));

    // Nothing marked: every field is written.
    auto clean = std::static_pointer_cast<db::User>(store->getById(db::EntityType::User, user->getId(), E::All));
    // Unlike the setters, loadFieldValue leaves the field unmarked, which the check of
    // hasDirtyFields below confirms.
    clean->loadFieldValue(db::User::DisplayName.getIndex(), QStringLiteral("Whole"));
    clean->loadFieldValue(db::User::Email.getIndex(), QStringLiteral(""));
    QVERIFY(!clean->hasDirtyFields());
    store->update(db::EntityType::User, clean);
    stored = std::static_pointer_cast<db::User>(store->getById(db::EntityType::User, user->getId(), E::All));
    QCOMPARE(stored->getDisplayName(), QStringLiteral("Whole"));
    // The filled email has become empty, so an entity with nothing marked is not treated as having
    // nothing to save.
    QCOMPARE(stored->getEmail(), QStringLiteral(""));
}

void tst_StorePersist::sanitisedFieldsAreNotOverwritten_data()
{
    QTest::addColumn<db::EntityType>("type");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("value");
    QTest::newRow("user PIN") << db::EntityType::User << db::User::Pin.getIndex() << QStringLiteral("1234");
    QTest::newRow("card number") << db::EntityType::Card << db::Card::Number.getIndex() << QStringLiteral("99887766");
    // The value is given as a finished hash, which is stored as it stands. A value hashed during
    // the save could not be compared with the one given.
    QTest::newRow("operator password") << db::EntityType::Administrator << 4
                                       << backend::PasswordHasher::hash(QStringLiteral("secret"));
}

void tst_StorePersist::sanitisedFieldsAreNotOverwritten()
{
    QFETCH(db::EntityType, type);
    QFETCH(int, slot);
    QFETCH(QString, value);
    auto entity = store->create(type);
    // The first save stores the real value, which the later save must leave alone.
    entity->loadFieldValue(slot, value);
    store->persist(type, entity);

    // Served with the field emptied, changed elsewhere, saved back.
    auto served = store->getById(type, entity->getId(), E::All);
    served->loadFieldValue(slot, QStringLiteral(""));
    // Marks the emptied field as changed, the hardest case: the store must pass over the empty
    // value even though the caller says it is new. It follows that saving an empty value does not
    // clear these fields.
    served->setFieldDirty(slot, true);
    store->update(type, served);
    // Read back from the database, since the object that was served still holds the empty text.
    QCOMPARE(store->getById(type, entity->getId(), E::All)->fieldValueAt(slot).toString(), value);
}

void tst_StorePersist::passwordsAreStoredHashed_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("client pre-hash") << backend::PasswordHasher::preHash(QStringLiteral("secret")) << true;
    // The digest is accepted in either letter case, and the password must still verify afterwards.
    QTest::newRow("upper-case pre-hash") << backend::PasswordHasher::preHash(QStringLiteral("secret")).toUpper()
                                         << true;
    QTest::newRow("already hashed") << backend::PasswordHasher::hash(QStringLiteral("secret")) << true;
    // Unhashed text is refused rather than hashed on the caller's behalf, so a client that forgets
    // the pre-hash finds out at once.
    QTest::newRow("plain text") << QStringLiteral("secret") << false;
}

void tst_StorePersist::passwordsAreStoredHashed()
{
    QFETCH(QString, given);
    QFETCH(bool, accepted);
    auto user = make<db::User>(*store);
    user->setDisplayName(QStringLiteral("Pat"));
    user->setPasswordHash(given);
    try {
        store->persist(db::EntityType::User, user);
        // Reached only when the save went through, so input that should have been refused fails
        // the test here.
        QVERIFY(accepted);
    } catch (const APIException& e) {
        QVERIFY(!accepted);
        QCOMPARE(e.getCode(), APIException::InvalidData);
        QVERIFY(!e.getInfo().contains(given)); // never echoed
        // The refusal must leave no user behind, not even one without a password.
        QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM e_user")), 0);
        return;
    }
    // Reads the column itself, because the check is about the text in the database and not about
    // what the entity shows.
    QSqlQuery query =
        backend::SqlRunner::run(store->connections().database(),
                                QStringLiteral("SELECT password_hash FROM e_user WHERE id = ?"), {user->getId()});
    QVERIFY(query.next());
    const QString stored = query.value(0).toString();
    QVERIFY2(stored.startsWith(QLatin1String("pbkdf2-sha256$")), qPrintable(stored));
    // Verified with the plain password for all accepted inputs, so a pre-hash and a finished hash
    // of the same password must lead to the same login.
    QVERIFY(backend::PasswordHasher::verify(QStringLiteral("secret"), stored));
    QCOMPARE(user->getPasswordHash(), stored); // the object holds what was stored
}

void tst_StorePersist::removal_data()
{
    // The last three columns tell closing from deleting: userRows counts table rows, currentUsers
    // only those still valid. A closed user gives 1 and 0, a deleted one 0 and 0.
    QTest::addColumn<bool>("removeUser");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("userRows");
    QTest::addColumn<int>("currentUsers");
    QTest::addColumn<int>("relationRows");
    QTest::newRow("historic user is closed") << true << false << 1 << 0 << 1;
    QTest::newRow("historic user removed by force, with its relations") << true << true << 0 << 0 << 0;
    // The user is not touched here, so it stays stored and current. The link row stays too,
    // although its department is closed.
    QTest::newRow("historic department is closed, its relations kept") << false << false << 1 << 1 << 1;
}

void tst_StorePersist::removal()
{
    QFETCH(bool, removeUser);
    QFETCH(bool, force);
    QFETCH(int, userRows);
    QFETCH(int, currentUsers);
    QFETCH(int, relationRows);
    auto department = make<db::Department>(*store);
    auto user = make<db::User>(*store);
    auto set = std::make_shared<DataSet>();
    addCreated(*set, department);
    addCreated(*set, user);
    // The link is saved together with its ends, so there is a relation row that the removal can
    // keep or delete.
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), user->getId(), department->getId())},
        DataSet::createdTag);
    store->persistDataSet(set);

    // Attached after the setup and to the removed type only, so what it counts comes from the one
    // removal below.
    QSignalSpy removed(store->removedSignal(removeUser ? db::EntityType::User : db::EntityType::Department).get(),
                       &common::IDSignalProxy::directSignal);
    // Held as the base class, so that the calls and checks below serve both types.
    const std::shared_ptr<db::Entity> target = removeUser ? std::shared_ptr<db::Entity>(user) : department;
    if (force)
        store->forceRemove(target->getType(), target);
    else
        store->remove(target->getType(), target);

    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM e_user")), userRows);
    QCOMPARE(store->getCount(db::EntityType::User, common::ConstantPredicate::All, E::Current), currentUsers);
    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM r_department_user_relation")), relationRows);
    // One signal with one id is expected whether the row was closed or deleted.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().first().value<QList<int>>(), QList<int>{target->getId()});
    // The object passed in is marked as well, so code that still holds it can tell that it is
    // gone.
    QVERIFY(target->isRemoved());
}

void tst_StorePersist::relationChanges()
{
    auto department = make<db::Department>(*store);
    auto ann = make<db::User>(*store);
    auto bob = make<db::User>(*store);
    for (const auto& e : std::initializer_list<std::shared_ptr<db::Entity>>{department, ann, bob})
        store->persist(e->getType(), e);
    const auto handle = db::DepartmentUserRelation::UsersHandle;
    // Lists the user ids linked to the department. The method chooses between current and all
    // links, while the users themselves are always taken in any state, so a missing id means a
    // missing link.
    const auto members = [&](R method) {
        QList<int> ids;
        for (const auto& pair : store->getAllRelation(handle, department, method, E::All))
            ids << pair.first->getId();
        return ids;
    };

    auto relation = std::make_shared<db::DepartmentUserRelation>();
    relation->setValidFrom(QDate(2024, 1, 1));
    store->linkRelation(handle, department, ann, relation);
    QCOMPARE(members(R::All), QList<int>{ann->getId()});

    // Moved in place to another user, with a changed attribute.
    auto moved = std::make_shared<db::DepartmentUserRelation>(*relation);
    moved->setValidFrom(QDate(2024, 6, 1));
    store->relinkRelation(handle, department, ann, bob, relation, moved);
    // Asked for all links, not just current ones: the first user is gone altogether, so the move
    // left no closed link behind.
    QCOMPARE(members(R::All), QList<int>{bob->getId()});
    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM r_department_user_relation")), 1);

    // A historic relation is closed, not deleted.
    store->unlinkRelation(handle, department, bob, moved, false, true, QDateTime());
    // The link no longer counts as current but is still found among all links, which separates
    // closing from deleting.
    QCOMPARE(members(R::Current), QList<int>{});
    QCOMPARE(members(R::All), QList<int>{bob->getId()});
    const auto closed = store->getAllRelation(handle, department, R::All, E::All).first().second;
    // The unlink was given a null date-time, yet the closed link has a valid end, so the store
    // supplies one itself.
    QVERIFY(std::static_pointer_cast<db::DepartmentUserRelation>(closed)->getHistoricValidTo().isValid());

    // The two lists are matched by position, so the department is repeated for each user. The null
    // relations show that the caller need not supply a relation object.
    store->linkAll(handle, {department, department}, {{ann, nullptr}, {bob, nullptr}});
    QCOMPARE(members(R::Current).size(), 2);
    store->clearRelation(handle, department);
    QCOMPARE(members(R::Current), QList<int>{});
    // One link closed by the earlier unlink plus the two closed by clearRelation make 3; clearing
    // deletes none of them.
    QCOMPARE(members(R::All).size(), 3);
}

void tst_StorePersist::linkToMissingEndIsRefused_data()
{
    QTest::addColumn<bool>("userMissing"); // else the department is
    QTest::addColumn<bool>("moved"); // a stored link moved, else a new one
    // The part of the message that names the faulty end. The comma after the id is included, so a
    // longer number starting with the same digits would not match.
    QTest::addColumn<QString>("end");
    QTest::newRow("new link, missing first end") << true << false << QStringLiteral("first end, User 999999,");
    QTest::newRow("new link, missing second end") << false << false << QStringLiteral("second end, Department 999999,");
    QTest::newRow("moved link, missing first end") << true << true << QStringLiteral("first end, User 999999,");
}

void tst_StorePersist::linkToMissingEndIsRefused()
{
    QFETCH(bool, userMissing);
    QFETCH(bool, moved);
    QFETCH(QString, end);
    auto department = make<db::Department>(*store);
    auto ann = make<db::User>(*store);
    store->persist(department->getType(), department);
    store->persist(ann->getType(), ann);
    auto relation = std::make_shared<db::DepartmentUserRelation>();
    if (moved)
        store->linkRelation(db::DepartmentUserRelation::UsersHandle, department, ann, relation);

    // Far above any id that a fresh database has given out in this test.
    const int missing = 999999;
    // Just one end is wrong in each case. With the user missing the ends are 999999 and the real
    // department; otherwise they are the real user and 999999.
    common::RelationWithKeys record(std::make_shared<db::DepartmentUserRelation>(),
                                    userMissing ? missing : ann->getId(), userMissing ? department->getId() : missing);
    auto set = std::make_shared<DataSet>();
    // The old ends tell the store which stored link is to be moved.
    if (moved)
        record.setOldRelation(common::RelationWithKeys(relation, ann->getId(), department->getId()));
    set->addRelations({record}, moved ? DataSet::updatedTag : DataSet::createdTag);
    // A valid new user in the same set, there to show that the refused link takes the rest of the
    // save down with it.
    auto bob = make<db::User>(*store);
    addCreated(*set, bob);
    try {
        store->persistDataSet(set);
        QFAIL("a link to a missing end was stored");
    } catch (const APIException& e) {
        QCOMPARE(e.getCode(), APIException::InvalidData);
        QVERIFY2(e.getInfo().contains(QLatin1String("DepartmentUserRelation")) && e.getInfo().contains(end),
                 qPrintable(e.getInfo()));
    }
    // Only the user stored during the setup is left; the one from the failed set is not.
    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM e_user")), 1);
    // The object is back on its temporary id, so it can go into another save as a new entity.
    QVERIFY(bob->getId() < 0);
    // A moved link must still hang on its original user. The count over the whole table that
    // follows rules out a second row under the missing id.
    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM r_department_user_relation WHERE first_id = ?"),
                   {ann->getId()}),
             moved ? 1 : 0);
    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM r_department_user_relation")), moved ? 1 : 0);
}

// Another workstation removes the user for good between loading it and
// saving a link to it.
void tst_StorePersist::endRemovedByAnotherWorkstation()
{
    auto ann = make<db::User>(*store);
    store->persist(ann->getType(), ann);
    // This copy goes stale when the other store deletes the user, but its id still looks like that
    // of a stored one.
    const auto loaded = store->getById(db::EntityType::User, ann->getId(), E::All);
    QVERIFY(loaded);

    auto other = StoreEntityService::create();
    other->setConnection(database->data());
    // Makes sure that the second store really has a connection of its own; on a shared one this
    // would not stand for another workstation.
    QVERIFY(other->connections().database().connectionName() != store->connections().database().connectionName());
    // By force, because an ordinary removal only closes a historic user and would leave a row for
    // the link to point to.
    other->forceRemove(db::EntityType::User, other->getById(db::EntityType::User, ann->getId(), E::All));
    QCOMPARE(count(*other, QStringLiteral("SELECT COUNT(*) FROM e_user")), 0);

    auto card = make<db::Card>(*store);
    auto set = std::make_shared<DataSet>();
    addCreated(*set, card);
    // The user's id is a stored one and the card's a temporary one. Only the first end is wrong,
    // so the card must first be saved and then be undone with the rest.
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::CardUserRelation>(), loaded->getId(), card->getId())},
        DataSet::createdTag);
    try {
        store->persistDataSet(set);
        QFAIL("a link to a user removed elsewhere was stored");
    } catch (const APIException& e) {
        QVERIFY2(e.getInfo().contains(
                     QStringLiteral("CardUserRelation cannot be stored: its first end, User %1,").arg(loaded->getId())),
                 qPrintable(e.getInfo()));
    }
    // The new card is rolled back along with its link and has its temporary id again.
    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM e_card")), 0);
    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM r_card_user_relation")), 0);
    QVERIFY(card->getId() < 0);
}

// Both rule classes share one table, where the key finds either.
void tst_StorePersist::endOfAnotherClassIsRefused()
{
    auto groupRule = make<db::APBRuleExceptionGroup>(*store);
    auto userRule = make<db::APBRuleExceptionUser>(*store);
    auto ann = make<db::User>(*store);
    for (const auto& e : std::initializer_list<std::shared_ptr<db::Entity>>{groupRule, userRule, ann})
        store->persist(e->getType(), e);
    // Saves a single link with the given rule as first end, so that the refused and the accepted
    // attempt differ in nothing but the rule.
    const auto link = [&](int ruleId) {
        auto set = std::make_shared<DataSet>();
        set->addRelations(
            {common::RelationWithKeys(std::make_shared<db::APBExceptionUserRulesRelation>(), ruleId, ann->getId())},
            DataSet::createdTag);
        store->persistDataSet(set);
    };
    // The table name comes from the store's own mapping, so the test does not depend on how the
    // name is formed.
    const QString table = QStringLiteral("SELECT COUNT(*) FROM %1")
                              .arg(store->mapping().relationTable(int(db::APBExceptionUserRulesRelation::type))->name);
    try {
        // The group rule does exist in the shared table, so looking up the key alone would accept
        // it. The store has to compare the class as well.
        link(groupRule->getId());
        QFAIL("a link to a rule of another class was stored");
    } catch (const APIException& e) {
        QVERIFY2(e.getInfo().contains(QStringLiteral("APBExceptionUserRulesRelation cannot be stored: its first end, "
                                                     "APBRuleExceptionUser %1,")
                                          .arg(groupRule->getId())),
                 qPrintable(e.getInfo()));
    }
    QCOMPARE(count(*store, table), 0);
    // The same call with a rule of the right class goes through, which shows that the class was
    // the reason for the refusal.
    link(userRule->getId());
    QCOMPARE(count(*store, table), 1);
}

void tst_StorePersist::failureRollsBackEverything_data()
{
    QTest::addColumn<bool>("outer");
    QTest::newRow("own transaction") << false;
    // Only the save's savepoint is rolled back; the outer transaction keeps its row.
    QTest::newRow("inside an outer transaction") << true;
}

void tst_StorePersist::failureRollsBackEverything()
{
    QFETCH(bool, outer);
    // Watches the store's own signal, while the subscription below watches the hub. Neither may
    // report users that were rolled back.
    QSignalSpy persistedSignal(store->persistedSignal(db::EntityType::User).get(),
                               &common::IDSignalProxy::directSignal);
    // Atomic because the hub may deliver after the save has returned, which is why
    // waitUntilDelivered precedes each reading.
    std::atomic<int> delivered{0};
    const QUuid token = QUuid::createUuid();
    // The callback refers to the local counter, so the subscription is ended before the function
    // returns.
    hub->subscribeEntities(token, {db::EntityType::User}, common::ConstantPredicate::All,
                           backend::EntitySignalHub::Persisted, [&](int, db::EntityType, const auto&) { ++delivered; });
    auto set = std::make_shared<DataSet>();
    QList<std::shared_ptr<db::User>> users;
    for (int i = 0; i < 100; ++i) {
        users << make<db::User>(*store);
        addCreated(*set, users.last());
    }
    // Stored once, gone since: its update fails after the inserts.
    auto vanished = db::createEntity(db::EntityType::User, true, nullptr, 999999);
    std::static_pointer_cast<db::User>(vanished)->setDisplayName(QStringLiteral("gone"));
    set->addEntities({vanished}, DataSet::updatedTag + vanished->getTypeName());
    bool persistedHandler = false;
    set->addPersistedHandler([&](DataSet&, const auto&) { persistedHandler = true; });

    // The number of users that outlast the failure: the one stored by the outer transaction, or
    // none. The same number is expected for rows, hub deliveries and signals.
    const int kept = outer ? 1 : 0;
    if (outer) {
        store->begin();
        // This user is saved before the failing set but in the same outer transaction, so rolling
        // back too much would lose it.
        store->persist(db::EntityType::User, make<db::User>(*store));
    }
    QVERIFY_EXCEPTION_THROWN(store->persistDataSet(set), APIException);
    // The outer transaction must still be able to commit after a save inside it has failed.
    if (outer)
        store->commit();
    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM e_user")), kept);
    // All 100 users go back to temporary ids and count as unsaved, though their inserts had run
    // before the update failed. Without this, saving them again would be taken for updates of rows
    // that do not exist.
    for (const auto& user : users)
        QVERIFY(user->getId() < 0 && !user->isPersistent());
    QVERIFY(!persistedHandler);
    // Without the wait, a late report of a rolled-back user would arrive after the count and go
    // unnoticed.
    QVERIFY(hub->waitUntilDelivered(5000));
    QCOMPARE(delivered.load(), kept);
    QCOMPARE(persistedSignal.count(), kept);
    // The store stays usable.
    store->persist(db::EntityType::User, users.first());
    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM e_user")), kept + 1);
    QVERIFY(hub->waitUntilDelivered(5000));
    // Exactly one more delivery, for the user just saved. Had the hub kept reports of the failed
    // save, they would show up here.
    QCOMPARE(delivered.load(), kept + 1);
    hub->unsubscribe(token);
}

void tst_StorePersist::outerRollbackDiscardsSave()
{
    QSignalSpy persistedSignal(store->persistedSignal(db::EntityType::User).get(),
                               &common::IDSignalProxy::directSignal);
    auto user = make<db::User>(*store);
    store->begin();
    store->persist(db::EntityType::User, user);
    store->rollback();
    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM e_user")), 0);
    // The save itself succeeded, so the new id has to be taken back when the outer transaction
    // rolls back. The same object is then saved again below.
    QVERIFY(user->getId() < 0);
    // No signal for a save that was discarded later, since listeners would look for a row that is
    // not there.
    QCOMPARE(persistedSignal.count(), 0);

    store->begin();
    store->persist(db::EntityType::User, user);
    QCOMPARE(persistedSignal.count(), 0); // only once the outer transaction commits
    // A failed save inside undoes only itself; the outer transaction goes on.
    auto plain = make<db::User>(*store);
    // Neither a pre-hash nor a finished hash, so the save is refused. This serves as a simple way
    // to make an inner save fail.
    plain->setPasswordHash(QStringLiteral("not a digest"));
    QVERIFY_EXCEPTION_THROWN(store->persist(db::EntityType::User, plain), APIException);
    store->commit();
    // One signal, for the first user only: it was held back until the commit, and the failed save
    // added none.
    QCOMPARE(persistedSignal.count(), 1);
    QVERIFY(user->getId() > 0);
    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM e_user")), 1);
}

QTEST_MAIN(tst_StorePersist)
#include "tst_StorePersist.moc"

// Only that column of the current rows, in place: no history row, the other
// fields as they were; closed, unknown and empty-valued ids are passed over.
void tst_StorePersist::aFieldIsSetAloneOnCurrentEntities()
{
    // The order matters, because the checks below go by position: 0 and 1 are to be changed, 2 is
    // closed first, and 3 is given an empty value.
    QList<std::shared_ptr<db::ACU>> acus;
    auto set = std::make_shared<DataSet>();
    for (const QString& name : QStringList{"North", "South", "Closed", "Blank"}) {
        auto acu = make<db::ACU>(*store);
        acu->setName(name);
        acu->setSerial(QStringLiteral("M2-") + name);
        // Stored as given here, unlike a user's password, so the plain words can be compared
        // directly further down.
        acu->setPasswordHash(QStringLiteral("old"));
        addCreated(*set, acu);
        acus << acu;
    }
    store->persistDataSet(set);
    store->remove(db::EntityType::ACU, acus.at(2));
    // Counted after the removal, so that a history row added by the update would show as a
    // difference.
    const int rows = count(*store, QStringLiteral("SELECT COUNT(*) FROM e_acu"));
    // Attached after the setup, so it only sees the signals of updateField.
    QSignalSpy updated(store->updatedSignal(db::EntityType::ACU).get(), &common::IDSignalProxy::directSignal);

    // Five ids, of which two can be written: the others belong to a closed entity, come with an
    // empty value, or are not stored. None of these is an error, and the returned list tells the
    // caller which ids were really set.
    const QList<int> stored = store->updateField(db::EntityType::ACU, db::ACU::PasswordHash,
                                                 {{acus.at(0)->getId(), QStringLiteral("one")},
                                                  {acus.at(1)->getId(), QStringLiteral("two")},
                                                  {acus.at(2)->getId(), QStringLiteral("late")},
                                                  {acus.at(3)->getId(), QString()},
                                                  {99999, QStringLiteral("none")}});
    const QList<int> expected{acus.at(0)->getId(), acus.at(1)->getId()};
    QCOMPARE(stored, expected);
    QCOMPARE(count(*store, QStringLiteral("SELECT COUNT(*) FROM e_acu")), rows);
    const QStringList hashes{"one", "two", "old", "old"};
    for (int i = 0; i < acus.size(); ++i) {
        // Fetched in any state, because the closed entity must be checked as well: its value is
        // still "old".
        const auto stored =
            std::static_pointer_cast<db::ACU>(store->getById(db::EntityType::ACU, acus.at(i)->getId(), E::All));
        QCOMPARE(stored->getPasswordHash(), hashes.at(i));
        QCOMPARE(stored->getName(), acus.at(i)->getName());
        QCOMPARE(stored->getSerial(), acus.at(i)->getSerial());
    }
    // Four were created and one was closed, leaving 3, so setting the field neither closed nor
    // reopened any of them.
    QCOMPARE(store->getCount(db::EntityType::ACU, common::ConstantPredicate::All, E::Current), 3);
    // One signal covers the whole call and carries just the ids that were written, not all those
    // passed in.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.first().first().value<QList<int>>(), expected);
}

void tst_StorePersist::aFieldThatIsNoValueOfTheTypeIsRefused_data()
{
    // The position in the fields array of the test function, which must keep the same order as
    // these rows.
    QTest::addColumn<int>("field");
    QTest::newRow("another type's field") << 0;
    QTest::newRow("the id") << 1;
    QTest::newRow("a validity bound") << 2;
}

void tst_StorePersist::aFieldThatIsNoValueOfTheTypeIsRefused()
{
    QFETCH(int, field);
    // Three kinds of refusal: a field that belongs to another type, the key itself, and the end of
    // validity, which is for closing an entity and not a plain value.
    const common::Field fields[] = {db::User::DisplayName, db::Entity::Id, db::HistoricEntity::HistoricValidTo};
    auto acu = make<db::ACU>(*store);
    acu->setName(QStringLiteral("North"));
    store->persist(db::EntityType::ACU, acu);
    try {
        store->updateField(db::EntityType::ACU, fields[field], {{acu->getId(), QStringLiteral("x")}});
        // Reached when the update is accepted, which fails the test for that field.
        QFAIL("set");
    } catch (const APIException& error) {
        QCOMPARE(error.getCode(), APIException::InvalidData);
    }
    // Read back after the refusal: the id still finds the entity, its name is unchanged, and it
    // has not been closed by a stray end of validity.
    const auto stored = std::static_pointer_cast<db::ACU>(store->getById(db::EntityType::ACU, acu->getId(), E::All));
    QCOMPARE(stored->getName(), QStringLiteral("North"));
    QVERIFY(!stored->getHistoricValidTo().isValid());
}
