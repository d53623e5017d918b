#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IAdvancedControllersTabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the controllers tab of the interlock page.
class VEXA_COMMON_EXPORT IInterlockControllersTabMeta : public IAdvancedControllersTabBaseMeta
{
    Q_OBJECT

public:
    explicit IInterlockControllersTabMeta(QObject* parent = nullptr);
    ~IInterlockControllersTabMeta() override;
};

} // namespace sarvik::common::details
