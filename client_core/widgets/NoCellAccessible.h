#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>

namespace sarvik::client {

// The cell a table's interface gives for a row or column outside the table:
// none, with no row, column, extent or header. Qt's bridge to the screen
// readers reads the cell it is given without a check (a row's header, a
// cell's extent or selection), and ended the program on a null cell; this
// one answers nothing.
class NoCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    explicit NoCellAccessible(QObject* table);

    bool isValid() const override;
    QObject* object() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface* table() const override;

private:
    QPointer<QObject> view;
};

} // namespace sarvik::client
