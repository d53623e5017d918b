/*
 * Keeps database passwords and other named secrets in the best place available and finds them
 * again by a key. Database passwords go to memory and also to the keyring or, failing that, to
 * libpq's password file; other secrets go to the keyring, else to a JSON file, else to memory. One
 * mutex guards the shared state and the JSON file. It must be free when a keyring call is made,
 * because a failing call takes it to record the failure. Keyring calls belong to the main thread;
 * other threads can only queue a deletion there.
 */
#include "sarvik/common/SecretStore.h"

#include "sarvik/common/CommonLogging.h"
#include "sarvik/common/OwnerOnlyFiles.h"
#include "sarvik/common/PgPassFile.h"
#include "sarvik/common/dto/DatabaseNode.h"
#include "sarvik/common/keyring/KeyringCalls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QLoggingCategory>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace sarvik::common {

namespace {
// Every keyring call passes this name, so changing it would leave the saved entries unfound.
const QString keyringService = QStringLiteral("Vexa");

struct SecretsState
{
    // Also serialises every change of the secrets file.
    QMutex mutex;
    // Secrets and database passwords held for this run, by key; lookups ask here first.
    QMap<QString, QString> memory;
    // Counts the changes of each key, so that a deferred keyring call can
    // tell whether a newer one overtook it.
    QHash<QString, quint64> changes;
    bool keyringEnabled = true;
    // Set after the first failure, so a missing secret service is asked once.
    bool keyringFailed = false;
};

SecretsState& secretsState()
{
    // Created at the first call, which C++ makes safe when several threads arrive together.
    static SecretsState instance;
    return instance;
}

bool onMainThread()
{
    // Without an application object there is no main thread to speak of, and the keyring counts as
    // unusable.
    const auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool keyringWorks()
{
    QMutexLocker lock(&secretsState().mutex);
    return secretsState().keyringEnabled && !secretsState().keyringFailed;
}

// Keyring jobs wait in a local event loop: on the main thread only.
bool keyringUsable()
{
    return onMainThread() && keyringWorks();
}

struct KeyringCalls
{
    keyring::Write write = nullptr;
    keyring::Read read = nullptr;
    keyring::Remove remove = nullptr;
};

// The library of the calls, loaded once, next to the program.
const KeyringCalls& keyringCalls()
{
    static const KeyringCalls calls = [] {
        QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/vexa_keyring"));
        KeyringCalls found{reinterpret_cast<keyring::Write>(library.resolve("vexaKeyringWrite")),
                           reinterpret_cast<keyring::Read>(library.resolve("vexaKeyringRead")),
                           reinterpret_cast<keyring::Remove>(library.resolve("vexaKeyringRemove"))};
        // All three calls or none are kept, which is why callsLoaded needs to test just one of
        // them.
        if (!found.write || !found.read || !found.remove) {
            qCWarning(lcVexaCommon) << "Secret service not usable:" << library.errorString();
            return KeyringCalls();
        }
        return found;
    }();
    return calls;
}

// Only the job's error kind is logged, never its data.
bool succeeded(int error)
{
    if (error == keyring::NoError)
        return true;
    // A missing entry is an ordinary answer and leaves the keyring in use; any other error turns
    // it off until setKeyringEnabled is called.
    if (error != keyring::EntryNotFound) {
        qCInfo(lcVexaCommon) << "Secret service not usable, error" << error;
        QMutexLocker lock(&secretsState().mutex);
        secretsState().keyringFailed = true;
    }
    return false;
}

// False, and the keyring is not asked again, when its library is missing.
bool callsLoaded()
{
    Q_ASSERT(onMainThread());
    if (keyringCalls().write)
        return true;
    QMutexLocker lock(&secretsState().mutex);
    secretsState().keyringFailed = true;
    return false;
}

bool writeKeyring(const QString& key, const QString& password)
{
    return callsLoaded() && succeeded(keyringCalls().write(keyringService, key, password));
}

QString readKeyring(const QString& key)
{
    QString password;
    if (!callsLoaded() || !succeeded(keyringCalls().read(keyringService, key, password)))
        return QString();
    return password;
}

void deleteKeyring(const QString& key)
{
    // The result is dropped, but succeeded still has to run to record a failing keyring.
    if (callsLoaded())
        succeeded(keyringCalls().remove(keyringService, key));
}

quint64 noteChange(const QString& key)
{
    QMutexLocker lock(&secretsState().mutex);
    // A key seen for the first time starts at 0, so its first change is number 1.
    return ++secretsState().changes[key];
}

// From another thread: the main thread deletes the entry when it gets to it,
// unless the key changed again by then. Nobody waits for it.
void deleteKeyringLater(const QString& key)
{
    // Counted before any early return, so an older queued deletion of this key lapses even when no
    // new one is queued.
    const quint64 change = noteChange(key);
    auto* app = QCoreApplication::instance();
    if (!app || !keyringWorks())
        return;
    QMetaObject::invokeMethod(
        app,
        [key, change] {
            {
                QMutexLocker lock(&secretsState().mutex);
                // If this deletion is change 3 and a later store made it 4, the entry may be the
                // new secret and must stay.
                if (secretsState().changes.value(key) != change)
                    return;
            }
            // The keyring may have failed or been disabled while the deletion was queued.
            if (keyringUsable())
                deleteKeyring(key);
        },
        Qt::QueuedConnection);
}

// The secrets file, read and written with the state's mutex held.
QJsonObject readSecretsFile()
{
    QFile file(SecretStore::secretsFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A missing file or invalid JSON reads as an empty object.
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool writeSecretsFile(const QJsonObject& entries)
{
    const QString path = SecretStore::secretsFilePath();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // QSaveFile replaces the real file at commit, so a failure before that leaves the former
    // contents in place.
    QSaveFile file(path);
    // The temporary file is the owner's before any secret is in it.
    if (!OwnerOnlyFiles::open(file))
        return false;
    const QByteArray contents = QJsonDocument(entries).toJson();
    if (file.write(contents) != contents.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// False when the file cannot be written; the caller keeps the secret elsewhere.
bool changeSecretsFile(const QString& key, const QString& secret)
{
    QJsonObject entries = readSecretsFile();
    // Nothing to remove counts as success, so forgetting an unknown key neither creates nor
    // rewrites the file.
    if (secret.isEmpty() && !entries.contains(key))
        return true;
    if (secret.isEmpty())
        entries.remove(key);
    else
        entries.insert(key, secret);
    return writeSecretsFile(entries);
}

QString databaseKeyOf(const DatabaseNode& node)
{
    // The password is no part of the key, so a changed password replaces the old one under the
    // same key.
    return SecretStore::keyFor(QStringLiteral("database"),
                               {QString::number(int(node.type_)), node.path_, QString::number(node.port_),
                                node.databaseName_, node.username_});
}

PgPassFile::Entry pgPassEntry(const DatabaseNode& node)
{
    // libpq matches "*" against anything; empty fields would match nothing.
    const auto field = [](const QString& value) { return value.isEmpty() ? QStringLiteral("*") : value; };
    // Storing, reading and removing all use this mapping. PgPassFile compares fields exactly, so a
    // line written with "*" for an unset port is found again by the same "*".
    return {field(node.path_), node.port_ > 0 ? QString::number(node.port_) : QStringLiteral("*"),
            field(node.databaseName_), field(node.username_), node.password_};
}

// libpq reads a line break in a field as a letter: it would match another
// target or send another password.
bool fitsPgPassFile(const DatabaseNode& node)
{
    const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    // The joined text serves only to search four fields at once; the port is a number and cannot
    // hold a line break.
    return !QStringList{node.path_, node.databaseName_, node.username_, node.password_}.join(QString()).contains(
        lineBreak);
}

bool usesPgPassFile(const DatabaseNode& node)
{
    return node.type_ == DatabaseType::PostgreSQL && fitsPgPassFile(node);
}

void remember(const QString& key, const QString& password)
{
    QMutexLocker lock(&secretsState().mutex);
    secretsState().memory.insert(key, password);
}

void forgetRemembered(const QString& key)
{
    QMutexLocker lock(&secretsState().mutex);
    secretsState().memory.remove(key);
}

} // namespace

SecretStore::Place SecretStore::storeDatabasePassword(const DatabaseNode& node)
{
    // An empty password changes nothing: one stored earlier stays until forgetDatabasePassword is
    // called.
    if (node.password_.isEmpty())
        return Place::Nowhere;
    const QString key = databaseKeyOf(node);
    // Also kept for this process, so reading it back needs no keyring call.
    remember(key, node.password_);
    // A failed write falls through to the password file, and the failure it recorded spares later
    // calls the attempt.
    if (keyringUsable() && writeKeyring(key, node.password_))
        return Place::Keyring;
    if (usesPgPassFile(node) && PgPassFile(PgPassFile::defaultPath()).store(pgPassEntry(node)))
        return Place::PgPassFile;
    // remember has already put it there, so it lasts until the process ends.
    return Place::Memory;
}

QString SecretStore::databasePassword(const DatabaseNode& node)
{
    const QString key = databaseKeyOf(node);
    {
        QMutexLocker lock(&secretsState().mutex);
        const auto found = secretsState().memory.constFind(key);
        // The value is copied out while the lock is held, as another thread may change the map
        // right after.
        if (found != secretsState().memory.constEnd())
            return found.value();
    }
    const QString password = keyringUsable() ? readKeyring(key) : QString();
    if (!password.isEmpty()) {
        // Spares the next lookup a keyring call and lets other threads, which cannot ask the
        // keyring, find the password.
        remember(key, password);
        return password;
    }
    // This result is not remembered, so the file is read anew each time.
    return usesPgPassFile(node) ? PgPassFile(PgPassFile::defaultPath()).password(pgPassEntry(node)) : QString();
}

void SecretStore::forgetDatabasePassword(const DatabaseNode& node)
{
    const QString key = databaseKeyOf(node);
    // Each place is cleared, whichever holds the password now, because earlier stores may have
    // ended in different ones.
    forgetRemembered(key);
    if (keyringUsable())
        deleteKeyring(key);
    if (usesPgPassFile(node) && !PgPassFile(PgPassFile::defaultPath()).remove(pgPassEntry(node)))
        qCWarning(lcVexaCommon) << "The password file cannot be written; a forgotten password stays in it.";
}

bool SecretStore::isSameAccount(const QString& host, const QString& user, const QString& otherHost,
                                const QString& otherUser)
{
    // " DB1 " and "db1" are the same host, but the users "Bob" and "bob" differ.
    return host.trimmed().compare(otherHost.trimmed(), Qt::CaseInsensitive) == 0 && user == otherUser;
}

SecretStore::Place SecretStore::storeSecret(const QString& key, const QString& secret)
{
    Q_ASSERT(!key.isEmpty());
    if (secret.isEmpty()) {
        forgetSecret(key);
        return Place::Nowhere;
    }
    // Counted before the keyring call, which waits in an event loop: a queued deletion of this key
    // may run there and must see that it is outdated.
    noteChange(key);
    if (keyringUsable() && writeKeyring(key, secret)) {
        // Older copies in memory and in the file are removed because secret() asks both before the
        // keyring and would return them instead.
        QMutexLocker lock(&secretsState().mutex);
        secretsState().memory.remove(key);
        changeSecretsFile(key, QString());
        return Place::Keyring;
    }
    QMutexLocker lock(&secretsState().mutex);
    // An older keyring entry may remain, but the file is asked first and so the new value wins.
    if (changeSecretsFile(key, secret)) {
        secretsState().memory.remove(key);
        return Place::File;
    }
    qCWarning(lcVexaCommon) << "The secrets file cannot be written; a secret is kept for this run only.";
    // Memory is asked before the file, so this value also hides an older one still filed there.
    secretsState().memory.insert(key, secret);
    return Place::Memory;
}

QString SecretStore::secret(const QString& key)
{
    {
        QMutexLocker lock(&secretsState().mutex);
        const auto found = secretsState().memory.constFind(key);
        if (found != secretsState().memory.constEnd())
            return found.value();
        const QString filed = readSecretsFile().value(key).toString();
        // Empty means no entry here, since storeSecret turns an empty secret into a removal.
        if (!filed.isEmpty())
            return filed;
    }
    // Asked outside the block above, with the mutex released. On another thread a secret that is
    // in the keyring alone reads as empty.
    return keyringUsable() ? readKeyring(key) : QString();
}

void SecretStore::forgetSecret(const QString& key)
{
    {
        QMutexLocker lock(&secretsState().mutex);
        secretsState().memory.remove(key);
        if (!changeSecretsFile(key, QString()))
            qCWarning(lcVexaCommon) << "The secrets file cannot be written; a forgotten secret stays in it.";
    }
    // The count is raised on both paths, here and in deleteKeyringLater, so that deletions queued
    // earlier lapse.
    if (keyringUsable()) {
        noteChange(key);
        deleteKeyring(key);
    } else {
        deleteKeyringLater(key);
    }
}

QString SecretStore::keyFor(const QString& kind, const QStringList& fields)
{
    QStringList parts{kind};
    // Encoding turns "/" into "%2F", so fields cannot run into each other: kind "database" with
    // "a/b" and "c" gives "database/a%2Fb/c", not the key of "a" and "b/c".
    for (const QString& field : fields)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(field));
    return parts.join(QLatin1Char('/'));
}

QString SecretStore::secretsFilePath()
{
    // The generic location does not depend on the application's name, so a renamed program still
    // finds the file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Quessel Solutions/Vexa/secrets.json");
}

void SecretStore::setKeyringEnabled(bool enabled)
{
    QMutexLocker lock(&secretsState().mutex);
    secretsState().keyringEnabled = enabled;
    // Gives the keyring another try after a failure. A library that did not load stays missing, as
    // keyringCalls keeps its first result.
    secretsState().keyringFailed = false;
}

} // namespace sarvik::common
