#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"
#include "sarvik/db/EntityType.h"

namespace sarvik::common::details {

// Signal object of a map tab of the doors and maps page.
class VEXA_COMMON_EXPORT IMapEditorViewMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IMapEditorViewMeta(QObject* parent = nullptr);
    ~IMapEditorViewMeta() override;

Q_SIGNALS:
    void editingStarted();
    void editingFinished();
    // The object is not on this map: the page shows the tab where it is.
    void showOnMapRequested(sarvik::db::EntityType type, int id);
    void revertRequested();
    void mapSaved();
    // A map widget was built for the tab's map.
    void mapReady();
};

} // namespace sarvik::common::details
