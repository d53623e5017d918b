#include "users/DepartmentsTreeView.h"

#include "users/DragPixmap.h"

#include "models/EntityModel.h"

#include "sarvik/db/Entity.h"

#include <QDrag>
#include <QMimeData>

namespace sarvik::client {

namespace {

const QString UserIcon = QStringLiteral(":/images/common-icons/blue-user.png");
const QString FolderIcon = QStringLiteral(":/images/common-icons/blue-folder.png");
const QString GroupIcon = QStringLiteral(":/images/common-icons/blue-group.png");

db::EntityType typeAt(const QModelIndex& index)
{
    const auto* model = qobject_cast<const core::EntityModel*>(index.model());
    const auto entity = model ? model->getEntity(index) : nullptr;
    return entity ? entity->getType() : db::EntityType(-1);
}

} // namespace

DepartmentsTreeView::DepartmentsTreeView(QWidget* parent) : QTreeView(parent) {}

DepartmentsTreeView::~DepartmentsTreeView() = default;

QPair<QString, QString> DepartmentsTreeView::dragDecoration(const QModelIndexList& rows)
{
    if (rows.size() == 1) {
        const db::EntityType type = typeAt(rows.first());
        const QString icon =
            type == db::EntityType::User ? UserIcon : (type == db::EntityType::Department ? FolderIcon : QString());
        return {rows.first().data(Qt::DisplayRole).toString(), icon};
    }
    int users = 0;
    int departments = 0;
    for (const QModelIndex& row : rows) {
        const db::EntityType type = typeAt(row);
        users += type == db::EntityType::User ? 1 : 0;
        departments += type == db::EntityType::Department ? 1 : 0;
    }
    const QString count = QString::number(rows.size()) + QLatin1Char(' ');
    if (users == rows.size())
        return {count + tr("Users"), GroupIcon};
    if (departments == rows.size())
        return {count + tr("Departments"), FolderIcon};
    if (users + departments == rows.size())
        return {count + tr("Entities"), FolderIcon};
    return {tr("Entities"), FolderIcon};
}

// The model's drop has moved everything already, so the outcome of the
// drag is of no use here (the base would remove the dragged rows).
void DepartmentsTreeView::startDrag(Qt::DropActions supportedActions)
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
    QMimeData* data = rows.isEmpty() || !model() ? nullptr : model()->mimeData(rows);
    if (!data)
        return;
    const auto [label, icon] = dragDecoration(rows);
    auto* drag = new QDrag(this);
    drag->setPixmap(users::dragPixmap(label, icon));
    drag->setMimeData(data);
    Qt::DropAction defaultAction = Qt::IgnoreAction;
    if (defaultDropAction() != Qt::IgnoreAction && (supportedActions & defaultDropAction()))
        defaultAction = defaultDropAction();
    else if ((supportedActions & Qt::CopyAction) && dragDropMode() != QAbstractItemView::InternalMove)
        defaultAction = Qt::CopyAction;
    drag->exec(supportedActions, defaultAction);
}

} // namespace sarvik::client
