#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// Extra data a terminal attaches to one of its events. The least the simulator needs.
struct TerminalEventMetaData
{
    quint32 eventSequence_ = 0;
    QString metaData_;

    bool operator==(const TerminalEventMetaData& other) const
    {
        return std::tie(eventSequence_, metaData_) == std::tie(other.eventSequence_, other.metaData_);
    }
    bool operator!=(const TerminalEventMetaData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalEventMetaData)
