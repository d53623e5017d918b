/*
 * Reports whether the upload and log folders can be written, and checks and stores a new upload
 * folder. Reading and saving go through SettingsValueStore under the one key UploadFolder. Both
 * rest on the same probe, which creates a temporary file in the folder, so a path accepted by
 * save() passed the test that read() reports.
 */
#include "sarvik/backend/FolderSettingsCheck.h"

#include "sarvik/backend/SettingsValueStore.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/LogFolder.h"
#include "sarvik/common/OwnerOnlyFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace sarvik::backend {

using common::APIException;

FolderSettingsCheck::Result FolderSettingsCheck::read(std::shared_ptr<StoreEntityService> store,
                                                      std::shared_ptr<common::EntityCacheService> cache)
{
    const auto key = db::SettingsDataKey::UploadFolder;
    const QString upload = SettingsValueStore(std::move(store), std::move(cache)).read({key}).value(key).toString();
    QMap<db::SettingsDataKey, Folder> folders;
    // An upload folder that is not configured is still listed, as false with an empty path.
    folders.insert(key, {isWritableFolder(upload), upload});
    const QString logs = QDir::cleanPath(common::logFolder());
    return {{isWritableFolder(logs), QDir::toNativeSeparators(logs)}, folders};
}

// An empty map is a no-op, and any key other than the upload folder is refused. Nothing is written
// unless refusalOf() finds no objection. An empty or blank path is accepted and clears the
// setting; others are stored cleaned, so "/srv/a/../in/" becomes "/srv/in".
void FolderSettingsCheck::save(const QMap<db::SettingsDataKey, QString>& folders,
                               std::shared_ptr<StoreEntityService> store,
                               std::shared_ptr<common::EntityCacheService> cache)
{
    const auto key = db::SettingsDataKey::UploadFolder;
    if (folders.isEmpty())
        return;
    if (folders.size() != 1 || !folders.contains(key))
        throw APIException(APIException::InvalidData, QStringLiteral("Only the upload folder can be set."));
    const QString path = folders.value(key).trimmed();
    const QString refusal = refusalOf(path);
    if (!refusal.isEmpty())
        throw APIException(APIException::InvalidData, refusal);
    SettingsValueStore(std::move(store), std::move(cache))
        .write({{key, path.isEmpty() ? QString() : QDir::cleanPath(path)}});
}

bool FolderSettingsCheck::isWritableFolder(const QString& path)
{
    if (path.trimmed().isEmpty() || !QFileInfo(path).isDir())
        return false;
    // The permission bits do not tell for every user (root) nor for every
    // file system: a file made there does.
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".vexa-folder-check-XXXXXX")));
    return probe.open();
}

// Returns the first objection, or an empty string if the path is acceptable. The absolute check
// comes first because a relative path would be resolved against the process's working directory.
QString FolderSettingsCheck::refusalOf(const QString& path)
{
    if (path.isEmpty())
        return QString();
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("The upload folder must be an absolute path.");
    const QFileInfo info(QDir::cleanPath(path));
    if (!info.exists())
        return QStringLiteral("The upload folder does not exist.");
    if (!info.isDir())
        return QStringLiteral("The upload folder is not a directory.");
    if (!isWritableFolder(info.filePath()))
        return QStringLiteral("The upload folder cannot be written.");
    return QString();
}

// A sibling of the log folder: with logs in "/var/app/logs" this gives "/var/app/uploads".
QString FolderSettingsCheck::defaultUploadFolder()
{
    return QDir::cleanPath(common::logFolder() + QStringLiteral("/../uploads"));
}

// Creates the folder if needed. An empty result means it could not be made or written.
QString FolderSettingsCheck::preparedDefaultUploadFolder()
{
    const QString path = defaultUploadFolder();
    if (!common::OwnerOnlyFiles::makePath(path) || !isWritableFolder(path))
        return QString();
    return path;
}

} // namespace sarvik::backend
