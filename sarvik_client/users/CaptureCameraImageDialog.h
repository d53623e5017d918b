#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/ICaptureCameraImageDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QCamera>
#include <QCameraImageCapture>
#include <QCameraInfo>
#include <QImage>
#include <QList>

#include <functional>
#include <memory>

namespace sarvik::client {

namespace Ui {
class CaptureCameraImageDialog;
}

// Takes one still picture with the computer's default camera: the live
// picture, a focus lock, capture and retake. The picture handed back is
// scaled to the viewfinder as it was at the capture. A missing or failing
// camera is told once and closes the dialog, which then reports
// hasCameraError. Stores nothing.
class CaptureCameraImageDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::ICaptureCameraImageDialog, common::details::ICaptureCameraImageDialogMeta>
{
    Q_OBJECT

public:
    // Where the dialog learns which cameras are connected.
    using CameraList = std::function<QList<QCameraInfo>()>;

    CaptureCameraImageDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService);
    ~CaptureCameraImageDialog() override;

    const QImage& getImage() const override;
    bool hasCameraError() const override;

    // Replaces the camera list (tests: a computer without a camera); an
    // empty function restores the system's. Returns the one replaced.
    static CameraList setCameraList(CameraList list);

public Q_SLOTS:
    void setCamera(const QCameraInfo& cameraInfo);
    void startCamera();
    void stopCamera();
    void toggleLock();
    void retakeImage();
    void takeImage();
    void displayCaptureError(int id, QCameraImageCapture::Error error, const QString& errorString);
    void displayCameraError();
    void updateCameraState(QCamera::State state);
    void setExposureCompensation(int index);
    // Also where a test feeds a frame, as the capture delivers it.
    void processCapturedImage(int requestId, const QImage& img);
    void updateLockStatus(QCamera::LockStatus status, QCamera::LockChangeReason reason);
    void displayViewfinder();
    void displayCapturedImage();
    void readyForCapture(bool ready);
    void imageSaved(int id, const QString& fileName);

protected:
    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;

private:
    void showViewfinderState();
    void showPreviewState();
    // The message once per dialog, then the dialog closes.
    void showCameraError(const QString& text);
    void releaseCamera();

    std::unique_ptr<Ui::CaptureCameraImageDialog> ui;
    std::shared_ptr<QCamera> camera;
    std::unique_ptr<QCameraImageCapture> imageCapture;
    QImage image;
    bool cameraErrorShown = false;
};

} // namespace sarvik::client
