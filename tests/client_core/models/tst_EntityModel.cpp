/*
 * Checks the entity model from outside: the test slots fill a model with users, departments and
 * aux rows, change it, and compare the visible rows, the emitted signals or the persistent indexes
 * with hand-written expectations. They share Fixture, whose list keeps the users in id order while
 * the model shows them sorted by name, so a position in the list is not a row number. Several
 * slots attach a QAbstractItemModelTester before the changes they study; from then on it checks
 * the model's consistency whenever a signal arrives. Slots with a _data partner run once per table
 * row.
 */
#include "ModelTestSupport.h"

#include "entitymanager/EntityManager.h"
#include "models/CustomRoles.h"
#include "models/EntityModel.h"
#include "models/IFieldAccessor.h"
#include "selectors/SourceShownFilter.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using client::core::EntityModel;
using client::core::EntityModelColumn;
using client::core::EntityModelItem;
using modeltest::NameColumn;
using modeltest::TextFilter;

namespace {

// Answers a second value for a user: its id, or nothing for id 2.
class IdColumn : public EntityModelColumn
{
public:
    IdColumn() : EntityModelColumn(QStringLiteral("Id")) {}
    QVariant data(std::shared_ptr<db::Entity> entity, int role) override
    {
        // The null check must come first, since aux rows pass an empty entity and getId() would be
        // called on it. Display requests get a valid but empty string, other roles an invalid
        // QVariant; the empty string for id 2 is what leaves "Anna" without brackets in the
        // supplementary column check.
        if (!entity || role != Qt::DisplayRole || entity->getId() == 2)
            return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
        return QString::number(entity->getId());
    }
    // Asks for comparison by value instead of by text. sortRequests() depends on it: as text, "10"
    // would come before "9".
    bool isNumeric() const override { return true; }
};

// Reads and writes a user's display name.
class NameAccessor : public client::core::IFieldAccessor
{
public:
    QVariant getValue(std::shared_ptr<db::Entity> entity) override
    {
        // The prefix makes the edit value differ from the display name, so editing() can tell that
        // the answer came from the accessor and not from the column.
        return QString("edit:" + modeltest::nameOf(entity));
    }
    void setValue(std::shared_ptr<db::Entity> entity, QVariant value) override
    {
        // The cast is not checked at run time, so this accessor may be registered for
        // db::EntityType::User only. It writes into the shared entity itself, which is why a test
        // can read the new name back from its own user list.
        std::static_pointer_cast<db::User>(entity)->setDisplayName(value.toString());
    }
};

// Refuses departments as top-level rows.
class UsersAtRootModel : public EntityModel
{
public:
    using EntityModel::EntityModel;

protected:
    bool allowAddingEntityToRoot(std::shared_ptr<db::Entity> entity) const override
    {
        // Reads the type without a null check, so it must be handed a real entity. It governs the
        // top level only: a department below another row is still accepted, which copies() uses to
        // put "Sales" under an aux row.
        return entity->getType() == db::EntityType::User;
    }
};

// Five users whose ids follow the list, not the alphabet: users[0] is Cecil with id 1, users[1]
// Anna with id 2, up to users[4], Ede with id 5. They are added to the manager only; each test
// decides what goes into the model and in which order.
struct Fixture
{
    Fixture()
    {
        // The id is taken from the list size before the append, so it runs from 1 to 5 and
        // users[i] has id i + 1.
        for (const char* name : {"Cecil", "Anna", "Bela", "Dora", "Ede"})
            users << modeltest::user(users.size() + 1, name);
        for (const auto& user : users)
            manager->add(int(db::EntityType::User), user);
    }

    // Lists the first column of one level as a view would see it: hidden rows are missing and
    // children are not followed. Use modeltest::dump where the tree or the other columns matter.
    QStringList names(const QModelIndex& parent = QModelIndex()) const
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(parent); ++row)
            result << model.index(row, 0, parent).data().toString();
        return result;
    }

    // Declaration order matters here. The model's initializer takes the manager and the addresses
    // of both columns, so they must be built before it, and being destroyed in reverse order, the
    // model goes before the columns it points to.
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>();
    QList<std::shared_ptr<db::User>> users;
    NameColumn name;
    IdColumn id;
    EntityModel model{manager, {&name, &id}};
};

using Change = std::function<void(EntityModel&, const QList<std::shared_ptr<db::User>>&)>;

// QIcon has no comparison operator, so icons are compared through the pixels they render at one
// fixed size.
QImage imageOf(const QVariant& icon)
{
    return icon.value<QIcon>().pixmap(16, 16).toImage();
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a std::function inside a QVariant. The macro has to stand
// outside any namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(Change)

class EntityModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Pins the default locale, so that text handling that goes through QLocale gives the same
        // result on every machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // QSignalSpy can store signal arguments only if their types are known to the meta-type
        // system. These are the argument types of headerDataChanged and layoutChanged, which the
        // slots below spy on.
        qRegisterMetaType<Qt::Orientation>();
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }
    void cellsOfEntityAndAuxRows();
    void headerIcons_data();
    void headerIcons();
    void setDataRefusesWhatItDoesNotHandle_data();
    void setDataRefusesWhatItDoesNotHandle();
    void editing();
    void sortRequests();
    void filtersAndTheirUpdateModes();
    void aNarrowingSetPicksItsRows_data();
    void aNarrowingSetPicksItsRows();
    void selectionFollowsRowsThroughSortAndFilter();
    void hiddenRowsComeBackInTheCurrentOrder();
    void nestedLayoutChangesAreMergedNotThrown();
    void rowOperations();
    void listRemovalIsOneBlockPerLevel();
    void clearEntitiesKeepsShownAuxRows();
    void copies();
    void indexesOfAnotherModel();
};

void EntityModelTest::cellsOfEntityAndAuxRows()
{
    Fixture f;
    f.model.addEntities(f.users);
    // The aux row is added after the users and still comes out as row 0, because aux rows are
    // placed ahead of entities. The users are in name order although sort() was not called.
    const QModelIndex aux = f.model.addAuxItem({"All", "Everyone"}, -1);
    // No aux row has the id 7, so this call must pass without effect.
    f.model.setAuxItemTooltip(7, "unused");
    // The tester is parented to the model and so lives as long as it does. In QtTest mode a broken
    // rule is reported as a failure of the running test.
    new QAbstractItemModelTester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest, &f.model);

    QCOMPARE(f.names(), (QStringList{"All", "Anna", "Bela", "Cecil", "Dora", "Ede"}));
    QCOMPARE(f.model.index(1, 1).data(Qt::SizeHintRole).toSize(), QSize(200, 30));
    // Large rows raise the height from 30 to 40 and leave the width at 200. One hint is read from
    // a user row and the other from the aux row, so both kinds are covered.
    f.model.setLargeRows(true);
    QCOMPARE(aux.sibling(0, 1).data(Qt::SizeHintRole).toSize(), QSize(200, 40));
    QCOMPARE(f.model.index(1, 0).data(client::EntityIdRole), QVariant(2));
    QVERIFY(!aux.data(client::EntityIdRole).isValid());

    // Aux rows: one text per column, the tool tip falls back to it.
    QCOMPARE(aux.sibling(0, 1).data().toString(), QString("Everyone"));
    QCOMPARE(aux.sibling(0, 1).data(Qt::ToolTipRole).toString(), QString("Everyone"));
    f.model.setAuxItemTooltip(-1, "Every user");
    f.model.setAuxItemWarning(-1, "Careful");
    QCOMPARE(aux.data(Qt::ToolTipRole).toString(), QString("Every user"));
    QCOMPARE(aux.data(client::WarningTextRole).toString(), QString("Careful"));
    QVERIFY(!aux.data(Qt::EditRole).isValid());

    // Each display request announces its row once, aux rows too.
    QSignalSpy accessed(&f.model, &EntityModel::rowAccessed);
    // Three requests but two announcements: the tool tip request does not count. The second
    // announcement carries row 2, taken from index(2, 1).
    aux.data();
    f.model.index(2, 1).data();
    f.model.index(2, 1).data(Qt::ToolTipRole);
    QCOMPARE(accessed.count(), 2);
    QCOMPARE(accessed.at(1).at(1).toInt(), 2);

    // A supplementary value in brackets, none when it is empty.
    f.model.addSupplementaryColumn(db::EntityType::User, 0, &f.id);
    QCOMPARE(f.model.index(1, 0).data().toString(), QString("Anna"));
    QCOMPARE(f.model.index(2, 0).data().toString(), QString("Bela (3)"));
    QCOMPARE(f.model.index(2, 1).data().toString(), QString("3"));

    // Vertical headers: aux rows hand the column an empty entity.
    QVERIFY(!f.model.headerData(0, Qt::Vertical).isValid());
    // Until a column is chosen there is no vertical header. Afterwards section numbers are row
    // numbers: 0 is the aux row with an empty text, and 3 is Cecil, after Anna and Bela.
    f.model.setVerticalHeaderColumn(&f.name);
    QCOMPARE(f.model.headerData(0, Qt::Vertical).toString(), QString());
    QCOMPARE(f.model.headerData(3, Qt::Vertical).toString(), QString("Cecil"));
    QCOMPARE(f.model.headerData(1, Qt::Horizontal).toString(), QString("Id"));
    QCOMPARE(f.model.headerData(1, Qt::Horizontal, Qt::ToolTipRole), QVariant(QString()));
    QVERIFY(!f.name.headerData(Qt::Vertical, Qt::DisplayRole).isValid());
    QVERIFY(!f.name.headerData(Qt::Horizontal, Qt::FontRole).isValid());
}

// A filterColumn of -1 ties the filter to no column. The order is the number of the Qt::SortOrder
// value, 0 ascending and 1 descending. column0 and column1 name the expected icon file without
// path and extension, and an empty name means no icon at all.
void EntityModelTest::headerIcons_data()
{
    QTest::addColumn<bool>("sortIconVisible");
    QTest::addColumn<int>("filterColumn");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("column0");
    QTest::addColumn<QString>("column1");

    const QString none;
    QTest::newRow("sorted ascending") << true << -1 << 0 << "sort-ascending" << none;
    QTest::newRow("sorted descending") << true << -1 << 1 << "sort-descending" << none;
    QTest::newRow("sort icon hidden") << false << -1 << 0 << none << none;
    QTest::newRow("sorted and filtered") << true << 0 << 0 << "sortfilter-ascending" << none;
    QTest::newRow("sorted and filtered descending") << true << 0 << 1 << "sortfilter-descending" << none;
    QTest::newRow("filtered, sort icon hidden") << false << 0 << 0 << "filter" << none;
    QTest::newRow("another column filtered") << true << 1 << 0 << "sort-ascending"
                                             << "filter";
    // The fixture's model has columns 0 and 1, so a filter on column 5 has no header to mark: the
    // sort icon stays plain and no header change is announced.
    QTest::newRow("filter column past the end") << true << 5 << 0 << "sort-ascending" << none;
}

void EntityModelTest::headerIcons()
{
    QFETCH(bool, sortIconVisible);
    QFETCH(int, filterColumn);
    QFETCH(int, order);
    QFETCH(QString, column0);
    QFETCH(QString, column1);

    Fixture f;
    TextFilter filter;
    f.model.setSortIconVisible(sortIconVisible);
    f.model.addEntityFilter(&filter, EntityModel::Manual, filterColumn);
    f.model.sort(0, Qt::SortOrder(order));
    // The spy starts after sort(), so header changes caused by sorting are not counted. What
    // remains is the filter turning active, which must be announced once if its column exists,
    // even though the filter is Manual and hides nothing yet.
    QSignalSpy headers(&f.model, &QAbstractItemModel::headerDataChanged);
    filter.setText("x");
    QCOMPARE(headers.count(), filterColumn >= 0 && filterColumn < 2 ? 1 : 0);

    const QStringList expected{column0, column1};
    for (int section = 0; section < 2; ++section) {
        const QVariant icon = f.model.headerData(section, Qt::Horizontal, Qt::DecorationRole);
        if (expected[section].isEmpty()) {
            QVERIFY(!icon.isValid());
        } else {
            const QString path = ":/images/common-icons/" + expected[section] + ".png";
            // Without this check a missing image could go unnoticed: both sides would render to
            // null images, and those compare equal.
            QVERIFY2(QFile::exists(path), qPrintable(path));
            QCOMPARE(imageOf(icon), imageOf(QIcon(path)));
        }
    }

    // An emptied filter takes its mark away.
    filter.setText(QString());
    // Section 1 is not the sorted column in any table row, so once the filter is empty nothing is
    // left to show there.
    QCOMPARE(f.model.headerData(1, Qt::Horizontal, Qt::DecorationRole), QVariant());
}

// The row is named by its display text and an empty text means the invalid index, that is the
// root. Each refused case changes one condition of an accepted one: the role, the column or the
// validator's answer.
void EntityModelTest::setDataRefusesWhatItDoesNotHandle_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("entity, edit role, registered column") << "Anna" << 0 << int(Qt::EditRole) << true;
    QTest::newRow("entity, display role") << "Anna" << 0 << int(Qt::DisplayRole) << false;
    QTest::newRow("entity, check state role") << "Anna" << 0 << int(Qt::CheckStateRole) << false;
    QTest::newRow("entity, column without an entry") << "Anna" << 1 << int(Qt::EditRole) << false;
    QTest::newRow("entity, refused by the validator") << "Bela" << 0 << int(Qt::EditRole) << false;
    QTest::newRow("aux, editable column") << "All" << 1 << int(Qt::EditRole) << true;
    QTest::newRow("aux, display role") << "All" << 1 << int(Qt::DisplayRole) << false;
    QTest::newRow("aux, other column") << "All" << 0 << int(Qt::EditRole) << false;
    QTest::newRow("root") << "" << 0 << int(Qt::EditRole) << false;
}

void EntityModelTest::setDataRefusesWhatItDoesNotHandle()
{
    QFETCH(QString, row);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(bool, accepted);

    Fixture f;
    f.model.addEntities(f.users);
    f.model.addAuxItem({"All"}, -1);
    f.model.setAuxItemColumnEditable(1, true);
    // The accessor is registered for column 0 alone, which is why column 1 counts as a column
    // without an entry. The validator is asked with the index being edited and turns down the row
    // shown as "Bela".
    f.model.setEntityTypeEditable(db::EntityType::User, std::make_shared<NameAccessor>(), true, 0,
                                  [](const QModelIndex& index, QVariant) { return index.data() != "Bela"; });
    // match() searches column 0 and returns at most one hit; sibling() then moves to the column
    // under test. value(0) yields an invalid index for an empty result, which the check below
    // turns into a clear failure for a mistyped row name.
    const QModelIndexList found = f.model.match(f.model.index(0, 0), Qt::DisplayRole, row, 1, Qt::MatchExactly);
    const QModelIndex index = row.isEmpty() ? QModelIndex() : found.value(0).sibling(found.value(0).row(), column);
    QVERIFY(row.isEmpty() || index.isValid());
    const QStringList before = modeltest::dump(f.model);

    QSignalSpy failed(&f.model, &EntityModel::setDataFailed);
    QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
    // Success and refusal are exclusive: an accepted write gives one dataChanged and no
    // setDataFailed, a refused one the reverse. The failure signal also carries the rejected value
    // as its second argument, and the rest of the model must look as before.
    QCOMPARE(f.model.setData(index, "Zoe", role), accepted);
    QCOMPARE(failed.count(), accepted ? 0 : 1);
    QCOMPARE(changed.count(), accepted ? 1 : 0);
    if (accepted) {
        QCOMPARE(index.data().toString(), QString("Zoe"));
    } else {
        QCOMPARE(failed.at(0).at(1), QVariant("Zoe"));
        QCOMPARE(modeltest::dump(f.model), before);
    }
}

void EntityModelTest::editing()
{
    Fixture f;
    f.model.addEntities(f.users);
    QVERIFY(!(f.model.flags(f.model.index(0, 1)) & Qt::ItemIsEditable));
    f.model.setEntityTypeEditable(db::EntityType::User, std::make_shared<NameAccessor>(), true, 0);
    f.model.setEntityTypeEditable(db::EntityType::User, std::make_shared<NameAccessor>(), true, 1);

    // Editable in every column, written where an entry is; no validator accepts.
    QVERIFY(f.model.flags(f.model.index(0, 1)) & Qt::ItemIsEditable);
    QCOMPARE(f.model.index(0, 0).data(Qt::EditRole).toString(), QString("edit:Anna"));
    // Column 1 displays the id, yet writing through it changes the name: the accessor registered
    // for a column decides what is written, not the column's display value. users[1] is the same
    // object the model holds, so the change shows there.
    QVERIFY(f.model.setData(f.model.index(0, 1), "Anne"));
    QCOMPARE(f.users[1]->getDisplayName(), QString("Anne"));

    // Without an accessor nothing is read or written.
    f.model.setEntityTypeEditable(db::EntityType::User, nullptr, true, 1);
    QVERIFY(!f.model.index(0, 1).data(Qt::EditRole).isValid());
    QVERIFY(!f.model.setData(f.model.index(0, 1), "Anna"));

    // Not editable drops every column of the type.
    f.model.setEntityTypeEditable(db::EntityType::User, nullptr, false, 1);
    QVERIFY(!(f.model.flags(f.model.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!f.model.setData(f.model.index(0, 0), "Anna"));
    QVERIFY(!f.model.index(0, 0).data(Qt::EditRole).isValid());

    // An empty orderer is no orderer.
    f.model.setCustomOrderer({});
    f.model.sort(0, Qt::DescendingOrder);
    // "Anne" stands here because of the write in column 1 above; the later attempts to write
    // "Anna" were refused.
    QCOMPARE(f.names(), (QStringList{"Ede", "Dora", "Cecil", "Bela", "Anne"}));
}

void EntityModelTest::sortRequests()
{
    Fixture f;
    NameColumn unsortable(QStringLiteral("Fixed"), false, false);
    EntityModel model(f.manager, {&f.name, &unsortable, &f.id});
    model.addEntities(f.users);
    model.addAuxItem({"x"}, 1);
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    const QStringList sorted = modeltest::dump(model);

    // Column 1 is not sortable and column 3 is past the last one, 2. Both requests are dropped
    // entirely: no layout change, the same rows, and the sort icon still on column 0.
    model.sort(1);
    model.sort(3);
    QCOMPARE(layouts.count(), 0);
    QCOMPARE(modeltest::dump(model), sorted);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid(), true);

    // No column: aux rows first, then the latest insertions first.
    model.sort(-1);
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QString("x"));
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());

    // Numeric column: 10 after 9.
    for (int id = 6; id <= 10; ++id)
        model.addEntity(modeltest::user(id, "Z"));
    // There are eleven rows now, the aux row and ten users, so 9 and 10 must take the last two,
    // rows 9 and 10. Comparison as text would put "10" before "9".
    model.sort(2, Qt::AscendingOrder);
    QCOMPARE(model.index(9, 2).data().toString(), QString("9"));
    QCOMPARE(model.index(10, 2).data().toString(), QString("10"));
}

// The change runs between filling the model and setting the filter's entities. The passing numbers
// are user ids, and the expected names are in row order whatever the order of the ids.
void EntityModelTest::aNarrowingSetPicksItsRows_data()
{
    QTest::addColumn<Change>("before");
    QTest::addColumn<QList<int>>("passing");
    QTest::addColumn<QStringList>("expected");
    const Change nothing = [](EntityModel&, const auto&) {};
    // 321 is in the set but its name contains a 2, so the other filter keeps it hidden: a row must
    // pass every filter.
    QTest::newRow("after the fill") << nothing << QList<int>{321, 105, 110, 7}
                                    << QStringList{"User 007", "User 105", "User 110"};
    // Position 400 holds the extra user with id 1000, "User 105a", which lands right after "User
    // 105". The explicit Change is needed because the test table stores the value under its exact
    // type, and a bare lambda has a type of its own.
    QTest::newRow("a row came since") << Change([](EntityModel& model, const auto& users) {
        model.addEntity(users.at(400));
    }) << QList<int>{105, 1000} << QStringList{"User 105", "User 105a"};
    // User 105 stays in the set after its row is gone, and must not bring the row back.
    QTest::newRow("a row went since") << Change([](EntityModel& model, const auto& users) {
        model.removeEntity(users.at(105));
    }) << QList<int>{105, 110} << QStringList{"User 110"};
    // User 2000 is not in the model but bears the name of user 110. One "User 110" in the result
    // shows that entities are matched by identity, not by name.
    QTest::newRow("not in the model") << nothing << QList<int>{110, 2000} << QStringList{"User 110"};
}

// A set of a few entities narrowing a long level: the rows it lets through
// are the shown ones whose entity it holds, in their order, whatever
// changed in the level since the last pass.
void EntityModelTest::aNarrowingSetPicksItsRows()
{
    QFETCH(Change, before);
    QFETCH(QList<int>, passing);
    QFETCH(QStringList, expected);
    Fixture f;
    QList<std::shared_ptr<db::User>> users;
    // Names are padded to three digits, so text order equals id order, and here a user's position
    // in the list equals its id, counting from 0.
    for (int i = 0; i < 400; ++i)
        users << modeltest::user(i, QStringLiteral("User %1").arg(i, 3, 10, QLatin1Char('0')));
    f.model.sort(0, Qt::AscendingOrder);
    f.model.addEntities(users);
    // One that may come later, and one the model never holds.
    users << modeltest::user(1000, "User 105a") << modeltest::user(2000, "User 110");
    // Hides every name with a 2 in it: "User 321" among them.
    TextFilter noTwo;
    client::core::SourceShownFilter set;
    f.model.addEntityFilter(&noTwo, EntityModel::Automatic);
    f.model.addEntityFilter(&set, EntityModel::Automatic);
    noTwo.setText("2");
    new QAbstractItemModelTester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest, &f.model);
    before(f.model, users);

    // The set holds raw pointers; the users list above owns the entities and keeps them alive for
    // as long as the filter is in use.
    QSet<const db::Entity*> entities;
    for (const auto& user : users) {
        if (passing.contains(user->getId()))
            entities << user.get();
    }
    set.setShown(entities);
    QCOMPARE(f.names(), expected);
}

void EntityModelTest::filtersAndTheirUpdateModes()
{
    Fixture f;
    TextFilter automatic, manual;
    f.model.addEntities(f.users);
    f.model.addAuxItem({"Aux e"}, 3);
    f.model.addEntityFilter(&automatic, EntityModel::Automatic);
    f.model.addEntityFilter(&manual, EntityModel::Manual);
    new QAbstractItemModelTester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest, &f.model);

    // "e" hides Cecil, Bela and Ede. The aux row contains an "e" as well but stays, because entity
    // filters do not apply to aux rows.
    automatic.setText("e");
    QCOMPARE(f.names(), (QStringList{"Aux e", "Anna", "Dora"}));
    // A Manual filter's new text waits until somebody asks for filtering. Then "a" also hides Anna
    // and Dora, and only the aux row is left.
    manual.setText("a");
    QCOMPARE(f.names(), (QStringList{"Aux e", "Anna", "Dora"}));
    f.model.invalidateFilter();
    QCOMPARE(f.names(), (QStringList{"Aux e"}));

    // Rows added later are shown until the next filtering.
    f.model.addEntity(modeltest::user(9, "Abel"));
    QCOMPARE(f.names(), (QStringList{"Aux e", "Abel"}));
    // The automatic filter's change starts a full pass, and that pass asks the manual filter too.
    // Its text is still "a", so Anna, Bela, Dora and the newly added Abel go, while Cecil and Ede
    // return.
    automatic.setText(QString());
    QCOMPARE(f.names(), (QStringList{"Aux e", "Cecil", "Ede"}));
    manual.setText(QString());
    f.model.invalidateFilterRecursive();
    QCOMPARE(f.names().size(), 7);
}

void EntityModelTest::selectionFollowsRowsThroughSortAndFilter()
{
    Fixture f;
    auto sales = modeltest::department(20, "Sales");
    auto admin = modeltest::department(21, "Admin");
    f.model.addEntity(sales);
    // Kept as a persistent index because the row moves later, when the order is reversed. It
    // serves as the parent for Dora and Ede, and at the end shows that the row survived the sort
    // and all filter passes.
    const QPersistentModelIndex adminRow = f.model.addEntity(admin);
    f.model.addEntities(f.users.mid(0, 3), f.model.indexOfEntity(sales));
    f.model.addEntities(f.users.mid(3), adminRow);
    TextFilter filter;
    f.model.addEntityFilter(&filter);
    new QAbstractItemModelTester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest, &f.model);

    QItemSelectionModel selection(&f.model);
    const auto select = [&](const std::shared_ptr<db::Entity>& entity) {
        selection.select(f.model.indexOfEntity(entity), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    select(f.users[0]); // Cecil, under Sales
    select(f.users[3]); // Dora, under Admin
    select(sales);
    const auto selectedNames = [&] {
        QStringList names;
        for (const QModelIndex& index : selection.selectedRows())
            names << index.data().toString();
        // The selection model promises no particular order of rows, so the names are sorted before
        // they are compared.
        names.sort();
        return names;
    };

    f.model.sort(0, Qt::DescendingOrder);
    QCOMPARE(modeltest::dump(f.model).first(), QString("Sales|20"));
    QCOMPARE(selectedNames(), (QStringList{"Cecil", "Dora", "Sales"}));
    // Under Sales the order turns from Anna, Bela, Cecil into Cecil, Bela, Anna, so Cecil moves
    // from row 2 to row 0. The selection must move along in both columns.
    const QModelIndex cecil = f.model.indexOfEntity(f.users[0]);
    QCOMPARE(cecil.row(), 0);
    QVERIFY(selection.isSelected(cecil.sibling(0, 1)));

    // Hidden rows lose their selection and do not get it back; a hidden
    // parent takes its children's selection with it.
    filter.setText("cecil");
    QCOMPARE(selectedNames(), (QStringList{"Dora", "Sales"}));
    filter.setText("sales");
    QCOMPARE(selectedNames(), (QStringList{"Dora"}));
    filter.setText(QString());
    QCOMPARE(selectedNames(), (QStringList{"Dora"}));
    QCOMPARE(adminRow.data().toString(), QString("Admin"));
}

void EntityModelTest::hiddenRowsComeBackInTheCurrentOrder()
{
    Fixture f;
    TextFilter filter;
    f.model.addEntityFilter(&filter);
    f.model.addEntities(f.users.mid(0, 3), f.model.addEntity(modeltest::department(20, "Sales")));
    filter.setText("sales");
    // The sort runs while Sales and its three users are hidden, so the rows have to take up the
    // new order when they return, not the one they were hidden in.
    f.model.sort(0, Qt::DescendingOrder);
    filter.setText(QString());
    QCOMPARE(modeltest::dump(f.model), (QStringList{"Sales|20", "  Cecil|1", "  Bela|3", "  Anna|"}));
}

void EntityModelTest::nestedLayoutChangesAreMergedNotThrown()
{
    // A column that, while the rows are being sorted, makes an automatic
    // filter announce a change: the second layout change starts inside the
    // first one.
    class Meddling : public NameColumn
    {
    public:
        QVariant data(std::shared_ptr<db::Entity> entity, int role) override
        {
            if (armed && role == Qt::DisplayRole) {
                // Disarmed before the filter is touched, so that reading this column again during
                // the filter pass cannot start another change.
                armed = false;
                filter->setText("a");
            }
            return NameColumn::data(entity, role);
        }
        bool armed = false;
        TextFilter* filter = nullptr;
    };

    Fixture f;
    Meddling column;
    TextFilter filter;
    column.filter = &filter;
    // Declared after the column and the filter, so the model is destroyed before the objects it
    // points to.
    EntityModel model(f.manager, {&column});
    model.addEntities(f.users);
    model.addEntityFilter(&filter);
    QList<QPersistentModelIndex> rows;
    for (const auto& user : f.users)
        rows << model.indexOfEntity(user);

    // Armed only now, because filling the model may read the column as well and would use up the
    // single shot before the sort.
    column.armed = true;
    // The warning is part of the expected behavior: QTest fails the test if the message does not
    // arrive.
    QTest::ignoreMessage(QtWarningMsg,
                         "layoutAboutToBeChanged emitted twice before layoutChanged; the changes are merged");
    try {
        model.sort(0, Qt::DescendingOrder);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    // Both changes must have taken effect. The filter's "a" hides Anna, Bela and Dora, and the
    // descending sort puts Ede before Cecil.
    QCOMPARE(modeltest::dump(model), (QStringList{"Ede", "Cecil"}));
    for (int i = 0; i < rows.size(); ++i) {
        const bool shown = !modeltest::nameOf(f.users[i]).contains('a', Qt::CaseInsensitive);
        QCOMPARE(rows[i].isValid(), shown);
        if (shown)
            QCOMPARE(model.getEntity(rows[i]), f.users[i]);
    }

    // Bookkeeping is over: the next change works as usual.
    filter.setText(QString());
    QCOMPARE(model.rowCount(), 5);
    // rows follows the order of f.users, so rows[4] is Ede, first in descending order.
    QCOMPARE(rows[4].row(), 0);
}

void EntityModelTest::rowOperations()
{
    Fixture f;
    auto sales = modeltest::department(20, "Sales");
    UsersAtRootModel model(f.manager, {&f.name});
    new QAbstractItemModelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest, &model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Layout changes are counted along with insertions, so a refused call cannot slip through by
    // announcing itself the other way.
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);

    // Refused, empty or nothing at all: no notification.
    QVERIFY(!model.addEntity(sales).isValid());
    QVERIFY(!model.addEntity(nullptr).isValid());
    model.addEntities(QList<std::shared_ptr<db::Department>>{sales});
    model.addEntities(QList<std::shared_ptr<db::User>>{nullptr});
    model.addAuxItems({});
    QCOMPARE(inserted.count() + layouts.count(), 0);

    // The same entity twice gives two rows; removing it removes both.
    const QModelIndex group = model.addAuxItem({"Group"}, 5);
    model.addEntity(f.users[0], group);
    model.addEntity(f.users[0]);
    model.addEntities(f.users.mid(1, 2), group);
    QCOMPARE(modeltest::dump(model), (QStringList{"Group", "  Anna", "  Bela", "  Cecil", "Cecil"}));
    QCOMPARE(model.indexOfEntity(f.users[2]).parent(), model.indexOfAuxItem(5));

    // An update leaves the row where it is until the next sort.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    f.users[1]->setDisplayName("Zoe");
    model.updateEntity(f.users[1]);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().column(), 0);
    QCOMPARE(modeltest::dump(model).at(1), QString("  Zoe"));
    // Anna, renamed to Zoe, stood before Bela until now. The sort gives Bela, Cecil, Zoe below the
    // group, which makes her entry 3 of the dump.
    model.sort(0);
    QCOMPARE(modeltest::dump(model).at(3), QString("  Zoe"));

    model.removeEntity(f.users[0]);
    QCOMPARE(modeltest::dump(model), (QStringList{"Group", "  Bela", "  Zoe"}));
    QVERIFY(!model.indexOfEntity(f.users[0]).isValid());

    // Hidden rows are not found, and are removed with the visible ones.
    TextFilter filter;
    model.addEntityFilter(&filter);
    filter.setText("zoe");
    QVERIFY(!model.indexOfEntity(f.users[1]).isValid());
    model.removeEntity(f.users[1]);
    // Clearing the filter proves the removal: had the hidden row merely been skipped, Zoe would
    // show up again here.
    filter.setText(QString());
    QCOMPARE(modeltest::dump(model), (QStringList{"Group", "  Bela"}));

    // The aux row takes the remaining child, Bela, with it.
    model.removeAuxItem(5);
    QCOMPARE(model.rowCount(), 0);
}

void EntityModelTest::listRemovalIsOneBlockPerLevel()
{
    Fixture f;
    f.model.addEntities(f.users);
    new QAbstractItemModelTester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest, &f.model);
    QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);
    const QPersistentModelIndex dora = f.model.indexOfEntity(f.users[3]);

    // In name order Anna, Cecil and Ede are rows 0, 2 and 4, which do not adjoin. Still one
    // removal of rows 0 to 2 is expected, so the model has to bring them together at the top of
    // the level first. Bela and Dora then close up, and Dora's persistent index goes from 3 to 1.
    f.model.removeEntities(QList<std::shared_ptr<db::User>>{f.users[4], f.users[1], f.users[0]});
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(removed.at(0).at(2).toInt(), 2);
    QCOMPARE(f.names(), (QStringList{"Bela", "Dora"}));
    QCOMPARE(dora.row(), 1);
}

void EntityModelTest::clearEntitiesKeepsShownAuxRows()
{
    Fixture f;
    TextFilter filter;
    f.model.addEntityFilter(&filter);
    const QModelIndex shown = f.model.addAuxItem({"Shown"}, 1);
    f.model.addEntities(f.users, shown);
    f.model.addEntities(f.users);
    f.model.addAuxItem({"Hidden"}, 2);
    filter.setText("a");
    // Users sit both below "Shown" and at the top, and the filter hides those with an "a". All of
    // them go, while both aux rows stay. An aux row with a single text repeats it in the second
    // column, hence "Shown|Shown".
    f.model.clearEntities();
    QCOMPARE(modeltest::dump(f.model), (QStringList{"Hidden|Hidden", "Shown|Shown"}));

    f.model.clearItems();
    // Lifting the filter shows that no hidden row was left behind by the two clearing calls.
    filter.setText(QString());
    QCOMPARE(f.model.rowCount(), 0);
}

void EntityModelTest::copies()
{
    Fixture f;
    auto sales = modeltest::department(20, "Sales");
    EntityModel plain(f.manager);
    plain.addEntities(f.users);
    UsersAtRootModel source(f.manager, {&f.name, &f.id});
    const QModelIndex group = source.addAuxItem({"Group"}, 1);
    const QModelIndex salesRow = source.addEntity(sales, group);
    source.addEntities(f.users.mid(0, 2), salesRow);
    source.addEntities(f.users.mid(2));
    source.sort(0, Qt::DescendingOrder);

    // A model over its own default column: the copy shows its own.
    EntityModel plainCopy(&plain);
    QCOMPARE(plainCopy.columnCount(), 1);
    QCOMPARE(modeltest::dump(plainCopy), modeltest::dump(plain));

    // The dumps are compared line by line, so the copy has to take over the columns, the tree and
    // the descending order. The entities themselves are shared, not cloned, as the pointer
    // comparison below shows.
    EntityModel copy(&source);
    QCOMPARE(copy.columnCount(), 2);
    QCOMPARE(modeltest::dump(copy), modeltest::dump(source));
    QCOMPARE(copy.getEntity(copy.indexOfEntity(f.users[0])), std::shared_ptr<db::Entity>(f.users[0]));

    // Entities the copy refuses at the top take their children up there.
    EntityModel withDepartments(f.manager, {&f.name});
    withDepartments.addEntities(f.users.mid(1, 2), withDepartments.addEntity(sales));
    class Copy : public UsersAtRootModel
    {
    public:
        Copy(EntityModel* other, EntityModelColumn* column) : UsersAtRootModel(other->entityManager(), {column})
        {
            // Called from this constructor's body because virtual calls there already reach
            // UsersAtRootModel's override. Inside EntityModel's own constructor they would still
            // reach the base version, and departments would not be refused.
            copyItemsFrom(other);
        }
    } copied(&withDepartments, &f.name);
    QCOMPARE(modeltest::dump(copied), (QStringList{"Anna", "Bela"}));
}

void EntityModelTest::indexesOfAnotherModel()
{
    Fixture f;
    EntityModel other(f.manager, {&f.name});
    other.addEntities(f.users);
    f.model.addEntities(f.users);
    const QModelIndex foreign = other.index(0, 0);

    QTest::ignoreMessage(QtWarningMsg, "Index passed from another model to EntityModel::item");
    QCOMPARE(f.model.item(foreign), nullptr);
    QVERIFY(!f.model.getEntity(foreign));
    // An invalid index means the root item, unlike a foreign index, which yields no item. The
    // parent of a top-level row is invalid too, so both calls must find the same root.
    QCOMPARE(f.model.item(QModelIndex()), f.model.item(f.model.index(0, 0).parent()));
    // Children hang from the first column only, as views expect.
    f.model.addEntity(modeltest::user(9, "Child"), f.model.index(0, 1));
    QCOMPARE(f.model.rowCount(f.model.index(0, 0)), 1);
    QCOMPARE(f.model.rowCount(f.model.index(0, 1)), 0);
    QVERIFY(!f.model.index(0, 0, f.model.index(0, 1)).isValid());
}

// A GUI application object is needed because imageOf() renders pixmaps.
QTEST_MAIN(EntityModelTest)
#include "tst_EntityModel.moc"
