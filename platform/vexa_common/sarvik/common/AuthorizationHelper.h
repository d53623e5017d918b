#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/PrivilegeSet.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace sarvik::db {
class Administrator;
enum class SavedFilterFilterType : int;
} // namespace sarvik::db

namespace sarvik::common {

class EntityCacheService;
class IEntityService;

class VEXA_COMMON_EXPORT AuthorizationHelper
{
public:
    // An operator's record (a clone) and the privileges its groups give.
    struct Operator
    {
        std::shared_ptr<db::Administrator> administrator;
        PrivilegeSet privileges;
    };

    // Reads the operator through the entity service, uncached. Nothing for an
    // empty or unknown name; a failing look-up throws.
    static std::optional<Operator> readOperator(IEntityService& entityService, const QString& userName);

    // The operator's record (a clone of the cached one); null for unknown names.
    static std::shared_ptr<db::Administrator> getAdmin(const std::shared_ptr<EntityCacheService>& entityCacheService,
                                                       const QString& userName);
    // The same without a cache: every call reads the entity service.
    static std::shared_ptr<db::Administrator> getAdmin(const std::shared_ptr<IEntityService>& entityService,
                                                       const QString& userName);

    // The saved-filter types of the reports and exports, in their order: all
    // from 50 up, as the list pages keep their filters below 50.
    static QList<db::SavedFilterFilterType> getReportSavedFilterTypes();
};

} // namespace sarvik::common
