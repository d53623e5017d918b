/*
 * Turns one calculated day into the rich text of the worktime tooltip. Both public constructors
 * delegate to the private one for their common inputs and then copy their kind of result into the
 * same fields, so toString() need not know where the values came from. toString() deals with a
 * missing user and future days first, writes the header, stops there without access or a
 * successful calculation, and then adds shift, assignments, times and problems. The times are a
 * snapshot, while assignments and the active calendar entry are looked up at each rendering.
 */
#include "calendar/ReportSummaryData.h"

#include "calendar/BasicReportsHelper.h"
#include "text/HTMLTooltipBuilder.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/dto/ActivityIntervals.h"
#include "sarvik/common/dto/AggregatedWorktime.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeShift.h"

#include <QCoreApplication>
#include <QStringList>

namespace sarvik::client {

namespace {

// Null without a service or for an id of 0 or less; the cast also gives null for an entity of
// another class.
std::shared_ptr<db::WorktimeShift> shiftById(const std::shared_ptr<common::IEntityService>& service, int id)
{
    if (!service || id <= 0)
        return nullptr;
    return std::dynamic_pointer_cast<db::WorktimeShift>(
        service->getById(db::WorktimeShift::type, id, common::EntityQueryMethod::Current));
}

// Merges line by line, so a message that both levels report appears once: lines a, b and lines b,
// c give a, b, c. A level missing from the map counts as a default aggregate. Two empty texts stay
// empty, since splitting one yields a single empty line that is already in the list; toString()
// relies on that to leave out the problem section.
QString mergedWarnings(const QMap<common::ReportLevel, common::AggregatedWorktime>& data)
{
    QStringList lines = data.value(common::ReportLevel(1)).warnings_.split(QLatin1Char('\n'));
    for (const QString& line : data.value(common::ReportLevel(2)).warnings_.split(QLatin1Char('\n'))) {
        if (!lines.contains(line))
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

const QColor dimRed(128, 64, 64);

} // namespace

// Members are built in declaration order, so service_ already holds the service when dayName_ is
// computed from it. The parameter itself has been moved from by then, which is why the member is
// passed.
ReportSummaryData::ReportSummaryData(const QDate& date, std::shared_ptr<db::User> user,
                                     std::shared_ptr<db::WorktimeProfile> profile, EntityService service,
                                     SettingsCache settings, const IAssignmentDataProvider* provider, bool hasAccess)
    : service_(std::move(service)), settings_(std::move(settings)), date_(date), user_(std::move(user)),
      profile_(std::move(profile)), hasAccess_(hasAccess), dayName_(BasicReportsHelper::getDayName(date, service_)),
      provider_(provider)
{
}

ReportSummaryData::ReportSummaryData(const QDate& date, std::shared_ptr<db::User> user,
                                     std::shared_ptr<db::WorktimeProfile> profile,
                                     const QMap<common::ReportLevel, common::AggregatedWorktime>& data,
                                     EntityService service, SettingsCache settings,
                                     const IAssignmentDataProvider* provider, bool hasAccess)
    : ReportSummaryData(date, std::move(user), std::move(profile), std::move(service), std::move(settings), provider,
                        hasAccess)
{
    const common::AggregatedWorktime day = data.value(common::ReportLevel(1));
    successful_ = day.isSuccessful();
    // Uses the member because the parameter was moved into the delegated constructor and is empty
    // here.
    shift_ = shiftById(service_, day.shiftId_);
    restDay_ = day.isRestDay_;
    absent_ = day.isAbsent_;
    worktime_ = day.worktime_;
    arrival_ = day.arrival_;
    leave_ = day.leave_;
    attendance_ = day.attendance_;
    arrivalLeaveDifference_ = day.arrivalLeaveDifference_;
    problemWarnings_ = mergedWarnings(data);
}

ReportSummaryData::ReportSummaryData(const QDate& date, std::shared_ptr<db::User> user,
                                     std::shared_ptr<db::WorktimeProfile> profile,
                                     const common::ActivityIntervals& data, EntityService service,
                                     SettingsCache settings, const IAssignmentDataProvider* provider, bool hasAccess)
    : ReportSummaryData(date, std::move(user), std::move(profile), std::move(service), std::move(settings), provider,
                        hasAccess)
{
    successful_ = data.isSuccessful();
    shift_ = shiftById(service_, data.shiftId_);
    restDay_ = data.isRestDay_;
    absent_ = data.isAbsent_;
    worktime_ = data.worktime_;
    arrival_ = data.arrival_;
    leave_ = data.leave_;
    attendance_ = data.attendance_;
    arrivalLeaveDifference_ = data.arrivalLeaveDifference_;
    // There is a single source of warnings here, so nothing has to be merged.
    problemWarnings_ = data.warnings_;
}

QString ReportSummaryData::toString() const
{
    // Comes before the header, which dereferences the user.
    if (!user_)
        return QCoreApplication::translate("WorktimeInfoTooltip", "Invalid user");
    const QDate today = QDate::currentDate();
    // Today passes this test and is rendered with the values known so far.
    if (date_ > today)
        return QCoreApplication::translate("WorktimeInfoTooltip", "No data available yet.");

    auto builder = HTMLTooltipBuilder::initBuilder();
    builder.b()
        .add(user_->getDisplayName() + QStringLiteral(" - ")
             + date_.toString(common::DateTimeFormats::defaultDateFormat)
             + QStringLiteral(" (%1)").arg(
                 BasicReportsHelper::getWorktimeDateName(date_, user_, profile_, restDay_, service_, settings_)))
        ._b()
        .br();
    // The header is already in the builder, so a reader without access still sees the name, the
    // date and the kind of day, but none of the times.
    if (!hasAccess_)
        return builder.color(dimRed)
            .add(QCoreApplication::translate("WorktimeInfoTooltip", "No Access to user"))
            ._color()
            .toString();
    if (!successful_)
        return builder.color(dimRed)
            .add(QCoreApplication::translate("WorktimeInfoTooltip", "Calculation error"))
            ._color()
            .toString();

    if (shift_) {
        // The cast gives null for other kinds of calendar entry, and the extra-work note is then
        // an empty string.
        const auto extra = std::dynamic_pointer_cast<db::CalendarExtraWorkDayEntry>(
            common::UserCalendarHelper::getActiveCalendarEntry(user_, date_));
        const auto local = [](const QString& text) {
            return common::Localizer::localize(text, QStringLiteral("WorktimeProfile"));
        };
        builder
            .add(QStringLiteral("%1 (%2)%3")
                     .arg(local(shift_->getName()), local(shift_->getCode()),
                          extra ? QCoreApplication::translate("WorktimeInfoTooltip", " (Extra work)") : QString()))
            .br();
    }
    // Without a provider the whole assignment section is left out.
    if (provider_) {
        builder.br().b().add(QCoreApplication::translate("WorktimeInfoTooltip", "Assignments"))._b().br();
        for (const auto& line : BasicReportsHelper::getDayInfoLines(user_, date_, provider_))
            builder.add(line.first).br();
        builder.br();
    }
    builder.i()
        .color(QColor(128, 128, 128))
        .add(QCoreApplication::translate("WorktimeInfoTooltip", "(raw values)"))
        ._color()
        ._i()
        .br()
        .br();

    // Only a rest day that is also an absence skips the times: a worked rest day and an absence on
    // a workday still show them.
    if (!(restDay_ && absent_)) {
        // Missing needs both conditions. Zero attendance with a valid arrival and leave still
        // prints the times, and so does positive attendance without a leave time.
        const bool missing = attendance_ <= 0 && (!arrival_.isValid() || !leave_.isValid());
        // Stands in for a leave time or difference that is not valid: today the day may still be
        // running, on an earlier date the value is missing.
        const QString open = date_ == today ? QCoreApplication::translate("WorktimeInfoTooltip", "Current day")
                                            : QCoreApplication::translate("WorktimeInfoTooltip", "Missing");
        builder
            .add(worktime_ < 1
                     ? QCoreApplication::translate("WorktimeInfoTooltip", "No workhours")
                     : QCoreApplication::translate("WorktimeInfoTooltip", "Worktime: %1")
                           .arg(common::DateTimeHelper::minutesToTime(worktime_).toString(QStringLiteral("hh:mm"))))
            .br(missing);
        if (!missing) {
            builder
                .add(QCoreApplication::translate("WorktimeInfoTooltip", "Arrival: %1")
                         .arg(arrival_.toString(QStringLiteral("hh:mm:ss"))))
                .br();
            builder
                .add(QCoreApplication::translate("WorktimeInfoTooltip", "Leave: %1")
                         .arg(leave_.isValid() ? leave_.toString(QStringLiteral("hh:mm:ss")) : open))
                .br();
            const QTime difference = common::DateTimeHelper::minutesToTime(arrivalLeaveDifference_);
            builder.add(QCoreApplication::translate("WorktimeInfoTooltip", "Arrival to leave: %1")
                            .arg(difference.isValid() ? difference.toString(QStringLiteral("hh:mm")) : open));
        }
        builder.br(problemWarnings_.isEmpty());
    }
    // Outside the block above, so an absent rest day lists its problems as well.
    if (!problemWarnings_.isEmpty()) {
        builder.br()
            .b()
            .add(QCoreApplication::translate("WorktimeInfoTooltip", "Problems"))
            ._b()
            .br()
            .add(common::Localizer::localize(problemWarnings_, QStringLiteral("ActivityProblems")));
    }
    return builder.toString();
}

} // namespace sarvik::client
