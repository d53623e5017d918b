// Every type of the real model through clone and JSON, and broken documents.
#include "EntitySamples.h"

#include "qorb/serialization/JsonArchives.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/EntityJson.h"
#include "sarvik/db/EntitySerialization.h"
#include "sarvik/db/EnumRegistry.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/ObservableComplexType.h"
#include "sarvik/db/Relation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserGender.h"

#include <QtTest>

#include <sstream>

using namespace sarvik::db;
using entitysamples::fill;

// Entities and relations are filled with sample values and sent through clone() and through JSON,
// and the results are compared with the source. Broken documents are cut or edited out of one
// valid user document, and the error text must begin with the type concerned.
class EntityJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void everyEntityTypeRoundTrips_data();
    void everyEntityTypeRoundTrips();
    void everyRelationTypeRoundTrips_data();
    void everyRelationTypeRoundTrips();
    void brokenDocumentsFailNamingTheType_data();
    void brokenDocumentsFailNamingTheType();
    void enumsTravelAsText();
};

namespace {

// A clone must own its complex values, so the pointers have to differ. Fields for which
// complexOf() gives null are passed over. A failed QVERIFY returns only from this helper; the
// calling test goes on but is still marked as failed.
void checkComplexNotShared(const EntityFieldStore& a, const EntityFieldStore& b)
{
    for (int i = 0; i < a.fieldCount(); ++i) {
        const auto ca = EntityFieldStore::complexOf(a.fieldValueAt(i));
        if (ca)
            QVERIFY(ca != EntityFieldStore::complexOf(b.fieldValueAt(i)));
    }
}

// The values 12, "Anna" and 7 are searched for as text by the rows of broken documents. Change
// them here and there together: a replacement that finds nothing leaves a valid document, which
// then loads and fails its row.
QByteArray validUserJson()
{
    auto user = std::make_shared<User>(true, nullptr, 12);
    user->setDisplayName(QStringLiteral("Anna"));
    user->setUserId(7);
    // The cast to Entity makes the document start from the base type, which is also the type that
    // entityFromJson() returns.
    return EntityJson::toJson(std::static_pointer_cast<Entity>(user));
}

} // namespace

void EntityJsonTest::everyEntityTypeRoundTrips_data()
{
    QTest::addColumn<int>("type");
    for (auto it = EntityTypeHelper::EntityTypes.begin(); it != EntityTypeHelper::EntityTypes.end(); ++it)
        QTest::newRow(qPrintable(it.value())) << int(it.key());
}

void EntityJsonTest::everyEntityTypeRoundTrips()
{
    QFETCH(int, type);
    const auto entity = createEntity(EntityType(type), true, nullptr, 4711);
    // A new entity's defaults are valid values, so it can travel at once.
    const auto fresh = EntityJson::entityFromJson(EntityJson::toJson(entity));
    // This runs before fill(), as afterwards the defaults are gone.
    QVERIFY(fresh && fresh->fieldsEqual(*entity));

    fill(*entity, ModelDescriptors::getLatestModelDescriptor()->entityByTypeId(type)->getFields());
    // Set by hand because fill() touches only field values and dirty flags.
    entity->setRemoved(true);

    const auto copy = entity->clone();
    QVERIFY(copy->getType() == entity->getType());
    QVERIFY(copy->fieldsEqual(*entity));
    checkComplexNotShared(*entity, *copy);
    // Compared flag by flag, so that a lost flag is reported even when all values agree.
    for (int i = 0; i < entity->fieldCount(); ++i)
        QCOMPARE(copy->isFieldDirty(i), entity->isFieldDirty(i));

    const auto back = EntityJson::entityFromJson(EntityJson::toJson(entity));
    QVERIFY(back && back->getType() == entity->getType());
    QCOMPARE(back->getId(), 4711);
    // Persistence came from the true passed to createEntity and the removed mark from
    // setRemoved(); both must survive the trip.
    QVERIFY(back->isPersistent() && back->isRemoved());
    QVERIFY(back->fieldsEqual(*entity));
    for (int i = 0; i < entity->fieldCount(); ++i)
        QCOMPARE(back->isFieldDirty(i), entity->isFieldDirty(i));
}

void EntityJsonTest::everyRelationTypeRoundTrips_data()
{
    QTest::addColumn<int>("type");
    for (auto it = RelationTypeHelper::RelationTypes.begin(); it != RelationTypeHelper::RelationTypes.end(); ++it)
        QTest::newRow(qPrintable(it.value())) << int(it.key());
}

void EntityJsonTest::everyRelationTypeRoundTrips()
{
    QFETCH(int, type);
    const auto relation = createRelation(RelationType(type));
    fill(*relation, ModelDescriptors::getLatestModelDescriptor()->relationByTypeId(type)->getFields());
    const auto copy = relation->clone();
    QVERIFY(*copy == *relation);
    checkComplexNotShared(*relation, *copy);
    const auto back = EntityJson::relationFromJson(EntityJson::toJson(relation));
    QVERIFY(back && *back == *relation);
    // Some relations may have no attributes, and then there is no slot 0 to change.
    if (relation->fieldCount() > 0) {
        // Equality sees every attribute.
        copy->loadFieldValue(0, QVariant());
        QVERIFY(*copy != *relation);
    }
}

void EntityJsonTest::brokenDocumentsFailNamingTheType_data()
{
    QTest::addColumn<QByteArray>("json");
    // The beginning expected of the error text. Documents broken as a whole, or with an unknown
    // type name, must name Entity; a wrong member inside a readable user must name User.
    QTest::addColumn<QString>("named");

    const QByteArray valid = validUserJson();
    // The cuts leave a single character, a short beginning, the text up to the wrapper, the text
    // up to a member, and all but the last three characters.
    for (int cut : {1, 10, valid.indexOf("ptr_wrapper"), valid.indexOf("displayName"), int(valid.size()) - 3})
        QTest::newRow(qPrintable(QStringLiteral("truncated at %1").arg(cut)))
            << valid.left(cut) << "sarvik::db::Entity";
    // Each edit starts from a new copy of the valid document, so a row holds one defect only.
    QByteArray mistyped = valid;
    mistyped.replace("\"Anna\"", "5");
    QTest::newRow("number for a text") << mistyped << "sarvik::db::User";
    mistyped = valid;
    mistyped.replace("\"userId\": 7", "\"userId\": \"seven\"");
    QTest::newRow("text for a number") << mistyped << "sarvik::db::User";
    mistyped = valid;
    mistyped.replace("\"id\": 12", "\"id\": [12]");
    QTest::newRow("array for the id") << mistyped << "sarvik::db::User";
    mistyped = valid;
    // The prefix turns whatever gender was written into a text that the enumeration does not know.
    mistyped.replace("\"gender\": \"", "\"gender\": \"NoSuch");
    QTest::newRow("unknown enum text") << mistyped << "sarvik::db::User";
    mistyped = valid;
    mistyped.replace("sarvik::db::User", "sarvik::db::Nothing");
    QTest::newRow("unknown type name") << mistyped << "sarvik::db::Entity";
    QTest::newRow("abstract base requested")
        << QByteArray(R"({"value0":{"polymorphic_id":1073741824,"ptr_wrapper":{"id":2147483649,"data":{}}}})")
        << "sarvik::db::Entity";
    QTest::newRow("not json") << QByteArray("user: anna") << "sarvik::db::Entity";
}

void EntityJsonTest::brokenDocumentsFailNamingTheType()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, named);
    try {
        EntityJson::entityFromJson(json);
        // Reached only if loading did not throw.
        QFAIL("a broken document must not load");
    } catch (const std::exception& e) {
        // The message itself is passed along, so a failing row shows what was said instead.
        QVERIFY2(QString::fromUtf8(e.what()).startsWith(named), e.what());
    }
}

void EntityJsonTest::enumsTravelAsText()
{
    const auto* entry = EnumRegistry::find(QStringLiteral("UserGender"));
    QVERIFY(entry);
    const UserGender gender = intToUserGender(entry->values.last().first);
    // The inner scope destroys the archive before the stream is read, so anything it writes on
    // closing is already in the text.
    std::ostringstream out;
    {
        qorb::serialization::JsonOutputArchive ar(out);
        ar(cereal::make_nvp("gender", gender));
    }
    const QByteArray json = QByteArray::fromStdString(out.str());
    QVERIFY2(json.contains("\"gender\": \"" + entry->values.last().second.toUtf8() + '"'), json.constData());
    // Starts as the first value while the last one was written, so with two or more values the
    // reader has to change it.
    UserGender back = intToUserGender(entry->values.first().first);
    std::istringstream in(out.str());
    qorb::serialization::JsonInputArchive ar(in);
    ar(cereal::make_nvp("gender", back));
    QVERIFY(back == gender);
}

QTEST_MAIN(EntityJsonTest)
#include "tst_EntityJson.moc"
