/*
 * Supplies a main window, a page, a tab, a dialog and a dockable widget that stand in for real
 * ones in tests. Overrides that need no behaviour return fixed answers, while a few count calls or
 * keep arguments in public members for a test to read. Tracked supplies the change-tracking
 * members as a layer between an interface and its implementation. The components are widgets, so a
 * test needs a QApplication before it creates one.
 */
#pragma once

#include "session/IMainWindow.h"
#include "session/details/IMainWindowMeta.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManager.h"
#include "sarvik/common/ui/ITabPageBase.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/common/ui/ITypedTabBase.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedPage.h"

#include <QDialog>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>

// Test-only components: each implements its interface with the least that
// the factory and the registry need, and records what was done to it.
namespace fixtures {

using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

class FakeMainWindow : public sarvik::client::core::IMainWindow
{
public:
    QWidget* widget() override { return window.get(); }
    void cancelDeferredPageAction() override { ++cancelledActions; }
    bool isForceClosing() override { return false; }

    // Owned here; widget() hands out a plain pointer that is valid as long as this object lives.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    int cancelledActions = 0;
};

// Change tracking every test component shares.
template <typename Interface>
class Tracked : public Interface
{
public:
    // Tracked derives from the interface itself, so these members override its pure virtual ones
    // and a component need not repeat them. No edit is ever reported, whatever notifyChanged() is
    // told.
    bool hasChanges() const override { return false; }
    bool hasInvalidChanges() override { return false; }
    void notifyChanged() override {}
    void clearChanged() override {}
};

// A dockable widget that does nothing of its own: the members a test does
// not care about. Its widget is itself when it is one.
template <typename Interface>
class IdleDockable : public Tracked<Interface>
{
public:
    using TaskContinuation = typename Interface::TaskContinuation;

    void initialize() override {}
    void initializeDocked() override {}
    void save(TaskContinuation, TaskContinuation) override {}
    void revert() override {}
    // A cast across to a sibling base: it succeeds when the final class also derives from QWidget
    // and gives null otherwise.
    QWidget* widget() override { return dynamic_cast<QWidget*>(this); }
    QString getContainerTitle() override { return {}; }
    bool needContainerHeader() override { return false; }
    bool needContainerButtonbox() override { return false; }
    // No task at all, rather than one that ends at once, so a caller must expect null.
    TaskPtr loadData() override { return nullptr; }
    TaskPtr reloadData() override { return nullptr; }
    TaskPtr persist() override { return nullptr; }
    bool canClose() override { return true; }
    void setContainer(QWidget*) override {}
    void setWindowFocus() override {}
};

// Empty on purpose: the type alone tells the pages apart. Virtual inheritance leaves a single
// IPageBase in a class that reaches it by more than one path.
class ITestPage : public virtual sarvik::common::IPageBase
{
};
// A second page type that no class here implements.
class IOtherPage : public virtual sarvik::common::IPageBase
{
};

// A page that is also a tab page.
class TestPage : public QWidget,
                 public Tracked<sarvik::common::ITypedPageBase<ITestPage>>,
                 public sarvik::common::ITabPageBase
{
public:
    // Each page has a task service of its own, so pages do not share pending work.
    TestPage() : tasks(std::make_shared<qorb::common::AsyncTaskService>()) {}

    QWidget* widget() override { return this; }
    TaskPtr loadData() override { return nullptr; }
    TaskPtr persist() override { return nullptr; }
    TaskPtr reloadData() override { return nullptr; }
    void deinitialize() override {}
    void initialize(const sarvik::db::SavedPage& page) override
    {
        // Keeps the name instead of the whole page. The optional tells a page that was not
        // initialized from one whose saved name is empty.
        initializedWith = page.getName();
        initialized = true;
    }
    bool isInitialized() const override { return initialized; }
    bool canLeavePage() override { return true; }
    bool getHasPendingManagedTask() override { return false; }
    sarvik::db::SavedPage serialize() override { return sarvik::db::SavedPage(); }
    // Points into this page, so the manager must not be used after the page is gone.
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>* taskManager() override { return &tasks; }
    QToolButton* addToolButton(int, const QString&, std::function<void()>, ToolButtonState, QToolBar*, bool,
                               const QList<QKeySequence>&) override
    {
        // No button is created; code that uses the result must cope with null.
        return nullptr;
    }
    QToolButton* addToolButton(int, const QString&, const QString&, std::function<void()>, ToolButtonState, QToolBar*,
                               bool, const QList<QKeySequence>&) override
    {
        return nullptr;
    }
    void removeToolButton(int) override {}
    void setWindowFocus() override {}
    bool save() override { return true; }
    void discard() override {}
    void revert() override {}
    void updateToolBar() override {}

    // Kept apart from added, so a test can tell which of the two calls came, for which tab and how
    // often.
    void setupTab(sarvik::common::ITabBase* tab) override { setUp.append(tab); }
    void tabAdded(sarvik::common::ITabBase* tab) override { added.append(tab); }
    // Leaves both lists as they are: they record past calls and not the tabs present now. The
    // pointers in them are not owned and may outlive their tabs.
    void removeTab(sarvik::common::ITabBase*) override {}

    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> tasks;
    bool initialized = false;
    std::optional<QString> initializedWith;
    QList<sarvik::common::ITabBase*> added;
    QList<sarvik::common::ITabBase*> setUp;
};

class ITestTab : public virtual sarvik::common::ITabBase
{
public:
    using Arguments = std::tuple<int>;
};

class TestTab : public QWidget, public Tracked<sarvik::common::ITypedTabBase<ITestTab>>
{
public:
    sarvik::db::SavedComponent serialize() override { return sarvik::db::SavedComponent(0); }
    QWidget* widget() override { return this; }
    TaskPtr loadData() override { return nullptr; }
    TaskPtr persist() override { return nullptr; }
    TaskPtr reloadData() override { return nullptr; }
    // The flag follows the latest of initialize() and setInitialized(); deinitialize() does not
    // clear it.
    void initialize() override { initialized = true; }
    void deinitialize() override {}
    void setInitialized(bool value) override { initialized = value; }
    bool isInitialized() const override { return initialized; }
    bool getHasPendingManagedTask() override { return false; }
    void onLoadDataFinished() override {}
    void initModels() override {}
    void initUi() override {}
    void clearValidatorErrors() override {}
    bool validate() override { return true; }
    void clearEntityManager() override {}
    void restore(const sarvik::db::SavedComponent&) override {}
    bool isEditorComponentOpen() override { return false; }
    void commitEditorComponent() override {}
    void revertEditorComponent() override {}
    QString getName() const override { return QStringLiteral("tab"); }
    bool needCloseButton() const override { return false; }
    bool alwaysAlignLabelToLeft() const override { return false; }
    bool save() override { return true; }
    void revert() override {}
    bool canCloseTab() override { return true; }

    bool initialized = false;
};

class ITestDialog : public virtual sarvik::common::IDialogBase
{
public:
    using Arguments = std::tuple<int, QString>;
};

// Announces that it is ready on the next turn of the event loop, as a
// dialog that loads does; counts the dialogs alive.
class TestDialog : public QDialog, public Tracked<sarvik::common::ITypedDialogBase<ITestDialog>>
{
public:
    // alive rises and falls with the object's lifetime, so a dialog that is leaked or deleted too
    // early shows in the count.
    TestDialog() { ++alive; }
    ~TestDialog() override { --alive; }

    void initialize() override
    {
        // Throws before the announcement is posted, so a dialog that fails does not report that it
        // is ready. The flag has to be set between construction and this call.
        if (failInitialize)
            throw std::runtime_error("loadData returned nullptr");
        // The queued call captures the signal object and not the dialog, and has that object as
        // its context. If it is destroyed before the event loop turns, Qt drops the call.
        auto* meta = signalObject();
        QMetaObject::invokeMethod(
            meta, [meta] { emit meta->initializationFinished(); }, Qt::QueuedConnection);
    }
    QDialog* dialog() override { return this; }
    void setWindowFocus() override { ++focused; }

    // One counter for the whole program, which nothing resets between cases: it returns to 0 once
    // all dialogs are gone.
    static inline int alive = 0;
    bool failInitialize = false;
    int focused = 0;
};

class ITestDockable : public virtual sarvik::common::IDockableWidgetBase
{
public:
    using Arguments = std::tuple<QString>;
};

class TestDockable : public QWidget, public Tracked<sarvik::common::ITypedDockableWidgetBase<ITestDockable>>
{
public:
    using TaskManager = qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>;
    // The manager is merely stored for a test to compare; it is not owned and is null by default.
    explicit TestDockable(TaskManager* owner = nullptr) : owner(owner) {}

    // A count, unlike the flags of the page and the tab, so a second initialization shows.
    void initialize() override { ++initialized; }
    void initializeDocked() override {}
    void save(TaskContinuation, TaskContinuation) override {}
    void revert() override {}
    QWidget* widget() override { return this; }
    QString getContainerTitle() override { return QString(); }
    bool needContainerHeader() override { return true; }
    bool needContainerButtonbox() override { return false; }
    TaskPtr loadData() override { return nullptr; }
    TaskPtr reloadData() override { return nullptr; }
    TaskPtr persist() override { return nullptr; }
    // Set closable to false to act as a widget that refuses to close.
    bool canClose() override { return closable; }
    void setContainer(QWidget*) override {}
    void setWindowFocus() override {}

    bool closable = true;
    TaskManager* owner;
    int initialized = 0;
};

} // namespace fixtures
