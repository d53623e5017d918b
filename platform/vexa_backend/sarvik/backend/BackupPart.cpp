/*
 * Prepares a backup's part file and later moves it over the target. The two steps share no state
 * but the path derived from the target, so both need the same target, with begin called first.
 */
#include "sarvik/backend/BackupPart.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/OwnerOnlyFiles.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sarvik::backend {

void BackupPart::begin(const QString& target)
{
    const QString part = of(target);
    QFile::remove(part);
    // O_EXCL refuses a file that already exists, so the removal above has to come first.
    const int descriptor = common::OwnerOnlyFiles::open(part, O_WRONLY | O_EXCL);
    if (descriptor < 0)
        throw common::APIException(common::APIException::InvalidOperation,
                                   QStringLiteral("The backup file could not be created: %1")
                                       .arg(QString::fromLocal8Bit(std::strerror(errno))));
    ::close(descriptor);
}

void BackupPart::finish(const QString& target, const std::function<void()>& make)
{
    const QString part = of(target);
    // This method has not touched the target yet, so when make throws, the previous backup stays
    // in place.
    try {
        make();
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    // QFile::rename does not replace.
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        throw common::APIException(common::APIException::InvalidOperation,
                                   QStringLiteral("The backup could not be saved as %1.").arg(target));
    }
}

} // namespace sarvik::backend
