#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the door list tab.
class VEXA_COMMON_EXPORT IDoorListTabMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IDoorListTabMeta(QObject* parent = nullptr);
    ~IDoorListTabMeta() override;

Q_SIGNALS:
    // The selected door changed (or was handled again).
    void doorSelectionChanged();
};

} // namespace sarvik::common::details
