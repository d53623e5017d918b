// The page tool bar as a page uses it: buttons made by id, enabled by their
// state functions with the reason as tool tip, renamed, hidden, given
// shortcuts, removed, and clicks that reach the page's actions.
#include "NextPopupMenu.h"
#include "widgets/AccessibleFactories.h"
#include "helpers/uihelper.h"
#include "masterdetail/PageToolBar.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

using sarvik::client::PageToolBar;
namespace uihelper = sarvik::client::uihelper;

namespace {

constexpr int AddId = 1;
constexpr int EditId = 4;
constexpr int DeleteId = 7;

// A page: a layout for the tool bar, and a condition its buttons follow.
struct Page
{
    Page() : layout(new QHBoxLayout(&widget)) {}

    QWidget widget;
    QHBoxLayout* layout;
    std::optional<QString> blocked;
    int adds = 0;
    std::unique_ptr<PageToolBar> toolBar = std::make_unique<PageToolBar>([this] { return layout; });
};

} // namespace

class PageToolBarTest : public QObject
{
    Q_OBJECT

private slots:
    // As the program's application does, before any widget.
    void initTestCase() { sarvik::client::AccessibleFactories::install(); }
    void buttonsFollowTheirStateFunctions();
    void clicksReachThePage();
    void renamingKeepsAnIconWithoutText();
    void unknownIdsChangeNothing();
    void visibilityGoesThroughTheToolBarAction();
    void shortcuts();
    void removedButtonIsForgotten();
    void aNarrowBarOffersItsHiddenButtonsToAScreenReader();
};

void PageToolBarTest::buttonsFollowTheirStateFunctions()
{
    Page page;
    QToolButton* add = page.toolBar->addToolButton(
        AddId, QStringLiteral("New User"), [] {}, [&page] { return page.blocked; });
    QVERIFY(add);
    QCOMPARE(add->text(), QStringLiteral("new user"));
    QCOMPARE(add->property("category").toString(), uihelper::getIconForMenu(uihelper::Menu(AddId)));
    QCOMPARE(add->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // The page's own tool bar went into its layout.
    QCOMPARE(page.layout->count(), 1);
    QCOMPARE(page.layout->itemAt(0)->widget(), page.toolBar->getPageToolBar());

    page.blocked = QStringLiteral("Not editing");
    page.toolBar->updateToolBar();
    QVERIFY(!add->isEnabled());
    QCOMPARE(add->toolTip(), QStringLiteral("Not editing"));

    page.blocked.reset();
    page.toolBar->updateToolBar();
    QVERIFY(add->isEnabled());
    QCOMPARE(add->toolTip(), QStringLiteral("new user"));

    page.toolBar->setToolbarDefaultTooltip(AddId, QStringLiteral("Adds a user"));
    page.toolBar->updateToolBar();
    QCOMPARE(add->toolTip(), QStringLiteral("Adds a user"));

    // An information icon: disabled, its text as tool tip, no button text.
    QToolButton* info = page.toolBar->addToolIcon(
        DeleteId, QStringLiteral("ignored"), [] {}, [] { return QStringLiteral("Read only"); });
    page.toolBar->updateToolBar();
    QVERIFY(!info->isEnabled());
    QCOMPARE(info->toolTip(), QStringLiteral("Read only"));
    QVERIFY(info->text().isEmpty());
}

void PageToolBarTest::clicksReachThePage()
{
    Page page;
    QToolButton* add = page.toolBar->addToolButton(
        AddId, QStringLiteral("byId"), QStringLiteral("New"), [&page] { ++page.adds; }, [] { return std::nullopt; });
    page.widget.show();
    page.toolBar->updateToolBar();
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(page.adds, 1);
    // "byId" takes the id's icon.
    QCOMPARE(add->property("category").toString(), uihelper::getIconForMenu(uihelper::Menu(AddId)));

    // A disabled button does not run its action.
    page.blocked = QStringLiteral("busy");
    page.toolBar->addToolButton(
        AddId, QStringLiteral("New"), [&page] { ++page.adds; }, [&page] { return page.blocked; });
    QToolButton* replaced = page.toolBar->getToolButton(AddId);
    page.toolBar->updateToolBar();
    QTest::mouseClick(replaced, Qt::LeftButton);
    QCOMPARE(page.adds, 1);
}

void PageToolBarTest::renamingKeepsAnIconWithoutText()
{
    Page page;
    QToolButton* edit = page.toolBar->addToolButton(
        EditId, QStringLiteral("Edit"), [] {}, [] { return std::nullopt; });
    QToolButton* icon = page.toolBar->addToolIcon(
        DeleteId, QString(), [] {}, [] { return QStringLiteral("info"); });

    page.toolBar->renameToolButton(EditId, QStringLiteral("activate"), QStringLiteral("Enable All"));
    QCOMPARE(edit->text(), QStringLiteral("enable all"));
    QCOMPARE(edit->toolTip(), QStringLiteral("Enable All"));
    QCOMPARE(edit->property("category").toString(), QStringLiteral("activate"));
    QVERIFY(edit->isEnabled());

    page.toolBar->renameToolButton(DeleteId, QStringLiteral("Warning"));
    QVERIFY(icon->text().isEmpty());
    QCOMPARE(icon->toolTip(), QStringLiteral("Warning"));
    QCOMPARE(icon->property("category").toString(), uihelper::getIconForMenu(uihelper::Menu(DeleteId)));
    // Its state function still says it is disabled.
    QVERIFY(!icon->isEnabled());
}

void PageToolBarTest::unknownIdsChangeNothing()
{
    Page page;
    QToolButton* add = page.toolBar->addToolButton(
        AddId, QStringLiteral("New"), [] {}, [] { return std::nullopt; });
    QCOMPARE(page.toolBar->getToolButton(EditId), nullptr);
    page.toolBar->disableToolButton(EditId, true);
    page.toolBar->setPropertyOnToolButton(EditId, "state", QStringLiteral("x"));
    page.toolBar->renameToolButton(EditId, QStringLiteral("x"));
    page.toolBar->removeToolButton(EditId);
    QVERIFY(add->isEnabled());
    QVERIFY(!add->property("state").isValid());

    page.toolBar->disableToolButton(AddId, true);
    QVERIFY(!add->isEnabled());
    page.toolBar->setPropertyOnToolButton(AddId, "state", QStringLiteral("on"));
    QCOMPARE(add->property("state").toString(), QStringLiteral("on"));
}

void PageToolBarTest::visibilityGoesThroughTheToolBarAction()
{
    Page page;
    QToolButton* add = page.toolBar->addToolButton(
        AddId, QStringLiteral("New"), [] {}, [] { return std::nullopt; });
    QVERIFY(page.toolBar->isToolButtonVisible(add));
    page.toolBar->setToolButtonVisible(add, false);
    QVERIFY(!page.toolBar->isToolButtonVisible(add));
    QToolButton stranger;
    QVERIFY(!page.toolBar->isToolButtonVisible(&stranger));
    page.toolBar->setToolButtonVisible(&stranger, true);
    QVERIFY(!page.toolBar->isToolButtonVisible(add));
}

void PageToolBarTest::shortcuts()
{
    Page page;
    QToolButton* kept = page.toolBar->addToolButton(
        AddId, QStringLiteral("New"), [] {}, [] { return std::nullopt; }, nullptr, true);
    QToolButton* plain = page.toolBar->addToolButton(
        EditId, QStringLiteral("Edit"), [] {}, [] { return std::nullopt; });
    // The list given at adding is not applied.
    QToolButton* listed = page.toolBar->addToolButton(
        DeleteId, QStringLiteral("Delete"), [] {}, [] { return std::nullopt; }, nullptr, false,
        {QKeySequence(Qt::Key_Delete)});
    QVERIFY(listed->defaultAction()->shortcuts().isEmpty());

    page.toolBar->addAlternativeShortcut(AddId, QKeySequence(Qt::CTRL + Qt::Key_N));
    page.toolBar->addAlternativeShortcut(AddId, {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_F2)});
    QCOMPARE(kept->defaultAction()->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL + Qt::Key_N), QKeySequence(Qt::Key_Insert),
                                  QKeySequence(Qt::Key_F2)}));
    page.toolBar->addAlternativeShortcut(EditId, QKeySequence(Qt::Key_F4));

    // A closed page leaves only the kept shortcuts live.
    const QPointer<QAction> keptAction = kept->defaultAction();
    const QPointer<QAction> plainAction = plain->defaultAction();
    page.toolBar.reset();
    QCOMPARE(keptAction->shortcuts().size(), 3);
    QVERIFY(plainAction->shortcuts().isEmpty());
}

void PageToolBarTest::removedButtonIsForgotten()
{
    Page page;
    QPointer<QToolButton> edit = page.toolBar->addToolButton(
        EditId, QStringLiteral("Edit"), [] {}, [] { return QStringLiteral("no"); });
    page.toolBar->addAlternativeShortcut(EditId, QKeySequence(Qt::Key_F4));
    const QPointer<QAction> action = edit->defaultAction();
    page.toolBar->removeToolButton(EditId);
    QVERIFY(action->shortcuts().isEmpty());
    QCOMPARE(page.toolBar->getToolButton(EditId), nullptr);
    QTRY_VERIFY(edit.isNull());
    page.toolBar->updateToolBar();
}

// The page's own bar has the program's "»": a screen reader opens it, and its
// entries do what the hidden buttons do.
void PageToolBarTest::aNarrowBarOffersItsHiddenButtonsToAScreenReader()
{
    Page page;
    QStringList ran;
    for (const int id : {AddId, EditId, DeleteId})
        page.toolBar->addToolButton(
            id, QStringLiteral("Operation number %1").arg(id), [&ran, id] { ran << QString::number(id); },
            [] { return std::optional<QString>(); });
    page.widget.resize(120, 80);
    page.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
    auto* more = page.toolBar->getPageToolBar()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(more);
    QTRY_VERIFY(more->isVisible() && more->isEnabled() && !page.toolBar->getToolButton(DeleteId)->isVisible());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(more);
    QVERIFY(accessible && accessible->actionInterface());

    QStringList offered;
    const NextPopupMenu chooser([&](QMenu& menu) {
        for (QAction* entry : menu.actions())
            offered << entry->text();
        menu.actions().last()->trigger();
        menu.close();
        return true;
    });
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    QTRY_COMPARE(ran, QStringList{QString::number(DeleteId)});
    QVERIFY(offered.contains(QStringLiteral("operation number %1").arg(DeleteId)));
}

QTEST_MAIN(PageToolBarTest)
#include "tst_PageToolBar.moc"
