// The day selector: which names and check boxes it shows for its width and
// the day types held, when it announces the selection, the quick selection
// over hidden and disabled days, the popup of custom days, and a selection
// stored in a timeline group that comes back from JSON into a fresh widget.
#include "TestServices.h"

#include "../session/FakeSettingsCache.h"

#include "entitymanager/EntityManager.h"
#include "session/ISettingsCache.h"
#include "widgets/DaySelectorWidget.h"
#include "widgets/PopupWidget.h"

#include "sarvik/db/DayType.h"
#include "sarvik/db/EntityJson.h"
#include "sarvik/db/TimelineGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using client::DaySelectorWidget;
using client::EntityManager;
using client::PopupWidget;
using db::WeekdayType;

namespace {

// Saturday and Sunday, 96 together: the week days left over when the working days are 31.
constexpr uint Weekend = 32 + 64;

// Adds a day type for one custom day and returns it, so that a test can remove it again. The short
// name is the first three letters, which is why the rows show "Hol" and "Bri".
std::shared_ptr<db::DayType> addDayType(EntityManager& manager, WeekdayType day, const QString& name)
{
    auto dayType = std::make_shared<db::DayType>(true, nullptr, int(day));
    dayType->setCustomWeekday(day);
    dayType->setName(name);
    dayType->setShortName(name.left(3));
    manager.add(int(db::EntityType::DayType), dayType);
    return dayType;
}

// Fills the custom days from the first one upwards: 128 << 0 is the holiday, 128 << 1 = 256 the
// bridge day. There are two names, so the count must lie between 0 and 2.
std::shared_ptr<EntityManager> managerWith(int dayTypes)
{
    auto manager = std::make_shared<EntityManager>();
    const QStringList names{"Holiday", "Bridge day"};
    for (int i = 0; i < dayTypes; ++i)
        addDayType(*manager, WeekdayType(128 << i), names.at(i));
    return manager;
}

// The day check boxes in the order of the row.
QList<QCheckBox*> rowBoxes(DaySelectorWidget& widget)
{
    // The grid also holds boxes that are hidden at the moment; shownDays() filters them out. Items
    // that are not check boxes fail the cast and are skipped.
    auto* grid = widget.findChild<QGridLayout*>(QStringLiteral("chkGrid"));
    QList<QCheckBox*> boxes;
    for (int i = 0; i < grid->count(); ++i) {
        if (auto* box = qobject_cast<QCheckBox*>(grid->itemAt(i)->widget()))
            boxes << box;
    }
    return boxes;
}

// Asks isVisibleTo() rather than isVisible(), so the answer also holds for a widget that was never
// shown, as in firstDayFromTheSettings().
QStringList shownDays(DaySelectorWidget& widget)
{
    QStringList texts;
    for (QCheckBox* box : rowBoxes(widget)) {
        if (box->isVisibleTo(&widget))
            texts << box->text();
    }
    return texts;
}

// Boxes are named after the decimal value of their day's bit, for example dayCheckBox_128 for the
// first custom day. This finds a box even when it is hidden.
QCheckBox* boxOf(DaySelectorWidget& widget, WeekdayType day)
{
    return widget.findChild<QCheckBox*>(QStringLiteral("dayCheckBox_%1").arg(uint(day)));
}

// Clicks the box's indicator (a wide box's centre lies beyond its text).
void tick(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Selects an entry by its text, as the operator would read it. A failed check in here leaves only
// this helper: the test is marked as failed but runs on. Choosing the entry that is already
// current makes the combo box emit no index change.
void choose(DaySelectorWidget& widget, const QString& entry)
{
    QComboBox* combo = widget.quickSelector();
    const int index = combo->findText(entry);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
}

bool additionalShown(DaySelectorWidget& widget)
{
    return widget.findChild<QPushButton*>(QStringLiteral("additionalButton"))->isVisibleTo(&widget);
}

// Finds an open popup among the top-level windows, or returns null. It is used by the tests and by
// cleanup().
PopupWidget* shownPopup()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* popup = qobject_cast<PopupWidget*>(top); popup && popup->isVisible())
            return popup;
    return nullptr;
}

} // namespace

class DaySelectorWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void namesAndCustomDaysByWidthAndDayTypes_data();
    void namesAndCustomDaysByWidthAndDayTypes();
    void aForcedNameLengthHoldsUntilItsPartnerIsForced();
    void dayTypesMoveBetweenRowAndPopupAtOnce();
    void firstDayFromTheSettings_data();
    void firstDayFromTheSettings();
    void anotherFirstDay();
    void clicksAnnounceEachSettingAnnouncesOnce();
    void quickSelectionKeepsHiddenAndDisabledDays_data();
    void quickSelectionKeepsHiddenAndDisabledDays();
    void quickSelectionFollowsTheBoxes();
    void anUnknownQuickSelectionThrows();
    void masksHoldOnlyTheDaysThatExistedThen();
    void popupEditsTheCustomDays();
    void editingDisabledLocksBoxesAndQuickSelection();
    void twoLinesOfFive();
    void checkBoxesOfMissingDayTypesGoWithTheWidget();
    void selectionComesBackFromStoredJson();

private:
    // Made anew by init() for each test and data row. A test that needs other settings changes the
    // values before it builds its widget, which receives this same object.
    std::shared_ptr<FakeSettingsCache> settings;
};

// Runs before each test function and each data row. The settings are filled and handed to the
// fixture first, then the previous injector is dropped and a new one is built that binds them.
void DaySelectorWidgetTest::init()
{
    settings = std::make_shared<FakeSettingsCache>();
    // 1 starts the week on Monday, 7 on Sunday.
    settings->values[db::SettingsDataKey::FirstDayOfWeek] = 1;
    // Monday to Friday: 1 + 2 + 4 + 8 + 16. The quick selection takes its workdays from this mask
    // and treats the other existing days as restdays.
    settings->values[db::SettingsDataKey::WorkingDays] = 31u;
    fixtures::Given<client::core::ISettingsCache>::instance = settings;
    client::InjectorHelper::resetInstance();
    client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) { fixtures::bindGiven<client::core::ISettingsCache>(binder); });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
}

// Also runs after a failed check, which leaves a test early and may leave its popup open. An open
// popup would otherwise be found by shownPopup() in the next test.
void DaySelectorWidgetTest::cleanup()
{
    if (PopupWidget* popup = shownPopup())
        popup->close();
    client::InjectorHelper::resetInstance();
    fixtures::Given<client::core::ISettingsCache>::instance.reset();
}

// Two independent choices are covered. Names turn long at a width of 700. One custom day goes into
// the row, two go behind the additional button, whatever the width. The forced rows overrule one
// of these choices each.
void DaySelectorWidgetTest::namesAndCustomDaysByWidthAndDayTypes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("dayTypes");
    QTest::addColumn<QString>("forced");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("additional");
    const QStringList shortWeek{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const QStringList longWeek{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    QTest::newRow("699: short names") << 699 << 0 << "" << shortWeek << false;
    QTest::newRow("700: long names") << 700 << 0 << "" << longWeek << false;
    QTest::newRow("one day type inline") << 600 << 1 << "" << shortWeek + QStringList{"Hol"} << false;
    QTest::newRow("two day types, narrow: popup") << 400 << 2 << "" << shortWeek << true;
    QTest::newRow("two day types, wide: popup") << 900 << 2 << "" << longWeek << true;
    QTest::newRow("forced inline") << 600 << 2 << "custom" << shortWeek + QStringList{"Hol", "Bri"} << false;
    QTest::newRow("forced popup") << 600 << 1 << "additional" << shortWeek << true;
    QTest::newRow("forced short when wide") << 900 << 0 << "short" << shortWeek << false;
    QTest::newRow("forced long when narrow") << 400 << 0 << "long" << longWeek << false;
}

void DaySelectorWidgetTest::namesAndCustomDaysByWidthAndDayTypes()
{
    QFETCH(int, width);
    QFETCH(int, dayTypes);
    QFETCH(QString, forced);
    QFETCH(QStringList, shown);
    QFETCH(bool, additional);
    DaySelectorWidget widget(managerWith(dayTypes), QStringLiteral("Days"),
                             fixtures::Given<client::core::ISettingsCache>::instance);
    widget.resize(width, 70);
    widget.show();
    // Forcing comes after show(), and the checks follow without a wait, so the row has to be
    // rebuilt within the call.
    if (forced == "custom")
        widget.forceCustomCheckBoxes(true);
    else if (forced == "additional")
        widget.forceAdditional(true);
    else if (forced == "short")
        widget.forceShortNames(true);
    else if (forced == "long")
        widget.forceLongNames(true);
    QCOMPARE(shownDays(widget), shown);
    QCOMPARE(additionalShown(widget), additional);
    QCOMPARE(widget.findChild<QLabel*>(QStringLiteral("weekdaysLabel"))->text(), QStringLiteral("Days"));
}

void DaySelectorWidgetTest::aForcedNameLengthHoldsUntilItsPartnerIsForced()
{
    DaySelectorWidget widget(managerWith(0), QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    widget.resize(800, 70);
    widget.show();
    widget.forceShortNames(true);
    // At this width the names would be long; the resize must not undo the forced short ones.
    widget.resize(1000, 70);
    QCOMPARE(shownDays(widget).first(), QStringLiteral("Mon"));
    widget.forceLongNames(true);
    QCOMPARE(shownDays(widget).first(), QStringLiteral("Monday"));
    // Back to the width, which asks for long names: the short one was cleared.
    widget.forceLongNames(false);
    QCOMPARE(shownDays(widget).first(), QStringLiteral("Monday"));
    // Below 700 the short names return, which shows that no forced length is left over.
    widget.resize(500, 70);
    QCOMPARE(shownDays(widget).first(), QStringLiteral("Mon"));
}

// The manager changes while the widget is open. The checks follow directly, without an event loop
// in between, so the widget must react within add() and remove(). The second day type moves both
// custom days out of the row: 8 boxes become 7.
void DaySelectorWidgetTest::dayTypesMoveBetweenRowAndPopupAtOnce()
{
    const auto manager = managerWith(1);
    DaySelectorWidget widget(manager, QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    widget.show();
    QCOMPARE(shownDays(widget).size(), 8);
    QVERIFY(!additionalShown(widget));

    const auto bridge = addDayType(*manager, WeekdayType::CustomDay2, QStringLiteral("Bridge day"));
    QCOMPARE(shownDays(widget).size(), 7);
    QVERIFY(additionalShown(widget));

    manager->remove(int(db::EntityType::DayType), bridge);
    QCOMPARE(shownDays(widget).last(), QStringLiteral("Hol"));
    QVERIFY(!additionalShown(widget));
}

// Stored values outside 1 to 7 are brought to the nearer end: 12 counts as 7 and 0 as 1.
void DaySelectorWidgetTest::firstDayFromTheSettings_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("first");
    QTest::newRow("Monday") << 1 << "Mon";
    QTest::newRow("Sunday") << 7 << "Sun";
    QTest::newRow("above the week: Sunday") << 12 << "Sun";
    QTest::newRow("below the week: Monday") << 0 << "Mon";
}

void DaySelectorWidgetTest::firstDayFromTheSettings()
{
    QFETCH(int, stored);
    QFETCH(QString, first);
    // Set before the widget is built, because the test expects the new widget to have read it
    // already.
    settings->values[db::SettingsDataKey::FirstDayOfWeek] = stored;
    DaySelectorWidget widget(managerWith(0), QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    QCOMPARE(shownDays(widget).first(), first);
    QCOMPARE(shownDays(widget).size(), 7);
}

void DaySelectorWidgetTest::anotherFirstDay()
{
    DaySelectorWidget widget(managerWith(1), QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    widget.show();
    // The week is rotated to begin on Wednesday, while the custom day stays behind it at the end.
    widget.setFirstDayOfWeek(WeekdayType::Wednesday);
    QCOMPARE(shownDays(widget), (QStringList{"Wed", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Hol"}));
    // Only a week day can begin the week. A custom day is refused with an exception, and the
    // resize that follows rebuilds the row with long names to prove that Wednesday was kept.
    QVERIFY_EXCEPTION_THROWN(widget.setFirstDayOfWeek(WeekdayType::CustomDay1), std::runtime_error);
    // Refused: the widget keeps working on its week.
    widget.resize(800, 70);
    QCOMPARE(shownDays(widget).first(), QStringLiteral("Wednesday"));
}

void DaySelectorWidgetTest::clicksAnnounceEachSettingAnnouncesOnce()
{
    DaySelectorWidget widget(managerWith(1), QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    widget.show();
    QSignalSpy changed(&widget, &DaySelectorWidget::selectedDaysChanged);

    tick(boxOf(widget, WeekdayType::Wednesday));
    tick(boxOf(widget, WeekdayType::CustomDay1));
    QCOMPARE(changed.count(), 2);
    // The signal carries the whole selection, not the day that was clicked: Wednesday 4 plus the
    // first custom day 128.
    QCOMPARE(changed.last().at(0).toUInt(), 4u + 128u);
    QCOMPARE(widget.getSelectedWeekdays(), 4u + 128u);

    changed.clear();
    // The same mask again changes nothing and therefore announces nothing.
    widget.setSelectedWeekdays(4 + 128);
    QCOMPARE(changed.count(), 0);
    // Five boxes change, one announcement; the second custom day has no
    // day type and is dropped.
    widget.setSelectedWeekdays(1 + 2 + 8 + 16 + 256);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toUInt(), 1u + 2u + 8u + 16u);
    QCOMPARE(widget.getSelectedWeekdays(), 1u + 2u + 8u + 16u);

    // selectDay() adds to the selection. Sunday brings the count from 1 to 2; Monday is already
    // selected, so it adds no announcement.
    widget.selectDay(WeekdayType::Sunday);
    widget.selectDay(WeekdayType::Monday);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(widget.getSelectedWeekdays(), 1u + 2u + 8u + 16u + 64u);
}

// An entry acts only on days that are both visible and enabled; the others keep their state. The
// combo box then shows what the resulting selection amounts to, which may differ from the entry
// chosen. 4095 covers all twelve day bits, seven of the week and five custom.
void DaySelectorWidgetTest::quickSelectionKeepsHiddenAndDisabledDays_data()
{
    QTest::addColumn<uint>("before");
    QTest::addColumn<uint>("visible");
    QTest::addColumn<uint>("enabled");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<uint>("after");
    QTest::addColumn<QString>("shown");
    // One day type is held, so "All" means the week and the first custom day, 127 + 128 = 255, not
    // the full 4095.
    QTest::newRow("all") << 0u << 4095u << 4095u << "All" << 127u + 128u << "All";
    QTest::newRow("workdays") << 4u << 4095u << 4095u << "Workdays" << 31u << "Workdays";
    QTest::newRow("restdays") << 1u << 4095u << 4095u << "Restdays" << Weekend + 128u << "Restdays";
    QTest::newRow("none") << 31u << 4095u << 4095u << "None" << 0u << "None";
    // Saturday is selected but hidden. Workdays sets 31 and leaves the 32 alone; the sum 63
    // matches no named entry, so "Custom" is shown.
    QTest::newRow("workdays, hidden weekend kept") << 32u << 31u << 4095u << "Workdays" << 31u + 32u << "Custom";
    // 4094 is 4095 without Monday's bit. From 3, None can clear Tuesday but not Monday, and 1
    // remains.
    QTest::newRow("none, disabled Monday kept") << 3u << 4095u << 4094u << "None" << 1u << "Custom";
    // The custom day exists but is hidden and stays unselected, so 127 falls short of all 255 and
    // the text is "Custom".
    QTest::newRow("all, hidden custom day kept") << 0u << 127u << 4095u << "All" << 127u << "Custom";
}

void DaySelectorWidgetTest::quickSelectionKeepsHiddenAndDisabledDays()
{
    QFETCH(uint, before);
    QFETCH(uint, visible);
    QFETCH(uint, enabled);
    QFETCH(QString, entry);
    QFETCH(uint, after);
    QFETCH(QString, shown);
    DaySelectorWidget widget(managerWith(1), QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    widget.showQuickSelection(true);
    widget.show();
    // The selection is set before the days are restricted, and the spy is created last, so it
    // counts just the quick selection.
    widget.setSelectedWeekdays(before);
    widget.setVisibleWeekdays(visible);
    widget.setEnabledWeekdays(enabled);
    QSignalSpy changed(&widget, &DaySelectorWidget::selectedDaysChanged);
    choose(widget, entry);
    QCOMPARE(widget.getSelectedWeekdays(), after);
    QCOMPARE(widget.quickSelector()->currentText(), shown);
    QCOMPARE(changed.count(), before == after ? 0 : 1);
}

// The other direction: the combo box follows the boxes, whether they are clicked or set from code.
// It starts out hidden and has to be switched on.
void DaySelectorWidgetTest::quickSelectionFollowsTheBoxes()
{
    DaySelectorWidget widget(managerWith(0), QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    widget.show();
    QComboBox* combo = widget.quickSelector();
    QVERIFY(!combo->isVisibleTo(&widget));
    widget.showQuickSelection(true);
    QVERIFY(combo->isVisibleTo(&widget));
    QVERIFY(widget.findChild<QLabel*>(QStringLiteral("quickSelectLabel"))->isVisibleTo(&widget));
    QCOMPARE(combo->currentText(), QStringLiteral("None"));

    for (QCheckBox* box : rowBoxes(widget))
        tick(box);
    QCOMPARE(widget.getSelectedWeekdays(), 127u);
    QCOMPARE(combo->currentText(), QStringLiteral("All"));
    // The clicks have already moved the combo box to this entry; choosing it again must leave it
    // there.
    choose(widget, QStringLiteral("All"));
    QCOMPARE(combo->currentText(), QStringLiteral("All"));

    // Without the weekend 127 becomes 31, the working days. Taking Monday away as well leaves 30,
    // which has no entry of its own.
    tick(boxOf(widget, WeekdayType::Saturday));
    tick(boxOf(widget, WeekdayType::Sunday));
    QCOMPARE(combo->currentText(), QStringLiteral("Workdays"));
    tick(boxOf(widget, WeekdayType::Monday));
    QCOMPARE(combo->currentText(), QStringLiteral("Custom"));
    widget.setSelectedWeekdays(Weekend);
    QCOMPARE(combo->currentText(), QStringLiteral("Restdays"));
}

void DaySelectorWidgetTest::anUnknownQuickSelectionThrows()
{
    DaySelectorWidget widget(managerWith(0), QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    // The five regular entries take the indexes 0 to 4, so the added one is at 5. Its value 9
    // stands for no known choice.
    widget.quickSelector()->addItem(QStringLiteral("Odd days"), 9);
    // The widget's handler runs inside setCurrentIndex(), which is how its exception reaches this
    // line.
    QVERIFY_EXCEPTION_THROWN(widget.quickSelector()->setCurrentIndex(5), std::runtime_error);
}

// A mask is cut down to the days that exist when it is set. Without day types 4095 therefore keeps
// only the seven week days, and a custom day added later is neither shown nor enabled. A widget
// that was never given a mask takes up the new day by itself.
void DaySelectorWidgetTest::masksHoldOnlyTheDaysThatExistedThen()
{
    const auto manager = managerWith(0);
    DaySelectorWidget fresh(manager, QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    DaySelectorWidget restricted(manager, QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    restricted.setVisibleWeekdays(4095);
    restricted.setEnabledWeekdays(4095);
    fresh.show();
    restricted.show();

    addDayType(*manager, WeekdayType::CustomDay1, QStringLiteral("Holiday"));
    QCOMPARE(shownDays(fresh).last(), QStringLiteral("Hol"));
    QVERIFY(boxOf(fresh, WeekdayType::CustomDay1)->isEnabled());
    QCOMPARE(shownDays(restricted).size(), 7);
    QVERIFY(!boxOf(restricted, WeekdayType::CustomDay1)->isEnabled());

    // Setting the same mask again, now that the day type exists, lets the custom day in.
    restricted.setVisibleWeekdays(4095);
    QCOMPARE(shownDays(restricted).last(), QStringLiteral("Hol"));
}

void DaySelectorWidgetTest::popupEditsTheCustomDays()
{
    DaySelectorWidget widget(managerWith(2), QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    widget.show();
    widget.setPopupHeader(QStringLiteral("Special days"));
    QSignalSpy changed(&widget, &DaySelectorWidget::selectedDaysChanged);
    QTest::mouseClick(widget.findChild<QPushButton*>(QStringLiteral("additionalButton")), Qt::LeftButton);
    PopupWidget* popup = shownPopup();
    QVERIFY(popup);
    QVERIFY(popup->findChild<QLabel*>());
    QCOMPARE(popup->findChild<QLabel*>()->text(), QStringLiteral("Special days"));
    // The popup lists the custom days in the order of their bits: box 0 is the holiday (128), box
    // 1 the bridge day (256).
    const auto boxes = popup->findChildren<QCheckBox*>();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(1)->text(), QStringLiteral("Bri"));
    tick(boxes.at(1));
    QCOMPARE(widget.getSelectedWeekdays(), 256u);
    // Each tick announces at once while the popup is still open; the compact selector waits until
    // its popup closes.
    QCOMPARE(changed.count(), 1);
    tick(boxes.at(1));
    QCOMPARE(widget.getSelectedWeekdays(), 0u);
    popup->close();

    widget.setSelectedWeekdays(128);
    widget.setEditEnabled(false);
    // The additional button still works while editing is disabled, so the custom days can be
    // looked at. The popup shows the selected holiday as checked but locked.
    QTest::mouseClick(widget.findChild<QPushButton*>(QStringLiteral("additionalButton")), Qt::LeftButton);
    // The boxes are fetched anew, since the earlier list belongs to the first popup. This second
    // popup is left open for cleanup() to close.
    popup = shownPopup();
    QVERIFY(popup);
    const auto locked = popup->findChildren<QCheckBox*>();
    QVERIFY(locked.at(0)->isChecked());
    QVERIFY(!locked.at(0)->isEnabled());
}

void DaySelectorWidgetTest::editingDisabledLocksBoxesAndQuickSelection()
{
    DaySelectorWidget widget(managerWith(0), QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    widget.showQuickSelection(true);
    widget.show();
    widget.setEditEnabled(false);
    // The click meets a disabled box and changes nothing. The same click after editing is enabled
    // again proves that the lock was the reason.
    tick(boxOf(widget, WeekdayType::Monday));
    QCOMPARE(widget.getSelectedWeekdays(), 0u);
    QVERIFY(!widget.quickSelector()->isEnabled());
    widget.setEditEnabled(true);
    tick(boxOf(widget, WeekdayType::Monday));
    QCOMPARE(widget.getSelectedWeekdays(), 1u);
}

void DaySelectorWidgetTest::twoLinesOfFive()
{
    // The week starts on Sunday so that an order by week and an order by bit give different cells.
    settings->values[db::SettingsDataKey::FirstDayOfWeek] = 7;
    DaySelectorWidget widget(managerWith(1), QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    widget.show();
    widget.initTwoLineLayout();
    auto* grid = widget.findChild<QGridLayout*>(QStringLiteral("chkGrid"));
    // Returns the cell as x = column and y = row. A box that is not in the grid leaves the values
    // at -1, which matches none of the expected cells.
    const auto cell = [&](WeekdayType day) {
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(boxOf(widget, day)), &row, &column, &rows, &columns);
        return QPoint(column, row);
    };
    // By day bit, not by the week's order.
    QCOMPARE(cell(WeekdayType::Monday), QPoint(0, 0));
    QCOMPARE(cell(WeekdayType::Friday), QPoint(4, 0));
    // Five days fit in a line and the second line sits in grid row 2. Saturday is the sixth bit
    // and opens it at column 0; the first custom day is the eighth bit and lands in column 2.
    QCOMPARE(cell(WeekdayType::Saturday), QPoint(0, 2));
    QCOMPARE(cell(WeekdayType::CustomDay1), QPoint(2, 2));
    // Crossing 700 switches to long names; the two lines must survive that change.
    widget.resize(900, 70);
    QCOMPARE(cell(WeekdayType::Sunday), QPoint(1, 2));
    QCOMPARE(shownDays(widget).size(), 8);
}

void DaySelectorWidgetTest::checkBoxesOfMissingDayTypesGoWithTheWidget()
{
    // Created on the heap so that the test decides when it is destroyed and can look at the boxes
    // afterwards.
    auto* widget =
        new DaySelectorWidget(managerWith(1), QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    QList<QPointer<QCheckBox>> boxes;
    // Walks the twelve day bits from 1 to 2048. A box exists for each one, although only one
    // custom day has a day type here.
    for (uint bit = 1; bit <= 2048; bit <<= 1) {
        boxes << boxOf(*widget, WeekdayType(bit));
        QVERIFY2(boxes.last(), qPrintable(QString::number(bit)));
    }
    delete widget;
    // A QPointer turns null when its object is destroyed, so a box that outlived the widget would
    // show up here.
    for (const auto& box : boxes)
        QVERIFY(box.isNull());
}

void DaySelectorWidgetTest::selectionComesBackFromStoredJson()
{
    const auto manager = managerWith(1);
    DaySelectorWidget widget(manager, QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    widget.show();
    for (WeekdayType day : {WeekdayType::Monday, WeekdayType::Thursday, WeekdayType::CustomDay1})
        tick(boxOf(widget, day));

    auto group = std::make_shared<db::TimelineGroup>(false, nullptr, -1);
    // The group stores the selection as one WeekdayType value, so the combined mask 1 + 8 + 128 =
    // 137 is cast to the enum and must come back from JSON unchanged.
    group->setWeekdays(WeekdayType(widget.getSelectedWeekdays()));
    const auto restored =
        std::dynamic_pointer_cast<db::TimelineGroup>(db::EntityJson::entityFromJson(db::EntityJson::toJson(group)));
    // The cast gives null if the JSON did not turn back into a timeline group; the check stops the
    // test before the pointer is used.
    QVERIFY(restored);

    DaySelectorWidget fresh(manager, QString(), fixtures::Given<client::core::ISettingsCache>::instance);
    fresh.show();
    QSignalSpy changed(&fresh, &DaySelectorWidget::selectedDaysChanged);
    fresh.setSelectedWeekdays(uint(restored->getWeekdays()));
    QCOMPARE(fresh.getSelectedWeekdays(), 1u + 8u + 128u);
    // Three boxes change, but restoring a stored selection counts as one setting and announces
    // once.
    QCOMPARE(changed.count(), 1);
    QStringList checked;
    for (QCheckBox* box : rowBoxes(fresh))
        if (box->isChecked())
            checked << box->text();
    // Reads the boxes themselves in row order, so the test also proves that the display follows
    // the mask.
    QCOMPARE(checked, (QStringList{"Mon", "Thu", "Hol"}));
}

// Starts the tests within a QApplication; the moc include below belongs to the Q_OBJECT class
// defined in this source file.
QTEST_MAIN(DaySelectorWidgetTest)
#include "tst_DaySelectorWidget.moc"
