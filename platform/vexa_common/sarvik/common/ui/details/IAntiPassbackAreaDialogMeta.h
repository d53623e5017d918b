#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that creates or edits an anti-passback area.
class VEXA_COMMON_EXPORT IAntiPassbackAreaDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IAntiPassbackAreaDialogMeta(QObject* parent = nullptr);
    ~IAntiPassbackAreaDialogMeta() override;
};

} // namespace sarvik::common::details
