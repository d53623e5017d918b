// The worktime information tooltip of one user's day.
#include "UserCalendarFixture.h"

#include "calendar/ReportSummaryData.h"

#include "sarvik/common/dto/AggregatedWorktime.h"

#include <QtTest>

using namespace sarvik;
using client::ReportSummaryData;
using Levels = QMap<common::ReportLevel, common::AggregatedWorktime>;

namespace {

// Checks the tooltip text that ReportSummaryData builds for one user and one date. A test fills an
// AggregatedWorktime through worked(), adjusts single fields where needed, keys it by report level
// and has text() render it with the fixture's profile and manager. Dates are counted from the
// current day, because the wording depends on whether the day is past, running or still to come.
// The name of ann holds an ampersand and angle brackets so that escaping shows in the result.
struct Summary : UserCalendarFixture
{
    std::shared_ptr<db::User> ann = user(QStringLiteral("Ann & <Co>"), office);

    static common::AggregatedWorktime worked(int minutes, const QString& warnings = {})
    {
        common::AggregatedWorktime day;
        day.meta_.successful_ = true;
        day.worktime_ = minutes;
        day.warnings_ = warnings;
        return day;
    }
    QString text(const QDate& date, const Levels& levels, bool access = true) const
    {
        return ReportSummaryData(date, ann, profile, levels, manager, nullptr, nullptr, access).toString();
    }
};

} // namespace

class ReportSummaryDataTest : public QObject
{
    Q_OBJECT

private slots:
    void futureAndAccess();
    void times_data();
    void times();
    void warningsOfBothLevelsOnce();
};

void ReportSummaryDataTest::futureAndAccess()
{
    Summary s;
    const QDate today = QDate::currentDate();
    QCOMPARE(s.text(today.addDays(1), {}), QStringLiteral("No data available yet."));
    // A null user must come back as a message, even for the current day and without any levels.
    QCOMPARE(ReportSummaryData(today, nullptr, nullptr, Levels{}, s.manager, nullptr, nullptr, true).toString(),
             QStringLiteral("Invalid user"));
    // Sixty minutes are passed in on purpose: with access denied the heading still names the user,
    // but the figures must be withheld although they are at hand.
    const QString denied = s.text(today.addDays(-1), {{common::ReportLevel(1), Summary::worked(60)}}, false);
    QVERIFY2(denied.contains(QStringLiteral("Ann &amp; &lt;Co&gt; - ")), qPrintable(denied));
    QVERIFY(denied.contains(QStringLiteral("No Access to user")));
    QVERIFY(!denied.contains(QStringLiteral("Worktime")));
}

void ReportSummaryDataTest::times_data()
{
    QTest::addColumn<int>("dayOffset");
    QTest::addColumn<int>("attendance");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("restDayAbsent");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    QTest::newRow("a full day") << -1 << 480 << true << false << QStringList{"Worktime: 08:00", "Leave: 16:00:00"}
                                << QStringList{"Missing"};
    QTest::newRow("still at work today") << 0 << 480 << false << false << QStringList{"Leave: Current day"}
                                         << QStringList{"Missing"};
    // The arrival time is set for this row too, so its absence from the text comes from the
    // attendance of 0, not from a missing value.
    QTest::newRow("no attendance, no leave")
        << -1 << 0 << false << false << QStringList{"Worktime: 08:00"} << QStringList{"Arrival", "Leave"};
    QTest::newRow("absent on a rest day")
        << -1 << 0 << false << true << QStringList{"(raw values)"} << QStringList{"Worktime", "Arrival"};
}

void ReportSummaryDataTest::times()
{
    QFETCH(int, dayOffset);
    QFETCH(int, attendance);
    QFETCH(bool, left);
    QFETCH(bool, restDayAbsent);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);

    Summary s;
    const QDate date = QDate::currentDate().addDays(dayOffset);
    auto day = Summary::worked(480);
    day.attendance_ = attendance;
    day.arrival_ = QDateTime(date, QTime(8, 0));
    if (left)
        day.leave_ = QDateTime(date, QTime(16, 0));
    // Both flags change together. The 480 minutes stay set, yet the rest day row expects no
    // Worktime entry.
    day.isRestDay_ = day.isAbsent_ = restDayAbsent;
    const QString text = s.text(date, {{common::ReportLevel(1), day}});
    for (const QString& part : shown)
        QVERIFY2(text.contains(part), qPrintable(text));
    for (const QString& part : hidden)
        QVERIFY2(!text.contains(part), qPrintable(text));
}

void ReportSummaryDataTest::warningsOfBothLevelsOnce()
{
    Summary s;
    const ReportSummaryData data(QDate::currentDate().addDays(-1), s.ann, s.profile,
                                 Levels{{common::ReportLevel(1), Summary::worked(60, QStringLiteral("Late\nAbsent"))},
                                        {common::ReportLevel(2), Summary::worked(60, QStringLiteral("Absent\nEarly"))}},
                                 s.manager, nullptr, nullptr, true);
    // Level 1 brings Late and Absent, level 2 Absent and Early. The repeated Absent is dropped and
    // its first appearance decides the place; sorted output would start with Absent.
    QCOMPARE(data.problemWarnings(), QStringLiteral("Late\nAbsent\nEarly"));
    QVERIFY(data.toString().contains(QStringLiteral("Problems")));
}

QTEST_MAIN(ReportSummaryDataTest)
#include "tst_ReportSummaryData.moc"
