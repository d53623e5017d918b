// The discovery table: rows counted apart from their filled records, cells
// formatted for display, a colour-grouping sort key, and removals that keep
// every later row's data with its row, behind a sorting proxy.
#include "models/DiscoveryDialogTableModel.h"

#include "models/CustomRoles.h"

#include "sarvik/common/DateTimeFormats.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

using sarvik::client::DiscoveryDialogTableModel;
using sarvik::client::EntityIdRole;
using sarvik::client::SorterRole;

namespace {

// Declaration order matters here. The testers hold pointers to the model and the proxy, so they
// come last and are destroyed first; the proxy in turn goes before the model it reads. In QtTest
// mode a broken model contract, such as wrong begin/end calls around a removal, fails the running
// test.
struct Table
{
    DiscoveryDialogTableModel model{{QStringLiteral("Serial"), QStringLiteral("Address"), QStringLiteral("Seen")}};
    QSortFilterProxyModel proxy;
    QAbstractItemModelTester sourceTester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester proxyTester{&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest};

    Table()
    {
        // Ordering goes by the model's sort key, not by the shown text. The proxy keeps source
        // order until sort() is called once; after that the dynamic setting re-sorts it as rows
        // are added or changed.
        proxy.setSortRole(SorterRole);
        proxy.setDynamicSortFilter(true);
        proxy.setSourceModel(&model);
        proxy.sort(0);
    }
    // The dialog's way: count the row, then fill its cells.
    void add(const QString& serial, const QColor& colour = QColor())
    {
        // Taken before the insert, the old row count is the index of the row about to be appended.
        // The insert has to come first, because index() gives no valid cell for a row that is not
        // counted yet.
        const int row = model.rowCount();
        model.insertRow(row);
        QVERIFY(model.setData(model.index(row, 0), serial, Qt::DisplayRole));
        // A default QColor is invalid, so a call without a colour leaves the row's foreground
        // unset. A failing QVERIFY in this helper only returns from the helper; the calling test
        // goes on with its next statement.
        if (colour.isValid())
            QVERIFY(model.setData(model.index(row, 1), colour, Qt::ForegroundRole));
    }
    QStringList serials() const
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.data(model.index(row, 0)).toString();
        return texts;
    }
    // Same reading as serials(), but by proxy row, so the result is in sorted order while
    // serials() keeps insertion order.
    QStringList proxySerials() const
    {
        QStringList texts;
        for (int row = 0; row < proxy.rowCount(); ++row)
            texts << proxy.data(proxy.index(row, 0)).toString();
        return texts;
    }
};

} // namespace

class DiscoveryDialogTableModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsAreFormatted_data();
    void cellsAreFormatted();
    void countedRowsWithoutRecord();
    void sortKeyGroupsByColour();
    void rowWideValuesAndSignals();
    void removalsKeepDataWithTheirRows();
};

void DiscoveryDialogTableModelTest::cellsAreFormatted_data()
{
    using sarvik::common::DateTimeFormats;
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    // These two moments are one second apart on either side of the format switch: a time of
    // exactly 00:00:00 is shown as a date alone, 00:00:01 already brings the time with it.
    const QDateTime midnight(QDate(2024, 3, 9), QTime(0, 0));
    const QDateTime second(QDate(2024, 3, 9), QTime(0, 0, 1));
    QTest::newRow("true") << QVariant(true) << QStringLiteral("True");
    QTest::newRow("false") << QVariant(false) << QStringLiteral("False");
    QTest::newRow("midnight shows the date")
        << QVariant(midnight) << midnight.toString(DateTimeFormats::defaultDateFormat);
    QTest::newRow("a second past shows the time")
        << QVariant(second) << second.toString(DateTimeFormats::defaultDateTimeFormat);
    QTest::newRow("text as stored") << QVariant(QStringLiteral("10.0.0.7")) << QStringLiteral("10.0.0.7");
}

void DiscoveryDialogTableModelTest::cellsAreFormatted()
{
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    Table table;
    table.add(QStringLiteral("A1"));
    // add() has filled column 0, so the row's record exists and the third column can be set
    // directly.
    QVERIFY(table.model.setData(table.model.index(0, 2), value, Qt::DisplayRole));
    QCOMPARE(table.model.data(table.model.index(0, 2)).toString(), shown);
}

void DiscoveryDialogTableModelTest::countedRowsWithoutRecord()
{
    Table table;
    // This only raises the row count; no cell is written, so both rows are without a record.
    QVERIFY(table.model.insertRows(0, 2));
    QCOMPARE(table.model.rowCount(), 2);
    const QModelIndex blank = table.model.index(1, 1);
    QVERIFY(!table.model.data(blank).isValid());
    QVERIFY(!table.model.data(blank, EntityIdRole).isValid());
    // Without a record the roles answer differently: display and entity id give an invalid
    // variant, decoration a valid one holding an empty string, and the sort key is "0", a colour
    // part of 0 followed by no text.
    QCOMPARE(table.model.data(blank, Qt::DecorationRole), QVariant(QString()));
    QCOMPARE(table.model.data(blank, SorterRole).toString(), QStringLiteral("0"));
    // Only the next row's record can be created: row 1 has to wait for row 0.
    QVERIFY(!table.model.setData(blank, QStringLiteral("x"), Qt::DisplayRole));
    // Creates the record of row 0, which makes row 1 the next in turn. The same write to the blank
    // cell that was refused above is then accepted.
    QVERIFY(table.model.setData(table.model.index(0, 0), QStringLiteral("A1"), Qt::DisplayRole));
    QVERIFY(!table.model.data(table.model.index(0, 1)).isValid());
    QVERIFY(table.model.setData(blank, QStringLiteral("B2"), Qt::DisplayRole));
    QCOMPARE(table.model.data(blank).toString(), QStringLiteral("B2"));
    // The flags are compared exactly, so the cell is not editable in a view even though setData()
    // accepts values from code.
    QCOMPARE(table.model.flags(blank), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

void DiscoveryDialogTableModelTest::sortKeyGroupsByColour()
{
    Table table;
    // Both rows carry the same text, so only the colour can tell their keys apart. Red gives the
    // prefix 0 and the grey gives 128, so the prefix is not the red component, which is 255 for
    // Qt::red.
    table.add(QStringLiteral("ABC"), Qt::red);
    table.add(QStringLiteral("ABC"), QColor(128, 128, 128));
    QCOMPARE(table.model.data(table.model.index(0, 0), SorterRole).toString(), QStringLiteral("0ABC"));
    QCOMPARE(table.model.data(table.model.index(1, 0), SorterRole).toString(), QStringLiteral("128ABC"));
}

void DiscoveryDialogTableModelTest::rowWideValuesAndSignals()
{
    Table table;
    table.add(QStringLiteral("A1"));
    // Attached after add(), so the signals from filling the row are not in the count.
    QSignalSpy changed(&table.model, &QAbstractItemModel::dataChanged);
    // The id is written through column 2 and the colour through column 1, yet both are read back
    // through column 0: these roles belong to the row. The signal still names just the cell that
    // was written, as the index checks below show.
    QVERIFY(table.model.setData(table.model.index(0, 2), 42, EntityIdRole));
    QVERIFY(table.model.setData(table.model.index(0, 1), QColor(Qt::blue), Qt::ForegroundRole));
    QCOMPARE(table.model.data(table.model.index(0, 0), EntityIdRole).toInt(), 42);
    QCOMPARE(table.model.data(table.model.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), table.model.index(0, 2));
    QCOMPARE(changed.at(1).at(0).toModelIndex(), table.model.index(0, 1));
    // Roles that only make room for the next record store nothing.
    QVERIFY(!table.model.setData(table.model.index(0, 0), true, Qt::CheckStateRole));
}

// A removed row takes its record along: the rows after it keep showing
// their own data in the model and through the proxy; a clear leaves nothing.
void DiscoveryDialogTableModelTest::removalsKeepDataWithTheirRows()
{
    Table table;
    for (const char* serial : {"C3", "A1", "B2", "D4"})
        table.add(QString::fromLatin1(serial));
    QCOMPARE(table.proxySerials(), (QStringList{"A1", "B2", "C3", "D4"}));

    // Source row 1 is A1, the second one added, although the proxy shows it first. Removing rows 0
    // and 1 afterwards takes C3 and B2 and leaves D4.
    QVERIFY(table.model.removeRow(1));
    QCOMPARE(table.serials(), (QStringList{"C3", "B2", "D4"}));
    QVERIFY(table.model.removeRows(0, 2));
    QCOMPARE(table.serials(), QStringList{"D4"});
    QCOMPARE(table.proxySerials(), QStringList{"D4"});
    // One row is left, so row 1 is out of range, and a span of two rows from 0 reaches past the
    // end. Such a span is refused as a whole: row 0 is not removed either, and D4 is still there
    // for the steps below.
    QVERIFY(!table.model.removeRow(1));
    QVERIFY(!table.model.removeRows(0, 2));

    // A row counted after removals must start blank; a record left behind by a removed row would
    // show up here.
    table.model.insertRow(1);
    QVERIFY(!table.model.data(table.model.index(1, 0)).isValid());
    table.model.clearModel();
    QCOMPARE(table.model.rowCount(), 0);
    QCOMPARE(table.proxy.rowCount(), 0);
    // Row 0 can be filled again only if the clear dropped the records together with the count,
    // since a record is created just for the next row in turn.
    table.add(QStringLiteral("E5"));
    QCOMPARE(table.proxySerials(), QStringList{"E5"});
}

QTEST_MAIN(DiscoveryDialogTableModelTest)
#include "tst_DiscoveryDialogTableModel.moc"
