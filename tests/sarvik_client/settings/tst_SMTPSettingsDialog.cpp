// The SMTP settings dialog opened through the UI factory with the argument
// the settings page passes (false), over the e-mail service: the stored
// password never shown and kept when its field is left empty, read access
// refused every change; another operator's open dialog keeps the settings
// locked; and the settings API's mail test, which is the e-mail service's own.
#include "ContainerWindowServices.h"
#include "HoldingSession.h"
#include "LoopbackSmtpServer.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"
#include "SettingsTabHost.h"

#include "settings/SMTPSettingsDialog.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "ui/UIFactory.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTask.h"
#include "sarvik/backend/store/MaskedSettings.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/common/ui/ISMTPSettingsDialog.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSemaphore>
#include <QtTest>

using namespace sarvik;
using client::ModalMessageBox;
using Level = db::AdminPrivilegeAccessLevel;
using settingstabs::Patience;

namespace {

// These three log in beside the fixture's clerk: the reader and the watcher with read access to
// the settings page, the rival with full access. The rival's name is also what the locked case
// looks for in the read-only message and in the refused save, so it must be a text that neither
// would contain by itself.
const QString Reader = QStringLiteral("reader");
const QString Rival = QStringLiteral("rival");
const QString Watcher = QStringLiteral("watcher");

// Each operator of these cases gets his level under this one key, so the dialog and the facades
// are tried with the rights of the settings page.
QString settingsKey()
{
    return common::Privilege::of<common::ISettingsPage>().getKey();
}

// Returned by value, so a case may change its copy and still compare with a fresh account(). The
// host, port 587 and TLS are what the opened dialog's fields are checked against.
common::SMTPConnection account()
{
    common::SMTPConnection connection;
    connection.host_ = QStringLiteral("mail.example.com");
    connection.port_ = 587;
    connection.encryptionType_ = common::SMTPEncryptionType::TLS;
    connection.username_ = QStringLiteral("mailer");
    // Held in clear here. A read through served() brings back a mask in its place, so this text
    // can only be compared with what storedPassword() finds.
    connection.password_ = QStringLiteral("s3cret");
    connection.senderAddress_ = QStringLiteral("noreply@example.com");
    connection.senderName_ = QStringLiteral("Front desk");
    return connection;
}

// Reads the secret store directly, past the service that masks the password. The entry is found by
// host, port and user name together: account() looks under mail.example.com, 587 and mailer, and a
// connection that differs in one of them is looked up elsewhere. An empty result is read by the
// cases as nothing stored.
QString storedPassword(const common::SMTPConnection& connection)
{
    return common::SecretStore::secret(common::SecretStore::keyFor(
        QStringLiteral("smtp"), {connection.host_, QString::number(connection.port_), connection.username_}));
}

// Run off the test's thread; empty when it finished, else the reason it failed.
QString failureOf(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    bool ended = false;
    QString failure;
    // Attached before the task is started, so that even a task that ends at once is heard.
    task->onEnded(
        [&](const std::shared_ptr<qorb::common::AsyncTask>& t, bool success) {
            if (!success) {
                const auto api = common::APIException::extractFromExceptionPtrWithDetails(t->getStoredException());
                // The second text wins when there is one, otherwise the first is used. An
                // exception from which no API exception can be read gives "failed", because an
                // empty result would count as success.
                failure = !api                     ? QStringLiteral("failed")
                    : api->second.second.isEmpty() ? api->second.first
                                                   : api->second.second;
            }
            ended = true;
        },
        true);
    task->runUnmanaged();
    // Waiting this way keeps the events running. A task that outlasts Patience gives "no end", so
    // a comparison with the empty text fails with a reason instead of hanging.
    if (!QTest::qWaitFor([&] { return ended; }, Patience))
        return QStringLiteral("no end");
    return failure;
}

// Asks the e-mail service anew at each call, as the operator the facades serve at that moment. A
// failed read gives a default connection, so the polling comparisons see a value that differs and
// ask again.
common::SMTPConnection served()
{
    const auto task = ProgramHarness::facade<common::IEmailService>()->getSMTPConnection();
    common::SMTPConnection connection;
    // failureOf() starts the task, so the copy of its result has to be arranged before that call.
    task->onFinished([&connection](common::SMTPConnection read) { connection = read; }, true);
    const QString failure = failureOf(task);
    return failure.isEmpty() ? connection : common::SMTPConnection();
}

} // namespace

// One backend and its store serve all the cases, and cleanup() does not reset the stored SMTP
// settings. A case that depends on particular settings therefore saves them itself before it opens
// the dialog, and one that changes the operator or takes a lock has to leave the clerk free to
// save again.
class tst_SMTPSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // Qt Test runs the slots in the order of their declaration, and the first two need a store
    // without SMTP settings: one expects "The SMTP server is not set.", the other an empty
    // placeholder. A case that saves an account must come after them.
    void theSettingsApiTestIsTheMailServicesTest();
    void aNewAccountsPasswordIsNotUnchanged();
    void anEmptyPasswordKeepsTheStoredOne();
    void aChangedPortKeepsThePassword();
    void anotherServerAsksForThePasswordAgain_data();
    void anotherServerAsksForThePasswordAgain();
    void anOperatorWithReadAccessChangesNothing();
    void anotherOperatorsOpenDialogKeepsTheSettingsLocked();
    void aSaveGivenUpEndsCancelledWhicheverIsHeardFirst();

private:
    // Opens the dialog as the settings page does and runs the steps in it.
    bool runDialog(const std::function<void(client::SMTPSettingsDialog&)>& steps);

    fixtures::ScreenFixture screens{{{settingsKey(), int(Level::FullAccess)}}};
    // Set by the read-access case alone. cleanup() takes a set pointer as the sign that the
    // facades serve the reader and that the clerk must log in again.
    std::shared_ptr<OperatorSession> reader;
    // Holds no lock of its own: whoever holds one is another to it.
    std::shared_ptr<OperatorSession> watcher;
    // The boxes met are kept in asked, which the cases read by position, so it has to be empty
    // when a case begins.
    fixtures::AllMessageBoxAnswers questions;
};

void tst_SMTPSettingsDialog::initTestCase()
{
    screens.start();
    // Adding operators and logging them in need a running backend, so nothing further is set up
    // without one.
    if (!screens.isStarted())
        return;
    fixtures::ProgramScreens::registerRows();
    fixtures::useContainerWindowServices(false);
    screens.addOperator(Reader, {{settingsKey(), int(Level::ReadAccess)}});
    screens.addOperator(Rival, {{settingsKey(), int(Level::FullAccess)}});
    screens.addOperator(Watcher, {{settingsKey(), int(Level::ReadAccess)}});
    watcher = screens.openSession(Watcher);
    // A log-in serves the facades to its operator: the clerk's again.
    TwoOperatorBackend::serveFacades(screens.clerk->getCallerContext());
}

void tst_SMTPSettingsDialog::cleanupTestCase()
{
    // The rows go while the backend still runs, the reverse of the order in initTestCase().
    fixtures::ProgramScreens::clearRows();
    screens.stop();
}

void tst_SMTPSettingsDialog::cleanup()
{
    // A closed dialog lets its editing lock go after its end; the next case's saves would meet it.
    const auto locks = ProgramHarness::facade<common::IResourceLockService>();
    const QMap<common::LockableResource, common::ResourceLockType> edited{
        {common::SMTPConnection::editingLock(), common::ResourceLockType::Read}};
    // Asked again until no owner is named. A lock that stays beyond Patience fails the case that
    // left it, not the one that would run into it next.
    QTRY_VERIFY_WITH_TIMEOUT(
        ProgramHarness::resultOf(locks->getConcurrentLockOwnerNames(edited, watcher->getCallerContext())).isEmpty(),
        Patience);
    questions.asked.clear();
    // The locked case logs the clerk in again by itself, so only the reader's case needs this. The
    // reader's session is dropped first, and the clerk gets a new one rather than his former.
    if (reader) {
        reader.reset();
        screens.clerk = screens.openSession(fixtures::Clerk);
        screens.actAs(screens.clerk);
    }
}

// True when the dialog opened, the steps ran in it and it closed within Patience. The steps have
// to end the dialog themselves, by a save that is accepted or by reject(), since exec() returns
// only then.
bool tst_SMTPSettingsDialog::runDialog(const std::function<void(client::SMTPSettingsDialog&)>& steps)
{
    bool ran = false;
    // Arranged before the dialog is opened, because exec() below blocks this function. The second
    // function holds the steps back until the dialog is initialized, so they find its fields
    // filled.
    inNextDialog<client::SMTPSettingsDialog>(
        [&ran, steps](client::SMTPSettingsDialog& dialog) {
            ran = true;
            steps(dialog);
        },
        [](client::SMTPSettingsDialog& dialog) { return dialog.isInitialized(); });
    bool closed = false;
    QWidget parent;
    client::UIFactory::openDialog<common::ISMTPSettingsDialog>(
        &parent, {false}, [&closed](common::ISMTPSettingsDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setWindowTitle(QStringLiteral("SMTP settings"));
            window->setModal(true);
            // The steps run inside this call, in the event loop that exec() turns.
            window->exec();
            closed = true;
        });
    // A dialog that closed without the steps having run counts as a failure, otherwise the checks
    // inside them would be skipped unnoticed.
    return QTest::qWaitFor([&closed] { return closed; }, Patience) && ran;
}

// Before any settings: both say what is missing, neither "not available".
void tst_SMTPSettingsDialog::theSettingsApiTestIsTheMailServicesTest()
{
    const QString viaMail = failureOf(ProgramHarness::facade<common::IEmailService>()->testConnection());
    const QString viaSettings = failureOf(ProgramHarness::facade<common::ISettingsAPIService>()->testSMTPConnection());
    // The text is pinned for the mail service only, and the next line ties the settings API to it.
    // Two equal but wrong answers would therefore still fail here.
    QCOMPARE(viaMail, QStringLiteral("The SMTP server is not set."));
    QCOMPARE(viaSettings, viaMail);
}

// Two saves of the same account. The first changes only the sender name and must leave "s3cret"
// stored, the second types a password and must replace it. Host, port and user name stay the same
// throughout, so storedPassword(account()) looks at one and the same entry.
void tst_SMTPSettingsDialog::anEmptyPasswordKeepsTheStoredOne()
{
    screens.actAs(screens.clerk);
    QCOMPARE(failureOf(ProgramHarness::facade<common::IEmailService>()->setSMTPConnection(account())), QString());
    QVERIFY(runDialog([](client::SMTPSettingsDialog& dialog) {
        SCREEN_CHILD(QLineEdit, host, &dialog, "hostEdit");
        SCREEN_CHILD(QLineEdit, password, &dialog, "passwordEdit");
        SCREEN_CHILD(QSpinBox, port, &dialog, "portSpinBox");
        SCREEN_CHILD(QComboBox, encryption, &dialog, "encryptionComboBox");
        SCREEN_CHILD(QLineEdit, senderName, &dialog, "senderNameEdit");
        SCREEN_CHILD(QDialogButtonBox, buttons, &dialog, "buttonBox");
        QCOMPARE(host->text(), QStringLiteral("mail.example.com"));
        QCOMPARE(port->value(), 587);
        QCOMPARE(encryption->currentData().toInt(), int(common::SMTPEncryptionType::TLS));
        // Empty although "s3cret" is stored: the field holds neither the password nor its mask.
        QCOMPARE(password->text(), QString());
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // Save may become enabled later than the fields are filled, and a click on a disabled
        // button would be lost.
        QVERIFY(QTest::qWaitFor([buttons] { return buttons->button(QDialogButtonBox::Save)->isEnabled(); }, Patience));
        takeScreenPicture(&dialog, QStringLiteral("smtp-settings-dialog"));
        senderName->setText(QStringLiteral("Reception"));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    }));
    // Polled, because the dialog may be closed before its save can be read back.
    QTRY_COMPARE_WITH_TIMEOUT(served().senderName_, QStringLiteral("Reception"), Patience);
    // A save with an empty field could have wiped the password, and the mask could have been
    // stored in its place. The mask read here and the secret read on the next line rule out both.
    QCOMPARE(served().password_, backend::MaskedSettings::Mask);
    QCOMPARE(storedPassword(account()), QStringLiteral("s3cret"));

    // A typed password replaces it.
    QVERIFY(runDialog([](client::SMTPSettingsDialog& dialog) {
        SCREEN_CHILD(QLineEdit, password, &dialog, "passwordEdit");
        SCREEN_CHILD(QDialogButtonBox, buttons, &dialog, "buttonBox");
        QVERIFY(QTest::qWaitFor([buttons] { return buttons->button(QDialogButtonBox::Save)->isEnabled(); }, Patience));
        QTest::keyClicks(password, QStringLiteral("n3w-pass"));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    }));
    QTRY_COMPARE_WITH_TIMEOUT(storedPassword(account()), QStringLiteral("n3w-pass"), Patience);
}

// Only the port changed in the dialog, the password left "Unchanged": the
// dialog's own test logs in on the new port and a mail reaches the server.
void tst_SMTPSettingsDialog::aChangedPortKeepsThePassword()
{
    screens.actAs(screens.clerk);
    LoopbackSmtpServer server;
    common::SMTPConnection before = server.connection();
    // The starting port must not be the server's own, or the dialog would have nothing to change.
    // A server on 2525 gives 2526, and a server on 40123 gives 2525.
    before.port_ = server.port() == 2525 ? 2526 : 2525;
    const auto mail = ProgramHarness::facade<common::IEmailService>();
    QCOMPARE(failureOf(mail->setSMTPConnection(before)), QString());
    QVERIFY(runDialog([&server](client::SMTPSettingsDialog& dialog) {
        SCREEN_CHILD(QSpinBox, port, &dialog, "portSpinBox");
        SCREEN_CHILD(QDialogButtonBox, buttons, &dialog, "buttonBox");
        QVERIFY(QTest::qWaitFor([buttons] { return buttons->button(QDialogButtonBox::Save)->isEnabled(); }, Patience));
        auto* typed = port->findChild<QLineEdit*>();
        QVERIFY(typed);
        // Without the selection the digits would be added to the old port instead of replacing it.
        // They are typed into the spin box's inner field, so the box's own range and parsing are
        // tried as well, and the comparison below shows that it took the whole number.
        typed->selectAll();
        QTest::keyClicks(typed, QString::number(server.port()));
        QCOMPARE(port->value(), int(server.port()));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    }));
    QTRY_COMPARE_WITH_TIMEOUT(served().port_, int(server.port()), Patience);

    // Opened a second time on the saved settings, so the test has to log in with the password that
    // was kept when the port changed.
    QVERIFY(runDialog([this](client::SMTPSettingsDialog& dialog) {
        SCREEN_CHILD(QPushButton, test, &dialog, "testButton");
        QVERIFY(QTest::qWaitFor([test] { return test->isEnabled(); }, Patience));
        QTest::mouseClick(test, Qt::LeftButton);
        // The result is told in a message box. Waiting for the first one works because the save in
        // the dialog before asked nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
        QCOMPARE(questions.asked.last().text, QStringLiteral("The connection to the mail server works."));
        dialog.reject();
    }));
    // One log-in so far, the test's, with the password the server expects. This is compared before
    // the mail below is sent, which may log in again.
    QCOMPARE(server.passwordsReceived(), QStringList{LoopbackSmtpServer::Password});
    const common::EmailMessage message{QStringLiteral("Hi"), QStringLiteral("Body"), {}, {}};
    QCOMPARE(failureOf(mail->sendToAddress({QStringLiteral("ann@example.com"), QStringLiteral("Ann")}, message, {})),
             QString());
    QCOMPARE(server.messages().size(), 1);
}

// Another server or user with the password left "Unchanged": the dialog
// says at once that it must be typed and saves only once it is.
void tst_SMTPSettingsDialog::anotherServerAsksForThePasswordAgain_data()
{
    // The object name of the line edit to change. The case also decides by it whether the host or
    // the user name of the expected account moves.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("server") << QStringLiteral("hostEdit") << QStringLiteral("smtp.example.net");
    QTest::newRow("user name") << QStringLiteral("usernameEdit") << QStringLiteral("other.sender");
}

void tst_SMTPSettingsDialog::anotherServerAsksForThePasswordAgain()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    screens.actAs(screens.clerk);
    QCOMPARE(failureOf(ProgramHarness::facade<common::IEmailService>()->setSMTPConnection(account())), QString());
    QVERIFY(runDialog([&](client::SMTPSettingsDialog& dialog) {
        auto* edited = dialog.findChild<QLineEdit*>(field);
        QVERIFY(edited);
        SCREEN_CHILD(QLineEdit, password, &dialog, "passwordEdit");
        SCREEN_CHILD(QLabel, validation, &dialog, "validationLabel");
        SCREEN_CHILD(QDialogButtonBox, buttons, &dialog, "buttonBox");
        QPushButton* save = buttons->button(QDialogButtonBox::Save);
        QVERIFY(QTest::qWaitFor([save] { return save->isEnabled(); }, Patience));
        // The hint that an empty field keeps the stored password. Its counterpart is
        // aNewAccountsPasswordIsNotUnchanged(), where nothing is stored and the placeholder is
        // empty.
        QCOMPARE(password->placeholderText(), QStringLiteral("Unchanged"));
        edited->selectAll();
        QTest::keyClicks(edited, typed);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(validation->text(),
                     QStringLiteral("The SMTP password must be typed again for another server or user name."));
        // The refused save leaves the dialog open with the typed text in place, so adding the
        // password is enough for the second click to succeed.
        QVERIFY(dialog.isVisible());
        QCOMPARE(edited->text(), typed);
        QTest::keyClicks(password, QStringLiteral("n3t-pass"));
        QTest::mouseClick(save, Qt::LeftButton);
    }));
    // The dialog's own warning, not a refused save.
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked[0].text,
             QStringLiteral("There are some validation errors which must be corrected in order to continue."));
    // The account under its new identity. In the "server" row the password must now be found under
    // smtp.example.net, 587 and mailer.
    common::SMTPConnection moved = account();
    (field == QLatin1String("hostEdit") ? moved.host_ : moved.username_) = typed;
    QTRY_COMPARE_WITH_TIMEOUT(storedPassword(moved), QStringLiteral("n3t-pass"), Patience);
    // The entry of the former server or user name is gone, so the old password does not stay
    // behind in the store.
    QCOMPARE(storedPassword(account()), QString());

    // The backend refuses it all the same to a caller that did not ask.
    moved.password_.clear();
    (field == QLatin1String("hostEdit") ? moved.host_ : moved.username_) = typed + QStringLiteral("x");
    // Appending "x" makes yet another server or user name, such as smtp.example.netx, and the
    // password is empty. The service answers with the same text as the dialog's label.
    QCOMPARE(failureOf(ProgramHarness::facade<common::IEmailService>()->setSMTPConnection(moved)),
             QStringLiteral("The SMTP password must be typed again for another server or user name."));
}

// Nothing to keep before a password is stored.
void tst_SMTPSettingsDialog::aNewAccountsPasswordIsNotUnchanged()
{
    QVERIFY(runDialog([](client::SMTPSettingsDialog& dialog) {
        SCREEN_CHILD(QLineEdit, password, &dialog, "passwordEdit");
        QCOMPARE(password->placeholderText(), QString());
        // Closed without a save, so the store still has no account for the cases that follow.
        dialog.reject();
    }));
}

void tst_SMTPSettingsDialog::anOperatorWithReadAccessChangesNothing()
{
    screens.actAs(screens.clerk);
    QCOMPARE(failureOf(ProgramHarness::facade<common::IEmailService>()->setSMTPConnection(account())), QString());
    // Logged in only after the account was saved, since the clerk's rights are needed for that.
    reader = screens.openSession(Reader);
    screens.actAs(reader);
    QVERIFY(runDialog([](client::SMTPSettingsDialog& dialog) {
        SCREEN_CHILD(QLineEdit, host, &dialog, "hostEdit");
        SCREEN_CHILD(QPushButton, test, &dialog, "testButton");
        SCREEN_CHILD(QDialogButtonBox, buttons, &dialog, "buttonBox");
        QCOMPARE(host->text(), QStringLiteral("mail.example.com"));
        QVERIFY(!host->isEnabled());
        QVERIFY(!test->isEnabled());
        // For a reader the button does not exist at all, whereas a lock held by another operator
        // leaves it there but disabled.
        QVERIFY(!buttons->button(QDialogButtonBox::Save));
        QVERIFY(buttons->button(QDialogButtonBox::Cancel));
        dialog.reject();
    }));

    // The facades refuse him the save and both tests all the same.
    auto changed = account();
    changed.senderName_ = QStringLiteral("Intruder");
    // Only that there is a refusal is checked here, not its wording.
    QVERIFY(!failureOf(ProgramHarness::facade<common::IEmailService>()->setSMTPConnection(changed)).isEmpty());
    QVERIFY(!failureOf(ProgramHarness::facade<common::IEmailService>()->testConnection()).isEmpty());
    QVERIFY(!failureOf(ProgramHarness::facade<common::ISettingsAPIService>()->testSMTPConnection()).isEmpty());
    // Read as the reader, who may still see the settings. The name the clerk saved shows that the
    // refused change was not stored.
    QCOMPARE(served().senderName_, QStringLiteral("Front desk"));
}

// The rival's dialog holds the settings' editing lock as it would on his
// workstation: the clerk's dialog opens read-only naming him, and the
// backend refuses the clerk's save until the rival lets go.
void tst_SMTPSettingsDialog::anotherOperatorsOpenDialogKeepsTheSettingsLocked()
{
    screens.actAs(screens.clerk);
    QCOMPARE(failureOf(ProgramHarness::facade<common::IEmailService>()->setSMTPConnection(account())), QString());
    // Logging the rival in hands him the facades, which is why the clerk logs in again below. The
    // context kept here is what taking and releasing the lock need.
    const common::CallerContext rival = screens.openSession(Rival)->getCallerContext();
    // The same resource that cleanup() asks about. The same map is used to take the lock and to
    // release it.
    const QMap<common::LockableResource, common::ResourceLockType> locked{
        {common::SMTPConnection::editingLock(), common::ResourceLockType::Write}};
    const auto locks = ProgramHarness::facade<common::IResourceLockService>();
    QVERIFY(ProgramHarness::resultOf(locks->acquireLocks(locked, rival)));
    // The facades serve the clerk again, whose dialog now meets the lock.
    screens.clerk = screens.openSession(fixtures::Clerk);
    screens.actAs(screens.clerk);

    QVERIFY(runDialog([this](client::SMTPSettingsDialog& dialog) {
        SCREEN_CHILD(QDialogButtonBox, buttons, &dialog, "buttonBox");
        // The notice is a message box that may come after the dialog is initialized, so it is
        // waited for before the button is looked at.
        QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
        QCOMPARE(questions.asked.first().title, QStringLiteral("Read-only mode"));
        QVERIFY2(questions.asked.first().text.contains(Rival), qPrintable(questions.asked.first().text));
        QVERIFY(!buttons->button(QDialogButtonBox::Save)->isEnabled());
        dialog.reject();
    }));
    auto changed = account();
    changed.senderName_ = QStringLiteral("Second desk");
    // Sent past the dialog, so it is the backend that meets the lock, and its answer has to name
    // the holder too.
    const QString refusal = failureOf(ProgramHarness::facade<common::IEmailService>()->setSMTPConnection(changed));
    QVERIFY2(refusal.contains(Rival), qPrintable(refusal));
    QCOMPARE(served().senderName_, QStringLiteral("Front desk"));

    QCOMPARE(ProgramHarness::failureOf(locks->releaseLocks(locked, rival)), QString());
    // The very same save that was refused above. That it now succeeds shows that the lock was all
    // that stood in its way.
    QCOMPARE(failureOf(ProgramHarness::facade<common::IEmailService>()->setSMTPConnection(changed)), QString());
    QCOMPARE(served().senderName_, QStringLiteral("Second desk"));
}

// A save waiting behind another program's hold is given up, and the refusal of its writes reaches the call before
// the give-up has ended it, as a loaded machine may order them: on SQLite the give-up is held right after it marked
// the writes, until the call has ended. It ends cancelled, no failure, and nothing is stored.
void tst_SMTPSettingsDialog::aSaveGivenUpEndsCancelledWhicheverIsHeardFirst()
{
    screens.actAs(screens.clerk);
    auto changed = account();
    changed.senderName_ = QStringLiteral("Given up");
    const auto save = ProgramHarness::facade<common::IEmailService>()->setSMTPConnection(changed);
    QSemaphore ended;
    // Heard without the help of the test's event loop: the test blocks in tryAcquire() further
    // down and runs no events meanwhile.
    save->onEnded([&ended](const std::shared_ptr<qorb::common::AsyncTask>&, bool) { ended.release(); }, false);
    // A message handler is a plain function pointer, so the lambda can capture nothing and reaches
    // these two as statics.
    static QSemaphore* endOfTheCall = nullptr;
    static QtMessageHandler previous = nullptr;
    // Null on PostgreSQL, where the handler then just passes the messages on.
    endOfTheCall = StoreTestDatabase::postgres() ? nullptr : &ended;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // Waits inside the logging call until the save has ended, then puts the permit back for
        // the test. The count goes from 0 to 1 at the end of the call, to 0 and back to 1 here,
        // and to 0 in the test's own tryAcquire().
        if (endOfTheCall && text.contains(QLatin1String("are given up: none of them is stored"))
            && endOfTheCall->tryAcquire(1, Patience))
            endOfTheCall->release();
        previous(type, context, text);
    });
    {
        HoldingSession other(screens.storeDatabase().data());
        QVERIFY(other.hold(QStringLiteral("e_custom_setting")));
        save->runUnmanaged();
        // Given up only once the save is running and waits for the other session's hold. Earlier
        // there would be no waiting write to refuse.
        QTRY_VERIFY_WITH_TIMEOUT(save->isRunning() && other.awaited(), Patience);
        save->giveUp();
        qInstallMessageHandler(previous);
        QVERIFY(ended.tryAcquire(1, Patience));
        QCOMPARE(int(save->getState()), int(qorb::common::AsyncTask::Canceled));
        // The hold ends only after the state was checked, so the save cannot have ended because
        // the way became free.
        other.letGo();
    }
    // This case saves no starting account, so it can only say which name must not be there, not
    // which one is.
    QVERIFY(served().senderName_ != changed.senderName_);
}

// Supplies the main() that runs the slots. The include after it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(tst_SMTPSettingsDialog)
#include "tst_SMTPSettingsDialog.moc"
