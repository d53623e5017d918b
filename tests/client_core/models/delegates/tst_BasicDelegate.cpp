// The basic delegate: how it paints a cell (background, marker, indicator,
// icon, text room), when its indicator opens a pop-up, its size hint, and
// the signals that frame an editor's life in a real view.
#include "DelegateTestSupport.h"

#include "models/CustomRoles.h"
#include "delegates/BasicDelegate.h"
#include "widgets/PopupWidget.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>

using namespace sarvik;
using namespace sarvik::client;
using namespace sarvik::client::core;
using delegatetest::ViewFixture;

namespace {

// The pixel positions in the tests rely on this size. QRect counts inclusively, so right() is 199
// and the top right corner is (199, 0).
const QRect Cell(0, 0, 200, 30);

// Counts the indicator hooks and exposes the protected geometry.
class ProbeDelegate : public BasicDelegate
{
public:
    using BasicDelegate::BasicDelegate;
    using BasicDelegate::indicatorPoly;

    // Lets a test ask for extra room before the text by setting extraLeft.
    int leftAddedMargin(const QModelIndex&) const override { return extraLeft; }

    // Records the index and does not call the base class, so tests with this delegate count hovers
    // without opening pop-ups.
    void onIndicatorHovered(QPoint, const QStyleOptionViewItem&, const QModelIndex& index) override
    {
        hovered << index;
    }

    int extraLeft = 0;
    // One entry per call of the hook, so the size of the list is the number of hovers reported so
    // far.
    QList<QModelIndex> hovered;
};

// Builds by hand the option a view would pass, so that painting and mouse handling can be tested
// without a window.
QStyleOptionViewItem optionFor(const QRect& rect, bool selected = false)
{
    QStyleOptionViewItem option;
    option.rect = rect;
    option.state = QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;
    return option;
}

QImage paintCell(const BasicDelegate& delegate, const QModelIndex& index, bool selected = false,
                 const QRect& rect = Cell)
{
    QImage image(rect.size(), QImage::Format_ARGB32);
    // The image starts fully transparent, so a pixel the delegate did not touch keeps alpha 0 and
    // cannot be taken for paint.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Black text is what textLeft() and textRight() look for.
    painter.setPen(Qt::black);
    delegate.paint(&painter, optionFor(rect, selected), index);
    return image;
}

// The leftmost column holding a dark (text) pixel, -1 when none.
int textLeft(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            // Pure red and green have a lightness of about 127 and white has 255, so indicator,
            // marker and white icons are passed over; the alpha test skips the untouched
            // background.
            if (pixel.alpha() > 128 && pixel.lightness() < 100)
                return x;
        }
    }
    return -1;
}

// Mirrors textLeft() from the other end. Both give -1 when there is no text, so callers that
// compare upper limits must rule that out first.
int textRight(const QImage& image)
{
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 128 && pixel.lightness() < 100)
                return x;
        }
    }
    return -1;
}

// Hidden pop-ups are left out, since a closed one may still exist until its deferred deletion
// runs.
QList<PopupWidget*> openPopups()
{
    QList<PopupWidget*> popups;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* popup = qobject_cast<PopupWidget*>(widget); popup && popup->isVisible())
            popups << popup;
    }
    return popups;
}

// Walks over a list that was collected beforehand, so closing a pop-up cannot disturb the loop.
void closePopups()
{
    for (PopupWidget* popup : openPopups())
        popup->close();
    // Deferred deletions normally wait for the event loop; sending them now removes the closed
    // pop-ups before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QMouseEvent mouse(QEvent::Type type, QPoint position)
{
    return QMouseEvent(type, position, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
}

} // namespace

// Most tests call the delegate directly and look at the painted pixels or at the hovers it
// reports; the last one uses a real table view, because the life of an editor depends on the view.
class BasicDelegateTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this slot by its name after each test function and data row, so a pop-up left
    // open cannot be counted by the next one.
    void cleanup() { closePopups(); }
    void invalidIndexPaintsNothing();
    void background_data();
    void background();
    void markerStripAndTextRoom_data();
    void markerStripAndTextRoom();
    void iconTakesRoomOnlyWhenItIsAnIcon();
    void longTextIsElided();
    void indicatorTriangleDecidesWhatIsHovered_data();
    void indicatorTriangleDecidesWhatIsHovered();
    void indicatorHoverCountsOnlyPressesAndEntries();
    void onePopupAtATimeWithTheCellsText();
    void sizeHint();
    void editingSignalsFrameTheEditor();
};

// The result must equal an untouched image of the same size and format, which catches even a
// single painted pixel.
void BasicDelegateTest::invalidIndexPaintsNothing()
{
    const BasicDelegate delegate;
    const QImage image = paintCell(delegate, QModelIndex());
    QImage empty(image.size(), image.format());
    empty.fill(Qt::transparent);
    QCOMPARE(image, empty);
}

// The background may come as a colour, a brush or a colour name. On a selected cell it is not
// drawn.
void BasicDelegateTest::background_data()
{
    QTest::addColumn<QVariant>("background");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("filled");
    QTest::newRow("colour") << QVariant(QColor(Qt::red)) << false << true;
    QTest::newRow("brush") << QVariant(QBrush(Qt::red)) << false << true;
    QTest::newRow("colour name") << QVariant(QStringLiteral("red")) << false << true;
    QTest::newRow("selected colour") << QVariant(QColor(Qt::red)) << true << false;
    QTest::newRow("selected colour name") << QVariant(QStringLiteral("red")) << true << false;
    QTest::newRow("none") << QVariant() << false << false;
}

void BasicDelegateTest::background()
{
    QFETCH(QVariant, background);
    QFETCH(bool, selected);
    QFETCH(bool, filled);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), background, Qt::BackgroundRole);
    const BasicDelegate delegate;
    const QImage image = paintCell(delegate, model.index(0, 0), selected);
    // The probe lies near the top in the middle of the cell; the cell has no text, so only the
    // background could make it red.
    QCOMPARE(image.pixelColor(100, 2) == QColor(Qt::red), filled);
}

void BasicDelegateTest::markerStripAndTextRoom_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("marker");
    QTest::addColumn<bool>("stripPainted");
    QTest::addColumn<int>("textShift");
    QTest::newRow("none") << 0 << QVariant() << false << 0;
    // The strip is 6 pixels wide, columns 0 to 5, and the text moves by the same amount.
    QTest::newRow("opaque") << 0 << QVariant(QColor(Qt::green)) << true << 6;
    // The room depends on whether a marker is set, not on whether it can be seen, so rows with a
    // transparent marker keep their text aligned with marked ones.
    QTest::newRow("transparent still moves the text") << 0 << QVariant(QColor(0, 255, 0, 0)) << false << 6;
    // The marker belongs to the row, so only its first column draws it and makes room for it.
    QTest::newRow("ignored past column 0") << 1 << QVariant(QColor(Qt::green)) << false << 0;
}

void BasicDelegateTest::markerStripAndTextRoom()
{
    QFETCH(int, column);
    QFETCH(QVariant, marker);
    QFETCH(bool, stripPainted);
    QFETCH(int, textShift);
    QStandardItemModel model(1, 2);
    const QModelIndex index = model.index(0, column);
    model.setData(index, QStringLiteral("Text"));
    const BasicDelegate delegate;
    // Measured before the marker is set, so the test compares a shift and does not depend on font
    // or style margins.
    const int plainLeft = textLeft(paintCell(delegate, index));
    model.setData(index, marker, RowMarkerColorRole);

    const QImage image = paintCell(delegate, index);
    // Column 5 is the last one of the strip and column 6 the first beyond it; together the two
    // checks pin down the right edge at half the cell's height.
    QCOMPARE(image.pixelColor(5, 15) == QColor(Qt::green), stripPainted);
    QCOMPARE(image.pixelColor(6, 15) == QColor(Qt::green), false);
    QCOMPARE(textLeft(image) - plainLeft, textShift);
}

void BasicDelegateTest::iconTakesRoomOnlyWhenItIsAnIcon()
{
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    model.setData(index, QStringLiteral("Text"));
    ProbeDelegate delegate;
    const int plainLeft = textLeft(paintCell(delegate, index));

    // A decoration value of another type is ignored and must not leave a gap before the text.
    model.setData(index, QStringLiteral("not an icon"), Qt::DecorationRole);
    QCOMPARE(textLeft(paintCell(delegate, index)), plainLeft);

    QPixmap white(24, 24);
    // White stands out from the transparent background but is too light for textLeft(), so the
    // icon is not mistaken for text.
    white.fill(Qt::white);
    model.setData(index, QIcon(white), Qt::DecorationRole);
    const QImage withIcon = paintCell(delegate, index);
    // The icon starts 4 pixels from the left and is 24 wide, so its middle is at 4 + 12 = 16.
    QCOMPARE(withIcon.pixelColor(4 + 12, 15), QColor(Qt::white));
    // The text gives way by the margin and the icon, 4 + 24 = 28 pixels.
    QCOMPARE(textLeft(withIcon) - plainLeft, 4 + 24);

    // Added margins move the text but not the icon.
    delegate.extraLeft = 10;
    const QImage moved = paintCell(delegate, index);
    QCOMPARE(moved.pixelColor(4 + 12, 15), QColor(Qt::white));
    // The added margin comes on top, 28 + 10 = 38, while the icon's middle was still found at 16.
    QCOMPARE(textLeft(moved) - plainLeft, 4 + 24 + 10);
}

void BasicDelegateTest::longTextIsElided()
{
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    // Two hundred wide letters cannot fit into 200 pixels, whatever the font.
    model.setData(index, QString(200, QLatin1Char('W')));
    const BasicDelegate delegate;
    const QImage image = paintCell(delegate, index);
    // Without this check a cell with no text at all would pass the next one, because textRight()
    // would return -1.
    QVERIFY(textRight(image) >= 0);
    // The text ends at column 199 - 8 = 191 or earlier, which keeps a margin free on the right.
    QVERIFY(textRight(image) <= Cell.right() - 8);
}

// Offsets are counted from the top right corner. A point is inside when its distance to the left
// plus its distance down is less than the size: 2 + 2 = 4 is within 8, while 6 + 6 = 12 is outside
// 8 but within 16.
void BasicDelegateTest::indicatorTriangleDecidesWhatIsHovered_data()
{
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QPoint>("fromCorner");
    QTest::addColumn<bool>("hovered");
    QTest::newRow("inside the default 8") << QVariant() << QPoint(-2, 2) << true;
    QTest::newRow("outside the default 8") << QVariant() << QPoint(-6, 6) << false;
    QTest::newRow("inside a larger one") << QVariant(16) << QPoint(-6, 6) << true;
}

void BasicDelegateTest::indicatorTriangleDecidesWhatIsHovered()
{
    QFETCH(QVariant, size);
    QFETCH(QPoint, fromCorner);
    QFETCH(bool, hovered);
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    model.setData(index, QColor(Qt::red), IndicatorColorRole);
    // An empty variant means that the model gives no size, so the delegate falls back to 8.
    model.setData(index, size, IndicatorSizeRole);
    ProbeDelegate delegate;
    QMouseEvent press = mouse(QEvent::MouseButtonPress, Cell.topRight() + fromCorner);
    // The delegate reports the hover but returns false, so the view still handles the press, for
    // example to select the cell.
    QVERIFY(!delegate.editorEvent(&press, &model, optionFor(Cell), index));
    QCOMPARE(delegate.hovered.size(), hovered ? 1 : 0);

    const QPolygonF triangle = delegate.indicatorPoly(QRect(0, 0, 100, 20), 8);
    // The right edge of a 100 pixel wide rectangle is at 99, and 99 - 8 gives 91. The first point
    // is repeated at the end to close the outline.
    QCOMPARE(triangle, QPolygonF({QPointF(99, 0), QPointF(91, 0), QPointF(99, 8), QPointF(99, 0)}));
    // The painted triangle sits in the top-right corner.
    const QImage image = paintCell(delegate, index);
    QCOMPARE(image.pixelColor(Cell.right() - 1, 1), QColor(Qt::red));
    QVERIFY(image.pixelColor(Cell.right() - 1, 15) != QColor(Qt::red));
}

// Follows a series of mouse events on one delegate, which has to remember whether the pointer was
// already inside the triangle.
void BasicDelegateTest::indicatorHoverCountsOnlyPressesAndEntries()
{
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    model.setData(index, QColor(Qt::red), IndicatorColorRole);
    ProbeDelegate delegate;
    const QPoint inside = Cell.topRight() + QPoint(-1, 1);
    const QPoint alsoInside = Cell.topRight() + QPoint(-2, 2);
    const QPoint outside = Cell.center();
    // Each event is built afresh and sent with the same option and index, so only type and
    // position differ between the steps.
    const auto send = [&](QEvent::Type type, QPoint position) {
        QMouseEvent event = mouse(type, position);
        delegate.editorEvent(&event, &model, optionFor(Cell), index);
    };

    send(QEvent::MouseMove, inside);
    send(QEvent::MouseMove, alsoInside);
    send(QEvent::MouseButtonRelease, alsoInside);
    send(QEvent::MouseButtonDblClick, alsoInside);
    // Only the first move counts, as an entry. The second move stays inside, and neither the
    // release nor the double click is a hover.
    QCOMPARE(delegate.hovered.size(), 1);
    send(QEvent::MouseButtonPress, alsoInside);
    // A press counts even though the pointer had not left the triangle.
    QCOMPARE(delegate.hovered.size(), 2);
    // Leaving adds nothing but resets the memory, so the move back inside counts as a new entry
    // and makes three.
    send(QEvent::MouseMove, outside);
    send(QEvent::MouseMove, inside);
    QCOMPARE(delegate.hovered.size(), 3);
}

void BasicDelegateTest::onePopupAtATimeWithTheCellsText()
{
    QStandardItemModel model(2, 1);
    for (int row = 0; row < 2; ++row) {
        model.setData(model.index(row, 0), QStringLiteral("Cell %1").arg(row));
        model.setData(model.index(row, 0), QColor(Qt::red), IndicatorColorRole);
    }
    // Only row 1 has a text of its own for the pop-up; row 0 shows what happens without one.
    model.setData(model.index(1, 0), QStringLiteral("Why row 1 is marked"), IndicatorPopupTextRole);
    BasicDelegate delegate;
    const auto press = [&](int row) {
        QMouseEvent event = mouse(QEvent::MouseButtonPress, Cell.topRight() + QPoint(-1, 1));
        delegate.editorEvent(&event, &model, optionFor(Cell), model.index(row, 0));
        // Lets a pop-up replaced by this press be deleted before the open ones are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return openPopups();
    };
    const auto text = [](PopupWidget* popup) { return popup->findChild<QLabel*>()->text(); };

    QList<PopupWidget*> popups = press(0);
    QCOMPARE(popups.size(), 1);
    // Without a pop-up text the delegate shows the text of the cell.
    QCOMPARE(text(popups.first()), QStringLiteral("Cell 0"));
    QCOMPARE(popups.first()->findChild<QLabel*>()->wordWrap(), true);
    popups = press(1);
    // The pop-up of row 0 was not closed by the test, so a count of one shows that the second
    // press replaced it.
    QCOMPARE(popups.size(), 1);
    QCOMPARE(text(popups.first()), QStringLiteral("Why row 1 is marked"));
}

void BasicDelegateTest::sizeHint()
{
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    model.setData(index, QSize(77, 33), Qt::SizeHintRole);
    BasicDelegate delegate;
    QCOMPARE(delegate.sizeHint(optionFor(Cell), index), QSize(77, 33));
    // The setter returns the delegate itself, so calls can be chained. Its size wins over the one
    // in the model, which is still 77 by 33.
    QCOMPARE(delegate.setSizeHint(QSize(200, 30)), &delegate);
    QCOMPARE(delegate.sizeHint(optionFor(Cell), index), QSize(200, 30));

    // Otherwise a cell as wide as the hint writes the whole text beside the
    // marker, the icon and the added margin.
    QStandardItemModel times(1, 1);
    // Uses a model of its own without a size hint, and a delegate without a set one, so the width
    // has to be worked out from the content.
    const QModelIndex time = times.index(0, 0);
    times.setData(time, QStringLiteral("2026.06.10. 14:28:45"));
    times.setData(time, QColor(Qt::green), RowMarkerColorRole);
    QPixmap white(24, 24);
    white.fill(Qt::white);
    times.setData(time, QIcon(white), Qt::DecorationRole);
    ProbeDelegate probe;
    probe.extraLeft = 10;
    const int width = probe.sizeHint(optionFor(Cell), time).width();
    // The same cell is painted once at the hinted width and once with plenty of room. If the hint
    // were too small, the text would be elided and its right edge would differ.
    QCOMPARE(textRight(paintCell(probe, time, false, QRect(0, 0, width, Cell.height()))),
             textRight(paintCell(probe, time, false, QRect(0, 0, 600, Cell.height()))));
}

void BasicDelegateTest::editingSignalsFrameTheEditor()
{
    // Created on the heap because the fixture makes the view its parent, and the view then deletes
    // it.
    auto* delegate = new BasicDelegate;
    ViewFixture fixture(delegate, 3);
    fixture.set(1, QStringLiteral("one"));
    QSignalSpy started(delegate, &BasicDelegate::editingStarted);
    QSignalSpy finished(delegate, &BasicDelegate::editingFinished);
    // Starts as true so that the check below also fails if the signal never reaches the lambda.
    bool shownAtStart = true;
    connect(delegate, &BasicDelegate::editingStarted, this,
            [&](const QModelIndex& index) { shownAtStart = fixture.view.indexWidget(index) != nullptr; });

    QWidget* editor = fixture.open(1);
    QVERIFY(editor);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().first().toModelIndex(), fixture.cell(1));
    // The signal comes before the view has placed the editor in the cell, so a receiver cannot
    // fetch it through indexWidget() yet.
    QVERIFY(!shownAtStart);
    fixture.cancel(editor);
    // The end of editing is reported only once the event loop has run, so the test waits for it
    // instead of comparing at once.
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toModelIndex(), fixture.cell(1));

    // The row moves up while its editor is open, then goes.
    QWidget* moving = fixture.open(1);
    // Removing row 0 moves the edited row from 1 to 0. The finishing signal must carry the new
    // position, so an index remembered as plain numbers would be wrong.
    fixture.model.removeRow(0);
    fixture.cancel(moving);
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(finished.last().first().toModelIndex(), fixture.cell(0));

    // Two rows are left, and row 1 is the second of them. Removing it takes the open editor away
    // without a commit or a cancel.
    fixture.open(1);
    fixture.model.removeRow(1);
    QTRY_COMPARE(finished.count(), 3);
    // The signal still comes, so starts and ends stay paired, but the index is invalid because its
    // row no longer exists. Receivers have to check it before use.
    QVERIFY(!finished.last().first().toModelIndex().isValid());
}

// Sets up the application object that painting and widgets need before the tests run; the moc
// include below completes the class.
QTEST_MAIN(BasicDelegateTest)
#include "tst_BasicDelegate.moc"
