/*
 * Implements the page and dialog interfaces with state in memory only: calls return a fixed
 * answer, set a flag or count themselves. The page keeps the saved state it is given and hands the
 * same back on serialize(), and a test steers it through its public fields and setBusy(). The
 * dialog closes itself: showing it queues done() with the result given at construction. Both take
 * their change tracking from one base that reports no changes.
 */
#pragma once

// Pages and the operator-settings dialog as the main window meets them: the
// least of each that the window drives, with switches for what a test needs
// (a page that refuses to be left, one that is busy) and a record of what
// the window did to them.

#include "injection/InjectorHelper.h"

#include "qorb/Any.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManager.h"
#include "sarvik/common/ui/IChangePasswordDialog.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/db/SavedPage.h"

#include <QDialog>
#include <QMap>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace stubs {

using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

template <typename Interface>
class Unchanged : public Interface
{
public:
    bool hasChanges() const override { return false; }
    bool hasInvalidChanges() override { return false; }
    void notifyChanged() override {}
    void clearChanged() override {}
};

template <typename I>
class Page : public QWidget, public Unchanged<sarvik::common::ITypedPageBase<I>>
{
public:
    // The injector must be able to give the task service when a page is made, since the page's own
    // manager is built on it.
    Page() : tasks(sarvik::client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()) {}

    // The page's managed task starts or ends.
    void setBusy(bool busy)
    {
        // Set before the signal goes out, so that a receiver that asks getHasPendingManagedTask()
        // gets the new value.
        this->busy = busy;
        emit this->signalObject()->hasPendingManagedTaskUpdated(busy);
    }

    QWidget* widget() override { return this; }
    TaskPtr loadData() override { return nullptr; }
    TaskPtr persist() override { return nullptr; }
    TaskPtr reloadData() override { return nullptr; }
    void deinitialize() override
    {
        initialized = false;
        // Counts on over repeated use, while the flag tells only the present state.
        ++deinitialized;
    }
    void initialize(const sarvik::db::SavedPage& page) override
    {
        state = page;
        initialized = true;
    }
    bool isInitialized() const override { return initialized; }
    bool canLeavePage() override
    {
        // Counted before answering, so refusals are counted too.
        ++leaveAsked;
        return mayLeave;
    }
    bool getHasPendingManagedTask() override { return busy; }
    sarvik::db::SavedPage serialize() override { return state; }
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>* taskManager() override { return &tasks; }
    QToolButton* addToolButton(int, const QString&, std::function<void()>, sarvik::common::IPageBase::ToolButtonState,
                               QToolBar*, bool, const QList<QKeySequence>&) override
    {
        return nullptr;
    }
    QToolButton* addToolButton(int, const QString&, const QString&, std::function<void()>,
                               sarvik::common::IPageBase::ToolButtonState, QToolBar*, bool,
                               const QList<QKeySequence>&) override
    {
        return nullptr;
    }
    void removeToolButton(int) override {}
    void setWindowFocus() override {}
    bool save() override { return true; }
    void discard() override {}
    void revert() override {}
    void updateToolBar() override {}

    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> tasks;
    sarvik::db::SavedPage state;
    bool initialized = false;
    bool mayLeave = true;
    bool busy = false;
    int deinitialized = 0;
    int leaveAsked = 0;
};

// Answers with the given result as soon as it is shown.
class PasswordDialog : public QDialog, public Unchanged<sarvik::common::IChangePasswordDialog>
{
public:
    PasswordDialog(QMap<QString, QVariant> arguments, int answer) : arguments(std::move(arguments)), answer(answer) {}

    void initialize() override
    {
        // Queued for the event loop, so a caller can still connect to the signal after
        // initialize() returns. With this as context the call is dropped if the dialog is
        // destroyed first.
        QTimer::singleShot(0, this, [this] { emit signalObject()->initializationFinished(); });
    }
    QDialog* dialog() override { return this; }
    void setWindowFocus() override {}

    const QMap<QString, QVariant> arguments;
    const int answer;

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // Queued because done() hides the dialog, which would otherwise happen in the middle of
        // its being shown. It also emits finished with the answer.
        QTimer::singleShot(0, this, [this] { done(answer); });
    }
};

} // namespace stubs
