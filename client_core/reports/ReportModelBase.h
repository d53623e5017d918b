#pragma once

#include "porvane_client_core_export.h"
#include "calendar/AssignmentDataProvider.h"

#include "sarvik/common/CalendarIcon.h"
#include "sarvik/common/dto/ActivityIntervals.h"
#include "sarvik/common/dto/AggregatedWorktime.h"
#include "sarvik/common/dto/BalanceData.h"
#include "sarvik/common/dto/ReportLevel.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QVariant>

#include <memory>
#include <optional>

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::db {
class User;
}

namespace sarvik::client {

class ReportModelBaseMeta;

// The worktime values a report's owner stores, by day, user id and report
// level: aggregated values and activity intervals. Queries with level None
// take the best level held. Every change of the data or the balance flags
// is wrapped in onDataChanging and onDataChanged; the companion object
// tells the other observers what was stored.
class PORVANE_CLIENT_CORE_EXPORT ReportModelBase : public AssignmentDataProvider
{
public:
    using UserPtr = std::shared_ptr<db::User>;
    using Level = common::ReportLevel;
    template <typename T>
    using ByDayAndUser = QMap<QDate, QMap<int, T>>;

    explicit ReportModelBase(std::shared_ptr<common::IEntityService> entityService);
    ~ReportModelBase() override;
    ReportModelBase(const ReportModelBase&) = delete;
    ReportModelBase& operator=(const ReportModelBase&) = delete;

    ReportModelBaseMeta* meta() const { return companion.get(); }

    AssignmentData getAssignmentData(UserPtr user, const QDate& date) const override;

    virtual void addIntervals(const ByDayAndUser<common::ActivityIntervals>& values, Level level);
    virtual void addAggregated(const ByDayAndUser<common::AggregatedWorktime>& values, Level level);
    virtual bool hasIntervals(QDate date, int userId, Level level) const;
    virtual bool hasIntervals(QDate date, const UserPtr& user, Level level) const;
    virtual bool hasAggregated(QDate date, int userId, Level level) const;
    virtual bool hasAggregated(QDate date, const UserPtr& user, Level level) const;
    virtual bool isIndexSummable(int column) const;
    virtual bool isIndexNumeric(int column) const;
    virtual bool isRowEmpty(int row) const;
    virtual common::CalendarIcon getIcon(const UserPtr& user, const QDate& date) const;
    virtual common::ActivityIntervals getIntervals(const QDate& date, int userId, Level level) const;
    virtual common::ActivityIntervals getIntervals(const QDate& date, const UserPtr& user, Level level) const;
    // One value a day held for anybody, empty where this user has none.
    virtual QList<common::AggregatedWorktime> getAggregated(int userId, Level level) const;
    virtual common::AggregatedWorktime getAggregated(const QDate& date, int userId, Level level) const;
    virtual common::AggregatedWorktime getAggregated(const QDate& date, const UserPtr& user, Level level) const;
    // The raw values of the chosen user-days that are held.
    virtual QMap<UserPtr, QMap<QDate, common::AggregatedWorktime>>
    getAggregatedForSelection(const QMap<UserPtr, QList<QDate>>& selection) const;
    virtual QMap<Level, common::AggregatedWorktime> getAggregatedByLevel(const QDate& date, const UserPtr& user) const;
    virtual QMap<Level, common::AggregatedWorktime> getAggregatedByLevel(const QDate& date, int userId) const;
    // Throws std::runtime_error until parameters are set.
    virtual common::WorktimeReportParams getParams() const;
    virtual void setParams(const common::WorktimeReportParams& params);

    // Refused (false, nothing changed) for a day without an accepted or
    // attendance value.
    bool addBalanceData(QDate date, const UserPtr& user, const common::BalanceData& balance);
    bool addBatchBalanceData(const UserPtr& user, const QMap<QDate, common::BalanceData>& balances);
    // Empties the data alone: no hook, no signal.
    void clearModel();
    int getBalanceDelta(QDate date, const UserPtr& user) const;
    bool getAborted() const { return aborted; }
    void setAborted(bool value) { aborted = value; }
    bool getBalancePending() const { return balancePending; }
    void setBalancePending(bool pending);
    bool getBalanceError() const { return balanceError; }
    void setBalanceError(bool error);
    // The column's total: minutes as text, or a number; -1 cells are empty.
    QVariant summaryRole(const QList<QVariant>& values, int column) const;

protected:
    virtual void onDataChanging() {}
    virtual void onDataChanged() {}

    // Created empty on first access; changing it announces nothing.
    common::AggregatedWorktime& aggregatedEntry(const QDate& date, int userId, Level level);

    std::shared_ptr<common::IEntityService> entityService;

private:
    template <typename T>
    using Store = QMap<QDate, QMap<int, QMap<Level, T>>>;

    std::unique_ptr<ReportModelBaseMeta> companion;
    std::optional<common::WorktimeReportParams> params;
    Store<common::ActivityIntervals> intervals;
    Store<common::AggregatedWorktime> aggregated;
    bool aborted = false;
    bool balancePending = false;
    bool balanceError = false;
};

} // namespace sarvik::client
