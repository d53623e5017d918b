#pragma once

#include "sarvik/common/dto/FileResultBase.h"

#include "vexa_common_export.h"

#include <QMetaType>

namespace sarvik::common {

// A produced file that can write itself to disk.
struct VEXA_COMMON_EXPORT FileResult : FileResultBase
{
    // Kinds of file the save dialogs offer.
    enum class FileType : int {
        Xlsx = 0,
        Pdf = 1,
        Json = 2,
        Zip = 3,
        Folder = 4,
        Csv = 5,
        Dat = 6,
    };

    // Writes the contents to the path, owner-only (0600), replacing a file
    // there only once the whole contents are written. False when that fails.
    bool saveFileResult(const QString& path) const;
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::FileResult)
