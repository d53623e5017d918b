/*
 * Checks that the hook registry keeps one hook per plug-in and kind, refuses empty hooks and drops
 * a plug-in's hooks on request. The registry has separate add and run methods for each kind, so
 * HookKind wraps such a pair behind one signature and kinds() lists the pairs as data rows. Tests
 * of a rule shared by all listed kinds take their rows from there: they add hooks that note their
 * name or count, run the kind, and compare what was noted. The remaining tests call the registry
 * directly, for removal during a run, component types, value lists and the service interface.
 */
#include "session/HookRegistry.h"
#include "session/IClientPlugin.h"

#include "sarvik/common/ui/IAboutPage.h"
#include "sarvik/common/ui/IDashboardPage.h"

#include <QtTest>

using sarvik::client::IClientPlugin;
using sarvik::client::core::HookRegistry;
using sarvik::common::IAboutPage;
using sarvik::common::IDashboardPage;

namespace {

// Does nothing by itself: the tests need just its address, by which the registry tells plug-ins
// apart.
struct Plugin : IClientPlugin
{
    void unload() override {}
};

// One kind of hook: how a plug-in adds it (with a body to call) and how the
// program runs that kind.
struct HookKind
{
    // The body takes no argument, so one test can serve kinds whose hooks receive different types.
    // An empty body must reach the registry as an empty hook.
    std::function<void(HookRegistry&, IClientPlugin*, std::function<void()>)> add;
    std::function<void(HookRegistry&)> run;
};

// Argument is the type that the hooks receive a pointer to, and has to be named by the caller; the
// two member pointers are deduced.
template <typename Argument, typename Add, typename Run>
HookKind kind(Add add, Run run)
{
    // An empty body is passed on as an empty function. Wrapped in a lambda it would look like a
    // real hook to the registry and throw when called.
    return {[add](HookRegistry& registry, IClientPlugin* plugin, std::function<void()> body) {
                (registry.*add)(plugin, body ? [body](Argument*) { body(); } : std::function<void(Argument*)>());
            },
            [run](HookRegistry& registry) { (registry.*run)(nullptr); }};
}

// Lifecycle hooks are added through a template on the component and run by its type_info, so they
// do not fit the plain member pointers that kind() takes.
template <typename Component>
HookKind lifecycleKind(bool pre)
{
    return {[pre](HookRegistry& registry, IClientPlugin* plugin, std::function<void()> body) {
                // Stays empty if there is no body, for the same reason as in kind().
                std::function<void(Component*)> hook;
                if (body)
                    hook = [body](Component*) { body(); };
                if (pre)
                    registry.addPreInitLifecycleHook<Component>(plugin, hook);
                else
                    registry.addPostInitLifecycleHook<Component>(plugin, hook);
            },
            [pre](HookRegistry& registry) {
                // Must choose by the same flag as the adding side, or the hooks just added would
                // not be run.
                if (pre)
                    registry.runPreInitLifecycleHook(typeid(Component), nullptr);
                else
                    registry.runPostInitLifecycleHook(typeid(Component), nullptr);
            }};
}

} // namespace

// Needed for the HookKind column in kinds(). The type is visible here although it sits in the
// unnamed namespace above.
Q_DECLARE_METATYPE(HookKind)

class HookRegistryTest : public QObject
{
    Q_OBJECT

private:
    // QtTest looks for a data function named after each test, so the three _data slots all forward
    // to this one.
    static void kinds()
    {
        QTest::addColumn<HookKind>("kind");
        using R = HookRegistry;
        QTest::newRow("after log-in") << kind<sarvik::client::core::IMainWindow>(&R::addAfterLoginHook,
                                                                                 &R::runAfterLoginHooks);
        QTest::newRow("login dialog") << kind<sarvik::client::core::ILoginDialog>(&R::addPostInitLoginDialogHook,
                                                                                  &R::runPostInitLoginDialogHook);
        QTest::newRow("assignments") << kind<sarvik::client::AssignmentManager>(&R::addAssignmentsHook,
                                                                                &R::runAssignmentHooks);
        QTest::newRow("manual") << kind<QWidget>(&R::addManualHook, &R::runManualHooks);
        QTest::newRow("report providers")
            << kind<sarvik::common::IReportDialog>(&R::addReportProviderHook, &R::runReportProviderHooks);
        QTest::newRow("before init") << lifecycleKind<IAboutPage>(true);
        QTest::newRow("after init") << lifecycleKind<IAboutPage>(false);
    }

private slots:
    void firstHookOfAPluginStays_data() { kinds(); }
    void firstHookOfAPluginStays()
    {
        QFETCH(HookKind, kind);
        HookRegistry registry;
        Plugin first, second;
        QStringList runs;
        kind.add(registry, &first, [&] { runs << "first-a"; });
        // A second hook of the same kind from the same plug-in is dropped and does not replace the
        // first, so "first-b" must not appear.
        kind.add(registry, &first, [&] { runs << "first-b"; });
        kind.add(registry, &second, [&] { runs << "second"; });
        kind.run(registry);
        // Sorted because the order in which different plug-ins' hooks run is not part of what is
        // tested.
        runs.sort();
        QCOMPARE(runs, QStringList({"first-a", "second"}));
    }

    // An unloaded plug-in's code must never run again, whatever kind of hook
    // it left behind; the other plug-in's hooks stay.
    void removingAPluginRemovesEveryKindOfHook_data() { kinds(); }
    void removingAPluginRemovesEveryKindOfHook()
    {
        QFETCH(HookKind, kind);
        HookRegistry registry;
        Plugin unloaded, staying;
        QStringList runs;
        kind.add(registry, &unloaded, [&] { runs << "unloaded"; });
        kind.add(registry, &staying, [&] { runs << "staying"; });
        // Called after both plug-ins have added a hook, so the run must show that one is gone and
        // the other is still there.
        registry.removeHooksForPlugin(&unloaded);
        kind.run(registry);
        QCOMPARE(runs, QStringList({"staying"}));
    }

    // An empty hook is not stored: running the kind does not throw, and the
    // plug-in's real hook added afterwards is the one kept.
    void emptyHookIsRefused_data() { kinds(); }
    void emptyHookIsRefused()
    {
        QFETCH(HookKind, kind);
        HookRegistry registry;
        Plugin plugin;
        int runs = 0;
        // The braces give an empty body. Had the registry stored it, the run would throw, and the
        // real hook below would be dropped as the plug-in's second.
        kind.add(registry, &plugin, {});
        kind.run(registry);
        kind.add(registry, &plugin, [&] { ++runs; });
        kind.run(registry);
        QCOMPARE(runs, 1);
    }

    void loginDialogHookIsRemovedAlone()
    {
        HookRegistry registry;
        Plugin plugin;
        QStringList runs;
        registry.addPostInitLoginDialogHook(&plugin, [&](auto*) { runs << "dialog"; });
        registry.addManualHook(&plugin, [&](QWidget*) { runs << "manual"; });
        // Removes the plug-in's login dialog hook and nothing else; removeHooksForPlugin would
        // take the manual hook too.
        registry.removePostInitLoginDialogHookForPlugin(&plugin);
        registry.runPostInitLoginDialogHook(nullptr);
        registry.runManualHooks(nullptr);
        QCOMPARE(runs, QStringList({"manual"}));
    }

    void lifecycleHooksRunForTheirTypeOnly()
    {
        HookRegistry registry;
        Plugin first, second;
        QStringList runs;
        registry.addPreInitLifecycleHook<IAboutPage>(&first, [&](IAboutPage*) { runs << "first about"; });
        // The same plug-in may hold one hook for each component type, so this is not dropped as a
        // second hook.
        registry.addPreInitLifecycleHook<IDashboardPage>(&first, [&](IDashboardPage*) { runs << "first dashboard"; });
        registry.addPreInitLifecycleHook<IAboutPage>(&second, [&](IAboutPage*) { runs << "second about"; });
        registry.addPostInitLifecycleHook<IDashboardPage>(&second, [&](IDashboardPage*) { runs << "post"; });
        // Of the four hooks two match both the phase and the type; the dashboard hook and the
        // post-init hook must stay silent.
        registry.runPreInitLifecycleHook(typeid(IAboutPage), nullptr);
        runs.sort();
        QCOMPARE(runs, QStringList({"first about", "second about"}));
    }

    // A hook that withdraws its plug-in's hooks while the hooks run.
    void hookMayRemoveHooksWhileTheyRun()
    {
        HookRegistry registry;
        Plugin first, second;
        int runs = 0;
        // Each hook withdraws both plug-ins, so the outcome does not depend on which runs first.
        // The one still to come has to run even though it has just been removed, and the running
        // one must survive its own removal.
        registry.addAfterLoginHook(&first, [&](auto*) {
            ++runs;
            registry.removeHooksForPlugin(&first);
            registry.removeHooksForPlugin(&second);
        });
        registry.addAfterLoginHook(&second, [&](auto*) {
            ++runs;
            registry.removeHooksForPlugin(&first);
            registry.removeHooksForPlugin(&second);
        });
        registry.runAfterLoginHooks(nullptr);
        QCOMPARE(runs, 2);
        // Now nothing is registered any more, so the count stays at 2.
        registry.runAfterLoginHooks(nullptr);
        QCOMPARE(runs, 2);
    }

    void listsKeepEveryValueInCallOrder()
    {
        using sarvik::db::AcceptedWorktimeValue;
        using sarvik::db::SavedFilterFilterType;
        HookRegistry registry;
        registry.addWebConfigWorktimeValues({AcceptedWorktimeValue::AsOvertime, AcceptedWorktimeValue::NotAccepted});
        // Values are appended and repeats are kept: two values and then one give a list of three,
        // with AsOvertime at both ends.
        registry.addWebConfigWorktimeValues({AcceptedWorktimeValue::AsOvertime});
        // QVERIFY: the entity library's toString overloads hide QtTest's.
        QVERIFY(registry.getWebConfigWorktimeValues()
                == QList<AcceptedWorktimeValue>({AcceptedWorktimeValue::AsOvertime, AcceptedWorktimeValue::NotAccepted,
                                                 AcceptedWorktimeValue::AsOvertime}));

        registry.addEventsOnlyFilterType(SavedFilterFilterType::CardList);
        // The same holds for values added one at a time.
        registry.addEventsOnlyFilterType(SavedFilterFilterType::CardList);
        QVERIFY(registry.getEventsOnlyFilterTypes()
                == QList<SavedFilterFilterType>({SavedFilterFilterType::CardList, SavedFilterFilterType::CardList}));
    }

    void answersAsItsInterface()
    {
        HookRegistry registry;
        const sarvik::client::core::IClientHookRegistry& asInterface = registry;
        // The type reported is that of the interface, not of the implementing class.
        QVERIFY(asInterface.getServiceType() == typeid(sarvik::client::core::IClientHookRegistry));
        QVERIFY(asInterface.getMeta());
        // Both are compared as QObject pointers: asked through either base, the registry must
        // return the same object.
        QCOMPARE(static_cast<QObject*>(asInterface.getMeta()),
                 static_cast<const qorb::common::IService&>(registry).getMeta());
    }
};

// No GUI application is needed, since the hooks are run with null pointers and no widget is
// created.
QTEST_GUILESS_MAIN(HookRegistryTest)
#include "tst_HookRegistry.moc"
