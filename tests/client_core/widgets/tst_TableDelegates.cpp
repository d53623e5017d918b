// Cell painting of the decorated delegate, read back from the pixels, and
// the spin-box editor delegate.
#include "widgets/DecoratedTableDelegate.h"
#include "widgets/SpinboxEditorDelegate.h"

#include <QPainter>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QtTest>

using sarvik::client::DecoratedTableDelegate;
using sarvik::client::SpinboxEditorDelegate;
using Role = DecoratedTableDelegate::Role;

using CellData = QMap<int, QVariant>;

namespace {

// Black, so that textStart() and textEnd() can tell text from backgrounds and icons by brightness.
const QColor ink(Qt::black);

// Lays text out as if every cell had an icon.
class ForcedIconDelegate : public DecoratedTableDelegate
{
protected:
    bool forceDecorationIcon(const QModelIndex&) const override { return true; }
};

// Describes one cell to paint. The defaults matter, as many pixel positions in the tests are
// worked out for a cell of 200 by 30 in the first column, neither selected nor alternate.
struct Cell
{
    // Model role to value, written into the model as it stands.
    QMap<int, QVariant> data;
    QSize size{200, 30};
    // Either 0 or 1, since paint() builds a model of two columns.
    int column = 0;
    bool selected = false;
    bool alternate = false;
};

// Paints one cell without a view: the data goes into a small model, the flags a view would set go
// into the option, and the delegate draws on an image. The cell starts at (0, 0), so image and
// cell coordinates are the same.
QImage paint(const DecoratedTableDelegate& delegate, const Cell& cell)
{
    QStandardItemModel model(1, 2);
    const QModelIndex index = model.index(0, cell.column);
    for (auto it = cell.data.begin(); it != cell.data.end(); ++it)
        model.setData(index, it.value(), it.key());
    QImage image(cell.size, QImage::Format_ARGB32);
    // A colour no test expects. A spot the delegate leaves unpainted stays magenta and fails the
    // comparison instead of passing for white.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), cell.size);
    if (cell.selected)
        option.state |= QStyle::State_Selected;
    if (cell.alternate)
        option.features |= QStyleOptionViewItem::Alternate;
    delegate.paint(&painter, option, index);
    return image;
}

// One solid colour lets a single pixel tell whether the icon covers that spot. It is called from
// within the tests, because a QPixmap needs the application object to exist.
QPixmap filled(QSize size, QColor color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// The first column holding text ink, -1 when none.
int textStart(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // value() is the largest of red, green and blue. Black gives 0, while white, magenta
            // and the pure red, green and blue of icons and markers give 255, so they do not count
            // as ink. Pale edges of smoothed letters do not count either.
            if (QColor(image.pixel(x, y)).value() < 100)
                return x;
        }
    }
    return -1;
}

// Mirrors textStart() from the right edge: the last column holding text ink, or -1 when there is
// none.
int textEnd(const QImage& image)
{
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (QColor(image.pixel(x, y)).value() < 100)
                return x;
        }
    }
    return -1;
}

} // namespace

class TableDelegatesTest : public QObject
{
    Q_OBJECT

private slots:
    void backgroundFollowsSelectionAndParity_data();
    void backgroundFollowsSelectionAndParity();
    void markerStripInTheFirstColumnOnly();
    void textStartsAfterMarkerAndIcon();
    void decorationIsCentredInItsSlot();
    void rightIconsKeepTheirSlots();
    void longTextIsElidedBeforeTheIcons();
    void aTextFitsEachWidthAndFontItIsPaintedIn();
    void spinBoxEditsWithinItsRange();
};

void TableDelegatesTest::backgroundFollowsSelectionAndParity_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("alternate");
    QTest::addColumn<bool>("alternating");
    // CellData is a name without a comma; QFETCH is a macro and would split QMap<int, QVariant>
    // into two arguments.
    QTest::addColumn<CellData>("data");
    QTest::addColumn<QColor>("expected");
    const QMap<int, QVariant> none;
    const QColor red(Qt::red);
    const QColor green(Qt::green);
    QTest::newRow("plain row") << false << false << true << none << QColor("#FFFFFF");
    QTest::newRow("alternate row") << false << true << true << none << QColor("#F0F4F6");
    // With alternating colours switched off, the alternate flag set by the view has no effect and
    // the row is white like a plain one.
    QTest::newRow("alternate row, alternating off") << false << true << false << none << QColor("#FFFFFF");
    QTest::newRow("selected row") << true << false << true << none << QColor("#C1DEEC");
    QTest::newRow("selected alternate row") << true << true << true << none << QColor("#B7D6E6");
    QTest::newRow("alternate role") << false << true << true
                                    << QMap<int, QVariant>{{Role::AlternateBackgroundRole, red}} << red;
    // An alternate row without a colour of its own takes the ordinary background role before the
    // built-in colour. The value here is a brush, not a colour, and must work as well.
    QTest::newRow("alternate falls back to the background")
        << false << true << true << QMap<int, QVariant>{{Qt::BackgroundRole, QBrush(green)}} << green;
    // A role counts in its own state alone; the red meant for alternate rows must not show on a
    // plain one.
    QTest::newRow("plain row ignores the alternate role")
        << false << false << true << QMap<int, QVariant>{{Role::AlternateBackgroundRole, red}} << QColor("#FFFFFF");
    QTest::newRow("selected role") << true << false << true << QMap<int, QVariant>{{Role::SelectedBackgroundRole, red}}
                                   << red;
    QTest::newRow("selected alternate role")
        << true << true << true << QMap<int, QVariant>{{Role::SelectedAlternateBackgroundRole, green}} << green;
}

void TableDelegatesTest::backgroundFollowsSelectionAndParity()
{
    QFETCH(bool, selected);
    QFETCH(bool, alternate);
    QFETCH(bool, alternating);
    QFETCH(CellData, data);
    QFETCH(QColor, expected);
    DecoratedTableDelegate delegate;
    delegate.setAlternatingColors(alternating);
    Cell cell;
    cell.data = data;
    cell.selected = selected;
    cell.alternate = alternate;

    const QImage image = paint(delegate, cell);

    // One point near the middle and one in the corner, both free of text, so the background has to
    // fill the cell up to its edge.
    QCOMPARE(QColor(image.pixel(100, 2)), expected);
    QCOMPARE(QColor(image.pixel(0, 0)), expected);
}

void TableDelegatesTest::markerStripInTheFirstColumnOnly()
{
    DecoratedTableDelegate delegate;
    Cell cell;
    cell.data = {{Role::MarkerColorRole, QColor(Qt::blue)}};
    QImage image = paint(delegate, cell);
    QCOMPARE(QColor(image.pixel(0, 15)), QColor(Qt::blue));
    // The strip is six pixels wide: columns 0 to 5 are blue and column 6 is background again.
    QCOMPARE(QColor(image.pixel(5, 15)), QColor(Qt::blue));
    QCOMPARE(QColor(image.pixel(6, 15)), QColor("#FFFFFF"));

    // Same data in the second column: the marker role is ignored there, and the background starts
    // at the edge.
    cell.column = 1;
    image = paint(delegate, cell);
    QCOMPARE(QColor(image.pixel(0, 15)), QColor("#FFFFFF"));
}

void TableDelegatesTest::textStartsAfterMarkerAndIcon()
{
    DecoratedTableDelegate delegate;
    ForcedIconDelegate forced;
    Cell plain;
    plain.data = {{Qt::DisplayRole, QStringLiteral("IIII")}, {Qt::ForegroundRole, ink}};
    // Alpha 0 makes the marker invisible, but it still takes its six pixels, so texts line up
    // between marked and unmarked rows.
    Cell transparentMarker = plain;
    transparentMarker.data[Role::MarkerColorRole] = QColor(0, 0, 255, 0);
    Cell withIcon = plain;
    // White, so that the icon is not mistaken for text ink when the start of the text is looked
    // for.
    withIcon.data[Qt::DecorationRole] = filled({16, 16}, QColor(Qt::white));

    const int start = textStart(paint(delegate, plain));
    QVERIFY(start >= 8);
    const QImage marked = paint(delegate, transparentMarker);
    QCOMPARE(QColor(marked.pixel(2, 15)), QColor("#FFFFFF"));
    // Differences are compared, not positions, so the blank space before the first letter, which
    // depends on the font, cancels out.
    QCOMPARE(textStart(marked) - start, 6);
    QCOMPARE(textStart(paint(delegate, withIcon)) - start, 22);
    // Forcing the icon slot without an icon moves the text by the same 22 pixels as a real one.
    QCOMPARE(textStart(paint(forced, plain)) - start, 22);
}

void TableDelegatesTest::decorationIsCentredInItsSlot()
{
    DecoratedTableDelegate delegate;
    Cell cell;
    cell.data = {{Qt::DecorationRole, filled({16, 16}, Qt::red)}};
    QImage image = paint(delegate, cell);
    // The slot is 24 wide and starts at 3, so an icon of 16 begins at 3 + (24 - 16) / 2 = 7 and
    // ends at 22. In the height of 30 it begins at (30 - 16) / 2 = 7 too. The pixels at 6 are
    // still background.
    QCOMPARE(QColor(image.pixel(7, 7)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(22, 22)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(6, 7)), QColor("#FFFFFF"));
    QCOMPARE(QColor(image.pixel(7, 6)), QColor("#FFFFFF"));

    // The override role wins over the decoration; a marker moves it right.
    cell.data[Role::DecorationOverrideRole] = filled({24, 24}, Qt::green);
    cell.data[Role::MarkerColorRole] = QColor(Qt::blue);
    image = paint(delegate, cell);
    // The marker adds 6 to the slot's start: 6 + 3 = 9. The icon of 24 fills the slot, and
    // vertically it begins at (30 - 24) / 2 = 3.
    QCOMPARE(QColor(image.pixel(9, 3)), QColor(Qt::green));
    QCOMPARE(QColor(image.pixel(8, 3)), QColor("#FFFFFF"));

    // Only a pixmap larger both ways shrinks.
    cell.data = {{Qt::DecorationRole, filled({32, 20}, Qt::red)}};
    // 32 by 20 is wider than the slot but not taller, so it keeps its size. Drawn from 3, its last
    // column is 3 + 31 = 34, well past the slot's end at 26.
    image = paint(delegate, cell);
    QCOMPARE(QColor(image.pixel(3 + 31, 15)), QColor(Qt::red));
}

// Each entry of the list takes 27 pixels counted from the right edge, an icon of 24 and a gap of
// 3. An empty entry keeps its place, so icons line up from row to row, and both pixmaps and icons
// are accepted.
void TableDelegatesTest::rightIconsKeepTheirSlots()
{
    DecoratedTableDelegate delegate;
    Cell cell;
    cell.data = {{Role::RightIconsRole,
                  QVariantList{filled({24, 24}, Qt::red), QVariant(), QIcon(filled({24, 24}, Qt::green))}}};
    const QImage image = paint(delegate, cell);
    // Three slots take 81 pixels: the first starts at 200 - 81 = 119 and the third at 200 - 27 =
    // 173. Pixel 158 is the middle of the empty second slot.
    QCOMPARE(QColor(image.pixel(200 - 81, 15)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(200 - 54 + 12, 15)), QColor("#FFFFFF"));
    QCOMPARE(QColor(image.pixel(200 - 27, 15)), QColor(Qt::green));
}

void TableDelegatesTest::longTextIsElidedBeforeTheIcons()
{
    DecoratedTableDelegate delegate;
    Cell cell;
    cell.size = QSize(120, 30);
    // Far wider than any cell here, so the text has to be shortened. The icon is transparent,
    // which leaves the letters as the only dark pixels.
    const QString longText(200, QLatin1Char('W'));
    cell.data = {{Qt::DisplayRole, longText},
                 {Qt::ForegroundRole, ink},
                 {Role::RightIconsRole, QVariantList{filled({24, 24}, Qt::transparent)}}};
    const QImage image = paint(delegate, cell);
    // Shortening must not drop the text altogether; some of it has to reach past column 40, yet
    // end before 90.
    QVERIFY(textEnd(image) > 40);
    QVERIFY2(textEnd(image) < 120 - 30, "3 + 27 pixels stay free for the icon");

    cell.data = {{Qt::DisplayRole, QStringLiteral("Wide")}, {Qt::ForegroundRole, ink}};
    cell.size = QSize(400, 30);
    // The distance between the first and the last column of ink. The font's advance also includes
    // the blank sides of the letters, hence the tolerance of 3 below.
    const int fits = textEnd(paint(delegate, cell)) - textStart(paint(delegate, cell));
    QFont font(QStringLiteral("Montserrat"));
    font.setPixelSize(11);
    QVERIFY(fits >= QFontMetrics(font).horizontalAdvance(QStringLiteral("Wide")) - 3);
}

// One delegate paints the same text in cells of other widths and fonts: each
// cell looks as a fresh delegate paints it, whatever was painted before.
void TableDelegatesTest::aTextFitsEachWidthAndFontItIsPaintedIn()
{
    QFont large(QStringLiteral("Montserrat"));
    large.setPixelSize(22);
    const CellData plain{{Qt::DisplayRole, QStringLiteral("North gate controller")}, {Qt::ForegroundRole, ink}};
    CellData inLarge = plain;
    inLarge.insert(Qt::FontRole, large);
    DecoratedTableDelegate painted;
    // The order is the test. The return to 400 after 60 would show a shortened text left over from
    // the narrow cell, and plain text at 120 right after the large font at 120 would show a result
    // kept by width alone.
    for (const auto& [data, width] : {std::pair<CellData, int>{plain, 400},
                                      {plain, 60},
                                      {plain, 400},
                                      {inLarge, 400},
                                      {inLarge, 120},
                                      {plain, 120}}) {
        Cell cell;
        cell.data = data;
        cell.size = QSize(width, 30);
        // A new delegate for each cell has painted nothing before, so its image is the reference
        // the used one must match pixel by pixel.
        const DecoratedTableDelegate fresh;
        QCOMPARE(paint(painted, cell), paint(fresh, cell));
    }
}

void TableDelegatesTest::spinBoxEditsWithinItsRange()
{
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), QStringLiteral("not a number"));
    model.setData(model.index(1, 0), 42);
    // The 5 becomes the lower end of the editor's range.
    SpinboxEditorDelegate delegate(5, &model, nullptr);
    QWidget parent;

    // The editor is a child of parent but owned here. Declared after parent, it is destroyed first
    // and removes itself, so it is not deleted twice.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, model.index(0, 0)));
    auto* spinBox = qobject_cast<QSpinBox*>(editor.get());
    QVERIFY(spinBox);
    QCOMPARE(spinBox->minimum(), 5);
    QCOMPARE(spinBox->maximum(), 9999);
    QCOMPARE(spinBox->property("dialog-input").toString(), QStringLiteral("tablecell-dropdown"));
    delegate.setEditorData(spinBox, model.index(0, 0));
    // A text that is no number leaves the box at its minimum, the value its range had already
    // given it.
    QCOMPARE(spinBox->value(), 5);
    delegate.setEditorData(spinBox, model.index(1, 0));
    QCOMPARE(spinBox->value(), 42);

    spinBox->setValue(77);
    // QStandardItemModel announces a changed value with dataChanged, so the single layoutChanged
    // counted below is brought about by the delegate's own setModelData().
    QSignalSpy layoutChanged(&model, &QAbstractItemModel::layoutChanged);
    delegate.setModelData(spinBox, &model, model.index(0, 0));
    QCOMPARE(model.data(model.index(0, 0)).toInt(), 77);
    QCOMPARE(layoutChanged.count(), 1);

    // A function set here decides what the editor shows in place of the usual reading: row 1 gives
    // 1 + 100 = 101, not the 42 stored in the model.
    delegate.setEditorDataDelegate([](QSpinBox* box, const QModelIndex& index) { box->setValue(index.row() + 100); });
    delegate.setEditorData(spinBox, model.index(1, 0));
    QCOMPARE(spinBox->value(), 101);
}

QTEST_MAIN(TableDelegatesTest)
#include "tst_TableDelegates.moc"
