// Which worktime profile applies to a user on a date, whether a day is a
// rest day by it and the calendar exceptions, and the option lists of the
// rounding and day-selection controls.
#include "../calendar/CalendarFixture.h"

#include "helpers/ClientWorktimeHelper.h"

#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QtTest>

using namespace sarvik;
using calendartest::CalendarFixture;
using calendartest::date;
using client::ClientWorktimeHelper;
using db::WeekdayType;

namespace {

using Options = QList<QPair<QString, int>>;
// (date, kind of day) of the calendar exceptions in force.
using Exceptions = QList<QPair<QDate, int>>;

struct UserFixture : CalendarFixture
{
    std::shared_ptr<db::User> user = make<db::User>();

    std::shared_ptr<db::WorktimeProfile> assign(const QString& name, const QDate& from, const QDate& to,
                                                int periodicIndex = 0)
    {
        auto profile = make<db::WorktimeProfile>();
        profile->setName(name);
        auto relation = std::make_shared<db::UserWorktimeProfileRelation>();
        relation->setValidFrom(from);
        relation->setValidTo(to);
        relation->setPeriodicIndex(periodicIndex);
        user->addWorktimeProfile(profile, relation);
        return profile;
    }
};

QString profileName(const ClientWorktimeHelper::ProfileRelation& relation)
{
    return relation.first ? relation.first->getName() : QStringLiteral("none");
}

QList<int> values(const Options& options)
{
    QList<int> out;
    for (const auto& option : options)
        out << option.second;
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Exceptions)

class ClientWorktimeHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void relationOnDate_data();
    void relationOnDate();
    void currentRelation_data();
    void currentRelation();
    void restDayOnDate_data();
    void restDayOnDate();
    void restDayByDayIndex();
    void workdayMasks();
    void roundUpChoices_data();
    void roundUpChoices();
    void weekdaySelectionOptions_data();
    void weekdaySelectionOptions();
};

void ClientWorktimeHelperTest::relationOnDate_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("profile");
    QTest::newRow("before every relation") << date("2025-12-31") << "none";
    QTest::newRow("first day of the first") << date("2026-01-01") << "Day";
    QTest::newRow("valid-to day belongs to the next") << date("2026-03-01") << "Night";
    QTest::newRow("last day of the first") << date("2026-02-28") << "Day";
    QTest::newRow("open end, years later") << date("2030-06-30") << "Night";
    QTest::newRow("leap day") << date("2028-02-29") << "Night";
}

void ClientWorktimeHelperTest::relationOnDate()
{
    QFETCH(QDate, day);
    UserFixture f;
    f.assign(QStringLiteral("Day"), date("2026-01-01"), date("2026-03-01"));
    f.assign(QStringLiteral("Night"), date("2026-03-01"), QDate());
    QTEST(profileName(ClientWorktimeHelper::getWorktimeProfileRelationOnDate(f.user, day)), "profile");
    QCOMPARE(profileName(ClientWorktimeHelper::getWorktimeProfileRelationOnDate(nullptr, day)), QStringLiteral("none"));
}

void ClientWorktimeHelperTest::currentRelation_data()
{
    // (name, first day, valid-to) as offsets from today; 999: open end.
    QTest::addColumn<QList<QList<int>>>("relations");
    QTest::addColumn<QString>("profile");
    QTest::newRow("starting today") << QList<QList<int>>{{0, 999}} << "p0";
    QTest::newRow("ending today, the nearest next") << QList<QList<int>>{{-10, 0}, {20, 999}, {5, 10}} << "p2";
    QTest::newRow("valid today wins over the next") << QList<QList<int>>{{5, 999}, {-3, 2}} << "p1";
    QTest::newRow("only past ones") << QList<QList<int>>{{-10, -2}} << "none";
    QTest::newRow("none") << QList<QList<int>>{} << "none";
}

void ClientWorktimeHelperTest::currentRelation()
{
    QFETCH(QList<QList<int>>, relations);
    UserFixture f;
    const QDate today = QDate::currentDate();
    for (int i = 0; i < relations.size(); ++i) {
        const int to = relations[i][1];
        f.assign(QStringLiteral("p%1").arg(i), today.addDays(relations[i][0]), to == 999 ? QDate() : today.addDays(to));
    }
    QTEST(profileName(ClientWorktimeHelper::getCurrentWorktimeProfileRelation(f.user)), "profile");
}

void ClientWorktimeHelperTest::restDayOnDate_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("workdays");
    QTest::addColumn<int>("restdays");
    QTest::addColumn<int>("periodicIndex");
    QTest::addColumn<Exceptions>("exceptions");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("rest");
    const QDate first = date("2026-01-01");
    for (int day = 0; day < 7; ++day)
        QTest::addRow("periodic 4+2, day %d", day + 1)
            << 2 << 4 << 2 << 0 << Exceptions() << first.addDays(day) << (day == 4 || day == 5);
    QTest::newRow("periodic 4+2 from index 4, day 1") << 2 << 4 << 2 << 4 << Exceptions() << first << true;
    QTest::newRow("periodic 4+2 from index 4, day 3") << 2 << 4 << 2 << 4 << Exceptions() << first.addDays(2) << false;
    QTest::newRow("periodic 4+2, leap day 2028")
        << 2 << 4 << 2 << 0 << Exceptions() << date("2028-02-29") << (first.daysTo(date("2028-02-29")) % 6 >= 4);
    QTest::newRow("periodic without days: a workday") << 2 << 0 << 0 << 0 << Exceptions() << first << false;
    QTest::newRow("periodic ignores exceptions") << 2 << 4 << 2 << 0 << Exceptions{{first, 128}} << first << false;
    const QDate wednesday = date("2026-12-16");
    const QDate saturday = date("2026-12-05");
    QTest::newRow("company, Wednesday") << 0 << 0 << 0 << 0 << Exceptions() << wednesday << false;
    QTest::newRow("company, Saturday") << 0 << 0 << 0 << 0 << Exceptions() << saturday << true;
    QTest::newRow("company, Wednesday as custom day")
        << 0 << 0 << 0 << 0 << Exceptions{{wednesday, 128}} << wednesday << true;
    QTest::newRow("company, Saturday as Monday") << 0 << 0 << 0 << 0 << Exceptions{{saturday, 1}} << saturday << false;
    QTest::newRow("company, first of two exceptions")
        << 0 << 0 << 0 << 0 << Exceptions{{saturday, 1}, {saturday, 32}} << saturday << false;
    QTest::newRow("company, leap day 2028") << 0 << 0 << 0 << 0 << Exceptions() << date("2028-02-29") << false;
    // The profile's own days are Monday and Tuesday.
    QTest::newRow("own days, Monday") << 1 << 0 << 0 << 0 << Exceptions() << date("2026-12-14") << false;
    QTest::newRow("own days, Wednesday") << 1 << 0 << 0 << 0 << Exceptions() << wednesday << true;
    QTest::newRow("own days, Wednesday as Monday")
        << 1 << 0 << 0 << 0 << Exceptions{{wednesday, 1}} << wednesday << false;
    QTest::newRow("setting 3, Sunday") << 3 << 0 << 0 << 0 << Exceptions() << date("2026-12-13") << false;
    QTest::newRow("no profile: company days") << -1 << 0 << 0 << 0 << Exceptions() << saturday << true;
}

void ClientWorktimeHelperTest::restDayOnDate()
{
    QFETCH(int, setting);
    QFETCH(Exceptions, exceptions);
    QFETCH(QDate, day);
    QFETCH(bool, rest);
    UserFixture f;
    if (setting >= 0) {
        QFETCH(int, periodicIndex);
        auto profile = f.assign(QStringLiteral("Profile"), date("2026-01-01"), QDate(), periodicIndex);
        profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings(setting));
        profile->setWorkdayMask(1 | 2);
        QFETCH(int, workdays);
        QFETCH(int, restdays);
        profile->setPeriodWorkdays(workdays);
        profile->setPeriodRestdays(restdays);
    }
    for (const auto& [on, kind] : exceptions)
        f.exception(on, WeekdayType(kind));
    QCOMPARE(ClientWorktimeHelper::isRestDay(31, f.manager, day, f.user), rest);
    QCOMPARE(ClientWorktimeHelper::isWorkday(31, f.manager, day, f.user), !rest);
}

void ClientWorktimeHelperTest::restDayByDayIndex()
{
    CalendarFixture f;
    auto profile = f.make<db::WorktimeProfile>();
    profile->setWorkdayMask(1 | 4);
    for (int index : {0, 1, 2, 6, 7, 31})
        QVERIFY(!ClientWorktimeHelper::isRestDay(31, index, nullptr));
    profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::CompanyWorkdays);
    QCOMPARE(ClientWorktimeHelper::isRestDay(31, 4, profile), false);
    QCOMPARE(ClientWorktimeHelper::isRestDay(31, 5, profile), true);
    QCOMPARE(ClientWorktimeHelper::isRestDay(31, 32, profile), true);
    profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::ProfileWorkdays);
    QCOMPARE(ClientWorktimeHelper::isRestDay(31, 2, profile), false);
    QCOMPARE(ClientWorktimeHelper::isRestDay(31, 1, profile), true);
    QCOMPARE(ClientWorktimeHelper::isRestDay(31, 34, profile), false);
    profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::Periodic);
    QCOMPARE(ClientWorktimeHelper::isRestDay(31, 0, profile), true);
    QCOMPARE(ClientWorktimeHelper::isWorkday(31, 0, profile), false);
}

void ClientWorktimeHelperTest::workdayMasks()
{
    CalendarFixture f;
    auto profile = f.make<db::WorktimeProfile>();
    profile->setWorkdayMask(1 | 4 | 128);
    QCOMPARE(ClientWorktimeHelper::getProfileWorkdaysMask(31, nullptr), -1);
    QCOMPARE(ClientWorktimeHelper::getProfileWorkdaysMask(159, profile), 159);
    profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::ProfileWorkdays);
    QCOMPARE(ClientWorktimeHelper::getProfileWorkdaysMask(31, profile), 1 | 4 | 128);
    profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::Periodic);
    QCOMPARE(ClientWorktimeHelper::getProfileWorkdaysMask(31, profile), 0);

    QVERIFY(ClientWorktimeHelper::isWorkday(6, 2));
    QVERIFY(!ClientWorktimeHelper::isWorkday(6, 1));
    QVERIFY(!ClientWorktimeHelper::isWorkday(int(0x80000000), -1));
    QVERIFY(ClientWorktimeHelper::isWorkday(WeekdayType::Friday, f.settings));
    QVERIFY(!ClientWorktimeHelper::isWorkday(WeekdayType::Saturday, f.settings));
    QVERIFY(!ClientWorktimeHelper::isWorkday(WeekdayType::CustomDay1, f.settings));

    const QBitArray bits = ClientWorktimeHelper::decodeWorkingDaysMap(-1);
    QCOMPARE(bits.size(), 32);
    QCOMPARE(bits.count(true), 32);
    QCOMPARE(ClientWorktimeHelper::decodeWorkingDaysMap(159).count(true), 6);
    QVERIFY(ClientWorktimeHelper::decodeWorkingDaysMap(159).testBit(7));
}

void ClientWorktimeHelperTest::roundUpChoices_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QList<int>>("thresholds");
    QTest::newRow("1 min: no rounding") << 1 << QList<int>{};
    QTest::newRow("5 mins") << 5 << QList<int>{5, 4, 3, 2, 1, 0};
    QTest::newRow("10 mins") << 10 << QList<int>{10, 8, 6, 5, 4, 2, 0};
    QTest::newRow("15 mins") << 15 << QList<int>{15, 10, 5, 0};
    QTest::newRow("1 hours") << 60 << QList<int>{60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 0};
}

void ClientWorktimeHelperTest::roundUpChoices()
{
    QFETCH(int, unit);
    const Options choices = ClientWorktimeHelper::getRoundUpChoices(unit);
    QTEST(values(choices), "thresholds");
    if (choices.isEmpty())
        return;
    QCOMPARE(choices.first().first, QStringLiteral("Always round down"));
    QCOMPARE(choices.last().first, QStringLiteral("Always round up"));
    if (choices.size() > 2)
        QCOMPARE(choices.at(1).first, QStringLiteral("Round up from %1 mins").arg(choices.at(1).second));
    QCOMPARE(values(ClientWorktimeHelper::getWorktimeRoundingChoices()), QList<int>({1, 5, 10, 15, 20, 30, 60}));
}

void ClientWorktimeHelperTest::weekdaySelectionOptions_data()
{
    QTest::addColumn<int>("workdays");
    QTest::addColumn<int>("excluded");
    QTest::addColumn<Options>("options");
    QTest::newRow("Monday to Friday") << 31 << 0
                                      << Options{{"Workdays", 31},
                                                 {"Weekend", 96},
                                                 {"Weekend and holidays", 224},
                                                 {"Everyday", 255},
                                                 {"Everyday exc. holidays", 127}};
    QTest::newRow("every weekday") << 127 << 0
                                   << Options{{"Workdays", 127}, {"Everyday", 255}, {"Everyday exc. holidays", 127}};
    QTest::newRow("holidays excluded") << 127 << 128 << Options{{"Workdays", 127}, {"Everyday exc. holidays", 127}};
    QTest::newRow("Saturday excluded") << 31 << 32 << Options{{"Workdays", 31}};
    QTest::newRow("no workdays") << 0 << 0
                                 << Options{{"Weekend", 127},
                                            {"Weekend and holidays", 255},
                                            {"Everyday", 255},
                                            {"Everyday exc. holidays", 127}};
}

void ClientWorktimeHelperTest::weekdaySelectionOptions()
{
    QFETCH(int, workdays);
    QFETCH(int, excluded);
    QTEST(ClientWorktimeHelper::getWeekdaySelectionOptions(workdays, excluded), "options");
}

QTEST_MAIN(ClientWorktimeHelperTest)
#include "tst_ClientWorktimeHelper.moc"
