#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the tab of the door profile page that lists the door profiles.
class VEXA_COMMON_EXPORT IDoorProfilesTabMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IDoorProfilesTabMeta(QObject* parent = nullptr);
    ~IDoorProfilesTabMeta() override;

Q_SIGNALS:
    // The rows selected in the tab changed.
    void selectionChanged();
};

} // namespace sarvik::common::details
