#include "sarvik/common/SecretStore.h"

#include "sarvik/common/PgPassFile.h"
#include "sarvik/common/dto/DatabaseNode.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <qt5keychain/keychain.h>

namespace sarvik::common {

namespace {

Q_LOGGING_CATEGORY(secrets, "vexa.secrets")

const QString keyringService = QStringLiteral("Vexa");

struct State
{
    QMutex mutex;
    QMap<QString, QString> memory;
    bool keyringEnabled = true;
    // Set after the first failure, so a missing secret service is asked once.
    bool keyringFailed = false;
};

State& state()
{
    static State instance;
    return instance;
}

QString keyOf(const DatabaseNode& node)
{
    return QStringLiteral("db/") + node.name_;
}

bool keyringUsable()
{
    QMutexLocker lock(&state().mutex);
    return state().keyringEnabled && !state().keyringFailed;
}

// Runs the job to its end. Only the job's error kind is logged, never its data.
bool runKeyringJob(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (job.error() == QKeychain::NoError)
        return true;
    if (job.error() != QKeychain::EntryNotFound) {
        qCInfo(secrets) << "Secret service not usable, error" << job.error();
        QMutexLocker lock(&state().mutex);
        state().keyringFailed = true;
    }
    return false;
}

bool writeKeyring(const QString& key, const QString& password)
{
    QKeychain::WritePasswordJob job(keyringService);
    job.setKey(key);
    job.setTextData(password);
    return runKeyringJob(job);
}

PgPassFile::Entry pgPassEntry(const DatabaseNode& node)
{
    // libpq matches "*" against anything; empty fields would match nothing.
    const auto field = [](const QString& value) { return value.isEmpty() ? QStringLiteral("*") : value; };
    return {field(node.path_), node.port_ > 0 ? QString::number(node.port_) : QStringLiteral("*"),
            field(node.databaseName_), field(node.username_), node.password_};
}

void remember(const QString& key, const QString& password)
{
    QMutexLocker lock(&state().mutex);
    state().memory.insert(key, password);
}

} // namespace

SecretStore::Place SecretStore::storeDatabasePassword(const DatabaseNode& node)
{
    if (node.password_.isEmpty())
        return Place::Nowhere;
    const QString key = keyOf(node);
    // Also kept for this process, so reading it back needs no keyring call.
    remember(key, node.password_);
    if (keyringUsable() && writeKeyring(key, node.password_))
        return Place::Keyring;
    if (node.type_ == DatabaseType::PostgreSQL && PgPassFile(PgPassFile::defaultPath()).store(pgPassEntry(node)))
        return Place::PgPassFile;
    return Place::Memory;
}

QString SecretStore::databasePassword(const DatabaseNode& node)
{
    const QString key = keyOf(node);
    {
        QMutexLocker lock(&state().mutex);
        const auto found = state().memory.constFind(key);
        if (found != state().memory.constEnd())
            return found.value();
    }
    if (!keyringUsable())
        return QString();
    QKeychain::ReadPasswordJob job(keyringService);
    job.setKey(key);
    if (!runKeyringJob(job))
        return QString();
    remember(key, job.textData());
    return job.textData();
}

void SecretStore::forgetDatabasePassword(const DatabaseNode& node)
{
    const QString key = keyOf(node);
    {
        QMutexLocker lock(&state().mutex);
        state().memory.remove(key);
    }
    if (!keyringUsable())
        return;
    QKeychain::DeletePasswordJob job(keyringService);
    job.setKey(key);
    runKeyringJob(job);
}

void SecretStore::setKeyringEnabled(bool enabled)
{
    QMutexLocker lock(&state().mutex);
    state().keyringEnabled = enabled;
    state().keyringFailed = false;
}

} // namespace sarvik::common
