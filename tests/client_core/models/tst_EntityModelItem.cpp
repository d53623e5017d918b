/*
 * Tests the tree node that keeps its children ordered and filtered, whether they arrive by single
 * insert, single append or batch append. A helper tree holds a root node together with the current
 * column, order and orderer, and hands those settings to the children it makes. Short descriptions
 * become nodes, and the shown rows are read back as names. The expected order comes from written
 * lists, from a second tree filled one child at a time, or from a stable sort with QCollator.
 * Sorting is changed through setSorting(), so that root and later children keep the same settings.
 */
#include "ModelTestSupport.h"

#include "models/EntityModelItem.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

using namespace sarvik;
using client::core::EntityModelItem;
using modeltest::NameColumn;

namespace {

// A parent node with its own column; children are described as "E:name"
// (entity), "R:name" (removed entity) or "A:name" (aux row).
class Tree
{
public:
    Tree(EntityModelItem::Orderer orderer = {}) : orderer(std::move(orderer)) {}

    // Makes a child that is not yet attached to root; the caller inserts or appends it. Entities
    // and aux rows draw from the same counter, so ids rise in the order of creation, starting at
    // 1.
    EntityModelItem* node(const QString& description)
    {
        // Skips the kind letter and the colon: "R:a" gives "a".
        const QString name = description.mid(2);
        if (description.startsWith(QLatin1String("A:")))
            return new EntityModelItem(&owner, {name}, ++lastId, column, order, orderer);
        auto entity = modeltest::user(++lastId, name);
        entity->setRemoved(description.startsWith(QLatin1String("R:")));
        return new EntityModelItem(&owner, std::shared_ptr<db::Entity>(entity), column, order, orderer);
    }

    // Stores the settings for the children that node() makes later and sorts root by them at once,
    // so the two do not drift apart.
    void setSorting(NameColumn* sortColumn, Qt::SortOrder sortOrder)
    {
        column = sortColumn;
        order = sortOrder;
        root.sort(column, order, orderer);
    }

    // An aux row has no entity to take a name from, so its first text stands in. The orderer in
    // ordererComesFirst() relies on this too, as it is given both kinds.
    static QString text(EntityModelItem* item)
    {
        return item->isEntity() ? modeltest::nameOf(item->entity()) : item->auxName(0);
    }

    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < root.rowCount(); ++row)
            names << text(root.child(row));
        return names;
    }

    // The full list in order: sorting without a column shows it.
    QStringList full()
    {
        root.sort(nullptr, Qt::AscendingOrder, {});
        // Taken before the next sort, which brings back the tree's own settings and with them the
        // shown order.
        const QStringList names = shown();
        root.sort(column, order, orderer);
        return names;
    }

    QObject owner;
    NameColumn text_{QStringLiteral("Name")};
    // Compares digits by their value, so 9 comes before 10; in the plain text column 10 comes
    // before 2.
    NameColumn numeric{QStringLiteral("Number"), true};
    NameColumn* column = nullptr;
    Qt::SortOrder order = Qt::AscendingOrder;
    EntityModelItem::Orderer orderer;
    // Built with a null entity and no column. It is declared after owner and the columns, so it is
    // destroyed before them and its pointers stay valid for its whole life.
    EntityModelItem root{&owner, std::shared_ptr<db::Entity>(), nullptr, Qt::AscendingOrder, {}};
    int lastId = 0;
};

} // namespace

class EntityModelItemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row. sortWithCachedKeysMatchesTheCollator() changes the default locale
    // of the whole process, so without this reset later tests would sort by whatever locale it set
    // last.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void childOrder_data();
    void childOrder();
    void ordererComesFirst();
    void batchAppendKeepsTheFullOrderOfSingleAppends_data();
    void batchAppendKeepsTheFullOrderOfSingleAppends();
    void sortWithCachedKeysMatchesTheCollator_data();
    void sortWithCachedKeysMatchesTheCollator();
    void filteringAndDetaching();
};

void EntityModelItemTest::childOrder_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("oneByOne");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QStringList>("expected");

    // Descending order turns the kinds round as well as the names: y z a b becomes b a z y.
    const QStringList mixed{"E:b", "A:z", "E:a", "A:y"};
    // Removal is not turned round by the order: "a" stays last in both directions, though by name
    // it would come first when ascending.
    const QStringList removed{"R:a", "E:c", "E:b"};
    const QStringList numbers{"E:10", "E:9", "E:2"};
    const QStringList cases{"E:b", "E:A", "E:c", "E:a2"};
    // Each case runs through both ways of filling the tree, and both have to end in the same
    // order. The mode is part of the row name to keep the names distinct.
    for (const bool oneByOne : {true, false}) {
        const char* mode = oneByOne ? "inserted" : "appended and sorted";
        QTest::addRow("aux rows first ascending, %s", mode)
            << "text" << int(Qt::AscendingOrder) << oneByOne << mixed << QStringList{"y", "z", "a", "b"};
        QTest::addRow("entity rows first descending, %s", mode)
            << "text" << int(Qt::DescendingOrder) << oneByOne << mixed << QStringList{"b", "a", "z", "y"};
        QTest::addRow("removed last ascending, %s", mode)
            << "text" << int(Qt::AscendingOrder) << oneByOne << removed << QStringList{"b", "c", "a"};
        QTest::addRow("removed last descending, %s", mode)
            << "text" << int(Qt::DescendingOrder) << oneByOne << removed << QStringList{"c", "b", "a"};
        QTest::addRow("numeric column, %s", mode)
            << "numeric" << int(Qt::AscendingOrder) << oneByOne << numbers << QStringList{"2", "9", "10"};
        QTest::addRow("text column, %s", mode)
            << "text" << int(Qt::AscendingOrder) << oneByOne << numbers << QStringList{"10", "2", "9"};
        QTest::addRow("case-insensitive, %s", mode)
            << "text" << int(Qt::AscendingOrder) << oneByOne << cases << QStringList{"A", "a2", "b", "c"};
        QTest::addRow("no column: newest entity first, %s", mode)
            << "none" << int(Qt::AscendingOrder) << oneByOne << QStringList{"E:a", "A:x", "E:b", "E:c"}
            << QStringList{"x", "c", "b", "a"};
    }
}

void EntityModelItemTest::childOrder()
{
    QFETCH(QString, column);
    QFETCH(int, order);
    QFETCH(bool, oneByOne);
    QFETCH(QStringList, children);
    QFETCH(QStringList, expected);

    // Sorting is set before the first node is made, since node() passes on the column and order
    // current at that moment.
    Tree tree;
    tree.setSorting(column == "text"          ? &tree.text_
                        : column == "numeric" ? &tree.numeric
                                              : nullptr,
                    Qt::SortOrder(order));
    QList<EntityModelItem*> nodes;
    for (const QString& child : children)
        nodes << tree.node(child);
    if (oneByOne) {
        // The position is asked for anew before each insert, as it depends on the children already
        // in place.
        for (EntityModelItem* node : nodes)
            tree.root.insertRow(node, tree.root.insertPosition(node));
    } else {
        tree.root.appendRows(nodes);
        // The empty orderer matches the tree, which was built without one.
        tree.root.sort(tree.column, tree.order, {});
    }
    QCOMPARE(tree.shown(), expected);
    // Each node must report the place where its parent holds it. Inserts in the middle and sorting
    // both move nodes, so this would show a row number left behind.
    for (int row = 0; row < nodes.size(); ++row)
        QCOMPARE(tree.root.child(row)->row(), row);
}

void EntityModelItemTest::ordererComesFirst()
{
    // Rows named "pinned" first whatever the order; ties fall back to the
    // kind and the column. Equal keys keep their insertion order.
    const auto pinnedFirst = [](EntityModelItem* a, EntityModelItem* b) {
        const bool pa = Tree::text(a) == "pinned", pb = Tree::text(b) == "pinned";
        // Zero means no preference and leaves the pair to the next rule; a negative result puts a
        // before b in ascending order.
        return pa == pb ? 0 : pa ? -1 : 1;
    };
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        Tree tree(pinnedFirst);
        tree.setSorting(&tree.text_, order);
        QList<EntityModelItem*> same;
        for (const QString child : {"E:b", "E:pinned", "E:same", "A:a", "E:same", "E:same"}) {
            EntityModelItem* node = tree.node(child);
            tree.root.insertRow(node, tree.root.insertPosition(node));
            if (child == "E:same")
                same << node;
        }
        // The order applies to the orderer's answer as well: "pinned" leads when ascending and
        // ends last when descending. The aux row "a" likewise moves from before "b" to after it.
        const QStringList expected = order == Qt::AscendingOrder
            ? QStringList{"pinned", "a", "b", "same", "same", "same"}
            : QStringList{"same", "same", "same", "b", "a", "pinned"};
        QCOMPARE(tree.shown(), expected);
        // Holds in descending order too, so insertPosition() has to answer the place behind equal
        // keys. A place in front of them would put same[2] first.
        QVERIFY(same[0]->row() < same[1]->row() && same[1]->row() < same[2]->row());
    }
}

void EntityModelItemTest::batchAppendKeepsTheFullOrderOfSingleAppends_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("resortedBefore");

    for (const char* column : {"text", "numeric", "none"}) {
        // The numbers are the values of Qt::AscendingOrder and Qt::DescendingOrder; the test casts
        // them back and uses 1 - order for the opposite direction.
        for (const int order : {0, 1}) {
            QTest::addRow("%s %s", column, order ? "descending" : "ascending") << column << order << false;
            QTest::addRow("%s %s, resorted by another column", column, order ? "descending" : "ascending")
                << column << order << true;
        }
    }
}

void EntityModelItemTest::batchAppendKeepsTheFullOrderOfSingleAppends()
{
    QFETCH(QString, column);
    QFETCH(int, order);
    QFETCH(bool, resortedBefore);

    // Many equal keys, aux rows and removed entities, so that every rule
    // and the order among equals matter.
    QRandomGenerator random(42);
    // The generator has a fixed seed, so a failure comes back on the next run. There are 12
    // possible names for 140 children, which makes many duplicates certain.
    const auto description = [&random] {
        const char kinds[] = {'E', 'E', 'E', 'R', 'A'};
        return QStringLiteral("%1:%2").arg(QChar(kinds[random.bounded(5)])).arg(random.bounded(12));
    };
    // The descriptions are drawn once and then used for both trees, so that the trees differ just
    // in how the batch is added.
    QStringList first, batch;
    for (int i = 0; i < 60; ++i)
        first << description();
    for (int i = 0; i < 80; ++i)
        batch << description();

    Tree single, batched;
    for (Tree* tree : {&single, &batched}) {
        // Each tree has columns of its own, so the wanted one is looked up per tree and a pointer
        // is not carried over to the other.
        NameColumn* wanted = column == "text" ? &tree->text_ : column == "numeric" ? &tree->numeric : nullptr;
        // Resorted: the children came in under other settings, so that the
        // full list is out of the current order.
        if (resortedBefore)
            tree->setSorting(wanted == &tree->text_ ? nullptr : &tree->text_, Qt::SortOrder(1 - order));
        else
            tree->setSorting(wanted, Qt::SortOrder(order));
        for (const QString& child : first)
            tree->root.appendRow(tree->node(child));
        // Changes nothing in the plain case. In the resorted case the first 60 children came in
        // under another column and the opposite direction, and the wanted sorting starts here,
        // before the batch.
        tree->setSorting(wanted, Qt::SortOrder(order));
    }
    for (const QString& child : batch)
        single.root.appendRow(single.node(child));
    // All batch nodes are made before the append. They still get the ids 61 to 140 in the same
    // order as in the single tree, so ids cannot cause a difference.
    QList<EntityModelItem*> nodes;
    for (const QString& child : batch)
        nodes << batched.node(child);
    batched.root.appendRows(nodes);

    QCOMPARE(batched.shown(), single.shown());
    // The shown rows could match while the stored order of the children differs; that would come
    // to light at a later sort without a column.
    QCOMPARE(batched.full(), single.full());
}

void EntityModelItemTest::sortWithCachedKeysMatchesTheCollator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<int>("order");
    for (const char* locale : {"en_US", "hu_HU", "C"}) {
        QTest::addRow("%s text ascending", locale) << locale << false << 0;
        QTest::addRow("%s text descending", locale) << locale << false << 1;
        QTest::addRow("%s numeric ascending", locale) << locale << true << 0;
        QTest::addRow("%s numeric descending", locale) << locale << true << 1;
    }
}

void EntityModelItemTest::sortWithCachedKeysMatchesTheCollator()
{
    QFETCH(QString, locale);
    QFETCH(bool, numeric);
    QFETCH(int, order);

    // Has to come before the collator is built: a default constructed QCollator takes the default
    // locale at that moment.
    QLocale::setDefault(QLocale(locale));
    // Mixes case pairs, accented letters, digit groups with and without a leading zero, space and
    // hyphen. "cs" is a letter of its own in Hungarian, sorted after "c", so the locale makes a
    // difference.
    const QStringList pieces{"a", "A", "á", "b", "B", "c",  "cs", "CS", "s", "é", "e",
                             "ő", "Ö", "z", "1", "2", "10", "09", " ",  "-", "ł", "Ł"};
    QRandomGenerator random(7);
    Tree tree;
    tree.setSorting(numeric ? &tree.numeric : &tree.text_, Qt::SortOrder(order));
    QStringList names;
    for (int i = 0; i < 400; ++i) {
        QString name;
        // Joins one to four pieces. Names such as "a" and "A" compare equal without case, so the
        // order among equals matters in the comparison below.
        for (int n = 1 + random.bounded(4); n > 0; --n)
            name += pieces.at(random.bounded(pieces.size()));
        names << name;
        tree.root.appendRow(tree.node("E:" + name));
    }
    tree.root.sort(tree.column, tree.order, {});

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(numeric);
    // Descending swaps the arguments instead of reversing the list, so equal names stay in
    // insertion order, as they do in the tree. A reversed list would turn them round and never
    // match.
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return order == Qt::AscendingOrder ? collator.compare(a, b) < 0 : collator.compare(b, a) < 0;
    });
    QCOMPARE(tree.shown(), names);

    // A level found in order is kept as it is; one pair out of order near
    // its end is still found and put right.
    tree.root.sort(tree.column, tree.order, {});
    QCOMPARE(tree.shown(), names);
    int swapped = names.size() - 1;
    // Walks back past pairs that compare equal. Swapping such a pair would still leave a sorted
    // list, the stable sort would keep it swapped, and the final comparison would fail. Stopping
    // at 1 keeps swapped - 1 a valid position.
    while (swapped > 1 && collator.compare(names.at(swapped - 1), names.at(swapped)) == 0)
        --swapped;
    QStringList nearly = names;
    nearly.swapItemsAt(swapped - 1, swapped);
    Tree again;
    again.setSorting(numeric ? &again.numeric : &again.text_, Qt::SortOrder(order));
    for (const QString& name : qAsConst(nearly))
        again.root.appendRow(again.node("E:" + name));
    again.root.sort(again.column, again.order, {});
    QCOMPARE(again.shown(), names);
}

void EntityModelItemTest::filteringAndDetaching()
{
    Tree tree;
    tree.setSorting(&tree.text_, Qt::AscendingOrder);
    modeltest::TextFilter filter;
    filter.setText("x");
    QList<EntityModelItem*> nodes;
    for (const QString child : {"E:ax", "E:b", "A:cx", "E:dx", "E:e"})
        nodes << tree.node(child);
    tree.root.appendRows(nodes);

    tree.root.filter({&filter});
    // This filter hides the entities whose name holds the text: "ax" and "dx" go. The aux row "cx"
    // stays although it has an x in its name.
    QCOMPARE(tree.shown(), (QStringList{"cx", "b", "e"}));
    // Hidden children still count here. A hidden node answers row -1, while shown ones are
    // numbered without gaps, so "e" is at row 2.
    QCOMPARE(tree.root.unfilteredRowCount(), 5);
    QCOMPARE(nodes[0]->row(), -1);
    QCOMPARE(nodes[4]->row(), 2);
    QCOMPARE(tree.root.row(), 0);
    // Three rows are shown, so 3 is the first row past the end and gives null, though five
    // children exist.
    QCOMPARE(tree.root.child(3), nullptr);

    // Appended after filtering: shown until the next filtering.
    EntityModelItem* late = tree.node("E:fx");
    tree.root.appendRow(late);
    QCOMPARE(tree.shown().last(), QString("fx"));
    tree.root.filter({&filter});
    QCOMPARE(late->row(), -1);

    // The clear operations reach hidden children too; removing past the end does nothing.
    tree.root.clearEntity(nodes[0]->entity());
    tree.root.clearAuxItem(nodes[2]->auxData());
    tree.root.removeRow(7);
    tree.root.removeRows(5, 3);
    // Six children less the cleared "ax" and "cx". The two removals start past the end and take
    // nothing away.
    QCOMPARE(tree.root.unfilteredRowCount(), 4);
    // The cleared nodes are still read here and below, so clearing detaches a node without
    // deleting it on the spot.
    QCOMPARE(nodes[0]->parent(), nullptr);
    QCOMPARE(nodes[2]->parent(), nullptr);
    tree.root.filter({});
    QCOMPARE(tree.shown(), (QStringList{"b", "dx", "e", "fx"}));

    // Aux names and ids.
    QCOMPARE(nodes[2]->auxName(3), QString("cx"));
    QCOMPARE(nodes[1]->auxName(0), QString());
    // The mark for no aux id. -1 could not serve for this, as the drag tests use it as the id of a
    // real aux row.
    QCOMPARE(nodes[1]->auxData(), INT_MIN);
}

QTEST_GUILESS_MAIN(EntityModelItemTest)
#include "tst_EntityModelItem.moc"
