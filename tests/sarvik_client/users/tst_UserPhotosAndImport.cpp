// The user photo dialog, the camera capture dialog, and the users page's
// import and export of users and of photos, in an operator's session over
// the in-process backend on the screen fixture with the program's rows, on
// both databases. File dialogs and questions are answered by the fixture.
#include "ScreenFixture.h"
#include "ProgramScreens.h"

#include "ContainerWindowServices.h"

#include "helpers/ModalMessageBox.h"
#include "session/FileDialogHandler.h"
#include "ui/UIFactory.h"
#include "users/CaptureCameraImageDialog.h"
#include "users/SelectOrCaptureImageDialog.h"
#include "widgets/ImageLabel.h"

#include "sarvik/common/ui/ICaptureCameraImageDialog.h"
#include "sarvik/common/ui/ISelectOrCaptureImageDialog.h"

#include <QCameraViewfinder>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace sarvik;
using client::CaptureCameraImageDialog;
using client::ModalMessageBox;
using client::SelectOrCaptureImageDialog;
using common::ICaptureCameraImageDialog;
using common::ISelectOrCaptureImageDialog;

namespace {

constexpr int Patience = 15000;

QImage picture(QSize size, Qt::GlobalColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QPushButton* button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

QPushButton* boxButton(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

// The real handler's loading, with the open dialog answered by a path.
class ChosenFile : public client::core::FileDialogHandler
{
public:
    explicit ChosenFile(QString path) : path(std::move(path)) {}
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&, QString*,
                            QFileDialog::Options) override
    {
        return path;
    }

private:
    QString path;
};

} // namespace

class tst_UserPhotosAndImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void photoFromAFile_data();
    void photoFromAFile();
    void openerGetsThePhotoOnlyOnSave_data();
    void openerGetsThePhotoOnlyOnSave();
    void noCameraKeepsThePhoto();
    void capturedFrameIsScaledToTheViewfinder_data();
    void capturedFrameIsScaledToTheViewfinder();
    void focusButtonFollowsTheLock_data();
    void focusButtonFollowsTheLock();
    void cameraErrorIsToldOnce();

private:
    // The photo dialog run as the user dialog runs it, with the steps inside;
    // the photo it hands back on Save, or nothing.
    std::optional<QImage> runPhotoDialog(const QImage& current, std::function<void(QDialog&)> steps);

    fixtures::ScreenFixture screens;
    QTemporaryDir folder;
    QList<ModalMessageBox::Request> asked;
    CaptureCameraImageDialog::CameraList systemCameras;
};

void tst_UserPhotosAndImport::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    screens.start();
    if (!screens.isStarted())
        return;
    fixtures::ProgramScreens::registerRows();
    fixtures::useContainerWindowServices(false);
}

void tst_UserPhotosAndImport::cleanupTestCase()
{
    fixtures::ProgramScreens::clearRows();
    screens.stop();
}

void tst_UserPhotosAndImport::init()
{
    asked.clear();
    ModalMessageBox::setHandler([this](const ModalMessageBox::Request& request) {
        asked << request;
        return QMessageBox::Ok;
    });
    screens.actAs(screens.warden);
}

void tst_UserPhotosAndImport::cleanup()
{
    ModalMessageBox::setHandler({});
    CaptureCameraImageDialog::setCameraList({});
    QTRY_VERIFY(client::UIFactory::openedDialogs.isEmpty());
}

std::optional<QImage> tst_UserPhotosAndImport::runPhotoDialog(const QImage& current,
                                                              std::function<void(QDialog&)> steps)
{
    std::optional<QImage> received;
    bool ran = false;
    client::UIFactory::openDialog<ISelectOrCaptureImageDialog>(
        nullptr, qorb::any(std::tuple<>()), [&](ISelectOrCaptureImageDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setWindowTitle(QStringLiteral("Manage photo"));
            dialog->setImage(current);
            window->setModal(true);
            QTimer::singleShot(0, window, [window = QPointer<QDialog>(window), steps] {
                // Save waits for the dialog's (empty) editing locks.
                if (QTest::qWaitFor([window] { return boxButton(window, QDialogButtonBox::Save)->isEnabled(); },
                                    Patience))
                    steps(*window);
                // Save closes once its (empty) save has run; a dialog still open is closed.
                if (!QTest::qWaitFor([window] { return !window || !window->isVisible(); }, Patience))
                    window->reject();
            });
            if (window->exec() == QDialog::Accepted)
                received = dialog->getImage();
            ran = true;
        });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(ran, Patience); }();
    return received;
}

void tst_UserPhotosAndImport::photoFromAFile_data()
{
    QTest::addColumn<QString>("file"); // "" cancels the open dialog
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("received");
    QTest::addColumn<int>("messages");
    QTest::newRow("a camera's photo comes whole") << "photo.png" << QSize(4000, 3000) << QSize(4000, 3000) << 0;
    QTest::newRow("a larger one is decoded smaller") << "panorama.jpg" << QSize(6000, 1500) << QSize(4096, 1024) << 0;
    QTest::newRow("cancelled: the photo stays") << "" << QSize() << QSize(20, 10) << 0;
    QTest::newRow("no image: told, the photo stays") << "notes.png" << QSize() << QSize(20, 10) << 1;
}

void tst_UserPhotosAndImport::photoFromAFile()
{
    QFETCH(QString, file);
    QFETCH(QSize, stored);
    QFETCH(QSize, received);
    QFETCH(int, messages);
    const QString path = file.isEmpty() ? QString() : folder.filePath(file);
    if (stored.isValid()) {
        QVERIFY(picture(stored, Qt::blue).save(path));
    } else if (!path.isEmpty()) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
    }
    QPointer<SelectOrCaptureImageDialog> dialog =
        new SelectOrCaptureImageDialog(screens.bundle(), screens.tasks(), std::make_shared<ChosenFile>(path));
    dialog->initialize();
    QTRY_VERIFY(dialog->isInitialized());
    dialog->setImage(picture({20, 10}, Qt::red));

    QTest::mouseClick(button(dialog, "uploadButton"), Qt::LeftButton);
    QCOMPARE(dialog->getImage().size(), received);
    // The label holds the photo itself and paints it scaled into its square.
    auto* label = dialog->findChild<client::ImageLabel*>(QStringLiteral("imageLabel"));
    QCOMPARE(label->getImage().size(), received);
    QCOMPARE(label->size(), QSize(301, 301));
    QCOMPARE(asked.size(), messages);
    delete dialog;
}

void tst_UserPhotosAndImport::openerGetsThePhotoOnlyOnSave_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QSize>("received"); // invalid: nothing handed back; empty: the null photo
    QTest::newRow("upload, save") << true << false << true << QSize(64, 48);
    QTest::newRow("upload, cancel: nothing") << true << false << false << QSize();
    QTest::newRow("remove, save: no photo") << false << true << true << QSize(0, 0);
}

void tst_UserPhotosAndImport::openerGetsThePhotoOnlyOnSave()
{
    QFETCH(bool, upload);
    QFETCH(bool, remove);
    QFETCH(bool, save);
    QFETCH(QSize, received);
    const QString path = folder.filePath(QStringLiteral("new.png"));
    QVERIFY(picture({64, 48}, Qt::green).save(path));
    screens.fileDialogs().answers = QStringList{path};
    QPixmap shown;
    const auto handed = runPhotoDialog(picture({20, 10}, Qt::red), [&](QDialog& window) {
        if (upload)
            QTest::mouseClick(button(&window, "uploadButton"), Qt::LeftButton);
        if (remove)
            QTest::mouseClick(button(&window, "removeButton"), Qt::LeftButton);
        shown = window.findChild<client::ImageLabel*>(QStringLiteral("imageLabel"))->getImage();
        QTest::mouseClick(boxButton(&window, save ? QDialogButtonBox::Save : QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QCOMPARE(handed.has_value(), received.isValid());
    if (handed) {
        QCOMPARE(handed->size(), received);
        QCOMPARE(handed->isNull(), remove);
    }
    // Without a photo the label shows the placeholder picture, never handed back.
    QVERIFY(!shown.isNull());
    if (remove)
        QCOMPARE(shown.toImage(), QPixmap(QStringLiteral(":/images/monitor/profile_picture.png")).toImage());
}

void tst_UserPhotosAndImport::noCameraKeepsThePhoto()
{
    CaptureCameraImageDialog::setCameraList([] { return QList<QCameraInfo>(); });
    const QImage current = picture({20, 10}, Qt::red);
    QPointer<QDialog> camera;
    const auto handed = runPhotoDialog(current, [&](QDialog& window) {
        QTest::mouseClick(button(&window, "captureButton"), Qt::LeftButton);
        QTest::qWaitFor([this] { return !asked.isEmpty(); }, Patience);
        QTest::qWait(50);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<CaptureCameraImageDialog*>(top); dialog && dialog->isVisible())
                camera = dialog;
        }
        QTest::mouseClick(boxButton(&window, QDialogButtonBox::Save), Qt::LeftButton);
    });
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].icon, QMessageBox::Warning);
    QCOMPARE(asked[0].title, QStringLiteral("Camera error"));
    QCOMPARE(asked[0].text, QStringLiteral("No camera is connected to this computer."));
    QVERIFY(!camera);
    QVERIFY(handed);
    QCOMPARE(*handed, current);
}

void tst_UserPhotosAndImport::capturedFrameIsScaledToTheViewfinder_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("image");
    QTest::newRow("wide frame") << QSize(1920, 1080) << QSize(400, 225);
    QTest::newRow("tall frame") << QSize(600, 800) << QSize(225, 300);
    QTest::newRow("small frame grows to the viewfinder") << QSize(160, 120) << QSize(400, 300);
}

void tst_UserPhotosAndImport::capturedFrameIsScaledToTheViewfinder()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, image);
    // Built, not initialised: no camera is opened; the frames come as the capture delivers them.
    std::unique_ptr<ICaptureCameraImageDialog> camera(screens.dialog<ICaptureCameraImageDialog>(std::tuple<>()));
    QDialog* window = camera->dialog();
    window->findChild<QCameraViewfinder*>(QStringLiteral("viewfinder"))->resize(400, 300);
    auto* pages = window->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    QVERIFY(camera->getImage().isNull());

    QVERIFY(QMetaObject::invokeMethod(window, "processCapturedImage", Q_ARG(int, 1),
                                      Q_ARG(QImage, picture(frame, Qt::blue))));
    QCOMPARE(camera->getImage().size(), image);
    QCOMPARE(camera->getImage().pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::blue));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("previewPage"));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lastImagePreviewLabel"))->pixmap()->size(), image);
    QVERIFY(button(window, "retakeImageButton")->isEnabled());
    QVERIFY(!button(window, "takeImageButton")->isEnabled());
    QVERIFY(!button(window, "lockButton")->isEnabled());

    // Retake keeps the picture until the next capture replaces it.
    QTest::mouseClick(button(window, "retakeImageButton"), Qt::LeftButton);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("viewfinderPage"));
    QVERIFY(!button(window, "retakeImageButton")->isEnabled());
    QCOMPARE(camera->getImage().size(), image);
    QVERIFY(QMetaObject::invokeMethod(window, "processCapturedImage", Q_ARG(int, 2),
                                      Q_ARG(QImage, picture({800, 800}, Qt::yellow))));
    QCOMPARE(camera->getImage().size(), QSize(300, 300));
    QCOMPARE(camera->getImage().pixelColor(150, 150), QColor(Qt::yellow));
    QVERIFY(!camera->hasCameraError());
}

void tst_UserPhotosAndImport::focusButtonFollowsTheLock_data()
{
    QTest::addColumn<QCamera::LockStatus>("status");
    QTest::addColumn<QCamera::LockChangeReason>("reason");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::newRow("searching") << QCamera::Searching << QCamera::UserRequest << "Focusing..." << QColor(Qt::yellow);
    QTest::newRow("locked") << QCamera::Locked << QCamera::LockAcquired << "Unlock" << QColor(Qt::darkGreen);
    QTest::newRow("lock failed") << QCamera::Unlocked << QCamera::LockFailed << "Focus" << QColor(Qt::red);
    QTest::newRow("unlocked") << QCamera::Unlocked << QCamera::UserRequest << "Focus" << QColor(Qt::black);
}

void tst_UserPhotosAndImport::focusButtonFollowsTheLock()
{
    QFETCH(QCamera::LockStatus, status);
    QFETCH(QCamera::LockChangeReason, reason);
    QFETCH(QString, text);
    QFETCH(QColor, color);
    std::unique_ptr<ICaptureCameraImageDialog> camera(screens.dialog<ICaptureCameraImageDialog>(std::tuple<>()));
    auto* dialog = dynamic_cast<CaptureCameraImageDialog*>(camera.get());
    dialog->updateLockStatus(QCamera::Locked, QCamera::LockAcquired);
    dialog->updateLockStatus(status, reason);
    QPushButton* lock = button(dialog, "lockButton");
    QCOMPARE(lock->text(), text);
    QCOMPARE(lock->palette().color(QPalette::Active, QPalette::ButtonText), color);
    QCOMPARE(lock->palette().color(QPalette::Disabled, QPalette::ButtonText), color);
}

void tst_UserPhotosAndImport::cameraErrorIsToldOnce()
{
    std::unique_ptr<ICaptureCameraImageDialog> camera(screens.dialog<ICaptureCameraImageDialog>(std::tuple<>()));
    auto* dialog = dynamic_cast<CaptureCameraImageDialog*>(camera.get());
    dialog->show();
    dialog->displayCameraError();
    QVERIFY(!dialog->isVisible());
    dialog->show();
    dialog->displayCameraError();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].title, QStringLiteral("Camera error"));
    QVERIFY(camera->hasCameraError());
}

QTEST_MAIN(tst_UserPhotosAndImport)
#include "tst_UserPhotosAndImport.moc"
