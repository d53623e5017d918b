/*
 * Finds rows, buttons and tool bars by the text or name they carry, and drives them with simulated
 * mouse and key input. The finders give an invalid index or null when nothing matches, so a caller
 * can poll until the screen has caught up, as clickRows does with rowOf before it hands each row
 * to clickRow. The two menu functions work from a timer, because a menu run with QMenu::exec holds
 * up its caller until it closes.
 */
#include "ScreenClicks.h"

#include "widgets/SmartToolBar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace fixtures {

// Searches depth first, so a row's children are tried before its next sibling: with A holding
// "Item 1" and followed by "Item 2", the text "Item" gives "Item 1".
QModelIndex findRow(const QAbstractItemModel* model, const QString& text, const QModelIndex& parent)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString().startsWith(text))
            return index;
        if (const QModelIndex inner = findRow(model, text, index); inner.isValid())
            return inner;
    }
    return {};
}

QModelIndex rowReading(const QAbstractItemModel* model, const QString& text, int column)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        if (index.data().toString() == text)
            return index;
    }
    return {};
}

void clickRow(QAbstractItemView* view, const QModelIndex& row, Qt::KeyboardModifiers modifiers)
{
    // A page takes no click while its own reload runs.
    if (!QTest::qWaitFor([view] { return view->isEnabled(); }, 30000))
        qWarning() << "The view takes no clicks:" << view->objectName();
    // visualRect is in viewport coordinates and changes with scrolling, so the row is measured
    // only after the scroll.
    view->scrollTo(row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(row).center());
}

QPushButton* menuItem(QWidget* window, const char* role, const QString& text)
{
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->property(role).toString() == QLatin1String("item") && button->text() == text && button->isEnabled())
            return button;
    }
    return nullptr;
}

bool clickRows(QAbstractItemView* view, const QStringList& texts, int patienceMs,
               const std::function<QModelIndex(const QString&)>& rowOf)
{
    bool first = true;
    for (const QString& text : texts) {
        // Not while the view's page reloads: it takes no click then.
        if (!QTest::qWaitFor([&] { return rowOf(text).isValid() && view->isEnabled(); }, patienceMs)) {
            qWarning() << "No row" << text;
            return false;
        }
        // The row is looked up again, as an index does not outlive a model reset. For a, b, c the
        // clicks are plain, Ctrl, Ctrl: in an extended-selection view the first replaces the
        // selection and the others add to it.
        clickRow(view, rowOf(text), first ? Qt::NoModifier : Qt::ControlModifier);
        first = false;
    }
    return true;
}

sarvik::client::SmartToolBar* toolBarIn(QWidget* owner, const QString& wrapper)
{
    for (auto* bar : owner->findChildren<sarvik::client::SmartToolBar*>()) {
        if (bar->parentWidget() && bar->parentWidget()->objectName() == wrapper)
            return bar;
    }
    return nullptr;
}

QToolButton* pageButton(QWidget* page, const QString& text)
{
    for (auto* button : page->findChildren<QToolButton*>()) {
        if (button->defaultAction() && button->defaultAction()->text() == text)
            return button;
    }
    return nullptr;
}

void pickInNextMenu(const QString& entry)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    // The timer outlives this call, so the entry is captured by value.
    QObject::connect(poll, &QTimer::timeout, [poll, entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->deleteLater();
        // Stopped before the trigger, since an action may open a popup of its own, which a further
        // tick would take for the menu.
        poll->stop();
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                menu->hide();
                action->trigger();
                emit menu->triggered(action);
                return;
            }
        }
        qWarning() << "no menu entry" << entry;
        menu->hide();
    });
    poll->start();
}

bool chooseInMenuOpenedBy(const QString& entry, const std::function<void()>& open)
{
    bool offered = false;
    QTimer poll;
    poll.setInterval(5);
    // Capturing the locals by reference works because the timer ends with this function; it ticks
    // in the event loop that the opened menu runs.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                offered = true;
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    poll.start();
    open();
    return offered;
}

} // namespace fixtures
