// The forgotten password, from the program's log-in window over the
// in-process backend and the tests' own mail server, on both databases.
#include "LoginWindowProbe.h"
#include "LoopbackSmtpServer.h"
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "local/LocalBackendStartup.h"
#include "ui_VexaLoginDialog.h"

#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IEmailService.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace sarvik;

namespace {

const QString Admin = QStringLiteral("keeper");
const QString Password = QStringLiteral("Keeper-Secret-1");

} // namespace

class tst_PasswordResetByMail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aRefusedLogInLeadsToTheResetByMail();

private:
    QTemporaryDir home;
    StoreTestDatabase database;
    bool started = false;
    QLocale::Language language = QLocale::English;
    std::unique_ptr<LoginWindowProbe> window;
};

void tst_PasswordResetByMail::initTestCase()
{
    QVERIFY(home.isValid());
    ProgramHarness::prepare(home);
    STORE_TEST_DATABASE(database);
    ProgramHarness::startBackend();
    started = true;
    ProgramHarness::openSite(database);
    // The first log-in makes the administrator.
    ProgramHarness::resultOf(
        ProgramHarness::facade<common::IAuthenticationService>()->login(Admin, Password, std::nullopt, std::nullopt));
    window = std::make_unique<LoginWindowProbe>(&language);
}

void tst_PasswordResetByMail::cleanupTestCase()
{
    window.reset();
    if (started)
        QVERIFY(local::LocalBackendStartup::stop());
}

// The way in for an operator who forgot the password: "Forgot password?"
// appears once a log-in was refused, the token comes by mail, and the new
// password logs in.
void tst_PasswordResetByMail::aRefusedLogInLeadsToTheResetByMail()
{
    const QString address = QStringLiteral("keeper@example.org");
    const QString newPassword = QStringLiteral("Keeper-Secret-2");
    LoopbackSmtpServer mailServer;
    const auto authentication = ProgramHarness::facade<common::IAuthenticationService>();
    const auto session = ProgramHarness::contextOf(
        ProgramHarness::resultOf(authentication->login(Admin, Password, std::nullopt, std::nullopt)));
    QCOMPARE(ProgramHarness::failureOf(authentication->setAdminData(session, std::nullopt, std::nullopt, address)),
             QString());
    QCOMPARE(ProgramHarness::failureOf(
                 ProgramHarness::facade<common::IEmailService>()->setSMTPConnection(mailServer.connection())),
             QString());
    const auto tokenOfTheLastMail = [&mailServer] {
        const auto messages = mailServer.messages();
        return messages.isEmpty()
            ? QString()
            : QRegularExpression(QStringLiteral("Token: (\\S+)")).match(messages.last().text()).captured(1);
    };

    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->switchToLoginScreen();
    client::Ui::VexaLoginDialog* ui = window->form();
    QVERIFY(!ui->btnForgotPass->isVisible());
    QTest::keyClicks(ui->tfUserName, Admin);
    QTest::keyClicks(ui->tfPassword, QStringLiteral("not-it"));
    QTest::mouseClick(ui->btnLogIn, Qt::LeftButton);
    QTRY_COMPARE(ui->errorLabel->text(), QStringLiteral("Invalid username or password."));
    QVERIFY(ui->btnForgotPass->isVisible());

    // Each screen of the reset is typed into where the focus is and sent with Return: a focus left on the
    // button just hidden passes to a language flag, and Return would switch the language.
    QTest::mouseClick(ui->btnForgotPass, Qt::LeftButton);
    QVERIFY(ui->tfEmail->isVisible() && ui->resetPasswordButton->isVisible());
    QCOMPARE(QApplication::focusWidget(), ui->tfEmail);
    QTest::keyClicks(QApplication::focusWidget(), address);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(ui->errorLabel->text(), QStringLiteral("Your token was sent to your email address."));
    QCOMPARE(mailServer.messages().last().recipients, QStringList{address});
    QCOMPARE(QApplication::focusWidget(), ui->tfToken);
    QTest::keyClicks(ui->tfToken, tokenOfTheLastMail());
    QTest::keyClicks(ui->tfPassword, newPassword);
    QTest::keyClicks(ui->tfPassAgain, newPassword);
    QTest::mouseClick(ui->changePasswordBtn, Qt::LeftButton);
    QTRY_COMPARE(ui->errorLabel->text(), QStringLiteral("Password changed succesfully"));

    // Return, wherever the focus went when the button pressed went away, logs in.
    QSignalSpy loggedIn(window.get(), &client::AbstractLoginDialog::loggedIn);
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(window->getLoggedInName(), Admin);
    // A new connection's log-in page offers no reset until a log-in is refused there.
    window->switchToLoginScreen();
    QVERIFY(!ui->btnForgotPass->isVisible());
}

QTEST_MAIN(tst_PasswordResetByMail)
#include "tst_PasswordResetByMail.moc"
