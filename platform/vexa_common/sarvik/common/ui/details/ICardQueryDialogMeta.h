#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that tells a card's owner, state and issuer from a card read at the desk.
class VEXA_COMMON_EXPORT ICardQueryDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit ICardQueryDialogMeta(QObject* parent = nullptr);
    ~ICardQueryDialogMeta() override;
};

} // namespace sarvik::common::details
