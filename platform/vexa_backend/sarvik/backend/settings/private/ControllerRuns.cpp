#include "sarvik/backend/settings/private/ControllerRuns.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/controllers/ControllerOperationLog.h"
#include "sarvik/backend/controllers/ControllerStore.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/common/details/ISettingsAPIServiceMeta.h"
#include "sarvik/db/ACU.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QHostAddress>

namespace sarvik::backend {

ControllerRuns::ControllerRuns(std::shared_ptr<DeviceGateway> devices, std::shared_ptr<DeviceWriter> writer,
                               std::shared_ptr<StoreEntityService> store,
                               std::shared_ptr<common::EntityCacheService> cache,
                               std::shared_ptr<ControllerStore> controllers,
                               std::shared_ptr<ControllerOperationLog> operations,
                               common::details::ISettingsAPIServiceMeta* meta)
    : _devices(std::move(devices)), _writer(std::move(writer)), _store(std::move(store)), _cache(std::move(cache)),
      _controllers(std::move(controllers)), _operations(std::move(operations)), _meta(meta)
{
}

db::DeviceCommunicationStatus ControllerRuns::communicationOf(const DeviceGateway::PingReply& reply)
{
    return reply.reachable ? db::DeviceCommunicationStatus::Reliable : db::DeviceCommunicationStatus::Offline;
}

void ControllerRuns::setUpload(std::function<void(int acuId, int operatorId)> upload)
{
    _upload = std::move(upload);
}

void ControllerRuns::uploadOnceInitialised(int acuId, int operatorId)
{
    const std::lock_guard<std::mutex> lock(_resetMutex);
    _uploadAfterInit.insert(acuId, operatorId);
}

DeviceGateway::ProgressHandler ControllerRuns::onTheWriter(std::function<void(const Progress&)> step) const
{
    return [writer = _writer, step = std::move(step)](const Progress& progress) {
        writer->post([step, progress] { step(progress); });
    };
}

// A controller whose type has newer firmware released is flagged for the page.
void ControllerRuns::markFirmwareUpgrades(const QMap<QString, int>& controllers)
{
    QList<std::shared_ptr<db::Entity>> changed;
    for (auto it = controllers.begin(); it != controllers.end(); ++it) {
        try {
            const auto info = _devices->controllerStatus(it.key()).info;
            const QString released = _devices->releasedFirmware(info.type);
            auto acu = _controllers->controller(it.value());
            acu->setNeedsFirmwareUpgrade(!released.isEmpty() && released != info.firmwareVersion);
            changed << acu;
        } catch (const DeviceGateway::Unreachable&) {
            // Learnt again when it answers.
        }
    }
    _controllers->update(changed);
}

void ControllerRuns::startInitialization(int acuId, const QString& serial)
{
    auto acu = _controllers->controller(acuId);
    acu->setSerial(serial);
    startInitialization(*acu);
}

void ControllerRuns::startInitialization(const db::ACU& acu)
{
    const int acuId = acu.getId();
    const QString serial = acu.getSerial();
    _operations->record(acuId, Operation::Initialization, {serial, 0, DeviceGateway::OperationState::Running, {}});
    const auto step = onTheWriter([this, acuId, alive = std::weak_ptr<void>(_alive)](const Progress& progress) {
        if (alive.lock())
            operationStep(acuId, Operation::Initialization, progress);
    });
    try {
        if (acu.getCustomHost().isEmpty() && acu.getIpAddress() != 0) {
            _devices->setAcuIp(serial,
                               {QHostAddress(quint32(acu.getIpAddress())), QHostAddress(quint32(acu.getNetmask())),
                                QHostAddress(quint32(acu.getGateway())), quint16(acu.getUdpPort())});
        }
        _devices->initializeController(serial, step);
    } catch (const std::exception& error) {
        step({serial, 0, DeviceGateway::OperationState::Failed, QString::fromStdString(error.what())});
    }
}

DeviceGateway::ProgressHandler
ControllerRuns::startUpgrade(int acuId, const QString& serial,
                             std::shared_ptr<common::Callback<FirmwareProgress>> callback)
{
    const auto step = onTheWriter([=, alive = std::weak_ptr<void>(_alive)](const Progress& progress) {
        if (!alive.lock())
            return;
        operationStep(acuId, Operation::FirmwareUpgrade, progress);
        if (!callback)
            return;
        const auto status = progress.state == DeviceGateway::OperationState::Running
            ? common::FirmwareUpdateStatus::InProgress
            : progress.state == DeviceGateway::OperationState::Succeeded ? common::FirmwareUpdateStatus::Finished
                                                                         : common::FirmwareUpdateStatus::Failed;
        callback->call(FirmwareProgress{{acuId, {status, progress.percent}}});
    });
    // Recorded as running at once, as an initialization is: a monitor asked
    // before the device's first step must not take the upgrade for none.
    _operations->record(acuId, Operation::FirmwareUpgrade, {serial, 0, DeviceGateway::OperationState::Running, {}});
    return step;
}

void ControllerRuns::operationStep(int acuId, Operation operation, const Progress& progress)
{
    const bool initialization = operation == Operation::Initialization;
    if (progress.state == DeviceGateway::OperationState::Succeeded)
        storeOperationEnd(acuId, operation);
    if (initialization && progress.state != DeviceGateway::OperationState::Running)
        storeCommunication(acuId, progress.serial);
    _operations->record(acuId, operation, progress);
    if (progress.state == DeviceGateway::OperationState::Running) {
        if (initialization)
            emit _meta->acuInitializationStatus(acuId, progress.percent / 100.f);
        else
            emit _meta->acuFirmwareUpgradeStatus(acuId, progress.percent / 100.f);
        return;
    }
    const bool success = progress.state == DeviceGateway::OperationState::Succeeded;
    if (initialization)
        emit _meta->acuInitializationEnded(acuId, success);
    else
        emit _meta->acuFirmwareUpgradeEnded(acuId, success);
    if (initialization)
        uploadAfterReset(acuId, success);
}

void ControllerRuns::uploadAfterReset(int acuId, bool initialized)
{
    std::optional<int> operatorId;
    {
        const std::lock_guard<std::mutex> lock(_resetMutex);
        if (_uploadAfterInit.contains(acuId))
            operatorId = _uploadAfterInit.take(acuId);
    }
    if (!operatorId || !initialized || !_upload)
        return;
    try {
        _upload(acuId, *operatorId);
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend).noquote() << "The reset controller's upload did not start:" << error.what();
    }
}

// Whether the controller answers now that its initialisation ended, in the
// store before the end is told, for every page that shows it.
void ControllerRuns::storeCommunication(int acuId, const QString& serial)
{
    try {
        if (!_controllers->statusId(acuId))
            return;
        _controllers->setCommunication(acuId,
                                       communicationOf(_devices->testCommunication(
                                           serial.isEmpty() ? _controllers->controller(acuId)->getSerial() : serial)));
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend).noquote()
            << "The controller's communication status could not be stored:" << error.what();
    }
}

// What a successful run changed on the controller, in the store before the end is told.
void ControllerRuns::storeOperationEnd(int acuId, Operation operation)
{
    try {
        auto acu = _controllers->controller(acuId);
        if (operation == Operation::Initialization) {
            const QString digest = SettingsValueStore(_store, _cache)
                                       .read({db::SettingsDataKey::ControllerPasswordDigest})
                                       .value(db::SettingsDataKey::ControllerPasswordDigest)
                                       .toString();
            acu->setIsInitialized(true);
            acu->setPasswordHash(digest.isEmpty() ? QString::fromLatin1(
                                     QCryptographicHash::hash(QByteArray(), QCryptographicHash::Md5).toHex())
                                                  : digest);
            if (acu->getCustomHost().isEmpty())
                acu->setLastKnownIpAddress(acu->getIpAddress());
        } else {
            acu->setFirmwareVersion(_devices->controllerStatus(acu->getSerial()).info.firmwareVersion);
            acu->setNeedsFirmwareUpgrade(false);
            acu->setHasServiceFirmware(false);
        }
        _controllers->update({acu});
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend).noquote() << "The end of a controller operation could not be stored:" << error.what();
    }
}

} // namespace sarvik::backend
