#pragma once

#include "sarvik/db/SettingsDataKey.h"

#include <QMap>
#include <QVariant>

#include <memory>
#include <optional>

namespace sarvik::common {
class EntityCacheService;
}

namespace sarvik::db {
class Entity;
}

namespace sarvik::backend {

class StoreEntityService;

// The system settings: one SettingsData row per key, its value kept as text
// and read back as the type of the key's default (as text for keys without
// one). A key whose row holds nothing has its default.
class SettingsValueStore
{
public:
    using Values = QMap<db::SettingsDataKey, QVariant>;

    // Reads go through the cache, which the backend keeps current.
    SettingsValueStore(std::shared_ptr<StoreEntityService> store, std::shared_ptr<common::EntityCacheService> cache);

    // The keys the settings know; others are left out.
    Values read(const QList<db::SettingsDataKey>& keys) const;
    // As read, from the store itself: for work that runs without the cache,
    // such as filling a new database.
    static Values readStored(StoreEntityService& store, const QList<db::SettingsDataKey>& keys);
    // All or nothing, in one transaction. Throws APIException(InvalidData)
    // for an unknown key or a value its key cannot hold; an invalid QVariant
    // brings the default back. Returns the changed keys with their values
    // as read() gives them.
    Values write(const Values& values);

    static QVariant decode(db::SettingsDataKey key, const std::optional<QString>& text);
    // Throws as write does.
    static std::optional<QString> encode(db::SettingsDataKey key, const QVariant& value);

private:
    static Values valuesOf(const QList<std::shared_ptr<db::Entity>>& rows, const QList<db::SettingsDataKey>& keys);

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<common::EntityCacheService> _cache;
};

} // namespace sarvik::backend
