#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IUIComponentBase.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"
#include "sarvik/common/ui/details/SignalObjectHolder.h"

class QDialog;

namespace sarvik::common {

// An editor dialog, as the UI factory opens it.
class VEXA_COMMON_EXPORT IDialogBase : public virtual IUIComponentBase
{
public:
    ~IDialogBase() override;

    // Loads the data; initializationFinished follows when the dialog is ready.
    virtual void initialize() = 0;
    virtual QDialog* dialog() = 0;
    virtual void setWindowFocus() = 0;
    // The plain interface: void; typed dialogs answer their own interface.
    std::type_index interfaceType() const override;

    virtual details::IDialogBaseMeta* signalObject() const;
    details::IChangeTrackerMeta* changeTrackerSignalObject() const override;

protected:
    details::SignalObjectHolder<details::IDialogBaseMeta> signalObjectHolder;
};

} // namespace sarvik::common
