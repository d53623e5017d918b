#include "ApplicationFixture.h"

#include "app/SarvikApplication.h"
#include "login/VexaLoginDialog.h"
#include "mainwindow/MainWindow.h"

#include "injection/InjectorHelper.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using ApplicationFixture::application;
using ApplicationFixture::messageIndex;
using sarvik::client::core::IAuthContext;

namespace {

const QString adminName = QStringLiteral("admin");
const QString adminPassword = QStringLiteral("Sesame-4711");

sarvik::client::VexaLoginDialog* dialog()
{
    return application()->loginDialog();
}

bool showsLoginPage()
{
    return dialog() && dialog()->isVisible() && dialog()->getMainStackedWidget()->currentIndex() == 0;
}

} // namespace

// One run of the program over the real backend: it starts on the saved
// connection, logs in by itself from the command line, logs out, logs in
// through the dialog, and closes. The functions run in this order.
class ApplicationLifecycleTest : public QObject
{
    Q_OBJECT

private:
    // Kept, so that the next session's objects cannot take its place.
    std::shared_ptr<IAuthContext> firstSession;

private slots:
    void initTestCase()
    {
        ApplicationFixture::captureMessages();
        // The welcome message after the first log-in: acknowledged.
        sarvik::client::MainWindow::setManualQuestion(
            [](QWidget*, const QString&, const QString&, const QString&, const QString&, const QString&) {
                return sarvik::client::MainWindow::ManualAnswer{false, true};
            });
        if (!ApplicationFixture::skipReason().isEmpty())
            QSKIP(qPrintable(ApplicationFixture::skipReason()));
    }

    // The first log-in into an empty database creates the administrator.
    void automaticLogInOpensTheMainWindow()
    {
        QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow(), 30000);
        QTRY_VERIFY(application()->mainWindow()->widget()->isVisible());
        QVERIFY(!dialog()->isVisible());
        QVERIFY(messageIndex(QStringLiteral("LIFECYCLE: initializing exited"))
                < messageIndex(QStringLiteral("LIFECYCLE: connected entered")));
        QVERIFY(messageIndex(QStringLiteral("LIFECYCLE: connected entered"))
                < messageIndex(QStringLiteral("LIFECYCLE: waitingForLogin entered")));
        QCOMPARE(messageIndex(QStringLiteral("LIFECYCLE: disconnected entered")), -1);
        QVERIFY(messageIndex(QStringLiteral("Thread watcher enabled")) >= 0);
        firstSession = sarvik::client::InjectorHelper::getInstance()->get<IAuthContext>();
        QCOMPARE(firstSession->getLoggedInAdminName(), adminName);
    }

    // Passwords are kept no longer than needed, and never logged.
    void passwordsAreForgotten()
    {
        QVERIFY(application()->options().password.isEmpty());
        QVERIFY(application()->options().username.isEmpty());
        QVERIFY(dialog()->getLoggedInPassword().isEmpty());
        QCOMPARE(messageIndex(adminPassword), -1);
    }

    // Back to the log-in page, which does not log in by itself again.
    void logOutEndsTheSession()
    {
        QSignalSpy loggedOut(application(), &sarvik::client::SarvikApplication::loggedOut);
        emit application()->mainWindow()->getMeta()->logoutRequested();

        QTRY_VERIFY(!application()->mainWindow());
        QTRY_VERIFY(showsLoginPage());
        QVERIFY(loggedOut.count() == 1 || loggedOut.wait(10000));
        QTest::qWait(1500);
        QVERIFY(!application()->mainWindow());
    }

    void logInThroughTheDialog()
    {
        dialog()->getUsernameEdit()->setText(adminName);
        dialog()->getPasswordEdit()->setText(adminPassword);
        QTest::mouseClick(dialog()->findChild<QPushButton*>(QStringLiteral("btnLogIn")), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow(), 20000);
        QVERIFY(sarvik::client::InjectorHelper::getInstance()->get<IAuthContext>() != firstSession);
        QVERIFY(dialog()->getLoggedInPassword().isEmpty());
        QVERIFY(!dialog()->isVisible());
    }

    // The session ends, the backend is de-initialised once the log-out task
    // has ended, then the event loop ends.
    void closingEndsTheEventLoop()
    {
        QMetaObject::invokeMethod(
            application(), [] { emit application()->mainWindow()->getMeta()->closeWindowRequested(); },
            Qt::QueuedConnection);

        QCOMPARE(ApplicationFixture::runEventLoop(), 0);
        const int sessionEnd = messageIndex(QStringLiteral("LIFECYCLE: loggedIn exited"));
        QVERIFY(sessionEnd >= 0);
        QVERIFY(sessionEnd < messageIndex(QStringLiteral("LIFECYCLE: connected exited")));
        QVERIFY(messageIndex(QStringLiteral("LIFECYCLE: connected exited"))
                < messageIndex(QStringLiteral("LIFECYCLE: closing entered")));
    }
};

int main(int argc, char* argv[])
{
    ApplicationFixture::Setup setup;
    setup.arguments = QStringList{"--username", adminName, "--password", adminPassword, "--threadwatcher"};
    return ApplicationFixture::run(argc, argv, setup, [&] {
        ApplicationLifecycleTest test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_ApplicationLifecycle.moc"
