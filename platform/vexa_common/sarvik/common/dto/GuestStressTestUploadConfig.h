#pragma once

#include <QMetaType>

namespace sarvik::common {

// When the guest stress test uploads to the controllers.
enum class GuestStressTestUploadConfig : int {
    DontUpload = 0,
    UploadWhenFinished = 1,
    UploadBySteps = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::GuestStressTestUploadConfig)
