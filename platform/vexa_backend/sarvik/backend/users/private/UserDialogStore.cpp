/*
 * Reads and saves a user together with its cards, fingerprints, department and access group. A
 * save first rejects unsuitable data without touching the store, then opens a transaction, takes
 * the users lock and checks card owners against what is stored. It then completes the users with
 * numbers and photo, persists the set, and checks contacts and card types on the stored result. An
 * exception from a later check leaves before the commit, so the order of these stages matters. The
 * given data set is changed along the way: numbers and photo URLs are written into its users.
 */
#include "sarvik/backend/users/private/UserDialogStore.h"
#include "sarvik/backend/users/private/CardListActions.h"
#include "sarvik/backend/records/DataSetScope.h"

#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/User.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::HandleType;
using db::RelationType;

// Codes of their own let a caller tell the two card errors apart without reading the message.
const APIException::Code UserDialogStore::ReplacedCardOwner{1, QStringLiteral("Replaced card")};
const APIException::Code UserDialogStore::EmergencyCard{2, QStringLiteral("Emergency card")};
// The two contact errors share InvalidOperation; these texts at the end of their messages tell
// them apart.
const QString UserDialogStore::DuplicatedEmail = QStringLiteral("Duplicated e-mail address");
const QString UserDialogStore::DuplicatedExternalId = QStringLiteral("Duplicated external id");

namespace {

// With dialogRelations, the complete list of kinds a save accepts. A kind added to the dialog has
// to be added here too, or requireOnlyUserData refuses it.
const QList<EntityType>& dialogEntities()
{
    static const QList<EntityType> types{EntityType::User, EntityType::Card, EntityType::CardType,
                                         EntityType::FingerprintTemplate};
    return types;
}

const QList<RelationType>& dialogRelations()
{
    static const QList<RelationType> types{RelationType::DepartmentUserRelation, RelationType::AccessGroupUserRelation,
                                           RelationType::CardCardTypeRelation, RelationType::CardUserRelation,
                                           RelationType::FingerprintUserRelation};
    return types;
}

// Removed links stand among the set's relations like new ones; what sets them apart is a tag that
// begins with deletedTag. The prefix is compared because a tag may carry more text after it.
bool isRemoval(const DataSet& changes, const RelationWithKeys& link)
{
    const auto& tagged = changes.getTaggedRelations();
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        if (it.key().startsWith(DataSet::deletedTag) && it.value().contains(link))
            return true;
    }
    return false;
}

// For error messages: ended cards are found too, and a card that is not found is named by its id.
QString cardNumber(StoreEntityService& store, int cardId)
{
    const auto card =
        std::static_pointer_cast<db::Card>(store.getById(EntityType::Card, cardId, EntityQueryMethod::All));
    return card ? card->getNumber() : QString::number(cardId);
}

} // namespace

UserDialogStore::UserDialogStore(std::shared_ptr<StoreEntityService> store, std::shared_ptr<StoredFileStore> files)
    : _store(std::move(store)), _files(std::move(files))
{
}

// Departments with their tree and the access groups are always included, as they are the choices
// on offer. Without an id, or with one of zero or less, the dialog is for a new user and the
// result ends there.
std::shared_ptr<DataSet> UserDialogStore::read(std::optional<int> userId) const
{
    auto data = std::make_shared<DataSet>();
    const QList<int> departments =
        _store->getIds(EntityType::Department, common::ConstantPredicate::All, EntityQueryMethod::Current);
    addCurrentEntities(*_store, *data, EntityType::Department, departments);
    addCurrentLinks(*_store, *data, HandleType::DepartmentParentRelation_ParentHandle, departments);
    addCurrentLinks(*_store, *data, HandleType::DepartmentSubDepartmentsRelation_SubDepartmentsHandle, departments);
    const auto groups = _store->getAll(EntityType::AccessGroup, EntityQueryMethod::Current);
    data->addEntities(DataSet::EntitySet(groups.begin(), groups.end()));
    if (!userId || *userId <= 0)
        return data;

    const auto user = _store->getById(EntityType::User, *userId, EntityQueryMethod::Current);
    // An ended user counts as gone here, since current users alone are looked up.
    if (!user)
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The user no longer exists."));
    data->addEntities({user});
    addCurrentLinks(*_store, *data, HandleType::DepartmentUserRelation_DepartmentHandle, {*userId});
    addCurrentLinks(*_store, *data, HandleType::AccessGroupUserRelation_AccessGroupHandle, {*userId});
    const QList<int> cards = addCurrentLinks(*_store, *data, HandleType::CardUserRelation_CardsHandle, {*userId});
    addCurrentEntities(*_store, *data, EntityType::Card, cards);
    addCurrentEntities(*_store, *data, EntityType::CardType,
                       addCurrentLinks(*_store, *data, HandleType::CardCardTypeRelation_CardTypeHandle, cards));
    addCurrentEntities(
        *_store, *data, EntityType::FingerprintTemplate,
        addCurrentLinks(*_store, *data, HandleType::FingerprintUserRelation_FingerprintsHandle, {*userId}));
    return data;
}

// The photo has three states: no value leaves the stored one alone, an empty array removes it, and
// bytes replace it.
void UserDialogStore::save(const std::shared_ptr<DataSet>& changes, const std::optional<QByteArray>& photo)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    requireOnlyUserData(*changes);
    startNewMemberships(*_store, *changes);
    const auto edited = changes->filterDeleted(EntityType::User);
    // An empty array is a request to remove the photo and would fail the format check, so it is
    // not examined.
    if (photo && !photo->isEmpty()) {
        const QString problem = photoProblem(*photo);
        if (!problem.isEmpty())
            throw APIException(APIException::InvalidOperation, problem);
    }
    if (photo && edited.size() != 1)
        throw APIException(APIException::InvalidData, QStringLiteral("A photo belongs to exactly one user."));
    const QHash<int, int> owners = newOwners(*changes);

    Transaction transaction(_store->transactions());
    // Locked before owners and the highest user number are read, so that two saves at once do not
    // hand out the same number.
    _store->keepLockedInTransaction(QStringLiteral("users"));
    // Has to run before persistDataSet, because it compares the wanted owners with the stored
    // ones.
    requireNoReplacedCardMoves(owners);
    int next = 0;
    QUuid oldPhoto;
    for (const auto& entity : edited) {
        auto user = std::static_pointer_cast<db::User>(entity);
        if (user->getUserId() <= 0) {
            // The store is asked once per save, since numbers given in this loop are not stored
            // yet and a second query would return the same one. With 41 as the highest, two new
            // users get 42 and 43.
            next = next > 0 ? next : nextFreeUserId(*_store);
            user->setUserId(next++);
        }
        if (!photo)
            continue;
        const auto stored = std::static_pointer_cast<db::User>(
            _store->getById(EntityType::User, user->getId(), EntityQueryMethod::Current));
        // The old name is noted before persisting overwrites it. A user not stored yet has none,
        // which leaves a null QUuid.
        oldPhoto = stored ? QUuid::fromString(stored->getPhotoUrl()) : QUuid();
        user->setPhotoUrl(photo->isEmpty() ? QString() : _files->add(*photo).toString(QUuid::WithoutBraces));
    }
    const auto idMap = _store->persistDataSet(changes);
    QSet<int> saved;
    // New entities get their final id when persisted; an id missing from the map was already final
    // and is used as it is.
    for (const auto& entity : edited)
        saved << idMap.value(EntityType::User).value(entity->getId(), entity->getId());
    // Runs after persisting, so the saved users are themselves among those counted.
    requireUniqueContacts(*_store, saved);
    QList<int> given;
    for (auto it = owners.begin(); it != owners.end(); ++it)
        given << idMap.value(EntityType::Card).value(it.key(), it.key());
    // Checked after persisting, when the type link of a card created in this save can be found as
    // well.
    requireNoEmergencyCards(given);
    CardListActions(_store).activateStateless(given);
    // With the save: a failed one keeps the photo the user had, a committed one leaves no unnamed file.
    if (photo)
        _files->remove(oldPhoto);
    transaction.commit();
}

// The query has no condition, so each row of the users' table counts towards the highest number.
// An empty table yields NULL, read as 0, and the first number is 1; negative numbers are raised to
// 0 in the same way. Callers must hold the users lock until the number is stored.
int UserDialogStore::nextFreeUserId(StoreEntityService& store)
{
    const auto& mapping = store.mapping();
    const auto* users = mapping.entityClass(int(EntityType::User));
    const auto* slot = mapping.fieldSlot(*users, db::User::UserId);
    const QSqlDatabase db = store.connections().database();
    const auto name = [&db](const QString& plain) {
        return db.driver()->escapeIdentifier(plain, QSqlDriver::FieldName);
    };
    QSqlQuery query =
        SqlRunner::run(db,
                       QStringLiteral("SELECT MAX(%1) FROM %2")
                           .arg(name(users->table->columns.at(slot->column).name), name(users->table->name)));
    const int highest = query.next() ? query.value(0).toInt() : 0;
    return std::max(highest, 0) + 1;
}

// Returns the reason for refusal, or an empty text when the photo is accepted. A size of exactly
// MaxPhotoBytes still passes. The format is judged by the leading bytes; the image is not decoded.
QString UserDialogStore::photoProblem(const QByteArray& photo)
{
    static const QByteArray jpeg("\xFF\xD8\xFF", 3);
    static const QByteArray png("\x89PNG\r\n\x1A\n", 8);
    if (photo.size() > MaxPhotoBytes)
        return QStringLiteral("The photo is larger than %1 MiB.").arg(MaxPhotoBytes / (1024 * 1024));
    if (!photo.startsWith(jpeg) && !photo.startsWith(png))
        return QStringLiteral("The photo is not a JPEG or PNG image.");
    return {};
}

// Users' other links and every other kind have saves of their own.
void UserDialogStore::requireOnlyUserData(const DataSet& changes) const
{
    requireOnlyKinds(changes, dialogEntities(), dialogRelations(),
                     QStringLiteral("Only a user with its cards and fingerprints can be saved here."));
    // filterDeleted leaves out users tagged as deleted, so differing counts mean that the set
    // deletes at least one.
    if (changes.filterDeleted(EntityType::User).size() != changes.getEntities().value(EntityType::User).size())
        throw APIException(APIException::InvalidData, QStringLiteral("Users are not deleted here."));
}

// Maps each card to the user it is given to. Moving card 12 from user 3 to user 5 brings a removed
// link (3, 12) and a new link (5, 12); the removed one is skipped and the result is {12: 5}.
QHash<int, int> UserDialogStore::newOwners(const DataSet& changes)
{
    QHash<int, int> owners;
    for (const auto& link : changes.getRelations().value(RelationType::CardUserRelation)) {
        if (!isRemoval(changes, link))
            owners.insert(link.secondId, link.firstId);
    }
    return owners;
}

// A card another card replaced stays with the owner it had.
void UserDialogStore::requireNoReplacedCardMoves(const QHash<int, int>& owners) const
{
    // Cards with ids of zero or less are not stored yet, so they cannot have been replaced.
    QList<int> stored;
    for (auto it = owners.begin(); it != owners.end(); ++it) {
        if (it.key() > 0)
            stored << it.key();
    }
    const auto replaced = currentLinks(*_store, HandleType::CardReplacedCardRelation_ReplacedByHandle, stored);
    if (replaced.isEmpty())
        return;
    const auto held = currentLinks(*_store, HandleType::CardUserRelation_UserHandle, stored);
    for (const auto& link : replaced) {
        const int card = link.secondId;
        // Giving a replaced card to the user who already holds it passes. If it has no current
        // owner, no link matches and the save fails.
        const bool sameOwner = std::any_of(held.begin(), held.end(), [&](const RelationWithKeys& ownership) {
            return ownership.secondId == card && ownership.firstId == owners.value(card);
        });
        if (!sameOwner)
            throw APIException(
                ReplacedCardOwner,
                QStringLiteral("Cannot change the owner of the replaced card [%1].").arg(cardNumber(*_store, card)));
    }
}

void UserDialogStore::requireNoEmergencyCards(const QList<int>& cardIds) const
{
    // These links hold the card first and its type second. The type is looked up among ended ones
    // too, so an ended type still reveals an emergency card.
    const auto types = currentLinks(*_store, HandleType::CardCardTypeRelation_CardTypeHandle, cardIds);
    for (const auto& link : types) {
        const auto type = std::static_pointer_cast<db::CardType>(
            _store->getById(EntityType::CardType, link.secondId, EntityQueryMethod::All));
        if (type && type->getFunction() == db::CardTypeFunction::EmergencyCard)
            throw APIException(
                EmergencyCard,
                QStringLiteral("Cannot publish the emergency card [%1].").arg(cardNumber(*_store, link.firstId)));
    }
}

// E-mail addresses compare without case; an empty value is never a duplicate.
void UserDialogStore::requireUniqueContacts(StoreEntityService& store, const QSet<int>& userIds)
{
    // Counts each value over all current users, then looks up those of the saved ones. A saved
    // user contributes one itself, so a count of 2 means that somebody else has the same value.
    QHash<QString, int> emails;
    QHash<QString, int> externalIds;
    for (const auto& entity : store.getAll(EntityType::User, EntityQueryMethod::Current)) {
        const auto user = std::static_pointer_cast<db::User>(entity);
        if (!user->getEmail().trimmed().isEmpty())
            emails[user->getEmail().trimmed().toLower()] += 1;
        if (!user->getExternalId().isEmpty())
            externalIds[user->getExternalId()] += 1;
    }
    for (const auto& entity : store.getManyById(EntityType::User, userIds.values(), EntityQueryMethod::Current)) {
        const auto user = std::static_pointer_cast<db::User>(entity);
        // Empty values were never counted, so their lookup gives 0 and passes. External ids are
        // compared exactly, without trimming or folding case.
        if (emails.value(user->getEmail().trimmed().toLower()) > 1)
            throw APIException(APIException::InvalidOperation,
                               QStringLiteral("Another user has the e-mail address. %1").arg(DuplicatedEmail));
        if (externalIds.value(user->getExternalId()) > 1)
            throw APIException(APIException::InvalidOperation,
                               QStringLiteral("Another user has the external id. %1").arg(DuplicatedExternalId));
    }
}

} // namespace sarvik::backend
