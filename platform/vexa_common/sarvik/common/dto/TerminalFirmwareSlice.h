#pragma once

#include <QByteArray>
#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// One piece of a terminal firmware image.
struct TerminalFirmwareSlice
{
    int sliceIndex_ = 0;
    QByteArray sliceData_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const TerminalFirmwareSlice& other) const
    {
        return std::tie(sliceIndex_, sliceData_) == std::tie(other.sliceIndex_, other.sliceData_);
    }
    bool operator!=(const TerminalFirmwareSlice& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalFirmwareSlice)
