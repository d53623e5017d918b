// Check states while the rows follow the entity manager the way a page
// pushes them: after every sequence of changes, the checked set, each row's
// stored and shown state and the count must equal those of a model rebuilt
// from the manager and given the expected checked entities.
#include "ModelTestSupport.h"

#include "models/CheckableEntityModel.h"

#include "entitymanager/EntityManager.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using client::core::CheckableEntityModel;
using Strategy = CheckableEntityModel::TreeSelectionStrategy;
using EntityPtr = std::shared_ptr<db::Entity>;

namespace {

// Three departments (North: Ann, Bob, Cyd; South: Dov, Eve; West: Fay) and
// the aux row "Nobody" (id 0), mirrored into a model as a page does it.
struct Page
{
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>();
    modeltest::NameColumn column;
    modeltest::TextFilter filter;
    // Members are built in declaration order, so the manager and the column exist when this
    // initializer uses them. The filter also stands above the model and so outlives it.
    CheckableEntityModel model{manager, {&column}};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    // Proxies and views listen after the model's own bookkeeping: they must
    // hear of no state change while rows are announced.
    QSortFilterProxyModel proxy;
    QAbstractItemModelTester proxyTester{&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest};
    modeltest::LateListener late{&model};
    // Keyed by the name an entity was first stored under, with departments and users in one map. A
    // rename leaves the key alone: after "rename Bob Zoe" later steps still say Bob.
    QMap<QString, EntityPtr> byKey;
    // The entities whose own check is expected to be set, worked out by apply() from the steps.
    // The aux row has no entity, so its state is kept apart in nobodyExpected.
    QSet<EntityPtr> expected;
    bool nobodyExpected = false;
    Qt::SortOrder order = Qt::AscendingOrder;
    int lastId = 0;

    // The proxy is attached while the model is still empty, so it has to follow each insertion as
    // it is announced. Strategy, maximum and filter are also in place before the first row.
    // Departments come before users because addUser() looks up the parent row by name.
    explicit Page(Strategy strategy, int maximum)
    {
        manager->setAsOwnerOfEntities(true);
        proxy.setSourceModel(&model);
        model.setTreeSelectionStrategy(strategy);
        model.setMaxCheckedItemCount(maximum);
        model.addEntityFilter(&filter);
        for (const char* name : {"North", "South", "West"})
            model.addEntity(stored<db::Department>(name));
        for (const auto& [name, department] : QList<QPair<QString, QString>>{{"Ann", "North"},
                                                                             {"Bob", "North"},
                                                                             {"Cyd", "North"},
                                                                             {"Dov", "South"},
                                                                             {"Eve", "South"},
                                                                             {"Fay", "West"}})
            addUser(name, department);
        model.addAuxItem({QStringLiteral("Nobody")}, 0);
    }

    // Ids come from one counter for both types, so departments take 1 to 3 and the first users 4
    // to 9. The if constexpr compiles just the naming call that fits T. Storing a name again takes
    // over its entry in byKey.
    template <typename T>
    std::shared_ptr<T> stored(const QString& name)
    {
        auto entity = std::make_shared<T>(true, nullptr, ++lastId);
        manager->add(int(T::type), entity);
        if constexpr (std::is_same_v<T, db::User>)
            entity->setDisplayName(name);
        else
            entity->setName(name);
        byKey[name] = entity;
        return entity;
    }
    // Gives null for an unknown key and for a department's key. The steps dereference the result
    // at once, so they must name a user that is still in byKey.
    std::shared_ptr<db::User> user(const QString& key) const { return std::dynamic_pointer_cast<db::User>(byKey[key]); }
    QModelIndex at(const QString& key) const
    {
        return key == "Nobody" ? model.indexOfAuxItem(0) : model.indexOfEntity(byKey.value(key));
    }
    // The department is set on the user as well as given to the model as parent row, because the
    // rebuilt model later places users by getDepartment(). The department must already be in byKey
    // under that name.
    void addUser(const QString& name, const QString& department)
    {
        auto entity = stored<db::User>(name);
        entity->setDepartment(std::static_pointer_cast<db::Department>(byKey[department]));
        model.addEntity(entity, at(department));
    }
    // Reads the model's rows and not the manager's relations, so users hidden by the filter are
    // left out. The department needs a row itself: an invalid parent index would stand for the top
    // level.
    QList<EntityPtr> shownUsersOf(const QString& department) const
    {
        QList<EntityPtr> users;
        const QModelIndex parent = at(department);
        for (int row = 0; row < model.rowCount(parent); ++row)
            users << model.getEntity(model.index(row, 0, parent));
        return users;
    }

    // Under LeafOnly a checked parent that loses its last child is a checked
    // leaf from then on.
    void keepEmptiedParent(const QString& department)
    {
        // Must run after the rows are gone, since it looks at the current row count. Example: West
        // holds just Fay, so "check West" then "remove Fay" leaves West without children but still
        // checked, and it joins the expected set.
        if (model.treeStrategy() == CheckableEntityModel::LeafOnly && model.rowCount(at(department)) == 0
            && model.isChecked(at(department)))
            expected.insert(byKey[department]);
    }

    // One step of a sequence; see the table for the words.
    void apply(const QString& step)
    {
        // Words are split at single spaces, so a name cannot contain one. A verb that matches no
        // branch changes nothing.
        const QStringList w = step.split(' ');
        const QString& verb = w[0];
        const bool leafOnly = model.treeStrategy() == CheckableEntityModel::LeafOnly;
        const bool independent = model.treeStrategy() == CheckableEntityModel::Independent;
        if (verb == "check" || verb == "uncheck") {
            const bool checked = verb == "check";
            if (w[1] == "Nobody") {
                model.setChecked(at("Nobody"), checked);
                nobodyExpected = checked;
                return;
            }
            const EntityPtr entity = byKey[w[1]];
            model.setEntityChecked(entity, checked);
            // Mirrors what the strategy does to a check. "check North" touches Ann, Bob, Cyd and
            // North under Cascade, the three users under LeafOnly, and North alone under
            // Independent. Unchecking a user leaves the department in the expected set: under
            // Cascade the parent keeps its own check and is shown as partial.
            QList<EntityPtr> touched{entity};
            if (entity->getType() == db::EntityType::Department && !independent) {
                touched = shownUsersOf(w[1]);
                if (!leafOnly)
                    touched << entity;
            }
            // insert() returns an iterator and remove() a bool, so both are cast to void to give
            // the conditional operator one common type.
            for (const EntityPtr& one : touched)
                checked ? void(expected.insert(one)) : void(expected.remove(one));
        } else if (verb == "set") {
            // The whole entity set at once, as a saved filter restores it.
            model.setCheckedEntities(QList<EntityPtr>{byKey[w[1]]});
            // The whole expected set is replaced, but nobodyExpected is left as it is: replacing
            // the checked entities does not touch the aux row.
            expected = {byKey[w[1]]};
        } else if (verb == "add") {
            addUser(w[1], w[2]);
        } else if (verb == "remove") {
            // Read first, because the entry in byKey is gone by the time keepEmptiedParent() needs
            // the department. The name serves as a key there, which works because departments are
            // not renamed by any step.
            const QString department = user(w[1])->getDepartment()->getName();
            model.removeEntity(byKey[w[1]]);
            manager->remove(int(db::EntityType::User), byKey[w[1]]);
            expected.remove(byKey.take(w[1]));
            keepEmptiedParent(department);
        } else if (verb == "rename") {
            // The entity gets its new name first, so that updateEntity() finds it when it looks at
            // the row again.
            user(w[1])->setDisplayName(w[2]);
            model.updateEntity(byKey[w[1]], at(user(w[1])->getDepartment()->getName()));
        } else if (verb == "move") {
            // A page keeps the check of a row it moves.
            const bool was = model.isEntityChecked(byKey[w[1]]);
            // Removing a row drops its check, which is why the state was read before this call and
            // is set again after the row is back. The relation changes in between, so that the
            // user already belongs to the new department when it is added there. The expected set
            // stays the same.
            model.removeEntity(byKey[w[1]]);
            user(w[1])->setOrReplaceDepartment(std::static_pointer_cast<db::Department>(byKey[w[2]]));
            model.addEntity(byKey[w[1]], at(w[2]));
            model.setEntityChecked(byKey[w[1]], was);
        } else if (verb == "massadd") {
            QList<std::shared_ptr<db::User>> added;
            // Names start at Mass0 in each batch, so a second batch must not come while the first
            // is alive, or it would take over its keys. Rows are collected here and reach the
            // model in one addEntities() call, unlike the single rows of "add".
            for (int i = 0; i < w[2].toInt(); ++i) {
                added << stored<db::User>(QStringLiteral("Mass%1").arg(i));
                added.last()->setDepartment(std::static_pointer_cast<db::Department>(byKey[w[1]]));
            }
            model.addEntities(added, at(w[1]));
        } else if (verb == "massremove") {
            // The list is taken before the removal, because afterwards the rows can no longer be
            // asked for their users.
            QList<EntityPtr> gone = shownUsersOf(w[1]);
            model.removeEntities(gone);
            for (const EntityPtr& entity : gone) {
                manager->remove(int(db::EntityType::User), entity);
                expected.remove(entity);
                // Just the entity is at hand here, so the key is found by a reverse search. Its
                // current name would not do, as a renamed user keeps its old key.
                byKey.remove(byKey.key(entity));
            }
            keepEmptiedParent(w[1]);
        } else if (verb == "hide") {
            // Matches the current names, not the keys, and takes the hits out of the expected set.
            // The "show" step puts nothing back: a check lost by hiding stays lost when the row
            // returns.
            for (const EntityPtr& entity : byKey) {
                if (modeltest::nameOf(entity).contains(w[1], Qt::CaseInsensitive))
                    expected.remove(entity);
            }
            filter.setText(w[1]);
        } else if (verb == "show") {
            filter.setText(QString());
        } else if (verb == "sort") {
            // Remembered so that the rebuilt model can be sorted the same way at the end.
            order = w[1] == "desc" ? Qt::DescendingOrder : Qt::AscendingOrder;
            model.sort(0, order);
        }
    }
};

// Every row as "name stored/shown", sorted, so that ties in the order do not count.
QStringList dump(const CheckableEntityModel& model, const QModelIndex& parent = QModelIndex())
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const QVariant shown = model.data(index, Qt::CheckStateRole);
        // The stored check prints as 0 or 1 and the shown state as 0, 1 or 2. A checked parent
        // with an unchecked child reads "South 1/1" under Cascade, and a row without a check box
        // ends in "-".
        lines << QStringLiteral("%1 %2/%3")
                     .arg(model.data(index).toString())
                     .arg(model.isChecked(index))
                     .arg(shown.isValid() ? QString::number(shown.toInt()) : QStringLiteral("-"));
        lines << dump(model, index);
    }
    // Nested calls have a valid parent and return their lines unsorted, so the whole list is
    // sorted once, at the outermost call.
    if (!parent.isValid())
        lines.sort();
    return lines;
}

// Sorted, because the expected set has no order of its own while the model lists its entities by
// row.
QStringList namesOf(QList<EntityPtr> entities)
{
    QStringList names;
    for (const EntityPtr& entity : entities)
        names << modeltest::nameOf(entity);
    names.sort();
    return names;
}

} // namespace

class CheckStateChangesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheManager_data();
    void followsTheManager();
};

void CheckStateChangesTest::followsTheManager_data()
{
    QTest::addColumn<Strategy>("strategy");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("steps");

    const QList<QPair<const char*, Strategy>> strategies{{"cascade", CheckableEntityModel::Cascade},
                                                         {"leaf only", CheckableEntityModel::LeafOnly},
                                                         {"independent", CheckableEntityModel::Independent}};
    // Every sequence starts from a fresh Page. In "moving keeps the check" the set ends as Ann,
    // Dov and South under Cascade, as Ann and Dov under LeafOnly, and as Ann and South under
    // Independent, where checking South never reached Dov or Eve.
    const QList<QPair<const char*, QStringList>> sequences{
        {"new rows come unchecked", {"check North", "add Gus North", "add Hal West", "check Hal"}},
        {"removal drops only that check", {"check Ann", "check Dov", "remove Ann", "remove Eve", "check Cyd"}},
        {"renaming re-sorts and keeps checks", {"check Bob", "rename Bob Zoe", "rename Ann Abe", "sort desc"}},
        {"moving keeps the check", {"check Ann", "check South", "move Ann South", "move Dov West", "uncheck Eve"}},
        {"mass changes",
         {"check West", "massadd West 40", "check Mass1", "check North", "massremove North", "massremove West",
          "massadd South 25"}},
        {"filtering drops hidden checks",
         {"check North", "hide Bob", "show", "set Bob", "check Ann", "hide Ann", "sort desc"}},
        {"the aux row", {"check Nobody", "sort desc", "check Fay", "remove Fay", "uncheck Nobody"}},
        {"everything at once",
         {"check South", "massadd North 10", "check Mass3", "hide Eve", "move Dov North", "rename Cyd Aaron",
          "sort desc", "show", "check West", "remove Fay", "sort asc"}},
    };
    for (const auto& [strategyName, strategy] : strategies) {
        for (const auto& [sequenceName, steps] : sequences) {
            // Three strategies, eight sequences and two maximums give 48 rows. 0 means no maximum.
            // No sequence holds more than 50 rows at a time, so 100 is never reached and the
            // expected set is the same in both cases.
            QTest::addRow("%s, %s", strategyName, sequenceName) << strategy << 0 << steps;
            QTest::addRow("%s, %s, maximum 100", strategyName, sequenceName) << strategy << 100 << steps;
        }
    }
}

void CheckStateChangesTest::followsTheManager()
{
    QFETCH(Strategy, strategy);
    QFETCH(int, maximum);
    QFETCH(QStringList, steps);

    Page page(strategy, maximum);
    for (const QString& step : steps)
        page.apply(step);

    // The same tree from scratch: departments, then their users as the manager relates them.
    modeltest::NameColumn column;
    CheckableEntityModel rebuilt(page.manager, {&column});
    rebuilt.setTreeSelectionStrategy(strategy);
    rebuilt.setMaxCheckedItemCount(maximum);
    rebuilt.addEntityFilter(&page.filter);
    // Departments first, because a user's parent row is looked up by entity. Removed users have
    // left the manager too, so they do not come back here.
    for (const auto& department : page.manager->getAll<db::Department>())
        rebuilt.addEntity(department);
    for (const auto& user : page.manager->getAll<db::User>())
        rebuilt.addEntity(user, rebuilt.indexOfEntity(user->getDepartment()));
    rebuilt.addAuxItem({QStringLiteral("Nobody")}, 0);
    rebuilt.invalidateFilterRecursive();
    rebuilt.sort(0, page.order);
    // Items can be looked up only once all rows exist. The set is then handed over in one call, so
    // the rebuilt model sees the end result and none of the steps that led to it.
    QList<client::core::EntityModelItem*> checkedRows;
    for (const EntityPtr& entity : page.expected)
        checkedRows << rebuilt.item(rebuilt.indexOfEntity(entity));
    if (page.nobodyExpected)
        checkedRows << rebuilt.item(rebuilt.indexOfAuxItem(0));
    rebuilt.setCheckedItems(checkedRows);

    // QCOMPARE leaves the function at the first mismatch, so the plain names come before the full
    // dumps: a wrong set is reported as such and not as a long list of differing rows.
    QCOMPARE(namesOf(page.model.getCheckedEntities()), namesOf(page.expected.values()));
    QCOMPARE(page.model.getCheckedAuxItems(), page.nobodyExpected ? QList<int>{0} : QList<int>{});
    QCOMPARE(dump(page.model), dump(rebuilt));
    QCOMPARE(page.model.getCheckedItemCount(), rebuilt.getCheckedItemCount());
    QCOMPARE(modeltest::dump(page.proxy), modeltest::dump(page.model));
    QCOMPARE(page.late.faults, QStringList());
}

QTEST_MAIN(CheckStateChangesTest)
#include "tst_CheckStateChanges.moc"
