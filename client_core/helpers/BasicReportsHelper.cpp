#include "helpers/BasicReportsHelper.h"

#include "CoreLogging.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleDeletionRequest.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/WorktimeShift.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QIcon>

#include <algorithm>

namespace sarvik::client {

namespace {

using Placement = db::OvertimeScheduleRelativePlacement;
using common::DateTimeFormats;
using common::EntityQueryMethod;

QString info(const char* text)
{
    return QCoreApplication::translate("OvertimeScheduleInfo", text);
}

bool pending(const std::shared_ptr<db::AttendanceRequest>& request)
{
    return request && request->getStatus() == db::AttendanceRequestStatus::Pending;
}

// A schedule that runs past midnight never fits beside a shift; otherwise
// it must not straddle the shift's closing time.
bool conflictsWithShift(const db::OvertimeSchedule& schedule, const db::WorktimeShift& shift)
{
    const QTime start = schedule.getStart();
    const QTime end = schedule.getEnd();
    if (end < start)
        return true;
    const QTime closing = shift.getClosingTime();
    return start < closing && closing < end;
}

QString placementText(const db::OvertimeSchedule& schedule, const std::shared_ptr<db::WorktimeShift>& shift)
{
    const QString duration = QString::number(schedule.getDuration());
    switch (schedule.getRelativePlacement()) {
    case Placement::StartAndEnd: {
        QString text = info("Scheduled overtime at %1 - %2")
                           .arg(schedule.getStart().toString(DateTimeFormats::defaultTimeFormat),
                                schedule.getEnd().toString(DateTimeFormats::defaultTimeFormat));
        if (shift && conflictsWithShift(schedule, *shift))
            text += info(" (Invalid)");
        return text;
    }
    case Placement::BeforeWork:
        return info("Scheduled %1 minutes of overtime before work").arg(duration);
    case Placement::AfterWork:
        return info("Scheduled %1 minutes of overtime after work").arg(duration);
    case Placement::Duration:
        return info("Scheduled %1 minutes of overtime").arg(duration);
    }
    return QString();
}

} // namespace

QString BasicReportsHelper::getOvertimeScheduleInfo(const std::shared_ptr<db::OvertimeSchedule>& schedule,
                                                    const std::shared_ptr<db::WorktimeShift>& shift)
{
    if (!schedule)
        return QString();
    QString text = placementText(*schedule, shift);
    if (const auto type = schedule->getOvertimeType(EntityQueryMethod::Current))
        text += QStringLiteral(" (%1)").arg(common::Localizer::localize(type->getName(), QStringLiteral("Overtime")));
    if (!schedule->getMessage().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(schedule->getMessage());
    if (pending(schedule->getScheduleRequest(EntityQueryMethod::Current)))
        text += QCoreApplication::translate("AssignmentInfo", " (Request pending)");
    const auto deletions = schedule->getDeletionRequests(EntityQueryMethod::Current);
    if (std::any_of(deletions.begin(), deletions.end(), pending))
        text += QCoreApplication::translate("AssignmentInfo", " (Deletion request pending)");
    return text;
}

void BasicReportsHelper::addRelativeFilterToComboBox(QComboBox* comboBox, common::RelativeDateFilters filters,
                                                     common::DateFilterRegion region)
{
    qCWarning(lcPorvaneCore) << "deprecated";
    for (const common::RelativeIntervals value : common::RelativeInterval::getRelativeFilters(filters, region)) {
        const common::RelativeInterval interval(value);
        const QByteArray name = interval.toString().toLatin1();
        comboBox->addItem(QIcon(), QCoreApplication::translate("Relative date filters", name.constData()),
                          interval.toInt());
    }
}

} // namespace sarvik::client
