#pragma once

// What the dialog, dockable widget and master-detail tests share: the
// program's in-process backend on a fresh database with two operators, each
// logged in with a session of their own, and the session services the
// component bases take from the container. The test chooses whose session
// the container hands out while it builds a component.

#include "session/HookRegistry.h"
#include "session/IMainWindow.h"
#include "session/SessionServiceBundle.h"

#include "qorb/common/AsyncTaskService.h"

#include "TwoOperatorBackend.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace components {

extern const QString Warden;
extern const QString Clerk;

class MainWindowStub : public sarvik::client::core::IMainWindow
{
public:
    QWidget* widget() override;
    void cancelDeferredPageAction() override;
    bool isForceClosing() override;

    QWidget window;
    bool forceClosing = false;
    int cancelledActions = 0;
};

// Records the lifecycle hooks run, as "pre" or "post"; the other hooks work
// as in the program.
class HookRegistryStub : public sarvik::client::core::HookRegistry
{
public:
    void runPreInitLifecycleHook(std::type_index type, sarvik::common::IUIComponentBase* component) override;
    void runPostInitLifecycleHook(std::type_index type, sarvik::common::IUIComponentBase* component) override;

    QStringList runs;
};

// The backend and the two sessions, with the services the component bases
// take; one per test executable.
class Backend : public TwoOperatorBackend
{
public:
    // The clerk's levels, which the facades' checks ask (TwoOperatorBackend).
    explicit Backend(const QMap<QString, int>& clerkLevels = {});
    // Starts the backend, makes both operators and logs them in; call from
    // initTestCase (it uses QVERIFY).
    void start();
};

// A user stored under this first name; its id.
int storeUser(sarvik::backend::StoreEntityService& store, const QString& firstName);

// The session the container hands to components built from now on.
inline void actAs(std::shared_ptr<OperatorSession> session)
{
    TwoOperatorBackend::actAs(std::move(session));
}
std::shared_ptr<MainWindowStub> mainWindow();
std::shared_ptr<HookRegistryStub> hooks();
// What a component is made with: the session's services as the container hands them out now (the acting
// operator's), and the task service.
std::shared_ptr<sarvik::client::core::SessionServiceBundle> bundle();
std::shared_ptr<qorb::common::AsyncTaskService> tasks();

} // namespace components
