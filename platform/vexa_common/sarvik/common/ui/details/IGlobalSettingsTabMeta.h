#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the controller settings tab.
class VEXA_COMMON_EXPORT IGlobalSettingsTabMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IGlobalSettingsTabMeta(QObject* parent = nullptr);
    ~IGlobalSettingsTabMeta() override;
};

} // namespace sarvik::common::details
