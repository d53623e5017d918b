#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// A stored fingerprint; data_ is text, not encoded bytes.
struct FingerprintDto
{
    int id_ = 0;
    int userId_ = 0;
    int number_ = 0;
    int fingerIndex_ = 0;
    QString data_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const FingerprintDto& other) const
    {
        return std::tie(id_, userId_, number_, fingerIndex_, data_)
            == std::tie(other.id_, other.userId_, other.number_, other.fingerIndex_, other.data_);
    }
    bool operator!=(const FingerprintDto& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::FingerprintDto)
