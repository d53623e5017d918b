#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/EventSeverity.h"

#include <QList>

namespace sarvik::common {

// What kind of event a code stands for, as the event tables need to know
// it. Codes that no group names answer false everywhere.
class VEXA_COMMON_EXPORT EventTypeInfo
{
public:
    explicit EventTypeInfo(int eventCode);

    // A card, fingerprint or terminal read that opened the way, whatever the
    // controller warned of or checked after it: a granted passage.
    bool isValidRead() const;
    // The codes of the granted passages, for the queries that count them.
    static const QList<int>& grantedCodes();
    // An event of a controller's auxiliary input or output.
    bool isAuxEvent() const;
    // An event of a disaster plan.
    bool isDisaster() const;
    // A firmware or configuration change: its area and rule texts hold the
    // old and the new version.
    bool holdsVersionChangeInfo() const;
    // An event raised as an alert is one whatever its code; an alarm code
    // that was not raised as one only warns. Codes this program does not
    // know are Unknown.
    EventSeverity severity(bool isAlert) const;

private:
    int _code;
};

} // namespace sarvik::common
