// What the multicard page's save puts into its data set: thirteen exports in
// their order, three portions each; the configurations made for locations
// only looked at left out; and the door managers' links.
#include "accesscontrol/MulticardChangeSet.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorFirstCardUsersRelation.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardConfigReaderRelation.h"
#include "sarvik/db/MulticardConfigRulesRelation.h"
#include "sarvik/db/MulticardConfigZoneRelation.h"
#include "sarvik/db/MulticardExceptionGroupRulesRelation.h"
#include "sarvik/db/MulticardExceptionUserRulesRelation.h"
#include "sarvik/db/MulticardGroupRulesRelation.h"
#include "sarvik/db/MulticardGroupUser.h"
#include "sarvik/db/MulticardMandatoryUserRulesRelation.h"
#include "sarvik/db/MulticardRuleExceptionGroup.h"
#include "sarvik/db/MulticardRuleExceptionUser.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"
#include "sarvik/db/MulticardRuleMandatoryUser.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using common::DataSet;

namespace {

// Six kinds come first, then seven links. The sequence itself is under test:
// client::multicardExports() is compared with this list position by position, so a name moved on
// one side alone fails the test.
const QStringList& exportOrder()
{
    static const QStringList names{db::MulticardConfig::typeName,
                                   db::MulticardRuleExceptionGroup::typeName,
                                   db::MulticardRuleExceptionUser::typeName,
                                   db::MulticardRuleGroupMinimum::typeName,
                                   db::MulticardRuleMandatoryUser::typeName,
                                   db::MulticardGroupUser::typeName,
                                   db::MulticardConfigReaderRelation::typeName,
                                   db::MulticardConfigZoneRelation::typeName,
                                   db::MulticardConfigRulesRelation::typeName,
                                   db::MulticardExceptionGroupRulesRelation::typeName,
                                   db::MulticardExceptionUserRulesRelation::typeName,
                                   db::MulticardGroupRulesRelation::typeName,
                                   db::MulticardMandatoryUserRulesRelation::typeName};
    return names;
}

// The manager handed to the constructor is the other side that changes are measured against. The
// links are not recorded here: a test calls snapshotRelations() itself once it has linked what
// should count as already stored.
std::shared_ptr<EntityManager> managerWithSnapshot()
{
    // As a page's working manager: what it creates is its own.
    auto manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    manager->setAsOwnerOfEntities(true);
    return manager;
}

// Imitates an entity loaded from the database: it has a fixed id that the expected link texts can
// name, and its dirty mark is cleared so that building it does not look like an edit.
template <typename T>
std::shared_ptr<T> stored(const std::shared_ptr<EntityManager>& manager, int id)
{
    auto entity = std::make_shared<T>(true, manager, id);
    entity->clearDirty();
    manager->add(int(T::type), entity);
    return entity;
}

// Entity and link portions go into one sorted list, so a comparison covers both maps and does not
// depend on their order. A portion added without content still has its key and is counted.
QStringList keysOf(const DataSet& set)
{
    QStringList keys = set.getTaggedEntities().keys() + set.getTaggedRelations().keys();
    keys.sort();
    return keys;
}

// Sorted like keysOf(), because the two lists are compared element by element.
QStringList portionKeys(const QString& typeName)
{
    QStringList keys{DataSet::deletedTag + typeName, DataSet::createdTag + typeName, DataSet::updatedTag + typeName};
    keys.sort();
    return keys;
}

// Writes each link as "first>second", so a link stored the wrong way round shows up: door 3 with
// user 12 gives "3>12", not "12>3". A missing portion and an empty one both give an empty list;
// the key checks tell them apart.
QStringList records(const DataSet& set, const QString& tag, const QString& typeName)
{
    QStringList texts;
    for (const auto& record : set.getTaggedRelations().value(tag + typeName))
        texts << QStringLiteral("%1>%2").arg(record.firstId).arg(record.secondId);
    texts.sort();
    return texts;
}

} // namespace

class tst_MulticardChangeSet : public QObject
{
    Q_OBJECT

private slots:
    void exportsRunInTheSavesOrderEachAddingItsThreePortions();
    void aRuleLinkCarriesTheRuleFirst();
    void configurationsOnlyLookedAtAreLeftOut();
    void theTypedQueryLeavesOutOtherClasses();
    void nothingIsAddedWithoutASnapshot();
    void managersAreLinkedDoorFirst();
};

void tst_MulticardChangeSet::exportsRunInTheSavesOrderEachAddingItsThreePortions()
{
    QStringList order;
    for (const auto& each : client::multicardExports()) {
        order << each.typeName;
        // A new manager and set for each export, so the keys found afterwards can come from that
        // export alone.
        auto manager = managerWithSnapshot();
        manager->snapshotRelations();
        auto alone = manager->getDataSetForPersist();
        each.add(*manager, alone);
        QCOMPARE(keysOf(*alone), portionKeys(each.typeName));
    }
    QCOMPARE(order, exportOrder());

    auto manager = managerWithSnapshot();
    manager->snapshotRelations();
    auto set = manager->getDataSetForPersist();
    client::addMulticardChanges(*manager, set);
    // Thirteen exports times three portions. Nothing was changed in this manager, so the count
    // also shows that portions without content are written.
    QCOMPARE(keysOf(*set).size(), 39);
}

void tst_MulticardChangeSet::aRuleLinkCarriesTheRuleFirst()
{
    auto manager = managerWithSnapshot();
    const auto config = stored<db::MulticardConfig>(manager, 5);
    const auto reader = stored<db::Reader>(manager, 6);
    manager->linkRelation(db::MulticardConfigReaderRelation::ReaderHandle, config, reader,
                          std::make_shared<db::MulticardConfigReaderRelation>());
    // Taken after the reader link and before the rule exists: the link becomes part of the
    // baseline, while the rule and its link to the configuration count as new.
    manager->snapshotRelations();
    auto rule = std::static_pointer_cast<db::MulticardRuleGroupMinimum>(
        manager->create(db::EntityType::MulticardRuleGroupMinimum));
    // No linkRelation() call is made for the rule; setting its configuration has to be enough to
    // produce the link checked below.
    rule->setConfig(config);
    auto set = manager->getDataSetForPersist();
    client::addMulticardChanges(*manager, set);

    QCOMPARE(set->getTaggedEntities().value(DataSet::createdTag + db::MulticardRuleGroupMinimum::typeName).size(), 1);
    const QString ruleId = QString::number(rule->getId());
    // The rule's id is given by create() and is not known beforehand, so the text is built from
    // it. With id n the record must read "n>5", 5 being the configuration.
    QCOMPARE(records(*set, DataSet::createdTag, db::MulticardConfigRulesRelation::typeName), {ruleId + ">5"});
    // The stored reader link is unchanged, and no other kind carries the rule.
    QVERIFY(records(*set, DataSet::createdTag, db::MulticardConfigReaderRelation::typeName).isEmpty());
    QVERIFY(records(*set, DataSet::createdTag, db::MulticardGroupRulesRelation::typeName).isEmpty());
}

void tst_MulticardChangeSet::configurationsOnlyLookedAtAreLeftOut()
{
    auto manager = managerWithSnapshot();
    const auto shown = stored<db::Reader>(manager, 6);
    const auto visited = stored<db::Reader>(manager, 7);
    manager->snapshotRelations();
    // Both configurations are created after the snapshot and would therefore both be written as
    // new. They differ in that the second gets a reader but no rule.
    auto kept = std::static_pointer_cast<db::MulticardConfig>(manager->create(db::EntityType::MulticardConfig));
    kept->setReader(shown);
    auto rule = std::static_pointer_cast<db::MulticardRuleGroupMinimum>(
        manager->create(db::EntityType::MulticardRuleGroupMinimum));
    rule->setConfig(kept);
    auto dropped = std::static_pointer_cast<db::MulticardConfig>(manager->create(db::EntityType::MulticardConfig));
    dropped->setReader(visited);

    auto set = manager->getDataSetForPersist();
    client::addMulticardChanges(*manager, set);
    // Works on the finished set, so it has to follow addMulticardChanges(); before that call there
    // would be no portion to take the configuration from.
    client::leaveOutConfigs(*set, {dropped});

    const auto created = set->getTaggedEntities().value(DataSet::createdTag + db::MulticardConfig::typeName);
    QCOMPARE(created, DataSet::EntitySet({kept}));
    // The link of the dropped configuration to reader 7 must go together with it; otherwise the
    // set would hold a link to a configuration that it does not create.
    QCOMPARE(records(*set, DataSet::createdTag, db::MulticardConfigReaderRelation::typeName),
             {QStringLiteral("%1>6").arg(kept->getId())});
    QCOMPARE(records(*set, DataSet::createdTag, db::MulticardConfigRulesRelation::typeName).size(), 1);
    // Still in the manager, for the next save or the failed one's retry.
    QVERIFY(manager->findEntity(int(db::EntityType::MulticardConfig), dropped->getId()));
}

void tst_MulticardChangeSet::theTypedQueryLeavesOutOtherClasses()
{
    auto manager = managerWithSnapshot();
    QVERIFY(client::multicardConfigs(*manager).isEmpty());
    const auto config = stored<db::MulticardConfig>(manager, 5);
    // Filed under the configurations' type by mistake.
    manager->add(int(db::EntityType::MulticardConfig), std::make_shared<db::Reader>(true, manager, 9));
    // The manager now has two entries under the configurations' type, 5 and the reader 9. One must
    // come back, so the query has to look at the class of an entry and not just at the type it was
    // filed under.
    const auto configs = client::multicardConfigs(*manager);
    QCOMPARE(configs.size(), 1);
    QCOMPARE(configs.first(), config);
}

void tst_MulticardChangeSet::nothingIsAddedWithoutASnapshot()
{
    // Built without another manager, unlike managerWithSnapshot(), so there is nothing to compare
    // with.
    EntityManager manager;
    auto set = std::make_shared<DataSet>();
    try {
        client::addMulticardChanges(manager, set);
        QFAIL("worked without a snapshot");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("There is no other EntityManager!"));
    }
    // The exception must come before the first key is written, so the caller's set is not left
    // half filled.
    QVERIFY(keysOf(*set).isEmpty());
}

void tst_MulticardChangeSet::managersAreLinkedDoorFirst()
{
    auto manager = managerWithSnapshot();
    const auto door = stored<db::Door>(manager, 3);
    const auto leaving = stored<db::User>(manager, 11);
    const auto coming = stored<db::User>(manager, 12);
    door->addFirstCardUser(leaving);
    manager->snapshotRelations();
    // The link object is needed to take the user out again, so it is fetched while the leaving
    // user is still attached.
    const auto link = door->getFirstCardUsers<1>().first().second;
    door->removeFirstCardUser(leaving, link);
    door->addFirstCardUser(coming);

    auto set = manager->getDataSetForPersist();
    // Called directly because the door's link is not one of the thirteen exports that
    // addMulticardChanges() runs.
    manager->addRelationChangesToDataSet<db::DoorFirstCardUsersRelation>(set);
    QCOMPARE(keysOf(*set), portionKeys(db::DoorFirstCardUsersRelation::typeName));
    const QString name = db::DoorFirstCardUsersRelation::typeName;
    QCOMPARE(records(*set, DataSet::createdTag, name), {QStringLiteral("3>12")});
    QCOMPARE(records(*set, DataSet::deletedTag, name), {QStringLiteral("3>11")});
    // Exchanging a manager gives one ended link and one new one, 3>11 and 3>12; it must not appear
    // as an update of the old link.
    QVERIFY(records(*set, DataSet::updatedTag, name).isEmpty());
}

QTEST_MAIN(tst_MulticardChangeSet)
#include "tst_MulticardChangeSet.moc"
