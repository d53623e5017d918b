#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the folder settings tab.
class VEXA_COMMON_EXPORT IFolderSettingsTabMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IFolderSettingsTabMeta(QObject* parent = nullptr);
    ~IFolderSettingsTabMeta() override;
};

} // namespace sarvik::common::details
