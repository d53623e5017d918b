// The tool bar's buttons: captions and icons, enabled state and tool tips
// from their state functions, shortcuts, buttons pushed into the overflow of
// a narrow bar, and a screen reader's press behind a modal window.
#include "NextPopupMenu.h"
#include "widgets/AccessibleFactories.h"
#include "widgets/ButtonAccessible.h"
#include "ScreenReaderPress.h"

#include "helpers/uihelper.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/SmartToolBar.h"
#include "widgets/ToolBarOverflow.h"

#include <QAccessible>
#include <QScopeGuard>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using sarvik::client::AdditionalToolButton;
using sarvik::client::SmartToolBar;
namespace uihelper = sarvik::client::uihelper;
using Reason = std::optional<QString>;

// QTest::addColumn and QFETCH carry values through Qt's metatypes, so the optional needs this
// declaration. An empty Reason means the button is usable. A Reason holding a string, even a null
// one, means it is refused, and that string is the tool tip.
Q_DECLARE_METATYPE(Reason)

class tst_SmartToolBar : public QObject
{
    Q_OBJECT

private slots:
    // As the program's application does, before any widget.
    void initTestCase() { sarvik::client::AccessibleFactories::install(); }
    // Qt Test runs init() and cleanup() around each test function and around each data row, so no
    // row sees buttons or clicks left by another.
    void init();
    void cleanup();
    void buttonsAsAdded();
    void stateDecidesEnabledAndToolTip_data();
    void stateDecidesEnabledAndToolTip();
    void aSecondButtonUnderAnIdTakesItsPlace();
    void alternativeShortcuts();
    void overflowButtonsStayLive();
    void toolsThatDoNotFitAreOfferedByMoreTools();
    void shortcutsEndWithTheBar();
    void buttonsReachAssistiveToolsAsNamedButtons();
    void aShortcutOfARefusedButtonDoesNothing_data();
    void aShortcutOfARefusedButtonDoesNothing();
    void aScreenReadersPressBehindAModalWindowIsRefused_data();
    void aScreenReadersPressBehindAModalWindowIsRefused();
    void moreToolsAreReachedWithoutAMouse_data();
    void moreToolsAreReachedWithoutAMouse();
    void anIconOnlyToolInMoreToolsIsNamedAndOpensThere();

private:
    // Owns the bar and whatever else is parented to it; deleting it in cleanup() ends the whole
    // widget tree.
    QWidget* page = nullptr;
    // Belongs to page. A test may delete it early, since a destroyed child leaves its parent's
    // list; init() then sets a new one for the next test.
    SmartToolBar* bar = nullptr;
    // Counts runs of the button callbacks that capture this. Several buttons may share it, so it
    // tells how often something ran, not which button ran.
    int clicks = 0;
};

// The layout is installed before the factory runs, because buttonsAsAdded() expects the factory to
// have put the bar into the page's layout by itself.
void tst_SmartToolBar::init()
{
    page = new QWidget;
    new QVBoxLayout(page);
    bar = SmartToolBar::SmartToolBarFactory(page);
    clicks = 0;
}

void tst_SmartToolBar::cleanup()
{
    delete page;
}

void tst_SmartToolBar::buttonsAsAdded()
{
    // Nothing in this test sets the property or adds the bar to the layout: both are effects of
    // the factory on the parent it is given, with the bar at index 0, above any later content.
    QCOMPARE(page->property("toolbar").toString(), QStringLiteral("grey"));
    QCOMPARE(page->layout()->indexOf(bar), 0);
    bar->addToolButton(
        uihelper::Delete, QStringLiteral("Delete"), [this] { ++clicks; }, [] { return Reason(); });
    bar->addToolButton(
        uihelper::Edit, QStringLiteral("Edit"), [] {}, [] { return Reason(); }, QStringLiteral("pencil"));
    // Same caption as the first button but another id and kind, so the checks below can tell how
    // each kind treats its caption and that lookups go by id.
    bar->addAdditionalToolButton(uihelper::Export, QStringLiteral("Delete"), [] { return Reason(); });

    QToolButton* remove = bar->getToolButton(uihelper::Delete);
    // A plain button's caption is changed from "Delete" to "delete", while the additional button
    // further down keeps "Delete" as given.
    QCOMPARE(remove->text(), QStringLiteral("delete"));
    // Without an icon name the category comes from the id through getIconForMenu(); the Edit
    // button, given "pencil", uses that name instead.
    QCOMPARE(remove->property("category").toString(), uihelper::getIconForMenu(uihelper::Delete));
    QCOMPARE(bar->getToolButton(uihelper::Edit)->property("category").toString(), QStringLiteral("pencil"));
    QCOMPARE(bar->getAdditionalToolButton(uihelper::Export)->text(), QStringLiteral("Delete"));
    // The two lookups are not symmetrical. getToolButton() finds both kinds, whereas
    // getAdditionalToolButton() gives null for an id that belongs to a plain button. An unknown id
    // gives null too.
    QCOMPARE(bar->getAdditionalToolButton(uihelper::Delete), nullptr);
    QCOMPARE(bar->getToolButton(uihelper::Export), bar->getAdditionalToolButton(uihelper::Export));
    QCOMPARE(bar->getToolButton(uihelper::Add), nullptr);

    page->show();
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

// Each row pairs what the state function returns and the default tip with the enabled state and
// tool tip expected after an update.
void tst_SmartToolBar::stateDecidesEnabledAndToolTip_data()
{
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<QString>("defaultTip");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("usable, default tip") << Reason() << "Remove the card" << true << "Remove the card";
    QTest::newRow("usable, no tip") << Reason() << QString() << true << QString();
    QTest::newRow("refused with a reason") << Reason("Card in use") << "Remove the card" << false << "Card in use";
    // An optional holding a null string is not an empty optional. The button is refused, and its
    // tip becomes empty rather than falling back to "Remove the card".
    QTest::newRow("refused silently") << Reason(QString()) << "Remove the card" << false << QString();
    // Reasons name entities; a name that looks like markup stays as written.
    QTest::newRow("reason with markup") << Reason("Held by <b>Eve</b>") << QString() << false
                                        << "<p>Held by &lt;b&gt;Eve&lt;/b&gt;</p>";
}

void tst_SmartToolBar::stateDecidesEnabledAndToolTip()
{
    QFETCH(Reason, reason);
    QFETCH(QString, defaultTip);
    QFETCH(bool, enabled);
    QFETCH(QString, toolTip);
    // Starts empty, so the button is added as usable. The function captures it by reference, and
    // the row's value goes in after the default tip is set; a refused row therefore passes when
    // updateToolBar() asks the function again, not from the answer at adding.
    Reason state;
    bar->addToolButton(
        uihelper::Delete, QStringLiteral("Delete"), [] {}, [&state] { return state; });
    bar->setDefaultTooltip(uihelper::Delete, defaultTip);
    state = reason;
    bar->updateToolBar();
    QCOMPARE(bar->getToolButton(uihelper::Delete)->isEnabled(), enabled);
    QCOMPARE(bar->getToolButton(uihelper::Delete)->toolTip(), toolTip);
}

// Adding under a used id redirects the id to the new button but does not destroy the old one.
// Pointers to the old button stay valid, and it keeps the state of its own function.
void tst_SmartToolBar::aSecondButtonUnderAnIdTakesItsPlace()
{
    bar->addToolButton(
        uihelper::Edit, QStringLiteral("Edit"), [] {}, [] { return Reason("first"); });
    QToolButton* first = bar->getToolButton(uihelper::Edit);
    // Gives the first button its refused look before it is replaced, so the checks after the
    // second update can show that the newcomer's empty Reason did not spill over to it.
    bar->updateToolBar();
    bar->addToolButton(
        uihelper::Edit, QStringLiteral("Edit"), [] {}, [] { return Reason(); });
    QToolButton* second = bar->getToolButton(uihelper::Edit);
    QVERIFY(first != second);
    bar->updateToolBar();
    QVERIFY(!first->isEnabled());
    QCOMPARE(first->toolTip(), QStringLiteral("first"));
    QVERIFY(second->isEnabled());
    // Each button is counted once among the bar's children, so a sum of 2 means both are still
    // there.
    QCOMPARE(bar->findChildren<QToolButton*>().count(first) + bar->findChildren<QToolButton*>().count(second), 2);
}

// An action has one main shortcut and one alternative. Adding a further alternative replaces the
// previous one and leaves the main one first: Ctrl+N, then Insert, then F2 ends as Ctrl+N and F2.
void tst_SmartToolBar::alternativeShortcuts()
{
    bar->addToolButton(
        uihelper::Add, QStringLiteral("Add"), [] {}, [] { return Reason(); });
    QAction* action = bar->getToolButton(uihelper::Add)->defaultAction();
    action->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_N));
    bar->addAlternativeShortcut(uihelper::Add, QKeySequence(Qt::Key_Insert));
    bar->addAlternativeShortcut(uihelper::Add, QKeySequence(Qt::Key_F2));
    QCOMPARE(action->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL + Qt::Key_N), QKeySequence(Qt::Key_F2)}));
    // An id without a button is ignored.
    bar->addAlternativeShortcut(uihelper::Delete, QKeySequence::Delete);
}

// A button pushed out of sight still follows its state function and still answers its shortcut,
// because updateToolBar() and the action do not depend on the button being visible.
void tst_SmartToolBar::overflowButtonsStayLive()
{
    bool locked = false;
    for (const int id : {uihelper::Add, uihelper::Edit, uihelper::Delete, uihelper::Export, uihelper::Rename})
        bar->addToolButton(
            id, QStringLiteral("An operation with a long caption"), [this] { ++clicks; },
            [&locked] { return locked ? Reason("Locked") : Reason(); });
    // Rename is added last, so it is the first to lose its place when the bar is too narrow. The
    // shortcut goes to the button that will be hidden.
    bar->addAlternativeShortcut(uihelper::Rename, QKeySequence(Qt::Key_F2));
    page->resize(160, 60);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    QToolButton* hiddenOne = bar->getToolButton(uihelper::Rename);
    // The bar settles which buttons fit while events are processed, so the check is repeated until
    // the last button has gone.
    QTRY_VERIFY(!hiddenOne->isVisible());

    locked = true;
    bar->updateToolBar();
    QVERIFY(!hiddenOne->isEnabled());
    QCOMPARE(hiddenOne->toolTip(), QStringLiteral("Locked"));
    locked = false;
    bar->updateToolBar();
    // A shortcut with window context fires in the active window, so the page is activated before
    // the key is sent.
    page->activateWindow();
    QTest::keyClick(page, Qt::Key_F2);
    // All five buttons raise the same counter, so 1 also means that F2 ran a single operation.
    QCOMPARE(clicks, 1);
}

// The bar's own overflow menu lists no buttons: a narrow bar's "More tools"
// offers the hidden ones in order, as their buttons stand.
void tst_SmartToolBar::toolsThatDoNotFitAreOfferedByMoreTools()
{
    // Order matters twice: the bar shows the buttons in this order and hides them from the end,
    // and the expected index at the end of the test relies on that.
    const QList<int> ids{uihelper::Add, uihelper::Edit, uihelper::Delete, uihelper::Export, uihelper::Rename};
    bool locked = false;
    QList<int> ran;
    for (const int id : ids)
        bar->addToolButton(
            id, QStringLiteral("Operation %1").arg(id), [&ran, id] { ran << id; },
            [&locked, id] { return locked && id == uihelper::Rename ? Reason("Locked") : Reason(); });
    page->resize(160, 60);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    // The name Qt itself gives to the extension button of a QToolBar.
    auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(more);
    QTRY_VERIFY(more->isVisible() && !bar->getToolButton(uihelper::Rename)->isVisible());
    QTRY_VERIFY(more->isEnabled());
    // How many buttons fit depends on font and style, so the expected entries are gathered from
    // what is hidden now instead of being written down. They use the lowered captions the buttons
    // have.
    QStringList hidden;
    for (const int id : ids) {
        if (!bar->getToolButton(id)->isVisible())
            hidden << QStringLiteral("operation %1").arg(id);
    }
    // Locked after the bar has overflowed, so the greyed entry has to come from the button's
    // present state, not from the state it had when it was pushed out.
    locked = true;
    bar->updateToolBar();

    QStringList offered;
    QStringList disabled;
    // Set up before the click, so that it is ready for the menu the click opens. It reads the
    // entries, triggers the first one and closes the menu.
    const NextPopupMenu chooser([&](QMenu& menu) {
        for (QAction* entry : menu.actions()) {
            offered << entry->text();
            if (!entry->isEnabled())
                disabled << entry->text();
        }
        if (!menu.actions().isEmpty())
            menu.actions().first()->trigger();
        menu.close();
        return true;
    });
    QTest::mouseClick(more, Qt::LeftButton);
    QTRY_VERIFY(chooser.done());
    QCOMPARE(offered, hidden);
    // Rename alone is refused, so its entry is listed but greyed; being refused does not remove it
    // from the menu.
    QCOMPARE(disabled, QStringList{QStringLiteral("operation %1").arg(uihelper::Rename)});
    // The hidden buttons are the tail of ids, so the first entry stands at the total less the
    // hidden count. With three of five hidden that is index 2, the Delete button.
    QCOMPARE(ran, QList<int>{ids.at(ids.size() - hidden.size())});
}

// A destroyed bar must not leave its shortcuts working on an action that somebody still holds,
// since the callback belongs to a bar that is gone.
void tst_SmartToolBar::shortcutsEndWithTheBar()
{
    bar->addToolButton(
        uihelper::Add, QStringLiteral("Add"), [this] { ++clicks; }, [] { return Reason(); });
    QAction* action = bar->getToolButton(uihelper::Add)->defaultAction();
    action->setShortcut(QKeySequence(Qt::Key_F3));
    // The action outlives the bar here, as a caller holding it might make it.
    action->setParent(page);
    // The page drops the bar from its children here, so cleanup() does not delete it a second
    // time.
    delete bar;
    QVERIFY(action->shortcuts().isEmpty());
    page->show();
    QTest::keyClick(page, Qt::Key_F3);
    QCOMPARE(clicks, 0);
}

// Stands in for a screen reader's bridge, which asks for every widget it is
// told of at once; the interface it gets is kept for the widget's life.
class EagerReader : public QObject
{
public:
    // Borrowed pointers: Qt's accessibility cache owns the interfaces, so they are not deleted
    // here.
    QList<QAccessibleInterface*> asked;

protected:
    // Qt sends ChildAdded from inside the QWidget constructor, when the button's own class is not
    // yet built. An interface asked for at that moment sees a plain widget, which is the situation
    // the test needs. Returning false lets the event go on to the bar.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (auto* widget = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                asked << QAccessible::queryAccessibleInterface(widget);
        }
        return false;
    }
};

// A button announced while still being built stayed a nameless plain widget
// to assistive tools.
void tst_SmartToolBar::buttonsReachAssistiveToolsAsNamedButtons()
{
    EagerReader reader;
    bar->installEventFilter(&reader);
    bar->addToolButton(
        uihelper::Delete, QStringLiteral("Delete"), [] {}, [] { return Reason(); });
    AdditionalToolButton* more =
        AdditionalToolButton::createButton(uihelper::Additional, QStringLiteral("More"), bar, QString());
    bar->removeEventFilter(&reader);
    // Without this check the rest could pass with no early query made at all; it proves the reader
    // was told of a widget while the filter was in place.
    QVERIFY(!reader.asked.isEmpty());
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(bar->getToolButton(uihelper::Delete));
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(more);
    QVERIFY(button && menu);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("delete"));
    // Client is the role Qt reports for a plain widget without an interface of its own, so any
    // other role shows that the early query did not stick.
    QVERIFY(menu->role() != QAccessible::Client);
    QCOMPARE(menu->text(QAccessible::Name), QStringLiteral("More"));
}

// The third row guards against refusing too much: an open modal dialog must not block the bar that
// stands on the dialog itself.
void tst_SmartToolBar::aScreenReadersPressBehindAModalWindowIsRefused_data()
{
    QTest::addColumn<bool>("dialogOpen");
    QTest::addColumn<bool>("onTheDialog");
    QTest::addColumn<int>("ran");
    QTest::newRow("no dialog open") << false << false << 1;
    QTest::newRow("behind an open dialog") << true << false << 0;
    QTest::newRow("on the open dialog") << true << true << 1;
}

// The mouse cannot reach a bar behind a modal dialog, but a screen reader's press can: the bar refuses it there,
// while the dialog's own bar takes it.
void tst_SmartToolBar::aScreenReadersPressBehindAModalWindowIsRefused()
{
    QFETCH(bool, dialogOpen);
    QFETCH(bool, onTheDialog);
    QFETCH(int, ran);
    // The program's interface of a button refuses the press first; Qt's own
    // presses it, and the bar's rule is what refuses it then.
    QAccessible::removeFactory(&sarvik::client::ButtonAccessible::create);
    // A failed QVERIFY returns from the function at once, so the factories are put back by a
    // guard; the tests that follow rely on them for names and roles.
    const auto reinstall = qScopeGuard([] { sarvik::client::AccessibleFactories::install(); });
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    // Lives on the stack although page is its parent. It is destroyed when the function ends,
    // before cleanup() deletes page, and so is not deleted twice.
    QDialog dialog(page);
    dialog.setModal(true);
    new QVBoxLayout(&dialog);
    SmartToolBar* pressed = onTheDialog ? SmartToolBar::SmartToolBarFactory(&dialog) : bar;
    pressed->addToolButton(
        uihelper::Edit, QStringLiteral("Edit"), [this] { ++clicks; }, [] { return Reason(); });
    pressed->updateToolBar();
    if (dialogOpen) {
        dialog.show();
        // The press has to come after Qt regards the dialog as the modal window, otherwise the
        // refused row would test an unblocked bar.
        QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
    }

    // Must be true in the refused row as well, where clicks stays 0; the operation is held back by
    // the bar, not by a press that failed to arrive.
    QVERIFY(fixtures::accessiblePressClicks(pressed->getToolButton(uihelper::Edit)));
    QCOMPARE(clicks, ran);
}

// "update" changes the rule and refreshes the bar. "rule" changes the rule alone, so the button
// still looks usable when the key arrives.
void tst_SmartToolBar::aShortcutOfARefusedButtonDoesNothing_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("ran");
    QTest::newRow("allowed") << "nothing" << 1;
    QTest::newRow("refused, bar updated") << "update" << 0;
    QTest::newRow("refused since the bar's last update") << "rule" << 0;
}

// The shortcut lives on the button's action, which stays enabled while the bar greys the button: the rule that
// refuses the button refuses its shortcut too.
void tst_SmartToolBar::aShortcutOfARefusedButtonDoesNothing()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, ran);
    // Read by reference, so the rule can change after the bar was last updated.
    Reason state;
    bar->addToolButton(
        uihelper::Edit, QStringLiteral("Edit"), [this] { ++clicks; }, [&state] { return state; });
    bar->addAlternativeShortcut(uihelper::Edit, QKeySequence(Qt::Key_F2));
    bar->updateToolBar();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    page->activateWindow();
    QTRY_VERIFY(page->isActiveWindow());

    if (meanwhile != QLatin1String("nothing"))
        state = Reason("Not editing");
    if (meanwhile == QLatin1String("update"))
        bar->updateToolBar();
    QTest::keyClick(page, Qt::Key_F2);
    // For "rule" the result 0 requires the state function to be asked at the moment the shortcut
    // fires; the look from the last update would have let it through.
    QCOMPARE(clicks, ran);
}

// The road is either the word "keys" or the name of an accessible action, which the test passes on
// to doAction() unchanged.
void tst_SmartToolBar::moreToolsAreReachedWithoutAMouse_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("dialogOpen");
    QTest::addColumn<bool>("runs");
    QTest::newRow("Tab, Space, arrow, Return") << "keys" << false << true;
    QTest::newRow("screen reader's press") << QAccessibleActionInterface::pressAction() << false << true;
    QTest::newRow("screen reader's show menu") << QAccessibleActionInterface::showMenuAction() << false << true;
    QTest::newRow("screen reader's press behind a dialog")
        << QAccessibleActionInterface::pressAction() << true << false;
}

// A narrow bar's "»" is reached by Tab after the last button in sight and opens by Space; a screen reader finds
// it named, with a press that opens it, and the entry chosen does what its hidden button does.
void tst_SmartToolBar::moreToolsAreReachedWithoutAMouse()
{
    QFETCH(QString, road);
    QFETCH(bool, dialogOpen);
    QFETCH(bool, runs);
    const QList<int> ids{uihelper::Add, uihelper::Edit, uihelper::Delete, uihelper::Export, uihelper::Rename};
    QList<int> ran;
    for (const int id : ids)
        bar->addToolButton(
            id, QStringLiteral("Operation %1").arg(id), [&ran, id] { ran << id; }, [] { return Reason(); });
    // What the page shows below its bar: the next stop of Tab after the bar.
    page->layout()->addWidget(new QLineEdit);
    page->resize(160, 90);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    page->activateWindow();
    QTRY_VERIFY(page->isActiveWindow());
    QToolButton* more = sarvik::client::ToolBarOverflow::attach(bar)->button();
    // Three conditions are awaited together: the "»" is shown, it can be used, and Rename, the
    // entry to be chosen, is really out of sight.
    QTRY_VERIFY(more->isVisible() && more->isEnabled() && !bar->getToolButton(uihelper::Rename)->isVisible());
    QDialog dialog(page);
    dialog.setModal(true);
    if (dialogOpen) {
        dialog.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
    }

    // The last entry, by keys as a screen reader's user picks it too.
    const NextPopupMenu chooser([](QMenu& menu) {
        // With no entry current, Up goes to the last one. That picks Rename however many entries
        // the menu holds, and Return triggers it.
        QTest::keyClick(&menu, Qt::Key_Up);
        QTest::keyClick(&menu, Qt::Key_Return);
        return true;
    });
    if (road == QLatin1String("keys")) {
        QToolButton* first = bar->getToolButton(ids.first());
        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(first->hasFocus());
        QList<QWidget*> visited;
        // The bound stops a lost focus from looping forever. At least Rename is hidden, so from
        // the first button there are at most three more in sight and then the "»": four Tabs,
        // within the limit of five.
        while (!more->hasFocus() && visited.size() < ids.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(visited.last(), more);
        // Every stop before the "»" must be a visible part of the bar, so Tab neither halts on a
        // hidden button nor leaves for the line edit too early.
        for (QWidget* passed : visited.mid(0, visited.size() - 1))
            QVERIFY(bar->isAncestorOf(passed) && passed->isVisible());
        QTest::keyClick(more, Qt::Key_Space);
    } else {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(more);
        QVERIFY(accessible && accessible->actionInterface());
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("More tools"));
        QCOMPARE(accessible->role(), QAccessible::ButtonMenu);
        QVERIFY(accessible->actionInterface()->actionNames().contains(road));
        accessible->actionInterface()->doAction(road);
        // The reader's call returns before anything is chosen.
        QVERIFY(!chooser.done());
    }
    if (runs) {
        // Awaited, because the accessible action returns before the menu is used; the entry runs
        // later, while events are processed.
        QTRY_COMPARE(ran, QList<int>{uihelper::Rename});
    } else {
        // Gives a menu whose opening was put off the chance to appear before the test concludes
        // that none did.
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(ran.isEmpty());
    }
}

// The "Additional operations" icon of a narrow bar stands in the "»": its entry
// there bears the name assistive tools know it by, and its own menu opens by
// the "»", not where the hidden icon would stand.
void tst_SmartToolBar::anIconOnlyToolInMoreToolsIsNamedAndOpensThere()
{
    for (const int id : {uihelper::Add, uihelper::Edit, uihelper::Delete})
        bar->addToolButton(
            id, QStringLiteral("An operation with a long caption"), [] {}, [] { return Reason(); });
    AdditionalToolButton* additional = AdditionalToolButton::createIcon(bar);
    // Set by the action inside the icon's own menu, two menus away from the "»".
    bool assigned = false;
    additional->addAction(
        QStringLiteral("Assign profile"), uihelper::Rename, [&assigned] { assigned = true; }, [] { return Reason(); },
        [] {});
    QPoint openedAt;
    // Replaces the function that shows an additional button's menu. This one records the place
    // asked for and answers with the first action as if the user had picked it, so no second popup
    // has to be driven.
    const auto previous = AdditionalToolButton::setMenuRunner([&openedAt](QMenu& menu, const QPoint& at) {
        openedAt = at;
        return menu.actions().value(0);
    });
    // The runner is set for the class, not for one button, and refers to the local openedAt. The
    // guard restores the earlier runner on every way out, and is destroyed before openedAt because
    // it is declared after it.
    const auto restore = qScopeGuard([&previous] { AdditionalToolButton::setMenuRunner(previous); });
    page->resize(160, 60);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    QToolButton* more = sarvik::client::ToolBarOverflow::attach(bar)->button();
    QTRY_VERIFY(more->isVisible() && more->isEnabled() && additional->isHidden());

    QStringList offered;
    const NextPopupMenu chooser([&](QMenu& menu) {
        for (QAction* entry : menu.actions())
            offered << entry->text();
        // The icon was added after the three buttons, so its entry is the last. Triggering it
        // leads to the icon's own menu, where the runner above picks "Assign profile".
        menu.actions().last()->trigger();
        menu.close();
        return true;
    });
    QTest::mouseClick(more, Qt::LeftButton);
    QTRY_VERIFY(chooser.done());
    QCOMPARE(offered.last(), QStringLiteral("Additional operations"));
    QVERIFY(assigned);
    // In screen coordinates, as the recorded point is. The point must lie within the button, edges
    // included: for a button of 20 by 24 at (100, 50) the lowest row accepted is 73, so a menu
    // placed just below, at 74, would fail.
    const QRect moreOnScreen(more->mapToGlobal(QPoint()), more->size());
    QVERIFY2(moreOnScreen.contains(openedAt),
             qPrintable(QStringLiteral("opened at %1,%2, More tools at %3,%4")
                            .arg(openedAt.x())
                            .arg(openedAt.y())
                            .arg(moreOnScreen.x())
                            .arg(moreOnScreen.y())));
}

QTEST_MAIN(tst_SmartToolBar)
#include "tst_SmartToolBar.moc"
