#include "sarvik/common/EventTypeInfo.h"

#include "sarvik/db/EventCode.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace sarvik::common {

// The groups of the event code list; one place to keep them.
namespace {

bool inRange(int code, int first, int last)
{
    return code >= first && code <= last;
}

bool isOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool isKnownCode(int code)
{
    try {
        db::intToEventCode(code);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

bool isAlarm(int code)
{
    return isOneOf(code, {300, 301, 310, 320, 350, 351, 380, 381, 383, 390, 391, 392, 393, 395});
}

bool isControllerError(int code)
{
    return isOneOf(code,
                   {100, 101, 102, 104, 105, 106, 110, 150, 151, 152, 160, 161, 162, 165, 170, 180, 195, 290, 299});
}

bool isSystemEvent(int code)
{
    return isOneOf(code, {1, 2, 3, 10, 11, 12, 13, 14, 16, 30, 31, 50, 51, 80, 81, 82, 83, 90, 91, 92, 93});
}

// Lost events, anti-passback refusals and a failed vehicle inspection.
bool isIrregularity(int code)
{
    return isOneOf(code, {20, 230, 231, 708});
}

} // namespace

EventTypeInfo::EventTypeInfo(int eventCode) : _code(eventCode) {}

bool EventTypeInfo::isValidRead() const
{
    return grantedCodes().contains(_code);
}

// Granted (40), with the door open (41), with an anti-passback or return
// warning (42, 43), picked for a bag check (44).
const QList<int>& EventTypeInfo::grantedCodes()
{
    static const QList<int> codes{40, 41, 42, 43, 44};
    return codes;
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

EventSeverity EventTypeInfo::severity(bool isAlert) const
{
    if (isAlert)
        return EventSeverity::Alert;
    if (_code == 0 || !isKnownCode(_code))
        return EventSeverity::Unknown;
    if (isControllerError(_code))
        return EventSeverity::Critical;
    if (isAlarm(_code) || isIrregularity(_code))
        return EventSeverity::Warning;
    if (isValidRead())
        return EventSeverity::Grant;
    if (isSystemEvent(_code))
        return EventSeverity::System;
    return EventSeverity::General;
}

} // namespace sarvik::common
