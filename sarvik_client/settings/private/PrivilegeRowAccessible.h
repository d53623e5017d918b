#pragma once

#include <QAccessibleWidget>

class QTableWidget;

namespace sarvik::client {

// A row of the privilege matrix, named by its label, beneath the matrix. A
// main menu's row folds and unfolds its pages as a click on it does.
class PrivilegeRowAccessible : public QAccessibleWidget
{
public:
    explicit PrivilegeRowAccessible(QWidget* row);

    QString text(QAccessible::Text kind) const override;
    QAccessibleInterface* parent() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    QTableWidget* table() const;
    bool isCategory() const;
};

} // namespace sarvik::client
