// Behaviour of generated classes and the hand-written bases, on a small model.
#include "FakeEntityService.h"

#include "qorb/serialization/JsonArchives.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/HandlePredicate.h"
#include "sarvik/db/AllEntities.h"
#include "sarvik/db/AllEnums.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/EntityJson.h"
#include "sarvik/db/EntitySerialization.h"
#include "sarvik/db/EnumType.h"
#include "sarvik/db/EnumRegistry.h"
#include "sarvik/db/ModelDescriptors.h"

#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>

#include <QThread>
#include <QtTest>

#include <sstream>

using namespace sarvik;
using namespace sarvik::db;

class EntityModelTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultsFromSchema();
    void settersMarkDirtyOnlyOnChange();
    void fieldsOfOtherClassesReadAsNull();
    void cloneSharesNothingMutable();
    void complexHolderRules();
    void relationEqualitySeesEveryAttribute();
    void accessorsUseHandlesThroughService_data();
    void accessorsUseHandlesThroughService();
    void cloneAnswersEmptyAndRefusesLinks();
    void factoryCreatesEveryDeclaredType();
    void descriptors();
    void enumTexts_data();
    void enumTexts();
    void enumRefusesUnknown();
    void dataSetTagsAndLookups();
    void dataSetHandlersRunOnRegisteringThread();
    void waitForPersistentIdsTimesOut();
    void jsonRoundTripKeepsEverything();
    void jsonReadsAnyOrderAndSkipsUnknown();
    void jsonWritesAnObjectOnceAndSharesItOnRead();
};

namespace {

// Builds a persistent Site without a service, its values picked to break a careless copy or
// conversion. The clone and JSON tests start from it.
std::shared_ptr<Site> filledSite()
{
    auto site = std::make_shared<Site>(true, nullptr, 42);
    site->setName(QStringLiteral("North"));
    site->setComment(QStringLiteral("ü \"quoted\""));
    site->setKind(SiteKind::ACUZone);
    // Combined through int; the two flags together have the value 5, as the rows of enumTexts
    // show.
    site->setAlerts(AlertMask(int(AlertMask::Open) | int(AlertMask::Held)));
    site->setBudget(12.5);
    // The largest unsigned 64-bit number, which neither a signed 64-bit integer nor a double can
    // hold.
    site->setSerial(18446744073709551615ull);
    // This is -(2^53 + 1), which a double cannot hold exactly, so a detour through floating point
    // would change it.
    site->setBig(-9007199254740993ll);
    site->setOpened(QDateTime(QDate(2024, 3, 1), QTime(8, 30, 15, 123), Qt::UTC));
    site->setDay(QDate(2024, 2, 29));
    site->setAt(QTime(23, 59, 58, 7));
    site->setKey(QUuid::createUuid());
    // The length is passed because the data starts with a zero byte; without it QByteArray would
    // stop there and be empty.
    site->setBlob(QByteArray("\x00\x01\xff", 3));
    // The opposite of the default, so a value lost on the way would come back as true and be
    // noticed.
    site->setActive(false);
    Layout layout;
    layout.setTitle(QStringLiteral("plan"));
    layout.setTags({QStringLiteral("a"), QStringLiteral("b")});
    Frame frame;
    frame.setX(3);
    frame.setKind(SiteKind::OutdoorArea);
    layout.setFrame(frame);
    // The second Frame has nothing set, so the list carries both filled and unset values.
    layout.setFrames({frame, Frame()});
    site->setLayout(layout);
    site->setUserData(QStringLiteral("page data"));
    return site;
}

} // namespace

// Values that come from the schema count as unchanged: a new Site already has code 7 and no dirty
// field.
void EntityModelTest::defaultsFromSchema()
{
    Site site;
    QCOMPARE(site.getCode(), 7);
    QVERIFY(site.getKind() == SiteKind::Indoor);
    QCOMPARE(site.getActive(), true);
    // Two kinds of text field: Name starts as a text that is not null, while Comment may be absent
    // and starts without a value.
    QVERIFY(!site.getName().isNull());
    QVERIFY(!site.getComment().has_value());
    QVERIFY(site.getLayout().isNull());
    QVERIFY(!site.hasDirtyFields());
    // The look-up by name takes the first letter in either case.
    QCOMPARE(site.getField(QStringLiteral("code")).toInt(), 7);
    QCOMPARE(site.getField(QStringLiteral("Code")).toInt(), 7);
}

void EntityModelTest::settersMarkDirtyOnlyOnChange()
{
    Site site;
    int modified = 0;
    auto connection = site.addModifiedHandler([&] { ++modified; });
    // 7 is the default and Comment has no value yet, so both calls set what is already there and
    // neither marks a field nor calls the handler.
    site.setCode(7);
    site.setComment(std::nullopt);
    QVERIFY(!site.hasDirtyFields());
    QCOMPARE(modified, 0);

    site.setComment(QString());
    QVERIFY(site.isCommentDirty());
    QVERIFY(site.getComment().has_value()); // an empty text is a value, not null
    site.setCode(8);
    // One call for the empty comment and one for code 8.
    QCOMPARE(modified, 2);

    site.removeModifiedHandler(connection);
    // The change still happens, but the removed handler no longer counts it.
    site.setCode(9);
    QCOMPARE(modified, 2);
}

void EntityModelTest::fieldsOfOtherClassesReadAsNull()
{
    Site site; // slot 1 holds Code, which a validity bound must not read
    // A field belongs to a class as well as to a slot. Going by slot number alone would return the
    // code, 7, as a validity bound.
    QVERIFY(site.getFieldValue(HistoricEntity::HistoricValidTo).isNull());
    QVERIFY(site.getFieldValue(Gate::Label).isNull());
    // Predicates see the same null, so a condition on a foreign field is met by IsNull when
    // evaluated in memory.
    QVERIFY(common::Predicate(common::Predicate::IsNull, HistoricEntity::HistoricValidTo).isSatisfiedBy(site));
    SiteGateRelation relation;
    // Gives the record a filled attribute, so the nulls below do not merely come from an empty
    // record.
    relation.setDirection(SiteKind::Indoor);
    QVERIFY(relation.getFieldValue(HistoricRelation::HistoricValidFrom).isNull());
    QVERIFY(relation.getFieldValue(PersonGateRelation::Note).isNull());
    // The check on the class must let base classes through: Model is declared by Device and read
    // here from a Scanner.
    Scanner scanner;
    scanner.setModel(QStringLiteral("m"));
    QCOMPARE(scanner.getFieldValue(Device::Model).toString(), QStringLiteral("m"));
    QCOMPARE(scanner.getField(QStringLiteral("Model")).toString(), QStringLiteral("m"));
}

void EntityModelTest::cloneSharesNothingMutable()
{
    auto service = std::make_shared<FakeEntityService>();
    auto site = filledSite();
    site->setService(service);
    // Gives the copy as a Site, so the typed accessors below need no cast.
    auto copy = site->cloneConcrete();

    QCOMPARE(copy->getId(), 42);
    QVERIFY(copy->isPersistent());
    QCOMPARE(copy->getUserData(), QStringLiteral("page data"));
    // Dirty marks go along with the values; filledSite set the layout through its setter.
    QVERIFY(copy->isLayoutDirty());
    // The service stays behind, and cloneAnswersEmptyAndRefusesLinks shows what the copy then does
    // with its links.
    QVERIFY(!copy->isServiceSet());
    QVERIFY(copy->fieldsEqual(*site));

    // Edits the value, a list in it and a value nested in it. Copying just the top level would let
    // the last two reach the original.
    copy->getLayout()->setTitle(QStringLiteral("changed"));
    copy->getLayout()->getTags().append(QStringLiteral("c"));
    copy->getLayout()->getFrame()->setX(99);
    copy->setName(QStringLiteral("South"));
    QCOMPARE(site->getLayout()->getTitle(), std::optional<QString>(QStringLiteral("plan")));
    QCOMPARE(site->getLayout()->getTags().size(), 2);
    QCOMPARE(site->getLayout()->getFrame()->getX(), std::optional<int>(3));
    QCOMPARE(site->getName(), QStringLiteral("North"));
}

// An accessor returns a holder that watches the value inside its entity. Edits through it mark the
// entity's field, and it stops working once the value is replaced.
void EntityModelTest::complexHolderRules()
{
    Site site;
    // get() hands out the plain pointer and may be null, whereas going through the arrow on an
    // unset value throws.
    QVERIFY(site.getLayout().get() == nullptr);
    QVERIFY_EXCEPTION_THROWN(site.getLayout()->getTitle(), std::runtime_error);
    // Repeated for the message only. This block would also pass if nothing were thrown, which the
    // line above has already ruled out.
    try {
        site.getLayout()->getTitle();
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("ComplexTypeObserver is null."));
    }

    int modified = 0;
    site.addModifiedHandler([&] { ++modified; });
    // Puts an empty Layout in place and returns its holder; this is the first of the three
    // modifications counted below.
    auto holder = site.initLayout();
    QVERIFY(site.isLayoutDirty());
    // Sets the list to an empty one, which is not the same as unset: Frames can now be appended
    // to, while Tags still refuses access.
    holder->setFrames({});
    site.clearDirty();
    holder->getFrames().append(Frame()); // an edit deep inside marks the field
    QVERIFY(site.isLayoutDirty());
    // initLayout, setFrames and append make three; clearDirty resets the marks without calling the
    // handler.
    QCOMPARE(modified, 3);

    try {
        holder->getTags().size();
        QFAIL("a list never set must refuse access");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Invalid null list access"));
    }

    Layout other;
    other.setWidth(5);
    site.setLayout(other);
    // Replacing the value cuts off holders of the old one, so a late edit through them throws and
    // is not silently lost.
    QVERIFY(!holder.isActive());
    try {
        holder->setTitle(QStringLiteral("late"));
        QFAIL("a replaced value must refuse edits");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("ComplexTypeObserver is no longer active."));
    }
    // The new value is intact after the refused edit.
    QCOMPARE(site.getLayout()->getWidth(), std::optional<int>(5));
}

void EntityModelTest::relationEqualitySeesEveryAttribute()
{
    SiteGateRelation a;
    a.setDirection(SiteKind::Indoor);
    SiteGateRelation b(a);
    QVERIFY(a == b);
    b.setDirection(SiteKind::OutdoorArea);
    QVERIFY(a != b);

    PersonGateRelation p(QStringLiteral("note"));
    PersonGateRelation q(p);
    QVERIFY(p == q);
    // An attribute inherited from the historic base takes part in the comparison just as the
    // class's own note does.
    q.setHistoricValidTo(QDateTime::currentDateTime());
    QVERIFY(p != q);
    QVERIFY(*p.clone() == p);
    // Both records are freshly made, so it is their class that makes them unequal.
    QVERIFY(SiteParentRelation() != DeviceActivityRelation());
}

// The sign of a handle tells the side: 1010 leads from the site to its gates, -1010 from a gate to
// its site. relationType is the number of the record class expected with the call, or 0 where none
// is checked.
void EntityModelTest::accessorsUseHandlesThroughService_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("relationType");

    QTest::newRow("first side adds with +H") << QString("site.addGate") << QString("link") << 1010 << 10;
    QTest::newRow("second side sets with -H") << QString("gate.setSite") << QString("link") << -1010 << 10;
    // The other rows that link use 1000 plus the relation type, such as 1013 for 13. This relation
    // of type 12 has 149 instead, and its back side mirrors that as -149.
    QTest::newRow("handle override") << QString("person.addGate") << QString("link") << 149 << 12;
    QTest::newRow("override, back side") << QString("gate.addPerson") << QString("link") << -149 << 12;
    QTest::newRow("singular override") << QString("scanner.addActivity") << QString("link") << 1013 << 13;
    // Both ends are Sites, so the class cannot tell the direction and only the sign does.
    QTest::newRow("self relation, back side") << QString("site.setParent") << QString("link") << -1011 << 11;
    QTest::newRow("set or replace relinks") << QString("gate.setOrReplaceSite") << QString("relink") << -1010 << 10;
    QTest::newRow("clear") << QString("site.clearGates") << QString("clear") << 1010 << 0;
}

void EntityModelTest::accessorsUseHandlesThroughService()
{
    QFETCH(QString, action);
    auto service = std::make_shared<FakeEntityService>();
    auto site = std::make_shared<Site>(false, service, -65536);
    auto gate = std::make_shared<Gate>(false, service, 2);
    auto person = std::make_shared<Person>(false, service, 3);
    auto scanner = std::make_shared<Scanner>(false, service, 4);
    // Puts a site behind the gate's back handle, so setOrReplaceSite meets an existing link and
    // has something to replace.
    service->related[-1010] = {{site, std::make_shared<SiteGateRelation>()}};

    // The lambdas capture by reference and are run within this function, while the entities are
    // still alive.
    const QHash<QString, std::function<void()>> actions{
        {QStringLiteral("site.addGate"), [&] { site->addGate(gate); }},
        {QStringLiteral("gate.setSite"), [&] { gate->setSite(site); }},
        {QStringLiteral("person.addGate"), [&] { person->addGate(gate); }},
        {QStringLiteral("gate.addPerson"), [&] { gate->addPerson(person); }},
        {QStringLiteral("scanner.addActivity"), [&] { scanner->addActivity(person); }},
        {QStringLiteral("site.setParent"), [&] { site->setParent(site); }},
        {QStringLiteral("gate.setOrReplaceSite"), [&] { gate->setOrReplaceSite(site); }},
        {QStringLiteral("site.clearGates"), [&] { site->clearGates(); }},
    };
    // An action name missing from the table yields an empty std::function, and calling that throws
    // std::bad_function_call.
    actions.value(action)();
    // Exactly one recorded call: doing a replacement as a clear followed by a link would fail
    // here.
    QCOMPARE(service->calls.size(), 1);
    const auto& call = service->calls.first();
    QTEST(call.operation, "operation");
    QTEST(call.handle, "handle");
    QFETCH(int, relationType);
    if (relationType != 0) {
        QVERIFY(call.relation); // a default record of the relation class is made
        QCOMPARE(int(call.relation->getType()), relationType);
    }
}

void EntityModelTest::cloneAnswersEmptyAndRefusesLinks()
{
    auto service = std::make_shared<FakeEntityService>();
    auto site = std::make_shared<Site>(false, service, 1);
    auto gate = std::make_shared<Gate>(false, service, 2);
    auto relation = std::make_shared<SiteGateRelation>();
    relation->setDirection(SiteKind::ACUZone);
    // Seeded under the positive handle, the one the site's own gate accessors use.
    service->related[1010] = {{gate, relation}};

    QCOMPARE(site->getGates().size(), 1);
    // With the template argument 1 the result holds pairs of gate and relation record, which gives
    // access to the link's own attributes.
    const auto pairs = site->getGates<1>();
    QVERIFY(pairs.first().second->getDirection() == SiteKind::ACUZone);
    // The condition is put to the relation record, not to the gate. The one link has ACUZone, so
    // asking for Indoor counts 0.
    const common::Predicate byDirection(common::Predicate::Equal, SiteGateRelation::Direction, int(SiteKind::Indoor));
    QCOMPARE(site->getGateCount(byDirection), 0);
    QCOMPARE(site->getGateCount(common::HandlePredicate<SiteGateRelation::GatesHandle>(true)), 1);

    auto copy = site->cloneConcrete();
    // Without a service, reading answers as if there were no links: an empty list, a null gate, a
    // count of 0.
    QVERIFY(copy->getGates().isEmpty());
    QVERIFY(!copy->getOneGate(common::ConstantPredicate::All));
    QCOMPARE(copy->getGateCount(), 0);
    // Changing links is refused with an exception, as a copy without a service has nowhere to
    // record them.
    QVERIFY_EXCEPTION_THROWN(copy->addGate(gate), std::logic_error);
    QVERIFY_EXCEPTION_THROWN(copy->clearGates(), std::logic_error);
}

// Runs over the declared types themselves, so a type added to the model but unknown to the factory
// fails here.
void EntityModelTest::factoryCreatesEveryDeclaredType()
{
    for (auto it = EntityTypeHelper::EntityTypes.begin(); it != EntityTypeHelper::EntityTypes.end(); ++it) {
        const auto entity = createEntity(it.key(), false, nullptr, -65537);
        QVERIFY(entity);
        QVERIFY(entity->getType() == it.key());
        // The table holds bare names, while an entity reports its name with the namespace in
        // front.
        QCOMPARE(entity->getTypeName(), QStringLiteral("sarvik::db::") + it.value());
        QCOMPARE(entity->getId(), -65537);
        QVERIFY(!entity->isServiceSet());
        // weak_from_this gives something only for an object owned by a shared_ptr, so the factory
        // must not hand out a differently owned one.
        QVERIFY(entity->weak_from_this().lock() == entity);
    }
    // Numbers without a class of their own give null and no exception, so callers have to check
    // the result.
    QVERIFY(!createEntity(EntityType(0), false, nullptr, 1));
    QVERIFY(!createEntity(EntityType::PseudoEntity, false, nullptr, 1));
    QVERIFY(createEntity(EntityType::Scanner, false, nullptr, 1)->isInstanceOf(EntityType::Device));
    QVERIFY(Device::derivedTypes == QList<EntityType>{EntityType::Scanner});
}

void EntityModelTest::descriptors()
{
    const auto model = ModelDescriptors::getLatestModelDescriptor();
    QCOMPARE(model->getVersion(), 3);
    const auto* gate = model->entityByName(QStringLiteral("Gate"));
    QVERIFY(gate && gate->isHistoric());
    // One field goes by three names: Label in the model, gate_label as the column and caption as
    // the JSON key.
    QCOMPARE(gate->fieldByName(QStringLiteral("Label"))->getColumnName(), QStringLiteral("gate_label"));
    QCOMPARE(gate->fieldByName(QStringLiteral("label"))->getJsonKey(), QStringLiteral("caption"));
    // The same slot 1 that fieldsOfOtherClassesReadAsNull guards against on a class without
    // history.
    QCOMPARE(gate->fieldByName(QStringLiteral("historicValidTo"))->getIndex(), 1);
    // A derived class has no table of its own here; Scanner is kept in the table of Device.
    QCOMPARE(model->entityByName(QStringLiteral("Scanner"))->getTableName(), QStringLiteral("e_device"));
    QCOMPARE(model->entityByName(QStringLiteral("Site"))->fieldByName(QStringLiteral("Opened"))->getColumnName(),
             QStringLiteral("opened"));
    // An unknown name gives null, unlike the field look-up through a relation further down, which
    // throws.
    QVERIFY(!model->entityByName(QStringLiteral("Nothing")));

    const auto* rel = model->relationByHandleName(QStringLiteral("PersonGateRelation_PersonsHandle"));
    QVERIFY(rel);
    QCOMPARE(rel->getName(), QStringLiteral("PersonGateRelation"));
    QVERIFY(rel->isHistoric() && rel->leadingSide1());
    QCOMPARE(rel->handle1TypeName(), QStringLiteral("PersonGateRelation_GatesHandle"));
    QCOMPARE(rel->handle1(), 149);
    // A handle type is named after what it leads to: PersonsHandle starts at Gate and the related
    // entity is Person.
    QCOMPARE(rel->entityNameByHandleTypeName(QStringLiteral("PersonGateRelation_PersonsHandle")),
             QStringLiteral("Gate"));
    QCOMPARE(
        rel->relatedEntityDescriptorByHandleTypeName(QStringLiteral("PersonGateRelation_PersonsHandle"))->getName(),
        QStringLiteral("Person"));
    QCOMPARE(rel->getTableName(), QStringLiteral("r_person_gate_relation"));
    // Both fields carry handle 149; their kind tells an attribute of the link itself from one of
    // the entity behind it.
    QVERIFY(common::Field::RelationField(*rel, rel->handle1TypeName(), QStringLiteral("historicValidTo"))
            == common::Field(-1, 1, "historicValidTo", common::Field::Kind::Relation, 149));
    // The name given may start with a capital; the resulting field has it as "label".
    QVERIFY(common::Field::RelatedEntityField(*rel, rel->handle1TypeName(), QStringLiteral("Label"))
            == common::Field(2, 2, "label", common::Field::Kind::RelatedEntity, 149));
    QVERIFY_EXCEPTION_THROWN(common::Field::RelatedEntityField(*rel, rel->handle1TypeName(), QStringLiteral("nope")),
                             std::invalid_argument);
    const auto map = common::DataSet::getInheritanceMap();
    // Maps a class to its bases, the reverse of derivedTypes: Scanner leads to Device.
    QVERIFY(map.values(EntityType::Scanner) == QList<EntityType>{EntityType::Device});
    // The negative number has a name of its own, the one for the back side of the relation.
    QCOMPARE(toString(HandleType(-1013)), QStringLiteral("DeviceActivityRelation_DeviceHandle"));
}

void EntityModelTest::enumTexts_data()
{
    QTest::addColumn<QString>("enumName");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");

    QTest::newRow("quoted description") << QString("SiteKind") << 1 << QString("Indoor")
                                        << QString("Inside a building");
    // Without a description in the schema, the text is split at capitals and lower-cased after the
    // first word; the next row shows that a run of capitals such as ACU stays as it is.
    QTest::newRow("derived words") << QString("SiteKind") << 2 << QString("OutdoorArea") << QString("Outdoor area");
    QTest::newRow("acronym kept") << QString("SiteKind") << 5 << QString("ACUZone") << QString("ACU zone");
    // 5 is 4 + 1, two flags, whose names are joined with a bar; reading the text gives 5 again.
    QTest::newRow("flag set") << QString("AlertMask") << 5 << QString("Open|Held") << QString("Open|Held");
    // With no bit set there is still a name, so the text is never empty for a valid mask.
    QTest::newRow("zero flag") << QString("AlertMask") << 0 << QString("None") << QString("None");
}

void EntityModelTest::enumTexts()
{
    QFETCH(QString, enumName);
    QFETCH(int, value);
    QFETCH(QString, text);
    // The registry is asked by name at run time, so the test needs no template per enum.
    const auto* entry = EnumRegistry::find(enumName);
    QVERIFY(entry);
    QCOMPARE(entry->toText(value), text);
    QCOMPARE(entry->fromText(text), value);
    QTEST(entry->description(value), "description");
    QVariant variant(value);
    // Converts in place from int to the enum's own metatype, which QVariant can do only if a
    // conversion is known for it.
    QVERIFY(variant.convert(entry->metaTypeId()));
    QCOMPARE(variant.userType(), entry->metaTypeId());
}

void EntityModelTest::enumRefusesUnknown()
{
    // Texts are matched with their exact case: "Indoor" is known, "indoor" is not.
    QVERIFY_EXCEPTION_THROWN(stringToSiteKind(QStringLiteral("indoor")), std::invalid_argument);
    QVERIFY_EXCEPTION_THROWN(intToSiteKind(3), std::invalid_argument);
    // A number forced into the enum by a cast is caught when it is turned into text.
    QVERIFY_EXCEPTION_THROWN(toString(SiteKind(4)), std::invalid_argument);
    // One unknown part spoils the whole text; the known flag is not returned alone.
    QVERIFY_EXCEPTION_THROWN(stringToAlertMask(QStringLiteral("Open|Bogus")), std::invalid_argument);
    // 8 is a bit that no flag uses, while 6 is accepted below as 4 + 2.
    QVERIFY_EXCEPTION_THROWN(intToAlertMask(8), std::invalid_argument);
    QVERIFY_EXCEPTION_THROWN(stringToEntityType(QStringLiteral("Nothing")), std::invalid_argument);
    QVERIFY(enumFromString<SiteKind>(QStringLiteral("OutdoorArea")) == SiteKind::OutdoorArea);
    QCOMPARE(getEnumTypeName<AlertMask>(), QStringLiteral("AlertMask"));
    QVERIFY(hasFlag(intToAlertMask(6), AlertMask::Forced));
    QVERIFY(stringToEnumType(QStringLiteral("TestSettingKey")) == EnumType::TestSettingKey);
    QCOMPARE(getDefaultValue(TestSettingKey::CardFormat), QVariant(3));
    QCOMPARE(getDefaultValue(TestSettingKey::ShowHints), QVariant(true));
    QCOMPARE(getDefaultValue(TestSettingKey::Greeting), QVariant(QStringLiteral("Hello \"you\"")));
    // A key without a default gives an invalid QVariant and does not throw, so callers can tell it
    // from a real value.
    QVERIFY(!getDefaultValue(TestSettingKey::NoDefault).isValid());
}

void EntityModelTest::dataSetTagsAndLookups()
{
    auto created = std::make_shared<Site>(false, nullptr, -65536);
    auto deleted = std::make_shared<Site>(true, nullptr, 7);
    auto relation = common::RelationWithKeys(std::make_shared<SiteGateRelation>(), -65536, 2);
    common::DataSet set;
    // A tag is a prefix plus the full type name. The third call adds no entity but must still
    // leave its tag behind, which is checked below.
    set.addEntities({created}, common::DataSet::createdTag + Site::typeName)
        .addEntities({deleted}, common::DataSet::deletedTag + Site::typeName)
        .addEntities({}, common::DataSet::updatedTag + Site::typeName)
        .addRelations({relation}, common::DataSet::createdTag + SiteGateRelation::typeName);

    // Both tags feed the one portion for Site, and deleted entities stay in it; filterDeleted is
    // what leaves them out.
    QCOMPARE(set.getEntities().value(EntityType::Site).size(), 2);
    QCOMPARE(set.filterDeleted(EntityType::Site), common::DataSet::EntitySet{created});
    QVERIFY(set.getTaggedEntities().contains(QStringLiteral("updated:sarvik::db::Site")));
    QCOMPARE(set.get<Site>(7), deleted);
    created->setId(15); // ids change on persist; lookups follow
    QCOMPARE(set.get<Site>(15), created);
    // The entity is no longer found under its temporary id, so code holding that number must map
    // it first.
    QVERIFY(!set.get<Site>(-65536));

    const auto copy = set.clone();
    // The copy keeps the token and the tags of the set, while entities and records are new
    // objects.
    QCOMPARE(copy->getToken(), set.getToken());
    QCOMPARE(copy->getTaggedEntities().keys(), set.getTaggedEntities().keys());
    const auto copied = copy->get<Site>(15);
    QVERIFY(copied && copied != created);
    QVERIFY(copied->fieldsEqual(*created));
    // The record is found by its keys and content; the next line shows that the relation object
    // behind it is another one.
    QVERIFY(copy->getRelations().value(RelationType::SiteGateRelation).contains(relation));
    QVERIFY(copy->getRelations().value(RelationType::SiteGateRelation).begin()->relation != relation.relation);

    common::RelationWithKeys moved(std::make_shared<SiteGateRelation>(), 1, 2);
    moved.setOldRelation(relation);
    // Changes the source after it was stored as the old relation. The stored one must still say
    // -65536, so it has to be a copy.
    relation.firstId = 99;
    QCOMPARE(moved.getOldRelation()->firstId, -65536);
    // The two ids are ordered, so 1-2 and 2-1 are different links, and comparing or hashing a
    // record works without a relation object.
    QVERIFY(!(common::RelationWithKeys(nullptr, 1, 2) == common::RelationWithKeys(nullptr, 2, 1)));
    QVERIFY(qHash(common::RelationWithKeys(nullptr, 1, 2)) != qHash(common::RelationWithKeys(nullptr, 2, 1)));
}

// The handlers are registered here and invoked from a worker, yet must run on this thread, as code
// touching objects that live here would need.
void EntityModelTest::dataSetHandlersRunOnRegisteringThread()
{
    common::DataSet set;
    QThread* persistingThread = nullptr;
    QThread* persistedThread = nullptr;
    QMap<int, int> seen;
    set.addPersistingHandler(
        [&](common::DataSet&, const QMap<EntityType, QList<int>>&) { persistingThread = QThread::currentThread(); });
    // Receives, per type, the map from temporary to persistent id, here -65536 to 5.
    set.addPersistedHandler([&](common::DataSet&, const QMap<EntityType, QMap<int, int>>& ids) {
        persistedThread = QThread::currentThread();
        seen = ids.value(EntityType::Site);
    });
    QThread* worker = QThread::create([&] {
        set.invokePersistingHandlers({{EntityType::Site, {-65536}}});
        set.invokePersistedHandlers({{EntityType::Site, {{-65536, 5}}}});
    });
    worker->start();
    // Keeps this thread's event loop running while the worker works. Blocking in wait() would keep
    // calls queued for this thread from being delivered.
    QTRY_VERIFY(worker->isFinished());
    // QThread::create leaves ownership to the caller, and a QThread may be destroyed only once it
    // has finished.
    delete worker;
    QCOMPARE(persistingThread, QThread::currentThread());
    QCOMPARE(persistedThread, QThread::currentThread());
    QCOMPARE(seen.value(-65536), 5);
    // An empty set has no temporary id to wait for, so even a timeout of 0 succeeds.
    QVERIFY(set.waitForPersistentIds(0));
}

void EntityModelTest::waitForPersistentIdsTimesOut()
{
    common::DataSet set;
    set.addEntities({std::make_shared<Site>(false, nullptr, -65536)}, common::DataSet::createdTag + Site::typeName);
    bool timedOut = false;
    // Nobody replaces the id meanwhile, so the wait gives up. The callback has run by the time
    // false is returned.
    QVERIFY(!set.waitForPersistentIds(30, [&] { timedOut = true; }));
    QVERIFY(timedOut);
    // Found by its temporary id and then given a real one; with none left to wait for, the second
    // call succeeds.
    set.get<Site>(-65536)->setId(3);
    QVERIFY(set.waitForPersistentIds(30));
}

void EntityModelTest::jsonRoundTripKeepsEverything()
{
    auto site = filledSite();
    // The cast to the base class makes this the general case: the JSON has to name the class for
    // the reader to build a Site.
    const QByteArray json = EntityJson::toJson(std::static_pointer_cast<Entity>(site));
    QVERIFY2(json.contains("\"polymorphic_name\": \"sarvik::db::Site\""), json.constData());
    const auto back = std::dynamic_pointer_cast<Site>(EntityJson::entityFromJson(json));
    QVERIFY(back);
    QCOMPARE(back->getId(), 42);
    QVERIFY(back->isPersistent());
    QVERIFY(back->fieldsEqual(*site));
    // The dirty marks travel with the values, so a read entity still knows what was changed.
    QVERIFY(back->isNameDirty());
    QVERIFY(back->getLayout()->getFrames().at(0).getKind() == SiteKind::OutdoorArea);

    auto gate = std::make_shared<PersonGateRelation>(QStringLiteral("n"));
    gate->setHistoricValidFrom(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC));
    const auto relation = EntityJson::relationFromJson(EntityJson::toJson(std::static_pointer_cast<Relation>(gate)));
    // Compared by value through the base class, which takes in the validity bound as well as the
    // note.
    QVERIFY(relation && *relation == *gate);

    const QByteArray layoutJson = EntityJson::complexToJson(*site->getLayout().get());
    // The caller supplies the type name here, unlike for entities, whose JSON names its own class.
    const auto layout = EntityJson::complexFromJson(Layout::typeName, layoutJson);
    QVERIFY(layout->equals(*site->getLayout().get()));
}

void EntityModelTest::jsonReadsAnyOrderAndSkipsUnknown()
{
    // The members stand in no declared order, and unknown ones of every shape lie between them: an
    // object with a nested array, null, a list, a bool. Skipping one must consume all of it, or
    // the next name would be misread. 2147483649 is 2^31 + 1: cereal sets the top bit on the first
    // appearance of id 1.
    const QByteArray json = R"({"value0":{"polymorphic_id":2147483649,"polymorphic_name":"sarvik::db::Site",
        "ptr_wrapper":{"id":2147483649,"data":{"future":{"a":[1,{"b":null}]},"name":"x","extra":null,
        "more":[true,2.5,"s"],"code":11,"id":5,"unknownFlag":false,"kind":"OutdoorArea"}}}})";
    const auto site = std::dynamic_pointer_cast<Site>(EntityJson::entityFromJson(json));
    QVERIFY(site);
    QCOMPARE(site->getName(), QStringLiteral("x"));
    QCOMPARE(site->getCode(), 11);
    QCOMPARE(site->getId(), 5);
    QVERIFY(site->getKind() == SiteKind::OutdoorArea);
    QCOMPARE(site->getActive(), true); // missing member keeps the default
}

void EntityModelTest::jsonWritesAnObjectOnceAndSharesItOnRead()
{
    const auto site = filledSite();
    std::ostringstream out;
    {
        // Lives in its own block, so it is destroyed before out is read and nothing it writes at
        // its end is missed.
        qorb::serialization::JsonOutputArchive ar(out);
        const std::shared_ptr<Entity> first = site;
        const std::shared_ptr<Entity> again = site;
        const std::shared_ptr<Site> typed = site; // static type is the dynamic type: no name needed
        // A null pointer between the others must neither take a class name nor disturb their
        // numbering.
        const std::shared_ptr<Entity> none;
        ar(cereal::make_nvp("first", first), cereal::make_nvp("again", again), cereal::make_nvp("typed", typed),
           cereal::make_nvp("none", none));
    }
    const QByteArray json = QByteArray::fromStdString(out.str());
    // Three pointers lead to the one Site, but its content is written with the first; the others
    // just refer to its id.
    QCOMPARE(json.count("\"data\""), 1);
    QCOMPARE(json.count("polymorphic_name"), 1);
    // This is 2^30, the mark cereal uses in place of a name when the static type is already the
    // real one.
    QVERIFY(json.contains("\"polymorphic_id\": 1073741824"));
    // 2^31 + 1 again: the top bit says that the content of object 1 follows here.
    QVERIFY(json.contains("\"id\": 2147483649"));

    std::istringstream in(out.str());
    qorb::serialization::JsonInputArchive ar(in);
    // none starts out pointing to the site, so the check below proves that reading a null resets
    // it.
    std::shared_ptr<Entity> first, again, none = site;
    std::shared_ptr<Site> typed;
    ar(cereal::make_nvp("first", first), cereal::make_nvp("again", again), cereal::make_nvp("typed", typed),
       cereal::make_nvp("none", none));
    // Reading restores the sharing: first and again are one object, not two equal ones.
    QVERIFY(first && first == again);
    // The pointer read by its concrete type joins in as well, so objects are tracked across static
    // types.
    QVERIFY(typed.get() == first.get());
    QVERIFY(!none);
    QVERIFY(first->fieldsEqual(*site));
}

// Creates an application object before the tests run, which the delivery of calls between threads
// relies on.
QTEST_MAIN(EntityModelTest)
#include "tst_EntityModel.moc"
