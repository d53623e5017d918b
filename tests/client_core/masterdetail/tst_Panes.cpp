// The page panes laid onto a page: which parts show for the options given,
// the style hooks, the selection helpers, the tab bar that hides itself and
// the page title; and that copies share the page's widgets.
#include "masterdetail/DefaultPane.h"
#include "masterdetail/GeneralListTablePane.h"
#include "masterdetail/GeneralTreeTablePane.h"
#include "masterdetail/TabbedPane.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using namespace sarvik::client;

namespace {

// The list and tree panes differ only in names; the tests run on both.
struct TablePane
{
    QWidget* leftPane;
    QLabel* leftHeader;
    QLabel* rightHeader;
    QFrame* toolBarWrapper;
    QFrame* leftMenu;
    QFrame* paneMenu;
    QAbstractItemView* entries;
    QString role;
    std::function<int()> listSelectionCount;
    std::function<void()> refreshListSelection;
};

std::shared_ptr<void> makePane(bool tree, QWidget* page, TablePane& out, bool showToolBar, const QString& left,
                               const QString& right, bool leftMenuVisible, bool paneMenuVisible)
{
    if (tree) {
        auto pane = std::make_shared<GeneralTreeTablePane>(showToolBar, left, right);
        pane->setIsTreeToolBarVisible(leftMenuVisible);
        pane->setIsPaneToolBarVisible(paneMenuVisible);
        pane->initialize(page);
        out = {pane->leftPane,
               pane->leftPaneHeader,
               pane->rightPaneHeader,
               pane->toolBarWrapper,
               pane->getTreeMenuWrapper(),
               pane->getPaneMenuWrapper(),
               pane->entries,
               QStringLiteral("tree-left"),
               [pane] { return pane->treeSelectionCount(); },
               [pane] { pane->refreshTreeSelection(); }};
        return pane;
    }
    auto pane = std::make_shared<GeneralListTablePane>(showToolBar, left, right);
    pane->setIsListToolBarVisible(leftMenuVisible);
    pane->setIsPaneToolBarVisible(paneMenuVisible);
    pane->initialize(page);
    out = {pane->leftPane,
           pane->leftPaneHeader,
           pane->rightPaneHeader,
           pane->toolBarWrapper,
           pane->getListMenuWrapper(),
           pane->getPaneMenuWrapper(),
           pane->entries,
           QStringLiteral("list-left"),
           [pane] { return pane->listSelectionCount(); },
           [pane] { pane->refreshListSelection(); }};
    return pane;
}

} // namespace

class PanesTest : public QObject
{
    Q_OBJECT

private slots:
    void tablePaneOptions_data();
    void tablePaneOptions();
    void tablePaneSelection_data();
    void tablePaneSelection();
    void optionsAfterInitializeChangeNothing();
    void copiesShareTheWidgets();
    void tabBarShowsFromTheSecondTab();
    void defaultPaneTitle_data();
    void defaultPaneTitle();
};

void PanesTest::tablePaneOptions_data()
{
    QTest::addColumn<bool>("tree");
    QTest::addColumn<bool>("showToolBar");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("leftMenu");
    QTest::addColumn<bool>("paneMenu");
    for (const bool tree : {false, true}) {
        const QByteArray kind = tree ? "tree: " : "list: ";
        QTest::newRow(QByteArray(kind + "everything").constData()) << tree << true << "Groups"
                                                                   << "Members" << true << true;
        QTest::newRow(QByteArray(kind + "right header alone").constData()) << tree << false << ""
                                                                           << "Members" << false << true;
        QTest::newRow(QByteArray(kind + "no pane strip").constData()) << tree << true << "Groups"
                                                                      << "" << true << false;
    }
}

void PanesTest::tablePaneOptions()
{
    QFETCH(bool, tree);
    QFETCH(bool, showToolBar);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, leftMenu);
    QFETCH(bool, paneMenu);
    QWidget page;
    TablePane pane;
    const auto keep = makePane(tree, &page, pane, showToolBar, left, right, leftMenu, paneMenu);
    page.show();

    QCOMPARE(page.objectName(),
             tree ? QStringLiteral("sarvik__client__GeneralTreeTablePane")
                  : QStringLiteral("sarvik__client__GeneralListTablePane"));
    QCOMPARE(pane.leftPane->property("page-pane").toString(), pane.role);
    QCOMPARE(pane.leftMenu->property("toolbar").toString(), QStringLiteral("grey"));
    QCOMPARE(pane.paneMenu->property("toolbar").toString(), QStringLiteral("grey"));
    QCOMPARE(pane.toolBarWrapper->isVisible(), showToolBar);
    QCOMPARE(pane.leftMenu->isVisible(), leftMenu);
    QCOMPARE(pane.paneMenu->isVisible(), paneMenu);
    // An empty left header hides both, whatever the right one holds.
    const bool headers = !left.isEmpty();
    QCOMPARE(pane.leftHeader->isVisible(), headers);
    QCOMPARE(pane.rightHeader->isVisible(), headers);
    if (headers) {
        QCOMPARE(pane.leftHeader->text(), left);
        QCOMPARE(pane.rightHeader->text(), right);
        QCOMPARE(pane.rightHeader->property("dialog-header").toString(), QStringLiteral("h1"));
    }
}

void PanesTest::tablePaneSelection_data()
{
    QTest::addColumn<bool>("tree");
    QTest::newRow("list") << false;
    QTest::newRow("tree") << true;
}

void PanesTest::tablePaneSelection()
{
    QFETCH(bool, tree);
    QWidget page;
    TablePane pane;
    const auto keep = makePane(tree, &page, pane, true, QString(), QString(), true, true);
    QStandardItemModel model(3, 1);
    pane.entries->setModel(&model);
    QSignalSpy changed(pane.entries->selectionModel(), &QItemSelectionModel::selectionChanged);

    pane.refreshListSelection();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(pane.listSelectionCount(), 0);

    pane.entries->selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select);
    QCOMPARE(pane.listSelectionCount(), 1);
    changed.clear();
    pane.refreshListSelection();
    QCOMPARE(changed.count(), 1);
    const auto selected = changed.first().at(0).value<QItemSelection>();
    QCOMPARE(selected.indexes(), QModelIndexList{model.index(1, 0)});
    QVERIFY(changed.first().at(1).value<QItemSelection>().isEmpty());

    // Ranges are counted, not rows.
    pane.entries->selectionModel()->select(model.index(2, 0), QItemSelectionModel::Select);
    QCOMPARE(pane.listSelectionCount(), 2);
}

void PanesTest::optionsAfterInitializeChangeNothing()
{
    QWidget page;
    GeneralListTablePane pane(true, QString(), QString());
    pane.initialize(&page);
    page.show();
    pane.setIsPaneToolBarVisible(false);
    pane.setIsListToolBarVisible(false);
    QVERIFY(pane.paneMenuWrapper->isVisible());
    QVERIFY(pane.listMenuWrapper->isVisible());
    QCOMPARE(pane.getAdditionalWidgetWrapper(), pane.additionalControlsWrapper);
}

void PanesTest::copiesShareTheWidgets()
{
    QWidget page;
    GeneralTreeTablePane pane(true, QStringLiteral("a"), QStringLiteral("b"));
    pane.initialize(&page);
    GeneralTreeTablePane copy(false, QString(), QString());
    copy = pane;
    QCOMPARE(copy.entries, pane.entries);
    QCOMPARE(copy.getTreeMenuWrapper(), pane.getTreeMenuWrapper());
    QVERIFY(copy.entries->parent());

    QWidget other;
    DefaultPane defaultPane;
    defaultPane.initialize(&other);
    const DefaultPane defaultCopy(defaultPane);
    QCOMPARE(defaultCopy.contentWrapper, defaultPane.contentWrapper);
}

void PanesTest::tabBarShowsFromTheSecondTab()
{
    QWidget page;
    TabbedPane pane;
    pane.initialize(&page);
    page.show();
    QVERIFY(pane.getToolbarLayout());
    QCOMPARE(pane.getToolbarLayout(), pane.toolBarWrapper->layout());
    pane.tabWidget->addTab(new QWidget, QStringLiteral("one"));
    QVERIFY(!pane.tabWidget->tabBar()->isVisible());
    pane.tabWidget->addTab(new QWidget, QStringLiteral("two"));
    QVERIFY(pane.tabWidget->tabBar()->isVisible());
}

void PanesTest::defaultPaneTitle_data()
{
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("no title") << QVariantMap{{QStringLiteral("other"), 1}} << false << QString();
    QTest::newRow("title") << QVariantMap{{QStringLiteral("pageTitle"), QStringLiteral("Doors")}} << true
                           << QStringLiteral("Doors");
    QTest::newRow("title not text") << QVariantMap{{QStringLiteral("pageTitle"), QVariant::fromValue(QSize(1, 2))}}
                                    << true << QString();
}

void PanesTest::defaultPaneTitle()
{
    QFETCH(QVariantMap, args);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QWidget page;
    DefaultPane pane(args);
    pane.initialize(&page);
    page.show();
    QCOMPARE(page.objectName(), QStringLiteral("sarvik__client__DefaultPane"));
    QCOMPARE(pane.pageTitle->isVisible(), shown);
    if (!shown)
        return;
    QCOMPARE(pane.pageTitle->text(), text);
    QCOMPARE(pane.pageTitle->property("dialog-header").toString(), QStringLiteral("h1"));
}

QTEST_MAIN(PanesTest)
#include "tst_Panes.moc"
