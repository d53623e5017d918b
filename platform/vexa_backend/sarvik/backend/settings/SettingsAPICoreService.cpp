#include "sarvik/backend/settings/SettingsAPICoreService.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/devices/AuxRelayCommands.h"
#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/controllers/ControllerDatasheetReader.h"
#include "sarvik/backend/controllers/ControllerOperationLog.h"
#include "sarvik/backend/controllers/ControllerStore.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/devices/DeviceCommands.h"
#include "sarvik/backend/settings/private/ControllerRuns.h"
#include "sarvik/backend/settings/private/OperatorAdministration.h"
#include "sarvik/backend/settings/private/OperatorBans.h"
#include "sarvik/backend/settings/private/OperatorGroupAdministration.h"
#include "sarvik/backend/settings/private/OperatorSheetExport.h"
#include "sarvik/backend/settings/private/OperatorSheetImport.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/settings/private/OperatorWorktimeAdministration.h"
#include "sarvik/backend/settings/private/ResetUploadMarks.h"
#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/backend/devices/PlateReaderGateway.h"
#include "sarvik/backend/devices/PlateReaderStore.h"
#include "sarvik/backend/settings/SavedFilterStore.h"
#include "sarvik/backend/settings/FolderSettingsCheck.h"
#include "sarvik/backend/devices/ListeningSockets.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminRelation.h"

#include <QCryptographicHash>
#include <QDebug>

namespace sarvik::backend {

namespace {

using common::APIException;
using FirmwareProgress = QMap<int, QPair<common::FirmwareUpdateStatus, int>>;

const APIException::Code UncollectedEventsCode{1, QStringLiteral("Uncollected events")};

// A controller that does not answer is named in the refusal, and in the log.
template <typename Fn>
auto answering(const db::ACU& acu, Fn&& fn) -> decltype(fn())
{
    try {
        return fn();
    } catch (const DeviceGateway::Unreachable&) {
        const QString why = QStringLiteral("The controller \"%1\" (%2) does not answer: it is not reset.")
                                .arg(acu.getName(), acu.getSerial());
        qCWarning(lcVexaBackend).noquote() << why;
        throw APIException(APIException::ResourceNotAvailable, why);
    }
}

bool validSerial(const QString& serial)
{
    QRegExp rule = common::RegexValidation::REGEX_ACUSERIAL;
    return rule.exactMatch(serial);
}

void requireValidSerials(const QList<std::shared_ptr<db::ACU>>& acus, const QString& message)
{
    for (const auto& acu : acus) {
        if (!validSerial(acu->getSerial()))
            throw APIException(APIException::InvalidOperation, message);
    }
}

quint32 ipv4(const QHostAddress& address)
{
    bool ok = false;
    const quint32 value = address.toIPv4Address(&ok);
    return ok ? value : 0;
}

common::ACUDiscoveryResponse toResponse(const DeviceGateway::ControllerInfo& info)
{
    common::ACUDiscoveryResponse response;
    response.serial_ = info.serial;
    response.macAddress_ = info.mac;
    response.ipAddress_ = info.network.ip;
    response.netmask_ = info.network.netmask;
    response.gateway_ = info.network.gateway;
    response.udpPort_ = info.network.udpPort;
    response.firmwareVersion_ = info.firmwareVersion;
    response.hardwareVersion_ = info.hardwareVersion;
    response.protocol_ = info.protocol;
    return response;
}

} // namespace

SettingsAPICoreService::SettingsAPICoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<DeviceGateway> devices,
                                               std::shared_ptr<StoreEntityService> store,
                                               std::shared_ptr<common::EntityCacheService> cache, BackendClock clock,
                                               common::AuthorizationChecker::SessionLookup sessions,
                                               std::shared_ptr<DeviceWriter> writer)
    : SettingsAPIServiceBase(std::move(taskService)), _devices(std::move(devices)), _store(std::move(store)),
      _cache(std::move(cache)), _clock(std::move(clock)), _sessions(std::move(sessions)),
      _controllers(std::make_shared<ControllerStore>(_store, _cache, _clock)),
      _operations(std::make_shared<ControllerOperationLog>()),
      _runs(std::make_shared<ControllerRuns>(_devices, std::move(writer), _store, _cache, _controllers, _operations,
                                             getMeta()))
{
    auto* meta = getMeta();
    _socketsChanged = _devices->onServerSocketsChanged([meta] { emit meta->serverSocketErrorChanged(); });
    _discovered = _devices->onControllerDiscovered(
        [meta](const DeviceGateway::ControllerInfo& info) { emit meta->acuDiscovered(toResponse(info)); });
    _discoveryPercent = _devices->onDiscoveryPercentChanged(
        [meta](int percent) { emit meta->discoveryPercentChanged(percent / 100.f); });
    _listeningSockets =
        std::make_shared<ListeningSockets>(_store, _devices, [meta] { emit meta->listeningSocketsChanged(); });
}

SettingsAPICoreService::~SettingsAPICoreService()
{
    _socketsChanged.disconnect();
    _discovered.disconnect();
    _discoveryPercent.disconnect();
}

void SettingsAPICoreService::setResetUpload(ResetUpload hooks)
{
    _runs->setUpload(hooks.upload);
    if (hooks.follow)
        hooks.follow([runs = std::weak_ptr<ControllerRuns>(_runs)](int acuId, const QUuid& requestId,
                                                                   UploadQueue::Ending ending, const QString& message) {
            if (const auto alive = runs.lock())
                alive->uploadEnded(acuId, requestId, ending, message);
        });
    _resetUpload = std::move(hooks);
}

void SettingsAPICoreService::initializeControllers()
{
    for (const auto& acu : _controllers->allControllers()) {
        if (acu->getIsActive() && !acu->getIsInitialized() && validSerial(acu->getSerial()))
            _runs->startInitialization(*acu);
    }
}

void SettingsAPICoreService::resumeResetUploads()
{
    _runs->resumeResetUploads();
}

void SettingsAPICoreService::releaseResetUploads()
{
    _runs->releaseResetUploads();
}

void SettingsAPICoreService::requireSession(const common::CallerContext& context) const
{
    if (!_sessions || !_sessions(context))
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
}

template <typename Fn>
auto SettingsAPICoreService::onDevice(Fn&& fn) -> decltype(fn())
{
    try {
        return fn();
    } catch (const DeviceGateway::UncollectedEvents& error) {
        throw APIException(UncollectedEventsCode, QString::fromStdString(error.what()));
    } catch (const DeviceGateway::Refused& error) {
        throw APIException(APIException::InvalidOperation, QString::fromStdString(error.what()));
    } catch (const DeviceGateway::Unreachable& error) {
        throw APIException(APIException::ResourceNotAvailable, QString::fromStdString(error.what()));
    } catch (const std::invalid_argument& error) {
        throw APIException(APIException::InvalidData, QString::fromStdString(error.what()));
    }
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
SettingsAPICoreService::getDataForControllersPage()
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [controllers = _controllers] {
        return APIDataSanitizer::prepareForAPI(controllers->readPage(), nullptr);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QList<db::ControllerQuery::getProjectionForControllersPageRow>>>
SettingsAPICoreService::getControllersPageRows()
{
    return makeCoreFunction<QList<db::ControllerQuery::getProjectionForControllersPageRow>>(
        *_taskService, [controllers = _controllers, store = _store] {
            auto rows = controllers->pageRows();
            const QSet<int> due = ResetUploadMarks(store).controllers();
            for (auto& row : rows)
                row.resetUploadDue = due.contains(row.acuId);
            return rows;
        });
}

std::shared_ptr<qorb::common::AsyncFunction<QList<int>>> SettingsAPICoreService::getControllersWithOtherPassword()
{
    return makeCoreFunction<QList<int>>(*_taskService,
                                        [controllers = _controllers] { return controllers->withOtherPassword(); });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::startDiscovery(bool includeLocked)
{
    return makeCoreTask(*_taskService, [devices = _devices, includeLocked] { devices->startDiscovery(includeLocked); });
}

std::shared_ptr<qorb::common::AsyncFunction<QHostAddress>> SettingsAPICoreService::getNextFreeIP()
{
    return makeCoreFunction<QHostAddress>(*_taskService,
                                          [controllers = _controllers] { return controllers->nextFreeAddress(); });
}

std::shared_ptr<qorb::common::AsyncFunction<qint32>> SettingsAPICoreService::getFreeIPCount()
{
    return makeCoreFunction<qint32>(*_taskService,
                                    [controllers = _controllers] { return controllers->freeAddressCount(); });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<QString, int>>>
SettingsAPICoreService::registerControllers(QList<common::ACUDiscoveryResponse> controllers,
                                            common::CallerContext context)
{
    return makeCoreFunction<QMap<QString, int>>(*_taskService, [this, controllers, context] {
        requireSession(context);
        const auto ids = _controllers->registerControllers(controllers);
        _runs->markFirmwareUpgrades(ids);
        for (auto it = ids.begin(); it != ids.end(); ++it)
            _runs->startInitialization(it.value(), it.key());
        return ids;
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<QString, int>>>
SettingsAPICoreService::replaceAcu(int acuId, common::ACUDiscoveryResponse replacement, common::CallerContext context)
{
    return makeCoreFunction<QMap<QString, int>>(*_taskService, [this, acuId, replacement, context] {
        requireSession(context);
        const int id = _controllers->replace(acuId, replacement);
        const QMap<QString, int> ids{{replacement.serial_, id}};
        _runs->markFirmwareUpgrades(ids);
        _runs->startInitialization(id, replacement.serial_);
        return ids;
    });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsAPICoreService::resetAndUploadAcus(QList<int> acuIds, common::CallerContext context, bool force)
{
    return makeCoreTask(*_taskService, [this, acuIds, context, force] {
        const int operatorId = OperatorStore(_store).requireLive(_sessions, context)->getId();
        const auto acus = _controllers->controllers(acuIds);
        requireValidSerials(acus, QStringLiteral("Controllers without a valid serial cannot be reset."));
        if (!force) {
            for (const auto& acu : acus) {
                if (answering(*acu, [&] { return _devices->controllerStatus(acu->getSerial()); }).uncollectedEvents > 0)
                    throw APIException(UncollectedEventsCode,
                                       QStringLiteral("Several controllers have events, which have not been "
                                                      "collected yet."));
            }
        }
        for (const auto& acu : acus) {
            // An upload begun before the initialisation would have it refused as busy.
            const auto held = _resetUpload.hold ? _resetUpload.hold(acu->getId()) : nullptr;
            onDevice([&] { answering(*acu, [&] { _devices->resetController(acu->getSerial(), force); }); });
            DeviceGateway::ControllerLayout layout{acu->getSerial(), {}, acu->getId()};
            const auto doors = _controllers->doorsWithReaders(acu->getId());
            for (auto it = doors.begin(); it != doors.end(); ++it)
                layout.doors.insert(it.key(), DeviceGateway::ControllerDoor{it.value()});
            _devices->configureController(layout);
            if (_resetUpload.forget)
                _resetUpload.forget(acu->getId());
            {
                // Not initialised until it holds its configuration again, which stays due until then.
                Transaction transaction(_store->transactions());
                acu->setIsInitialized(false);
                _controllers->update({acu});
                _runs->uploadOnceInitialised(acu->getId(), acu->getSerial(), operatorId);
                transaction.commit();
            }
            _runs->startInitialization(acu->getId(), acu->getSerial());
        }
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::removeAcu(QList<int> acuIds,
                                                                           common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, acuIds, context] {
        requireSession(context);
        const QMap<int, int> undelivered = undeliveredEvents(acuIds);
        QMap<int, QString> named;
        for (auto it = undelivered.cbegin(); it != undelivered.cend(); ++it) {
            const auto acu = _controllers->controller(it.key());
            named.insert(it.key(), QStringLiteral("\"%1\" (%2)").arg(acu->getName(), acu->getSerial()));
        }
        _controllers->remove(acuIds);
        for (auto it = undelivered.cbegin(); it != undelivered.cend(); ++it)
            qCWarning(lcVexaBackend).noquote() << "The controller" << named.value(it.key())
                                               << "is deleted while it holds events not stored yet:" << it.value()
                                               << (it.value() == 1 ? "is lost." : "are lost.");
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<int, int>>>
SettingsAPICoreService::getUndeliveredEventCounts(QList<int> acuIds, common::CallerContext context)
{
    return makeCoreFunction<QMap<int, int>>(*_taskService, [this, acuIds, context] {
        requireControllersPage(context, db::AdminPrivilegeAccessLevel::ReadAccess);
        return undeliveredEvents(acuIds);
    });
}

void SettingsAPICoreService::setUndeliveredEvents(std::function<int(const QString& serial)> count)
{
    _undelivered = std::move(count);
}

QMap<int, int> SettingsAPICoreService::undeliveredEvents(const QList<int>& acuIds) const
{
    QMap<int, int> counts;
    if (!_undelivered)
        return counts;
    for (const auto& entity : _store->getManyById(db::EntityType::ACU, acuIds, common::EntityQueryMethod::Current)) {
        const QString serial = std::static_pointer_cast<db::ACU>(entity)->getSerial();
        if (const int count = serial.isEmpty() ? 0 : _undelivered(serial))
            counts.insert(entity->getId(), count);
    }
    return counts;
}

void SettingsAPICoreService::requireControllersPage(const common::CallerContext& context,
                                                    db::AdminPrivilegeAccessLevel level) const
{
    const auto name = _sessions ? _sessions(context) : std::nullopt;
    if (!name)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    const auto privileges = _cache ? _cache->getPrivileges(*name) : std::nullopt;
    if (!privileges
        || !common::requirePrivilege(*privileges, common::Privilege::fromKey(QStringLiteral("IControllersPage")),
                                     level))
        throw common::AccessDeniedException(common::AccessDeniedException::AccessDenied);
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsAPICoreService::upgradeFirmware(QList<int> acuIds, common::CallerContext context,
                                        std::shared_ptr<common::Callback<FirmwareProgress>> callback)
{
    return makeCoreTask(*_taskService, [this, acuIds, context, callback] {
        requireSession(context);
        const auto acus = _controllers->controllers(acuIds);
        requireValidSerials(acus, QStringLiteral("Controllers without a valid serial cannot be upgraded."));
        QStringList refused;
        for (const auto& acu : acus) {
            try {
                startUpgrade(acu->getId(), acu->getSerial(), callback);
            } catch (const APIException& error) {
                refused << error.getInfo();
            }
        }
        if (!refused.isEmpty())
            throw APIException(APIException::InvalidOperation, refused.join(QLatin1Char('\n')));
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::monitorAcuInitialization(int acuId)
{
    return monitor(acuId, Operation::Initialization);
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::monitorAcuFirmwareUpgrade(int acuId)
{
    return monitor(acuId, Operation::FirmwareUpgrade);
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::monitor(int acuId, Operation operation)
{
    return _taskService->createTask(
        [operations = _operations, acuId, operation](std::shared_ptr<qorb::common::AsyncTask> task) {
            const auto end = operations->waitForEnd(acuId, operation, [task] { return task->isCancelRequested(); });
            if (!end) {
                if (task->isCancelRequested())
                    return false;
                throw APIException(APIException::InvalidOperation,
                                   operation == Operation::Initialization
                                       ? QStringLiteral("No initialization was started for the controller.")
                                       : QStringLiteral("No firmware upgrade was started for the controller."));
            }
            if (end->state == DeviceGateway::OperationState::Failed)
                throw APIException(APIException::InvalidOperation, end->error);
            return true;
        });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::testCommunication()
{
    return makeCoreTask(*_taskService, [this] {
        QList<std::shared_ptr<db::Entity>> changed;
        for (const auto& acu : _controllers->allControllers()) {
            if (!acu->getIsActive() || !validSerial(acu->getSerial()))
                continue;
            const auto reply = _devices->testCommunication(acu->getSerial());
            if (reply.reachable && ipv4(reply.address) && int(ipv4(reply.address)) != acu->getLastKnownIpAddress()) {
                acu->setLastKnownIpAddress(int(ipv4(reply.address)));
                changed << acu;
            }
            _controllers->setCommunication(acu->getId(), ControllerRuns::communicationOf(reply));
        }
        _controllers->update(changed);
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::rebootAcu(int acuId, bool)
{
    return onController(acuId, nullptr, [this](const std::shared_ptr<db::ACU>& acu) {
        requireValidSerials({acu}, QStringLiteral("Controllers without a valid serial cannot be rebooted."));
        onDevice([&] { _devices->rebootAcu(acu->getSerial()); });
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
SettingsAPICoreService::getDataForEditControllerDialog(std::optional<int> acuId)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [controllers = _controllers, acuId] { return controllers->readEditor(acuId); });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
SettingsAPICoreService::getDataForControllerDatasheet(int acuId)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [store = _store, acuId] { return ControllerDatasheetReader(*store).read(acuId); });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsAPICoreService::saveDataForEditControllerDialog(int, std::shared_ptr<common::DataSet> changes,
                                                        common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        requireSession(context);
        // A new controller whose device does not answer is stored offline
        // with the save: its initialisation below fails at once and finds
        // that status stored already.
        const auto silent = [this](const db::ACU& acu) {
            return validSerial(acu.getSerial()) && !_devices->testCommunication(acu.getSerial()).reachable;
        };
        // The created controllers come back from the save as stored: none is read again.
        for (const auto& acu : _controllers->saveEditor(changes, silent)) {
            if (validSerial(acu->getSerial())) {
                _runs->markFirmwareUpgrades({{acu->getSerial(), acu->getId()}});
                _runs->startInitialization(*acu);
            }
        }
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::setServiceMode(int acuId, bool serviceMode,
                                                                                common::CallerContext context)
{
    return onController(acuId, &context, [this, serviceMode](const std::shared_ptr<db::ACU>& acu) {
        onDevice([&] { _devices->setServiceMode(acu->getSerial(), serviceMode); });
        if (const auto status = _controllers->status(acu->getId())) {
            status->setServiceModeActive(serviceMode);
            _controllers->update({status});
        }
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::deleteTamperInfo(int acuId,
                                                                                  common::CallerContext context)
{
    return onController(acuId, &context, [this](const std::shared_ptr<db::ACU>& acu) {
        onDevice([&] { _devices->deleteTamperInfo(acu->getSerial()); });
        acu->setLastTampered(QDateTime());
        QList<std::shared_ptr<db::Entity>> changed{acu};
        if (const auto status = _controllers->status(acu->getId())) {
            status->setTamperStatus(false);
            changed << status;
        }
        _controllers->update(changed);
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::activateAuxRelay(int acuId, bool auxRelay1,
                                                                                  bool auxRelay2,
                                                                                  common::CallerContext context,
                                                                                  std::optional<unsigned short>)
{
    return onController(acuId, &context, [this, auxRelay1, auxRelay2](const std::shared_ptr<db::ACU>& acu) {
        onDevice([&] { AuxRelayCommands(_devices, _store).switchRelays(*acu, auxRelay1, auxRelay2, true); });
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::deactivateAuxRelay(int acuId, bool auxRelay1,
                                                                                    bool auxRelay2,
                                                                                    common::CallerContext context,
                                                                                    std::optional<unsigned short>)
{
    return onController(acuId, &context, [this, auxRelay1, auxRelay2](const std::shared_ptr<db::ACU>& acu) {
        onDevice([&] { AuxRelayCommands(_devices, _store).switchRelays(*acu, auxRelay1, auxRelay2, false); });
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::setAcuIp(int acuId, QHostAddress address,
                                                                          QHostAddress netmask, QHostAddress gateway,
                                                                          std::optional<unsigned short> port,
                                                                          common::CallerContext context)
{
    return onController(acuId, &context, [=](const std::shared_ptr<db::ACU>& acu) {
        if (port && *port == 0)
            throw APIException(APIException::InvalidData, QStringLiteral("The UDP port must be from 1 to 65535."));
        onDevice([&] { _devices->setAcuIp(acu->getSerial(), {address, netmask, gateway, port.value_or(0)}); });
        acu->setIpAddress(int(ipv4(address)));
        acu->setLastKnownIpAddress(int(ipv4(address)));
        acu->setNetmask(int(ipv4(netmask)));
        acu->setGateway(int(ipv4(gateway)));
        if (port)
            acu->setUdpPort(*port);
        _controllers->update({acu});
    });
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> SettingsAPICoreService::isControllerSerialFree(QString serial)
{
    return makeCoreFunction<bool>(*_taskService,
                                  [controllers = _controllers, serial] { return controllers->isSerialFree(serial); });
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> SettingsAPICoreService::isControllerNameFree(QString name)
{
    return makeCoreFunction<bool>(
        *_taskService, [controllers = _controllers, name] { return controllers->isControllerNameFree(name); });
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> SettingsAPICoreService::isDoorNameFree(QString name)
{
    return makeCoreFunction<bool>(*_taskService,
                                  [controllers = _controllers, name] { return controllers->isDoorNameFree(name); });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsAPICoreService::onController(int acuId, const common::CallerContext* context,
                                     std::function<void(const std::shared_ptr<db::ACU>&)> fn)
{
    const std::optional<common::CallerContext> caller =
        context ? std::optional<common::CallerContext>(*context) : std::nullopt;
    return makeCoreTask(*_taskService, [this, acuId, caller, fn = std::move(fn)] {
        if (caller)
            requireSession(*caller);
        fn(_controllers->controller(acuId));
    });
}

void SettingsAPICoreService::startUpgrade(int acuId, const QString& serial,
                                          std::shared_ptr<common::Callback<FirmwareProgress>> callback)
{
    const auto step = _runs->startUpgrade(acuId, serial, std::move(callback));
    try {
        onDevice([&] { _devices->upgradeFirmware(serial, step); });
    } catch (const APIException& error) {
        step({serial, 0, DeviceGateway::OperationState::Failed, error.getInfo()});
        throw;
    }
}

std::shared_ptr<qorb::common::AsyncFunction<QList<unsigned short>>> SettingsAPICoreService::isServerSocketListening()
{
    return makeCoreFunction<QList<unsigned short>>(*_taskService, [devices = _devices, sockets = _listeningSockets] {
        sockets->follow();
        return devices->failedServerSockets();
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QList<QPair<unsigned int, unsigned short>>>>
SettingsAPICoreService::getListeningSockets()
{
    return makeCoreFunction<QList<QPair<unsigned int, unsigned short>>>(
        *_taskService, [sockets = _listeningSockets] { return sockets->controllerSockets(); });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
SettingsAPICoreService::getDataForManageFiltersDialog(std::optional<db::SavedFilterFilterType> filterType,
                                                      common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [store = _store, sessions = _sessions, filterType, context] {
            const auto admin = OperatorStore(store).requireLive(sessions, context);
            auto set = std::make_shared<common::DataSet>();
            set->addEntities({admin->cloneConcrete()});
            common::DataSet::EntitySet filters;
            common::DataSet::RelationSet owners;
            for (const auto& filter : SavedFilterStore(store).read(admin->getId(), filterType)) {
                filters << filter;
                owners << common::RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), filter->getId(),
                                                   admin->getId());
            }
            set->addEntities(filters);
            set->addRelations(owners);
            return set;
        });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsAPICoreService::saveDataForManageFiltersDialog(std::shared_ptr<common::DataSet> changes,
                                                       common::CallerContext context)
{
    return makeCoreTask(*_taskService, [store = _store, sessions = _sessions, changes, context] {
        SavedFilterStore(store).applyChanges(OperatorStore(store).requireLive(sessions, context)->getId(), changes);
    });
}

// -- folder settings --

std::shared_ptr<
    qorb::common::AsyncFunction<QPair<QPair<bool, QString>, QMap<db::SettingsDataKey, QPair<bool, QString>>>>>
SettingsAPICoreService::getDataForFolderSettings(common::CallerContext context)
{
    return makeCoreFunction<FolderSettingsCheck::Result>(*_taskService, [this, context] {
        requireSession(context);
        return FolderSettingsCheck::read(_store, _cache);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsAPICoreService::saveDataForFolderSettings(QMap<db::SettingsDataKey, QString> folders,
                                                  common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, folders, context] {
        requireSession(context);
        FolderSettingsCheck::save(folders, _store, _cache);
    });
}

// -- SMTP --

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::testSMTPConnection()
{
    return makeCoreTask(*_taskService, [test = _mailTest] {
        if (!test)
            throw common::APIException(common::APIException::InvalidData, QStringLiteral("No mail service."));
        test();
    });
}

// -- plate readers --

QString SettingsAPICoreService::operatorName(const common::CallerContext& context) const
{
    const auto userName = _sessions ? _sessions(context) : std::nullopt;
    if (!userName)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return *userName;
}

void SettingsAPICoreService::configurePlateReaders() const
{
    if (_plateReaders)
        _plateReaders->configure(PlateReaderStore(_store).recognizers());
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
SettingsAPICoreService::getDataForLPRWidgetBase(common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, context] {
        requireSession(context);
        return PlateReaderStore(_store).read();
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<int, common::LPRStatus>>>
SettingsAPICoreService::getAllLPRStatus(common::CallerContext context)
{
    return makeCoreFunction<QMap<int, common::LPRStatus>>(*_taskService, [this, context] {
        requireSession(context);
        // Another workstation may have changed the recognizers since.
        configurePlateReaders();
        QMap<int, common::LPRStatus> states;
        const auto sockets = _plateReaders ? _plateReaders->sockets() : QMap<int, PlateReaderGateway::Sockets>();
        for (auto it = sockets.begin(); it != sockets.end(); ++it)
            states.insert(it.key(), common::LPRStatus{it->control, it->data});
        return states;
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::reconnectAllLPRs(common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, context] {
        requireSession(context);
        if (_plateReaders)
            _plateReaders->reconnectAll(PlateReaderStore(_store).recognizers());
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::removeLPRs(QList<int> lprIds,
                                                                            common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, lprIds, context] {
        PlateReaderStore(_store, context, operatorName(context)).remove(lprIds);
        configurePlateReaders();
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
SettingsAPICoreService::getDataForAddLPRDialog(std::optional<int>, common::CallerContext context)
{
    // Every recognizer, also for one of them: the dialog checks the ports against the others.
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, context] {
        requireSession(context);
        return PlateReaderStore(_store).read();
    });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsAPICoreService::saveDataForAddLPRDialog(std::shared_ptr<common::DataSet> changes, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        PlateReaderStore(_store, context, operatorName(context)).save(changes);
        configurePlateReaders();
    });
}

// -- device tools --

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::setDevicePassword(QByteArray password,
                                                                                   common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, password, context] {
        requireSession(context);
        _deviceCommands->setPassword(password);
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::syncDevicesTime()
{
    return makeCoreTask(*_taskService, [commands = _deviceCommands] { commands->syncTime(); });
}

// -- operators --

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
SettingsAPICoreService::getDataForOperatorsPage(common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, context] {
        requireSession(context);
        return OperatorAdministration(_store).read();
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
SettingsAPICoreService::getDataForEditOperatorDialog(std::optional<int> operatorId, common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, operatorId, context] {
        requireSession(context);
        return OperatorAdministration(_store).readForEditor(operatorId);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsAPICoreService::saveDataForEditOperatorDialog(std::shared_ptr<common::DataSet> changes,
                                                      common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        OperatorAdministration(_store).save(OperatorStore(_store).requireLive(_sessions, context)->getUsername(),
                                            changes);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
SettingsAPICoreService::getDataForManageOperatorGroupsDialog(common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, context] {
        requireSession(context);
        return OperatorGroupAdministration(_store).read();
    });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsAPICoreService::saveDataForManageOperatorGroupsDialog(std::shared_ptr<common::DataSet> changes,
                                                              common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        OperatorGroupAdministration(_store).save(OperatorStore(_store).requireLive(_sessions, context)->getUsername(),
                                                 changes);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
SettingsAPICoreService::getDataForBruteforceBannedOperatorsDialog(common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, context] {
        requireSession(context);
        return OperatorBans(_store).banned();
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::forgiveBannedOperators(QList<int> operatorIds,
                                                                                        common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, operatorIds, context] {
        requireSession(context);
        for (const QString& name : OperatorBans(_store).forgive(operatorIds)) {
            if (_failedLoginsReset)
                _failedLoginsReset(name);
        }
    });
}

// -- operators: spreadsheets and the departments they administer --

namespace {

OperatorSheetImport::Importer importerOf(const common::AuthorizationChecker::SessionLookup& sessions,
                                         const std::shared_ptr<StoreEntityService>& store,
                                         const common::CallerContext& context)
{
    const auto admin = OperatorStore(store).requireLive(sessions, context);
    return {admin, OperatorStore(store).privilegesOf(*admin)};
}

} // namespace

std::shared_ptr<qorb::common::AsyncFunction<common::ImportError>>
SettingsAPICoreService::canImportOperators(QByteArray content, common::ExportFormats formats,
                                           common::CallerContext context)
{
    return makeCoreFunction<common::ImportError>(
        *_taskService, [store = _store, sessions = _sessions, content, formats, context] {
            return OperatorSheetImport::check(*store, importerOf(sessions, store, context), formats, content);
        });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsAPICoreService::importOperators(QByteArray content,
                                                                                 common::ExportFormats formats,
                                                                                 common::CallerContext context)
{
    return makeCoreTask(*_taskService, [store = _store, sessions = _sessions, content, formats, context] {
        OperatorSheetImport::apply(*store, importerOf(sessions, store, context), formats, content);
    });
}

// The program's own theme whatever the caller sends: the workbook's look and
// its properties are not the caller's to choose.
std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
SettingsAPICoreService::exportOperators(QList<int> operatorIds, common::ExportFormats formats,
                                        common::CallerContext context, common::XlsxExportTheme, bool)
{
    return makeCoreFunction<common::FileResult>(
        *_taskService, [store = _store, sessions = _sessions, operatorIds, formats, context] {
            OperatorStore(store).requireLive(sessions, context);
            common::FileResult file;
            file.name_ = QStringLiteral("operators.xlsx");
            file.language_ = UserSheetColumns::exportLanguage(formats);
            file.data_ = OperatorSheetExport::write(*store, operatorIds, formats);
            return file;
        });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
SettingsAPICoreService::getDataForOperatorWorktimeTab(common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [store = _store, sessions = _sessions, context] {
            return OperatorWorktimeAdministration::read(*store, OperatorStore(store).requireLive(sessions, context));
        });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsAPICoreService::saveDataForOperatorWorktimeTab(std::shared_ptr<common::DataSet> changes,
                                                       common::CallerContext context)
{
    return makeCoreTask(*_taskService, [store = _store, sessions = _sessions, changes, context] {
        const auto saver = importerOf(sessions, store, context);
        OperatorWorktimeAdministration::save(*store, saver.admin, saver.privileges, changes);
    });
}

} // namespace sarvik::backend
