#include "OtherWorkstation.h"

#include "TwoOperatorBackend.h"

#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/common/dto/DatabaseNode.h"
#include "sarvik/common/dto/LoginResponse.h"

#include "qorb/common/AsyncFunction.h"

#include <stdexcept>

using namespace sarvik;

OtherWorkstation::OtherWorkstation(TwoOperatorBackend& backend)
    : _runtime(std::make_shared<backend::BackendRuntime>(backend::BackendRuntime::Options{}))
{
    common::DatabaseNode node = backend.storeDatabase().node(QStringLiteral("site"));
    node.chosen_ = true;
    run(_runtime->databaseControl()->setDatabaseConnection(node));
    run(_runtime->lifecycle()->initialize());
}

OtherWorkstation::~OtherWorkstation() = default;

backend::StoreEntityService& OtherWorkstation::store() const
{
    return *_runtime->store();
}

common::CallerContext OtherWorkstation::logIn(const QString& operatorName)
{
    const auto login =
        _runtime->authentication()->login(operatorName, TwoOperatorBackend::password(), std::nullopt, std::nullopt);
    run(login);
    if (!login->hasResult)
        throw std::runtime_error("The log-in finished without a response.");
    common::CallerContext context;
    context.token = login->result.token_;
    context.userName = login->result.loginName_;
    context.authenticated = 1;
    context.validUntil = QDateTime::currentDateTime().addDays(1);
    return context;
}

void OtherWorkstation::run(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    task->runSync(false);
    if (!task->isFinished())
        std::rethrow_exception(task->getStoredException());
}
