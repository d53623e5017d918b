#pragma once

#include "porvane_client_core_export.h"
#include "widgets/ForwardingAccessible.h"

#include <QWidgetList>

namespace sarvik::client {

class NoCellAccessible;

// What a screen reader finds for every table, tree and list view: Qt's own
// interface, asked with the rows, columns and children checked first. Qt's
// reads an index outside the view without a check, and Qt's bridge reads the
// cell it gets (a row's header) and divides by the column count without
// one. So a row or column outside the view has no cell (NoCellAccessible), no
// description and no selection, a child outside the count none, and a view
// without columns, which has no cells, no table face at all. A list's rows'
// widgets (setIndexWidget: a row's buttons), which Qt's leaves out, follow
// its cells as its children.
class PORVANE_CLIENT_CORE_EXPORT ItemViewAccessible : public ForwardingAccessible, public QAccessibleTableInterface
{
public:
    ~ItemViewAccessible() override;

    // The factory: the interface of an item view of Qt's kinds, else none.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    explicit ItemViewAccessible(QAccessibleInterface* qtFace);
    QAccessibleTableInterface* qtTable() const;
    bool hasRow(int row) const;
    // A list's shown row widgets, in the rows' order; none for other views.
    QWidgetList rowWidgets() const;
    bool hasColumn(int column) const;
    // The one cell outside the view, made when first asked for.
    QAccessibleInterface* noCell() const;

    // True while the view has had no columns since Qt's was last told of a change.
    bool withheld = false;
    mutable NoCellAccessible* outside = nullptr;
    mutable QAccessible::Id outsideId = 0;
};

} // namespace sarvik::client
