#include "users/DepartmentsTreeModel.h"

namespace sarvik::client {

DepartmentsTreeModel::DepartmentsTreeModel(std::shared_ptr<EntityManager> entityManager, QObject* parent)
    : core::EntityModel(std::move(entityManager), parent)
{
}

DepartmentsTreeModel::~DepartmentsTreeModel() = default;

} // namespace sarvik::client
