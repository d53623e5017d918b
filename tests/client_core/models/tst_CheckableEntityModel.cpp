// Check states of the checkable entity tree: the three strategies with and
// without a maximum, item flags, entity-addressed operations, whole sets,
// the rows' own life (sort, filter, removal) and the stored form.
#include "models/CheckableEntityModel.h"

#include "entitymanager/EntityManager.h"
#include "models/EntityModelFilter.h"
#include "models/EntityModelItem.h"

#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/EntityJson.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_SubjectSelection.h"
#include "sarvik/db/User.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using client::core::CheckableEntityModel;
using client::core::EntityModelItem;
using Strategy = CheckableEntityModel::TreeSelectionStrategy;

namespace {

// Gives an empty string for null and for an entity that is neither a user nor a department.
QString nameOf(const std::shared_ptr<db::Entity>& entity)
{
    if (auto user = std::dynamic_pointer_cast<db::User>(entity))
        return user->getDisplayName();
    if (auto department = std::dynamic_pointer_cast<db::Department>(entity))
        return department->getName();
    return QString();
}

// Hides the entities named in it.
class NameFilter : public client::core::EntityModelFilter
{
public:
    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override
    {
        return !hidden.contains(nameOf(entity));
    }
    bool isFilterEmpty() override { return hidden.isEmpty(); }
    // Replaces the list and does not add to it, so hide({}) shows everything again. The signal
    // tells the model to filter anew; without it the rows would stay as they were.
    void hide(const QStringList& names)
    {
        hidden = names;
        Q_EMIT invalidated();
    }

private:
    QStringList hidden;
};

// Sales (Ann, Ben, Cid), Support (Dan), and the aux row "none" (id 0).
struct Tree
{
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>();
    CheckableEntityModel model{manager};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QMap<QString, std::shared_ptr<db::Entity>> entities;
    int lastId = 0;

    // Strategy and maximum are set before any row exists. The order of calls fixes the ids: Sales
    // is 1, Ann 2, Ben 3 and Cid 4.
    explicit Tree(Strategy strategy = CheckableEntityModel::Cascade, int maximum = 0)
    {
        model.setTreeSelectionStrategy(strategy);
        model.setMaxCheckedItemCount(maximum);
        const QModelIndex sales = model.addEntity(department("Sales"));
        for (const char* name : {"Ann", "Ben", "Cid"})
            model.addEntity(user(name), sales);
        // C++ does not fix which argument is evaluated first, so Dan and Support get the ids 5 and
        // 6 in either order. Tests should read ids from the entities and not write them as
        // numbers.
        model.addEntity(user("Dan"), model.addEntity(department("Support")));
        model.addAuxItem({QStringLiteral("none")}, 0);
    }
    // Stored entities: every tree numbers them alike, as a reload would.
    template <typename T>
    std::shared_ptr<T> stored(const QString& name)
    {
        // One counter serves both types, so an id is unique in the whole tree and not just within
        // its type. storedFormIgnoresIncompleteItems() relies on this when it leaves out a type.
        auto entity = std::make_shared<T>(true, nullptr, ++lastId);
        manager->add(int(T::type), entity);
        entities[name] = entity;
        return entity;
    }
    std::shared_ptr<db::Department> department(const QString& name)
    {
        auto entity = stored<db::Department>(name);
        entity->setName(name);
        return entity;
    }
    std::shared_ptr<db::User> user(const QString& name)
    {
        auto entity = stored<db::User>(name);
        entity->setDisplayName(name);
        return entity;
    }
    // A name, "none", or "Parent/row" for a row by its place.
    QModelIndex at(const QString& name) const
    {
        // "Sales/1" is row 1 below whatever at("Sales") finds. The place follows the model's
        // current order, so the same text can mean another row after a sort.
        if (name.contains('/'))
            return model.index(name.section('/', 1).toInt(), 0, at(name.section('/', 0, 0)));
        return name == "none" ? model.indexOfAuxItem(0) : model.indexOfEntity(entities.value(name));
    }
    // "+Name" checks, "-Name" unchecks, "*" checks the root (every row).
    void apply(const QStringList& steps)
    {
        // The first character is the sign and the rest the name. For "*" the index is invalid,
        // which setChecked() takes as the root. Any other step without a leading "+" unchecks.
        for (const QString& step : steps)
            model.setChecked(step == "*" ? QModelIndex() : at(step.mid(1)), step.startsWith('+') || step == "*");
    }
    // Every row as "Name=shown state", "-" for no check box, sorted by name.
    QString shown() const
    {
        // QMap runs through its keys in order, which gives the sorting. The aux row is not in the
        // map and is added last, so a full result reads Ann, Ben, Cid, Dan, Sales, Support, none.
        QStringList states;
        for (auto it = entities.cbegin(); it != entities.cend(); ++it)
            states << label(it.key());
        states << label("none");
        return states.join(' ');
    }
    // The number is the Qt::CheckState: 0 unchecked, 1 partial, 2 checked. An invalid value means
    // that the row has no check box.
    QString label(const QString& name) const
    {
        const QVariant state = model.data(at(name), Qt::CheckStateRole);
        return name + '=' + (state.isValid() ? QString::number(state.toInt()) : QStringLiteral("-"));
    }
    // Lists rows and not distinct entities: an entity checked on two rows appears twice, as "Ann
    // Ann" in wholeSetsMatchEqualRows().
    QString checkedNames() const
    {
        QStringList names;
        for (const auto& entity : model.getCheckedEntities())
            names << nameOf(entity);
        names.sort();
        return names.join(' ');
    }
    // True if any recorded dataChanged range has the same parent as the row and spans its row
    // number. The index is looked up now, not when the signal came, so rows must not have moved in
    // between.
    bool repainted(const QSignalSpy& spy, const QString& name) const
    {
        const QModelIndex row = at(name);
        for (const auto& args : spy) {
            const auto from = args.at(0).value<QModelIndex>();
            const auto to = args.at(1).value<QModelIndex>();
            if (from.parent() == row.parent() && from.row() <= row.row() && row.row() <= to.row())
                return true;
        }
        return false;
    }
};

} // namespace

class CheckableEntityModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void strategies_data();
    void strategies();
    void ancestorsAreRepainted();
    void maximumHidesAndRestoresCheckBoxes();
    void flags_data();
    void flags();
    void setDataTakesOnlyTheCheckState();
    void entityWithoutRowIsLeftAlone();
    void wholeSetsMatchEqualRows();
    void rowsKeepOrDropTheirChecks();
    void storedFormRoundTripsThroughSavedFilter();
    void storedFormIgnoresIncompleteItems();
    void copyTakesOverSettingsAndChecks();
};

// "shown" is what tree.shown() prints, "count" the model's own count and "checked" the names of
// the entities it lists. They differ on purpose: a row can be shown as partial and still be
// counted, or shown as checked and not be.
void CheckableEntityModelTest::strategies_data()
{
    QTest::addColumn<Strategy>("strategy");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("checked");

    const auto cascade = CheckableEntityModel::Cascade;
    const auto leafOnly = CheckableEntityModel::LeafOnly;
    const auto independent = CheckableEntityModel::Independent;

    QTest::newRow("cascade: a parent takes its subtree")
        << cascade << 0 << QStringList{"+Sales"} << "Ann=2 Ben=2 Cid=2 Dan=0 Sales=2 Support=0 none=0" << 4
        << "Ann Ben Cid Sales";
    // Sales keeps its own check and is merely shown as partial, so it is still listed and the
    // count is 3: Ann, Cid and Sales.
    QTest::newRow("cascade: an unchecked leaf makes its checked parent partial")
        << cascade << 0 << QStringList{"+Sales", "-Ben"} << "Ann=2 Ben=0 Cid=2 Dan=0 Sales=1 Support=0 none=0" << 3
        << "Ann Cid Sales";
    // The other way round: Support is also shown as 1 but has no check of its own, so just Dan
    // counts.
    QTest::newRow("cascade: a checked leaf makes its unchecked parent partial")
        << cascade << 0 << QStringList{"+Dan"} << "Ann=0 Ben=0 Cid=0 Dan=2 Sales=0 Support=1 none=0" << 1 << "Dan";
    // The tree has seven rows, six entities and the aux row, yet the expected count is 8. The call
    // was addressed to the root, and the count is one more than the rows that can be listed.
    QTest::newRow("cascade: the root checks every row")
        << cascade << 0 << QStringList{"*"} << "Ann=2 Ben=2 Cid=2 Dan=2 Sales=2 Support=2 none=2" << 8
        << "Ann Ben Cid Dan Sales Support";
    // Ann and Ben use up the maximum of 2 before Cid or Sales get their turn. From then on all
    // rows that are not checked lose their box, Sales included.
    QTest::newRow("cascade: a maximum fills the leaves first")
        << cascade << 2 << QStringList{"+Sales"} << "Ann=2 Ben=2 Cid=- Dan=- Sales=- Support=- none=-" << 2
        << "Ann Ben";
    // Sales is shown as checked because all its children are, but under this strategy a parent
    // with children is neither counted nor listed, so the count is 3 and not 4.
    QTest::newRow("leaf only: the last child checks the parent")
        << leafOnly << 0 << QStringList{"+Ann", "+Ben", "+Cid"} << "Ann=2 Ben=2 Cid=2 Dan=0 Sales=2 Support=0 none=0"
        << 3 << "Ann Ben Cid";
    QTest::newRow("leaf only: one child unchecks the parent")
        << leafOnly << 0 << QStringList{"+Sales", "-Ben"} << "Ann=2 Ben=0 Cid=2 Dan=0 Sales=1 Support=0 none=0" << 2
        << "Ann Cid";
    // Differs from the cascade case with the same maximum: Sales has two of three children checked
    // and is shown as 1, not "-". Cid, Dan, Support and the aux row lose their boxes.
    QTest::newRow("leaf only: a full parent keeps its box under the maximum")
        << leafOnly << 2 << QStringList{"+Sales"} << "Ann=2 Ben=2 Cid=- Dan=- Sales=1 Support=- none=-" << 2
        << "Ann Ben";
    QTest::newRow("independent: no propagation")
        << independent << 0 << QStringList{"+Sales", "+Dan"} << "Ann=0 Ben=0 Cid=0 Dan=2 Sales=2 Support=0 none=0" << 2
        << "Dan Sales";
    // Sales already reaches the maximum of 1, yet Ann can still be checked after it and the count
    // becomes 2. The unchecked rows keep their boxes as well.
    QTest::newRow("independent: one row at a time ignores the maximum")
        << independent << 1 << QStringList{"+Sales", "+Ann"} << "Ann=2 Ben=0 Cid=0 Dan=0 Sales=2 Support=0 none=0" << 2
        << "Ann Sales";
}

void CheckableEntityModelTest::strategies()
{
    QFETCH(Strategy, strategy);
    QFETCH(int, maximum);
    QFETCH(QStringList, steps);

    Tree tree(strategy, maximum);
    // Created after the tree, so that signals from filling it are not counted.
    QSignalSpy changed(&tree.model, &CheckableEntityModel::checkedChanged);
    tree.apply(steps);

    QTEST(tree.shown(), "shown");
    QTEST(tree.model.getCheckedItemCount(), "count");
    QTEST(tree.checkedNames(), "checked");
    // One signal for each call, however many rows it changes: "+Sales" under Cascade checks four
    // rows and announces once. This holds because every step in the table changes something.
    QCOMPARE(changed.count(), steps.size());
    // Listing follows the same rules as the count (the aux row included).
    QCOMPARE(tree.model.getCheckedIndices(false).size(),
             steps == QStringList{"*"} ? 7 : tree.model.getCheckedItemCount());
}

// Checking Dan turns the shown state of Support from 0 to 1, so the parent needs repainting too.
// Sales is a sibling of Support and must stay out of the range.
void CheckableEntityModelTest::ancestorsAreRepainted()
{
    Tree tree;
    QSignalSpy repaint(&tree.model, &QAbstractItemModel::dataChanged);
    tree.apply({"+Dan"});
    QVERIFY(tree.repainted(repaint, "Dan"));
    QVERIFY(tree.repainted(repaint, "Support"));
    QVERIFY(!tree.repainted(repaint, "Sales"));
    // In Qt an empty role list means that all roles may have changed.
    for (const auto& args : repaint)
        QVERIFY(args.at(2).value<QVector<int>>().isEmpty());
}

void CheckableEntityModelTest::maximumHidesAndRestoresCheckBoxes()
{
    Tree tree(CheckableEntityModel::Cascade, 2);
    tree.apply({"+Ann"});
    // Starts after the first check, so it records just the step from one to two checked rows, the
    // one that reaches the maximum.
    QSignalSpy repaint(&tree.model, &QAbstractItemModel::dataChanged);
    tree.apply({"+Dan"});
    // Reaching the maximum repaints the rows that lose their boxes.
    QVERIFY(tree.repainted(repaint, "Ben"));
    QVERIFY(tree.repainted(repaint, "none"));
    QVERIFY(!tree.model.data(tree.at("Cid"), Qt::CheckStateRole).isValid());

    // A row without a box cannot be checked through the whole-set path either.
    tree.model.setCheckedEntities(
        QList<std::shared_ptr<db::Entity>>{tree.entities["Ann"], tree.entities["Ben"], tree.entities["Cid"]});
    // The new set asks for three rows but two fit. Ann and Ben get in, Cid does not, and Dan's
    // earlier check is replaced.
    QCOMPARE(tree.model.getCheckedItemCount(), 2);

    // Cleared so that the repaints found below can come only from unchecking Ann, which takes the
    // count from 2 to 1 and brings the boxes back. Ben is still checked, hence the partial state
    // of Sales.
    repaint.clear();
    tree.apply({"-Ann"});
    QVERIFY(tree.repainted(repaint, "Cid"));
    QVERIFY(tree.repainted(repaint, "none"));
    QCOMPARE(tree.label("Cid"), QStringLiteral("Cid=0"));
    QCOMPARE(tree.label("Sales"), QStringLiteral("Sales=1"));
}

// The numbers are sums of Qt::ItemFlag values: 1 selectable, 16 user checkable, 32 enabled. So 49
// is all three, 33 lacks the check flag, and 32 is enabled alone. "counted" says whether code can
// still check the row, which the flags do not decide.
void CheckableEntityModelTest::flags_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("counted");

    QTest::newRow("default") << ""
                             << "Ann" << 49 << true;
    QTest::newRow("not user checkable") << "notUserCheckable"
                                        << "Ann" << 33 << true;
    QTest::newRow("uncheckable aux row") << "uncheckableAux"
                                         << "none" << 16 << false;
    QTest::newRow("uncheckable type") << "uncheckableUsers"
                                      << "Ann" << 32 << false;
    QTest::newRow("disabled type") << "disabledUsers"
                                   << "Ann" << 0 << true;
    QTest::newRow("disabled row") << "disabledRow"
                                  << "Sales/0" << 32 << true;
    // The row is addressed by its place: with Sales/0 disabled, Support/0 is expected to give 32
    // as well, while Sales/1 keeps 49.
    QTest::newRow("disabled row, same place under another parent") << "disabledRow"
                                                                   << "Support/0" << 32 << true;
    QTest::newRow("disabled row, another row") << "disabledRow"
                                               << "Sales/1" << 49 << true;
}

void CheckableEntityModelTest::flags()
{
    QFETCH(QString, setting);
    QFETCH(QString, row);
    QFETCH(bool, counted);

    Tree tree;
    if (setting == "notUserCheckable")
        tree.model.setItemsUserCheckable(false);
    else if (setting == "uncheckableAux")
        tree.model.setUncheckableAuxItems({0});
    else if (setting == "uncheckableUsers")
        tree.model.setUncheckableTypes({db::EntityType::User});
    else if (setting == "disabledUsers")
        tree.model.setDisabledTypes({db::EntityType::User});
    else if (setting == "disabledRow")
        tree.model.setEnabled(tree.at("Sales/0"), false);

    QTEST(int(tree.model.flags(tree.at(row))), "flags");
    // Checks just this one row, so the count can be 1 or 0 and no parent or child takes part.
    // Disabled rows accept the check, uncheckable ones refuse it.
    tree.model.setCheckedIgnoreChildren(tree.at(row), true);
    QCOMPARE(tree.model.getCheckedItemCount(), counted ? 1 : 0);
    // The box goes with being checkable, not with the flags: a disabled row still shows one, and
    // so does a row the user may not check.
    const bool boxShown = tree.model.data(tree.at(row), Qt::CheckStateRole).isValid();
    QCOMPARE(boxShown, counted);
}

void CheckableEntityModelTest::setDataTakesOnlyTheCheckState()
{
    Tree tree;
    QVERIFY(tree.model.setData(tree.at("Ann"), int(Qt::Checked), Qt::CheckStateRole));
    QVERIFY(tree.model.isChecked(tree.at("Ann")));
    // Only Qt::Checked sets the check. Partial is a state worked out for display, so when it is
    // passed in the row becomes unchecked, though the call still returns true.
    QVERIFY(tree.model.setData(tree.at("Ann"), int(Qt::PartiallyChecked), Qt::CheckStateRole));
    QVERIFY(!tree.model.isChecked(tree.at("Ann")));

    QSignalSpy changed(&tree.model, &CheckableEntityModel::checkedChanged);
    QVERIFY(!tree.model.setData(tree.at("Ben"), int(Qt::Checked), Qt::EditRole));
    QVERIFY(!tree.model.setData(tree.at("Ben"), QStringLiteral("Bert"), Qt::DisplayRole));
    QVERIFY(!tree.model.isChecked(tree.at("Ben")));
    QCOMPARE(changed.count(), 0);
    // Ann is already unchecked since the partial value above, so setChecked() has nothing to do
    // and stays silent.
    tree.model.setChecked(tree.at("Ann"), false);
    QCOMPARE(changed.count(), 0);

    // Asked for a state it already has, the row-only setter still announces.
    tree.model.setCheckedIgnoreChildren(tree.at("Ben"), false);
    QCOMPARE(changed.count(), 1);
}

// An entity without a row has no valid index, and to setChecked() an invalid index means the root.
// The entity calls must not let the one turn into the other, or a stray entity would check or
// clear the whole tree.
void CheckableEntityModelTest::entityWithoutRowIsLeftAlone()
{
    Tree tree;
    auto stranger = std::make_shared<db::User>();
    QSignalSpy changed(&tree.model, &CheckableEntityModel::checkedChanged);

    tree.model.setEntityChecked(stranger, true);
    QCOMPARE(tree.model.getCheckedItemCount(), 0);
    QCOMPARE(changed.count(), 0);

    tree.model.setChecked(QModelIndex(), true);
    // Asked while the root itself is checked: the answer for the stranger must not be taken from
    // the root. Unchecking it must leave the full count of 8 in place as well.
    QVERIFY(!tree.model.isEntityChecked(stranger));
    tree.model.setEntityChecked(stranger, false);
    QCOMPARE(tree.model.getCheckedItemCount(), 8);

    tree.model.setEntityEnabled(stranger, false);
    QCOMPARE(int(tree.model.flags(tree.at("Ann"))), 49);

    // The same call with an entity that has a row changes that row and leaves its sibling alone.
    tree.model.setEntityChecked(tree.entities["Ben"], false);
    QVERIFY(!tree.model.isEntityChecked(tree.entities["Ben"]));
    QVERIFY(tree.model.isEntityChecked(tree.entities["Ann"]));
}

// Independent is used so that no check spreads to parents or children, and the counts show the
// matching of equal rows alone.
void CheckableEntityModelTest::wholeSetsMatchEqualRows()
{
    Tree tree(CheckableEntityModel::Independent);
    // Ann sits in Support as well, and a second aux row 0 under Sales.
    tree.model.addEntity(tree.entities["Ann"], tree.at("Support"));
    tree.model.addAuxItem({QStringLiteral("none")}, 0, tree.at("Sales"));
    tree.model.addAuxItem({QStringLiteral("other")}, 7);

    // Two items are passed in and four rows become checked: both rows of Ann and both aux rows
    // with id 0. The aux row with id 7 stays unchecked.
    tree.model.setCheckedItems({tree.model.item(tree.at("Ann")), tree.model.item(tree.model.indexOfAuxItem(0))});
    QCOMPARE(tree.model.getCheckedItemCount(), 4);
    QCOMPARE(tree.checkedNames(), QStringLiteral("Ann Ann"));
    QCOMPARE(tree.model.getCheckedAuxItems(), (QList<int>{0, 0}));

    // Replacing the entities keeps the aux checks.
    QSignalSpy changed(&tree.model, &CheckableEntityModel::checkedChanged);
    // A list of users is accepted as well as one of plain entities. Both rows of Ann lose their
    // check and Dan gains one, all in a single signal.
    tree.model.setCheckedEntities(
        QList<std::shared_ptr<db::User>>{std::static_pointer_cast<db::User>(tree.entities["Dan"])});
    QCOMPARE(tree.checkedNames(), QStringLiteral("Dan"));
    QCOMPARE(tree.model.getCheckedAuxItems().size(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(tree.model.getCheckedEntityIds(), QList<int>{tree.entities["Dan"]->getId()});

    // Clears the aux rows as well, which setCheckedEntities() left alone. The second call finds
    // nothing checked and sends no signal.
    tree.model.clearChecked();
    QCOMPARE(tree.model.getCheckedItemCount(), 0);
    QCOMPARE(changed.count(), 2);
    tree.model.clearChecked();
    QCOMPARE(changed.count(), 2);
}

void CheckableEntityModelTest::rowsKeepOrDropTheirChecks()
{
    Tree tree;
    NameFilter filter;
    tree.model.addEntityFilter(&filter);
    tree.apply({"+Ann", "+Dan"});
    QSignalSpy changed(&tree.model, &CheckableEntityModel::checkedChanged);

    // Sorting moves rows without changing which ones are checked, so no signal is expected.
    tree.model.sort(0, Qt::DescendingOrder);
    QCOMPARE(tree.checkedNames(), QStringLiteral("Ann Dan"));
    QCOMPARE(changed.count(), 0);

    // Ben is unchecked, so his removal changes nothing in the checked set. Removing Support takes
    // Dan's row with it, and that lost check is announced once.
    tree.model.removeEntity(tree.entities["Ben"]);
    QCOMPARE(changed.count(), 0);
    tree.model.removeEntity(tree.entities["Support"]);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(tree.checkedNames(), QStringLiteral("Ann"));
    QCOMPARE(tree.model.getCheckedItemCount(), 1);

    filter.hide({"Ann"});
    QCOMPARE(changed.count(), 2);
    QCOMPARE(tree.model.getCheckedItemCount(), 0);
    // Ann's row comes back unchecked: the check was dropped when she was hidden and is not
    // remembered.
    filter.hide({});
    QCOMPARE(tree.label("Ann"), QStringLiteral("Ann=0"));

    tree.apply({"+Cid"});
    tree.model.clearSelectionAndItems();
    QCOMPARE(tree.model.rowCount(), 0);
    QCOMPARE(tree.model.getCheckedItemCount(), 0);
    QVERIFY(tree.model.getCheckedEntities().isEmpty());
}

void CheckableEntityModelTest::storedFormRoundTripsThroughSavedFilter()
{
    Tree tree(CheckableEntityModel::Independent);
    tree.apply({"+Ben", "+Support", "+none", "+Ann"});
    // A three-way comparison in the manner of QString::compare, not a less-than. It is case
    // sensitive and capitals sort before small letters, so the order is Ann, Ben, Support, none,
    // which the positions checked below rely on.
    auto byName = [](EntityModelItem* a, EntityModelItem* b) {
        const QString left = a->isEntity() ? nameOf(a->entity()) : a->auxName(0);
        const QString right = b->isEntity() ? nameOf(b->entity()) : b->auxName(0);
        return QString::compare(left, right);
    };
    const db::CheckedItemArray array = tree.model.getCheckedItemsInArray(byName);
    QCOMPARE(array.getItems().size(), 4);
    QCOMPARE(*array.getItems().at(0).getEntityType(), QStringLiteral("User"));
    QCOMPARE(*array.getItems().at(1).getEntityId(), tree.entities["Ben"]->getId());
    QCOMPARE(*array.getItems().at(2).getEntityType(), QStringLiteral("Department"));
    QVERIFY(!array.getItems().at(3).getIsEntity());
    QCOMPARE(*array.getItems().at(3).getAuxData(), 0);

    // Kept in a saved filter and read back as a stored document.
    db::SavedFilterFilter_SubjectSelection selection(0);
    selection.setUsers(array);
    db::SavedFilterFilter filter(0);
    filter.setSubjectSelection(selection);
    auto saved = std::make_shared<db::SavedFilter>();
    saved->setFilter(filter);
    const auto loaded =
        std::dynamic_pointer_cast<db::SavedFilter>(db::EntityJson::entityFromJson(db::EntityJson::toJson(saved)));
    // Stops here if the document did not come back as a saved filter, since the next line
    // dereferences the result.
    QVERIFY(loaded);
    const db::CheckedItemArray restored = *loaded->getFilter()->getSubjectSelection()->getUsers();

    // Another tree over entities of the same ids, as after a reload.
    Tree reloaded(CheckableEntityModel::Independent);
    // The ids agree but the objects are different, so the checks can only be restored through the
    // stored ids and types, not by pointer.
    QCOMPARE(reloaded.entities["Ben"]->getId(), tree.entities["Ben"]->getId());
    QVERIFY(reloaded.entities["Ben"] != tree.entities["Ben"]);
    reloaded.model.setCheckedItemsFromArray(restored);
    QCOMPARE(reloaded.shown(), tree.shown());
    QCOMPARE(reloaded.checkedNames(), QStringLiteral("Ann Ben Support"));
    QCOMPARE(reloaded.model.getCheckedAuxItems(), QList<int>{0});
}

void CheckableEntityModelTest::storedFormIgnoresIncompleteItems()
{
    Tree tree;
    const int annId = tree.entities["Ann"]->getId();
    // A std::nullopt is passed straight on and leaves that field of the item without a value.
    auto entityItem = [](std::optional<int> id, std::optional<QString> type) {
        db::CheckedItem item(0);
        item.setIsEntity(true);
        item.setEntityId(id);
        item.setEntityType(type);
        return item;
    };
    db::CheckedItem auxWithoutId(0);
    auxWithoutId.setIsEntity(false);
    db::CheckedItemArray array(0);
    // Sales' id under the type User finds nothing, because id and type must fit the same entity,
    // and an unknown type finds nothing either. Dan's item has no type at all and is still matched
    // by its id, so he is the one entity checked.
    array.setItems({entityItem(std::nullopt, QStringLiteral("User")), auxWithoutId,
                    entityItem(tree.entities["Sales"]->getId(), QStringLiteral("User")),
                    entityItem(annId, QStringLiteral("NoSuchType")),
                    entityItem(tree.entities["Dan"]->getId(), std::nullopt)});
    tree.model.setCheckedItemsFromArray(array);
    QCOMPARE(tree.checkedNames(), QStringLiteral("Dan"));

    // An array that was never filled is an empty set, not an error.
    tree.model.setCheckedItemsFromArray(db::CheckedItemArray(0));
    QCOMPARE(tree.model.getCheckedItemCount(), 0);
}

void CheckableEntityModelTest::copyTakesOverSettingsAndChecks()
{
    // Checking Sales checks Ann, Ben and Cid, which reaches the maximum of 3 exactly. The missing
    // box on Dan's row below then shows that the copy took over the maximum as well as the checks.
    Tree tree(CheckableEntityModel::LeafOnly, 3);
    tree.model.setUncheckableAuxItems({0});
    tree.apply({"+Sales"});
    CheckableEntityModel copy(&tree.model);
    QAbstractItemModelTester tester(&copy, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(copy.treeStrategy(), CheckableEntityModel::LeafOnly);
    QCOMPARE(copy.getCheckedItemCount(), 3);
    // Sales counts as checked because all its children are, although the count of 3 leaves it out.
    QVERIFY(copy.isEntityChecked(tree.entities["Sales"]));
    QCOMPARE(int(copy.flags(copy.indexOfAuxItem(0))), 16);
    QVERIFY(!copy.data(copy.indexOfEntity(tree.entities["Dan"]), Qt::CheckStateRole).isValid());
}

QTEST_MAIN(CheckableEntityModelTest)
#include "tst_CheckableEntityModel.moc"
