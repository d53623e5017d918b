#include "models/columns/PrivilegeLocationNameColumn.h"

#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Reader.h"

namespace sarvik::client::core {

PrivilegeLocationNameColumn::PrivilegeLocationNameColumn(QObject* parent) : DefaultColumn(tr("Location"), Plain, parent)
{
}

PrivilegeLocationNameColumn::~PrivilegeLocationNameColumn() = default;

QVariant PrivilegeLocationNameColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto privilege = std::dynamic_pointer_cast<db::AccessPrivilege>(entity);
    if (!privilege)
        return {};
    if (const auto reader = privilege->getReader())
        return DefaultColumn::data(reader, role);
    if (const auto zone = privilege->getZone())
        return DefaultColumn::data(zone, role);
    return {};
}

} // namespace sarvik::client::core
