#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that lists the operators banned for wrong passwords and lifts bans.
class VEXA_COMMON_EXPORT IBruteforceBannedOperatorsDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IBruteforceBannedOperatorsDialogMeta(QObject* parent = nullptr);
    ~IBruteforceBannedOperatorsDialogMeta() override;
};

} // namespace sarvik::common::details
