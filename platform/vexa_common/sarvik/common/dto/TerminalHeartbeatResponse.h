#pragma once

#include <QDateTime>
#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// Answer to a terminal heartbeat: one flag per operation, in this order (not the order of
// TerminalHeartbeatResponseOperation).
struct TerminalHeartbeatResponse
{
    bool getStatus_ = false;
    bool getLog_ = false;
    bool updateFirmware_ = false;
    bool rebootDevice_ = false;
    bool resetDatabase_ = false;
    bool systemPasswordChanged_ = false;
    bool resetAndUpload_ = false;
    quint32 lastEvent_ = 0;
    quint32 lastEventMetaData_ = 0;
    QDateTime date_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const TerminalHeartbeatResponse& other) const
    {
        return std::tie(getStatus_, getLog_, updateFirmware_, rebootDevice_, resetDatabase_, systemPasswordChanged_,
                        resetAndUpload_, lastEvent_, lastEventMetaData_, date_)
            == std::tie(other.getStatus_, other.getLog_, other.updateFirmware_, other.rebootDevice_,
                        other.resetDatabase_, other.systemPasswordChanged_, other.resetAndUpload_, other.lastEvent_,
                        other.lastEventMetaData_, other.date_);
    }
    bool operator!=(const TerminalHeartbeatResponse& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalHeartbeatResponse)
