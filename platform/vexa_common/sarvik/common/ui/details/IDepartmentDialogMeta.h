#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that adds or edits a department.
class VEXA_COMMON_EXPORT IDepartmentDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IDepartmentDialogMeta(QObject* parent = nullptr);
    ~IDepartmentDialogMeta() override;
};

} // namespace sarvik::common::details
