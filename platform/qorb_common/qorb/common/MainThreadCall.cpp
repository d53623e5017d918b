/*
 * Gives main-thread calls one event type, registered with Qt on first use and shared by all
 * instances.
 */
#include "qorb/common/MainThreadCall.h"

namespace qorb::common {

MainThreadCall::MainThreadCall() : QEvent(eventType()) {}

MainThreadCall::~MainThreadCall() = default;

QEvent::Type MainThreadCall::eventType()
{
    // Initialisation of a local static is thread-safe, so simultaneous first calls still register
    // one type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace qorb::common
