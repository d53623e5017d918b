#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the add-user dialog.
class VEXA_COMMON_EXPORT IAddUserDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IAddUserDialogMeta(QObject* parent = nullptr);
    ~IAddUserDialogMeta() override;
};

} // namespace sarvik::common::details
