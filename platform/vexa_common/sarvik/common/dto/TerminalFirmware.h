#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <optional>
#include <tuple>

namespace sarvik::common {

// One firmware image of a time-and-attendance terminal.
struct TerminalFirmware
{
    QByteArray data_;
    int length_ = 0;
    QString version_;
    std::optional<bool> deleteData_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const TerminalFirmware& other) const
    {
        return std::tie(data_, length_, version_, deleteData_)
            == std::tie(other.data_, other.length_, other.version_, other.deleteData_);
    }
    bool operator!=(const TerminalFirmware& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalFirmware)
