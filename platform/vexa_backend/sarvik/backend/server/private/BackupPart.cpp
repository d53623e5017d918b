#include "sarvik/backend/server/private/BackupPart.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/OwnerOnlyFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace sarvik::backend {

namespace {

// A test's hook, set and run from any thread.
template <typename... Args>
class TestHook
{
public:
    void set(std::function<void(Args...)> hook)
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _hook = std::move(hook);
    }
    void run(Args... args)
    {
        std::function<void(Args...)> hook;
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            hook = _hook;
        }
        if (hook)
            hook(args...);
    }

private:
    std::mutex _mutex;
    std::function<void(Args...)> _hook;
};

TestHook<> replacing;
TestHook<const QString&> written;

[[noreturn]] void fail(const QString& text)
{
    throw common::APIException(common::APIException::InvalidOperation, text);
}

QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Empty when what the path names reached the disk, else why not.
QString syncProblem(const QString& path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return lastError();
    const bool synced = ::fsync(descriptor) == 0;
    const QString problem = synced ? QString() : lastError();
    ::close(descriptor);
    return problem;
}

} // namespace

void BackupPart::setReplacingForTesting(std::function<void()> hook)
{
    replacing.set(std::move(hook));
}

void BackupPart::setWrittenForTesting(std::function<void(const QString& part)> hook)
{
    written.set(std::move(hook));
}

void BackupPart::begin(const QString& target)
{
    const QString part = of(target);
    // What a backup killed before its end left behind: the part and, of an
    // SQLite copy, its journal or write-ahead log, never for a new copy to
    // find beside it.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString left = part + QLatin1String(suffix);
        if (QFile::remove(left))
            qCInfo(lcVexaBackend).noquote() << "Removed" << left << "that an earlier, unfinished backup left.";
    }
    const int descriptor = common::OwnerOnlyFiles::open(part, O_WRONLY | O_EXCL);
    if (descriptor < 0)
        fail(QStringLiteral("The backup file could not be created: %1").arg(lastError()));
    ::close(descriptor);
}

void BackupPart::finish(const QString& target, const std::function<void()>& write, const std::function<void()>& check)
{
    const QString part = of(target);
    try {
        write();
        written.run(part);
        // The check reads what the disk is sent meanwhile: the longer of the two is what the backup waits for.
        QString unsynced;
        std::thread sync([&] { unsynced = syncProblem(part, O_RDONLY); });
        try {
            check();
        } catch (...) {
            sync.join();
            throw;
        }
        sync.join();
        if (!unsynced.isEmpty())
            fail(QStringLiteral("The backup file could not be written to the disk: %1").arg(unsynced));
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    replacing.run();
    // One step: the target is the old backup or the new one, whenever the
    // program stops.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString problem = lastError();
        QFile::remove(part);
        fail(QStringLiteral("The backup could not be saved as %1: %2").arg(target, problem));
    }
    const QString problem = syncProblem(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
    if (!problem.isEmpty())
        fail(QStringLiteral("The backup was saved as %1, but its folder could not be written to the disk: %2")
                 .arg(target, problem));
}

} // namespace sarvik::backend
