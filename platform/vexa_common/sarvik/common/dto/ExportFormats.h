#pragma once

#include "vexa_common_export.h"

#include <QMetaType>
#include <QString>

#include <optional>
#include <tuple>

namespace sarvik::db {
class SavedFilterFilter;
}

namespace sarvik::common {

// How exported or imported data is formatted. A saved report keeps them in
// its filter's export-format part.
struct VEXA_COMMON_EXPORT ExportFormats
{
    QString nameFormat; // name format key
    QString dateFormat; // date-time pattern
    int cardFormat = 0; // a CardDisplayFormat value
    QString decimalPoint;
    QString separator; // separator inside fields
    QString language; // language key
    bool isSinglePage = false; // one page per document
    bool hideEmptyRows = false; // rows without data left out

    bool operator==(const ExportFormats& other) const
    {
        return std::tie(nameFormat, dateFormat, cardFormat, decimalPoint, separator, language, isSinglePage,
                        hideEmptyRows)
            == std::tie(other.nameFormat, other.dateFormat, other.cardFormat, other.decimalPoint, other.separator,
                        other.language, other.isSinglePage, other.hideEmptyRows);
    }
    bool operator!=(const ExportFormats& other) const { return !(*this == other); }

    // Writes the formats into the filter's export-format part, making the
    // filter when it is empty.
    void toFilter(std::optional<db::SavedFilterFilter>& filter) const;
    // The formats the filter keeps; what it does not keep stays at its
    // default, the name format at the default given.
    static ExportFormats initFromSavedFilter(const db::SavedFilterFilter& filter, const QString& defaultNameFormat);
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ExportFormats)
