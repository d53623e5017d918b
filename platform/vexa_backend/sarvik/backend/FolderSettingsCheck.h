#pragma once

#include "sarvik/db/SettingsDataKey.h"

#include <QMap>
#include <QPair>
#include <QString>

#include <memory>

namespace sarvik::common {
class EntityCacheService;
}

namespace sarvik::backend {

class StoreEntityService;

// The folders the backend writes to, each with whether it can write there.
class FolderSettingsCheck
{
public:
    using Folder = QPair<bool, QString>;
    // The logs folder first (the backend keeps none: not usable, no path),
    // then the configured folders by their settings key; the upload folder
    // (key 300) is always there.
    using Result = QPair<Folder, QMap<db::SettingsDataKey, Folder>>;

    static Result read(std::shared_ptr<StoreEntityService> store, std::shared_ptr<common::EntityCacheService> cache);
    // A folder is usable when it exists and can be written; an empty path
    // is a folder not configured.
    static bool isWritableFolder(const QString& path);
};

} // namespace sarvik::backend
