// The (text, icon) entries of a user-day, as the menu and the cell tooltips
// show them and as the day-information lines list them.
#include "UserCalendarFixture.h"

#include "calendar/AssignmentDataProvider.h"
#include "calendar/BasicReportsHelper.h"

#include "sarvik/db/CalendarRestDayEntry.h"

#include <QtTest>

using namespace sarvik;
using client::AssignmentData;
using client::BasicReportsHelper;
using Method = db::ShiftDetectionMethods;
using Status = db::AttendanceRequestStatus;

namespace {

// Hands out the record the test set.
struct FixedProvider : client::AssignmentDataProvider
{
    // The same record answers for any user and date, so a test has to ask for the day it put its
    // entries on, which is day(1) throughout.
    AssignmentData data;
    AssignmentData getAssignmentData(std::shared_ptr<db::User>, const QDate&) const override { return data; }
};

struct Day : UserCalendarFixture
{
    // The fixture is the base class and is complete by now, so the office and the profile that
    // user() needs exist.
    std::shared_ptr<db::User> ann = user(QStringLiteral("Ann"), office);
    FixedProvider provider;

    // The null entry keeps shifts and shiftEntries the same length, one entry per shift. The
    // detection method is a single value for the whole record, so the last call decides it.
    void derivedShift(const std::shared_ptr<db::WorktimeShift>& shift, Method method)
    {
        provider.data.shifts.append(shift);
        provider.data.shiftEntries.append(nullptr);
        provider.data.shiftDetectionMethod = method;
    }
    void assignedShift(int requestStatus = 0, int deletionStatus = 0)
    {
        // The entry goes both into Ann's calendar and into the record. The detection method keeps
        // its default here, and the expected label for such a shift has no text about detection.
        const auto entry = shiftEntry(ann, day(1), early, requestStatus);
        if (deletionStatus)
            entry->addWorktimeShiftDeletionRequest(request<db::WorktimeShiftDeletionRequest>(Status(deletionStatus)));
        provider.data.shifts.append(early);
        provider.data.shiftEntries.append(entry);
    }
    QStringList menu() const
    {
        QStringList texts;
        for (const auto& entry : provider.getEntryList(ann, day(1)))
            texts.append(entry.first);
        return texts;
    }
    // Asks the helper for the same user, day and record as menu(), so differences between the two
    // lists come from how they are built.
    QStringList lines() const
    {
        QStringList texts;
        for (const auto& line : BasicReportsHelper::getDayInfoLines(ann, day(1), &provider))
            texts.append(line.first);
        return texts;
    }
};

} // namespace

// Every test slot builds its own Day, so no entry or record carries over from one row or test to
// the next.
class AssignmentDataProviderTest : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void dayInfoLinesDiffer();
    void calendarDayTypes();
};

void AssignmentDataProviderTest::entries_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QStringList>("menu");

    QTest::newRow("nothing assigned") << 0 << QStringList{"Workday"};
    QTest::newRow("nothing on a rest day") << 1 << QStringList{"Not workday"};
    QTest::newRow("shift detected") << 2 << QStringList{"Shift: Early (Based on activities)"};
    QTest::newRow("only shift") << 3 << QStringList{"Shift: Early (Only one shift applicable)"};
    // The same derived shift as in the row above, but the rest day flag turns the label from a
    // shift into an extra shift.
    QTest::newRow("extra shift on a rest day") << 4 << QStringList{"Extra shift: Early (Only one shift applicable)"};
    QTest::newRow("both requests pending")
        << 5 << QStringList{"Shift: Early (Request pending) (Deletion request pending)"};
    QTest::newRow("day off keeps the original shift")
        << 6 << QStringList{"Day-off: Holiday (Request pending)", "Original shift: Early"};
    // The extra work day entry changes the wording: the shift is named plainly here, while in the
    // row above the day off makes it the original shift.
    QTest::newRow("day off on an extra work day") << 7 << QStringList{"Day-off: Holiday", "Shift: Early"};
    QTest::newRow("day off without a type") << 8 << QStringList{"Day-off"};
    // The day has 20 minutes without a request and 40 minutes with a declined one. The declined
    // ones do not count, so the text says 20 and not 60.
    QTest::newRow("declined overtime") << 9 << QStringList{"Workday", "Scheduled 20 minutes of overtime"};
}

void AssignmentDataProviderTest::entries()
{
    QFETCH(int, scenario);
    QFETCH(QStringList, menu);

    Day d;
    auto& data = d.provider.data;
    data.isRestDay = scenario == 1 || scenario == 4;
    if (scenario == 2)
        d.derivedShift(d.early, Method::DetectedAutomatically);
    if (scenario == 3 || scenario == 4)
        d.derivedShift(d.early, Method::OnlyOneShiftInProfile);
    if (scenario == 5)
        d.assignedShift(int(Status::Pending), int(Status::Pending));
    if (scenario >= 6 && scenario <= 8)
        data.dayOffEntry =
            d.dayOff(d.ann, d.day(1), scenario == 8 ? nullptr : d.holiday, scenario == 6 ? int(Status::Pending) : 0);
    if (scenario == 6 || scenario == 7)
        d.derivedShift(d.early, Method::AssignedInCalendar);
    if (scenario == 7)
        data.extraWorkDayEntry = d.entry<db::CalendarExtraWorkDayEntry>(d.ann, d.day(1));
    if (scenario == 9) {
        data.overtimeSchedules = {d.overtime(d.ann, d.day(1), 20),
                                  d.overtime(d.ann, d.day(1), 40, int(Status::Declined))};
    }
    // Size and membership are compared instead of the lists themselves, so the order of the
    // entries is left open. For the day-information lines only the number has to match.
    QCOMPARE(d.menu().size(), menu.size());
    for (const QString& text : menu)
        QVERIFY2(d.menu().contains(text), qPrintable(d.menu().join('|')));
    QCOMPARE(d.lines().size(), menu.size());

    // Only the day off may carry an icon; an entry without an entity has the
    // null key.
    const auto map = d.provider.getEntryMap(d.ann, d.day(1));
    for (auto it = map.begin(); it != map.end(); ++it) {
        // With no day off in the record, every icon must be null. With one, its entry is exempt,
        // but an icon is not demanded of it.
        if (!data.dayOffEntry || it.key() != data.dayOffEntry)
            QVERIFY(it.value().second.isNull());
    }
    // The scenarios up to 4 put no calendar entity in the record, so their single entry has
    // nothing but the null key to stand under.
    if (scenario <= 4)
        QCOMPARE(map.firstKey(), std::shared_ptr<db::Entity>());
}

void AssignmentDataProviderTest::dayInfoLinesDiffer()
{
    Day d;
    auto& data = d.provider.data;
    // Two derived shifts share the null key: the menu keeps the later one.
    d.derivedShift(d.early, Method::DetectedAutomatically);
    d.derivedShift(d.late, Method::DetectedAutomatically);
    QCOMPARE(d.menu(), QStringList{"Shift: Late (Based on activities)"});
    QCOMPARE(d.lines(), (QStringList{"Shift: Early (Based on activities)", "Shift: Late (Based on activities)"}));

    // A declined day off and a declined shift request leave the lines, not
    // the day off's say over the labels.
    data = {};
    // The declined request drops the day off from the lines but not from the menu. Late is still
    // called the original shift there, although no line names the day off it gave way to.
    data.dayOffEntry = d.dayOff(d.ann, d.day(1), d.holiday, int(Status::Declined));
    d.assignedShift(int(Status::Declined));
    d.derivedShift(d.late, Method::AssignedInCalendar);
    QCOMPARE(d.lines(), QStringList{"Original shift: Late"});
    QVERIFY(d.menu().contains(QStringLiteral("Day-off: Holiday")));
    // Without a provider the helper has to return an empty list.
    QVERIFY(BasicReportsHelper::getDayInfoLines(d.ann, d.day(1), nullptr).isEmpty());
}

void AssignmentDataProviderTest::calendarDayTypes()
{
    Day d;
    d.provider.data.isRestDay = true;
    // The entry is put only into Ann's calendar and not into the record, so the provider has to
    // find it through the user it is given.
    const auto rest = d.entry<db::CalendarRestDayEntry>(d.ann, d.day(1));
    const auto map = d.provider.getEntryMap(d.ann, d.day(1));
    // One entry means that the assigned rest day takes the place of the general text for a day
    // without work, instead of standing beside it.
    QCOMPARE(map.size(), 1);
    QCOMPARE(map.value(rest).first, QStringLiteral("Rest day (assigned in calendar)"));
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// here, after the declaration, or its meta-object code is not linked in.
QTEST_MAIN(AssignmentDataProviderTest)
#include "tst_AssignmentDataProvider.moc"
