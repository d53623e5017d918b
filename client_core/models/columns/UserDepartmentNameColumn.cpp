#include "models/columns/UserDepartmentNameColumn.h"

#include "models/columns/DepartmentPath.h"

#include "sarvik/db/Card.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

#include <QIcon>

namespace sarvik::client::core {

namespace {

std::shared_ptr<db::Department> departmentOf(const std::shared_ptr<db::Entity>& entity)
{
    std::shared_ptr<db::User> user;
    if (const auto card = std::dynamic_pointer_cast<db::Card>(entity))
        user = card->getUser();
    else
        user = std::dynamic_pointer_cast<db::User>(entity);
    return user ? user->getDepartment() : nullptr;
}

} // namespace

UserDepartmentNameColumn::UserDepartmentNameColumn(QObject* parent) : EntityModelColumn(tr("Department"), parent) {}

UserDepartmentNameColumn::~UserDepartmentNameColumn() = default;

QVariant UserDepartmentNameColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const QString path = DepartmentPath::of(departmentOf(entity));
        return path.isEmpty() ? tr("None") : path;
    }
    case Qt::DecorationRole: {
        const auto department = departmentOf(entity);
        const bool responsible = department && department->getResponsibleUserCount() >= 1;
        return QIcon(responsible ? QStringLiteral(":/images/common-icons/blue-folder-responsible.png")
                                 : QStringLiteral(":/images/common-icons/blue-folder.png"));
    }
    default:
        return {};
    }
}

} // namespace sarvik::client::core
