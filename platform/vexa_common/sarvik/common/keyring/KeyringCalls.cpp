/*
 * Runs QtKeychain jobs to write, read and remove a secret, under C names that can be looked up in
 * the loaded library. Each call builds its job on the stack and hands it to run.
 */
#include "sarvik/common/keyring/KeyringCalls.h"

#include <QEventLoop>

#include <qt5keychain/keychain.h>

namespace {

using namespace sarvik::common;

static_assert(QKeychain::NoError == keyring::NoError && QKeychain::EntryNotFound == keyring::EntryNotFound);

// Waits for the job in a local event loop. Never stores anything itself.
int run(QKeychain::Job& job, const QString& key)
{
    // The job lives on the caller's stack, so it must not delete itself when finished.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error();
}

} // namespace

extern "C" Q_DECL_EXPORT int vexaKeyringWrite(const QString& service, const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(service);
    job.setTextData(secret);
    return run(job, key);
}

extern "C" Q_DECL_EXPORT int vexaKeyringRead(const QString& service, const QString& key, QString& secret)
{
    QKeychain::ReadPasswordJob job(service);
    const int error = run(job, key);
    // A failed read empties secret, so no earlier value is left in it.
    secret = error == keyring::NoError ? job.textData() : QString();
    return error;
}

extern "C" Q_DECL_EXPORT int vexaKeyringRemove(const QString& service, const QString& key)
{
    QKeychain::DeletePasswordJob job(service);
    return run(job, key);
}
