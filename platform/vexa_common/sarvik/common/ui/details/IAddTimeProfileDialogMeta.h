#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that adds or edits a time profile.
class VEXA_COMMON_EXPORT IAddTimeProfileDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IAddTimeProfileDialogMeta(QObject* parent = nullptr);
    ~IAddTimeProfileDialogMeta() override;
};

} // namespace sarvik::common::details
