#include "sarvik/common/dto/LockableResource.h"

#include "sarvik/db/EntityType.h"

namespace sarvik::common {

QString LockableResource::toString() const
{
    const char* kindText = kind == EntityKind ? "Entity"
        : kind == EntitySetKind               ? "EntitySet"
        : kind == GuardKind                   ? "Guard"
                                              : "Unknown";
    return QStringLiteral("%1;%2;%3").arg(QLatin1String(kindText), db::toString(entityType), QString::number(id));
}

} // namespace sarvik::common
