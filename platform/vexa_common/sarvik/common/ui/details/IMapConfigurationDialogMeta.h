#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the map configuration dialog.
class VEXA_COMMON_EXPORT IMapConfigurationDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IMapConfigurationDialogMeta(QObject* parent = nullptr);
    ~IMapConfigurationDialogMeta() override;
};

} // namespace sarvik::common::details
