// Which alerts a view of chosen doors and controllers shows.
#include "helpers/EventHelper.h"

#include "sarvik/common/dto/EventProjection.h"

#include <QtTest>

using sarvik::client::EventHelper;
using sarvik::common::EventProjection;
using OptionalIds = std::optional<QList<int>>;
using OptionalId = std::optional<int>;

// A test table column needs a type known to Qt's metatype system, so both optional types are
// declared before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(OptionalIds)
Q_DECLARE_METATYPE(OptionalId)

class EventHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void shouldShowEvent_data();
    void shouldShowEvent();
};

// Each row gives the two lists, the event's ids and the expected answer; shouldShowEvent runs once
// per row.
void EventHelperTest::shouldShowEvent_data()
{
    QTest::addColumn<OptionalIds>("doors");
    QTest::addColumn<OptionalIds>("controllers");
    QTest::addColumn<bool>("present"); // false: a null event
    QTest::addColumn<OptionalId>("door");
    QTest::addColumn<OptionalId>("controller");
    QTest::addColumn<bool>("shown");

    // Absent and empty lists differ: none has no list at all, while empty holds a list that
    // matches no id.
    const OptionalIds none;
    const OptionalIds empty = QList<int>{};
    QTest::newRow("no door list, null event") << none << empty << false << OptionalId() << OptionalId() << true;
    QTest::newRow("no controller list") << empty << none << true << OptionalId(3) << OptionalId(1) << true;
    // Compare the first row: a null event is shown while the door list is absent, and hidden once
    // both lists are present.
    QTest::newRow("both lists, null event") << empty << empty << false << OptionalId() << OptionalId() << false;
    QTest::newRow("listed door") << OptionalIds({3}) << empty << true << OptionalId(3) << OptionalId(1) << true;
    // The event's door decides alone: door 3 is not in {4}, so controller 1 being in {1} does not
    // help.
    QTest::newRow("door not listed, its controller is")
        << OptionalIds({4}) << OptionalIds({1}) << true << OptionalId(3) << OptionalId(1) << false;
    QTest::newRow("no door, listed controller")
        << empty << OptionalIds({1}) << true << OptionalId() << OptionalId(1) << true;
    // Controller 1 is looked up in {2} only; the 1 in the door list must not count for it.
    QTest::newRow("no door, controller not listed")
        << OptionalIds({1}) << OptionalIds({2}) << true << OptionalId() << OptionalId(1) << false;
    // With both ids absent the event still matches a controller list holding 0.
    QTest::newRow("neither door nor controller, 0 listed")
        << empty << OptionalIds({0}) << true << OptionalId() << OptionalId() << true;
}

void EventHelperTest::shouldShowEvent()
{
    QFETCH(OptionalIds, doors);
    QFETCH(OptionalIds, controllers);
    QFETCH(bool, present);
    QFETCH(OptionalId, door);
    QFETCH(OptionalId, controller);
    QFETCH(bool, shown);

    // Stays null when present is false, and the door and controller cells of that row are then
    // unused.
    std::shared_ptr<EventProjection> event;
    if (present) {
        event = std::make_shared<EventProjection>();
        event->doorId = door;
        event->controllerId = controller;
    }
    QCOMPARE(EventHelper::shouldShowEvent(doors, controllers, event), shown);
}

QTEST_GUILESS_MAIN(EventHelperTest)
#include "EventHelperTest.moc"
