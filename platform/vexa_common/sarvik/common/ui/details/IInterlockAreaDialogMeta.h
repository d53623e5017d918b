#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that adds or edits one interlock area.
class VEXA_COMMON_EXPORT IInterlockAreaDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IInterlockAreaDialogMeta(QObject* parent = nullptr);
    ~IInterlockAreaDialogMeta() override;
};

} // namespace sarvik::common::details
