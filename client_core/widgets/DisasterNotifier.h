#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/CallbackHolder.h"

#include "qorb/common/TaskManager.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QTimer;

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class DataSet;
class IMonitorAPIService;
class IEntitySignalService;
} // namespace sarvik::common

namespace sarvik::client {

namespace core {
class IAuthContext;
}

class EntityManager;

// The installation's disaster and evacuation state for the banners: the
// names of the active disaster plans and whether an evacuation runs, with
// what the operator may do about them. It follows the state from its
// construction on: it fetches it at once, again on every change notice of
// disaster plans, their executions and evacuations, and every
// RefreshIntervalMs for changes made where no notice reaches this client.
class PORVANE_CLIENT_CORE_EXPORT DisasterNotifier : public QObject,
                                                    public qorb::common::TaskManager<qorb::common::CancellableOnly>,
                                                    public sarvik::common::CallbackHolder
{
    Q_OBJECT

public:
    static constexpr int RefreshIntervalMs = 30000;

    // None of them may be null.
    struct Services
    {
        std::shared_ptr<qorb::common::AsyncTaskService> taskService;
        std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService;
        std::shared_ptr<sarvik::common::IEntitySignalService> entitySignals;
        std::shared_ptr<core::IAuthContext> authContext;
    };

    explicit DisasterNotifier(Services services, QObject* parent = nullptr);
    ~DisasterNotifier() override;

    QStringList getDisasterNames() const;
    bool getHasEvacuations() const;
    bool canHandleEvacuations() const;
    bool canCancelDisasterPlans() const;

signals:
    void evacuationsChanged();
    void disastersChanged();

private:
    void refresh();
    void updateDisasterData();
    void updateEvacuationData();
    void disastersLoaded(const std::shared_ptr<sarvik::common::DataSet>& data);
    void evacuationsLoaded(const std::shared_ptr<sarvik::common::DataSet>& data);
    void listenForChanges();

    bool hasEvacuations = false;
    QStringList disasterNames;
    std::shared_ptr<EntityManager> entityManager;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService;
    std::shared_ptr<sarvik::common::IEntitySignalService> entitySignals;
    QTimer* refreshTimer;
};

} // namespace sarvik::client
