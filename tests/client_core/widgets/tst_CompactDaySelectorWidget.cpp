// The compact day selector: its label, its pop-up of days in the week's
// order, when it announces the selection, and a selection stored in a
// scheduled task that comes back from JSON into a fresh selector.
#include "entitymanager/EntityManager.h"
#include "widgets/CompactDaySelectorWidget.h"
#include "widgets/PopupWidget.h"

#include "sarvik/db/DayType.h"
#include "sarvik/db/EntityJson.h"
#include "sarvik/db/ScheduledTask.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using client::CompactDaySelectorWidget;
using client::EntityManager;
using client::PopupWidget;
using db::WeekdayType;

namespace {

// An entity manager with a day type for the first custom day.
std::shared_ptr<EntityManager> managerWithHoliday()
{
    // Callers that share this manager between selectors let both see the same day type; the last
    // test relies on that.
    auto manager = std::make_shared<EntityManager>();
    auto holiday = std::make_shared<db::DayType>(true, nullptr, 1);
    // Custom days follow the seven week days in the mask, so this one is bit 128: Monday is 1,
    // Sunday is 64.
    holiday->setCustomWeekday(WeekdayType::CustomDay1);
    holiday->setName(QStringLiteral("Holiday"));
    // The label uses the short name, while the pop-up's check box carries the long one, so the
    // tests expect "Hol" in one place and "Holiday" in the other.
    holiday->setShortName(QStringLiteral("Hol"));
    manager->add(int(db::EntityType::DayType), holiday);
    return manager;
}

QLabel* label(CompactDaySelectorWidget& widget)
{
    return widget.findChild<QLabel*>(QStringLiteral("selectionLabel"));
}

// Clicks the button and then looks through the application's top-level widgets, because the pop-up
// is a window of its own. A closed pop-up that still exists is passed over. Returns null if
// nothing opened, so callers verify the result before using it.
PopupWidget* openPopup(CompactDaySelectorWidget& widget)
{
    QTest::mouseClick(widget.findChild<QPushButton*>(QStringLiteral("popupButton")), Qt::LeftButton);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* popup = qobject_cast<PopupWidget*>(top); popup && popup->isVisible())
            return popup;
    return nullptr;
}

// Clicks the box's indicator (a wide box's centre lies beyond its text).
void tick(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

} // namespace

class CompactDaySelectorWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void labelShowsExistingDays_data();
    void labelShowsExistingDays();
    void labelOnlyInItsLayout();
    void popupTogglesDaysInWeekOrder();
    void onlyClosingThePopupAnnounces();
    void selectionComesBackFromStoredJson();
};

// The mask holds one bit per day. A dash stands for one unbroken run of week days, two days being
// enough (1 + 2 gives "Mon-Tue"); with a gap the days are listed singly. Custom days follow after
// a comma.
void CompactDaySelectorWidgetTest::labelShowsExistingDays_data()
{
    QTest::addColumn<bool>("withHoliday");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("text");
    QTest::newRow("Monday to Friday") << false << 31 << "Mon-Fri";
    QTest::newRow("nothing") << false << 0 << "-";
    QTest::newRow("gaps") << false << 1 + 4 + 16 << "Mon, Wed, Fri";
    QTest::newRow("custom day without day type is not shown") << false << 1 + 2 + 128 << "Mon-Tue";
    QTest::newRow("custom day with day type") << true << 1 + 2 + 128 << "Mon-Tue, Hol";
}

void CompactDaySelectorWidgetTest::labelShowsExistingDays()
{
    QFETCH(bool, withHoliday);
    QFETCH(int, mask);
    QFETCH(QString, text);
    CompactDaySelectorWidget widget(withHoliday ? managerWithHoliday() : std::make_shared<EntityManager>(),
                                    WeekdayType::Monday, CompactDaySelectorWidget::LabelAndButton);
    // A new selector starts with the working week, not empty, so the "nothing" row really has to
    // clear something.
    QCOMPARE(widget.getSelectionAsInt(), CompactDaySelectorWidget::weekdays);
    widget.setSelectedDayMask(mask);
    QCOMPARE(label(widget)->text(), text);
    // The label leaves out a custom day without a day type, but the mask still returns it: 131
    // goes in and 131 comes out, although the text is only "Mon-Tue".
    QCOMPARE(widget.getSelectionAsInt(), mask);
}

void CompactDaySelectorWidgetTest::labelOnlyInItsLayout()
{
    CompactDaySelectorWidget widget(std::make_shared<EntityManager>(), WeekdayType::Monday);
    // isVisible() is true only when the parents are shown too, so without this call the label
    // would count as hidden in both layouts.
    widget.show();
    QCOMPARE(widget.getFormat(), CompactDaySelectorWidget::ButtonOnly);
    QVERIFY(!label(widget)->isVisible());
    widget.setFormat(CompactDaySelectorWidget::LabelAndButton);
    QVERIFY(label(widget)->isVisible());

    CompactDaySelectorWidget later;
    // A mask set before initialize() does not survive it: the 3 is replaced by the default working
    // week.
    later.setSelectedDayMask(3);
    later.initialize(std::make_shared<EntityManager>(), WeekdayType::Monday, CompactDaySelectorWidget::LabelAndButton);
    QCOMPARE(later.getSelectionAsInt(), CompactDaySelectorWidget::weekdays);
    QCOMPARE(label(later)->text(), QStringLiteral("Mon-Fri"));
}

// The week starts on Sunday here, which changes the order of the boxes and the label but not the
// bits: box 0 is Sunday and still counts 64.
void CompactDaySelectorWidgetTest::popupTogglesDaysInWeekOrder()
{
    CompactDaySelectorWidget widget(managerWithHoliday(), WeekdayType::Sunday,
                                    CompactDaySelectorWidget::LabelAndButton);
    widget.show();
    // Clears the default working week, so that the sums below contain nothing but the ticked
    // boxes.
    widget.setSelectedDayMask(0);
    QCOMPARE(label(widget)->text(), QStringLiteral("-"));
    QSignalSpy clicked(&widget, &CompactDaySelectorWidget::popupClicked);
    PopupWidget* popup = openPopup(widget);
    QVERIFY(popup);
    QCOMPARE(clicked.count(), 1);

    // The boxes are used by position from here on: 0 to 6 are the week from Sunday, 7 is the
    // custom day. The comparison of names proves that order before anything is ticked.
    const auto boxes = popup->findChildren<QCheckBox*>();
    QStringList names;
    for (QCheckBox* box : boxes)
        names << box->text();
    QCOMPARE(names,
             (QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Holiday"}));
    tick(boxes[0]);
    QCOMPARE(widget.getSelectionAsInt(), 64);
    tick(boxes[7]);
    tick(boxes[1]);
    QCOMPARE(widget.getSelectionAsInt(), 64 + 128 + 1);
    // Sunday and Monday are neighbours in a week that starts on Sunday, so 64 + 1 forms a run
    // although the bits lie far apart.
    QCOMPARE(label(widget)->text(), QStringLiteral("Sun-Mon, Hol"));
    tick(boxes[0]);
    QCOMPARE(widget.getSelectionAsInt(), 128 + 1);
    // openPopup() takes the first visible pop-up of the whole application, so one left open could
    // be mistaken for that of a later test.
    popup->close();
}

void CompactDaySelectorWidgetTest::onlyClosingThePopupAnnounces()
{
    CompactDaySelectorWidget widget(std::make_shared<EntityManager>(), WeekdayType::Monday);
    widget.show();
    QSignalSpy announced(&widget, &CompactDaySelectorWidget::daySelectionChanged);
    // Setting the mask from code is silent; the spy has to stay empty until the pop-up closes.
    widget.setSelectedDayMask(WeekdayType::Sunday);
    QVERIFY(announced.isEmpty());

    PopupWidget* popup = openPopup(widget);
    QVERIFY(popup);
    popup->close();
    // Closing announces even though no box was touched, and does so before close() returns, since
    // nothing waits for the signal here.
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).toInt(), 64);
}

void CompactDaySelectorWidgetTest::selectionComesBackFromStoredJson()
{
    const auto manager = managerWithHoliday();
    CompactDaySelectorWidget widget(manager, WeekdayType::Monday, CompactDaySelectorWidget::LabelAndButton);
    widget.show();
    widget.setSelectedDayMask(0);
    QSignalSpy announced(&widget, &CompactDaySelectorWidget::daySelectionChanged);
    PopupWidget* popup = openPopup(widget);
    QVERIFY(popup);
    const auto boxes = popup->findChildren<QCheckBox*>();
    // Ticks Saturday, Sunday, Holiday and Monday, deliberately not in the week's order: 32 + 64 +
    // 128 + 1 = 225. The label must sort them itself.
    for (const int index : {5, 6, 7, 0})
        tick(boxes[index]);
    popup->close();
    QCOMPARE(announced.count(), 1);

    // The task stores the value carried by the signal, as a listener would receive it, rather than
    // asking the widget again.
    auto task = std::make_shared<db::ScheduledTask>(false, nullptr, -1);
    task->setWeekdays(announced.at(0).at(0).toInt());
    const auto restored =
        std::dynamic_pointer_cast<db::ScheduledTask>(db::EntityJson::entityFromJson(db::EntityJson::toJson(task)));
    QVERIFY(restored);

    // The fresh selector starts with Monday to Friday, so 225 can only have come from the restored
    // task. It shares the manager, without which "Hol" would be missing from its label.
    CompactDaySelectorWidget fresh(manager, WeekdayType::Monday, CompactDaySelectorWidget::LabelAndButton);
    fresh.setSelectedDayMask(restored->getWeekdays());
    QCOMPARE(fresh.getSelectionAsInt(), 1 + 32 + 64 + 128);
    QCOMPARE(label(fresh)->text(), QStringLiteral("Mon, Sat, Sun, Hol"));
    QCOMPARE(label(fresh)->text(), label(widget)->text());
}

// Supplies the QApplication that widgets need. The moc include after it is required because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(CompactDaySelectorWidgetTest)
#include "tst_CompactDaySelectorWidget.moc"
