// The time profiles page and the door profile page with their dialogs: the
// built-in profiles seeded once, what each screen reads, the removals and
// the door-profile assignments, refused whole when they would break a rule,
// and the levels of the two pages' privileges.
#include "BackendFixture.h"
#include "StoreSeeding.h"

#include "sarvik/backend/server/FirstRunSeed.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IAccessControlAPIServiceAuthorizator.h"
#include "sarvik/common/ITypedAuthorizationSubject.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorProfileNextProfileRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimeProfileTimelineRelation.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"

#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;

namespace {

const QString ClerkPassword = QStringLiteral("Clerk-Secret-1");
// Its day of the month, 3, is what storedAssignments prints before the time, so the expected texts
// such as "3 08:00:00" depend on this value and change with it.
const QDateTime Monday(QDate(2031, 3, 3), QTime(8, 0), Qt::LocalTime);

using fixtures::fresh;

// The profile is the first id and the door the second, and both are plain ints, so swapped
// arguments would still compile. The dates sit in the relation object, the ids in the wrapper
// around it. Without an end the assignment stays open, which storedAssignments prints as "open".
RelationWithKeys period(int profile, int door, const QDateTime& from, const QDateTime& to = {})
{
    return RelationWithKeys(std::make_shared<db::DoorProfileDoorRelation>(from, to), profile, door);
}

} // namespace

// Qt Test runs init and cleanup around each data row, so a row never sees what an earlier row
// saved or removed. The _data functions run before init, when the ids below are still unset; that
// is why their rows name profiles as text and the tests turn the names into ids.
class tst_BackendProfilePages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theBuiltInProfilesAreSeededOnce();
    void eachPageReadsItsOwnScheduleOnly();
    void timeProfileRemovals_data();
    void timeProfileRemovals();
    void doorProfileRemovals_data();
    void doorProfileRemovals();
    void assignments_data();
    void assignments();
    void theLevelsOfTheProfilePages_data();
    void theLevelsOfTheProfilePages();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IAccessControlAPIService& service() const
    {
        return *fixture->runtime().get<common::IAccessControlAPIService>();
    }
    // The static cast is right because T::type also picks the entity type of the query. Callers
    // use the result without a null check, so this is for numbers the seed holds, such as 0 for
    // the time profile "Never" and 2 for the door profile "Controlled".
    template <typename T>
    std::shared_ptr<T> builtIn(int number) const
    {
        // The flag is part of the query because the number by itself does not say that a profile
        // is built in: init gives its own door profiles the numbers 10 and 11.
        const common::Predicate predicate = common::Predicate(common::Predicate::Equal, T::IsBuiltIn, true)
            && common::Predicate(common::Predicate::Equal, T::Number, number);
        return std::static_pointer_cast<T>(store().getOne(T::type, predicate, EntityQueryMethod::Current));
    }
    // Sorting makes the result independent of the order the store returns. Expected lists must
    // therefore be written in sorted order too, as "Keep closed" before "Keep open".
    template <typename T>
    QStringList storedNames() const
    {
        QStringList names;
        for (const auto& entity : store().getAll(T::type, EntityQueryMethod::Current))
            names << std::static_pointer_cast<T>(entity)->getName();
        names.sort();
        return names;
    }
    // "Lobby:Office[from-to]" for every stored assignment, sorted; times as hh:mm of the test's days.
    QString storedAssignments() const;

    // Made in init and dropped in cleanup. store() and service() dereference it, so neither can be
    // used outside the time between the two.
    std::unique_ptr<BackendFixture> fixture;
    // These ids are set at the end of init, after the save. Read any earlier in a row, they would
    // not be the ids of that row's entities.
    int office = 0; // a door profile
    int night = 0; // a door profile, next of office
    int lobby = 0; // doors
    int gate = 0;
    int weekdays = 0; // a time profile with one group and one access timeline
    int guarded = 0; // a time profile an access privilege uses
};

// Builds one data set and saves it once: Office with Night as its next profile, two doors without
// assignments, Weekdays with a schedule of its own, and Guarded, which has no schedule but is used
// by a privilege. The counts in the tests add these to the seeded profiles, so another entity here
// changes the expected numbers there.
void tst_BackendProfilePages::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto set = std::make_shared<DataSet>();
    const auto doorProfile = [&](const QString& name, int number) {
        auto profile = fresh<db::DoorProfile>(store(), *set);
        profile->setName(name);
        profile->setNumber(number);
        return profile;
    };
    const auto officeProfile = doorProfile(QStringLiteral("Office"), 10);
    const auto nightProfile = doorProfile(QStringLiteral("Night"), 11);
    // Office is the first end and Night the second, so Night is the profile that follows. This
    // link is what makes the removal of Night refusable, and it is the single next-profile link
    // the door profile page is expected to return.
    set->addRelations({RelationWithKeys(std::make_shared<db::DoorProfileNextProfileRelation>(), officeProfile->getId(),
                                        nightProfile->getId())},
                      DataSet::createdTag);
    const auto door = [&](const QString& name) {
        auto made = fresh<db::Door>(store(), *set);
        made->setName(name);
        return made;
    };
    const auto lobbyDoor = door(QStringLiteral("Lobby"));
    const auto gateDoor = door(QStringLiteral("Gate"));
    auto profile = fresh<db::TimeProfile>(store(), *set);
    profile->setName(QStringLiteral("Weekdays"));
    auto group = fresh<db::TimelineGroup>(store(), *set);
    group->setWeekdays(db::WeekdayType(31));
    auto timeline = fresh<db::AccessTimeline>(store(), *set);
    timeline->setStartTime(QTime(8, 0));
    timeline->setEndTime(QTime(16, 59));
    // The schedule hangs on two links, from the profile to the group and from the group to the
    // timeline. Removing Weekdays has to follow both, or the timeline would stay behind and the
    // count in timeProfileRemovals would be 2 instead of 1.
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::TimeProfileTimelineRelation>(), profile->getId(), group->getId()),
         RelationWithKeys(std::make_shared<db::TimelineGroupTimelinesRelation>(), group->getId(), timeline->getId())},
        DataSet::createdTag);
    // Guarded gets no timeline, so the store holds two access timelines after init: the seeded one
    // of "Always" and the one of Weekdays.
    auto used = fresh<db::TimeProfile>(store(), *set);
    used->setName(QStringLiteral("Guarded"));
    auto privilege = fresh<db::AccessPrivilege>(store(), *set);
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::PrivilegesTimeProfileRelation>(), used->getId(), privilege->getId())},
        DataSet::createdTag);
    // The links above name their ends by the ids the entities had before the save, so entities and
    // links have to go in with the same set.
    store().persistDataSet(set);
    // The save gives the entities their stored ids.
    office = officeProfile->getId();
    night = nightProfile->getId();
    lobby = lobbyDoor->getId();
    gate = gateDoor->getId();
    weekdays = profile->getId();
    guarded = used->getId();
}

// Runs after a failed row as well, so the next row starts with a backend of its own whatever
// happened before.
void tst_BackendProfilePages::cleanup()
{
    fixture.reset();
}

// Gives the assignments of the two doors as one text that a test can compare whole. An Office
// assignment of the lobby from Monday without an end becomes "Lobby:Office[3 08:00:00-open]".
// Seconds are printed because the assignment tests turn on a single second.
QString tst_BackendProfilePages::storedAssignments() const
{
    QStringList lines;
    // The query goes from the doors to their profiles: the result is keyed by door id, and each
    // value pairs a profile with the relation that holds the dates. A door without assignments
    // adds no line.
    const auto byDoor = store().getRelationsOf(db::DoorProfileDoorRelation::DoorProfilesHandle, {lobby, gate},
                                               common::RelationQueryMethod::Current, EntityQueryMethod::Current);
    const auto text = [](const QDateTime& time) {
        return time.isNull() ? QStringLiteral("open") : time.toString(QStringLiteral("d hh:mm:ss"));
    };
    for (auto it = byDoor.begin(); it != byDoor.end(); ++it) {
        // Only two door ids are asked for, so a key that is not the lobby must be the gate. A
        // third door in the query would need its own name here.
        const QString door = it.key() == lobby ? QStringLiteral("Lobby") : QStringLiteral("Gate");
        for (const auto& [profile, relation] : it.value()) {
            const auto r = std::static_pointer_cast<db::DoorProfileDoorRelation>(relation);
            lines << QStringLiteral("%1:%2[%3-%4]")
                         .arg(door, std::static_pointer_cast<db::DoorProfile>(profile)->getName(),
                              text(r->getValidFrom()), text(r->getValidTo()));
        }
    }
    // Sorted by the whole text, so Gate comes before Lobby and, within a door, Night before
    // Office. The expected strings in the rows follow this order.
    lines.sort();
    return lines.join(QLatin1Char(' '));
}

// The backend is already seeded when init is done, which the first check shows. Seeding the same
// store again must then leave the same counts, and the pages show what the seeded schedules
// contain.
void tst_BackendProfilePages::theBuiltInProfilesAreSeededOnce()
{
    // A failing QCOMPARE returns from the lambda, not from the test. The test is marked as failed,
    // but the lines after the call still run.
    const auto check = [this] {
        QCOMPARE(store().getCount(EntityType::TimeProfile,
                                  common::Predicate(common::Predicate::Equal, db::TimeProfile::IsBuiltIn, true),
                                  EntityQueryMethod::Current),
                 2);
        QCOMPARE(store().getCount(EntityType::DoorProfile,
                                  common::Predicate(common::Predicate::Equal, db::DoorProfile::IsBuiltIn, true),
                                  EntityQueryMethod::Current),
                 3);
        QCOMPARE(builtIn<db::TimeProfile>(0)->getName(), QStringLiteral("Never"));
        QCOMPARE(builtIn<db::DoorProfile>(2)->getName(), QStringLiteral("Controlled"));
    };
    check();
    // Applied straight to the store that already holds the profiles. A seed that did not look for
    // them would make four time profiles and six door profiles of the two and three.
    backend::FirstRunSeed::apply(store());
    check();
    // Read back through the page: "Always" grants the whole week, "Never" nothing,
    // "Keep open" holds the door open the whole week.
    const auto times = BackendFixture::result(service().getDataForTimeProfilesPage());
    // Counts the links from a profile to its timeline groups, by profile name. A profile without
    // links never gets an entry, and value() then gives 0, which is how "Never" is shown to grant
    // nothing.
    QHash<QString, int> timelinesOf;
    for (const auto& link : times->getRelations().value(RelationType::TimeProfileTimelineRelation)) {
        const auto profile = times->get<db::TimeProfile>(link.firstId);
        timelinesOf[profile->getName()] += 1;
    }
    QCOMPARE(timelinesOf.value(QStringLiteral("Always")), 1);
    QCOMPARE(timelinesOf.value(QStringLiteral("Never")), 0);
    // Despite its name, the list holds the access timelines of the whole page, with the 08:00 to
    // 16:59 one of Weekdays among them. So one match is looked for instead of comparing a fixed
    // element.
    const auto always = times->getEntitiesOfType<db::AccessTimeline>();
    QVERIFY(std::any_of(always.begin(), always.end(), [](const auto& timeline) {
        return timeline->getStartTime() == QTime(0, 0) && timeline->getEndTime() == QTime(23, 59);
    }));
    const auto doors = BackendFixture::result(service().getDataForDoorProfilesPage());
    const auto operations = doors->getEntitiesOfType<db::DoorTimeline>();
    // Office and Night have no timelines, so both of these come from the seed. The set below drops
    // equal kinds; with a size of two here, finding two kinds there means exactly one of each.
    QCOMPARE(operations.size(), 2);
    QSet<int> kinds;
    for (const auto& timeline : operations)
        kinds << int(timeline->getOperation());
    QCOMPARE(kinds, (QSet<int>{int(db::DoorTimelineOperation::Open), int(db::DoorTimelineOperation::Closed)}));
}

// A timeline group's links reach only timelines the set holds: the client's
// entity manager refuses anything else.
void tst_BackendProfilePages::eachPageReadsItsOwnScheduleOnly()
{
    // The braces make a std::initializer_list whose array lives as long as the variable, so it can
    // be walked now and read again below. The order counts: the first element is taken as the time
    // profiles page further down.
    const auto reads = {BackendFixture::result(service().getDataForTimeProfilesPage()),
                        BackendFixture::result(service().getDataForDoorProfilesPage()),
                        BackendFixture::result(service().getDataForAssignDoorProfileDialog())};
    for (const auto& data : reads) {
        // Ids of both timeline types go into one set, since the group link is the same relation
        // for access and door timelines. A page that left out a timeline but kept its link fails
        // on the second id.
        QSet<int> timelines;
        for (const auto type : {EntityType::AccessTimeline, EntityType::DoorTimeline})
            for (const auto& entity : data->getEntities().value(type))
                timelines << entity->getId();
        for (const auto& link : data->getRelations().value(RelationType::TimelineGroupTimelinesRelation))
            QVERIFY(timelines.contains(link.secondId));
    }
    const auto times = *reads.begin();
    QVERIFY(times->getEntities().value(EntityType::DoorTimeline).isEmpty());
    // One is the whole-week timeline of "Always", the other that of Weekdays. "Never" and
    // "Guarded" add none.
    QCOMPARE(times->getEntities().value(EntityType::AccessTimeline).size(), 2);
    // ...and the links to them stay: "Always" and "Weekdays" each reach their timeline.
    QCOMPARE(times->getRelations().value(RelationType::TimelineGroupTimelinesRelation).size(), 2);
    const auto doors = BackendFixture::result(service().getDataForDoorProfilesPage());
    QVERIFY(doors->getEntities().value(EntityType::AccessTimeline).isEmpty());
    // The link from Office to Night made in init; the built-in profiles bring none.
    QCOMPARE(doors->getRelations().value(RelationType::DoorProfileNextProfileRelation).size(), 1);
}

void tst_BackendProfilePages::timeProfileRemovals_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("left");
    // What a refused removal must leave: the two seeded profiles and the two from init, in the
    // order storedNames gives them.
    const QStringList all{"Always", "Guarded", "Never", "Weekdays"};
    QTest::newRow("an unused profile goes with its schedule") << "Weekdays"
                                                              << "" << QStringList{"Always", "Guarded", "Never"};
    QTest::newRow("a built-in profile stays") << "Never"
                                              << "The built-in profile \"Never\" cannot be removed." << all;
    QTest::newRow("a used profile stays, named") << "Guarded"
                                                 << "The time profile \"Guarded\" is used by access privileges." << all;
    // The removable profile comes first on purpose. If profiles were removed one by one, Weekdays
    // would be gone by the time Guarded is refused.
    QTest::newRow("with one refused, none goes") << "Weekdays,Guarded"
                                                 << "The time profile \"Guarded\" is used by access privileges." << all;
}

// Compares three things for each row: the refusal text, which is empty when the removal went
// through, the names that are left, and the number of timelines, which shows whether the schedule
// went with its profile.
void tst_BackendProfilePages::timeProfileRemovals()
{
    QFETCH(QString, which);
    QFETCH(QString, refusal);
    QFETCH(QStringList, left);
    // A name missing here would give the id 0 without any error, so a new name in the rows needs
    // an entry in this table.
    const QHash<QString, int> ids{
        {"Weekdays", weekdays}, {"Guarded", guarded}, {"Never", builtIn<db::TimeProfile>(0)->getId()}};
    QList<int> chosen;
    for (const QString& name : which.split(QLatin1Char(',')))
        chosen << ids.value(name);
    QCOMPARE(BackendFixture::refusal(
                 [&] { BackendFixture::run(service().removeTimeProfiles(chosen, fixture->operatorContext())); }),
             refusal);
    QCOMPARE(storedNames<db::TimeProfile>(), left);
    const int timelines =
        store().getCount(EntityType::AccessTimeline, common::ConstantPredicate::All, EntityQueryMethod::Current);
    // Two before the removal, from "Always" and Weekdays. Only the accepted row removes Weekdays
    // and leaves one; after a refusal both must still be there.
    QCOMPARE(timelines, refusal.isEmpty() ? 1 : 2);
}

void tst_BackendProfilePages::doorProfileRemovals_data()
{
    QTest::addColumn<QString>("which");
    // How the changes treat the link from Office to Night: empty leaves it out, "relinked" deletes
    // it and creates another, and "moved" updates it in place.
    QTest::addColumn<QString>("resetNext");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("left");
    const QStringList all{"Controlled", "Keep closed", "Keep open", "Night", "Office"};
    const QStringList withoutNight{"Controlled", "Keep closed", "Keep open", "Office"};
    QTest::newRow("an ordinary profile with its assignment")
        << "Office"
        << ""
        << "" << QStringList{"Controlled", "Keep closed", "Keep open", "Night"};
    QTest::newRow("a next profile, unlinked and linked anew") << "Night"
                                                              << "relinked"
                                                              << "" << withoutNight;
    QTest::newRow("a next profile, its link moved") << "Night"
                                                    << "moved"
                                                    << "" << withoutNight;
    QTest::newRow("a next profile still named") << "Night"
                                                << ""
                                                << "A removed door profile is still named as a next profile." << all;
    QTest::newRow("a built-in profile") << "Controlled"
                                        << ""
                                        << "The built-in profile \"Controlled\" cannot be removed." << all;
}

void tst_BackendProfilePages::doorProfileRemovals()
{
    QFETCH(QString, which);
    QFETCH(QString, resetNext);
    QFETCH(QString, refusal);
    QFETCH(QStringList, left);
    auto assignment = std::make_shared<DataSet>();
    // Every row starts with Office assigned to the lobby with no end, so the last comparison can
    // tell a removal that takes its own assignments along from one that touches others.
    assignment->addRelations({period(office, lobby, Monday)}, DataSet::createdTag);
    store().persistDataSet(assignment);

    const QHash<QString, int> ids{
        {"Office", office}, {"Night", night}, {"Controlled", builtIn<db::DoorProfile>(2)->getId()}};
    auto changes = std::make_shared<DataSet>();
    const auto removed = store().getById(EntityType::DoorProfile, ids.value(which), EntityQueryMethod::Current);
    // Changes handed to the service are filed under the tag followed by the type name, unlike the
    // sets this test saves straight to the store, which use the bare tag.
    changes->addEntities({removed}, DataSet::deletedTag + db::DoorProfile::typeName);
    auto old = RelationWithKeys(std::make_shared<db::DoorProfileNextProfileRelation>(), office, night);
    // The replacement leads from Office to the built-in "Controlled", which stays in the store in
    // each row that uses it. Neither link is sent unless resetNext asks for it.
    auto reset =
        RelationWithKeys(std::make_shared<db::DoorProfileNextProfileRelation>(), office, ids.value("Controlled"));
    if (resetNext == QLatin1String("relinked")) {
        changes->addRelations({old}, DataSet::deletedTag + db::DoorProfileNextProfileRelation::typeName);
        changes->addRelations({reset}, DataSet::createdTag + db::DoorProfileNextProfileRelation::typeName);
    }
    // As a client's entity manager sends it: the same profile's link, now to another.
    if (resetNext == QLatin1String("moved")) {
        // The old link is what tells the service that Night is no longer named. The new one only
        // says that Office now leads to "Controlled".
        reset.setOldRelation(old);
        changes->addRelations({reset}, DataSet::updatedTag + db::DoorProfileNextProfileRelation::typeName);
    }
    QCOMPARE(BackendFixture::refusal(
                 [&] { BackendFixture::run(service().removeDoorProfiles(changes, fixture->operatorContext())); }),
             refusal);
    QCOMPARE(storedNames<db::DoorProfile>(), left);
    // Only the removal of Office may empty the text. When Night goes or a removal is refused, the
    // Office assignment must be stored unchanged.
    QCOMPARE(storedAssignments(),
             which == QLatin1String("Office") && refusal.isEmpty() ? QString()
                                                                   : QStringLiteral("Lobby:Office[3 08:00:00-open]"));
}

void tst_BackendProfilePages::assignments_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored");
    // Monday 08:00:00 plus ten hours less one second is 17:59:59. The end belongs to the
    // assignment: a follower from 18:00:00 is accepted, one from 17:59:59 shares that second and
    // is refused.
    const QString before = QStringLiteral("Lobby:Office[3 08:00:00-3 17:59:59]");
    QTest::newRow("two doors, back to back")
        << "adjacent"
        << ""
        << "Gate:Night[3 18:00:00-open] Lobby:Night[3 18:00:00-open] Lobby:Office[3 08:00:00-3 17:59:59]";
    QTest::newRow("a shared second") << "overlap"
                                     << "Door profile assignments of a door must not overlap." << before;
    QTest::newRow("an end before the start") << "reversed"
                                             << "A door profile assignment needs a start before its end." << before;
    QTest::newRow("a door's own fields") << "renamed"
                                         << "" << before;
}

void tst_BackendProfilePages::assignments()
{
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    auto first = std::make_shared<DataSet>();
    // Saved straight to the store, so the service's rules are first applied to the changes below.
    first->addRelations({period(office, lobby, Monday, Monday.addSecs(10 * 3600 - 1))}, DataSet::createdTag);
    store().persistDataSet(first);

    auto changes = std::make_shared<DataSet>();
    const QDateTime evening = Monday.addSecs(10 * 3600);
    if (kind == QLatin1String("adjacent"))
        changes->addRelations({period(night, lobby, evening), period(night, gate, evening)},
                              DataSet::createdTag + db::DoorProfileDoorRelation::typeName);
    if (kind == QLatin1String("overlap"))
        changes->addRelations({period(night, lobby, evening.addSecs(-1))},
                              DataSet::createdTag + db::DoorProfileDoorRelation::typeName);
    // From 18:00:00 back to 17:59:00, and on the gate, which has no assignment yet. An overlap
    // therefore cannot be the reason for the refusal.
    if (kind == QLatin1String("reversed"))
        changes->addRelations({period(night, gate, evening, evening.addSecs(-60))},
                              DataSet::createdTag + db::DoorProfileDoorRelation::typeName);
    if (kind == QLatin1String("renamed")) {
        auto door =
            std::static_pointer_cast<db::Door>(store().getById(EntityType::Door, lobby, EntityQueryMethod::Current));
        door->setName(QStringLiteral("Renamed"));
        // The number of Office, not its id. The new name in the same entity must be ignored while
        // this value is stored.
        door->setLastSetDoorProfile(10);
        changes->addEntities({door}, DataSet::updatedTag + db::Door::typeName);
    }
    QCOMPARE(BackendFixture::refusal([&] {
                 BackendFixture::run(service().saveDataForAssignDoorProfileDialog(changes, fixture->operatorContext()));
             }),
             refusal);
    QCOMPARE(storedAssignments(), stored);
    // Read again after the call, so the comparisons see what is stored and not the object changed
    // above. In the other rows no door is sent, and the value stays 0 even where new assignments
    // were saved.
    const auto door =
        std::static_pointer_cast<db::Door>(store().getById(EntityType::Door, lobby, EntityQueryMethod::Current));
    // Only the number of the last set profile comes from this dialog.
    QCOMPARE(door->getName(), QStringLiteral("Lobby"));
    QCOMPARE(door->getLastSetDoorProfile(), kind == QLatin1String("renamed") ? 10 : 0);
}

void tst_BackendProfilePages::theLevelsOfTheProfilePages_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<bool>("changes");
    QTest::newRow("no privilege") << 0 << false << false;
    QTest::newRow("read access") << 1 << true << false;
    QTest::newRow("full access") << 2 << true << true;
}

// Asks the authorizator, not the service, so the rows decide only who may call and nothing is read
// or removed. The empty set is enough for that.
void tst_BackendProfilePages::theLevelsOfTheProfilePages()
{
    QFETCH(int, level);
    QFETCH(bool, reads);
    QFETCH(bool, changes);
    QMap<QString, int> levels;
    // Without a privilege the map stays empty instead of holding a 0. Both pages get the same
    // level, so the rows tell levels apart, not pages.
    if (level) {
        levels.insert(QStringLiteral("ITimeProfilePage"), level);
        levels.insert(QStringLiteral("IDoorProfilePage"), level);
    }
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk"), ClerkPassword, levels);
    const auto allowed = &BackendFixture::allowed;
    const auto a = fixture->authorizator<common::IAccessControlAPIServiceAuthorizator>();
    const auto set = std::make_shared<DataSet>();
    QCOMPARE(allowed([&] { return a->getDataForTimeProfilesPage(clerk); }), reads);
    QCOMPARE(allowed([&] { return a->getDataForDoorProfilesPage(clerk); }), reads);
    QCOMPARE(allowed([&] { return a->getDataForAssignDoorProfileDialog(clerk); }), reads);
    QCOMPARE(allowed([&] { return a->getDataForDoorProfileHistoryDialog(clerk); }), reads);
    QCOMPARE(allowed([&] { return a->removeTimeProfiles(clerk, {weekdays}); }), changes);
    QCOMPARE(allowed([&] { return a->removeDoorProfiles(clerk, set); }), changes);
    QCOMPARE(allowed([&] { return a->saveDataForAssignDoorProfileDialog(clerk, set); }), changes);
}

QTEST_GUILESS_MAIN(tst_BackendProfilePages)
#include "tst_BackendProfilePages.moc"
