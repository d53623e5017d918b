#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IPageBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the system settings page.
class VEXA_COMMON_EXPORT ISettingsPageMeta : public IPageBaseMeta
{
    Q_OBJECT

public:
    explicit ISettingsPageMeta(QObject* parent = nullptr);
    ~ISettingsPageMeta() override;
};

} // namespace sarvik::common::details
