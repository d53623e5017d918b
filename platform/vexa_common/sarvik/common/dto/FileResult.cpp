#include "sarvik/common/dto/FileResult.h"

#include <QSaveFile>

namespace sarvik::common {

bool FileResult::saveFileResult(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data_) != data_.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace sarvik::common
