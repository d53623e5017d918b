#pragma once

#include "sarvik/common/dto/ImportExportErrorCodes.h"

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// One problem found while checking an import file; InvalidValue_ keeps its capital.
struct ImportErrorErrors
{
    int row_ = 0;
    int column_ = 0;
    ImportExportErrorCodes code_ = ImportExportErrorCodes::NoError;
    QString InvalidValue_; // the invalid value, or the name of an unknown column

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const ImportErrorErrors& other) const
    {
        return std::tie(row_, column_, code_, InvalidValue_)
            == std::tie(other.row_, other.column_, other.code_, other.InvalidValue_);
    }
    bool operator!=(const ImportErrorErrors& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ImportErrorErrors)
