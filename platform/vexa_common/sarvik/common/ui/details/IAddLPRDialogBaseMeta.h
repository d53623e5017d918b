#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the plate-reader dialog.
class VEXA_COMMON_EXPORT IAddLPRDialogBaseMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IAddLPRDialogBaseMeta(QObject* parent = nullptr);
    ~IAddLPRDialogBaseMeta() override;
};

} // namespace sarvik::common::details
