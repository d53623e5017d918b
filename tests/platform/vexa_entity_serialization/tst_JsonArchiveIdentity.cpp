// Every registered type written by the in-memory JSON archive and by cereal's
// own writer: the documents must be the same bytes, and the new reader must
// take each back to the same document; cut documents fail with an exception.
// cereal's writer is reached through the archive's forwarding constructor, so
// that types whose functions take only the new archive are compared too. The
// registries' rows take the registry tests' sample values where the build has
// them, else default values.
#include "EntitySamples.h"

#include "qorb/serialization/EnumSerializers.h"
#include "qorb/serialization/JsonArchives.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/EntityJson.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/Relation.h"

#include "qorb/serialization/DTOSerializers.h"
#include "SampleValues.h"

#include <cereal/archives/json.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>

#include <QtTest>

#include <functional>
#include <set>
#include <sstream>

using namespace sarvik::db;
using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;

namespace {

using Write = std::function<void(JsonOutputArchive&)>;
using Read = std::function<void(JsonInputArchive&)>;

// The outcome of one writing attempt. After a failure json is empty and error holds the exception
// text, so two attempts can be compared member by member.
struct Written
{
    QByteArray json;
    QByteArray error;
};

// The exception becomes data here instead of ending the test, since failing in the same way as the
// other writer is an accepted outcome.
Written writtenByOurs(const Write& write, bool indented)
{
    try {
        JsonOutputArchive ar(indented ? JsonOutputArchive::Options::Default() : JsonOutputArchive::Options::NoIndent());
        write(ar);
        return {ar.takeByteArray(), {}};
    } catch (const std::exception& e) {
        return {{}, e.what()};
    }
}

Written writtenByCereal(const Write& write, bool indented)
{
    // The stream lives outside the try block and the archives inside it. cereal's JSON archive
    // finishes its document in its destructor, so the text is complete only once the block has
    // been left.
    std::ostringstream out;
    try {
        cereal::JSONOutputArchive reference(out,
                                            indented ? cereal::JSONOutputArchive::Options::Default()
                                                     : cereal::JSONOutputArchive::Options::NoIndent());
        // Declared after the archive it forwards to, and therefore destroyed before it.
        JsonOutputArchive ar(reference);
        write(ar);
    } catch (const std::exception& e) {
        // Text written before the exception is dropped, so that only the messages decide whether
        // the two failures match.
        return {{}, e.what()};
    }
    return {QByteArray::fromStdString(out.str()), {}};
}

// The two writers agree in both layouts, or fail alike (then written is
// false); the compact document, read back by the new reader, is written again
// unchanged, and cuts of it fail with an exception.
void checkAlike(const Write& write, const Read& read, bool* written = nullptr)
{
    // Cleared first, because each failing macro below returns from this function. The flag then
    // stays false and tells the caller.
    if (written)
        *written = false;
    for (const bool indented : {true, false}) {
        const Written ours = writtenByOurs(write, indented);
        const Written theirs = writtenByCereal(write, indented);
        // Errors are compared before the texts, so a writer that failed alone is reported by its
        // message and not as an empty document.
        QCOMPARE(ours.error, theirs.error);
        QCOMPARE(ours.json, theirs.json);
        // Both writers refused with the same message, and there is nothing to read back. Callers
        // that need a document must check the flag for this case.
        if (!ours.error.isEmpty())
            return;
    }
    const QByteArray json = writtenByOurs(write, false).json;
    // Each call parses with a new archive but loads into the targets that the caller's function
    // captured.
    const auto readBack = [&](const QByteArray& text) {
        JsonInputArchive ar(text);
        read(ar);
    };
    try {
        readBack(json);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    QCOMPARE(writtenByOurs(write, false).json, json);
    // About twenty cuts are spread over the document. With 400 bytes the step is 20, giving cuts
    // at 0, 20 and so on up to 380. With 5 bytes the division gives 0, and qMax keeps the step at
    // 1, without which the loop would never end. The full length is not among the cuts. Callers
    // look at their targets after this loop, so a failed cut must not disturb what the good
    // document loaded.
    for (int cut = 0; cut < json.size(); cut += qMax(1, int(json.size()) / 20))
        QVERIFY_EXCEPTION_THROWN(readBack(json.left(cut)), cereal::Exception);
    if (written)
        *written = true;
}

// Gathers the complex types that fields of entities and relations mention, together with those
// nested inside them. The set drops duplicates and gives the rows a sorted, steady order.
QStringList complexTypeNames()
{
    std::set<QString> names;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const ComplexJson&)> add = [&](const ComplexJson& json) {
        // A name already in the set ends the descent. Without this, a complex type that holds
        // itself would recurse forever.
        if (!names.insert(QString::fromLatin1(json.typeName)).second)
            return;
        for (int i = 0; i < json.count; ++i) {
            if (json.fields[i].complex)
                add(*json.fields[i].complex);
        }
    };
    const auto model = ModelDescriptors::getLatestModelDescriptor();
    QList<qorb::db::FieldDescriptor> fields;
    for (const auto* entity : model->entities())
        fields << entity->getFields();
    for (const auto* relation : model->relations())
        fields << relation->getFields();
    for (const auto& field : fields) {
        // A list counts by its element type: "list:complex:SavedPage" becomes "complex:SavedPage"
        // and is looked up as "sarvik::db::SavedPage".
        const QString type =
            field.getType().startsWith(QLatin1String("list:")) ? field.getType().mid(5) : field.getType();
        if (type.startsWith(QLatin1String("complex:")))
            add(*EntityJson::complexJson(QStringLiteral("sarvik::db::") + type.mid(8)));
    }
    return QStringList(names.begin(), names.end());
}

template <class Registry>
void addRegistryRows(const char* registry)
{
    // The registry stands in the row's tag as well, so a name found in both registries still gives
    // two distinct rows.
    for (const auto& entry : Registry::qserializers)
        QTest::addRow("%s %s", registry, entry.first.c_str())
            << QByteArray(registry) << QByteArray::fromStdString(entry.first);
}

// The registry tests' sample of the type, else its default value.
QVariant sampleOf(const std::string& name, int type)
{
    const auto& samples = jsontest::samples();
    if (const auto it = samples.find(name); it != samples.end())
        return it->second.value;
    // QVariant(type, nullptr) holds a default-constructed value of the type. For a name that is no
    // metatype, type is 0 and the variant stays invalid.
    return type ? QVariant(type, nullptr) : QVariant();
}

// The variant form and, when the name is a Qt metatype, the typed form, under
// the member "value" as the envelope uses it.
template <class Registry>
void checkRegistered(const std::string& name)
{
    const typename Registry::NodeName member = std::string("value");
    // QMetaType::type() gives 0 for a name it does not know; the typed half below is then left
    // out.
    const int type = QMetaType::type(name.c_str());
    const QVariant sample = sampleOf(name, type);
    checkAlike([&](JsonOutputArchive& ar) { Registry::qserializers.at(name)(ar, sample, member); },
               [&](JsonInputArchive& ar) {
                   // Starts as a copy of the sample, so the deserializer meets a variant that
                   // already has the right type.
                   QVariant back = sample;
                   Registry::qdeserializers.at(name)(ar, back, member);
               });
    // The typed functions get a bare pointer to the value. If the sample held another type than
    // the name says, constData() would point to something else, so such rows stop after the
    // variant form.
    if (!type || sample.userType() != type)
        return;
    // Raw storage from the metatype system, which has no owner here and must go back through
    // destroy() with the same type number.
    void* back = QMetaType::create(type);
    checkAlike([&](JsonOutputArchive& ar) { Registry::serializers.at(name)(ar, sample.constData(), member); },
               [&](JsonInputArchive& ar) { Registry::deserializers.at(name)(ar, back, member); });
    // A failed comparison returns only from checkAlike(), so this line is still reached then.
    QMetaType::destroy(type, back);
}

} // namespace

// Each test hands checkAlike() a function that writes and one that reads, which then run against
// both writers and the new reader. The tests for entities, relations and complex types also insist
// that a document was written and compare the loaded object with the source; registered names may
// fail, provided both writers fail alike.
class JsonArchiveIdentityTest : public QObject
{
    Q_OBJECT

private slots:
    void everyEntityType_data();
    void everyEntityType();
    void everyRelationType_data();
    void everyRelationType();
    void everyComplexType_data();
    void everyComplexType();
    void everyRegisteredName_data();
    void everyRegisteredName();
};

void JsonArchiveIdentityTest::everyEntityType_data()
{
    QTest::addColumn<int>("type");
    for (auto it = EntityTypeHelper::EntityTypes.begin(); it != EntityTypeHelper::EntityTypes.end(); ++it)
        QTest::newRow(qPrintable(it.value())) << int(it.key());
}

// Two objects of the type, one of them twice: the second mention is a number.
void JsonArchiveIdentityTest::everyEntityType()
{
    QFETCH(int, type);
    const auto fields = ModelDescriptors::getLatestModelDescriptor()->entityByTypeId(type)->getFields();
    // The two objects differ in every respect the test looks at: this one is persistent, filled
    // and marked removed with id 4711, the other new and not persistent with id -3.
    const std::shared_ptr<Entity> first = createEntity(EntityType(type), true, nullptr, 4711);
    entitysamples::fill(*first, fields);
    first->setRemoved(true);
    const std::shared_ptr<Entity> other = createEntity(EntityType(type), false, nullptr, -3);

    std::shared_ptr<Entity> readFirst, readAgain, readOther;
    bool written = false;
    checkAlike(
        [&](JsonOutputArchive& ar) {
            ar(cereal::make_nvp("first", first), cereal::make_nvp("again", first), cereal::make_nvp("other", other));
        },
        [&](JsonInputArchive& ar) {
            ar(cereal::make_nvp("first", readFirst), cereal::make_nvp("again", readAgain),
               cereal::make_nvp("other", readOther));
        },
        &written);
    // Two writers failing alike would pass checkAlike(), but each entity type has to be writable.
    // It also stops the test before the null pointers are used.
    QVERIFY(written);
    // Comparing readFirst with readAgain compares addresses: the repeated mention must come back
    // as the same object and not as an equal copy.
    QVERIFY(readFirst && readFirst == readAgain && readFirst->fieldsEqual(*first));
    QVERIFY(readOther && readOther->getId() == -3 && !readOther->isPersistent());
}

void JsonArchiveIdentityTest::everyRelationType_data()
{
    QTest::addColumn<int>("type");
    for (auto it = RelationTypeHelper::RelationTypes.begin(); it != RelationTypeHelper::RelationTypes.end(); ++it)
        QTest::newRow(qPrintable(it.value())) << int(it.key());
}

void JsonArchiveIdentityTest::everyRelationType()
{
    QFETCH(int, type);
    // Held as the base type, so the archive has to find the concrete relation type by itself, and
    // back starts as null.
    const std::shared_ptr<Relation> relation = createRelation(RelationType(type));
    entitysamples::fill(*relation, ModelDescriptors::getLatestModelDescriptor()->relationByTypeId(type)->getFields());
    std::shared_ptr<Relation> back;
    bool written = false;
    checkAlike([&](JsonOutputArchive& ar) { ar(cereal::make_nvp("relation", relation)); },
               [&](JsonInputArchive& ar) { ar(cereal::make_nvp("relation", back)); }, &written);
    QVERIFY(written);
    QVERIFY(back && *back == *relation);
}

void JsonArchiveIdentityTest::everyComplexType_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = complexTypeNames();
    // An empty list would add no rows, and then no complex type would be compared.
    QVERIFY(!names.isEmpty());
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void JsonArchiveIdentityTest::everyComplexType()
{
    QFETCH(QString, name);
    const ComplexJson* json = EntityJson::complexJson(name);
    QVERIFY(json);
    // Depth 0 makes this sample one level deeper than those that fill() puts into fields.
    // complexOf() takes the object out of the variant again.
    const auto value = EntityFieldStore::complexOf(entitysamples::complexSample(*json, 0));
    // A fresh object with default members, which load() fills in place.
    const auto back = json->create();
    bool written = false;
    checkAlike([&](JsonOutputArchive& ar) { json->save(ar, *value); },
               [&](JsonInputArchive& ar) { json->load(ar, *back); }, &written);
    QVERIFY(written);
    QVERIFY(back->equals(*value));
}

void JsonArchiveIdentityTest::everyRegisteredName_data()
{
    QTest::addColumn<QByteArray>("registry");
    QTest::addColumn<QByteArray>("name");
    // The tag in the first column tells the test later which registry class to use.
    addRegistryRows<qorb::serialization::EnumSerializers>("enum");
    addRegistryRows<qorb::serialization::DTOSerializers>("dto");
}

void JsonArchiveIdentityTest::everyRegisteredName()
{
    QFETCH(QByteArray, registry);
    QFETCH(QByteArray, name);
    // The registry is a template argument and must be fixed when compiling, so the row's text can
    // only choose between calls written out here. A further registry needs its rows above and a
    // branch of its own.
    if (registry == "enum")
        checkRegistered<qorb::serialization::EnumSerializers>(name.toStdString());
    if (registry == "dto")
        checkRegistered<qorb::serialization::DTOSerializers>(name.toStdString());
}

// As the test class is declared in this source file, its moc output has to be included here for
// the slots to be found.
QTEST_MAIN(JsonArchiveIdentityTest)
#include "tst_JsonArchiveIdentity.moc"
