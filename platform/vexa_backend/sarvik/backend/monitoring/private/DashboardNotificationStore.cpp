/*
 * Answers each dashboard count with fresh store queries, most of them limited to current records,
 * and reports changes through direct signal connections. Where a count depends on a link between
 * two entity types, the ids of both sides are collected first and the relation records are then
 * matched against them in memory. Methods that return a map leave out types with a count of zero,
 * so an empty map means there is nothing to notify.
 */
#include "sarvik/backend/monitoring/private/DashboardNotificationStore.h"

#include "sarvik/backend/server/ReleaseHistory.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/DeviceCommunicationStatus.h"
#include "sarvik/db/LatestRepositoryData.h"
#include "sarvik/db/RelationType.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QSet>

namespace sarvik::backend {

using common::EntityQueryMethod;
using common::Predicate;
using db::EntityType;

namespace {

// An unset flag does not equal true, so it fails this test; isNotTrue is the counterpart that
// accepts it.
Predicate isTrue(const common::Field& field)
{
    return Predicate(Predicate::Equal, field, true);
}

// Unset counts as false: older records may not hold the flag.
Predicate isNotTrue(const common::Field& field)
{
    return Predicate(Predicate::IsNull, field) || Predicate(Predicate::Equal, field, false);
}

// The link loops test membership once or twice per relation record, which a hash set answers
// without searching a list.
QSet<int> idSet(const QList<int>& ids)
{
    return QSet<int>(ids.begin(), ids.end());
}

} // namespace

// The clock is passed in rather than read from the system, so all time limits below follow the
// same source.
DashboardNotificationStore::DashboardNotificationStore(std::shared_ptr<StoreEntityService> store, BackendClock now)
    : _store(std::move(store)), _now(std::move(now))
{
}

QPair<int, int> DashboardNotificationStore::expiredUsers() const
{
    // The clock is read once, so both counts share one limit and no user falls into both or slips
    // between them. With now at 10 March 12:00, a validity ending at 11:59 is expired, one ending
    // at 12:00 sharp is expiring, and so is any up to, but not including, 10 April 12:00.
    const QDateTime now = _now();
    const Predicate people = isTrue(db::User::IsActive) && isNotTrue(db::User::IsGuest);
    const int expired = _store->getCount(EntityType::User, people && Predicate(Predicate::Less, db::User::ValidTo, now),
                                         EntityQueryMethod::Current);
    const int expiring = _store->getCount(EntityType::User,
                                          people && Predicate(Predicate::GreaterOrEqual, db::User::ValidTo, now)
                                              && Predicate(Predicate::Less, db::User::ValidTo, now.addMonths(1)),
                                          EntityQueryMethod::Current);
    return {expired, expiring};
}

// The first number counts temporary cards, the second visitor cards. A card's kind is known only
// through its link to a card type, so the types are read first, then the expired cards, and the
// links join them.
QPair<int, int> DashboardNotificationStore::expiredCards() const
{
    using Function = db::CardTypeFunction;
    const QVariantList functions{int(Function::TemporaryCard), int(Function::VisitorCard)};
    // Holds only types with one of the two functions, so it serves both as the filter for links
    // and as the lookup for which counter to raise.
    QHash<int, Function> functionOfType;
    for (const auto& entity :
         _store->getMany(EntityType::CardType, Predicate(Predicate::InList, db::CardType::Function, functions),
                         EntityQueryMethod::Current)) {
        const auto type = std::static_pointer_cast<db::CardType>(entity);
        functionOfType.insert(type->getId(), type->getFunction());
    }
    // The limit lies seven days back: at noon on 20 May, a card that ended on 13 May at 11:00 is
    // counted, and one that ended at 13:00 that day is not yet.
    const QSet<int> expired =
        idSet(_store->getIds(EntityType::Card, Predicate(Predicate::Less, db::Card::ValidTo, _now().addDays(-7)),
                             EntityQueryMethod::Current));
    QPair<int, int> counts{0, 0};
    // Without such a type or an expired card no link can match, so the relation records need not
    // be read.
    if (functionOfType.isEmpty() || expired.isEmpty())
        return counts;
    // first: the card, second: its type.
    for (const auto& link :
         _store->getRelationRecords(db::RelationType::CardCardTypeRelation, EntityQueryMethod::Current)) {
        if (!expired.contains(link.firstId) || !functionOfType.contains(link.secondId))
            continue;
        // The map holds just two functions, so whatever is not a temporary card here is a visitor
        // card.
        if (functionOfType.value(link.secondId) == Function::TemporaryCard)
            ++counts.first;
        else
            ++counts.second;
    }
    return counts;
}

QMap<db::EntityType, int> DashboardNotificationStore::firmwareUpgrades() const
{
    QMap<EntityType, int> counts;
    const int controllers =
        _store->getCount(EntityType::ACU, isTrue(db::ACU::IsActive) && isTrue(db::ACU::NeedsFirmwareUpgrade),
                         EntityQueryMethod::Current);
    const int terminals =
        _store->getCount(EntityType::WorktimeTerminal,
                         isTrue(db::WorktimeTerminal::IsActive) && isTrue(db::WorktimeTerminal::NeedsFirmwareUpgrade),
                         EntityQueryMethod::Current);
    // Zero counts get no entry, so callers can take the presence of a key as something to report.
    if (controllers > 0)
        counts.insert(EntityType::ACU, controllers);
    if (terminals > 0)
        counts.insert(EntityType::WorktimeTerminal, terminals);
    return counts;
}

// Works backwards from the troubled statuses to their controllers, using the links to the current
// status only. Controllers are the one device type examined, so the result has at most one entry.
QMap<db::EntityType, int> DashboardNotificationStore::communicationTroubles() const
{
    using Status = db::DeviceCommunicationStatus;
    const QVariantList troubled{int(Status::RecieveProblems), int(Status::TransmitProblems), int(Status::Offline),
                                int(Status::DiscoveryOnly), int(Status::HeartbeatOnly)};
    const QSet<int> troubledStatuses = idSet(_store->getIds(
        EntityType::ACUStatus, Predicate(Predicate::InList, db::ACUStatus::CommunicationStatus, troubled),
        EntityQueryMethod::Current));
    QMap<EntityType, int> counts;
    // No troubled status means no troubled controller, which spares the two reads below.
    if (troubledStatuses.isEmpty())
        return counts;
    const QSet<int> active =
        idSet(_store->getIds(EntityType::ACU, isTrue(db::ACU::IsActive), EntityQueryMethod::Current));
    // A set, so a controller linked to more than one troubled status still counts once.
    QSet<int> controllers;
    // first: the status, second: its controller.
    for (const auto& link :
         _store->getRelationRecords(db::RelationType::ACUCurrentStatusRelation, EntityQueryMethod::Current)) {
        if (troubledStatuses.contains(link.firstId) && active.contains(link.secondId))
            controllers << link.secondId;
    }
    if (!controllers.isEmpty())
        counts.insert(EntityType::ACU, controllers.size());
    return counts;
}

// An empty string covers two cases: no release was found at all, or the latest one is not marked
// as an upgrade over the running version.
QString DashboardNotificationStore::softwareUpgrade()
{
    const auto latest = ReleaseHistory::latest(ReleaseHistory::releases(),
                                               common::AppConfig::releaseOf(common::AppConfig::VersionNumber));
    return latest && latest->getIsUpgrade() ? latest->getVersion() : QString();
}

// The connections hold their own copies of notify, so the caller need not keep the function.
// Whatever notify captures must stay valid until context is destroyed.
void DashboardNotificationStore::watchChanges(StoreEntityService& store, QObject* context, std::function<void()> notify)
{
    static const QList<EntityType> counted{EntityType::User,        EntityType::Card,      EntityType::CardType,
                                           EntityType::ACU,         EntityType::ACUStatus, EntityType::WorktimeTerminal,
                                           EntityType::SettingsData};
    const auto watch = [&](const auto& proxies) {
        for (const EntityType type : counted) {
            // A type without a proxy in this map yields null and is passed over.
            const auto proxy = proxies.value(type);
            if (proxy)
                QObject::connect(
                    proxy.get(), &common::IDSignalProxy::directSignal, context,
                    [notify](const QList<int>&, const std::shared_ptr<common::SignalTag>&) { notify(); },
                    Qt::DirectConnection);
        }
    };
    // The three kinds of signal are watched alike because a count can move in any of these cases:
    // a new expired card raises it, an extended validity lowers it, and so does a removal.
    watch(store.getAllPersistedSignals());
    watch(store.getAllUpdatedSignals());
    watch(store.getAllRemovedSignals());
}

} // namespace sarvik::backend
