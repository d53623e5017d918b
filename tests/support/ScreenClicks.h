#pragma once

// What screen tests use to find and click their way through lists, tool
// bars and context menus, as the operator does.

#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QPushButton;
class QToolButton;
class QWidget;

namespace sarvik::client {
class SmartToolBar;
}

namespace fixtures {

// The row anywhere in the model whose first column starts with the text.
QModelIndex findRow(const QAbstractItemModel* model, const QString& text, const QModelIndex& parent = {});
// The top-level row whose column reads exactly the text.
QModelIndex rowReading(const QAbstractItemModel* model, const QString& text, int column = 0);

// Clicks the row as the operator does: scrolled into view first, as the
// window's layout may leave it below the visible part.
void clickRow(QAbstractItemView* view, const QModelIndex& row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Clicks the rows rowOf gives for the texts, the first plainly and the
// others with Ctrl, once each has shown and the view takes clicks (its page
// does not reload); false when one does not within patienceMs.
bool clickRows(QAbstractItemView* view, const QStringList& texts, int patienceMs,
               const std::function<QModelIndex(const QString&)>& rowOf);

// The enabled button of the main window's menus (role "main-menu" or
// "side-menu") that reads the text.
QPushButton* menuItem(QWidget* window, const char* role, const QString& text);

// The tool bar that the owner's wrapper of this object name holds.
sarvik::client::SmartToolBar* toolBarIn(QWidget* owner, const QString& wrapper);
// A page tool button by the text of its action.
QToolButton* pageButton(QWidget* page, const QString& text);

// Picks the entry of the next context menu once it pops up.
void pickInNextMenu(const QString& entry);
// Runs open, which pops up a menu and waits in it (QMenu::exec), and chooses
// the entry there as the operator does; false (the menu closed) when the
// menu does not offer it.
bool chooseInMenuOpenedBy(const QString& entry, const std::function<void()>& open);

} // namespace fixtures
