#pragma once

#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// The breaktime figures of one break type on one day.
struct BreaktimeData
{
    int breaktimeId_ = 0;
    int breaktime_ = 0;
    bool isPaidBreak_ = false;
    int paidBreaktime_ = 0;
    int unauthorizedBreaktime_ = 0;
    int authorizedBreaktime_ = 0;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const BreaktimeData& other) const
    {
        return std::tie(breaktimeId_, breaktime_, isPaidBreak_, paidBreaktime_, unauthorizedBreaktime_,
                        authorizedBreaktime_)
            == std::tie(other.breaktimeId_, other.breaktime_, other.isPaidBreak_, other.paidBreaktime_,
                        other.unauthorizedBreaktime_, other.authorizedBreaktime_);
    }
    bool operator!=(const BreaktimeData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::BreaktimeData)
