#pragma once

// A session bundle of stand-ins, for tests whose components read nothing of
// the session beyond the main window and the hooks they are given.
#include "FakePreferenceCache.h"
#include "FakeSettingsCache.h"
#include "FixedAuthContext.h"

#include "session/HookRegistry.h"
#include "session/IFilterCacheClientService.h"
#include "session/IMainWindow.h"
#include "session/SessionServiceBundle.h"
#include "session/TaskRegistry.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/ResourceLockServiceBase.h"
#include "sarvik/common/ServerControlService.h"

#include <memory>

namespace fixtures {

// Serves no filter data.
class NoFilterCache : public sarvik::client::core::IFilterCacheClientService
{
public:
    void initialize() override {}
    std::shared_ptr<qorb::common::AsyncFunction<FilterData>>
    loadDataToEntityManager(const sarvik::client::core::FilterLoadData&) override
    {
        return nullptr;
    }
    std::shared_ptr<qorb::common::AsyncTask> listenChangeCallback(std::shared_ptr<sarvik::common::Callback<void>>,
                                                                  const sarvik::client::core::FilterLoadData&) override
    {
        return nullptr;
    }
};

inline std::shared_ptr<sarvik::client::core::SessionServiceBundle>
standInBundle(std::shared_ptr<sarvik::client::core::IMainWindow> mainWindow,
              std::shared_ptr<sarvik::client::core::IClientHookRegistry> hooks =
                  std::make_shared<sarvik::client::core::HookRegistry>())
{
    // The real registry on a task service of its own; nothing asks it about automated reports.
    const auto tasks = std::make_shared<qorb::common::AsyncTaskService>();
    auto taskRegistry = std::make_shared<sarvik::client::core::TaskRegistry>(tasks, nullptr, nullptr);
    // A lock service that serves nothing: the components here hold no locks.
    return std::make_shared<sarvik::client::core::SessionServiceBundle>(
        std::make_shared<FakePreferenceCache>(), std::make_shared<FixedAuthContext>(),
        std::make_shared<NoFilterCache>(), std::make_shared<FakeSettingsCache>(), std::move(taskRegistry),
        std::move(mainWindow), std::move(hooks), std::make_shared<sarvik::backend::ResourceLockServiceBase>(tasks),
        std::make_shared<sarvik::common::ServerControlService>());
}

} // namespace fixtures
