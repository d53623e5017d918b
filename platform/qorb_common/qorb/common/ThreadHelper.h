#pragma once

#include "qorb_common_export.h"

#include <functional>

class QThread;

namespace qorb::common {

class QORB_COMMON_EXPORT ThreadHelper
{
public:
    // Runs the function on the thread's event loop. Blocking waits for it and
    // passes its exception on (a call from the target thread itself runs at
    // once); non-blocking queues it and logs an exception.
    static void dispatchToThread(QThread* thread, std::function<void()> function, bool blocking);
};

} // namespace qorb::common
