// The widget stacker in a real table view with persistent editors: which
// controls a cell gets and when they show, how much room they take from
// the painted text, and the icon, button, check box, radio button,
// decoration and date controls it lines up.
#include "DelegateTestSupport.h"

#include "delegates/ButtonDelegateWidget.h"
#include "delegates/CheckBoxDelegateWidget.h"
#include "delegates/DatePickerDelegateWidget.h"
#include "delegates/DaySelectorDelegateWidget.h"
#include "delegates/DecorationRoleDelegateWidget.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/RadioButtonDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CompactDaySelectorWidget.h"

#include "entitymanager/EntityManager.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWindow>

#include <stdexcept>

using namespace sarvik;
using namespace sarvik::client::core;
using delegatetest::ViewFixture;

namespace {

// Exposes the room the stacker takes from the text.
class Stacker : public WidgetStackerDelegate
{
public:
    using WidgetStackerDelegate::drawDecorationIcon;
    using WidgetStackerDelegate::leftAddedMargin;
    using WidgetStackerDelegate::rightAddedMargin;
    using WidgetStackerDelegate::WidgetStackerDelegate;
};

// A single colour throughout means that one pixel is enough to tell which picture a label shows.
QPixmap square(int side, QColor color)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return pixmap;
}

// A stacker view whose editors are open on every row of column 0.
struct StackerFixture : ViewFixture
{
    // The cast relies on the view's item delegate being the Stacker handed to the base class just
    // before. The default of two rows lets a test remove row 0 and watch what happens to row 1.
    explicit StackerFixture(const WidgetStackerDelegate::Items& items, int rows = 2)
        : ViewFixture(new Stacker(items), rows), stacker(static_cast<Stacker*>(view.itemDelegate()))
    {
        for (int row = 0; row < rows; ++row)
            view.openPersistentEditor(cell(row));
    }

    // Gives the wrapper widget that holds the row's controls, or null if no editor is open there.
    QWidget* editor(int row) const { return view.indexWidget(cell(row)); }

    // Looks at direct children and no deeper, in the order they were created, so tests can address
    // controls by position. A control nested in a frame, such as a labelled button, is not found
    // this way; those tests search the editor recursively.
    template <typename T>
    QList<T*> controls(int row) const
    {
        return editor(row)->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
    }

    Stacker* stacker;
};

} // namespace

// The stacker is given plain pointers to its delegate widgets. Each test therefore declares them
// before the fixture, so that they outlive the view and the editors that use them.
class WidgetStackerDelegateTest : public QObject
{
    Q_OBJECT

private slots:
    void controlsAreMadeHiddenOrShownAndFoundAgain();
    void controlsTakeRoomFromTheText();
    void emptyStackerChangesNothing();
    void iconScalingHoverAndClicks();
    void iconToolTip_data();
    void iconToolTip();
    void buttons_data();
    void buttons();
    void pushButtonRefusesCheckSettings();
    void checkControlsFollowTheRow_data();
    void checkControlsFollowTheRow();
    void ignoredMouseReachesTheView();
    void decorationLabel();
    void datePickerOnlyReports();
    void daySelectorShowsTheMaskAndOnlyReportsChanges();
};

void WidgetStackerDelegateTest::controlsAreMadeHiddenOrShownAndFoundAgain()
{
    IconDelegateWidget always(square(24, Qt::red), 24, 24);
    IconDelegateWidget ruled(square(24, Qt::blue), 24, 24);
    // The rule captures this flag by reference, so the test can change the answer after the editor
    // has been made.
    bool showRuled = false;
    ruled.setVisibilityRule([&showRuled](const QModelIndex&) { return showRuled; });
    StackerFixture fixture(
        {{WidgetStackerDelegate::Left, {&always, &ruled, &always}}, {WidgetStackerDelegate::Right, {&ruled}}}, 1);

    QWidget* editor = fixture.editor(0);
    QCOMPARE(editor->objectName(), QStringLiteral("widgetStackerWrapper"));
    QVERIFY(editor->testAttribute(Qt::WA_TranslucentBackground));
    // The wrapper fills the cell exactly.
    QCOMPARE(editor->geometry(), fixture.view.visualRect(fixture.cell(0)));
    const auto labels = fixture.controls<QLabel>(0);
    // Four entries give four labels: hidden controls are created as well, so a later change only
    // has to show them.
    QCOMPARE(labels.size(), 4);
    QList<QPair<int, int>> places;
    QList<bool> shown;
    for (QLabel* label : labels) {
        places << qMakePair(label->property("delegate-item-position").toInt(),
                            label->property("delegate-item-index").toInt());
        // isVisibleTo() asks whether the label would show if the editor did, so the answer does
        // not depend on the window being on screen.
        shown << label->isVisibleTo(editor);
    }
    // The same delegate widget twice on a side carries its first place.
    QCOMPARE(places, (QList<QPair<int, int>>{{0, 0}, {0, 1}, {0, 0}, {1, 0}}));
    // The two places with the ruled icon, one on each side, are hidden while the flag is false.
    QCOMPARE(shown, (QList<bool>{true, false, true, false}));

    // Changing the flag alone does not touch the labels; the rules are asked again when
    // setEditorData() runs.
    showRuled = true;
    fixture.stacker->setEditorData(editor, fixture.cell(0));
    for (QLabel* label : labels)
        QVERIFY(label->isVisibleTo(editor));
}

void WidgetStackerDelegateTest::controlsTakeRoomFromTheText()
{
    IconDelegateWidget left(square(24, Qt::red), 24, 24);
    IconDelegateWidget right(square(20, Qt::red), 20, 20);
    bool leftShown = true;
    left.setVisibilityRule([&leftShown](const QModelIndex&) { return leftShown; });
    // No view is needed, since the margins are worked out from the index alone. The same
    // right-hand widget is listed twice on purpose.
    Stacker stacker({{WidgetStackerDelegate::Left, {&left}}, {WidgetStackerDelegate::Right, {&right, &right}}});
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);

    // Each visible control takes its width plus 4 pixels: 28 on the left, and 2 * 24 = 48 on the
    // right, where the repeated widget counts twice.
    QCOMPARE(stacker.leftAddedMargin(index), 24 + 4);
    QCOMPARE(stacker.rightAddedMargin(index), 2 * (20 + 4));
    // A visible control on the left replaces the cell's own decoration icon.
    QVERIFY(!stacker.drawDecorationIcon(index));
    // Margins are worked out on each call, so the rule's new answer counts at once. The right-hand
    // icons are still shown, so they do not stop the decoration from being drawn.
    leftShown = false;
    QCOMPARE(stacker.leftAddedMargin(index), 0);
    QVERIFY(stacker.drawDecorationIcon(index));
}

void WidgetStackerDelegateTest::emptyStackerChangesNothing()
{
    // Even without items an editor is opened, so the wrapper must cope with having no controls.
    StackerFixture fixture({}, 1);
    const QStandardItemModel model(1, 1);
    QCOMPARE(fixture.stacker->leftAddedMargin(model.index(0, 0)), 0);
    QCOMPARE(fixture.stacker->rightAddedMargin(model.index(0, 0)), 0);
    QVERIFY(fixture.stacker->drawDecorationIcon(model.index(0, 0)));
    QCOMPARE(fixture.editor(0)->findChildren<QWidget*>().size(), 0);
    // The wrapper has no child widgets, so the single layout item left is not a control but plain
    // space.
    QCOMPARE(fixture.editor(0)->layout()->count(), 1);
}

void WidgetStackerDelegateTest::iconScalingHoverAndClicks()
{
    const QPixmap big = square(32, Qt::red);
    // The icon with a hover picture is scaled to 24 x 24. The one built without it keeps its 32 x
    // 32 picture, and just the label is limited to 24 x 24, as the sizes below show.
    IconDelegateWidget scaled(big, square(32, Qt::green), 24, 24);
    IconDelegateWidget unscaled(big, 24, 24);
    IconDelegateWidget invalid(big, 24, 24);
    // An index judged invalid blanks the picture, but the label is still made and keeps its place
    // as the third control.
    invalid.setIsIndexValidRule([](const QModelIndex&) { return false; });
    StackerFixture fixture({{WidgetStackerDelegate::Left, {&scaled, &unscaled, &invalid}}}, 2);
    // Row 1 is used because row 0 is removed further down.
    const auto labels = fixture.controls<common::ClickableLabel>(1);
    QCOMPARE(labels.size(), 3);
    QCOMPARE(labels[0]->objectName(), QStringLiteral("iconDelegateIconLabel"));
    QCOMPARE(labels[0]->pixmap(Qt::ReturnByValue).size(), QSize(24, 24));
    QCOMPARE(labels[1]->pixmap(Qt::ReturnByValue).size(), QSize(32, 32));
    QCOMPARE(labels[1]->maximumSize(), QSize(24, 24));
    QVERIFY(labels[2]->pixmap(Qt::ReturnByValue).isNull());

    // Reads one pixel just inside the corner; the squares are of one colour, so it identifies the
    // picture.
    const auto colour = [](QLabel* label) { return label->pixmap(Qt::ReturnByValue).toImage().pixelColor(1, 1); };
    // Enter and leave are sent straight to the label, so the test does not depend on where the
    // real mouse pointer is.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(labels[0], &enter);
    QCOMPARE(colour(labels[0]), QColor(Qt::green));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(labels[0], &leave);
    QCOMPARE(colour(labels[0]), QColor(Qt::red));
    // Without a hover picture, entering changes nothing.
    QCoreApplication::sendEvent(labels[1], &enter);
    QCOMPARE(colour(labels[1]), QColor(Qt::red));

    // An empty picture still reports clicks, with the row's current index.
    QSignalSpy clicks(&invalid, &IconDelegateWidget::clicked);
    // Removing row 0 moves the tested row from 1 to 0. The click must report the new index, so a
    // row number stored when the label was made would fail here. The right button is used to show
    // that clicks are not limited to the left one.
    fixture.model.removeRow(0);
    QTest::mouseClick(labels[2], Qt::RightButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toModelIndex(), fixture.cell(0));
}

void WidgetStackerDelegateTest::iconToolTip_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("toolTip");
    // Role -1 stands for no role, since 0 is already Qt::DisplayRole. The cell does hold a text
    // here, and it must be ignored.
    QTest::newRow("fixed") << -1 << QVariant(QStringLiteral("from role")) << QStringLiteral("fixed");
    QTest::newRow("from the role") << int(Qt::UserRole) << QVariant(QStringLiteral("from role"))
                                   << QStringLiteral("from role");
    // When the role yields nothing, the fixed tool tip is the fallback rather than an empty one.
    QTest::newRow("role without a value") << int(Qt::UserRole) << QVariant() << QStringLiteral("fixed");
}

void WidgetStackerDelegateTest::iconToolTip()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(QString, toolTip);
    IconDelegateWidget icon(square(24, Qt::red), 24, 24);
    // Both setters return the widget itself, so calls can be chained.
    QCOMPARE(icon.setTooltip(QStringLiteral("fixed"))->setTooltipRole(role), &icon);
    StackerFixture fixture({{WidgetStackerDelegate::Right, {&icon}}}, 1);
    // The value is set after the editor opened. The view passes a change in a cell with an open
    // editor to setEditorData(), which brings the tool tip up to date.
    fixture.model.setData(fixture.cell(0), value, Qt::UserRole);
    QCOMPARE(fixture.controls<QLabel>(0).first()->toolTip(), toolTip);
}

void WidgetStackerDelegateTest::buttons_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("type");
    // Operations are stored as integers so that values for which no button is made fit in the same
    // table.
    QTest::newRow("delete") << int(client::uihelper::Delete2) << QString() << true << QStringLiteral("delete");
    QTest::newRow("pin with a label") << int(client::uihelper::Pin) << QStringLiteral("Pinned") << true
                                      << QStringLiteral("pin");
    // Operations 2 and 0 must give no button at all, not an empty one.
    QTest::newRow("add variant without a button") << 2 << QString() << false << QString();
    QTest::newRow("add without a button") << 0 << QString() << false << QString();
}

void WidgetStackerDelegateTest::buttons()
{
    QFETCH(int, operation);
    QFETCH(QString, label);
    QFETCH(bool, made);
    QFETCH(QString, type);
    ButtonDelegateWidget button(static_cast<client::uihelper::Menu>(operation), ButtonDelegateWidget::Checkable);
    button.setTooltip(QStringLiteral("normal"));
    button.setCheckedTooltip(QStringLiteral("checked"));
    button.setLabel(label);
    // Row 1 starts checked and row 0 does not, so the signals can be traced to one row.
    button.setCheckedRule([](const QModelIndex& index) { return index.row() == 1; });
    // The spies must exist before the fixture, because its constructor opens the editors and the
    // first checkChanged is sent during that step.
    QSignalSpy checks(&button, &ButtonDelegateWidget::checkChanged);
    QSignalSpy clicks(&button, &ButtonDelegateWidget::clicked);
    StackerFixture fixture({{WidgetStackerDelegate::Right, {&button}}}, 2);

    // Searches recursively, because a button with a label sits one level deeper, inside a frame.
    const auto pushButtons = fixture.editor(1)->findChildren<QPushButton*>();
    QCOMPARE(pushButtons.size(), made ? 1 : 0);
    if (!made)
        return;
    QPushButton* pushButton = pushButtons.first();
    QCOMPARE(pushButton->property("type").toString(), type);
    QCOMPARE(pushButton->property("operation-type").toInt(), operation);
    QCOMPARE(pushButton->property("operation-button").toString(), QStringLiteral("default"));
    auto* frame = qobject_cast<QFrame*>(pushButton->parentWidget());
    // Without a label the button's parent is the editor itself; with one, a separate frame holds
    // both button and text.
    QCOMPARE(frame != fixture.editor(1), !label.isEmpty());
    if (!label.isEmpty())
        QCOMPARE(frame->findChild<QLabel*>()->text(), label);

    // Row 1 started checked and said so while its editor was made.
    QCOMPARE(checks.count(), 1);
    QCOMPARE(checks.first().at(0).toModelIndex(), fixture.cell(1));
    QCOMPARE(checks.first().at(1).toBool(), true);
    QVERIFY(pushButton->isChecked());
    QCOMPARE(pushButton->toolTip(), QStringLiteral("checked"));
    // The click unchecks the button, which brings back the normal tool tip and sends both
    // checkChanged with false and clicked.
    QTest::mouseClick(pushButton, Qt::LeftButton);
    QCOMPARE(pushButton->toolTip(), QStringLiteral("normal"));
    QCOMPARE(checks.last().at(1).toBool(), false);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toModelIndex(), fixture.cell(1));
}

void WidgetStackerDelegateTest::pushButtonRefusesCheckSettings()
{
    ButtonDelegateWidget button(client::uihelper::Edit, ButtonDelegateWidget::Push);
    // A plain push button has no checked state, so both settings throw at once instead of being
    // silently ignored.
    QVERIFY_EXCEPTION_THROWN(button.setCheckedRule([](const QModelIndex&) { return true; }), std::runtime_error);
    QVERIFY_EXCEPTION_THROWN(button.setCheckedTooltip(QStringLiteral("x")), std::runtime_error);
    QSignalSpy checks(&button, &ButtonDelegateWidget::checkChanged);
    QSignalSpy clicks(&button, &ButtonDelegateWidget::clicked);
    // The same object is used after the two exceptions, so a refused setting must leave it in
    // working order.
    StackerFixture fixture({{WidgetStackerDelegate::Left, {&button}}}, 1);
    auto* pushButton = fixture.editor(0)->findChild<QPushButton*>();
    QVERIFY(!pushButton->isCheckable());
    QTest::mouseClick(pushButton, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    // A push button reports clicks and no check changes.
    QCOMPARE(checks.count(), 0);
}

void WidgetStackerDelegateTest::checkControlsFollowTheRow_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("boxEnabled");
    QTest::addColumn<int>("boxState");
    QTest::addColumn<bool>("radioCheckable");
    QTest::addColumn<bool>("radioEnabled");
    QTest::addColumn<bool>("radioChecked");
    // The box takes both its enabled and checkable state from ItemIsSelectable. The radio button
    // splits them: checkable follows ItemIsSelectable, enabled follows ItemIsEnabled. The rows
    // below switch off one flag at a time to keep these apart.
    const int all = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    QTest::newRow("checked") << all << QVariant(int(Qt::Checked)) << true << true << int(Qt::Checked) << true << true
                             << true;
    // The check box can show the partial state; a radio button cannot and stays unchecked.
    QTest::newRow("partially checked") << all << QVariant(int(Qt::PartiallyChecked)) << true << true
                                       << int(Qt::PartiallyChecked) << true << true << false;
    QTest::newRow("not selectable") << int(Qt::ItemIsEnabled) << QVariant(int(Qt::Unchecked)) << true << false
                                    << int(Qt::Unchecked) << false << true << false;
    QTest::newRow("selectable but disabled") << int(Qt::ItemIsSelectable) << QVariant(int(Qt::Checked)) << true << true
                                             << int(Qt::Checked) << true << false << true;
    // Without a check state in the row both controls are hidden, though they are still made, with
    // unchecked as their state.
    QTest::newRow("no check state") << all << QVariant() << false << true << int(Qt::Unchecked) << true << true
                                    << false;
}

void WidgetStackerDelegateTest::checkControlsFollowTheRow()
{
    QFETCH(int, flags);
    QFETCH(QVariant, state);
    QFETCH(bool, shown);
    QFETCH(bool, boxEnabled);
    QFETCH(int, boxState);
    QFETCH(bool, radioCheckable);
    QFETCH(bool, radioEnabled);
    QFETCH(bool, radioChecked);
    CheckBoxDelegateWidget box(CheckBoxDelegateWidget::AcceptMouse, CheckBoxDelegateWidget::Small);
    RadioButtonDelegateWidget radio(RadioButtonDelegateWidget::AcceptMouse, RadioButtonDelegateWidget::Normal);
    // The width reported to the stacker matches the size limit on the control: 16 for Small, 20
    // for Normal.
    QCOMPARE(box.getWidgetWidth(), 16);
    QCOMPARE(radio.getWidgetWidth(), 20);
    delegatetest::CountingModel model;
    auto* item = new QStandardItem;
    model.appendRow(item);
    item->setFlags(Qt::ItemFlags(flags) | Qt::ItemIsEditable);
    // State and flags are in place before the widgets are made, because createWidget() is expected
    // to apply them without a separate refresh.
    item->setData(state, Qt::CheckStateRole);
    QWidget parent;
    const QModelIndex index = model.index(0, 0);
    QStyleOptionViewItem option;
    auto* checkBox = qobject_cast<QCheckBox*>(box.createWidget(&parent, option, index));
    auto* radioButton = qobject_cast<QRadioButton*>(radio.createWidget(&parent, option, index));

    QCOMPARE(box.isWidgetVisible(index), shown);
    QCOMPARE(radio.isWidgetVisible(index), shown);
    QCOMPARE(checkBox->isEnabled(), boxEnabled);
    QCOMPARE(checkBox->isCheckable(), boxEnabled);
    QCOMPARE(int(checkBox->checkState()), boxState);
    QCOMPARE(checkBox->maximumSize(), QSize(16, 16));
    QCOMPARE(checkBox->property("type").toString(), QStringLiteral("small"));
    QCOMPARE(radioButton->isCheckable(), radioCheckable);
    QCOMPARE(radioButton->isEnabled(), radioEnabled);
    QCOMPARE(radioButton->isChecked(), radioChecked);
    QCOMPARE(radioButton->maximumSize(), QSize(20, 20));
    // Giving a control its initial state must not be written back to the model as if the user had
    // clicked.
    QCOMPARE(model.writes, 0);
}

void WidgetStackerDelegateTest::ignoredMouseReachesTheView()
{
    CheckBoxDelegateWidget ignoring(CheckBoxDelegateWidget::IgnoreMouse, CheckBoxDelegateWidget::Normal);
    CheckBoxDelegateWidget accepting(CheckBoxDelegateWidget::AcceptMouse, CheckBoxDelegateWidget::Normal);
    StackerFixture fixture({{WidgetStackerDelegate::Left, {&ignoring}}, {WidgetStackerDelegate::Right, {&accepting}}},
                           1);
    // The cell had no check state when the editors opened, which keeps check boxes hidden. State
    // and refresh are needed before either box can be clicked.
    fixture.model.setData(fixture.cell(0), int(Qt::Unchecked), Qt::CheckStateRole);
    fixture.model.itemFromIndex(fixture.cell(0))->setCheckable(true);
    fixture.stacker->setEditorData(fixture.editor(0), fixture.cell(0));
    const auto boxes = fixture.controls<QCheckBox>(0);
    QSignalSpy pressed(&fixture.view, &QAbstractItemView::pressed);

    // Through the window, so that the click lands where the widgets say.
    const auto click = [&fixture](QWidget* box) {
        QWindow* window = fixture.view.window()->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          box->mapTo(fixture.view.window(), box->rect().center()));
    };
    // The box that ignores the mouse stays unchecked, and the view underneath gets the press, so
    // the row can still be selected there.
    click(boxes[0]);
    QVERIFY(!boxes[0]->isChecked());
    QCOMPARE(pressed.count(), 1);
    // The accepting box takes the press for itself: it becomes checked and the view's count stays
    // at 1.
    click(boxes[1]);
    QVERIFY(boxes[1]->isChecked());
    QCOMPARE(pressed.count(), 1);
}

void WidgetStackerDelegateTest::decorationLabel()
{
    DecorationRoleDelegateWidget normal(DecorationRoleDelegateWidget::Normal);
    // The value 5 is cast in directly, and the width for it is 18 rather than the 24 of Normal.
    DecorationRoleDelegateWidget small(static_cast<DecorationRoleDelegateWidget::WidgetSize>(5));
    QCOMPARE(normal.getWidgetWidth(), 24);
    QCOMPARE(small.getWidgetWidth(), 18);
    StackerFixture fixture({{WidgetStackerDelegate::Left, {&normal, &small}}}, 2);
    // Row 0 alone gets a decoration; row 1 is left without one to show the hidden case.
    fixture.model.setData(fixture.cell(0), QIcon(square(40, Qt::red)), Qt::DecorationRole);
    for (int row = 0; row < 2; ++row)
        fixture.stacker->setEditorData(fixture.editor(row), fixture.cell(row));

    const auto withIcon = fixture.controls<QLabel>(0);
    // The 40 pixel picture is scaled to the width of each control, so one icon yields 24 and 18 in
    // the same cell.
    QCOMPARE(withIcon[0]->pixmap(Qt::ReturnByValue).size(), QSize(24, 24));
    QCOMPARE(withIcon[1]->pixmap(Qt::ReturnByValue).size(), QSize(18, 18));
    QVERIFY(withIcon[0]->isVisibleTo(fixture.editor(0)));
    // Without a decoration the labels exist but stay hidden.
    for (QLabel* label : fixture.controls<QLabel>(1))
        QVERIFY(!label->isVisibleTo(fixture.editor(1)));
}

void WidgetStackerDelegateTest::datePickerOnlyReports()
{
    DatePickerDelegateWidget picker;
    QCOMPARE(picker.getWidgetWidth(), 50);
    QSignalSpy dates(&picker, &DatePickerDelegateWidget::dateChanged);
    StackerFixture fixture({{WidgetStackerDelegate::Right, {&picker}}}, 2);
    // The date is set with the editor already open and must not count as a user change: the spy is
    // attached by now, and the count below is still 1.
    fixture.set(1, QDate(2020, 1, 1));
    auto* edit = fixture.editor(1)->findChild<QDateEdit*>(QStringLiteral("DatePickerDelegateWidget"));
    QVERIFY(edit->calendarPopup());
    QCOMPARE(edit->buttonSymbols(), QAbstractSpinBox::NoButtons);

    // The tested row moves from 1 to 0 while its editor stays open, so the signal has to carry the
    // row's current position.
    fixture.model.removeRow(0);
    edit->setDate(QDate(2024, 3, 9));
    QCOMPARE(dates.count(), 1);
    // The signal passes a QPersistentModelIndex, which a receiver may keep while rows come and go.
    QCOMPARE(dates.first().at(0).value<QPersistentModelIndex>(), QPersistentModelIndex(fixture.cell(0)));
    QCOMPARE(dates.first().at(1).toDate(), QDate(2024, 3, 9));
    // Committing the editor must not store the date either: the cell keeps 2020-01-01 although the
    // editor shows 2024-03-09. Storing the reported date is left to whoever handles dateChanged.
    fixture.stacker->setModelData(fixture.editor(0), &fixture.model, fixture.cell(0));
    QCOMPARE(fixture.model.writes, 0);
    QCOMPARE(fixture.model.data(fixture.cell(0)), QVariant(QDate(2020, 1, 1)));
}

void WidgetStackerDelegateTest::daySelectorShowsTheMaskAndOnlyReportsChanges()
{
    DaySelectorDelegateWidget days(std::make_shared<client::EntityManager>(), db::WeekdayType::Monday);
    QCOMPARE(days.getWidgetWidth(), 22);
    QSignalSpy changes(&days, &DaySelectorDelegateWidget::selectionChanged);
    StackerFixture fixture({{WidgetStackerDelegate::Right, {&days}}}, 2);
    // The mask has one bit per selected entry: 1 | 4 | 64 is 69, and the selector must give back
    // the same number.
    fixture.set(1, 1 | 4 | 64);
    // Refreshes the selector from the cell. Showing a mask is not a change by the user, so the
    // count of reports is still 1 after the single signal below.
    fixture.stacker->setEditorData(fixture.editor(1), fixture.cell(1));
    auto* selector = fixture.editor(1)->findChild<client::CompactDaySelectorWidget*>();
    QCOMPARE(selector->getSelectionAsInt(), 1 | 4 | 64);
    // A cell without a mask keeps the selector's own.
    QCOMPARE(fixture.editor(0)->findChild<client::CompactDaySelectorWidget*>()->getSelectionAsInt(),
             client::CompactDaySelectorWidget::weekdays);

    // The selector's signal is sent by hand instead of clicking days. The mask 2 | 128, which is
    // 130, must arrive unaltered together with the row's index.
    emit selector->daySelectionChanged(2 | 128);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(0).toModelIndex(), fixture.cell(1));
    QCOMPARE(changes.first().at(1).toUInt(), 2u | 128u);
    // As with the date picker, committing the editor leaves the model alone, so the selection
    // reaches the data through the signal's receiver.
    fixture.stacker->setModelData(fixture.editor(1), &fixture.model, fixture.cell(1));
    QCOMPARE(fixture.model.writes, 0);
}

QTEST_MAIN(WidgetStackerDelegateTest)
#include "tst_WidgetStackerDelegate.moc"
