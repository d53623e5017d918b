#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that adds or edits a door profile.
class VEXA_COMMON_EXPORT IAddDoorProfileDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IAddDoorProfileDialogMeta(QObject* parent = nullptr);
    ~IAddDoorProfileDialogMeta() override;
};

} // namespace sarvik::common::details
