/*
 * Checks a tree model of departments and users, and the labels two views give to drags, against a
 * small prepared site. A drop goes in through the model and its result is read twice, as the
 * indented rows of shown() and as the stored relations of structure(), so a model that redraws
 * without storing, or stores without redrawing, fails. Names stand for entities in the tables;
 * named(), indexOf() and payload() turn them into entities, indexes and drag data. Each test
 * builds a Tree of its own, so no move is seen by the next one.
 */
#include "DepartmentSite.h"

#include "models/EntityModelMimeData.h"
#include "users/DepartmentsTreeModel.h"
#include "users/DepartmentsTreeView.h"
#include "users/MembersTableView.h"

#include "sarvik/common/AdminAccessLevel.h"

#include <QApplication>
#include <QDropEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using namespace sarvik;
using client::DepartmentsTreeModel;
using client::core::EntityModelMimeData;
using selectortest::AccessContext;
using selectortest::Site;

using Pairs = QList<QPair<QString, QString>>;

namespace {

// The site's departments in a page's tree: Acme > Build > Core, Acme >
// Empty, Delta; ann in Acme, bob in Build, cy in Core, eve in Core until
// today, dan in none.
struct Tree
{
    explicit Tree(std::shared_ptr<AccessContext> context = nullptr)
        : model(site.manager, true, context, common::allAdminAccessLevels)
    {
        // Nested departments come in the same flat list as the top ones, and no users are passed:
        // placing both under their departments is left to the model.
        model.addEntities(site.manager->getAll<db::Department>(common::EntityQueryMethod::Current));
    }

    // Column 0 of the shown tree, two blanks of indent per level.
    QStringList shown(const QModelIndex& parent = QModelIndex(), int depth = 0) const
    {
        QStringList lines;
        // The recursion ends at rows without children, where rowCount() is 0. Core lies at depth 2
        // and so becomes "    Core", with four blanks.
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            lines << QString(depth * 2, u' ') + index.data().toString();
            lines << shown(index, depth + 1);
        }
        return lines;
    }

    // "Child<Parent" for every nested department (both relations must
    // agree), "user@Department" for every user in one, sorted.
    QStringList structure() const
    {
        QStringList facts;
        for (const auto& department : site.departments) {
            const auto parent = department->getParent(common::EntityQueryMethod::Current);
            if (parent)
                facts << department->getName() + "<" + parent->getName();
            for (const auto& sub : department->getSubDepartments(common::EntityQueryMethod::Current)) {
                // Such a fact stands in no expected list, so a move that updates one side of the
                // relation and forgets the other fails the comparison.
                if (sub->getParent(common::EntityQueryMethod::Current) != department)
                    facts << "sub without parent: " + department->getName() + ">" + sub->getName();
            }
        }
        for (const auto& user : site.users) {
            if (const auto department = user->getDepartment(common::EntityQueryMethod::Current))
                facts << user->getDisplayName() + "@" + department->getName();
        }
        // Sorting makes the result independent of the order in which the site's containers are
        // walked. Capitals sort before small letters, so "Empty<Acme" comes before "ann@Acme".
        facts.sort();
        return facts;
    }

    std::shared_ptr<db::Entity> named(const QString& name) const
    {
        // Departments are looked up first, then users; a name found in neither gives null, which
        // payload() relies on.
        if (site.departments.contains(name))
            return site.departments.value(name);
        return site.users.value(name);
    }
    QModelIndex indexOf(const QString& name) const
    {
        // The empty name stands for the invalid index, the root of the tree: a drop there is a
        // drop to the top level.
        return name.isEmpty() ? QModelIndex() : model.indexOfEntity(named(name));
    }
    std::unique_ptr<EntityModelMimeData> payload(const QStringList& names) const
    {
        auto mime = std::make_unique<EntityModelMimeData>();
        for (const QString& name : names) {
            const auto entity = named(name);
            // A name the site doesn't have still goes into the payload, as user 999, so that a
            // drop can carry an entity the manager can't find.
            if (entity)
                mime->appendEntity(int(entity->getType()), entity->getId());
            else
                mime->appendEntity(int(db::EntityType::User), 999);
        }
        return mime;
    }

    // The site must be declared before the model: members are built in this order, and the model's
    // constructor is handed site.manager.
    Site site;
    DepartmentsTreeModel model;
};

// Eve is missing from the rows although initialStructure has "eve@Core": the relation still counts
// her on her last day, the tree no longer lists her.
const QStringList initialTree{"Acme", "  Build", "    Core", "      cy", "    bob", "  Empty", "  ann", "Delta"};
const QStringList initialStructure{"Build<Acme", "Core<Build", "Empty<Acme", "ann@Acme",
                                   "bob@Build",  "cy@Core",    "eve@Core"};

// Works on a copy of the facts, so the shared constant stays as it is. The new facts are appended
// and then sorted in, to match the order of structure().
QStringList with(QStringList facts, const QStringList& removed, const QStringList& added)
{
    for (const QString& fact : removed)
        facts.removeAll(fact);
    facts << added;
    facts.sort();
    return facts;
}

} // namespace

class DepartmentsTreeModelTest : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy finds a signal's argument type by its normalized name, so the alias has to be
    // registered under exactly this spelling for the warned pairs to be recorded.
    void initTestCase() { qRegisterMetaType<Pairs>("QList<QPair<QString,QString> >"); }

    // Departments first, then the users of the day; eve's membership
    // ended today.
    void buildsTheTreeLevelByLevel()
    {
        Tree tree;
        QCOMPARE(tree.shown(), initialTree);
        QCOMPARE(tree.structure(), initialStructure);
        QCOMPARE(tree.model.columnCount(), 2);
    }

    // Build administered: its ancestor Acme shows, its users show; nothing
    // else of the site.
    void anOperatorSeesWhatHeAdministers()
    {
        auto context = std::make_shared<AccessContext>();
        Site probe;
        // The id comes from a Site made just for this, while the Tree builds another; the test
        // relies on both giving Build the same id. The context is filled first, since the Tree
        // loads its departments while being built.
        context->access.departments_[probe.departments["Build"]->getId()] =
            int(db::DepartmentAdministratorsRelationAccessLevel::Read);
        Tree tree(context);
        // Core is left out although it lies below Build: the right to a department doesn't reach
        // down to its subdepartments.
        QCOMPARE(tree.shown(), QStringList({"Acme", "  Build", "    bob"}));
    }

    void rowsAndTheirRoles()
    {
        Tree tree;
        const QModelIndex build = tree.indexOf("Build");
        const QModelIndex bob = tree.indexOf("bob");
        // 47 is 1 + 2 + 4 + 8 + 32: selectable, editable, draggable, droppable and enabled. A
        // user's 37 is 1 + 4 + 32, so it can be dragged but neither renamed nor dropped on.
        QCOMPARE(int(tree.model.flags(build)), 47);
        QCOMPARE(int(tree.model.flags(bob)), 37);
        // The root has to take drops too, otherwise nothing could be moved to the top level or out
        // of its department.
        QVERIFY(tree.model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
        QCOMPARE(build.data(Qt::EditRole).toString(), QStringLiteral("Build"));
        QCOMPARE(build.data(Qt::SizeHintRole).toSize(), QSize(200, 40));
        // Compared as text, these strings put a department before a user whatever their names are.
        QVERIFY(build.data(Qt::UserRole).toString().startsWith('A'));
        QVERIFY(bob.data(Qt::UserRole).toString().startsWith('B'));
        QVERIFY(!build.sibling(build.row(), 1).data().isValid());
    }

    void renamingSimplifiesTheName()
    {
        Tree tree;
        QSignalSpy changed(&tree.model, &QAbstractItemModel::dataChanged);
        const QModelIndex build = tree.indexOf("Build");
        // Blanks and tabs at the ends go and each run inside becomes one blank: "  Main \t  works
        // " is stored as "Main works", with a single dataChanged for the row.
        QVERIFY(tree.model.setData(build, QStringLiteral("  Main \t  works "), Qt::EditRole));
        QCOMPARE(tree.site.departments["Build"]->getName(), QStringLiteral("Main works"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toModelIndex(), build);

        // No length rule here: an empty name is stored, the page warns.
        QVERIFY(tree.model.setData(build, QStringLiteral("   "), Qt::EditRole));
        QCOMPARE(tree.site.departments["Build"]->getName(), QString());

        // Two refusals: a user's row can't be renamed at all, and a department takes a new name
        // under EditRole, not under DisplayRole. The names are read back to show that nothing was
        // stored.
        QVERIFY(!tree.model.setData(tree.indexOf("bob"), QStringLiteral("Robert"), Qt::EditRole));
        QVERIFY(!tree.model.setData(tree.indexOf("Delta"), QStringLiteral("Gamma"), Qt::DisplayRole));
        QCOMPARE(tree.site.users["bob"]->getDisplayName(), QStringLiteral("bob"));
        QCOMPARE(tree.site.departments["Delta"]->getName(), QStringLiteral("Delta"));
    }

    void drops_data()
    {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("structure");
        QTest::addColumn<Pairs>("warned");

        // Bob lands behind ann, and both stand behind the subdepartments Build and Empty.
        QTest::newRow("user to another department")
            << QStringList{"bob"} << "Acme" << true
            << QStringList{"Acme", "  Build", "    Core", "      cy", "  Empty", "  ann", "  bob", "Delta"}
            << with(initialStructure, {"bob@Build"}, {"bob@Acme"}) << Pairs();
        // The empty target removes the membership. A user in no department has no row, so bob
        // leaves the tree altogether.
        QTest::newRow("user out of its department")
            << QStringList{"bob"} << "" << true
            << QStringList{"Acme", "  Build", "    Core", "      cy", "  Empty", "  ann", "Delta"}
            << with(initialStructure, {"bob@Build"}, {}) << Pairs();
        QTest::newRow("department to the top with its subtree")
            << QStringList{"Build"} << "" << true
            << QStringList{"Acme", "  Empty", "  ann", "Build", "  Core", "    cy", "  bob", "Delta"}
            << with(initialStructure, {"Build<Acme"}, {}) << Pairs();
        QTest::newRow("department under another")
            << QStringList{"Delta"} << "Core" << true
            << QStringList{"Acme", "  Build", "    Core", "      Delta", "      cy", "    bob", "  Empty", "  ann"}
            << with(initialStructure, {}, {"Delta<Core"}) << Pairs();
        QTest::newRow("department onto itself")
            << QStringList{"Build"} << "Build" << false << initialTree << initialStructure << Pairs();
        // Bob alone could move to Core, but Acme can't go below itself. One impossible move
        // refuses the whole drop, so bob has to stay in Build.
        QTest::newRow("department into its own subtree")
            << QStringList{"bob", "Acme"} << "Core" << false << initialTree << initialStructure << Pairs();
        // Ann is reported and stays, cy changes department and dan, who had none, gets one. The
        // drop counts as accepted although one of the three didn't move.
        QTest::newRow("users already there are told, the others move")
            << QStringList{"ann", "cy", "dan"} << "Acme" << true
            << QStringList{"Acme", "  Build", "    Core", "    bob", "  Empty", "  ann", "  cy", "  dan", "Delta"}
            << with(initialStructure, {"cy@Core"}, {"cy@Acme", "dan@Acme"}) << Pairs{{"ann", "Acme"}};
        QTest::newRow("nothing of this manager")
            << QStringList{"nobody"} << "Acme" << false << initialTree << initialStructure << Pairs();
        // Dan is in no department already, so nothing changes; the drop is accepted all the same
        // and nobody is warned about.
        QTest::newRow("user without department to the top")
            << QStringList{"dan"} << "" << true << initialTree << initialStructure << Pairs();
    }
    void drops()
    {
        QFETCH(QStringList, dropped);
        QFETCH(QString, target);
        QFETCH(bool, accepted);
        Tree tree;
        QSignalSpy warnings(&tree.model, &DepartmentsTreeModel::alreadyInDepartment);

        const auto mime = tree.payload(dropped);
        // Row and column -1 mean a drop onto the target itself, not between two of its children.
        QCOMPARE(tree.model.dropMimeData(mime.get(), Qt::MoveAction, -1, -1, tree.indexOf(target)), accepted);

        QTEST(tree.shown(), "tree");
        QTEST(tree.structure(), "structure");
        QFETCH(Pairs, warned);
        // Without a signal there is no first entry to read, so silence is compared as an empty
        // list.
        QCOMPARE(warnings.isEmpty() ? Pairs() : warnings.first().first().value<Pairs>(), warned);
    }

    // Rows that changed are redrawn once the view is done with the drop:
    // the user's old and new department.
    void movedRowsAreRedrawnAfterTheDrop()
    {
        Tree tree;
        QSignalSpy changed(&tree.model, &QAbstractItemModel::dataChanged);
        const auto mime = tree.payload({"cy"});
        QVERIFY(tree.model.dropMimeData(mime.get(), Qt::MoveAction, -1, -1, tree.indexOf("Delta")));
        // No signal may come from within dropMimeData(); the next line runs the event loop, in
        // which the two rows are announced.
        QCOMPARE(changed.size(), 0);
        QTRY_VERIFY(changed.size() >= 2);
        QStringList redrawn;
        for (const auto& arguments : qAsConst(changed))
            redrawn << arguments.first().toModelIndex().data().toString();
        // A row may be announced more than once; the names, not the number of signals, are what
        // counts.
        redrawn.removeDuplicates();
        redrawn.sort();
        QCOMPARE(redrawn, QStringList({"Core", "Delta"}));
    }

    // Over a user row the view hands the drop to the row's department.
    void aDropOverAUserGoesToItsDepartment()
    {
        Tree tree;
        client::DepartmentsTreeView view;
        view.setModel(&tree.model);
        view.setDragDropMode(QAbstractItemView::DragDrop);
        // Bob's row lies two levels down and has no rectangle to aim at while its parents are
        // collapsed.
        view.expandAll();
        view.resize(300, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const auto mime = tree.payload({"dan"});
        const QPoint at = view.visualRect(tree.indexOf("bob")).center();
        // A drop is preceded by an enter and a move at the same point, as in a real drag, and all
        // three go to the viewport, where item views receive their drag events.
        QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(view.viewport(), &move);
        QDropEvent drop(at, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(view.viewport(), &drop);

        QCOMPARE(tree.site.users["dan"]->getDepartment(common::EntityQueryMethod::Current),
                 tree.site.departments["Build"]);
    }

    void dragLabels()
    {
        Tree tree;
        const auto rows = [&tree](const QStringList& names) {
            QModelIndexList found;
            for (const QString& name : names)
                found << tree.indexOf(name);
            return found;
        };
        using Decoration = QPair<QString, QString>;
        const QString user = QStringLiteral(":/images/common-icons/blue-user.png");
        const QString folder = QStringLiteral(":/images/common-icons/blue-folder.png");
        const QString group = QStringLiteral(":/images/common-icons/blue-group.png");
        // One entity is labelled with its own name, several with their number and kind; a mix of
        // both kinds becomes "Entities" with the folder picture.
        QCOMPARE(client::DepartmentsTreeView::dragDecoration(rows({"bob"})), Decoration("bob", user));
        QCOMPARE(client::DepartmentsTreeView::dragDecoration(rows({"Core"})), Decoration("Core", folder));
        QCOMPARE(client::DepartmentsTreeView::dragDecoration(rows({"ann", "bob", "cy"})), Decoration("3 Users", group));
        QCOMPARE(client::DepartmentsTreeView::dragDecoration(rows({"Core", "Delta"})),
                 Decoration("2 Departments", folder));
        QCOMPARE(client::DepartmentsTreeView::dragDecoration(rows({"Core", "bob"})), Decoration("2 Entities", folder));

        // A member is named by the table's name column.
        QStandardItemModel members(3, 2);
        // The dragged index is in column 0 and holds "17", so the expected name shows that the
        // label is taken from column 1 of the same row.
        members.setItem(1, 0, new QStandardItem(QStringLiteral("17")));
        members.setItem(1, 1, new QStandardItem(QStringLiteral("Bob Builder")));
        QCOMPARE(client::MembersTableView::dragDecoration({members.index(1, 0)}), Decoration("Bob Builder", user));
        // Rows 0 and 2 hold no items: for several members the label needs just the count.
        QCOMPARE(
            client::MembersTableView::dragDecoration({members.index(0, 0), members.index(1, 0), members.index(2, 0)}),
            Decoration("3 Users", group));
    }
};

QTEST_MAIN(DepartmentsTreeModelTest)
#include "tst_DepartmentsTreeModel.moc"
