#include "injection/ClientCoreModule.h"
#include "injection/InjectorHelper.h"
#include "session/ClientPluginLoader.h"
#include "session/IClientHookRegistry.h"
#include "session/IClientPlugin.h"
#include "session/IFileDialogHandler.h"
#include "session/IStylesheetLoader.h"

#include "sarvik/common/ForeignInjectorRegistry.h"
#include "sarvik/common/IServicePlugin.h"
#include "sarvik/common/PluginBase.h"
#include "sarvik/common/ui/IUIComponentBase.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/internal/NullLockFactory.h"

#include <QtTest>

using sarvik::client::InjectorHelper;
using sarvik::client::core::ClientPluginLoader;
using sarvik::client::core::IClientHookRegistry;
using sarvik::common::SpecialPrivilege;

namespace {

// What every test plug-in tells about itself.
class TestPluginBase : public sarvik::common::PluginBase
{
    Q_OBJECT

public:
    explicit TestPluginBase(QString name, QString huTranslation = {})
        : name(std::move(name)), huTranslation(std::move(huTranslation))
    {
    }
    QString getName() const override { return name; }
    QString getVersion() const override { return "1.0"; }
    QString getBuild() const override { return "7"; }
    QString getTranslationFile(const QLocale& locale) const override
    {
        return locale.language() == QLocale::Hungarian ? huTranslation : QString();
    }
    QList<SpecialPrivilege> getSpecialPrivileges() const override { return privileges; }

    QString name;
    QString huTranslation;
    QList<SpecialPrivilege> privileges;
    int unloads = 0;
};

class ClientPlugin : public TestPluginBase, public sarvik::client::IClientPlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::IClientPlugin)

public:
    using TestPluginBase::TestPluginBase;
    void unload() override { ++unloads; }
};

class ServicePlugin : public TestPluginBase, public sarvik::common::IServicePlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::common::IServicePlugin)

public:
    using TestPluginBase::TestPluginBase;
    void unload() override { ++unloads; }
    void test() override { ++tests; }
    int tests = 0;
};

struct PluginService
{
};

std::shared_ptr<IClientHookRegistry> hookRegistry()
{
    return InjectorHelper::getInstance()->get<IClientHookRegistry>();
}

std::shared_ptr<sauce::Injector> emptyInjector()
{
    return sauce::InjectorBuilder().build(std::make_unique<sauce::internal::NullLockFactory>());
}

} // namespace

class ClientPluginLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InjectorHelper::getInstance([] {
            sauce::InjectorBuilder builder;
            builder.apply(sarvik::client::core::ClientCoreModule);
            return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
        });
    }
    void cleanupTestCase() { InjectorHelper::resetInstance(); }

    void coreServicesLiveForTheProcess()
    {
        InjectorHelper* injector = InjectorHelper::getInstance();
        const auto styles = injector->get<sarvik::client::core::IStylesheetLoader>();
        QCOMPARE(injector->get<sarvik::client::core::IStylesheetLoader>(), styles);
        QVERIFY(styles->getServiceType() == typeid(sarvik::client::core::IStylesheetLoader));
        QCOMPARE(injector->get<ClientPluginLoader>(), injector->get<ClientPluginLoader>());
        QCOMPARE(injector->get<IClientHookRegistry>(), injector->get<IClientHookRegistry>());
        QVERIFY(injector->get<sarvik::client::core::IFileDialogHandler>()->getServiceType() == typeid(void));
    }

    void emptyRegisterDoesNothing()
    {
        ClientPluginLoader loader(hookRegistry());
        loader.loadAllPlugins();
        loader.setCurrentLocale(QLocale(QLocale::Polish));
        QCOMPARE(loader.getCurrentLocale(), QLocale(QLocale::Polish));
        QVERIFY(loader.getLoadedPlugins().empty());
        QVERIFY(loader.getTranslators().isEmpty());
        loader.testPlugins();
        loader.reloadAllPlugins();
        QVERIFY(loader.getLoadedPlugins().empty());
    }

    void registeredPluginsAreListedTranslatedAndTested()
    {
        ClientPlugin client("client", "client_hu.qm");
        ServicePlugin service("service");
        ClientPluginLoader loader(hookRegistry());
        loader.registerPlugin(&client);
        loader.registerPlugin(&service);
        QCOMPARE(loader.getLoadedPlugins(), (std::vector<sarvik::common::PluginBase*>{&client, &service}));
        QVERIFY(loader.getTranslators().isEmpty());
        loader.setCurrentLocale(QLocale(QLocale::Hungarian));
        QCOMPARE(QStringList(loader.getTranslators()), QStringList({"client_hu.qm"}));
        loader.testPlugins();
        QCOMPARE(service.tests, 1);
    }

    // After the unload nothing of a plug-in stays reachable: none of its
    // hooks runs, its privileges and injectors are gone.
    void unloadWithdrawsEverythingOfAPlugin()
    {
        const auto hooks = InjectorHelper::getInstance()->get<IClientHookRegistry>();
        ClientPlugin client("client");
        client.privileges << SpecialPrivilege("PluginPrivilege");
        QVERIFY(SpecialPrivilege::registerSpecialPrivilege(client.privileges[0], "A plug-in's privilege"));
        QStringList runs;
        hooks->addAfterLoginHook(&client, [&](auto*) { runs << "after log-in"; });
        hooks->addManualHook(&client, [&](QWidget*) { runs << "manual"; });
        hooks->addPostInitLifecycleHook<QObject>(&client, [&](QObject*) { runs << "lifecycle"; });
        ServicePlugin service("service");
        sarvik::common::ForeignInjectorRegistry::registerForeignInjector(typeid(PluginService), emptyInjector());

        ClientPluginLoader loader(hookRegistry());
        loader.registerPlugin(&client);
        loader.registerPlugin(&service, {typeid(PluginService)});
        loader.unloadAllPlugins();

        QCOMPARE(client.unloads, 1);
        QCOMPARE(service.unloads, 1);
        QVERIFY(loader.getLoadedPlugins().empty());
        hooks->runAfterLoginHooks(nullptr);
        hooks->runManualHooks(nullptr);
        hooks->runPostInitLifecycleHook(typeid(QObject), nullptr);
        QVERIFY2(runs.isEmpty(), qPrintable(runs.join(", ")));
        QVERIFY(!SpecialPrivilege::getAllSpecialPrivileges().contains(client.privileges[0]));
        QVERIFY(!sarvik::common::ForeignInjectorRegistry::getForeignInjector(typeid(PluginService), false));
    }

    void destroyedPluginIsNeitherListedNorUnloaded()
    {
        auto service = std::make_unique<ServicePlugin>("service");
        ClientPluginLoader loader(hookRegistry());
        loader.registerPlugin(service.get());
        service.reset();
        QVERIFY(loader.getLoadedPlugins().empty());
        loader.testPlugins();
        loader.unloadAllPlugins();
    }
};

QTEST_GUILESS_MAIN(ClientPluginLoaderTest)
#include "tst_ClientPluginLoader.moc"
