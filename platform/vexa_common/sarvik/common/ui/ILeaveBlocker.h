#pragma once

#include "vexa_common_export.h"

class QObject;

namespace sarvik::common {

// Asked before a page, tab or dockable widget is left or closed.
class VEXA_COMMON_EXPORT ILeaveBlocker
{
public:
    virtual bool isLeaveAllowed() = 0;
    // The object whose destruction ends the blocker's registration.
    virtual QObject* getLeaveBlockerLifecycleObject() = 0;
    virtual ~ILeaveBlocker();
};

} // namespace sarvik::common
