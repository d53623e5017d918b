#pragma once

#include "sarvik/common/dto/TerminalFirmwareTarget.h"
#include "sarvik/db/WorktimeTerminalTerminalType.h"

#include <QMap>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <tuple>

namespace sarvik::common {

// A terminal firmware: the terminal type and major hardware version it is for, its version,
// its resource file per image and its capabilities.
struct TerminalFirmwareInfo
{
    db::WorktimeTerminalTerminalType terminalType_ = db::WorktimeTerminalTerminalType(0);
    int majorHwVer_ = 0;
    QString version_;
    QMap<TerminalFirmwareTarget, QString> resourceFiles_;
    QSet<QString> capabilities_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const TerminalFirmwareInfo& other) const
    {
        return std::tie(terminalType_, majorHwVer_, version_, resourceFiles_, capabilities_)
            == std::tie(other.terminalType_, other.majorHwVer_, other.version_, other.resourceFiles_,
                        other.capabilities_);
    }
    bool operator!=(const TerminalFirmwareInfo& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalFirmwareInfo)
