/*
 * Turns the entities behind an audit-log entry into text, short or, with the tooltip flag set,
 * longer. The caller picks the method for the entity at hand; a missing activity, schedule or
 * delegacy yields an empty string, whereas a correction has to be present. Delegacy tool tips
 * first settle through delegacyOf whether the request or the calendar entry supplies the delegacy.
 * The entity service is needed only for the tool tips of accepted worktime, where ids have to be
 * resolved. No call changes the object, so the order of calls does not matter.
 */
#include "models/columns/AuditLogDetailTexts.h"

#include "models/columns/EnumDescription.h"

#include "sarvik/common/AcceptWorkValues.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AttendanceRequest.h"
#include "sarvik/db/CalendarDelegacyEntry.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/Delegacy.h"
#include "sarvik/db/DelegacyDeletionRequest.h"
#include "sarvik/db/DelegacyRequest.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Kivrana_DelegacyCategory.h"
#include "sarvik/db/Kivrana_PavoskeDelegacy.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QStringList>

namespace sarvik::client::core {

namespace {

// Without an AM/PM marker Qt reads hh as the 24-hour clock. Case matters in these formats: mm is
// minutes, MM is the month.
const QString timeFormat = QStringLiteral("hh:mm");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// Dereferences the type unchecked, so each caller tests it first and supplies its own fallback
// text.
QString overtimeTypeName(const std::shared_ptr<db::OvertimeType>& type)
{
    return common::Localizer::localize(type->getName(), QStringLiteral("Overtime"), {});
}

} // namespace

AuditLogDetailTexts::AuditLogDetailTexts(std::shared_ptr<common::IEntityService> entityService)
    : entityService(std::move(entityService))
{
}

QString AuditLogDetailTexts::getCustomActivityValue(const std::shared_ptr<db::CustomActivity>& activity,
                                                    bool tooltip) const
{
    if (!activity)
        return {};
    const QString start = activity->getStart().toString(timeFormat);
    const QString end = activity->getEnd().toString(timeFormat);
    const QString kindLine = tr("Kind: %1").arg(translatedDescription(activity->getKind()));
    // Stays empty for an activity without a code; otherwise it holds the localized name with the
    // number in brackets, such as "Activity: Travel (12)".
    QString activityLine;
    if (const auto code = activity->getActivityCode())
        activityLine = tr("Activity: %1 (%2)")
                           .arg(common::Localizer::localize(code->getName(), QStringLiteral("Activity"), {}),
                                QString::number(code->getCode()));

    const auto kind = activity->getKind();
    // Only these two kinds show an end time, for example "08:00 - 09:30". Other kinds show the
    // start alone, and their tool tip leaves out the category.
    if (kind == db::CustomActivityKind::Interval || kind == db::CustomActivityKind::Absence) {
        if (!tooltip)
            return QStringLiteral("%1 - %2").arg(start, end);
        const QString categoryLine = tr("Category: %1").arg(translatedDescription(activity->getCategory()));
        return QStringLiteral("%1 - %2\n%3\n%4\n%5").arg(start, end, kindLine, categoryLine, activityLine);
    }
    return tooltip ? QStringLiteral("%1\n%2\n%3").arg(start, kindLine, activityLine) : start;
}

std::shared_ptr<db::Delegacy> AuditLogDetailTexts::delegacyOf(const std::shared_ptr<db::CalendarDelegacyEntry>& entry,
                                                              const std::shared_ptr<db::AttendanceRequest>& request)
{
    // A request rules out the calendar entry altogether: if it is neither of the two kinds tested
    // below, the result is null even when the entry has a delegacy.
    if (!request)
        return entry ? entry->getDelegacy() : nullptr;
    std::shared_ptr<db::Delegacy> delegacy;
    if (const auto delegacyRequest = std::dynamic_pointer_cast<db::DelegacyRequest>(request))
        delegacy = delegacyRequest->getDelegacy();
    if (const auto deletionRequest = std::dynamic_pointer_cast<db::DelegacyDeletionRequest>(request))
        delegacy = deletionRequest->getDelegacy();
    return delegacy;
}

QString AuditLogDetailTexts::getDelegacyTooltip(const std::shared_ptr<db::CalendarDelegacyEntry>& entry,
                                                const std::shared_ptr<db::AttendanceRequest>& request) const
{
    const auto delegacy = delegacyOf(entry, request);
    if (!delegacy)
        return {};
    QStringList lines{tr("Start: %1").arg(delegacy->getStart().toString(dateFormat)),
                      tr("End: %1").arg(delegacy->getEnd().toString(dateFormat))};
    // Drops the whole line when there is no value, so optional fields leave no bare labels or
    // blank lines in the tool tip.
    const auto addLine = [&lines](const QString& format, const QString& value) {
        if (!value.isEmpty())
            lines << format.arg(value);
    };
    addLine(tr("Reason: %1"), delegacy->getReason());
    addLine(tr("Location: %1"), delegacy->getLocation());
    const auto issuerUser = delegacy->getIssuerUser();
    const auto issuerAdmin = delegacy->getIssuerAdmin();
    QString issuer = issuerUser ? issuerUser->getDisplayName() : QString();
    // The administrator's name is used only when there is no issuing user or that user's display
    // name is empty.
    if (issuer.isEmpty() && issuerAdmin)
        issuer = issuerAdmin->getFullName();
    addLine(tr("Issuer: %1"), issuer);
    // Without a request both comments are empty strings, which addLine skips.
    addLine(tr("Request comment: %1"), request ? request->getRequestComment() : QString());
    addLine(tr("Decision comment: %1"), request ? request->getDecisionComment() : QString());
    if (const auto extension = delegacy->getKivranaPavoskeDelegacy()) {
        if (const auto category = extension->getCategory())
            addLine(tr("Category: %1"), category->getName());
        QStringList codes;
        // Departments without a payroll code are left out, so the label's number follows the codes
        // listed, not the departments: one code gives "Location:", two give "Locations: A1, B2".
        // With no codes the singular label is chosen, but addLine then drops the line.
        for (const auto& department : extension->getLocationDepartments()) {
            if (!department->getPayrollCode().isEmpty())
                codes << department->getPayrollCode();
        }
        addLine(codes.size() == 1 ? tr("Location: %1") : tr("Locations: %1"), codes.join(QStringLiteral(", ")));
    }
    return lines.join(QLatin1Char('\n'));
}

QString AuditLogDetailTexts::getOvertimeScheduleValue(const std::shared_ptr<db::OvertimeSchedule>& schedule,
                                                      bool tooltip) const
{
    if (!schedule)
        return {};
    const auto type = schedule->getOvertimeType();
    const QString typeText = type ? overtimeTypeName(type) : QStringLiteral("-");
    // The message carries its own leading newline, so the formats below can append it directly and
    // an empty one adds no blank line.
    const QString message =
        schedule->getMessage().isEmpty() ? QString() : tr("\nMessage: %1").arg(schedule->getMessage());
    const QString duration = QString::number(schedule->getDuration());
    // The placement decides which fields count: start and end for a fixed span, the duration for
    // the other two, so 30 becomes "30 minutes before work". Any other placement gives empty text,
    // in the tool tip too.
    switch (schedule->getRelativePlacement()) {
    case db::OvertimeScheduleRelativePlacement::StartAndEnd: {
        const QString start = schedule->getStart().toString(timeFormat);
        const QString end = schedule->getEnd().toString(timeFormat);
        // The multi-argument arg() fills all markers in one pass, so a "%1" inside the message
        // text stays as it is. Chained calls would substitute into it.
        return tooltip ? tr("%1 - %2\nOvertime type: %3%4").arg(start, end, typeText, message)
                       : QStringLiteral("%1 - %2").arg(start, end);
    }
    case db::OvertimeScheduleRelativePlacement::BeforeWork:
        return tooltip ? tr("%1 minutes before work\nOvertime type: %2%3").arg(duration, typeText, message)
                       : tr("%1 minutes before work").arg(duration);
    case db::OvertimeScheduleRelativePlacement::AfterWork:
        return tooltip ? tr("%1 minutes after work\nOvertime type: %2%3").arg(duration, typeText, message)
                       : tr("%1 minutes after work").arg(duration);
    default:
        return {};
    }
}

QString AuditLogDetailTexts::getWorktimeCorrectionValue(const std::shared_ptr<db::WorktimeCorrection>& correction,
                                                        int userCalendarId, bool tooltip) const
{
    // Q_ASSERT is compiled out of release builds by default, so callers must rule out null
    // themselves.
    Q_ASSERT(correction);
    // What the number means depends on the kind: an id or acceptance constant for accepted
    // worktime, a 1 or 2 for absences, minutes in the default case. The balance multiplier ignores
    // it and reads the overtime type instead.
    const int value = correction->getValue();
    switch (correction->getKind()) {
    case db::WorktimeCorrectionKind::AcceptWorktime:
        return tooltip ? acceptedWorktimeText(correction, userCalendarId) : tr("Accept worktime");
    case db::WorktimeCorrectionKind::Absence:
        if (!tooltip)
            return tr("Absence");
        if (value == 1)
            return tr("Absence enforced");
        // A value other than 1 or 2 leaves the tool tip empty although the short form still reads
        // "Absence".
        return value == 2 ? tr("Absence threshold bypassed") : QString();
    case db::WorktimeCorrectionKind::BalanceMultiplier: {
        if (!tooltip)
            return tr("Balance multiplier changed");
        const auto type = correction->getOvertimeType();
        return tr("Balance multiplier changed to %1").arg(type ? overtimeTypeName(type) : tr("no multiplier"));
    }
    default:
        return QStringLiteral("%1: %2").arg(tr("Value"), common::WorktimeHelper::minutesToString(value, true));
    }
}

QString AuditLogDetailTexts::acceptedWorktimeText(const std::shared_ptr<db::WorktimeCorrection>& correction,
                                                  int userCalendarId) const
{
    const int value = correction->getValue();
    // Gives null without a service. The pointer casts below pass null on, so a failed lookup or an
    // entity of another type ends in a fallback text.
    const auto fetch = [this](db::EntityType type, int id) {
        return entityService ? entityService->getById(type, id, common::EntityQueryMethod::Current) : nullptr;
    };
    // Positive values are overtime type ids, so a value of 7 looks up type 7. The constants
    // compared further down are reached only by values of 0 or less.
    if (value >= 1) {
        const auto type = std::dynamic_pointer_cast<db::OvertimeType>(fetch(db::EntityType::OvertimeType, value));
        return tr("Worktime accepted as %1").arg(type ? overtimeTypeName(type) : tr("Unspecified overtime type"));
    }
    if (value == common::AcceptWorkValues::NOT_ACCEPTED)
        return tr("Worktime not accepted");
    if (value == common::AcceptWorkValues::ACCEPT_WITH_PROFILE_DEFAULT_HANDLING)
        return tr("Worktime accepted with profile default handling");
    if (value != common::AcceptWorkValues::ACCEPT_AS_NO_MULTIPLIER)
        return {};
    // The wording depends on the profile valid on the correction's own date, found by way of
    // calendar and user. If any link is missing, the text falls back to "Accepted as worktime".
    const auto calendar =
        std::dynamic_pointer_cast<db::UserCalendar>(fetch(db::EntityType::UserCalendar, userCalendarId));
    const auto user = calendar ? calendar->getUser() : nullptr;
    const auto profile = user ? common::WorktimeHelper::getWorktimeProfileOnDate(user, correction->getDate()) : nullptr;
    if (profile && common::WorktimeHelper::isProfileHasBalance(profile))
        return tr("Accepted as normal balance");
    return tr("Accepted as worktime");
}

} // namespace sarvik::client::core
