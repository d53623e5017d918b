#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <tuple>

namespace sarvik::common {

// The terminal firmware on offer, with checksum lists and lengths of both images.
struct TerminalFirmwareCatalog
{
    QString version_;
    QStringList terminalChecksumList_;
    int terminalLength_ = 0;
    QStringList extensionChecksumList_;
    int extensionLength_ = 0;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const TerminalFirmwareCatalog& other) const
    {
        return std::tie(version_, terminalChecksumList_, terminalLength_, extensionChecksumList_, extensionLength_)
            == std::tie(other.version_, other.terminalChecksumList_, other.terminalLength_,
                        other.extensionChecksumList_, other.extensionLength_);
    }
    bool operator!=(const TerminalFirmwareCatalog& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalFirmwareCatalog)
