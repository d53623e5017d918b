// The forgotten password, from the program's log-in window over the
// in-process backend and the tests' own mail server, on both databases.
#include "LoginSite.h"
#include "LoginWindowProbe.h"
#include "LoopbackSmtpServer.h"
#include "ProgramHarness.h"
#include "ReplacedAnswer.h"

#include "ui_VexaLoginDialog.h"

#include "injection/InjectorHelper.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/AuthenticationServiceTags.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IEmailService.h"

#include "qorb/common/AsyncTaskService.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include <memory>

using namespace sarvik;

namespace {

const QString Admin = QStringLiteral("keeper");
const QString Password = QStringLiteral("Keeper-Secret-1");

// The backend's log-in refused with the code given, as the backend refuses it.
class RefusedLogIn : public fixtures::ReplacedAnswer<common::AuthenticationService_Login>
{
public:
    explicit RefusedLogIn(const common::APIException::Code& code)
        : ReplacedAnswer([code](const Slot&) -> Slot {
              return [code](QString, QString, std::optional<QString>, std::optional<QString>)
                         -> std::shared_ptr<qorb::common::AsyncFunction<common::LoginResponse>> {
                  throw common::APIException(code, QString());
              };
          })
    {
    }
};

// The buttons the window's screen draws as default: those Return presses.
QStringList defaultButtons(QWidget* window)
{
    QStringList names;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible())
            names << (button->objectName().isEmpty() ? button->accessibleName() : button->objectName());
    return names;
}

} // namespace

class tst_PasswordResetByMail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void onlyARefusedPasswordOffersTheReset_data();
    void onlyARefusedPasswordOffersTheReset();
    void aRefusedLogInLeadsToTheResetByMail();

private:
    LoginSite site;
    QLocale::Language language = QLocale::English;
    std::unique_ptr<LoginWindowProbe> window;
};

void tst_PasswordResetByMail::initTestCase()
{
    QVERIFY(site.home.isValid());
    if (const QString missing = site.open(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    // The first log-in makes the administrator.
    ProgramHarness::resultOf(
        ProgramHarness::facade<common::IAuthenticationService>()->login(Admin, Password, std::nullopt, std::nullopt));
    window = std::make_unique<LoginWindowProbe>(&language);
}

void tst_PasswordResetByMail::cleanupTestCase()
{
    window.reset();
    QVERIFY(site.close());
}

void tst_PasswordResetByMail::onlyARefusedPasswordOffersTheReset_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("offered");
    QTest::newRow("wrong password") << 1 << "Invalid username or password." << true;
    QTest::newRow("locked out") << 2 << "Brute-force protection active. Please try again later." << true;
    QTest::newRow("first operator's name")
        << 4
        << "The first log-in creates the administrator, whose name must be 3-20 English letters and digits, "
           "starting with a letter."
        << false;
    QTest::newRow("database cannot be opened")
        << common::APIException::DbConnectionError.first << "Unknown error occurred during the connection." << false;
}

// A reset by mail cannot mend a refusal that is not about the password.
void tst_PasswordResetByMail::onlyARefusedPasswordOffersTheReset()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(bool, offered);
    const RefusedLogIn refused(common::APIException::Code{code, text});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->switchToLoginScreen();
    client::Ui::VexaLoginDialog* ui = window->form();
    QTest::keyClicks(ui->tfUserName, Admin);
    QTest::keyClicks(ui->tfPassword, Password);
    QTest::mouseClick(ui->btnLogIn, Qt::LeftButton);
    QTRY_COMPARE(ui->errorLabel->text(), text);
    QCOMPARE(ui->btnForgotPass->isVisible(), offered);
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

    // As on a first start: the window shows the connection selector first.
    window->switchToDatabaseSelector();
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
    QCOMPARE(defaultButtons(window.get()), QStringList{QStringLiteral("btnLogIn")});

    // Each screen of the reset is typed into where the focus is and sent with Return: a focus left on the
    // button just hidden passes to a language flag, and Return would switch the language.
    QTest::mouseClick(ui->btnForgotPass, Qt::LeftButton);
    QVERIFY(ui->tfEmail->isVisible() && ui->resetPasswordButton->isVisible());
    QCOMPARE(QApplication::focusWidget(), ui->tfEmail);
    QCOMPARE(defaultButtons(window.get()), QStringList{QStringLiteral("resetPasswordButton")});
    QTest::keyClicks(QApplication::focusWidget(), address);
    // Return in the name field sends the request too.
    QTest::mouseClick(ui->tfUserName, Qt::LeftButton);
    QTest::keyClick(ui->tfUserName, Qt::Key_Return);
    QTRY_COMPARE(ui->errorLabel->text(), QStringLiteral("Your token was sent to your email address."));
    QCOMPARE(mailServer.messages().last().recipients, QStringList{address});
    QCOMPARE(QApplication::focusWidget(), ui->tfToken);
    QCOMPARE(defaultButtons(window.get()), QStringList{QStringLiteral("changePasswordBtn")});
    // A language chosen here tells this screen's message again, not the refusal before it.
    for (const QString& code : {QStringLiteral("hu"), QStringLiteral("us")}) {
        const auto flags = ui->languageFrame->findChildren<QPushButton*>();
        const auto flag = std::find_if(flags.cbegin(), flags.cend(), [&code](const QPushButton* button) {
            return button->property("login-flag-icon").toString() == code;
        });
        QVERIFY(flag != flags.cend());
        QTest::mouseClick(*flag, Qt::LeftButton);
    }
    QCOMPARE(ui->errorLabel->text(), QStringLiteral("Your token was sent to your email address."));
    QTest::keyClicks(ui->tfToken, tokenOfTheLastMail());
    QTest::keyClicks(ui->tfPassword, newPassword);
    QTest::keyClicks(ui->tfPassAgain, newPassword);
    QTest::mouseClick(ui->changePasswordBtn, Qt::LeftButton);
    QTRY_COMPARE(ui->errorLabel->text(), QStringLiteral("Password changed succesfully"));
    QCOMPARE(defaultButtons(window.get()), QStringList{QStringLiteral("btnLogIn")});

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
