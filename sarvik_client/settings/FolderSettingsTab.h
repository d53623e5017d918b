#pragma once

#include "pages/TabBase.h"

#include "sarvik/common/ui/IFolderSettingsTab.h"
#include "sarvik/common/ui/ITypedTabBase.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sarvik::common {
class ISettingsAPIService;
}

namespace sarvik::client {

class EditorComponent;

namespace Ui {
class FolderSettingsTab;
}

namespace core {
class IFileDialogHandler;
}

// The upload folder and the automated report folder, which a privileged
// operator may change under the write lock on settings 56/2, and the logs
// folder, read-only; each with a picture telling whether the backend can
// write there. After a save the tab reloads, so the pictures show the
// backend's verdict on the new folders.
class FolderSettingsTab
    : public TabBase,
      public common::ITypedTabBase<common::IFolderSettingsTab, common::details::IFolderSettingsTabMeta>
{
    Q_OBJECT

public:
    using Folder = QPair<bool, QString>;

    FolderSettingsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::ISettingsAPIService> settingsApi,
                      std::shared_ptr<core::IFileDialogHandler> fileDialogs, common::ITabPageBase* tabPage);
    ~FolderSettingsTab() override;

    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    void initUi() override;
    QString getName() const override;
    QLabel* getValidationLabel() override;

protected:
    db::SavedComponent serializeImpl() override;

private:
    // A folder the operator sets, with its row's widgets.
    struct EditableFolder
    {
        db::SettingsDataKey key;
        QLineEdit* edit;
        QLabel* status;
        QPushButton* browseButton;
        QPushButton* openButton;
        QString caption; // of the directory dialog
    };

    QList<EditableFolder> editableFolders() const;
    void displayFolders();
    void setEditing(bool editing);
    void browse(const EditableFolder& target);
    void openFolder(const QString& path);
    static void showStatus(QLabel* label, const QString& picture);

    Ui::FolderSettingsTab* ui;
    const std::shared_ptr<common::ISettingsAPIService> settingsApi;
    const std::shared_ptr<core::IFileDialogHandler> fileDialogs;
    EditorComponent* editorComponent = nullptr;
    Folder logs;
    QMap<db::SettingsDataKey, Folder> folders;
};

} // namespace sarvik::client
