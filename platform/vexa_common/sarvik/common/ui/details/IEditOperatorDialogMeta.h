#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the editor of one operator.
class VEXA_COMMON_EXPORT IEditOperatorDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IEditOperatorDialogMeta(QObject* parent = nullptr);
    ~IEditOperatorDialogMeta() override;
};

} // namespace sarvik::common::details
