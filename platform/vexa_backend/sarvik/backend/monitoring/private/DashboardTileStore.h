#pragma once

#include "sarvik/common/dto/TutorialStep.h"
#include "sarvik/common/dto/TutorialStepState.h"
#include "sarvik/db/UploadLogStatus.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::backend {

class PendingChangeStore;
class StoreEntityService;
class UploadQueue;

// What the dashboard tiles show of the store: the uploads and their
// operators, what waits for upload, and how far the basic configuration
// has come. It tells when the tiles' data changed.
class DashboardTileStore : public std::enable_shared_from_this<DashboardTileStore>
{
public:
    using Uploads = QMap<QDateTime, QPair<QString, db::UploadLogStatus>>;
    using StepStates = QList<QPair<common::TutorialStep, common::TutorialStepState>>;
    using Announce = std::function<void()>;

    DashboardTileStore(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                       std::shared_ptr<StoreEntityService> store);
    ~DashboardTileStore();
    DashboardTileStore(const DashboardTileStore&) = delete;
    DashboardTileStore& operator=(const DashboardTileStore&) = delete;

    // What waits is the upload service's; without it nothing waits.
    void setUploadSources(std::shared_ptr<PendingChangeStore> pending, std::shared_ptr<UploadQueue> queue);
    // Subscribes to the upload log's commits (lastUploadChanged) and starts
    // following what waits (pendingChanged, told from pendingMayHaveChanged).
    void watch(Announce lastUploadChanged, Announce pendingChanged);

    // "last_upload_user", "last_upload_date", "last_upload_state" and
    // "last_upload_method" (an UploadLogMethod) of the newest upload; each
    // only when it has one: an automatic upload has no operator. Empty
    // before any upload.
    QMap<QString, QVariant> lastUpload() const;
    // Every upload that started, by its start.
    Uploads uploads() const;
    // "pending_change_count" (items that wait, as the upload page counts
    // them), "affected_acu_count" and, when one is planned,
    // "upload_schedule".
    QMap<QString, QVariant> pendingUploads() const;
    // The basic configuration steps in order, each as the store shows it.
    StepStates tutorialSteps() const;

    // Counts again, off the caller's thread, and tells pendingChanged only
    // when the count differs from the last one told. Bursts run one count.
    void pendingMayHaveChanged();

private:
    struct Upload;
    QMap<int, Upload> readUploads() const;
    void recount();

    std::shared_ptr<qorb::common::AsyncTaskService> _taskService;
    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<PendingChangeStore> _pending;
    std::shared_ptr<UploadQueue> _queue;
    QUuid _logToken = QUuid::createUuid();
    QUuid _relationToken = QUuid::createUuid();
    Announce _pendingChanged;
    std::atomic<bool> _counting{false};
    std::atomic<bool> _countAgain{false};
    std::mutex _lastMutex;
    QMap<QString, QVariant> _lastPending;
    bool _hasLastPending = false;
};

} // namespace sarvik::backend
