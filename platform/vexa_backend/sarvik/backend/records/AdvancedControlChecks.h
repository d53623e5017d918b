#pragma once

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace sarvik::backend {

// What the interlock, anti-passback and multicard saves check alike. The
// refusals throw APIException and leave the caller's transaction to roll back.
namespace advanced {

// Old id -> stored id of the created entities, by type, as persistDataSet tells.
using IdMap = QMap<db::EntityType, QMap<int, int>>;

[[noreturn]] void refuse(const QString& why);

// Inside the save's transaction, before anything is read: one save of the
// advanced pages at a time, also across workstations on one database.
void lockForSave(StoreEntityService& store);

// Every entity of the type enabled (activate) or disabled, in a transaction
// of its own under the save lock; only those that change are written.
template <typename T>
void setAllDisabled(StoreEntityService& store, bool activate);

// The dialogs' rule: 3 to 50 characters as typed, spaces counted.
void requireNameLength(const QString& name);

// Another session's write lock on one of the resources (or on the whole set
// of its type) refuses the save, naming the holders in the refusal's %1.
void requireNotWriteLocked(StoreEntityService& store, const common::CallerContext& caller, const QString& holderName,
                           const QList<common::LockableResource>& resources, const QString& refusal);
// The same for controllers: another session editing one refuses the save.
void requireControllersNotWriteLocked(StoreEntityService& store, const common::CallerContext& caller,
                                      const QString& holderName, const QSet<int>& acuIds);

// The ids of the set's entities of these types under every tag; created ones
// by their stored ids once the map is given.
QSet<int> idsInSet(const common::DataSet& changes, const QList<db::EntityType>& types, const IdMap& ids = {});
// One end of the set's records of the relation, mapped like idsInSet.
QSet<int> endsInSet(const common::DataSet& changes, db::RelationType relation, bool firstEnd, db::EntityType endType,
                    const IdMap& ids = {});

// The current records of the relation: first id -> second ids and back.
struct Links
{
    QMultiHash<int, int> byFirst;
    QMultiHash<int, int> bySecond;
};
Links currentLinks(StoreEntityService& store, db::RelationType relation);

// The current records of the relation between entities the set holds, of
// the given kinds on each end, into the set: for relations between abstract
// kinds, which the bulk read would look up owner by owner.
void addLinksBetween(StoreEntityService& store, common::DataSet& data, db::RelationType relation,
                     const QList<db::EntityType>& firstKinds, const QList<db::EntityType>& secondKinds);

// Every current id of the type.
QSet<int> currentIds(StoreEntityService& store, db::EntityType type);

// The values of the keys, unique.
QSet<int> valuesOf(const QMultiHash<int, int>& hash, const QSet<int>& keys);

// A configuration kept per location (a reader or a zone) with its rules:
// the kinds of its records and links.
struct LocationConfigKinds
{
    db::EntityType configuration;
    db::RelationType readers;
    db::RelationType zones;
    db::RelationType rules;
    QList<db::EntityType> ruleTypes;
    QList<std::pair<db::RelationType, db::EntityType>> ruleSubjects; // rule -> subject links
};

// What a save of such configurations may hold: the configurations and
// their rules, with the links to their locations, rules and subjects.
QList<db::EntityType> savableEntities(const LocationConfigKinds& kinds);
QList<db::RelationType> savableRelations(const LocationConfigKinds& kinds);

// The configurations the set touches, through their rules too.
QSet<int> configurationsOf(StoreEntityService& store, const LocationConfigKinds& kinds, const common::DataSet& changes,
                           const IdMap& ids);

// The locks the configurations' locations are edited under: a reader under
// its controller's, a zone under its own.
QList<common::LockableResource> locationsOf(StoreEntityService& store, const LocationConfigKinds& kinds,
                                            const QSet<int>& configurations, const common::DataSet& changes);

// The refusals of configurations whose location is not one of their own.
struct LocationRefusals
{
    QString notOneLocation;
    QString sharedLocation;
};

// After a set is written, inside its transaction: each touched configuration
// that is still current sits at one reader or zone that no other current one
// shares, and check(configuration, its rules) accepts it.
void requireOneLocationEach(StoreEntityService& store, const LocationConfigKinds& kinds, const QSet<int>& touched,
                            const LocationRefusals& refusals,
                            const std::function<void(int configuration, const QSet<int>& rules)>& check);

template <typename T>
void setAllDisabled(StoreEntityService& store, bool activate)
{
    Transaction transaction(store.transactions());
    lockForSave(store);
    common::DataSet::EntitySet changed;
    for (const auto& entity : store.getAll(T::type, common::EntityQueryMethod::Current)) {
        const auto config = std::static_pointer_cast<T>(entity);
        if (config->getIsDisabled() != activate)
            continue;
        config->setIsDisabled(!activate);
        changed << config;
    }
    if (changed.isEmpty())
        return;
    auto set = std::make_shared<common::DataSet>();
    set->addEntities(changed, common::DataSet::updatedTag + T::typeName);
    store.persistDataSet(set);
    transaction.commit();
}

} // namespace advanced

} // namespace sarvik::backend
