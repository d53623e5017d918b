/*
 * Reads, saves and checks the anti-passback records kept in the entity store. A save has a fixed
 * order: the kinds and names in the set are checked, a transaction opens, the lock is taken, the
 * affected controllers are tested for write locks, the set is written, and then the stored result
 * is checked. The checks after the write look at current records instead of the set, so they also
 * find conflicts with records the set does not contain. A failed check refuses the save before the
 * commit is reached. Between calls the object keeps just the store and the caller's identity.
 */
#include "sarvik/backend/access/private/AntiPassbackStore.h"

#include "sarvik/backend/records/AdvancedControlChecks.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/users/UsersPageStore.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelation.h"
#include "sarvik/db/ACUAntiPassbackAreaRelation.h"
#include "sarvik/db/AntiPassbackAreaACU.h"

namespace sarvik::backend {

using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;

namespace {

// Built once, on the first call, and then shared. AntiPassbackAreaRulesRelation is not in the
// list: read() adds its links separately, limited to the exception rules and areas of this page.
const BulkDataReader::Selection& pageData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::ACU, EntityType::Reader, EntityType::Door, EntityType::AntiPassbackConfig,
         EntityType::AntiPassbackAreaACU, EntityType::APBRuleExceptionGroup, EntityType::APBRuleExceptionUser,
         EntityType::User, EntityType::AccessGroup},
        {RelationType::ReaderACURelation, RelationType::DoorReaderRelation, RelationType::ACUAntiPassbackConfigRelation,
         RelationType::ACUAntiPassbackAreaReadersRelation, RelationType::ACUAntiPassbackAreaRelation,
         RelationType::APBExceptionGroupRulesRelation, RelationType::APBExceptionUserRulesRelation,
         RelationType::AccessGroupUserRelation},
        EntityQueryMethod::Current};
    return selection;
}

// The exception kinds an area can have. A further kind needs more than an entry here: pageData(),
// the kinds save() accepts, storedRules and requireSoundExceptions() name the kinds themselves.
const QList<EntityType> Rules{EntityType::APBRuleExceptionGroup, EntityType::APBRuleExceptionUser};

// Collects the rules on the first end of a relation, with one lookup per rule kind. Without ids
// the result has the ids as they stand in the set; with the map from persistDataSet it has the
// stored ones.
QSet<int> rulesIn(const DataSet& changes, RelationType relation, const advanced::IdMap& ids = {})
{
    QSet<int> rules;
    for (const auto type : Rules)
        rules += advanced::endsInSet(changes, relation, true, type, ids);
    return rules;
}

} // namespace

AntiPassbackStore::AntiPassbackStore(std::shared_ptr<StoreEntityService> store, common::CallerContext caller,
                                     QString holderName)
    : _store(std::move(store)), _caller(std::move(caller)), _holderName(std::move(holderName))
{
    Q_ASSERT(_store);
}

// Every relation read joins two kinds read in whole: nothing dangles.
std::shared_ptr<DataSet> AntiPassbackStore::read() const
{
    auto data = BulkDataReader::read(*_store, pageData());
    advanced::addLinksBetween(*_store, *data, RelationType::AntiPassbackAreaRulesRelation, Rules,
                              {EntityType::AntiPassbackAreaACU});
    return data;
}

void AntiPassbackStore::save(const std::shared_ptr<DataSet>& changes)
{
    // Has to come first, as the checks below dereference the set.
    if (!changes)
        advanced::refuse(QStringLiteral("No changes were given."));
    // Runs before the transaction and the lock, so a set with other kinds is refused without
    // taking either. The checks after the write cover these kinds only; a kind added here needs a
    // check of its own there.
    requireOnlyKinds(*changes,
                     {EntityType::AntiPassbackConfig, EntityType::AntiPassbackAreaACU,
                      EntityType::APBRuleExceptionGroup, EntityType::APBRuleExceptionUser},
                     {RelationType::ACUAntiPassbackConfigRelation, RelationType::ACUAntiPassbackAreaReadersRelation,
                      RelationType::ACUAntiPassbackAreaRelation, RelationType::AntiPassbackAreaRulesRelation,
                      RelationType::APBExceptionGroupRulesRelation, RelationType::APBExceptionUserRulesRelation},
                     QStringLiteral("Only anti-passback configurations, areas and exceptions can be saved here."));
    for (const auto& area : changes->filterDeleted(EntityType::AntiPassbackAreaACU))
        advanced::requireNameLength(std::static_pointer_cast<db::AntiPassbackAreaACU>(area)->getName());

    Transaction transaction(_store->transactions());
    // Taken before the first read of stored links, so that the lock test, the write and the checks
    // all run under it.
    advanced::lockForSave(*_store);
    // Must precede the write, because controllersOf() reads the stored links as they were. If an
    // area in the set moves from controller 2 to controller 5, both are tested; after the write
    // the link to 2 could no longer be found.
    advanced::requireControllersNotWriteLocked(*_store, _caller, _holderName, controllersOf(*changes));
    // Links in the set may still carry the ids the records had before they were stored. From here
    // on, each lookup in the set passes this map to get ids that can be compared with stored ones.
    const auto ids = _store->persistDataSet(changes);
    // Maps a rule to its areas, read after the write so that the links just saved are in it.
    const auto ruleArea = advanced::currentLinks(*_store, RelationType::AntiPassbackAreaRulesRelation).byFirst;
    // A rule is touched if it is in the set itself or if just one of its links is. A set holding
    // nothing but a new area link for rule 12 still brings rule 12 in.
    const QSet<int> rules = advanced::idsInSet(*changes, Rules, ids)
        + rulesIn(*changes, RelationType::AntiPassbackAreaRulesRelation, ids)
        + rulesIn(*changes, RelationType::APBExceptionGroupRulesRelation, ids)
        + rulesIn(*changes, RelationType::APBExceptionUserRulesRelation, ids);
    // A rule deleted by the set is no longer current, and the intersection below leaves it out.
    // Without that it would be refused for having no area.
    const QSet<int> storedRules = advanced::currentIds(*_store, EntityType::APBRuleExceptionGroup)
        + advanced::currentIds(*_store, EntityType::APBRuleExceptionUser);
    for (const int rule : rules& storedRules) {
        // Refuses both no area and several: an unlinked rule gives size 0, one linked to areas 3
        // and 4 gives size 2.
        if (advanced::valuesOf(ruleArea, {rule}).size() != 1)
            advanced::refuse(QStringLiteral("An exception must belong to one anti-passback area."));
    }
    // An area is checked when it, its reader, controller or rule links, or one of its rules is
    // touched. The last term matters when the set only changes whom an exception names: the area
    // is then found through the rule, and its exceptions are checked with it.
    requireSoundAreas(advanced::idsInSet(*changes, {EntityType::AntiPassbackAreaACU}, ids)
                      + advanced::endsInSet(*changes, RelationType::ACUAntiPassbackAreaReadersRelation, true,
                                            EntityType::AntiPassbackAreaACU, ids)
                      + advanced::endsInSet(*changes, RelationType::ACUAntiPassbackAreaRelation, false,
                                            EntityType::AntiPassbackAreaACU, ids)
                      + advanced::endsInSet(*changes, RelationType::AntiPassbackAreaRulesRelation, false,
                                            EntityType::AntiPassbackAreaACU, ids)
                      + advanced::valuesOf(ruleArea, rules));
    // A configuration can be touched through its controller link alone, without being in the set
    // itself.
    requireSoundConfigurations(advanced::idsInSet(*changes, {EntityType::AntiPassbackConfig}, ids)
                               + advanced::endsInSet(*changes, RelationType::ACUAntiPassbackConfigRelation, false,
                                                     EntityType::AntiPassbackConfig, ids));
    transaction.commit();
}

void AntiPassbackStore::activateAll(bool activate)
{
    advanced::setAllDisabled<db::AntiPassbackAreaACU>(*_store, activate);
}

// Uses the same lock and transaction as a save, and hands over the ids of the current users only.
void AntiPassbackStore::resetLocations()
{
    Transaction transaction(_store->transactions());
    advanced::lockForSave(*_store);
    UsersPageStore::resetLocations(*_store, advanced::currentIds(*_store, EntityType::User).values());
    transaction.commit();
}

// The controllers the set's areas and configurations belong to now, and those they are given.
QSet<int> AntiPassbackStore::controllersOf(const DataSet& changes) const
{
    const auto ruleArea = advanced::currentLinks(*_store, RelationType::AntiPassbackAreaRulesRelation).byFirst;
    // No id map is passed, since nothing has been written yet. A new area has no stored controller
    // link, so it adds nothing to the lookups of current owners below; its controller comes from
    // the link in the set.
    const QSet<int> areas = advanced::idsInSet(changes, {EntityType::AntiPassbackAreaACU})
        + advanced::endsInSet(changes, RelationType::ACUAntiPassbackAreaReadersRelation, true,
                              EntityType::AntiPassbackAreaACU)
        + advanced::endsInSet(changes, RelationType::AntiPassbackAreaRulesRelation, false,
                              EntityType::AntiPassbackAreaACU)
        + advanced::valuesOf(ruleArea, advanced::idsInSet(changes, Rules));
    const QSet<int> configurations = advanced::idsInSet(changes, {EntityType::AntiPassbackConfig});
    return advanced::endsInSet(changes, RelationType::ACUAntiPassbackAreaRelation, true, EntityType::ACU)
        + advanced::endsInSet(changes, RelationType::ACUAntiPassbackConfigRelation, true, EntityType::ACU)
        + advanced::valuesOf(advanced::currentLinks(*_store, RelationType::ACUAntiPassbackAreaRelation).bySecond, areas)
        + advanced::valuesOf(advanced::currentLinks(*_store, RelationType::ACUAntiPassbackConfigRelation).bySecond,
                             configurations);
}

// Expects the set to be written already. The controller is looked up from the configuration, and
// then all current configurations of that controller are counted, so a conflict shows even if the
// other one was not touched.
void AntiPassbackStore::requireSoundConfigurations(const QSet<int>& touched) const
{
    const QSet<int> current = advanced::currentIds(*_store, EntityType::AntiPassbackConfig);
    const auto links = advanced::currentLinks(*_store, RelationType::ACUAntiPassbackConfigRelation);
    for (const int configuration : touched& current) {
        const QSet<int> controllers = advanced::valuesOf(links.bySecond, {configuration});
        if (controllers.size() != 1)
            advanced::refuse(QStringLiteral("An anti-passback configuration must belong to one controller."));
        // With configurations 8 and 9 on controller 5, saving only 9 still gives size 2 and is
        // refused. The intersection with current keeps links to removed configurations from
        // counting.
        if ((advanced::valuesOf(links.byFirst, controllers) & current).size() > 1)
            advanced::refuse(QStringLiteral("A controller has one anti-passback configuration only."));
    }
}

// After the set is written, inside its transaction: the stored state counts.
void AntiPassbackStore::requireSoundAreas(const QSet<int>& touched) const
{
    const QSet<int> current = advanced::currentIds(*_store, EntityType::AntiPassbackAreaACU);
    // Areas the set deleted drop out here, so they need no controller and no readers.
    const QSet<int> areas = touched & current;
    if (areas.isEmpty())
        return;
    // An area with two links keeps only the last pair inserted, which is why linkCount is kept
    // beside it and tested before the pair is used.
    QHash<int, std::pair<int, int>> controllerOf; // area -> (controller, group)
    QHash<int, int> linkCount;
    for (const auto& link :
         _store->getRelationRecords(RelationType::ACUAntiPassbackAreaRelation, EntityQueryMethod::Current)) {
        const auto relation = std::dynamic_pointer_cast<db::ACUAntiPassbackAreaRelation>(link.relation);
        // A link that is not of the expected type gets group 0, which the group check below
        // refuses.
        controllerOf.insert(link.secondId, {link.firstId, relation ? relation->getGroup() : 0});
        ++linkCount[link.secondId];
    }
    QMultiHash<int, std::pair<int, int>> readersOf; // area -> (reader, direction)
    QHash<int, QSet<int>> areasOfReader;
    for (const auto& link :
         _store->getRelationRecords(RelationType::ACUAntiPassbackAreaReadersRelation, EntityQueryMethod::Current)) {
        // Links of areas that are no longer current must not count, or a reader would seem to be
        // taken by an area that is gone.
        if (!current.contains(link.firstId))
            continue;
        const auto relation = std::dynamic_pointer_cast<db::ACUAntiPassbackAreaReadersRelation>(link.relation);
        readersOf.insert(link.firstId, {link.secondId, relation ? int(relation->getDirection()) : 0});
        // Filled for all current areas, not just the touched ones, so a reader already used by an
        // area outside the set is noticed. As the areas form a set, a reader linked twice to the
        // same area counts once.
        areasOfReader[link.secondId] << link.firstId;
    }
    const auto readerControllers = advanced::currentLinks(*_store, RelationType::ReaderACURelation).byFirst;
    for (const int area : areas) {
        // Also covers an area without a link, where the count defaults to 0. Past this test
        // controllerOf has exactly one pair for the area.
        if (linkCount.value(area) != 1)
            advanced::refuse(QStringLiteral("An anti-passback area must belong to one controller."));
        const auto [controller, group] = controllerOf.value(area);
        if (group != 1 && group != 2)
            advanced::refuse(QStringLiteral("An anti-passback area must be in group 1 or 2."));
        bool in = false;
        bool out = false;
        // Entries with equal keys lie next to each other in a QMultiHash, so the walk can stop at
        // the first other key.
        for (auto it = readersOf.find(area); it != readersOf.end() && it.key() == area; ++it) {
            const auto [reader, direction] = it.value();
            if (!advanced::valuesOf(readerControllers, {reader}).contains(controller))
                advanced::refuse(QStringLiteral("The readers of an anti-passback area must belong to its controller."));
            // Reader 7 in areas 3 and 4 gives size 2 and is refused, whichever of the two areas
            // was saved.
            if (areasOfReader.value(reader).size() > 1)
                advanced::refuse(QStringLiteral("A reader can belong to one anti-passback area only."));
            in = in || direction == int(db::ACUAntiPassbackAreaReadersRelationDirection::In);
            out = out || direction == int(db::ACUAntiPassbackAreaReadersRelationDirection::Out);
        }
        // An area without readers never enters the loop, so both flags stay false and it is
        // refused here.
        if (!in || !out)
            advanced::refuse(QStringLiteral("An anti-passback area needs at least one \"in\" and one \"out\" reader."));
    }
    // Runs last, on the areas that passed, and covers all their rules, including those the set did
    // not touch.
    requireSoundExceptions(areas);
}

// Goes from the areas to their rules and then splits these by kind, since each kind names its
// subject through a relation of its own.
void AntiPassbackStore::requireSoundExceptions(const QSet<int>& areas) const
{
    const QSet<int> rules = advanced::valuesOf(
        advanced::currentLinks(*_store, RelationType::AntiPassbackAreaRulesRelation).bySecond, areas);
    const auto check = [&](EntityType rule, RelationType named, EntityType subject, const QString& refusal) {
        const QSet<int> ofType = rules & advanced::currentIds(*_store, rule);
        const auto names = advanced::currentLinks(*_store, named).byFirst;
        const QSet<int> subjects = advanced::currentIds(*_store, subject);
        for (const int id : ofType) {
            const QSet<int> named = advanced::valuesOf(names, {id});
            // The size is tested first, so begin() is not dereferenced on an empty set. A rule
            // linked to a group or user that is no longer current is refused as well.
            if (named.size() != 1 || !subjects.contains(*named.begin()))
                advanced::refuse(refusal);
        }
    };
    check(EntityType::APBRuleExceptionGroup, RelationType::APBExceptionGroupRulesRelation, EntityType::AccessGroup,
          QStringLiteral("An exception must name one existing access group."));
    check(EntityType::APBRuleExceptionUser, RelationType::APBExceptionUserRulesRelation, EntityType::User,
          QStringLiteral("An exception must name one existing user."));
}

} // namespace sarvik::backend
