#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that searches the network for controllers and registers the ticked ones.
class VEXA_COMMON_EXPORT IDiscoveryDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IDiscoveryDialogMeta(QObject* parent = nullptr);
    ~IDiscoveryDialogMeta() override;
};

} // namespace sarvik::common::details
