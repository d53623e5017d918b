#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace sarvik::backend {

class StoreEntityService;
class StoredFileStore;

// User photos from a zip archive. The archive is checked before anything
// is unpacked and its entries are read in memory, never written to disk.
// A JPEG or PNG image whose file name without folder and extension equals
// exactly one current user's display name becomes that user's photo; of
// several images for one user the first in the archive counts.
class UserPhotoImport
{
public:
    // The categories of the files not used.
    static const QString NoUser;
    static const QString MultipleUsers;
    static const QString MultipleImages;
    static const QString ImageFileError;
    // The details of an archive that cannot be unpacked.
    static const QString CannotExtract;

    UserPhotoImport(std::shared_ptr<StoreEntityService> store, std::shared_ptr<StoredFileStore> files);

    // The unused file names by category, empty when every file was used.
    // An archive that is no zip, or that the checks refuse (names leaving
    // its folder, links, too large when unpacked), fails with
    // APIException(ResourceNotAvailable) and CannotExtract; then nothing is
    // stored. Replaced photos' files go in the transaction that stores the
    // new ones.
    QMap<QString, QList<QString>> import(const QByteArray& archive);

private:
    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<StoredFileStore> _files;
};

} // namespace sarvik::backend
