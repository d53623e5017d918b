// The user photo dialog, the camera capture dialog, and the users page's
// import and export of users and of photos, in an operator's session over
// the in-process backend on the screen fixture with the program's rows, on
// both databases. File dialogs and questions are answered by the fixture.
#include "MessageBoxAnswers.h"
#include "ScreenFixture.h"
#include "ProgramScreens.h"

#include "ContainerWindowServices.h"
#include "XlsxPackages.h"

#include "dialogs/ExportFormatSelectorDialog.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "session/ITaskRegistry.h"
#include "session/SessionServiceBundle.h"
#include "session/TaskEntry.h"
#include "session/FileDialogHandler.h"
#include "ui/UIFactory.h"
#include "users/CaptureCameraImageDialog.h"
#include "users/SelectOrCaptureImageDialog.h"
#include "widgets/ImageLabel.h"

#include "sarvik/common/ui/ICaptureCameraImageDialog.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ISelectOrCaptureImageDialog.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/User.h"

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
#include <optional>

using namespace sarvik;
using client::CaptureCameraImageDialog;
using client::ModalMessageBox;
using client::SelectOrCaptureImageDialog;
using common::ICaptureCameraImageDialog;
using common::ISelectOrCaptureImageDialog;

namespace {

// Milliseconds, an upper bound only: the polling waits return as soon as their condition holds, so
// a long limit costs time just in a failing run.
constexpr int Patience = 15000;

// The constructor leaves the pixels uninitialised, so the fill is what makes them defined. One
// solid colour also lets a test check a scaled copy by a single pixel.
QImage picture(QSize size, Qt::GlobalColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Finds by object name at any depth below the dialog, and gives null when nothing matches. The
// names passed in must therefore stay equal to the object names of the dialogs' buttons.
QPushButton* button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

// Needs a child named "buttonBox", whose pointer is used unchecked. The result is null when that
// box has no such standard button.
QPushButton* boxButton(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

} // namespace

// Each test drives real widgets by clicks or by slots invoked by name, and then checks three
// things: what the widget shows, which message boxes were asked, and what the store holds. Work
// that ends later is awaited by polling. File dialogs take their reply from
// screens.fileDialogs().answers, message boxes from boxes, and format selectors from a timer, so
// the replies have to be set before the click that needs them. The backend, its task registry and
// the temporary folder live through the whole run, while boxes and page are renewed per test.
class tst_UserPhotosAndImport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase and cleanupTestCase once, but init and cleanup around each test
    // and each of its data rows. So a row starts with fresh message box answers, yet with the
    // users, files and tasks that earlier rows left.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with its _data slot by name alone, so the two have to be renamed
    // together.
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

    void exportThenImportRoundTrips();
    void failedImportsStartOver_data();
    void failedImportsStartOver();
    void cancelledExportWritesNothing();
    void importFindingsAreTold_data();
    void importFindingsAreTold();
    void photosFromAnArchive_data();
    void photosFromAnArchive();
    void photoImportOutlivesItsPage();

private:
    int storeUser(const QString& firstName, const QString& lastName);
    // Users by id: "first last".
    QMap<int, QString> storedNames();
    // The page built from its row, as the warden, initialised.
    common::IUsersAndDepartmentsPage* openPage();
    // Answers the format selectors that open from now on: OK for each true
    // in turn, Cancel once they are used up; counts them.
    void answerSelectors(const QList<bool>& answers);
    bool taskEnded(const QString& name);

    // The photo dialog run as the user dialog runs it, with the steps inside;
    // the photo it hands back on Save, or nothing.
    std::optional<QImage> runPhotoDialog(const QImage& current, std::function<void(QDialog&)> steps);

    // The facades check the clerk's levels.
    fixtures::ScreenFixture screens{{{common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey(),
                                      int(db::AdminPrivilegeAccessLevel::FullAccess)}}};
    // Shared by all tests and removed with this object. Each test uses file names of its own. The
    // rows of one test may reuse a name, and then they remove or truncate the old file first.
    QTemporaryDir folder;
    // Optional so that init() can build it anew for each row and a test can swap in its own
    // answering function. The asked list starts empty each time, which is why tests can compare
    // its whole size.
    std::optional<fixtures::AllMessageBoxAnswers> boxes;
    // Used up from the front, one entry per selector answered.
    QList<bool> selectorAnswers;
    int selectorsSeen = 0;
    QTimer selectorWatch;
    // The test owns the page. As the last member it is destroyed first, while the fixture it was
    // built from still exists.
    std::unique_ptr<common::IUsersAndDepartmentsPage> page;
};

void tst_UserPhotosAndImport::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    screens.start();
    if (!screens.isStarted())
        return;
    fixtures::ProgramScreens::registerRows();
    fixtures::useContainerWindowServices(false);
    selectorWatch.setInterval(10);
    // Polls because a selector opens deep inside the page's own handlers, where the test has no
    // place to click. The timer is only connected here. It starts in answerSelectors() and stops
    // in cleanup().
    connect(&selectorWatch, &QTimer::timeout, this, [this] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* selector = qobject_cast<client::ExportFormatSelectorDialog*>(top);
            if (!selector || !selector->isVisible() || selector->property("answered").toBool())
                continue;
            QPushButton* ok = boxButton(selector, QDialogButtonBox::Ok);
            // Holds for Cancel too: a selector is left for a later tick until its OK button is
            // enabled, so no answer is spent on a dialog that is not ready.
            if (!ok->isEnabled())
                continue;
            // Marked before the click, as the dialog may still be visible on a later tick and
            // would then use up a second answer and be counted twice.
            selector->setProperty("answered", true);
            ++selectorsSeen;
            // With answers {true}, the first selector takes the true and gets OK. The second finds
            // the list empty and gets Cancel, without calling takeFirst() on an empty list.
            const bool accept = !selectorAnswers.isEmpty() && selectorAnswers.takeFirst();
            QTest::mouseClick(accept ? ok : boxButton(selector, QDialogButtonBox::Cancel), Qt::LeftButton);
        }
    });
}

void tst_UserPhotosAndImport::cleanupTestCase()
{
    // Undoes the set-up in reverse: the rows go while the fixture is still running.
    fixtures::ProgramScreens::clearRows();
    screens.stop();
}

void tst_UserPhotosAndImport::init()
{
    boxes.emplace();
    // The starting identity of every test. Tests that need the users page change to the clerk in
    // openPage().
    screens.actAs(screens.warden);
}

void tst_UserPhotosAndImport::cleanup()
{
    // The page goes first, while the answers for message boxes are still in place.
    page.reset();
    selectorWatch.stop();
    boxes.reset();
    // The camera list is static, so the empty list that noCameraKeepsThePhoto installs would
    // otherwise reach the tests after it.
    CaptureCameraImageDialog::setCameraList({});
    // Dialogs may leave this list only after events have run, hence the polling. A dialog left
    // open by one test fails here and does not disturb the next.
    QTRY_VERIFY(client::UIFactory::openedDialogs.isEmpty());
}

// Blocks until the dialog has closed. The steps run inside the dialog's own event loop, so they
// may click but must end with something that closes it, or the helper rejects the dialog after
// Patience. An empty result means it was not accepted, while a null image inside the result means
// it was saved without a photo.
std::optional<QImage> tst_UserPhotosAndImport::runPhotoDialog(const QImage& current,
                                                              std::function<void(QDialog&)> steps)
{
    std::optional<QImage> received;
    bool ran = false;
    client::UIFactory::openDialog<ISelectOrCaptureImageDialog>(nullptr, {}, [&](ISelectOrCaptureImageDialog* dialog) {
        QDialog* window = dialog->dialog();
        window->setWindowTitle(QStringLiteral("Manage photo"));
        dialog->setImage(current);
        window->setModal(true);
        // Queued before exec(), since exec() does not return until the dialog closes. The timer
        // fires in the loop that exec() starts. The window as context drops the call if the dialog
        // is destroyed first, and the QPointer shows whether it still exists during the later
        // waits.
        QTimer::singleShot(0, window, [window = QPointer<QDialog>(window), steps] {
            // Save waits for the dialog's (empty) editing locks.
            if (QTest::qWaitFor([window] { return boxButton(window, QDialogButtonBox::Save)->isEnabled(); }, Patience))
                steps(*window);
            // Save closes once its (empty) save has run; a dialog still open is closed.
            if (!QTest::qWaitFor([window] { return !window || !window->isVisible(); }, Patience))
                window->reject();
        });
        // The image is read inside the callback, while the dialog is at hand.
        if (window->exec() == QDialog::Accepted)
            received = dialog->getImage();
        ran = true;
    });
    // The callback writes to locals of this function, so it has to be over before they are
    // returned. The QTRY macros leave the enclosing function with a plain return, which does not
    // compile where a value is due, so a void lambda wraps the macro.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(ran, Patience); }();
    return received;
}

// The stored size also picks the kind of file. A valid size writes a picture of that size, an
// invalid one with a name writes plain text, and an empty name writes nothing.
void tst_UserPhotosAndImport::photoFromAFile_data()
{
    QTest::addColumn<QString>("file"); // "" cancels the open dialog
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("received");
    QTest::addColumn<int>("messages");
    QTest::newRow("a camera's photo comes whole") << "photo.png" << QSize(4000, 3000) << QSize(4000, 3000) << 0;
    // The ratio of 4:1 is kept: 6000 shrinks to 4096, and 1500 * 4096 / 6000 gives 1024. The row
    // above stays whole with both of its sides below 4096.
    QTest::newRow("a larger one is decoded smaller") << "panorama.jpg" << QSize(6000, 1500) << QSize(4096, 1024) << 0;
    // 20 by 10 is the red picture that the test sets before the click, so this size means the
    // upload changed nothing.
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
        // The file object ends with this block, which closes it and puts the text on disk before
        // the dialog reads it.
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
    }
    QPointer<SelectOrCaptureImageDialog> dialog =
        new SelectOrCaptureImageDialog(screens.bundle(), screens.tasks(), std::make_shared<fixtures::ChosenFile>(path));
    dialog->initialize();
    // Initialising may end later, so the picture is set and the button clicked only after it is
    // done.
    QTRY_VERIFY(dialog->isInitialized());
    dialog->setImage(picture({20, 10}, Qt::red));

    QTest::mouseClick(button(dialog, "uploadButton"), Qt::LeftButton);
    // Compared straight after the click, with no wait: the chosen file has to be read and decoded
    // within the click itself.
    QCOMPARE(dialog->getImage().size(), received);
    // The label holds the photo itself and paints it scaled into its square.
    auto* label = dialog->findChild<client::ImageLabel*>(QStringLiteral("imageLabel"));
    QCOMPARE(label->getImage().size(), received);
    QCOMPARE(label->size(), QSize(301, 301));
    QCOMPARE(boxes->asked.size(), messages);
    delete dialog;
}

void tst_UserPhotosAndImport::openerGetsThePhotoOnlyOnSave_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("save");
    // QSize() is -1 by -1 and invalid, whereas QSize(0, 0) is valid and is also the size of a null
    // QImage. That is how one column tells "nothing handed back" from "handed back without a
    // photo".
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
        // Taken before Save or Cancel is clicked, as the label belongs to the dialog and cannot be
        // read after it is gone.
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
    // The placeholder is only on the label: in this row handed is a null image while shown is a
    // real picture.
    if (remove)
        QCOMPARE(shown.toImage(), QPixmap(QStringLiteral(":/images/monitor/profile_picture.png")).toImage());
}

void tst_UserPhotosAndImport::noCameraKeepsThePhoto()
{
    // An empty list stands in for a computer without cameras, so the outcome does not depend on
    // the machine that runs the test.
    CaptureCameraImageDialog::setCameraList([] { return QList<QCameraInfo>(); });
    const QImage current = picture({20, 10}, Qt::red);
    QPointer<QDialog> camera;
    const auto handed = runPhotoDialog(current, [&](QDialog& window) {
        QTest::mouseClick(button(&window, "captureButton"), Qt::LeftButton);
        (void)QTest::qWaitFor([this] { return !boxes->asked.isEmpty(); }, Patience);
        // Leaves time for a camera dialog to appear after the message, so that the search below
        // would find one that opens late.
        QTest::qWait(50);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<CaptureCameraImageDialog*>(top); dialog && dialog->isVisible())
                camera = dialog;
        }
        // Clicked even if the message did not come: the photo dialog then still closes, and the
        // count of boxes after it reports the failure.
        QTest::mouseClick(boxButton(&window, QDialogButtonBox::Save), Qt::LeftButton);
    });
    QCOMPARE(boxes->asked.size(), 1);
    QCOMPARE(boxes->asked[0].icon, QMessageBox::Warning);
    QCOMPARE(boxes->asked[0].title, QStringLiteral("Camera error"));
    QCOMPARE(boxes->asked[0].text, QStringLiteral("No camera is connected to this computer."));
    QVERIFY(!camera);
    QVERIFY(handed);
    // Compares pixels and not just size, so Save has to hand back the very picture that was set.
    QCOMPARE(*handed, current);
}

void tst_UserPhotosAndImport::capturedFrameIsScaledToTheViewfinder_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("image");
    // The frame is fitted into the 400 by 300 viewfinder with its ratio kept. The tighter side
    // decides: 1920 to 400 turns 1080 into 225. For the tall frame 800 to 300 turns 600 into 225,
    // and the small frame grows by 2.5 both ways.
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
    // A fixed size, because the expected sizes in the rows are worked out from it.
    window->findChild<QCameraViewfinder*>(QStringLiteral("viewfinder"))->resize(400, 300);
    auto* pages = window->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    QVERIFY(camera->getImage().isNull());

    // Invoked by name and argument types. The call gives false when no slot matches, so QVERIFY
    // catches a changed signature. It runs directly in this thread, and the image can be checked
    // on the next line.
    QVERIFY(QMetaObject::invokeMethod(window, "processCapturedImage", Q_ARG(int, 1),
                                      Q_ARG(QImage, picture(frame, Qt::blue))));
    QCOMPARE(camera->getImage().size(), image);
    QCOMPARE(camera->getImage().pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::blue));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("previewPage"));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lastImagePreviewLabel"))->pixmap(Qt::ReturnByValue).size(),
             image);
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
    // The square frame is limited by the height of 300, which gives 300 by 300. The size and the
    // yellow centre both differ from every first frame, so a picture kept by mistake would show.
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
    // This row and the next have the same status and text. Only the reason tells a failed lock, in
    // red, from a lock that the user released, in black.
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
    // Locks first, so that each row starts from the "Unlock" look in dark green. The black of the
    // released lock is then a real change back and not just the button's first state.
    dialog->updateLockStatus(QCamera::Locked, QCamera::LockAcquired);
    dialog->updateLockStatus(status, reason);
    QPushButton* lock = button(dialog, "lockButton");
    QCOMPARE(lock->text(), text);
    QCOMPARE(lock->palette().color(QPalette::Active, QPalette::ButtonText), color);
    // The palette keeps a colour per group, so the one for the disabled state is checked apart
    // from the active one.
    QCOMPARE(lock->palette().color(QPalette::Disabled, QPalette::ButtonText), color);
}

void tst_UserPhotosAndImport::cameraErrorIsToldOnce()
{
    std::unique_ptr<ICaptureCameraImageDialog> camera(screens.dialog<ICaptureCameraImageDialog>(std::tuple<>()));
    auto* dialog = dynamic_cast<CaptureCameraImageDialog*>(camera.get());
    dialog->show();
    // Called twice with the dialog shown again in between. Both calls have to hide the dialog, but
    // only the first may ask a message box.
    dialog->displayCameraError();
    QVERIFY(!dialog->isVisible());
    dialog->show();
    dialog->displayCameraError();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(boxes->asked.size(), 1);
    QCOMPARE(boxes->asked[0].title, QStringLiteral("Camera error"));
    QVERIFY(camera->hasCameraError());
}

// Writes straight to the store, past the page and its dialogs. The display name is set to "first
// last", the same form as the image names in the photo archives.
int tst_UserPhotosAndImport::storeUser(const QString& firstName, const QString& lastName)
{
    auto user = std::static_pointer_cast<db::User>(screens.store().create(db::EntityType::User));
    user->setFirstName(firstName);
    user->setLastName(lastName);
    user->setDisplayName(firstName + QLatin1Char(' ') + lastName);
    auto set = std::make_shared<common::DataSet>();
    // The tag tells the store what to do with the entities: createdTag with the type name inserts
    // them, and updatedTag, used for the rename in the round trip, changes existing ones.
    set->addEntities({user}, common::DataSet::createdTag + user->getTypeName());
    screens.store().persistDataSet(set);
    return user->getId();
}

// Keyed by id, so two snapshots compare equal whatever order the store returns the users in, and a
// user created anew under the same name still counts as a difference.
QMap<int, QString> tst_UserPhotosAndImport::storedNames()
{
    QMap<int, QString> names;
    for (const auto& user : screens.stored<db::User>())
        names.insert(user->getId(), user->getFirstName() + QLatin1Char(' ') + user->getLastName());
    return names;
}

// Moves the session from the warden to the clerk, whose full access to this page is given where
// screens is built. Gives null when the page is not initialised in time, so callers wrap it in
// QVERIFY. The pointer stays owned by the page member.
common::IUsersAndDepartmentsPage* tst_UserPhotosAndImport::openPage()
{
    screens.actAs(screens.clerk);
    page.reset(screens.page<common::IUsersAndDepartmentsPage>());
    page->initialize(db::SavedPage());
    if (!QTest::qWaitFor([this] { return page->isInitialized(); }, Patience))
        return nullptr;
    return page.get();
}

// Call it before each action that opens a selector. The count restarts at 0, so a test that
// exports and then imports expects 1 both times.
void tst_UserPhotosAndImport::answerSelectors(const QList<bool>& answers)
{
    selectorAnswers = answers;
    selectorsSeen = 0;
    selectorWatch.start();
}

// True if any task of that name has ended. Tasks of earlier rows stay in the registry, so where
// rows share a file name a test needs a second sign, such as a message box or the stored users.
bool tst_UserPhotosAndImport::taskEnded(const QString& name)
{
    for (const auto& entry : screens.bundle()->taskRegistry()->getTasks()) {
        if (entry->getTaskName() == name && entry->getTask()->isEnded())
            return true;
    }
    return false;
}

void tst_UserPhotosAndImport::exportThenImportRoundTrips()
{
    // The message at the end counts users, so the store has to hold exactly the three stored here.
    screens.removeStored({db::EntityType::User});
    storeUser(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    const int grace = storeUser(QStringLiteral("Grace"), QStringLiteral("Hopper"));
    storeUser(QStringLiteral("Alan"), QStringLiteral("Turing"));
    const QMap<int, QString> exported = storedNames();
    QVERIFY(openPage());

    const QString path = folder.filePath(QStringLiteral("users.xlsx"));
    QFile::remove(path);
    screens.fileDialogs().answers = QStringList{path};
    answerSelectors({true});
    QVERIFY(QMetaObject::invokeMethod(page->widget(), "onExportUsersClicked"));
    QTRY_VERIFY_WITH_TIMEOUT(taskEnded(QStringLiteral("Export: users.xlsx")), Patience);
    // An ended task alone does not prove that anything was written, so the file itself is checked
    // as well.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, Patience);
    QCOMPARE(selectorsSeen, 1);

    // Someone renames a user; the import of the document restores the name
    // and creates nobody.
    std::shared_ptr<db::User> renamed;
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getId() == grace)
            renamed = user;
    }
    QVERIFY(renamed);
    renamed->setFirstName(QStringLiteral("Renamed"));
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({renamed}, common::DataSet::updatedTag + renamed->getTypeName());
    screens.store().persistDataSet(set);
    // Proves that the rename reached the store. Without it, the later match with the exported
    // names could hold even if the import did nothing.
    QVERIFY(storedNames() != exported);

    // Drops whatever the export asked, so that the titles below are those of the import alone.
    boxes->asked.clear();
    screens.fileDialogs().answers = QStringList{path};
    answerSelectors({true});
    QVERIFY(QMetaObject::invokeMethod(page->widget(), "onImportUsersClicked"));
    QTRY_VERIFY_WITH_TIMEOUT(taskEnded(QStringLiteral("Import: users.xlsx")), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(storedNames(), exported, Patience);
    QCOMPARE(selectorsSeen, 1);
    QStringList titles;
    for (const auto& request : boxes->asked)
        titles << request.title;
    // Comparing the whole list also shows that no warning or error box came along with the
    // confirmation.
    QCOMPARE(titles, QStringList{QStringLiteral("Import")});
    QCOMPARE(boxes->asked[0].text, QStringLiteral("3 Users will be updated and 0 users will be created."));
}

void tst_UserPhotosAndImport::failedImportsStartOver_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no such file
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // QByteArray() is null and not merely empty, which is how the test knows to leave the file
    // out.
    QTest::newRow("no such file") << QByteArray() << "Error"
                                  << "Unable to open the selected file. Try another location or file.";
    QTest::newRow("not a spreadsheet") << QByteArray("just some text") << "Import error"
                                       << "";
}

void tst_UserPhotosAndImport::failedImportsStartOver()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const QString path = folder.filePath(QStringLiteral("broken.xlsx"));
    QFile::remove(path);
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The users are whatever earlier tests left. The test needs only that this snapshot is the
    // same after the failed import.
    const QMap<int, QString> before = storedNames();
    QVERIFY(openPage());
    screens.fileDialogs().answers = QStringList{path};
    // OK on the first selector; the failure opens it again, and Cancel ends.
    answerSelectors({true});
    QVERIFY(QMetaObject::invokeMethod(page->widget(), "onImportUsersClicked"));
    QTRY_COMPARE_WITH_TIMEOUT(selectorsSeen, 2, Patience);
    QTest::qWait(100);
    // The second look after the pause catches a third selector, which would mean that Cancel did
    // not end the import.
    QCOMPARE(selectorsSeen, 2);
    QCOMPARE(boxes->asked.size(), 1);
    QCOMPARE(boxes->asked[0].title, title);
    if (!text.isEmpty())
        QCOMPARE(boxes->asked[0].text, text);
    QCOMPARE(storedNames(), before);
}

namespace {

// A sheet of the given rows, texts shared; numbers stay numbers.
QByteArray sheetDocument(const QList<QStringList>& rows)
{
    QList<QByteArray> shared;
    QByteArray xml;
    for (const QStringList& row : rows) {
        xml += "<row>";
        for (const QString& cell : row) {
            bool number = false;
            cell.toInt(&number);
            if (number) {
                xml += "<c><v>" + cell.toUtf8() + "</v></c>";
            } else {
                // The index is the list's size before the text is added. For the row "Id", "7" the
                // first cell holds index 0 with "Id" shared, and the second holds the number 7 and
                // adds nothing. A repeated text gets a new entry.
                xml += "<c t=\"s\"><v>" + QByteArray::number(shared.size()) + "</v></c>";
                shared << cell.toUtf8();
            }
        }
        xml += "</row>";
    }
    return xlsxpackages::packageOf(xml, shared);
}

QByteArray pngBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to take it from.
    picture({32, 32}, Qt::magenta).save(&buffer, "PNG");
    return bytes;
}

} // namespace

void tst_UserPhotosAndImport::cancelledExportWritesNothing()
{
    QVERIFY(openPage());
    // Tasks and file questions pile up over the run, so both are compared with their counts from
    // before the click and not with fixed numbers.
    const int tasks = screens.bundle()->taskRegistry()->getTasks().size();
    screens.fileDialogs().answers.clear(); // the save dialog is cancelled
    const int questions = screens.fileDialogs().asked.size();
    answerSelectors({true});
    QVERIFY(QMetaObject::invokeMethod(page->widget(), "onExportUsersClicked"));
    QTRY_COMPARE_WITH_TIMEOUT(screens.fileDialogs().asked.size(), questions + 1, Patience);
    // Once the save dialog has been asked, this gives a wrongly started export time to show up as
    // a task or a message.
    QTest::qWait(100);
    QCOMPARE(screens.bundle()->taskRegistry()->getTasks().size(), tasks);
    QVERIFY(boxes->asked.isEmpty());
}

void tst_UserPhotosAndImport::importFindingsAreTold_data()
{
    QTest::addColumn<QList<QStringList>>("rows"); // "ADA" stands for Ada's id
    QTest::addColumn<QStringList>("told"); // title: text of each box, in order
    QTest::addColumn<int>("selectors"); // 2: the failure opened the selector again
    QTest::addColumn<QStringList>("stored");
    // Both data rows carry Ada's id. The import stops at an error, the selector opens once more,
    // and her stored name stays "Lovelace" although the sheet says "Byron".
    QTest::newRow("duplicated ids stop it")
        << QList<QStringList>{{"Id", "First name", "Last name"}, {"ADA", "Ada", "Byron"}, {"ADA", "Ann", "Able"}}
        << QStringList{"Import error: There are duplicated numbers in the Id column"} << 2
        << QStringList{"Ada Lovelace"};
    // The header is row 1 and Ada is row 2, so the unknown id 99999 is in A3. Two boxes come in
    // order: the question, which the test answers with Yes, and then the count of one update and
    // one creation.
    QTest::newRow("unknown ids create users once confirmed")
        << QList<QStringList>{{"Id", "First name", "Last name"}, {"ADA", "Ada", "Byron"}, {"99999", "Ann", "Able"}}
        << QStringList{"Import warning: There are some (1) users in the import file with and ID that does not exists "
                       "in the database. Some of the faulty cells:\n\nA3\n\nAre you sure you wanted to create these "
                       "users instead of updating them?",
                       "Import: 1 Users will be updated and 1 users will be created."}
        << 1 << QStringList{"Ada Byron", "Ann Able"};
    // "Shoe size" is the fourth column, hence D1. The warning does not stop the import: Ada is
    // still renamed to "King".
    QTest::newRow("unknown columns are named")
        << QList<QStringList>{{"Id", "First name", "Last name", "Shoe size"}, {"ADA", "Ada", "King", "38"}}
        << QStringList{"Import warning: The following column names were not recognized:\nShoe size\tD1\n",
                       "Import: 1 Users will be updated and 0 users will be created."}
        << 1 << QStringList{"Ada King"};
}

void tst_UserPhotosAndImport::importFindingsAreTold()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, told);
    QFETCH(int, selectors);
    QFETCH(QStringList, stored);
    screens.removeStored({db::EntityType::User});
    const QString ada = QString::number(storeUser(QStringLiteral("Ada"), QStringLiteral("Lovelace")));
    for (QStringList& row : rows)
        row.replaceInStrings(QStringLiteral("ADA"), ada);
    const QString path = folder.filePath(QStringLiteral("findings.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(sheetDocument(rows));
    file.close();
    // Takes the place of the answers from init(). Yes is chosen where it is offered, so the import
    // goes on after the question about unknown ids, and other boxes get OK.
    boxes.emplace([](const ModalMessageBox::Request& request) {
        return request.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    QVERIFY(openPage());

    screens.fileDialogs().answers = QStringList{path};
    answerSelectors({true});
    QVERIFY(QMetaObject::invokeMethod(page->widget(), "onImportUsersClicked"));
    QTRY_COMPARE_WITH_TIMEOUT(boxes->asked.size(), told.size(), Patience);
    // Skipped for the row that expects Ada unchanged, as its import stops at the error and the
    // reopened selector is what shows the end.
    if (stored.size() > 1 || stored.value(0) != QStringLiteral("Ada Lovelace"))
        QTRY_VERIFY_WITH_TIMEOUT(taskEnded(QStringLiteral("Import: findings.xlsx")), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(selectorsSeen, selectors, Patience);
    QTest::qWait(100);
    QStringList shown;
    for (const auto& request : boxes->asked)
        shown << request.title + QStringLiteral(": ") + request.text;
    QCOMPARE(shown, told);
    QCOMPARE(selectorsSeen, selectors);
    // The previous row's import had the same name: its ended task does not
    // mean this one has stored.
    const auto sortedNames = [this] {
        QStringList names = storedNames().values();
        names.sort();
        return names;
    };
    QTRY_COMPARE_WITH_TIMEOUT(sortedNames(), stored, Patience);
}

void tst_UserPhotosAndImport::photosFromAnArchive_data()
{
    using xlsxpackages::zipOf;
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<bool>("stored"); // Ada's photo
    QTest::addColumn<QString>("title"); // of the one box the operator sees
    QTest::addColumn<QString>("text"); // empty: not compared
    const QByteArray png = pngBytes();
    QTest::newRow("a matching photo is stored") << zipOf({{"Ada Lovelace.png", png}}) << true << "Import completed"
                                                << "Photos successfully imported.";
    // One archive with three outcomes: Ada's photo is stored, "Nobody" has no user, and Alan's
    // file matches a user but is no picture. The last two end up in one message and do not hold
    // back the first.
    QTest::newRow("unmatched and broken images are reported")
        << zipOf({{"Ada Lovelace.png", png}, {"Nobody.png", png}, {"Alan Turing.png", "not a picture"}}) << true
        << "Unmatched images"
        << "There were some images which can't be matched to users.\nUser not found for the image: Nobody.png."
           "\nCorrupted image files: Alan Turing.png.";
    const QString refused = QStringLiteral("Resource not available");
    const QString cannotExtract = QStringLiteral("Can't extract the zip file!");
    QTest::newRow("a name leaving the folder is refused")
        << xlsxpackages::renamed(zipOf({{"xxxAda Lovelace.png", png}}), "xxxAda Lovelace.png", "../Ada Lovelace.png")
        << false << refused << cannotExtract;
    QTest::newRow("a link is refused") << xlsxpackages::withSymLink(zipOf({{"Alan Turing.png", png}}),
                                                                    "Ada Lovelace.png", "/etc/passwd")
                                       << false << refused << cannotExtract;
    // 65 MiB of zeros packed into a few kilobytes.
    QTest::newRow("a bomb is refused") << zipOf(
        {{"Ada Lovelace.png", png}, {"Alan Turing.png", QByteArray(65 * 1024 * 1024, '\0')}})
                                       << false << refused << cannotExtract;
    QTest::newRow("not an archive") << QByteArray("plain text") << false << refused << cannotExtract;
}

void tst_UserPhotosAndImport::photosFromAnArchive()
{
    QFETCH(QByteArray, archive);
    QFETCH(bool, stored);
    QFETCH(QString, title);
    QFETCH(QString, text);
    screens.removeStored({db::EntityType::User});
    const int ada = storeUser(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    storeUser(QStringLiteral("Alan"), QStringLiteral("Turing"));
    const QString path = folder.filePath(QStringLiteral("photos.zip"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(archive);
    file.close();
    QVERIFY(openPage());

    screens.fileDialogs().answers = QStringList{path};
    QVERIFY(QMetaObject::invokeMethod(page->widget(), "onImportPhotosClicked"));
    QTRY_VERIFY_WITH_TIMEOUT(taskEnded(QStringLiteral("Import: photos.zip")), Patience);
    // The rows share the task name, so the wait above may be met by an earlier row. The boxes are
    // new for each row, which makes the second one the sign that this import has finished.
    QTRY_COMPARE_WITH_TIMEOUT(boxes->asked.size(), 2, Patience);
    QCOMPARE(boxes->asked[0].title, QStringLiteral("Import users"));
    QCOMPARE(boxes->asked[1].title, title);
    QCOMPARE(boxes->asked[1].text, text);
    QString photo;
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getId() == ada)
            photo = user->getPhotoUrl();
        else
            QVERIFY2(user->getPhotoUrl().isEmpty(), qPrintable(user->getFirstName()));
    }
    QCOMPARE(!photo.isEmpty(), stored);
}

void tst_UserPhotosAndImport::photoImportOutlivesItsPage()
{
    screens.removeStored({db::EntityType::User});
    const int ada = storeUser(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    // A name no other test uses, so the ended task found below can only be the one started here.
    const QString path = folder.filePath(QStringLiteral("later.zip"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xlsxpackages::zipOf({{"Ada Lovelace.png", pngBytes()}}));
    file.close();
    QVERIFY(openPage());
    screens.fileDialogs().answers = QStringList{path};
    QVERIFY(QMetaObject::invokeMethod(page->widget(), "onImportPhotosClicked"));
    // The page closes while the import runs; the import ends in the task list
    // and nothing is told on the page that is gone.
    page.reset();
    QTRY_VERIFY_WITH_TIMEOUT(taskEnded(QStringLiteral("Import: later.zip")), Patience);
    QTest::qWait(100);
    // An import with its page open tells two boxes, as in photosFromAnArchive. Here only the first
    // comes, and the result box is missing because the page is gone.
    QCOMPARE(boxes->asked.size(), 1);
    QCOMPARE(boxes->asked[0].title, QStringLiteral("Import users"));
    QString photo;
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getId() == ada)
            photo = user->getPhotoUrl();
    }
    // The store has the photo, so the import really finished its work and was not just dropped
    // along with the page.
    QVERIFY(!photo.isEmpty());
}

// Makes the main function with a QApplication. The class has Q_OBJECT in a .cpp, so its moc output
// is included below, after the full declaration.
QTEST_MAIN(tst_UserPhotosAndImport)
#include "tst_UserPhotosAndImport.moc"
