/*
 * Turns a worktime log entry into the text of one of four columns: who was responsible, when, what
 * event, and the value concerned. For the value column, data() first loads the entities the entry
 * refers to into a Related, then valueText or valueToolTip switches on the event number and
 * formats the ones that event uses. Wording for activities, delegacies, overtime schedules and
 * corrections is delegated to the texts member. Text and tooltip have separate switches, so a new
 * event number has to be considered in both.
 */
#include "models/columns/AuditLogColumn.h"

#include "models/columns/EnumDescription.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/BalanceHandlingConfiguration.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/BalancePeriodCorrectionsRelation.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDelegacyEntry.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/CustomActivityRequest.h"
#include "sarvik/db/DayOffDeletionRequest.h"
#include "sarvik/db/DayOffLimitCorrection.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/Delegacy.h"
#include "sarvik/db/Kivrana_DelegacyCategory.h"
#include "sarvik/db/Kivrana_PavoskeDelegacy.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleDeletionRequest.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeLogEntry.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftDeletionRequest.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <QStringList>

namespace sarvik::client::core {

using common::EntityQueryMethod;

// The entities an entry refers to by id; missing ones are empty.
struct AuditLogColumn::Related
{
    std::shared_ptr<db::CalendarException> calendarException;
    std::shared_ptr<db::RecurringHoliday> recurringHoliday;
    // Held by its base type; each event casts it to the entry type it expects.
    std::shared_ptr<db::UserCalendarEntryAbstract> calendarEntry;
    // Also a base pointer. The event number decides which request class is expected, and another
    // class is treated as no match.
    std::shared_ptr<db::AttendanceRequest> request;
    std::shared_ptr<db::ActivityCode> activityCode;
    std::shared_ptr<db::WorktimeProfile> worktimeProfile;
    std::shared_ptr<db::CustomActivity> customActivity;
    std::shared_ptr<db::WorktimeCorrection> correction;
    std::shared_ptr<db::DayOffLimitCorrection> dayOffLimitCorrection;
    std::shared_ptr<db::BalanceHandlingConfiguration> balanceHandling;
    // Comes from the entry's own id or, failing that, from the overtime request.
    std::shared_ptr<db::OvertimeSchedule> overtimeSchedule;
};

namespace {

const QString lineBreak = QStringLiteral("\n");

// The translation context depends on the kind of entity: shifts and worktime profiles share
// "WorktimeProfile", day off types use "Calendar", activity codes "Activity" and overtime types
// "Overtime". The wrong context would look the name up among unrelated translations.
QString localized(const QString& name, const char* context)
{
    return common::Localizer::localize(name, QLatin1String(context), {});
}

// An invalid variant means there is no shift. A shift with an empty name still gives a valid one,
// and assignedText depends on that difference.
QVariant auditShiftName(const std::shared_ptr<db::WorktimeShift>& shift)
{
    return shift ? QVariant(localized(shift->getName(), "WorktimeProfile")) : QVariant();
}

QVariant dayOffTypeName(const std::shared_ptr<db::DayOffType>& type)
{
    return type ? QVariant(localized(type->getName(), "Calendar")) : QVariant();
}

// A correction the system created when it closed a balance period.
bool isAutomatic(const db::WorktimeCorrection& correction)
{
    // The pair holds the balance period and the link to it, and the origin is read from the link.
    // A correction that belongs to no period lacks them and counts as not automatic, so the null
    // tests must come before getOrigin().
    const auto period = correction.getBalancePeriod<1>();
    return period.first && period.second && period.second->getOrigin() == db::Origination::Automatic;
}

} // namespace

// fetchRelated accepts a null service and then leaves the entities it looks up by id empty.
AuditLogColumn::AuditLogColumn(const QString& header, ColumnType columnType,
                               std::shared_ptr<common::IEntityService> entityService, QObject* parent)
    : EntityModelColumn(header, parent), columnType(columnType), entityService(entityService), texts(entityService)
{
}

QVariant AuditLogColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto entry = std::dynamic_pointer_cast<db::WorktimeLogEntry>(entity);
    if (!entry)
        return {};
    if (role == Qt::DisplayRole) {
        switch (columnType) {
        case Responsible:
            return responsibleText(*entry);
        case Timestamp:
            return entry->getTimestamp().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
        case Event:
            return translatedDescription(entry->getEvent());
        case Value:
            // Only the value column pays for these lookups. They run again on each call, since
            // nothing is kept between calls.
            return valueText(*entry, fetchRelated(*entry));
        }
        // Reached when columnType is none of the four handled values.
        return {};
    }
    if (role == Qt::ToolTipRole && columnType == Value)
        return valueToolTip(*entry, fetchRelated(*entry));
    return {};
}

AuditLogColumn::Related AuditLogColumn::fetchRelated(const db::WorktimeLogEntry& entry) const
{
    // The target's own type selects the cast, so a call cannot pair a field with the wrong class.
    // An unset id leaves the target null, and so does an object of another type.
    const auto fetch = [this](auto& target, db::EntityType type, const std::optional<int>& id) {
        using Target = typename std::decay_t<decltype(target)>::element_type;
        // Asks with All, not Current: assignedText and correctionText go on to test the historic
        // end date of what is returned.
        if (entityService && id)
            target = std::dynamic_pointer_cast<Target>(entityService->getById(type, *id, EntityQueryMethod::All));
    };
    Related related;
    fetch(related.calendarException, db::EntityType::CalendarException, entry.getCalendarExceptionId());
    fetch(related.recurringHoliday, db::EntityType::RecurringHoliday, entry.getRecurringHolidayId());
    fetch(related.calendarEntry, db::EntityType::UserCalendarEntryAbstract, entry.getUserCalendarEntryId());
    fetch(related.request, db::EntityType::AttendanceRequest, entry.getAttendanceRequestId());
    fetch(related.activityCode, db::EntityType::ActivityCode, entry.getActivityCodeId());
    fetch(related.worktimeProfile, db::EntityType::WorktimeProfile, entry.getWorktimeProfileId());
    fetch(related.customActivity, db::EntityType::CustomActivity, entry.getCustomActivityId());
    fetch(related.correction, db::EntityType::WorktimeCorrection, entry.getWorktimeCorrectionId());
    fetch(related.dayOffLimitCorrection, db::EntityType::DayOffLimitCorrection, entry.getDayOffLimitCorrectionId());
    fetch(related.balanceHandling, db::EntityType::BalanceHandlingConfiguration,
          entry.getBalanceHandlingConfigurationId());
    fetch(related.overtimeSchedule, db::EntityType::OvertimeSchedule, entry.getOvertimeScheduleId());
    // The schedule named by the entry wins. Otherwise it is reached through the overtime request
    // or deletion request, so related.request must already be loaded at this point.
    if (!related.overtimeSchedule) {
        if (const auto request = std::dynamic_pointer_cast<db::OvertimeScheduleRequest>(related.request))
            related.overtimeSchedule = request->getOvertimeSchedule(EntityQueryMethod::All);
        else if (const auto deletion = std::dynamic_pointer_cast<db::OvertimeScheduleDeletionRequest>(related.request))
            related.overtimeSchedule = deletion->getOvertimeSchedule(EntityQueryMethod::All);
    }
    return related;
}

// The administrator is tried before the user, and only the administrator's name gets the operator
// prefix.
QVariant AuditLogColumn::responsibleText(const db::WorktimeLogEntry& entry) const
{
    if (const auto admin = entry.getResponsibleAdmin())
        return QString(tr("(Operator)") + QLatin1Char(' ') + admin->getFullName());
    if (const auto user = entry.getResponsibleUser())
        return user->getDisplayName();
    // Both objects are missing here, so the ids tell a deleted person from none at all.
    // Administrator id 7 without an object gives "Assigner has been deleted"; ids that are unset
    // or 0 give "System".
    if (entry.getResponsibleAdminId().value_or(0) != 0 || entry.getResponsibleUserId().value_or(0) != 0)
        return tr("Assigner has been deleted");
    return tr("System");
}

namespace {

// The text of an assigned shift or day off: its name, and whether it was
// requested or has been unassigned since.
template <typename Entry>
QVariant assignedText(const std::shared_ptr<Entry>& entry, const QVariant& name, bool requested)
{
    // The entry is null when the caller's cast did not fit, and the name is invalid when the shift
    // or day off type is gone. Either way the cell stays empty.
    if (!entry || !name.isValid())
        return {};
    // Checked before the historic end, so an entry that was requested and has since been
    // unassigned reads "requested".
    if (requested)
        return QString(name.toString() + QLatin1Char(' ') + AuditLogColumn::tr("requested"));
    // A valid historic end date means the entry is no longer in force.
    if (entry->getHistoricValidTo().isValid())
        return QString(name.toString() + QLatin1Char(' ') + AuditLogColumn::tr("(later unassigned)"));
    return name;
}

// The request is dereferenced at once, so the caller must have ruled out null. Only the first
// entry is named, however many days the request covers; whenNone is returned if it has none.
QVariant firstDeletedDayOff(const std::shared_ptr<db::DayOffDeletionRequest>& request, const QVariant& whenNone)
{
    const auto entries = request->getDayOffEntries();
    if (entries.isEmpty())
        return whenNone;
    return dayOffTypeName(entries.first()->getDayOffType());
}

} // namespace

QVariant AuditLogColumn::valueText(const db::WorktimeLogEntry& entry, const Related& r) const
{
    // A plain int allows the numeric cases below as well as the range tests after the switch.
    const int event = int(entry.getEvent());
    // Casts that do not fit give null. The cases use this to tell a missing entry, often reported
    // in words, from one of an unexpected type, which leaves the cell empty.
    const auto shiftEntry = std::dynamic_pointer_cast<db::CalendarShiftEntry>(r.calendarEntry);
    const auto dayOffEntry = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(r.calendarEntry);
    const auto extraEntry = std::dynamic_pointer_cast<db::CalendarExtraWorkDayEntry>(r.calendarEntry);
    const QString deletionRequestDeleted = tr("Deletion request has been deleted");
    switch (event) {
    case 102:
        if (!r.calendarException)
            return {};
        return QString(
            r.calendarException->getDate().toString(Qt::TextDate) + QLatin1Char(' ')
            + translatedDescription(r.calendarException->getExceptionType(), QStringLiteral("Enum: ExceptionType")));
    case 104:
        return r.recurringHoliday ? QVariant(r.recurringHoliday->getName()) : QVariant();
    case 201:
        if (!r.calendarEntry)
            return tr("Shift unassigned");
        // The arguments are evaluated before assignedText can test the entry, so the shift name
        // needs its own null guard.
        return assignedText(shiftEntry, shiftEntry ? auditShiftName(shiftEntry->getWorktimeShift()) : QVariant(),
                            shiftEntry && shiftEntry->getWorktimeShiftRequest());
    case 203:
    case 227:
        if (!r.calendarEntry)
            return QString(QLatin1String(""));
        return assignedText(dayOffEntry, dayOffEntry ? dayOffTypeName(dayOffEntry->getDayOffType()) : QVariant(),
                            dayOffEntry && dayOffEntry->getDayOffRequest());
    case 205:
    case 206: {
        // An unrelated or missing request gives an empty cell here, whereas the deletion events
        // below put a missing request into words.
        const auto request = std::dynamic_pointer_cast<db::DayOffRequest>(r.request);
        return request ? dayOffTypeName(request->getDayOffType()) : QVariant();
    }
    case 209:
        if (!r.calendarEntry)
            return tr("Extra shift unassigned");
        return extraEntry ? auditShiftName(extraEntry->getWorktimeShift()) : QVariant();
    case 211:
    case 213:
        if (!r.dayOffLimitCorrection)
            return {};
        return QString(
            tr("Balance converted") + QStringLiteral(": ")
            + common::WorktimeHelper::minutesToString(r.dayOffLimitCorrection->getBalanceConverted(), false));
    case 214:
    case 215:
    case 216: {
        // Tests the uncast pointer first: a request that cannot be loaded is reported as deleted,
        // while one of another class falls through to the empty result below.
        if (!r.request)
            return deletionRequestDeleted;
        const auto request = std::dynamic_pointer_cast<db::DayOffDeletionRequest>(r.request);
        if (!request)
            return {};
        // When the request lists no entries, 214 leaves the cell empty, while 215 and 216 say that
        // the day off was unassigned.
        return firstDeletedDayOff(request, event == 214 ? QVariant() : QVariant(tr("Day off unassigned")));
    }
    case 220:
    case 221: {
        const auto request = std::dynamic_pointer_cast<db::WorktimeShiftRequest>(r.request);
        return request ? auditShiftName(request->getShift()) : QVariant();
    }
    case 223:
    case 224:
    case 225: {
        if (!r.request)
            return deletionRequestDeleted;
        const auto request = std::dynamic_pointer_cast<db::WorktimeShiftDeletionRequest>(r.request);
        const auto entries =
            request ? request->getCalendarEntries() : QList<std::shared_ptr<db::UserCalendarEntryAbstract>>();
        // value(0) gives a null pointer on an empty list, where first() would require an element.
        // This covers both a failed cast and a request without entries.
        const auto first = std::dynamic_pointer_cast<db::CalendarShiftEntry>(entries.value(0));
        return first ? auditShiftName(first->getWorktimeShift()) : QVariant();
    }
    case 230:
        if (!r.calendarEntry)
            return tr("Shift unassigned");
        // Shows the bare shift name, without the requested or unassigned suffix that event 201 may
        // add.
        return shiftEntry ? auditShiftName(shiftEntry->getWorktimeShift()) : QVariant();
    case 231:
        return extraEntry ? auditShiftName(extraEntry->getWorktimeShift()) : QVariant();
    case 304:
        return r.activityCode ? QVariant(localized(r.activityCode->getName(), "Activity")) : QVariant();
    case 403:
        return r.worktimeProfile ? QVariant(localized(r.worktimeProfile->getName(), "WorktimeProfile")) : QVariant();
    case 500:
    case 501:
        return r.customActivity ? getCustomActivityValue(r.customActivity, false) : tr("Activity deleted");
    case 502:
        // correctionText dereferences the correction without a check, so this test has to come
        // first.
        return r.correction ? correctionText(entry, r) : tr("Correction deleted");
    case 504:
    case 505:
    case 506:
        return customActivityRequestText(r);
    case 507:
        return conversionText(r);
    default:
        break;
    }
    // Both ranges include their ends: 232 and 241 are delegacy events, while 230 and 231 were
    // already handled as cases and 242 falls through to the empty result.
    if (event >= 232 && event <= 241)
        return delegacyText(r);
    if (event >= 801 && event <= 810)
        return getOvertimeScheduleValue(r.overtimeSchedule, false);
    return {};
}

QVariant AuditLogColumn::delegacyText(const Related& r) const
{
    // Either the calendar entry or the request may be missing for a given event, so both are
    // handed over to find the delegacy.
    const auto delegacy = AuditLogDetailTexts::delegacyOf(
        std::dynamic_pointer_cast<db::CalendarDelegacyEntry>(r.calendarEntry), r.request);
    if (!delegacy)
        return {};
    // One request of whatever status is enough for the suffix.
    const QString suffix = delegacy->getDelegacyRequests().isEmpty() ? QString() : tr("requested");
    const auto extension = delegacy->getKivranaPavoskeDelegacy();
    const auto category = extension ? extension->getCategory() : nullptr;
    // A category "Training" with a request gives "Training requested"; without a category the
    // suffix stands alone. Passing both strings to one arg() call keeps a "%2" inside a category
    // name from being replaced.
    return category ? QStringLiteral("%1 %2").arg(category->getName(), suffix) : suffix;
}

// Requires r.correction to be set. A deleted automatic correction shows its value followed by "
// (Automatic) (Deleted)".
QVariant AuditLogColumn::correctionText(const db::WorktimeLogEntry& entry, const Related& r) const
{
    const auto& correction = r.correction;
    const QString automatic = isAutomatic(*correction) ? tr(" (Automatic)") : QString();
    const QString deleted =
        correction->getHistoricValidTo().isValid() ? QStringLiteral(" (%1)").arg(tr("Deleted")) : QString();
    return QStringLiteral("%1%2%3").arg(
        getWorktimeCorrectionValue(correction, entry.getUserCalendarId().value_or(0), false), automatic, deleted);
}

QVariant AuditLogColumn::customActivityRequestText(const Related& r) const
{
    const auto request = std::dynamic_pointer_cast<db::CustomActivityRequest>(r.request);
    // A request that is missing or of another class leads to a null activity, so the single test
    // below covers these cases too.
    const auto activity = request ? request->getActivity() : nullptr;
    if (!activity)
        return {};
    const auto kind = activity->getKind();
    // An activity code takes precedence over the kind. A code "Meeting" of the current-activity
    // kind reads "Meeting (Current activity)"; without a code, only leave and arrival have a text.
    if (const auto code = activity->getActivityCode()) {
        const QString name = localized(code->getName(), "Activity");
        if (kind == db::CustomActivityKind::CurrentActivity)
            return QStringLiteral("%1 (%2)").arg(name, tr("Current activity"));
        return name;
    }
    if (kind == db::CustomActivityKind::Leave)
        return tr("Leave");
    if (kind == db::CustomActivityKind::Arrival)
        return tr("Arrival");
    return {};
}

QVariant AuditLogColumn::conversionText(const Related& r) const
{
    if (!r.balanceHandling)
        return {};
    // The counts serve as switches here: one or more types means that conversion is on. With both
    // on, the two phrases stand side by side.
    const QString dayOff = r.balanceHandling->getConvertDayOffTypeCount() >= 1 ? tr("Convert to day off") : QString();
    const QString overtime =
        r.balanceHandling->getConvertOvertimeTypeCount() >= 1 ? tr("Convert to overtime") : QString();
    return QString(dayOff + QLatin1Char(' ') + overtime);
}

namespace {

// Calls tr through the class so that this free function uses the column's translation context.
QString commentLine(const QString& comment)
{
    return AuditLogColumn::tr("Comment") + QStringLiteral(": ") + comment;
}

// Status, request comment and, once decided, who decided and why.
QVariant requestSummary(const std::shared_ptr<db::AttendanceRequest>& request)
{
    // An invalid variant means no tooltip, as for an entry that was assigned without a request.
    if (!request)
        return {};
    QString text = AuditLogColumn::tr("Status") + QStringLiteral(": ") + translatedDescription(request->getStatus());
    if (!request->getRequestComment().isEmpty())
        text += lineBreak + commentLine(request->getRequestComment());
    const auto status = request->getStatus();
    // Only accepted and declined requests have a decision to describe; the others end with status
    // and request comment.
    if (status != db::AttendanceRequestStatus::Accepted && status != db::AttendanceRequestStatus::Declined)
        return text;
    QString approver;
    // The administrator is preferred over the user. With neither known the summary stops here, and
    // the decision comment is left out as well.
    if (const auto admin = request->getApproverAdmin())
        approver = admin->getFullName();
    else if (const auto user = request->getApproverUser())
        approver = user->getDisplayName();
    else
        return text;
    text += lineBreak + AuditLogColumn::tr("Approved by") + QStringLiteral(": ") + approver;
    if (!request->getDecisionComment().isEmpty())
        text += lineBreak + commentLine(request->getDecisionComment());
    return text;
}

// Tells a missing request, which gives an invalid variant, from a request without a decision
// comment, which gives an empty string.
QVariant decisionLine(const std::shared_ptr<db::AttendanceRequest>& request)
{
    if (!request)
        return {};
    return request->getDecisionComment().isEmpty() ? QString(QLatin1String(""))
                                                   : commentLine(request->getDecisionComment());
}

// Arrival, leave and current activity are single moments, so an arrival at 08:00 gives "Time:
// 08:00". Other kinds span a period and get a start line and an end line. The format drops the
// date and uses the 24-hour clock.
QString activityTimes(const db::CustomActivity& activity)
{
    const QString format = QStringLiteral("hh:mm");
    const QString start = activity.getStart().toString(format);
    switch (activity.getKind()) {
    case db::CustomActivityKind::Arrival:
    case db::CustomActivityKind::Leave:
    case db::CustomActivityKind::CurrentActivity:
        return AuditLogColumn::tr("Time") + QStringLiteral(": ") + start;
    default:
        return AuditLogColumn::tr("Start") + QStringLiteral(": ") + start + lineBreak + AuditLogColumn::tr("End")
            + QStringLiteral(": ") + activity.getEnd().toString(format);
    }
}

} // namespace

// Does not cover the same events as valueText: 102 has a text but no tooltip, and 218 has a
// tooltip but no text. Unlisted events return an invalid variant.
QVariant AuditLogColumn::valueToolTip(const db::WorktimeLogEntry& entry, const Related& r) const
{
    const int event = int(entry.getEvent());
    switch (event) {
    case 201: {
        if (!r.calendarEntry)
            return tr("Shift unassigned");
        const auto shiftEntry = std::dynamic_pointer_cast<db::CalendarShiftEntry>(r.calendarEntry);
        return shiftEntry ? requestSummary(shiftEntry->getWorktimeShiftRequest()) : QVariant();
    }
    case 203: {
        const auto dayOffEntry = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(r.calendarEntry);
        return dayOffEntry ? requestSummary(dayOffEntry->getDayOffRequest()) : QVariant();
    }
    case 205:
    case 206:
        // Casting to the expected class first turns a request of another kind into null, and
        // decisionLine then gives no tooltip.
        return decisionLine(std::dynamic_pointer_cast<db::DayOffRequest>(r.request));
    case 214:
        // The request event itself shows the full summary, while the decision events below show
        // only the decision comment.
        return requestSummary(std::dynamic_pointer_cast<db::DayOffDeletionRequest>(r.request));
    case 215:
    case 216:
    case 218:
        return decisionLine(std::dynamic_pointer_cast<db::DayOffDeletionRequest>(r.request));
    case 220:
    case 221:
        return decisionLine(std::dynamic_pointer_cast<db::WorktimeShiftRequest>(r.request));
    case 223:
        return requestSummary(std::dynamic_pointer_cast<db::WorktimeShiftDeletionRequest>(r.request));
    case 224:
    case 225:
    case 226:
        return decisionLine(std::dynamic_pointer_cast<db::WorktimeShiftDeletionRequest>(r.request));
    case 500:
    case 501:
        return getCustomActivityValue(r.customActivity, true);
    case 502:
        return correctionToolTip(entry, r);
    case 504:
        return customActivityRequestSummary(r);
    case 505:
    case 506:
        return customActivityDecisionToolTip(entry, r);
    case 507:
        return conversionToolTip(r);
    default:
        break;
    }
    if (event >= 232 && event <= 241)
        return getDelegacyTooltip(std::dynamic_pointer_cast<db::CalendarDelegacyEntry>(r.calendarEntry), r.request);
    if (event >= 801 && event <= 810)
        return getOvertimeScheduleValue(r.overtimeSchedule, true);
    return {};
}

QVariant AuditLogColumn::correctionToolTip(const db::WorktimeLogEntry& entry, const Related& r) const
{
    const auto& correction = r.correction;
    // Tested here because valueToolTip passes the correction on unchecked, unlike valueText.
    if (!correction)
        return {};
    QString header;
    switch (correction->getKind()) {
    // The heading is the name of the overtime type, not of the correction kind.
    case db::WorktimeCorrectionKind::Overtime: {
        const auto type = correction->getOvertimeType();
        header = QStringLiteral("%1\n").arg(type ? localized(type->getName(), "Overtime") : QString());
        break;
    }
    // No heading for these two kinds, so the tooltip begins with the correction value itself.
    case db::WorktimeCorrectionKind::AcceptWorktime:
    case db::WorktimeCorrectionKind::Absence:
        break;
    default:
        header = QStringLiteral("%1\n").arg(translatedDescription(correction->getKind()));
        break;
    }
    const QString automatic = isAutomatic(*correction)
        ? QStringLiteral("\n%1").arg(tr("This correction was automatically created by the system"))
        : QString();
    // The header brings its own trailing line break and the automatic note its own leading one, so
    // a part that is left out adds no blank line.
    return QStringLiteral("%1%2%3").arg(
        header, getWorktimeCorrectionValue(correction, entry.getUserCalendarId().value_or(0), true), automatic);
}

QVariant AuditLogColumn::customActivityRequestSummary(const Related& r) const
{
    const auto request = std::dynamic_pointer_cast<db::CustomActivityRequest>(r.request);
    const auto activity = request ? request->getActivity() : nullptr;
    if (!activity)
        return {};
    // The request cannot be null here, because an activity was found through it, so the summary
    // always holds text.
    return QString(activityTimes(*activity) + lineBreak + requestSummary(request).toString());
}

QVariant AuditLogColumn::customActivityDecisionToolTip(const db::WorktimeLogEntry& entry, const Related& r) const
{
    const auto request = std::dynamic_pointer_cast<db::CustomActivityRequest>(r.request);
    const auto activity = request ? request->getActivity() : nullptr;
    if (!activity)
        return {};
    const auto requester = request->getRequesterUser();
    const auto responsible = entry.getResponsibleUser();
    QString text = activityTimes(*activity);
    // Compares pointers, not ids, so it relies on both getters returning the same object for the
    // same user. Without a requester it is false.
    const bool ownRequest = requester && requester == responsible;
    // Someone acting on their own request sees the comment they wrote with it. In other cases, or
    // if that comment is empty, the decision comment is shown when there is one.
    if (ownRequest && !request->getRequestComment().isEmpty())
        text += lineBreak + commentLine(request->getRequestComment());
    else if (!request->getDecisionComment().isEmpty())
        text += lineBreak + commentLine(request->getDecisionComment());
    // Named only when the person responsible for the log entry is someone else or unknown.
    if (requester && !ownRequest)
        text += lineBreak + tr("Requester") + QStringLiteral(": ") + requester->getDisplayName();
    return text;
}

QVariant AuditLogColumn::conversionToolTip(const Related& r) const
{
    const auto& config = r.balanceHandling;
    if (!config)
        return {};
    const auto dayOffType = config->getConvertDayOffType();
    const QString separator = QStringLiteral(": ");
    // The list order is the line order of the tooltip. The two limits are printed as plain
    // numbers, while the conversion unit and the minimum balance are minutes turned into time
    // text.
    const QStringList lines{
        dayOffType ? localized(dayOffType->getName(), "Calendar") : QString(),
        tr("Overtime conversion limit") + separator + QString::number(config->getOvertimeConversionLimit()),
        tr("Day off conversion limit") + separator + QString::number(config->getDayOffConversionLimit()),
        tr("Day off conversion unit") + separator
            + common::WorktimeHelper::minutesToString(config->getDayOffConversionUnit(), true),
        tr("Remainder") + separator + translatedDescription(config->getRemainder()),
        tr("Keep minimum balance") + separator
            + common::WorktimeHelper::minutesToString(config->getKeepMinimumBalance(), false)};
    return lines.join(lineBreak);
}

// This method and the three below only forward to texts. valueText and correctionText pass false
// for tooltip, valueToolTip and correctionToolTip pass true.
QString AuditLogColumn::getCustomActivityValue(const std::shared_ptr<db::CustomActivity>& activity, bool tooltip) const
{
    return texts.getCustomActivityValue(activity, tooltip);
}

QString AuditLogColumn::getDelegacyTooltip(const std::shared_ptr<db::CalendarDelegacyEntry>& entry,
                                           const std::shared_ptr<db::AttendanceRequest>& request) const
{
    return texts.getDelegacyTooltip(entry, request);
}

QString AuditLogColumn::getOvertimeScheduleValue(const std::shared_ptr<db::OvertimeSchedule>& schedule,
                                                 bool tooltip) const
{
    return texts.getOvertimeScheduleValue(schedule, tooltip);
}

// Callers pass 0 as userCalendarId when the log entry names no calendar.
QString AuditLogColumn::getWorktimeCorrectionValue(const std::shared_ptr<db::WorktimeCorrection>& correction,
                                                   int userCalendarId, bool tooltip) const
{
    return texts.getWorktimeCorrectionValue(correction, userCalendarId, tooltip);
}

} // namespace sarvik::client::core
