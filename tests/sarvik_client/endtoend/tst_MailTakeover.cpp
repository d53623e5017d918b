// Taking the administrator's account over through the mail settings: an
// operator without privileges points them at a mail server of its own, asks
// for the administrator's password reset and would read the token there.
// Through the facades, the registrar and the in-process backend as the
// program wires them.
#include "BackendFixture.h"
#include "LoopbackSmtpServer.h"
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/common/dto/SMTPConnection.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;

namespace {

const QString Admin = QStringLiteral("installer");
const QString AdminPassword = QStringLiteral("Installer-Secret-1");
const QString Address = QStringLiteral("installer@example.org");
const QString Clerk = QStringLiteral("clerk");
const QString ClerkPassword = QStringLiteral("Clerk-Secret-2");
const QString Keeper = QStringLiteral("keeper");
const QString KeeperPassword = QStringLiteral("Keeper-Secret-3");
const QString AccessDenied = QStringLiteral("-1: Access denied");

// Makes the operator the one the facades call for.
common::CallerContext logIn(const QString& name, const QString& password)
{
    return contextOf(
        resultOf(facade<common::IAuthenticationService>()->login(name, password, std::nullopt, std::nullopt)));
}

// Sends the administrator's address whatever the name, so requests for two names differ in nothing
// but the name. Empty if the request succeeded.
QString resetFor(const QString& name)
{
    return failureOf(facade<common::IAuthenticationService>()->resetPassword(name, Address));
}

// The pattern captures the non-blank characters after the label. The result is empty without a
// message or without a match.
QString tokenFrom(const LoopbackSmtpServer& server)
{
    const auto messages = server.messages();
    return messages.isEmpty()
        ? QString()
        : QRegularExpression(QStringLiteral("Token: (\\S+)")).match(messages.last().text()).captured(1);
}

// Direct access to the backend's data, past the facades, so it works whoever is logged in. The
// backend must be running.
backend::StoreEntityService& store()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->store();
}

// The stored mail settings and the secrets file.
QStringList mailSettingsAsStored()
{
    // One entry for each setting, in the order of the ids so that two snapshots can be compared as
    // lists, then the text of the secrets file. A file that cannot be opened counts as an empty
    // string, so its later appearance with content shows up as a change.
    QStringList stored;
    QSqlQuery rows = backend::SqlRunner::run(store().connections().database(),
                                             QStringLiteral("SELECT value FROM e_custom_setting ORDER BY id"), {});
    while (rows.next())
        stored << rows.value(0).toString();
    QFile secrets(common::SecretStore::secretsFilePath());
    stored << (secrets.open(QIODevice::ReadOnly) ? QString::fromUtf8(secrets.readAll()) : QString());
    return stored;
}

} // namespace

// The order of the tests matters. The first needs a site without mail settings, because it expects
// the reset to fail for lack of them; the second stores settings through Keeper and then checks
// that Clerk cannot replace them.
class tst_MailTakeover : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void anOperatorWithoutPrivilegesCannotRedirectTheResetMail();
    void resetMailGoesOutThroughTheSettingsOfAnOperatorWhoMayChangeThem();

private:
    QTemporaryDir home;
    StoreTestDatabase database;
    LoopbackSmtpServer mailServer;
    // Clerk tries to direct the mail here. Both tests check that it received no command at all.
    LoopbackSmtpServer intruderServer;
    bool started = false;
};

void tst_MailTakeover::initTestCase()
{
    QVERIFY(home.isValid());
    ProgramHarness::prepare(home);
    STORE_TEST_DATABASE(database);
    startBackend();
    started = true;
    openSite(database);
    const common::CallerContext admin = logIn(Admin, AdminPassword); // the first log-in makes the administrator
    const auto auth = facade<common::IAuthenticationService>();
    // The administrator needs a stored address, since resetFor() asks for the reset with it.
    QCOMPARE(failureOf(auth->setAdminData(admin, std::nullopt, std::nullopt, Address)), QString());
    // Clerk is given no page. Keeper gets the settings page, which is what lets
    // setSMTPConnection() succeed in the second test.
    BackendFixture::addOperator(store(), Clerk, ClerkPassword);
    BackendFixture::addOperator(store(), Keeper, KeeperPassword, {{QStringLiteral("ISettingsPage"), 2}});
}

void tst_MailTakeover::cleanupTestCase()
{
    if (started)
        QVERIFY(local::LocalBackendStartup::stop());
}

void tst_MailTakeover::anOperatorWithoutPrivilegesCannotRedirectTheResetMail()
{
    const QStringList before = mailSettingsAsStored();
    // The mail calls below take no caller context, so the latest log-in decides whose privileges
    // apply.
    logIn(Clerk, ClerkPassword);
    const auto mail = facade<common::IEmailService>();
    const common::SMTPConnection own = intruderServer.connection();
    QCOMPARE(failureOf(mail->setSMTPConnection(own)), AccessDenied);
    QCOMPARE(failureOf(mail->getSMTPConnection()), AccessDenied);
    QCOMPARE(failureOf(mail->testConnection()), AccessDenied);
    // Here the connection is passed along with the message instead of being stored, so this way of
    // reaching the server has to be refused separately.
    QCOMPARE(failureOf(mail->sendToAddress({Address, QString()}, {QStringLiteral("Hi"), QString(), {}, {}}, own)),
             AccessDenied);

    // No settings to send through: the same answer as for anybody else.
    QVERIFY(resetFor(Admin).contains(QLatin1String("SMTP")));
    // A stranger's name gets the same text, so the answer does not tell whether an operator
    // exists.
    QCOMPARE(resetFor(Admin), resetFor(QStringLiteral("nobody")));
    // Looks at commands and not at messages, so that a conversation broken off before any mail was
    // handed over would show too.
    QVERIFY(intruderServer.commands().isEmpty());
    QCOMPARE(mailSettingsAsStored(), before);
    logIn(Admin, AdminPassword);
}

void tst_MailTakeover::resetMailGoesOutThroughTheSettingsOfAnOperatorWhoMayChangeThem()
{
    logIn(Keeper, KeeperPassword);
    QCOMPARE(failureOf(facade<common::IEmailService>()->setSMTPConnection(mailServer.connection())), QString());
    QCOMPARE(resetFor(Admin), QString());
    // Exactly one message: the resets that failed in the first test were not kept and sent once
    // settings existed.
    QCOMPARE(mailServer.messages().size(), 1);
    QCOMPARE(mailServer.messages().last().recipients, QStringList{Address});

    // A later attempt to redirect them changes nothing either.
    const QStringList stored = mailSettingsAsStored();
    logIn(Clerk, ClerkPassword);
    QCOMPARE(failureOf(facade<common::IEmailService>()->setSMTPConnection(intruderServer.connection())), AccessDenied);
    QCOMPARE(mailSettingsAsStored(), stored);
    // Clerk is still the one logged in, yet the reset goes out through Keeper's settings. It is
    // the second message there, and the other server stays untouched.
    QCOMPARE(resetFor(Admin), QString());
    QCOMPARE(mailServer.messages().size(), 2);
    QVERIFY(intruderServer.commands().isEmpty());

    // Two resets have been mailed by now, and this is the token of the later one.
    const QString token = tokenFrom(mailServer);
    const QString newPassword = QStringLiteral("Installer-Secret-4");
    QCOMPARE(
        failureOf(facade<common::IAuthenticationService>()->changeLostPassword(token, Admin, newPassword, newPassword)),
        QString());
    // The log-in shows that the token from the configured server really changed the password.
    logIn(Admin, newPassword);
}

QTEST_MAIN(tst_MailTakeover)
#include "tst_MailTakeover.moc"
