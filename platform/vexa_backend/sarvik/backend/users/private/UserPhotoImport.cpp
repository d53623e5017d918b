/*
 * Matches the images of a zip archive to users by file name and stores the matches as photos in
 * one transaction. A first pass over the checked entries only sorts them: a file becomes the
 * pending photo of one user or its name goes into a category of unused files. Only when a photo is
 * pending are those users read again, the new files stored, the users pointed at them and the
 * replaced files removed. Nothing is written before the whole archive has been sorted.
 */
#include "sarvik/backend/users/private/UserPhotoImport.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/users/private/UserDialogStore.h"
#include "sarvik/backend/store/files/ZipEntryChecker.h"
#include "sarvik/backend/store/files/ZipEntryDevice.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/User.h"

#include <QDebug>
#include <QFileInfo>
#include <QMultiHash>
#include <QUuid>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using db::EntityType;

const QString UserPhotoImport::NoUser = QStringLiteral("NoUser");
const QString UserPhotoImport::MultipleUsers = QStringLiteral("MultipleUsers");
const QString UserPhotoImport::MultipleImages = QStringLiteral("MultipleImages");
const QString UserPhotoImport::ImageFileError = QStringLiteral("ImageFileError");
const QString UserPhotoImport::CannotExtract = QStringLiteral("Can't extract zip file!");

namespace {

// The checker's own reason goes to the log; the caller gets the one fixed detail, whatever the
// cause.
QList<ZipEntryChecker::Entry> checkedEntries(const QByteArray& archive)
{
    try {
        return ZipEntryChecker::entries(archive, ZipEntryChecker::Limits());
    } catch (const APIException& e) {
        qCWarning(lcVexaBackend).noquote() << "A photo archive was refused:" << e.getInfo();
        throw APIException(APIException::ResourceNotAvailable, UserPhotoImport::CannotExtract);
    }
}

// The entry's bytes, or empty when it cannot be read whole within the photo limit.
QByteArray contentOf(const QByteArray& archive, const ZipEntryChecker::Entry& entry)
{
    // Judged by the size the entry declares, before any of it is unpacked.
    if (entry.size > UserDialogStore::MaxPhotoBytes)
        return {};
    ZipEntryDevice device(archive, entry.dataOffset, entry.packedSize, entry.deflated);
    // The extra byte exposes an entry that declares exactly MaxPhotoBytes but unpacks to more: cut
    // at the limit, it would pass the size comparison below.
    const QByteArray bytes = device.read(UserDialogStore::MaxPhotoBytes + 1);
    return bytes.size() == entry.size ? bytes : QByteArray();
}

} // namespace

UserPhotoImport::UserPhotoImport(std::shared_ptr<StoreEntityService> store, std::shared_ptr<StoredFileStore> files)
    : _store(std::move(store)), _files(std::move(files))
{
}

QMap<QString, QList<QString>> UserPhotoImport::import(const QByteArray& archive)
{
    const auto entries = checkedEntries(archive);
    // Users who share a display name are all kept, so that an ambiguous name can be told from a
    // match. Guests are left out and never receive a photo here.
    QMultiHash<QString, std::shared_ptr<db::User>> byName;
    for (const auto& entity : _store->getAll(EntityType::User, common::EntityQueryMethod::Current)) {
        auto user = std::static_pointer_cast<db::User>(entity);
        if (!user->getIsGuest())
            byName.insert(user->getDisplayName(), user);
    }

    QMap<QString, QList<QString>> unused;
    QHash<int, QByteArray> photos; // by user id, the first image found
    for (const auto& entry : entries) {
        if (entry.name.endsWith(QLatin1Char('/')))
            continue;
        const QByteArray content = contentOf(archive, entry);
        // Folders and the last extension are dropped: staff/Ann.B.jpg looks for the display name
        // Ann.B.
        const auto users = byName.values(QFileInfo(entry.name).completeBaseName());
        // The content is judged before the name, so a broken image does not take the place of a
        // later good one for the same user.
        if (content.isEmpty() || !UserDialogStore::photoProblem(content).isEmpty())
            unused[ImageFileError] << entry.name;
        else if (users.isEmpty())
            unused[NoUser] << entry.name;
        else if (users.size() > 1)
            unused[MultipleUsers] << entry.name;
        else if (photos.contains(users.first()->getId()))
            unused[MultipleImages] << entry.name;
        else
            photos.insert(users.first()->getId(), content);
    }
    if (photos.isEmpty())
        return unused;

    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("users"));
    DataSet::EntitySet changed;
    QList<QUuid> replaced;
    // Read again inside the transaction, so that the replaced photo URLs are the ones stored now
    // and not those of the first pass.
    const auto users = _store->getManyById(EntityType::User, photos.keys(), common::EntityQueryMethod::Current);
    for (const auto& entity : users) {
        auto user = std::static_pointer_cast<db::User>(entity);
        // The old id has to be taken before setPhotoUrl overwrites it.
        replaced << QUuid::fromString(user->getPhotoUrl());
        user->setPhotoUrl(_files->add(photos.value(user->getId())).toString(QUuid::WithoutBraces));
        changed << user;
    }
    auto set = std::make_shared<DataSet>();
    set->addEntities(changed, DataSet::updatedTag + db::User::typeName);
    _store->persistDataSet(set);
    // In the same transaction: a process that stops after the commit leaves no file that nothing names.
    for (const QUuid& file : replaced)
        _files->remove(file);
    transaction.commit();
    return unused;
}

} // namespace sarvik::backend
