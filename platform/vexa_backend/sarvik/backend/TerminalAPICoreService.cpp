#include "sarvik/backend/TerminalAPICoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/SettingsValueStore.h"

namespace sarvik::backend {

using Sockets = QList<QPair<unsigned int, unsigned short>>;

TerminalAPICoreService::TerminalAPICoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<StoreEntityService> store,
                                               std::shared_ptr<common::EntityCacheService> cache)
    : TerminalAPIServiceBase(std::move(taskService)), _store(std::move(store)), _cache(std::move(cache))
{
}

TerminalAPICoreService::~TerminalAPICoreService() = default;

std::shared_ptr<qorb::common::AsyncFunction<Sockets>> TerminalAPICoreService::getListeningSockets()
{
    return makeCoreFunction<Sockets>(*_taskService, [store = _store, cache = _cache, addresses = _addresses] {
        const auto key = db::SettingsDataKey::TerminalServerUdpPort;
        const auto port = static_cast<unsigned short>(SettingsValueStore(store, cache).read({key}).value(key).toUInt());
        Sockets sockets;
        for (const quint32 address : addresses ? addresses() : QList<quint32>{0})
            sockets.append({address, port});
        return sockets;
    });
}

void TerminalAPICoreService::settingChanged(db::SettingsDataKey key)
{
    if (key == db::SettingsDataKey::TerminalServerUdpPort)
        emit getMeta()->listeningSocketsChanged();
}

void TerminalAPICoreService::passwordConfirmed(int terminalId)
{
    emit getMeta()->passwordSet(terminalId);
}

void TerminalAPICoreService::timeConfirmed(int terminalId)
{
    emit getMeta()->dateTimeSet(terminalId);
}

} // namespace sarvik::backend
