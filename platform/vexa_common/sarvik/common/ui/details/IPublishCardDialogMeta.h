#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that hands out temporary and visitor cards.
class VEXA_COMMON_EXPORT IPublishCardDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IPublishCardDialogMeta(QObject* parent = nullptr);
    ~IPublishCardDialogMeta() override;
};

} // namespace sarvik::common::details
