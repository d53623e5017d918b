// The anti-passback tab's change set over a working manager and its
// snapshot: its ten portions in their order, the ends of each link, nothing
// added without a snapshot, and the areas query that leaves out what is not
// an area.
#include "accesscontrol/AntiPassbackChanges.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelation.h"
#include "sarvik/db/ACUAntiPassbackAreaRelation.h"
#include "sarvik/db/ACUAntiPassbackConfigRelation.h"
#include "sarvik/db/APBExceptionGroupRulesRelation.h"
#include "sarvik/db/APBExceptionUserRulesRelation.h"
#include "sarvik/db/APBRuleExceptionGroup.h"
#include "sarvik/db/APBRuleExceptionUser.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/AntiPassbackAreaRulesRelation.h"
#include "sarvik/db/AntiPassbackConfig.h"
#include "sarvik/db/Reader.h"

#include <QtTest>

using namespace sarvik;
using client::AntiPassbackChanges;
using client::EntityManager;
using common::DataSet;

namespace {

using Direction = db::ACUAntiPassbackAreaReadersRelationDirection;

// Files an entity in the manager as if it had been loaded: it has a fixed id and its dirty mark is
// cleared, so a later gather reports what the case itself changes and not the seeding. Ids given
// here must be above zero, because recordsOf and idsOf show anything else as new.
template <typename T>
std::shared_ptr<T> stored(const std::shared_ptr<EntityManager>& manager, int id)
{
    auto entity = std::make_shared<T>(true, manager, id);
    entity->clearDirty();
    manager->add(int(T::type), entity);
    return entity;
}

// Turns the link records filed under tag + typeName into text, first end before second: firstId 20
// and secondId 11 give "20>11", and an end without a stored id reads "new". The list is sorted, so
// the order of the records does not matter, and an absent key gives an empty list.
QStringList recordsOf(const DataSet& set, const QString& tag, const QString& typeName)
{
    QStringList texts;
    for (const auto& record : set.getTaggedRelations().value(tag + typeName)) {
        const auto id = [](int value) { return value > 0 ? QString::number(value) : QStringLiteral("new"); };
        texts << id(record.firstId) + '>' + id(record.secondId);
    }
    texts.sort();
    return texts;
}

// The same for entities, with 0 standing for one not stored yet. Two new entities give two zeros,
// so a comparison checks their number as well as their ids.
QList<int> idsOf(const DataSet& set, const QString& tag, const QString& typeName)
{
    QList<int> ids;
    for (const auto& entity : set.getTaggedEntities().value(tag + typeName))
        ids << (entity->getId() > 0 ? entity->getId() : 0);
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class tst_AntiPassbackChanges : public QObject
{
    Q_OBJECT

private slots:
    void portionsComeInTheSaveOrder();
    void everyPortionIsAddedUnderItsThreeTags();
    void eachLinkNamesItsEndsInTheirOrder();
    void nothingIsAddedWithoutASnapshot();
    void theAreasQueryLeavesOutOtherClasses();
};

// The list is written out and compared element by element, so moving a portion fails the case as
// surely as dropping one. The four entity types come before the six types that link them.
void tst_AntiPassbackChanges::portionsComeInTheSaveOrder()
{
    const QStringList expected{db::AntiPassbackConfig::typeName,
                               db::AntiPassbackAreaACU::typeName,
                               db::APBRuleExceptionGroup::typeName,
                               db::APBRuleExceptionUser::typeName,
                               db::ACUAntiPassbackConfigRelation::typeName,
                               db::ACUAntiPassbackAreaReadersRelation::typeName,
                               db::ACUAntiPassbackAreaRelation::typeName,
                               db::AntiPassbackAreaRulesRelation::typeName,
                               db::APBExceptionGroupRulesRelation::typeName,
                               db::APBExceptionUserRulesRelation::typeName};
    QCOMPARE(AntiPassbackChanges::portionOrder(), expected);
}

void tst_AntiPassbackChanges::everyPortionIsAddedUnderItsThreeTags()
{
    auto manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    // The snapshot is taken of an empty manager, so no portion has anything in it. The keys must
    // appear all the same.
    manager->snapshotRelations();
    const auto set = AntiPassbackChanges::gather(*manager);
    QStringList expected;
    for (const QString& name : AntiPassbackChanges::portionOrder())
        expected << DataSet::deletedTag + name << DataSet::createdTag + name << DataSet::updatedTag + name;
    // Entities and links lie in two separate maps, so their keys are joined before the comparison.
    // Ten portions under three tags make the 30 keys; a name filed in both maps would raise that
    // number.
    QStringList keys = set->getTaggedEntities().keys() + set->getTaggedRelations().keys();
    keys.sort();
    expected.sort();
    QCOMPARE(keys.size(), 30);
    QCOMPARE(keys, expected);
}

void tst_AntiPassbackChanges::eachLinkNamesItsEndsInTheirOrder()
{
    auto manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    // As a tab's working store: the entities reach their links through it.
    manager->setAsOwnerOfEntities(true);
    const auto acu = stored<db::ACU>(manager, 1);
    const auto in = stored<db::Reader>(manager, 10);
    const auto out = stored<db::Reader>(manager, 11);
    const auto group = stored<db::AccessGroup>(manager, 40);
    const auto config = stored<db::AntiPassbackConfig>(manager, 30);
    const auto area = stored<db::AntiPassbackAreaACU>(manager, 20);
    config->setAcu(acu, std::make_shared<db::ACUAntiPassbackConfigRelation>());
    area->setAcu(acu, std::make_shared<db::ACUAntiPassbackAreaRelation>(1));
    area->addReader(in, std::make_shared<db::ACUAntiPassbackAreaReadersRelation>(Direction::In));
    // The links made so far become the baseline. That is why the link from area 20 to reader 10 is
    // missing from the created records below, while the one to reader 11, added afterwards, is
    // there.
    manager->snapshotRelations();
    // Any dirty mark left by making the links is cleared, so that the area counts as updated
    // through the edits below and not through the seeding.
    area->clearDirty();
    config->clearDirty();

    // The configuration goes, the area gains an "out" reader and a group
    // exception, and a second area comes with the controller.
    config->remove();
    area->addReader(out, std::make_shared<db::ACUAntiPassbackAreaReadersRelation>(Direction::Out));
    // Changes the area itself and not just its links, so 20 is due in the updated portion.
    area->setIsDisabled(true);
    auto rule =
        std::static_pointer_cast<db::APBRuleExceptionGroup>(manager->create(db::EntityType::APBRuleExceptionGroup));
    rule->setGroup(group);
    rule->setApbArea(area);
    auto second =
        std::static_pointer_cast<db::AntiPassbackAreaACU>(manager->create(db::EntityType::AntiPassbackAreaACU));
    // The second area has no stored id yet: it shows as 0 among the created areas, and its link
    // reads "1>new", with the controller first.
    second->setOrReplaceAcu(acu, std::make_shared<db::ACUAntiPassbackAreaRelation>(2));

    const auto set = AntiPassbackChanges::gather(*manager);
    QCOMPARE(idsOf(*set, DataSet::deletedTag, db::AntiPassbackConfig::typeName), QList<int>{30});
    QCOMPARE(idsOf(*set, DataSet::createdTag, db::AntiPassbackAreaACU::typeName), QList<int>{0});
    QCOMPARE(idsOf(*set, DataSet::updatedTag, db::AntiPassbackAreaACU::typeName), QList<int>{20});
    QCOMPARE(idsOf(*set, DataSet::createdTag, db::APBRuleExceptionGroup::typeName), QList<int>{0});
    struct Expected
    {
        QString tag;
        QString typeName;
        QStringList records;
    };
    // Each link type has its own order of ends: area before reader, controller before area, rule
    // before area, and rule before group. The two empty rows cover a type for which nothing was
    // made and a deletion that did not take place.
    const QList<Expected> table{
        {DataSet::createdTag, db::ACUAntiPassbackAreaReadersRelation::typeName, {"20>11"}},
        {DataSet::createdTag, db::ACUAntiPassbackAreaRelation::typeName, {"1>new"}},
        {DataSet::createdTag, db::AntiPassbackAreaRulesRelation::typeName, {"new>20"}},
        {DataSet::createdTag, db::APBExceptionGroupRulesRelation::typeName, {"new>40"}},
        {DataSet::createdTag, db::APBExceptionUserRulesRelation::typeName, {}},
        {DataSet::deletedTag, db::ACUAntiPassbackAreaReadersRelation::typeName, {}},
    };
    for (const Expected& row : table)
        QCOMPARE(recordsOf(*set, row.tag, row.typeName), row.records);
}

void tst_AntiPassbackChanges::nothingIsAddedWithoutASnapshot()
{
    EntityManager manager;
    try {
        AntiPassbackChanges::gather(manager);
        // Reached only if gather returns normally; without it the case would pass when no
        // exception comes.
        QFAIL("worked without a snapshot");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("There is no other EntityManager!"));
    }
}

void tst_AntiPassbackChanges::theAreasQueryLeavesOutOtherClasses()
{
    auto manager = std::make_shared<EntityManager>();
    QVERIFY(AntiPassbackChanges::areas(*manager).isEmpty());
    const auto area = stored<db::AntiPassbackAreaACU>(manager, 20);
    // Filed under the area type by mistake; a blind cast would hand it out as an area.
    manager->add(int(db::EntityType::AntiPassbackAreaACU), std::make_shared<db::Reader>(true, nullptr, 21));
    const auto areas = AntiPassbackChanges::areas(*manager);
    // Two entities are filed under the area type, 20 and 21, and one comes back. The size is
    // checked first, so first() is not reached on an empty list.
    QCOMPARE(areas.size(), 1);
    QCOMPARE(areas.first(), area);
}

// Runs with a core application and no GUI, so a case added here cannot create widgets.
QTEST_GUILESS_MAIN(tst_AntiPassbackChanges)
#include "tst_AntiPassbackChanges.moc"
