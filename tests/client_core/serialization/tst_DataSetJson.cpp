// Data sets travel as a pointer frame around their payload; relation changes as objects.
#include "JsonTestSupport.h"

#include "serialization/DataSetJson.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QtTest>

using sarvik::common::DataSet;
using sarvik::common::RelationWithKeys;
namespace db = sarvik::db;

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data first
// to supply rows for the slot it is named after. The tests compare raw JSON text as well as loaded
// objects, so a change in member order, pointer numbering or spacing shows up here even if a round
// trip still works.
class DataSetJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyDataSetIsTheFrameAroundThreeMembers();
    void contentRoundTrips();
    void typesAreWrittenInAscendingOrder();
    void oneDataSetTwiceIsWrittenOnceAndReadAsOne();
    void nullPointerIsTheBareFrame();
    void readersAcceptOtherOrders_data();
    void readersAcceptOtherOrders();
    void brokenDocumentsFail_data();
    void brokenDocumentsFail();
    void entityPointerNamingADataSetIsNoEntity();
};

namespace {

// A fixed token makes the written text predictable. A data set otherwise carries a fresh token of
// its own, which could not be compared with a literal. It must stay equal to the text in
// tokenMember.
const QUuid token(QStringLiteral("{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}"));

// The one-line document, without the blank after each member name.
QByteArray toJson(const std::shared_ptr<DataSet>& first, const std::shared_ptr<DataSet>& second = nullptr)
{
    // Both pointers go through one archive, so they share its pointer numbering and become value0
    // and value1. A null second pointer counts as not given and writes nothing, while a null first
    // pointer is written as value0.
    const std::string json = jsontest::writeJson([&](jsontest::JsonOutputArchive& ar) {
        ar(first);
        if (second)
            ar(second);
    });
    // The replacement works on the whole text, so a string value containing a quote, a colon and a
    // blank would be altered too. Names used in these tests must not contain that sequence.
    return QByteArray::fromStdString(json).replace("\": ", "\":");
}

// Reads count pointers from one archive, so that a later one can refer back to an object loaded by
// an earlier one. Exceptions from the archive pass through to the caller, which
// brokenDocumentsFail relies on.
QList<std::shared_ptr<DataSet>> fromJson(const QByteArray& json, int count = 1)
{
    QList<std::shared_ptr<DataSet>> sets;
    jsontest::readJson(json.toStdString(), [&](jsontest::JsonInputArchive& ar) {
        for (int i = 0; i < count; ++i) {
            // Each read starts from a null pointer, so a non-null result can only come from the
            // document.
            std::shared_ptr<DataSet> set;
            ar(set);
            sets << set;
        }
    });
    return sets;
}

std::shared_ptr<DataSet> fromJsonOne(const QByteArray& json)
{
    return fromJson(json).first();
}

// The id and the display name are the two values that userNames later reads back for comparison.
std::shared_ptr<db::User> user(int id, const QString& name)
{
    auto u = std::make_shared<db::User>(true, nullptr, id);
    u->setDisplayName(name);
    return u;
}

// The user id is the first key and the department id the second, so membership(7, 3, ...) appears
// as {7, 3} in historyDepths. The second date stays a null QDate.
RelationWithKeys membership(int userId, int departmentId, const QDate& from)
{
    return RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(from, QDate()), userId, departmentId);
}

// A data set with two entity types and two relation types, one change with a nested history.
std::shared_ptr<DataSet> sample()
{
    // The changes form the chain 7-3, before it 7-2, before that 7-1, giving a history depth of 2.
    // The card change 8-40 has no history, so both cases occur in one document. The tests count on
    // these numbers.
    auto set = std::make_shared<DataSet>();
    set->setToken(token);
    auto department = std::make_shared<db::Department>(true, nullptr, 3);
    department->setName(QStringLiteral("Stores"));
    set->addEntities({user(7, QStringLiteral("Anna")), user(8, QStringLiteral("Béla")), department});

    RelationWithKeys moved = membership(7, 3, QDate(2024, 3, 1));
    RelationWithKeys before = membership(7, 2, QDate(2023, 1, 1));
    // The older step is attached before the result is handed to moved, so the chain is already
    // complete at that point.
    before.setOldRelation(membership(7, 1, QDate(2022, 1, 1)));
    moved.setOldRelation(before);
    set->addRelations({moved, RelationWithKeys(std::make_shared<db::CardUserRelation>(), 8, 40)});
    return set;
}

// The map is sorted by id, so its keys come out ascending whatever order the set stores its users
// in. Two users with the same id would leave one entry.
QMap<int, QString> userNames(const DataSet& set)
{
    QMap<int, QString> names;
    for (const auto& u : set.getEntitiesOfType<db::User>())
        names.insert(u->getId(), u->getDisplayName());
    return names;
}

// The history depth of every relation change, by first and second key.
QMap<QPair<int, int>, int> historyDepths(const DataSet& set)
{
    // The relation type is not part of the key, so two changes of different types with equal keys
    // would overwrite each other. The sample avoids this with {7, 3} and {8, 40}.
    QMap<QPair<int, int>, int> depths;
    for (const auto& changes : set.getRelations()) {
        for (const RelationWithKeys& change : changes) {
            int depth = 0;
            // The chain ends at a null old relation, so a change without history has depth 0 and
            // 7-3 counts 7-2 and 7-1 to reach 2.
            for (const RelationWithKeys* old = change.getOldRelation(); old; old = old->getOldRelation())
                ++depth;
            depths.insert({change.firstId, change.secondId}, depth);
        }
    }
    return depths;
}

// 1073741824 is 2^30, cereal's mark for an object of exactly the declared type, so no class name
// follows. 2147483649 is 2^31 + 1: the high bit says the object's data follows, and the rest is
// its pointer number, 1. Objects inside the payload therefore start at number 2, written
// 2147483650.
QByteArray frame(const QByteArray& payload)
{
    return R"({"value0":{"polymorphic_id":1073741824,"ptr_wrapper":{"id":2147483649,"data":{)" + payload + "}}}}";
}

// This is the text form of token, including the braces. Changing one without the other breaks the
// exact comparison and the withToken rows.
const QByteArray tokenMember = R"("token":"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}")";

// A payload holding one user, written by the writer itself.
QByteArray userEntities()
{
    // Taking the text from the writer spares the tests from spelling out all the members of a
    // user. The data set takes pointer number 1 and the user number 2, which matches the numbering
    // inside frame().
    auto set = std::make_shared<DataSet>();
    set->addEntities({user(7, QStringLiteral("Anna"))});
    const QByteArray json = toJson(set);
    // The cut runs from the entities key up to the comma before relations, so it depends on the
    // writer placing relations directly after entities. The result has no comma at either end, and
    // callers add their own.
    const int from = json.indexOf("\"entities\"");
    return json.mid(from, json.indexOf(",\"relations\"") - from);
}

} // namespace

void DataSetJsonTest::emptyDataSetIsTheFrameAroundThreeMembers()
{
    auto set = std::make_shared<DataSet>();
    set->setToken(token);
    const QByteArray json = toJson(set);
    // Comparing the whole text ties frame() to what the writer really produces. Other tests use
    // frame() as handwritten input and would mean little without this check.
    QCOMPARE(json, frame(tokenMember + R"(,"entities":{},"relations":{})"));

    const auto back = fromJsonOne(json);
    QVERIFY(back);
    QCOMPARE(back->getToken(), token);
    QVERIFY(back->getEntities().isEmpty());
    QVERIFY(back->getRelations().isEmpty());
}

void DataSetJsonTest::contentRoundTrips()
{
    // The original stays at hand, so relations can be compared group by group with what was
    // loaded. The accented name also takes a non-ASCII character through the conversion to text
    // and back.
    const auto set = sample();
    const auto back = fromJsonOne(toJson(set));
    QVERIFY(back);
    QCOMPARE(back->getToken(), token);
    QCOMPARE(userNames(*back), (QMap<int, QString>{{7, QStringLiteral("Anna")}, {8, QStringLiteral("Béla")}}));
    const auto departments = back->getEntitiesOfType<db::Department>();
    QCOMPARE(departments.size(), 1);
    QCOMPARE(departments.first()->getName(), QStringLiteral("Stores"));

    // The keys are compared first because the loop only visits groups of the original and would
    // not notice an extra group in the loaded set.
    QVERIFY(back->getRelations().keys() == set->getRelations().keys());
    for (auto it = set->getRelations().begin(); it != set->getRelations().end(); ++it)
        QVERIFY(back->getRelations().value(it.key()) == it.value());
    // History length is compared apart from the changes themselves. The fixed 2 on the next line
    // rules out both sides agreeing on a wrong depth.
    QCOMPARE(historyDepths(*back), historyDepths(*set));
    QCOMPARE(historyDepths(*back).value({7, 3}), 2);
    // The change is copied out because value() returns a temporary container that ends with this
    // statement. The group holds a single change, so its first element is the 7-3 one.
    const RelationWithKeys moved = *back->getRelations().value(db::RelationType::DepartmentUserRelation).begin();
    QCOMPARE(*moved.getOldRelation()->getOldRelation(), membership(7, 1, QDate(2022, 1, 1)));
}

void DataSetJsonTest::typesAreWrittenInAscendingOrder()
{
    const QByteArray json = toJson(sample());
    // The enum order is checked before the text positions, so that a reordered enum fails here and
    // is not mistaken for a writer error.
    QVERIFY(db::EntityType::Department < db::EntityType::User);
    QVERIFY(json.indexOf("\"Department\":[") < json.indexOf("\"User\":["));
    QVERIFY(db::RelationType::CardUserRelation < db::RelationType::DepartmentUserRelation);
    QVERIFY(json.indexOf("\"CardUserRelation\":[") < json.indexOf("\"DepartmentUserRelation\":["));
    // The members of a relation change, and no history where there is none.
    QVERIFY(json.contains(R"("fId":8,"sId":40})"));
    // The two occurrences are the steps from 7-3 to 7-2 and from 7-2 to 7-1. The oldest step and
    // the card change write no such key.
    QCOMPARE(json.count("\"oldRel\""), 2);
}

void DataSetJsonTest::oneDataSetTwiceIsWrittenOnceAndReadAsOne()
{
    auto set = std::make_shared<DataSet>();
    set->setToken(token);
    const QByteArray json = toJson(set, set);
    // The second appearance carries the plain pointer number 1 without the high bit, so it refers
    // back and has no data of its own.
    QVERIFY(json.endsWith(R"("value1":{"polymorphic_id":1073741824,"ptr_wrapper":{"id":1}}})"));
    QCOMPARE(json.count("\"data\""), 1);

    const auto sets = fromJson(json, 2);
    QVERIFY(sets.at(0));
    // Comparing the shared pointers checks that both are the same object, not two equal copies.
    QCOMPARE(sets.at(0), sets.at(1));
}

void DataSetJsonTest::nullPointerIsTheBareFrame()
{
    // A null pointer is marked by class number 0 alone, with no ptr_wrapper after it.
    QCOMPARE(toJson(nullptr), QByteArray(R"({"value0":{"polymorphic_id":0}})"));
    QVERIFY(!fromJsonOne(R"({"value0":{"polymorphic_id":0}})"));
}

void DataSetJsonTest::readersAcceptOtherOrders_data()
{
    // Each payload is only the inside of the data object, since the test wraps it with frame().
    // The users column lists ids in ascending order, to match the sorted keys of userNames.
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<QList<int>>("users");

    const QByteArray entities = userEntities();
    QTest::newRow("relations, token, entities")
        << R"("relations":{},)" + tokenMember + "," + entities << true << QList<int>{7};
    // Members after an unknown one are still read.
    QTest::newRow("unknown member between token and entities")
        << tokenMember + R"(,"comment":{"a":[1,"x",null,true,1.5]},"extra":"x",)" + entities << true << QList<int>{7};
    QTest::newRow("unknown scalars before everything")
        << R"("n":null,"b":false,"d":-2.5,)" + entities + "," + tokenMember << true << QList<int>{7};
    // The second copy becomes another user: id 9 instead of 7, and pointer number 3 (2147483651)
    // instead of 2. The search text with the comma matches only the user's own id, not the number
    // in its pointer wrapper.
    QTest::newRow("entities twice add up")
        << entities + "," + QByteArray(entities).replace("\"id\":7,", "\"id\":9,").replace("2147483650", "2147483651")
        << false << QList<int>{7, 9};
    // An array in place of either object is accepted and yields nothing, while a plain number
    // there fails, as in the broken documents below.
    QTest::newRow("entities as an array read nothing")
        << QByteArray(R"("entities":[],"relations":[])") << false << QList<int>{};
    QTest::newRow("empty payload") << QByteArray() << false << QList<int>{};
}

void DataSetJsonTest::readersAcceptOtherOrders()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, withToken);
    QFETCH(QList<int>, users);

    const auto set = fromJsonOne(frame(payload));
    QVERIFY(set);
    // Without a token the data set keeps the fresh one it was made with.
    QCOMPARE(set->getToken() == token, withToken);
    QList<int> ids = userNames(*set).keys();
    QCOMPARE(ids, users);
}

void DataSetJsonTest::brokenDocumentsFail_data()
{
    // The error column holds the start of the expected message. Rows with complete documents
    // bypass frame() because they alter the outer pointer itself.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");

    // The fragment stops right before the first key's value, and each row using it supplies that
    // value and closes the brackets. The relation pointer is null, so the rows differ only in the
    // keys.
    const QByteArray relation = R"("relations":{"CardUserRelation":[{"rel":{"polymorphic_id":0},"fId":)";
    QTest::newRow("token not a text") << frame(R"("token":5)") << "rapidjson internal assertion failure: IsString()";
    QTest::newRow("entities not an object")
        << frame(R"("entities":5)") << "rapidjson internal assertion failure: IsObject()";
    QTest::newRow("entity group not an array")
        << frame(R"("entities":{"User":{}})") << "rapidjson internal assertion failure: IsArray()";
    QTest::newRow("key not an integer") << frame(relation + R"("8","sId":1}]})")
                                        << "rapidjson internal assertion failure: data_.f.flags & kIntFlag";
    // 4294967296 is 2^32, one more than 32 bits can hold.
    QTest::newRow("key beyond 32 bits") << frame(relation + R"(8,"sId":4294967296}]})")
                                        << "rapidjson internal assertion failure: data_.f.flags & kIntFlag";
    // With 1073741824 no class is named, so the reader would have to create the declared relation
    // type itself, which it cannot construct.
    QTest::newRow("abstract relation requested")
        << frame(R"("relations":{"CardUserRelation":[{"rel":{"polymorphic_id":1073741824,)"
                 R"("ptr_wrapper":{"id":2147483650,"data":{}}}}]})")
        << "Cannot load a polymorphic type that is not default constructable";
    QTest::newRow("unknown entity class")
        << frame(R"("entities":{"User":[{"polymorphic_id":2147483649,"polymorphic_name":"sarvik::db::Nothing",)"
                 R"("ptr_wrapper":{"id":2147483650,"data":{}}}]})")
        << "Trying to load an unregistered polymorphic type (sarvik::db::Nothing)";
    QTest::newRow("data set of a named class")
        << QByteArray(R"({"value0":{"polymorphic_id":2147483649,"polymorphic_name":"sarvik::db::User",)"
                      R"("ptr_wrapper":{"id":2147483649,"data":{}}}})")
        << "Trying to load an unregistered polymorphic type (sarvik::db::User)";
    // The number 5 lacks the high bit, so it refers to a class name given earlier, and this
    // document gives none.
    QTest::newRow("unknown class number")
        << QByteArray(R"({"value0":{"polymorphic_id":5,"ptr_wrapper":{"id":2147483649,"data":{}}}})")
        << "Error while trying to deserialize a polymorphic pointer. Could not find type id 5";
    // Pointer number 4 is likewise a back reference, and no pointer with that number has been
    // read.
    QTest::newRow("unknown pointer number")
        << QByteArray(R"({"value0":{"polymorphic_id":1073741824,"ptr_wrapper":{"id":4}}})")
        << "Error while trying to deserialize a smart pointer. Could not find id 4";
    // Pointer number 2 is the user inside the data set: it must not become a data set.
    QTest::newRow("pointer number of an entity")
        << frame(userEntities()).chopped(1) + R"(,"value1":{"polymorphic_id":1073741824,"ptr_wrapper":{"id":2}}})"
        << "Error while trying to deserialize a smart pointer. Id 2 is not a data set";
    // The entity model's readers take an object only for what it is.
    const QByteArray cardRelation = R"("relations":{"CardUserRelation":[{"rel":{"polymorphic_id":2147483649,)"
                                    R"("polymorphic_name":"sarvik::db::CardUserRelation",)"
                                    R"("ptr_wrapper":{"id":2147483650,"data":{}}},"fId":1,"sId":2}]},)";
    // The relation comes first and takes pointer number 2. The user entry names a valid class but
    // refers back to that number, so the stored object has the wrong type.
    QTest::newRow("pointer number of a relation for a user")
        << frame(cardRelation
                 + R"("entities":{"User":[{"polymorphic_id":2147483650,)"
                   R"("polymorphic_name":"sarvik::db::User","ptr_wrapper":{"id":2}}]})")
        << "Error while trying to deserialize a smart pointer. Id 2 is not a sarvik::db::User";
    QTest::newRow("relation class for an entity")
        << frame(R"("entities":{"User":[{"polymorphic_id":2147483649,)"
                 R"("polymorphic_name":"sarvik::db::CardUserRelation","ptr_wrapper":{"id":2147483650,"data":{}}}]})")
        << "sarvik::db::CardUserRelation is not a sarvik::db::Entity";
    // Sixty characters end after the first digit of the pointer number in frame(), in the middle
    // of the outer wrapper.
    QTest::newRow("truncated") << frame(tokenMember).left(60) << "";
    // The fragment leaves its brace open so that it can be nested. 20,000 repeats plus the
    // innermost change need 20,001 closing braces, so the text is well formed and only its depth
    // can be refused.
    const QByteArray change = R"({"rel":{"polymorphic_id":0},"fId":1,"sId":2)";
    QTest::newRow("relation history 20,000 deep")
        << frame(R"("relations":{"CardUserRelation":[)" + QByteArray(change + R"(,"oldRel":)").repeated(20000) + change
                 + QByteArray("}").repeated(20001) + "]}")
        << "JSON input: nested deeper than 512 levels";
}

void DataSetJsonTest::brokenDocumentsFail()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    try {
        // Documents with a value1 need a second read, because the faulty pointer is the second one
        // and the first loads normally.
        fromJson(json, json.contains("value1") ? 2 : 1);
        QFAIL("a broken document must not load");
    } catch (const std::exception& e) {
        // Only the start of the message is compared, and the full text is shown when it differs.
        QVERIFY2(QString::fromUtf8(e.what()).startsWith(error), e.what());
    }
}

void DataSetJsonTest::entityPointerNamingADataSetIsNoEntity()
{
    // Pointer number 1 is the data set itself: the entity reader must not take it for a user.
    const auto set = fromJsonOne(frame(R"("entities":{"User":[{"polymorphic_id":2147483649,)"
                                       R"("polymorphic_name":"sarvik::db::User","ptr_wrapper":{"id":1}}]})"));
    // The document still loads, and the reference is left out of the entities. This differs from a
    // reference to a relation, which makes the whole read fail.
    QVERIFY(set);
    QVERIFY(set->getEntities().isEmpty());
}

// The test needs no GUI. The moc include after it is required because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(DataSetJsonTest)
#include "tst_DataSetJson.moc"
