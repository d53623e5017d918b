#include "sarvik/backend/FolderSettingsCheck.h"

#include "sarvik/backend/SettingsValueStore.h"
#include "sarvik/backend/StoreEntityService.h"

#include <QFileInfo>

namespace sarvik::backend {

FolderSettingsCheck::Result FolderSettingsCheck::read(std::shared_ptr<StoreEntityService> store,
                                                      std::shared_ptr<common::EntityCacheService> cache)
{
    const auto key = db::SettingsDataKey::UploadFolder;
    const QString upload = SettingsValueStore(std::move(store), std::move(cache)).read({key}).value(key).toString();
    QMap<db::SettingsDataKey, Folder> folders;
    folders.insert(key, {isWritableFolder(upload), upload});
    return {{false, QString()}, folders};
}

bool FolderSettingsCheck::isWritableFolder(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

} // namespace sarvik::backend
