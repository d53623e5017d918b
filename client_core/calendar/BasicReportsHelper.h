#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/DateFilterRegion.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/RelativeDateFilters.h"
#include "sarvik/common/dto/ReportLevel.h"
#include "sarvik/common/dto/ReportTypes.h"
#include "sarvik/db/ActivityCategory.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/ShiftDetectionMethods.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <QTime>
#include <QVariant>

#include <memory>
#include <optional>

class QComboBox;
class QWidget;

namespace sarvik::db {
class ActivityCode;
class AdminGroup;
class Administrator;
class AttendanceRequest;
class BalancePeriod;
class OvertimeSchedule;
class SavedFilter;
class User;
class WorktimeCorrection;
class WorktimeProfile;
class WorktimeShift;
} // namespace sarvik::db

namespace sarvik::common {
class IEntityService;
struct ActivityInterval;
struct ActivityIntervals;
struct AggregatedWorktime;
struct DailyActivityInterval;
struct DetailedActivity;
} // namespace sarvik::common

namespace sarvik::client {

class EntityManager;
class IAssignmentDataProvider;

namespace core {
class CheckableEntityModel;
class ISettingsCache;
} // namespace core

// Texts, colours and tooltips of worktime data for calendars and reports.
class PORVANE_CLIENT_CORE_EXPORT BasicReportsHelper
{
public:
    using Line = QPair<QString, QIcon>;

    // Activity categories.
    static QString getCategoryName(db::ActivityCategory category, bool paid);
    // Names an overtime interval with its overtime type, and a leave as such.
    static QString getCategoryName(const std::shared_ptr<common::DailyActivityInterval>& interval, bool paid);
    static QColor getCategoryColor(db::ActivityCategory category, bool paid);
    // Invalid for a text getCategoryCode does not know.
    static QColor getCategoryColor(const QString& categoryText, bool paid);
    // Exact match of the accepted texts; -1 for any other.
    static int getCategoryCode(const QString& categoryText);

    // Activities.
    static QColor getActivityColor(const std::shared_ptr<common::IEntityService>& service,
                                   db::ActivityCategory category, int overtimeTypeId, bool hidden, bool paid);
    static QColor getActivityColor(const std::shared_ptr<common::IEntityService>& service,
                                   const common::ActivityInterval& interval);
    static QColor getActivityColor(const std::shared_ptr<common::IEntityService>& service,
                                   const common::DetailedActivity& activity);
    static QString getActivityDisplayName(const std::shared_ptr<db::ActivityCode>& code);
    static QString getActivityCodeName(int code, std::optional<int> alternativeCode, const QString& fallback,
                                       const std::shared_ptr<common::IEntityService>& service);
    static QString getInvalidCodeMessage(std::optional<int> code,
                                         const std::shared_ptr<common::IEntityService>& service);
    static int getActivityIntervalLength(const common::ActivityInterval& interval);
    // HTML when detailed, else one plain line.
    static QString getActivityToolip(const std::shared_ptr<common::IEntityService>& service, const QDate& date,
                                     db::ActivityCategory category, const QDateTime& start, const QDateTime& end,
                                     int lengthMinutes, const QString& message, int activityCode,
                                     int originalActivityCode, std::optional<int> invalidCode, int readerId,
                                     const QString& readerName, int terminalId, const QString& terminalName,
                                     int overtimeId, int customActivityId, bool paid, bool hidden, bool detailed);
    static QString getActivityToolip(const std::shared_ptr<common::IEntityService>& service, const QDate& date,
                                     const common::ActivityInterval& interval, bool detailed);
    static QString getActivityToolip(const std::shared_ptr<common::IEntityService>& service, const QDate& date,
                                     const common::DetailedActivity& activity, const QDateTime& end, bool detailed);
    // One auxiliary item per violation a report can be narrowed to, the
    // problem as its id; the model is owned by the parent.
    static core::CheckableEntityModel* initViolationsModel(const std::shared_ptr<EntityManager>& entityManager,
                                                           QWidget* parent);

    // Day information.
    static QList<Line> getDayInfoLines(const std::shared_ptr<db::User>& user, const QDate& date,
                                       const IAssignmentDataProvider* provider);
    // One line describing a scheduled overtime: when it lies, whether it
    // conflicts with the shift's closing time (when a shift is given), its
    // type, message and pending requests. Empty without a schedule.
    static QString getOvertimeScheduleInfo(const std::shared_ptr<db::OvertimeSchedule>& schedule,
                                           const std::shared_ptr<db::WorktimeShift>& shift);
    // Throws std::runtime_error for a value outside the enumeration.
    static QString getShiftDetectionMessage(db::ShiftDetectionMethods method);
    static bool isShiftDetectionProblematic(db::ShiftDetectionMethods method);
    static QString getDayName(const QDate& date, const std::shared_ptr<common::IEntityService>& service);
    static QString getRestDayName(const std::shared_ptr<db::User>& user, const QDate& date,
                                  const std::shared_ptr<db::WorktimeProfile>& profile, int workingDays,
                                  const std::shared_ptr<common::IEntityService>& service);
    static QString getWorktimeDateName(const QDate& date, const std::shared_ptr<common::IEntityService>& service);
    static QString getWorktimeDateName(const QDate& date, const std::shared_ptr<db::User>& user,
                                       const std::shared_ptr<db::WorktimeProfile>& profile, bool restDay,
                                       const std::shared_ptr<common::IEntityService>& service,
                                       const std::shared_ptr<core::ISettingsCache>& settings);
    // Empty when the user's calendar holds no lock in the range.
    static QString getLockInfo(const std::shared_ptr<EntityManager>& entityManager,
                               const std::shared_ptr<db::User>& user, const QDate& from, const QDate& to);
    static QString getDetailString(const QDate& date, const std::shared_ptr<db::User>& user,
                                   const QMap<common::ReportLevel, common::AggregatedWorktime>& data,
                                   const std::shared_ptr<common::IEntityService>& service,
                                   const std::shared_ptr<core::ISettingsCache>& settings,
                                   const IAssignmentDataProvider* provider, bool hasAccess);
    static QString getDetailString(const QDate& date, const std::shared_ptr<db::User>& user,
                                   const common::ActivityIntervals& data,
                                   const std::shared_ptr<common::IEntityService>& service,
                                   const std::shared_ptr<core::ISettingsCache>& settings,
                                   const IAssignmentDataProvider* provider, bool hasAccess);

    // Report utilities.
    static QString NextSaveFileName;
    static QDate getRelativeStartDate(const QString& key);
    static QDate getRelativeStartDate(const QVariant& key);
    static QDate getRelativeEndDate(const QString& key);
    static QDate getRelativeEndDate(const QVariant& key);
    static QPair<QDate, QDate> getRelativeDates(const QVariant& key);
    // Appends one item per relative interval of the kinds and region: its
    // translated name, the interval's number as item data.
    static void addRelativeFilterToComboBox(QComboBox* comboBox, common::RelativeDateFilters filters,
                                            common::DateFilterRegion region);
    static QString minutesToString(int minutes, bool noPlusSign = false);
    static QTime minutesToTime(int minutes);
    static int timeToMinutes(const QTime& time);
    static QString timeToString(const QTime& time);
    static QString timeToString(const QDateTime& time);
    static common::FileResult::FileType getDefaultFileTypeForReport(common::ReportTypes type);
    static QList<db::SavedFilterFilterType> getExportableReportFilterTypes();
    static QList<db::SavedFilterFilterType> getReportFilterTypes();
    static bool isReportAvailableForAdmin(const std::shared_ptr<db::SavedFilter>& filter,
                                          const std::shared_ptr<db::Administrator>& admin);
    static bool isReportAvailableForAdminGroup(const std::shared_ptr<db::SavedFilter>& filter,
                                               const std::shared_ptr<db::AdminGroup>& group);
    static bool isProfilePeriodicallyControlled(const std::shared_ptr<db::WorktimeProfile>& profile);
    static QDate getValidClosingDateForPeriod(const std::shared_ptr<db::BalancePeriod>& period);
    static QList<std::shared_ptr<db::WorktimeCorrection>>
    getBalanceCorrections(const QList<std::shared_ptr<db::WorktimeCorrection>>& corrections);
    // Asks whether corrections converted from the balance go too (Yes), stay
    // while the rest goes (No), or nothing goes (Cancel); Yes without asking
    // when the list is empty.
    static QMessageBox::StandardButton
    balanceCorrectionConfirmation(const QList<std::shared_ptr<db::WorktimeCorrection>>& corrections, QWidget* parent);
    static void showEditMessage(QWidget* parent, const QString& text);
    static void setNextSaveFileName(const QString& fileName);

private:
    static QString getAttendanceRequestTooltip(const std::shared_ptr<db::AttendanceRequest>& request);
};

} // namespace sarvik::client
