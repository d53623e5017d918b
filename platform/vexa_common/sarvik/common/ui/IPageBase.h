#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IUIComponentBase.h"
#include "sarvik/common/ui/details/IPageBaseMeta.h"
#include "sarvik/common/ui/details/SignalObjectHolder.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

class QKeySequence;
class QToolBar;
class QToolButton;
class QWidget;

namespace qorb::common {
class AsyncTask;
struct WaitOnExitEnabledRoot;
template <typename Policy>
class TaskManager;
} // namespace qorb::common

namespace sarvik::db {
class SavedPage;
}

namespace sarvik::common {

// A page of the main window's page area, as the main window, the
// navigation history and the UI factory drive it.
class VEXA_COMMON_EXPORT IPageBase : public virtual IUIComponentBase
{
public:
    // Every page is made from its page arguments; each page interface says so again.
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
    // A text disables the tool button and says why; no value enables it.
    using ToolButtonState = std::function<std::optional<QString>()>;

    ~IPageBase() override;

    virtual QWidget* widget() = 0;
    virtual TaskPtr loadData() = 0;
    virtual TaskPtr persist() = 0;
    virtual TaskPtr reloadData() = 0;
    virtual void deinitialize() = 0;
    virtual void initialize(const sarvik::db::SavedPage& savedPage) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool canLeavePage() = 0;
    virtual bool getHasPendingManagedTask() = 0;
    virtual sarvik::db::SavedPage serialize() = 0;
    virtual qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>* taskManager() = 0;
    virtual QToolButton* addToolButton(int id, const QString& text, std::function<void()> action, ToolButtonState state,
                                       QToolBar* toolBar, bool keepShortcuts, const QList<QKeySequence>& shortcuts) = 0;
    virtual QToolButton* addToolButton(int id, const QString& category, const QString& text,
                                       std::function<void()> action, ToolButtonState state, QToolBar* toolBar,
                                       bool keepShortcuts, const QList<QKeySequence>& shortcuts) = 0;
    virtual void removeToolButton(int id) = 0;
    virtual void setWindowFocus() = 0;
    virtual bool save() = 0;
    virtual void discard() = 0;
    virtual void revert() = 0;
    virtual void updateToolBar() = 0;
    // The plain interface: void; typed pages answer their own interface.
    std::type_index interfaceType() const override;

    virtual details::IPageBaseMeta* signalObject() const;
    details::IChangeTrackerMeta* changeTrackerSignalObject() const override;

protected:
    details::SignalObjectHolder<details::IPageBaseMeta> signalObjectHolder;
};

} // namespace sarvik::common
