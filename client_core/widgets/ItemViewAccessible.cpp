/*
 * Stands in front of the interface Qt makes for a view and passes questions on to it, testing row
 * and column arguments against Qt's current counts first. Children are numbered in two runs, Qt's
 * own and then a list's visible row widgets, and childCount(), child() and indexOfChild() must
 * agree on that order. Table questions come in through interface_cast(), which also decides
 * whether the view has a table face at the moment. One placeholder cell per view, made on demand
 * and registered with Qt's accessibility cache, answers for cells that do not exist.
 */
#include "widgets/ItemViewAccessible.h"

#include "widgets/NoCellAccessible.h"

#include <QListView>

#include <utility>

namespace sarvik::client {

ItemViewAccessible::ItemViewAccessible(QAccessibleInterface* qtFace) : ForwardingAccessible(qtFace) {}

ItemViewAccessible::~ItemViewAccessible()
{
    // The cache owns the placeholder and may have dropped it already, so it is deleted by id, and
    // only if that id still leads to the same object.
    if (outside && QAccessible::accessibleInterface(outsideId) == outside)
        QAccessible::deleteAccessibleInterface(outsideId);
}

QAccessibleInterface* ItemViewAccessible::create(const QString& className, QObject* object)
{
    // Exact names are enough for subclasses too: Qt asks a factory for the class names up an
    // object's inheritance chain.
    if ((className != QLatin1String("QTableView") && className != QLatin1String("QListView")
         && className != QLatin1String("QTreeView"))
        || declines(object))
        return nullptr;
    QAccessibleInterface* face = qtFaceOf(object);
    return face ? new ItemViewAccessible(face) : nullptr;
}

// The table methods below use the result unchecked; they rely on interface_cast() giving out this
// face only when Qt has one.
QAccessibleTableInterface* ItemViewAccessible::qtTable() const
{
    return qtFace()->tableInterface();
}

// Collected anew on each call, so a widget's position changes when one in an earlier row is shown
// or hidden.
QWidgetList ItemViewAccessible::rowWidgets() const
{
    QWidgetList shown;
    const auto* list = qobject_cast<const QListView*>(object());
    const QAbstractItemModel* model = list ? list->model() : nullptr;
    if (!model)
        return shown;
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        QWidget* widget = list->indexWidget(model->index(row, list->modelColumn(), list->rootIndex()));
        if (widget && widget->isVisible())
            shown << widget;
    }
    return shown;
}

int ItemViewAccessible::childCount() const
{
    return ForwardingAccessible::childCount() + rowWidgets().size();
}

QAccessibleInterface* ItemViewAccessible::child(int index) const
{
    // With 10 cells and 3 shown widgets, child(11) is the second widget (11 - 10 = 1), and
    // child(13) finds none: value() answers null past the end, and so does the query for a null
    // object.
    const int cells = ForwardingAccessible::childCount();
    if (index < cells)
        return ForwardingAccessible::child(index);
    return QAccessible::queryAccessibleInterface(rowWidgets().value(index - cells));
}

int ItemViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // The placeholder names the view as its parent but is not counted among its children.
    if (!child || child == outside)
        return -1;
    // Cells may have no object, and an object that is no row widget is not found in the list; both
    // are left to Qt's numbering.
    const int widget = child->object() ? rowWidgets().indexOf(qobject_cast<QWidget*>(child->object())) : -1;
    return widget < 0 ? ForwardingAccessible::indexOfChild(child) : ForwardingAccessible::childCount() + widget;
}

void* ItemViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type != QAccessible::TableInterface)
        return ForwardingAccessible::interface_cast(type);
    if (!qtTable())
        return nullptr;
    // Withholding the face also cuts Qt's table off from model changes, which the flag remembers
    // for the next call that finds columns.
    if (columnCount() == 0) {
        withheld = true;
        return nullptr;
    }
    // Qt's missed the model's changes meanwhile: it keeps no child across
    // them (without columns its children, the rows' headers, stood by index).
    if (std::exchange(withheld, false)) {
        // One reset stands for all the changes missed, and it has to reach Qt's table before a
        // caller can ask for cells. The flag is already cleared, so later calls do not repeat it.
        QAccessibleTableModelChangeEvent reset(object(), QAccessibleTableModelChangeEvent::ModelReset);
        qtTable()->modelChange(&reset);
    }
    // The caller turns the void pointer back into a table interface, so it must point at that base
    // and not at the start of the object.
    return static_cast<QAccessibleTableInterface*>(this);
}

bool ItemViewAccessible::hasRow(int row) const
{
    return row >= 0 && row < rowCount();
}

bool ItemViewAccessible::hasColumn(int column) const
{
    return column >= 0 && column < columnCount();
}

QAccessibleInterface* ItemViewAccessible::noCell() const
{
    // The id is looked up again because the cache may have deleted the placeholder, leaving the
    // stored pointer stale.
    if (!outside || QAccessible::accessibleInterface(outsideId) != outside) {
        outside = new NoCellAccessible(object());
        // The cache owns it: Qt's bridge may name it to a reader.
        outsideId = QAccessible::registerAccessibleInterface(outside);
    }
    return outside;
}

QAccessibleInterface* ItemViewAccessible::caption() const
{
    return qtTable()->caption();
}

QAccessibleInterface* ItemViewAccessible::summary() const
{
    return qtTable()->summary();
}

QAccessibleInterface* ItemViewAccessible::cellAt(int row, int column) const
{
    // Both checks come before Qt is asked. In a view of 5 rows and 3 columns, cellAt(5, 0) gives
    // the placeholder, as does a null from Qt, so callers get no null.
    QAccessibleInterface* cell = hasRow(row) && hasColumn(column) ? qtTable()->cellAt(row, column) : nullptr;
    return cell ? cell : noCell();
}

int ItemViewAccessible::selectedCellCount() const
{
    return qtTable()->selectedCellCount();
}

QList<QAccessibleInterface*> ItemViewAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells = qtTable()->selectedCells();
    // Nulls are removed and not swapped for the placeholder, which would then pass for a selected
    // cell.
    cells.removeAll(nullptr);
    return cells;
}

QString ItemViewAccessible::columnDescription(int column) const
{
    return hasColumn(column) ? qtTable()->columnDescription(column) : QString();
}

QString ItemViewAccessible::rowDescription(int row) const
{
    return hasRow(row) ? qtTable()->rowDescription(row) : QString();
}

int ItemViewAccessible::selectedColumnCount() const
{
    return qtTable()->selectedColumnCount();
}

int ItemViewAccessible::selectedRowCount() const
{
    return qtTable()->selectedRowCount();
}

int ItemViewAccessible::columnCount() const
{
    return qtTable()->columnCount();
}

int ItemViewAccessible::rowCount() const
{
    return qtTable()->rowCount();
}

QList<int> ItemViewAccessible::selectedColumns() const
{
    return qtTable()->selectedColumns();
}

QList<int> ItemViewAccessible::selectedRows() const
{
    return qtTable()->selectedRows();
}

bool ItemViewAccessible::isColumnSelected(int column) const
{
    return hasColumn(column) && qtTable()->isColumnSelected(column);
}

bool ItemViewAccessible::isRowSelected(int row) const
{
    return hasRow(row) && qtTable()->isRowSelected(row);
}

bool ItemViewAccessible::selectRow(int row)
{
    // A row outside the view answers false, and the selection stays as it is; the three methods
    // after this one work alike.
    return hasRow(row) && qtTable()->selectRow(row);
}

bool ItemViewAccessible::selectColumn(int column)
{
    return hasColumn(column) && qtTable()->selectColumn(column);
}

bool ItemViewAccessible::unselectRow(int row)
{
    return hasRow(row) && qtTable()->unselectRow(row);
}

bool ItemViewAccessible::unselectColumn(int column)
{
    return hasColumn(column) && qtTable()->unselectColumn(column);
}

void ItemViewAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // Qt delivers changes through the table face, so none arrive while it is withheld; the reset
    // in interface_cast() makes up for them.
    qtTable()->modelChange(event);
}

} // namespace sarvik::client
