/*
 * Serves the operators and their groups as one data set, and saves changes to them by writing
 * first and judging afterwards. A save locks operator administration, takes a roster of the state
 * before, reduces the client's set to what may be written, persists it and takes a second roster
 * in the same transaction. The rules then compare both rosters for the operators touched, with the
 * saver's rights taken from the earlier one. A refusal is thrown, so the commit at the end is
 * reached only when each rule held.
 */
#include "sarvik/backend/settings/private/OperatorAdministration.h"

#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/settings/private/OperatorChangeSet.h"
#include "sarvik/backend/settings/private/OperatorRoster.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/Administrator.h"

#include <QSet>

#include <algorithm>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::RegexValidation;
using db::Administrator;
using db::EntityType;

namespace {

const QString SelfRefusal = QStringLiteral("Currently logged in operator cannot be deleted or disabled");
const QString OwnGroupRefusal = QStringLiteral("Own group cannot be changed");
const QString HigherOperatorRefusal = QStringLiteral("The selected operator holds more privileges than you");
const QString HigherGroupRefusal = QStringLiteral("The group holds more privileges than you");
const QString MainAdminRefusal = QStringLiteral("The main admin cannot be deleted");
const QString LastAdministratorRefusal =
    QStringLiteral("The last active operator with all privileges cannot be deactivated, deleted or moved");
const QString OneGroupRefusal = QStringLiteral("An operator belongs to exactly one group");
const QString LoginChangeRefusal = QStringLiteral("A login name cannot be changed");
const QString DuplicateLogin = QStringLiteral("Username already exists.");
const QString DuplicateEmail = QStringLiteral("Duplicated e-mail address");
const QString DuplicateExternalId = QStringLiteral("Duplicated external id");
const QString PasswordRefusal = QStringLiteral("The password must be sent as its pre-hash");
const QString UserNameFormat =
    QStringLiteral("Username must be between 3 and 20 characters long and can only contain alphanumeric characters "
                   "of the english alphabet and can not start with a number.");
const QString FullNameFormat = QStringLiteral("Full name must be a name between 2 and 50 characters.");
const QString EmailFormat = QStringLiteral("E-mail address must be in the format 'name@example.com'.");
const QString PhoneFormat =
    QStringLiteral("Phone number must be in format '+00 00 000 0000' (separator could be space, - or /).");

// Whitespace is trimmed and inner runs collapsed before matching, so "  a   b " is judged as "a
// b".
bool matches(const QRegExp& pattern, const QString& text)
{
    return RegexValidation::exactMatch(pattern, text.simplified());
}

// The editor's form rules, for what a save creates or changes.
void requireFormats(const Administrator& given, const Administrator* stored)
{
    // Without a stored operator each field counts as changed, so a creation is judged in full,
    // while an old value that breaks today's format does not block an edit of another field.
    const auto changed = [stored](const QString& value, QString (Administrator::*field)() const) {
        return !stored || value != (stored->*field)();
    };
    // Judged at creation only, because toWrite refuses a different login name for a stored
    // operator.
    if (!stored)
        requireChange(OperatorStore::isAcceptableLoginName(given.getUsername()), UserNameFormat);
    if (changed(given.getFullName(), &Administrator::getFullName))
        requireChange(matches(RegexValidation::REGEX_CUSTOM_2_50, given.getFullName()), FullNameFormat);
    // A new operator must have an e-mail address; for a stored one a blank value is left to the
    // pattern alone.
    if (changed(given.getEmail(), &Administrator::getEmail))
        requireChange((stored || !given.getEmail().trimmed().isEmpty())
                          && matches(RegexValidation::REGEX_EMAIL_OPTIONAL, given.getEmail()),
                      EmailFormat);
    if (changed(given.getPhone(), &Administrator::getPhone))
        requireChange(matches(RegexValidation::REGEX_PHONENUMBER_OPTIONAL, given.getPhone()), PhoneFormat);
}

// Only the client's pre-hash (32 lower-case hex digits) is taken; an
// unchanged or empty one keeps the stored hash of an existing operator.
QString hashToStore(const QString& given, const Administrator* stored)
{
    // This must come before the format check: a stored hash sent back is kept as it is and not
    // hashed a second time. A new operator has no such way out, so an empty password goes on to
    // the check below.
    if (stored && (given.isEmpty() || given == stored->getPasswordHash()))
        return stored->getPasswordHash();
    requireChange(PasswordHasher::isPreHash(given) && given == given.toLower(), PasswordRefusal);
    return PasswordHasher::hashPreHashed(given);
}

// What the editor and the list may set; the rest stays as stored.
const common::Field editableFields[] = {
    Administrator::FullName,       Administrator::Email,      Administrator::Phone,   Administrator::MustChangePassword,
    Administrator::LdapIdentifier, Administrator::ExternalId, Administrator::IsActive};

// The login name, password hash, last log-in and lockout are not in the list, so whatever the
// client sends for them on a stored operator is not taken over here.
void copyEditable(const Administrator& from, Administrator& to)
{
    for (const common::Field& field : editableFields)
        to.setFieldValue(field, from.getFieldValue(field));
}

// Uses the same list as copyEditable, so a field added there is both written and noticed as a
// change.
bool sameEditable(const Administrator& one, const Administrator& other)
{
    return std::all_of(std::begin(editableFields), std::end(editableFields), [&](const common::Field& field) {
        return one.getFieldValue(field) == other.getFieldValue(field);
    });
}

// A stored operator sent as it is stored is no change: the list sends every
// operator it holds, and the rules judge only what changes.
bool sentAsStored(StoreEntityService& store, const DataSet& changes, const std::shared_ptr<db::Entity>& entity)
{
    if (isCreation(*entity) || isDeletion(changes, entity))
        return false;
    const auto given = std::static_pointer_cast<Administrator>(entity);
    const auto stored = std::static_pointer_cast<Administrator>(
        store.getById(EntityType::Administrator, entity->getId(), EntityQueryMethod::Current));
    // A password sent along counts as a change even when it equals the stored hash; hashToStore
    // then keeps that hash.
    if (!stored || !given->getPasswordHash().isEmpty())
        return false;
    // The login name is compared too, though it is not editable: a renamed operator must not pass
    // as unchanged, but reach the refusal in toWrite.
    return given->getUsername() == stored->getUsername() && sameEditable(*given, *stored);
}

// Builds the set that is persisted. Stored operators are written from their stored state plus the
// editable fields, so the client cannot slip in other values; the group links are copied over and
// judged after writing.
std::shared_ptr<DataSet> toWrite(StoreEntityService& store, const DataSet& changes)
{
    auto out = std::make_shared<DataSet>();
    DataSet::EntitySet created, updated, deleted;
    for (const auto& entity : changes.getEntities().value(EntityType::Administrator)) {
        if (sentAsStored(store, changes, entity))
            continue;
        const auto given = std::static_pointer_cast<Administrator>(entity);
        const auto stored = isCreation(*entity)
            ? nullptr
            : std::static_pointer_cast<Administrator>(
                store.getById(EntityType::Administrator, entity->getId(), EntityQueryMethod::Current));
        if (isDeletion(changes, entity)) {
            // The stored entity is deleted, not the one sent. An operator already gone is left out
            // here, and judgeOperator refuses an id that neither roster holds.
            if (stored)
                deleted << stored;
            continue;
        }
        if (!isCreation(*entity) && !stored)
            throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The operator no longer exists."));
        requireFormats(*given, stored.get());
        if (stored)
            requireChange(given->getUsername() == stored->getUsername(), LoginChangeRefusal);
        // A new operator starts as a clone of what was sent, which is why the fields outside the
        // editable list are reset further down.
        auto next = std::static_pointer_cast<Administrator>(stored ? stored->clone() : given->clone());
        copyEditable(*given, *next);
        next->setPasswordHash(hashToStore(given->getPasswordHash(), stored.get()));
        if (stored) {
            updated << next;
        } else {
            // A new operator has neither logged in nor been locked out, whatever the client's
            // entity says.
            next->setLastLogin(QDateTime());
            next->setLockoutEnds(QDateTime());
            created << next;
        }
    }
    out->addEntities(deleted, DataSet::deletedTag + Administrator::typeName);
    out->addEntities(created, DataSet::createdTag + Administrator::typeName);
    out->addEntities(updated, DataSet::updatedTag + Administrator::typeName);
    copyRelations(changes, *out);
    return out;
}

// The operators the save names, by their stored ids.
// The stored operators the save sends as they are stored.
QSet<int> sentUnchanged(StoreEntityService& store, const DataSet& changes)
{
    QSet<int> unchanged;
    for (const auto& entity : changes.getEntities().value(EntityType::Administrator)) {
        if (sentAsStored(store, changes, entity))
            unchanged << entity->getId();
    }
    return unchanged;
}

// Ids are translated to stored ones because the rosters know no others: an operator sent as -1 and
// stored as 57 is touched as 57. Operators sent unchanged are left out unless a link names them.
QSet<int> touchedBy(const DataSet& changes, const QMap<EntityType, QMap<int, int>>& ids, const QSet<int>& unchanged)
{
    QSet<int> touched;
    for (const auto& entity : changes.getEntities().value(EntityType::Administrator)) {
        if (!unchanged.contains(entity->getId()))
            touched << persistedId(ids, EntityType::Administrator, entity->getId());
    }
    // A link change touches its operator even when the operator itself is sent as stored, and a
    // link that replaced another also touches the operator it belonged to before.
    for (const auto& link : changes.getRelations().value(db::RelationType::AdminGroupRelation)) {
        touched << persistedId(ids, EntityType::Administrator, link.firstId);
        if (const auto* old = link.getOldRelation())
            touched << persistedId(ids, EntityType::Administrator, old->firstId);
    }
    return touched;
}

// Judges a group change only: the same groups before and after pass at once. A new operator has no
// earlier state and so needs exactly one group.
void judgeGroups(const OperatorRoster& before, const OperatorRoster& after, int saverId,
                 const OperatorRoster::Operator* was, const OperatorRoster::Operator& is)
{
    // An operator left without a group elsewhere may still be edited, not so made.
    if (was && was->groups == is.groups)
        return;
    requireChange(is.id != saverId, OwnGroupRefusal);
    // This also guards the next line, which takes the first group and needs the list not to be
    // empty.
    requireChange(is.groups.size() == 1, OneGroupRefusal);
    const auto* group = after.findGroup(is.groups.first());
    // The group is looked up in the state after the save, but whether the saver may give it is
    // decided by the rights held before, so a save cannot widen its own permissions.
    requireChange(group && before.mayGive(saverId, *group), HigherGroupRefusal);
}

// Judges one touched operator; a missing earlier state means created, a missing later one deleted.
void judgeOperator(const OperatorRoster& before, const OperatorRoster& after, int saverId, int id)
{
    const auto* was = before.findOperator(id);
    const auto* is = after.findOperator(id);
    if (!was && !is)
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The operator no longer exists."));
    // For the saver a missing later state is a deletion and is refused like a deactivation.
    if (id == saverId)
        requireChange(is && is->active, SelfRefusal);
    if (was) {
        // Applies to each edit and deletion, not only to group changes: whoever may not give a
        // group may not alter its operators either. A group id the roster does not hold is passed
        // over.
        for (int groupId : was->groups) {
            const auto* group = before.findGroup(groupId);
            requireChange(!group || before.mayGive(saverId, *group), HigherOperatorRefusal);
        }
        requireChange(is || !OperatorRoster::isMainAdmin(was->id, was->userName), MainAdminRefusal);
    }
    if (is)
        judgeGroups(before, after, saverId, was, *is);
}

// The form in which e-mail addresses are compared: " ABC " and "abc" are the same.
QString folded(const QString& text)
{
    return text.trimmed().toCaseFolded();
}

// Only what the save touches is compared: older duplicates block nothing.
void requireUnique(const OperatorRoster& after, const QSet<int>& touched)
{
    for (int id : touched) {
        const auto* is = after.findOperator(id);
        // A deleted operator is in no later roster and can clash with nobody.
        if (!is)
            continue;
        for (const auto& other : after.operators()) {
            if (other.id == id)
                continue;
            // Login names are compared exactly, case included, unlike the e-mail addresses below.
            // Blank e-mail addresses and external ids never clash, so several operators may go
            // without.
            requireChange(other.userName != is->userName, DuplicateLogin);
            requireChange(folded(is->email).isEmpty() || folded(other.email) != folded(is->email), DuplicateEmail);
            requireChange(is->externalId.trimmed().isEmpty() || other.externalId.trimmed() != is->externalId.trimmed(),
                          DuplicateExternalId);
        }
    }
}

} // namespace

OperatorAdministration::OperatorAdministration(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::shared_ptr<DataSet> OperatorAdministration::read() const
{
    return OperatorRoster::read(*_store).data();
}

std::shared_ptr<DataSet> OperatorAdministration::readForEditor(std::optional<int> operatorId) const
{
    const OperatorRoster roster = OperatorRoster::read(*_store);
    // No id, zero or a negative id means an operator not yet stored, so there is nothing to look
    // up.
    if (operatorId && *operatorId > 0 && !roster.findOperator(*operatorId))
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The operator no longer exists."));
    return roster.data();
}

void OperatorAdministration::save(const QString& saverName, const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, {EntityType::Administrator}, {db::RelationType::AdminGroupRelation},
                     QStringLiteral("Only operators and their groups can be saved here."));
    Transaction transaction(_store->transactions());
    // Taken before the first roster is read, so that no other save under this name changes the
    // state between judging and commit. The group administration locks the same name, since both
    // sides judge privileges from the same roster.
    _store->keepLockedInTransaction(QStringLiteral("operator-administration"));
    const OperatorRoster before = OperatorRoster::read(*_store);
    // The saver is looked up in the store again; a name it no longer holds is answered as not
    // logged in.
    const auto* saver = before.findOperator(saverName);
    if (!saver)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    // Must be worked out before persisting: afterwards the changed operators would equal their
    // stored state, count as unchanged and escape the rules.
    const QSet<int> unchanged = sentUnchanged(*_store, *changes);
    const auto ids = _store->persistDataSet(toWrite(*_store, *changes));
    // Read within the open transaction, so it shows the state as the save would leave it.
    const OperatorRoster after = OperatorRoster::read(*_store);
    const QSet<int> touched = touchedBy(*changes, ids, unchanged);
    for (int id : touched)
        judgeOperator(before, after, saver->id, id);
    // Counted over the whole roster, since several touched operators may together remove the last
    // one. From 1 to 0 is refused; from 0 to 0 passes, so a store that already has none can still
    // be edited.
    requireChange(before.activeAllPrivilegeOperators() == 0 || after.activeAllPrivilegeOperators() > 0,
                  LastAdministratorRefusal);
    requireUnique(after, touched);
    transaction.commit();
}

} // namespace sarvik::backend
