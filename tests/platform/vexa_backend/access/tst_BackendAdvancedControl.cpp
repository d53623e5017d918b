// The interlock, anti-passback and multicard pages' service: what each page
// loads, its saves checked again and refused whole, the bulk switches, the
// location reset, the controllers' edit locks and the pages' privileges;
// and the managers-only save of the first-card users dialog.
#include "BackendFixture.h"
#include "StoreSeeding.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/IAdvancedControlAPIServiceAuthorizator.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelation.h"
#include "sarvik/db/ACUAntiPassbackAreaRelation.h"
#include "sarvik/db/ACUAntiPassbackConfigRelation.h"
#include "sarvik/db/ACUInterlockConfigRelation.h"
#include "sarvik/db/APBExceptionGroupRulesRelation.h"
#include "sarvik/db/APBExceptionUserRulesRelation.h"
#include "sarvik/db/APBRuleExceptionGroup.h"
#include "sarvik/db/APBRuleExceptionUser.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/AntiPassbackAreaRulesRelation.h"
#include "sarvik/db/AntiPassbackConfig.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorFirstCardUsersRelation.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorProfileDoorTimelineRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/InterlockConfigDoorsRelation.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardConfigReaderRelation.h"
#include "sarvik/db/MulticardConfigRulesRelation.h"
#include "sarvik/db/MulticardGroupRulesRelation.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserLastLocation.h"
#include "sarvik/db/UserLastLocationRelation.h"

#include <QtTest>

#include <mutex>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;
using Direction = db::ACUAntiPassbackAreaReadersRelationDirection;

namespace {

// Shared by the two cases that log in a second operator. Each creates its "clerk" on the backend
// init() has just started, so the accounts do not meet.
const QString ClerkPassword = QStringLiteral("Clerk-Secret-1");

using fixtures::fresh;

using fixtures::link;

} // namespace

// Qt Test calls init() and cleanup() around each case and around each row of a data-driven case,
// so records saved by one do not reach the next. A case builds a DataSet with one of the area or
// rule helpers, sends it through save(), and then checks the result by loading the page through
// the service or by asking the store directly. The helpers do not validate anything, which lets
// the hostile rows use them to build sets the service has to refuse.
class tst_BackendAdvancedControl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void anInterlockAreaGoesRoundTrip();
    void anAntiPassbackAreaGoesRoundTrip();
    void aMulticardRuleGoesRoundTrip();
    void hostileSetsAreRefusedWhole_data();
    void hostileSetsAreRefusedWhole();
    void aControllerAnotherOperatorEditsIsRefused();
    void theTabsHearOfWhatWasSaved();
    void managersAloneAreSaved();
    void theLevelsOfThePages_data();
    void theLevelsOfThePages();

private:
    // Dereferences the fixture, so it can be used from the moment init() has started the backend
    // until cleanup() destroys it.
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IAdvancedControlAPIService& service() const
    {
        return *fixture->runtime().get<common::IAdvancedControlAPIService>();
    }
    // Asks the store and not the service, so a refused save can be shown to have left nothing
    // behind, whatever the pages would load.
    int count(EntityType type) const
    {
        return store().getCount(type, common::ConstantPredicate::All, EntityQueryMethod::Current);
    }
    // An area of the doors on the controller, as the interlock tab sends it.
    std::shared_ptr<DataSet> interlockArea(const QString& name, int acu, const QList<int>& doors) const;
    // An area of the readers (reader -> direction) on the controller in the group.
    std::shared_ptr<DataSet> antiPassbackArea(const QString& name, int acu, const QMap<int, Direction>& readers,
                                              int group = 1) const;
    // A configuration on the reader with one group rule per entry (minimum, groups).
    std::shared_ptr<DataSet> multicardRules(int reader, const QList<std::pair<int, QList<int>>>& rules) const;
    // Takes the page by key: "interlock" and "anti-passback" are matched, and any other text goes
    // to the multicard page. A misspelt key therefore ends in the wrong save and not in an error.
    void save(const QString& page, const std::shared_ptr<DataSet>& changes) const;

    // Owned here and replaced for each case; the ids below belong to the backend it holds.
    std::unique_ptr<BackendFixture> fixture;
    // The cases work with plain ids, copied at the end of init(), because the entities themselves
    // are local to that method.
    int acuA = 0;
    int acuB = 0;
    QList<int> readersA; // four readers on A, one door each
    int readerB = 0;
    QList<int> doorsA;
    int doorB = 0;
    int keptOpen = 0; // a door profile keeping doors open
    int managedOnly = 0; // a door profile for managers only
    int groupA = 0;
    int groupB = 0;
    int user = 0;
};

// Builds the common ground of the cases: two controllers, five readers with a door each, two door
// profiles, two access groups and one user. Everything is gathered in one set and persisted in one
// call.
void tst_BackendAdvancedControl::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto set = std::make_shared<DataSet>();
    // The set is captured by reference, so each call adds its controller to the same set that is
    // persisted at the end.
    const auto controller = [&](const QString& name) {
        auto acu = fresh<db::ACU>(store(), *set);
        acu->setName(name);
        return acu;
    };
    const auto a = controller(QStringLiteral("North"));
    const auto b = controller(QStringLiteral("South"));
    QList<std::shared_ptr<db::Reader>> readers;
    QList<std::shared_ptr<db::Door>> doors;
    for (int i = 0; i < 5; ++i) {
        auto reader = fresh<db::Reader>(store(), *set);
        auto door = fresh<db::Door>(store(), *set);
        door->setName(QStringLiteral("Door %1").arg(i + 1));
        // The first four readers go to North and the fifth to South, and the numbering restarts on
        // each controller: i = 0 to 3 gives 1 to 4, and i = 4 gives 4 % 4 + 1 = 1. Links are made
        // by id before the set is persisted, so both ends must have come from fresh() first.
        link<db::ReaderACURelation>(*set, reader->getId(), (i < 4 ? a : b)->getId(), i % 4 + 1);
        link<db::DoorReaderRelation>(*set, door->getId(), reader->getId());
        readers << reader;
        doors << door;
    }
    // A profile reaches its operation through two links: profile to timeline group, then group to
    // timeline. Leaving out either one would give a profile without the 8:00 to 9:00 operation the
    // cases count on.
    const auto profile = [&](const QString& name, int number, db::DoorTimelineOperation operation) {
        auto made = fresh<db::DoorProfile>(store(), *set);
        made->setName(name);
        made->setNumber(number);
        auto group = fresh<db::TimelineGroup>(store(), *set);
        group->setWeekdays(db::WeekdayType(127));
        auto timeline = fresh<db::DoorTimeline>(store(), *set);
        timeline->setStartTime(QTime(8, 0));
        timeline->setEndTime(QTime(9, 0));
        timeline->setOperation(operation);
        link<db::DoorProfileDoorTimelineRelation>(*set, made->getId(), group->getId());
        link<db::TimelineGroupTimelinesRelation>(*set, group->getId(), timeline->getId());
        return made;
    };
    // Neither profile is assigned to a door here. The cases that need an assignment store it
    // themselves, so in the others no profile stands in the way of an interlock area.
    const auto open = profile(QStringLiteral("Mornings open"), 20, db::DoorTimelineOperation::ManagerOpen);
    const auto managers = profile(QStringLiteral("Managers"), 21, db::DoorTimelineOperation::ManagersOnly);
    auto first = fresh<db::AccessGroup>(store(), *set);
    first->setName(QStringLiteral("Staff"));
    auto second = fresh<db::AccessGroup>(store(), *set);
    second->setName(QStringLiteral("Guards"));
    // The single user of the backend. The hostile sets case counts users afterwards and expects
    // exactly this one, so a second user added here would break it.
    auto person = fresh<db::User>(store(), *set);
    person->setFirstName(QStringLiteral("Ann"));
    // Goes straight to the store and not through a page service, so the ground is laid without the
    // checks the cases are about.
    store().persistDataSet(set);
    acuA = a->getId();
    acuB = b->getId();
    for (int i = 0; i < 4; ++i) {
        readersA << readers.at(i)->getId();
        doorsA << doors.at(i)->getId();
    }
    readerB = readers.at(4)->getId();
    doorB = doors.at(4)->getId();
    keptOpen = open->getId();
    managedOnly = managers->getId();
    groupA = first->getId();
    groupB = second->getId();
    user = person->getId();
}

void tst_BackendAdvancedControl::cleanup()
{
    // Ends the backend right after the case, before the next init() starts another.
    fixture.reset();
}

// Returns a set that is not saved yet. The area is created first because the controller link and
// the door links need its id. With doors {1, 2} the set holds one area, one controller link and
// two door links.
std::shared_ptr<DataSet> tst_BackendAdvancedControl::interlockArea(const QString& name, int acu,
                                                                   const QList<int>& doors) const
{
    auto set = std::make_shared<DataSet>();
    auto area = fresh<db::InterlockConfig>(store(), *set);
    area->setName(name);
    // The controller's id comes first here, while the door links below start with the area's id.
    // Both are plain ints, so swapped ids would compile and link the wrong records.
    link<db::ACUInterlockConfigRelation>(*set, acu, area->getId());
    for (const int door : doors)
        link<db::InterlockConfigDoorsRelation>(*set, area->getId(), door);
    return set;
}

// The group is handed to the link between controller and area, and the direction to the link
// between area and reader; the area itself carries just its name. As the readers come in a map,
// one reader cannot be given two directions.
std::shared_ptr<DataSet> tst_BackendAdvancedControl::antiPassbackArea(const QString& name, int acu,
                                                                      const QMap<int, Direction>& readers,
                                                                      int group) const
{
    auto set = std::make_shared<DataSet>();
    auto area = fresh<db::AntiPassbackAreaACU>(store(), *set);
    area->setName(name);
    link<db::ACUAntiPassbackAreaRelation>(*set, acu, area->getId(), group);
    for (auto it = readers.begin(); it != readers.end(); ++it)
        link<db::ACUAntiPassbackAreaReadersRelation>(*set, area->getId(), it.key(), it.value());
    return set;
}

// Makes one configuration for the reader and one rule per entry. The entries {2, {A}} and {1, {B}}
// give two rules with minimums 2 and 1 and one group link each; an entry with two groups gives one
// rule with two group links.
std::shared_ptr<DataSet>
tst_BackendAdvancedControl::multicardRules(int reader, const QList<std::pair<int, QList<int>>>& rules) const
{
    auto set = std::make_shared<DataSet>();
    auto config = fresh<db::MulticardConfig>(store(), *set);
    link<db::MulticardConfigReaderRelation>(*set, config->getId(), reader);
    for (const auto& [minimum, groups] : rules) {
        auto rule = fresh<db::MulticardRuleGroupMinimum>(store(), *set);
        rule->setName(QStringLiteral("Multicard rule"));
        rule->setMinimum(minimum);
        // The rule's id goes first and the configuration's second, although the relation's name
        // puts the configuration first.
        link<db::MulticardConfigRulesRelation>(*set, rule->getId(), config->getId());
        for (const int group : groups)
            link<db::MulticardGroupRulesRelation>(*set, rule->getId(), group);
    }
    return set;
}

void tst_BackendAdvancedControl::save(const QString& page, const std::shared_ptr<DataSet>& changes) const
{
    // Saves as the fixture's operator. A case that needs another caller has to call the service
    // itself, as the controller lock case does for its clerk.
    const CallerContext context = fixture->operatorContext();
    if (page == QLatin1String("interlock"))
        BackendFixture::run(service().saveDataForInterlockPage(changes, context));
    else if (page == QLatin1String("anti-passback"))
        BackendFixture::run(service().saveDataForAntipassbackPage(changes, context));
    else
        BackendFixture::run(service().saveDataForMulticardPage(changes, context));
}

// Takes one area through its whole life: saved, loaded by the page, switched off and on, and
// removed. Each step works on what the one before it left.
void tst_BackendAdvancedControl::anInterlockAreaGoesRoundTrip()
{
    save(QStringLiteral("interlock"), interlockArea(QStringLiteral("Lock"), acuA, {doorsA.at(0), doorsA.at(1)}));
    const auto data = BackendFixture::result(service().getDataForInterlockPage());
    const auto areas = data->getEntities().value(EntityType::InterlockConfig);
    QCOMPARE(areas.size(), 1);
    // Taking the first element is valid because QCOMPARE above leaves the case when the size is
    // not 1.
    const auto area = std::static_pointer_cast<db::InterlockConfig>(*areas.begin());
    QCOMPARE(area->getName(), QStringLiteral("Lock"));
    QCOMPARE(data->getRelations().value(RelationType::InterlockConfigDoorsRelation).size(), 2);
    QCOMPARE(data->getRelations().value(RelationType::ACUInterlockConfigRelation).size(), 1);
    // What the tab places the doors by and the area dialog reads the profiles from.
    QCOMPARE(data->getEntities().value(EntityType::ACU).size(), 2);
    // The page loads the links of both controllers and not just those of the area's own: init()
    // made five readers, each with one door and one controller.
    QCOMPARE(data->getRelations().value(RelationType::DoorReaderRelation).size(), 5);
    QCOMPARE(data->getRelations().value(RelationType::ReaderACURelation).size(), 5);
    QVERIFY(!data->getEntities().value(EntityType::DoorTimeline).isEmpty());

    // Switching off comes first, so the second pass has to turn a disabled area back on and cannot
    // succeed by doing nothing.
    for (const bool activate : {false, true}) {
        BackendFixture::run(service().activateAllInterlockConfigs(activate, fixture->operatorContext()));
        // Read again from the store, since the area loaded above was fetched before the switch.
        const auto stored = std::static_pointer_cast<db::InterlockConfig>(
            store().getById(EntityType::InterlockConfig, area->getId(), EntityQueryMethod::Current));
        // The entity stores the opposite of the switch: activate = false must leave
        // getIsDisabled() true.
        QCOMPARE(stored->getIsDisabled(), !activate);
    }

    // Removed as the tab sends it: the area with its links.
    auto removal = std::make_shared<DataSet>();
    // The tag joined with the type's name files the area among the deletions. The links below are
    // the ones the page loaded, so their keys are those of the stored links.
    removal->addEntities({area}, DataSet::deletedTag + db::InterlockConfig::typeName);
    removal->addRelations(data->getRelations().value(RelationType::InterlockConfigDoorsRelation),
                          DataSet::deletedTag + db::InterlockConfigDoorsRelation::typeName);
    removal->addRelations(data->getRelations().value(RelationType::ACUInterlockConfigRelation),
                          DataSet::deletedTag + db::ACUInterlockConfigRelation::typeName);
    save(QStringLiteral("interlock"), removal);
    QCOMPARE(count(EntityType::InterlockConfig), 0);
}

// Covers an area with all its attachments: readers in both directions, the controller's mode, and
// one exception by group and one by user. It ends with the location reset, which does not depend
// on the area.
void tst_BackendAdvancedControl::anAntiPassbackAreaGoesRoundTrip()
{
    auto set = antiPassbackArea(QStringLiteral("Hall"), acuA,
                                {{readersA.at(0), Direction::In}, {readersA.at(1), Direction::Out}});
    // Fetched back from the unsaved set, because the helper returns the set alone and the
    // exceptions below need the area's id.
    const auto area = *set->getEntities().value(EntityType::AntiPassbackAreaACU).begin();
    auto config = fresh<db::AntiPassbackConfig>(store(), *set);
    config->setMode(db::AntiPassbackConfigMode::Block);
    // The mode hangs on the controller and not on the area.
    link<db::ACUAntiPassbackConfigRelation>(*set, acuA, config->getId());
    auto byGroup = fresh<db::APBRuleExceptionGroup>(store(), *set);
    // The rule's id is first and the area's second. Both exceptions use this relation to reach the
    // area and a relation of their own to name the group or the user.
    link<db::AntiPassbackAreaRulesRelation>(*set, byGroup->getId(), area->getId());
    link<db::APBExceptionGroupRulesRelation>(*set, byGroup->getId(), groupA);
    auto byUser = fresh<db::APBRuleExceptionUser>(store(), *set);
    link<db::AntiPassbackAreaRulesRelation>(*set, byUser->getId(), area->getId());
    link<db::APBExceptionUserRulesRelation>(*set, byUser->getId(), user);
    // Area, mode and exceptions travel in one save, as the exceptions refer to an area the store
    // does not hold yet.
    save(QStringLiteral("anti-passback"), set);

    const auto data = BackendFixture::result(service().getDataForAntiPassbackPage());
    QCOMPARE(data->getEntities().value(EntityType::AntiPassbackAreaACU).size(), 1);
    QCOMPARE(data->getEntities().value(EntityType::AntiPassbackConfig).size(), 1);
    QCOMPARE(data->getEntities().value(EntityType::APBRuleExceptionGroup).size(), 1);
    QCOMPARE(data->getEntities().value(EntityType::APBRuleExceptionUser).size(), 1);
    QCOMPARE(data->getRelations().value(RelationType::ACUAntiPassbackAreaReadersRelation).size(), 2);
    // One link for the group exception and one for the user exception; both kinds share this
    // relation type.
    QCOMPARE(data->getRelations().value(RelationType::AntiPassbackAreaRulesRelation).size(), 2);
    QCOMPARE(data->getRelations().value(RelationType::APBExceptionUserRulesRelation).size(), 1);
    QCOMPARE(data->getEntities().value(EntityType::User).size(), 1);
    // Both groups of init() are expected although the exception names groupA alone, so the page
    // has to load more than the groups in use.
    QCOMPARE(data->getEntities().value(EntityType::AccessGroup).size(), 2);

    for (const bool activate : {false, true}) {
        BackendFixture::run(service().activateAllAntipassbackAreas(activate, fixture->operatorContext()));
        const auto stored = std::static_pointer_cast<db::AntiPassbackAreaACU>(
            store().getById(EntityType::AntiPassbackAreaACU, area->getId(), EntityQueryMethod::Current));
        QCOMPARE(stored->getIsDisabled(), !activate);
    }

    // The location is written straight to the store, as the page service is used here for the
    // reset and not for creating locations.
    auto located = std::make_shared<DataSet>();
    auto location = fresh<db::UserLastLocation>(store(), *located);
    location->setEffectiveLocation(db::UserLastLocationEffectiveLocation::Inside);
    link<db::UserLastLocationRelation>(*located, location->getId(), user);
    store().persistDataSet(located);
    // Without this check the count of 0 after the reset would also be met if the location had
    // never been stored.
    QCOMPARE(count(EntityType::UserLastLocation), 1);
    BackendFixture::run(service().resetAllLocations(fixture->operatorContext()));
    QCOMPARE(count(EntityType::UserLastLocation), 0);
}

void tst_BackendAdvancedControl::aMulticardRuleGoesRoundTrip()
{
    // Two rules with different groups, since a group may stand in one rule of a configuration
    // only.
    save(QStringLiteral("multicard"), multicardRules(readersA.at(0), {{2, {groupA}}, {1, {groupB}}}));
    const auto data = BackendFixture::result(service().getDataForMulticardPage());
    QCOMPARE(data->getEntities().value(EntityType::MulticardConfig).size(), 1);
    // Two entries of one group each make two rules and two group links, all under a single
    // configuration.
    QCOMPARE(data->getEntities().value(EntityType::MulticardRuleGroupMinimum).size(), 2);
    QCOMPARE(data->getRelations().value(RelationType::MulticardGroupRulesRelation).size(), 2);
    QCOMPARE(data->getRelations().value(RelationType::MulticardConfigReaderRelation).size(), 1);
    for (const bool activate : {false, true}) {
        BackendFixture::run(service().activateAllMulticardConfigs(activate, fixture->operatorContext()));
        // getOne() with a predicate that matches everything is enough, because the case has shown
        // that there is one configuration.
        const auto stored = std::static_pointer_cast<db::MulticardConfig>(
            store().getOne(EntityType::MulticardConfig, common::ConstantPredicate::All, EntityQueryMethod::Current));
        QCOMPARE(stored->getIsDisabled(), !activate);
    }
}

// The kind picks the set that the case builds, and the refusal is the full message expected. The
// texts are compared whole, so rewording a message in the service means changing it here too.
void tst_BackendAdvancedControl::hostileSetsAreRefusedWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a one-door area") << "one door"
                                     << "An interlock area must hold at least two doors.";
    QTest::newRow("another controller's door") << "foreign door"
                                               << "The doors of an interlock area must belong to its controller.";
    QTest::newRow("a door in two areas") << "shared door"
                                         << "A door can belong to one interlock area only.";
    // "Door 2" is doorsA.at(1): init() names the doors from i + 1, so index 1 becomes 2. The case
    // assigns the profile to that same door.
    QTest::newRow("a door kept open")
        << "kept open"
        << "The door \"Door 2\" is kept open by a door profile, so it cannot be part of an interlock area.";
    // Lengths 2 and 51 lie just outside the allowed 3 to 50, one at each end. The short name is
    // tried on an interlock area and the long one on an anti-passback area.
    QTest::newRow("a name of 2") << "short name"
                                 << "Name's length must be between 3 and 50 characters.";
    QTest::newRow("a name of 51") << "long name"
                                  << "Name's length must be between 3 and 50 characters.";
    QTest::newRow("only \"in\" readers") << "only in"
                                         << "An anti-passback area needs at least one \"in\" and one \"out\" reader.";
    QTest::newRow("another controller's reader")
        << "foreign reader"
        << "The readers of an anti-passback area must belong to its controller.";
    QTest::newRow("group 3") << "group 3"
                             << "An anti-passback area must be in group 1 or 2.";
    QTest::newRow("a group in two rules")
        << "group twice"
        << "A group can be in one rule or exception of a multicard configuration only.";
    QTest::newRow("a minimum of 0") << "minimum 0"
                                    << "The minimum of a multicard rule must be at least 1.";
    QTest::newRow("an area of no controller") << "no controller"
                                              << "An interlock area must belong to one controller.";
    QTest::newRow("a second configuration of a reader") << "second configuration"
                                                        << "A location can have one multicard configuration only.";
    QTest::newRow("an exception naming nobody") << "empty exception"
                                                << "An exception must name one existing access group.";
    QTest::newRow("a user entity") << "user"
                                   << "Only interlock areas with their doors and controllers can be saved here.";
}

// Each row sends a set with one thing wrong, compares the refusal and then checks that nothing of
// the set was stored, the valid parts included.
void tst_BackendAdvancedControl::hostileSetsAreRefusedWhole()
{
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    // The assignment begins a day from now and has a null end. It is built for each row but stored
    // for "kept open" alone, where the save must be refused although the profile has not started
    // yet.
    auto assigned = std::make_shared<DataSet>();
    assigned->addRelations(
        {RelationWithKeys(std::make_shared<db::DoorProfileDoorRelation>(fixture->now().addDays(1), QDateTime()),
                          keptOpen, doorsA.at(1))},
        DataSet::createdTag);
    if (kind == QLatin1String("kept open"))
        store().persistDataSet(assigned);
    // Four characters, inside the allowed 3 to 50, so the name is not what gets the other rows
    // refused.
    const QString name = QStringLiteral("Area");
    const QMap<int, Direction> inAndOut{{readersA.at(0), Direction::In}, {readersA.at(1), Direction::Out}};
    // Ten of the fifteen kinds come from this table. All ten sets are built for each row and the
    // chosen one is sent; the other five kinds need more than one helper call and are put together
    // below.
    const QMap<QString, std::pair<QString, std::shared_ptr<DataSet>>> sets{
        {"one door", {"interlock", interlockArea(name, acuA, {doorsA.at(0)})}},
        {"foreign door", {"interlock", interlockArea(name, acuA, {doorsA.at(0), doorB})}},
        {"kept open", {"interlock", interlockArea(name, acuA, {doorsA.at(0), doorsA.at(1)})}},
        {"short name", {"interlock", interlockArea(QStringLiteral("ab"), acuA, {doorsA.at(0), doorsA.at(1)})}},
        {"long name", {"anti-passback", antiPassbackArea(QString(51, QLatin1Char('x')), acuA, inAndOut)}},
        {"only in",
         {"anti-passback",
          antiPassbackArea(name, acuA, {{readersA.at(0), Direction::In}, {readersA.at(1), Direction::In}})}},
        {"foreign reader",
         {"anti-passback", antiPassbackArea(name, acuA, {{readersA.at(0), Direction::In}, {readerB, Direction::Out}})}},
        {"group 3", {"anti-passback", antiPassbackArea(name, acuA, inAndOut, 3)}},
        {"group twice", {"multicard", multicardRules(readersA.at(0), {{1, {groupA}}, {1, {groupA, groupB}}})}},
        {"minimum 0", {"multicard", multicardRules(readersA.at(0), {{0, {groupA}}})}},
    };
    // A kind that is not in the table starts with the interlock page and no set. The blocks below
    // fill in the set, and those for another page change the page as well.
    auto [page, changes] = sets.value(kind, {QStringLiteral("interlock"), nullptr});
    if (kind == QLatin1String("shared door")) {
        // Either area would do on its own, with two doors of its controller. Together they share
        // doorsA.at(1), since the first holds doors 0 and 1 and the second doors 1 and 2.
        changes = interlockArea(name, acuA, {doorsA.at(0), doorsA.at(1)});
        const auto second = interlockArea(QStringLiteral("Other"), acuA, {doorsA.at(1), doorsA.at(2)});
        changes->addEntities(second->getEntities());
        changes->addRelations(second->getRelations());
        // The tagged entries are copied tag by tag, so what the second set marks as a change keeps
        // its mark in the merged one.
        for (auto it = second->getTaggedEntities().begin(); it != second->getTaggedEntities().end(); ++it)
            changes->addEntities(it.value(), it.key());
        for (auto it = second->getTaggedRelations().begin(); it != second->getTaggedRelations().end(); ++it)
            changes->addRelations(it.value(), it.key());
    }
    if (kind == QLatin1String("no controller")) {
        changes = interlockArea(name, acuA, {doorsA.at(0), doorsA.at(1)});
        // Takes away the controller link alone; the area keeps its name and both doors.
        changes->removeRelations(changes->getRelations().value(RelationType::ACUInterlockConfigRelation));
    }
    if (kind == QLatin1String("second configuration")) {
        page = QStringLiteral("multicard");
        // Two configurations for the same reader, each with a valid rule. They name different
        // groups, so a group used twice cannot be the cause of the refusal.
        changes = multicardRules(readersA.at(0), {{1, {groupA}}});
        const auto second = multicardRules(readersA.at(0), {{1, {groupB}}});
        for (auto it = second->getTaggedEntities().begin(); it != second->getTaggedEntities().end(); ++it)
            changes->addEntities(it.value(), it.key());
        for (auto it = second->getTaggedRelations().begin(); it != second->getTaggedRelations().end(); ++it)
            changes->addRelations(it.value(), it.key());
    }
    if (kind == QLatin1String("empty exception")) {
        page = QStringLiteral("anti-passback");
        changes = antiPassbackArea(name, acuA, inAndOut);
        const auto area = *changes->getEntities().value(EntityType::AntiPassbackAreaACU).begin();
        auto rule = fresh<db::APBRuleExceptionGroup>(store(), *changes);
        // The rule is tied to the area but gets no group link, which is what makes the exception
        // empty. The area has an "in" and an "out" reader and is valid by itself.
        link<db::AntiPassbackAreaRulesRelation>(*changes, rule->getId(), area->getId());
    }
    if (kind == QLatin1String("user")) {
        changes = interlockArea(name, acuA, {doorsA.at(0), doorsA.at(1)});
        // A valid interlock area with a user beside it, so the refusal can come from the foreign
        // entity alone.
        fresh<db::User>(store(), *changes)->setFirstName(QStringLiteral("Intruder"));
    }
    // Stops a row whose kind neither the table nor a block above knows, before a null set is sent.
    QVERIFY(changes);
    QCOMPARE(BackendFixture::refusal([&] { save(page, changes); }), refusal);
    // The same types are counted whichever page the row used, so an area must not slip in through
    // the wrong page either.
    for (const auto type : {EntityType::InterlockConfig, EntityType::AntiPassbackAreaACU, EntityType::MulticardConfig,
                            EntityType::MulticardRuleGroupMinimum})
        QCOMPARE(count(type), 0);
    // The one user is the person from init(); a count of 2 would mean that the "user" row had
    // stored its entity.
    QCOMPARE(count(EntityType::User), 1);
}

void tst_BackendAdvancedControl::aControllerAnotherOperatorEditsIsRefused()
{
    // Level 2 on the interlock page is what the clerk needs to save there; level 1 only reads, as
    // the levels case shows.
    const CallerContext clerk =
        fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword, {{QStringLiteral("IInterlockPage"), 2}});
    const auto locks = fixture->runtime().get<common::IResourceLockService>();
    // The lock is keyed by resource kind, entity type and id, so it covers the North controller
    // and leaves South free.
    QMap<common::LockableResource, common::ResourceLockType> wanted{
        {{common::LockableResource::EntityKind, EntityType::ACU, acuA}, common::ResourceLockType::Write}};
    // The lock has to be held before the operator's save below, or that save would go through.
    QVERIFY(BackendFixture::result(locks->acquireLocks(wanted, clerk)));
    // The same set is used for both saves. The refused attempt must leave nothing behind, and the
    // clerk's save then differs from it in the caller alone.
    const auto area = interlockArea(QStringLiteral("Lock"), acuA, {doorsA.at(0), doorsA.at(1)});
    QCOMPARE(BackendFixture::refusal([&] { save(QStringLiteral("interlock"), area); }),
             QStringLiteral("The controller is being edited by clerk."));
    QCOMPARE(count(EntityType::InterlockConfig), 0);
    // The holder's own save passes its lock.
    BackendFixture::run(service().saveDataForInterlockPage(area, clerk));
    // From 0 to 1 with an unchanged set: the lock holds back other callers and not its holder.
    QCOMPARE(count(EntityType::InterlockConfig), 1);
}

// What the controllers tabs listen to, as they listen (entities 11, relations 3).
void tst_BackendAdvancedControl::theTabsHearOfWhatWasSaved()
{
    auto& signalService = *fixture->runtime().get<common::IEntitySignalService>();
    common::CallbackHolder holder;
    // Guards the map below, which the callbacks fill and the end of the case reads.
    std::mutex mutex;
    // Ids by source: "e" and the type's number for entities, "r165" for the reader links. Sets
    // make an id count once even if it is reported several times.
    QMap<QString, QSet<int>> heard;
    // The type is captured by value because the callback lives on after this lambda has returned,
    // when its parameter is gone.
    const auto entities = [&](EntityType type) {
        const auto callback = common::Callback<QList<int>>::create(&holder, [&, type](QList<int> ids) {
            std::lock_guard<std::mutex> lock(mutex);
            heard[QStringLiteral("e%1").arg(int(type))] += QSet<int>(ids.begin(), ids.end());
        });
        BackendFixture::run(signalService.listenEntities(callback, type, common::ConstantPredicate::All,
                                                         common::EntityChange::AnyCompleted));
    };
    // The listeners are registered before the first save; changes saved earlier would not be in
    // the map.
    for (const auto type : {EntityType::InterlockConfig, EntityType::AntiPassbackAreaACU,
                            EntityType::AntiPassbackConfig, EntityType::MulticardConfig})
        entities(type);
    // Of each pair the second id is kept. The area helper links area first and reader second, so
    // these are the readers.
    const auto pairs = common::Callback<QList<QPair<int, int>>>::create(&holder, [&](QList<QPair<int, int>> links) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& link : links)
            heard[QStringLiteral("r165")] << link.second;
    });
    BackendFixture::run(signalService.listenRelation(pairs, RelationType::ACUAntiPassbackAreaReadersRelation,
                                                     common::ConstantPredicate::All, common::RelationChange::Any));

    save(QStringLiteral("interlock"), interlockArea(QStringLiteral("Lock"), acuA, {doorsA.at(0), doorsA.at(1)}));
    auto apb = antiPassbackArea(QStringLiteral("Hall"), acuA,
                                {{readersA.at(0), Direction::In}, {readersA.at(1), Direction::Out}});
    // Created here and not in the helper, so its id is at hand for the exact comparison below.
    auto config = fresh<db::AntiPassbackConfig>(store(), *apb);
    link<db::ACUAntiPassbackConfigRelation>(*apb, acuA, config->getId());
    save(QStringLiteral("anti-passback"), apb);
    save(QStringLiteral("multicard"), multicardRules(readersA.at(2), {{1, {groupA}}}));
    // Delivery may lag behind the saves, so the case waits for the hub, with a limit, before it
    // looks at the map. The lock is taken after the wait because callbacks need the same mutex to
    // record what they hear.
    QVERIFY(fixture->runtime().hub()->waitUntilDelivered(5000));
    std::lock_guard<std::mutex> lock(mutex);
    // The keys contain the numeric values of the entity types, so renumbering the enum breaks
    // these lookups even if the signals still arrive. A type that was not heard gives an empty set
    // and fails with 0 against 1.
    QCOMPARE(heard.value(QStringLiteral("e38")).size(), 1);
    QCOMPARE(heard.value(QStringLiteral("e122")).size(), 1);
    QCOMPARE(heard.value(QStringLiteral("e121")), QSet<int>{config->getId()});
    QCOMPARE(heard.value(QStringLiteral("e83")).size(), 1);
    // The extra parentheses keep the comma between the two ids from splitting the macro's
    // arguments.
    QCOMPARE(heard.value(QStringLiteral("r165")), (QSet<int>{readersA.at(0), readersA.at(1)}));
}

// Works on the access control service and not on the page service of the other cases. It adds the
// manager of a door and then tries to remove this last one, which must be refused.
void tst_BackendAdvancedControl::managersAloneAreSaved()
{
    auto& access = *fixture->runtime().get<common::IAccessControlAPIService>();
    // In force from now on and without an end, the managers-only profile makes the door one that
    // needs a manager. The door has none until the first call below adds the user.
    auto assigned = std::make_shared<DataSet>();
    assigned->addRelations({RelationWithKeys(std::make_shared<db::DoorProfileDoorRelation>(fixture->now(), QDateTime()),
                                             managedOnly, doorsA.at(0))},
                           DataSet::createdTag);
    store().persistDataSet(assigned);
    // The tag decides whether the link of door and user is added or removed. The result is the
    // text of the refusal, or an empty string when the save is accepted.
    const auto managers = [&](const QString& tag) {
        auto set = std::make_shared<DataSet>();
        set->addRelations({RelationWithKeys(std::make_shared<db::DoorFirstCardUsersRelation>(), doorsA.at(0), user)},
                          tag + db::DoorFirstCardUsersRelation::typeName);
        return BackendFixture::refusal(
            [&] { BackendFixture::run(access.saveDataForAssignDoorProfileDialog(set, fixture->operatorContext())); });
    };
    // The addition has to come first: the refusal below depends on this user being the door's
    // single manager.
    QCOMPARE(managers(DataSet::createdTag), QString());
    const auto data = BackendFixture::result(access.getDataForAssignDoorProfileDialog());
    QCOMPARE(data->getRelations().value(RelationType::DoorFirstCardUsersRelation).size(), 1);
    QVERIFY(!data->getEntities().value(EntityType::User).isEmpty());
    QCOMPARE(managers(DataSet::deletedTag),
             QStringLiteral("Adding a managed profile requires at least one manager on each door."));
    // The link is still there after the refused removal.
    QCOMPARE(BackendFixture::result(access.getDataForAssignDoorProfileDialog())
                 ->getRelations()
                 .value(RelationType::DoorFirstCardUsersRelation)
                 .size(),
             1);
}

// "level" is given on the three pages alike and "reset" on the separate location privilege; the
// three flags are what the clerk may then do.
void tst_BackendAdvancedControl::theLevelsOfThePages_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("reset");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<bool>("resets");
    QTest::newRow("no privilege") << 0 << 0 << false << false << false;
    QTest::newRow("read access") << 1 << 0 << true << false << false;
    QTest::newRow("full access") << 2 << 0 << true << true << false;
    // Combines full page access with a reset privilege of 1, to show that neither is enough for
    // the reset, which takes level 2 of its own privilege.
    QTest::newRow("location reset at level 1") << 2 << 1 << true << true << false;
    // The counterpart: the reset is allowed while the pages stay closed, so neither privilege
    // brings the other with it.
    QTest::newRow("location reset alone") << 0 << 2 << false << false << true;
}

void tst_BackendAdvancedControl::theLevelsOfThePages()
{
    QFETCH(int, level);
    QFETCH(int, reset);
    QFETCH(bool, reads);
    QFETCH(bool, changes);
    QFETCH(bool, resets);
    QMap<QString, int> levels;
    // A level of 0 leaves the pages out of the map, so "no privilege" is tested as an absent entry
    // and not as a stored 0.
    if (level) {
        for (const char* page : {"IInterlockPage", "IAntiPassbackPage", "IMultiCardPage"})
            levels.insert(QLatin1String(page), level);
    }
    // The special privilege is converted to an ordinary one to obtain its key, as the map takes
    // page names and such keys side by side.
    if (reset)
        levels.insert(common::Privilege::to(common::SpecialPrivilege::ResetLocation).getKey(), reset);
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword, levels);
    const auto allowed = &BackendFixture::allowed;
    // The authorizator is asked directly and the service is not called, so the checks change
    // nothing in the store and can run one after another.
    const auto a = fixture->authorizator<common::IAdvancedControlAPIServiceAuthorizator>();
    // An empty set is enough, since the question is who may save and not what.
    const auto set = std::make_shared<DataSet>();
    // The authorizator takes the caller first, before the arguments, while the service's methods
    // take it last.
    QCOMPARE(allowed([&] { return a->getDataForInterlockPage(clerk); }), reads);
    QCOMPARE(allowed([&] { return a->getDataForAntiPassbackPage(clerk); }), reads);
    QCOMPARE(allowed([&] { return a->getDataForMulticardPage(clerk); }), reads);
    // The zones for the global functions follow the right to read, like the pages.
    QCOMPARE(allowed([&] { return a->getAvailableZonesForGlobalFunctions(clerk); }), reads);
    QCOMPARE(allowed([&] { return a->saveDataForInterlockPage(clerk, set); }), changes);
    QCOMPARE(allowed([&] { return a->saveDataForAntipassbackPage(clerk, set); }), changes);
    QCOMPARE(allowed([&] { return a->saveDataForMulticardPage(clerk, set); }), changes);
    // The bulk switches need the same level as a save, so read access does not allow them.
    QCOMPARE(allowed([&] { return a->activateAllInterlockConfigs(clerk, true); }), changes);
    QCOMPARE(allowed([&] { return a->activateAllAntipassbackAreas(clerk, true); }), changes);
    QCOMPARE(allowed([&] { return a->activateAllMulticardConfigs(clerk, true); }), changes);
    // Depends on the reset column alone: at level 2 on the three pages and no reset privilege the
    // answer is still no.
    QCOMPARE(allowed([&] { return a->resetAllLocations(clerk); }), resets);
}

// Runs the cases under a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_BackendAdvancedControl)
#include "tst_BackendAdvancedControl.moc"
