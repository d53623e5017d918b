#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that assigns a door profile to doors for a period.
class VEXA_COMMON_EXPORT IAssignDoorProfileDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IAssignDoorProfileDialogMeta(QObject* parent = nullptr);
    ~IAssignDoorProfileDialogMeta() override;
};

} // namespace sarvik::common::details
