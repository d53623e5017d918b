#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/PrivilegeSet.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <QList>
#include <QString>

#include <functional>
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
// being read is never cached over. Changes to operators that other processes
// commit are caught by the change probe, asked before every use of cached
// operator data. Safe from any thread.
class VEXA_COMMON_EXPORT EntityCacheService
{
public:
    // A counter of committed changes to operators, groups and privileges,
    // wherever they were made; nothing when it cannot be read.
    using ChangeProbe = std::function<std::optional<qint64>()>;

    // The entities and relations whose changes concern operators.
    static const QList<db::EntityType>& operatorEntityTypes();
    static const QList<db::RelationType>& operatorRelationTypes();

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

    // Cached operator data is used only while the probe answers the value it
    // answered when the data was read; while it answers nothing, operator
    // data is read anew each time. Without a probe only the invalidate
    // functions count.
    void setChangeProbe(ChangeProbe probe);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace sarvik::common
