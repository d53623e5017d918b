#pragma once

#include "sarvik/common/dto/FingerprintResult.h"

#include <QByteArray>
#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// One fingerprint template with the result of the reader operation that produced it.
struct FingerprintData
{
    FingerprintResult result_ = FingerprintResult(0); // 0: no result yet; named results start at 97
    QByteArray data_;
    int userId_ = 0;
    int fingerNum_ = 0;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const FingerprintData& other) const
    {
        return std::tie(result_, data_, userId_, fingerNum_)
            == std::tie(other.result_, other.data_, other.userId_, other.fingerNum_);
    }
    bool operator!=(const FingerprintData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::FingerprintData)
