#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that names the users responsible for each department.
class VEXA_COMMON_EXPORT IAssignResponsibleUsersDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IAssignResponsibleUsersDialogMeta(QObject* parent = nullptr);
    ~IAssignResponsibleUsersDialogMeta() override;
};

} // namespace sarvik::common::details
