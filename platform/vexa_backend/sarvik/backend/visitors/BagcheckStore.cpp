#include "sarvik/backend/visitors/BagcheckStore.h"

#include "sarvik/backend/records/AdvancedControlChecks.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/BagcheckRuleCheckGroup.h"

#include <array>

namespace sarvik::backend {

using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;

namespace {

const BulkDataReader::Selection& bagcheckPageSelection()
{
    static const BulkDataReader::Selection selection{
        {EntityType::ACU, EntityType::Reader, EntityType::AccessZone, EntityType::BagcheckConfig,
         EntityType::BagcheckRuleCheckGroup, EntityType::BagcheckRuleExceptionGroup,
         EntityType::BagcheckRuleExceptionUser, EntityType::User, EntityType::AccessGroup},
        {RelationType::ReaderACURelation, RelationType::BagcheckConfigReaderRelation,
         RelationType::BagcheckConfigZoneRelation, RelationType::BagcheckGroupRulesRelation,
         RelationType::BagcheckExceptionGroupRulesRelation, RelationType::BagcheckExceptionUserRulesRelation,
         RelationType::AccessGroupUserRelation},
        EntityQueryMethod::Current};
    return selection;
}

const QList<EntityType> BagcheckRules{EntityType::BagcheckRuleCheckGroup, EntityType::BagcheckRuleExceptionGroup,
                                      EntityType::BagcheckRuleExceptionUser};

// The relations that name a rule's groups or user, with the rule kind on their first end.
const QList<std::pair<RelationType, EntityType>> BagcheckSubjects{
    {RelationType::BagcheckGroupRulesRelation, EntityType::BagcheckRuleCheckGroup},
    {RelationType::BagcheckExceptionGroupRulesRelation, EntityType::BagcheckRuleExceptionGroup},
    {RelationType::BagcheckExceptionUserRulesRelation, EntityType::BagcheckRuleExceptionUser}};

const advanced::LocationConfigKinds Kinds{EntityType::BagcheckConfig,
                                          RelationType::BagcheckConfigReaderRelation,
                                          RelationType::BagcheckConfigZoneRelation,
                                          RelationType::BagcheckConfigRulesRelation,
                                          BagcheckRules,
                                          BagcheckSubjects};

} // namespace

int BagcheckStore::probabilityPermille(int level, int defaultPercent)
{
    // 0.5 %, 1 %, 2 %, 3 %, 5 %, 7 %, 10 %, 15 %, 20 %, 25 %, 33 %, 50 %, 75 %, 100 %.
    static constexpr std::array<int, HighestLevel> steps{5,   10,  20,  30,  50,  70,  100,
                                                         150, 200, 250, 330, 500, 750, 1000};
    if (level <= 0)
        return 0;
    if (level > HighestLevel)
        return defaultPermille(defaultPercent);
    return steps[size_t(level - 1)];
}

int BagcheckStore::defaultPermille(int percent)
{
    return qBound(0, percent, 100) * 10;
}

BagcheckStore::BagcheckStore(std::shared_ptr<StoreEntityService> store, common::CallerContext caller,
                             QString holderName)
    : _store(std::move(store)), _caller(std::move(caller)), _holderName(std::move(holderName))
{
    Q_ASSERT(_store);
}

// Every relation read joins two kinds read in whole: nothing dangles.
std::shared_ptr<DataSet> BagcheckStore::read() const
{
    auto data = BulkDataReader::read(*_store, bagcheckPageSelection());
    advanced::addLinksBetween(*_store, *data, RelationType::BagcheckConfigRulesRelation, BagcheckRules,
                              {EntityType::BagcheckConfig});
    return data;
}

void BagcheckStore::save(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        advanced::refuse(QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, advanced::savableEntities(Kinds) << EntityType::ACU, advanced::savableRelations(Kinds),
                     QStringLiteral("Only bag-check configurations with their rules can be saved here."));

    Transaction transaction(_store->transactions());
    advanced::lockForSave(*_store);
    const QHash<int, int> relays = relayTimesOf(*changes);
    auto locations =
        advanced::locationsOf(*_store, Kinds, advanced::configurationsOf(*_store, Kinds, *changes, {}), *changes);
    for (auto it = relays.begin(); it != relays.end(); ++it)
        locations << common::LockableResource{common::LockableResource::EntityKind, EntityType::ACU, it.key()};
    advanced::requireNotWriteLocked(*_store, _caller, _holderName, locations,
                                    QStringLiteral("The location is being edited by %1."));
    const auto ids = _store->persistDataSet(changes);
    requireSoundConfigurations(advanced::configurationsOf(*_store, Kinds, *changes, ids));
    requireAlertRelays(relays);
    transaction.commit();
}

void BagcheckStore::activateAll(bool activate)
{
    advanced::setAllDisabled<db::BagcheckConfig>(*_store, activate);
}

// After the set is written, inside its transaction: the stored state counts.
void BagcheckStore::requireSoundConfigurations(const QSet<int>& touched) const
{
    const advanced::LocationRefusals refusals{
        QStringLiteral("A bag-check configuration must belong to one reader or access zone."),
        QStringLiteral("A location can have one bag-check configuration only.")};
    advanced::requireOneLocationEach(
        *_store, Kinds, touched, refusals, [this](int configuration, const QSet<int>& rules) {
            const auto entity = _store->getById(EntityType::BagcheckConfig, configuration, EntityQueryMethod::Current);
            const int percent = std::static_pointer_cast<db::BagcheckConfig>(entity)->getDefaultProbablity();
            if (percent < 0 || percent > 100)
                advanced::refuse(QStringLiteral("The default probability must be between 0 and 100 %."));
            requireSoundRules(rules);
        });
}

// The rule view's checks again, with its texts.
void BagcheckStore::requireSoundRules(const QSet<int>& rules) const
{
    QMap<EntityType, QMultiHash<int, int>> subjectsOf;
    for (const auto& subject : BagcheckSubjects)
        subjectsOf.insert(subject.second, advanced::currentLinks(*_store, subject.first).byFirst);
    const QSet<int> groups = advanced::currentIds(*_store, EntityType::AccessGroup);
    QSet<int> checked;
    bool duplicate = false;
    for (const auto& entity :
         _store->getManyById(EntityType::BagcheckRuleCheckGroup,
                             (rules & advanced::currentIds(*_store, EntityType::BagcheckRuleCheckGroup)).values(),
                             EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::BagcheckRuleCheckGroup>(entity)->getProbablity() < 0)
            advanced::refuse(QStringLiteral("The probability of a bag-check rule must not be negative."));
        const auto members = subjectsOf.value(EntityType::BagcheckRuleCheckGroup).values(entity->getId());
        if (members.isEmpty())
            advanced::refuse(QStringLiteral("At least one group required"));
        for (const int group : members) {
            if (!groups.contains(group))
                advanced::refuse(QStringLiteral("A bag-check rule must name existing access groups."));
            duplicate = duplicate || checked.contains(group);
            checked << group;
        }
    }
    if (duplicate)
        advanced::refuse(QStringLiteral("More than one rule is applied to at least one group!"));
    const auto requireNamed = [&](EntityType rule, const QSet<int>& stored, const QString& refusal) {
        QSet<int> named;
        for (const int id : rules& advanced::currentIds(*_store, rule)) {
            const QSet<int> one = advanced::valuesOf(subjectsOf.value(rule), {id});
            if (one.size() != 1 || !stored.contains(*one.begin()))
                advanced::refuse(refusal);
            named += one;
        }
        return named;
    };
    if (requireNamed(EntityType::BagcheckRuleExceptionGroup, groups,
                     QStringLiteral("An exception must name one existing access group."))
            .intersects(checked))
        advanced::refuse(QStringLiteral("A group with an applied rule can not be selected as exception!"));
    requireNamed(EntityType::BagcheckRuleExceptionUser, advanced::currentIds(*_store, EntityType::User),
                 QStringLiteral("An exception must name one existing user."));
}

// Against the stored controller, before the set is written: only what the
// update writes counts (its dirty fields, or all of them).
QHash<int, int> BagcheckStore::relayTimesOf(const DataSet& changes) const
{
    const QString refusal = QStringLiteral("Only the time of a controller's AUX relay can be changed here.");
    // A relay's setting: its function and parameter below bit 16, its time above.
    constexpr int settingBits = 0xFFFF;
    const QMap<int, int> relayOfSlot{
        {db::ACU::AuxRelay1Config.getIndex(), int(db::BagcheckConfigAuxAlertMode::Relay1)},
        {db::ACU::AuxRelay2Config.getIndex(), int(db::BagcheckConfigAuxAlertMode::Relay2)}};
    const auto sent = changes.getEntities().value(EntityType::ACU);
    if (sent.size() != changes.filterDeleted(EntityType::ACU).size())
        advanced::refuse(refusal);
    QHash<int, int> relaysOf;
    for (const auto& acu : sent) {
        const auto held = acu->isPersistent() && acu->getId() > 0
            ? _store->getById(EntityType::ACU, acu->getId(), EntityQueryMethod::Current)
            : nullptr;
        if (!held)
            advanced::refuse(refusal);
        const bool all = !acu->hasDirtyFields();
        int& relays = relaysOf[acu->getId()];
        for (int slot = 0; slot < acu->fieldCount(); ++slot) {
            if (!all && !acu->isFieldDirty(slot))
                continue;
            const QVariant& value = acu->fieldValueAt(slot);
            const QVariant& before = held->fieldValueAt(slot);
            const int relay = relayOfSlot.value(slot);
            if (relay && ((value.toInt() ^ before.toInt()) & settingBits) == 0)
                relays |= value.toInt() != before.toInt() ? relay : 0;
            else if (!db::EntityFieldStore::variantsEqual(value, before))
                advanced::refuse(refusal);
        }
    }
    return relaysOf;
}

// After the set is written: a changed time must be that of a relay some
// configuration of the controller's readers signals on.
void BagcheckStore::requireAlertRelays(const QHash<int, int>& relaysOf) const
{
    const auto readersOf = advanced::currentLinks(*_store, RelationType::ReaderACURelation).bySecond;
    const auto configurationsOf = advanced::currentLinks(*_store, RelationType::BagcheckConfigReaderRelation).bySecond;
    const QSet<int> current = advanced::currentIds(*_store, EntityType::BagcheckConfig);
    for (auto it = relaysOf.begin(); it != relaysOf.end(); ++it) {
        if (!it.value())
            continue;
        const QSet<int> configurations =
            advanced::valuesOf(configurationsOf, advanced::valuesOf(readersOf, {it.key()})) & current;
        int alert = 0;
        for (const auto& entity :
             _store->getManyById(EntityType::BagcheckConfig, configurations.values(), EntityQueryMethod::Current))
            alert |= int(std::static_pointer_cast<db::BagcheckConfig>(entity)->getAuxAlertMode());
        if (it.value() & ~alert)
            advanced::refuse(
                QStringLiteral("Only the time of an AUX relay that signals a bag check at the controller can be "
                               "changed here."));
    }
}

} // namespace sarvik::backend
