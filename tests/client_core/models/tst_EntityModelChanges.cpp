/*
 * Applies long, repeatable series of random changes to an entity manager and a live model side by
 * side. After each step the live model must look exactly like one built afresh from the manager.
 * Page holds both sides together with the filter and the sort order; its run() carries out one
 * named operation, and rebuilt() produces the reference. The test slot also keeps persistent
 * indexes across each step to see that rows keep their identity, which a comparison of texts alone
 * would not reveal.
 */
#include "ModelTestSupport.h"

#include "entitymanager/EntityManager.h"
#include "models/EntityModel.h"

#include "sarvik/db/DepartmentUserRelation.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using client::core::EntityModel;
using UserPtr = std::shared_ptr<db::User>;
using DepartmentPtr = std::shared_ptr<db::Department>;

namespace {

// Id of the aux row that collects users without a department; rowOf() maps a null department to
// it.
const int noDepartment = 0;

// Hides users whose name holds the text; departments always show.
class UserNameFilter : public modeltest::TextFilter
{
public:
    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override
    {
        // Filter texts such as "o" also occur in department names like "Dept Kilo". Without this
        // exception a department would vanish with all its users, and rowOf() could not find its
        // row.
        return entity->getType() != db::EntityType::User || TextFilter::filterAcceptsEntity(entity);
    }
};

// A page over an entity manager: departments at the top, each with its
// users, and users without a department under an aux row. Every change goes
// to the manager first and is then pushed into the model with the row
// operations, as a page does.
class Page
{
public:
    explicit Page(quint32 seed) : random(seed)
    {
        manager->setAsOwnerOfEntities(true);
        for (const char* name : {"Dept Kilo", "Dept Alfa", "Dept Mike", "Dept Echo"})
            addDepartment(name);
    }

    // The page's record of the memberships it set in the manager.
    DepartmentPtr departmentOf(const UserPtr& user) const { return membership.value(user.get()); }
    // Sets the entity's own relation and the page's record together. departmentOf(), and through
    // it usersOf(), reads only the record, so a change made past this method would go unnoticed
    // there.
    void link(const UserPtr& user, const DepartmentPtr& department)
    {
        user->setDepartment(department, std::make_shared<db::DepartmentUserRelation>());
        membership.insert(user.get(), department);
    }

    // Looked up anew for each use, since rows move between operations. The aux row must already be
    // in the model; the test adds it before the first step.
    QModelIndex rowOf(const DepartmentPtr& department) const
    {
        return department ? model.indexOfEntity(department) : model.indexOfAuxItem(noDepartment);
    }

    QList<UserPtr> users() const { return manager->getAll<db::User>(); }
    QList<DepartmentPtr> departments() const { return manager->getAll<db::Department>(); }
    // Asks the manager's list and not the model, so users hidden by the filter are included. A
    // null department selects the users without one.
    QList<UserPtr> usersOf(const DepartmentPtr& department) const
    {
        QList<UserPtr> members;
        for (const auto& user : users()) {
            if (departmentOf(user) == department)
                members << user;
        }
        return members;
    }

    // Joins one to three syllables and the id, for example "Be10zs #7". The id keeps names
    // distinct, so no two rows tie in the sort. The syllables mix case, accents and digits to
    // exercise the text comparison, and the 12 in the draw must match the length of the array.
    QString newName(int id)
    {
        static const char* syllables[] = {"an", "Be", "ce", "Do", "ka", "li", "mo", "zs", "ő", "Á", "9", "10"};
        QString name;
        for (int n = 1 + random.bounded(3); n > 0; --n)
            name += QString::fromUtf8(syllables[random.bounded(12)]);
        return name + QStringLiteral(" #%1").arg(id);
    }

    template <typename T>
    std::shared_ptr<T> pick(const QList<std::shared_ptr<T>>& list)
    {
        return list.isEmpty() ? nullptr : list.at(random.bounded(list.size()));
    }

    DepartmentPtr pickDepartment()
    {
        // Now and then no department.
        return random.bounded(5) == 0 ? nullptr : pick(departments());
    }

    // Changes the manager only. The caller has to push the user into the model, singly or as part
    // of a list.
    UserPtr makeUser(const DepartmentPtr& department)
    {
        // Users and departments draw from one counter, so an id is not used twice even across the
        // two types.
        const int id = ++lastId;
        auto user = modeltest::user(id, newName(id));
        manager->add(int(db::EntityType::User), user);
        if (department)
            link(user, department);
        return user;
    }

    void addDepartment(const QString& name)
    {
        auto department = modeltest::department(++lastId, name);
        manager->add(int(db::EntityType::Department), department);
        model.addEntity(department);
    }

    void run(const QString& operation)
    {
        if (operation == "add") {
            const auto department = pickDepartment();
            const auto user = makeUser(department);
            model.addEntity(user, rowOf(department));
            // Newly added rows are shown until the next filtering, while the rebuilt model is
            // fully filtered. Without this call the two would differ whenever the new name is one
            // the filter hides.
            model.invalidateFilter(rowOf(department));
        } else if (operation == "massAdd") {
            // Groups 40 to 119 new users by department, so that each level gets one list. The map
            // is ordered by pointer value and a null department is an ordinary key, so the result
            // must not depend on which level is filled first.
            QMap<DepartmentPtr, QList<UserPtr>> added;
            for (int i = random.bounded(40, 120); i > 0; --i) {
                const auto department = pickDepartment();
                added[department] << makeUser(department);
            }
            for (auto it = added.cbegin(); it != added.cend(); ++it) {
                model.addEntities(it.value(), rowOf(it.key()));
                model.invalidateFilter(rowOf(it.key()));
            }
        } else if (operation == "rename") {
            if (const auto user = pick(users())) {
                user->setDisplayName(newName(user->getId()));
                model.updateEntity(user);
                // updateEntity() leaves the row where it was, so the sort has to follow.
                // "renameReinsert" reaches the same state without one, by taking the row out and
                // adding it at its new place.
                model.sort(0, order);
                // The new name may pass the filter or not.
                model.invalidateFilter(rowOf(departmentOf(user)));
            }
        } else if (operation == "renameReinsert") {
            if (const auto user = pick(users())) {
                user->setDisplayName(newName(user->getId()));
                model.removeEntity(user);
                model.addEntity(user, rowOf(departmentOf(user)));
                model.invalidateFilter(rowOf(departmentOf(user)));
            }
        } else if (operation == "massUpdate") {
            QList<UserPtr> changed;
            for (const auto& user : users()) {
                if (random.bounded(3) == 0) {
                    user->setDisplayName(newName(user->getId()));
                    changed << user;
                }
            }
            // Unlike "rename", no sort follows, yet the result must equal the sorted rebuild, so
            // the list update itself has to bring rows into order. The renamed users may be on any
            // level, hence the recursive filtering.
            model.updateEntities(changed);
            model.invalidateFilterRecursive();
        } else if (operation == "relink") {
            const auto user = pick(users());
            const auto target = pick(departments());
            if (user && target && target != departmentOf(user)) {
                // Must come before link(): afterwards departmentOf() answers the new department,
                // and the removal would look under the wrong parent.
                model.removeEntity(user, rowOf(departmentOf(user)));
                link(user, target);
                model.addEntity(user, rowOf(target));
                model.invalidateFilter(rowOf(target));
            }
        } else if (operation == "remove") {
            if (const auto user = pick(users())) {
                // The local pointer keeps the user alive after the manager has let go of it, so
                // the model can still be told which entity to remove.
                manager->remove(int(db::EntityType::User), user);
                model.removeEntity(user);
            }
        } else if (operation == "massRemove") {
            QList<UserPtr> removed;
            for (const auto& user : users()) {
                if (random.bounded(2) == 0)
                    removed << user;
            }
            for (const auto& user : removed)
                manager->remove(int(db::EntityType::User), user);
            model.removeEntities(removed);
        } else if (operation == "addDepartment") {
            // lastId + 1 is the id that addDepartment() is about to assign, so the number in the
            // name matches it.
            addDepartment(QStringLiteral("Dept %1").arg(newName(lastId + 1)));
        } else if (operation == "removeDepartment") {
            // Its users move to another department first.
            const auto department = pick(departments());
            const auto target = pick(departments());
            if (department && target && department != target) {
                // Collected before the links change, since usersOf() would find nobody afterwards.
                // The users leave the old row first and the department goes last, when it has no
                // rows below it. If both picks give the same department, the step does nothing.
                const QList<UserPtr> moved = usersOf(department);
                model.removeEntities(moved, rowOf(department));
                for (const auto& user : moved)
                    link(user, target);
                model.addEntities(moved, rowOf(target));
                model.invalidateFilter(rowOf(target));
                manager->remove(int(db::EntityType::Department), department);
                model.removeEntity(department);
            }
        } else if (operation == "filter") {
            filter.setText(QString::fromUtf8(random.bounded(2) ? "o" : "an"));
        } else if (operation == "unfilter") {
            filter.setText(QString());
        } else if (operation == "sortDesc" || operation == "sortAsc") {
            // Remembered because "rename" sorts again with it and rebuilt() must use the same
            // order.
            order = operation == "sortDesc" ? Qt::DescendingOrder : Qt::AscendingOrder;
            model.sort(0, order);
        } else {
            // QFAIL returns from this function only, so the caller checks currentTestFailed()
            // after each run.
            QFAIL(qPrintable("unknown operation " + operation));
        }
    }

    // The same page built afresh from the manager.
    QStringList rebuilt()
    {
        // Uses the manager, column, filter and order of the live model, so any difference comes
        // from how the rows got there. Departments and the aux row are added before the users who
        // need them as parents, and filtering comes last because added rows are shown until then.
        EntityModel fresh(manager, {&name});
        fresh.sort(0, order);
        fresh.addEntityFilter(&filter);
        fresh.addAuxItem({"(no department)"}, noDepartment);
        fresh.addEntities(departments());
        // The null at the end stands for the level of users without a department, whose parent is
        // the aux row.
        const QList<DepartmentPtr> levels = departments() << nullptr;
        for (const auto& department : levels)
            fresh.addEntities(usersOf(department),
                              department ? fresh.indexOfEntity(department) : fresh.indexOfAuxItem(noDepartment));
        fresh.invalidateFilterRecursive();
        return modeltest::dump(fresh);
    }

    QRandomGenerator random;
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>();
    modeltest::NameColumn name;
    UserNameFilter filter;
    // Comes after the manager and the column, which its initializer uses.
    EntityModel model{manager, {&name}};
    Qt::SortOrder order = Qt::AscendingOrder;
    int lastId = 0;
    QHash<db::User*, DepartmentPtr> membership;
};

} // namespace

class EntityModelChangesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Hungarian treats "ő" and "zs" as letters of their own, and newName() uses both.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary)); }
    void modelFollowsTheManager_data();
    void modelFollowsTheManager();
};

void EntityModelChangesTest::modelFollowsTheManager_data()
{
    QTest::addColumn<QStringList>("operations");

    const auto times = [](const QString& operation, int count) {
        return QStringList(QVector<QString>(count, operation).toList());
    };
    QTest::newRow("single adds") << times("add", 30);
    QTest::newRow("mass add, then single adds")
        << QStringList{"massAdd"} + times("add", 10) + QStringList{"sortDesc"} + times("add", 5);
    QTest::newRow("renames") << QStringList{"massAdd"} + times("rename", 15) + times("renameReinsert", 10);
    QTest::newRow("relinks") << QStringList{"massAdd"} + times("relink", 20);
    QTest::newRow("removals") << QStringList{"massAdd"} + times("remove", 15) + QStringList{"massRemove"};
    // The users that the filter hides are changed too; "unfilter" at the end brings them back and
    // shows whether their rows were kept up to date.
    QTest::newRow("changes under a filter") << QStringList{"massAdd", "filter"} + times("add", 10) + times("relink", 10)
            + times("remove", 5) + times("rename", 5) + QStringList{"sortDesc", "massUpdate", "massRemove", "unfilter"};
    QTest::newRow("departments come and go") << QStringList{"massAdd", "addDepartment"} + times("relink", 10)
            + QStringList{"removeDepartment", "filter", "removeDepartment"} + times("add", 5);
    QTest::newRow("mass changes") << QStringList{"massAdd", "massUpdate", "massRemove", "massAdd",  "sortDesc",
                                                 "filter",  "massAdd",    "massRemove", "unfilter", "massUpdate"};
    QStringList mixed;
    // "add" and "relink" are listed twice among the 16 entries, so each is drawn about once in
    // eight steps, twice as often as the others.
    const QStringList kinds{"add",    "add",      "massAdd",  "rename",     "renameReinsert", "massUpdate",
                            "relink", "relink",   "remove",   "massRemove", "addDepartment",  "removeDepartment",
                            "filter", "unfilter", "sortDesc", "sortAsc"};
    // A fixed seed gives the same 120 steps on each run, so a failing step can be reproduced.
    QRandomGenerator random(2026);
    for (int i = 0; i < 120; ++i)
        mixed << kinds.at(random.bounded(kinds.size()));
    QTest::newRow("mixed") << mixed;
}

void EntityModelChangesTest::modelFollowsTheManager()
{
    QFETCH(QStringList, operations);

    // The seed is a checksum of the row's tag: each data row has its own repeatable sequence,
    // unaffected by the other rows. Renaming a tag changes its sequence.
    Page page(quint32(qChecksum(QTest::currentDataTag(), uint(qstrlen(QTest::currentDataTag())))));
    page.model.addAuxItem({"(no department)"}, noDepartment);
    page.model.addEntityFilter(&page.filter);
    QAbstractItemModelTester tester(&page.model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    for (int step = 0; step < operations.size(); ++step) {
        const QString& operation = operations.at(step);
        // Every shown user row, held by a persistent index across the change.
        QList<QPair<QPersistentModelIndex, std::shared_ptr<db::Entity>>> held;
        // The entity is stored beside the index, so it stays alive and comparable even when the
        // step removes it from the manager.
        for (const auto& user : page.users()) {
            const QModelIndex row = page.model.indexOfEntity(user);
            if (row.isValid())
                held << qMakePair(QPersistentModelIndex(row), std::shared_ptr<db::Entity>(user));
        }

        page.run(operation);
        if (QTest::currentTestFailed())
            return;
        const QString where = QStringLiteral("step %1 (%2)").arg(step).arg(operation);
        // The main check: content, tree and order must equal the fresh build, including what the
        // filter hides.
        QCOMPARE(modeltest::dump(page.model), page.rebuilt());
        for (const auto& [index, entity] : held) {
            // An invalid index is fine at this point, since the step may have removed the row. A
            // valid one must still lead to the same entity, and its row and parent must lead back
            // to the same index.
            if (index.isValid()) {
                QVERIFY2(page.model.getEntity(index) == entity, qPrintable(where));
                QVERIFY2(page.model.index(index.row(), 0, index.parent()) == index, qPrintable(where));
            }
            // Sorting and filtering keep every row that stays shown.
            const bool reordersOnly = operation.startsWith("sort") || operation.contains("filter")
                || operation == "rename" || operation == "massUpdate";
            // A row that the filter now hides may lose its index. If the entity is still shown,
            // the index must have survived, so the model may not replace such a row by removal and
            // insertion. "relink" and "renameReinsert" do just that and are left out.
            if (reordersOnly && page.model.indexOfEntity(entity).isValid())
                QVERIFY2(index.isValid(), qPrintable(where));
        }
    }
    // Guards against comparing two empty models: the aux row and at least one department remain,
    // as a department is removed only when another can take its users.
    QVERIFY(page.model.rowCount() > 1);
}

// No icons or pixmaps are involved, so a core application is enough.
QTEST_GUILESS_MAIN(EntityModelChangesTest)
#include "tst_EntityModelChanges.moc"
