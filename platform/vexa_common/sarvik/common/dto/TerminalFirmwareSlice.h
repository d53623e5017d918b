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

    bool operator==(const TerminalFirmwareSlice& other) const
    {
        return std::tie(sliceIndex_, sliceData_) == std::tie(other.sliceIndex_, other.sliceData_);
    }
    bool operator!=(const TerminalFirmwareSlice& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalFirmwareSlice)
