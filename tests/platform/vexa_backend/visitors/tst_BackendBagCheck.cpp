// Bag checks: the page's configurations as the advanced-control service
// loads, checks, saves and switches them, and the simulated controller that
// received one picking people at its reader, signalling on its AUX relay
// and ending each check on its input or its time; of the controller the save
// takes only the time of the relay a configuration signals on.
#include "BackendFixture.h"
#include "NamedRecords.h"

#include "sarvik/backend/devices/AccessDecider.h"
#include "sarvik/backend/simulator/private/BagcheckStates.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/IAdvancedControlAPIServiceAuthorizator.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/BagcheckConfigReaderRelation.h"
#include "sarvik/db/BagcheckConfigRulesRelation.h"
#include "sarvik/db/BagcheckConfigZoneRelation.h"
#include "sarvik/db/BagcheckExceptionGroupRulesRelation.h"
#include "sarvik/db/BagcheckExceptionUserRulesRelation.h"
#include "sarvik/db/BagcheckGroupRulesRelation.h"
#include "sarvik/db/BagcheckRuleCheckGroup.h"
#include "sarvik/db/BagcheckRuleExceptionGroup.h"
#include "sarvik/db/BagcheckRuleExceptionUser.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/PendingChangeData.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/User.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QtTest>

using namespace sarvik;
using backend::AccessDecider;
using common::CallerContext;
using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::HandleType;
using db::RelationType;
using fixtures::fresh;
using Outcome = AccessDecider::Outcome;
using Adjust = std::function<void(db::BagcheckConfig&)>;

namespace {

// The serial ties the stored controller Main to the simulated one, keys the cache of pending
// changes and seeds the picks. Another serial picks other people, so a count that lies within its
// tolerance today may shift when this text changes.
const QString serial = QStringLiteral("S-200");
const QString ClerkPassword = QStringLiteral("Clerk-Secret-1");
// Must stay a multiple of 100, because the relay's setting stores the time in steps of 100 ms:
// 5000 becomes 50 steps, while 5050 would also become 50 and no longer match the times the tests
// wait for.
constexpr qint64 RelayMs = 5000;
// The number comes from Dan's place in the list of names in storeInstallation, which counts up
// from 2001. Reordering that list means changing these two constants as well.
constexpr quint64 DanCard = 2004; // in "Drivers", always checked
constexpr quint64 EveCard = 2005; // excepted

} // namespace

// Most tests follow one path: build a set with configuration, save it through the service, upload
// it to the simulated controller, present cards with pass, then read the relay and the stored
// events. Saving alone changes only the store, and the controller acts on a configuration once it
// has been uploaded. Time moves by fixture->advance. The last two tests skip this path and judge
// passages with BagcheckStates directly.
class tst_BackendBagCheck : public QObject, public NamedRecords
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and for each row of a _data
    // function too, so no test sees records, events or open checks of another.
    void init();
    void cleanup();
    void aConfigurationGoesRoundTripAndWaitsForUpload();
    void faultyConfigurationsAreRefusedWhole_data();
    void faultyConfigurationsAreRefusedWhole();
    void theLevelsOfThePage_data();
    void theLevelsOfThePage();
    void passagesArePickedAsConfigured();
    void howACheckEnds_data();
    void howACheckEnds();
    void disablingStopsPicksAfterTheNextUpload();
    void aBlockingCheckOutlastsAnUploadWithoutLocations();
    void theAlertRelaysTimeIsSavedAndEndsTheCheck_data();
    void theAlertRelaysTimeIsSavedAndEndsTheCheck();
    void otherControllerChangesAreRefused_data();
    void otherControllerChangesAreRefused();
    void aTimeOfAControllerAnotherOperatorEditsIsRefused();
    void thePicksFollowTheControllersSerial();
    void aUserInTwoRulesGetsTheFirstRulesShare_data();
    void aUserInTwoRulesGetsTheFirstRulesShare();

private:
    // Dereferences the fixture and its simulator unchecked, so it can be used only between init
    // and cleanup.
    backend::DeviceSimulator& simulator() const { return *fixture->runtime().simulator(); }
    common::IAdvancedControlAPIService& service() const
    {
        return *fixture->runtime().get<common::IAdvancedControlAPIService>();
    }
    int count(EntityType type) const
    {
        return store->getCount(type, common::ConstantPredicate::All, EntityQueryMethod::Current);
    }
    // Main (S-200): Gate with Exit (out) and Entry (in); relay 1 of 5 s.
    // Ann, Bob and Carl (cards 2001-2003) in "Staff", Dan (2004) in
    // "Drivers", both groups passing every reader always; Eve (2005) in no
    // group, with a right of her own.
    void storeInstallation();
    // As the page sends it: 30 % at Exit, "Drivers" at 100 %, Eve excepted,
    // released by AUX input 1, failed by input 2, signalled on relay 1.
    std::shared_ptr<DataSet> configuration(const Adjust& adjust = {}) const;
    void save(const std::shared_ptr<DataSet>& changes) const;
    // Through the upload service, as the upload page asks it.
    void upload();
    // The default reader is Exit, the one that configuration puts under bag check; Entry belongs
    // to the same door but has no check unless a test adds one.
    Outcome pass(quint64 card, const char* reader = "Exit");
    bool relay1() const { return simulator().controllerStatus(serial).aux.relay1; }
    // The stored events' codes, oldest first.
    QList<std::shared_ptr<db::Event>> events() const;
    // The pending changes may follow a save or an upload with a delay, which is why the tests poll
    // this with QTRY macros instead of asking once.
    bool waitsForUpload();
    // A copy of Main as stored, for a set to change.
    std::shared_ptr<db::ACU> controller() const
    {
        // Each call reads the store anew, so a test can change one copy, save it and call again to
        // see what was really stored.
        return std::static_pointer_cast<db::ACU>(
            store->getById(EntityType::ACU, id(QStringLiteral("Main")), EntityQueryMethod::Current)->clone());
    }

    std::unique_ptr<BackendFixture> fixture;
};

// The order matters: the fixture must run before its store can be handed to NamedRecords, and the
// records go into that store. Nothing is uploaded here, so a test has to call upload before it can
// expect the controller to know a configuration.
void tst_BackendBagCheck::init()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    use(*fixture->runtime().store());
    storeInstallation();
    // Only the serial is set, the same as Main's; everything else the controller holds comes with
    // an upload.
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
}

void tst_BackendBagCheck::cleanup()
{
    // The records' helper lets go of the store first, because the store belongs to the runtime
    // that ends with the fixture.
    forget();
    fixture.reset();
}

// Builds the records by name: stored creates one and link joins two by their names, so a name must
// be stored before a link uses it. Later code finds the ids through id with the same names.
void tst_BackendBagCheck::storeInstallation()
{
    // The inner lambda holds its own copy of the name, and its auto parameter lets it serve doors,
    // time profiles and access groups alike.
    const auto named = [](const QString& name) { return [name](auto& e) { e.setName(name); }; };
    // Relay 1's setting packs two values in one number: the function in the low 16 bits and the
    // time in steps of 100 ms above them. Here that is 60 + 50 * 65536 = 3276860.
    stored<db::ACU>(QStringLiteral("Main"), [](db::ACU& a) {
        a.setName(QStringLiteral("Main"));
        a.setSerial(serial);
        // Random checking, 50 times 100 ms.
        a.setAuxRelay1Config(60 | (int(RelayMs / 100) << 16));
    });
    stored<db::Door>(QStringLiteral("Gate"), named(QStringLiteral("Gate")));
    for (const char* readerText : {"Exit", "Entry"}) {
        const QString reader = QLatin1String(readerText);
        stored<db::Reader>(reader, [&](db::Reader& r) { r.setDerivedName(reader); });
        auto direction = std::make_shared<db::DoorReaderRelation>();
        // Exit leads out through the door and Entry leads in. The zone's configuration later
        // depends on this to find Entry as the reader into the yard.
        direction->setDirection(reader == QLatin1String("Exit") ? db::DoorReaderRelationDirection::Out
                                                                : db::DoorReaderRelationDirection::In);
        link(HandleType::ReaderACURelation_ReadersHandle, QStringLiteral("Main"), reader);
        link(HandleType::DoorReaderRelation_ReadersHandle, QStringLiteral("Gate"), reader, direction);
    }
    stored<db::TimeProfile>(QStringLiteral("Always"), named(QStringLiteral("Always")));
    // 127 sets the lowest seven bits, one for each weekday. The rights have to hold at any day and
    // hour, because one test moves the clock by 1000 times 6 s, or 100 minutes.
    stored<db::TimelineGroup>(QStringLiteral("every day"),
                              [](db::TimelineGroup& g) { g.setWeekdays(db::WeekdayType(127)); });
    stored<db::AccessTimeline>(QStringLiteral("all day"), [](db::AccessTimeline& t) {
        t.setStartTime(QTime(0, 0));
        t.setEndTime(QTime(23, 59));
    });
    link(HandleType::TimeProfileTimelineRelation_TimelineGroupsHandle, QStringLiteral("Always"),
         QStringLiteral("every day"));
    link(HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, QStringLiteral("every day"),
         QStringLiteral("all day"));
    // Gives a holder one privilege per reader, named like "Staff at Exit", and joins each to the
    // holder, the reader and the time profile. The handle tells whether the holder is a group or a
    // user, as the names alone don't.
    const auto mayPass = [&](const QString& holder, HandleType handle) {
        for (const char* readerText : {"Exit", "Entry"}) {
            const QString reader = QLatin1String(readerText);
            const QString privilege = holder + QStringLiteral(" at ") + reader;
            stored<db::AccessPrivilege>(privilege);
            link(handle, holder, privilege);
            link(HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, reader, privilege);
            link(HandleType::PrivilegesTimeProfileRelation_AccessPrivilegesHandle, QStringLiteral("Always"), privilege);
        }
    };
    for (const char* groupText : {"Staff", "Drivers"}) {
        const QString group = QLatin1String(groupText);
        stored<db::AccessGroup>(group, named(group));
        mayPass(group, HandleType::AccessGroupPrivilegesRelation_AccessPrivilegesHandle);
    }
    // Cards are numbered in the order of the names: Ann 2001, Bob 2002, Carl 2003, Dan 2004, Eve
    // 2005.
    quint64 number = 2001;
    for (const char* nameText : {"Ann", "Bob", "Carl", "Dan", "Eve"}) {
        const QString name = QLatin1String(nameText);
        stored<db::User>(name, [&name](db::User& u) { u.setDisplayName(name); });
        const QString card = QString::number(number++);
        stored<db::Card>(card, [&card](db::Card& c) { c.setNumber(card); });
        stored<db::CardStatus>(card + QStringLiteral(" status"),
                               [](db::CardStatus& s) { s.setState(db::CardStatusState::Active); });
        link(HandleType::CardUserRelation_CardsHandle, name, card);
        link(HandleType::CardStatusRelation_StatusHandle, card, card + QStringLiteral(" status"));
        // Eve gets her privileges directly and joins no group. She can therefore be excepted only
        // as a user, and the page's data shows four group memberships for five users.
        if (name == QLatin1String("Eve"))
            mayPass(name, HandleType::UserPrivilegesRelation_AccessPrivilegesHandle);
        else
            link(HandleType::AccessGroupUserRelation_UsersHandle,
                 name == QLatin1String("Dan") ? QStringLiteral("Drivers") : QStringLiteral("Staff"), name);
    }
}

// Each call makes new entities with ids of their own, so two calls give two separate
// configurations for the same reader. Nothing reaches the store's records until the set is saved.
std::shared_ptr<DataSet> tst_BackendBagCheck::configuration(const Adjust& adjust) const
{
    auto set = std::make_shared<DataSet>();
    auto config = fresh<db::BagcheckConfig>(*store, *set);
    config->setName(QStringLiteral("Gate check"));
    config->setDefaultProbablity(30);
    config->setMode(db::BagcheckConfigMode::Bagcheck);
    config->setControl(db::BagcheckConfigControl::NoBlocking);
    config->setReleaseMode(db::AuxInputValue::AuxInput1);
    config->setFailMode(db::AuxInputValue::AuxInput2);
    config->setAuxAlertMode(db::BagcheckConfigAuxAlertMode::Relay1);
    // Runs after the defaults are set, so a test can override any of them, and before the
    // relations are added, which it can't change.
    if (adjust)
        adjust(*config);
    // The link goes into the set, unlike the unqualified link of storeInstallation, which works on
    // the store. The reader itself is only referred to by its id and isn't part of the set.
    fixtures::link<db::BagcheckConfigReaderRelation>(*set, config->getId(), id(QStringLiteral("Exit")));
    auto rule = fresh<db::BagcheckRuleCheckGroup>(*store, *set);
    rule->setName(QStringLiteral("Drivers"));
    // This is a step on a scale, not a percentage like the default of 30: the controller receives
    // 14 as 1000 thousandths and so picks Dan every time.
    rule->setProbablity(14);
    // The rule comes first and the configuration second, while the relation to the reader starts
    // with the configuration. Both are plain ids, so the compiler wouldn't notice a swap.
    fixtures::link<db::BagcheckConfigRulesRelation>(*set, rule->getId(), config->getId());
    fixtures::link<db::BagcheckGroupRulesRelation>(*set, rule->getId(), id(QStringLiteral("Drivers")));
    auto excepted = fresh<db::BagcheckRuleExceptionUser>(*store, *set);
    fixtures::link<db::BagcheckConfigRulesRelation>(*set, excepted->getId(), config->getId());
    fixtures::link<db::BagcheckExceptionUserRulesRelation>(*set, excepted->getId(), id(QStringLiteral("Eve")));
    return set;
}

void tst_BackendBagCheck::save(const std::shared_ptr<DataSet>& changes) const
{
    // Saves as the fixture's own operator; the test of the locks calls the service itself where it
    // needs another one.
    BackendFixture::run(service().saveDataForBagcheckPage(changes, fixture->operatorContext()));
}

void tst_BackendBagCheck::upload()
{
    fixture->upload({id(QStringLiteral("Main"))}, fixture->operatorContext());
}

Outcome tst_BackendBagCheck::pass(quint64 card, const char* reader)
{
    // When the simulator gives no decision, the result is UnknownCard. No test expects that
    // outcome, so such a passage fails the comparison instead of passing for a refusal.
    const auto decision = simulator().presentCard(serial, id(QLatin1String(reader)), card);
    return decision ? decision->outcome : Outcome::UnknownCard;
}

// Sorts the events by id through a QMap, so that a test can remember the size, do something and
// take mid(size) as what happened since.
QList<std::shared_ptr<db::Event>> tst_BackendBagCheck::events() const
{
    QMap<int, std::shared_ptr<db::Event>> byId;
    // Reads the store only after the controllers' events have been written. If that fails, the
    // list is empty, so callers check the size or emptiness before they use last().
    if (!fixture->devicesWritten())
        return {};
    for (const auto& entity : store->getAll(EntityType::Event, EntityQueryMethod::Current))
        byId.insert(entity->getId(), std::static_pointer_cast<db::Event>(entity));
    return byId.values();
}

bool tst_BackendBagCheck::waitsForUpload()
{
    const auto cache =
        BackendFixture::result(fixture->runtime().get<common::IUploadAPIService>()->getPendingChangeCache());
    // value gives an empty container for a serial or kind the cache doesn't hold, so a controller
    // with nothing pending simply runs through no loop and yields false.
    for (const auto& changes : cache.value(serial).value(db::PendingChangeDataRelatedEntityType::Controller)) {
        for (const auto& change : changes) {
            // Other kinds of pending change at the controller don't count, only those of the
            // random checking.
            if (change->getChangedParameter() == db::PendingChangeDataChangedParameter::RandomCheckingConfiguration)
                return true;
        }
    }
    return false;
}

void tst_BackendBagCheck::aConfigurationGoesRoundTripAndWaitsForUpload()
{
    save(configuration());
    const auto data = BackendFixture::result(service().getDataForBagcheckPage());
    QCOMPARE(data->getEntities().value(EntityType::BagcheckConfig).size(), 1);
    QCOMPARE(data->getEntities().value(EntityType::BagcheckRuleCheckGroup).size(), 1);
    QCOMPARE(data->getEntities().value(EntityType::BagcheckRuleExceptionUser).size(), 1);
    // One relation is for the "Drivers" rule and one for Eve's exception; both kinds of rule hang
    // on the same relation type.
    QCOMPARE(data->getRelations().value(RelationType::BagcheckConfigRulesRelation).size(), 2);
    QCOMPARE(data->getRelations().value(RelationType::BagcheckConfigReaderRelation).size(), 1);
    // The page gets both of Main's readers, Exit and Entry, not just the configured one, so that a
    // location can be chosen.
    QCOMPARE(data->getRelations().value(RelationType::ReaderACURelation).size(), 2);
    // The exception candidates: every group, and Eve without one.
    QCOMPARE(data->getEntities().value(EntityType::AccessGroup).size(), 2);
    // Ann, Bob and Carl in "Staff" and Dan in "Drivers" make four.
    QCOMPARE(data->getRelations().value(RelationType::AccessGroupUserRelation).size(), 4);
    QTRY_VERIFY(waitsForUpload());
    upload();
    QTRY_VERIFY(!waitsForUpload());
    // The controller holds the reader's configuration: shares in thousandths,
    // the groups' members, the alert relay's time.
    using Config = backend::ControllerConfiguration;
    // The controller's map is keyed by the configuration's id, which was given when the set was
    // built, so it is read back from the loaded data.
    const int configId = (*data->getEntities().value(EntityType::BagcheckConfig).begin())->getId();
    // The values go by position, so a new or moved member of BagcheckLocation changes their
    // meaning here. The 30 % default arrives as 300, the inputs as 1 and 2, and the relay's 50
    // steps as 5000 ms. The rule names Dan himself rather than his group.
    const Config::BagcheckLocation exit{true,
                                        {id(QStringLiteral("Exit"))},
                                        1,
                                        0,
                                        300,
                                        1,
                                        2,
                                        1,
                                        int(RelayMs),
                                        {{1000, {id(QStringLiteral("Dan"))}}},
                                        {id(QStringLiteral("Eve"))}};
    // Comparing the whole map also shows that no second location was uploaded. The extra
    // parentheses keep the commas inside the braces and the template from splitting the macro's
    // arguments.
    QVERIFY(simulator().configuration(serial)->bagchecks == (QMap<int, Config::BagcheckLocation>{{configId, exit}}));
    // A zone's configuration stands for the readers leading into it.
    stored<db::AccessZone>(QStringLiteral("Yard"), [](db::AccessZone& z) { z.setName(QStringLiteral("Yard")); });
    auto inwards = std::make_shared<db::ZoneDoorRelation>();
    // With this direction Gate leads into the yard, so of its two readers the inward one, Entry,
    // is expected below.
    inwards->setDirection(db::ZoneDoorRelationDirection(1));
    link(HandleType::ZoneDoorRelation_DoorsHandle, QStringLiteral("Yard"), QStringLiteral("Gate"), inwards);
    // This set holds only the new configuration; the first one stays stored although the set
    // doesn't mention it, which gives two after the upload.
    auto zone = std::make_shared<DataSet>();
    auto yard = fresh<db::BagcheckConfig>(*store, *zone);
    yard->setName(QStringLiteral("Yard check"));
    yard->setDefaultProbablity(10);
    fixtures::link<db::BagcheckConfigZoneRelation>(*zone, yard->getId(), id(QStringLiteral("Yard")));
    save(zone);
    upload();
    // The map is sorted by id, so last() is the yard's configuration, the one created later. Its
    // 10 % arrive as 100 thousandths.
    const auto held = simulator().configuration(serial)->bagchecks;
    QCOMPARE(held.size(), 2);
    QCOMPARE(held.last().readers, QSet<int>{id(QStringLiteral("Entry"))});
    QCOMPARE(held.last().defaultPermille, 100);
    // Switching all off and on again is a change for the controller too.
    for (const bool activate : {false, true}) {
        BackendFixture::run(service().activateAllBagcheckConfigs(activate, fixture->operatorContext()));
        for (const auto& config : store->getAll(EntityType::BagcheckConfig, EntityQueryMethod::Current))
            QCOMPARE(std::static_pointer_cast<db::BagcheckConfig>(config)->getIsDisabled(), !activate);
        // There is no upload between the two rounds. Switching off makes the store differ from
        // what the controller holds, so a change is pending; switching on again restores the same
        // state, and the pending change disappears by itself.
        QTRY_COMPARE(waitsForUpload(), !activate);
    }
}

void tst_BackendBagCheck::faultyConfigurationsAreRefusedWhole_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("refusal");
    // The refusal is compared as a whole text, so rewording a message in the service means
    // changing its row here.
    QTest::newRow("a group in two rules") << "group twice"
                                          << "More than one rule is applied to at least one group!";
    QTest::newRow("an excepted group with a rule") << "excepted group"
                                                   << "A group with an applied rule can not be selected as exception!";
    QTest::newRow("a rule of no group") << "no group"
                                        << "At least one group required";
    QTest::newRow("a default of 101 %") << "101"
                                        << "The default probability must be between 0 and 100 %.";
    QTest::newRow("a second configuration of the reader") << "second"
                                                          << "A location can have one bag-check configuration only.";
    QTest::newRow("a configuration of no location") << "nowhere"
                                                    << "A bag-check configuration must belong to one reader or "
                                                       "access zone.";
    QTest::newRow("a user entity") << "user"
                                   << "Only bag-check configurations with their rules can be saved here.";
}

void tst_BackendBagCheck::faultyConfigurationsAreRefusedWhole()
{
    QFETCH(QString, fault);
    QFETCH(QString, refusal);
    // 101 is the first value above the allowed range.
    auto changes = configuration([&](db::BagcheckConfig& config) {
        if (fault == QLatin1String("101"))
            config.setDefaultProbablity(101);
    });
    const int config = (*changes->getEntities().value(EntityType::BagcheckConfig).begin())->getId();
    const int drivers = id(QStringLiteral("Drivers"));
    // Both faults add a second rule to the configuration. Linked to "Drivers", it makes the group
    // appear twice; left without a link, it is the rule of no group.
    if (fault == QLatin1String("group twice") || fault == QLatin1String("no group")) {
        auto rule = fresh<db::BagcheckRuleCheckGroup>(*store, *changes);
        rule->setName(QStringLiteral("Again"));
        fixtures::link<db::BagcheckConfigRulesRelation>(*changes, rule->getId(), config);
        if (fault == QLatin1String("group twice"))
            fixtures::link<db::BagcheckGroupRulesRelation>(*changes, rule->getId(), drivers);
    }
    // "Drivers" already has its check rule from configuration, so excepting the group as well
    // creates the contradiction.
    if (fault == QLatin1String("excepted group")) {
        auto rule = fresh<db::BagcheckRuleExceptionGroup>(*store, *changes);
        fixtures::link<db::BagcheckConfigRulesRelation>(*changes, rule->getId(), config);
        fixtures::link<db::BagcheckExceptionGroupRulesRelation>(*changes, rule->getId(), drivers);
    }
    // Taking out the only location relation leaves the configuration itself unchanged, so the
    // refusal can come from nothing else.
    if (fault == QLatin1String("nowhere"))
        changes->removeRelations(changes->getRelations().value(RelationType::BagcheckConfigReaderRelation));
    // The rest of the set is valid; a single entity of a foreign kind is enough to refuse all of
    // it.
    if (fault == QLatin1String("user"))
        fresh<db::User>(*store, *changes)->setFirstName(QStringLiteral("Intruder"));
    // For "second", an equal configuration is saved first, so the reader Exit is taken and one
    // configuration with one check rule must remain. In the other cases the store must stay empty
    // of both.
    const int before = fault == QLatin1String("second") ? 1 : 0;
    if (before)
        save(configuration());
    QCOMPARE(BackendFixture::refusal([&] { save(changes); }), refusal);
    QCOMPARE(count(EntityType::BagcheckConfig), before);
    QCOMPARE(count(EntityType::BagcheckRuleCheckGroup), before);
    // Ann to Eve are the five; the user from the refused set must not be a sixth.
    QCOMPARE(count(EntityType::User), 5);
}

void tst_BackendBagCheck::theLevelsOfThePage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<bool>("changes");
    QTest::newRow("no privilege") << 0 << false << false;
    QTest::newRow("read access, writing") << 1 << true << false;
    QTest::newRow("full access") << 2 << true << true;
}

void tst_BackendBagCheck::theLevelsOfThePage()
{
    QFETCH(int, level);
    QFETCH(bool, reads);
    QFETCH(bool, changes);
    QMap<QString, int> levels;
    // Level 0 leaves the page out of the map altogether instead of entering a zero.
    if (level)
        levels.insert(QStringLiteral("IBagcheckPage"), level);
    // Another page's full access gives none here.
    levels.insert(QStringLiteral("IMultiCardPage"), 2);
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword, levels);
    const auto allowed = &BackendFixture::allowed;
    // The calls go to the authorizator rather than the service, so the test is about who may call,
    // not about what a call does.
    const auto a = fixture->authorizator<common::IAdvancedControlAPIServiceAuthorizator>();
    QCOMPARE(allowed([&] { return a->getDataForBagcheckPage(clerk); }), reads);
    QCOMPARE(allowed([&] { return a->saveDataForBagcheckPage(clerk, configuration()); }), changes);
    QCOMPARE(allowed([&] { return a->activateAllBagcheckConfigs(clerk, false); }), changes);
}

void tst_BackendBagCheck::passagesArePickedAsConfigured()
{
    // This first upload gives the controller the access rights without any bag check. Dan's plain
    // Granted after the save then shows that the configuration is still waiting.
    upload();
    save(configuration());
    // Not held before the upload: nobody is picked.
    QCOMPARE(pass(DanCard), Outcome::Granted);
    upload();
    // Dan's passage above has already stored an event, so the count starts after it.
    const int before = events().size();
    int othersPassed = 0, othersPicked = 0, danPicked = 0, evePicked = 0;
    const QList<quint64> others{2001, 2002, 2003};
    for (int i = 0; i < 1000; ++i) {
        // Of ten passages the ninth is Dan's and the tenth Eve's, while the others take turns with
        // the remaining eight. Over 1000 passages that makes 100, 100 and 800.
        const quint64 card = i % 10 == 8 ? DanCard : i % 10 == 9 ? EveCard : others.at(i % 3);
        const Outcome outcome = pass(card);
        QVERIFY(outcome == Outcome::Granted || outcome == Outcome::GrantedBagcheck);
        const bool picked = outcome == Outcome::GrantedBagcheck;
        QCOMPARE(relay1(), picked);
        (card == DanCard ? danPicked : card == EveCard ? evePicked : othersPicked) += picked;
        othersPassed += card != DanCard && card != EveCard;
        // One second beyond the relay's time, so each check has ended before the next card is
        // presented. This also puts the end's event directly after its passage's event.
        fixture->advance(RelayMs + 1000);
        QVERIFY(!relay1());
    }
    QCOMPARE(danPicked, 100);
    QCOMPARE(evePicked, 0);
    QCOMPARE(othersPassed, 800);
    // 30 % of 800 passages is 240. The spread of such a draw is about 13, the square root of 800 *
    // 0.3 * 0.7, so 32 allows roughly two and a half times that.
    QVERIFY2(qAbs(othersPicked - 240) <= 32, qPrintable(QString::number(othersPicked)));
    // Each passage's event tells whether it was picked; each check's end follows it.
    QMap<int, int> codes;
    const auto stored = events().mid(before);
    for (const auto& event : stored)
        ++codes[int(event->getCode())];
    // The passages give 1000 events, split between picked and plainly granted, and each pick adds
    // one more for its end by time.
    const int picks = othersPicked + danPicked;
    QCOMPARE(codes.value(int(db::EventCode::Event44)), picks);
    QCOMPARE(codes.value(int(db::EventCode::AccessGranted)), 1000 - picks);
    QCOMPARE(codes.value(int(db::EventCode::Event396)), picks);
    const auto ended = std::find_if(stored.begin(), stored.end(),
                                    [](const auto& event) { return event->getCode() == db::EventCode::Event396; });
    // Checked first because the lines below dereference the iterator. The event before it exists,
    // since a check can only end after the passage that opened it.
    QVERIFY(ended != stored.end());
    QCOMPARE((*ended)->getReaderId(), std::optional<int>(id(QStringLiteral("Exit"))));
    // Makes sure the end names a user at all; otherwise the next comparison could succeed with two
    // empty values.
    QVERIFY((*ended)->getUserId());
    QCOMPARE((*(ended - 1))->getUserId(), (*ended)->getUserId());
    // Entries elsewhere are not checked.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(pass(DanCard, "Entry"), Outcome::Granted);
}

void tst_BackendBagCheck::howACheckEnds_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("meanwhile"); // what an excepted user's passage gets while the check is open
    QTest::addColumn<int>("code");
    // The enums travel as int because the columns are declared that way, and QFETCH needs exactly
    // the column's type.
    const int check = int(db::BagcheckConfigMode::Bagcheck), inspection = int(db::BagcheckConfigMode::OtherInspection);
    const int free = int(db::BagcheckConfigControl::NoBlocking), blocking = int(db::BagcheckConfigControl::Blocking);
    const int granted = int(Outcome::GrantedBagcheck), passes = int(Outcome::Granted);
    QTest::newRow("released by its input, the reader free meanwhile")
        << check << free << "input 1" << granted << passes << int(db::EventCode::Event387);
    QTest::newRow("failed by the other input, the reader free meanwhile")
        << check << free << "input 2" << granted << passes << int(db::EventCode::Event397);
    QTest::newRow("timed out, the reader free meanwhile")
        << check << free << "time" << granted << passes << int(db::EventCode::Event396);
    QTest::newRow("blocking the reader until released")
        << check << blocking << "input 1" << granted << int(Outcome::BagcheckInProgress)
        << int(db::EventCode::Event387);
    // The configuration is set to blocking here too, yet Eve passes: for an inspection the setting
    // doesn't hold the reader. The picked person gets BagcheckWaiting instead of GrantedBagcheck.
    QTest::newRow("an inspection waiting for its device, the reader free meanwhile")
        << inspection << blocking << "input 1" << int(Outcome::BagcheckWaiting) << passes
        << int(db::EventCode::Event387);
}

void tst_BackendBagCheck::howACheckEnds()
{
    QFETCH(int, mode);
    QFETCH(int, control);
    QFETCH(QString, end);
    QFETCH(int, picked);
    QFETCH(int, meanwhile);
    QFETCH(int, code);
    save(configuration([&](db::BagcheckConfig& config) {
        config.setMode(db::BagcheckConfigMode(mode));
        config.setControl(db::BagcheckConfigControl(control));
    }));
    upload();
    // Dan's share is 100 %, so a single passage is certain to open a check.
    QCOMPARE(int(pass(DanCard)), picked);
    QVERIFY(relay1());
    QVERIFY(!simulator().controllerStatus(serial).aux.relay2);
    // Eve is excepted, so she is never picked herself and her outcome shows only whether the open
    // check blocks the reader.
    QCOMPARE(int(pass(EveCard)), meanwhile);
    // Stops one millisecond before the end. The relay must still be on, and the case "time" needs
    // just one more millisecond.
    fixture->advance(RelayMs - 1);
    QVERIFY(relay1());
    const int before = events().size();
    // Raises the input as a live event of the controller. The activation is stored as an event of
    // its own, besides the end it may cause.
    const auto input = [&](int number) {
        simulator().raiseLiveEvent(
            {serial, backend::DeviceGateway::LiveEventKind::AuxActivated, 0, number, fixture->now()});
    };
    if (end == QLatin1String("time"))
        fixture->advance(1);
    else
        input(end == QLatin1String("input 2") ? 2 : 1);
    QVERIFY(!relay1());
    const auto after = events().mid(before);
    QVERIFY(!after.isEmpty());
    // The end is stored after the input's own event, so it is the last one in either case.
    QCOMPARE(int(after.last()->getCode()), code);
    QCOMPARE(after.last()->getUserId(), std::optional<int>(id(QStringLiteral("Dan"))));
    QCOMPARE(after.last()->getReaderId(), std::optional<int>(id(QStringLiteral("Exit"))));
    // Ended once: neither its time nor an input ends it again.
    fixture->advance(RelayMs);
    input(1);
    input(2);
    // Ending by time gives one event, ending by an input gives two, the activation and the end.
    // The two inputs afterwards add two more, so the sums are 3 and 4; a check ended twice would
    // exceed them.
    QCOMPARE(events().size(), before + (end == QLatin1String("time") ? 3 : 4));
    QCOMPARE(int(events().last()->getCode()), int(db::EventCode::ExternalIoEvent1912));
}

void tst_BackendBagCheck::disablingStopsPicksAfterTheNextUpload()
{
    save(configuration());
    upload();
    QCOMPARE(pass(DanCard), Outcome::GrantedBagcheck);
    fixture->advance(RelayMs);
    BackendFixture::run(service().activateAllBagcheckConfigs(false, fixture->operatorContext()));
    // The service has changed only the store, so the controller still picks by the configuration
    // it received earlier. The clock was moved on first so that this is a new check.
    QCOMPARE(pass(DanCard), Outcome::GrantedBagcheck);
    fixture->advance(RelayMs);
    upload();
    for (int i = 0; i < 50; ++i) {
        // Odd rounds present Dan, who would be picked at once if the check were active; even
        // rounds take the "Staff" cards 2001 to 2003.
        QCOMPARE(pass(i % 2 ? DanCard : 2001 + quint64(i % 3)), Outcome::Granted);
        QVERIFY(!relay1());
    }
    BackendFixture::run(service().activateAllBagcheckConfigs(true, fixture->operatorContext()));
    upload();
    QCOMPARE(pass(DanCard), Outcome::GrantedBagcheck);
}

// The controller keeps a check that was under way when it received a
// configuration without a bag-check location: its reader stays refused until
// the check times out.
void tst_BackendBagCheck::aBlockingCheckOutlastsAnUploadWithoutLocations()
{
    save(configuration([](db::BagcheckConfig& config) { config.setControl(db::BagcheckConfigControl::Blocking); }));
    upload();
    QCOMPARE(pass(DanCard), Outcome::GrantedBagcheck);
    // Removes the configurations directly from the store, past the service, so that the next
    // upload carries none.
    for (const auto& config : store->getAll(EntityType::BagcheckConfig, EntityQueryMethod::Current))
        store->remove(EntityType::BagcheckConfig, config);
    upload();
    QVERIFY(simulator().configuration(serial)->bagchecks.isEmpty());
    // Eve's refusal comes from the check Dan opened, since the controller no longer holds any
    // location that could block her.
    QCOMPARE(pass(EveCard), Outcome::BagcheckInProgress);
    // The time counts from Dan's passage, as the clock hasn't moved since; the upload neither
    // ended nor restarted it.
    fixture->advance(RelayMs);
    QVERIFY(!relay1());
    QCOMPARE(pass(EveCard), Outcome::Granted);
    // Dan is now granted without a check, which shows that only the open check had survived and
    // not the rule.
    QCOMPARE(pass(DanCard), Outcome::Granted);
}

void tst_BackendBagCheck::theAlertRelaysTimeIsSavedAndEndsTheCheck_data()
{
    QTest::addColumn<int>("relay");
    QTest::addColumn<bool>("configurationBefore"); // else in the same set
    QTest::newRow("relay 1 with its configuration") << 1 << false;
    QTest::newRow("relay 1 alone, the configuration stored") << 1 << true;
    QTest::newRow("relay 2 as the configuration turns to it") << 2 << false;
}

void tst_BackendBagCheck::theAlertRelaysTimeIsSavedAndEndsTheCheck()
{
    QFETCH(int, relay);
    QFETCH(bool, configurationBefore);
    // Longer than RelayMs, so a check still using the old time would end too early and be noticed.
    // It is also a multiple of 100, as the setting requires.
    constexpr int NewMs = 8000;
    const auto turned = [relay](db::BagcheckConfig& config) {
        config.setAuxAlertMode(db::intToBagcheckConfigAuxAlertMode(relay));
    };
    // Storing the configuration beforehand lets the set contain nothing but the controller; the
    // save must then find the signalling relay in the store.
    if (configurationBefore) {
        save(configuration(turned));
        upload();
    }
    auto changes = configurationBefore ? std::make_shared<DataSet>() : configuration(turned);
    auto acu = controller();
    const int before = relay == 1 ? acu->getAuxRelay1Config() : acu->getAuxRelay2Config();
    // Keeps the function in the low 16 bits and replaces only the time above them. For relay 1
    // that turns 60 with 50 steps into 60 with 80 steps, 5242940.
    const int changed = (before & 0xFFFF) | ((NewMs / 100) << 16);
    relay == 1 ? acu->setAuxRelay1Config(changed) : acu->setAuxRelay2Config(changed);
    // The tag tells the service how the entity is meant: under updatedTag as changed, under
    // deletedTag as removed.
    changes->addEntities({acu}, DataSet::updatedTag + db::ACU::typeName);
    save(changes);
    QCOMPARE(relay == 1 ? controller()->getAuxRelay1Config() : controller()->getAuxRelay2Config(), changed);
    QTRY_VERIFY(waitsForUpload());
    upload();
    const auto on = [&] {
        const auto aux = simulator().controllerStatus(serial).aux;
        return relay == 1 ? aux.relay1 : aux.relay2;
    };
    QCOMPARE(pass(DanCard), Outcome::GrantedBagcheck);
    QVERIFY(on());
    fixture->advance(NewMs - 1);
    QVERIFY(on());
    // Taken just before the last millisecond, so exactly one event, the end by time, may follow.
    const int held = events().size();
    fixture->advance(1);
    QVERIFY(!on());
    QCOMPARE(events().size(), held + 1);
    QCOMPARE(int(events().last()->getCode()), int(db::EventCode::Event396));
}

void tst_BackendBagCheck::otherControllerChangesAreRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");
    // One text is for changes to anything but a relay's time, the other for a time that no bag
    // check at this controller uses.
    const QString other = QStringLiteral("Only the time of a controller's AUX relay can be changed here.");
    const QString unsignalled =
        QStringLiteral("Only the time of an AUX relay that signals a bag check at the controller can be changed here.");
    QTest::newRow("its name") << "name" << other;
    QTest::newRow("relay 1's function") << "function" << other;
    QTest::newRow("relay 1's schedule") << "schedule" << other;
    QTest::newRow("relay 2's time, relay 1 signalling") << "relay 2" << unsignalled;
    QTest::newRow("relay 1's time, the configuration on no relay") << "no relay" << unsignalled;
    QTest::newRow("a new controller") << "new" << other;
    QTest::newRow("a removed controller") << "removed" << other;
}

void tst_BackendBagCheck::otherControllerChangesAreRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    auto changes = configuration([&change](db::BagcheckConfig& config) {
        if (change == QLatin1String("no relay"))
            config.setAuxAlertMode(db::BagcheckConfigAuxAlertMode::None);
    });
    const auto acu = controller();
    const int relay1 = acu->getAuxRelay1Config(), relay2 = acu->getAuxRelay2Config();
    if (change == QLatin1String("name"))
        acu->setName(QStringLiteral("Renamed"));
    // Adding 1 changes the low half, from 60 to 61, and leaves the time as it is.
    if (change == QLatin1String("function"))
        acu->setAuxRelay1Config(relay1 + 1);
    if (change == QLatin1String("schedule"))
        acu->setAuxRelay1Schedule(acu->getAuxRelay1Schedule() + 1);
    // Adds ten steps, one second, to relay 2 while the configuration signals on relay 1. The
    // change is of the permitted kind but at the wrong relay.
    if (change == QLatin1String("relay 2"))
        acu->setAuxRelay2Config(acu->getAuxRelay2Config() + (10 << 16));
    // Raises the time from 50 to 60 steps. For "removed", this would be an allowed change under
    // the other tag, so the refusal is due to the removal alone.
    if (change == QLatin1String("no relay") || change == QLatin1String("removed"))
        acu->setAuxRelay1Config(relay1 + (10 << 16));
    if (change == QLatin1String("new"))
        fresh<db::ACU>(*store, *changes)->setName(QStringLiteral("Extra"));
    else
        changes->addEntities({acu},
                             (change == QLatin1String("removed") ? DataSet::deletedTag : DataSet::updatedTag)
                                 + db::ACU::typeName);
    QCOMPARE(BackendFixture::refusal([&] { save(changes); }), refusal);
    // The set's configuration is valid in itself, but it must not be stored when the controller's
    // part is refused.
    QCOMPARE(count(EntityType::BagcheckConfig), 0);
    QCOMPARE(count(EntityType::ACU), 1);
    const auto held = controller();
    QCOMPARE(held->getName(), QStringLiteral("Main"));
    QCOMPARE(held->getAuxRelay1Config(), relay1);
    QCOMPARE(held->getAuxRelay2Config(), relay2);
}

void tst_BackendBagCheck::aTimeOfAControllerAnotherOperatorEditsIsRefused()
{
    // Without a stored configuration signalling on relay 1, the change of its time would be
    // refused for that reason and the lock would never be shown to matter.
    save(configuration());
    const CallerContext clerk =
        fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword, {{QStringLiteral("IBagcheckPage"), 2}});
    const auto locks = fixture->runtime().get<common::IResourceLockService>();
    QMap<common::LockableResource, common::ResourceLockType> wanted{
        {{common::LockableResource::EntityKind, EntityType::ACU, id(QStringLiteral("Main"))},
         common::ResourceLockType::Write}};
    // The clerk takes the write lock on Main, while save works as the fixture's operator and
    // therefore meets a foreign lock.
    QVERIFY(BackendFixture::result(locks->acquireLocks(wanted, clerk)));
    // Only the controller is in the set: its own lock refuses it.
    auto changes = std::make_shared<DataSet>();
    auto acu = controller();
    const int before = acu->getAuxRelay1Config();
    acu->setAuxRelay1Config(before + (10 << 16));
    changes->addEntities({acu}, DataSet::updatedTag + db::ACU::typeName);
    QCOMPARE(BackendFixture::refusal([&] { save(changes); }), QStringLiteral("The location is being edited by clerk."));
    QCOMPARE(controller()->getAuxRelay1Config(), before);
    // The same set succeeds for the holder of the lock, so it was the lock and not the content
    // that caused the refusal.
    BackendFixture::run(service().saveDataForBagcheckPage(changes, clerk));
    QCOMPARE(controller()->getAuxRelay1Config(), before + (10 << 16));
}

// The same passages pick the same people at a controller of the same
// serial, in every run, and others at another controller.
void tst_BackendBagCheck::thePicksFollowTheControllersSerial()
{
    // Works without the store and the simulator: a hand-made configuration with one location at
    // reader 7 and a 30 % default is all that judge gets.
    backend::ControllerConfiguration held;
    backend::ControllerConfiguration::BagcheckLocation location;
    location.readers = {7};
    location.defaultPermille = 300;
    held.bagchecks.insert(1, location);
    const auto picks = [&held](const QString& controller) {
        // New states for each call, so that every run starts from the same point and only the
        // serial can make a difference.
        backend::BagcheckStates states(controller);
        QList<bool> picked;
        for (int user = 1; user <= 200; ++user) {
            AccessDecider::Decision decision{Outcome::Granted, 3, user};
            // judge works on the decision it is given: a picked passage leaves it with its outcome
            // turned from Granted into GrantedBagcheck.
            states.judge(held, decision, 7);
            picked << (decision.outcome == Outcome::GrantedBagcheck);
        }
        return picked;
    };
    // Compares all 200 results one by one, not just how many were picked.
    QCOMPARE(picks(serial), picks(serial));
    QVERIFY(picks(serial) != picks(QStringLiteral("S-201")));
}

// A user whose groups are in two check-group rules of a location is picked
// with the first rule's share, whatever the other's or the default.
void tst_BackendBagCheck::aUserInTwoRulesGetsTheFirstRulesShare_data()
{
    QTest::addColumn<int>("first"); // permille
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("fewest"); // picks of 100 passages
    QTest::addColumn<int>("most");
    QTest::newRow("the first rule picks everybody") << 1000 << 5 << 100 << 100;
    // 5 thousandths of 100 passages is half a pick, so up to 5 are accepted. The second rule would
    // give 100 picks and the default about 50, both far outside.
    QTest::newRow("the first rule picks one in 200") << 5 << 1000 << 0 << 5;
}

void tst_BackendBagCheck::aUserInTwoRulesGetsTheFirstRulesShare()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, fewest);
    QFETCH(int, most);
    constexpr int reader = 7, user = 3;
    backend::ControllerConfiguration held;
    backend::ControllerConfiguration::BagcheckLocation location;
    location.readers = {reader};
    // Half way between the two shares, so a fall back to the default would show in either row.
    location.defaultPermille = 500;
    // User 3 is in both rules, and 4 and 5 are further members. The order in the list decides, so
    // the rows swap the shares and keep the order.
    location.rules = {{first, {user, 4}}, {second, {user, 5}}};
    held.bagchecks.insert(1, location);
    // One object judges all 100 passages, since the draws must go on from passage to passage; a
    // new one each time would begin at the same point again.
    backend::BagcheckStates states(serial);
    int picked = 0;
    for (int i = 0; i < 100; ++i) {
        AccessDecider::Decision decision{Outcome::Granted, 1, user};
        states.judge(held, decision, reader);
        picked += decision.outcome == Outcome::GrantedBagcheck;
    }
    QVERIFY2(picked >= fewest && picked <= most, qPrintable(QString::number(picked)));
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_BackendBagCheck)
#include "tst_BackendBagCheck.moc"
