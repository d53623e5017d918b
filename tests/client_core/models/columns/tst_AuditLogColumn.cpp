// The worktime audit-log column (who, when, which event, and the value text
// with its tool tip, table by event) and its detail texts for custom
// activities, delegacies, overtime schedules and corrections.
#include "ColumnFixture.h"

#include "models/columns/AuditLogColumn.h"
#include "models/columns/AuditLogDetailTexts.h"

#include "sarvik/common/AcceptWorkValues.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/BalanceHandlingConfiguration.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/BalancePeriodCorrectionsRelation.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDelegacyEntry.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/CustomActivityRequest.h"
#include "sarvik/db/DayOffDeletionRequest.h"
#include "sarvik/db/DayOffLimitCorrection.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/Delegacy.h"
#include "sarvik/db/DelegacyRequest.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Kivrana_DelegacyCategory.h"
#include "sarvik/db/Kivrana_PavoskeDelegacy.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeLogEntry.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftDeletionRequest.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <QtTest>

#include <functional>

using namespace sarvik;
using namespace sarvik::client::core;
using Status = db::AttendanceRequestStatus;
using EntryPtr = std::shared_ptr<db::WorktimeLogEntry>;

namespace {

// A log with the things its entries refer to.
struct Log : columntest::ColumnFixture
{
    // The members take ids 1 to 3 from make(), and entities made later count on from 4. Rows that
    // need something missing use an id well beyond that, such as 999.
    std::shared_ptr<db::User> ada = make<db::User>();
    std::shared_ptr<db::WorktimeShift> morning = make<db::WorktimeShift>();
    std::shared_ptr<db::DayOffType> vacation = make<db::DayOffType>();

    Log()
    {
        ada->setDisplayName(QStringLiteral("Ada Kovacs"));
        morning->setName(QStringLiteral("Morning"));
        vacation->setName(QStringLiteral("Vacation"));
    }

    // The event is passed as a number so that rows can also use one the program does not know.
    // Hour, minute and second are single digits on purpose: the timestamp test then shows that
    // they are padded with zeros.
    EntryPtr entry(int event)
    {
        auto made = make<db::WorktimeLogEntry>();
        made->setEvent(db::WorktimeLogEntryEvent(event));
        made->setTimestamp(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)));
        return made;
    }

    // Request comment and decision comment are set separately, because the tool tips choose
    // between them by event and state. The request is stored under its id, and a log entry refers
    // to it by that id only, so the column has to look it up through the manager.
    template <typename T>
    std::shared_ptr<T> request(Status status, const QString& requestComment = {}, const QString& decision = {})
    {
        auto made = make<T>();
        made->setStatus(status);
        made->setRequestComment(requestComment);
        made->setDecisionComment(decision);
        return made;
    }

    // A shift entry without a request. Rows add a request, a deletion request or an end of
    // validity as they need.
    std::shared_ptr<db::CalendarShiftEntry> shiftEntry()
    {
        auto made = make<db::CalendarShiftEntry>();
        made->setWorktimeShift(morning);
        return made;
    }

    std::shared_ptr<db::OvertimeType> overtimeType(const QString& name)
    {
        auto made = make<db::OvertimeType>();
        made->setName(name);
        return made;
    }
};

using Scenario = std::function<EntryPtr(Log&)>;

// The flag changes how the formatter writes the value, and the column does not use the same flag
// everywhere. Expected texts must pass the one that belongs to their line.
QString minutes(int value, bool flag)
{
    return common::WorktimeHelper::minutesToString(value, flag);
}

} // namespace

// Needed at global scope for Qt Test to carry the scenario functions in its tables.
Q_DECLARE_METATYPE(Scenario)

class AuditLogColumnTest : public QObject
{
    Q_OBJECT

private slots:
    void responsible_data();
    void responsible();
    void timestampAndEvent();
    void otherEntitiesAndRolesGiveNothing();
    void value_data();
    void value();
    void customActivity_data();
    void customActivity();
    void delegacyTooltip();
    void overtimeSchedule_data();
    void overtimeSchedule();
    void correction_data();
    void correction();
};

// The rows go through the order in which the responsible one is found: the operator, then the
// user, then an id whose owner no longer exists, and finally the system.
void AuditLogColumnTest::responsible_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QString>("expected");

    // Both an operator and a user are set, and the operator wins. The prefix tells operators from
    // users with the same name.
    QTest::newRow("operator") << Scenario([](Log& log) {
        auto admin = log.make<db::Administrator>();
        admin->setFullName(QStringLiteral("Eva Admin"));
        auto entry = log.entry(201);
        entry->setResponsibleAdmin(admin);
        entry->setResponsibleAdminId(admin->getId());
        entry->setResponsibleUser(log.ada);
        return entry;
    }) << "(Operator) Eva Admin";
    QTest::newRow("user") << Scenario([](Log& log) {
        auto entry = log.entry(201);
        entry->setResponsibleUser(log.ada);
        entry->setResponsibleUserId(log.ada->getId());
        return entry;
    }) << "Ada Kovacs";
    // An id without an entity behind it means that somebody did this and was deleted since. It
    // must not read as "System".
    QTest::newRow("deleted operator") << Scenario([](Log& log) {
        auto entry = log.entry(201);
        entry->setResponsibleAdminId(41);
        return entry;
    }) << "Assigner has been deleted";
    // An operator id of 0 counts as none, so the user id is looked at next. No user has id 17,
    // hence the text for a deleted one.
    QTest::newRow("deleted user") << Scenario([](Log& log) {
        auto entry = log.entry(201);
        entry->setResponsibleAdminId(0);
        entry->setResponsibleUserId(17);
        return entry;
    }) << "Assigner has been deleted";
    // With operator id 0 and no user id there was nobody, which is what sets this apart from a
    // deleted assigner.
    QTest::newRow("system") << Scenario([](Log& log) {
        auto entry = log.entry(201);
        entry->setResponsibleAdminId(0);
        return entry;
    }) << "System";
}

void AuditLogColumnTest::responsible()
{
    QFETCH(Scenario, scenario);
    QFETCH(QString, expected);

    Log log;
    AuditLogColumn column(QStringLiteral("Responsible"), AuditLogColumn::Responsible, log.manager);
    const EntryPtr entry = scenario(log);
    QCOMPARE(column.data(entry, Qt::DisplayRole), QVariant(expected));
    QVERIFY(!column.data(entry, Qt::ToolTipRole).isValid());
}

void AuditLogColumnTest::timestampAndEvent()
{
    Log log;
    AuditLogColumn timestamp(QStringLiteral("Time"), AuditLogColumn::Timestamp, log.manager);
    AuditLogColumn event(QStringLiteral("Event"), AuditLogColumn::Event, log.manager);
    const EntryPtr entry = log.entry(201);
    // Year first and each part padded: 9:07:02 becomes 09:07:02. The sorting check below depends
    // on exactly this.
    QCOMPARE(timestamp.data(entry, Qt::DisplayRole), QVariant("2024.03.05 09:07:02"));
    QCOMPARE(event.data(entry, Qt::DisplayRole), QVariant("Shift assigned"));
    QVERIFY(!timestamp.data(entry, Qt::ToolTipRole).isValid());
    QVERIFY(!event.data(entry, Qt::ToolTipRole).isValid());

    // The text runs from the year down to the second, so sorting it sorts by time.
    const EntryPtr earlier = log.entry(201);
    // This is the last second of the year before. It has the greater month, day and time, so the
    // texts compare correctly only because the year comes first: "2023.12.31" is less than
    // "2024.03.05".
    earlier->setTimestamp(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)));
    QVERIFY(timestamp.data(earlier, Qt::DisplayRole).toString() < timestamp.data(entry, Qt::DisplayRole).toString());

    // An event this program does not know shows its number instead of failing.
    const EntryPtr unknown = log.entry(999);
    QCOMPARE(event.data(unknown, Qt::DisplayRole), QVariant("999"));
}

void AuditLogColumnTest::otherEntitiesAndRolesGiveNothing()
{
    Log log;
    const EntryPtr entry = log.entry(230);
    // The loop runs one step past Value, so a column type outside the enum meets the same foreign
    // rows and null rows as the known ones.
    for (int type = AuditLogColumn::Responsible; type <= AuditLogColumn::Value + 1; ++type) {
        AuditLogColumn column(QString(), AuditLogColumn::ColumnType(type), log.manager);
        for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::DecorationRole)}) {
            QVERIFY(!column.data(log.ada, role).isValid());
            QVERIFY(!column.data(nullptr, role).isValid());
        }
        // Even a proper log entry has no decoration, whichever type the column has.
        QVERIFY(!column.data(entry, Qt::DecorationRole).isValid());
        QVERIFY(column.isSortable());
    }
    AuditLogColumn beyond(QString(), AuditLogColumn::ColumnType(4), log.manager);
    QVERIFY(!beyond.data(entry, Qt::DisplayRole).isValid());
}

// Each row makes one log entry with its event number and compares both the display text and the
// tool tip. What an entry refers to is reached by id, and the event decides which id is read: the
// calendar entry, the attendance request, the correction, the activity, the schedule or the
// configuration.
void AuditLogColumnTest::value_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QVariant>("display");
    QTest::addColumn<QVariant>("tooltip");

    // The table keeps two kinds of nothing apart: none is an invalid variant, so the role has no
    // answer, while empty is a valid text of length zero. Which of the two an event gives is part
    // of the expectation.
    const QVariant none;
    const QVariant empty{QString("")};

    // A shift that came from a request gets the suffix "requested", and the tool tip sums up that
    // request with its status and the requester's comment.
    QTest::newRow("201 requested") << Scenario([](Log& log) {
        auto shift = log.shiftEntry();
        shift->setWorktimeShiftRequest(log.request<db::WorktimeShiftRequest>(Status::Pending, "Doctor"));
        auto entry = log.entry(201);
        entry->setUserCalendarEntryId(shift->getId());
        return entry;
    }) << QVariant("Morning requested")
                                   << QVariant("Status: Pending\nComment: Doctor");
    // An end of validity marks the assignment as undone later. The name is still shown with a
    // note, and without a request there is no tool tip.
    QTest::newRow("201 later unassigned") << Scenario([](Log& log) {
        auto shift = log.shiftEntry();
        shift->setHistoricValidTo(QDateTime(QDate(2024, 3, 6), QTime(8, 0)));
        auto entry = log.entry(201);
        entry->setUserCalendarEntryId(shift->getId());
        return entry;
    }) << QVariant("Morning (later unassigned)")
                                          << none;
    // The id leads nowhere. For this event the text for the missing entry appears in both roles,
    // not in the display alone.
    QTest::newRow("201 entry gone") << Scenario([](Log& log) {
        auto entry = log.entry(201);
        entry->setUserCalendarEntryId(999);
        return entry;
    }) << QVariant("Shift unassigned")
                                    << QVariant("Shift unassigned");
    // The same loss on a day-off event gives only an empty display and no tool tip, so the
    // fallback cannot be shared between events.
    QTest::newRow("203 entry gone") << Scenario([](Log& log) { return log.entry(203); }) << empty << none;
    // The request exists but no day off is linked to it, so there is nothing to name. The tool tip
    // still gives the status, without a comment line because the comment is empty.
    QTest::newRow("214 without day offs") << Scenario([](Log& log) {
        auto entry = log.entry(214);
        entry->setAttendanceRequestId(log.request<db::DayOffDeletionRequest>(Status::Pending)->getId());
        return entry;
    }) << none << QVariant("Status: Pending");
    // The request again has no day off linked, but this event has its own text for that. The tool
    // tip is a valid empty text since the decision carries no comment.
    QTest::newRow("215 without day offs") << Scenario([](Log& log) {
        auto entry = log.entry(215);
        entry->setAttendanceRequestId(log.request<db::DayOffDeletionRequest>(Status::Accepted)->getId());
        return entry;
    }) << QVariant("Day off unassigned") << empty;
    // The day off is found back from its deletion request. The tool tip shows the decision comment
    // alone, without a status line.
    QTest::newRow("216 with a day off") << Scenario([](Log& log) {
        auto dayOff = log.make<db::CalendarDayOffEntry>();
        dayOff->setDayOffType(log.vacation);
        auto request = log.request<db::DayOffDeletionRequest>(Status::Declined, {}, "Busy week");
        dayOff->addDayOffDeletionRequest(request);
        auto entry = log.entry(216);
        entry->setAttendanceRequestId(request->getId());
        return entry;
    }) << QVariant("Vacation") << QVariant("Comment: Busy week");
    // The display has no answer for this event, and the tool tip stays empty as the withdrawn
    // request has no comment.
    QTest::newRow("218 has only a tool tip") << Scenario([](Log& log) {
        auto entry = log.entry(218);
        entry->setAttendanceRequestId(log.request<db::DayOffDeletionRequest>(Status::Withdrawn)->getId());
        return entry;
    }) << none << empty;
    QTest::newRow("220 without request") << Scenario([](Log& log) { return log.entry(220); }) << none << none;
    // Event 220 in the row above says nothing when its request is missing, while 223 says that the
    // request was deleted.
    QTest::newRow("223 without request") << Scenario([](Log& log) { return log.entry(223); })
                                         << QVariant("Deletion request has been deleted") << none;
    // The shift entry is only reachable from the deletion request it was added to. The log entry
    // itself holds just the request's id.
    QTest::newRow("224 names the shift") << Scenario([](Log& log) {
        auto request = log.request<db::WorktimeShiftDeletionRequest>(Status::Accepted);
        log.shiftEntry()->addWorktimeShiftDeletionRequest(request);
        auto entry = log.entry(224);
        entry->setAttendanceRequestId(request->getId());
        return entry;
    }) << QVariant("Morning") << empty;
    QTest::newRow("227 has only a display text") << Scenario([](Log& log) {
        auto dayOff = log.make<db::CalendarDayOffEntry>();
        dayOff->setDayOffType(log.vacation);
        auto entry = log.entry(227);
        entry->setUserCalendarEntryId(dayOff->getId());
        return entry;
    }) << QVariant("Vacation") << none;
    // The shift has a pending request, which would give "Morning requested" under event 201. Here
    // the plain name is expected and the tool tip is left out.
    QTest::newRow("230 no suffix for requests") << Scenario([](Log& log) {
        auto shift = log.shiftEntry();
        shift->setWorktimeShiftRequest(log.request<db::WorktimeShiftRequest>(Status::Pending));
        auto entry = log.entry(230);
        entry->setUserCalendarEntryId(shift->getId());
        return entry;
    }) << QVariant("Morning") << none;
    // The request is already accepted, but no approver is set. The summary then shows the
    // requester's "Trip" and not the decision's "Enjoy".
    QTest::newRow("request summary of a decision without approver") << Scenario([](Log& log) {
        auto dayOff = log.make<db::CalendarDayOffEntry>();
        dayOff->setDayOffType(log.vacation);
        dayOff->setDayOffRequest(log.request<db::DayOffRequest>(Status::Accepted, "Trip", "Enjoy"));
        auto entry = log.entry(203);
        entry->setUserCalendarEntryId(dayOff->getId());
        return entry;
    }) << QVariant("Vacation requested") << QVariant("Status: Accepted\nComment: Trip");
    // With an approver set, the summary names them and the comment is the one given with the
    // decision. The display has no answer because the request is linked to no shift.
    QTest::newRow("request summary with approver") << Scenario([](Log& log) {
        auto admin = log.make<db::Administrator>();
        admin->setFullName(QStringLiteral("Eva Admin"));
        auto request = log.request<db::WorktimeShiftDeletionRequest>(Status::Declined, {}, "No cover");
        request->setApproverAdmin(admin);
        auto entry = log.entry(223);
        entry->setAttendanceRequestId(request->getId());
        return entry;
    }) << none << QVariant("Status: Declined\nApproved by: Eva Admin\nComment: No cover");
    // This entry has event 234 and only knows the request. The way to the name goes from the
    // request to its delegacy, on to the extension and to the category. The category then serves
    // as the display text with the suffix "requested", and as the last line of the tool tip.
    QTest::newRow("232 delegacy with category, requested") << Scenario([](Log& log) {
        auto delegacy = log.make<db::Delegacy>();
        delegacy->setStart(QDate(2024, 3, 4));
        delegacy->setEnd(QDate(2024, 3, 8));
        auto category = log.make<db::Kivrana_DelegacyCategory>();
        category->setName(QStringLiteral("Training"));
        auto extension = log.make<db::Kivrana_PavoskeDelegacy>();
        extension->setCategory(category);
        delegacy->setKivranaPavoskeDelegacy(extension);
        auto request = log.request<db::DelegacyRequest>(Status::Pending);
        request->setDelegacy(delegacy);
        auto entry = log.entry(234);
        entry->setAttendanceRequestId(request->getId());
        return entry;
    }) << QVariant("Training requested") << QVariant("Start: 2024-03-04\nEnd: 2024-03-08\nCategory: Training");
    // This one is reached through the calendar entry instead of a request. No category leaves the
    // display empty, and dates that were never set leave their labels with nothing after them.
    QTest::newRow("233 delegacy without category or request") << Scenario([](Log& log) {
        auto delegacy = log.make<db::Delegacy>();
        auto delegacyEntry = log.make<db::CalendarDelegacyEntry>();
        delegacyEntry->setDelegacy(delegacy);
        auto entry = log.entry(233);
        entry->setUserCalendarEntryId(delegacyEntry->getId());
        return entry;
    }) << empty << QVariant("Start: \nEnd: ");
    // The balance is formatted with the flag false, while the correction rows below use true.
    QTest::newRow("211 balance converted") << Scenario([](Log& log) {
        auto correction = log.make<db::DayOffLimitCorrection>();
        correction->setBalanceConverted(480);
        auto entry = log.entry(211);
        entry->setDayOffLimitCorrectionId(correction->getId());
        return entry;
    }) << QVariant(QString("Balance converted: " + minutes(480, false)))
                                           << none;
    // No activity was linked to the entry, so it counts as deleted. The tool tip is an empty text
    // here, but the deleted correction in the next row has none at all.
    QTest::newRow("500 activity deleted")
        << Scenario([](Log& log) { return log.entry(500); }) << QVariant("Activity deleted") << empty;
    QTest::newRow("502 correction deleted")
        << Scenario([](Log& log) { return log.entry(502); }) << QVariant("Correction deleted") << none;
    // Whether a correction is automatic is stored on its relation to the balance period, not on
    // the correction. The display adds "(Automatic)" and then "(Deleted)", the latter because an
    // end of validity is set. The tool tip spells out the first in a sentence and does not mention
    // the second.
    QTest::newRow("502 automatic, later deleted")
        << Scenario([](Log& log) {
               auto correction = log.make<db::WorktimeCorrection>();
               correction->setKind(db::WorktimeCorrectionKind::Balance);
               correction->setValue(90);
               correction->setHistoricValidTo(QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
               auto relation = std::make_shared<db::BalancePeriodCorrectionsRelation>();
               relation->setOrigin(db::Origination::Automatic);
               // The period is not kept in a variable; it is stored by the manager, and adding the
               // correction to it is what makes the origin findable.
               log.make<db::BalancePeriod>()->addCorrection(correction, relation);
               auto entry = log.entry(502);
               entry->setWorktimeCorrectionId(correction->getId());
               return entry;
           })
        << QVariant(QString("Value: " + minutes(90, true) + " (Automatic) (Deleted)"))
        << QVariant(QString("Balance\nValue: " + minutes(90, true)
                            + "\nThis correction was automatically created by the system"));
    // For an overtime correction the tool tip begins with the name of the overtime type, where the
    // balance correction above begins with its kind. A manual origin adds no remark.
    QTest::newRow("502 manual overtime") << Scenario([](Log& log) {
        auto correction = log.make<db::WorktimeCorrection>();
        correction->setKind(db::WorktimeCorrectionKind::Overtime);
        correction->setValue(30);
        correction->setOvertimeType(log.overtimeType(QStringLiteral("Paid 50%")));
        auto relation = std::make_shared<db::BalancePeriodCorrectionsRelation>();
        relation->setOrigin(db::Origination::Manual);
        log.make<db::BalancePeriod>()->addCorrection(correction, relation);
        auto entry = log.entry(502);
        entry->setWorktimeCorrectionId(correction->getId());
        return entry;
    }) << QVariant(QString("Value: " + minutes(30, true)))
                                         << QVariant(QString("Paid 50%\nValue: " + minutes(30, true)));
    // A current activity has a start but no end, so the tool tip gives a single time. The activity
    // code provides the name, with the kind in brackets after it.
    QTest::newRow("504 current activity request") << Scenario([](Log& log) {
        auto code = log.make<db::ActivityCode>();
        code->setName(QStringLiteral("Meeting"));
        auto activity = log.make<db::CustomActivity>();
        activity->setKind(db::CustomActivityKind::CurrentActivity);
        activity->setStart(QDateTime(QDate(2024, 3, 5), QTime(10, 15)));
        activity->setActivityCode(code);
        auto request = log.request<db::CustomActivityRequest>(Status::Pending, "Client visit");
        request->setActivity(activity);
        auto entry = log.entry(504);
        entry->setAttendanceRequestId(request->getId());
        return entry;
    }) << QVariant("Meeting (Current activity)") << QVariant("Time: 10:15\nStatus: Pending\nComment: Client visit");
    // The entry has no responsible user, so the requester differs from whoever acted and gets a
    // line of their own. The comment is the decision's "Fine", not the request's "Forgot card". An
    // interval without an activity code has no display text.
    QTest::newRow("505 decided for someone else") << Scenario([](Log& log) {
        auto activity = log.make<db::CustomActivity>();
        activity->setKind(db::CustomActivityKind::Interval);
        activity->setStart(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
        activity->setEnd(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        auto request = log.request<db::CustomActivityRequest>(Status::Accepted, "Forgot card", "Fine");
        request->setActivity(activity);
        request->setRequesterUser(log.ada);
        auto entry = log.entry(505);
        entry->setAttendanceRequestId(request->getId());
        return entry;
    }) << none << QVariant("Start: 08:00\nEnd: 09:30\nComment: Fine\nRequester: Ada Kovacs");
    // Here the requester is also the responsible user. The requester line is therefore left out,
    // and the comment shown is the requester's "Wrong day" and not the decision's "Ok".
    QTest::newRow("506 withdrawn by the requester") << Scenario([](Log& log) {
        auto activity = log.make<db::CustomActivity>();
        activity->setKind(db::CustomActivityKind::Leave);
        activity->setStart(QDateTime(QDate(2024, 3, 5), QTime(17, 5)));
        auto request = log.request<db::CustomActivityRequest>(Status::Withdrawn, "Wrong day", "Ok");
        request->setActivity(activity);
        request->setRequesterUser(log.ada);
        auto entry = log.entry(506);
        entry->setResponsibleUser(log.ada);
        entry->setAttendanceRequestId(request->getId());
        return entry;
    }) << QVariant("Leave") << QVariant("Time: 17:05\nComment: Wrong day");
    // With neither conversion set, the display is the single space that otherwise separates the
    // two conversion texts, and the tool tip opens with a line break where the day-off type's name
    // would stand. The limit of -1 is printed as it is. The unit is formatted with the flag true,
    // the minimum balance with false.
    QTest::newRow("507 without conversion types")
        << Scenario([](Log& log) {
               auto config = log.make<db::BalanceHandlingConfiguration>();
               config->setOvertimeConversionLimit(600);
               config->setDayOffConversionLimit(-1);
               config->setDayOffConversionUnit(480);
               config->setRemainder(db::RollingOptions::RollOver);
               config->setKeepMinimumBalance(60);
               auto entry = log.entry(507);
               entry->setBalanceHandlingConfigurationId(config->getId());
               return entry;
           })
        << QVariant(" ")
        << QVariant(QString("\nOvertime conversion limit: 600\nDay off conversion limit: -1\nDay off conversion unit: "
                            + minutes(480, true)
                            + "\nRemainder: Roll over\nKeep minimum balance: " + minutes(60, false)));
    // Both texts appear in the display, day off first. The tool tip names the day-off type only;
    // the overtime type's name is not in it. The other settings were left alone, which gives zeros
    // and "Discard".
    QTest::newRow("507 converting to both")
        << Scenario([](Log& log) {
               auto config = log.make<db::BalanceHandlingConfiguration>();
               config->setConvertDayOffType(log.vacation);
               config->setConvertOvertimeType(log.overtimeType(QStringLiteral("Paid 50%")));
               auto entry = log.entry(507);
               entry->setBalanceHandlingConfigurationId(config->getId());
               return entry;
           })
        << QVariant("Convert to day off Convert to overtime")
        << QVariant(
               QString("Vacation\nOvertime conversion limit: 0\nDay off conversion limit: 0\nDay off conversion unit: "
                       + minutes(0, true) + "\nRemainder: Discard\nKeep minimum balance: " + minutes(0, false)));
    // An entry without a schedule gives a valid empty text in both roles, not an invalid value.
    QTest::newRow("801 without schedule") << Scenario([](Log& log) { return log.entry(801); }) << empty << empty;
    // The entry holds only the id of the request, and the schedule is found through it. In the
    // tool tip, a missing overtime type is written as "-".
    QTest::newRow("805 schedule through its request") << Scenario([](Log& log) {
        auto schedule = log.make<db::OvertimeSchedule>();
        schedule->setRelativePlacement(db::OvertimeScheduleRelativePlacement::AfterWork);
        schedule->setDuration(45);
        auto request = log.request<db::OvertimeScheduleRequest>(Status::Pending);
        request->setOvertimeSchedule(schedule);
        auto entry = log.entry(805);
        entry->setAttendanceRequestId(request->getId());
        return entry;
    }) << QVariant("45 minutes after work") << QVariant("45 minutes after work\nOvertime type: -");
    // The name after the date is the kind of day the exception sets, not the weekday the date
    // falls on: 9 March 2024 is a Saturday, and "Monday" is expected. The date uses Qt's own text
    // format, so the expected text is built with the same call.
    QTest::newRow("102 calendar exception") << Scenario([](Log& log) {
        auto exception = log.make<db::CalendarException>();
        exception->setDate(QDate(2024, 3, 9));
        exception->setExceptionType(db::WeekdayType::Monday);
        auto entry = log.entry(102);
        entry->setCalendarExceptionId(exception->getId());
        return entry;
    }) << QVariant(QString(QDate(2024, 3, 9).toString(Qt::TextDate) + " Monday"))
                                            << none;
}

void AuditLogColumnTest::value()
{
    QFETCH(Scenario, scenario);
    QFETCH(QVariant, display);
    QFETCH(QVariant, tooltip);

    // The log has to exist before the scenario runs and must stay until both reads are done, since
    // the column looks up the entry's ids through its manager.
    Log log;
    AuditLogColumn column(QStringLiteral("Value"), AuditLogColumn::Value, log.manager);
    const EntryPtr entry = scenario(log);
    QCOMPARE(column.data(entry, Qt::DisplayRole), display);
    QCOMPARE(column.data(entry, Qt::ToolTipRole), tooltip);
}

// The kind is given as a number, and the long form shows its name: 0 Activity, 1 Arrival, 3
// Absence, 4 Current activity. Each long form begins with the short form.
void AuditLogColumnTest::customActivity_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withCode");
    QTest::addColumn<QString>("shortForm");
    QTest::addColumn<QString>("longForm");

    // The full form: the span, the kind, the category and the activity, with the code's number in
    // brackets after its name.
    QTest::newRow("interval") << 0 << true << "08:00 - 16:30"
                              << "08:00 - 16:30\nKind: Activity\nCategory: Worktime\nActivity: Lunch (12)";
    QTest::newRow("absence without code") << 3 << false << "08:00 - 16:30"
                                          << "08:00 - 16:30\nKind: Absence\nCategory: Worktime\n";
    // A moment shows its start only, and no category line; without a code
    // the long form ends in an empty line.
    QTest::newRow("arrival") << 1 << false << "08:00"
                             << "08:00\nKind: Arrival\n";
    // A moment like the arrival above: no end and no category line. With a code set, the text ends
    // with the activity line and not with a line break.
    QTest::newRow("current activity") << 4 << true << "08:00"
                                      << "08:00\nKind: Current activity\nActivity: Lunch (12)";
}

void AuditLogColumnTest::customActivity()
{
    QFETCH(int, kind);
    QFETCH(bool, withCode);
    QFETCH(QString, shortForm);
    QFETCH(QString, longForm);

    Log log;
    auto activity = log.make<db::CustomActivity>();
    activity->setKind(db::CustomActivityKind(kind));
    // The category and the end are set for each kind, including those that do not show them. Their
    // absence from the text is then due to the kind and not to missing data.
    activity->setCategory(db::ActivityCategory::Worktime);
    activity->setStart(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    activity->setEnd(QDateTime(QDate(2024, 3, 5), QTime(16, 30)));
    if (withCode) {
        auto code = log.make<db::ActivityCode>();
        code->setName(QStringLiteral("Lunch"));
        code->setCode(12);
        activity->setActivityCode(code);
    }
    const AuditLogDetailTexts texts(log.manager);
    QCOMPARE(texts.getCustomActivityValue(activity, false), shortForm);
    QCOMPARE(texts.getCustomActivityValue(activity, true), longForm);
    // Without an activity the text is empty even in the long form; no labels are left over.
    QCOMPARE(texts.getCustomActivityValue(nullptr, true), QString());
}

// The test first reads a delegacy with dates only, then fills in the rest and reads again, and
// last passes a request for another delegacy. Optional lines appear only once their value is set.
void AuditLogColumnTest::delegacyTooltip()
{
    Log log;
    const AuditLogDetailTexts texts(log.manager);
    auto delegacy = log.make<db::Delegacy>();
    delegacy->setStart(QDate(2024, 3, 4));
    delegacy->setEnd(QDate(2024, 3, 8));
    auto entry = log.make<db::CalendarDelegacyEntry>();
    entry->setDelegacy(delegacy);
    // The calendar entry alone is enough to find the delegacy. No label without a value follows
    // the dates: reason, location and issuer are simply left out.
    QCOMPARE(texts.getDelegacyTooltip(entry, nullptr), QStringLiteral("Start: 2024-03-04\nEnd: 2024-03-08"));
    QCOMPARE(texts.getDelegacyTooltip(nullptr, nullptr), QString());

    delegacy->setReason(QStringLiteral("Audit"));
    delegacy->setLocation(QStringLiteral("Szeged"));
    auto admin = log.make<db::Administrator>();
    admin->setFullName(QStringLiteral("Eva Admin"));
    // Both an operator and a user are set as issuer. The user made next has no display name, so
    // the operator's name is the one expected.
    delegacy->setIssuerAdmin(admin);
    auto issuer = log.make<db::User>(); // no display name: the operator issues
    delegacy->setIssuerUser(issuer);
    auto extension = log.make<db::Kivrana_PavoskeDelegacy>();
    delegacy->setKivranaPavoskeDelegacy(extension);
    // Two departments are needed to see the separator. The tool tip lists their payroll codes, not
    // their names, which are not set.
    for (const char* code : {"A1", "B2"}) {
        auto department = log.make<db::Department>();
        department->setPayrollCode(QLatin1String(code));
        extension->addLocationDepartment(department);
    }
    // A request about another delegacy wins over the calendar entry's.
    auto requested = log.make<db::Delegacy>();
    requested->setStart(QDate(2024, 5, 1));
    requested->setEnd(QDate(2024, 5, 2));
    // Both comments are set so that their separate labels can be seen. The summaries in the value
    // column differ from this: they show one comment under the single label "Comment".
    auto request = log.request<db::DelegacyRequest>(Status::Accepted, "Client", "Approved");
    request->setDelegacy(requested);

    // The codes come in the order the extension lists its departments.
    QStringList codes;
    for (const auto& department : extension->getLocationDepartments())
        codes << department->getPayrollCode();
    // If the extension listed no departments, the joined text would be empty and the comparison
    // below would prove little about the codes.
    QCOMPARE(codes.size(), 2);
    QCOMPARE(texts.getDelegacyTooltip(entry, nullptr),
             QStringLiteral("Start: 2024-03-04\nEnd: 2024-03-08\nReason: Audit\nLocation: Szeged\nIssuer: Eva Admin\n"
                            "Locations: ")
                 + codes.join(", "));
    // The entry passed is the same as before, with reason, location and issuer set on its
    // delegacy. None of these may appear, because the text is now about the delegacy of the
    // request, which has dates only.
    QCOMPARE(texts.getDelegacyTooltip(entry, request),
             QStringLiteral("Start: 2024-05-01\nEnd: 2024-05-02\nRequest comment: Client\nDecision comment: Approved"));
}

// The placement decides what the short form is made of: 2 and 1 use the duration, before and after
// work, and 3 uses start and end. The long form adds the overtime type and then the message.
void AuditLogColumnTest::overtimeSchedule_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shortForm");
    QTest::addColumn<QString>("longForm");

    // The overtime type line stays with "-" when there is no type, while the message line is
    // dropped when the message is empty.
    QTest::newRow("before work, bare") << 2 << ""
                                       << ""
                                       << "30 minutes before work"
                                       << "30 minutes before work\nOvertime type: -";
    QTest::newRow("after work") << 1 << "Paid 50%"
                                << "Inventory"
                                << "30 minutes after work"
                                << "30 minutes after work\nOvertime type: Paid 50%\nMessage: Inventory";
    QTest::newRow("start and end") << 3 << "Paid 50%"
                                   << ""
                                   << "18:00 - 20:15"
                                   << "18:00 - 20:15\nOvertime type: Paid 50%";
    // A placement that is none of the three gives empty texts in both forms, even though the type
    // and message are set.
    QTest::newRow("unknown placement") << 0 << "Paid 50%"
                                       << "Inventory"
                                       << ""
                                       << "";
}

void AuditLogColumnTest::overtimeSchedule()
{
    QFETCH(int, placement);
    QFETCH(QString, type);
    QFETCH(QString, message);
    QFETCH(QString, shortForm);
    QFETCH(QString, longForm);

    Log log;
    auto schedule = log.make<db::OvertimeSchedule>();
    schedule->setRelativePlacement(db::OvertimeScheduleRelativePlacement(placement));
    // Duration, start and end are set in each run. The expected text can then only be right if the
    // placement chose between them.
    schedule->setDuration(30);
    schedule->setStart(QTime(18, 0));
    schedule->setEnd(QTime(20, 15));
    schedule->setMessage(message);
    // An empty name means that no type is linked at all. A linked type without a name would be a
    // different case.
    if (!type.isEmpty())
        schedule->setOvertimeType(log.overtimeType(type));
    const AuditLogDetailTexts texts(log.manager);
    QCOMPARE(texts.getOvertimeScheduleValue(schedule, false), shortForm);
    QCOMPARE(texts.getOvertimeScheduleValue(schedule, true), longForm);
}

// What the value means depends on the kind. For 8 it is the way worktime was accepted, for 11 a
// choice about absence, for 15 it plays no part, and for 3 it is minutes. The short form names the
// correction and the long form explains the value.
void AuditLogColumnTest::correction_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value"); // -100: the id of the "Paid 50%" type
    QTest::addColumn<bool>("withType");
    QTest::addColumn<QString>("shortForm");
    QTest::addColumn<QString>("longForm");

    using V = common::AcceptWorkValues;
    QTest::newRow("accepted as a type") << 8 << -100 << false << "Accept worktime"
                                        << "Worktime accepted as Paid 50%";
    // A positive value is read as the id of an overtime type. No entity has the id 999, so the
    // text falls back to an unspecified type instead of being left empty.
    QTest::newRow("accepted as a deleted type") << 8 << 999 << false << "Accept worktime"
                                                << "Worktime accepted as Unspecified overtime type";
    // The outcomes that are not an overtime type have named values, and each has its own sentence.
    QTest::newRow("not accepted") << 8 << V::NOT_ACCEPTED << false << "Accept worktime"
                                  << "Worktime not accepted";
    QTest::newRow("profile default") << 8 << V::ACCEPT_WITH_PROFILE_DEFAULT_HANDLING << false << "Accept worktime"
                                     << "Worktime accepted with profile default handling";
    // The test gives the user no profile, and the text then speaks of worktime only.
    QTest::newRow("no multiplier, no profile") << 8 << V::ACCEPT_AS_NO_MULTIPLIER << false << "Accept worktime"
                                               << "Accepted as worktime";
    // A value that matches no known outcome leaves the long form empty, while the short form still
    // names the correction.
    QTest::newRow("unknown acceptance") << 8 << -50 << false << "Accept worktime"
                                        << "";
    // Only 1 and 2 have a text for this kind. The value 5 below gives an empty long form, as an
    // unknown acceptance does.
    QTest::newRow("absence enforced") << 11 << 1 << false << "Absence"
                                      << "Absence enforced";
    QTest::newRow("absence bypassed") << 11 << 2 << false << "Absence"
                                      << "Absence threshold bypassed";
    QTest::newRow("absence other") << 11 << 5 << false << "Absence"
                                   << "";
    // The value is 0 here and in the next row. The text comes from the overtime type linked to the
    // correction, and without one it reads "no multiplier".
    QTest::newRow("multiplier") << 15 << 0 << true << "Balance multiplier changed"
                                << "Balance multiplier changed to Paid 50%";
    QTest::newRow("no multiplier") << 15 << 0 << false << "Balance multiplier changed"
                                   << "Balance multiplier changed to no multiplier";
    // Minutes need no explanation, so both forms are the same.
    QTest::newRow("minutes") << 3 << 90 << false << QString("Value: " + minutes(90, true))
                             << QString("Value: " + minutes(90, true));
}

void AuditLogColumnTest::correction()
{
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(bool, withType);
    QFETCH(QString, shortForm);
    QFETCH(QString, longForm);

    Log log;
    // Made in each run, also when the row does not use it, so that its id is known before the
    // correction is filled in.
    const auto paid = log.overtimeType(QStringLiteral("Paid 50%"));
    // The text function takes the calendar's id next to the correction, so it needs a stored
    // calendar that belongs to a user.
    auto calendar = log.make<db::UserCalendar>();
    calendar->setUser(log.ada);
    auto correction = log.make<db::WorktimeCorrection>();
    correction->setKind(db::WorktimeCorrectionKind(kind));
    // The table is built before the overtime type exists, so it cannot hold its id. The marker
    // -100 is replaced here: the log takes ids 1 to 3, the type gets 4, and the correction's value
    // becomes 4. Ids made by the fixture start at 1 and count up, so the marker never meets a real
    // one.
    correction->setValue(value == -100 ? paid->getId() : value);
    correction->setDate(QDate(2024, 3, 5));
    if (withType)
        correction->setOvertimeType(paid);
    const AuditLogDetailTexts texts(log.manager);
    QCOMPARE(texts.getWorktimeCorrectionValue(correction, calendar->getId(), false), shortForm);
    QCOMPARE(texts.getWorktimeCorrectionValue(correction, calendar->getId(), true), longForm);
}

// No GUI application is started. The tests here compare texts and only check that decorations are
// absent, so a row that needs a real icon would call for a different main.
QTEST_GUILESS_MAIN(AuditLogColumnTest)
#include "tst_AuditLogColumn.moc"
