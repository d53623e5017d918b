#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>

#include <memory>
#include <mutex>
#include <typeindex>
#include <vector>

class QPluginLoader;

namespace sarvik::common {
class PluginBase;
}

namespace sarvik::client::core {

class IClientHookRegistry;

// The register of the plug-ins running in the program: it lists them,
// collects their translation files, runs the service plug-ins' tests and
// unloads them in order (hooks, injectors and privileges first, then the
// library). No plug-in library ships with the program; plug-ins built into
// it register with registerPlugin.
class PORVANE_CLIENT_CORE_EXPORT ClientPluginLoader : public QObject, public IClientCoreService
{
public:
    // Unloading a client plug-in withdraws its hooks from hookRegistry.
    explicit ClientPluginLoader(std::shared_ptr<IClientHookRegistry> hookRegistry);
    ~ClientPluginLoader() override;

    // Loads no library: none ships with the program.
    void loadAllPlugins();
    // Adds a plug-in that lives in the program itself; the caller keeps
    // owning it. foreignInjectorTypes are the interfaces under which it
    // registered its own injector, withdrawn when it is unloaded.
    void registerPlugin(QObject* plugin, QList<std::type_index> foreignInjectorTypes = {});

    QLocale getCurrentLocale() const;
    void setCurrentLocale(const QLocale& locale);

    std::vector<sarvik::common::PluginBase*> getLoadedPlugins();
    // The plug-ins' translation files for the current locale.
    QList<QString> getTranslators();
    void testPlugins();
    void unloadAllPlugins();
    // Unloads every plug-in; nothing is loaded again.
    void reloadAllPlugins();

private:
    struct Entry
    {
        // Null for a plug-in built into the program.
        QPluginLoader* library = nullptr;
        QPointer<QObject> plugin;
        QList<std::type_index> foreignInjectorTypes;

        bool isLoaded() const;
        QObject* instance() const;
    };

    void unload(Entry& entry);

    std::shared_ptr<IClientHookRegistry> hookRegistry;
    QLocale currentLocale;
    mutable std::recursive_mutex pluginsLock;
    std::vector<Entry> loadedPlugins;
};

} // namespace sarvik::client::core
