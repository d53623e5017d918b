#include "sarvik/backend/BackupPart.h"

#include "sarvik/common/APIException.h"

#include <QFile>

namespace sarvik::backend {

void BackupPart::finish(const QString& target, const std::function<void()>& make)
{
    const QString part = of(target);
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
