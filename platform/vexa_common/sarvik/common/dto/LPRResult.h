#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// One recognition result of a number-plate reader.
struct LPRResult
{
    int lprId_ = 0;
    int lprChannel_ = 0;
    QString licensePlate_;
    QString filename_;
    QDateTime timestamp_;
    quint16 sequence_ = 0;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const LPRResult& other) const
    {
        return std::tie(lprId_, lprChannel_, licensePlate_, filename_, timestamp_, sequence_)
            == std::tie(other.lprId_, other.lprChannel_, other.licensePlate_, other.filename_, other.timestamp_,
                        other.sequence_);
    }
    bool operator!=(const LPRResult& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::LPRResult)
