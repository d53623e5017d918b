#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// How exported or imported data is formatted.
struct ExportFormats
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
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ExportFormats)
