#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// Look of an exported workbook.
struct XlsxExportTheme
{
    QString productName_;
    QString backgroundColor_;
    QString publisher_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    // The program's own look, its name as product and publisher.
    static XlsxExportTheme program()
    {
        return {QStringLiteral("Porvane"), QStringLiteral("#5473B5"), QStringLiteral("Porvane")};
    }

    bool operator==(const XlsxExportTheme& other) const
    {
        return std::tie(productName_, backgroundColor_, publisher_)
            == std::tie(other.productName_, other.backgroundColor_, other.publisher_);
    }
    bool operator!=(const XlsxExportTheme& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::XlsxExportTheme)
