#pragma once

#include <QModelIndexList>
#include <QPair>
#include <QString>
#include <QTreeView>

namespace sarvik::client {

// The page's departments tree: its drags show what they carry.
class DepartmentsTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit DepartmentsTreeView(QWidget* parent = nullptr);
    ~DepartmentsTreeView() override;

    // The label and the icon path a drag of these rows shows.
    static QPair<QString, QString> dragDecoration(const QModelIndexList& rows);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

} // namespace sarvik::client
