#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

#include <QList>

namespace sarvik::db {
class AccessGroup;
}

namespace sarvik::client::core {

// Passes only the users of the listed access groups; other rows pass.
class PORVANE_CLIENT_CORE_EXPORT AccessGroupUserFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    explicit AccessGroupUserFilter(QObject* parent = nullptr);

    void setAccessGroups(QList<std::shared_ptr<db::AccessGroup>> groups);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    QList<std::shared_ptr<db::AccessGroup>> accessGroups;
};

} // namespace sarvik::client::core
