// The user selector, clicked and typed offscreen: what it offers with and
// without the operator's department access, how a choice in the tree or the
// name box reaches the other view and is announced once, the department
// tree check box and its saved state, reloads and the validity date.
#include "DepartmentSite.h"
#include "MessageBoxAnswers.h"

#include "text/ModalMessageBox.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/UserSelector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using client::UserSelector;
using selectortest::AccessContext;
using selectortest::Site;

Q_DECLARE_METATYPE(std::shared_ptr<sarvik::db::User>)
Q_DECLARE_METATYPE(std::shared_ptr<sarvik::db::Department>)

namespace {

// The site with a guest, gus, in Acme.
struct GuestSite : Site
{
    GuestSite()
    {
        member("gus", "Acme");
        users["gus"]->setIsGuest(true);
    }
};

struct Form
{
    explicit Form(UserSelector& selector)
        : names(selector.findChild<QComboBox*>(QStringLiteral("userCompleterComboBox"))),
          tree(selector.findChild<QTreeView*>(QStringLiteral("userTreeView"))),
          showTree(selector.findChild<QCheckBox*>(QStringLiteral("departmentTreeCheckBox")))
    {
        tree->expandAll();
    }
    QStringList offered() const
    {
        QStringList texts;
        for (int row = 0; row < names->count(); ++row)
            texts << names->itemText(row);
        return texts;
    }
    // The tree's rows depth first, "name" indented by level.
    QStringList shown(const QModelIndex& parent = QModelIndex(), int depth = 0) const
    {
        QStringList lines;
        for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
            const QModelIndex index = tree->model()->index(row, 0, parent);
            lines << QString(depth * 2, u' ') + index.data().toString();
            lines << shown(index, depth + 1);
        }
        return lines;
    }
    QModelIndex rowOf(const QString& name) const
    {
        const auto found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
    QString treeSelection() const
    {
        const auto selected = tree->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? QString() : selected.first().data().toString();
    }
    void click(const QString& name)
    {
        const QModelIndex index = rowOf(name);
        QVERIFY(index.isValid());
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    }

    QComboBox* names;
    QTreeView* tree;
    QCheckBox* showTree;
};

QString nameOf(const QVariant& user)
{
    const auto entity = user.value<std::shared_ptr<db::User>>();
    return entity ? entity->getDisplayName() : QStringLiteral("-");
}

} // namespace

class UserSelectorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<std::shared_ptr<db::User>>();
        qRegisterMetaType<std::shared_ptr<db::Department>>();
        QCoreApplication::setOrganizationName(QStringLiteral("porvane-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("user_selector_test"));
    }
    void init() { QSettings().clear(); }

    void offersUsersByAccessAndGuests_data();
    void offersUsersByAccessAndGuests();
    void choiceInOneViewReachesTheOther();
    void departmentTreeCheckBoxAndItsSetting();
    void reloadKeepsOrDropsTheSelection();
    void validityDateMayWait();
    void emptyTreeWarnsInsteadOfSelecting();
};

// Without a context the guest flag decides; with one the operator's read
// access does, whatever the flag. The first offered user is selected.
void UserSelectorTest::offersUsersByAccessAndGuests_data()
{
    QTest::addColumn<bool>("guests");
    QTest::addColumn<QString>("access"); // "" no context, a department, or "all"
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("no guests") << false << QString() << QStringList{"ann", "bob", "cy", "dan", "eve"}
                               << QStringList{"Acme",    "  Build", "    Core", "      cy",
                                              "    bob", "  ann",   "dan",      "eve"};
    QTest::newRow("with guests") << true << QString() << QStringList{"ann", "bob", "cy", "dan", "eve", "gus"}
                                 << QStringList{"Acme",  "  Build", "    Core", "      cy", "    bob",
                                                "  ann", "  gus",   "dan",      "eve"};
    QTest::newRow("access to Build, guests asked for")
        << true << "Build" << QStringList{"bob"} << QStringList{"Acme", "  Build", "    bob"};
    QTest::newRow("every department") << false << "all" << QStringList{"ann", "bob", "cy", "dan", "eve", "gus"}
                                      << QStringList{"Acme",  "  Build", "    Core", "      cy", "    bob",
                                                     "  ann", "  gus",   "dan",      "eve"};
}

void UserSelectorTest::offersUsersByAccessAndGuests()
{
    QFETCH(bool, guests);
    QFETCH(QString, access);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, shown);

    GuestSite site;
    std::shared_ptr<AccessContext> context;
    if (!access.isEmpty()) {
        context = std::make_shared<AccessContext>();
        context->access.allDepartments_ = access == "all";
        if (site.departments.contains(access))
            context->access.departments_[site.departments[access]->getId()] =
                int(db::DepartmentAdministratorsRelationAccessLevel::Read);
    }
    UserSelector selector(site.manager, nullptr, guests, true, context);
    Form form(selector);
    QCOMPARE(form.offered().join(u'/'), offered.join(u'/'));
    QCOMPARE(form.shown().join(u'/'), shown.join(u'/'));
    QCOMPARE(selector.getSelectedUser(), site.users[offered.first()]);
    QCOMPARE(form.names->currentText(), offered.first());
    QCOMPARE(form.treeSelection(), offered.first());
}

// A click in the tree selects in the name box and the other way round;
// each choice is announced once. A department click names the department
// and clears the user; an empty tree selection only says so.
void UserSelectorTest::choiceInOneViewReachesTheOther()
{
    GuestSite site;
    UserSelector selector(site.manager);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    Form form(selector);
    QSignalSpy users(&selector, &UserSelector::userSelected);
    QSignalSpy departments(&selector, &UserSelector::departmentSelected);
    QSignalSpy cleared(&selector, &UserSelector::selectionCleared);

    form.click("cy");
    QCOMPARE(users.count(), 1);
    QCOMPARE(nameOf(users.takeFirst().at(0)), QStringLiteral("cy"));
    QCOMPARE(form.names->currentText(), QStringLiteral("cy"));

    form.names->setFocus();
    QTest::keyClick(form.names, Qt::Key_Down); // the next name: dan
    QCOMPARE(users.count(), 1);
    QCOMPARE(nameOf(users.takeFirst().at(0)), QStringLiteral("dan"));
    QCOMPARE(form.treeSelection(), QStringLiteral("dan"));

    // A department clears the user, and so the tree's selection too.
    form.click("Build");
    QCOMPARE(departments.count(), 1);
    QCOMPARE(departments.takeFirst().at(0).value<std::shared_ptr<db::Department>>(), site.departments["Build"]);
    QCOMPARE(users.count(), 1);
    QCOMPARE(nameOf(users.takeFirst().at(0)), QStringLiteral("-"));
    QCOMPARE(selector.getSelectedDepartment(), site.departments["Build"]);
    QCOMPARE(selector.getSelectedUser(), std::shared_ptr<db::User>());

    form.click("bob");
    QCOMPARE(users.count(), 1);
    users.clear();
    cleared.clear();
    form.tree->selectionModel()->clearSelection();
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(users.count(), 0);
    QCOMPARE(selector.getSelectedUser(), site.users["bob"]);
    QCOMPARE(selector.getSelectedDepartment(), site.departments["Build"]);
}

// The check box flattens the tree and is remembered; where the tree is not
// allowed it is hidden, unchecked, and the setting is left alone.
void UserSelectorTest::departmentTreeCheckBoxAndItsSetting()
{
    GuestSite site;
    {
        UserSelector selector(site.manager);
        selector.show();
        Form form(selector);
        QSignalSpy users(&selector, &UserSelector::userSelected);
        QVERIFY(form.showTree->isChecked());
        QTest::mouseClick(form.showTree, Qt::LeftButton);
        QCOMPARE(form.shown(), (QStringList{"ann", "bob", "cy", "dan", "eve"}));
        QCOMPARE(QSettings().value(UserSelector::DEFAULT_SHOW_DEPARTMENTS).toBool(), false);
        QCOMPARE(users.count(), 0);
    }
    {
        UserSelector selector(site.manager);
        Form form(selector);
        QVERIFY(!form.showTree->isChecked());
        QCOMPARE(form.shown().size(), 5);
    }
    QSettings().setValue(UserSelector::DEFAULT_SHOW_DEPARTMENTS, true);
    UserSelector selector(site.manager, nullptr, false, false);
    Form form(selector);
    QVERIFY(form.showTree->isHidden());
    QVERIFY(!form.showTree->isChecked());
    QCOMPARE(form.shown(), (QStringList{"ann", "bob", "cy", "dan", "eve"}));
    form.showTree->setChecked(true);
    form.showTree->setChecked(false);
    QCOMPARE(QSettings().value(UserSelector::DEFAULT_SHOW_DEPARTMENTS).toBool(), true);
    QCOMPARE(form.shown().size(), 5);
}

// A selected user who is no longer offered stays selected while others
// are; once nobody is offered the selection is empty.
void UserSelectorTest::reloadKeepsOrDropsTheSelection()
{
    GuestSite site;
    UserSelector selector(site.manager);
    Form form(selector);
    selector.setSelectedUser(site.users["bob"]->getId());
    QCOMPARE(form.treeSelection(), QStringLiteral("bob"));
    QCOMPARE(form.names->currentText(), QStringLiteral("bob"));
    // Reloads never announce a choice.
    QSignalSpy users(&selector, &UserSelector::userSelected);
    site.users["bob"]->setIsGuest(true);
    selector.reload(true);
    QVERIFY(!form.offered().contains("bob"));
    QCOMPARE(selector.getSelectedUser(), site.users["bob"]);
    for (const auto& user : site.users)
        user->setIsGuest(true);
    selector.reload(true);
    QCOMPARE(form.offered(), QStringList());
    QCOMPARE(selector.getSelectedUser(), std::shared_ptr<db::User>());
    QCOMPARE(form.treeSelection(), QString());
    QCOMPARE(users.count(), 0);
    selector.setSelectedUser(9999);
    QCOMPARE(form.treeSelection(), QString());
    QCOMPARE(selector.getSelectedUser(), std::shared_ptr<db::User>());
}

// eve was in Core until today: an earlier date shows her there, deferred
// only at the next fill.
void UserSelectorTest::validityDateMayWait()
{
    GuestSite site;
    UserSelector selector(site.manager);
    Form form(selector);
    const QDate yesterday = QDate::currentDate().addDays(-1);
    selector.setDepartmentValidityDate(yesterday, true);
    QCOMPARE(selector.model()->departmentValidityDate(), yesterday);
    QVERIFY(!form.shown().contains("      eve"));
    selector.reload(true);
    QVERIFY(form.shown().contains("      eve"));
    selector.setDepartmentValidityDate(QDate::currentDate(), false);
    QVERIFY(!form.shown().contains("      eve"));
}

// A context that is not yet initialised offers nothing instead of throwing;
// asking to select a user then warns through the replaceable message box.
void UserSelectorTest::emptyTreeWarnsInsteadOfSelecting()
{
    GuestSite site;
    auto context = std::make_shared<AccessContext>();
    context->uninitialised = true;
    UserSelector selector(site.manager, nullptr, false, true, context);
    Form form(selector);
    QCOMPARE(form.offered(), QStringList());
    QCOMPARE(form.shown(), QStringList());
    QCOMPARE(selector.getSelectedUser(), std::shared_ptr<db::User>());

    const fixtures::MessageBoxAnswers warnings;
    selector.setSelectedUser(site.users["ann"]->getId());
    QCOMPARE(warnings.titles(), QStringList{"No user to select"});
    QCOMPARE(warnings.texts(), QStringList{"Please select another interval for execution"});
    QCOMPARE(selector.getSelectedUser(), site.users["ann"]);
}

QTEST_MAIN(UserSelectorTest)
#include "tst_UserSelector.moc"
