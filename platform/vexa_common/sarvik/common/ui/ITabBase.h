#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IUIComponentBase.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"
#include "sarvik/common/ui/details/SignalObjectHolder.h"

#include <QString>

#include <memory>

class QWidget;

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::db {
class SavedComponent;
}

namespace sarvik::common {

// One tab of a tabbed page, as its tab page and the UI factory drive it.
class VEXA_COMMON_EXPORT ITabBase : public virtual IUIComponentBase
{
public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

    ~ITabBase() override;

    virtual sarvik::db::SavedComponent serialize() = 0;
    virtual QWidget* widget() = 0;
    virtual TaskPtr loadData() = 0;
    virtual TaskPtr persist() = 0;
    virtual TaskPtr reloadData() = 0;
    virtual void initialize() = 0;
    virtual void deinitialize() = 0;
    virtual void setInitialized(bool initialized) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool getHasPendingManagedTask() = 0;
    virtual void onLoadDataFinished() = 0;
    virtual void initModels() = 0;
    virtual void initUi() = 0;
    virtual void clearValidatorErrors() = 0;
    virtual bool validate() = 0;
    virtual void clearEntityManager() = 0;
    virtual void restore(const sarvik::db::SavedComponent& state) = 0;
    virtual bool isEditorComponentOpen() = 0;
    virtual void commitEditorComponent() = 0;
    virtual void revertEditorComponent() = 0;
    virtual QString getName() const = 0;
    virtual bool needCloseButton() const = 0;
    virtual bool alwaysAlignLabelToLeft() const = 0;
    virtual bool save() = 0;
    virtual void revert() = 0;
    // The plain interface: void; typed tabs answer their own interface.
    std::type_index interfaceType() const override;
    virtual bool canCloseTab() = 0;

    virtual details::ITabBaseMeta* signalObject() const;
    details::IChangeTrackerMeta* changeTrackerSignalObject() const override;

protected:
    details::SignalObjectHolder<details::ITabBaseMeta> signalObjectHolder;
};

} // namespace sarvik::common
