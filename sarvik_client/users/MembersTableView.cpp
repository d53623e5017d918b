#include "users/MembersTableView.h"

#include "users/DragPixmap.h"

#include "ui/DecoratedDrag.h"

#include <QMimeData>

namespace sarvik::client {

MembersTableView::MembersTableView(QWidget* parent) : core::SizeableTableView(parent) {}

MembersTableView::~MembersTableView() = default;

QPair<QString, QString> MembersTableView::dragDecoration(const QModelIndexList& rows)
{
    if (rows.size() == 1)
        return {rows.first().sibling(rows.first().row(), 1).data(Qt::DisplayRole).toString(),
                QStringLiteral(":/images/common-icons/blue-user.png")};
    return {QString::number(rows.size()) + QLatin1Char(' ') + tr("Users"),
            QStringLiteral(":/images/common-icons/blue-group.png")};
}

void MembersTableView::startDrag(Qt::DropActions)
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
    QMimeData* data = rows.isEmpty() || !model() ? nullptr : model()->mimeData(rows);
    if (!data)
        return;
    const auto [label, icon] = dragDecoration(rows);
    auto* drag = new DecoratedDrag(this);
    drag->setPixmap(users::dragPixmap(label, icon));
    drag->setMimeData(data);
    drag->exec();
}

} // namespace sarvik::client
