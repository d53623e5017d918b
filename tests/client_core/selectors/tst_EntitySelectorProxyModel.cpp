/*
 * Runs a flat proxy over a small entity tree and compares what it lists, maps and emits with the
 * source. The source tree is changed through apply() or directly, the proxy follows by the model's
 * signals, and a proxy built afresh over the same source serves as the expected result. The drag
 * tests go through OrderedList instead, which gives the proxy a fixed order and records the
 * exchanges it asks for. Rebuild tests watch the proxy's own nodes through QPointer, so the order
 * of filter change, invalidation and event processing matters in them.
 */
#include "SelectorFixture.h"

#include "models/EntityModelFilter.h"
#include "models/EntityModelItem.h"
#include "selectors/EntitySelectorProxyModel.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

using namespace sarvik;
using client::core::CheckableEntityModel;
using client::core::EntityModel;
using client::core::EntityModelFilter;
using client::core::EntityModelItem;
using client::core::EntitySelectorProxyModel;
using selectortest::Ordering;
using selectortest::rowNames;
using selectortest::Tree;

namespace {

// Unscoped, so that the values convert to the plain int of the "steps" column and of apply().
enum Step {
    CheckAnna,
    UncheckAnna,
    CheckSales,
    UncheckSales,
    CheckGuests,
    AddUserToSales,
    RemoveBela,
    RemoveGuests,
    SortSource,
    PickBelaAndCecil,
    ClearChecked,
};

// Changes the source tree only and never a proxy, so whatever a proxy shows afterwards it learnt
// from the model's signals. Indexes are looked up at the moment of the step, because an earlier
// sort, insertion or removal may have moved the rows.
void apply(Tree& tree, int step)
{
    switch (step) {
    case CheckAnna:
        tree.check(tree.anna);
        break;
    case UncheckAnna:
        tree.check(tree.anna, false);
        break;
    case CheckSales:
        tree.check(tree.sales);
        break;
    case UncheckSales:
        tree.check(tree.sales, false);
        break;
    case CheckGuests:
        tree.model.setChecked(tree.model.indexOfAuxItem(selectortest::GuestsId), true);
        break;
    case AddUserToSales:
        tree.model.addEntity(modeltest::user(9, QStringLiteral("Dora")), tree.at(tree.sales));
        break;
    case RemoveBela:
        tree.model.removeEntity(tree.bela);
        break;
    case RemoveGuests:
        tree.model.removeAuxItem(selectortest::GuestsId);
        break;
    case SortSource:
        tree.model.sort(0, Qt::DescendingOrder);
        break;
    case PickBelaAndCecil:
        // Both items go over in a single call, so the proxies meet a bulk change here rather than
        // two separate checks.
        tree.model.setCheckedItems({tree.model.item(tree.at(tree.bela)), tree.model.item(tree.at(tree.cecil))});
        break;
    case ClearChecked:
        tree.model.clearChecked();
        break;
    }
}

// Lets two dumps be compared by content where their row order may differ. The list is taken by
// value, so the caller's copy keeps its order.
QStringList sortedLines(QStringList lines)
{
    lines.sort();
    return lines;
}

// A payload of (row, column) pairs as the proxy writes it.
QByteArray pairs(const QList<QPair<qint32, qint32>>& cells)
{
    // The stream writes each qint32 as four bytes with no count in front, so {{5, 0}} becomes
    // eight bytes. The fixed-width type matters: another integer type could change the size of a
    // cell.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const auto& cell : cells)
        stream << cell.first << cell.second;
    return bytes;
}

// Every row of the tree in a known order, with the caller's order applied.
// Hides the named entities.
class HidingFilter : public EntityModelFilter
{
public:
    // Entities are matched by address, not by name or id. Changing the set tells the model
    // nothing; the tests call invalidateFilterRecursive() after each change.
    QSet<const db::Entity*> hidden;

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override
    {
        return !hidden.contains(entity.get());
    }
    // An empty set hides nothing, so it counts as no filter at all.
    bool isFilterEmpty() override { return hidden.isEmpty(); }
};

// Starting point of the drag tests: six rows at places 0 to 5, from Anna to Guests. The proxy is
// declared last and so destroyed first, while the tree it reads and the order object behind its
// two functions still exist.
struct OrderedList
{
    OrderedList()
    {
        // Without a change function the proxy exchanges no rows, so the drops would leave the
        // order as it is.
        proxy.setChangeOrderFn(order.change());
        proxy.setCustomOrderer(order.sorter());
        // Applies the orderer just set; the drag tests count their row numbers from this order.
        proxy.sort(0);
    }

    Tree tree;
    Ordering order{{"Anna", "Bela", "Cecil", "Company", "Sales", "Guests"}};
    // False asks for every row, not just the checked ones.
    EntitySelectorProxyModel proxy{&tree.model, false};
};

} // namespace

// Qt Test calls each private slot as a test and feeds it the rows of the slot of the same name
// ending in _data. Each test builds its own tree, so no state passes between them.
class EntitySelectorProxyModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mirroredRows_data();
    void mirroredRows();
    void followsTheSource_data();
    void followsTheSource();
    void pausedChangesWaitForTheRestart();
    void rebuildsKeepShownRowsAndDropTheRestAtOnce();
    void aRowRemovedWhileHiddenStaysGone();
    void drop_data();
    void drop();
    void dropsOfOtherOriginOrShapeAreRefused();
    void dragOfAnotherModelsIndexIsRefused();
    void exchangeNeedsAChangeFunction();
};

void EntitySelectorProxyModelTest::mirroredRows_data()
{
    QTest::addColumn<CheckableEntityModel::TreeSelectionStrategy>("strategy");
    QTest::addColumn<bool>("checkedOnly");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("expected");

    // Aux rows ahead of entity rows, each kind by name.
    const QStringList everything{"Guests",  "Anna (Company / Sales)", "Bela (Company / Sales)", "Cecil (Company)",
                                 "Company", "Sales (Company)"};
    QTest::newRow("every row, with its ancestry")
        << CheckableEntityModel::Cascade << false << QStringList() << everything;
    QTest::newRow("checked, nothing checked")
        << CheckableEntityModel::Cascade << true << QStringList() << QStringList();
    // Under Cascade the one check on Sales also takes in Anna and Bela, so three rows are
    // expected: the two users and the department itself.
    QTest::newRow("checked department with its users")
        << CheckableEntityModel::Cascade << true << QStringList{"Sales"}
        << QStringList{"Anna (Company / Sales)", "Bela (Company / Sales)", "Sales (Company)"};
    QTest::newRow("leaf-only: the users alone") << CheckableEntityModel::LeafOnly << true << QStringList{"Sales"}
                                                << QStringList{"Anna (Company / Sales)", "Bela (Company / Sales)"};
    // Sales is checked here as well, but it has children and so does not appear, while Anna and
    // Guests do.
    QTest::newRow("independent: a checked parent is left out")
        << CheckableEntityModel::Independent << true << QStringList{"Sales", "Anna", "Guests"}
        << QStringList{"Guests", "Anna (Company / Sales)"};
}

// The checks are made before the proxy exists, so this covers the first build; following later
// changes is the matter of followsTheSource().
void EntitySelectorProxyModelTest::mirroredRows()
{
    QFETCH(CheckableEntityModel::TreeSelectionStrategy, strategy);
    QFETCH(bool, checkedOnly);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, expected);

    Tree tree(strategy);
    for (const QString& name : checked) {
        // Names other than Guests and Sales resolve to Anna, so a data row that checks something
        // else needs its own branch here.
        const QModelIndex index = name == "Guests" ? tree.model.indexOfAuxItem(selectortest::GuestsId)
            : name == "Sales"                      ? tree.at(tree.sales)
                                                   : tree.at(tree.anna);
        tree.model.setChecked(index, true);
    }
    EntitySelectorProxyModel proxy(&tree.model, checkedOnly);
    QCOMPARE(modeltest::dump(proxy), expected);
    for (int row = 0; row < proxy.rowCount(); ++row) {
        const QModelIndex index = proxy.index(row, 0);
        // The tooltip repeats the display text, ancestry included.
        QCOMPARE(index.data(Qt::ToolTipRole), index.data());
        // The proxy has item nodes of its own. Mapping a row back must lead to the source item
        // with the same names, which would fail if the mapping were off by a row.
        QCOMPARE(tree.model.item(proxy.mapToSource(index))->auxNames(), proxy.item(index)->auxNames());
    }
}

// The steps of a row run one after the other on the same tree, so each starts from the state the
// former ones left.
void EntitySelectorProxyModelTest::followsTheSource_data()
{
    QTest::addColumn<CheckableEntityModel::TreeSelectionStrategy>("strategy");
    QTest::addColumn<QList<int>>("steps");

    QTest::newRow("a user checked and unchecked")
        << CheckableEntityModel::Cascade << QList<int>{CheckAnna, UncheckAnna};
    // Unchecking Anna between the two department steps leaves Sales with only Bela checked, a
    // state that neither checking nor unchecking the whole department reaches.
    QTest::newRow("a department cascades")
        << CheckableEntityModel::Cascade << QList<int>{CheckSales, UncheckAnna, UncheckSales};
    QTest::newRow("leaf-only department")
        << CheckableEntityModel::LeafOnly << QList<int>{CheckSales, UncheckAnna, CheckAnna, UncheckSales};
    QTest::newRow("independent rows") << CheckableEntityModel::Independent
                                      << QList<int>{CheckSales, CheckAnna, UncheckSales, CheckGuests};
    // Dora is added below a department that is already checked, and Guests is removed while
    // checked, so insertions and removals also touch the rows of the checked-only proxy.
    QTest::newRow("rows added and removed in the source")
        << CheckableEntityModel::Cascade
        << QList<int>{CheckSales, AddUserToSales, RemoveBela, CheckGuests, RemoveGuests};
    QTest::newRow("source sorted, then bulk checks")
        << CheckableEntityModel::Cascade << QList<int>{CheckAnna, SortSource, PickBelaAndCecil, ClearChecked};
}

// After every step each proxy equals one built afresh over the source, and
// sorting proxies in front of them keep a sound mapping.
void EntitySelectorProxyModelTest::followsTheSource()
{
    QFETCH(CheckableEntityModel::TreeSelectionStrategy, strategy);
    QFETCH(QList<int>, steps);

    Tree tree(strategy);
    EntitySelectorProxyModel all(&tree.model, false);
    EntitySelectorProxyModel checked(&tree.model, true);
    // The chain is source, selector proxy, sorting proxy. A QSortFilterProxyModel keeps a row
    // mapping built from the signals it receives, so a missing or misplaced signal of the selector
    // proxy shows up here as a broken mapping.
    QSortFilterProxyModel sortedAll, sortedChecked;
    sortedAll.setSourceModel(&all);
    sortedChecked.setSourceModel(&checked);
    sortedAll.sort(0);
    sortedChecked.sort(0);
    // The testers check the models' consistency whenever these emit a signal and report a breach
    // as a test failure. They must exist before the first step to see its signals.
    QAbstractItemModelTester allTester(&sortedAll, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester checkedTester(&sortedChecked, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester proxyTester(&checked, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Taken once, before any step. No step removes Cecil, so this index has to stay valid and stay
    // on him to the end.
    QPersistentModelIndex cecilRow = all.indexOfEntity(tree.cecil);

    for (int step : qAsConst(steps)) {
        apply(tree, step);
        // Built after the step, these read the source as it stands now, without having followed
        // any signal.
        const EntitySelectorProxyModel freshAll(&tree.model, false);
        const EntitySelectorProxyModel freshChecked(&tree.model, true);
        // Row order counts in the first two comparisons; the third sorts both sides, as the
        // sorting proxy has an order of its own.
        QCOMPARE(modeltest::dump(all), modeltest::dump(freshAll));
        QCOMPARE(modeltest::dump(checked), modeltest::dump(freshChecked));
        QCOMPARE(sortedLines(modeltest::dump(sortedChecked)), sortedLines(modeltest::dump(freshChecked)));
        // A rebuild keeps persistent indexes on their rows.
        QCOMPARE(all.item(cecilRow)->entity(), std::shared_ptr<db::Entity>(tree.cecil));
    }
}

// While paused the proxy stays as it was; the restart both catches up with the source and resumes
// live following.
void EntitySelectorProxyModelTest::pausedChangesWaitForTheRestart()
{
    Tree tree;
    EntitySelectorProxyModel checked(&tree.model, true);
    QAbstractItemModelTester tester(&checked, QAbstractItemModelTester::FailureReportingMode::QtTest);

    checked.stopListeningForModelChanges();
    tree.check(tree.anna);
    tree.check(tree.cecil);
    // Two rows are checked in the source by now, yet the count is still the one from before the
    // pause.
    QCOMPARE(checked.rowCount(), 0);

    checked.startListeningForModelChanges();
    QCOMPARE(rowNames(checked), (QStringList{"Anna", "Cecil"}));
    // A change after the restart shows that the signals are followed again, and that the restart
    // was not just a single refresh.
    tree.check(tree.anna, false);
    QCOMPARE(rowNames(checked), QStringList{"Cecil"});
}

// Row and parent follow Qt's drop convention: a row of 0 or more means between rows, while row -1
// with a valid parent means onto that row. A dragged row moves by exchanging places with its
// neighbour until it arrives, so the exchanges equal the distance travelled: from 3 to 1 Company
// passes Cecil and then Bela, which makes 2.
void EntitySelectorProxyModelTest::drop_data()
{
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("parentRow");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("exchanges");

    QTest::newRow("up, between rows 0 and 1")
        << 3 << 1 << -1 << QStringList{"Anna", "Company", "Bela", "Cecil", "Sales", "Guests"} << 2;
    // The gap is counted before Anna leaves her place. Inserting ahead of row 3 therefore puts her
    // at place 2, after two exchanges, the same result as dropping onto row 2.
    QTest::newRow("down, between rows 2 and 3")
        << 0 << 3 << -1 << QStringList{"Bela", "Cecil", "Anna", "Company", "Sales", "Guests"} << 2;
    QTest::newRow("down, onto row 2") << 0 << -1 << 2
                                      << QStringList{"Bela", "Cecil", "Anna", "Company", "Sales", "Guests"} << 2;
    QTest::newRow("onto itself") << 2 << -1 << 2 << QStringList{"Anna", "Bela", "Cecil", "Company", "Sales", "Guests"}
                                 << 0;
    // Row 42 is brought down to the last place: Bela goes from 1 to 5 in four exchanges.
    QTest::newRow("past the end: to the last place")
        << 1 << 42 << -1 << QStringList{"Anna", "Cecil", "Company", "Sales", "Guests", "Bela"} << 4;
    // With neither a row nor a parent there is no target. The drop is still accepted, but nothing
    // moves.
    QTest::newRow("onto nothing") << 1 << -1 << -1 << QStringList{"Anna", "Bela", "Cecil", "Company", "Sales", "Guests"}
                                  << 0;
}

void EntitySelectorProxyModelTest::drop()
{
    QFETCH(int, dragged);
    QFETCH(int, row);
    QFETCH(int, parentRow);
    QFETCH(QStringList, expected);
    QFETCH(int, exchanges);

    OrderedList list;
    QCOMPARE(rowNames(list.proxy), (QStringList{"Anna", "Bela", "Cecil", "Company", "Sales", "Guests"}));
    QSignalSpy orderChanged(&list.proxy, &EntitySelectorProxyModel::itemOrderChanged);
    // mimeData() hands a new object to its caller, hence the unique_ptr.
    std::unique_ptr<QMimeData> mime(list.proxy.mimeData({list.proxy.index(dragged, 0)}));
    const QModelIndex parent = parentRow >= 0 ? list.proxy.index(parentRow, 0) : QModelIndex();
    // Views pass -1 for both row and column when something is dropped onto an item.
    const int column = row >= 0 ? 0 : -1;

    QVERIFY(list.proxy.canDropMimeData(mime.get(), Qt::CopyAction, row, column, parent));
    QVERIFY(list.proxy.dropMimeData(mime.get(), Qt::CopyAction, row, column, parent));
    QCOMPARE(rowNames(list.proxy), expected);
    // Every exchange of two neighbours emits the signal once and calls the change function once,
    // so both counts must agree with the data.
    QCOMPARE(orderChanged.size(), exchanges);
    QCOMPARE(list.order.exchanged.size(), exchanges);
    // The change function and the signal get the source's items.
    for (const QList<QVariant>& arguments : qAsConst(orderChanged)) {
        auto* first = arguments.at(0).value<client::core::EntityModelItem*>();
        // An invalid index has a null model(), so the comparison also fails if the source does not
        // find the item.
        QCOMPARE(list.tree.model.indexOfItem(first).model(), &list.tree.model);
    }
}

// The payload names rows of the list that wrote it: data from elsewhere,
// another column, or rows the list does not have, move nothing.
void EntitySelectorProxyModelTest::dropsOfOtherOriginOrShapeAreRefused()
{
    OrderedList list;
    const QStringList before = rowNames(list.proxy);
    // Both lists have six rows in all, so row 5 exists in either and the origin alone can be the
    // ground for refusal.
    Tree otherTree;
    EntitySelectorProxyModel otherList(&otherTree.model, false);

    std::unique_ptr<QMimeData> foreign(otherList.mimeData({otherList.index(5, 0)}));
    QVERIFY(!list.proxy.canDropMimeData(foreign.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    QVERIFY(!list.proxy.dropMimeData(foreign.get(), Qt::CopyAction, 0, 0, QModelIndex()));

    // It carries the right format and a pair that names an existing row, but was not written by
    // the list. Row 5 dropped at 0 would visibly move if the format alone were enough.
    QMimeData lookalike;
    lookalike.setData(QStringLiteral("application/sarvik.entity"), pairs({{5, 0}}));
    QVERIFY(!list.proxy.dropMimeData(&lookalike, Qt::CopyAction, 0, 0, QModelIndex()));

    std::unique_ptr<QMimeData> own(list.proxy.mimeData({list.proxy.index(5, 0)}));
    // The same payload is refused in column 1 and, with IgnoreAction, accepted without any move;
    // the order is compared once at the end for all of these drops.
    QVERIFY(!list.proxy.dropMimeData(own.get(), Qt::CopyAction, 0, 1, QModelIndex()));
    QVERIFY(list.proxy.dropMimeData(own.get(), Qt::IgnoreAction, 0, 0, QModelIndex()));

    // Rows out of range, and a torn pair, in a payload of this very list.
    own->setData(QStringLiteral("application/sarvik.entity"), pairs({{6, 0}, {-1, 0}, {2, 3}}) + QByteArray(2, 0));
    // The list wrote this object, so the drop returns true. Yet rows 6 and -1 lie outside 0 to 5,
    // {2, 3} names column 3, and the last two bytes are too short for a pair, which leaves nothing
    // to move.
    QVERIFY(list.proxy.dropMimeData(own.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    QCOMPARE(rowNames(list.proxy), before);
    QVERIFY(list.order.exchanged.isEmpty());
}

// Views ask for drag data from their event handlers: nothing may be thrown
// through Qt from there.
void EntitySelectorProxyModelTest::dragOfAnotherModelsIndexIsRefused()
{
    OrderedList list;
    QStandardItemModel other(2, 1);
    // Must be set up before the call. The test also fails if this exact warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, "Index from wrong model! (drag)");
    QMimeData* mime = nullptr;
    try {
        // One index is the list's own and one is not: the whole drag is refused, not just the
        // foreign part.
        mime = list.proxy.mimeData({list.proxy.index(0, 0), other.index(1, 0)});
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    QVERIFY(!mime);
}

// A plain proxy without change function or orderer. A direct swap and a drop from 0 to 3 both
// leave the order alone and emit nothing, though the drop still reports true.
void EntitySelectorProxyModelTest::exchangeNeedsAChangeFunction()
{
    Tree tree;
    EntitySelectorProxyModel proxy(&tree.model, false);
    const QStringList before = rowNames(proxy);
    QSignalSpy orderChanged(&proxy, &EntitySelectorProxyModel::itemOrderChanged);
    proxy.swapItems(proxy.index(0, 0), proxy.index(1, 0));
    std::unique_ptr<QMimeData> mime(proxy.mimeData({proxy.index(0, 0)}));
    QVERIFY(proxy.dropMimeData(mime.get(), Qt::CopyAction, 3, 0, QModelIndex()));
    QCOMPARE(rowNames(proxy), before);
    QCOMPARE(orderChanged.size(), 0);
}

// A row the source still shows after a filter or sort keeps its node, and
// so does a row it hides, which comes back as it was. The rows a rebuild
// drops (the source no longer holds them) wait for the event loop without
// a deferred delete each (the proxy's destruction would search the event
// queue once for every one).
void EntitySelectorProxyModelTest::rebuildsKeepShownRowsAndDropTheRestAtOnce()
{
    Tree tree;
    HidingFilter filter;
    tree.model.addEntityFilter(&filter, EntityModel::Manual);
    // Held by pointer so that the test can destroy the proxy while the tree lives on.
    auto all = std::make_unique<EntitySelectorProxyModel>(&tree.model, false);
    QAbstractItemModelTester tester(all.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A QPointer turns null when its object is deleted, which tells a node that was kept from one
    // that was replaced by an equal one.
    const QPointer<EntityModelItem> cecil = all->item(all->indexOfEntity(tree.cecil));
    const QPointer<EntityModelItem> bela = all->item(all->indexOfEntity(tree.bela));
    const QPersistentModelIndex cecilRow = all->indexOfEntity(tree.cecil);

    tree.model.sort(0, Qt::DescendingOrder);
    filter.hidden = {tree.bela.get()};
    tree.model.invalidateFilterRecursive();
    QCOMPARE(modeltest::dump(*all), modeltest::dump(EntitySelectorProxyModel(&tree.model, false)));
    QCOMPARE(all->item(all->indexOfEntity(tree.cecil)), cecil.data());
    QCOMPARE(all->item(cecilRow), cecil.data());
    // Bela has no row now, but her node is alive and waits for her return.
    QVERIFY(bela && !all->indexOfEntity(tree.bela).isValid());
    filter.hidden.clear();
    tree.model.invalidateFilterRecursive();
    QCOMPARE(modeltest::dump(*all), modeltest::dump(EntitySelectorProxyModel(&tree.model, false)));
    // The very same node is back in the list, not a new one with the same content.
    QCOMPARE(all->item(all->indexOfEntity(tree.bela)), bela.data());

    // Paused, the proxy does not see the removal itself. The restart then finds Bela gone from the
    // source and drops her node in a rebuild.
    all->stopListeningForModelChanges();
    tree.model.removeEntity(tree.bela);
    all->startListeningForModelChanges();
    QVERIFY(!all->indexOfEntity(tree.bela).isValid());
    // Delivers pending deferred deletes and nothing else. Bela's node survives it, so it was not
    // given to deleteLater(); the general event processing below is what frees it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(bela);
    QCoreApplication::processEvents();
    QVERIFY(!bela);

    // Dropped again and the proxy destroyed before the event loop runs.
    filter.hidden = {tree.cecil.get()};
    tree.model.invalidateFilterRecursive();
    QVERIFY(!all->indexOfEntity(tree.cecil).isValid());
    // The nodes must go with the proxy at once, without help from the event loop.
    all.reset();
    QVERIFY(!cecil);
    // Runs whatever is still posted after the proxy is gone, so a leftover cleanup that reached
    // for it would show here.
    QCoreApplication::processEvents();
}

// The source drops a hidden row without telling its views: the mirror of
// every row must not bring it back once the filter lets it through.
void EntitySelectorProxyModelTest::aRowRemovedWhileHiddenStaysGone()
{
    Tree tree;
    HidingFilter filter;
    tree.model.addEntityFilter(&filter, EntityModel::Manual);
    EntitySelectorProxyModel all(&tree.model, false);
    // The order of the steps is the point: hide Bela, remove her while she is hidden, then lift
    // the filter. Her node may still be kept for a return at that time, so the last rebuild has to
    // ask the source whether she exists.
    filter.hidden = {tree.bela.get()};
    tree.model.invalidateFilterRecursive();
    tree.model.removeEntity(tree.bela);
    filter.hidden.clear();
    tree.model.invalidateFilterRecursive();
    QVERIFY(!all.indexOfEntity(tree.bela).isValid());
    QCOMPARE(modeltest::dump(all), modeltest::dump(EntitySelectorProxyModel(&tree.model, false)));
}

QTEST_MAIN(EntitySelectorProxyModelTest)
#include "tst_EntitySelectorProxyModel.moc"
