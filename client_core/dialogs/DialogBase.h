#pragma once

#include "porvane_client_core_export.h"

#include "changecheck/ChangeCheckedBase.h"
#include "dialogs/FieldSnapshot.h"
#include "locks/LockManager.h"
#include "ui/ComponentLifecycle.h"
#include "ui/UIComponentBase.h"
#include "validation/ValidatedBase.h"

#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ui/IDialogBase.h"

#include "qorb/common/TaskManager.h"

#include <QDialog>
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::client {

class EntityManager;
class OverlayWaitingSpinner;

namespace core {
class SessionServiceBundle;
}

// Base of the editor dialogs. initialize loads the data in a task, then
// builds models and user interface, declares the editing locks and
// announces initializationFinished, which requests the locks; until they
// are granted the dialog is read-only. OK validates, runs the optional
// accepting task and the save task, and closes when the save has finished;
// while managed tasks run, OK and Cancel wait for them. Once it is built the
// dialog counts as changed while a field of its own that the operator edited
// holds another value than it showed then (FieldSnapshot). Main thread only.
class PORVANE_CLIENT_CORE_EXPORT DialogBase : public QDialog,
                                              public UIComponentBase,
                                              public ValidatedBase,
                                              public ChangeCheckedBase,
                                              public qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>,
                                              public sarvik::common::CallbackHolder,
                                              public virtual sarvik::common::IDialogBase
{
    Q_OBJECT

public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
    enum PendingAction { NoAction = 0, AcceptAction = 1, RejectAction = 2 };

    // Collects timing lines of every dialog's loading and shows them.
    static bool BenchmarkLoad;

    DialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
               const QMap<QString, QVariant>& pageArgs = {}, QWidget* parent = nullptr);
    ~DialogBase() override;

    void initialize() override;
    QDialog* dialog() override;

    // A dialog whose load failed goes.
    bool deleteAfterError() const override;

    bool isInitialized() const;
    // What its fields show now counts as unchanged too.
    void clearChanged() override;
    bool getAllowAcceptWithEnter() const;
    void setAllowAcceptWithEnter(bool allow);

public Q_SLOTS:
    void accept() override;
    void reject() override;
    int exec() override;
    void setWindowFocus() override;

Q_SIGNALS:
    // The set-up after loading threw; the dialog is being deleted.
    void initializationFailed();

protected:
    virtual void initModels();
    virtual void initUi() = 0;
    virtual void applyPageArgs();
    virtual void onUiShown();
    // Where a dialog names what lockManager must lock.
    virtual void addLocks();
    virtual void setSaveButtonsEnabled(bool enabled);
    virtual TaskPtr loadData();
    virtual TaskPtr persist();
    virtual void onTasksUpdated(bool pending);
    virtual bool accepting();
    virtual TaskPtr acceptingAsync();
    virtual bool rejecting();
    virtual void deinitialize();
    QString describedForLog() const override;

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    bool isReadOnly() const;
    bool wasFailedLock() const;
    // Called from a derived constructor when the operator may not use it.
    void setUnauthorized();
    void showOnlyCancelButton();
    void acceptIfReady();
    void rejectIfReady();
    void runPersist();

    // First: the members below are taken from it.
    ComponentLifecycle lifecycle;
    QString benchmarkText;
    bool readOnly = false;
    bool failedLock = false;
    bool authorized = true;
    qint64 benchmarkStart = 0;
    qint64 benchmarkCheckpoint = 0;
    std::shared_ptr<OverlayWaitingSpinner> mainWindowOverlay;
    std::shared_ptr<EntityManager> snapshotEntityManager;
    std::shared_ptr<EntityManager> entityManager;
    LockManager lockManager;
    QMap<QString, QVariant> pageArgs;
    bool initialized = false;
    bool allowAcceptWithEnter = false;
    // Dims the main window from loading until deinitialize.
    bool dimMainWindow = true;
    int pendingAction = NoAction;

private:
    // Set from the start of an accepted OK's tasks to their end, so that
    // neither a late tasks-updated notice nor another OK saves twice.
    bool acceptRunning = false;
    // What the dialog's own fields showed once it was built or last held no changes.
    FieldSnapshot shownFields;

    void onLoadFinished();
    // Builds what needs the loaded data; false when that threw.
    bool setUpAfterLoad();
    void addBenchmarkLine(const QString& label);
    void onLockFailed(const QStringList& holders);
    void onLockLost();
    void takeShownFields();
};

} // namespace sarvik::client
