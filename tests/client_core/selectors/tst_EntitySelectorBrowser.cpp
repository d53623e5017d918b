#include "SelectorFixture.h"

#include "selectors/EntitySelectorBrowser.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using client::core::CheckableEntityModel;
using client::core::EntitySelectorBrowser;
using selectortest::Tree;

namespace {

QTreeView* treeOf(const EntitySelectorBrowser& browser)
{
    return browser.findChild<QTreeView*>(QStringLiteral("treeView"));
}

void click(QTreeView* tree, const QModelIndex& index)
{
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
}

void clickButton(const EntitySelectorBrowser& browser, const char* name)
{
    QTest::mouseClick(browser.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
}

QStringList selectedNames(QTreeView* tree)
{
    QStringList names;
    for (const QModelIndex& index : tree->selectionModel()->selectedRows())
        names << selectortest::nameOf(static_cast<const client::core::EntityModel*>(tree->model())->item(index));
    names.sort();
    return names;
}

} // namespace

class EntitySelectorBrowserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnTheCheckedRows();
    void cascadeSelectsWhatTheModelChecks();
    void singleChoiceTakesOneRow();
    void gripFacesAwayFromTheArrow();
    void setWidth_data();
    void setWidth();
};

void EntitySelectorBrowserTest::opensOnTheCheckedRows()
{
    Tree tree;
    tree.check(tree.anna);
    EntitySelectorBrowser browser(&tree.model);
    QTreeView* view = treeOf(browser);
    QCOMPARE(selectedNames(view), QStringList{"Anna"});
    QVERIFY(view->isExpanded(tree.at(tree.company)));
    QVERIFY(view->isExpanded(tree.at(tree.sales)));
    QVERIFY(!view->isExpanded(tree.at(tree.anna)));
    QCOMPARE(tree.checkedNames(), QStringList{"Anna"});
}

// Selecting a department checks its users, and the tree selects them;
// "none" unchecks everything; "Select" only announces.
void EntitySelectorBrowserTest::cascadeSelectsWhatTheModelChecks()
{
    Tree tree;
    EntitySelectorBrowser browser(&tree.model);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    QTreeView* view = treeOf(browser);
    view->expand(tree.at(tree.company));
    click(view, tree.at(tree.sales));
    QCOMPARE(tree.checkedNames(), (QStringList{"Anna", "Bela", "Sales"}));
    QCOMPARE(selectedNames(view), (QStringList{"Anna", "Bela", "Sales"}));
    QVERIFY(view->isExpanded(tree.at(tree.sales)));
    QTRY_COMPARE(browser.findChildren<QCheckBox*>().size(), 6);

    click(view, tree.at(tree.anna));
    QCOMPARE(tree.checkedNames(), (QStringList{"Bela", "Sales"}));

    QSignalSpy selected(&browser, &EntitySelectorBrowser::selected);
    clickButton(browser, "allButton");
    QCOMPARE(tree.checkedNames(), (QStringList{"Anna", "Bela", "Cecil", "Company", "Guests", "Sales"}));
    clickButton(browser, "noneButton");
    QCOMPARE(tree.checkedNames(), QStringList());
    QCOMPARE(selectedNames(view), QStringList());
    clickButton(browser, "selectButton");
    QCOMPARE(selected.size(), 1);
    QCOMPARE(tree.checkedNames(), QStringList());
}

void EntitySelectorBrowserTest::singleChoiceTakesOneRow()
{
    Tree tree(CheckableEntityModel::Independent);
    EntitySelectorBrowser browser(&tree.model);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    QTreeView* view = treeOf(browser);
    QTRY_VERIFY(!browser.findChildren<QRadioButton*>().isEmpty());
    QVERIFY(browser.findChildren<QCheckBox*>().isEmpty());

    view->expand(tree.at(tree.company));
    click(view, tree.at(tree.cecil));
    click(view, tree.at(tree.company));
    QCOMPARE(tree.checkedNames(), QStringList{"Company"});
    clickButton(browser, "allButton");
    QCOMPARE(tree.checkedNames(), QStringList{"Company"});
    QCOMPARE(selectedNames(view), QStringList{"Company"});
}

void EntitySelectorBrowserTest::gripFacesAwayFromTheArrow()
{
    Tree tree;
    EntitySelectorBrowser browser(&tree.model);
    browser.show();
    auto* left = browser.findChild<QWidget*>(QStringLiteral("resizeFrameLeft"));
    auto* right = browser.findChild<QWidget*>(QStringLiteral("resizeFrameRight"));
    browser.onPopupOrientationChanged(true);
    QCOMPARE(browser.resizeHandle(), left);
    QVERIFY(left->isVisible() && !right->isVisible());
    browser.onPopupOrientationChanged(false);
    QCOMPARE(browser.resizeHandle(), right);
    QVERIFY(!left->isVisible() && right->isVisible());
}

void EntitySelectorBrowserTest::setWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("unchanged") << 360;
    QTest::newRow("wider: maximum first") << 400;
    QTest::newRow("narrower: minimum first") << 300;
}

void EntitySelectorBrowserTest::setWidth()
{
    QFETCH(int, width);
    Tree tree;
    EntitySelectorBrowser browser(&tree.model);
    browser.setWidth(width);
    QCOMPARE(browser.minimumWidth(), width);
    QCOMPARE(browser.maximumWidth(), width);
    browser.show();
    QCOMPARE(browser.width(), width);
}

QTEST_MAIN(EntitySelectorBrowserTest)
#include "tst_EntitySelectorBrowser.moc"
