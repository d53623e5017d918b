#include "sarvik/common/OwnerOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sarvik::common {

namespace {

// A new file, or -1 (errno EEXIST when something is at the name).
int createExclusively(const QString& file, int flags)
{
    if (!OwnerOnlyFiles::makePath(QFileInfo(file).absolutePath()))
        return -1;
    const int descriptor = ::open(QFile::encodeName(file).constData(),
                                  flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // The umask may have taken bits the owner needs.
    if (descriptor >= 0)
        ::fchmod(descriptor, S_IRUSR | S_IWUSR);
    return descriptor;
}

} // namespace

bool OwnerOnlyFiles::makePath(const QString& folder)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (info.exists() || info.isSymLink()) {
        errno = ENOTDIR;
        return false;
    }
    if (!makePath(info.path()))
        return false;
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), S_IRWXU) == 0)
        return ::chmod(name.constData(), S_IRWXU) == 0;
    // Made meanwhile by another thread or process.
    if (errno != EEXIST)
        return false;
    errno = ENOTDIR;
    return QFileInfo(path).isDir();
}

int OwnerOnlyFiles::open(const QString& file, int flags)
{
    if (flags & O_EXCL)
        return createExclusively(file, flags & ~(O_CREAT | O_EXCL));
    flags &= ~O_CREAT;
    // A file removed between the two attempts is created by the next round.
    for (int round = 0; round < 3; ++round) {
        int descriptor = createExclusively(file, flags);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
        descriptor = ::open(QFile::encodeName(file).constData(), flags | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor >= 0 || errno != ENOENT)
            return descriptor;
    }
    return -1;
}

bool OwnerOnlyFiles::createIfMissing(const QString& file)
{
    const int descriptor = createExclusively(file, O_WRONLY);
    if (descriptor < 0)
        return errno == EEXIST;
    ::close(descriptor);
    return true;
}

bool OwnerOnlyFiles::open(QSaveFile& file)
{
    // QSaveFile gives its temporary file the mode of the file it replaces.
    return file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace sarvik::common
