// The sort and filter marks of the table headers, the same for the fixed-header
// tables and the entity table.
#include "entitymanager/EntityManager.h"
#include "models/CustomRoles.h"
#include "models/EntityTableModel.h"
#include "models/SortFilterIndicators.h"
#include "models/TableModelBase.h"

#include <QIcon>
#include <QImage>
#include <QtTest>

#include <stdexcept>

using namespace sarvik;

namespace {

// Has no rows and no cell values, so the three header titles are all there is to test. Valid
// sections are 0 to 2.
class FixedTable : public client::TableModelBase
{
public:
    FixedTable() : TableModelBase({QStringLiteral("Name"), QStringLiteral("Door"), QStringLiteral("Time")}) {}
    int rowCount(const QModelIndex& = QModelIndex()) const override { return 0; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
};

// Both kinds of table behind one face.
struct Table
{
    // Owns the model. The functions below hold a plain pointer to the same object, so they may be
    // called only while this member keeps it alive. Moving a Table is harmless, as the model stays
    // where it is on the heap.
    std::unique_ptr<QAbstractItemModel> model;
    std::function<void(int, bool)> setFilterMarker;
    std::function<void(quint64)> setAllFilterMarker;
    std::function<void(int, Qt::SortOrder)> setSortIndicator;
    std::function<void(bool)> setEnableFilterIcons;
};

// Any kind other than "fixed" yields the entity table, so a misspelt kind in a data row would not
// fail here.
Table makeTable(const QString& kind)
{
    if (kind == QLatin1String("fixed")) {
        auto model = std::make_unique<FixedTable>();
        // Taken before the move below, which empties the unique_ptr; the lambdas must capture this
        // pointer and not the moved-from one.
        auto* raw = model.get();
        // The fixed tables start with filter icons off.
        raw->setEnableFilterIcons(true);
        return {std::move(model), [raw](int c, bool on) { raw->setFilterMarker(c, on); },
                [raw](quint64 m) { raw->setAllFilterMarker(m); },
                [raw](int c, Qt::SortOrder o) { raw->setSortIndicator(c, o); },
                [raw](bool on) { raw->setEnableFilterIcons(on); }};
    }
    // One column definition serves for all three columns. Its getter returns an invalid QVariant,
    // which is enough because only headers are read.
    const client::EntityTableColumn empty{
        [](const client::AbstractEntityModel::InnerStructure&, int) { return QVariant(); }, QStringLiteral("Name")};
    auto model = std::make_unique<client::EntityTableModel>(std::make_shared<client::EntityManager>(), false);
    auto* raw = model.get();
    // An entity table starts without columns; adding three lets the same expectations fit both
    // kinds.
    raw->addColumns({empty, empty, empty}, QStringLiteral("ColumnDelegate: Test"));
    return {std::move(model), [raw](int c, bool on) { raw->setFilterMarker(c, on); },
            [raw](quint64 m) { raw->setAllFilterMarker(m); },
            [raw](int c, Qt::SortOrder o) { raw->setSortIndicator(c, o); },
            [raw](bool on) { raw->setEnableFilterIcons(on); }};
}

// QIcon has no equality operator, so icons are compared by their pixels, rendered at one fixed
// size.
QImage drawn(const QVariant& icon)
{
    return icon.value<QIcon>().pixmap(16, 16).toImage();
}

} // namespace

class TableHeaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void indicators_data();
    void indicators();
    void unknownOrder();
    void filterMarkerLimit_data();
    void filterMarkerLimit();
    void texts();
};

void TableHeaderTest::indicators_data()
{
    QTest::addColumn<QString>("kind");
    // -2 means setSortIndicator is not called at all, while -1 is passed on and must leave every
    // column without a sort mark.
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("order");
    // Bit n stands for column n, so 0b101 marks columns 0 and 2.
    QTest::addColumn<quint64>("filtered");
    QTest::addColumn<bool>("filterIcons");
    // The expected icon name for each column; an empty string means no decoration.
    QTest::addColumn<QStringList>("icons");
    for (const QString kind : {"fixed", "entity"}) {
        const QByteArray name = kind.toLatin1() + ": ";
        QTest::newRow(QByteArray(name + "fresh").constData())
            << kind << -2 << 0 << quint64(0) << true << QStringList{"", "", ""};
        QTest::newRow(QByteArray(name + "sorted ascending").constData())
            << kind << 1 << 0 << quint64(0) << true << QStringList{"", "sort-ascending", ""};
        QTest::newRow(QByteArray(name + "sorted descending").constData())
            << kind << 0 << 1 << quint64(0) << true << QStringList{"sort-descending", "", ""};
        QTest::newRow(QByteArray(name + "filtered").constData())
            << kind << -1 << 0 << quint64(0b101) << true << QStringList{"filter", "", "filter"};
        // Column 2 is sorted descending (order 1) and has its bit set in 0b110, so it gets the
        // combined icon. Column 1 is only filtered and column 0 has neither mark.
        QTest::newRow(QByteArray(name + "sorted and filtered").constData())
            << kind << 2 << 1 << quint64(0b110) << true << QStringList{"", "filter", "sortfilter-descending"};
        QTest::newRow(QByteArray(name + "sorted and filtered ascending").constData())
            << kind << 1 << 0 << quint64(0b010) << true << QStringList{"", "sortfilter-ascending", ""};
        // All three columns are filtered, but with the icons off column 2 drops from the combined
        // icon to the plain sort icon and the others show nothing.
        QTest::newRow(QByteArray(name + "filter icons off").constData())
            << kind << 2 << 1 << quint64(0b111) << false << QStringList{"", "", "sort-descending"};
    }
}

void TableHeaderTest::indicators()
{
    QFETCH(QString, kind);
    QFETCH(int, sortColumn);
    QFETCH(int, order);
    QFETCH(quint64, filtered);
    QFETCH(bool, filterIcons);
    QFETCH(QStringList, icons);
    Table table = makeTable(kind);
    if (sortColumn != -2)
        table.setSortIndicator(sortColumn, Qt::SortOrder(order));
    for (int column = 0; column < 3; ++column)
        table.setFilterMarker(column, filtered & (quint64(1) << column));
    // Set after the marks, so the "off" rows show that marks already made are hidden as well.
    table.setEnableFilterIcons(filterIcons);
    for (int column = 0; column < 3; ++column) {
        const QVariant decoration = table.model->headerData(column, Qt::Horizontal, Qt::DecorationRole);
        const QString expected = icons.at(column);
        if (expected.isEmpty()) {
            QVERIFY2(!decoration.isValid(), qPrintable(QStringLiteral("column %1").arg(column)));
            continue;
        }
        const QImage image = drawn(QIcon(QStringLiteral(":/images/common-icons/%1.png").arg(expected)));
        // A missing resource would give a null image, and two null images compare equal, so the
        // comparison below could pass without any icon.
        QVERIFY(!image.isNull());
        QCOMPARE(drawn(decoration), image);
        QVERIFY(!table.model->headerData(column, Qt::Vertical, Qt::DecorationRole).isValid());
    }
    // Clearing every mark at once leaves only the sort icon.
    table.setAllFilterMarker(0);
    // The sorted column is skipped because it may keep its sort icon. With -1 or -2 no column
    // matches and all three are checked.
    for (int column = 0; column < 3; ++column) {
        if (column != sortColumn)
            QVERIFY(!table.model->headerData(column, Qt::Horizontal, Qt::DecorationRole).isValid());
    }
}

// Both tables keep their marks in SortFilterIndicators, which holds the order as
// a plain number; a number that names no order shows no sort mark. The models
// take only a Qt::SortOrder, and a stored direction is mapped to one before the
// cast (restoreSorting), so the unknown number is fed to the marks directly.
void TableHeaderTest::unknownOrder()
{
    client::SortFilterIndicators marks(true);
    marks.setSortIndicator(0, 7);
    // Column 0 is now both sorted and filtered; with order 7 not even the plain filter icon may
    // appear.
    marks.setFilterMarker(0, true);
    for (int column = 0; column < 3; ++column)
        QVERIFY2(!marks.decoration(column).isValid(), qPrintable(QStringLiteral("column %1").arg(column)));
    // Leaves column 0 sorted only, so the unknown order is also tried without a filter mark.
    marks.setAllFilterMarker(0);
    for (int column = 0; column < 3; ++column)
        QVERIFY(!marks.decoration(column).isValid());
}

void TableHeaderTest::filterMarkerLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fixed") << "fixed";
    QTest::newRow("entity") << "entity";
}

void TableHeaderTest::filterMarkerLimit()
{
    QFETCH(QString, kind);
    Table table = makeTable(kind);
    table.setFilterMarker(1, true);
    // 63 is the last bit of the 64-bit mask. It is accepted although the table has three columns,
    // so the limit comes from the mask and not from the column count.
    table.setFilterMarker(63, true);
    // Caught by hand because the message is compared too, not just the exception type.
    try {
        table.setFilterMarker(64, true);
        QFAIL("column 64 was marked");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromLatin1(error.what()),
                 QStringLiteral("Filter indicator only in the first 64 columns supported"));
    }
    QVERIFY_EXCEPTION_THROWN(table.setFilterMarker(-1, true), std::runtime_error);
    // The mask is unchanged: column 1 still marked, nothing else appeared.
    QVERIFY(table.model->headerData(1, Qt::Horizontal, Qt::DecorationRole).isValid());
    QVERIFY(!table.model->headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    table.setFilterMarker(63, false);
    // Even with every bit set, column 64 has no bit of its own and must stay bare. Column 2 was
    // never marked singly, so its icon can come only from this mask.
    table.setAllFilterMarker(~quint64(0));
    QVERIFY(!table.model->headerData(64, Qt::Horizontal, Qt::DecorationRole).isValid());
    QVERIFY(table.model->headerData(2, Qt::Horizontal, Qt::DecorationRole).isValid());
}

void TableHeaderTest::texts()
{
    // Built directly, since makeTable would already have switched the filter icons on and hidden
    // the default checked below.
    FixedTable fixed;
    QCOMPARE(fixed.columnCount(), 3);
    QCOMPARE(fixed.getEnableFilterIcons(), false);
    QCOMPARE(fixed.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Door"));
    QCOMPARE(fixed.headerData(2, Qt::Horizontal, client::SorterRole).toString(), QStringLiteral("Time"));
    // The sections just outside the valid range on either side.
    for (const int section : {-1, 3})
        QVERIFY(!fixed.headerData(section, Qt::Horizontal).isValid());
    QVERIFY(!fixed.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!fixed.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    // Without addColumns there are no columns, and filter icons start on, unlike in the fixed
    // table.
    client::EntityTableModel entities(std::make_shared<client::EntityManager>(), false);
    QCOMPARE(entities.getEnableFilterIcons(), true);
    QCOMPARE(entities.columnCount(), 0);
}

// Creates the application object that QPixmap needs before the icons can be drawn.
QTEST_MAIN(TableHeaderTest)
#include "tst_TableHeader.moc"
