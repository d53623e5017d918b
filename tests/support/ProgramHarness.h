#pragma once

#include "injection/InjectorHelper.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/LoginResponse.h"

#include "qorb/common/AsyncFunction.h"

#include <QString>

#include <memory>
#include <stdexcept>

class QTemporaryDir;
class StoreTestDatabase;

// What the end-to-end tests share: the program's surroundings in a folder of
// their own, and the facades the container serves.
namespace ProgramHarness {

// Points the home, data and configuration folders into home, names the
// application as the program does, keeps secrets away from any real keyring
// and hashes passwords with few iterations. The backend writes what the
// devices report as the run says (BackendFixture::devicesWriteOnOwnThreadInThisRun).
void prepare(const QTemporaryDir& home);

// Installs the program's module providers, builds its container and starts
// the in-process backend.
void startBackend();
// Chooses the database as the site and initialises the services on it.
void openSite(const StoreTestDatabase& database);
// The caller context of the session a log-in opened, valid for a day.
sarvik::common::CallerContext contextOf(const sarvik::common::LoginResponse& response);

template <typename I>
std::shared_ptr<I> facade()
{
    return sarvik::client::InjectorHelper::getInstance()->get<I, sarvik::common::svctag::ServiceProxy>();
}

// Runs the task here; empty when it finished, otherwise "<code>: <text>",
// followed by " (<info>)" when there is some (code -1 for failures that
// carry none).
QString failureOf(const std::shared_ptr<qorb::common::AsyncTask>& task);

template <typename T>
T resultOf(const std::shared_ptr<qorb::common::AsyncFunction<T>>& task)
{
    const QString failure = failureOf(task);
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    return task->result;
}

} // namespace ProgramHarness
