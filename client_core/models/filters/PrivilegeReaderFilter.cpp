/*
 * Limits reader rows to those the privilege table currently yields. The readers are fetched anew
 * for each row asked about, so no copy has to be kept in step, and the table's change signal is
 * passed on as invalidated().
 */
#include "models/filters/PrivilegeReaderFilter.h"

#include "models/PrivilegeTableModel.h"

#include "sarvik/db/Reader.h"

#include <algorithm>

namespace sarvik::client::core {

PrivilegeReaderFilter::PrivilegeReaderFilter(PrivilegeTableModel* privilegeModel, QObject* parent)
    : EntityModelFilter(parent), privilegeModel(privilegeModel)
{
    if (privilegeModel)
        connect(privilegeModel, &PrivilegeTableModel::privilegesChanged, this, &EntityModelFilter::invalidated);
}

bool PrivilegeReaderFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    if (!entity || entity->getType() != db::EntityType::Reader)
        return true;
    if (!privilegeModel)
        return true;
    const auto readers = privilegeModel->getReaders();
    // This compares pointers, not ids: a second object for the same reader would not match.
    return std::any_of(readers.begin(), readers.end(),
                       [&](const std::shared_ptr<db::Reader>& reader) { return reader == entity; });
}

bool PrivilegeReaderFilter::isFilterEmpty()
{
    return false;
}

} // namespace sarvik::client::core
