#include "sarvik/backend/sessions/ContentListenerAuthorizator.h"

#include "sarvik/common/AuthorizationRule.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QHash>

namespace sarvik::backend {

using common::AuthorizationRule;
using db::AdminPrivilegeAccessLevel;
using db::EntityType;

namespace {

AuthorizationRule page(const char* key, AdminPrivilegeAccessLevel level = AdminPrivilegeAccessLevel::ReadAccess)
{
    return AuthorizationRule::privilege(common::Privilege::fromKey(QLatin1String(key)), level);
}

AuthorizationRule anyPage(std::initializer_list<const char*> keys)
{
    QList<AuthorizationRule> rules;
    for (const char* key : keys)
        rules << page(key);
    return AuthorizationRule::anyOf(rules);
}

// The pages whose data calls serve records of each type. Settings are read
// by every session (the sanitiser masks what not everyone may read).
const QHash<int, AuthorizationRule>& readRules()
{
    static const QHash<int, AuthorizationRule> rules = [] {
        const auto operators = anyPage({"IOperatorsPage"});
        const auto people = anyPage({"IUsersAndDepartmentsPage", "ICardListPage"});
        const auto doors = anyPage({"IDoorsAndMapsPage", "IMonitoringPageVexa"});
        const auto controllers = anyPage({"IControllersPage", "ISettingsPage"});
        const auto terminals = anyPage({"IWorktimeTerminalPage"});
        return QHash<int, AuthorizationRule>{
            {int(EntityType::Administrator), operators},
            {int(EntityType::AdminGroup), operators},
            {int(EntityType::AdminPrivilege), operators},
            {int(EntityType::User), people},
            {int(EntityType::Department), people},
            {int(EntityType::Card), anyPage({"ICardListPage", "IUsersAndDepartmentsPage", "IPublishCardsPage"})},
            {int(EntityType::AccessGroup), anyPage({"IAccessGroupsPage", "IUsersAndDepartmentsPage"})},
            {int(EntityType::AccessPrivilege), anyPage({"IAccessPrivilegesPage"})},
            {int(EntityType::AccessZone), anyPage({"IAccessZonesPage"})},
            {int(EntityType::TimeProfile), anyPage({"ITimeProfilePage"})},
            {int(EntityType::DoorProfile), anyPage({"IDoorProfilePage"})},
            {int(EntityType::ACU), controllers},
            {int(EntityType::ACUStatus), controllers},
            {int(EntityType::Door), doors},
            {int(EntityType::DoorStatus), doors},
            {int(EntityType::Reader), doors},
            {int(EntityType::Map), doors},
            {int(EntityType::Camera),
             AuthorizationRule::anyOf(
                 {page("ICamerasPage"), page("ISurveillancePage"),
                  AuthorizationRule::privilege(common::Privilege::to(common::SpecialPrivilege::ViewAnyCameras),
                                               AdminPrivilegeAccessLevel::FullAccess)})},
            {int(EntityType::Event), anyPage({"IEventListPage", "IMonitoringPageVexa"})},
            {int(EntityType::WorktimeTerminal), terminals},
            {int(EntityType::TerminalStatus), terminals},
            {int(EntityType::UploadLog), anyPage({"IUploadPage", "IUploadHistoryPage"})},
            {int(EntityType::GuestType), anyPage({"IGuestSettingsPage"})},
            {int(EntityType::SettingsData), AuthorizationRule::session()},
        };
    }();
    return rules;
}

std::optional<EntityType> typeNamed(const QString& name)
{
    const auto* descriptor = db::ModelDescriptors::getLatestModelDescriptor()->entityByName(name);
    return descriptor ? std::make_optional(EntityType(descriptor->getTypeId())) : std::nullopt;
}

} // namespace

bool ContentListenerAuthorizator::listenEntitiesWithEntities(
    const common::CallerContext& caller,
    std::shared_ptr<common::Callback<QPair<common::EntityChange, QList<std::shared_ptr<db::Entity>>>>>,
    EntityType entityType, common::Predicate, common::EntityChange)
{
    return mayListen(caller, {entityType});
}

bool ContentListenerAuthorizator::listenRelationWithRelations(
    const common::CallerContext& caller,
    std::shared_ptr<common::Callback<QPair<common::RelationChange, QList<common::RelationWithKeys>>>>,
    db::RelationType relationType, common::Predicate, common::RelationChange)
{
    const auto* relation = db::ModelDescriptors::getLatestModelDescriptor()->relationByTypeId(int(relationType));
    if (!relation)
        return false;
    const auto first = typeNamed(relation->entity1Name());
    const auto second = typeNamed(relation->entity2Name());
    return first && second && mayListen(caller, {*first, *second});
}

std::optional<AuthorizationRule> ContentListenerAuthorizator::readRule(EntityType type)
{
    const auto* descriptor = db::ModelDescriptors::getLatestModelDescriptor()->entityByTypeId(int(type));
    for (; descriptor; descriptor = descriptor->getParent()) {
        const auto found = readRules().constFind(descriptor->getTypeId());
        if (found != readRules().constEnd())
            return *found;
    }
    return std::nullopt;
}

bool ContentListenerAuthorizator::mayListen(const common::CallerContext& caller, const QList<EntityType>& types) const
{
    if (!allow(caller, page("IOperatorsPage", AdminPrivilegeAccessLevel::FullAccess)))
        return false;
    for (const EntityType type : types) {
        const auto rule = readRule(type);
        if (!rule || !allow(caller, *rule))
            return false;
    }
    return true;
}

} // namespace sarvik::backend
