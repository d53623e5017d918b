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
    Q_ASSERT(this->settingsApi);
}

FolderSettingsTab::~FolderSettingsTab()
{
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
    task->onFinished(this, [this](TaskPtr) { displayFolders(); });
    return task;
}

TabBase::TaskPtr FolderSettingsTab::persist()
{
    const auto task = settingsApi->saveDataForFolderSettings({{Key::UploadFolder, ui->uploadEdit->text()}},
                                                             authContext->getCallerContext());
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
    if (!authContext->requirePrivilege(common::Privilege::of<common::ISettingsPage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        editorComponent->hide();

    uihelper::setStyleProperty(ui->folderSettingsGroupBox, "dialog-header", QStringLiteral("h2"), true);
    uihelper::setStyleProperty({ui->uploadLabel, ui->logsLabel}, "dialog-header", QStringLiteral("h3"));
    ui->logsEdit->setEnabled(false);
    setEditing(false);

    connect(ui->uploadEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != folders.value(Key::UploadFolder).second)
            showStatus(ui->uploadOkLabel, PendingPicture);
    });
    connect(editorComponent, &EditorComponent::editingStarted, this, [this] {
        setEditing(true);
        ui->uploadEdit->setFocus(Qt::OtherFocusReason);
    });
    connect(editorComponent, &EditorComponent::editingFinished, this, [this] { setEditing(false); });
    connect(ui->uploadBrowseButton, &QPushButton::clicked, this, &FolderSettingsTab::browse);
    connect(ui->uploadOpenButton, &QPushButton::clicked, this, [this] { openFolder(ui->uploadEdit->text()); });
    connect(ui->logsOpenButton, &QPushButton::clicked, this, [this] { openFolder(ui->logsEdit->text()); });
    displayFolders();
}

void FolderSettingsTab::setEditing(bool editing)
{
    ui->uploadEdit->setEnabled(editing);
    ui->uploadBrowseButton->setEnabled(editing);
}

void FolderSettingsTab::displayFolders()
{
    // A map without the upload folder reads as none configured.
    const Folder upload = folders[Key::UploadFolder];
    ui->uploadEdit->setText(upload.second);
    showStatus(ui->uploadOkLabel, upload.first ? AcceptedPicture : AbsentPicture);
    showStatus(ui->logsOkLabel, logs.first ? AcceptedPicture : AbsentPicture);
    ui->logsEdit->setText(logs.second);
}

void FolderSettingsTab::browse()
{
    if (!fileDialogs)
        return;
    const QString folder =
        fileDialogs->getExistingDirectory(this, tr("Select upload directory"), QString(), QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        ui->uploadEdit->setText(folder);
}

// Only a folder: the desktop would run or open a file handed to it.
void FolderSettingsTab::openFolder(const QString& path)
{
    const QFileInfo folder(path);
    if (path.trimmed().isEmpty() || !folder.isDir()) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Open folder"), tr("\"%1\" is not a folder.").arg(path),
                               QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
}

void FolderSettingsTab::showStatus(QLabel* label, const QString& picture)
{
    label->setPixmap(QPixmap(picture));
    label->setProperty("statusPicture", picture);
    label->setAccessibleName(picture == AcceptedPicture      ? tr("Usable")
                                 : picture == PendingPicture ? tr("Changed, not saved")
                                                             : tr("Not usable"));
}

} // namespace sarvik::client
