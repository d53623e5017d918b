#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <tuple>

namespace sarvik::common {

// Upload state of one controller, carried by the upload progress signal.
struct ACUUploadStatus
{
    QString message_; // current status text
    bool isEnded_ = false;
    bool hasFailure_ = false;
    QStringList warnings_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const ACUUploadStatus& other) const
    {
        return std::tie(message_, isEnded_, hasFailure_, warnings_)
            == std::tie(other.message_, other.isEnded_, other.hasFailure_, other.warnings_);
    }
    bool operator!=(const ACUUploadStatus& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ACUUploadStatus)
