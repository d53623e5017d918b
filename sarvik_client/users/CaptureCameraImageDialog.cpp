/*
 * Shows a live camera picture, takes a still and keeps it for the caller to read through getImage.
 * Opening the form picks a camera and setCamera wires its signals; from then on those signals
 * drive the buttons, the focus display and the switch between viewfinder and preview. A capture
 * request returns at once, and the picture arrives later in processCapturedImage. Camera errors,
 * and having no camera at all, end in showCameraError, which closes the dialog.
 */
#include "users/CaptureCameraImageDialog.h"

#include "ClientLogging.h"
#include "ui_CaptureCameraImageDialog.h"

#include "text/ModalMessageBox.h"
#include "validation/CustomValidationRule.h"
#include "validation/Validator.h"

#include "qorb/common/AsyncTaskService.h"

#include <QCameraExposure>
#include <QDebug>
#include <QPalette>

namespace sarvik::client {

namespace {

// One replacement function for the whole process, kept in a function-local static so that it is
// created on first use. While it is empty, connectedCameras asks Qt.
CaptureCameraImageDialog::CameraList& cameraList()
{
    static CaptureCameraImageDialog::CameraList list;
    return list;
}

QList<QCameraInfo> connectedCameras()
{
    return cameraList() ? cameraList()() : QCameraInfo::availableCameras();
}

} // namespace

CaptureCameraImageDialog::CaptureCameraImageDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                   std::shared_ptr<qorb::common::AsyncTaskService> taskService)
    : DialogBase(std::move(bundle), std::move(taskService)), ui(std::make_unique<Ui::CaptureCameraImageDialog>())
{
    signalObject(); // made now, owned by the typed interface
    // The form is built here and not in initUi, so the widgets exist as soon as the object does.
    ui->setupUi(this);
}

CaptureCameraImageDialog::~CaptureCameraImageDialog()
{
    // Runs while the form still exists, so the camera is stopped before its viewfinder goes away.
    releaseCamera();
}

CaptureCameraImageDialog::CameraList CaptureCameraImageDialog::setCameraList(CameraList list)
{
    // Hands back the previous function, so a caller can restore it afterwards.
    return std::exchange(cameraList(), std::move(list));
}

const QImage& CaptureCameraImageDialog::getImage() const
{
    return image;
}

bool CaptureCameraImageDialog::hasCameraError() const
{
    // Set at the first camera error and never cleared.
    return cameraErrorShown;
}

void CaptureCameraImageDialog::initUi()
{
    // Height-for-width lets the layout keep the picture's proportions when the dialog is resized.
    for (QWidget* widget : {static_cast<QWidget*>(ui->stackedWidget), static_cast<QWidget*>(ui->viewfinder)}) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        widget->setSizePolicy(policy);
    }
    // Ties validation to a captured image; the rule fails as long as none has been taken.
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->buttonBox, [this] { return !image.isNull(); }, tr("No image was captured"), true, 0));

    const QList<QCameraInfo> cameras = connectedCameras();
    if (cameras.isEmpty()) {
        showCameraError(tr("No camera is connected to this computer."));
        return;
    }
    // The system's default camera is preferred; the first in the list is used only when there is
    // no default.
    const QCameraInfo chosen = QCameraInfo::defaultCamera();
    setCamera(chosen.isNull() ? cameras.first() : chosen);
}

DialogBase::TaskPtr CaptureCameraImageDialog::loadData()
{
    // There is nothing to fetch, but the dialog still needs a task to go through its usual steps.
    return getTaskService()->createNoOpTask();
}

DialogBase::TaskPtr CaptureCameraImageDialog::persist()
{
    // Nothing is stored here either: the caller takes the picture from getImage.
    return getTaskService()->createNoOpTask();
}

void CaptureCameraImageDialog::setCamera(const QCameraInfo& cameraInfo)
{
    // The previous camera is let go first, so that two are never held at the same time.
    releaseCamera();
    camera = std::make_shared<QCamera>(cameraInfo);
    connect(camera.get(), &QCamera::stateChanged, this, &CaptureCameraImageDialog::updateCameraState);
    connect(camera.get(), qOverload<QCamera::Error>(&QCamera::error), this,
            &CaptureCameraImageDialog::displayCameraError);

    imageCapture = std::make_unique<QCameraImageCapture>(camera.get());
    // The picture is delivered in memory through imageCaptured instead of being written to a file.
    imageCapture->setCaptureDestination(QCameraImageCapture::CaptureToBuffer);

    camera->setViewfinder(ui->viewfinder);
    ui->viewfinder->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);

    // The signals report changes only, so the starting state and lock status are shown by hand.
    updateCameraState(camera->state());
    updateLockStatus(camera->lockStatus(), QCamera::UserRequest);

    connect(imageCapture.get(), &QCameraImageCapture::readyForCaptureChanged, this,
            &CaptureCameraImageDialog::readyForCapture);
    connect(imageCapture.get(), &QCameraImageCapture::imageCaptured, this,
            &CaptureCameraImageDialog::processCapturedImage);
    connect(imageCapture.get(), &QCameraImageCapture::imageSaved, this, &CaptureCameraImageDialog::imageSaved);
    connect(imageCapture.get(), qOverload<int, QCameraImageCapture::Error, const QString&>(&QCameraImageCapture::error),
            this, &CaptureCameraImageDialog::displayCaptureError);
    connect(camera.get(), qOverload<QCamera::LockStatus, QCamera::LockChangeReason>(&QCamera::lockStatusChanged), this,
            &CaptureCameraImageDialog::updateLockStatus);

    if (camera->isCaptureModeSupported(QCamera::CaptureStillImage))
        camera->setCaptureMode(QCamera::CaptureStillImage);
    camera->start();
    // Comes last so that the dialog begins on the live picture, ready for a capture.
    showViewfinderState();
}

void CaptureCameraImageDialog::startCamera()
{
    if (camera)
        camera->start();
}

void CaptureCameraImageDialog::stopCamera()
{
    if (camera)
        camera->stop();
}

void CaptureCameraImageDialog::toggleLock()
{
    if (!camera)
        return;
    // A search in progress counts as locked: pressing the button while it focuses cancels the
    // search.
    switch (camera->lockStatus()) {
    case QCamera::Unlocked:
        camera->searchAndLock();
        break;
    case QCamera::Searching:
    case QCamera::Locked:
        camera->unlock();
        break;
    }
}

void CaptureCameraImageDialog::retakeImage()
{
    showViewfinderState();
}

void CaptureCameraImageDialog::takeImage()
{
    if (imageCapture)
        imageCapture->capture(QString());
}

void CaptureCameraImageDialog::displayCaptureError(int, QCameraImageCapture::Error, const QString& errorString)
{
    ModalMessageBox::ask(this, QMessageBox::Warning, tr("Image capture error"), errorString);
}

void CaptureCameraImageDialog::displayCameraError()
{
    showCameraError(camera ? camera->errorString() : QString());
}

void CaptureCameraImageDialog::showCameraError(const QString& text)
{
    // The flag is set before the box opens, so a second error arriving meanwhile brings up no
    // second box. Closing is done each time.
    if (!cameraErrorShown) {
        cameraErrorShown = true;
        ModalMessageBox::ask(this, QMessageBox::Warning, tr("Camera error"), text);
    }
    close();
}

void CaptureCameraImageDialog::updateCameraState(QCamera::State state)
{
    switch (state) {
    case QCamera::ActiveState:
        ui->actionStartCamera->setEnabled(false);
        ui->actionStopCamera->setEnabled(true);
        ui->actionSettings->setEnabled(true);
        break;
    // Unloaded and loaded are treated alike: in neither is the camera running, so only starting is
    // offered.
    case QCamera::UnloadedState:
    case QCamera::LoadedState:
        ui->actionStartCamera->setEnabled(true);
        ui->actionStopCamera->setEnabled(false);
        ui->actionSettings->setEnabled(false);
        break;
    }
}

void CaptureCameraImageDialog::setExposureCompensation(int index)
{
    // Each step is half an exposure value: index 3 gives 1.5 and index -2 gives -1.0.
    if (camera)
        camera->exposure()->setExposureCompensation(index * 0.5);
}

void CaptureCameraImageDialog::processCapturedImage(int, const QImage& img)
{
    qCDebug(lcSarvikClient) << "Image captured";
    // Fits the picture inside the viewfinder without distortion: 1920x1080 in a 640x480 viewfinder
    // becomes 640x360. This scaled copy is also what getImage returns.
    const QImage scaled = img.scaled(ui->viewfinder->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ui->lastImagePreviewLabel->setPixmap(QPixmap::fromImage(scaled));
    if (camera)
        camera->unlock();
    showPreviewState();
    image = scaled;
}

void CaptureCameraImageDialog::updateLockStatus(QCamera::LockStatus status, QCamera::LockChangeReason reason)
{
    QColor color = Qt::black;
    switch (status) {
    case QCamera::Searching:
        color = Qt::yellow;
        ui->lockButton->setText(tr("Focusing..."));
        break;
    case QCamera::Locked:
        color = Qt::darkGreen;
        ui->lockButton->setText(tr("Unlock"));
        break;
    case QCamera::Unlocked:
        // Unlocked has two meanings: red tells that focusing failed, black that it was released or
        // never asked for.
        color = reason == QCamera::LockFailed ? Qt::red : Qt::black;
        ui->lockButton->setText(tr("Focus"));
        break;
    }
    // Works on a copy of the button's palette, so only its text colour changes.
    QPalette palette = ui->lockButton->palette();
    palette.setBrush(QPalette::All, QPalette::ButtonText, QBrush(color, Qt::SolidPattern));
    ui->lockButton->setPalette(palette);
}

void CaptureCameraImageDialog::displayViewfinder()
{
    retakeImage();
}

void CaptureCameraImageDialog::displayCapturedImage()
{
    if (camera)
        camera->unlock();
    showPreviewState();
}

void CaptureCameraImageDialog::readyForCapture(bool ready)
{
    // Follows the camera, which is briefly not ready while it starts or processes a capture.
    ui->takeImageButton->setEnabled(ready);
}

void CaptureCameraImageDialog::imageSaved(int, const QString& fileName)
{
    qCDebug(lcSarvikClient) << "Image saved: " << fileName;
}

// Keeps the buttons in step with the visible page: here one can focus and capture, while
// showPreviewState offers only the retake.
void CaptureCameraImageDialog::showViewfinderState()
{
    ui->retakeImageButton->setEnabled(false);
    ui->takeImageButton->setEnabled(true);
    ui->lockButton->setEnabled(true);
    ui->stackedWidget->setCurrentIndex(0);
}

void CaptureCameraImageDialog::showPreviewState()
{
    ui->retakeImageButton->setEnabled(true);
    ui->takeImageButton->setEnabled(false);
    ui->lockButton->setEnabled(false);
    ui->stackedWidget->setCurrentIndex(1);
}

void CaptureCameraImageDialog::releaseCamera()
{
    // Does nothing without a camera, so it can run before the first one is set and again on
    // destruction.
    if (camera) {
        camera->unlock();
        camera->stop();
    }
    // The capture belongs to the camera: it goes first.
    imageCapture.reset();
    camera.reset();
}

} // namespace sarvik::client

// What the program calls once it has loaded this library.
extern "C" Q_DECL_EXPORT sarvik::common::IDialogBase*
porvaneCreateCaptureCameraImageDialog(std::shared_ptr<sarvik::client::core::SessionServiceBundle> bundle,
                                      std::shared_ptr<qorb::common::AsyncTaskService> taskService)
{
    // The dialog is created with new and not kept here, so it passes to the caller. C linkage
    // keeps the exported name plain, so it can be looked up by that name.
    return new sarvik::client::CaptureCameraImageDialog(std::move(bundle), std::move(taskService));
}
