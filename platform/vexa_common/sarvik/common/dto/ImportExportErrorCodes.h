#pragma once

#include <QMetaType>

namespace sarvik::common {

// Problems found while checking an import file.
enum class ImportExportErrorCodes : int {
    NoError = 0,
    Unknown = 100,
    InvalidData = 101,
    CreatorColumnMissing = 102,
    CreatorFoundNonexistantEntity = 103,
    MoreThenOneCreatorColumns = 104,
    NoEndOfDocument = 105,
    DuplicatedItem = 106,
    DuplicatedColumn = 107,
    MandatoryColumnMissing = 108,
    DuplicatedEmailAddress = 110,
    DuplicatedExternalId = 111,
    InvalidDate = 112,
    InvalidTime = 113,
    InvalidUser = 114,
    InvalidActivity = 115,
    UnknownColumn = 116,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ImportExportErrorCodes)
