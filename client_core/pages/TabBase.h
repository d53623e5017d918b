#pragma once

#include "porvane_client_core_export.h"
#include "ui/ComponentLifecycle.h"
#include "ui/UIComponentBase.h"
#include "validation/ValidatedBase.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/db/SavedComponent.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace sarvik::common {
class ITabPageBase;
}

namespace sarvik::client {

class EditorComponent;
class EntityManager;

namespace core {
class SessionServiceBundle;
}

// Base of one tab of a tabbed page: loads, saves and reloads its own data
// like a page, under the page's task manager, and asks about its unsaved
// changes before it is closed. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT TabBase : public QWidget,
                                           public UIComponentBase,
                                           public ValidatedBase,
                                           public qorb::common::TaskManager<qorb::common::WaitOnExitEnabledChild>,
                                           public sarvik::common::CallbackHolder,
                                           public virtual sarvik::common::ITabBase
{
    Q_OBJECT

public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
    using TaskContinuation = std::function<void(TaskPtr)>;

    // ClearAndReload empties the entity manager when the reload starts.
    enum RevertMode { ClearAndReload = 0, KeepAndReload = 1 };

    ~TabBase() override;

    static bool BenchmarkLoad;

    // ITabBase
    sarvik::db::SavedComponent serialize() override;
    QWidget* widget() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    void initialize() override;
    void deinitialize() override;
    void setInitialized(bool value) override;
    bool isInitialized() const override;
    bool getHasPendingManagedTask() override;
    void onLoadDataFinished() override;
    void initModels() override;
    void clearValidatorErrors() override;
    bool validate() override;
    void clearEntityManager() override;
    void restore(const sarvik::db::SavedComponent& state) override;
    bool isEditorComponentOpen() override;
    void commitEditorComponent() override;
    void revertEditorComponent() override;
    QString getName() const override;
    QString describedForLog() const override;
    bool needCloseButton() const override;
    bool alwaysAlignLabelToLeft() const override;
    bool save() override;
    void revert() override;
    bool canCloseTab() override;

    // The continuation runs once more when the save has finished; never
    // when it failed or was refused. While a save of the tab runs, it is
    // what a Save waits for.
    bool save(TaskContinuation continuation);
    void revert(TaskContinuation started, TaskContinuation finished, RevertMode mode);
    void revert(TaskContinuation finished, RevertMode mode);
    void revert(RevertMode mode);
    // Runs the action once pending edits of the editor component are saved
    // or discarded. False when the action will not run.
    bool doAfterSaveOrDiscard(std::function<void()> action);
    void setWindowFocus();
    // The bar's Save and Revert save and revert the tab; its editing switches the changed flag.
    void registerEditorComponent(EditorComponent* component);
    // Where the tabbed page's combined load, save and reload end for the tab: changes are judged against what the
    // store holds now.
    void renewSnapshot();

protected:
    TabBase(std::shared_ptr<core::SessionServiceBundle> bundle,
            std::shared_ptr<qorb::common::AsyncTaskService> taskService, sarvik::common::ITabPageBase* tabPage);

    virtual void onUiShown();
    // The check before a save: every rule, forced.
    virtual bool saving();
    virtual sarvik::db::SavedComponent serializeImpl();

    void showEvent(QShowEvent* event) override;

    void registerLeaveBlocker(sarvik::common::ILeaveBlocker* blocker);

    // First: the members below are taken from it.
    ComponentLifecycle lifecycle;
    qint64 benchmarkStart = 0;
    qint64 benchmarkCheckpoint = 0;
    QString benchmarkText;
    std::shared_ptr<EntityManager> snapshotEntityManager;
    std::shared_ptr<EntityManager> entityManager;
    sarvik::common::ITabPageBase* tabPage;
    bool initialized = false;

private:
    void makeDeferredConnections();
    void benchmarkLine(const QString& label);
};

} // namespace sarvik::client
