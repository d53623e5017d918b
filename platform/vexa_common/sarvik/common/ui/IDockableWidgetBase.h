#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IUIComponentBase.h"
#include "sarvik/common/ui/details/IDockableWidgetBaseMeta.h"
#include "sarvik/common/ui/details/SignalObjectHolder.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::common {

// A panel beside the pages, docked in its caller or undocked in a window of
// its own, as the UI factory and its host drive it.
class VEXA_COMMON_EXPORT IDockableWidgetBase : public virtual IUIComponentBase
{
public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
    using TaskContinuation = std::function<void(TaskPtr)>;

    ~IDockableWidgetBase() override;

    virtual void initialize() = 0;
    virtual void initializeDocked() = 0;
    virtual void save(TaskContinuation finished, TaskContinuation failed) = 0;
    virtual void revert() = 0;
    virtual QWidget* widget() = 0;
    // A null string keeps the host's own title.
    virtual QString getContainerTitle() = 0;
    virtual bool needContainerHeader() = 0;
    virtual bool needContainerButtonbox() = 0;
    virtual TaskPtr loadData() = 0;
    virtual TaskPtr reloadData() = 0;
    virtual TaskPtr persist() = 0;
    virtual bool canClose() = 0;
    virtual void setContainer(QWidget* container) = 0;
    virtual void setWindowFocus() = 0;
    // The plain interface: void; typed widgets answer their own interface.
    std::type_index interfaceType() const override;

    virtual details::IDockableWidgetBaseMeta* signalObject() const;
    details::IChangeTrackerMeta* changeTrackerSignalObject() const override;

protected:
    details::SignalObjectHolder<details::IDockableWidgetBaseMeta> signalObjectHolder;
};

} // namespace sarvik::common
