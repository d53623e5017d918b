#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/backend/SettingsAPIServiceBase.h"
#include "sarvik/backend/store/BackendClock.h"
#include "sarvik/backend/upload/UploadQueue.h"
#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include "qorb/common/DelegateConnection.h"

#include <memory>

namespace sarvik::common {
class EntityCacheService;
}

namespace sarvik::db {
class ACU;
}

namespace sarvik::backend {

class ControllerOperationLog;
class ControllerRuns;
class DeviceWriter;
class ListeningSockets;
class DeviceCommands;
class PlateReaderGateway;
class ControllerStore;
class StoreEntityService;

// The settings pages' services: the state of the server's device sockets,
// with serverSocketErrorChanged after each change; the filter-management
// dialog's saved filters, for callers with a live session; and the
// controllers over the store and the device gateway (see ControllerStore
// for what is stored and refused). Gateway failures come back as
// APIException: an unreachable controller as ResourceNotAvailable, a refused
// command as InvalidOperation, uncollected events as code 1.
class SettingsAPICoreService : public SettingsAPIServiceBase
{
public:
    SettingsAPICoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<DeviceGateway> devices, std::shared_ptr<StoreEntityService> store,
                           std::shared_ptr<common::EntityCacheService> cache, BackendClock clock,
                           common::AuthorizationChecker::SessionLookup sessions, std::shared_ptr<DeviceWriter> writer);
    ~SettingsAPICoreService() override;

    // A reset controller holds nothing: forget drops what it was known to
    // hold, and upload sends it everything once it is initialised again,
    // in the name of the operator who reset it (UploadQueue::uploadWaiting),
    // which its initialisation's end waits for; follow hands the queue what
    // hears each controller's upload end. The upload stays due in the store
    // until it reached the controller (see ResetUploads). hold keeps other
    // uploads from beginning until the returned hold is dropped, once its
    // initialisation has started.
    struct ResetUpload
    {
        std::function<void(int acuId)> forget;
        std::function<bool(int acuId, int operatorId, const UploadQueue::Accepted& accepted)> upload;
        std::function<void(UploadQueue::ControllerEnded told)> follow;
        std::function<std::shared_ptr<void>(int acuId)> hold;
    };
    void setResetUpload(ResetUpload hooks);
    // How many of a controller's events, by serial, are not stored yet
    // (DeviceEventIntake::undelivered): a deleted controller loses them.
    void setUndeliveredEvents(std::function<int(const QString& serial)> count);
    // Every active controller with a valid serial that is stored not
    // initialised is initialised, as a registered one is.
    void initializeControllers();
    // The uploads resets left due on the database the devices now talk to are made.
    void resumeResetUploads();
    // The devices stop talking to that database: its due uploads are let go
    // for the next start or another workstation to make.
    void releaseResetUploads();

    // Every controller with its status record, and every attendance terminal.
    // Without the devices' password digests: the verdict comes on its own.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> getDataForControllersPage() override;
    std::shared_ptr<qorb::common::AsyncFunction<QList<db::ControllerQuery::getProjectionForControllersPageRow>>>
    getControllersPageRows() override;
    std::shared_ptr<qorb::common::AsyncFunction<QList<int>>> getControllersWithOtherPassword() override;
    // Answers arrive as acuDiscovered, the progress as discoveryPercentChanged (0 to 1, 1 at the end).
    std::shared_ptr<qorb::common::AsyncTask> startDiscovery(bool includeLocked) override;
    // The pool of settings keys 3 (first) to 4 (last) less the stored controllers' addresses;
    // a null address when none is free.
    std::shared_ptr<qorb::common::AsyncFunction<QHostAddress>> getNextFreeIP() override;
    std::shared_ptr<qorb::common::AsyncFunction<qint32>> getFreeIPCount() override;
    // Stores the controllers, then starts their initialisation; serial -> id.
    std::shared_ptr<qorb::common::AsyncFunction<QMap<QString, int>>>
    registerControllers(QList<common::ACUDiscoveryResponse> controllers, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<QMap<QString, int>>>
    replaceAcu(int acuId, common::ACUDiscoveryResponse replacement, common::CallerContext context) override;
    // Refuses controllers without a valid serial, and with code 1 (before any
    // reset) while one holds uncollected events unless forced; then resets
    // each, uploads its doors, stores it not initialised with its upload due
    // and starts its initialisation.
    std::shared_ptr<qorb::common::AsyncTask> resetAndUploadAcus(QList<int> acuIds, common::CallerContext context,
                                                                bool force) override;
    std::shared_ptr<qorb::common::AsyncTask> removeAcu(QList<int> acuIds, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<QMap<int, int>>>
    getUndeliveredEventCounts(QList<int> acuIds, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> upgradeFirmware(
        QList<int> acuIds, common::CallerContext context,
        std::shared_ptr<common::Callback<QMap<int, QPair<common::FirmwareUpdateStatus, int>>>> callback) override;
    // End with the controller's last initialisation or upgrade, failing with
    // it; fail at once when none was started.
    std::shared_ptr<qorb::common::AsyncTask> monitorAcuInitialization(int acuId) override;
    std::shared_ptr<qorb::common::AsyncTask> monitorAcuFirmwareUpgrade(int acuId) override;
    // Pings every active controller and stores its communication status and
    // the address it answered from.
    std::shared_ptr<qorb::common::AsyncTask> testCommunication() override;
    std::shared_ptr<qorb::common::AsyncTask> rebootAcu(int acuId, bool flag) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForEditControllerDialog(std::optional<int> acuId) override;
    // ControllerDatasheetReader's set; empty for an id never stored.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForControllerDatasheet(int acuId) override;
    // A new controller with a valid serial starts its initialisation.
    std::shared_ptr<qorb::common::AsyncTask> saveDataForEditControllerDialog(int acuId,
                                                                             std::shared_ptr<common::DataSet> changes,
                                                                             common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> setServiceMode(int acuId, bool serviceMode,
                                                            common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> deleteTamperInfo(int acuId, common::CallerContext context) override;
    // Switches the chosen AUX relays (AuxRelayCommands); the last argument is not used.
    std::shared_ptr<qorb::common::AsyncTask> activateAuxRelay(int acuId, bool auxRelay1, bool auxRelay2,
                                                              common::CallerContext context,
                                                              std::optional<unsigned short> value) override;
    std::shared_ptr<qorb::common::AsyncTask> deactivateAuxRelay(int acuId, bool auxRelay1, bool auxRelay2,
                                                                common::CallerContext context,
                                                                std::optional<unsigned short> value) override;
    std::shared_ptr<qorb::common::AsyncTask> setAcuIp(int acuId, QHostAddress address, QHostAddress netmask,
                                                      QHostAddress gateway, std::optional<unsigned short> port,
                                                      common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<bool>> isControllerSerialFree(QString serial) override;
    std::shared_ptr<qorb::common::AsyncFunction<bool>> isControllerNameFree(QString name) override;
    std::shared_ptr<qorb::common::AsyncFunction<bool>> isDoorNameFree(QString name) override;

    // The ports of the sockets that do not listen; empty while all listen.
    std::shared_ptr<qorb::common::AsyncFunction<QList<unsigned short>>> isServerSocketListening() override;
    // -- system settings: the controller sockets, on saved settings 25 and 64 (ListeningSockets) --
    std::shared_ptr<qorb::common::AsyncFunction<QList<QPair<unsigned int, unsigned short>>>>
    getListeningSockets() override;

    // The caller's own saved filters (of the type, when given), each linked
    // to the caller's Administrator record, which the set holds as well.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForManageFiltersDialog(std::optional<db::SavedFilterFilterType> filterType,
                                  common::CallerContext context) override;
    // The saved filters created, renamed, changed and deleted in the set,
    // under SavedFilterStore::applyChanges's rules.
    std::shared_ptr<qorb::common::AsyncTask> saveDataForManageFiltersDialog(std::shared_ptr<common::DataSet> changes,
                                                                            common::CallerContext context) override;

    // -- folder settings --
    // The upload folder (key 300), and the automated report folder (key 301)
    // when set, with whether each can be written (FolderSettingsCheck).
    std::shared_ptr<
        qorb::common::AsyncFunction<QPair<QPair<bool, QString>, QMap<db::SettingsDataKey, QPair<bool, QString>>>>>
    getDataForFolderSettings(common::CallerContext context) override;
    // The upload and automated report folders, under FolderSettingsCheck::save's rules.
    std::shared_ptr<qorb::common::AsyncTask> saveDataForFolderSettings(QMap<db::SettingsDataKey, QString> folders,
                                                                       common::CallerContext context) override;

    // -- SMTP: the mail settings' test, as the e-mail service runs it --
    void setMailTest(std::function<void()> test) { _mailTest = std::move(test); }
    std::shared_ptr<qorb::common::AsyncTask> testSMTPConnection() override;

    // -- plate readers: the recognizers over PlateReaderStore, their sockets over the gateway --
    void setPlateReaders(std::shared_ptr<PlateReaderGateway> plateReaders) { _plateReaders = std::move(plateReaders); }
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForLPRWidgetBase(common::CallerContext context) override;
    // The sockets of the recognizers the store has now, by id.
    std::shared_ptr<qorb::common::AsyncFunction<QMap<int, common::LPRStatus>>>
    getAllLPRStatus(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> reconnectAllLPRs(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> removeLPRs(QList<int> lprIds, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForAddLPRDialog(std::optional<int> lprId, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForAddLPRDialog(std::shared_ptr<common::DataSet> changes,
                                                                     common::CallerContext context) override;

    // -- device tools: password and clock of every active, initialised device (DeviceCommands) --
    void setDeviceCommands(std::shared_ptr<DeviceCommands> commands) { _deviceCommands = std::move(commands); }
    std::shared_ptr<qorb::common::AsyncTask> setDevicePassword(QByteArray password,
                                                               common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> syncDevicesTime() override;

    // -- operators: the list, the editor, the groups and the bans --
    // Lifting a ban also forgets the operator's failed log-ins.
    void setFailedLoginsReset(std::function<void(const QString& userName)> reset)
    {
        _failedLoginsReset = std::move(reset);
    }
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForOperatorsPage(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForEditOperatorDialog(std::optional<int> operatorId, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForEditOperatorDialog(std::shared_ptr<common::DataSet> changes,
                                                                           common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForManageOperatorGroupsDialog(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask>
    saveDataForManageOperatorGroupsDialog(std::shared_ptr<common::DataSet> changes,
                                          common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForBruteforceBannedOperatorsDialog(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> forgiveBannedOperators(QList<int> operatorIds,
                                                                    common::CallerContext context) override;
    // -- operators: spreadsheets and the departments they administer --
    std::shared_ptr<qorb::common::AsyncFunction<common::ImportError>>
    canImportOperators(QByteArray content, common::ExportFormats formats, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> importOperators(QByteArray content, common::ExportFormats formats,
                                                             common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
    exportOperators(QList<int> operatorIds, common::ExportFormats formats, common::CallerContext context,
                    common::XlsxExportTheme theme, bool flag) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForOperatorWorktimeTab(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForOperatorWorktimeTab(std::shared_ptr<common::DataSet> changes,
                                                                            common::CallerContext context) override;

private:
    using Operation = DeviceGateway::Operation;
    using Progress = DeviceGateway::OperationProgress;

    void requireSession(const common::CallerContext& context) const;
    // The gateway's refusals as the callers' APIExceptions.
    template <typename Fn>
    static auto onDevice(Fn&& fn) -> decltype(fn());
    void startUpgrade(int acuId, const QString& serial,
                      std::shared_ptr<common::Callback<QMap<int, QPair<common::FirmwareUpdateStatus, int>>>> callback);
    std::shared_ptr<qorb::common::AsyncTask> monitor(int acuId, Operation operation);
    std::shared_ptr<qorb::common::AsyncTask> onController(int acuId, const common::CallerContext* context,
                                                          std::function<void(const std::shared_ptr<db::ACU>&)> fn);

    std::shared_ptr<DeviceGateway> _devices;
    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<common::EntityCacheService> _cache;
    BackendClock _clock;
    common::AuthorizationChecker::SessionLookup _sessions;
    std::shared_ptr<ControllerStore> _controllers;
    std::shared_ptr<ControllerOperationLog> _operations;
    std::shared_ptr<ControllerRuns> _runs;
    ResetUpload _resetUpload;
    std::function<int(const QString& serial)> _undelivered;
    // By controller id, those that hold events not stored yet; unknown ids are passed over.
    QMap<int, int> undeliveredEvents(const QList<int>& acuIds) const;
    // The facade checked the caller's rule; the backend checks it again for what it serves.
    void requireControllersPage(const common::CallerContext& context, db::AdminPrivilegeAccessLevel level) const;
    std::shared_ptr<PlateReaderGateway> _plateReaders;
    // The recognizers as stored now, told to the gateway.
    void configurePlateReaders() const;
    QString operatorName(const common::CallerContext& context) const;
    qorb::common::DelegateConnection _socketsChanged;
    qorb::common::DelegateConnection _discovered;
    qorb::common::DelegateConnection _discoveryPercent;
    // SMTP
    std::function<void()> _mailTest;
    // -- system settings: the controller sockets --
    std::shared_ptr<ListeningSockets> _listeningSockets;
    std::shared_ptr<DeviceCommands> _deviceCommands;
    // -- operators --
    std::function<void(const QString& userName)> _failedLoginsReset;
};

} // namespace sarvik::backend
