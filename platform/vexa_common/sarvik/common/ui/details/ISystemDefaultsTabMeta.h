#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the system defaults tab.
class VEXA_COMMON_EXPORT ISystemDefaultsTabMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit ISystemDefaultsTabMeta(QObject* parent = nullptr);
    ~ISystemDefaultsTabMeta() override;
};

} // namespace sarvik::common::details
