#pragma once

#include "sarvik/common/dto/TerminalFirmware.h"

#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// The two images that make up a terminal firmware.
struct TerminalFirmwareBundle
{
    TerminalFirmware application_;
    TerminalFirmware extension_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const TerminalFirmwareBundle& other) const
    {
        return std::tie(application_, extension_) == std::tie(other.application_, other.extension_);
    }
    bool operator!=(const TerminalFirmwareBundle& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalFirmwareBundle)
