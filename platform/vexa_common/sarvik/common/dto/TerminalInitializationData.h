#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// Initialisation data handed to a terminal at its log-in.
struct TerminalInitializationData
{
    QString passwordHash_;
    QDateTime time_;
    QString authToken_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const TerminalInitializationData& other) const
    {
        return std::tie(passwordHash_, time_, authToken_)
            == std::tie(other.passwordHash_, other.time_, other.authToken_);
    }
    bool operator!=(const TerminalInitializationData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalInitializationData)
