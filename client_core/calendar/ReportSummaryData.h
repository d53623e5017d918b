/*
 * Carries the figures of one user's day from either kind of calculation result to the tooltip
 * text, with read accessors for callers that want single values. The two public constructors fill
 * the same fields by way of the private one, and toString() renders them. The assignment provider
 * is a raw pointer that must outlive the toString() calls; null is allowed and leaves the
 * assignment section out.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/ReportLevel.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <memory>

namespace sarvik::db {
class User;
class WorktimeProfile;
class WorktimeShift;
} // namespace sarvik::db

namespace sarvik::common {
class IEntityService;
struct ActivityIntervals;
struct AggregatedWorktime;
} // namespace sarvik::common

namespace sarvik::client {

class IAssignmentDataProvider;

namespace core {
class ISettingsCache;
}

// One user's worktime on one day, rendered as the worktime information
// tooltip of calendar and report views. The provider is borrowed.
class PORVANE_CLIENT_CORE_EXPORT ReportSummaryData
{
public:
    using EntityService = std::shared_ptr<common::IEntityService>;
    using SettingsCache = std::shared_ptr<core::ISettingsCache>;

    // The values of report level 1; the warnings of level 2 that level 1
    // lacks are added.
    ReportSummaryData(const QDate& date, std::shared_ptr<db::User> user, std::shared_ptr<db::WorktimeProfile> profile,
                      const QMap<common::ReportLevel, common::AggregatedWorktime>& data, EntityService service,
                      SettingsCache settings, const IAssignmentDataProvider* provider, bool hasAccess);
    // Takes the values and warnings of a single result as they are.
    ReportSummaryData(const QDate& date, std::shared_ptr<db::User> user, std::shared_ptr<db::WorktimeProfile> profile,
                      const common::ActivityIntervals& data, EntityService service, SettingsCache settings,
                      const IAssignmentDataProvider* provider, bool hasAccess);

    QDate date() const { return date_; }
    std::shared_ptr<db::User> user() const { return user_; }
    bool isSuccessful() const { return successful_; }
    std::shared_ptr<db::WorktimeShift> shift() const { return shift_; }
    bool isRestDay() const { return restDay_; }
    bool isAbsent() const { return absent_; }
    bool hasAccess() const { return hasAccess_; }
    // In minutes; toString() reports anything below 1 as no work hours.
    int worktime() const { return worktime_; }
    QDateTime arrival() const { return arrival_; }
    QDateTime leave() const { return leave_; }
    int attendance() const { return attendance_; }
    int arrivalLeaveDifference() const { return arrivalLeaveDifference_; }
    QString problemWarnings() const { return problemWarnings_; }
    QString dayName() const { return dayName_; }

    // Rich text, except the one-line answers for no user and future days.
    QString toString() const;

private:
    // Sets what both public constructors share. The result fields keep the defaults below until
    // the delegating constructor's body fills them, so a day counts as unsuccessful until then.
    ReportSummaryData(const QDate& date, std::shared_ptr<db::User> user, std::shared_ptr<db::WorktimeProfile> profile,
                      EntityService service, SettingsCache settings, const IAssignmentDataProvider* provider,
                      bool hasAccess);

    // Has to stay declared above dayName_, whose initialiser reads it: members are built in
    // declaration order.
    EntityService service_;
    SettingsCache settings_;
    QDate date_;
    std::shared_ptr<db::User> user_;
    std::shared_ptr<db::WorktimeProfile> profile_;
    bool successful_ = false;
    std::shared_ptr<db::WorktimeShift> shift_;
    bool restDay_ = false;
    bool absent_ = false;
    bool hasAccess_ = false;
    int worktime_ = 0;
    // May be invalid, as may leave_; toString() tests both before it decides whether to print the
    // times.
    QDateTime arrival_;
    QDateTime leave_;
    int attendance_ = 0;
    int arrivalLeaveDifference_ = 0;
    QString problemWarnings_;
    QString dayName_;
    const IAssignmentDataProvider* provider_ = nullptr;
};

} // namespace sarvik::client
