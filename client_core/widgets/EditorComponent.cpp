/*
 * Runs the edit, save, revert and refresh buttons of an editor and ties them to resource locks.
 * Edit asks the lock manager for the locks, and its answer opens the editor, refuses it or leaves
 * it waiting until the bar is enabled. Save and Revert just emit a request; the editor stays open
 * and locked until commit() or revert() is called. The flags for editing, refreshing and outdated
 * data are shared by nearly all handlers, and update() turns them into the buttons that show.
 * setLockServices() has to come before anything that touches the locks.
 */
#include "widgets/EditorComponent.h"

#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "locks/LockManager.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ServerControlService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/Localizer.h"

#include "ui_EditorComponent.h"

#include <QEvent>
#include <QTimer>

namespace sarvik::client {

namespace {

// A lock granted sooner than this never shows the waiting texts.
constexpr int WaitingTextDelayMs = 100;

} // namespace

EditorComponent::EditorComponent(QWidget* parent, bool editEnabledArg, bool refreshEnabledArg)
    : QWidget(parent), CallbackHolder(true), ui(new Ui::EditorComponent), editEnabled(editEnabledArg),
      refreshEnabled(refreshEnabledArg)
{
    ui->setupUi(this);
    // Operator names and messages are data: never read as markup.
    ui->statusLabel->setTextFormat(Qt::PlainText);
    ui->messageLabel->setTextFormat(Qt::PlainText);
    uihelper::setStyleProperty(ui->contentFrame, "editor", QStringLiteral("enabled"), true);
    uihelper::setStyleProperty({ui->editButton, ui->refreshButton, ui->saveButton, ui->revertButton}, "iconButton",
                               QStringLiteral("editor"));

    // A screen reader presses a button behind an open dialog, which the mouse cannot: the dialog edits what a
    // save or a revert would replace.
    const auto unlessBehindADialog = [this](void (EditorComponent::*handler)()) {
        return [this, handler] {
            if (!uihelper::isBehindModalWindow(this))
                (this->*handler)();
        };
    };
    connect(ui->editButton, &QPushButton::clicked, this, unlessBehindADialog(&EditorComponent::onEditClicked));
    connect(ui->saveButton, &QPushButton::clicked, this, unlessBehindADialog(&EditorComponent::onSaveClicked));
    connect(ui->revertButton, &QPushButton::clicked, this, unlessBehindADialog(&EditorComponent::onRevertClicked));
    connect(ui->refreshButton, &QPushButton::clicked, this, unlessBehindADialog(&EditorComponent::onRefreshClicked));
    update();
}

void EditorComponent::setLockServices(LockServices services)
{
    // Meant to be called once: a second manager would start without the locks and the state of the
    // first.
    Q_ASSERT(!lockManager);
    lockManager = std::make_shared<LockManager>(std::move(services), nullptr, QStringList());
    // editingFinished follows the lock manager's release, not the press of a button.
    connect(lockManager.get(), &LockManager::lockReleased, this, &EditorComponent::editingFinished);

    // Direct, so each handler runs in the emitting call; the bar as context,
    // since the lock manager may outlive it.
    LockManager* manager = lockManager.get();
    connect(
        manager, &LockManager::aquiringLock, this, [this] { onAquiringLock(); }, Qt::DirectConnection);
    connect(
        manager, &LockManager::lockAquired, this, [this] { onLockAquired(); }, Qt::DirectConnection);
    connect(
        manager, &LockManager::lockFailed, this, [this](const QStringList& holders) { onLockFailed(holders); },
        Qt::DirectConnection);
    connect(
        manager, &LockManager::lockLost, this, [this] { onLockLost(); }, Qt::DirectConnection);
    connect(
        manager, &LockManager::editingAdminsChanged, this,
        [this](const QStringList& names) { onEditingAdminsChanged(names); }, Qt::DirectConnection);

    const auto locksChanged = common::Callback<void>::create(
        this,
        [this] {
            // A change of locks is taken as a sign that the shown data may be outdated. Outside
            // editing, Edit then gives way to Refresh if refreshing is enabled.
            isChanged = true;
            update();
        },
        provideContext());
    lockManager->listenLocksChanged(lockManager->getLoggedInAdminToken(), locksChanged,
                                    lockManager->getLockableResourceTypes(), true);
}

LockManager& EditorComponent::lockHolder() const
{
    // Handed over by the owner before the bar is used: registering the bar
    // with its component's lifecycle does it.
    Q_ASSERT(lockManager);
    return *lockManager;
}

// The manager is null when the lock services were never set, so that is tested first.
EditorComponent::~EditorComponent()
{
    // A save the end left running still writes under the locks.
    if (lockManager && (editorOpen || lockManager->isLocked()))
        lockManager->releaseOnceWritten();
    delete ui;
}

// Hides QWidget::update(): this one works out which controls show instead of scheduling a repaint.
void EditorComponent::update()
{
    // Edit and Refresh exclude each other. With refreshing disabled, changed data does not count
    // as outdated and Edit stays available.
    const bool outdated = isChanged && refreshEnabled;
    ui->editButton->setVisible(editEnabled && !editorOpen && !outdated);
    ui->refreshButton->setVisible(editEnabled && !editorOpen && outdated);
    ui->saveButton->setVisible(editEnabled && editorOpen);
    // forceRevert keeps a way out of an open editor after editing itself has been turned off, as
    // onLockLost() does.
    ui->revertButton->setVisible((editEnabled || forceRevert) && editorOpen);
    for (QWidget* control : qAsConst(defaultControls))
        control->setVisible(editEnabled && editorOpen);
    uihelper::setStyleProperty(ui->contentFrame, "editor",
                               editorOpen ? QStringLiteral("editing") : QStringLiteral("enabled"), true);
    // The flag counts for one call; the next update() goes by editEnabled again.
    forceRevert = false;
}

void EditorComponent::onEditClicked()
{
    // Also a press made just before the bar was disabled, which a button delivers later.
    if (!editEnabled || editorOpen || !isEnabled())
        return;
    // Comes before the locks are requested, so a directly connected slot can still add to them.
    emit editingStarting();
    // Set before aquire(), because the manager's answer may arrive inside that call and clears the
    // flag. Set afterwards, it would stay true with no request pending.
    editRequested = true;
    ui->editButton->setEnabled(false);
    lockHolder().aquire();
}

void EditorComponent::invokeEditing()
{
    onEditClicked();
}

void EditorComponent::onAquiringLock()
{
    // An answer within the delay clears editRequested, and the texts are skipped. With the bar as
    // context the timer does not fire after its destruction.
    QTimer::singleShot(WaitingTextDelayMs, this, [this] {
        if (!editRequested)
            return;
        ui->editButton->setText(tr("waiting"));
        ui->statusLabel->setText(tr("Waiting for server..."));
    });
}

void EditorComponent::onLockAquired()
{
    // A lock granted while the bar is disabled is kept, and changeEvent() opens the editor once
    // the bar is enabled.
    if (!isEnabled()) {
        openWhenEnabled = true;
        return;
    }
    openEditor();
}

void EditorComponent::openEditor()
{
    openWhenEnabled = false;
    editRequested = false;
    ui->editButton->setEnabled(true);
    setEditorIsOpen(true);
    ui->statusLabel->setText(QString());
    ui->editButton->setText(tr("edit"));
    // Emitted last, so that slots find the editor open and the buttons up to date.
    emit editingStarted();
}

void EditorComponent::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The lock may have gone while the bar was disabled, so it is checked again. openWhenEnabled
    // is tested before it, which keeps lockHolder() from being reached when the services are not
    // set yet.
    if (event->type() == QEvent::EnabledChange && isEnabled() && openWhenEnabled && lockHolder().isLocked())
        openEditor();
}

void EditorComponent::onLockFailed(const QStringList& holders)
{
    // Also stops a waiting text whose delay is still running.
    editRequested = false;
    ui->editButton->setEnabled(true);
    ui->editButton->setText(tr("edit"));
    ui->statusLabel->setText(tr("Can't edit"));
    emit editingRefused(holders);
}

void EditorComponent::onEditingAdminsChanged(const QStringList& names)
{
    ui->editButton->setText(tr("edit"));
    // An empty list means that no one is editing any more, so Edit can be pressed again. isChanged
    // is left as it is, since the data may have been altered in the meantime.
    if (names.isEmpty()) {
        ui->editButton->setEnabled(true);
        ui->statusLabel->setText(QString());
        return;
    }
    ui->editButton->setEnabled(false);
    QStringList shown;
    for (const QString& name : names)
        shown << common::Localizer::localize(name, QStringLiteral("ResourceLock"));
    ui->statusLabel->setText(tr("Editing operator(s): %1").arg(shown.join(QStringLiteral(", "))));
    // Others at work will probably leave newer data behind, so a refresh is offered before the
    // next edit.
    isChanged = true;
    update();
}

void EditorComponent::onLockLost()
{
    ModalMessageBox::ask(this, QMessageBox::Warning, tr("Lock lost"),
                         tr("Critical error: the lock lost, data might be changed on the server. All changes going "
                            "to be reverted!"));
    ui->messageLabel->setText(tr("Your locks expired while you were offline. You must revert."));
    // Turning editing off hides Save and leaves Revert as the one button to press. It stays off
    // until enableEdit(true).
    editEnabled = false;
    forceRevert = true;
    update();
}

void EditorComponent::onSaveClicked()
{
    if (!editorOpen)
        return;
    // Pressed without taking the focus (a screen reader's press), Save would read a field still being typed in.
    uihelper::finishFocusedEdit(this);
    // Cleared before the signal: a slot that calls onValidateFailed() during it sets the flag
    // again, which clearing it afterwards would undo.
    isChanged = false;
    emit saveRequested();
}

void EditorComponent::onRevertClicked()
{
    if (!editorOpen)
        return;
    isChanged = false;
    ui->messageLabel->setText(QString());
    emit revertRequested();
}

void EditorComponent::onRefreshClicked()
{
    // Refreshing applies to a closed editor with outdated data, so a press that arrives late does
    // nothing.
    if (editorOpen || !isChanged)
        return;
    isChanged = false;
    update();
    emit dataChangedOnServer();
}

void EditorComponent::onValidateFailed()
{
    // While the editor is open this changes no button; Refresh appears in place of Edit once it
    // has closed, if refreshing is enabled.
    isChanged = true;
    update();
}

void EditorComponent::resetIsChanged()
{
    isChanged = false;
    update();
}

void EditorComponent::leaveEditMode()
{
    // Makes a second call harmless: the locks are released once for each time the editor was open.
    if (!editorOpen)
        return;
    // Closed before the release, so a slot that runs on editingFinished during release() already
    // sees the editor closed.
    editorOpen = false;
    update();
    lockHolder().release();
}

// Does the same as revert(): writing or discarding the data is up to whoever handles saveRequested
// and revertRequested.
void EditorComponent::commit()
{
    leaveEditMode();
}

void EditorComponent::revert()
{
    leaveEditMode();
}

void EditorComponent::forceRevertIndirectly()
{
    // Lasts until the next update(), which decides anew whether the button shows.
    ui->revertButton->setVisible(true);
}

void EditorComponent::enableEdit(bool enabled)
{
    editEnabled = enabled;
    update();
}

void EditorComponent::enableRefresh(bool enabled)
{
    refreshEnabled = enabled;
    update();
}

// Changes the display alone and neither takes nor releases locks, unlike leaveEditMode().
void EditorComponent::setEditorIsOpen(bool open)
{
    editorOpen = open;
    update();
}

bool EditorComponent::addLock(const common::LockableResource& resource, common::ResourceLockType type)
{
    const bool added = lockHolder().addLock(resource, type);
    update();
    return added;
}

bool EditorComponent::addLocks(LockMap locks)
{
    const bool added = lockHolder().addLocks(locks);
    update();
    return added;
}

bool EditorComponent::removeLock(const common::LockableResource& resource)
{
    return lockHolder().removeLock(resource);
}

bool EditorComponent::removeLocks(const QList<common::LockableResource>& resources)
{
    return lockHolder().removeLocks(resources);
}

void EditorComponent::clearLocks()
{
    lockHolder().clearLocks();
}

bool EditorComponent::hasLock(const common::LockableResource& resource, common::ResourceLockType type) const
{
    return lockHolder().hasLock(resource, type);
}

bool EditorComponent::hasLocks(const LockMap& locks) const
{
    return lockHolder().hasLocks(locks);
}

EditorComponent::LockMap EditorComponent::getLocks() const
{
    return lockHolder().getLocks();
}

int EditorComponent::lockCount() const
{
    return lockHolder().lockCount();
}

bool EditorComponent::isLocked() const
{
    return lockHolder().isLocked();
}

void EditorComponent::refreshAdmins()
{
    lockHolder().refreshEditingAdmins(false);
}

void EditorComponent::setMessage(const QString& message)
{
    ui->messageLabel->setText(message);
}

QString EditorComponent::getMessage() const
{
    return ui->messageLabel->text();
}

void EditorComponent::setStatus(const QString& status)
{
    ui->statusLabel->setText(status);
}

QString EditorComponent::getStatusText() const
{
    return ui->statusLabel->text();
}

// A default control follows the edit mode, but from the next update() on; until then it keeps the
// visibility it came with. The visibility of other controls is left to the caller.
void EditorComponent::addAdditionalControl(QWidget* control, bool defaultControl)
{
    additionalControls.append(control);
    if (defaultControl) {
        getAdditionalDefaultLayout()->addWidget(control);
        defaultControls.append(control);
    } else {
        getAdditionalLayout()->addWidget(control);
    }
}

// defaultControl must be the value given when the control was added, as it picks the layout to
// take it from. The widget is not deleted and keeps its parent.
void EditorComponent::removeAdditionalControl(QWidget* control, bool defaultControl)
{
    if (defaultControl) {
        getAdditionalDefaultLayout()->removeWidget(control);
        defaultControls.removeAll(control);
    } else {
        getAdditionalLayout()->removeWidget(control);
    }
    additionalControls.removeAll(control);
}

void EditorComponent::clearAdditionalControls()
{
    for (QWidget* control : qAsConst(additionalControls))
        getAdditionalLayout()->removeWidget(control);
    additionalControls.clear();
}

QHBoxLayout* EditorComponent::getAdditionalLayout() const
{
    return ui->horizontalLayout_3;
}

QHBoxLayout* EditorComponent::getAdditionalDefaultLayout() const
{
    return ui->horizontalLayout_4;
}

} // namespace sarvik::client
