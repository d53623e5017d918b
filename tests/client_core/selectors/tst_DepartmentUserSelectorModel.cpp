// The department-user tree: what it admits at the top level, how it grows
// departments by itself, the allowed users, the validity date, the
// operator's department access and parent chains that run into themselves.
#include "DepartmentSite.h"
#include "ModelTestSupport.h"

#include "selectors/DepartmentUserSelectorModel.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace sarvik;
using client::core::DepartmentUserSelectorModel;
using selectortest::AccessContext;
using selectortest::Site;
using Mode = DepartmentUserSelectorModel::Mode;

Q_DECLARE_METATYPE(Mode)

namespace {

// The model with a proxy in front, both checked on every change; the
// proxy keeps the model's order (departments before users).
struct Tree
{
    explicit Tree(Site& site, Mode mode, bool showInTree = true, std::shared_ptr<AccessContext> context = nullptr)
        : model(site.manager, mode, showInTree, context)
    {
        proxy.setSourceModel(&model);
    }
    void addEverything(const Site& site)
    {
        model.addEntities(site.departments.values());
        model.addEntities(site.users.values());
    }

    DepartmentUserSelectorModel model;
    QAbstractItemModelTester modelTester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QSortFilterProxyModel proxy;
    QAbstractItemModelTester proxyTester{&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest};
    // Connected last, as a view is: the tree grows only once it knows a row.
    modeltest::LateListener late{&model};
};

} // namespace

class DepartmentUserSelectorModelTest : public QObject
{
    Q_OBJECT

private slots:
    void growsTheTreeFromTheTopLevel_data();
    void growsTheTreeFromTheTopLevel();
    void followsTheRowsThatTheCallerChanges();
    void showsTheOperatorsReachableTree_data();
    void showsTheOperatorsReachableTree();
    void stopsOnDepartmentCycles();
};

// Every department and user is offered at the top level; the model keeps
// there only what belongs there and grows the rest.
void DepartmentUserSelectorModelTest::growsTheTreeFromTheTopLevel_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("showInTree");
    QTest::addColumn<QStringList>("allowed"); // {"*"}: no limit
    QTest::addColumn<int>("daysBack");
    QTest::addColumn<QStringList>("shown");

    const QStringList all{"*"};
    QTest::newRow("departments only") << DepartmentUserSelectorModel::Departments << true << all << 0
                                      << QStringList{"Acme", "  Build", "    Core", "  Empty", "Delta"};
    QTest::newRow("with users") << DepartmentUserSelectorModel::DepartmentsAndUsers << true << all << 0
                                << QStringList{"Acme",    "  Build", "    Core", "      cy",
                                               "    bob", "  ann",   "dan",      "eve"};
    QTest::newRow("membership of an earlier day")
        << DepartmentUserSelectorModel::DepartmentsAndUsers << true << all << 1
        << QStringList{"Acme", "  Build", "    Core", "      cy", "      eve", "    bob", "  ann", "dan"};
    QTest::newRow("flat user list") << DepartmentUserSelectorModel::DepartmentsAndUsers << false << all << 0
                                    << QStringList{"ann", "bob", "cy", "dan", "eve"};
    QTest::newRow("no allowed user") << DepartmentUserSelectorModel::DepartmentsAndUsers << true << QStringList() << 0
                                     << QStringList{"Acme", "  Build", "    Core", "dan", "eve"};
    QTest::newRow("one allowed user") << DepartmentUserSelectorModel::DepartmentsAndUsers << true << QStringList{"bob"}
                                      << 0 << QStringList{"Acme", "  Build", "    Core", "    bob", "dan", "eve"};
    QTest::newRow("unknown mode") << Mode(2) << true << all << 0 << QStringList();
}

void DepartmentUserSelectorModelTest::growsTheTreeFromTheTopLevel()
{
    QFETCH(Mode, mode);
    QFETCH(bool, showInTree);
    QFETCH(QStringList, allowed);
    QFETCH(int, daysBack);
    QFETCH(QStringList, shown);

    Site site;
    Tree tree(site, mode, showInTree);
    if (allowed != QStringList{"*"})
        tree.model.setAllowedUsers(site.named(allowed));
    tree.model.setDepartmentValidityDate(QDate::currentDate().addDays(-daysBack));
    tree.addEverything(site);
    QCOMPARE(modeltest::dump(tree.proxy).join(u'/'), shown.join(u'/'));
    QCOMPARE(tree.late.faults, QStringList());
}

// Clearing, re-adding and removing rows keep the tree whole, with the
// proxy in front in step.
void DepartmentUserSelectorModelTest::followsTheRowsThatTheCallerChanges()
{
    Site site;
    Tree tree(site, DepartmentUserSelectorModel::DepartmentsAndUsers);
    tree.addEverything(site);
    tree.model.removeEntity(site.departments["Build"]);
    QCOMPARE(modeltest::dump(tree.proxy), (QStringList{"Acme", "  ann", "dan", "eve"}));
    tree.model.clearEntities();
    QCOMPARE(tree.proxy.rowCount(), 0);
    tree.model.addEntity(site.departments["Build"]);
    QCOMPARE(tree.proxy.rowCount(), 0); // not a top department
    tree.addEverything(site);
    QCOMPARE(modeltest::dump(tree.proxy),
             (QStringList{"Acme", "  Build", "    Core", "      cy", "    bob", "  ann", "dan", "eve"}));
    QCOMPARE(modeltest::dump(tree.proxy), modeltest::dump(tree.model));
    QCOMPARE(tree.late.faults, QStringList());
}

// Access to Build alone: the path from the top down to Build without the
// users on the way, Build with its users, no department off the path. An
// operator of all departments sees everything; a context that is not yet
// initialised shows nothing.
void DepartmentUserSelectorModelTest::showsTheOperatorsReachableTree_data()
{
    QTest::addColumn<QString>("access"); // a department, "all" or "uninitialised"
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("one sub-department") << "Build" << QStringList{"Acme", "  Build", "    bob"};
    QTest::newRow("all departments") << "all" << QStringList{"Acme",    "  Build", "    Core", "      cy",
                                                             "    bob", "  ann",   "dan",      "eve"};
    QTest::newRow("uninitialised context") << "uninitialised" << QStringList();
}

void DepartmentUserSelectorModelTest::showsTheOperatorsReachableTree()
{
    QFETCH(QString, access);
    QFETCH(QStringList, shown);

    Site site;
    auto context = std::make_shared<AccessContext>();
    context->uninitialised = access == "uninitialised";
    context->access.allDepartments_ = access == "all";
    if (site.departments.contains(access))
        context->access.departments_[site.departments[access]->getId()] =
            int(db::DepartmentAdministratorsRelationAccessLevel::Read);
    Tree tree(site, DepartmentUserSelectorModel::DepartmentsAndUsers, true, context);
    tree.model.addAvailableDepartmentTree();
    QCOMPARE(modeltest::dump(tree.proxy).join(u'/'), shown.join(u'/'));
}

// Inconsistent stored data must not grow the tree or a climb forever.
void DepartmentUserSelectorModelTest::stopsOnDepartmentCycles()
{
    Site site;
    // Core also lists Acme as its sub-department.
    site.departments["Core"]->addSubDepartment(site.departments["Acme"]);
    {
        Tree tree(site, DepartmentUserSelectorModel::DepartmentsAndUsers);
        tree.addEverything(site);
        QCOMPARE(modeltest::dump(tree.proxy),
                 (QStringList{"Acme", "  Build", "    Core", "      cy", "    bob", "  ann", "dan", "eve"}));
    }
    // Acme > Build > Core > Acme: no department is a top department.
    site.departments["Acme"]->setParent(site.departments["Core"]);
    QCOMPARE(site.departments["Acme"]->getParent(), site.departments["Core"]);
    QCOMPARE(site.departments["Build"]->getParent(), site.departments["Acme"]);
    auto context = std::make_shared<AccessContext>();
    context->access.departments_[site.departments["Core"]->getId()] =
        int(db::DepartmentAdministratorsRelationAccessLevel::Modify);
    Tree tree(site, DepartmentUserSelectorModel::DepartmentsAndUsers, true, context);
    tree.model.addAvailableDepartmentTree();
    QCOMPARE(modeltest::dump(tree.proxy).join(u'/'), QString());
    QCOMPARE(DepartmentUserSelectorModel::ancestry(site.departments["Core"]).size(), 3);
}

QTEST_MAIN(DepartmentUserSelectorModelTest)
#include "tst_DepartmentUserSelectorModel.moc"
