#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// Settings a terminal downloads. The least the simulator needs.
struct TerminalData
{
    QString name_;
    QMap<QString, QVariant> settings_;

    bool operator==(const TerminalData& other) const
    {
        return std::tie(name_, settings_) == std::tie(other.name_, other.settings_);
    }
    bool operator!=(const TerminalData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalData)
