/*
 * Reports which of the backend's folders can be written to and stores the ones an operator may
 * choose. Reading and saving both go through SettingsValueStore and share one table of settable
 * keys, so a settings key outside that table is neither reported nor accepted. Whether a folder
 * can be written is decided in one place, by creating a file in it, and reading, saving and
 * preparing the default folder all rely on that test. No state is kept between calls.
 */
#include "sarvik/backend/settings/FolderSettingsCheck.h"

#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/LogFolder.h"
#include "sarvik/common/OwnerOnlyFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace sarvik::backend {

using common::APIException;

namespace {

using Key = db::SettingsDataKey;

// The folders an operator sets, by the name a refusal gives them.
const QMap<Key, QString>& settableFolders()
{
    static const QMap<Key, QString> folders{{Key::UploadFolder, QStringLiteral("upload folder")},
                                            {Key::AutomatedReportFolder, QStringLiteral("automated report folder")}};
    return folders;
}

} // namespace

FolderSettingsCheck::Result FolderSettingsCheck::read(std::shared_ptr<StoreEntityService> store,
                                                      std::shared_ptr<common::EntityCacheService> cache)
{
    const auto stored = SettingsValueStore(std::move(store), std::move(cache)).read(settableFolders().keys());
    QMap<db::SettingsDataKey, Folder> folders;
    for (const Key key : settableFolders().keys()) {
        // A key without a stored value gives an empty string here, so an upload folder that was
        // never set is still reported, as false with an empty path.
        const QString path = stored.value(key).toString();
        // The automated report folder is optional: unset, nothing is wrong with it.
        if (key == Key::UploadFolder || !path.isEmpty())
            folders.insert(key, {isWritableFolder(path), path});
    }
    const QString logs = QDir::cleanPath(common::logFolder());
    return {{isWritableFolder(logs), QDir::toNativeSeparators(logs)}, folders};
}

void FolderSettingsCheck::save(const QMap<db::SettingsDataKey, QString>& folders,
                               std::shared_ptr<StoreEntityService> store,
                               std::shared_ptr<common::EntityCacheService> cache)
{
    if (folders.isEmpty())
        return;
    for (const Key key : folders.keys()) {
        if (!settableFolders().contains(key))
            throw APIException(APIException::InvalidData,
                               QStringLiteral("Only the upload and the automated report folders can be set."));
    }
    SettingsValueStore settings(std::move(store), std::move(cache));
    const auto stored = settings.read(folders.keys());
    QMap<Key, QVariant> written;
    for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
        const QString path = it.value().trimmed();
        // Cleaning comes before the comparison, so " /srv/up/ " counts as equal to a stored
        // "/srv/up" and is skipped. An empty path unsets the folder.
        const QString cleaned = path.isEmpty() ? QString() : QDir::cleanPath(path);
        // A folder left as it was is kept, whatever became of it meanwhile.
        if (cleaned == stored.value(it.key()).toString())
            continue;
        const QString refusal = refusalOf(path, settableFolders().value(it.key()));
        if (!refusal.isEmpty())
            throw APIException(APIException::InvalidData, refusal);
        // Accepted paths are only collected here and written together after the loop, so a refusal
        // of the second folder leaves the first one unwritten too.
        written.insert(it.key(), cleaned);
    }
    if (!written.isEmpty())
        settings.write(written);
}

bool FolderSettingsCheck::isWritableFolder(const QString& path)
{
    if (path.trimmed().isEmpty() || !QFileInfo(path).isDir())
        return false;
    // The permission bits do not tell for every user (root) nor for every
    // file system: a file made there does.
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".vexa-folder-check-XXXXXX")));
    // Opening is what creates the file, under a unique name. The destructor of QTemporaryFile
    // removes it again, so the check leaves nothing behind.
    return probe.open();
}

QString FolderSettingsCheck::refusalOf(const QString& path, const QString& folder)
{
    if (path.isEmpty())
        return QString();
    // A relative path would point elsewhere whenever the working directory of the process changes.
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("The %1 must be an absolute path.").arg(folder);
    // The checks run on the cleaned path because that is the form save stores.
    const QFileInfo info(QDir::cleanPath(path));
    if (!info.exists())
        return QStringLiteral("The %1 does not exist.").arg(folder);
    if (!info.isDir())
        return QStringLiteral("The %1 is not a directory.").arg(folder);
    if (!isWritableFolder(info.filePath()))
        return QStringLiteral("The %1 cannot be written.").arg(folder);
    return QString();
}

QString FolderSettingsCheck::defaultUploadFolder()
{
    // With logs in /data/vexa/logs this gives /data/vexa/uploads: cleanPath resolves the ".." in
    // the text alone, so neither folder has to exist yet.
    return QDir::cleanPath(common::logFolder() + QStringLiteral("/../uploads"));
}

QString FolderSettingsCheck::preparedDefaultUploadFolder()
{
    const QString path = defaultUploadFolder();
    // The folder has to be made first, since the write test fails on a missing directory.
    if (!common::OwnerOnlyFiles::makePath(path) || !isWritableFolder(path))
        return QString();
    return path;
}

} // namespace sarvik::backend
