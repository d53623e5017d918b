#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that edits one multicard group rule.
class VEXA_COMMON_EXPORT IMulticardGroupsDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IMulticardGroupsDialogMeta(QObject* parent = nullptr);
    ~IMulticardGroupsDialogMeta() override;
};

} // namespace sarvik::common::details
