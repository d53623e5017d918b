// Typed look-up of one entity in a data set, on the small model where a
// Scanner is a Device: the set's portions of the class and of its derived
// classes, and the service only where the source and the id allow it.
#include "FakeEntityService.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/AllEntities.h"

#include <QtTest>

using namespace sarvik;
using namespace sarvik::db;
using common::DataSet;

namespace {

// Answers every id with an entity of its own and records what it was asked.
class AnsweringService : public FakeEntityService
{
public:
    // The same Device comes back for whatever type and id was asked, so a test can recognise the
    // service's answer by pointer alone.
    EntityPtr getById(EntityType type, int id, common::EntityQueryMethod method) override
    {
        // One text per call in the form type:id:method, so "3:6:1" is type 3, id 6, method 1.
        asked << QStringLiteral("%1:%2:%3").arg(int(type)).arg(id).arg(int(method));
        return answer;
    }

    // Kept in call order; an empty list proves the service was not touched.
    QStringList asked;
    // No row looks up id 99, so this entity cannot be mistaken for one held by the set.
    const std::shared_ptr<Device> answer = std::make_shared<Device>(true, nullptr, 99);
};

} // namespace

// QtTest runs the private slots as tests and feeds lookUp and filing with the rows of the _data
// slot of the same name.
class DataSetLookupTest : public QObject
{
    Q_OBJECT

private slots:
    void lookUp_data();
    void lookUp();
    void filing_data();
    void filing();
};

// stored: the class of the one entity the set holds ("" for none), under id 5
// or, for "Device-", the temporary id -65536. found: "set", "service", "" or
// the error text.
void DataSetLookupTest::lookUp_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("asScanner");
    QTest::addColumn<int>("id");
    // Held as int, so the column needs no metatype for DataSet::Source; lookUp casts it back.
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("withService");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QStringList>("asked");
    // Must match the text of the thrown exception exactly, as lookUp compares it through the found
    // column.
    const QString error =
        QStringLiteral("EntityService cannot be null if entitySource has the EntityQuerySource::Service flag.");
    const QStringList none;
    const QStringList current{QStringLiteral("3:6:1")};

    QTest::newRow("own class") << "Device" << false << 5 << int(DataSet::FromSet) << true << "set" << none;
    QTest::newRow("a derived class by its base")
        << "Scanner" << false << 5 << int(DataSet::FromSet) << true << "set" << none;
    // The ids match but the class does not: asking for a Scanner must give null, not the Device
    // stored under 5.
    QTest::newRow("a base entity is no derived one")
        << "Device" << true << 5 << int(DataSet::FromSet) << false << "" << none;
    QTest::newRow("a temporary id in the set")
        << "Device-" << false << -65536 << int(DataSet::FromSet) << false << "set" << none;
    // A service is handed over but the source leaves it out, so the miss ends in null with nothing
    // recorded.
    QTest::newRow("set only: missing, service untouched")
        << "Device" << false << 6 << int(DataSet::FromSet) << true << "" << none;
    QTest::newRow("both: the set first") << "Scanner" << false << 5 << int(DataSet::FromBoth) << true << "set" << none;
    QTest::newRow("both: missing asks for a current one")
        << "Device" << false << 6 << int(DataSet::FromBoth) << true << "service" << current;
    QTest::newRow("service only passes the set by")
        << "Device" << false << 6 << int(DataSet::FromService) << true << "service" << current;
    // The set misses on id 6 and the service is needed next; only then does its absence raise the
    // error.
    QTest::newRow("both without a service")
        << "Device" << false << 6 << int(DataSet::FromBoth) << false << error << none;
    // The source names the service and one is given, yet the result is null without a call.
    QTest::newRow("id 0 is never asked") << "" << false << 0 << int(DataSet::FromBoth) << true << "" << none;
    // There is no error although the service is wanted and absent, so the id is judged before the
    // service pointer is.
    QTest::newRow("nor a temporary id") << "" << false << -65536 << int(DataSet::FromService) << false << "" << none;
}

void DataSetLookupTest::lookUp()
{
    QFETCH(QString, stored);
    QFETCH(bool, asScanner);
    QFETCH(int, id);
    QFETCH(int, source);
    QFETCH(bool, withService);
    QFETCH(QString, found);
    QFETCH(QStringList, asked);

    DataSet set;
    std::shared_ptr<Entity> entity;
    // The stored id is fixed at 5 or -65536 and does not follow the id column, which is how the
    // rows asking for 6 miss.
    if (stored == QLatin1String("Scanner"))
        entity = std::make_shared<Scanner>(true, nullptr, 5);
    else if (stored == QLatin1String("Device"))
        entity = std::make_shared<Device>(true, nullptr, 5);
    else if (stored == QLatin1String("Device-"))
        entity = std::make_shared<Device>(false, nullptr, -65536);
    // For an empty stored text no entity is made, and the set then holds just the Site added
    // below.
    if (entity)
        set.addEntities({entity}, DataSet::createdTag + entity->getTypeName());
    // A decoy of an unrelated class under the very id that is looked up. A look-up going by id
    // alone would return it and show up as "another entity".
    set.addEntities({std::make_shared<Site>(true, nullptr, id)});
    // Created even when the row withholds it, because its answer and its record are compared at
    // the end in either case.
    const auto service = std::make_shared<AnsweringService>();
    const std::shared_ptr<common::IEntityService> given = withService ? service : nullptr;

    std::shared_ptr<Entity> result;
    QString error;
    try {
        // The class is a template argument, so the bool column has to choose between two
        // instantiations.
        if (asScanner)
            result = set.get<Scanner>(id, given, DataSet::Source(source));
        else
            result = set.get<Device>(id, given, DataSet::Source(source));
    } catch (const std::runtime_error& e) {
        error = QString::fromUtf8(e.what());
    }
    // The order of the tests matters. The null check stands before the comparison with entity,
    // since entity is null in rows that store nothing and a null result would otherwise read as
    // "set".
    const QString what = !error.isEmpty() ? error
        : !result                         ? QString()
        : result == service->answer       ? QStringLiteral("service")
        : result == entity                ? QStringLiteral("set")
                                          : QStringLiteral("another entity");
    QCOMPARE(what, found);
    QCOMPARE(service->asked, asked);
}

// Sets of entities ("<class>:<id>", "null" for none) and of SiteGateRelation
// records ("<first>-<second>"), added in turn; the set then holds per type.
void DataSetLookupTest::filing_data()
{
    // The outer list has one element per add call, the inner one the items of that call.
    QTest::addColumn<QList<QStringList>>("added");
    QTest::addColumn<QStringList>("held");

    QTest::newRow("one class") << QList<QStringList>{{"Device:1", "Device:2"}} << QStringList{"3:1,2"};
    // One call with mixed classes is split by each entity's own class: the Scanner lands under 4
    // and not under its base's 3.
    QTest::newRow("a class and a derived one")
        << QList<QStringList>{{"Device:1", "Scanner:2"}} << QStringList{"3:1", "4:2"};
    // A second call extends what is held for the type: 1, then 2 and 3, gives 1,2,3.
    QTest::newRow("the same class twice")
        << QList<QStringList>{{"Device:1"}, {"Device:2", "Device:3"}} << QStringList{"3:1,2,3"};
    QTest::newRow("after a derived class")
        << QList<QStringList>{{"Scanner:2"}, {"Device:1"}} << QStringList{"3:1", "4:2"};
    // The null entry is dropped, so the loops over the held entities may dereference each one.
    QTest::newRow("with an empty entry") << QList<QStringList>{{"null", "Device:1"}} << QStringList{"3:1"};
    QTest::newRow("relations twice") << QList<QStringList>{{"1-2"}, {"1-3", "4-5"}} << QStringList{"10:1-2,1-3,4-5"};
}

void DataSetLookupTest::filing()
{
    QFETCH(QList<QStringList>, added);
    QFETCH(QStringList, held);

    DataSet set;
    for (const QStringList& portion : added) {
        DataSet::EntitySet entities;
        DataSet::RelationSet records;
        for (const QString& item : portion) {
            const QStringList parts = item.split(QLatin1Char(':'));
            // Two ends mark a relation record: "1-2" splits in two, "Device:1" stays whole. An
            // item with a negative id, such as "Device:-1", would be taken for a record.
            const QStringList ends = item.split(QLatin1Char('-'));
            if (item == QLatin1String("null"))
                entities << nullptr;
            else if (ends.size() == 2)
                records << common::RelationWithKeys(std::make_shared<SiteGateRelation>(), ends[0].toInt(),
                                                    ends[1].toInt());
            else if (parts[0] == QLatin1String("Scanner"))
                entities << std::make_shared<Scanner>(true, nullptr, parts[1].toInt());
            else
                entities << std::make_shared<Device>(true, nullptr, parts[1].toInt());
        }
        // A portion holds either entities or records. If a row mixed them, its entities would be
        // left out here.
        if (!records.isEmpty())
            set.addRelations(DataSet::RelationMap{{RelationType::SiteGateRelation, records}});
        else
            set.addEntities(entities);
    }
    QStringList seen;
    for (auto it = set.getEntities().begin(); it != set.getEntities().end(); ++it) {
        QList<int> ids;
        for (const auto& entity : it.value())
            ids << entity->getId();
        // Sorted as numbers before joining, so the expected text does not depend on the order in
        // which the set yields its entities.
        std::sort(ids.begin(), ids.end());
        QStringList text;
        for (const int id : ids)
            text << QString::number(id);
        seen << QStringLiteral("%1:%2").arg(int(it.key())).arg(text.join(QLatin1Char(',')));
    }
    for (auto it = set.getRelations().begin(); it != set.getRelations().end(); ++it) {
        QStringList text;
        for (const auto& record : it.value())
            text << QStringLiteral("%1-%2").arg(record.firstId).arg(record.secondId);
        // This sorts as text, which is enough for the single-digit ids in the table; 10 would come
        // before 2.
        text.sort();
        seen << QStringLiteral("%1:%2").arg(int(it.key())).arg(text.join(QLatin1Char(',')));
    }
    QCOMPARE(seen, held);
}

QTEST_GUILESS_MAIN(DataSetLookupTest)
#include "tst_DatasetLookup.moc"
