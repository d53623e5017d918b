/*
 * Checks that a list of locations shows each name followed by the number of persons there. Each
 * test builds a fresh Places, which fills the model with three real places and two pseudo
 * entities, and then passes headcount rows to loadLocationHeadcount. The rows are maps in which a
 * reader, terminal or zone key selects the place. Results are read back by entity id through
 * text(), so the tests for the texts don't depend on the order of the rows.
 */
#include "entitymanager/EntityManager.h"
#include "monitoring/UserLocationModel.h"
#include "monitoring/UserLocationTableModel.h"
#include "models/PseudoEntity.h"

#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using client::UserLocationModel;
using Headcounts = QList<QMap<QString, QVariant>>;

// Lets the type travel through QVariant as a test data column. The alias is needed because the
// comma in the full type would split it into two macro arguments.
Q_DECLARE_METATYPE(Headcounts)

namespace {

// Builds one row as the model receives it: headcount({{"reader.id", 5}}, 12) gives the entries
// headcount = 12 and reader.id = 5. A key that is not passed is absent, which is not the same as
// being 0.
QMap<QString, QVariant> headcount(std::initializer_list<std::pair<QString, int>> keys, int count)
{
    QMap<QString, QVariant> row{{QStringLiteral("headcount"), count}};
    for (const auto& [key, id] : keys)
        row.insert(key, id);
    return row;
}

// Reader 5 "Gate", terminal 6 "Clock", zone 7 "Hall" and the unknown and
// outside rows, in a list over one manager.
struct Places
{
    Places()
    {
        manager->setAsOwnerOfEntities(true);
        model.addNonTypedEntity(place<db::Reader>(5, "Gate"), false);
        model.addNonTypedEntity(place<db::WorktimeTerminal>(6, "Clock"), false);
        model.addNonTypedEntity(place<db::AccessZone>(7, "Hall"), false);
        // The unknown and outside rows stand for no stored entity, so pseudo entities with fixed
        // ids take their place in the list.
        model.addNonTypedEntity(
            std::make_shared<client::PseudoEntity>(UserLocationModel::UnknownLocationId, QStringLiteral("Unknown"), 0),
            false);
        model.addNonTypedEntity(
            std::make_shared<client::PseudoEntity>(UserLocationModel::OutsideLocationId, QStringLiteral("Outside"), 0),
            false);
    }

    template <typename T>
    std::shared_ptr<T> place(int id, const QString& name)
    {
        auto entity = std::make_shared<T>();
        entity->setId(id);
        // A reader gets its name through a different setter. With if constexpr the branch not
        // taken is not compiled for T, so a type needs only the setter of its own branch.
        if constexpr (std::is_same_v<T, db::Reader>)
            entity->setDerivedName(name);
        else
            entity->setName(name);
        return entity;
    }

    // Finds the row by id. The fallback text matches none of the expected ones, so a missing row
    // fails the comparison instead of looking like an empty name.
    QString text(int id) const
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            const auto entity = model.getEntity(model.index(row, 0));
            if (entity && entity->getId() == id)
                return model.data(model.index(row, 0)).toString();
        }
        return QStringLiteral("<no row>");
    }

    // Has to be declared before model, whose initialiser uses it twice.
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    UserLocationModel model{manager, std::make_shared<client::UserLocationTableModel>(manager, QStringList{"Name"}),
                            nullptr};
};

} // namespace

class UserLocationModelTest : public QObject
{
    Q_OBJECT

private slots:
    void countsFollowTheName_data();
    void countsFollowTheName();
    void loadingReplacesAndSignals();
    void specialRowsHaveTheirIcons();
};

void UserLocationModelTest::countsFollowTheName_data()
{
    QTest::addColumn<Headcounts>("rows");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");

    const QString reader = QStringLiteral("reader.id");
    const QString zone = QStringLiteral("zone.id");
    // Without a count the name keeps its trailing space, and a count of 0 looks the same as no
    // entry.
    QTest::newRow("no entry") << Headcounts{} << 5 << "Gate ";
    QTest::newRow("reader") << Headcounts{headcount({{reader, 5}}, 12)} << 5 << "Gate (12)";
    QTest::newRow("count 0") << Headcounts{headcount({{reader, 5}}, 0)} << 5 << "Gate ";
    QTest::newRow("terminal") << Headcounts{headcount({{"worktimeTerminal.id", 6}}, 3)} << 6 << "Clock (3)";
    // Reader 0 means no reader, so the zone key decides and zone 7 gets the 4.
    QTest::newRow("zone with reader 0") << Headcounts{headcount({{reader, 0}, {zone, 7}}, 4)} << 7 << "Hall (4)";
    // With a real reader in the row the count belongs to that reader, and zone 7 stays without
    // one.
    QTest::newRow("a reader row is not the zone's")
        << Headcounts{headcount({{reader, 5}, {zone, 7}}, 4)} << 7 << "Hall ";
    // Reader -1 addresses the unknown row and -2 the outside row. Two rows for the same place are
    // not added up: 2 and then 9 shows 9, not 11.
    QTest::newRow("later unknown row wins") << Headcounts{headcount({{reader, -1}}, 2), headcount({{reader, -1}}, 9)}
                                            << UserLocationModel::UnknownLocationId << "Unknown (9)";
    QTest::newRow("outside") << Headcounts{headcount({{reader, -2}}, 1)} << UserLocationModel::OutsideLocationId
                             << "Outside (1)";
    // Reader -3 stands for no place, and its 8 must not end up on the unknown row.
    QTest::newRow("unusable key ignored")
        << Headcounts{headcount({{reader, -3}}, 8)} << UserLocationModel::UnknownLocationId << "Unknown ";
    QTest::newRow("a negative count shows none")
        << Headcounts{headcount({{reader, -2}}, -4)} << UserLocationModel::OutsideLocationId << "Outside ";
}

void UserLocationModelTest::countsFollowTheName()
{
    QFETCH(Headcounts, rows);
    QFETCH(int, id);
    QFETCH(QString, text);

    Places places;
    places.model.loadLocationHeadcount(rows);
    QCOMPARE(places.text(id), text);
}

void UserLocationModelTest::loadingReplacesAndSignals()
{
    Places places;
    places.model.loadLocationHeadcount({headcount({{"reader.id", 5}}, 3), headcount({{"zone.id", 7}}, 2)});
    // The spy starts after the first load, so it counts just the two loads below.
    QSignalSpy changed(&places.model, &QAbstractItemModel::dataChanged);

    places.model.loadLocationHeadcount({headcount({{"zone.id", 7}}, 6)});
    // Reader 5 is missing from the second list and loses its 3: a load replaces all counts and
    // does not merge them.
    QCOMPARE(places.text(5), QStringLiteral("Gate "));
    QCOMPARE(places.text(7), QStringLiteral("Hall (6)"));

    places.model.loadLocationHeadcount({});
    QCOMPARE(places.text(7), QStringLiteral("Hall "));
    // Each load emits one dataChanged, also the one with an empty list, and it spans the first to
    // the last row.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toModelIndex(), places.model.index(0, 0));
    QCOMPARE(changed.last().at(1).toModelIndex().row(), places.model.rowCount() - 1);
}

void UserLocationModelTest::specialRowsHaveTheirIcons()
{
    Places places;
    for (int row = 0; row < places.model.rowCount(); ++row) {
        const QModelIndex index = places.model.index(row, 0);
        const auto entity = places.model.getEntity(index);
        const QVariant icon = places.model.data(index, Qt::DecorationRole);
        // Negative ids mark the unknown and outside rows. Other rows are not checked, and the
        // message names the id that failed.
        if (entity->getId() < 0)
            QVERIFY2(!icon.value<QIcon>().isNull(), qPrintable(QString::number(entity->getId())));
    }
}

QTEST_MAIN(UserLocationModelTest)
#include "tst_UserLocationModel.moc"
