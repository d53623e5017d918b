#pragma once

#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// Connection state of one number-plate reader.
struct LPRStatus
{
    bool isControlSocketOk_ = false;
    bool isDataSocketOk_ = false;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const LPRStatus& other) const
    {
        return std::tie(isControlSocketOk_, isDataSocketOk_)
            == std::tie(other.isControlSocketOk_, other.isDataSocketOk_);
    }
    bool operator!=(const LPRStatus& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::LPRStatus)
