#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/PrivilegeSet.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace sarvik::db {
class Administrator;
class Entity;
} // namespace sarvik::db

namespace sarvik::common {

class IEntityService;

// Clones of read-mostly entities (operators with their privileges, operator
// groups, settings) so that every service call need not read them again.
// Callers get fresh clones. The backend reports every committed change
// through the invalidate functions; a change that lands while a value is
// being read is never cached over. Safe from any thread.
class VEXA_COMMON_EXPORT EntityCacheService
{
public:
    explicit EntityCacheService(std::shared_ptr<IEntityService> entityService);
    ~EntityCacheService();
    EntityCacheService(const EntityCacheService&) = delete;
    EntityCacheService& operator=(const EntityCacheService&) = delete;

    // Null for an empty or unknown name.
    std::shared_ptr<db::Administrator> getAdministrator(const QString& userName);
    // Nothing for an empty or unknown name.
    std::optional<PrivilegeSet> getPrivileges(const QString& userName);
    // The current entities of the type (derived types included, as the entity
    // service answers).
    QList<std::shared_ptr<db::Entity>> getAll(db::EntityType type);

    // Entities of the type were stored, changed or removed.
    void invalidate(db::EntityType type);
    // Relations of the type were linked, unlinked or closed.
    void invalidate(db::RelationType type);
    void invalidateAll();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace sarvik::common
