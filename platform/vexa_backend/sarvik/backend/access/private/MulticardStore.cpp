/*
 * Reads, saves and checks multicard configurations, each tied to a reader or an access zone,
 * together with their rules. Most steps are driven by one table of entity and relation kinds,
 * which is passed to shared helpers that find the touched configurations, their locations and
 * their rules. A save tests the locations for write locks while the old links are still stored,
 * writes the set, and then checks the stored result before the commit. The rules are checked from
 * a callback that receives the rules of a configuration.
 */
#include "sarvik/backend/access/private/MulticardStore.h"

#include "sarvik/backend/records/AdvancedControlChecks.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"

namespace sarvik::backend {

using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;

namespace {

// Built once, on the first call, and then shared. MulticardConfigRulesRelation is listed here, and
// read() additionally asks for its links between the multicard rule kinds and the configurations.
const BulkDataReader::Selection& multicardPageData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::ACU, EntityType::Reader, EntityType::Door, EntityType::AccessZone, EntityType::MulticardConfig,
         EntityType::MulticardRuleExceptionGroup, EntityType::MulticardRuleExceptionUser,
         EntityType::MulticardRuleGroupMinimum, EntityType::MulticardRuleMandatoryUser, EntityType::MulticardGroupUser,
         EntityType::User, EntityType::AccessGroup},
        {RelationType::ReaderACURelation, RelationType::DoorReaderRelation, RelationType::MulticardConfigReaderRelation,
         RelationType::MulticardConfigZoneRelation, RelationType::MulticardConfigRulesRelation,
         RelationType::MulticardExceptionGroupRulesRelation, RelationType::MulticardExceptionUserRulesRelation,
         RelationType::MulticardGroupRulesRelation, RelationType::MulticardMandatoryUserRulesRelation,
         RelationType::AccessGroupUserRelation, RelationType::ZoneDoorRelation},
        EntityQueryMethod::Current};
    return selection;
}

// A new rule kind also needs an entry in RuleSubjects and in multicardPageData(), and a check of
// its own in requireSoundRules().
const QList<EntityType> MulticardRules{EntityType::MulticardRuleExceptionGroup, EntityType::MulticardRuleExceptionUser,
                                       EntityType::MulticardRuleGroupMinimum, EntityType::MulticardRuleMandatoryUser};

// The relations that name a rule's group or user, with the rule kind on their first end.
const QList<std::pair<RelationType, EntityType>> RuleSubjects{
    {RelationType::MulticardExceptionGroupRulesRelation, EntityType::MulticardRuleExceptionGroup},
    {RelationType::MulticardExceptionUserRulesRelation, EntityType::MulticardRuleExceptionUser},
    {RelationType::MulticardGroupRulesRelation, EntityType::MulticardRuleGroupMinimum},
    {RelationType::MulticardMandatoryUserRulesRelation, EntityType::MulticardRuleMandatoryUser}};

// Tells the shared helpers which kinds make up a multicard configuration. Objects at namespace
// scope are initialised from top to bottom within a source file, so the two lists used here must
// stay above it.
const advanced::LocationConfigKinds Kinds{EntityType::MulticardConfig,
                                          RelationType::MulticardConfigReaderRelation,
                                          RelationType::MulticardConfigZoneRelation,
                                          RelationType::MulticardConfigRulesRelation,
                                          MulticardRules,
                                          RuleSubjects};

} // namespace

MulticardStore::MulticardStore(std::shared_ptr<StoreEntityService> store, common::CallerContext caller,
                               QString holderName)
    : _store(std::move(store)), _caller(std::move(caller)), _holderName(std::move(holderName))
{
    Q_ASSERT(_store);
}

// Every relation read joins two kinds read in whole: nothing dangles.
std::shared_ptr<DataSet> MulticardStore::read() const
{
    auto data = BulkDataReader::read(*_store, multicardPageData());
    advanced::addLinksBetween(*_store, *data, RelationType::MulticardConfigRulesRelation, MulticardRules,
                              {EntityType::MulticardConfig});
    return data;
}

void MulticardStore::save(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        advanced::refuse(QStringLiteral("No changes were given."));
    // MulticardGroupUser is accepted on top of the kinds from the table. It is not part of Kinds,
    // so the table does not lead the helpers to it.
    requireOnlyKinds(*changes, advanced::savableEntities(Kinds) << EntityType::MulticardGroupUser,
                     advanced::savableRelations(Kinds),
                     QStringLiteral("Only multicard configurations with their rules can be saved here."));

    Transaction transaction(_store->transactions());
    advanced::lockForSave(*_store);
    // Tests the reader or zone instead of the controller. It must run before the write, and the
    // empty id map fits that: the set still has its own ids, and the stored links still show where
    // a configuration was until now.
    advanced::requireNotWriteLocked(
        *_store, _caller, _holderName,
        advanced::locationsOf(*_store, Kinds, advanced::configurationsOf(*_store, Kinds, *changes, {}), *changes),
        QStringLiteral("The location is being edited by %1."));
    const auto ids = _store->persistDataSet(changes);
    // The same lookup as for the lock test, now with the map from persistDataSet, so that new
    // configurations are found under their stored ids.
    requireSoundConfigurations(advanced::configurationsOf(*_store, Kinds, *changes, ids));
    transaction.commit();
}

void MulticardStore::activateAll(bool activate)
{
    advanced::setAllDisabled<db::MulticardConfig>(*_store, activate);
}

// After the set is written, inside its transaction: the stored state counts.
void MulticardStore::requireSoundConfigurations(const QSet<int>& touched) const
{
    const advanced::LocationRefusals refusals{
        QStringLiteral("A multicard configuration must belong to one reader or access zone."),
        QStringLiteral("A location can have one multicard configuration only.")};
    // The helper checks the locations and hands over the rules. The first argument of the callback
    // is not needed, because the rule checks do not depend on the configuration's id.
    advanced::requireOneLocationEach(*_store, Kinds, touched, refusals,
                                     [this](int, const QSet<int>& rules) { requireSoundRules(rules); });
}

// Checks the rules it is given as one group. usedGroups starts empty on each call, so an access
// group may appear again in the rules of another call.
void MulticardStore::requireSoundRules(const QSet<int>& rules) const
{
    // Keyed by rule kind, then from rule id to the ids of the groups or users it names. It is
    // loaded before the checks, so each of them looks up its subjects without reading the relation
    // again.
    QMap<EntityType, QMultiHash<int, int>> subjectsOf;
    for (const auto& subject : RuleSubjects)
        subjectsOf.insert(subject.second, advanced::currentLinks(*_store, subject.first).byFirst);
    const QSet<int> users = advanced::currentIds(*_store, EntityType::User);
    const QSet<int> groups = advanced::currentIds(*_store, EntityType::AccessGroup);
    QSet<int> usedGroups;
    // For kinds that name exactly one subject. Rules of other kinds and deleted rules drop out
    // through the intersection with the current ids of the kind.
    const auto requireNamed = [&](EntityType rule, const QSet<int>& stored, const QString& refusal) {
        for (const int id : rules& advanced::currentIds(*_store, rule)) {
            const QSet<int> named = advanced::valuesOf(subjectsOf.value(rule), {id});
            // The size test comes first and keeps begin() from being dereferenced on an empty set.
            // A link to a user or group that is no longer current is refused too.
            if (named.size() != 1 || !stored.contains(*named.begin()))
                advanced::refuse(refusal);
            // Only exception groups are remembered; the minimum rules further down are compared
            // with them.
            if (rule == EntityType::MulticardRuleExceptionGroup)
                usedGroups << *named.begin();
        }
    };
    // Has to run before the loop over the minimum rules, which relies on usedGroups already
    // holding the exception groups.
    requireNamed(EntityType::MulticardRuleExceptionGroup, groups,
                 QStringLiteral("An exception must name one existing access group."));
    requireNamed(EntityType::MulticardRuleExceptionUser, users,
                 QStringLiteral("An exception must name one existing user."));
    requireNamed(EntityType::MulticardRuleMandatoryUser, users,
                 QStringLiteral("A mandatory user must be an existing user."));
    // Minimum rules are handled apart from requireNamed because they may name several groups and
    // carry a number that has to be read from the record.
    const QSet<int> groupRules = rules & advanced::currentIds(*_store, EntityType::MulticardRuleGroupMinimum);
    for (const auto& entity :
         _store->getManyById(EntityType::MulticardRuleGroupMinimum, groupRules.values(), EntityQueryMethod::Current)) {
        // A minimum of 0 or less is refused, 1 is the lowest value accepted.
        if (std::static_pointer_cast<db::MulticardRuleGroupMinimum>(entity)->getMinimum() < 1)
            advanced::refuse(QStringLiteral("The minimum of a multicard rule must be at least 1."));
        const QSet<int> members =
            advanced::valuesOf(subjectsOf.value(EntityType::MulticardRuleGroupMinimum), {entity->getId()});
        if (members.isEmpty())
            advanced::refuse(QStringLiteral("At least one group required"));
        // What is left after the subtraction are groups no longer stored. With members 4 and 6 and
        // only 4 current, 6 remains and the rule is refused.
        if (!(members - groups).isEmpty())
            advanced::refuse(QStringLiteral("A multicard rule must name existing access groups."));
        for (const int group : members) {
            // If an exception names group 4 and a minimum rule lists 4 and 6, the rule is refused
            // at 4. Two minimum rules sharing group 6 fail in the same way, as the first one has
            // added it to usedGroups. Within one rule the members form a set, so a group linked
            // twice does not clash with itself.
            if (usedGroups.contains(group))
                advanced::refuse(
                    QStringLiteral("A group can be in one rule or exception of a multicard configuration only."));
            usedGroups << group;
        }
    }
}

} // namespace sarvik::backend
