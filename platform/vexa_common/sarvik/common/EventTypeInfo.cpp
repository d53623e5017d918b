#include "sarvik/common/EventTypeInfo.h"

namespace sarvik::common {

// The groups of the event code list; one place to keep them.
namespace {

bool inRange(int code, int first, int last)
{
    return code >= first && code <= last;
}

} // namespace

EventTypeInfo::EventTypeInfo(int eventCode) : _code(eventCode) {}

bool EventTypeInfo::isValidRead() const
{
    return inRange(_code, 40, 44);
}

bool EventTypeInfo::isAuxEvent() const
{
    return inRange(_code, 140, 141);
}

bool EventTypeInfo::isDisaster() const
{
    return inRange(_code, 190, 193);
}

bool EventTypeInfo::holdsVersionChangeInfo() const
{
    return inRange(_code, 210, 212);
}

} // namespace sarvik::common
