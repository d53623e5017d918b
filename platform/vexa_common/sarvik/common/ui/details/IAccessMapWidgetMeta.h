#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDockableWidgetBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the docked grid of subjects against locations with a time profile in each cell.
class VEXA_COMMON_EXPORT IAccessMapWidgetMeta : public IDockableWidgetBaseMeta
{
    Q_OBJECT

public:
    explicit IAccessMapWidgetMeta(QObject* parent = nullptr);
    ~IAccessMapWidgetMeta() override;

signals:
    // The export button was pressed: the page exports.
    void exportClicked();
    // Cells were changed from the context menu.
    void updateToolBar();
};

} // namespace sarvik::common::details
