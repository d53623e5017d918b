// Predicates in SQL: the entity model's case table gives the same answers as
// in memory, conditions that cannot be mapped are refused, hostile values
// stay values, one statement per read, paging and named queries.
#include "PredicateCases.h"
#include "StoreTestDatabase.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/DepartmentUserRelation.h"

#include <QSqlQuery>
#include <QtTest>

#include <functional>

using namespace sarvik;
using backend::StoreEntityService;
using common::Predicate;
using E = common::EntityQueryMethod;

using Read = std::function<void(StoreEntityService&)>;
// Lets a Read be held in a QVariant, which QTest::addColumn<Read> and QFETCH need. The macro
// specialises a Qt template, so it must stand at global scope, before the first use of the type.
Q_DECLARE_METATYPE(Read)

namespace {

// True when fn throws an APIException with the code.
bool failsWith(const common::APIException::Code& code, const std::function<void()>& fn)
{
    // False covers two outcomes: fn returned normally, or it threw an APIException with a
    // different code. Exceptions of other types are not caught here and leave through the caller.
    try {
        fn();
    } catch (const common::APIException& e) {
        return e.getCode() == code;
    }
    return false;
}

// The set drops order and duplicates, so a comparison through it can't notice an entity returned
// twice or in the wrong order. Tests that care about either must check a count or a list as well.
QSet<int> idsOf(const StoreEntityService::EntityList& entities)
{
    QSet<int> ids;
    for (const auto& entity : entities)
        ids << entity->getId();
    return ids;
}

// Texts that change meaning if they reach SQL unbound or unescaped: quotes that end a literal, the
// LIKE wildcards % and _, the backslash as an escape character, and $1, ? and :c, which look like
// bind placeholders. The first entry is also the second list member in hostileValuesStayValues.
const QStringList hostileTexts = {
    QStringLiteral("x'); DROP TABLE e_user; --"),
    QStringLiteral("\"; DROP TABLE e_user; --"),
    QStringLiteral("' OR '1'='1"),
    QStringLiteral("%"),
    QStringLiteral("_"),
    QStringLiteral("\\"),
    QStringLiteral("$1"),
    QStringLiteral("?"),
    QStringLiteral("a?b:c"),
};

} // namespace

// Runs the shared predicate cases and the store's own read calls against a real database.
// initTestCase fills one database, and the tests that use it must leave its rows alone, since
// later tests expect the same ids and counts. hostileValuesStayValues writes users and therefore
// opens a database of its own. Tests with many cases take their rows from the matching _data slot.
class tst_StoreQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void entityCases_data();
    void entityCases();
    void relationCases_data();
    void relationCases();
    void negationsOverNulls_data();
    void negationsOverNulls();
    void unmappableConditionsAreRefused_data();
    void unmappableConditionsAreRefused();
    void readsRunOneStatement_data();
    void readsRunOneStatement();
    void hostileValuesStayValues_data();
    void hostileValuesStayValues();
    void relationHistory();
    void bulkLoads();
    void pagingAndOrdering();
    void namedQueriesOnly();

private:
    void storeFixture();
    // One database holds the fixture for every test that only reads.
    std::unique_ptr<StoreTestDatabase> database;
    // Declared after the database, so that it is destroyed first; cleanupTestCase keeps the same
    // order by hand.
    std::shared_ptr<StoreEntityService> store;
    predicate_cases::Fixture fixture;
    // These are the same objects that storeFixture put into the data set, so getId() on them gives
    // the id used in the database, not the fixture's 10 or 11.
    QHash<int, std::shared_ptr<db::Entity>> departments; // fixture id -> stored department
};

void tst_StoreQueries::initTestCase()
{
    database = std::make_unique<StoreTestDatabase>();
    STORE_TEST_DATABASE(*database);
    store = StoreEntityService::create();
    store->setConnection(database->data());
    // A failed QCOMPARE in storeFixture returns only from storeFixture, so the call stands last
    // here. Qt Test then skips the test functions, because initTestCase has failed.
    storeFixture();
}

void tst_StoreQueries::cleanupTestCase()
{
    // Entities go first, then the service, then the database it is connected to.
    departments.clear();
    store.reset();
    database.reset();
}

// Users are stored one by one in fixture order, so that a fresh table gives
// them the fixture's ids, which some cases name.
void tst_StoreQueries::storeFixture()
{
    fixture = predicate_cases::makeFixture();
    for (const auto& user : fixture.users) {
        auto copy = std::static_pointer_cast<db::User>(store->create(db::EntityType::User));
        copy->importFieldsFrom(*user, true);
        copy->setHistoricValidFrom(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)); // else it starts when stored
        store->persist(db::EntityType::User, copy);
        // The expected id sets name users by fixture id, and the links below use link.userId
        // untranslated. Both hold only if each stored user got exactly that id.
        QCOMPARE(copy->getId(), user->getId());
    }
    auto set = std::make_shared<common::DataSet>();
    // Maps a fixture department id to the id its copy has before it is persisted. The links must
    // name departments by that id, because departments and relations are stored together in one
    // data set.
    QHash<int, int> temporary;
    for (const auto& department : fixture.departments) {
        auto copy = store->create(db::EntityType::Department);
        copy->importFieldsFrom(*department, true);
        temporary.insert(department->getId(), copy->getId());
        departments.insert(department->getId(), copy);
        set->addEntities({copy}, common::DataSet::createdTag);
    }
    QSet<common::RelationWithKeys> links;
    // The relation is cloned so that storing can't alter the fixture's own object, which
    // evaluateInMemory reads later.
    for (const auto& link : fixture.links)
        links << common::RelationWithKeys(link.relation->clone(), link.userId, temporary.value(link.departmentId));
    set->addRelations(links, common::DataSet::createdTag);
    store->persistDataSet(set);
}

void tst_StoreQueries::entityCases_data()
{
    // Only the index travels through the table, and the test builds the case list again to look it
    // up. The list must therefore have the same order on each call.
    QTest::addColumn<int>("index");
    const auto cases = predicate_cases::entityCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void tst_StoreQueries::entityCases()
{
    QFETCH(int, index);
    const auto c = predicate_cases::entityCases().at(index);
    const QSet<int> sql = idsOf(store->getMany(db::EntityType::User, c.predicate, c.method));
    // SQL is compared with memory and also with a written expectation, so an error shared by both
    // evaluations still shows.
    QCOMPARE(sql, predicate_cases::evaluateInMemory(fixture, c));
    QCOMPARE(sql, c.expectedUserIds);
    // The id set hides duplicates, but the count does not: a user counted twice would make it
    // larger than the expected size.
    QCOMPARE(store->getCount(db::EntityType::User, c.predicate, c.method), c.expectedUserIds.size());
}

void tst_StoreQueries::relationCases_data()
{
    QTest::addColumn<int>("index");
    const auto cases = predicate_cases::relationCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void tst_StoreQueries::relationCases()
{
    QFETCH(int, index);
    const auto c = predicate_cases::relationCases().at(index);
    // The case names its department by fixture id, so it is translated to the stored object first.
    // Separate query methods apply to the relation and to the user at its end.
    const auto pairs =
        store->getManyRelation(db::DepartmentUserRelation::UsersHandle, departments.value(c.departmentId), c.predicate,
                               c.relationMethod, c.entityMethod);
    QSet<int> sql;
    for (const auto& pair : pairs)
        sql << pair.first->getId();
    QCOMPARE(sql, predicate_cases::evaluateInMemory(fixture, c));
    QCOMPARE(sql, c.expectedUserIds);
}

// SQL compares NULL as unknown, and NOT unknown is unknown; in memory a
// comparison with a null side is false, so its negation is true.
QList<predicate_cases::EntityCase> negationCases()
{
    // Used in two cases. Negated alone it gives {2, 3}; negated together with the x.org condition
    // it gives {2}, so user 3 drops out through the second half of the OR.
    const Predicate laterBirthday(Predicate::Greater, db::User::BirthDay, QDate(1990, 1, 1));
    return {
        {"not greater", !laterBirthday, E::All, {2, 3}},
        {"not in list",
         !Predicate(Predicate::InList, db::User::BirthDay, QVariantList{QDate(2001, 1, 1)}),
         E::All,
         {1, 2, 3, 5}},
        {"not of an or",
         !(laterBirthday || Predicate(Predicate::Contains, db::User::Email, QStringLiteral("x.org"))),
         E::All,
         {2}},
        {"not ends with",
         !Predicate(Predicate::EndsWith, db::User::Email, QStringLiteral(".com")),
         E::All,
         {1, 2, 3, 5}},
    };
}

void tst_StoreQueries::negationsOverNulls_data()
{
    QTest::addColumn<int>("index");
    const auto cases = negationCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void tst_StoreQueries::negationsOverNulls()
{
    QFETCH(int, index);
    const auto c = negationCases().at(index);
    // Memory is checked first, so a failure on this line means the expectation or the in-memory
    // rule is off, and a failure on the next one points to the SQL.
    QCOMPARE(predicate_cases::evaluateInMemory(fixture, c), c.expectedUserIds);
    QCOMPARE(idsOf(store->getMany(db::EntityType::User, c.predicate, c.method)), c.expectedUserIds);
}

void tst_StoreQueries::unmappableConditionsAreRefused_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("negated");
    const auto cases = predicate_cases::refusedUserCases();
    for (int i = 0; i < cases.size(); ++i) {
        // Each case gives two rows. The negated one matters because a condition quietly replaced
        // by false would, once negated, match every user.
        QTest::addRow("%s", cases.at(i).name) << i << false;
        QTest::addRow("not: %s", cases.at(i).name) << i << true;
    }
}

void tst_StoreQueries::unmappableConditionsAreRefused()
{
    QFETCH(int, index);
    QFETCH(bool, negated);
    const Predicate refused = predicate_cases::refusedUserCases().at(index).predicate;
    // Within an OR the other side's matches must not hide the refusal either.
    const Predicate predicate = (negated ? !refused : refused) || Predicate(Predicate::Equal, db::User::UserId, 100);
    const auto invalid = common::APIException::InvalidData;
    // The three calls are tried separately, since a refusal by one says nothing about the others.
    QVERIFY(failsWith(invalid, [&] { store->getMany(db::EntityType::User, predicate, E::All); }));
    QVERIFY(failsWith(invalid, [&] { store->getCount(db::EntityType::User, predicate, E::All); }));
    QVERIFY(failsWith(invalid, [&] { store->getIds(db::EntityType::User, predicate, E::All); }));
}

// Reads that need no total run no count.
void tst_StoreQueries::readsRunOneStatement_data()
{
    QTest::addColumn<Read>("read");
    // The lambda below captures this by value because the rows run after this function has
    // returned.
    const Predicate guest(Predicate::Equal, db::User::IsGuest, true);
    // The explicit Read(...) is needed: the stream operator takes the type from its argument, and
    // a bare lambda would not match the column's type.
    QTest::newRow("getMany") << Read([guest](auto& s) { s.getMany(db::EntityType::User, guest, E::All); });
    QTest::newRow("getAll") << Read([](auto& s) { s.getAll(db::EntityType::User, E::Current); });
    QTest::newRow("getById") << Read([](auto& s) { s.getById(db::EntityType::User, 2, E::All); });
    QTest::newRow("getOne") << Read(
        [](auto& s) { s.getOne(db::EntityType::User, Predicate(Predicate::Equal, db::User::UserId, 300), E::All); });
    QTest::newRow("getManyById") << Read([](auto& s) { s.getManyById(db::EntityType::User, {1, 2, 3}, E::All); });
}

void tst_StoreQueries::readsRunOneStatement()
{
    QFETCH(Read, read);
    // Static because qInstallMessageHandler takes a plain function pointer, so the lambda can't
    // capture anything. It outlives a row and must be cleared for each one.
    static QStringList statements;
    statements.clear();
    store->connections().database(); // opened before, not counted
    backend::SqlRunner::setVerbose(true);
    // While this handler is installed, messages of other categories are dropped, so only text
    // logged under vexa.sql is counted.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (QLatin1String(context.category) == QLatin1String("vexa.sql"))
                statements << text;
        });
    read(*store);
    // Handler and verbosity are restored before the comparisons, because a failing QCOMPARE
    // returns at once and would leave them set for later rows.
    qInstallMessageHandler(previous);
    backend::SqlRunner::setVerbose(false);
    QCOMPARE(statements.size(), 1);
    // Shows that the single statement is the read of entities and not a count.
    QVERIFY2(statements.first().startsWith(QLatin1String("SELECT t.id")), qPrintable(statements.first()));
}

void tst_StoreQueries::hostileValuesStayValues_data()
{
    QTest::addColumn<int>("op");
    const QList<QPair<const char*, Predicate::Operator>> operators = {
        {"equal", Predicate::Equal},
        {"not equal", Predicate::NotEqual},
        {"less", Predicate::Less},
        {"less or equal", Predicate::LessOrEqual},
        {"greater", Predicate::Greater},
        {"greater or equal", Predicate::GreaterOrEqual},
        {"contains", Predicate::Contains},
        {"starts with", Predicate::StartsWith},
        {"ends with", Predicate::EndsWith},
        {"in list", Predicate::InList},
        {"not in list", Predicate::NotInList},
    };
    for (const auto& op : operators)
        QTest::newRow(op.first) << int(op.second);
}

void tst_StoreQueries::hostileValuesStayValues()
{
    QFETCH(int, op);
    // A separate database, because the test stores users and expects getAll to return exactly
    // those.
    StoreTestDatabase own;
    STORE_TEST_DATABASE(own);
    auto fresh = StoreEntityService::create();
    fresh->setConnection(own.data());
    // Every text field of a user, each filled with the hostile texts in turn.
    const auto& userClass = *fresh->mapping().entityClass(int(db::EntityType::User));
    QList<common::Field> textFields;
    for (const auto& field : std::make_shared<db::User>()->getFieldList()) {
        // Fields without a binding, or whose binding has no owner type, are left out.
        const auto* binding = userClass.slotAt(field.getIndex());
        if (binding && binding->ownerType >= 0 && binding->kind == db::ValueKind::String
            && !backend::APIDataSanitizer::isPasswordField(binding->ownerType, binding->slot)) // only hashes go there
            textFields << field;
    }
    // Guards against a filter that lets too little through: with an empty list the loops below
    // would pass without testing anything.
    QVERIFY(textFields.size() > 10);
    for (int i = 0; i < hostileTexts.size(); ++i) {
        auto user = fresh->create(db::EntityType::User);
        // The shift by f gives each field every text exactly once over the nine users. User 0 has
        // text 0 in field 0 and text 1 in field 1; user 8 has text (8 + 1) % 9 = 0 in field 1.
        for (int f = 0; f < textFields.size(); ++f)
            user->loadFieldValue(textFields.at(f).getIndex(), hostileTexts.at((i + f) % hostileTexts.size()));
        fresh->persist(db::EntityType::User, user);
    }
    const auto everyone = fresh->getAll(db::EntityType::User, E::All);
    QCOMPARE(everyone.size(), hostileTexts.size());
    for (const common::Field& field : textFields) {
        for (const QString& text : hostileTexts) {
            // The list operators need a list value. For the first text the list holds the same
            // value twice, which must still match its one user; for the others two users match.
            const QVariant value = op == Predicate::InList || op == Predicate::NotInList
                ? QVariant(QVariantList{text, hostileTexts.first()})
                : QVariant(text);
            const Predicate predicate(op, field, value);
            // The expectation comes from the in-memory evaluation of the same rows. For example,
            // only one text contains %, so "contains %" must find one user; as an unescaped
            // wildcard it would find all nine.
            QSet<int> expected;
            for (const auto& user : everyone) {
                if (predicate.isSatisfiedBy(user))
                    expected << user->getId();
            }
            QCOMPARE(idsOf(fresh->getMany(db::EntityType::User, predicate, E::All)), expected);
        }
    }
    // Stored and read back literally, and the table is still there.
    QSet<QString> names;
    // The comparison above uses values already read back, so a text altered on storing could pass
    // it. Here the names are compared with the original list.
    for (const auto& user : fresh->getAll(db::EntityType::User, E::All))
        names << std::static_pointer_cast<db::User>(user)->getDisplayName();
    QCOMPARE(names, QSet<QString>(hostileTexts.begin(), hostileTexts.end()));
}

void tst_StoreQueries::relationHistory()
{
    const auto handle = db::DepartmentUserRelation::UsersHandle;
    // Fixed to UTC, so the results don't depend on the time zone of the machine.
    const auto at = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(12, 0), Qt::UTC); };
    const auto ids = [](const StoreEntityService::EntityRelationList& pairs) {
        QSet<int> out;
        for (const auto& pair : pairs)
            out << pair.first->getId();
        return out;
    };
    // Only open relations whose validity had begun.
    QCOMPARE(ids(store->getRelationAt(handle, departments.value(10), at(2020, 6, 1), E::All)), QSet<int>{1});
    // The wider range adds user 2, whose relation had not begun on the earlier date. The third
    // relation of department 10, which bulkLoads counts, stays out.
    QCOMPARE(ids(store->getRelationBetween(handle, departments.value(10), at(2018, 1, 1), at(2030, 1, 1), E::All)),
             (QSet<int>{1, 2}));
    // The pair of an ended user counts as ended; department 10 has two open pairs.
    QCOMPARE(store->getMostRecentRelation(handle, departments.value(11)).first->getId(), 4);
    // More than one where one was asked for is the caller's error, told as such.
    const auto notUnique = common::APIException::NotUnique;
    QVERIFY(failsWith(notUnique, [&] { store->getMostRecentRelation(handle, departments.value(10)); }));
    QVERIFY(failsWith(notUnique, [&] {
        store->getOneRelation(handle, departments.value(10), common::ConstantPredicate::All,
                              common::RelationQueryMethod::All, E::All);
    }));
    // Users 2 and 4 are both guests, so the condition has two matches.
    QVERIFY(failsWith(notUnique, [&] {
        store->getOne(db::EntityType::User, Predicate(Predicate::Equal, db::User::IsGuest, true), E::All);
    }));
    // UserId is a field of its own and not the entity id: number 300 belongs to the user with id
    // 3.
    const Predicate number300(Predicate::Equal, db::User::UserId, 300);
    QCOMPARE(store->getOne(db::EntityType::User, number300, E::All)->getId(), 3);
}

void tst_StoreQueries::bulkLoads()
{
    const int first = departments.value(10)->getId();
    const int second = departments.value(11)->getId();
    const auto byOwner = store->getRelationsOf(db::DepartmentUserRelation::UsersHandle, {first, second},
                                               common::RelationQueryMethod::All, E::All);
    QCOMPARE(byOwner.size(), 2);
    // With the All method the ended relation counts too, so there are three here against the two
    // open ones in relationHistory.
    QCOMPARE(byOwner.value(first).size(), 3);
    QCOMPARE(byOwner.value(second).first().first->getId(), 4);
    // An unknown id such as 99 is left out without an error, and Current leaves out user 4, whose
    // validity has ended.
    const auto users = store->getManyById(db::EntityType::User, {5, 3, 4, 99}, E::Current);
    QCOMPARE(idsOf(users), (QSet<int>{3, 5}));
    // Clones must come without the service attached.
    for (const auto& clone : StoreEntityService::cloned(users))
        QVERIFY(!clone->isServiceSet());
}

void tst_StoreQueries::pagingAndOrdering()
{
    const Predicate notDan(Predicate::NotEqual, db::User::DisplayName, QStringLiteral("Dan"));
    const auto page = store->getPage(db::EntityType::User, notDan, E::All, 2, 1,
                                     {{db::User::BirthDay, false}, {db::User::DisplayName, true}});
    // The total counts all matches, here the five users less one, although the page holds only
    // two.
    QCOMPARE(page.total, 4);
    // A list, not a set, because the order is what is tested.
    QList<QString> names;
    for (const auto& user : page.entities)
        names << std::static_pointer_cast<db::User>(user)->getDisplayName();
    // Birthdays descending, an empty one last on both databases, then names.
    QCOMPARE(names, (QList<QString>{QStringLiteral("Eva Ek"), QStringLiteral("Bert Carlsson")}));
    // The sort field belongs to another entity class, so it has no place in a query on users and
    // must be refused.
    QVERIFY_EXCEPTION_THROWN(store->getPage(db::EntityType::User, notDan, E::All, 2, 0, {{db::Card::Number, true}}),
                             common::APIException);
}

void tst_StoreQueries::namedQueriesOnly()
{
    store->registerQuery(QStringLiteral("guests"), QStringLiteral("SELECT id FROM e_user WHERE is_guest = 1"));
    QCOMPARE(idsOf(store->entityQuery(db::EntityType::User, QStringLiteral("guests"), common::ConstantPredicate::All, 0,
                                      false)),
             (QSet<int>{2, 4}));
    // The predicate narrows the named query's result: of guests 2 and 4 only user 4 has a number
    // above 300.
    QCOMPARE(store->idsQuery(QStringLiteral("guests"), Predicate(Predicate::Greater, db::User::UserId, 300)),
             QList<int>{4});
    QCOMPARE(store->countQuery(QStringLiteral("guests"), common::ConstantPredicate::All), 2);
    // The argument is taken as the name of a registered query, so SQL text is just an unknown name
    // and must end in InvalidData. Returning normally is the failure, hence the QFAIL inside the
    // try.
    try {
        store->projectionQuery(QStringLiteral("SELECT * FROM e_user"));
        QFAIL("SQL text from a caller was run");
    } catch (const common::APIException& e) {
        QCOMPARE(e.getCode(), common::APIException::InvalidData);
    }
}

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(tst_StoreQueries)
#include "tst_StoreQueries.moc"
