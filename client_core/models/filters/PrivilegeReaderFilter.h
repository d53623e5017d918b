#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

namespace sarvik::client {
class PrivilegeTableModel;
}

namespace sarvik::client::core {

// Passes only the readers that the privilege table's rows reach; other rows
// pass. Follows the table as its privileges change.
class PORVANE_CLIENT_CORE_EXPORT PrivilegeReaderFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    PrivilegeReaderFilter(PrivilegeTableModel* privilegeModel, QObject* parent = nullptr);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    PrivilegeTableModel* privilegeModel;
};

} // namespace sarvik::client::core
