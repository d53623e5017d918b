#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog of the emergency and disaster cards.
class VEXA_COMMON_EXPORT ISpecialCardsDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit ISpecialCardsDialogMeta(QObject* parent = nullptr);
    ~ISpecialCardsDialogMeta() override;
};

} // namespace sarvik::common::details
