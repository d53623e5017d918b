#include "session/ClientPluginLoader.h"

#include "CoreLogging.h"
#include "session/IClientHookRegistry.h"
#include "session/IClientPlugin.h"

#include "sarvik/common/ForeignInjectorRegistry.h"
#include "sarvik/common/IServicePlugin.h"
#include "sarvik/common/PluginBase.h"

#include <QDebug>
#include <QPluginLoader>

namespace sarvik::client::core {

using Lock = std::lock_guard<std::recursive_mutex>;

bool ClientPluginLoader::Entry::isLoaded() const
{
    return library ? library->isLoaded() : !plugin.isNull();
}

QObject* ClientPluginLoader::Entry::instance() const
{
    return library ? library->instance() : plugin.data();
}

ClientPluginLoader::ClientPluginLoader(std::shared_ptr<IClientHookRegistry> hookRegistry)
    : hookRegistry(std::move(hookRegistry))
{
}

// Forgets the register without unloading anything.
ClientPluginLoader::~ClientPluginLoader()
{
    for (Entry& entry : loadedPlugins) {
        if (entry.library)
            entry.library->deleteLater();
    }
}

void ClientPluginLoader::loadAllPlugins() {}

void ClientPluginLoader::registerPlugin(QObject* plugin, QList<std::type_index> foreignInjectorTypes)
{
    Q_ASSERT(plugin);
    const Lock lock(pluginsLock);
    loadedPlugins.push_back({nullptr, plugin, std::move(foreignInjectorTypes)});
}

QLocale ClientPluginLoader::getCurrentLocale() const
{
    const Lock lock(pluginsLock);
    return currentLocale;
}

void ClientPluginLoader::setCurrentLocale(const QLocale& locale)
{
    const Lock lock(pluginsLock);
    currentLocale = locale;
}

std::vector<sarvik::common::PluginBase*> ClientPluginLoader::getLoadedPlugins()
{
    const Lock lock(pluginsLock);
    std::vector<sarvik::common::PluginBase*> plugins;
    for (const Entry& entry : loadedPlugins) {
        if (!entry.isLoaded())
            continue;
        if (auto* plugin = qobject_cast<sarvik::common::PluginBase*>(entry.instance()))
            plugins.push_back(plugin);
    }
    return plugins;
}

QList<QString> ClientPluginLoader::getTranslators()
{
    const Lock lock(pluginsLock);
    QList<QString> files;
    for (const sarvik::common::PluginBase* plugin : getLoadedPlugins()) {
        const QString file = plugin->getTranslationFile(currentLocale);
        if (!file.isEmpty())
            files.append(file);
    }
    return files;
}

void ClientPluginLoader::testPlugins()
{
    const Lock lock(pluginsLock);
    for (const Entry& entry : loadedPlugins) {
        if (!entry.isLoaded())
            continue;
        if (auto* plugin = qobject_cast<sarvik::common::IServicePlugin*>(entry.instance()))
            plugin->test();
    }
}

void ClientPluginLoader::unloadAllPlugins()
{
    const Lock lock(pluginsLock);
    for (Entry& entry : loadedPlugins)
        unload(entry);
    loadedPlugins.clear();
}

void ClientPluginLoader::reloadAllPlugins()
{
    const Lock lock(pluginsLock);
    unloadAllPlugins();
}

void ClientPluginLoader::unload(Entry& entry)
{
    if (entry.isLoaded()) {
        QObject* root = entry.instance();
        if (auto* plugin = qobject_cast<sarvik::common::PluginBase*>(root)) {
            if (auto* client = qobject_cast<sarvik::client::IClientPlugin*>(root)) {
                client->unload();
                hookRegistry->removeHooksForPlugin(client);
            }
            if (auto* service = qobject_cast<sarvik::common::IServicePlugin*>(root)) {
                service->unload();
                for (const std::type_index& type : qAsConst(entry.foreignInjectorTypes))
                    sarvik::common::ForeignInjectorRegistry::unregisterForeignInjector(type);
                entry.foreignInjectorTypes.clear();
            }
            for (const sarvik::common::SpecialPrivilege& privilege : plugin->getSpecialPrivileges())
                sarvik::common::SpecialPrivilege::unregisterSpecialPrivilege(privilege);
            qCDebug(lcPorvaneCore) << "ClientPluginLoader: Unloaded " << plugin->getName() << plugin->getVersion()
                                   << "- Build:" << plugin->getBuild();
        }
        if (entry.library)
            entry.library->unload();
    }
    if (entry.library)
        entry.library->deleteLater();
}

} // namespace sarvik::client::core
