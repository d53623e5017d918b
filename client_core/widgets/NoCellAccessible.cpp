/*
 * Answers as a cell that is not there: invalid, invisible, empty and outside the row and column
 * ranges. ItemViewAccessible hands it out where a caller expects a cell and would not check for
 * null. Its one link to anything real is the view, which it gives as both its table and its
 * parent.
 */
#include "widgets/NoCellAccessible.h"

#include <QRect>

namespace sarvik::client {

NoCellAccessible::NoCellAccessible(QObject* table) : view(table) {}

bool NoCellAccessible::isValid() const
{
    return false;
}

QObject* NoCellAccessible::object() const
{
    // With no object to go by, ItemViewAccessible recognises this cell by its address.
    return nullptr;
}

QAccessibleInterface* NoCellAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface* NoCellAccessible::parent() const
{
    return table();
}

QAccessibleInterface* NoCellAccessible::child(int) const
{
    return nullptr;
}

int NoCellAccessible::childCount() const
{
    return 0;
}

int NoCellAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QString NoCellAccessible::text(QAccessible::Text) const
{
    return QString();
}

void NoCellAccessible::setText(QAccessible::Text, const QString&) {}

QRect NoCellAccessible::rect() const
{
    return QRect();
}

QAccessible::Role NoCellAccessible::role() const
{
    return QAccessible::NoRole;
}

QAccessible::State NoCellAccessible::state() const
{
    QAccessible::State state;
    state.invisible = true;
    return state;
}

void* NoCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the cell face is offered, cast to its own base because the caller gets a bare void
    // pointer.
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
}

bool NoCellAccessible::isSelected() const
{
    return false;
}

QList<QAccessibleInterface*> NoCellAccessible::columnHeaderCells() const
{
    return {};
}

QList<QAccessibleInterface*> NoCellAccessible::rowHeaderCells() const
{
    return {};
}

int NoCellAccessible::columnIndex() const
{
    // Matches no real position, as rows and columns count from 0; the extents of 0 below likewise
    // cover none.
    return -1;
}

int NoCellAccessible::rowIndex() const
{
    return -1;
}

int NoCellAccessible::columnExtent() const
{
    return 0;
}

int NoCellAccessible::rowExtent() const
{
    return 0;
}

QAccessibleInterface* NoCellAccessible::table() const
{
    // Looked up on each call and not stored, so no pointer to the view's interface can go stale
    // here.
    return view ? QAccessible::queryAccessibleInterface(view) : nullptr;
}

} // namespace sarvik::client
