#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that grants, re-times and withdraws access privileges.
class VEXA_COMMON_EXPORT IChangeAccessPrivilegesMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IChangeAccessPrivilegesMeta(QObject* parent = nullptr);
    ~IChangeAccessPrivilegesMeta() override;
};

} // namespace sarvik::common::details
