/*
 * Keeps the disaster plan names and the evacuation flag up to date by fetching them from the
 * monitor service, and emits a signal after each result. The two halves run independently: an
 * update method starts a task, and its result passes through the shared entity manager into a
 * cached value that the getters return. Each load method empties the entity manager when it is
 * done, so that neither works on what the other left behind.
 */
#include "widgets/DisasterNotifier.h"

#include "entitymanager/EntityManager.h"
#include "session/IAuthContext.h"

#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/Evacuation.h"

#include "qorb/common/AsyncTaskService.h"

#include <QTimer>

namespace sarvik::client {

using db::AdminPrivilegeAccessLevel;

namespace {

common::Privilege disasterRecoveryPage()
{
    return common::Privilege::fromKey(QStringLiteral("IDisasterRecoveryPage"));
}

} // namespace

DisasterNotifier::DisasterNotifier(Services services, QObject* parent)
    : QObject(parent), TaskManager(std::move(services.taskService)), CallbackHolder(true),
      entityManager(std::make_shared<EntityManager>()), authContext(std::move(services.authContext)),
      monitorService(std::move(services.monitorService)), entitySignals(std::move(services.entitySignals)),
      refreshTimer(new QTimer(this))
{
    // The task service has already been moved into the TaskManager base, so this checks the other
    // three.
    Q_ASSERT(authContext && monitorService && entitySignals);
    refreshTimer->setObjectName(QStringLiteral("refreshTimer"));
    refreshTimer->setInterval(RefreshIntervalMs);
    connect(refreshTimer, &QTimer::timeout, this, &DisasterNotifier::refresh);
    // Subscribed before the first fetch, so that the request to listen is on its way before the
    // state is read.
    listenForChanges();
    refresh();
    refreshTimer->start();
}

DisasterNotifier::~DisasterNotifier() = default;

QStringList DisasterNotifier::getDisasterNames() const
{
    return disasterNames;
}

bool DisasterNotifier::getHasEvacuations() const
{
    return hasEvacuations;
}

bool DisasterNotifier::canHandleEvacuations() const
{
    return authContext->requirePrivilege(disasterRecoveryPage(), AdminPrivilegeAccessLevel::ReadAccess);
}

bool DisasterNotifier::canCancelDisasterPlans() const
{
    // Both are needed: read access to the page and full access to the special privilege. The
    // second is not asked for when the first is denied.
    return canHandleEvacuations()
        && authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::CancelFireAlert),
                                         AdminPrivilegeAccessLevel::FullAccess);
}

void DisasterNotifier::refresh()
{
    updateDisasterData();
    updateEvacuationData();
}

// The subscription lives as long as the callback, which this holder owns.
void DisasterNotifier::listenForChanges()
{
    const auto changed = common::Callback<QMap<db::EntityType, QList<int>>>::create(
        this,
        [this](const QMap<db::EntityType, QList<int>>& ids) {
            // The ids themselves are not used, just the types, since each update fetches its half
            // anew. One notice can start both updates.
            if (ids.contains(db::EntityType::Evacuation))
                updateEvacuationData();
            if (ids.contains(db::EntityType::DisasterPlan) || ids.contains(db::EntityType::DisasterPlanExecution))
                updateDisasterData();
        },
        provideContext());
    entitySignals
        ->listenMultipleEntities(
            changed, {db::EntityType::DisasterPlan, db::EntityType::DisasterPlanExecution, db::EntityType::Evacuation},
            common::EntityChange::AnyCompleted)
        ->runManaged(this);
}

void DisasterNotifier::updateDisasterData()
{
    // The caller context is read for each fetch rather than kept from the construction.
    const auto task = monitorService->getDataForStartDisasterPlanManuallyDialog(true, authContext->getCallerContext());
    task->onFinished(this, [this](const std::shared_ptr<common::DataSet>& data) { disastersLoaded(data); });
    task->runManaged(this);
}

void DisasterNotifier::disastersLoaded(const std::shared_ptr<common::DataSet>& data)
{
    entityManager->loadData(data);
    // The list is rebuilt from nothing, so a plan missing from the new data drops out.
    disasterNames.clear();
    for (const auto& plan : entityManager->getAll<db::DisasterPlan>(common::EntityQueryMethod::Current))
        disasterNames << plan->getName();
    // Emitted once the list is complete, so a slot that calls getDisasterNames() gets the new
    // names. It also comes when nothing has changed.
    emit disastersChanged();
    entityManager->clear();
}

void DisasterNotifier::updateEvacuationData()
{
    const auto task = monitorService->getDataForEvacuationPage();
    task->onFinished(this, [this](const std::shared_ptr<common::DataSet>& data) { evacuationsLoaded(data); });
    task->runManaged(this);
}

void DisasterNotifier::evacuationsLoaded(const std::shared_ptr<common::DataSet>& data)
{
    entityManager->loadData(data);
    // An evacuation counts as running while its Finished field is null. A single match sets the
    // flag, none clears it.
    const common::Predicate running(common::Predicate::IsNull, db::Evacuation::Finished);
    hasEvacuations = !entityManager->getMany<db::Evacuation>(running, common::EntityQueryMethod::Current).isEmpty();
    emit evacuationsChanged();
    entityManager->clear();
}

} // namespace sarvik::client
