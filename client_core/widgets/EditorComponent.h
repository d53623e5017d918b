#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/dto/ResourceLockType.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include <memory>

class QHBoxLayout;

namespace sarvik::client {

class LockManager;
struct LockServices;

namespace Ui {
class EditorComponent;
}

// The edit, refresh, save and revert bar over an editor, and the holder of
// its editing locks: edit mode begins once the locks of the registered
// resources are granted and ends, giving them back, on commit or revert.
// The bar never saves or reloads: it asks its owner through signals. A
// disabled bar (its owner reloads) takes no Edit, however pressed, and a
// lock granted while it is disabled opens the editor once it is enabled.
class PORVANE_CLIENT_CORE_EXPORT EditorComponent : public QWidget, public sarvik::common::CallbackHolder
{
    Q_OBJECT

public:
    using LockMap = QMap<sarvik::common::LockableResource, sarvik::common::ResourceLockType>;

    EditorComponent(QWidget* parent, bool editEnabled, bool refreshEnabled);
    // In edit mode the held locks are given back, also when someone else
    // still holds the lock manager.
    ~EditorComponent() override;

    void invokeEditing();
    void onValidateFailed();
    void resetIsChanged();
    void commit();
    void revert();
    void forceRevertIndirectly();
    void enableEdit(bool enabled);
    void enableRefresh(bool enabled);
    bool isEditEnabled() const { return editEnabled; }
    bool isEditorOpen() const { return editorOpen; }
    bool isEditRequested() const { return editorOpen || editRequested; }

    // The lock set changes only while no lock is held; otherwise these throw
    // the lock manager's std::runtime_error.
    bool addLock(const sarvik::common::LockableResource& resource, sarvik::common::ResourceLockType type);
    bool addLocks(LockMap locks);
    bool removeLock(const sarvik::common::LockableResource& resource);
    bool removeLocks(const QList<sarvik::common::LockableResource>& resources);
    void clearLocks();
    bool hasLock(const sarvik::common::LockableResource& resource, sarvik::common::ResourceLockType type) const;
    bool hasLocks(const LockMap& locks) const;
    LockMap getLocks() const;
    int lockCount() const;
    bool isLocked() const;
    std::shared_ptr<LockManager> getLockManager() const { return lockManager; }
    // The lock manager is made from these, once; until then the bar has no
    // lock manager and must not be used.
    void setLockServices(LockServices services);
    void refreshAdmins();

    void setMessage(const QString& message);
    QString getMessage() const;
    void setStatus(const QString& status);
    QString getStatusText() const;

    void addAdditionalControl(QWidget* control, bool defaultControl);
    void removeAdditionalControl(QWidget* control, bool defaultControl);
    void clearAdditionalControls();
    QHBoxLayout* getAdditionalLayout() const;
    QHBoxLayout* getAdditionalDefaultLayout() const;

public Q_SLOTS:
    void onEditClicked();
    void onSaveClicked();
    void onRevertClicked();
    void onRefreshClicked();

Q_SIGNALS:
    void editingStarting();
    void editingStarted();
    void editingFinished();
    void revertRequested();
    void saveRequested();
    void dataChangedOnServer();
    void editingAdminsChanged(QStringList adminNames);
    // The locks were refused; the holders' names when the service gave them.
    void editingRefused(QStringList holders);

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void update();

private:
    void setEditorIsOpen(bool open);
    void leaveEditMode();
    void onAquiringLock();
    void onLockAquired();
    void openEditor();
    void onLockFailed(const QStringList& holders);
    void onLockLost();
    void onEditingAdminsChanged(const QStringList& names);
    LockManager& lockHolder() const;

    Ui::EditorComponent* ui;
    std::shared_ptr<LockManager> lockManager;
    QList<QWidget*> additionalControls;
    QList<QWidget*> defaultControls;
    bool editorOpen = false;
    bool editEnabled;
    bool isChanged = false;
    bool editRequested = false;
    bool refreshEnabled;
    bool forceRevert = false;
    // The lock came while the bar was disabled.
    bool openWhenEnabled = false;
};

} // namespace sarvik::client
