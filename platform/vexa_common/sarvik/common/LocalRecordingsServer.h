#pragma once

#include "vexa_common_export.h"

#include <QUrl>

namespace sarvik::common {

// Where the in-process backend serves the clips of its recordings
// ("<address>/recordings/<id>"), for the clients of this program; empty
// while it serves none.
class VEXA_COMMON_EXPORT LocalRecordingsServer
{
public:
    static QUrl address();
    static void setAddress(const QUrl& address);
};

} // namespace sarvik::common
