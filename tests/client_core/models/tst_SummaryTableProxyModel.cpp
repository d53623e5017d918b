// The summary row: one row of per-column results over a source table,
// recomputed exactly when the source resets, changes data or relays out.
#include "models/SummaryTableProxyModel.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QSignalSpy>
#include <QtTest>

using sarvik::client::SummaryTableProxyModel;

namespace {

// The tests ask the summary model by these bare numbers, so they have to agree with the roles it
// answers.
constexpr int backgroundRole = Qt::UserRole + 7;
constexpr int rawSummaryRole = Qt::UserRole + 30;

// Numbers in a grid; the edit role holds ten times the shown value.
class Grid : public QAbstractTableModel
{
public:
    // Each row needs two values, because columnCount() is fixed at 2 and data() reads the cell
    // before it looks at the role.
    QList<QList<int>> cells;

    int rowCount(const QModelIndex& = QModelIndex()) const override { return cells.size(); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int value = cells.at(index.row()).at(index.column());
        return role == Qt::DisplayRole ? QVariant(value) : role == Qt::EditRole ? QVariant(value * 10) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(QStringLiteral("c%1").arg(section))
                                                                        : QVariant();
    }
    // Changes one cell and announces just that cell, without naming roles, which in Qt means that
    // the cell's roles may all have changed.
    void set(int row, int column, int value)
    {
        cells[row][column] = value;
        emit dataChanged(index(row, column), index(row, column));
    }
    // Inserts a row announcing only the insertion.
    void appendQuietly(QList<int> row)
    {
        // Both bounds are the old row count, the position of the new last row, so they must be
        // computed before the append.
        beginInsertRows(QModelIndex(), cells.size(), cells.size());
        cells.append(row);
        endInsertRows();
    }
};

// Gives 0 for an empty list, and a value that cannot be read as a number adds 0.
int total(const QList<QVariant>& values)
{
    int sum = 0;
    for (const QVariant& value : values)
        sum += value.toInt();
    return sum;
}

} // namespace

class SummaryTableProxyModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutSourceOnlyTheCaptionShows();
    void withoutDelegateCellsAreEmptyButStyled();
    void sumsFollowTheSourceSignals();
    void rawResultsAndSummationRole();
};

void SummaryTableProxyModelTest::withoutSourceOnlyTheCaptionShows()
{
    SummaryTableProxyModel summary;
    QAbstractItemModelTester tester(&summary, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(summary.rowCount(), 1);
    QCOMPARE(summary.columnCount(), 0);
    QVERIFY(!summary.headerData(0, Qt::Horizontal).isValid());
    QCOMPARE(summary.headerData(0, Qt::Vertical).toString(), QStringLiteral("SUM"));
    // With no columns index(0, 0) is invalid, so even the font, which styled cells do answer, is
    // empty.
    QVERIFY(!summary.data(summary.index(0, 0), Qt::FontRole).isValid());
}

void SummaryTableProxyModelTest::withoutDelegateCellsAreEmptyButStyled()
{
    Grid grid;
    grid.cells = {{1, 2}};
    SummaryTableProxyModel summary;
    summary.setSourceModel(&grid);
    QCOMPARE(summary.columnCount(), 2);
    QCOMPARE(summary.headerData(1, Qt::Horizontal).toString(), QStringLiteral("c1"));
    const QModelIndex cell = summary.index(0, 1);
    // A source without a delegate gives the row its columns and styling but no value.
    QVERIFY(!summary.data(cell).isValid());
    QVERIFY(summary.data(cell, Qt::FontRole).value<QFont>().bold());
    QCOMPARE(summary.data(cell, backgroundRole).value<QColor>(), QColor(207, 224, 251));
}

void SummaryTableProxyModelTest::sumsFollowTheSourceSignals()
{
    Grid grid;
    grid.cells = {{1, 2}, {3, 4}};
    SummaryTableProxyModel summary;
    // Attached before the source is set, so the tester also watches the signals sent while the
    // source, the delegate and the caption change.
    QAbstractItemModelTester tester(&summary, QAbstractItemModelTester::FailureReportingMode::QtTest);
    summary.setSourceModel(&grid);
    QList<int> calledColumns;
    summary.setSummationDelegate([&](const QList<QVariant>& values, int column) {
        calledColumns << column;
        return QVariant(total(values));
    });
    // Setting the delegate computes at once: one call per column, in column order.
    QCOMPARE(calledColumns, (QList<int>{0, 1}));
    // Column 0 holds 1 + 3 = 4 and column 1 holds 2 + 4 = 6. Row 1 exists in the source but not in
    // the summary.
    QCOMPARE(summary.data(summary.index(0, 0)).toInt(), 4);
    QCOMPARE(summary.data(summary.index(0, 1)).toInt(), 6);
    QVERIFY(!summary.data(summary.index(1, 0)).isValid());

    // 10 replaces 1, so the sum becomes 10 + 3 = 13.
    grid.set(0, 0, 10);
    QCOMPARE(summary.data(summary.index(0, 0)).toInt(), 13);

    // An insertion alone is not a recalculation trigger; a layout change is.
    grid.appendQuietly({100, 100});
    QCOMPARE(summary.data(summary.index(0, 0)).toInt(), 13);
    emit grid.layoutAboutToBeChanged();
    emit grid.layoutChanged();
    // The appended row now counts: 10 + 3 + 100 = 113.
    QCOMPARE(summary.data(summary.index(0, 0)).toInt(), 113);

    // A caption change relays the header out without recomputing.
    calledColumns.clear();
    // The spy is created after the layout change above and the call list was just cleared, so both
    // record the caption change alone.
    QSignalSpy layout(&summary, &QAbstractItemModel::layoutChanged);
    summary.setSummationString(QStringLiteral("Total"));
    QCOMPARE(layout.count(), 1);
    QVERIFY(calledColumns.isEmpty());
    QCOMPARE(summary.headerData(0, Qt::Vertical).toString(), QStringLiteral("Total"));

    // An empty source still asks once per column, with no values.
    Grid empty;
    QList<int> sizes;
    summary.setSourceModel(&empty);
    // The source is switched before this delegate is set, so sizes holds just the two calls that
    // setting it causes.
    summary.setSummationDelegate([&](const QList<QVariant>& values, int) {
        sizes << values.size();
        return QVariant(total(values));
    });
    QCOMPARE(sizes, (QList<int>{0, 0}));
    grid.set(0, 0, 1000); // the old source no longer counts
    QCOMPARE(sizes.size(), 2);
}

void SummaryTableProxyModelTest::rawResultsAndSummationRole()
{
    Grid grid;
    grid.cells = {{1, 2}, {3, 4}};
    SummaryTableProxyModel summary;
    summary.setSourceModel(&grid);
    summary.setSummationDelegate([](const QList<QVariant>& values, int) { return QVariant(total(values)); });
    // The ordinary delegate does not serve the raw role; that role stays empty until its own
    // delegate is set.
    QVERIFY(!summary.data(summary.index(0, 0), rawSummaryRole).isValid());
    summary.setRawSummationDelegate(
        [](const QList<QVariant>& values, int column) { return QVariant(total(values) + column * 1000); });
    // Column 1 gives 2 + 4 + 1 * 1000 = 1006, which proves that the column number reaches the
    // delegate.
    QCOMPARE(summary.data(summary.index(0, 1), rawSummaryRole).toInt(), 1006);

    // A new role recomputes both results with no further call. The edit values are ten times
    // larger: 10 + 30 = 40 for column 0, and 20 + 40 + 1000 = 1060 for the raw result of column 1.
    summary.setSummationRole(Qt::EditRole);
    QCOMPARE(summary.data(summary.index(0, 0)).toInt(), 40);
    QCOMPARE(summary.data(summary.index(0, 1), rawSummaryRole).toInt(), 1060);
}

// The tests handle QFont values, which need a GUI application object, so the guiless main will not
// do here.
QTEST_MAIN(SummaryTableProxyModelTest)
#include "tst_SummaryTableProxyModel.moc"
