#pragma once

#include "porvane_client_core_export.h"

#include "models/columns/DefaultColumn.h"

namespace sarvik::client::core {

// Whom an access privilege grants access to: its user, access group,
// vehicle, vehicle group or guest type, the first one set.
class PORVANE_CLIENT_CORE_EXPORT PrivilegeSubjectNameColumn : public DefaultColumn
{
    Q_OBJECT

public:
    explicit PrivilegeSubjectNameColumn(QObject* parent = nullptr);
    ~PrivilegeSubjectNameColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
