/*
 * Searches the members of the row's department for the user set by setUserId and shows the start
 * date of that membership. Until a user is set, the cells have no value.
 */
#include "models/columns/HistoricDepartmentColumn.h"

#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

namespace sarvik::client::core {

HistoricDepartmentColumn::HistoricDepartmentColumn(const QString& header, QObject* parent)
    : EntityModelColumn(header, parent)
{
}

HistoricDepartmentColumn::~HistoricDepartmentColumn() = default;

void HistoricDepartmentColumn::setUserId(int userId)
{
    this->userId = userId;
}

QVariant HistoricDepartmentColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto department = std::dynamic_pointer_cast<db::Department>(entity);
    if (role != Qt::DisplayRole || userId == -1 || !department)
        return {};
    const auto members = department->getAllUsers<1>(common::RelationQueryMethod::All, common::EntityQueryMethod::All);
    for (const auto& [user, relation] : members) {
        // The first match wins: a user with two memberships in this department gets the date of
        // whichever the query lists first.
        if (user && relation && user->getId() == userId)
            return relation->getValidFrom();
    }
    return {};
}

} // namespace sarvik::client::core
