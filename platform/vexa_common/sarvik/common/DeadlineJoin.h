#pragma once

#include "vexa_common_export.h"

#include <QDeadlineTimer>

#include <functional>

class QObject;

namespace sarvik::common {

// The joins of the program's end: each waits until a deadline the end's
// waits share (ProgramEnd), never past it.
struct VEXA_COMMON_EXPORT DeadlineJoin
{
    // Milliseconds from now to the deadline, 0 once it passed; -1 for one
    // that never comes, as Qt's waits take no bound.
    static int msLeft(QDeadlineTimer deadline);
    // Runs fn on the thread of receiver, after the events queued there, and
    // waits until the deadline at most: false when fn had not run by then.
    // Without an application object the call is dropped unrun, and true
    // returned: nothing runs there any more. On that thread itself, which
    // would wait for itself, fn is not run and false returned at once, with
    // a warning.
    static bool runOn(QObject* receiver, std::function<void()> fn, QDeadlineTimer deadline);
};

} // namespace sarvik::common
