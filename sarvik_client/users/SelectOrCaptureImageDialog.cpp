/*
 * Lets the user pick one photo from a file or the camera, or clear it. The three buttons and the
 * opener's setImage work on one shared image, which getImage returns as it stands. Loading and
 * persisting are no-op tasks, so the result exists just in memory until the opener reads it. The
 * image may be set before the form is built; formBuilt keeps the label from being touched until
 * then.
 */
#include "users/SelectOrCaptureImageDialog.h"

#include "ui_SelectOrCaptureImageDialog.h"

#include "session/IFileDialogHandler.h"
#include "ui/UIFactory.h"

#include "sarvik/common/ui/ICaptureCameraImageDialog.h"

#include "qorb/common/AsyncTaskService.h"

#include <QPixmap>
#include <QPointer>

namespace sarvik::client {

namespace {

// Shown while there is no photo; never handed back.
const QString Placeholder = QStringLiteral(":/images/monitor/profile_picture.png");

} // namespace

SelectOrCaptureImageDialog::SelectOrCaptureImageDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                       std::shared_ptr<core::IFileDialogHandler> fileDialogHandler)
    : DialogBase(std::move(bundle), std::move(taskService)), fileDialogHandler(std::move(fileDialogHandler)),
      ui(std::make_unique<Ui::SelectOrCaptureImageDialog>())
{
    signalObject(); // made now, owned by the typed interface
}

SelectOrCaptureImageDialog::~SelectOrCaptureImageDialog() = default;

void SelectOrCaptureImageDialog::setImage(const QImage& newImage)
{
    image = newImage;
    showImage();
}

QImage SelectOrCaptureImageDialog::getImage() const
{
    return image;
}

void SelectOrCaptureImageDialog::initUi()
{
    ui->setupUi(this);
    formBuilt = true;
    // Both buttons go through DialogBase's own accept and reject rather than QDialog's.
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &DialogBase::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &DialogBase::reject);
    connect(ui->uploadButton, &QPushButton::clicked, this, &SelectOrCaptureImageDialog::upload);
    connect(ui->captureButton, &QPushButton::clicked, this, &SelectOrCaptureImageDialog::takePhoto);
    connect(ui->removeButton, &QPushButton::clicked, this, &SelectOrCaptureImageDialog::remove);
    showImage();
}

DialogBase::TaskPtr SelectOrCaptureImageDialog::loadData()
{
    return getTaskService()->createNoOpTask();
}

DialogBase::TaskPtr SelectOrCaptureImageDialog::persist()
{
    return getTaskService()->createNoOpTask();
}

void SelectOrCaptureImageDialog::upload()
{
    QString path;
    // A null result leaves the current photo in place. The path is an output the call needs and is
    // not used afterwards.
    const QImage loaded = fileDialogHandler->loadImageFromFilesystem(this, path);
    if (!loaded.isNull())
        setImage(loaded);
}

void SelectOrCaptureImageDialog::takePhoto()
{
    // exec runs a nested event loop in which this dialog can be destroyed, so the callback holds a
    // QPointer and tests it before handing over the picture.
    UIFactory::openDialog<common::ICaptureCameraImageDialog>(
        this, {}, [self = QPointer<SelectOrCaptureImageDialog>(this)](common::ICaptureCameraImageDialog* camera) {
            QDialog* window = camera->dialog();
            window->setWindowTitle(tr("Capture image"));
            window->setModal(true);
            // With a camera error the window is not run and the present photo stays.
            if (camera->hasCameraError())
                return;
            if (window->exec() == QDialog::Accepted && self)
                self->setImage(camera->getImage());
        });
}

// The placeholder goes to the label alone; image becomes null, so getImage then returns a null
// image.
void SelectOrCaptureImageDialog::remove()
{
    image = QImage();
    if (formBuilt)
        ui->imageLabel->setImage(QPixmap(Placeholder));
}

void SelectOrCaptureImageDialog::showImage()
{
    // setImage may come before initUi; the form shows the photo once built.
    if (formBuilt)
        ui->imageLabel->setImage(QPixmap::fromImage(image));
}

} // namespace sarvik::client
