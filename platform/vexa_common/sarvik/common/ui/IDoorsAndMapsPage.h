#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The doors and maps page, made of tabs. Opened with the page arguments
// "activedoor" (a door id) and "activemap" (a map id, 0 for none).
class VEXA_COMMON_EXPORT IDoorsAndMapsPage : public virtual IPageBase
{
public:
    ~IDoorsAndMapsPage() override;

    // Makes the first map tab that holds the door current and selects and
    // centres the door there; false when no map holds it.
    virtual bool showDoorOnMap(int doorId) = 0;
};

} // namespace sarvik::common
