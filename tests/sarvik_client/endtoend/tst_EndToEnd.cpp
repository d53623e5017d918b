// An operator's first hours with a new installation, through the facades and
// the container exactly as the program wires them: database created, first
// administrator, refused and locked-out log-ins, password change and reset
// by mail, editing locks of two sessions, and change notices.
#include "LoopbackSmtpServer.h"
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IDatabaseControlService.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ILifecycleService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/DatabaseNode.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/dto/LoginResponse.h"
#include "sarvik/db/EntityType.h"

#include "qorb/common/AsyncFunction.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using client::InjectorHelper;
using namespace ProgramHarness;
using LockMap = QMap<common::LockableResource, common::ResourceLockType>;

namespace {

const QString Admin = QStringLiteral("installer");
// The passwords are valid one after the other: the first until passwordChangedAndResetByMail()
// changes it to the second, then the mailed token sets the third, which the later slots log in
// with.
const QString FirstPassword = QStringLiteral("First-Secret-1");
const QString SecondPassword = QStringLiteral("Second-Secret-2");
const QString ThirdPassword = QStringLiteral("Third-Secret-3");
const QString Address = QStringLiteral("installer@example.org");

// The reset token of the newest message the mail server received.
QString tokenFrom(const LoopbackSmtpServer& server)
{
    const auto messages = server.messages();
    if (messages.isEmpty())
        return QString();
    // Takes the non-blank characters after the label, so "Token: ab12" gives "ab12". Without a
    // match captured(1) is empty, which the caller checks before using the token.
    return QRegularExpression(QStringLiteral("Token: (\\S+)")).match(messages.last().text()).captured(1);
}

} // namespace

// The slots run in the order of declaration and build on each other: the database is opened first,
// the call without a session comes before any log-in, and the first log-in creates the operator
// the rest work with. The lock-out is last because it refuses that operator even with the right
// password. A slot moved or run alone would lack the state it expects.
class tst_EndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void lifecycleOpensAFreshDatabase();
    void nothingIsServedWithoutASession();
    void firstLogInCreatesTheAdministrator();
    void wrongPasswordRevealsNothing();
    void passwordChangedAndResetByMail();
    void editingLocksOfTwoSessions();
    void committedChangeReachesAListener();
    void fiveFailuresLockTheNameOut();

private:
    // Logs Admin in where success is expected. Attempts that should be refused call login()
    // themselves and go through failureOf().
    common::LoginResponse logIn(const QString& password);

    QTemporaryDir home;
    StoreTestDatabase database;
    LoopbackSmtpServer mailServer;
    // Handed from slot to slot. It is set by the first log-in and replaced after each password
    // change, so later slots work with a session opened under the current password.
    common::CallerContext session;
    // Stays false if initTestCase() ends early, and clean-up then leaves the backend alone.
    bool started = false;
};

void tst_EndToEnd::initTestCase()
{
    QVERIFY(home.isValid());
    // Directories, keyring and hashing have to be set before the backend starts and the first
    // password is hashed.
    ProgramHarness::prepare(home);
    STORE_TEST_DATABASE(database);

    startBackend();
    started = true;
}

void tst_EndToEnd::cleanupTestCase()
{
    if (started)
        QVERIFY(local::LocalBackendStartup::stop());
}

common::LoginResponse tst_EndToEnd::logIn(const QString& password)
{
    return resultOf(
        facade<common::IAuthenticationService>()->login(Admin, password, QStringLiteral("English"), std::nullopt));
}

void tst_EndToEnd::lifecycleOpensAFreshDatabase()
{
    common::DatabaseNode node = database.node(QStringLiteral("site"));
    node.chosen_ = true;
    const auto lifecycle = facade<common::ILifecycleService>();
    // The spy has to exist before initialize() runs, since it records only signals emitted after
    // its creation. The count is awaited below because the signal may arrive after the task has
    // ended.
    QSignalSpy initialized(lifecycle->getMeta(), &common::details::ILifecycleServiceMeta::initializeServices);
    // The connection is set first, as initialize() takes no node and has to find it already
    // chosen.
    QCOMPARE(failureOf(facade<common::IDatabaseControlService>()->setDatabaseConnection(node)), QString());
    QCOMPARE(failureOf(lifecycle->initialize()), QString());
    QTRY_COMPARE(initialized.count(), 1);
}

void tst_EndToEnd::nothingIsServedWithoutASession()
{
    // getLocks() takes no caller context, so its answer depends on whether an operator has logged
    // in. This holds only as long as no earlier slot does so.
    const auto locks = facade<common::IResourceLockService>();
    QCOMPARE(failureOf(locks->getLocks(db::EntityType::Administrator)), QStringLiteral("-1: Authentication required"));
}

void tst_EndToEnd::firstLogInCreatesTheAdministrator()
{
    // Nobody has set this password before: with no operator stored, the name and password of the
    // first log-in become the administrator's.
    const auto response = logIn(FirstPassword);
    QCOMPARE(response.loginName_, Admin);
    QCOMPARE(response.token_.size(), 32);
    session = contextOf(response);
    const auto auth = facade<common::IAuthenticationService>();
    QCOMPARE(failureOf(auth->getAdminData(session)), QString());
    // The first operator is made once: another name is a stranger now.
    QCOMPARE(failureOf(auth->login(QStringLiteral("intruder"), FirstPassword, std::nullopt, std::nullopt)),
             QStringLiteral("1: Invalid username or password"));
}

void tst_EndToEnd::wrongPasswordRevealsNothing()
{
    const auto auth = facade<common::IAuthenticationService>();
    const QString known = failureOf(auth->login(Admin, QStringLiteral("wrong"), std::nullopt, std::nullopt));
    const QString unknown =
        failureOf(auth->login(QStringLiteral("nobody"), QStringLiteral("wrong"), std::nullopt, std::nullopt));
    QCOMPARE(known, QStringLiteral("1: Invalid username or password"));
    // Compares the whole answer, code and text, because any difference would tell a caller which
    // names exist.
    QCOMPARE(unknown, known);
    // The refused attempt did not end the session in use.
    QCOMPARE(failureOf(auth->getAdminData(session)), QString());
}

void tst_EndToEnd::passwordChangedAndResetByMail()
{
    const auto auth = facade<common::IAuthenticationService>();
    QCOMPARE(failureOf(auth->changePassword(Admin, FirstPassword, SecondPassword)), QString());
    QCOMPARE(failureOf(auth->login(Admin, FirstPassword, std::nullopt, std::nullopt)),
             QStringLiteral("1: Invalid username or password"));
    // The log-in proves that the new password is in force, and its session replaces the one opened
    // with the old password.
    session = contextOf(logIn(SecondPassword));

    // The reset below is asked for with a name and an address, so the address has to be stored
    // with the operator first.
    QCOMPARE(failureOf(auth->setAdminData(session, std::nullopt, std::nullopt, Address)), QString());
    QCOMPARE(resultOf(auth->getAdminData(session)).emailAddress_, Address);
    // No mail server yet: no reset.
    QVERIFY(failureOf(auth->resetPassword(Admin, Address)).contains(QLatin1String("SMTP")));
    QCOMPARE(failureOf(facade<common::IEmailService>()->setSMTPConnection(mailServer.connection())), QString());
    QCOMPARE(failureOf(facade<common::IEmailService>()->testConnection()), QString());
    QCOMPARE(failureOf(auth->resetPassword(Admin, Address)), QString());
    // Read right after the reset, while its mail is still the newest message; tokenFrom() looks at
    // no other.
    const QString token = tokenFrom(mailServer);
    QVERIFY(!token.isEmpty());
    QCOMPARE(mailServer.messages().last().recipients, QStringList{Address});
    // Nothing the client can read holds the token.
    const QDir outbox(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/outbox"));
    QVERIFY(outbox.entryList({QStringLiteral("*.eml")}, QDir::Files).isEmpty());
    QCOMPARE(failureOf(auth->changeLostPassword(token, Admin, ThirdPassword, ThirdPassword)), QString());
    // A token is good for one change. The second use is refused, and the log-in with ThirdPassword
    // below shows that it did not alter the password.
    QVERIFY(failureOf(auth->changeLostPassword(token, Admin, FirstPassword, FirstPassword)).contains("Token"));
    session = contextOf(logIn(ThirdPassword));
}

void tst_EndToEnd::editingLocksOfTwoSessions()
{
    const auto locks = facade<common::IResourceLockService>();
    // The same operator logs in a second time. As both sessions carry the same name, the refusal
    // below shows that a lock belongs to a session and not to a name.
    const common::CallerContext other = contextOf(logIn(ThirdPassword));
    const LockMap record{
        {common::LockableResource{common::LockableResource::EntityKind, db::EntityType::Administrator, 1},
         common::ResourceLockType::Write}};
    QSignalSpy changed(locks->getMeta(), &common::details::IResourceLockServiceMeta::locksChanged);

    QVERIFY(resultOf(locks->acquireLocks(record, session)));
    QVERIFY(!resultOf(locks->acquireLocks(record, other)));
    // The map leads from the id of the locked record to the name of the holder, here 1 to Admin.
    QCOMPARE(resultOf(locks->getLocks(db::EntityType::Administrator)), (QMap<int, QString>{{1, Admin}}));
    QCOMPARE(failureOf(locks->releaseLocks(record, session)), QString());
    QVERIFY(resultOf(locks->acquireLocks(record, other)));
    QCOMPARE(failureOf(locks->releaseLocks(record, other)), QString());
    // Two acquires and two releases succeed, which makes 4. The refused acquire must not signal,
    // or the count would pass 4.
    QTRY_COMPARE(changed.count(), 4); // each acquire and release
}

void tst_EndToEnd::committedChangeReachesAListener()
{
    common::CallbackHolder holder;
    QList<QList<int>> received;
    const auto callback = common::Callback<QList<int>>::create(
        &holder, [&received](const QList<int>& ids) { received << ids; }, this);
    // Notices of earlier commits, still on their way under load, would reach
    // the new listener too.
    QVERIFY(InjectorHelper::getInstance()->get<backend::BackendRuntime>()->hub()->waitUntilDelivered(5000));
    // The underscore avoids Qt's signals keyword, which is a macro.
    const auto signals_ = facade<common::IEntitySignalService>();
    QCOMPARE(failureOf(signals_->listenEntitiesUpdated(callback, db::EntityType::Administrator,
                                                       common::ConstantPredicate::All)),
             QString());
    const auto auth = facade<common::IAuthenticationService>();
    QCOMPARE(failureOf(auth->setAdminData(session, QStringLiteral("Ann Installer"), std::nullopt, std::nullopt)),
             QString());
    // One notice is expected, holding the one id 1, the same record that the lock test uses.
    QTRY_COMPARE(received, (QList<QList<int>>{{1}}));
    // QTRY_COMPARE returns at the first match, so this leaves a surplus notice 100 ms to turn up
    // before the count is checked again.
    QTest::qWait(100);
    QCOMPARE(received.size(), 1);
}

void tst_EndToEnd::fiveFailuresLockTheNameOut()
{
    const auto auth = facade<common::IAuthenticationService>();
    QStringList answers;
    // Earlier slots had Admin refused too, but successful log-ins followed. The checks below
    // expect the count to start afresh: guesses 1 to 4 get the ordinary answer, and the fifth is
    // the first to report the lock.
    for (int attempt = 0; attempt < 5; ++attempt)
        answers << failureOf(auth->login(Admin, QStringLiteral("guess"), std::nullopt, std::nullopt));
    for (const QString& answer : answers.mid(0, 4))
        QCOMPARE(answer, QStringLiteral("1: Invalid username or password"));
    QCOMPARE(answers.last(), QStringLiteral("2: Too many failed log-ins"));
    // Even the right password waits for the lock to end.
    QCOMPARE(failureOf(auth->login(Admin, ThirdPassword, std::nullopt, std::nullopt)),
             QStringLiteral("2: Too many failed log-ins"));
}

QTEST_MAIN(tst_EndToEnd)
#include "tst_EndToEnd.moc"
