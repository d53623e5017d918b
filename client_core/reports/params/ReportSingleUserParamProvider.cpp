/*
 * Turns a user selector into a report parameter: the selection becomes a list of at most one user
 * id, and a stored list sets the selection again. Changes in the selector's model are passed to
 * the provider's meta object once initConnections has run.
 */
#include "reports/params/ReportSingleUserParamProvider.h"

#include "reports/params/IReportParamProviderMeta.h"
#include "selectors/DepartmentUserSelectorModel.h"

#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/User.h"

namespace sarvik::client {

ReportSingleUserParamProvider::ReportSingleUserParamProvider(std::shared_ptr<EntityManager> manager,
                                                             std::shared_ptr<core::IAuthContext> authContext,
                                                             QWidget* parent)
    : UserSelector(std::move(manager), parent, false, true, std::move(authContext), common::allAdminAccessLevels)
{
    setMinimumHeight(420);
}

QWidget* ReportSingleUserParamProvider::asWidget()
{
    return this;
}

void ReportSingleUserParamProvider::updateParams(common::WorktimeReportParams& params)
{
    const std::shared_ptr<db::User> user = getSelectedUser();
    // Selecting the user with id 17 gives {17}; the previous list is replaced in either case.
    params.userIds_ = user ? QList<int>{user->getId()} : QList<int>();
}

void ReportSingleUserParamProvider::updateWidget(const common::WorktimeReportParams& params)
{
    // Just the first id counts, so {17, 42} selects 17. The check is needed because first()
    // requires a non-empty list.
    if (!params.userIds_.isEmpty())
        setSelectedUser(params.userIds_.first());
}

void ReportSingleUserParamProvider::initConnectionsImpl()
{
    connect(model(), &core::CheckableEntityModel::checkedChanged, meta, &IReportParamProviderMeta::filterUpdated);
}

} // namespace sarvik::client
