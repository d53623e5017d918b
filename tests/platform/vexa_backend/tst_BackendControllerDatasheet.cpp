// The controller datasheet's data: one controller with what hangs on it,
// read over the store as clones, and who may read it.

#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsAPIServiceAuthorizator.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUCurrentStatusRelation.h"
#include "sarvik/db/ACUPowerSupplyRelation.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/BatteryTest.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/EvacuationArea.h"
#include "sarvik/db/EvacuationAreaACUsRelation.h"
#include "sarvik/db/PowerSupplyBatteryTestRelation.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QtTest>

using namespace sarvik;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;

namespace {

const QString ClerkPassword = QStringLiteral("Clerk-Secret-1");

// A type the set doesn't hold gives an empty list, because value() falls back to an empty
// container. Sorting makes the comparison independent of the order in which the set keeps its
// entities.
QList<int> sortedIds(const DataSet& data, EntityType type)
{
    QList<int> ids;
    for (const auto& entity : data.getEntities().value(type))
        ids << entity->getId();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Takes its list by value, so sorting leaves the caller's list as it was. It puts an expected
// list, such as front and back, into the order that sortedIds returns.
QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// (first, second) of the set's records of the type, sorted.
QList<QPair<int, int>> links(const DataSet& data, RelationType type)
{
    // A type without records gives an empty list. Equal pairs are kept, so size() counts records
    // and not distinct links.
    QList<QPair<int, int>> keys;
    for (const auto& link : data.getRelations().value(type))
        keys << qMakePair(link.firstId, link.secondId);
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function and each data row, on one and
// the same object. Every test therefore starts from a new fixture with the installation built
// again, and the id members hold the values of the current run. New entities and links are first
// gathered in pending and reach the store together in commit().
class tst_BackendControllerDatasheet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void servesTheControllerWithWhatHangsOnIt();
    void aControllerNeverStoredGivesAnEmptySet();
    void aRemovedControllerStillOpens();
    void onlyTheControllersPageReadsIt_data();
    void onlyTheControllersPageReadsIt();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::ISettingsAPIService& service() const { return *fixture->runtime().get<common::ISettingsAPIService>(); }
    std::shared_ptr<DataSet> sheet(int acuId) const
    {
        return BackendFixture::result(service().getDataForControllerDatasheet(acuId));
    }
    // Makes an entity in the store and stages it in pending under the created tag of its type. The
    // returned pointer is the staged object itself, so setters called on it before commit() still
    // count. The cast is unchecked and relies on E::type naming the class E.
    template <typename E>
    std::shared_ptr<E> created()
    {
        auto entity = std::static_pointer_cast<E>(store().create(E::type));
        pending->addEntities(DataSet::EntitySet{entity}, DataSet::createdTag + E::typeName);
        return entity;
    }
    // The order of the two ids is part of the relation's meaning and differs from type to type: a
    // reader comes before its controller, but a door comes before its reader. Both ends may still
    // be uncommitted, since their ids are only used to tie the records together within the pending
    // set.
    void link(std::shared_ptr<db::Relation> relation, int first, int second)
    {
        pending->addRelations({RelationWithKeys(std::move(relation), first, second)}, DataSet::createdTag);
    }
    std::shared_ptr<db::Reader> reader(int acuId, int number);
    void commit();

    std::unique_ptr<BackendFixture> fixture;
    // Starts as an empty set and not as null, so that created() and link() can be used before the
    // first commit().
    std::shared_ptr<DataSet> pending = std::make_shared<DataSet>();
    // The installation of every test: ids.
    int acu = 0, other = 0, status = 0, psu = 0, area = 0, profile = 0, front = 0, back = 0;
    QList<int> tests, readers;
    int foreignReader = 0;
};

// Stages a reader together with its link to a controller. The caller still has to link it to a
// door.
std::shared_ptr<db::Reader> tst_BackendControllerDatasheet::reader(int acuId, int number)
{
    auto entity = created<db::Reader>();
    auto relation = std::make_shared<db::ReaderACURelation>();
    // The number belongs to the link and not to the reader, which is why the test later reads it
    // from the relation record.
    relation->setNumber(number);
    link(relation, entity->getId(), acuId);
    return entity;
}

void tst_BackendControllerDatasheet::commit()
{
    store().persistDataSet(pending);
    // A new set is needed here. Otherwise a second commit(), or the next test's init() on this
    // same object, would stage its entities on top of those already persisted.
    pending = std::make_shared<DataSet>();
}

// Gate: status, area, a power supply with two tests, readers 1 and 2 on
// Front, reader 3 on Back; Front has a third reader on the controller Yard,
// and a profile assignment. Ids are the store's once committed.
void tst_BackendControllerDatasheet::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto gate = created<db::ACU>();
    gate->setName(QStringLiteral("Gate"));
    auto yard = created<db::ACU>();
    yard->setName(QStringLiteral("Yard"));
    auto acuStatus = created<db::ACUStatus>();
    // The status is the first side here and the controller the second; for the evacuation area
    // below it is the other way round.
    link(std::make_shared<db::ACUCurrentStatusRelation>(), acuStatus->getId(), gate->getId());
    auto evacuationArea = created<db::EvacuationArea>();
    link(std::make_shared<db::EvacuationAreaACUsRelation>(), gate->getId(), evacuationArea->getId());
    auto supply = created<db::PowerSupplyUnit>();
    supply->setIsSarvikPSU(true);
    link(std::make_shared<db::ACUPowerSupplyRelation>(), supply->getId(), gate->getId());
    QList<std::shared_ptr<db::Entity>> batteryTests;
    // Test 1 gets a sample of 12001 and test 2 one of 12002. Each holds exactly one sample, which
    // is the count the datasheet test expects back.
    for (int day = 1; day <= 2; ++day) {
        auto test = created<db::BatteryTest>();
        test->setPerformed(QDateTime(QDate(2026, 3, day), QTime(3, 0)));
        db::BatteryTestData samples;
        db::BatteryTestData_Data sample;
        sample.setVoltage(12000 + day);
        sample.setCurrent(500);
        samples.setData({sample});
        test->setData(samples);
        batteryTests << test;
        link(std::make_shared<db::PowerSupplyBatteryTestRelation>(), test->getId(), supply->getId());
    }
    auto frontDoor = created<db::Door>();
    auto backDoor = created<db::Door>();
    // The position in this list follows the reader number: own.at(0) has number 1 and own.at(2)
    // has number 3.
    const QList<std::shared_ptr<db::Entity>> own{reader(gate->getId(), 1), reader(gate->getId(), 2),
                                                 reader(gate->getId(), 3)};
    // Yard's reader also has number 1, so a number identifies a reader just within its controller.
    const auto foreign = reader(yard->getId(), 1);
    // The braced list needs one element type, so the reader is converted to a pointer to Entity
    // like the elements of own.
    for (const auto& each : {own.at(0), own.at(1), std::shared_ptr<db::Entity>(foreign)})
        link(std::make_shared<db::DoorReaderRelation>(), frontDoor->getId(), each->getId());
    link(std::make_shared<db::DoorReaderRelation>(), backDoor->getId(), own.at(2)->getId());
    auto doorProfile = created<db::DoorProfile>();
    auto assignment = std::make_shared<db::DoorProfileDoorRelation>();
    assignment->setValidFrom(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    link(assignment, doorProfile->getId(), frontDoor->getId());
    commit();

    // Ids are read after commit() because those from before it need not be the final ones. The
    // pointers still refer to the staged objects.
    acu = gate->getId();
    other = yard->getId();
    status = acuStatus->getId();
    area = evacuationArea->getId();
    psu = supply->getId();
    profile = doorProfile->getId();
    front = frontDoor->getId();
    back = backDoor->getId();
    tests = {batteryTests.at(0)->getId(), batteryTests.at(1)->getId()};
    // Sorted to match what sortedIds returns. The readers below stay in the order of their numbers
    // instead, since the test looks up readers.at(0) as number 1, and sorts a copy where it needs
    // to.
    std::sort(tests.begin(), tests.end());
    readers = {own.at(0)->getId(), own.at(1)->getId(), own.at(2)->getId()};
    foreignReader = foreign->getId();
}

void tst_BackendControllerDatasheet::cleanup()
{
    // Drops the fixture before the next init() builds another. The id members need no reset, as
    // init() assigns them all again.
    fixture.reset();
}

void tst_BackendControllerDatasheet::servesTheControllerWithWhatHangsOnIt()
{
    const auto data = sheet(acu);
    QCOMPARE(sortedIds(*data, EntityType::ACU), QList<int>{acu});
    QCOMPARE(sortedIds(*data, EntityType::ACUStatus), QList<int>{status});
    QCOMPARE(sortedIds(*data, EntityType::EvacuationArea), QList<int>{area});
    QCOMPARE(sortedIds(*data, EntityType::PowerSupplyUnit), QList<int>{psu});
    QCOMPARE(sortedIds(*data, EntityType::BatteryTest), tests);
    QCOMPARE(sortedIds(*data, EntityType::Door), sorted({front, back}));
    // Four readers: the three on Gate, and Yard's reader because it shares the door Front.
    QCOMPARE(sortedIds(*data, EntityType::Reader), sorted(readers + QList<int>{foreignReader}));
    QCOMPARE(sortedIds(*data, EntityType::DoorProfile), QList<int>{profile});
    // Three links on Front, counting the foreign reader, and one on Back.
    QCOMPARE(links(*data, RelationType::DoorReaderRelation).size(), 4);
    QCOMPARE(links(*data, RelationType::DoorProfileDoorRelation), (QList<QPair<int, int>>{{profile, front}}));
    QCOMPARE(links(*data, RelationType::PowerSupplyBatteryTestRelation).size(), 2);
    // Only the controller's own reader records, with their numbers; Yard is not served.
    QMap<int, int> numbers;
    for (const auto& record : data->getRelations().value(RelationType::ReaderACURelation)) {
        // A failing QCOMPARE returns from the test function at once, so the map below is filled
        // from Gate's records alone.
        QCOMPARE(record.secondId, acu);
        numbers.insert(record.firstId, std::static_pointer_cast<db::ReaderACURelation>(record.relation)->getNumber());
    }
    QCOMPARE(numbers, (QMap<int, int>{{readers.at(0), 1}, {readers.at(1), 2}, {readers.at(2), 3}}));
    // The samples come along.
    for (const auto& entity : data->getEntities().value(EntityType::BatteryTest)) {
        const auto holder = std::static_pointer_cast<db::BatteryTest>(entity)->getData();
        // Checked first, because the next line dereferences the holder.
        QVERIFY(holder);
        QCOMPARE(holder.get()->getData().size(), 1);
    }
}

void tst_BackendControllerDatasheet::aControllerNeverStoredGivesAnEmptySet()
{
    // Relies on no controller having this id; init() stores just two. The call must still succeed
    // and return a set, since the result is dereferenced right away.
    const auto data = sheet(acu + 1000);
    QVERIFY(data->getEntities().value(EntityType::ACU).isEmpty());
    QVERIFY(links(*data, RelationType::ReaderACURelation).isEmpty());
}

// So that the sheet can say it was deleted; what went with it is gone.
void tst_BackendControllerDatasheet::aRemovedControllerStillOpens()
{
    BackendFixture::run(service().removeAcu({acu}, fixture->operatorContext()));
    const auto data = sheet(acu);
    const auto served = data->getEntities().value(EntityType::ACU);
    // The count comes before the dereference of begin(), which would be undefined on an empty
    // container.
    QCOMPARE(served.size(), 1);
    // The end of validity is what tells a removed controller from a live one here: it must be set
    // although the entity is still served.
    QVERIFY(!std::static_pointer_cast<db::ACU>(*served.begin())->getHistoricValidTo().isNull());
    QVERIFY(data->getEntities().value(EntityType::Reader).isEmpty());
    QVERIFY(data->getEntities().value(EntityType::PowerSupplyUnit).isEmpty());
}

void tst_BackendControllerDatasheet::onlyTheControllersPageReadsIt_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("reads");
    QTest::newRow("no privilege") << QString() << 0 << false;
    // Even the higher level on another page must not open the datasheet.
    QTest::newRow("doors and maps in full") << QStringLiteral("IDoorsAndMapsPage") << 2 << false;
    // The lower level on the controllers page is already enough.
    QTest::newRow("controllers restricted") << QStringLiteral("IControllersPage") << 1 << true;
    QTest::newRow("controllers in full") << QStringLiteral("IControllersPage") << 2 << true;
}

void tst_BackendControllerDatasheet::onlyTheControllersPageReadsIt()
{
    QFETCH(QString, page);
    QFETCH(int, level);
    QFETCH(bool, reads);
    QMap<QString, int> levels;
    // The row without a page leaves the map empty, so that clerk is logged in with no page level
    // at all.
    if (!page.isEmpty())
        levels.insert(page, level);
    const auto clerk = fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword, levels);
    const auto rules = fixture->authorizator<common::ISettingsAPIServiceAuthorizator>();
    // A refusal may arrive as false or as an exception. Both end up as false, so the rows need not
    // say which of the two is used.
    bool allowed = false;
    try {
        allowed = rules->getDataForControllerDatasheet(clerk, acu);
    } catch (const common::AccessDeniedException&) {
        allowed = false;
    }
    QCOMPARE(allowed, reads);
}

// Runs on QCoreApplication and needs no display. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_BackendControllerDatasheet)
#include "tst_BackendControllerDatasheet.moc"
