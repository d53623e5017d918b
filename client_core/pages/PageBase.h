#pragma once

#include "porvane_client_core_export.h"
#include "ui/ComponentLifecycle.h"
#include "ui/UIComponentBase.h"
#include "validation/ValidatedBase.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/db/SavedPage.h"

#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::client {

class EditorComponent;
class EntityManager;
class PageToolBar;

namespace core {
class ITaskRegistry;
class SessionServiceBundle;
} // namespace core

// Base of every page of the main window's page area: one life cycle of
// asynchronous first load under a waiting overlay, user interface built once
// the data are there, validated save, revert, and questions about unsaved
// changes before the page is left. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT PageBase : public QWidget,
                                            public UIComponentBase,
                                            public ValidatedBase,
                                            public qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>,
                                            public sarvik::common::CallbackHolder,
                                            public virtual sarvik::common::IPageBase
{
    Q_OBJECT

public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
    using TaskContinuation = std::function<void(TaskPtr)>;
    using ToolButtonState = std::function<std::optional<QString>()>;

    ~PageBase() override;

    // While set, every page collects timing lines of its initialisation and
    // shows them at the end.
    static bool BenchmarkLoad;

    // IPageBase
    QWidget* widget() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    void deinitialize() override;
    void initialize(const sarvik::db::SavedPage& savedPage) override;
    bool isInitialized() const override;
    bool canLeavePage() override;
    bool getHasPendingManagedTask() override;
    sarvik::db::SavedPage serialize() override;
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>* taskManager() override;
    QToolButton* addToolButton(int id, const QString& text, std::function<void()> action, ToolButtonState state,
                               QToolBar* toolBar, bool keepShortcuts, const QList<QKeySequence>& shortcuts) override;
    QToolButton* addToolButton(int id, const QString& category, const QString& text, std::function<void()> action,
                               ToolButtonState state, QToolBar* toolBar, bool keepShortcuts,
                               const QList<QKeySequence>& shortcuts) override;
    void removeToolButton(int id) override;
    void setWindowFocus() override;
    bool save() override;
    void discard() override;
    void revert() override;
    void updateToolBar() override;
    QString describedForLog() const override;

    // The continuation runs once more when the save (or the reload) has
    // finished; never when it failed or was refused. While a save of the
    // page runs, it is what a Save waits for.
    bool save(TaskContinuation continuation);
    void revert(TaskContinuation continuation);

    // The button added under the id, or null.
    QToolButton* getToolButton(int id) const;

    virtual void setNewPageArgs(const QMap<QString, QVariant>& args);
    virtual sarvik::db::SavedPage serializeImpl() = 0;
    // Runs the action once pending edits of the editor component are saved
    // or discarded, as the operator chooses. False when the action will not
    // run: the operator cancelled, or the save was refused.
    virtual bool doAfterSaveOrDiscard(std::function<void()> action);

protected:
    PageBase(std::shared_ptr<core::SessionServiceBundle> bundle,
             std::shared_ptr<qorb::common::AsyncTaskService> taskService, const QMap<QString, QVariant>& pageArgs);

    virtual void initModels();
    virtual void initUi(const sarvik::db::SavedPage& savedPage) = 0;
    virtual void applyPageArgs();
    virtual void initToolBar();
    virtual QHBoxLayout* getToolbarLayout() = 0;
    virtual void onUiShown();
    // The check before a save: the auto-validating rules.
    virtual bool saving();

    void showEvent(QShowEvent* event) override;

    QToolButton* addToolIcon(int id, const QString& unused, std::function<void()> action,
                             std::function<QString()> toolTip, QToolBar* toolBar = nullptr, bool keepShortcuts = false,
                             const QList<QKeySequence>& shortcuts = {});
    void renameToolButton(int id, const QString& category, const QString& text);
    void renameToolButton(int id, const QString& text);
    void setPropertyOnToolButton(int id, const char* name, const QString& value);
    void disableToolButton(int id, bool disabled);
    void setToolButtonVisible(QToolButton* button, bool visible);
    bool isToolButtonVisible(QToolButton* button) const;
    void addAlternativeShortcut(int id, const QKeySequence& shortcut);
    void addAlternativeShortcut(int id, const QList<QKeySequence>& shortcuts);

    // The bar's Save and Revert save and revert the page; its editing switches the changed flag.
    void registerEditorComponent(EditorComponent* component);
    void registerLeaveBlocker(sarvik::common::ILeaveBlocker* blocker);
    // Called from derived constructors when the operator may not see the
    // page: it then never loads.
    void setUnauthorized();

    // Appends "<label><ms since the last checkpoint> ms\n" while
    // BenchmarkLoad is set.
    void benchmarkLine(const QString& label);
    void showBenchmarkResult();
    // Announces the end of the first load.
    void finishInitialization();

    // First: the members below are taken from it.
    ComponentLifecycle lifecycle;
    qint64 benchmarkStart = 0;
    qint64 benchmarkCheckpoint = 0;
    QString benchmarkText;
    bool clearEntityManagerOnRevert = true;
    std::shared_ptr<core::ITaskRegistry> taskRegistry;
    std::shared_ptr<EntityManager> snapshotEntityManager;
    std::shared_ptr<EntityManager> entityManager;
    // The tool buttons and the page's own tool bar; it clears the buttons'
    // shortcuts when the page goes.
    std::unique_ptr<PageToolBar> toolBar;
    bool initialized = false;
    QMap<QString, QVariant> pageArgs;
    bool authorized = true;

private:
    void makeDeferredConnections();
    void onLoadFinished(const sarvik::db::SavedPage& savedPage);
};

} // namespace sarvik::client
