#include "sarvik/common/dto/FileResult.h"

#include "sarvik/common/OwnerOnlyFiles.h"

#include <QSaveFile>

namespace sarvik::common {

bool FileResult::saveFileResult(const QString& path) const
{
    QSaveFile file(path);
    // Exports hold personal data (PINs, card numbers).
    if (!OwnerOnlyFiles::open(file))
        return false;
    if (file.write(data_) != data_.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace sarvik::common
