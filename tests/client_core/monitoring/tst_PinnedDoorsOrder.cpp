// The order of the pinned door tiles over the in-process backend as the
// program wires it: reordering is offered to who may save it; a dragged or
// moved tile's new place is stored, on a profile of its own and on the
// built-in one a fresh site has; the later of two operators' orders holds; a
// refused save is told and undone; and the program's end does not wait for a
// new order that another session holds. Runs on SQLite and PostgreSQL.
#include "HoldingSession.h"
#include "LogCapture.h"
#include "MessageBoxAnswers.h"
#include "PinnedDoorsFixture.h"
#include "ProgramHarness.h"

#include "monitoring/PinnedDoorsModel.h"
#include "monitoring/PinnedDoorsWidget.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorsMonitorRelation.h"

#include <QAbstractItemView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

using namespace sarvik;
using namespace pinneddoors;

class tst_PinnedDoorsOrder : public QObject, public PinnedDoorsFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { start(); }
    void cleanupTestCase() { stop(); }
    void init();

    void reorderingIsOfferedToWhoMaySaveIt_data();
    void reorderingIsOfferedToWhoMaySaveIt();
    void aDraggedTileTakesItsPlaceInTheStore();
    void theBuiltInProfileKeepsADraggedOrder();
    void laterDoorsFollowTheOrderAndADeletedOneLeavesNoGap();
    void aSaveTheStoreCannotHoldStoresNothing_data();
    void aSaveTheStoreCannotHoldStoresNothing();
    void aDropRenumbersThePositions_data();
    void aDropRenumbersThePositions();
    void theLaterOfTwoOperatorsOrdersHolds();
    void aStaleOrderReplacesTheStoredOne();
    void aRefusedSaveIsToldAndTheStoredOrderComesBack();
    void anEndDoesNotWaitForAHeldNewOrder_data();
    void anEndDoesNotWaitForAHeldNewOrder();
    void onlyTheOrderOfDoorsIsSaved();
    void theKeysMoveATileAsADragDoes();
    void theKeysMoveATileAgainOnceItsOrderIsStored_data();
    void theKeysMoveATileAgainOnceItsOrderIsStored();
    void aMoveWhileTheOrderIsSavedIsStoredAfterIt();
    void aHeldOrderRefusedIsToldOnceAndTheMoveAfterItGoesWithIt();
    void theTilesFollowTheDoorsWhileTheOrderWaits();

private:
    QString modeOf(int doorId, const Strip& strip) const;
};

void tst_PinnedDoorsOrder::init()
{
    if (!screens.isStarted())
        QSKIP("No backend.");
    begin();
}

void tst_PinnedDoorsOrder::reorderingIsOfferedToWhoMaySaveIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withProfile");
    QTest::addColumn<bool>("offered");
    QTest::newRow("full access") << screens.clerkName << true << true;
    QTest::newRow("read access") << Viewer << true << false;
    QTest::newRow("no profile") << screens.clerkName << false << false;
}

void tst_PinnedDoorsOrder::reorderingIsOfferedToWhoMaySaveIt()
{
    QFETCH(QString, name);
    QFETCH(bool, withProfile);
    QFETCH(bool, offered);
    actAs(name);
    Strip strip(withProfile ? std::make_optional(builtInProfileId) : std::nullopt);
    QVERIFY(strip.load());
    QCOMPARE(strip.widget->dragEnabled(), offered);
    QCOMPARE(strip.widget->viewport()->acceptDrops(), offered);
    QCOMPARE(strip.widget->dragDropMode(), offered ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    if (offered)
        return;
    // Nor do the keys move a tile.
    const QList<int> shown = strip.tiles();
    strip.widget->setCurrentIndex(strip.model()->index(0, 0));
    QTest::keyClick(strip.widget, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(strip.tiles(), shown);
}

void tst_PinnedDoorsOrder::aDraggedTileTakesItsPlaceInTheStore()
{
    Strip strip(profileId);
    QVERIFY(strip.load());
    QCOMPARE(strip.tiles(), QList<int>({lobby.door, dock.door, yard.door}));

    strip.drop(lobby.door, yard.door);
    QCOMPARE(strip.tiles(), QList<int>({dock.door, yard.door, lobby.door}));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), QList<int>({dock.door, yard.door, lobby.door}), Patience);
    QVERIFY(strip.idle());
}

// The dock's profile on a fresh site links no doors: a drop stores the place
// of every tile, which the strip shows again when built anew, as after a
// restart, and another operator's strip follows.
void tst_PinnedDoorsOrder::theBuiltInProfileKeepsADraggedOrder()
{
    auto first = std::make_unique<Strip>(builtInProfileId);
    QVERIFY(first->load());
    actAs(screens.wardenName);
    Strip second(builtInProfileId);
    QVERIFY(second.load());
    QCOMPARE(first->tiles(), QList<int>({lobby.door, vault.door, dock.door, yard.door, shed.door}));

    first->drop(lobby.door, yard.door);
    const QList<int> dragged{vault.door, dock.door, yard.door, lobby.door, shed.door};
    QCOMPARE(first->tiles(), dragged);
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(builtInProfileId), dragged, Patience);
    QCOMPARE(storedPositions(builtInProfileId), QList<int>({0, 1, 2, 3, 4}));
    QTRY_COMPARE_WITH_TIMEOUT(second.tiles(), dragged, Patience);
    QVERIFY(first->idle() && second.idle());

    first.reset();
    actAs(screens.clerkName);
    Strip again(builtInProfileId);
    QVERIFY(again.load());
    QCOMPARE(again.tiles(), dragged);
}

// A door added after the order comes after the ordered ones; a deleted
// one's place goes, and the next drop numbers the places without a gap.
void tst_PinnedDoorsOrder::laterDoorsFollowTheOrderAndADeletedOneLeavesNoGap()
{
    const int gate = storeDoor(QStringLiteral("Gate"), false, false).door;
    int annex = 0;
    // The other tests' strips show the fixture's doors alone.
    const auto cleanUp = qScopeGuard([&] {
        for (const int door : {gate, annex}) {
            if (door && screens.store().getById(db::EntityType::Door, door, common::EntityQueryMethod::Current))
                removeDoor(door);
        }
    });
    Strip strip(builtInProfileId);
    QVERIFY(strip.load());
    strip.drop(gate, lobby.door);
    const QList<int> ordered{gate, lobby.door, vault.door, dock.door, yard.door, shed.door};
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(builtInProfileId), ordered, Patience);
    QVERIFY(strip.idle());

    annex = storeDoor(QStringLiteral("Annex"), false, false).door;
    QTRY_COMPARE_WITH_TIMEOUT(strip.tiles(), ordered + QList<int>{annex}, Patience);
    removeDoor(gate);
    QTRY_COMPARE_WITH_TIMEOUT(strip.tiles(),
                              QList<int>({lobby.door, vault.door, dock.door, yard.door, shed.door, annex}), Patience);

    strip.drop(annex, vault.door);
    const QList<int> reordered{lobby.door, annex, vault.door, dock.door, yard.door, shed.door};
    QCOMPARE(strip.tiles(), reordered);
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(builtInProfileId), reordered, Patience);
    QCOMPARE(storedPositions(builtInProfileId), QList<int>({0, 1, 2, 3, 4, 5}));
    QVERIFY(strip.idle());
    Strip again(builtInProfileId);
    QVERIFY(again.load());
    QCOMPARE(again.tiles(), reordered);
}

void tst_PinnedDoorsOrder::aSaveTheStoreCannotHoldStoresNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("deletedDoor");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a door deleted meanwhile")
        << screens.clerkName << true << QStringLiteral("The monitor profile or the door no longer exists.");
    QTest::newRow("without the right to change the order") << Viewer << false << QStringLiteral("Access denied");
}

// The backend checks again what the strip checks: the operator's right, and
// that every door named still exists; a refused set stores none of its links.
void tst_PinnedDoorsOrder::aSaveTheStoreCannotHoldStoresNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, deletedDoor);
    QFETCH(QString, reason);
    int second = dock.door;
    if (deletedDoor) {
        second = storeDoor(QStringLiteral("Gone"), false, false).door;
        removeDoor(second);
    }
    auto set = std::make_shared<common::DataSet>();
    for (const auto& [door, place] : {qMakePair(lobby.door, 0), qMakePair(second, 1)})
        set->addRelations({common::RelationWithKeys(std::make_shared<db::DoorsMonitorRelation>(place, true, false),
                                                    builtInProfileId, door)},
                          common::DataSet::createdTag + db::DoorsMonitorRelation::typeName);
    const auto session = screens.openSession(name);
    const QString failure =
        ProgramHarness::failureOf(monitor()->saveDataForMonitorProfileDialog(set, session->getCallerContext()));
    QVERIFY2(failure.contains(reason), qPrintable(failure));
    QCOMPARE(storedOrder(builtInProfileId), QList<int>());
}

void tst_PinnedDoorsOrder::aDropRenumbersThePositions_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("lastOntoFirst");
    QTest::addColumn<QList<int>>("order"); // 0 lobby, 1 dock, 2 yard
    QTest::newRow("where it stood") << QList<int>({0, 1, 2}) << false << QList<int>({0, 1, 2});
    QTest::newRow("where it stood, gaps") << QList<int>({5, 7, 9}) << false << QList<int>({0, 1, 2});
    QTest::newRow("last onto first") << QList<int>({0, 1, 2}) << true << QList<int>({1, 2, 0});
}

// Every door whose place differs from its position is given its place; the
// flags stay with the door.
void tst_PinnedDoorsOrder::aDropRenumbersThePositions()
{
    QFETCH(QList<int>, positions);
    QFETCH(bool, lastOntoFirst);
    QFETCH(QList<int>, order);
    storeOrder({lobby.door, dock.door, yard.door}, positions);
    fixtures::AsyncMessageBoxAnswers boxes;
    Strip strip(profileId);
    QVERIFY(strip.load());

    if (lastOntoFirst)
        strip.drop(yard.door, lobby.door);
    else
        strip.drop(dock.door, dock.door);
    QVERIFY(strip.idle());
    const QList<int> doors{lobby.door, dock.door, yard.door};
    QList<int> expected{0, 0, 0};
    for (int i = 0; i < 3; ++i)
        expected[order[i]] = doors[i];
    QCOMPARE(storedOrder(), expected);
    QCOMPARE(storedPositions(), QList<int>({0, 1, 2}));
    const auto stored =
        screens.store().getRelationsOf(db::HandleType::DoorsMonitorRelation_DoorsHandle, {profileId},
                                       common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const auto& [door, relation] : stored.value(profileId))
        QCOMPARE(std::static_pointer_cast<db::DoorsMonitorRelation>(relation)->getWithPhoto(),
                 door->getId() == dock.door);
    QVERIFY2(boxes.asked.isEmpty(), qPrintable(boxes.titles().join(", ")));
}

void tst_PinnedDoorsOrder::theLaterOfTwoOperatorsOrdersHolds()
{
    Strip first(profileId);
    QVERIFY(first.load());
    actAs(screens.wardenName);
    Strip second(profileId);
    QVERIFY(second.load());

    first.drop(lobby.door, yard.door);
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), QList<int>({dock.door, yard.door, lobby.door}), Patience);
    // The other strip follows the stored order before its operator drags.
    QTRY_COMPARE_WITH_TIMEOUT(second.tiles(), QList<int>({dock.door, yard.door, lobby.door}), Patience);

    second.drop(yard.door, dock.door);
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), QList<int>({yard.door, dock.door, lobby.door}), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(first.tiles(), QList<int>({yard.door, dock.door, lobby.door}), Patience);
    QVERIFY(first.idle() && second.idle());
}

// A set made before another operator's save: each door keeps one link, the
// one this set gives it.
void tst_PinnedDoorsOrder::aStaleOrderReplacesTheStoredOne()
{
    storeOrder({dock.door, yard.door, lobby.door});
    auto set = std::make_shared<common::DataSet>();
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::DoorsMonitorRelation>(0, true, false), profileId, lobby.door)},
        common::DataSet::deletedTag + db::DoorsMonitorRelation::typeName);
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::DoorsMonitorRelation>(5, true, false), profileId, lobby.door)},
        common::DataSet::createdTag + db::DoorsMonitorRelation::typeName);
    const auto session = screens.openSession(screens.clerkName);
    const auto task = monitor()->saveDataForMonitorProfileDialog(set, session->getCallerContext());
    task->runSync(false);
    QCOMPARE(task->getState(), qorb::common::AsyncTask::Finished);
    QCOMPARE(storedOrder(), QList<int>({dock.door, yard.door, lobby.door}));
    QCOMPARE(storedLinkCount(lobby.door), 1);

    // An updated link holds its door's new place too: the door stays.
    auto moved = std::make_shared<common::DataSet>();
    moved->addRelations(
        {common::RelationWithKeys(std::make_shared<db::DoorsMonitorRelation>(9, true, false), profileId, yard.door)},
        common::DataSet::updatedTag + db::DoorsMonitorRelation::typeName);
    const auto again = monitor()->saveDataForMonitorProfileDialog(moved, session->getCallerContext());
    again->runSync(false);
    QCOMPARE(again->getState(), qorb::common::AsyncTask::Finished);
    QCOMPARE(storedOrder(), QList<int>({dock.door, lobby.door, yard.door}));
    QCOMPARE(storedLinkCount(yard.door), 1);
}

// The strip offered the drag; the facades now serve an operator who may only look.
void tst_PinnedDoorsOrder::aRefusedSaveIsToldAndTheStoredOrderComesBack()
{
    fixtures::AsyncMessageBoxAnswers boxes;
    Strip strip(profileId);
    QVERIFY(strip.load());
    actAs(Viewer);

    strip.drop(lobby.door, yard.door);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.asked.size(), 1, Patience);
    QCOMPARE(boxes.asked[0].title, QStringLiteral("Saving failed"));
    QVERIFY2(boxes.asked[0].text.startsWith(QStringLiteral("The new order of the doors could not be saved.")),
             qPrintable(boxes.asked[0].text));
    QTRY_COMPARE_WITH_TIMEOUT(strip.tiles(), QList<int>({lobby.door, dock.door, yard.door}), Patience);
    QCOMPARE(storedOrder(), QList<int>({lobby.door, dock.door, yard.door}));
    QVERIFY(strip.idle());
}

void tst_PinnedDoorsOrder::anEndDoesNotWaitForAHeldNewOrder_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("stored meanwhile") << true;
    QTest::newRow("refused meanwhile") << false;
}

// The program ends while a new order waits for another session holding the profile's doors: the strip goes at once,
// nothing running on the window's thread meanwhile, its save still running; the order is named as discarded once
// the store refuses it, not when it stores it, and nobody is told.
void tst_PinnedDoorsOrder::anEndDoesNotWaitForAHeldNewOrder()
{
    QFETCH(bool, stored);
    fixtures::AsyncMessageBoxAnswers boxes;
    auto strip = std::make_unique<Strip>(profileId);
    QVERIFY(strip->load());
    HoldingSession other(screens.storeDatabase().data());
    QVERIFY(other.hold(QStringLiteral("r_doors_monitor_relation")));
    strip->drop(lobby.door, yard.door);
    QTRY_VERIFY(strip->tasks.hasPendingManagedTask() && other.awaited());

    const LogCapture log;
    screens.mainWindow()->forceClosing = true;
    const auto endOver = qScopeGuard([this] { screens.mainWindow()->forceClosing = false; });
    // Turns only while the strip goes if its going waits.
    bool going = true;
    bool turnedWhileGoing = false;
    QTimer::singleShot(0, [&] {
        turnedWhileGoing = going;
        if (stored)
            other.letGo();
        else
            other.refuseWaiting();
    });
    strip.reset();
    going = false;
    QVERIFY(!turnedWhileGoing);

    const QString named =
        QStringLiteral("The program ends: the unsaved changes of the order of the pinned doors are discarded.");
    const QList<int> newOrder{dock.door, yard.door, lobby.door};
    if (stored)
        QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), newOrder, Patience);
    else
        QTRY_COMPARE_WITH_TIMEOUT(log.containing(named).size(), 1, 30000);
    other.letGo();
    screens.mainWindow()->forceClosing = false;
    // Loaded over the save's last continuations, which the strip's going dropped.
    Strip next(profileId);
    QVERIFY(next.load());
    QCOMPARE(next.tiles(), stored ? newOrder : QList<int>({lobby.door, dock.door, yard.door}));
    QCOMPARE(log.containing(named).size(), stored ? 0 : 1);
    QVERIFY2(boxes.asked.isEmpty(), qPrintable(boxes.titles().join(", ")));
}

void tst_PinnedDoorsOrder::onlyTheOrderOfDoorsIsSaved()
{
    auto set = std::make_shared<common::DataSet>();
    auto door = std::static_pointer_cast<db::Door>(
        screens.store().getById(db::EntityType::Door, lobby.door, common::EntityQueryMethod::Current)->clone());
    door->setName(QStringLiteral("Renamed"));
    set->addEntities({door}, common::DataSet::updatedTag + db::Door::typeName);
    const auto session = screens.openSession(screens.clerkName);
    const auto task = monitor()->saveDataForMonitorProfileDialog(set, session->getCallerContext());
    task->runSync(false);
    QCOMPARE(task->getState(), qorb::common::AsyncTask::Failed);
    const auto stored = std::static_pointer_cast<db::Door>(
        screens.store().getById(db::EntityType::Door, lobby.door, common::EntityQueryMethod::Current));
    QCOMPARE(stored->getName(), QStringLiteral("Lobby"));
}

// Ctrl+Right and Ctrl+Left move the current tile a place and store the
// order, as a drop does; the last tile goes no further right, the first no
// further left.
void tst_PinnedDoorsOrder::theKeysMoveATileAsADragDoes()
{
    const auto restore = qScopeGuard([this] { storeOrder({lobby.door, dock.door, yard.door}); });
    Strip strip(profileId);
    QVERIFY(strip.load());
    QCOMPARE(strip.tiles(), QList<int>({lobby.door, dock.door, yard.door}));
    strip.widget->setCurrentIndex(strip.model()->indexOfDoor(lobby.door));
    QTest::keyClick(strip.widget, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(strip.widget, Qt::Key_Right, Qt::ControlModifier);
    const QList<int> moved{dock.door, yard.door, lobby.door};
    QCOMPARE(strip.tiles(), moved);
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), moved, Patience);
    QTest::keyClick(strip.widget, Qt::Key_Right, Qt::ControlModifier);
    strip.widget->setCurrentIndex(strip.model()->indexOfDoor(dock.door));
    QTest::keyClick(strip.widget, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(strip.tiles(), moved);
    QTest::keyClick(strip.widget, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(strip.tiles(), QList<int>({yard.door, dock.door, lobby.door}));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), QList<int>({yard.door, dock.door, lobby.door}), Patience);
    QVERIFY(strip.idle());
}

// Two saves in flight at once could commit in either order and leave the
// store with neither move: a move made while the order is saved is sent once
// that save has ended, with what is new since it.
void tst_PinnedDoorsOrder::aMoveWhileTheOrderIsSavedIsStoredAfterIt()
{
    Strip strip(profileId);
    QVERIFY(strip.load());
    HoldingSession other(screens.storeDatabase().data());
    QVERIFY(other.hold(QStringLiteral("r_doors_monitor_relation")));
    strip.drop(lobby.door, yard.door);
    QTRY_VERIFY_WITH_TIMEOUT(other.awaited(), Patience);
    strip.drop(dock.door, lobby.door);
    const QList<int> last{yard.door, lobby.door, dock.door};
    QCOMPARE(strip.tiles(), last);
    other.letGo();
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), last, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(strip.idle(), Patience);
    QCOMPARE(storedOrder(), last);
    QCOMPARE(storedPositions(), QList<int>({0, 1, 2}));
    QCOMPARE(strip.tiles(), last);
    storeOrder({lobby.door, dock.door, yard.door});
}

void tst_PinnedDoorsOrder::theKeysMoveATileAgainOnceItsOrderIsStored_data()
{
    // Places in the built-in profile's strip: 0 lobby, 1 vault, 2 dock, 3 yard, 4 shed. The tile moved is reached
    // by Home and Right.
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<QList<int>>>("orders");
    const int right = Qt::Key_Right;
    const int left = Qt::Key_Left;
    QTest::newRow("three to the right") << 0 << QList<int>({right, right, right})
                                        << QList<QList<int>>({{1, 0, 2, 3, 4}, {1, 2, 0, 3, 4}, {1, 2, 3, 0, 4}});
    QTest::newRow("three to the left") << 4 << QList<int>({left, left, left})
                                       << QList<QList<int>>({{0, 1, 2, 4, 3}, {0, 1, 4, 2, 3}, {0, 4, 1, 2, 3}});
    QTest::newRow("there and back") << 1 << QList<int>({right, right, left})
                                    << QList<QList<int>>({{0, 2, 1, 3, 4}, {0, 2, 3, 1, 4}, {0, 2, 1, 3, 4}});
}

// The keyboard's road alone: the strip reads back each order it stored, and the moved tile stays the one the keys
// move.
void tst_PinnedDoorsOrder::theKeysMoveATileAgainOnceItsOrderIsStored()
{
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(QList<QList<int>>, orders);
    const QList<int> doors{lobby.door, vault.door, dock.door, yard.door, shed.door};
    Strip strip(builtInProfileId);
    QVERIFY(strip.load());
    QCOMPARE(strip.tiles(), doors);
    QSignalSpy reloaded(strip.widget, &client::PinnedDoorsWidget::dataReloaded);
    QTest::keyClick(strip.widget, Qt::Key_Home);
    for (int step = 0; step < start; ++step)
        QTest::keyClick(strip.widget, Qt::Key_Right);
    QCOMPARE(strip.widget->currentIndex().data(client::PinnedDoorsModel::DoorIdRole).toInt(), doors.at(start));
    for (int i = 0; i < keys.size(); ++i) {
        QList<int> expected;
        for (const int place : orders.at(i))
            expected << doors.at(place);
        const int readBefore = reloaded.count();
        QTest::keyClick(strip.widget, Qt::Key(keys.at(i)), Qt::ControlModifier);
        QCOMPARE(strip.tiles(), expected);
        QTRY_COMPARE_WITH_TIMEOUT(storedOrder(builtInProfileId), expected, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(reloaded.count() > readBefore, Patience);
        QVERIFY(strip.idle());
        QCOMPARE(strip.tiles(), expected);
    }
}

// One save of the order at a time: the move made while the first waits for another session goes with its refusal,
// which is told once, and the stored order comes back.
void tst_PinnedDoorsOrder::aHeldOrderRefusedIsToldOnceAndTheMoveAfterItGoesWithIt()
{
    fixtures::AsyncMessageBoxAnswers boxes;
    Strip strip(profileId);
    QVERIFY(strip.load());
    HoldingSession other(screens.storeDatabase().data());
    QVERIFY(other.hold(QStringLiteral("r_doors_monitor_relation")));
    strip.drop(lobby.door, yard.door);
    QTRY_VERIFY_WITH_TIMEOUT(other.awaited(), Patience);
    strip.drop(dock.door, lobby.door);
    other.refuseWaiting();

    // Each save covers the strip until its ending has been handled.
    QTRY_VERIFY_WITH_TIMEOUT(!strip.widget->findChild<QWidget*>(QStringLiteral("waitingOverlay")), 30000);
    QVERIFY(strip.idle());
    QVERIFY2(boxes.asked.size() == 1, qPrintable(boxes.titles().join(", ")));
    QCOMPARE(boxes.asked[0].title, QStringLiteral("Saving failed"));
    const QList<int> before{lobby.door, dock.door, yard.door};
    QTRY_COMPARE_WITH_TIMEOUT(strip.tiles(), before, Patience);
    other.letGo();
    QCOMPARE(storedOrder(), before);
    QVERIFY(strip.idle());
    QCOMPARE(boxes.asked.size(), 1);
}

QString tst_PinnedDoorsOrder::modeOf(int doorId, const Strip& strip) const
{
    const QString tip = strip.toolTipOf(doorId);
    const int at = tip.indexOf(QStringLiteral("Profile: "));
    return at < 0 ? tip : tip.mid(at, tip.indexOf(QStringLiteral("</i>"), at) + 4 - at);
}

// Another workstation keeps a door open while this strip's new order waits for a session holding the profile's
// doors: the tile follows at once, the keys still move the tile, and the order is stored once the other lets go.
// SQLite's hold keeps every write out, the door's state too.
void tst_PinnedDoorsOrder::theTilesFollowTheDoorsWhileTheOrderWaits()
{
    fixtures::AsyncMessageBoxAnswers boxes;
    Strip strip(profileId);
    QVERIFY(strip.load());
    const QString controlled = QStringLiteral("Profile: Controlled<i></i>");
    const QString keptOpen = QStringLiteral("Profile: Controlled<i> (Replaced with: Keep open)</i>");
    QCOMPARE(modeOf(dock.door, strip), controlled);
    const auto session = screens.openSession(screens.clerkName);
    const auto giveBack = qScopeGuard(
        [&] { ProgramHarness::failureOf(monitor()->useDoorProfile(dock.door, session->getCallerContext())); });
    // Lets go first, whatever the test found.
    HoldingSession other(screens.storeDatabase().data());
    if (!other.isPostgres())
        QSKIP("On SQLite the other session holds the door's state too.");
    QVERIFY(other.hold(QStringLiteral("r_doors_monitor_relation")));
    QTest::keyClick(strip.widget, Qt::Key_Home);
    QTest::keyClick(strip.widget, Qt::Key_Right, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(other.awaited(), Patience);

    QCOMPARE(ProgramHarness::failureOf(monitor()->openPermanently(dock.door, session->getCallerContext())), QString());
    QTRY_COMPARE_WITH_TIMEOUT(modeOf(dock.door, strip), keptOpen, Patience);
    QCOMPARE(strip.tiles(), QList<int>({dock.door, lobby.door, yard.door}));
    QTest::keyClick(strip.widget, Qt::Key_Right, Qt::ControlModifier);
    const QList<int> last{dock.door, yard.door, lobby.door};
    QCOMPARE(strip.tiles(), last);
    QVERIFY(other.awaited());

    other.letGo();
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), last, Patience);
    QVERIFY(strip.idle());
    QCOMPARE(strip.tiles(), last);
    QCOMPARE(modeOf(dock.door, strip), keptOpen);
    QVERIFY2(boxes.asked.isEmpty(), qPrintable(boxes.titles().join(", ")));
}

QTEST_MAIN(tst_PinnedDoorsOrder)
#include "tst_PinnedDoorsOrder.moc"
