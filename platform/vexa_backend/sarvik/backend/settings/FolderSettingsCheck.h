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
    // The logs folder first (the program's own, common::logFolder), then the
    // configured folders by their settings key: the upload folder (key 300)
    // always, the automated report folder (key 301) when it is set.
    using Result = QPair<Folder, QMap<db::SettingsDataKey, Folder>>;

    static Result read(std::shared_ptr<StoreEntityService> store, std::shared_ptr<common::EntityCacheService> cache);
    // Stores the upload folder (key 300) and the automated report folder
    // (key 301), the only folders that can be set: each empty, or an absolute
    // path to an existing directory the backend can write in, stored cleaned;
    // one equal to the stored value is kept unchecked. Anything else throws
    // APIException(InvalidData) with the reason, and nothing is stored.
    static void save(const QMap<db::SettingsDataKey, QString>& folders, std::shared_ptr<StoreEntityService> store,
                     std::shared_ptr<common::EntityCacheService> cache);
    // A folder is usable when it exists and a file can be made in it; an
    // empty path is a folder not configured.
    static bool isWritableFolder(const QString& path);
    // Why the path cannot be the folder of that name ("upload folder");
    // empty when it can.
    static QString refusalOf(const QString& path, const QString& folder);
    // Where a new installation keeps uploaded files: the "uploads" folder
    // beside the program's logs in the per-user data folder.
    static QString defaultUploadFolder();
    // The default folder, made for its owner alone when missing (as the
    // program's other folders are); empty when it cannot be made
    // or written, so that the operator is told to choose one.
    static QString preparedDefaultUploadFolder();
};

} // namespace sarvik::backend
