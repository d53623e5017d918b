#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/backend/settings/private/ResetUploads.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/dto/FirmwareUpdateStatus.h"
#include "sarvik/db/DeviceCommunicationStatus.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

namespace sarvik::common {
class EntityCacheService;
namespace details {
class ISettingsAPIServiceMeta;
}
} // namespace sarvik::common

namespace sarvik::db {
class ACU;
}

namespace sarvik::backend {

class ControllerOperationLog;
class ControllerStore;
class DeviceWriter;
class StoreEntityService;

// The controllers' initialisations and firmware upgrades as they run: each
// step the device tells is stored and told on the device writer, in order,
// and a controller reset by an operator is uploaded once initialised again.
class ControllerRuns
{
public:
    using Progress = DeviceGateway::OperationProgress;
    using FirmwareProgress = QMap<int, QPair<common::FirmwareUpdateStatus, int>>;

    ControllerRuns(std::shared_ptr<DeviceGateway> devices, std::shared_ptr<DeviceWriter> writer,
                   std::shared_ptr<StoreEntityService> store, std::shared_ptr<common::EntityCacheService> cache,
                   std::shared_ptr<ControllerStore> controllers, std::shared_ptr<ControllerOperationLog> operations,
                   common::details::ISettingsAPIServiceMeta* meta);

    // Whether a controller that was asked answered.
    static db::DeviceCommunicationStatus communicationOf(const DeviceGateway::PingReply& reply);

    // A reset controller is sent, in the name of the operator who reset it,
    // everything once it is initialised again, and counts as initialised once
    // it holds that (ResetUploads): upload is ResetUploads::Hooks::upload,
    // uploadEnded hears the queue's ends of the controllers' uploads.
    void setUpload(ResetUploads::Upload upload);
    void uploadEnded(int acuId, const QUuid& requestId, UploadQueue::Ending ending, const QString& message);
    // Within the transaction that stores the reset controller not initialised.
    void uploadOnceInitialised(int acuId, const QString& serial, int operatorId);
    // The due uploads of the database the devices now talk to.
    void resumeResetUploads();
    // The devices stop talking to it: the due uploads are left to the next start or another workstation.
    void releaseResetUploads();

    // A controller whose type has newer firmware released is flagged for the page.
    void markFirmwareUpgrades(const QMap<QString, int>& controllers);
    void startInitialization(int acuId, const QString& serial);
    // The controller as stored, with its stored id.
    void startInitialization(const db::ACU& acu);
    // The upgrade recorded as running, and the handler of its steps, which
    // also tell the callback.
    DeviceGateway::ProgressHandler startUpgrade(int acuId, const QString& serial,
                                                std::shared_ptr<common::Callback<FirmwareProgress>> callback);

private:
    using Operation = DeviceGateway::Operation;

    // A device tells a run's steps on a thread of its own, the simulated ones
    // on the clock's, the window's. What a step stores would wait for the store
    // there, and the window with it, behind a save that waits for the window:
    // each step runs on the device writer instead, in their order.
    DeviceGateway::ProgressHandler onTheWriter(std::function<void(const Progress&)> step) const;
    // reset: of the reset whose upload was due as the initialisation began.
    void operationStep(int acuId, Operation operation, const Progress& progress,
                       const std::optional<QString>& reset = std::nullopt);
    // Logged when the store refuses it; writeOperationEnd throws.
    void storeOperationEnd(int acuId, Operation operation);
    void writeOperationEnd(int acuId, Operation operation);
    void storeCommunication(int acuId, const QString& serial);
    void waitForController(int acuId, const Progress& progress);
    // The reset's initialisation ended once its upload reached the controller, or failed.
    void resetEnded(int acuId, const std::optional<QString>& failure);

    std::shared_ptr<DeviceGateway> _devices;
    std::shared_ptr<DeviceWriter> _writer;
    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<common::EntityCacheService> _cache;
    std::shared_ptr<ControllerStore> _controllers;
    std::shared_ptr<ControllerOperationLog> _operations;
    common::details::ISettingsAPIServiceMeta* const _meta;
    std::shared_ptr<void> _alive = std::make_shared<int>(0);
    const std::shared_ptr<ResetUploads> _resets;
};

} // namespace sarvik::backend
