/*
 * Wraps a System V shared memory segment, handled by QSharedMemory, with checks of its owner and a
 * lock between processes. The constructor fixes the key file's path and opens the lock file;
 * create and attach then look up the segment behind the key to tell this user's from another's.
 * They and detach take the lock for their own duration unless the caller already holds it, so a
 * caller can lock, take several steps as one, and unlock.
 */
#include "app/InstanceSegment.h"

#include "ClientLogging.h"
#include "sarvik/common/OwnerOnlyFiles.h"

#include <QDebug>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sarvik::client {

namespace {

// New key files tried when other users' segments sit at the keys.
constexpr int keyAttempts = 5;

// A folder, not a link, of this user's that no one else may enter.
bool isPrivateFolder(const QString& folder)
{
    struct stat info
    {
    };
    // lstat describes a link itself, so S_ISDIR fails for one. Mode 0700 passes; 0750 is refused
    // for its group bits.
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Holds the segment's lock for a scope, unless the segment holds it already.
class ScopedLock
{
public:
    // A null pointer means there is nothing to release: a lock the caller took before must outlive
    // this scope.
    ScopedLock(InstanceSegment& segment, bool heldAlready) : segment(heldAlready ? nullptr : &segment)
    {
        if (this->segment && !this->segment->lock())
            this->segment = nullptr;
    }
    ~ScopedLock()
    {
        if (segment)
            segment->unlock();
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    InstanceSegment* segment;
};

} // namespace

InstanceSegment::InstanceSegment(const QString& name) : memory(std::make_unique<QSharedMemory>())
{
    const QString folder = runtimeFolder();
    // The key stays empty and the descriptor -1: create and attach then fail, and lock returns
    // false.
    if (folder.isEmpty())
        return;
    const QString file = folder + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(::geteuid());
    memory->setNativeKey(file);
    // A file apart from the key file, which renewKeyFile replaces: a lock on the replaced inode
    // would not hold back a process that opens the name later.
    lockDescriptor = common::OwnerOnlyFiles::open(file + QStringLiteral(".lock"), O_RDWR);
}

InstanceSegment::~InstanceSegment()
{
    // Before the descriptor is closed, because detach takes the lock through it.
    if (isAttached())
        detach();
    if (lockDescriptor >= 0)
        ::close(lockDescriptor);
}

QString InstanceSegment::runtimeFolder()
{
    const QString given = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!given.isEmpty() && isPrivateFolder(given))
        return given;
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Quessel Solutions/Vexa/runtime");
    if (common::OwnerOnlyFiles::makePath(own) && isPrivateFolder(own))
        return own;
    qCWarning(lcSarvikClient).noquote() << "No private runtime folder: neither" << given << "nor" << own;
    return {};
}

bool InstanceSegment::create(int size)
{
    // An earlier call's refusal would otherwise hide Qt's error for this one, as error() prefers
    // it.
    refusal = QSharedMemory::NoError;
    if (keyFile().isEmpty())
        return freshMemory().create(size);
    const ScopedLock scope(*this, locked);
    for (int attempt = 0; attempt < keyAttempts; ++attempt) {
        // ftok needs an existing file to make a key from.
        if (!common::OwnerOnlyFiles::createIfMissing(keyFile())) {
            refusal = QSharedMemory::KeyError;
            return false;
        }
        if (freshMemory().create(size, QSharedMemory::ReadWrite))
            return true;
        // A segment of this user's ends the loop here, with AlreadyExists left for error() to
        // report. Only another user's leads to a new key and a further round.
        if (memory->error() != QSharedMemory::AlreadyExists || !foreignSegmentAtKey())
            return false;
        qCWarning(lcSarvikClient).noquote()
            << "Another user's shared memory uses the key of" << keyFile() << "- taking a new key.";
        if (!renewKeyFile())
            break;
    }
    // Reached when the key file could not be renewed or each of the 5 keys was taken by another
    // user.
    refusal = QSharedMemory::PermissionDenied;
    return false;
}

bool InstanceSegment::attach()
{
    refusal = QSharedMemory::NoError;
    const ScopedLock scope(*this, locked);
    // Looked up under the same lock as the attach, so another instance cannot renew the key file
    // in between.
    if (foreignSegmentAtKey()) {
        refusal = QSharedMemory::PermissionDenied;
        return false;
    }
    return freshMemory().attach(QSharedMemory::ReadWrite);
}

bool InstanceSegment::detach()
{
    // Qt removes the segment when its last process detaches; the lock keeps another instance from
    // creating or attaching meanwhile.
    const ScopedLock scope(*this, locked);
    return memory->detach();
}

bool InstanceSegment::lock()
{
    // Locks are not counted: after two calls a single unlock releases it.
    if (locked)
        return true;
    if (lockDescriptor < 0)
        return false;
    int result = 0;
    // A signal can interrupt the wait; it is then taken up again.
    do
        result = ::flock(lockDescriptor, LOCK_EX);
    while (result != 0 && errno == EINTR);
    locked = result == 0;
    return locked;
}

bool InstanceSegment::unlock()
{
    if (!locked)
        return false;
    locked = false;
    return ::flock(lockDescriptor, LOCK_UN) == 0;
}

QSharedMemory::SharedMemoryError InstanceSegment::error() const
{
    return refusal != QSharedMemory::NoError ? refusal : memory->error();
}

QSharedMemory& InstanceSegment::freshMemory()
{
    if (!memory->isAttached()) {
        // Read first, since keyFile asks the very object replaced on the next line.
        const QString file = keyFile();
        memory = std::make_unique<QSharedMemory>();
        memory->setNativeKey(file);
    }
    return *memory;
}

// At the key file's key, Qt's ftok of the file with 'Q'.
int InstanceSegment::systemId() const
{
    const key_t key = ::ftok(QFile::encodeName(keyFile()).constData(), 'Q');
    // Size 0 without IPC_CREAT only looks the segment up and never makes one.
    return key == -1 ? -1 : ::shmget(key, 0, 0);
}

qint64 InstanceSegment::creatorProcessId() const
{
    const int id = systemId();
    struct shmid_ds info
    {
    };
    // Also 0 when the segment exists but its status cannot be read.
    return id != -1 && ::shmctl(id, IPC_STAT, &info) == 0 ? qint64(info.shm_cpid) : 0;
}

// A segment at the key that this user did not make, or does not own:
// another user may hand a segment over.
bool InstanceSegment::foreignSegmentAtKey() const
{
    const int id = systemId();
    // No segment at the key, or no key file yet: there is nothing to refuse.
    if (id == -1)
        return false;
    struct shmid_ds info
    {
    };
    // Unreadable to this user: not this user's.
    if (::shmctl(id, IPC_STAT, &info) != 0)
        return true;
    return info.shm_perm.cuid != ::geteuid() || info.shm_perm.uid != ::geteuid();
}

// The new file is made while the old one still exists, so its inode, and
// with it the key, differs.
bool InstanceSegment::renewKeyFile()
{
    const QString fresh = keyFile() + QStringLiteral(".new");
    // createIfMissing could otherwise settle for a file left by an interrupted attempt.
    QFile::remove(fresh);
    // rename replaces the key file in one step, so its name never goes missing. The next create
    // starts with a new QSharedMemory, which works the key out again from the new inode.
    return common::OwnerOnlyFiles::createIfMissing(fresh)
        && ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(keyFile()).constData()) == 0;
}

} // namespace sarvik::client
