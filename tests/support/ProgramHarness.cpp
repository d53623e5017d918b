#include "ProgramHarness.h"

#include "BackendFixture.h"
#include "StoreTestDatabase.h"

#include "local/InstallLocalModuleProviders.h"
#include "local/LocalBackendStartup.h"

#include "sarvik/backend/BackendRuntime.h"

#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IDatabaseControlService.h"
#include "sarvik/common/ILifecycleService.h"
#include "sarvik/common/SecretStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace ProgramHarness {

void prepare(const QTemporaryDir& home)
{
    // libpq's password file (~/.pgpass) is the test's own, never the user's.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    QCoreApplication::setOrganizationName(QStringLiteral("Quessel Solutions"));
    QCoreApplication::setApplicationName(QStringLiteral("Vexa"));
    sarvik::common::SecretStore::setKeyringEnabled(false);
    sarvik::backend::PasswordHasher::setIterationsForTesting(1000);
    sarvik::backend::BackendRuntime::setDevicesWriteInlineForTesting(
        BackendFixture::devicesWriteOnOwnThreadInThisRun() ? std::optional<bool>(false) : std::nullopt);
}

void startBackend()
{
    sarvik::local::installLocalModuleProviders();
    sarvik::client::InjectorHelper::getInstance()->get<sarvik::common::svctag::MainInjector>();
    sarvik::local::LocalBackendStartup::start();
}

void openSite(const StoreTestDatabase& database)
{
    sarvik::common::DatabaseNode node = database.node(QStringLiteral("site"));
    node.chosen_ = true;
    QCOMPARE(failureOf(facade<sarvik::common::IDatabaseControlService>()->setDatabaseConnection(node)), QString());
    QCOMPARE(failureOf(facade<sarvik::common::ILifecycleService>()->initialize()), QString());
}

sarvik::common::CallerContext contextOf(const sarvik::common::LoginResponse& response)
{
    sarvik::common::CallerContext context;
    context.token = response.token_;
    context.userName = response.loginName_;
    context.authenticated = 1;
    context.validUntil = QDateTime::currentDateTime().addDays(1);
    return context;
}

QString failureOf(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    task->runSync(false);
    if (task->isFinished())
        return QString();
    const auto error = task->getStoredException();
    if (const auto api = sarvik::common::APIException::extractFromExceptionPtrWithDetails(error))
        return QString::number(api->first) + QStringLiteral(": ") + api->second.first
            + (api->second.second.isEmpty() ? QString() : QStringLiteral(" (") + api->second.second + QLatin1Char(')'));
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QStringLiteral("-1: ") + QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("-1: canceled");
}

} // namespace ProgramHarness
