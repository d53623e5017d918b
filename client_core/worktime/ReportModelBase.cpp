/*
 * Stores worktime results in two maps under the same date, user and level key, and answers lookups
 * from them. Writers run between onDataChanging and onDataChanged so that a derived model can
 * reset its views around the change. Readers return copies, and an empty value when there is no
 * user or no entry, so callers use the has methods to tell missing data from empty data.
 */
#include "worktime/ReportModelBase.h"

#include "sarvik/db/User.h"

namespace sarvik::client {

// Inside the braces the name entityService means the parameter, which is empty after the move;
// only the member is usable from then on.
ReportModelBase::ReportModelBase(std::shared_ptr<common::IEntityService> entityService)
    : entityService(std::move(entityService))
{
}

ReportModelBase::~ReportModelBase() = default;

ReportModelBase::Key ReportModelBase::keyOf(const QDate& date, int userId, common::ReportLevel level)
{
    // The tuple sorts by date, then user, then level, which is also the iteration order of both
    // maps.
    return std::make_tuple(date, userId, level);
}

void ReportModelBase::addIntervals(const QDate& date, int userId, common::ReportLevel level,
                                   const common::ActivityIntervals& data)
{
    onDataChanging();
    // A second insert under the same key replaces the earlier intervals instead of merging them.
    intervals.insert(keyOf(date, userId, level), data);
    onDataChanged();
}

void ReportModelBase::addAggregated(const QDate& date, int userId, common::ReportLevel level,
                                    const common::AggregatedWorktime& data)
{
    onDataChanging();
    aggregated.insert(keyOf(date, userId, level), data);
    onDataChanged();
}

common::ActivityIntervals ReportModelBase::getIntervals(const QDate& date, const UserPtr& user,
                                                        common::ReportLevel level) const
{
    return user ? intervals.value(keyOf(date, user->getId(), level)) : common::ActivityIntervals();
}

bool ReportModelBase::hasIntervals(const QDate& date, const UserPtr& user, common::ReportLevel level) const
{
    return user && intervals.contains(keyOf(date, user->getId(), level));
}

common::AggregatedWorktime ReportModelBase::getAggregated(const QDate& date, const UserPtr& user,
                                                          common::ReportLevel level) const
{
    return user ? aggregated.value(keyOf(date, user->getId(), level)) : common::AggregatedWorktime();
}

bool ReportModelBase::hasAggregated(const QDate& date, const UserPtr& user, common::ReportLevel level) const
{
    return user && aggregated.contains(keyOf(date, user->getId(), level));
}

QMap<common::ReportLevel, common::AggregatedWorktime> ReportModelBase::getAggregatedByLevel(const QDate& date,
                                                                                            const UserPtr& user) const
{
    QMap<common::ReportLevel, common::AggregatedWorktime> byLevel;
    if (!user)
        return byLevel;
    // Walks the whole map, so the cost grows with all stored days and users. The key is unique, so
    // each level turns up at most once.
    for (auto it = aggregated.cbegin(); it != aggregated.cend(); ++it) {
        if (std::get<0>(it.key()) == date && std::get<1>(it.key()) == user->getId())
            byLevel.insert(std::get<2>(it.key()), it.value());
    }
    return byLevel;
}

common::WorktimeReportParams ReportModelBase::getParams() const
{
    return baseParams;
}

void ReportModelBase::setParams(const common::WorktimeReportParams& params)
{
    // Runs without the change hooks, so views are not told.
    baseParams = params;
}

void ReportModelBase::setBalancePending(bool pending)
{
    onDataChanging();
    balancePending = pending;
    onDataChanged();
}

bool ReportModelBase::isBalancePending() const
{
    return balancePending;
}

common::AggregatedWorktime& ReportModelBase::aggregatedEntry(const QDate& date, int userId, common::ReportLevel level)
{
    // The reference points into the map: use it before anything else is inserted or removed.
    return aggregated[keyOf(date, userId, level)];
}

} // namespace sarvik::client
