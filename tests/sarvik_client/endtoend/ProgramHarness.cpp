/*
 * Points the program's data and settings at a temporary home before a test starts it, and runs a
 * task to its end, turning the outcome into one string that tests can compare.
 */
#include "ProgramHarness.h"

#include "sarvik/backend/PasswordHasher.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/SecretStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace ProgramHarness {

void prepare(const QTemporaryDir& home)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    QCoreApplication::setOrganizationName(QStringLiteral("Quessel Solutions"));
    QCoreApplication::setApplicationName(QStringLiteral("Vexa"));
    sarvik::common::SecretStore::setKeyringEnabled(false);
    sarvik::backend::PasswordHasher::setIterationsForTesting(1000);
}

// An empty string means success. An API error reads "code: message", with details in brackets if
// it has some, so code 1 gives "1: Invalid username or password". Other exceptions get -1 and
// their what() text.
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
