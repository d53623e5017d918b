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
      _controllers(std::move(controllers)), _operations(std::move(operations)), _meta(meta),
      _resets(ResetUploads::create(_store, _writer))
{
}

db::DeviceCommunicationStatus ControllerRuns::communicationOf(const DeviceGateway::PingReply& reply)
{
    return reply.reachable ? db::DeviceCommunicationStatus::Reliable : db::DeviceCommunicationStatus::Offline;
}

void ControllerRuns::setUpload(ResetUploads::Upload upload)
{
    const std::weak_ptr<void> alive = _alive;
    _resets->setHooks(
        {std::move(upload),
         [this, alive](int acuId) {
             if (alive.lock())
                 writeOperationEnd(acuId, Operation::Initialization);
         },
         [this, alive](int acuId, const std::optional<QString>& failure) {
             if (alive.lock())
                 resetEnded(acuId, failure);
         },
         [this, alive](int acuId) { return alive.lock() && _controllers->controller(acuId)->getIsInitialized(); },
         [this, alive](int acuId) {
             return alive.lock() && _devices->testCommunication(_controllers->controller(acuId)->getSerial()).reachable;
         },
         [this, alive](int acuId) {
             if (alive.lock())
                 startInitialization(acuId, _controllers->controller(acuId)->getSerial());
         }});
}

void ControllerRuns::uploadEnded(int acuId, const QUuid& requestId, UploadQueue::Ending ending, const QString& message)
{
    _resets->uploadEnded(acuId, requestId, ending, message);
}

void ControllerRuns::uploadOnceInitialised(int acuId, const QString& serial, int operatorId)
{
    _resets->due(acuId, serial, operatorId);
}

void ControllerRuns::resumeResetUploads()
{
    _resets->resume();
}

void ControllerRuns::releaseResetUploads()
{
    _resets->release();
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
    const auto step = onTheWriter(
        [this, acuId, reset = _resets->dueReset(acuId), alive = std::weak_ptr<void>(_alive)](const Progress& progress) {
            if (alive.lock())
                operationStep(acuId, Operation::Initialization, progress, reset);
        });
    try {
        if (acu.getCustomHost().isEmpty() && acu.getIpAddress() != 0) {
            _devices->setAcuIp(serial,
                               {QHostAddress(quint32(acu.getIpAddress())), QHostAddress(quint32(acu.getNetmask())),
                                QHostAddress(quint32(acu.getGateway())), quint16(acu.getUdpPort())});
        }
        _devices->initializeController(serial, step);
    } catch (const DeviceGateway::Unreachable& error) {
        step({serial, 0, DeviceGateway::OperationState::Failed, QString::fromStdString(error.what()), true});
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

void ControllerRuns::operationStep(int acuId, Operation operation, const Progress& progress,
                                   const std::optional<QString>& reset)
{
    const bool initialization = operation == Operation::Initialization;
    // What a later reset interrupted tells nothing: the controller is followed through the later one.
    if (initialization && reset && _resets->dueReset(acuId) != reset)
        return;
    const bool running = progress.state == DeviceGateway::OperationState::Running;
    const bool success = progress.state == DeviceGateway::OperationState::Succeeded;
    // A reset controller is initialised once it holds its configuration again: until its upload has
    // reached it the initialisation runs on for whoever follows it.
    const bool ofReset = initialization && !running && reset;
    if (ofReset && progress.unanswered && _resets->unanswered(acuId, *reset)) {
        waitForController(acuId, progress);
        return;
    }
    const bool awaitsUpload = ofReset && success;
    if (success && !awaitsUpload)
        storeOperationEnd(acuId, operation);
    if (initialization && !running)
        storeCommunication(acuId, progress.serial);
    _operations->record(acuId, operation,
                        awaitsUpload ? Progress{progress.serial, 100, DeviceGateway::OperationState::Running, {}}
                                     : progress);
    if (running) {
        if (initialization)
            emit _meta->acuInitializationStatus(acuId, progress.percent / 100.f);
        else
            emit _meta->acuFirmwareUpgradeStatus(acuId, progress.percent / 100.f);
        return;
    }
    // Told as the device ended it: an upload waiting for it starts now.
    if (initialization)
        emit _meta->acuInitializationEnded(acuId, success);
    else
        emit _meta->acuFirmwareUpgradeEnded(acuId, success);
    if (ofReset)
        _resets->initialised(acuId, *reset, success);
}

// A reset controller that stopped answering has not ended its initialisation: it runs on, made again once it
// answers.
void ControllerRuns::waitForController(int acuId, const Progress& progress)
{
    storeCommunication(acuId, progress.serial);
    _operations->record(acuId, Operation::Initialization,
                        {progress.serial, progress.percent, DeviceGateway::OperationState::Running, {}});
    emit _meta->acuInitializationEnded(acuId, false);
}

void ControllerRuns::resetEnded(int acuId, const std::optional<QString>& failure)
{
    const auto last = _operations->last(acuId, Operation::Initialization);
    _operations->record(acuId, Operation::Initialization,
                        {last ? last->serial : QString(), 100,
                         failure ? DeviceGateway::OperationState::Failed : DeviceGateway::OperationState::Succeeded,
                         failure.value_or(QString())});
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
        writeOperationEnd(acuId, operation);
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend).noquote() << "The end of a controller operation could not be stored:" << error.what();
    }
}

void ControllerRuns::writeOperationEnd(int acuId, Operation operation)
{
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
}

} // namespace sarvik::backend
