#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the tab of the access privileges page that shows the privileges by subjects or by locations.
class VEXA_COMMON_EXPORT IAccessPrivilegeTabMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IAccessPrivilegeTabMeta(QObject* parent = nullptr);
    ~IAccessPrivilegeTabMeta() override;
};

} // namespace sarvik::common::details
