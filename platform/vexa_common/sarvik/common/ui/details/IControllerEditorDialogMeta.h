#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the controller editor wizard: a new controller without arguments, {"id": id} to edit one.
class VEXA_COMMON_EXPORT IControllerEditorDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IControllerEditorDialogMeta(QObject* parent = nullptr);
    ~IControllerEditorDialogMeta() override;
};

} // namespace sarvik::common::details
