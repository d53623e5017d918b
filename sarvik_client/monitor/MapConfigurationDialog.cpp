#include "monitor/MapConfigurationDialog.h"

#include "ClientLogging.h"
#include "ui_MapConfigurationDialog.h"

#include "monitor/MapChangeSet.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/imagehelper.h"
#include "helpers/uihelper.h"
#include "maps/MapPictureReader.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"
#include "widgets/ImageLabel.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/ThreadHelper.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/Map.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>

#include <stdexcept>

namespace sarvik::client {

namespace {
const QString placeholderPicture = QStringLiteral(":/images/menu_icons/01_monitor/105.png");

// A stored file's id, or the null id when the text names none.
QUuid storedFileOf(const QString& imageUrl)
{
    return imageUrl.startsWith(QLatin1Char(':')) ? QUuid() : QUuid(imageUrl);
}

// A JPEG cut short still decodes, its missing part grey: one without its end
// marker (entropy-coded data never holds one) is refused.
bool isTruncatedJpeg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    if (file.read(2) != QByteArray("\xFF\xD8", 2))
        return false;
    file.seek(qMax<qint64>(2, file.size() - 4096));
    return !file.readAll().contains(QByteArray("\xFF\xD9", 2));
}

// Best effort: a file left behind costs only room.
void removeStoredFile(const std::shared_ptr<common::IUploadFileService>& files, const QUuid& id)
{
    if (id.isNull())
        return;
    const auto removal = files->removeFile(id);
    removal->runSync(false);
    if (removal->getState() != qorb::common::AsyncTask::Finished)
        qCWarning(lcSarvikClient).noquote() << "The map picture" << id.toString() << "could not be removed.";
}
} // namespace

MapConfigurationDialog::MapConfigurationDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<common::IMonitorAPIService> monitorService,
                                               std::shared_ptr<common::IUploadFileService> uploadFileService,
                                               std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                               const QMap<QString, QVariant>& pageArgs, QWidget*)
    : DialogBase(std::move(bundle), std::move(taskService), pageArgs, nullptr), ui(new Ui::MapConfigurationDialog),
      monitorService(std::move(monitorService)), uploadFileService(std::move(uploadFileService)),
      fileDialogHandler(std::move(fileDialogHandler)), mapId(mapIdFrom(pageArgs)),
      pictureStoreFailed(std::make_shared<std::atomic<bool>>(false))
{
    ui->setupUi(this);
}

MapConfigurationDialog::~MapConfigurationDialog()
{
    delete ui;
}

int MapConfigurationDialog::mapIdFrom(const QMap<QString, QVariant>& pageArgs)
{
    const QVariant value = pageArgs.value(QStringLiteral("mapId"));
    bool ok = false;
    int id = 0;
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString:
        id = value.toInt(&ok);
        break;
    default:
        break;
    }
    return ok && id > 0 ? id : 0;
}

DialogBase::TaskPtr MapConfigurationDialog::loadData()
{
    // Every map comes along, so that a name is checked against all of them.
    const auto task = monitorService->getDataForMapEditorWidget(mapId ? std::optional<int>(mapId) : std::nullopt);
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

void MapConfigurationDialog::initModels()
{
    if (mapId != 0) {
        map = entityManager->getById<db::Map>(mapId, common::EntityQueryMethod::Current);
        return;
    }
    map = std::static_pointer_cast<db::Map>(entityManager->create(db::EntityType::Map));
    map->setName(tr("New map"));
    map->setZoomLevel(1.0);
    map->setDefaultColorization(-1);
}

void MapConfigurationDialog::initUi()
{
    uihelper::setStyleProperty(ui->configureMapHeader, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty(ui->nameHeader, "dialog-header", QStringLiteral("h3"), false);
    uihelper::setStyleProperty(ui->imageHeader, "dialog-header", QStringLiteral("h3"), false);
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    ui->validationLabel->clear();
    if (!map) {
        // Deleted meanwhile: nothing to edit.
        ui->nameEdit->setEnabled(false);
        ui->browseButton->setEnabled(false);
        ui->validationLabel->setText(tr("This map no longer exists."));
        showOnlyCancelButton();
        return;
    }
    ui->nameEdit->setText(common::Localizer::localize(map->getName(), QStringLiteral("DoorsAndMaps")));
    imageLabel = new ImageLabel(this);
    ui->mapImage->layout()->addWidget(imageLabel);
    showStoredPicture(map->getImageUrl());
    connect(ui->browseButton, &QPushButton::clicked, this, &MapConfigurationDialog::onBrowseClicked);
    addValidationRules();
}

void MapConfigurationDialog::addValidationRules()
{
    Validator* validator = getValidator();
    validator->addValidationRule(
        std::make_shared<RegexValidationRule>(ui->nameEdit, common::RegexValidation::REGEX_CUSTOM_3_50, true,
                                              tr("A map must have a name between 3 and 50 characters."), true, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->buttonBox->button(QDialogButtonBox::Ok), [this] { return !nameIsTaken(); },
        tr("Map with the same name already exists."), false, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->browseButton, [this] { return !map->getImageUrl().isEmpty() || !pendingImage.isNull(); },
        tr("A map must have a valid image"), false, 0));
}

bool MapConfigurationDialog::nameIsTaken() const
{
    const QString name = ui->nameEdit->text();
    for (const auto& other : entityManager->getAll<db::Map>(common::EntityQueryMethod::Current)) {
        if (other != map && other->getId() != map->getId() && other->getName() == name)
            return true;
    }
    return false;
}

QLabel* MapConfigurationDialog::getValidationLabel()
{
    return ui->validationLabel;
}

void MapConfigurationDialog::addLocks()
{
    lockManager.addLocks(
        {{{common::LockableResource::EntitySetKind, db::EntityType::Map, -1}, common::ResourceLockType::Write}});
}

// Only a stored file or a resource: a path read from the database is never opened.
void MapConfigurationDialog::showStoredPicture(const QString& imageUrl)
{
    if (imageUrl.startsWith(QLatin1Char(':'))) {
        imageLabel->setImage(QPixmap(imageUrl));
        return;
    }
    const QUuid file = storedFileOf(imageUrl);
    if (file.isNull()) {
        showPicture(QImage());
        return;
    }
    const auto task = imagehelper::loadImage(getTaskService(), file, uploadFileService);
    task->onFinished(this, [this](QImage image) { showPicture(image); });
    task->addMaintainedObject(makeOverlaySpinnerOn(imageLabel, true, tr("Please wait..."), false), true);
    addManagedTaskBase(task, true, qorb::common::CancelOnExit);
    task->runUnmanaged();
}

void MapConfigurationDialog::showPicture(const QImage& image)
{
    imageLabel->setImage(image.isNull() ? QPixmap(placeholderPicture) : QPixmap::fromImage(image));
}

void MapConfigurationDialog::onBrowseClicked()
{
    const QString path =
        fileDialogHandler->getOpenFileName(this, QCoreApplication::translate("QObject", "Open image"), QString(),
                                           QCoreApplication::translate("QObject", "Images (*.jpg *.jpeg *.png *.bmp)"),
                                           nullptr, QFileDialog::DontUseNativeDialog);
    QImage chosen;
    if (!path.isEmpty()) {
        MapPictureReader::Result read = MapPictureReader::readFile(path);
        if (read.isOk() && isTruncatedJpeg(path))
            read = {QImage(), MapPictureReader::Error::Unreadable};
        if (!read.isOk()) {
            const QString text = read.error == MapPictureReader::Error::TooLarge
                ? tr("%1 is too large for a map: a picture may have at most 50 MB and 100 megapixels.").arg(path)
                : tr("Cannot load %1.").arg(path);
            ModalMessageBox::exec(
                {QMessageBox::Warning, this, tr("Map image"), text, QMessageBox::Ok, QMessageBox::Ok});
            return;
        }
        chosen = read.image;
    }
    pendingImage = chosen;
    if (!map->isPersistent()) {
        showPicture(pendingImage);
        return;
    }
    const auto answer = ModalMessageBox::exec(
        {QMessageBox::Question, nullptr, tr("Delete map data?"),
         tr("The customization settings of this map will be lost. Are you sure you want to change the image?"),
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
    if (answer == QMessageBox::Yes) {
        showPicture(pendingImage);
        return;
    }
    pendingImage = QImage();
    showStoredPicture(map->getImageUrl());
}

DialogBase::TaskPtr MapConfigurationDialog::persist()
{
    map->setName(ui->nameEdit->text());
    const auto dataSet = entityManager->getDataSetForPersist();
    if (pendingImage.isNull()) {
        addMapChanges(*entityManager, dataSet);
        return monitorService->saveDataForMapEditorWidget(dataSet, authContext->getCallerContext());
    }
    return saveWithNewPicture(dataSet);
}

// The new file first, then the map naming it; the backend removes the old
// file once the save is committed. A failed save leaves the map with the
// picture it had, and the new file, named by nothing, goes.
DialogBase::TaskPtr MapConfigurationDialog::saveWithNewPicture(const std::shared_ptr<common::DataSet>& dataSet)
{
    const auto upload = imagehelper::saveImage(getTaskService(), pendingImage, uploadFileService, QSize(), QUuid());
    const auto context = authContext->getCallerContext();
    QThread* const mainThread = getTaskService()->getMainThread();
    const QPointer<MapConfigurationDialog> self(this);
    const auto monitor = monitorService;
    const auto files = uploadFileService;
    const auto storeFailed = pictureStoreFailed;
    storeFailed->store(false);
    const TaskPtr task = getTaskService()->createTask([=](std::shared_ptr<qorb::common::AsyncTask>) {
        QUuid stored;
        upload->onFinished([&stored](QUuid id) { stored = id; }, false);
        upload->runSync(false);
        if (stored.isNull()) {
            storeFailed->store(true);
            throw common::APIException(common::APIException::InvalidOperation, QStringLiteral("Error storing file"));
        }
        bool completed = false;
        qorb::common::ThreadHelper::dispatchToThread(
            mainThread,
            [&] {
                if (self) {
                    self->onPictureStored(stored, dataSet);
                    completed = true;
                }
            },
            true);
        const auto save = completed ? monitor->saveDataForMapEditorWidget(dataSet, context) : nullptr;
        if (save)
            save->runSync(false);
        if (!save || save->getState() != qorb::common::AsyncTask::Finished) {
            removeStoredFile(files, stored);
            if (save && save->getStoredException())
                std::rethrow_exception(save->getStoredException());
            throw std::runtime_error("The map was not saved");
        }
    });
    task->addMaintainedObject(makeOverlaySpinnerOn(this, true, tr("Please wait..."), false), true);
    return task;
}

void MapConfigurationDialog::onPictureStored(const QUuid& uuid, const std::shared_ptr<common::DataSet>& dataSet)
{
    clearMapObjects(*map);
    map->setImageUrl(uuid.toString());
    addMapChanges(*entityManager, dataSet);
}

void MapConfigurationDialog::handleSaveDataFailure(TaskPtr task)
{
    if (!pictureStoreFailed->load()) {
        DialogBase::handleSaveDataFailure(task);
        return;
    }
    ModalMessageBox::exec({QMessageBox::Critical, nullptr, tr("Upload error"),
                           tr("Error saving image for map. Please check upload folder configuration."), QMessageBox::Ok,
                           QMessageBox::Ok});
}

} // namespace sarvik::client
