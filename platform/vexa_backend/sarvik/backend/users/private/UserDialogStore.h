#pragma once

#include "sarvik/common/APIException.h"

#include <QByteArray>
#include <QList>
#include <QSet>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;
class StoredFileStore;

// The add/edit user dialog: what it loads and its save, with the user's
// photo. A photo is a stored file that the user's photo URL names by id;
// the client reads it back with IUploadFileService::getUserImage.
class UserDialogStore
{
public:
    // Raw codes the dialog tells apart; the message holds the card number in brackets.
    static const common::APIException::Code ReplacedCardOwner;
    static const common::APIException::Code EmergencyCard;
    // The end of the message of an e-mail address or external id another user has.
    static const QString DuplicatedEmail;
    static const QString DuplicatedExternalId;
    static constexpr int MaxPhotoBytes = 4 * 1024 * 1024;

    UserDialogStore(std::shared_ptr<StoreEntityService> store, std::shared_ptr<StoredFileStore> files);

    // Every current department with the tree and every access group; with a
    // user id also that current user with its department, access group,
    // cards with their card types, and fingerprints. An id no current user
    // has fails with APIException(ResourceNotAvailable).
    std::shared_ptr<common::DataSet> read(std::optional<int> userId) const;
    // The user changes as the dialog gathers them. A new user without a user
    // ID gets the next free one. Refused, storing nothing: other entity or
    // relation types and deleted users (APIException(InvalidData)), a
    // replaced card given to another owner (ReplacedCardOwner), an emergency
    // card given to a user (EmergencyCard), an e-mail address or external id
    // another current user has (APIException(InvalidOperation) ending with
    // DuplicatedEmail or DuplicatedExternalId), a photo that is no JPEG or
    // PNG or is larger than MaxPhotoBytes (APIException(InvalidOperation)).
    // No photo keeps the stored one, an empty one removes it; a new photo is
    // stored before the user names it and the old file goes in the same
    // transaction.
    void save(const std::shared_ptr<common::DataSet>& changes, const std::optional<QByteArray>& photo);

    // One more than the highest user ID ever given, ended users included.
    static int nextFreeUserId(StoreEntityService& store);
    // Empty when the bytes are a JPEG or PNG image, else the reason.
    static QString photoProblem(const QByteArray& photo);
    // APIException(InvalidOperation) ending with DuplicatedEmail or
    // DuplicatedExternalId when another current user has a user's e-mail
    // address or external id. Inside the save's transaction, after the set is written.
    static void requireUniqueContacts(StoreEntityService& store, const QSet<int>& userIds);

private:
    void requireOnlyUserData(const common::DataSet& changes) const;
    // Cards whose owner the set sets, by card id -> new owner id.
    static QHash<int, int> newOwners(const common::DataSet& changes);
    void requireNoReplacedCardMoves(const QHash<int, int>& owners) const;
    void requireNoEmergencyCards(const QList<int>& cardIds) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<StoredFileStore> _files;
};

} // namespace sarvik::backend
