#pragma once

#include <QDateTime>

#include <tuple>

namespace sarvik::common {

// Content with the time it was produced, so a device can tell whether its
// copy is current. Not read by the client; the least the terminals need.
template <typename T>
struct VersionedContent
{
    QDateTime version_;
    T content_;

    bool operator==(const VersionedContent& other) const
    {
        return std::tie(version_, content_) == std::tie(other.version_, other.content_);
    }
    bool operator!=(const VersionedContent& other) const { return !(*this == other); }
};

} // namespace sarvik::common
