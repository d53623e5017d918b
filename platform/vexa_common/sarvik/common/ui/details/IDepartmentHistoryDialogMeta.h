#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that edits the periods of a user's department memberships.
class VEXA_COMMON_EXPORT IDepartmentHistoryDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IDepartmentHistoryDialogMeta(QObject* parent = nullptr);
    ~IDepartmentHistoryDialogMeta() override;
};

} // namespace sarvik::common::details
