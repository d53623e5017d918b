/*
 * Reads and writes guest types with their ticket rules, and visitor companies, as data sets passed
 * through the shared entity store. A save first rejects sets that hold other kinds, then opens a
 * transaction, locks "users", checks that nothing about to be removed is still in use, and
 * persists. Removing a guest type goes the same way and takes the type's ticket rules along. The
 * order matters: the usage check comes after the lock and before the persist, and an exception at
 * any step leaves before the commit.
 */
#include "sarvik/backend/visitors/VisitorSettingsStore.h"

#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/TicketRule.h"
#include "sarvik/db/VisitorCompany.h"

#include <algorithm>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::HandleType;
using db::RelationType;

namespace {

// The stored entities the set removes.
QList<int> removedByChanges(const DataSet& changes, EntityType type)
{
    // An entity counts as removed when it is in the set but not among those filterDeleted()
    // returns. Ids of zero or below are left out, as they name nothing stored: with removed
    // entities 5 and -1, the result is just 5.
    QList<int> ids;
    const auto kept = changes.filterDeleted(type);
    for (const auto& entity : changes.getEntities().value(type)) {
        if (!kept.contains(entity) && entity->getId() > 0)
            ids << entity->getId();
    }
    return ids;
}

} // namespace

VisitorSettingsStore::VisitorSettingsStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::shared_ptr<DataSet> VisitorSettingsStore::readGuestTypes() const
{
    auto data = std::make_shared<DataSet>();
    const QList<int> types =
        _store->getIds(EntityType::GuestType, common::ConstantPredicate::All, EntityQueryMethod::Current);
    // The types go in first, then the links to their ticket rules, whose returned ids pick the
    // rules to add.
    addCurrentEntities(*_store, *data, EntityType::GuestType, types);
    addCurrentEntities(
        *_store, *data, EntityType::TicketRule,
        addCurrentLinks(*_store, *data, HandleType::GuestTypeTicketRulesRelation_TicketRulesHandle, types));
    return data;
}

// The id is only a check that the type exists. An absent id, zero or a negative one skips the
// check, and the result is the full set of guest types in either case.
std::shared_ptr<DataSet> VisitorSettingsStore::readGuestType(std::optional<int> guestTypeId) const
{
    if (guestTypeId && *guestTypeId > 0
        && !_store->getById(EntityType::GuestType, *guestTypeId, EntityQueryMethod::Current))
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("No guest type has the id."));
    return readGuestTypes();
}

// Throws at the first id, in list order, that a current visitor still has, so the message names
// one entity even when several are in use. Call it inside the transaction that removes the
// entities, after the lock, or the answer may be outdated by the time of the removal.
void VisitorSettingsStore::requireUnused(const QList<int>& guestTypeIds, const QList<int>& companyIds) const
{
    const auto refuseUsed = [this](HandleType handle, EntityType type, const QList<int>& ids, const QString& text) {
        // Each caller passes one of the two lists empty, and that half then costs no query.
        if (ids.isEmpty())
            return;
        const auto visitors =
            _store->getRelationsOf(handle, ids, common::RelationQueryMethod::Current, EntityQueryMethod::Current);
        for (const int id : ids) {
            const auto found = visitors.value(id);
            // A link whose entity pointer is null does not count as a use. An id with no links
            // gives an empty list, for which none_of is true, so it passes too.
            if (std::none_of(found.begin(), found.end(), [](const auto& pair) { return bool(pair.first); }))
                continue;
            // Read with All rather than Current, so that the name for the message does not depend
            // on the entity still being current.
            const auto entity = _store->getById(type, id, EntityQueryMethod::All);
            // The cast follows the type passed in with the handle: one lambda serves both kinds,
            // and a third kind would need its own branch here.
            const QString name = type == EntityType::GuestType
                ? std::static_pointer_cast<db::GuestType>(entity)->getName()
                : std::static_pointer_cast<db::VisitorCompany>(entity)->getName();
            throw APIException(APIException::InvalidData, text.arg(name));
        }
    };
    refuseUsed(HandleType::GuestTypeUsersRelation_GuestsHandle, EntityType::GuestType, guestTypeIds,
               QStringLiteral("The guest type \"%1\" is used by visitors."));
    refuseUsed(HandleType::VisitorCompanyUserRelation_UsersHandle, EntityType::VisitorCompany, companyIds,
               QStringLiteral("The visitor company \"%1\" is used by visitors."));
}

// A ticket rule belongs to its guest type and goes with it.
void VisitorSettingsStore::removeTicketRulesOf(const QList<int>& guestTypeIds, DataSet& changes) const
{
    const auto links = currentLinks(*_store, HandleType::GuestTypeTicketRulesRelation_TicketRulesHandle, guestTypeIds);
    QList<int> rules;
    for (const auto& link : links)
        rules << link.secondId;
    const auto found = _store->getManyById(EntityType::TicketRule, rules, EntityQueryMethod::Current);
    changes.addEntities(DataSet::EntitySet(found.begin(), found.end()), DataSet::deletedTag + db::TicketRule::typeName);
}

void VisitorSettingsStore::saveGuestTypes(const std::shared_ptr<DataSet>& changes) const
{
    // Null and foreign kinds are refused before the transaction starts, so a malformed request
    // takes no lock.
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, {EntityType::GuestType, EntityType::TicketRule},
                     {RelationType::GuestTypeTicketRulesRelation},
                     QStringLiteral("Only guest types and their ticket rules are saved here."));
    Transaction transaction(_store->transactions());
    // Held until the transaction ends, so that no visitor is given a type between the usage check
    // and its removal.
    _store->keepLockedInTransaction(QStringLiteral("users"));
    const QList<int> removed = removedByChanges(*changes, EntityType::GuestType);
    requireUnused(removed, {});
    // This extends the caller's own data set: after the call it also holds the ticket rules of the
    // removed types.
    removeTicketRulesOf(removed, *changes);
    _store->persistDataSet(changes);
    transaction.commit();
}

void VisitorSettingsStore::removeGuestTypes(const QList<int>& guestTypeIds) const
{
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("users"));
    requireUnused(guestTypeIds, {});
    // The ids are turned into a set of deletions, so that this removal runs through the same
    // persist step as a save.
    auto changes = std::make_shared<DataSet>();
    const auto types = _store->getManyById(EntityType::GuestType, guestTypeIds, EntityQueryMethod::Current);
    changes->addEntities(DataSet::EntitySet(types.begin(), types.end()), DataSet::deletedTag + db::GuestType::typeName);
    removeTicketRulesOf(guestTypeIds, *changes);
    _store->persistDataSet(changes);
    transaction.commit();
}

QPair<std::shared_ptr<DataSet>, QMap<int, int>> VisitorSettingsStore::readCompanies() const
{
    auto data = std::make_shared<DataSet>();
    // The result gets clones, so a caller that changes them does not touch the entities the store
    // returned.
    const auto companies = StoreEntityService::cloned(
        _store->getMany(EntityType::VisitorCompany, common::ConstantPredicate::All, EntityQueryMethod::Current));
    data->addEntities(DataSet::EntitySet(companies.begin(), companies.end()));
    QList<int> ids;
    for (const auto& company : companies)
        ids << company->getId();
    // Each company starts at zero, so one without visitors still has an entry. With companies 3
    // and 4, and 3 linked to two visitors and one null entity, the map is {3: 2, 4: 0}.
    QMap<int, int> visitors;
    for (const int id : qAsConst(ids))
        visitors.insert(id, 0);
    const auto links = _store->getRelationsOf(HandleType::VisitorCompanyUserRelation_UsersHandle, ids,
                                              common::RelationQueryMethod::Current, EntityQueryMethod::Current);
    for (auto it = links.begin(); it != links.end(); ++it)
        visitors[it.key()] =
            int(std::count_if(it.value().begin(), it.value().end(), [](const auto& pair) { return bool(pair.first); }));
    return {data, visitors};
}

void VisitorSettingsStore::saveCompanies(const std::shared_ptr<DataSet>& changes) const
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    // The empty relation list means that a set carrying links is refused as well.
    requireOnlyKinds(*changes, {EntityType::VisitorCompany}, {},
                     QStringLiteral("Only visitor companies are saved here."));
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("users"));
    // Companies have no dependent entities to take along, so the usage check is followed directly
    // by the persist.
    requireUnused({}, removedByChanges(*changes, EntityType::VisitorCompany));
    _store->persistDataSet(changes);
    transaction.commit();
}

} // namespace sarvik::backend
