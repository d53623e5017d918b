/*
 * Builds small entities of many types and checks what DefaultColumn answers for them by role:
 * text, sort key, tooltip, icon, font and colour. The two table-driven tests keep a building
 * function in each row; the test body creates a fresh ColumnFixture, runs the function on it and
 * queries the column, so rows share no entities. Separate tests handle what does not fit a row,
 * such as dates in the shared formats, the relative order of sort keys and a null entity. Icons
 * are compared through drawn(), which accepts both the column's answer and a file name.
 */
#include "ColumnFixture.h"

#include "models/CustomRoles.h"
#include "models/columns/DefaultColumn.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/ActivityCodeAssignment.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AntiPassbackAreaGlobal.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/EmailLogEntry.h"
#include "sarvik/db/HeadcountAreaAbstract.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/Kivrana_DelegacyCategory.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"
#include "sarvik/db/ParkingConfigACU.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_ReportGeneral.h"
#include "sarvik/db/PatrolRoute.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarLocking.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/Zentop_Project.h"

#include <QCollator>
#include <QColor>
#include <QFont>
#include <QtTest>

using namespace sarvik;
using namespace columntest;
using client::core::DefaultColumn;

namespace {

// Only the display name is set. Callers that need another state, such as removed, change the
// returned user afterwards.
std::shared_ptr<db::User> namedUser(ColumnFixture& f, const QString& name)
{
    auto user = f.make<db::User>();
    user->setDisplayName(name);
    return user;
}

// The user is attached to the calendar and not to the locking, so the column has to go from
// locking to calendar to user to find the name. Callers pass the first day of the month.
std::shared_ptr<db::UserCalendarLocking> locking(ColumnFixture& f, const QString& userName, const QDate& month)
{
    auto calendar = f.make<db::UserCalendar>();
    calendar->setUser(namedUser(f, userName));
    auto result = f.make<db::UserCalendarLocking>();
    result->setFromDate(month);
    result->setUserCalendar(calendar);
    return result;
}

// A period closed on 31 March 2026 whose profile's latest shift closes at 06:00.
std::shared_ptr<db::BalancePeriod> closedPeriod(ColumnFixture& f, db::Origination origin)
{
    auto profile = f.make<db::WorktimeProfile>();
    // The latest time stands in the middle on purpose: a column that took the first or the last
    // shift would show 04:00 or 05:30 instead of 06:00.
    for (const QTime& closing : {QTime(4, 0), QTime(6, 0), QTime(5, 30)}) {
        auto shift = f.make<db::WorktimeShift>();
        shift->setClosingTime(closing);
        profile->addShift(shift);
    }
    auto period = f.make<db::BalancePeriod>();
    period->setClosingDate(QDate(2026, 3, 31));
    // The origin decides whether the closing date gets a star and what the second tooltip line
    // starts with.
    period->setClosingOrigin(origin);
    period->setWorktimeProfile(profile);
    return period;
}

// The flag has three states, and the tests use them all: true marks an export, while false and
// unset are expected to behave as an ordinary report filter.
std::shared_ptr<db::SavedFilter> savedFilter(ColumnFixture& f, std::optional<bool> batchExport)
{
    auto result = f.make<db::SavedFilter>();
    result->setName("Monthly");
    // The values are filled from the inside out, so each one is complete before it is handed to
    // the next.
    db::SavedFilterFilter_ReportGeneral general;
    general.setIsBatchExport(batchExport);
    db::SavedFilterFilter filter;
    filter.setReportGeneral(general);
    result->setFilter(filter);
    return result;
}

} // namespace

class DefaultColumnTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once per
    // row. Renaming one without the other breaks the pairing.
    void displayTextAndSortKey_data();
    void displayTextAndSortKey();
    void balancePeriodShowsTheDayAfterClosingAtTheLatestShiftEnd();
    void calendarLockingsSortByMonthThenUser();
    void toolTipOnlyInToolTipMode();
    void iconFontAndColour_data();
    void iconFontAndColour();
    void everyNamedIconIsInTheResources();
    void emptyEntityAnswersNothing();
};

void DefaultColumnTest::displayTextAndSortKey_data()
{
    // A row has to hold exactly the type of its column, so each lambda is wrapped in Build
    // explicitly; a bare lambda has a type of its own and would not compile. String literals are
    // turned into QString by Qt Test.
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("sortKey");

    // In this row alone the text and the sort key differ: a removed user stays sorted under the
    // name, here "Anna", instead of moving to the other "[Deleted]" entries.
    QTest::newRow("removed user: prefix in the text only") << Build([](ColumnFixture& f) -> EntityPtr {
        auto user = namedUser(f, "Anna");
        user->setRemoved(true);
        return user;
    }) << "[Deleted] Anna"
                                                           << "Anna";
    // The group does have one member, but the marker in its user data says the relation was not
    // loaded. The count must then be left out, since "Staff (1)" could be wrong.
    QTest::newRow("access group loaded without members") << Build([](ColumnFixture& f) -> EntityPtr {
        auto group = f.make<db::AccessGroup>();
        group->setName("Staff");
        group->addUser(namedUser(f, "A"));
        group->setUserData(DefaultColumn::NoAccessGroupUserRelationDataAvailable);
        return group;
    }) << "Staff"
                                                         << "Staff";
    // Without the marker the number of users is appended, and it is part of the sort key too.
    QTest::newRow("access group with three users") << Build([](ColumnFixture& f) -> EntityPtr {
        auto group = f.make<db::AccessGroup>();
        group->setName("Staff");
        for (const char* name : {"A", "B", "C"})
            group->addUser(namedUser(f, name));
        return group;
    }) << "Staff (3)"
                                                   << "Staff (3)";
    QTest::newRow("disabled interlock") << Build([](ColumnFixture& f) -> EntityPtr {
        auto config = f.make<db::InterlockConfig>();
        config->setName("Lobby");
        config->setIsDisabled(true);
        return config;
    }) << "Lobby [temporarily disabled]"
                                        << "Lobby [temporarily disabled]";
    // The space between name and suffix is there even when the suffix is empty. Trimming the text
    // in the column would fail this row.
    QTest::newRow("enabled interlock keeps the space") << Build([](ColumnFixture& f) -> EntityPtr {
        auto config = f.make<db::InterlockConfig>();
        config->setName("Lobby");
        return config;
    }) << "Lobby "
                                                       << "Lobby ";
    QTest::newRow("built-in door profile") << Build([](ColumnFixture& f) -> EntityPtr {
        auto profile = f.make<db::DoorProfile>();
        profile->setName("Always open");
        profile->setIsBuiltIn(true);
        return profile;
    }) << "(Always open)"
                                           << "(Always open)";
    // The visitor prefix is part of the sort key, unlike the prefix of a removed user, so guest
    // vehicles sort together.
    QTest::newRow("guest vehicle") << Build([](ColumnFixture& f) -> EntityPtr {
        auto truck = f.make<db::Truck_Truck>();
        truck->setLicensePlate("ABC-123");
        truck->setIsGuest(true);
        return truck;
    }) << "(visitor) ABC-123"
                                   << "(visitor) ABC-123";
    QTest::newRow("activity code with its code") << Build([](ColumnFixture& f) -> EntityPtr {
        auto code = f.make<db::ActivityCode>();
        code->setName("Lunch");
        code->setCode(7);
        return code;
    }) << "Lunch (7)"
                                                 << "Lunch (7)";
    // A name alone is not enough for a multicard rule: without its configuration it falls back to
    // the same text as a type the column does not know.
    QTest::newRow("multicard rule without configuration") << Build([](ColumnFixture& f) -> EntityPtr {
        auto rule = f.make<db::MulticardRuleGroupMinimum>();
        rule->setName("Two");
        return rule;
    }) << "Unknown entity type"
                                                          << "Unknown entity type";
    // The disabled flag sits on the configuration, and the rule takes it over in its own text,
    // after its minimum of 2.
    QTest::newRow("multicard rule of a disabled configuration") << Build([](ColumnFixture& f) -> EntityPtr {
        auto config = f.make<db::MulticardConfig>();
        config->setIsDisabled(true);
        auto rule = f.make<db::MulticardRuleGroupMinimum>();
        rule->setName("Two");
        rule->setMinimum(2);
        rule->setConfig(config);
        return rule;
    }) << "Two (min: 2) [temporarily disabled]"
                                                                << "Two (min: 2) [temporarily disabled]";
    // A type without a text of its own gets a fixed answer instead of an empty cell.
    QTest::newRow("type without a text") << Build([](ColumnFixture& f) -> EntityPtr {
        return f.make<db::ParkingConfigACU>();
    }) << "Unknown entity type"
                                         << "Unknown entity type";
    // Stops are counted by readers; two unnamed ones are enough for "(2 stops)".
    QTest::newRow("patrol route counts its stops") << Build([](ColumnFixture& f) -> EntityPtr {
        auto route = f.make<db::PatrolRoute>();
        route->setName("Night round");
        route->addReader(f.make<db::Reader>());
        route->addReader(f.make<db::Reader>());
        return route;
    }) << "Night round (2 stops)"
                                                   << "Night round (2 stops)";
    // The assignment has no name of its own here, so the zone supplies the text.
    QTest::newRow("activity code assignment at a zone") << Build([](ColumnFixture& f) -> EntityPtr {
        auto zone = f.make<db::AccessZone>();
        zone->setName("Hall");
        auto assignment = f.make<db::ActivityCodeAssignment>();
        assignment->setZone(zone);
        return assignment;
    }) << "Hall"
                                                        << "Hall";
    // The prefix comes from the linked operator, not from the log entry. Here it does enter the
    // sort key, in contrast to the removed user above.
    QTest::newRow("e-mail to a removed operator") << Build([](ColumnFixture& f) -> EntityPtr {
        auto admin = f.make<db::Administrator>();
        admin->setFullName("Ann Admin");
        admin->setRemoved(true);
        auto entry = f.make<db::EmailLogEntry>();
        entry->setRecipientEmail("ann@example.org");
        entry->setRecipientAdmin(admin);
        return entry;
    }) << "[Deleted] Ann Admin - ann@example.org"
                                                  << "[Deleted] Ann Admin - ann@example.org";
    // The full name is left empty, which makes the column fall back to the user name.
    QTest::newRow("operator without a full name: the user name") << Build([](ColumnFixture& f) -> EntityPtr {
        auto admin = f.make<db::Administrator>();
        admin->setUsername("keeper");
        return admin;
    }) << "keeper"
                                                                 << "keeper";
    // An id that was not set is spelled out in the text rather than left blank.
    QTest::newRow("category without its external id") << Build([](ColumnFixture& f) -> EntityPtr {
        auto category = f.make<db::Kivrana_DelegacyCategory>();
        category->setName("Trips");
        return category;
    }) << "Trips (Pavoske id not set)"
                                                      << "Trips (Pavoske id not set)";
    QTest::newRow("batch export filter") << Build([](ColumnFixture& f) -> EntityPtr { return savedFilter(f, true); })
                                         << "(Export) Monthly"
                                         << "(Export) Monthly";
    // An unset flag must not count as an export, so the name stays without a prefix.
    QTest::newRow("report filter without the export flag")
        << Build([](ColumnFixture& f) -> EntityPtr { return savedFilter(f, std::nullopt); }) << "Monthly"
        << "Monthly";
    // No activity flag is set here, so the suffix rests on the default state of a new project. A
    // change of that default would show up in this row.
    QTest::newRow("inactive project") << Build([](ColumnFixture& f) -> EntityPtr {
        auto project = f.make<db::Zentop_Project>();
        project->setName("Alpha");
        return project;
    }) << "Alpha (inactive)"
                                      << "Alpha (inactive)";
}

void DefaultColumnTest::displayTextAndSortKey()
{
    QFETCH(Build, build);
    QFETCH(QString, display);
    QFETCH(QString, sortKey);
    // The fixture has to exist before the row's function runs, because the function makes its
    // entities through it.
    ColumnFixture f;
    DefaultColumn column(QString(), DefaultColumn::WithToolTip);
    const EntityPtr entity = build(f);
    QCOMPARE(column.data(entity, Qt::DisplayRole).toString(), display);
    QCOMPARE(column.data(entity, client::SorterRole).toString(), sortKey);
    // For these entities the tooltip repeats the display text, prefix included. Balance periods
    // differ and have their own test.
    QCOMPARE(column.data(entity, Qt::ToolTipRole).toString(), display);
}

void DefaultColumnTest::balancePeriodShowsTheDayAfterClosingAtTheLatestShiftEnd()
{
    ColumnFixture f;
    DefaultColumn column(QString(), DefaultColumn::WithToolTip);
    const QString closing = QDate(2026, 3, 31).toString(common::DateTimeFormats::defaultDateFormat);
    // The last shift ends on the day after the closing date: closing on 31 March with a latest end
    // of 06:00 gives 1 April, 06:00.
    const QString lastEnd =
        QDateTime(QDate(2026, 4, 1), QTime(6, 0)).toString(common::DateTimeFormats::defaultDateTimeFormat);

    const auto manual = closedPeriod(f, db::Origination::Manual);
    // A manual closing is marked with a star right after the date; the automatic one below has the
    // same text without it.
    QCOMPARE(column.data(manual, Qt::DisplayRole).toString(), QStringLiteral("%1* (%2)").arg(closing, lastEnd));
    const QStringList toolTip = column.data(manual, Qt::ToolTipRole).toString().split('\n');
    QCOMPARE(toolTip.size(), 3);
    QCOMPARE(toolTip.at(0), closing);
    // Only the start of the second line is fixed. Passing the line to QVERIFY2 prints it when the
    // check fails.
    QVERIFY2(toolTip.at(1).startsWith("manual - "), qPrintable(toolTip.at(1)));
    QCOMPARE(toolTip.at(2), "Last shift ends: " + lastEnd);

    const auto automatic = closedPeriod(f, db::Origination::Automatic);
    QCOMPARE(column.data(automatic, Qt::DisplayRole).toString(), QStringLiteral("%1 (%2)").arg(closing, lastEnd));

    // Without a profile there is nothing to name.
    const auto bare = f.make<db::BalancePeriod>();
    // toString() turns an invalid value into an empty string as well, so this check accepts either
    // answer.
    QCOMPARE(column.data(bare, Qt::DisplayRole).toString(), QString());
}

void DefaultColumnTest::calendarLockingsSortByMonthThenUser()
{
    ColumnFixture f;
    DefaultColumn column(QString(), DefaultColumn::Plain);
    const auto key = [&](const EntityPtr& entity) { return column.data(entity, client::SorterRole).toString(); };
    // Keys are compared with a case-insensitive collator, and only their order is checked. The
    // format of a key may change as long as the order holds.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);

    const auto bertaMarch = locking(f, "Berta", QDate(2026, 3, 1));
    const auto annaMarch = locking(f, "Anna", QDate(2026, 3, 1));
    // Aaron comes first by name but has the later month, so a key that began with the user would
    // fail the comparison with Berta in March.
    const auto aaronApril = locking(f, "Aaron", QDate(2026, 4, 1));
    // December 2025 must come before March 2026, which holds only if the year counts before the
    // month: by month alone, 12 would sort after 3.
    const auto annaDecember = locking(f, "Anna", QDate(2025, 12, 1));
    QVERIFY(collator.compare(key(annaMarch), key(bertaMarch)) < 0);
    QVERIFY(collator.compare(key(bertaMarch), key(aaronApril)) < 0);
    QVERIFY(collator.compare(key(annaDecember), key(annaMarch)) < 0);
    // The display text starts with the user, the reverse of the sort key. Whatever follows the
    // year is left open here.
    QVERIFY(column.data(annaMarch, Qt::DisplayRole).toString().startsWith("Anna - 2026 "));
}

void DefaultColumnTest::toolTipOnlyInToolTipMode()
{
    ColumnFixture f;
    const auto user = namedUser(f, "Anna");
    DefaultColumn plain(QString(), DefaultColumn::Plain);
    DefaultColumn withToolTip(QString(), DefaultColumn::WithToolTip);
    // Plain mode has to return an invalid value, not an empty text.
    QVERIFY(!plain.data(user, Qt::ToolTipRole).isValid());
    QCOMPARE(withToolTip.data(user, Qt::ToolTipRole).toString(), "Anna");
}

void DefaultColumnTest::iconFontAndColour_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("icon"); // empty: no decoration
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("grey");

    // The kind is captured by value because the function runs later, after this data slot has
    // returned and its parameters are gone. The two helpers below do the same.
    const auto door = [](db::DoorKind kind) {
        return Build([kind](ColumnFixture& f) -> EntityPtr {
            auto entity = f.make<db::Door>();
            entity->setKind(kind);
            return entity;
        });
    };
    const auto reader = [](db::ReaderRole role, bool vehicleDoor) {
        return Build([role, vehicleDoor](ColumnFixture& f) -> EntityPtr {
            auto entity = f.make<db::Reader>();
            entity->setRole(role);
            // The reader always gets a door, since the vehicle flag that can change its icon is
            // stored there.
            auto entityDoor = f.make<db::Door>();
            entityDoor->setIsUsableByVehicle(vehicleDoor);
            entity->setDoor(entityDoor);
            return entity;
        });
    };
    // Only the number of responsible users varies; who they are plays no part in the icon.
    const auto department = [](int responsibleUsers) {
        return Build([responsibleUsers](ColumnFixture& f) -> EntityPtr {
            auto entity = f.make<db::Department>();
            for (int i = 0; i < responsibleUsers; ++i)
                entity->addResponsibleUser(f.make<db::User>());
            return entity;
        });
    };
    QTest::newRow("gate") << door(db::DoorKind::Gate) << "blue-gate.png" << false << false;
    // A value without an icon of its own, here 9, falls back to the ordinary door.
    QTest::newRow("door of an unknown kind") << door(db::DoorKind(9)) << "blue-door.png" << false << false;
    // The vehicle door takes priority over the role: the same exit role gives the barrier here and
    // the exit reader in the next row.
    QTest::newRow("exit reader at a vehicle door")
        << reader(db::ReaderRole::Exit, true) << "blue-barrier.png" << false << false;
    QTest::newRow("exit reader") << reader(db::ReaderRole::Exit, false) << "blue-reader-exit.png" << false << false;
    QTest::newRow("entrance reader") << reader(db::ReaderRole::Entrance, false) << "blue-reader-entrance.png" << false
                                     << false;
    QTest::newRow("department without responsible") << department(0) << "blue-folder.png" << false << false;
    // A single responsible user is enough to change the folder icon.
    QTest::newRow("department with a responsible") << department(1) << "blue-folder-responsible.png" << false << false;
    QTest::newRow("guest") << Build([](ColumnFixture& f) -> EntityPtr {
        auto user = f.make<db::User>();
        user->setIsGuest(true);
        return user;
    }) << "blue-guest.png" << false
                           << false;
    // This is the one row that expects grey. An ended validity gives italic and grey together,
    // while the disabled entities below become italic but keep their colour.
    QTest::newRow("user whose validity ended") << Build([](ColumnFixture& f) -> EntityPtr {
        auto user = f.make<db::User>();
        user->setHistoricValidTo(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        return user;
    }) << "blue-user.png" << true << true;
    QTest::newRow("disabled anti-passback area") << Build([](ColumnFixture& f) -> EntityPtr {
        auto area = f.make<db::AntiPassbackAreaGlobal>();
        area->setIsDisabled(true);
        return area;
    }) << "blue-area.png" << true << false;
    // The rule itself is not disabled; the italic font comes from its configuration, as the suffix
    // does in the text test.
    QTest::newRow("rule of a disabled multicard configuration") << Build([](ColumnFixture& f) -> EntityPtr {
        auto config = f.make<db::MulticardConfig>();
        config->setIsDisabled(true);
        auto rule = f.make<db::MulticardRuleGroupMinimum>();
        rule->setConfig(config);
        return rule;
    }) << "blue-area.png" << true << false;
    // The export flag selects the icon as well: true gives the type icon, false in the next row
    // the report icon.
    QTest::newRow("batch export filter") << Build([](ColumnFixture& f) -> EntityPtr { return savedFilter(f, true); })
                                         << "blue-type.png" << false << false;
    QTest::newRow("report filter") << Build([](ColumnFixture& f) -> EntityPtr { return savedFilter(f, false); })
                                   << "blue-report.png" << false << false;
    // An empty name stands for no decoration at all, which the test body checks separately.
    QTest::newRow("type without an icon")
        << Build([](ColumnFixture& f) -> EntityPtr { return f.make<db::HeadcountAreaAbstract>(); }) << QString()
        << false << false;
}

void DefaultColumnTest::iconFontAndColour()
{
    QFETCH(Build, build);
    QFETCH(QString, icon);
    QFETCH(bool, italic);
    QFETCH(bool, grey);
    ColumnFixture f;
    DefaultColumn column(QString(), DefaultColumn::Plain);
    const EntityPtr entity = build(f);

    const QVariant decoration = column.data(entity, Qt::DecorationRole);
    if (icon.isEmpty()) {
        QVERIFY(!decoration.isValid());
    } else {
        // The null check has to come first: if the image could not be loaded, both sides of the
        // comparison below would be null and would match.
        QVERIFY(!drawn(decoration).isNull());
        QCOMPARE(drawn(decoration), drawn(icon));
    }
    // Where the column gives no font, value() returns a default QFont, which is not italic, so
    // such rows pass without a special case.
    QCOMPARE(column.data(entity, Qt::FontRole).value<QFont>().italic(), italic);
    // A colour may be present only where grey is expected; other rows must leave the role invalid.
    // Its exact value is compared only when there is one.
    const QVariant foreground = column.data(entity, Qt::ForegroundRole);
    QCOMPARE(foreground.isValid(), grey);
    if (grey)
        QCOMPARE(foreground.value<QColor>(), QColor(128, 128, 128, 255));
}

void DefaultColumnTest::everyNamedIconIsInTheResources()
{
    // The list is kept by hand and holds names without their extension. It also covers icons that
    // no row above reaches, such as "terminal", so a newly used icon has to be added here to be
    // checked.
    const QStringList names = {"blue-acu",
                               "blue-group",
                               "blue-location",
                               "blue-location_protected",
                               "blue-area",
                               "blue-folder",
                               "blue-folder-responsible",
                               "blue-door",
                               "blue-bistable",
                               "blue-gate",
                               "blue-tripod",
                               "blue-barrier",
                               "blue-reader",
                               "blue-reader-entrance",
                               "blue-reader-exit",
                               "blue-user",
                               "blue-guest",
                               "blue-type",
                               "blue-report",
                               "blue-paper",
                               "blue-camera",
                               "blue-video_recorder",
                               "blue-fire",
                               "vehicle",
                               "terminal",
                               "vehiclegroup"};
    // The name is passed as the message because the expression alone would not tell which icon
    // failed. The test stops at the first one that cannot be drawn.
    for (const QString& name : names)
        QVERIFY2(!drawn(name + ".png").isNull(), qPrintable(name));
}

void DefaultColumnTest::emptyEntityAnswersNothing()
{
    // Tooltip mode is used on purpose: in plain mode the tooltip role would be invalid for every
    // entity, and the check would prove nothing.
    DefaultColumn column(QString(), DefaultColumn::WithToolTip);
    // The casts to int are needed because the roles come from different enums, and a braced list
    // in a range-based for must have a single type.
    for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::DecorationRole), int(Qt::FontRole),
                     int(client::SorterRole)})
        QVERIFY(!column.data(nullptr, role).isValid());
}

// QTEST_MAIN supplies main() with a GUI application when Qt GUI is linked, which the pixmap and
// font checks depend on.
QTEST_MAIN(DefaultColumnTest)
#include "tst_DefaultColumn.moc"
