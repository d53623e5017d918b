/*
 * Answers where the backend runs, how the running version stands against the release history and
 * what the release notes are. Each answer comes from a task, and the work happens inside the
 * task's lambda. The lambdas capture no pointer to the service, so they don't depend on its
 * lifetime. The release notes are the one answer that needs a session.
 */
#include "sarvik/backend/server/AdditionalCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/server/ReleaseHistory.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/db/LatestRepositoryData.h"

#include <QFile>

namespace sarvik::backend {

AdditionalCoreService::AdditionalCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                             common::AuthorizationChecker::SessionLookup sessions)
    : AdditionalAPIServiceBase(std::move(taskService)), _sessions(std::move(sessions))
{
}

AdditionalCoreService::~AdditionalCoreService() = default;

bool AdditionalCoreService::runsInContainer(const QString& markerPath, const QString& cgroupPath)
{
    if (QFile::exists(markerPath))
        return true;
    QFile cgroup(cgroupPath);
    // A file that can't be opened counts as no container, and readAll is not tried on it. A line
    // such as 0::/docker/ab12 gives true, while 0::/ gives false.
    return cgroup.open(QIODevice::ReadOnly) && cgroup.readAll().contains("docker");
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> AdditionalCoreService::isDocker()
{
    return makeCoreFunction<bool>(
        *_taskService, [] { return runsInContainer(QStringLiteral("/.dockerenv"), QStringLiteral("/proc/1/cgroup")); });
}

std::shared_ptr<qorb::common::AsyncFunction<QPair<QString, std::shared_ptr<db::LatestRepositoryData>>>>
AdditionalCoreService::getLatestRepositoryData()
{
    using Result = QPair<QString, std::shared_ptr<db::LatestRepositoryData>>;
    return makeCoreFunction<Result>(*_taskService, [] {
        // The same version string is returned and used to look up its release, so both halves of
        // the pair describe one version.
        const QString own = common::AppConfig::VersionNumber;
        return Result(own, ReleaseHistory::latest(ReleaseHistory::releases(), common::AppConfig::releaseOf(own)));
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QList<common::ReleaseNote>>>
AdditionalCoreService::getReleaseNotes(common::CallerContext context)
{
    return makeCoreFunction<QList<common::ReleaseNote>>(*_taskService, [sessions = _sessions, context] {
        // The check runs when the task does, so a session that ended after the call is refused. An
        // empty lookup refuses every caller.
        if (!sessions || !sessions(context))
            throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
        return ReleaseHistory::releases();
    });
}

} // namespace sarvik::backend
