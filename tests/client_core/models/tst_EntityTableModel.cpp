// The entity table: it follows an entity manager behind a sorting proxy,
// caches cells, edits through its delegate and removes rows by their entities.
#include "ModelTestSupport.h"

#include "entitymanager/EntityManager.h"
#include "models/CustomRoles.h"
#include "models/EntityTableModel.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/User.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace sarvik;
using client::EntityTableColumn;
using client::EntityTableModel;
using modeltest::nameOf;

namespace {

using Row = client::AbstractEntityModel::InnerStructure;

// Pairs a function answering per role with the header text. The sorter role returns the name too,
// which is what the sorting proxy below reads.
EntityTableColumn nameColumn()
{
    return {[](const Row& row, int role) -> QVariant {
                if (role == Qt::DisplayRole || role == client::SorterRole)
                    return nameOf(row.entity);
                return {};
            },
            QStringLiteral("Name")};
}

// Answers no sorter role, so a proxy that sorts by that role finds no key in this column. The
// entity is used without a null check, so the column suits rows that hold one.
EntityTableColumn idColumn()
{
    return {[](const Row& row, int role) -> QVariant {
                return role == Qt::DisplayRole ? QVariant(row.entity->getId()) : QVariant();
            },
            QStringLiteral("Id")};
}

// Each call gives a fresh manager, so no entities carry over from one test or data row to the
// next.
std::shared_ptr<client::EntityManager> makeManager()
{
    auto manager = std::make_shared<client::EntityManager>(std::make_shared<client::EntityManager>());
    manager->setAsOwnerOfEntities(true);
    return manager;
}

// What a table shows, one "id|name" line per row, in row order.
QStringList shown(const QAbstractItemModel& model)
{
    // Relies on the name being column 0 and the id column 1. With a name column alone the part
    // before the bar is empty, which does no harm where just the number of lines is compared.
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row)
        lines << model.index(row, 1).data().toString() + QLatin1Char('|') + model.index(row, 0).data().toString();
    return lines;
}

// Used where two tables must hold the same rows but may list them in a different order.
QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

// What a test step may do to the manager. Nothing here touches a table, so whatever a table shows
// afterwards it learned from the manager.
struct Changes
{
    std::shared_ptr<client::EntityManager> manager;

    std::shared_ptr<db::User> find(int id) const { return manager->getById<db::User>(id); }
    void add(int id, const QString& name) { manager->add(int(db::EntityType::User), modeltest::user(id, name)); }
    // The result of find() is used unchecked, so a step has to name an id that the manager holds
    // at that point.
    void rename(int id, const QString& name) { find(id)->setDisplayName(name); }
    void remove(int id) { manager->remove(int(db::EntityType::User), find(id)); }
    void persist(int temporaryId, int id)
    {
        // The data set is taken while the entity still has its temporary id. Then the id changes
        // and the handlers get the old and new id as a pair, such as -7 and 40. A later step finds
        // the entity under 40, so the manager has to know it by the new id from here on.
        const auto dataSet = manager->getDataSetForPersist();
        find(temporaryId)->setId(id);
        dataSet->invokePersistedHandlers({{db::EntityType::User, {{temporaryId, id}}}});
    }
};

using Step = std::function<void(Changes&)>;
using Steps = QList<Step>;

} // namespace

// Lets QTest store the steps in a data column and QFETCH read them. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace, at global scope.
Q_DECLARE_METATYPE(Steps)

class EntityTableModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheManagerBehindAProxy_data();
    void followsTheManagerBehindAProxy();
    void rolesAndCache();
    void dependentsRefreshPastEntitiesNotHeld();
    void editsGoThroughTheDelegate();
    void removeRowsByIndexes_data();
    void removeRowsByIndexes();
    void removeRowsByRange_data();
    void removeRowsByRange();
};

void EntityTableModelTest::followsTheManagerBehindAProxy_data()
{
    QTest::addColumn<Steps>("steps");
    // These helpers just build steps. They capture their arguments by value, since the steps run
    // later, in the test function, when this function has returned.
    const auto add = [](int id, const char* name) -> Step { return [=](Changes& c) { c.add(id, name); }; };
    const auto rename = [](int id, const char* name) -> Step { return [=](Changes& c) { c.rename(id, name); }; };
    const auto remove = [](int id) -> Step { return [=](Changes& c) { c.remove(id); }; };
    const auto persist = [](int from, int to) -> Step { return [=](Changes& c) { c.persist(from, to); }; };
    // Wraps several changes into one step. The tables are compared after the whole step, so what
    // they show between the two signals is not checked.
    const auto mass = [](Steps inner) -> Step {
        return [=](Changes& c) {
            // The manager's own brackets, as its loads and copies send them.
            Q_EMIT c.manager->massChangeStart();
            for (const auto& step : inner)
                step(c);
            Q_EMIT c.manager->massChangeEnd();
        };
    };
    // Two users share the name Anna; the id in each shown line tells them apart.
    QTest::newRow("adds") << Steps{add(1, "Cecil"), add(2, "Anna"), add(3, "Bela"), add(4, "Anna")};
    // The last step sets a name the user already has, and the table must stay correct whether or
    // not that is reported as a change.
    QTest::newRow("updates") << Steps{add(1, "Cecil"), add(2, "Anna"), rename(2, "Zoe"), rename(1, "Aaron"),
                                      rename(1, "Aaron")};
    // Takes away the last added, then the first, then the one left, so that the final add meets an
    // empty table.
    QTest::newRow("removals") << Steps{add(1, "Cecil"), add(2, "Anna"), add(3, "Bela"), remove(3),
                                       remove(1),       remove(2),      add(5, "Dora")};
    QTest::newRow("persist") << Steps{add(1, "Cecil"), add(-7, "New"), persist(-7, 40), rename(40, "Newer")};
    // User 2 is added and removed inside the same bracket. Afterwards the table must show Abe and
    // Bela, and then take Fred as an ordinary add.
    QTest::newRow("mass change") << Steps{
        add(1, "Cecil"), mass({add(2, "Anna"), add(3, "Bela"), rename(1, "Abe"), remove(2)}), add(6, "Fred")};
    QTest::newRow("empty mass change") << Steps{add(1, "Cecil"), mass({}), remove(1)};
    // The bracket ends with no rows left, and the next add has to work from there.
    QTest::newRow("mass removal of everything")
        << Steps{add(1, "Cecil"), add(2, "Anna"), mass({remove(1), remove(2)}), add(3, "Bela")};
}

void EntityTableModelTest::followsTheManagerBehindAProxy()
{
    QFETCH(Steps, steps);
    // Declared before the models, so the manager outlives the table that listens to it.
    Changes changes{makeManager()};
    EntityTableModel model(changes.manager, true);
    model.addColumns({nameColumn(), idColumn()}, QStringLiteral("ColumnDelegate: Test"));
    QSortFilterProxyModel proxy;
    proxy.setSortRole(client::SorterRole);
    proxy.setDynamicSortFilter(true);
    proxy.setSourceModel(&model);
    // Without a sort column the proxy keeps the source order, and dynamic sorting has nothing to
    // act on.
    proxy.sort(0);
    // The testers follow the model signals from their construction, so they must exist before the
    // first step. They report a broken signal sequence or index as a test failure, also in the
    // middle of a step.
    QAbstractItemModelTester sourceTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);

    for (int step = 0; step < steps.size(); ++step) {
        steps.at(step)(changes);
        // The reference table is made anew after each step. The cast picks the constructor for a
        // plain service; such a table does not follow the manager and is filled by hand with what
        // the manager holds now.
        EntityTableModel rebuilt(std::static_pointer_cast<common::IEntityService>(changes.manager), false);
        rebuilt.addColumns({nameColumn(), idColumn()}, QStringLiteral("ColumnDelegate: Test"));
        for (const auto& user : changes.manager->getAll<db::User>())
            rebuilt.addNonTypedEntity(user, false);
        // Sorted, because the rebuilt table gets its rows in the order of getAll(), while the
        // followed one got them in the order of the steps.
        const QStringList expected = sorted(shown(rebuilt));
        QCOMPARE(sorted(shown(model)), expected);
        QCOMPARE(sorted(shown(proxy)), expected);
        // The proxy keeps its order by name.
        QStringList names;
        for (int row = 0; row < proxy.rowCount(); ++row)
            names << proxy.index(row, 0).data(client::SorterRole).toString();
        QStringList ordered = names;
        // Plain QString order is also the proxy's default comparison, case-sensitive and not
        // locale aware. A proxy set up otherwise would need another reference here.
        std::stable_sort(ordered.begin(), ordered.end());
        QCOMPARE(names, ordered);
    }
}

void EntityTableModelTest::rolesAndCache()
{
    auto manager = makeManager();
    EntityTableModel model(manager, true);
    int calls = 0;
    QString suffix = QStringLiteral(" (first)");
    // Captures calls and suffix by reference: the counter shows when the model asks the column,
    // and a changed suffix shows whether a text is fresh or cached.
    const EntityTableColumn counted{[&](const Row& row, int role) -> QVariant {
                                        ++calls;
                                        switch (role) {
                                        case Qt::DisplayRole:
                                            return QString(nameOf(row.entity) + suffix);
                                        case Qt::ToolTipRole:
                                            return QStringLiteral("from the column");
                                        case client::EntityIdRole:
                                            return 700;
                                        case client::EntityTypeRole:
                                            return 701;
                                        case client::SorterRole:
                                            return QStringLiteral("key");
                                        default:
                                            return {};
                                        }
                                    },
                                    QStringLiteral("Name")};
    // Returns the role it is asked for, so the checks below can tell that the model passed the
    // request on, and with which role.
    const EntityTableColumn filter{[](const Row&, int role) { return QVariant(role); }, QStringLiteral("filter")};
    model.addColumns({counted, idColumn()}, QStringLiteral("ColumnDelegate: Test"));
    // Filters belong to columns by position. One filter for two columns leaves the second column
    // without any.
    model.addFilters({filter});
    model.addRoleDelegate(Qt::ToolTipRole, [](const QModelIndex&, const Row&) { return QVariant("from the model"); });
    manager->add(int(db::EntityType::User), modeltest::user(12, QStringLiteral("Anna")));

    const QModelIndex cell = model.index(0, 0);
    // Adding the row already asked the column for six roles. The id column does not count its
    // calls, so the number stands for one cell.
    QCOMPARE(calls, 6);
    // No entity changed, so the cell must keep the old suffix and the counter must stay at 6:
    // reading a cached role does not go back to the column.
    suffix = QStringLiteral(" (second)");
    QCOMPARE(cell.data().toString(), QStringLiteral("Anna (first)"));
    QCOMPARE(calls, 6);
    // The tool tip is no cached role: the model's own delegates answer it.
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("from the model"));
    // The model answers these two roles from the entity itself, so 12 wins over the 700 of the
    // column. The column's own answers are reached through the two column roles.
    QCOMPARE(cell.data(client::EntityIdRole), QVariant(12));
    QCOMPARE(cell.data(client::EntityTypeRole), QVariant(int(db::EntityType::User)));
    QCOMPARE(cell.data(client::ColumnEntityIdRole), QVariant(700));
    QCOMPARE(cell.data(client::ColumnEntityTypeRole), QVariant(701));
    QCOMPARE(cell.data(client::SorterRole), QVariant("key"));
    // Both roles go to the filter function, which hands back the role number.
    QCOMPARE(cell.data(client::FilterRole), QVariant(int(client::FilterRole)));
    QCOMPARE(cell.data(client::EntityKeyRole), QVariant(int(client::EntityKeyRole)));
    // The second column has no filter function.
    QVERIFY(!model.index(0, 1).data(client::FilterRole).isValid());

    // An update caches the row again before views hear of it.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QString seen;
    // Reads the cell while the signal is being sent. If the model announced the change before
    // caching, this would still see "Anna (first)".
    connect(&model, &QAbstractItemModel::dataChanged, this, [&] { seen = model.index(0, 0).data().toString(); });
    manager->getById<db::User>(12)->setDisplayName(QStringLiteral("Anne"));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(seen, QStringLiteral("Anne (second)"));

    // Columns added to a shown table are announced to a proxy in front.
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The proxy keeps its own column mapping, so the count of 3 proves that the insertion was
    // signalled and not just made.
    model.addColumns({idColumn()}, QStringLiteral("ColumnDelegate: Test"));
    QCOMPARE(proxy.columnCount(), 3);
    QCOMPARE(proxy.index(0, 2).data().toString(), QStringLiteral("12"));
    model.addColumns({}, QStringLiteral("ColumnDelegate: Test"));
    QCOMPARE(proxy.columnCount(), 3);

    // Outside the rows and columns nothing answers.
    QVERIFY(!model.index(0, 3).data().isValid());
    // The table has one row and three columns, so row 1 and column 3 are the first ones outside.
    QVERIFY(!model.index(1, 0).data().isValid());
    QVERIFY(!model.index(-1, 0).data(client::EntityIdRole).isValid());
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, client::SorterRole).isValid());
}

// A change refreshes the rows of the entities that depend on it, even when
// some of those are not in the table.
void EntityTableModelTest::dependentsRefreshPastEntitiesNotHeld()
{
    auto manager = makeManager();
    EntityTableModel model(manager, true);
    // Captured by reference and changed later, so the text of a cell tells whether its row was
    // cached again.
    QString label = QStringLiteral("old");
    const EntityTableColumn labelled{[&](const Row& row, int role) -> QVariant {
                                         return role == Qt::DisplayRole ? QVariant(QString(nameOf(row.entity) + label))
                                                                        : QVariant();
                                     },
                                     QStringLiteral("Name")};
    model.addColumns({labelled}, QStringLiteral("ColumnDelegate: Test"));
    const auto changed = modeltest::user(1, QStringLiteral("Anna"));
    const auto dependent = modeltest::user(2, QStringLiteral("Bela"));
    manager->add(int(db::EntityType::User), changed);
    manager->add(int(db::EntityType::User), dependent);
    // Many dependents that the table does not hold, so that some of them come
    // before the held one in any order of the set.
    QSet<std::shared_ptr<db::Entity>> dependents{dependent};
    // These 30 users are never given to the manager, so the table has no row for them.
    for (int id = 100; id < 130; ++id)
        dependents.insert(modeltest::user(id, QStringLiteral("Elsewhere")));
    // Gives dependents for the renamed user alone and an empty set for others, so refreshing a
    // dependent does not lead on to further entities.
    model.setEntityUpdateDependencies([&](const std::shared_ptr<db::Entity>& entity) {
        return entity == changed ? dependents : QSet<std::shared_ptr<db::Entity>>();
    });
    // Must change before the rename, since it is the rename that makes the table cache again.
    label = QStringLiteral("new");
    changed->setDisplayName(QStringLiteral("Anne"));
    // The refresh must not add rows for dependents that were not in the table.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(model.findEntity(int(db::EntityType::User), 1).row(), 0).data().toString(),
             QStringLiteral("Annenew"));
    // Bela herself did not change; just the label shows the refresh. A loop that stopped at the
    // first dependent without a row could leave "Belaold" here.
    QCOMPARE(model.index(model.findEntity(int(db::EntityType::User), 2).row(), 0).data().toString(),
             QStringLiteral("Belanew"));
}

void EntityTableModelTest::editsGoThroughTheDelegate()
{
    auto manager = makeManager();
    EntityTableModel model(manager, false);
    model.addColumns({nameColumn()}, QStringLiteral("ColumnDelegate: Test"));
    manager->add(int(db::EntityType::User), modeltest::user(3, QStringLiteral("Anna")));
    const QModelIndex cell = model.index(0, 0);
    // With no delegate set there is nothing to write the value, so the edit is refused.
    QVERIFY(!model.setData(cell, QStringLiteral("Bob")));

    std::shared_ptr<common::IEntityService> seenService;
    // The model writes nothing itself: the delegate changes the entity and its result becomes that
    // of setData().
    model.setDataManipulationDelegate(
        [&](std::shared_ptr<common::IEntityService> service, const QModelIndex& index, const QVariant& value, int) {
            seenService = service;
            const auto user = std::static_pointer_cast<db::User>(model.getEntity(index));
            if (user->getDisplayName() == value.toString())
                return false;
            user->setDisplayName(value.toString());
            return true;
        });
    QVERIFY(model.setData(cell, QStringLiteral("Bob")));
    // The cast brings the manager to the same base type, so that equal addresses mean the same
    // object.
    QCOMPARE(seenService.get(), static_cast<common::IEntityService*>(manager.get()));
    // The new name is already visible when setData() returns.
    QCOMPARE(cell.data().toString(), QStringLiteral("Bob"));
    // Nothing changed: false.
    QVERIFY(!model.setData(cell, QStringLiteral("Bob")));
    // The table has one column, so this index lies outside and the edit must not reach the user in
    // row 0.
    QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("Carl")));
    QCOMPARE(cell.data().toString(), QStringLiteral("Bob"));
}

void EntityTableModelTest::removeRowsByIndexes_data()
{
    QTest::addColumn<bool>("followManager");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("left");
    // Rows in order: Anna, Bela, Cecil, Dora.
    for (const bool follow : {true, false}) {
        const QByteArray mode = follow ? "manager: " : "service: ";
        QTest::newRow(QByteArray(mode + "first two").constData())
            << follow << QList<int>{0, 1} << QString() << 2 << QStringList{"Cecil", "Dora"};
        // The rows must be turned into entities before the first removal. Taken one by one,
        // removing 3 and 0 would leave Bela and Cecil, and row 2 would no longer exist.
        QTest::newRow(QByteArray(mode + "out of order").constData())
            << follow << QList<int>{3, 0, 2} << QString() << 3 << QStringList{"Bela"};
        // A refused row stays and is not counted, and the rows after it are still handled.
        QTest::newRow(QByteArray(mode + "predicate refuses the first").constData())
            << follow << QList<int>{0, 1} << "Anna" << 1 << QStringList{"Anna", "Cecil", "Dora"};
        // Row 9 gives an invalid index, which is skipped; it neither counts nor stops the removal
        // of Bela.
        QTest::newRow(QByteArray(mode + "row past the end").constData())
            << follow << QList<int>{1, 9} << QString() << 1 << QStringList{"Anna", "Cecil", "Dora"};
    }
}

void EntityTableModelTest::removeRowsByIndexes()
{
    QFETCH(bool, followManager);
    QFETCH(QList<int>, rows);
    QFETCH(QString, refused);
    QFETCH(int, removed);
    QFETCH(QStringList, left);
    auto manager = makeManager();
    std::unique_ptr<EntityTableModel> model;
    // A table made from the manager fills itself from the manager's signals. One made from the
    // plain service does not, which is why the loop below adds the users by hand.
    if (followManager)
        model = std::make_unique<EntityTableModel>(manager, false);
    else
        model = std::make_unique<EntityTableModel>(std::static_pointer_cast<common::IEntityService>(manager), false);
    model->addColumns({nameColumn()}, QStringLiteral("ColumnDelegate: Test"));
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    int id = 0;
    // Added out of order, so that the row numbers in the data mean something just because the
    // table orders its rows by name.
    for (const char* name : {"Dora", "Bela", "Anna", "Cecil"}) {
        const auto user = modeltest::user(++id, name);
        manager->add(int(db::EntityType::User), user);
        if (!followManager)
            model->addNonTypedEntity(user, true);
    }
    QCOMPARE(shown(*model).size(), 4);
    QList<QModelIndex> indexes;
    for (int row : rows)
        indexes << model->index(row, 0);
    // True lets the row go, false keeps it.
    const auto predicate = [&](const std::shared_ptr<db::Entity>& entity) { return nameOf(entity) != refused; };
    QCOMPARE(model->removeRows(indexes, predicate), removed);

    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    QCOMPARE(names, left);
    // The entities must be gone from the manager as well, in both modes: the table removes them
    // through the service instead of merely dropping its rows.
    QCOMPARE(manager->getAll<db::User>().size(), left.size());
}

void EntityTableModelTest::removeRowsByRange_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("left");
    const QStringList all{"A", "B", "C", "D", "E"};
    QTest::newRow("tail") << 2 << 3 << true << QStringList{"A", "B"};
    QTest::newRow("middle") << 1 << 2 << true << QStringList{"A", "D", "E"};
    // A count of zero is a valid request that changes nothing, unlike the ranges below, which are
    // refused.
    QTest::newRow("none") << 4 << 0 << true << all;
    // Rows 3 to 5 are asked for and row 4 is the last. The range is refused as a whole, so D and E
    // stay although they exist.
    QTest::newRow("past the end") << 3 << 3 << false << all;
    QTest::newRow("negative row") << -1 << 1 << false << all;
}

void EntityTableModelTest::removeRowsByRange()
{
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, accepted);
    QFETCH(QStringList, left);
    auto manager = makeManager();
    EntityTableModel model(std::static_pointer_cast<common::IEntityService>(manager), false);
    model.addColumns({nameColumn()}, QStringLiteral("ColumnDelegate: Test"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    int id = 0;
    // The users go into the table and not into the manager, so this covers rows whose entities the
    // manager does not hold.
    for (const char* name : {"E", "C", "A", "D", "B"})
        model.addNonTypedEntity(modeltest::user(++id, name), true);
    // This overload answers whether the range was accepted, not how many rows went.
    QCOMPARE(model.removeRows(row, count), accepted);
    QStringList names;
    for (int r = 0; r < model.rowCount(); ++r)
        names << model.index(r, 0).data().toString();
    QCOMPARE(names, left);
}

QTEST_MAIN(EntityTableModelTest)
#include "tst_EntityTableModel.moc"
