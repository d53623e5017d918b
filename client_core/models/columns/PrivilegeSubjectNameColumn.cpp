#include "models/columns/PrivilegeSubjectNameColumn.h"

#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/User.h"

namespace sarvik::client::core {

PrivilegeSubjectNameColumn::PrivilegeSubjectNameColumn(QObject* parent) : DefaultColumn(tr("Subject"), Plain, parent) {}

PrivilegeSubjectNameColumn::~PrivilegeSubjectNameColumn() = default;

QVariant PrivilegeSubjectNameColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto privilege = std::dynamic_pointer_cast<db::AccessPrivilege>(entity);
    if (!privilege)
        return {};
    const std::shared_ptr<db::Entity> subjects[] = {privilege->getUser(), privilege->getAccessGroup(),
                                                    privilege->getTruck_Truck(), privilege->getTruck_VehicleGroup(),
                                                    privilege->getGuestType()};
    for (const auto& subject : subjects) {
        if (subject)
            return DefaultColumn::data(subject, role);
    }
    return {};
}

} // namespace sarvik::client::core
