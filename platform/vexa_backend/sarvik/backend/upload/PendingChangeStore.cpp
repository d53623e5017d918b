/*
 * Works out what each controller still has to receive by comparing the items the store wants on it
 * with those recorded in e_uploaded_configuration. compute turns the two sides into sorted rows,
 * and writeCache brings e_pending_change_data in line with them. An upload reads the difference
 * through pendingItems or take and reports back through markReceived, which updates the record
 * first and the cache after it. _mutex keeps each sequence of computing and writing whole within
 * the process, an advisory lock orders cache writes between workstations, and _stale says that the
 * cache may lag behind the store.
 */
#include "sarvik/backend/upload/PendingChangeStore.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/controllers/ControllerScope.h"
#include "sarvik/backend/upload/private/WantedItems.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/PendingChangeData.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <tuple>

namespace sarvik::backend {

using common::APIException;
using db::EntityType;
using Param = db::PendingChangeDataChangedParameter;
using Kind = db::PendingChangeDataRelatedEntityType;
using Type = db::PendingChangeDataChangeType;

namespace {

// Key of the PostgreSQL advisory lock that serialises cache writes of all
// workstations.
constexpr qint64 cacheLockKey = 0x7665786150656e64; // "vexaPend"

using State = WantedItems::State;

// Writes {3: a, 7: b} as 3=a;7=b. The text is stored with the uploaded item and read back by
// decode, so the separators of both must match and a value must not contain a semicolon.
QString encode(const State& state)
{
    QStringList parts;
    for (auto it = state.begin(); it != state.end(); ++it)
        parts << QString::number(it.key()) + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char(';'));
}

// Cuts each part at its first equals sign, so a value may contain more of them: 5=a=b gives the
// value a=b for 5. A part without a sign or without a key is dropped, and empty text gives an
// empty state.
State decode(const QString& text)
{
    State state;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int at = part.indexOf(QLatin1Char('='));
        if (at > 0)
            state.insert(part.left(at).toInt(), part.mid(at + 1));
    }
    return state;
}

// Gives the entity type under which pendingChanges groups a row. A kind not listed here stops a
// debug build at the assertion and counts as a controller where assertions are compiled out.
EntityType entityTypeOf(Kind kind)
{
    switch (kind) {
    case Kind::Controller:
        return EntityType::ACU;
    case Kind::User:
        return EntityType::User;
    case Kind::Card:
        return EntityType::Card;
    case Kind::TimeProfile:
        return EntityType::TimeProfile;
    case Kind::DoorProfile:
        return EntityType::DoorProfile;
    case Kind::AccessGroup:
        return EntityType::AccessGroup;
    case Kind::AntiPassbackArea:
        return EntityType::AntiPassbackAreaACU;
    default:
        Q_ASSERT(false);
        return EntityType::ACU;
    }
}

using Desired = WantedItems::Desired;
using Wanted = WantedItems::Wanted;

// What the record says a controller holds of one item, with the state left in the encoded form so
// that it can be compared without decoding.
struct Received
{
    QString key;
    QString encoded;
};
using Held = QHash<int, QHash<PendingChangeStore::Item, Received>>;

// One pending change, with the same fields as a row of the cache table apart from its id.
// writeCache merges two lists by this order, so a new field has to enter both operators as well as
// the SELECT and the INSERT there.
struct Row
{
    int acu = 0;
    Kind kind{};
    int id = 0;
    QString key;
    Type type{};
    Param param{};
    bool operator<(const Row& o) const
    {
        return std::tie(acu, kind, id, key, type, param) < std::tie(o.acu, o.kind, o.id, o.key, o.type, o.param);
    }
    bool operator==(const Row& o) const
    {
        return std::tie(acu, kind, id, key, type, param) == std::tie(o.acu, o.kind, o.id, o.key, o.type, o.param);
    }
};

// The changes of one item: all its parameters when the controller lacks
// it, the differing ones when it holds another state, a removal when the
// store no longer asks it.
void changesOf(int acu, const PendingChangeStore::Item& item, const Desired* want, const Received* held,
               QList<Row>& rows)
{
    // want and held are never both null, so one of them can supply the key; the wanted one goes
    // first, which gives a renamed key in the new form.
    const auto add = [&](Type type, int param) {
        rows << Row{acu, item.type, item.id, want ? want->key : held->key, type, Param(param)};
    };
    const bool card = item.type == Kind::Card;
    const int validity = int(Param::Validity);
    if (!held) {
        // The flag counts only while nothing is recorded for the item. One that the controller
        // already holds is compared as usual, needless or not.
        if (want->needless)
            return;
        for (auto it = want->state.begin(); it != want->state.end(); ++it)
            add(Type::Added, it.key());
        return;
    }
    if (!want) {
        // These three kinds go as a whole and name no parameter. Any other kind, such as a user or
        // a card, is reported as losing its privileges.
        const bool whole =
            item.type == Kind::TimeProfile || item.type == Kind::DoorProfile || item.type == Kind::AntiPassbackArea;
        add(Type::Removed, whole ? int(Param::None) : int(Param::Privileges));
        return;
    }
    if (encode(want->state) == held->encoded)
        return;
    const State heldState = decode(held->encoded);
    // The parameters of both sides are joined, so that one which exists only in the old state is
    // noticed too. With 1 and 2 wanted and 2 and 3 held, the parameters 1, 2 and 3 are compared.
    QSet<int> params;
    for (auto it = want->state.begin(); it != want->state.end(); ++it)
        params.insert(it.key());
    for (auto it = heldState.begin(); it != heldState.end(); ++it)
        params.insert(it.key());
    QList<int> sorted = params.values();
    std::sort(sorted.begin(), sorted.end());
    for (const int param : sorted) {
        // A parameter missing on one side reads as a null string, which QString treats as equal to
        // an empty one, so missing against empty makes no row.
        const QString now = want->state.value(param), before = heldState.value(param);
        if (now == before)
            continue;
        // A card that gains the invalid mark is Removed and one that loses it is Restored. A
        // validity that changes while the mark stays as it was is an ordinary Modified.
        if (card && param == validity
            && now.startsWith(WantedItems::invalidMark) != before.startsWith(WantedItems::invalidMark))
            add(now.startsWith(WantedItems::invalidMark) ? Type::Removed : Type::Restored, param);
        else
            add(Type::Modified, param);
    }
}

} // namespace

// The result of one compute. acus holds the controllers that were really found, so an id that was
// asked for and is not in it is not a current controller. wanted stays available beside the rows
// because take and markReceived record states from it.
struct PendingChangeStore::Diff
{
    QSet<int> acus;
    QHash<int, QString> serials;
    Wanted wanted;
    Held held;
    QList<Row> rows; // sorted
};

namespace {

// Reads the table for all controllers and filters here. Records of a controller outside acus are
// passed over, so one that is no longer current produces no removals.
Held readHeld(const QSqlDatabase& db, const QSet<int>& acus)
{
    Held held;
    QSqlQuery q = SqlRunner::run(
        db, QStringLiteral("SELECT acu_id, item_type, item_id, item_key, state FROM e_uploaded_configuration"));
    while (q.next()) {
        const int acu = q.value(0).toInt();
        if (acus.contains(acu))
            held[acu].insert({Kind(q.value(1).toInt()), q.value(2).toInt()},
                             {q.value(3).toString(), q.value(4).toString()});
    }
    return held;
}

} // namespace

PendingChangeStore::PendingChangeStore(std::shared_ptr<StoreEntityService> store, Uploading uploading)
    : _store(std::move(store)), _uploading(std::move(uploading))
{
}

const QList<EntityType>& PendingChangeStore::watchedEntities()
{
    static const QList<EntityType> types{
        EntityType::ACU, EntityType::Door, EntityType::Reader, EntityType::User, EntityType::Card,
        EntityType::CardStatus, EntityType::AccessGroup, EntityType::AccessPrivilege, EntityType::TimeProfile,
        EntityType::DoorProfile, EntityType::TimelineGroup, EntityType::Timeline, EntityType::AccessZone,
        // The door rules.
        EntityType::InterlockConfig, EntityType::AntiPassbackConfig, EntityType::AntiPassbackAreaAbstract,
        EntityType::AntiPassbackAreaACU, EntityType::AntiPassbackRuleAbstract, EntityType::APBRuleExceptionGroup,
        EntityType::APBRuleExceptionUser, EntityType::MulticardConfig, EntityType::MulticardRuleAbstract,
        EntityType::MulticardRuleExceptionGroup, EntityType::MulticardRuleExceptionUser,
        EntityType::MulticardRuleGroupMinimum, EntityType::MulticardRuleMandatoryUser, EntityType::BagcheckConfig,
        EntityType::BagcheckRuleAbstract, EntityType::BagcheckRuleCheckGroup, EntityType::BagcheckRuleExceptionGroup,
        EntityType::BagcheckRuleExceptionUser,
        // Readers on the defaults follow the settings.
        EntityType::SettingsData};
    return types;
}

const QList<db::RelationType>& PendingChangeStore::watchedRelations()
{
    static const QList<db::RelationType> types{
        db::RelationType::ReaderACURelation, db::RelationType::DoorReaderRelation,
        db::RelationType::DoorFirstCardUsersRelation, db::RelationType::ZoneDoorRelation,
        db::RelationType::ReaderPrivilegesRelation, db::RelationType::ZonePrivilegesRelation,
        db::RelationType::UserPrivilegesRelation, db::RelationType::AccessGroupPrivilegesRelation,
        db::RelationType::PrivilegesTimeProfileRelation, db::RelationType::AccessGroupUserRelation,
        db::RelationType::CardUserRelation, db::RelationType::CardCardTypeRelation,
        db::RelationType::CardStatusRelation, db::RelationType::DoorProfileDoorRelation,
        db::RelationType::TimeProfileTimelineRelation, db::RelationType::TimelineGroupTimelinesRelation,
        db::RelationType::DoorProfileDoorTimelineRelation,
        // The door rules.
        db::RelationType::ACUInterlockConfigRelation, db::RelationType::InterlockConfigDoorsRelation,
        db::RelationType::ACUAntiPassbackConfigRelation, db::RelationType::ACUAntiPassbackAreaRelation,
        db::RelationType::ACUAntiPassbackAreaReadersRelation, db::RelationType::AntiPassbackAreaRulesRelation,
        db::RelationType::APBExceptionGroupRulesRelation, db::RelationType::APBExceptionUserRulesRelation,
        db::RelationType::MulticardConfigReaderRelation, db::RelationType::MulticardConfigZoneRelation,
        db::RelationType::MulticardConfigRulesRelation, db::RelationType::MulticardGroupRulesRelation,
        db::RelationType::MulticardExceptionGroupRulesRelation, db::RelationType::MulticardExceptionUserRulesRelation,
        db::RelationType::MulticardMandatoryUserRulesRelation, db::RelationType::BagcheckConfigReaderRelation,
        db::RelationType::BagcheckConfigZoneRelation, db::RelationType::BagcheckConfigRulesRelation,
        db::RelationType::BagcheckGroupRulesRelation, db::RelationType::BagcheckExceptionGroupRulesRelation,
        db::RelationType::BagcheckExceptionUserRulesRelation};
    return types;
}

// Only reads, and takes no lock itself. An empty set stands for every current controller, while an
// id that is not current is dropped without an error; knownControllers turns that case into one.
PendingChangeStore::Diff PendingChangeStore::compute(const QSet<int>& acuIds)
{
    Diff diff;
    const QSqlDatabase db = _store->connections().database();
    QSqlQuery q =
        SqlRunner::run(db, QStringLiteral("SELECT id, serial FROM e_acu WHERE %1").arg(ControllerScope::current));
    while (q.next()) {
        const int acu = q.value(0).toInt();
        if (acuIds.isEmpty() || acuIds.contains(acu)) {
            diff.acus.insert(acu);
            diff.serials.insert(acu, q.value(1).toString());
        }
    }
    const auto layout = ControllerScope::readLayout(db, diff.acus);
    const auto privileges = ControllerScope::readPrivileges(db, layout);
    diff.wanted = WantedItems(db).read(layout, privileges, diff.acus, _store->now());
    diff.held = readHeld(db, diff.acus);
    // The indexing adds an empty entry for a controller that has none. One with nothing recorded
    // thus gets its wanted items as additions, and one with nothing wanted gets its recorded items
    // as removals.
    for (const int acu : diff.acus) {
        const auto& want = diff.wanted[acu];
        const auto& held = diff.held[acu];
        for (auto it = want.begin(); it != want.end(); ++it) {
            const auto was = held.constFind(it.key());
            changesOf(acu, it.key(), &it.value(), was == held.constEnd() ? nullptr : &was.value(), diff.rows);
        }
        // The loop above has handled the items on both sides, so only those the store no longer
        // wants are left.
        for (auto it = held.begin(); it != held.end(); ++it) {
            if (!want.contains(it.key()))
                changesOf(acu, it.key(), nullptr, &it.value(), diff.rows);
        }
    }
    std::sort(diff.rows.begin(), diff.rows.end());
    return diff;
}

// Deletes the cache rows the diff no longer has and inserts the missing
// ones, for the diff's controllers (and, with all, rows of any other, a
// deleted one's). Rows naming no controller are not the diff's.
void PendingChangeStore::writeCache(const Diff& diff, bool all)
{
    QSqlDatabase db = _store->connections().database();
    Transaction transaction(_store->transactions());
    // Comes before the SELECT, so that no other workstation changes the cache between the
    // comparison and the writes that follow from it.
    SqlRunner::lockAcrossWorkstations(db, cacheLockKey);
    QList<QPair<Row, int>> stored;
    QSqlQuery q = SqlRunner::run(db,
                                 QStringLiteral("SELECT id, acu_id, related_entity_type, related_entity_id, "
                                                "item_key, change_type, changed_parameter "
                                                "FROM e_pending_change_data WHERE acu_id > 0"));
    while (q.next()) {
        const Row row{q.value(1).toInt(),    Kind(q.value(2).toInt()), q.value(3).toInt(),
                      q.value(4).toString(), Type(q.value(5).toInt()), Param(q.value(6).toInt())};
        if (all || diff.acus.contains(row.acu))
            stored << qMakePair(row, q.value(0).toInt());
    }
    // The merge below needs the stored rows in the same order as the diff's, and the query
    // promises none.
    std::sort(stored.begin(), stored.end(),
              [](const QPair<Row, int>& a, const QPair<Row, int>& b) { return a.first < b.first; });
    QList<int> stale;
    QList<Row> missing;
    // Walks both sorted lists together. Stored A, B, D against wanted B, C deletes A and D,
    // inserts C and leaves B untouched with its id. A second stored copy of B would find no
    // partner and be deleted as well.
    int s = 0, d = 0;
    while (s < stored.size() || d < diff.rows.size()) {
        if (d == diff.rows.size() || (s < stored.size() && stored.at(s).first < diff.rows.at(d))) {
            stale << stored.at(s++).second;
        } else if (s == stored.size() || diff.rows.at(d) < stored.at(s).first) {
            missing << diff.rows.at(d++);
        } else {
            ++s;
            ++d;
        }
    }
    SqlRunner::forChunks(stale, [&db](const QVariantList& chunk) {
        SqlRunner::run(db,
                       QStringLiteral("DELETE FROM e_pending_change_data WHERE id IN (%1)")
                           .arg(SqlRunner::placeholders(chunk.size())),
                       chunk);
    });
    if (!missing.isEmpty()) {
        QSqlQuery insert = SqlRunner::prepare(
            db,
            QStringLiteral("INSERT INTO e_pending_change_data (entity_type, acu_id, related_entity_type, "
                           "related_entity_id, item_key, change_type, changed_parameter) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (const Row& row : missing)
            SqlRunner::rerun(insert,
                             {int(EntityType::PendingChangeData), row.acu, int(row.kind), row.id, row.key,
                              int(row.type), int(row.param)});
    }
    transaction.commit();
}

PendingChangeStore::Diff PendingChangeStore::refresh()
{
    // Clearing the flag after compute instead would lose a commit that arrived while it was
    // reading, and the cache would pass for current.
    _stale = false; // commits from now on make it stale again
    try {
        Diff diff = compute({});
        writeCache(diff, true);
        return diff;
    } catch (...) {
        // The cache may still be the old one, so the next hasPendingChanges has to try again. The
        // flag is set directly because markStale could call the notifier while _mutex is held.
        _stale = true;
        throw;
    }
}

PendingChangeStore::PendingMap PendingChangeStore::pendingChanges()
{
    const std::lock_guard<std::mutex> guard(_mutex);
    const Diff diff = refresh();
    const QSet<int> uploading = _uploading ? _uploading() : QSet<int>();
    PendingMap out;
    const auto acus = StoreEntityService::cloned(
        _store->getMany(EntityType::ACU, common::ConstantPredicate::All, common::EntityQueryMethod::Current));
    QHash<int, ControllerChanges> byAcu;
    // Groups the rows by controller, entity type and item key, so an item with two differing
    // parameters has one entry with two changes.
    for (const Row& row : diff.rows)
        byAcu[row.acu][entityTypeOf(row.kind)][row.key] << Change(row.type, row.param);
    for (const auto& entity : acus) {
        // Controllers being uploaded are left out, and so is one that appeared after the diff was
        // computed. A controller without changes stays in the result with an empty value.
        if (uploading.contains(entity->getId()) || !diff.acus.contains(entity->getId()))
            continue;
        out.insert(std::static_pointer_cast<db::ACU>(entity), byAcu.value(entity->getId()));
    }
    return out;
}

PendingChangeStore::CacheMap PendingChangeStore::cache()
{
    // Only the serials are needed from the diff, so the lock ends before the rows are loaded. A
    // row whose controller is not among them lands under an empty serial.
    QHash<int, QString> serials;
    {
        const std::lock_guard<std::mutex> guard(_mutex);
        serials = refresh().serials;
    }
    CacheMap out;
    const auto rows = StoreEntityService::cloned(_store->getMany(
        EntityType::PendingChangeData, common::ConstantPredicate::All, common::EntityQueryMethod::Current));
    for (const auto& entity : rows) {
        const auto row = std::static_pointer_cast<db::PendingChangeData>(entity);
        out[serials.value(row->getAcuId())][row->getRelatedEntityType()][row->getRelatedEntityId().value_or(0)].insert(
            row);
    }
    return out;
}

// Only the cache is emptied; the record of what was uploaded stays, so refresh arrives at the same
// differences again. Unlike writeCache, the delete also takes the rows that name no controller.
void PendingChangeStore::resetCache()
{
    {
        const std::lock_guard<std::mutex> guard(_mutex);
        {
            Transaction transaction(_store->transactions());
            SqlRunner::run(_store->connections().database(), QStringLiteral("DELETE FROM e_pending_change_data"));
            transaction.commit();
        }
        refresh();
    }
    // Called after the lock is released: a notifier that asks for the pending changes at once
    // would otherwise wait on _mutex for its own caller.
    notifyChanged();
}

void PendingChangeStore::setNotifier(std::function<void()> notify)
{
    const std::lock_guard<std::mutex> guard(_notifierMutex);
    _notify = std::move(notify);
}

// Notifies only on the step from current to stale. Of ten commits in a row the first one notifies
// and the other nine stay silent, until a refresh clears the flag. It does without _mutex, so a
// commit does not wait for a running refresh.
void PendingChangeStore::markStale()
{
    if (!_stale.exchange(true))
        notifyChanged();
}

// The handler is copied under its own mutex and called outside it, so it may call setNotifier
// itself. A handler that is being replaced can therefore still run once after the new one is set.
void PendingChangeStore::notifyChanged()
{
    std::function<void()> notify;
    {
        const std::lock_guard<std::mutex> guard(_notifierMutex);
        notify = _notify;
    }
    if (notify)
        notify();
}

// The diff of the controllers, all of them current ones.
PendingChangeStore::Diff PendingChangeStore::knownControllers(const QList<int>& acuIds)
{
    QSet<int> wanted;
    for (const int id : acuIds)
        wanted.insert(id);
    // An empty set would make compute cover every controller, so a request for none asks for id 0
    // instead.
    Diff diff = compute(wanted.isEmpty() ? QSet<int>{0} : wanted);
    // One unknown id refuses the whole request, before the callers have written anything.
    for (const int id : acuIds) {
        if (!diff.acus.contains(id))
            throw APIException(APIException::InvalidData, QStringLiteral("Unknown controller: %1.").arg(id));
    }
    return diff;
}

QHash<int, QList<PendingChangeStore::Item>> PendingChangeStore::pendingItems(const QList<int>& acuIds)
{
    const std::lock_guard<std::mutex> guard(_mutex);
    const Diff diff = knownControllers(acuIds);
    QHash<int, QList<Item>> items;
    // Each requested controller gets an entry, so one with nothing pending shows an empty list.
    for (const int id : acuIds)
        items.insert(id, {});
    // The rows hold one entry for each parameter. An item with three differing parameters is
    // listed once, at the place of its first row.
    QSet<QPair<int, Item>> seen;
    for (const Row& row : diff.rows) {
        const Item item{row.kind, row.id};
        if (!seen.contains({row.acu, item})) {
            seen.insert({row.acu, item});
            items[row.acu] << item;
        }
    }
    return items;
}

// Computes afresh for every current controller and leaves the cache and the stale flag alone. An
// item that waits on two controllers is returned once.
QSet<int> PendingChangeStore::waitingItems(Kind kind)
{
    QSet<int> ids;
    for (const Row& row : compute({}).rows) {
        if (row.kind == kind)
            ids.insert(row.id);
    }
    return ids;
}

// Takes the changes together with the state each item had at that moment, to be handed to
// markReceived once the upload is done. If 2=a was taken and the store asks for 2=b by then, the
// record says 2=a and the change to b stays pending.
PendingChangeStore::Taken PendingChangeStore::take(const QList<int>& acuIds)
{
    const std::lock_guard<std::mutex> guard(_mutex);
    const Diff diff = knownControllers(acuIds);
    Taken taken;
    for (const int id : acuIds) {
        taken.changes.insert(id, {});
        taken.states.insert(id, {});
    }
    for (const Row& row : diff.rows) {
        const Item item{row.kind, row.id};
        taken.changes[row.acu] << TakenChange{item, row.type, row.param};
        auto& states = taken.states[row.acu];
        // The state belongs to the item and not to the row, so its further rows add only their
        // change.
        if (states.contains(item))
            continue;
        const auto wanted = diff.wanted.constFind(row.acu);
        const auto want = wanted == diff.wanted.constEnd() ? nullptr : &*wanted;
        // The default iterator merely fills the place when the controller has no wanted items;
        // want is tested first below, so it is never used.
        const auto found = want ? want->constFind(item) : QHash<Item, Desired>::const_iterator();
        // An item that is pending but not wanted is a removal. It gets no state, which tells store
        // to drop its record.
        if (want && found != want->constEnd())
            states.insert(item, ItemState{found->key, encode(found->state)});
        else
            states.insert(item, std::nullopt);
    }
    return taken;
}

// Records the state the store wants now, so a change made since the items were sent counts as
// received too. The overload that takes States records what was taken at the time.
void PendingChangeStore::markReceived(const QHash<int, QList<Item>>& received)
{
    {
        const std::lock_guard<std::mutex> guard(_mutex);
        const Diff before = knownControllers(received.keys());
        States states;
        for (auto acu = received.begin(); acu != received.end(); ++acu) {
            auto& own = states[acu.key()];
            // value returns a copy, which the reference keeps alive for this round of the loop.
            const auto& want = before.wanted.value(acu.key());
            for (const Item& item : acu.value()) {
                const auto found = want.constFind(item);
                if (found != want.constEnd())
                    own.insert(item, ItemState{found->key, encode(found->state)});
                else
                    own.insert(item, std::nullopt);
            }
        }
        store(states);
    }
    notifyChanged();
}

// Treats the controller as holding nothing, so its wanted items come back as additions unless they
// are needless. An id that is not current raises no error here: its records are deleted, and the
// diff is then empty and leaves the cache as it is.
void PendingChangeStore::forget(int acuId)
{
    {
        const std::lock_guard<std::mutex> guard(_mutex);
        {
            Transaction transaction(_store->transactions());
            SqlRunner::run(_store->connections().database(),
                           QStringLiteral("DELETE FROM e_uploaded_configuration WHERE acu_id = ?"), {acuId});
            transaction.commit();
        }
        // Computed after the commit above, so that the diff no longer sees the deleted records.
        // The false keeps the cache rows of other controllers.
        writeCache(compute({acuId}), false);
    }
    notifyChanged();
}

void PendingChangeStore::markReceived(const States& taken)
{
    {
        const std::lock_guard<std::mutex> guard(_mutex);
        // Called for its check alone: it throws on an unknown controller before anything is
        // stored.
        knownControllers(taken.keys());
        store(taken);
    }
    notifyChanged();
}

// Expects _mutex to be held by the caller. Replaces the records of the given items and leaves
// those of all other items as they are.
void PendingChangeStore::store(const States& received)
{
    QSqlDatabase db = _store->connections().database();
    {
        Transaction transaction(_store->transactions());
        // By id: a plan prepared while the table was small would scan it.
        QList<int> replaced;
        QSqlQuery q = SqlRunner::run(db,
                                     QStringLiteral("SELECT id, acu_id, item_type, item_id "
                                                    "FROM e_uploaded_configuration"));
        while (q.next()) {
            const auto own = received.constFind(q.value(1).toInt());
            // An item counts here whether or not it has a state, so the record of a removed one is
            // deleted too.
            if (own != received.constEnd() && own->contains({Kind(q.value(2).toInt()), q.value(3).toInt()}))
                replaced << q.value(0).toInt();
        }
        SqlRunner::forChunks(replaced, [&db](const QVariantList& chunk) {
            SqlRunner::run(db,
                           QStringLiteral("DELETE FROM e_uploaded_configuration WHERE id IN (%1)")
                               .arg(SqlRunner::placeholders(chunk.size())),
                           chunk);
        });
        QSqlQuery insert = SqlRunner::prepare(db,
                                              QStringLiteral("INSERT INTO e_uploaded_configuration (entity_type, "
                                                             "acu_id, item_type, item_id, item_key, state) "
                                                             "VALUES (?, ?, ?, ?, ?, ?)"));
        for (auto acu = received.begin(); acu != received.end(); ++acu) {
            for (auto item = acu->begin(); item != acu->end(); ++item) {
                // Without a state the controller no longer holds the item, so its old record goes
                // and no new one follows.
                if (item.value())
                    SqlRunner::rerun(insert,
                                     {int(EntityType::UploadedConfiguration), acu.key(), int(item.key().type),
                                      item.key().id, item.value()->key, item.value()->encoded});
            }
        }
        transaction.commit();
    }
    // The cache follows from the records just committed: a received item loses its rows unless the
    // store has moved on since. With nothing received the set is empty, and compute then covers
    // every controller.
    QSet<int> acus;
    for (const int id : received.keys())
        acus.insert(id);
    writeCache(compute(acus), false);
}

std::shared_ptr<common::DataSet> PendingChangeStore::controllers() const
{
    static const BulkDataReader::Selection selection{{EntityType::ACU, EntityType::ACUStatus},
                                                     {db::RelationType::ACUCurrentStatusRelation},
                                                     common::EntityQueryMethod::Current};
    return BulkDataReader::read(*_store, selection);
}

bool PendingChangeStore::hasPendingChanges()
{
    // Under the lock: a running refresh has cleared the flag before it
    // wrote the cache, which is read only once it has.
    const std::lock_guard<std::mutex> guard(_mutex);
    // While the cache is current the answer costs one count and no comparison.
    if (_stale)
        refresh();
    // Counts the whole table, so controllers that are being uploaded are included here, though
    // pendingChanges leaves them out.
    return _store->getCount(EntityType::PendingChangeData, common::ConstantPredicate::All,
                            common::EntityQueryMethod::Current)
        > 0;
}

} // namespace sarvik::backend
