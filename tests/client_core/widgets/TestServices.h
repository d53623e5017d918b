/*
 * Gives widget tests a process injector filled with objects the test chose. Each object is put
 * into a static slot for its type, the old injector is dropped, and a new one is built whose
 * providers read those slots. The order matters: slots first, then reset, then build. At the end
 * of a test the injector is dropped before the slots are emptied.
 */
#pragma once

#include "injection/InjectorHelper.h"
#include "session/IMainWindow.h"
#include "widgets/UserCard.h"

#include "../helpers/FakeUploadFileService.h"
#include "../session/FakePreferenceCache.h"

#include "sauce/Binder.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/internal/NullLockFactory.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/ServiceTags.h"

#include <QMap>
#include <QWidget>

namespace fixtures {

// Hands the container the object the test made.
template <typename T>
struct Given : sauce::Provider<T>
{
    // The container creates the provider itself, so the object can only reach it through a static.
    // There is one slot for each T, and setting it again replaces the former object.
    static inline std::shared_ptr<T> instance;
    std::shared_ptr<T> get() override { return instance; }
};

template <typename T>
void bindGiven(sauce::Binder& binder)
{
    // The singleton scope keeps the object first handed out, so a slot changed later takes effect
    // only with a new injector.
    binder.bind<T>().template in<sauce::SingletonScope>().template toProvider<Given<T>()>();
}

// A main window that keeps the session's acknowledged hints as the real
// one does, under the key the caller gives.
class TestMainWindow : public sarvik::client::core::IMainWindow
{
public:
    using KeyOf = std::function<QString(const std::type_index&, const QString&)>;
    // A test that looks up or acknowledges hints by page type has to pass a function here; calling
    // an empty std::function throws.
    explicit TestMainWindow(KeyOf keyOf = {}) : keyOf(std::move(keyOf)) {}

    QWidget* widget() override { return &window; }
    void cancelDeferredPageAction() override {}
    bool isForceClosing() override { return false; }
    bool isInfoAcknowledged(const std::type_index& pageType, const QString& subKey, int index) override
    {
        // An unknown key yields an empty list, so the hint counts as not acknowledged.
        return acknowledged.value(keyOf(pageType, subKey)).contains(index);
    }
    void acknowledgeInfo(const QString& key, int index) override { acknowledged[key].append(index); }
    void acknowledgeInfo(const std::type_index& pageType, const QString& subKey, int index) override
    {
        // Both overloads end in the same map, so a hint stored under its finished key is also
        // found by page type.
        acknowledgeInfo(keyOf(pageType, subKey), index);
    }

    QWidget window;
    QMap<QString, QList<int>> acknowledged;
    KeyOf keyOf;
};

// The process injector with a task service, a main window and stored files
// (in memory unless the test gives its own), for widgets that fetch them;
// the user card gets them as the program gives them.
inline void installServices(std::shared_ptr<sarvik::client::core::IMainWindow> mainWindow,
                            std::shared_ptr<sarvik::common::IUploadFileService> files = nullptr)
{
    using sarvik::common::IUploadFileService;
    // Set first, because the default file service below is built with it.
    Given<qorb::common::AsyncTaskService>::instance = std::make_shared<qorb::common::AsyncTaskService>();
    Given<sarvik::client::core::IMainWindow>::instance = std::move(mainWindow);
    Given<IUploadFileService>::instance = files
        ? std::move(files)
        : std::make_shared<FakeUploadFileService>(Given<qorb::common::AsyncTaskService>::instance);
    sarvik::client::InjectorHelper::resetInstance();
    sarvik::client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) {
            bindGiven<qorb::common::AsyncTaskService>(binder);
            bindGiven<sarvik::client::core::IMainWindow>(binder);
            // Bound under a tag, so only a request for the file service with the same name finds
            // it.
            binder.bind<IUploadFileService>()
                .named<sarvik::common::svctag::ServiceProxy>()
                .in<sauce::SingletonScope>()
                .toProvider<Given<IUploadFileService>()>();
        });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
    // The card receives the services directly. The window must not be null, as it is asked for its
    // widget here; that raw pointer stays valid while the slot holds the window.
    sarvik::client::UserCard::setServices({Given<qorb::common::AsyncTaskService>::instance,
                                           Given<IUploadFileService>::instance,
                                           Given<sarvik::client::core::IMainWindow>::instance->widget()});
}

inline void removeServices()
{
    // The injector goes first, since it may hold the same objects; the task service goes last, as
    // the file service was made with it.
    sarvik::client::InjectorHelper::resetInstance();
    Given<sarvik::client::core::IMainWindow>::instance.reset();
    Given<sarvik::common::IUploadFileService>::instance.reset();
    Given<qorb::common::AsyncTaskService>::instance.reset();
}

} // namespace fixtures

// A container that serves only the fake preference cache.
inline std::shared_ptr<FakePreferenceCache> installPreferenceCache()
{
    auto cache = std::make_shared<FakePreferenceCache>();
    fixtures::Given<sarvik::client::core::IAdminPreferenceCache>::instance = cache;
    // Replaces the whole injector, so services installed earlier can no longer be fetched through
    // it.
    sarvik::client::InjectorHelper::resetInstance();
    sarvik::client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply(
            [](sauce::Binder& binder) { fixtures::bindGiven<sarvik::client::core::IAdminPreferenceCache>(binder); });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
    return cache;
}
