#pragma once

#include "sarvik/common/dto/GuestStressTestUploadConfig.h"

#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// Settings of a guest stress test.
struct GuestStressTestParameters
{
    int guestsToCreate_ = 0;
    GuestStressTestUploadConfig uploadConfig_ = GuestStressTestUploadConfig::DontUpload;
    bool createCards_ = false;
    bool deleteGuets_ = false; // delete the guests after creating them

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const GuestStressTestParameters& other) const
    {
        return std::tie(guestsToCreate_, uploadConfig_, createCards_, deleteGuets_)
            == std::tie(other.guestsToCreate_, other.uploadConfig_, other.createCards_, other.deleteGuets_);
    }
    bool operator!=(const GuestStressTestParameters& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::GuestStressTestParameters)
