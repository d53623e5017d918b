#pragma once

#include <QDateTime>
#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// State of the main menu's upload button.
struct UploadButtonInfo
{
    bool hasPendingChanges_ = false;
    QDateTime scheduledUpload_; // null when no upload is scheduled
    bool isUploading_ = false;

    bool operator==(const UploadButtonInfo& other) const
    {
        return std::tie(hasPendingChanges_, scheduledUpload_, isUploading_)
            == std::tie(other.hasPendingChanges_, other.scheduledUpload_, other.isUploading_);
    }
    bool operator!=(const UploadButtonInfo& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::UploadButtonInfo)
