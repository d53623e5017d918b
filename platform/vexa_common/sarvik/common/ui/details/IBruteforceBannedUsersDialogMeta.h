#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that lists the users banned for wrong passwords and lifts bans.
class VEXA_COMMON_EXPORT IBruteforceBannedUsersDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IBruteforceBannedUsersDialogMeta(QObject* parent = nullptr);
    ~IBruteforceBannedUsersDialogMeta() override;
};

} // namespace sarvik::common::details
