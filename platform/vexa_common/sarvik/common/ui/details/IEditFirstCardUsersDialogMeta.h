#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that edits the users whose card opens a door first.
class VEXA_COMMON_EXPORT IEditFirstCardUsersDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IEditFirstCardUsersDialogMeta(QObject* parent = nullptr);
    ~IEditFirstCardUsersDialogMeta() override;
};

} // namespace sarvik::common::details
