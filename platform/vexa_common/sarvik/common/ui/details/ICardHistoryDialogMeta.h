#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that lists the cards a user or a card went through.
class VEXA_COMMON_EXPORT ICardHistoryDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit ICardHistoryDialogMeta(QObject* parent = nullptr);
    ~ICardHistoryDialogMeta() override;
};

} // namespace sarvik::common::details
