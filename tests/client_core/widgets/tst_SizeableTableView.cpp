// Column proportions of named tables: kept when the view is resized, stored
// and shared when the operator drags a border, restored by the next view of
// that name; sorting only where the model allows it.
#include "widgets/ScrollBarWidget.h"
#include "widgets/SizeableTableView.h"
#include "widgets/SorterProxyWithRowAccessed.h"

#include <QHeaderView>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using sarvik::client::ScrollBarWidget;
using sarvik::client::core::SizeableTableView;
using sarvik::client::core::SorterProxyWithRowAccessed;

namespace {

// The settings key is "NamedTables/" plus this name, so views given the same name share one stored
// entry.
const QString Table = QStringLiteral("MonitoringTable");

// Rows 2, 1, 3; column 0 says it sorts, column 1 says it does not.
class SortableModel : public QStandardItemModel
{
public:
    SortableModel() : QStandardItemModel(0, 3)
    {
        // This unsorted order lets row 0 tell the sort direction: ascending brings "1" there,
        // descending "3".
        for (const int value : {2, 1, 3})
            appendRow({new QStandardItem(QString::number(value)), new QStandardItem(QString::number(-value)),
                       new QStandardItem()});
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The flag is worked out from the column here, before the base class sees the role; no
        // item stores it.
        if (role == SizeableTableView::SortableRole)
            return index.column() == 0;
        return QStandardItemModel::data(index, role);
    }
};

// The view's own measure of a column's contents, opened for the test.
class ProbedView : public SizeableTableView
{
public:
    using SizeableTableView::sizeHintForColumn;
};

QList<int> sectionSizes(SizeableTableView& view)
{
    QList<int> sizes;
    for (int i = 0; i < view.horizontalHeader()->count(); ++i)
        sizes << view.horizontalHeader()->sectionSize(i);
    return sizes;
}

// Reads through a fresh QSettings, so it sees what is stored and not what a view remembers. A
// missing key gives an empty list.
QList<float> stored(const QString& name)
{
    QList<float> out;
    for (const QVariant& entry : QSettings().value(QStringLiteral("NamedTables/") + name).toList())
        out << entry.toFloat();
    return out;
}

} // namespace

// Qt Test runs the private slots in declaration order, with init() before each test and each data
// row. Views made by view() share `model`, so the sorting in headerClickSortsOnlySortableColumns()
// stays in it afterwards.
class tst_SizeableTableView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void weightsFromDefaultsOrSettings_data();
    void weightsFromDefaultsOrSettings();
    void resizingTheViewKeepsProportions();
    void operatorResizeIsStoredAndShared();
    void contentSizedColumnsFitUntilTheOperatorResizes();
    void suspendedHandlingReplaysOnlyTheLastResize();
    void clearedNameStoresNothing();
    void headerClickSortsOnlySortableColumns();
    void rowAccessAndScrollBarVisibility();

private:
    std::unique_ptr<SizeableTableView> view(const QString& name, const QList<float>& defaults = {1, 1, 1});

    QTemporaryDir settingsDir;
    // Views do not own their model. The tests destroy their views before returning, so this one
    // outlives them.
    SortableModel model;
};

void tst_SizeableTableView::initTestCase()
{
    QVERIFY(settingsDir.isValid());
    // QSignalSpy keeps arguments as QVariants; the type is registered so that the order sent by
    // sortRequested can be recorded and read back.
    qRegisterMetaType<Qt::SortOrder>();
    QCoreApplication::setOrganizationName(QStringLiteral("Porvane Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("sizeable_table_view_test"));
    // Affects just the QSettings objects made later, so it must run before init() and before the
    // first view.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
}

void tst_SizeableTableView::init()
{
    // Without this, proportions stored by one test would replace the defaults in the next and
    // hasSettings() would start out true.
    QSettings().clear();
}

// Builds a hidden view, 300 pixels wide with three columns, so a weight of 1 stands for 100
// pixels. The caller owns it.
std::unique_ptr<SizeableTableView> tst_SizeableTableView::view(const QString& name, const QList<float>& defaults)
{
    auto table = std::make_unique<SizeableTableView>();
    table->setModel(&model);
    table->horizontalHeader()->setMinimumSectionSize(20);
    table->setTableName(name, defaults, true);
    table->resize(300, 200);
    // A hidden widget gets its resize event when it is shown, so the widths for the new size have
    // to be requested here.
    table->resizeAll();
    return table;
}

void tst_SizeableTableView::weightsFromDefaultsOrSettings_data()
{
    QTest::addColumn<QVariantList>("settings");
    QTest::addColumn<QList<float>>("defaults");
    QTest::addColumn<QList<float>>("weights");
    QTest::addColumn<QList<int>>("sizes");
    // Defaults are scaled to add up to the column count: 1, 1, 2 sum to 4, and times 3/4 they
    // become 0.75, 0.75, 1.5. A column then gets 300 / 3 * weight, here 75 pixels.
    QTest::newRow("normalised defaults") << QVariantList() << QList<float>{1, 1, 2} << QList<float>{0.75f, 0.75f, 1.5f}
                                         << QList<int>{75, 75};
    // Weights that sum to 0 stay 0, and the columns fall back to the minimum section size of 20
    // set in view().
    QTest::newRow("zero defaults") << QVariantList() << QList<float>{0, 0, 0} << QList<float>{0, 0, 0}
                                   << QList<int>{20, 20};
    QTest::newRow("stored entries win") << QVariantList{1.5f, 1.0f, 0.5f} << QList<float>{1, 1, 2}
                                        << QList<float>{1.5f, 1.0f, 0.5f} << QList<int>{150, 100};
}

void tst_SizeableTableView::weightsFromDefaultsOrSettings()
{
    QFETCH(QVariantList, settings);
    QFETCH(QList<float>, defaults);
    QFETCH(QList<float>, weights);
    QFETCH(QList<int>, sizes);
    // Must be stored before view() names the table. An empty list means nothing stored, so no key
    // is written.
    if (!settings.isEmpty())
        QSettings().setValue(QStringLiteral("NamedTables/") + Table, settings);
    const auto table = view(Table, defaults);
    QCOMPARE(table->hasSettings(), !settings.isEmpty());
    QCOMPARE(table->getWeights(), weights);
    // The last section is the header's.
    QCOMPARE(sectionSizes(*table).mid(0, 2), sizes);
}

void tst_SizeableTableView::resizingTheViewKeepsProportions()
{
    const auto table = view(Table, {1, 1, 2});
    // Column 1 must keep its 40 pixels, while column 0 still gets a quarter of the whole viewport,
    // not of what the fixed column leaves.
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    table->horizontalHeader()->resizeSection(1, 40);
    // That was an operator's resize; what follows are the view's own.
    table->clearSettings();
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    QSignalSpy announced(table.get(), &SizeableTableView::weightingChanged);

    for (const int width : {600, 450, 900}) {
        const int before = table->viewport()->width();
        table->resize(width, 200);
        // The viewport may follow the new size with a delay; measuring at once could read the old
        // layout.
        QTRY_VERIFY(table->viewport()->width() != before);
        // A quarter of the width, within rounding over the resizes.
        QVERIFY2(qAbs(sectionSizes(*table).at(0) - table->viewport()->width() / 4) <= 2,
                 qPrintable(QString::number(sectionSizes(*table).at(0))));
        QCOMPARE(sectionSizes(*table).at(1), 40);
    }
    // If the view's own resizes were announced or stored, each change of the window size would
    // overwrite the operator's proportions.
    QCOMPARE(announced.count(), 0);
    QVERIFY(!table->hasSettings());
}

void tst_SizeableTableView::operatorResizeIsStoredAndShared()
{
    const auto dragged = view(Table);
    const auto sameTable = view(Table);
    const auto otherTable = view(QStringLiteral("EventList"));
    // What the main window does for registered views.
    for (SizeableTableView* registered : {dragged.get(), sameTable.get(), otherTable.get()}) {
        // Each view also listens to itself and to the differently named one, so
        // resizeByWeighting() has to sort out which announcements concern it.
        for (SizeableTableView* listener : {dragged.get(), sameTable.get(), otherTable.get()})
            connect(registered, &SizeableTableView::weightingChanged, listener, &SizeableTableView::resizeByWeighting);
    }
    QSignalSpy announced(dragged.get(), &SizeableTableView::weightingChanged);

    // From 100, 100, 100 these two lead to 150, 100, 50. Times 3 and divided by the sum of 300,
    // that is 1.5, 1.0, 0.5.
    dragged->horizontalHeader()->resizeSection(0, 150);
    dragged->horizontalHeader()->resizeSection(2, 50);
    QCOMPARE(announced.count(), 2);
    const QList<float> expected{1.5f, 1.0f, 0.5f};
    QCOMPARE(stored(Table), expected);
    QCOMPARE(announced.last().at(1).value<QList<float>>(), expected);

    QCOMPARE(sectionSizes(*sameTable).mid(0, 2), (QList<int>{150, 100}));
    QCOMPARE(sectionSizes(*otherTable).mid(0, 2), (QList<int>{100, 100}));
    // The dragged view keeps the operator's widths rather than re-applying.
    QCOMPARE(dragged->getWeights(), (QList<float>{1, 1, 1}));

    // The next view of that name starts with the stored proportions.
    QCOMPARE(view(Table)->getWeights(), expected);
}

void tst_SizeableTableView::contentSizedColumnsFitUntilTheOperatorResizes()
{
    QStandardItemModel times(0, 3);
    ProbedView table;
    QHeaderView* header = table.horizontalHeader();
    header->setMinimumSectionSize(20);
    header->setStretchLastSection(true);
    table.setModel(&times);
    // Column 1 takes the width of its contents; the weights 1 and 2 of the others divide what is
    // left.
    table.setContentSizedColumns({1});
    table.setTableName(Table, {1, 1, 2}, true);
    table.resize(400, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QCOMPARE(header->sectionSize(1), header->sectionSizeHint(1));
    // The first rows are written wider than the header.
    for (int row = 0; row < 3; ++row)
        times.appendRow(
            {new QStandardItem(), new QStandardItem(QStringLiteral("2026.06.10. 14:30:00")), new QStandardItem()});
    // Runs the calls queued while rows were added, so the column widths are up to date before they
    // are measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const int written = table.sizeHintForColumn(1);
    QVERIFY(written > header->sectionSizeHint(1));

    for (const int width : {400, 700}) {
        const int before = table.viewport()->width();
        table.resize(width, 200);
        // The view is already 400 wide, so the first pass has no change to wait for and checks the
        // fit brought about by the rows alone.
        QTRY_VERIFY(width == 400 || table.viewport()->width() != before);
        const int viewport = table.viewport()->width();
        QCOMPARE(header->sectionSize(1), written);
        // Column 0 weighs half of the stretched last one.
        QVERIFY2(qAbs(header->sectionSize(0) - (viewport - written) / 3) <= 1,
                 qPrintable(QString::number(header->sectionSize(0))));
        QCOMPARE(header->length(), viewport);
    }
    QVERIFY(!table.hasSettings());

    // Once the operator has set proportions, resizing keeps those instead.
    header->resizeSection(0, header->sectionSize(0) + 30);
    QVERIFY(table.hasSettings());
    table.resize(500, 200);
    QTRY_VERIFY(header->sectionSize(1) < written);
    // From 700 to 500 the column shrinks by the factor 5/7 like the rest, even though its text no
    // longer fits.
    QVERIFY2(qAbs(header->sectionSize(1) - written * 500 / 700) <= 2,
             qPrintable(QString::number(header->sectionSize(1))));
}

void tst_SizeableTableView::suspendedHandlingReplaysOnlyTheLastResize()
{
    const auto table = view(Table);
    QSignalSpy announced(table.get(), &SizeableTableView::weightingChanged);
    table->disableResizeHandling();
    table->disableResizeHandling();
    table->horizontalHeader()->resizeSection(0, 120);
    table->horizontalHeader()->resizeSection(1, 80);
    // Suspension nests: two disable calls need two enable calls. After this first one handling is
    // still off, so column 2's resize below is held back too.
    table->enableResizeHandling();
    table->horizontalHeader()->resizeSection(2, 60);
    QCOMPARE(announced.count(), 0);
    table->enableResizeHandling();
    QCOMPARE(announced.count(), 1);
    // Only column 2's change is applied and stored: 100, 100, 60.
    QCOMPARE(stored(Table), (QList<float>{300.0f / 260, 300.0f / 260, 180.0f / 260}));
}

void tst_SizeableTableView::clearedNameStoresNothing()
{
    const auto table = view(Table);
    table->horizontalHeader()->resizeSection(0, 150);
    QVERIFY(table->hasSettings());
    table->clearSettingsAndName();
    QVERIFY(!QSettings().contains(QStringLiteral("NamedTables/") + Table));
    QSignalSpy announced(table.get(), &SizeableTableView::weightingChanged);
    // Without a name the resize is neither announced nor written, so the settings stay empty.
    table->horizontalHeader()->resizeSection(0, 180);
    QCOMPARE(announced.count(), 0);
    QCOMPARE(QSettings().allKeys(), QStringList());
}

void tst_SizeableTableView::headerClickSortsOnlySortableColumns()
{
    const auto table = view(Table);
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    QSignalSpy requested(table.get(), &SizeableTableView::sortRequested);
    QHeaderView* header = table->horizontalHeader();
    // The header's viewport is the widget that takes the mouse. The point lies 5 pixels inside the
    // section, off the very edge, where a press would start a resize.
    const auto click = [header](int column) {
        // Apart enough not to make a double click.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2),
                          QApplication::doubleClickInterval() + 50);
    };

    click(1);
    QCOMPARE(requested.count(), 0);
    QCOMPARE(model.item(0, 0)->text(), QStringLiteral("2"));

    click(0);
    QCOMPARE(requested.count(), 1);
    // The direction of the first click is left open: it is read from the signal, and row 0 must
    // agree with it. The second click must reverse it.
    const auto order = requested.last().at(1).value<Qt::SortOrder>();
    QCOMPARE(model.item(0, 0)->text(), order == Qt::AscendingOrder ? QStringLiteral("1") : QStringLiteral("3"));
    click(0);
    QCOMPARE(requested.last().at(1).value<Qt::SortOrder>(),
             order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void tst_SizeableTableView::rowAccessAndScrollBarVisibility()
{
    SortableModel rows;
    SorterProxyWithRowAccessed proxy;
    proxy.setSourceModel(&rows);
    QSignalSpy accessed(&proxy, &SorterProxyWithRowAccessed::rowAccessed);
    // The proxy is not sorted, so its row 2 is the source's row 2: value 3, negated in column 1.
    // This display read is the one access counted; the tool tip and edit reads below add none.
    QCOMPARE(proxy.index(2, 1).data(Qt::DisplayRole).toInt(), -3);
    proxy.index(1, 0).data(Qt::ToolTipRole);
    proxy.index(1, 0).data(Qt::EditRole);
    QCOMPARE(accessed.count(), 1);
    QCOMPARE(accessed.first().at(1).toInt(), 2);

    QWidget window;
    auto* bar = new ScrollBarWidget(Qt::Vertical, &window);
    window.show();
    QSignalSpy visibility(bar, &ScrollBarWidget::widgetVisibilityChanged);
    bar->hide();
    bar->show();
    QCOMPARE(visibility.count(), 2);
    QCOMPARE(visibility.at(0).at(0).toBool(), false);
    QCOMPARE(visibility.at(1).at(0).toBool(), true);
}

QTEST_MAIN(tst_SizeableTableView)
#include "tst_SizeableTableView.moc"
