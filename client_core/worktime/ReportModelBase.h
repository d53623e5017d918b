/*
 * Declares the store that report models inherit next to their Qt base class. It is no QObject
 * itself: a derived class turns the two protected hooks into its own change signals.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/ActivityIntervals.h"
#include "sarvik/common/dto/AggregatedWorktime.h"
#include "sarvik/common/dto/ReportLevel.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QDate>
#include <QMap>

#include <memory>

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::db {
class User;
}

namespace sarvik::client {

// The worktime data its owner adds, by date, user id and report level:
// activity intervals and aggregated values. Every change is wrapped in
// onDataChanging and onDataChanged.
class PORVANE_CLIENT_CORE_EXPORT ReportModelBase
{
public:
    using UserPtr = std::shared_ptr<db::User>;

    explicit ReportModelBase(std::shared_ptr<common::IEntityService> entityService);
    virtual ~ReportModelBase();

    // The user is given by id here, while the lookups take a user object; both end up at the same
    // key through the user's getId.
    void addIntervals(const QDate& date, int userId, common::ReportLevel level,
                      const common::ActivityIntervals& intervals);
    void addAggregated(const QDate& date, int userId, common::ReportLevel level,
                       const common::AggregatedWorktime& aggregated);

    // Empty, and false, without a user.
    common::ActivityIntervals getIntervals(const QDate& date, const UserPtr& user, common::ReportLevel level) const;
    bool hasIntervals(const QDate& date, const UserPtr& user, common::ReportLevel level) const;
    common::AggregatedWorktime getAggregated(const QDate& date, const UserPtr& user, common::ReportLevel level) const;
    bool hasAggregated(const QDate& date, const UserPtr& user, common::ReportLevel level) const;
    QMap<common::ReportLevel, common::AggregatedWorktime> getAggregatedByLevel(const QDate& date,
                                                                               const UserPtr& user) const;

    // Virtual, as is setParams, so a derived class may keep the parameters itself; override both
    // together or they will disagree.
    virtual common::WorktimeReportParams getParams() const;
    virtual void setParams(const common::WorktimeReportParams& params);

    void setBalancePending(bool pending);
    bool isBalancePending() const;

protected:
    // Does nothing by default. Calls come in pairs with onDataChanged, and an override has to cope
    // with pairs nested inside each other if its own code wraps several changes.
    virtual void onDataChanging() {}
    virtual void onDataChanged() {}

    // Created empty on first access; changing it announces nothing.
    common::AggregatedWorktime& aggregatedEntry(const QDate& date, int userId, common::ReportLevel level);

    // Kept for derived classes; the lookups of this class do not use it.
    std::shared_ptr<common::IEntityService> entityService;

private:
    using Key = std::tuple<QDate, int, common::ReportLevel>;
    static Key keyOf(const QDate& date, int userId, common::ReportLevel level);

    QMap<Key, common::ActivityIntervals> intervals;
    QMap<Key, common::AggregatedWorktime> aggregated;
    common::WorktimeReportParams baseParams;
    // Only set through setBalancePending, so a change of this flag also runs the hooks.
    bool balancePending = false;
};

} // namespace sarvik::client
