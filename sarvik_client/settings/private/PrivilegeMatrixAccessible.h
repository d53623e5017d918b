#pragma once

#include <QAccessibleWidget>

class QTableWidget;

namespace sarvik::client {

// The operator group's privilege matrix as a screen reader meets it: the
// table's shown rows, each a main menu or a page with its level choices,
// instead of the table's empty cells.
class PrivilegeMatrixAccessible : public QAccessibleWidget
{
public:
    // The factory of the matrix and its rows (registered with
    // AccessibleFactories).
    static QAccessibleInterface* create(const QString& className, QObject* object);

    explicit PrivilegeMatrixAccessible(QTableWidget* table);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    QList<QWidget*> shownRows() const;
};

} // namespace sarvik::client
