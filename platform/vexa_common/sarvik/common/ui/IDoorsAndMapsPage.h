#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/details/IDoorsAndMapsPageMeta.h"
#include "sarvik/db/EntityType.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The doors and maps page, made of tabs. Opened with the page arguments
// "activedoor" (a door id) and "activemap" (a map id, 0 for none).
class VEXA_COMMON_EXPORT IDoorsAndMapsPage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IDoorsAndMapsPage() override;

    // Makes the first map tab that holds the door current and selects and
    // centres the door there; false when no map holds it.
    virtual bool showDoorOnMap(int doorId) = 0;
    // True when any map tab shows an object of that entity.
    virtual bool isEntityOnMap(db::EntityType entityType, int entityId) = 0;
    // A map tab has, or no longer has, unsaved edits.
    virtual void unsavedChanges(bool isUnsaved) = 0;
};

} // namespace sarvik::common
