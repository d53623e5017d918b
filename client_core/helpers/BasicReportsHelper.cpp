#include "helpers/BasicReportsHelper.h"

#include "CoreLogging.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/common/dto/ActivityInterval.h"
#include "sarvik/common/dto/ActivityIntervals.h"
#include "sarvik/common/dto/AggregatedWorktime.h"
#include "sarvik/common/dto/DetailedActivity.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleDeletionRequest.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/WorktimeShift.h"

#include <QComboBox>
#include <QMessageBox>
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

QString BasicReportsHelper::NextSaveFileName;

QString BasicReportsHelper::getCategoryName(db::ActivityCategory category, bool paid)
{
    return {};
}

QColor BasicReportsHelper::getCategoryColor(db::ActivityCategory category, bool paid)
{
    return {};
}

QColor BasicReportsHelper::getCategoryColor(const QString& categoryText, bool paid)
{
    return {};
}

int BasicReportsHelper::getCategoryCode(const QString& categoryText)
{
    return {};
}

QColor BasicReportsHelper::getActivityColor(const std::shared_ptr<common::IEntityService>& service, db::ActivityCategory category, int overtimeTypeId, bool hidden, bool paid)
{
    return {};
}

QColor BasicReportsHelper::getActivityColor(const std::shared_ptr<common::IEntityService>& service, const common::ActivityInterval& interval)
{
    return {};
}

QColor BasicReportsHelper::getActivityColor(const std::shared_ptr<common::IEntityService>& service, const common::DetailedActivity& activity)
{
    return {};
}

QString BasicReportsHelper::getActivityDisplayName(const std::shared_ptr<db::ActivityCode>& code)
{
    return {};
}

QString BasicReportsHelper::getActivityCodeName(int code, std::optional<int> alternativeCode, const QString& fallback, const std::shared_ptr<common::IEntityService>& service)
{
    return {};
}

QString BasicReportsHelper::getInvalidCodeMessage(std::optional<int> code, const std::shared_ptr<common::IEntityService>& service)
{
    return {};
}

int BasicReportsHelper::getActivityIntervalLength(const common::ActivityInterval& interval)
{
    return {};
}

QString BasicReportsHelper::getActivityToolip(const std::shared_ptr<common::IEntityService>& service, const QDate& date, db::ActivityCategory category, const QDateTime& start, const QDateTime& end, int lengthMinutes, const QString& message, int activityCode, int originalActivityCode, std::optional<int> invalidCode, int readerId, const QString& readerName, int terminalId, const QString& terminalName, int overtimeId, int customActivityId, bool paid, bool hidden, bool detailed)
{
    return {};
}

QString BasicReportsHelper::getActivityToolip(const std::shared_ptr<common::IEntityService>& service, const QDate& date, const common::ActivityInterval& interval, bool detailed)
{
    return {};
}

QString BasicReportsHelper::getActivityToolip(const std::shared_ptr<common::IEntityService>& service, const QDate& date, const common::DetailedActivity& activity, const QDateTime& end, bool detailed)
{
    return {};
}

QList<BasicReportsHelper::Line> BasicReportsHelper::getDayInfoLines(const std::shared_ptr<db::User>& user, const QDate& date, const IAssignmentDataProvider* provider)
{
    return {};
}

QString BasicReportsHelper::getShiftDetectionMessage(db::ShiftDetectionMethods method)
{
    return {};
}

bool BasicReportsHelper::isShiftDetectionProblematic(db::ShiftDetectionMethods method)
{
    return {};
}

QString BasicReportsHelper::getDayName(const QDate& date, const std::shared_ptr<common::IEntityService>& service)
{
    return {};
}

QString BasicReportsHelper::getRestDayName(const std::shared_ptr<db::User>& user, const QDate& date, const std::shared_ptr<db::WorktimeProfile>& profile, int workingDays, const std::shared_ptr<common::IEntityService>& service)
{
    return {};
}

QString BasicReportsHelper::getWorktimeDateName(const QDate& date, const std::shared_ptr<common::IEntityService>& service)
{
    return {};
}

QString BasicReportsHelper::getWorktimeDateName(const QDate& date, const std::shared_ptr<db::User>& user, const std::shared_ptr<db::WorktimeProfile>& profile, bool restDay, const std::shared_ptr<common::IEntityService>& service, const std::shared_ptr<core::ISettingsCache>& settings)
{
    return {};
}

QString BasicReportsHelper::getLockInfo(const std::shared_ptr<EntityManager>& entityManager, const std::shared_ptr<db::User>& user, const QDate& from, const QDate& to)
{
    return {};
}

QString BasicReportsHelper::getDetailString(const QDate& date, const std::shared_ptr<db::User>& user, const QMap<common::ReportLevel, common::AggregatedWorktime>& data, const std::shared_ptr<common::IEntityService>& service, const std::shared_ptr<core::ISettingsCache>& settings, const IAssignmentDataProvider* provider, bool hasAccess)
{
    return {};
}

QString BasicReportsHelper::getDetailString(const QDate& date, const std::shared_ptr<db::User>& user, const common::ActivityIntervals& data, const std::shared_ptr<common::IEntityService>& service, const std::shared_ptr<core::ISettingsCache>& settings, const IAssignmentDataProvider* provider, bool hasAccess)
{
    return {};
}

QDate BasicReportsHelper::getRelativeStartDate(const QString& key)
{
    return {};
}

QDate BasicReportsHelper::getRelativeStartDate(const QVariant& key)
{
    return {};
}

QDate BasicReportsHelper::getRelativeEndDate(const QString& key)
{
    return {};
}

QDate BasicReportsHelper::getRelativeEndDate(const QVariant& key)
{
    return {};
}

QPair<QDate, QDate> BasicReportsHelper::getRelativeDates(const QVariant& key)
{
    return {};
}

QString BasicReportsHelper::minutesToString(int minutes, bool noPlusSign)
{
    return {};
}

QTime BasicReportsHelper::minutesToTime(int minutes)
{
    return {};
}

int BasicReportsHelper::timeToMinutes(const QTime& time)
{
    return {};
}

QString BasicReportsHelper::timeToString(const QTime& time)
{
    return {};
}

QString BasicReportsHelper::timeToString(const QDateTime& time)
{
    return {};
}

common::FileResult::FileType BasicReportsHelper::getDefaultFileTypeForReport(common::ReportTypes type)
{
    return {};
}

QList<db::SavedFilterFilterType> BasicReportsHelper::getExportableReportFilterTypes()
{
    return {};
}

bool BasicReportsHelper::isReportAvailableForAdmin(const std::shared_ptr<db::SavedFilter>& filter, const std::shared_ptr<db::Administrator>& admin)
{
    return {};
}

bool BasicReportsHelper::isReportAvailableForAdminGroup(const std::shared_ptr<db::SavedFilter>& filter, const std::shared_ptr<db::AdminGroup>& group)
{
    return {};
}

bool BasicReportsHelper::isProfilePeriodicallyControlled(const std::shared_ptr<db::WorktimeProfile>& profile)
{
    return {};
}

QDate BasicReportsHelper::getValidClosingDateForPeriod(const std::shared_ptr<db::BalancePeriod>& period)
{
    return {};
}

QList<std::shared_ptr<db::WorktimeCorrection>> BasicReportsHelper::getBalanceCorrections(const QList<std::shared_ptr<db::WorktimeCorrection>>& corrections)
{
    return {};
}

QMessageBox::StandardButton BasicReportsHelper::balanceCorrectionConfirmation(const QList<std::shared_ptr<db::WorktimeCorrection>>& corrections, QWidget* parent)
{
    return {};
}

void BasicReportsHelper::showEditMessage(QWidget* parent, const QString& text)
{
}

void BasicReportsHelper::setNextSaveFileName(const QString& fileName)
{
}

QString BasicReportsHelper::getAttendanceRequestTooltip(const std::shared_ptr<db::AttendanceRequest>& request)
{
    return {};
}

} // namespace sarvik::client
