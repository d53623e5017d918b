/*
 * Shows the configured folders with a picture of their state and lets an operator with full access
 * change two of them. loadData() stores the answer of the settings service in logs and folders,
 * and displayFolders() copies these into the widgets, so the members must be filled before the
 * display runs. editableFolders() ties each changeable folder to its row of widgets, and saving,
 * enabling, connecting and displaying loop over that list. Saving ends in a reload, which replaces
 * the "changed" picture by a fresh result.
 */
#include "settings/FolderSettingsTab.h"

#include "ui_FolderSettingsTab.h"

#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "widgets/EditorComponent.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/db/EntityType.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>
#include <QUrl>

namespace sarvik::client {

namespace {

using Key = db::SettingsDataKey;

const QString AcceptedPicture = QStringLiteral(":/images/worktime_icons/accepted.png");
const QString AbsentPicture = QStringLiteral(":/images/worktime_icons/absent.png");
const QString PendingPicture = QStringLiteral(":/images/worktime_icons/pending.png");

} // namespace

FolderSettingsTab::FolderSettingsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::ISettingsAPIService> settingsApi,
                                     std::shared_ptr<core::IFileDialogHandler> fileDialogs,
                                     common::ITabPageBase* tabPage)
    : TabBase(std::move(bundle), std::move(taskService), tabPage), ui(new Ui::FolderSettingsTab),
      settingsApi(std::move(settingsApi)), fileDialogs(std::move(fileDialogs))
{
    // The parameter has been moved from by now, so the check has to name the member.
    Q_ASSERT(this->settingsApi);
}

FolderSettingsTab::~FolderSettingsTab()
{
    // Frees only the struct of widget pointers; the widgets are children of the tab and go with
    // it.
    delete ui;
}

QString FolderSettingsTab::getName() const
{
    return tr("Folder settings");
}

QLabel* FolderSettingsTab::getValidationLabel()
{
    return ui->validationLabel;
}

db::SavedComponent FolderSettingsTab::serializeImpl()
{
    // Nothing typed here is passed on, so unsaved folders are not part of the saved component.
    return db::SavedComponent(0);
}

TabBase::TaskPtr FolderSettingsTab::loadData()
{
    const auto task = settingsApi->getDataForFolderSettings(authContext->getCallerContext());
    task->onFinished(this, [this](QPair<Folder, QMap<Key, Folder>> data) {
        logs = data.first;
        folders = data.second;
    });
    return task;
}

TabBase::TaskPtr FolderSettingsTab::reloadData()
{
    const auto task = loadData();
    // displayFolders() reads only the members, so this handler is attached after the one in
    // loadData() that fills them.
    task->onFinished(this, [this](TaskPtr) { displayFolders(); });
    return task;
}

TabBase::TaskPtr FolderSettingsTab::persist()
{
    QMap<Key, QString> changed;
    // Both folders are sent, including one whose text was not touched.
    for (const EditableFolder& folder : editableFolders())
        changed.insert(folder.key, folder.edit->text());
    const auto task = settingsApi->saveDataForFolderSettings(changed, authContext->getCallerContext());
    // The pictures then tell what the backend found at the new folder.
    task->onFinished(this, [this](TaskPtr) { reloadData()->runManaged(this); });
    return task;
}

void FolderSettingsTab::initUi()
{
    ui->setupUi(this);
    editorComponent = new EditorComponent(this, true, false);
    editorComponent->setObjectName(QStringLiteral("editorComponent"));
    editorComponent->setMinimumHeight(20);
    ui->gridLayout->addWidget(editorComponent, 0, 0);
    registerEditorComponent(editorComponent);
    editorComponent->addLock({common::LockableResource::EntityKind, db::EntityType::SettingsData, 2},
                             common::ResourceLockType::Write);
    // The inputs are enabled only by editingStarted, which comes from this component.
    if (!authContext->requirePrivilege(common::Privilege::of<common::ISettingsPage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        editorComponent->hide();

    uihelper::setStyleProperty(ui->folderSettingsGroupBox, "dialog-header", QStringLiteral("h2"), true);
    uihelper::setStyleProperty({ui->uploadLabel, ui->reportFolderLabel, ui->logsLabel}, "dialog-header",
                               QStringLiteral("h3"));
    ui->logsEdit->setEnabled(false);
    setEditing(false);

    // The lambdas capture the row by copy, because the list returned here lives only as long as
    // the loop.
    for (const EditableFolder& folder : editableFolders()) {
        connect(folder.edit, &QLineEdit::textChanged, this, [this, folder](const QString& text) {
            // setText() in displayFolders() also ends up here. It sets the very text held in
            // folders, so a display does not mark the row as changed, while typing or browsing to
            // another path does.
            if (text != folders.value(folder.key).second)
                showStatus(folder.status, PendingPicture);
        });
        connect(folder.browseButton, &QPushButton::clicked, this, [this, folder] { browse(folder); });
        connect(folder.openButton, &QPushButton::clicked, this, [this, folder] { openFolder(folder.edit->text()); });
    }
    connect(editorComponent, &EditorComponent::editingStarted, this, [this] {
        setEditing(true);
        ui->uploadEdit->setFocus(Qt::OtherFocusReason);
    });
    connect(editorComponent, &EditorComponent::editingFinished, this, [this] { setEditing(false); });
    connect(ui->logsOpenButton, &QPushButton::clicked, this, [this] { openFolder(ui->logsEdit->text()); });
    displayFolders();
}

QList<FolderSettingsTab::EditableFolder> FolderSettingsTab::editableFolders() const
{
    // Built from the ui pointers on each call, so it is usable only after setupUi(). The values
    // are matched to the fields of EditableFolder by position.
    return {{Key::UploadFolder, ui->uploadEdit, ui->uploadOkLabel, ui->uploadBrowseButton, ui->uploadOpenButton,
             tr("Select upload directory")},
            {Key::AutomatedReportFolder, ui->reportFolderEdit, ui->reportFolderOkLabel, ui->reportFolderBrowseButton,
             ui->reportFolderOpenButton, tr("Select automated report directory")}};
}

void FolderSettingsTab::setEditing(bool editing)
{
    // The open buttons are left alone, so a folder can be opened without editing. The logs row is
    // not in the list and stays disabled.
    for (const EditableFolder& folder : editableFolders()) {
        folder.edit->setEnabled(editing);
        folder.browseButton->setEnabled(editing);
    }
}

void FolderSettingsTab::displayFolders()
{
    // A map without a folder reads as none configured.
    for (const EditableFolder& folder : editableFolders()) {
        // For a missing key operator[] inserts a pair of false and an empty string, which gives an
        // empty edit and the absent picture.
        const Folder shown = folders[folder.key];
        folder.edit->setText(shown.second);
        // Set after the text, so that the loaded state has the last word over the textChanged
        // handler.
        showStatus(folder.status, shown.first ? AcceptedPicture : AbsentPicture);
    }
    showStatus(ui->logsOkLabel, logs.first ? AcceptedPicture : AbsentPicture);
    ui->logsEdit->setText(logs.second);
}

void FolderSettingsTab::browse(const EditableFolder& target)
{
    if (!fileDialogs)
        return;
    const QString folder =
        fileDialogs->getExistingDirectory(this, target.caption, QString(), QFileDialog::ShowDirsOnly);
    // An empty result keeps the present path. Any other goes through textChanged, so the row is
    // marked as changed just as if it were typed.
    if (!folder.isEmpty())
        target.edit->setText(folder);
}

// Only a folder: the desktop would run or open a file handed to it.
void FolderSettingsTab::openFolder(const QString& path)
{
    // This looks at the file system of the client's machine, whereas the pictures come from the
    // service. A folder shown as usable can therefore still be refused here.
    const QFileInfo folder(path);
    if (path.trimmed().isEmpty() || !folder.isDir()) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Open folder"), tr("\"%1\" is not a folder.").arg(path),
                               QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    // A relative path is resolved against the working directory first, as the URL needs a full
    // path.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
}

void FolderSettingsTab::showStatus(QLabel* label, const QString& picture)
{
    label->setPixmap(QPixmap(picture));
    // A pixmap does not tell which resource it came from, so the path is kept beside it.
    label->setProperty("statusPicture", picture);
    // Any picture other than the accepted and the pending one reads as not usable.
    label->setAccessibleName(picture == AcceptedPicture      ? tr("Usable")
                                 : picture == PendingPicture ? tr("Changed, not saved")
                                                             : tr("Not usable"));
}

} // namespace sarvik::client
