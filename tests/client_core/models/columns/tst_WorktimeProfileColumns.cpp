// Users show the worktime profile of today and its validity, or point to the
// nearest assignment; profiles summarise their shifts, overtime and workdays.
#include "../../session/FakeSettingsCache.h"
#include "../../widgets/TestServices.h"
#include "ColumnFixture.h"

#include "models/columns/UserWorktimeProfileNameColumn.h"
#include "models/columns/UserWorktimeProfileValidFromColumn.h"
#include "models/columns/UserWorktimeProfileValidToColumn.h"
#include "models/columns/WorktimeProfileOvertimeColumn.h"
#include "models/columns/WorktimeProfileShiftsColumn.h"
#include "models/columns/WorktimeProfileWorkdaysColumn.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/OvertimeTimelineGroup.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QtTest>

using namespace sarvik;
using namespace sarvik::client::core;

namespace {

// (profile name, first day, last day) as offsets from today; INT_MIN: open.
struct Assignment
{
    // Name given to the profile that userProfile() creates for this assignment.
    QString profile;
    // Negative offsets lie before today and positive ones after it, so {"Late", -19, -5} ended
    // five days ago.
    int from;
    int to;
};
using Assignments = QList<Assignment>;
// INT_MIN can stand for a missing bound because no row needs such an offset; day() tests for it
// before it does any date arithmetic.
constexpr int open = INT_MIN;

// Turns an offset into a date relative to the day of the run, so the rows keep their meaning
// whenever the test is executed. An open bound becomes a null QDate.
QDate day(int offset)
{
    return offset == open ? QDate() : QDate::currentDate().addDays(offset);
}

// Builds the expected text with the shared default date format, so a change of that format does
// not break the rows. An open bound gives an empty text, because a null QDate formats to an empty
// string.
QString dateText(int offset)
{
    return day(offset).toString(common::DateTimeFormats::defaultDateFormat);
}

} // namespace

// QtTest stores the values of a data column through the meta-type system, so the list type has to
// be declared before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Assignments)

class tst_WorktimeProfileColumns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void userProfile_data();
    void userProfile();
    void shifts();
    void overtime_data();
    void overtime();
    void workdays_data();
    void workdays();
    void workdaysWithoutSettingsStartOnMonday();

private:
    // The test object keeps its own pointer to the settings that the injector hands out, so a test
    // can change a value and the next data() call sees it.
    std::shared_ptr<FakeSettingsCache> settings = std::make_shared<FakeSettingsCache>();
};

// The weekday notation starts the week at the day the settings name.
void tst_WorktimeProfileColumns::initTestCase()
{
    // Day 1 is Monday here: workdays() expects "Mon-Fri" for the five lowest mask bits with this
    // setting.
    settings->values[db::SettingsDataKey::FirstDayOfWeek] = 1;
    fixtures::Given<client::core::ISettingsCache>::instance = settings;
    // The reset comes before getInstance() so that the injector in use is one made by the builder
    // below, with the settings bound to this test's object.
    client::InjectorHelper::resetInstance();
    client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) { fixtures::bindGiven<client::core::ISettingsCache>(binder); });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
}

// Undoes initTestCase(): the injector goes first, then the global reference to the settings. The
// member still holds the object until the test object itself dies.
void tst_WorktimeProfileColumns::cleanupTestCase()
{
    client::InjectorHelper::resetInstance();
    fixtures::Given<client::core::ISettingsCache>::instance.reset();
}

// Each row lists assignments around today and the texts the three columns give for them. The rows
// cover a profile that is valid today, a gap between profiles, and no profile at all.
void tst_WorktimeProfileColumns::userProfile_data()
{
    QTest::addColumn<Assignments>("assignments");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("validFrom");
    QTest::addColumn<QString>("validTo");
    // The two missing bounds are shown differently: an open end reads "(unlimited)", while the
    // open start in the next row gives an empty text.
    QTest::newRow("current, open end") << Assignments{{"Day", -10, open}} << "Day" << dateText(-10) << "(unlimited)";
    QTest::newRow("current, open start") << Assignments{{"Day", open, 5}} << "Day"
                                         << "" << dateText(5);
    // Today falls in the gap between -5 and 7. The start text names the latest past end, -5 rather
    // than -20, and the end text the earliest coming start, 7 rather than 30. Night is listed
    // before Next, so taking the first future entry in list order would fail.
    QTest::newRow("between assignments") << Assignments{{"Early", -40, -20},
                                                        {"Late", -19, -5},
                                                        {"Night", 30, open},
                                                        {"Next", 7, 20}}
                                         << "(not set - next: Next)" << QString("(not set) from " + dateText(-5))
                                         << QString("(not set) until " + dateText(7));
    // With nothing ahead, the name gets no "next" part and the end text no date; only the last
    // past end, 20 days ago, is still shown.
    QTest::newRow("only past ones") << Assignments{{"Early", -40, -20}} << "(not set)"
                                    << QString("(not set) from " + dateText(-20)) << "(not set)";
    QTest::newRow("none") << Assignments{} << "(not set)"
                          << "(not set)"
                          << "(not set)";
}

void tst_WorktimeProfileColumns::userProfile()
{
    QFETCH(Assignments, assignments);
    columntest::ColumnFixture f;
    f.manager->setAsOwnerOfEntities(true);
    const auto user = f.make<db::User>();
    for (const Assignment& a : assignments) {
        auto profile = f.make<db::WorktimeProfile>();
        profile->setName(a.profile);
        auto relation = std::make_shared<db::UserWorktimeProfileRelation>();
        // An open bound reaches the relation as a null date, which is how the columns are told
        // that the assignment has no limit on that side.
        relation->setValidFrom(day(a.from));
        relation->setValidTo(day(a.to));
        user->addWorktimeProfile(profile, relation);
    }
    UserWorktimeProfileNameColumn name;
    UserWorktimeProfileValidFromColumn validFrom;
    UserWorktimeProfileValidToColumn validTo;
    QTEST(name.data(user, Qt::DisplayRole).toString(), "name");
    QTEST(validFrom.data(user, Qt::DisplayRole).toString(), "validFrom");
    QTEST(validTo.data(user, Qt::DisplayRole).toString(), "validTo");
    // The list type is spelled out because the three addresses have different types; they only
    // meet in the base class pointer.
    for (EntityModelColumn* column : std::initializer_list<EntityModelColumn*>{&name, &validFrom, &validTo})
        QVERIFY(!column->data(user, Qt::ToolTipRole).isValid());
}

// Adds shifts to one profile step by step and checks the summary after each step.
void tst_WorktimeProfileColumns::shifts()
{
    columntest::ColumnFixture f;
    f.manager->setAsOwnerOfEntities(true);
    WorktimeProfileShiftsColumn column;
    QCOMPARE(column.headerData(Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Shifts"));
    // Without a profile the cell repeats the header text instead of staying empty.
    QCOMPARE(column.data(nullptr, Qt::DisplayRole).toString(), QStringLiteral("Shifts"));
    const auto profile = f.make<db::WorktimeProfile>();
    // The position in the list is the number of shifts. A profile with no shift reads the same as
    // one with a single shift; the number appears from two on.
    const QStringList expected{"One shift", "One shift", "Multiple shifts (2)", "Multiple shifts (3)",
                               "Multiple shifts (4)"};
    // The first pass adds nothing, and each later pass adds one shift to those already there, so
    // the profile holds exactly count shifts when it is compared.
    for (int count = 0; count < expected.size(); ++count) {
        if (count)
            profile->addShift(f.make<db::WorktimeShift>());
        QCOMPARE(column.data(profile, Qt::DisplayRole).toString(), expected[count]);
    }
    QVERIFY(!column.data(profile, Qt::DecorationRole).isValid());
}

// The rows fix which setting wins when several are present. A control date with unit 0 gives the
// balance text despite two groups, and forbidden overtime hides two groups as well.
void tst_WorktimeProfileColumns::overtime_data()
{
    QTest::addColumn<bool>("controlled");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("text");
    QTest::newRow("simple") << false << 1 << true << 0 << "Simple overtime handling";
    QTest::newRow("custom timelines") << false << 1 << true << 2 << "Custom overtime timelines";
    QTest::newRow("not allowed") << false << 1 << false << 2 << "No overtimes";
    QTest::newRow("continuous balance") << true << 0 << true << 2 << "Continous balance";
    // The expected text contains a date that depends on the day of the run, so it is left empty
    // here and worked out in overtime().
    QTest::newRow("periodic control") << true << 2 << false << 0 << "";
}

void tst_WorktimeProfileColumns::overtime()
{
    QFETCH(bool, controlled);
    QFETCH(int, unit);
    QFETCH(bool, allowed);
    QFETCH(int, groups);
    QFETCH(QString, text);
    columntest::ColumnFixture f;
    f.manager->setAsOwnerOfEntities(true);
    const auto profile = f.make<db::WorktimeProfile>();
    // A null date time means that no control is planned; otherwise the next control is three days
    // ahead at midnight.
    profile->setNextControlDate(controlled ? QDateTime(QDate::currentDate().addDays(3), QTime(0, 0)) : QDateTime());
    profile->setWorktimeControlUnit(static_cast<db::WorktimeProfileWorktimeControlUnit>(unit));
    profile->setOvertimeAllowed(allowed);
    for (int i = 0; i < groups; ++i)
        profile->addOvertime(f.make<db::OvertimeTimelineGroup>());
    if (text.isEmpty()) {
        // The date in the text is the second value of the balance interval around today, not the
        // control date set above, so the expectation asks the helper for it.
        const auto period = common::WorktimeHelper::getBalanceInterval(QDate::currentDate(), profile, nullptr, false);
        text = QStringLiteral("Periodic control (next: %1)")
                   .arg(period.second.toString(common::DateTimeFormats::defaultDateFormat));
    }
    WorktimeProfileOvertimeColumn column;
    QCOMPARE(column.data(profile, Qt::DisplayRole).toString(), text);
    // A missing profile has its own wording, which differs by one letter from "No overtimes" for a
    // profile that forbids them.
    QCOMPARE(column.data(nullptr, Qt::DisplayRole).toString(), QStringLiteral("No overtime"));
    QVERIFY(!column.data(profile, Qt::EditRole).isValid());
}

void tst_WorktimeProfileColumns::workdays_data()
{
    QTest::addColumn<int>("settings");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("text");
    // The mask would give Monday to Friday, but it is ignored while the profile follows the
    // company days.
    QTest::newRow("company days") << 0 << 31 << "Company working days";
    QTest::newRow("own days, none") << 1 << 0 << "Own working days: -";
    // 31 is 1+2+4+8+16, the bits for Monday to Friday; a run of days is written as its first and
    // last day.
    QTest::newRow("own days") << 1 << 31 << "Own working days: Mon-Fri";
    // The 5 and the 2 are the work and rest days that workdays() sets on the profile.
    QTest::newRow("periodic") << 2 << 0 << "Periodic [W:5 R:2]";
}

void tst_WorktimeProfileColumns::workdays()
{
    // This local hides the member of the same name, so the settings cache cannot be reached by
    // that name in this function.
    QFETCH(int, settings);
    QFETCH(int, mask);
    columntest::ColumnFixture f;
    f.manager->setAsOwnerOfEntities(true);
    const auto profile = f.make<db::WorktimeProfile>();
    profile->setWorkdaySettings(static_cast<db::WorktimeProfileWorkdaySettings>(settings));
    profile->setWorkdayMask(mask);
    // The period lengths are set for every row, which also shows that they stay out of the text
    // unless the setting is periodic.
    profile->setPeriodWorkdays(5);
    profile->setPeriodRestdays(2);
    WorktimeProfileWorkdaysColumn column(f.manager, nullptr);
    QTEST(column.data(profile, Qt::DisplayRole).toString(), "text");
    QVERIFY(!column.data(profile, Qt::ToolTipRole).isValid());
}

// Settings that could not be read must not take the cell down with them.
void tst_WorktimeProfileColumns::workdaysWithoutSettingsStartOnMonday()
{
    columntest::ColumnFixture f;
    f.manager->setAsOwnerOfEntities(true);
    const auto profile = f.make<db::WorktimeProfile>();
    profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::ProfileWorkdays);
    // Bits 1, 2 and 64 are Monday, Tuesday and Sunday: three neighbours when the week starts on
    // Sunday, but split when it starts on Monday.
    profile->setWorkdayMask(1 | 2 | 64);
    WorktimeProfileWorkdaysColumn column(f.manager, nullptr);

    // With day 7 first the order is Sun, Mon, Tue, an unbroken run that shortens to "Sun-Tue".
    settings->values[db::SettingsDataKey::FirstDayOfWeek] = 7;
    QCOMPARE(column.data(profile, Qt::DisplayRole).toString(), QStringLiteral("Own working days: Sun-Tue"));
    settings->values.remove(db::SettingsDataKey::FirstDayOfWeek);
    // The expected warning has to be announced before the call that logs it; QtTest fails the test
    // if it never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("first day of the week unknown"));
    const QString fromMonday = column.data(profile, Qt::DisplayRole).toString();
    // The setting is put back before the comparison, because a failing QCOMPARE leaves the
    // function at once and the cache is shared by the whole test object.
    settings->values[db::SettingsDataKey::FirstDayOfWeek] = 1;
    // The week falls back to Monday. Monday and Tuesday are neighbours, yet a run of two is listed
    // day by day, unlike the run of three above.
    QCOMPARE(fromMonday, QStringLiteral("Own working days: Mon, Tue, Sun"));
}

// The class has Q_OBJECT in a source file, so the generated moc code must be included after it for
// the program to link.
QTEST_MAIN(tst_WorktimeProfileColumns)
#include "tst_WorktimeProfileColumns.moc"
