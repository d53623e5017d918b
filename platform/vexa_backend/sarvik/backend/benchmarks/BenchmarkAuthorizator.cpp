/*
 * Decides who may run the benchmarks that hand back stored data. The overrides differ only in the
 * page key they pass to allowWithPage, which builds two read-level privilege rules and has the
 * inherited allow check them against the caller. Benchmarks not overridden here keep the base
 * class's rules.
 */
#include "sarvik/backend/benchmarks/BenchmarkAuthorizator.h"

#include "sarvik/common/AuthorizationRule.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

namespace sarvik::backend {

// Both rules must pass: a caller who may read the event list but not the settings page is refused,
// and so is one with the settings page alone. The second rule is not checked once the first has
// failed.
bool BenchmarkAuthorizator::allowWithPage(const common::CallerContext& caller, const QString& pageKey) const
{
    const auto read = db::AdminPrivilegeAccessLevel::ReadAccess;
    return allow(
               caller,
               common::AuthorizationRule::privilege(common::Privilege::fromKey(QStringLiteral("ISettingsPage")), read))
        && allow(caller, common::AuthorizationRule::privilege(common::Privilege::fromKey(pageKey), read));
}

bool BenchmarkAuthorizator::benchmarkUserFiltersWithData(const common::CallerContext& caller)
{
    return allowWithPage(caller, QStringLiteral("IUsersAndDepartmentsPage"));
}

bool BenchmarkAuthorizator::benchmarkQueriedUserFiltersWithData(const common::CallerContext& caller)
{
    return allowWithPage(caller, QStringLiteral("IUsersAndDepartmentsPage"));
}

bool BenchmarkAuthorizator::benchmarkCalendarEntriesWithData(const common::CallerContext& caller)
{
    return allowWithPage(caller, QStringLiteral("IUsersAndDepartmentsPage"));
}

bool BenchmarkAuthorizator::benchmarkLastEventsWithData(const common::CallerContext& caller)
{
    return allowWithPage(caller, QStringLiteral("IEventListPage"));
}

bool BenchmarkAuthorizator::benchmarkUploadHistoryWithData(const common::CallerContext& caller)
{
    return allowWithPage(caller, QStringLiteral("IUploadHistoryPage"));
}

} // namespace sarvik::backend
