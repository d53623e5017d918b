// Log-in, the first operator, lock-outs, sessions, passwords and the
// operator's own data. Every message logged meanwhile is checked for the
// passwords and tokens the test used.
#include "BackendFixture.h"
#include "LogCapture.h"
#include "LoopbackSmtpServer.h"

#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/settings/MailSink.h"
#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/User.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <mutex>

using namespace sarvik;
using backend::AuthenticationCoreService;
using backend::PasswordHasher;
using common::APIException;
using common::CallerContext;

namespace {

// Times are in milliseconds, the unit the tests hand to fixture->advance: 12 * Hour is 43,200,000,
// and 12 * Hour + 1 is one millisecond past twelve hours.
const qint64 Minute = 60 * 1000;
const qint64 Hour = 60 * Minute;
// Must match the logged wording, since the first log-in test searches the captured log for this
// text and the next one. In a refused row the one its data names has to be there and the other has
// to be missing.
const QString PasswordRuleLogged = QStringLiteral("the first operator's password must be 5-50 characters long");
const QString NameRuleLogged =
    QStringLiteral("the first operator's name must be 3-20 English letters and digits, starting with a letter");

// The static cast is unchecked; it holds because the query asks for the Administrator type.
// Callers get the entity as the store sees it now, so a test that wants to see a later change has
// to call this again.
std::shared_ptr<db::Administrator> operatorNamed(backend::StoreEntityService& store, const QString& name)
{
    return std::static_pointer_cast<db::Administrator>(store.getOne(
        db::EntityType::Administrator, common::Predicate(common::Predicate::Equal, db::Administrator::Username, name),
        common::EntityQueryMethod::Current));
}

// Reads the column with plain SQL instead of through the entity, so the tests judge what really
// lies in the table. No row with that name gives an empty string.
QString storedHash(backend::StoreEntityService& store, const QString& name)
{
    QSqlQuery query =
        backend::SqlRunner::run(store.connections().database(),
                                QStringLiteral("SELECT password_hash FROM e_administrator WHERE username = ?"), {name});
    // A query stands before its first row until next() is called, so value() may be read only once
    // that has succeeded.
    return query.next() ? query.value(0).toString() : QString();
}

} // namespace

// Each test row runs between init and cleanup with its own log capture, fixture and list of
// secrets. A test starts the fixture first, because service() and the store exist only in a
// running runtime, and moves time with fixture->advance instead of waiting. Whatever password or
// token a test uses goes into secrets, by hand or through logIn, and cleanup fails the row if one
// of them turns up in the log. A new test that forgets to add its secrets still passes, but checks
// less.
class tst_BackendAuthentication : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every data row, not once per test function, so
    // rows share neither database nor failure counts through the fixture.
    void init();
    void cleanup();
    void firstLogInCreatesTheFirstOperator_data();
    void firstLogInCreatesTheFirstOperator();
    void concurrentFirstLogInsCreateOneOperator();
    void refusalsRevealNothing_data();
    void refusalsRevealNothing();
    void repeatedFailuresLockTheNameOut_data();
    void repeatedFailuresLockTheNameOut();
    void unknownNameCostsTheSameHashing_data();
    void unknownNameCostsTheSameHashing();
    void olderHashesAreUpgradedAtLogIn_data();
    void olderHashesAreUpgradedAtLogIn();
    void onlyTheSessionTokenIdentifiesTheCaller_data();
    void onlyTheSessionTokenIdentifiesTheCaller();
    void sessionsEndAfterTwelveIdleHours();
    void passwordReset();
    void passwordResetNeedsAnSmtpConnection();
    void resetMailGoesOnlyThroughSettingsOfAnOperatorWhoMayChangeThem_data();
    void resetMailGoesOnlyThroughSettingsOfAnOperatorWhoMayChangeThem();
    void aResetTokenWorksOnceUnderConcurrentUse();
    void changePassword_data();
    void changePassword();
    void operatorData();
    void privilegeChangesReachListeners();

private:
    // Expects the call to fail with the code; returns the failure's info.
    QString failureOf(const std::function<void()>& call, const APIException::Code& code);
    // Logs in and remembers password and token as secrets. A refusal leaves as an APIException, so
    // tests that expect one call fixture->logIn instead and add the password themselves.
    common::LoginResponse logIn(const QString& name, const QString& password);
    // The logged-in operator stores mail settings naming the server and gets an address.
    void useMailServer(const LoopbackSmtpServer& server);
    // As the caller's facade stores them.
    void storeMailSettings(const LoopbackSmtpServer& server, const CallerContext& caller);
    // Asks for a reset of the logged-in operator and reads the token from the mail.
    QString requestResetToken(const LoopbackSmtpServer& server);
    // Looked up on each call and dereferenced at once, so it may be used only after
    // BACKEND_FIXTURE_START.
    AuthenticationCoreService& service() const { return *fixture->runtime().authentication(); }

    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<LogCapture> log;
    // Words that must not appear in the log of the running row; init starts the list anew.
    QStringList secrets;
};

// The capture is created before the fixture, so that messages logged while the fixture is built
// are checked too.
void tst_BackendAuthentication::init()
{
    log = std::make_unique<LogCapture>();
    fixture = std::make_unique<BackendFixture>();
    // Assigning a new list drops the secrets of the previous row. The standard operator's password
    // is in it from the start, so tests need not add that one.
    secrets = QStringList{BackendFixture::OperatorPassword};
}

// Runs after failed rows as well, so it can't count on the test having got as far as starting the
// runtime.
void tst_BackendAuthentication::cleanup()
{
    // The operator's session token can only be asked for while the runtime exists, hence before
    // the reset below.
    if (fixture && fixture->runtimePtr())
        secrets << fixture->operatorContext().token;
    // Shutting the fixture down comes before the search, so that messages logged on the way down
    // are searched as well.
    fixture.reset();
    // Some rows use an empty password, and a fixture started without an operator may have no
    // token; an empty word is no secret to look for.
    secrets.removeAll(QString());
    // qAsConst keeps the range loop from detaching, that is copying, the shared list.
    for (const QString& secret : qAsConst(secrets)) {
        const QStringList leaks = log->containingWord(secret);
        // Stops at the first secret found and prints the log lines holding it.
        QVERIFY2(leaks.isEmpty(), qPrintable(QStringLiteral("A secret was logged: ") + leaks.join(QLatin1Char('\n'))));
    }
    log.reset();
}

// Takes the place of QFAIL and QVERIFY in helpers that return a value, since those macros contain
// a plain return. qFail marks the row as failed but does not leave the test, which goes on with
// the returned text. Exceptions other than APIException pass through to the caller.
QString tst_BackendAuthentication::failureOf(const std::function<void()>& call, const APIException::Code& code)
{
    try {
        call();
    } catch (const APIException& e) {
        // Compares the whole code, where several tests below compare just its number, the first
        // part. The info is returned even after a mismatch.
        if (e.getCode() != code)
            QTest::qFail(qPrintable(QStringLiteral("Unexpected failure: ") + QString::fromUtf8(e.what())), __FILE__,
                         __LINE__);
        return e.getInfo();
    }
    QTest::qFail("The call did not fail.", __FILE__, __LINE__);
    // Reached only when the call went through, after the failure has been recorded.
    return {};
}

common::LoginResponse tst_BackendAuthentication::logIn(const QString& name, const QString& password)
{
    // Added before the call, so that cleanup looks for the password even when the log-in throws.
    secrets << password;
    const auto response = fixture->logIn(name, password);
    secrets << response.token_;
    return response;
}

// In the refusal column 0 stands for no refusal; the other values are the numeric parts of the
// service's codes, as an int column needs no metatype declaration. Each row ends with the same
// successful first log-in, so the refused rows also prove that a refusal spoils nothing.
void tst_BackendAuthentication::firstLogInCreatesTheFirstOperator_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("firstPassword");
    // The refusal's code, and the rule the log names for it (none when empty).
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("logged");
    const int badCredentials = AuthenticationCoreService::BadCredentials.first;
    const int passwordRule = AuthenticationCoreService::FirstPasswordRule.first;
    const int nameRule = AuthenticationCoreService::FirstNameRule.first;
    const QString password = QStringLiteral("Long-enough-1");
    QTest::newRow("a usable first log-in") << QString() << QString() << 0 << QString();
    // The only refused row answered with bad credentials. Its last column is empty, so neither
    // rule may show up in the log.
    QTest::newRow("an empty name creates nobody") << QString() << password << badCredentials << QString();
    // Refused six times, once more than five failures lock a name out: each
    // refusal says why, the last too.
    QTest::newRow("a too short password creates nobody, says why and locks nobody out")
        << QStringLiteral("chief") << QStringLiteral("abcd") << passwordRule << PasswordRuleLogged;
    // 51 characters is one above the upper bound of 50, as the four of "abcd" are one below the
    // lower bound of 5.
    QTest::newRow("a too long password alike")
        << QStringLiteral("chief") << QString(51, QLatin1Char('x')) << passwordRule << PasswordRuleLogged;
    // Names the operator editor refuses: it could never save such an operator.
    QTest::newRow("a too short name alike") << QStringLiteral("ab") << password << nameRule << NameRuleLogged;
    // Eight characters and a leading letter satisfy the rest of the name rule, so the dot alone
    // causes the refusal.
    QTest::newRow("a name with a dot alike") << QStringLiteral("k.keeper") << password << nameRule << NameRuleLogged;
    // Six characters, all letters and digits: only the leading digit is wrong.
    QTest::newRow("a name starting with a digit alike")
        << QStringLiteral("1admin") << password << nameRule << NameRuleLogged;
    // Eleven characters are within 3-20, which leaves the space as the reason.
    QTest::newRow("a name with a space alike")
        << QStringLiteral("kate keeper") << password << nameRule << NameRuleLogged;
}

// Tries the refused log-in of the row, if there is one, then creates the first operator and checks
// that the database treats later names as ordinary unknown ones.
void tst_BackendAuthentication::firstLogInCreatesTheFirstOperator()
{
    QFETCH(QString, firstName);
    QFETCH(QString, firstPassword);
    QFETCH(int, refusal);
    QFETCH(QString, logged);
    // The false starts the fixture without its usual operator, so the store still waits for the
    // first log-in.
    BACKEND_FIXTURE_START(*fixture, false);
    auto& store = *fixture->runtime().store();
    if (refusal != 0) {
        secrets << firstPassword;
        // Rows that break a rule are tried six times to show that the sixth answer is the same as
        // the first; the bad-credentials row is tried once.
        const bool saysWhy = refusal != AuthenticationCoreService::BadCredentials.first;
        for (int attempt = 0; attempt < (saysWhy ? 6 : 1); ++attempt) {
            try {
                fixture->logIn(firstName, firstPassword);
                QFAIL("The first log-in was accepted.");
            } catch (const APIException& e) {
                // QFAIL above returns from the test without throwing, so only the service's own
                // refusal arrives here.
                QCOMPARE(e.getCode().first, refusal);
                // The client learns the reason from the code alone; the wording of the rule goes
                // to the log.
                QVERIFY(e.getInfo().isEmpty());
            }
        }
        // None of the refused attempts may use up the one chance to create the first operator.
        QVERIFY(store.isBootstrapPending());
        // With the password rule expected, its search must not be empty (false equals false) and
        // the name rule's must be (true equals true). With nothing expected both searches must be
        // empty.
        for (const QString& rule : {PasswordRuleLogged, NameRuleLogged})
            QCOMPARE(log->containing(rule).isEmpty(), rule != logged);
    }

    // In the two password rows this is the very name that was just refused six times, so success
    // here proves it was not locked.
    const auto response = logIn(QStringLiteral("chief"), QStringLiteral("First-Secret-1"));
    QCOMPARE(response.loginName_, QStringLiteral("chief"));
    // The token is 32 lower-case hexadecimal digits, the same form requestResetToken looks for in
    // a mail.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(response.token_).hasMatch());
    QCOMPARE(response.groupName_, QStringLiteral("[Administrators]"));
    QCOMPARE(response.serverVersion_, common::AppConfig::VersionNumber);
    QCOMPARE(response.languageKey_, QStringLiteral("en"));
    QVERIFY(response.requiredPlugins_.isEmpty());
    QVERIFY(!store.isBootstrapPending());
    const auto privileges = BackendFixture::result(service().getPrivileges(BackendFixture::contextOf(response)));
    QVERIFY(privileges.hasAllPrivileges_);
    // The database has to hold a value in the hasher's own format, not the password as it was
    // typed.
    QVERIFY(PasswordHasher::isHash(storedHash(store, QStringLiteral("chief"))));

    // The database is no longer fresh: another name is just unknown.
    secrets << QStringLiteral("Second-Secret-2");
    // Uses the fixture directly because the refusal is expected; that is why the password was
    // added to the secrets by hand.
    failureOf([&] { fixture->logIn(QStringLiteral("deputy"), QStringLiteral("Second-Secret-2")); },
              AuthenticationCoreService::BadCredentials);
    // Counts with the All query method instead of Current and expects just "chief", so the refused
    // deputy left no operator behind.
    QCOMPARE(
        store.getCount(db::EntityType::Administrator, common::ConstantPredicate::All, common::EntityQueryMethod::All),
        1);
    // The first log-in created the operator; this one has to pass against the stored hash.
    logIn(QStringLiteral("chief"), QStringLiteral("First-Secret-1"));
}

// Four clients with different names race for the empty database. Exactly one may become the first
// operator, and the losers must leave no record.
void tst_BackendAuthentication::concurrentFirstLogInsCreateOneOperator()
{
    BACKEND_FIXTURE_START(*fixture, false);
    const QString password = QStringLiteral("Racing-Secret-1");
    secrets << password;
    // All tasks are created before the first one is started, which keeps the starts close together
    // and the race tight.
    QList<std::shared_ptr<qorb::common::AsyncFunction<common::LoginResponse>>> logIns;
    for (int client = 0; client < 4; ++client)
        logIns << service().login(QStringLiteral("first%1").arg(client), password, std::nullopt, std::nullopt);
    for (const auto& task : logIns)
        task->runUnmanaged();
    int accepted = 0;
    for (const auto& task : logIns) {
        // Polls while events are processed, for at most ten seconds per task.
        QTRY_VERIFY_WITH_TIMEOUT(task->isEnded(), 10000);
        // isEnded is true for a refused log-in as well; only isFinished means success, and only
        // then is there a result to read.
        if (task->isFinished()) {
            ++accepted;
            secrets << task->result.token_;
        }
    }
    QCOMPARE(accepted, 1);
    QCOMPARE(fixture->runtime().store()->getCount(db::EntityType::Administrator, common::ConstantPredicate::All,
                                                  common::EntityQueryMethod::All),
             1);
}

// Every row must get the same answer, so the rows differ in the real reason: password, name,
// inactive account or letter case. Rows with a wrong name use the right password of the operator
// where they can, so that the name alone decides.
void tst_BackendAuthentication::refusalsRevealNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << BackendFixture::OperatorName << QStringLiteral("Wrong-Secret-9");
    QTest::newRow("unknown name") << QStringLiteral("nobody") << BackendFixture::OperatorPassword;
    QTest::newRow("inactive operator") << QStringLiteral("retired") << QStringLiteral("Retired-Secret-3");
    QTest::newRow("empty password") << BackendFixture::OperatorName << QString();
    // Only a fresh database names the first operator's password rule.
    QTest::newRow("unknown name, too short a password") << QStringLiteral("nobody") << QStringLiteral("abcd");
    QTest::newRow("unknown name the first log-in refuses")
        << QStringLiteral("k.keeper") << BackendFixture::OperatorPassword;
    // Operator names are case-sensitive, so even the right password does not help here.
    QTest::newRow("name in other case") << BackendFixture::OperatorName.toUpper() << BackendFixture::OperatorPassword;
}

// Expects the same code and an empty info for each row, so the answer does not tell a caller
// whether the name exists or what was wrong with it.
void tst_BackendAuthentication::refusalsRevealNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    BACKEND_FIXTURE_START(*fixture);
    // The last argument makes the operator inactive. It is created for all rows, though only one
    // logs in with it.
    fixture->addOperator(QStringLiteral("retired"), QStringLiteral("Retired-Secret-3"), {}, false);
    secrets << password << QStringLiteral("Retired-Secret-3");
    try {
        fixture->logIn(name, password);
        QFAIL("The log-in was accepted.");
    } catch (const APIException& e) {
        // Compares the complete code, so a differing second part would be noticed too.
        QCOMPARE(e.getCode(), AuthenticationCoreService::BadCredentials);
        QVERIFY(e.getInfo().isEmpty());
    }
}

// The span from first to fifth failure is three gaps plus the last pause, and the row locks when
// that stays within 15 minutes. The plain rows come to 3 * 1 + 0 = 3 minutes.
void tst_BackendAuthentication::repeatedFailuresLockTheNameOut_data()
{
    QTest::addColumn<bool>("known");
    QTest::addColumn<qint64>("gap");
    QTest::addColumn<qint64>("pauseBeforeLast");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("liftBan");
    // The cast is needed because a row's values must have exactly the type of their column; a bare
    // 0 would be an int.
    QTest::newRow("an operator's name") << true << Minute << qint64(0) << true << false;
    QTest::newRow("a name nobody has, alike") << false << Minute << qint64(0) << true << false;
    // 3 * 1 + 16 = 19 minutes from first to fifth failure, although the first four lie close
    // together.
    QTest::newRow("failures spread over more than 15 minutes") << true << Minute << 16 * Minute << false << false;
    // The window starts at the first of the five failures, not at the latest.
    QTest::newRow("even gaps, 16 minutes from first to last") << true << 4 * Minute << 4 * Minute << false << false;
    // The same 3 * 4 + 4 = 16 minutes for a name without an operator, whose failures must be
    // forgotten by the same rule.
    QTest::newRow("a name nobody has, 16 minutes from first to last")
        << false << 4 * Minute << 4 * Minute << false << false;
    // Four gaps of three and a half minutes make 14 minutes, just inside the window.
    QTest::newRow("even gaps, 14 minutes from first to last")
        << true << 3 * Minute + 30000 << 3 * Minute + 30000 << true << false;
    QTest::newRow("a lifted ban lets the operator in at once") << true << Minute << qint64(0) << true << true;
}

// Fails four times, waits, fails a fifth time and then follows the lock to its end. A known and an
// unknown name must be answered alike all the way, or the lock itself would tell which names
// exist.
void tst_BackendAuthentication::repeatedFailuresLockTheNameOut()
{
    QFETCH(bool, known);
    QFETCH(qint64, gap);
    QFETCH(qint64, pauseBeforeLast);
    QFETCH(bool, locked);
    QFETCH(bool, liftBan);
    BACKEND_FIXTURE_START(*fixture);
    const QString name = known ? BackendFixture::OperatorName : QStringLiteral("ghost");
    const QString wrong = QStringLiteral("Wrong-Secret-9");
    secrets << wrong;
    // The first four failures are plain refusals in every row, the locked ones included.
    for (int attempt = 1; attempt < 5; ++attempt) {
        failureOf([&] { fixture->logIn(name, wrong); }, AuthenticationCoreService::BadCredentials);
        // Attempts 1 to 3 are followed by the gap, attempt 4 by the pause before the last one.
        fixture->advance(attempt < 4 ? gap : pauseBeforeLast);
    }
    // The failure that fills the count is itself answered as locked out, not only the attempt
    // after it.
    failureOf([&] { fixture->logIn(name, wrong); },
              locked ? AuthenticationCoreService::LockedOut : AuthenticationCoreService::BadCredentials);
    if (!locked) {
        // Without a lock the right password works at once. The unknown name has no password that
        // could be right, so its row ends here.
        if (known)
            logIn(name, BackendFixture::OperatorPassword);
        return;
    }
    // Locked: even the right password is refused, until the lock ends.
    fixture->advance(14 * Minute);
    // The right password 14 minutes into the lock. This try must not prolong the lock either: the
    // successful log-in further down comes only 61 seconds later.
    failureOf([&] { fixture->logIn(name, BackendFixture::OperatorPassword); }, AuthenticationCoreService::LockedOut);
    auto& store = *fixture->runtime().store();
    // Only a known name has a record on which the end of the lock can be stored. It is compared
    // with the fixture's clock, which the test has moved, not with real time.
    if (known)
        QVERIFY(operatorNamed(store, name)->getLockoutEnds() > fixture->now());
    if (liftBan) {
        // As the operators page lifts it: the stored end is what counts.
        auto admin = operatorNamed(store, name);
        // A null date stands for no lock. The service has to honour this change of the stored
        // entity without any time passing.
        admin->setLockoutEnds(QDateTime());
        store.update(db::EntityType::Administrator, admin);
        logIn(name, BackendFixture::OperatorPassword);
        return;
    }
    // 14 minutes have passed already, so this makes 15 minutes and one second since the lock
    // began.
    fixture->advance(Minute + 1000);
    if (!known) {
        // Once the lock is over the unknown name gets the ordinary refusal again, as a known one
        // with a wrong password would.
        failureOf([&] { fixture->logIn(name, wrong); }, AuthenticationCoreService::BadCredentials);
        return;
    }
    logIn(name, BackendFixture::OperatorPassword);
    // The successful log-in also clears the stored end, instead of leaving a past date behind.
    QVERIFY(operatorNamed(store, name)->getLockoutEnds().isNull());
}

// The flag chooses between the two ways to log in: an operator by name, or a user by e-mail
// address.
void tst_BackendAuthentication::unknownNameCostsTheSameHashing_data()
{
    QTest::addColumn<bool>("user");
    QTest::newRow("an operator's name") << false;
    QTest::newRow("a user's address") << true;
}

// A refusal of a name nobody has runs as many key-derivation iterations as one of a known name's wrong password, so
// that its time tells no name apart: counted where the hashing is done, not timed.
void tst_BackendAuthentication::unknownNameCostsTheSameHashing()
{
    QFETCH(bool, user);
    BACKEND_FIXTURE_START(*fixture);
    const QString password = QStringLiteral("Counted-Secret-1");
    const QString wrong = QStringLiteral("Wrong-Secret-9");
    secrets << password << wrong;
    const QString known = user ? QStringLiteral("vera@example.org") : QStringLiteral("counted");
    if (user) {
        auto& store = *fixture->runtime().store();
        // There is no fixture helper in use for users, so the account is built through the store:
        // create gives an empty entity, and nothing is stored before persist.
        auto account = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
        account->setEmail(known);
        account->setIsActive(true);
        // Hashed with the current settings, so that the comparison is not disturbed by a hash of
        // another cost.
        account->setPasswordHash(PasswordHasher::hash(password));
        store.persist(db::EntityType::User, account);
    } else {
        fixture->addOperator(known, password);
    }
    // Returns the work of one refused log-in as the difference of a running counter, so no other
    // hashing may happen between the two readings. failureOf also makes sure that both kinds of
    // name are refused with the same code.
    const auto iterationsOfRefusal = [&](const QString& name) {
        const quint64 before = PasswordHasher::derivedIterations();
        failureOf(
            [&] {
                if (user)
                    BackendFixture::result(service().userLogin(name, wrong, std::nullopt));
                else
                    fixture->logIn(name, wrong);
            },
            AuthenticationCoreService::BadCredentials);
        return PasswordHasher::derivedIterations() - before;
    };
    // Fewer tries than a lock-out needs; every unknown name is new.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The known name fails three times in all, two short of the five that lock it; a locked
        // name might be answered without this hashing.
        const quint64 wrongPassword = iterationsOfRefusal(known);
        // Without this, a counter that never moved would pass the comparison below as 0 >= 0.
        QVERIFY(wrongPassword > 0);
        // A new name for each try keeps earlier failures of the same name out of the measurement.
        const QString stranger = QStringLiteral("stranger%1").arg(attempt);
        const quint64 unknownName = iterationsOfRefusal(user ? stranger + QStringLiteral("@example.org") : stranger);
        QVERIFY2(
            unknownName >= wrongPassword,
            qPrintable(
                QStringLiteral("unknown name %1 iterations, wrong password %2").arg(unknownName).arg(wrongPassword)));
    }
}

// Both rows hold a hash of the same password that the hasher would no longer produce. The log-in
// has to accept it and replace it.
void tst_BackendAuthentication::olderHashesAreUpgradedAtLogIn_data()
{
    QTest::addColumn<QString>("hash");
    const QString password = QStringLiteral("Legacy-Secret-4");
    QTest::newRow("bare MD5 of an older database") << PasswordHasher::preHash(password);
    // The hasher reads this static setting when hash() is called, so it must be set before the row
    // is built and taken back right after it, or later hashes in this process would be made with
    // 500 iterations too.
    PasswordHasher::setIterationsForTesting(500);
    QTest::newRow("fewer iterations than now") << PasswordHasher::hash(password);
    PasswordHasher::setIterationsForTesting(0);
}

void tst_BackendAuthentication::olderHashesAreUpgradedAtLogIn()
{
    QFETCH(QString, hash);
    BACKEND_FIXTURE_START(*fixture);
    auto& store = *fixture->runtime().store();
    const QString password = QStringLiteral("Legacy-Secret-4");
    // Creates a normal operator first; the update below then swaps in the old hash behind the
    // store's back.
    fixture->addOperator(QStringLiteral("veteran"), password);
    // Written past the store, which would convert it.
    backend::SqlRunner::run(store.connections().database(),
                            QStringLiteral("UPDATE e_administrator SET password_hash = ? WHERE username = ?"),
                            {hash, QStringLiteral("veteran")});
    // A stored hash counts as a secret as well and must not show up in the log when it is
    // converted.
    secrets << hash;

    // Only a log-in has the plain password at hand, so this is the moment when a stronger hash can
    // be made from it.
    logIn(QStringLiteral("veteran"), password);
    const QString upgraded = storedHash(store, QStringLiteral("veteran"));
    QVERIFY(upgraded != hash);
    // Being different is not enough: the new value must meet the current standard and still match
    // the password. The second log-in then proves that the service accepts it.
    QVERIFY(!PasswordHasher::needsUpgrade(upgraded));
    QVERIFY(PasswordHasher::verify(password, upgraded));
    logIn(QStringLiteral("veteran"), password);
}

// The word "own" is no token but a marker, which the test replaces by the token of a real session.
void tst_BackendAuthentication::onlyTheSessionTokenIdentifiesTheCaller_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("claimedName");
    QTest::newRow("a name without a token") << QString() << BackendFixture::OperatorName;
    // Has the form of a real token, 32 hexadecimal digits, but no log-in ever issued it.
    QTest::newRow("a made-up token") << QStringLiteral("00112233445566778899aabbccddeeff")
                                     << BackendFixture::OperatorName;
    QTest::newRow("another operator's name with one's own token") << "own" << QStringLiteral("boss");
}

// The context comes from the client, so its name, flag and expiry are mere claims. The test fills
// them as favourably as it can and expects that they change nothing.
void tst_BackendAuthentication::onlyTheSessionTokenIdentifiesTheCaller()
{
    QFETCH(QString, token);
    QFETCH(QString, claimedName);
    BACKEND_FIXTURE_START(*fixture);
    fixture->addOperator(QStringLiteral("boss"), QStringLiteral("Boss-Secret-5"), {}, true,
                         QStringLiteral("boss@example.org"));
    fixture->addOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-6"), {}, true,
                         QStringLiteral("clerk@example.org"));
    secrets << QStringLiteral("Boss-Secret-5") << QStringLiteral("Clerk-Secret-6");
    CallerContext context;
    context.userName = claimedName;
    context.authenticated = 1;
    // A date well ahead, so that a refusal can't be put down to an expired context.
    context.validUntil = QDateTime::currentDateTimeUtc().addDays(1);
    const bool own = token == QLatin1String("own");
    context.token = own ? logIn(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-6")).token_ : token;
    // The clerk's token together with the boss's name must yield the clerk's address. The two
    // operators have different addresses so that the answer shows whose data was read.
    if (own) {
        // The session's operator is served, whatever name the context claims.
        QCOMPARE(BackendFixture::result(service().getAdminData(context)).emailAddress_,
                 QStringLiteral("clerk@example.org"));
        return;
    }
    QVERIFY_EXCEPTION_THROWN(BackendFixture::result(service().getAdminData(context)), common::AccessDeniedException);
    // Writing is tried as well as reading, because each call has to check the session for itself.
    QVERIFY_EXCEPTION_THROWN(
        BackendFixture::run(service().setAdminData(context, QStringLiteral("Intruder"), std::nullopt, std::nullopt)),
        common::AccessDeniedException);
    // The exception alone would not prove that nothing was written, so the name is read back from
    // the store.
    QVERIFY(operatorNamed(*fixture->runtime().store(), claimedName)->getFullName().isEmpty());
}

// The limit counts from the last use, not from the log-in: by the second check 22 hours have
// passed and the session still lives.
void tst_BackendAuthentication::sessionsEndAfterTwelveIdleHours()
{
    BACKEND_FIXTURE_START(*fixture);
    const CallerContext context = fixture->operatorContext();
    fixture->advance(11 * Hour);
    QVERIFY(service().resolve(context)); // use moves the limit on
    fixture->advance(11 * Hour);
    QVERIFY(service().resolve(context));
    // One millisecond beyond twelve hours since the resolve above, which itself counted as a use.
    fixture->advance(12 * Hour + 1);
    QVERIFY(!service().resolve(context));

    const CallerContext next =
        BackendFixture::contextOf(logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword));
    QVERIFY(service().resolve(next));
    // Logging out ends the session at once, with no time passing.
    BackendFixture::run(service().logout(next));
    QVERIFY(!service().resolve(next));
    QVERIFY_EXCEPTION_THROWN(BackendFixture::result(service().getPrivileges(next)), common::AccessDeniedException);
}

// Settings are stored under the caller's session, because the service later sends reset mails only
// if that author may change them.
void tst_BackendAuthentication::storeMailSettings(const LoopbackSmtpServer& server, const CallerContext& caller)
{
    secrets << LoopbackSmtpServer::Password;
    // setSMTPConnection takes no caller argument, so the identity is supplied by the surrounding
    // call.
    BackendFixture::callAs(caller, [&] {
        BackendFixture::run(fixture->runtime().get<common::IEmailService>()->setSMTPConnection(server.connection()));
    });
}

void tst_BackendAuthentication::useMailServer(const LoopbackSmtpServer& server)
{
    storeMailSettings(server, fixture->operatorContext());
    BackendFixture::run(service().setAdminData(fixture->operatorContext(), std::nullopt, std::nullopt,
                                               QStringLiteral("ada@example.org")));
}

// Needs the mail settings and the address in place. Gives an empty string when the mail holds no
// token in the expected form, which callers have to check.
QString tst_BackendAuthentication::requestResetToken(const LoopbackSmtpServer& server)
{
    // The address is stored in lower case and asked for with ADA, so each request also proves that
    // case does not matter here.
    BackendFixture::run(service().resetPassword(BackendFixture::OperatorName, QStringLiteral("ADA@example.org")));
    // run() returns once the request is done, and the newest mail is the one it caused.
    const QString text = server.messages().last().text();
    const auto match = QRegularExpression(QStringLiteral("Token: ([0-9a-f]{32})")).match(text);
    secrets << match.captured(1);
    return match.captured(1);
}

// Follows one token from the request to its use and then tries what must fail: a wrong address, a
// wrong token, a second use, a replaced token and an expired one.
void tst_BackendAuthentication::passwordReset()
{
    BACKEND_FIXTURE_START(*fixture);
    LoopbackSmtpServer server;
    useMailServer(server);
    const QString name = BackendFixture::OperatorName;
    const QString newPassword = QStringLiteral("Reset-Secret-2");
    secrets << newPassword << QStringLiteral("Other-Secret-3");
    const auto change = [&](const QString& token, const QString& user, const QString& password, const QString& again) {
        BackendFixture::run(service().changeLostPassword(token, user, password, again));
    };

    // An existing name with a foreign address is refused, and no mail may go to either address.
    failureOf([&] { BackendFixture::run(service().resetPassword(name, QStringLiteral("eve@example.org"))); },
              APIException::InvalidData);
    QVERIFY(server.messages().isEmpty());
    const QString token = requestResetToken(server);
    QVERIFY(!token.isEmpty());
    QCOMPARE(server.messages().last().recipients, QStringList{QStringLiteral("ada@example.org")});
    // The token reaches the operator's mailbox only: no copy is kept here.
    QVERIFY(QDir(fixture->outbox()).isEmpty());
    // Besides the outbox directory, the sink that records sent mail must not hold the token
    // either.
    QVERIFY(fixture->runtime().mailSink()->sent().isEmpty());

    // The next three refusals each have one thing wrong: the token, the user name, the repeated
    // password. None of them may use up the token, since the valid change after them relies on it.
    failureOf([&] { change(QStringLiteral("0123456789abcdef0123456789abcdef"), name, newPassword, newPassword); },
              AuthenticationCoreService::ResetTokenNotFound);
    failureOf([&] { change(token, QStringLiteral("someone"), newPassword, newPassword); }, APIException::InvalidData);
    failureOf([&] { change(token, name, newPassword, QStringLiteral("Other-Secret-3")); },
              AuthenticationCoreService::PasswordsDiffer);
    change(token, name, newPassword, newPassword);
    logIn(name, newPassword);
    // The old password has to stop working, not merely be joined by the new one.
    failureOf([&] { fixture->logIn(name, BackendFixture::OperatorPassword); },
              AuthenticationCoreService::BadCredentials);
    // Used once only.
    failureOf([&] { change(token, name, QStringLiteral("Other-Secret-3"), QStringLiteral("Other-Secret-3")); },
              AuthenticationCoreService::ResetTokenNotFound);

    // Valid for 30 minutes; a newer request replaces an older token.
    const QString stale = requestResetToken(server);
    // The second request makes the first token unknown, although no time has passed.
    const QString late = requestResetToken(server);
    failureOf([&] { change(stale, name, QStringLiteral("Other-Secret-3"), QStringLiteral("Other-Secret-3")); },
              AuthenticationCoreService::ResetTokenNotFound);
    // Exactly 30 minutes is already too late.
    fixture->advance(30 * Minute);
    // An expired token gets a code of its own, while a replaced or used one counts as not found.
    failureOf([&] { change(late, name, QStringLiteral("Other-Secret-3"), QStringLiteral("Other-Secret-3")); },
              APIException::UuidExpired);
    // The password from the successful reset is still in force, so none of the refused changes
    // went through.
    logIn(name, newPassword);
}

// Without a way to mail the token, nobody may start a reset.
void tst_BackendAuthentication::passwordResetNeedsAnSmtpConnection()
{
    BACKEND_FIXTURE_START(*fixture);
    // With the operator's address in place, the missing connection is the only thing that can stop
    // the reset.
    BackendFixture::run(service().setAdminData(fixture->operatorContext(), std::nullopt, std::nullopt,
                                               QStringLiteral("ada@example.org")));
    const auto reset = [&] {
        BackendFixture::run(service().resetPassword(BackendFixture::OperatorName, QStringLiteral("ada@example.org")));
    };
    // The code differs from the one for a wrong name or address, and the text has to mention SMTP,
    // so that the reader knows what to set up.
    const QString info = failureOf(reset, APIException::InvalidOperation);
    QVERIFY2(info.contains(QLatin1String("SMTP")), qPrintable(info));
    QVERIFY(QDir(fixture->outbox()).isEmpty());
    QVERIFY(fixture->runtime().mailSink()->sent().isEmpty());
}

void tst_BackendAuthentication::resetMailGoesOnlyThroughSettingsOfAnOperatorWhoMayChangeThem_data()
{
    // storer: who stores the mail settings: "admin" (every privilege), "keeper" (an operator with the settings
    // page at keeperLevel), "ended" (the keeper's ended session), "claimer" (the keeper's session naming the
    // administrator), "nobody" (no session, as settings stored before their author was recorded).
    QTest::addColumn<QString>("storer");
    // 2 gives full access to the settings page, 1 restricted access, and 0 no privilege at all.
    QTest::addColumn<int>("keeperLevel");
    // What happens to the keeper between storing the settings and asking for the reset; an empty
    // text means nothing.
    QTest::addColumn<QString>("afterwards");
    QTest::addColumn<bool>("sent");
    QTest::newRow("the administrator") << "admin" << 0 << "" << true;
    QTest::newRow("full access to the settings") << "keeper" << 2 << "" << true;
    QTest::newRow("restricted access to the settings") << "keeper" << 1 << "" << false;
    QTest::newRow("no author") << "nobody" << 0 << "" << false;
    // Level 2 would be enough, so the ended session alone is the reason for the refusal.
    QTest::newRow("a session that has ended") << "ended" << 2 << "" << false;
    QTest::newRow("the administrator's name, the keeper's session") << "claimer" << 0 << "" << false;
    // In this row and the next two the keeper had full access when storing. The mail is still
    // refused, because the rights at the time of sending decide.
    QTest::newRow("access lowered since") << "keeper" << 2 << "lower" << false;
    QTest::newRow("deactivated since") << "keeper" << 2 << "deactivate" << false;
    QTest::newRow("removed since") << "keeper" << 2 << "remove" << false;
}

// Otherwise whoever can change the mail settings receives the administrator's
// reset token. A refusal answers as for a name nobody has.
void tst_BackendAuthentication::resetMailGoesOnlyThroughSettingsOfAnOperatorWhoMayChangeThem()
{
    QFETCH(QString, storer);
    QFETCH(int, keeperLevel);
    QFETCH(QString, afterwards);
    QFETCH(bool, sent);
    BACKEND_FIXTURE_START(*fixture);
    auto& store = *fixture->runtime().store();
    const QString keeperPassword = QStringLiteral("Keeper-Secret-4");
    const QMap<QString, int> levels{{QStringLiteral("ISettingsPage"), keeperLevel}};
    // Level 0 becomes an empty map, so the operator gets no privilege record instead of one with
    // level 0.
    fixture->addOperator(QStringLiteral("keeper"), keeperPassword, keeperLevel ? levels : QMap<QString, int>());
    CallerContext caller = fixture->operatorContext();
    // Every row but the administrator's logs the keeper in; the "nobody" row then leaves this
    // caller unused.
    if (storer != QLatin1String("admin"))
        caller = BackendFixture::contextOf(logIn(QStringLiteral("keeper"), keeperPassword));
    if (storer == QLatin1String("ended"))
        BackendFixture::run(service().logout(caller));
    // Only the name is replaced; the token is still the keeper's, and the token decides who the
    // author is.
    if (storer == QLatin1String("claimer"))
        caller.userName = BackendFixture::OperatorName;
    LoopbackSmtpServer server;
    // Calls the service without callAs, so no author can be recorded with the settings.
    if (storer == QLatin1String("nobody")) {
        secrets << LoopbackSmtpServer::Password;
        BackendFixture::run(fixture->runtime().get<common::IEmailService>()->setSMTPConnection(server.connection()));
    } else {
        // Storing succeeds in every row, even for the ended session. What is judged is whether a
        // reset mail may later use these settings.
        storeMailSettings(server, caller);
    }
    // Gives the administrator, whose reset is asked for below, an address that matches the
    // request, so a refusal can only come from the mail settings.
    BackendFixture::run(service().setAdminData(fixture->operatorContext(), std::nullopt, std::nullopt,
                                               QStringLiteral("ada@example.org")));

    auto keeper = operatorNamed(store, QStringLiteral("keeper"));
    if (afterwards == QLatin1String("lower")) {
        auto privilege = std::static_pointer_cast<db::AdminPrivilege>(store.getOne(
            db::EntityType::AdminPrivilege,
            common::Predicate(common::Predicate::Equal, db::AdminPrivilege::Privilege, QStringLiteral("ISettingsPage")),
            common::EntityQueryMethod::Current));
        // Lowers the existing privilege record from full access instead of deleting it, so the
        // keeper can still open the page.
        privilege->setAccessLevel(db::AdminPrivilegeAccessLevel::ReadAccess);
        store.update(db::EntityType::AdminPrivilege, privilege);
    } else if (afterwards == QLatin1String("deactivate")) {
        keeper->setIsActive(false);
        store.update(db::EntityType::Administrator, keeper);
    } else if (afterwards == QLatin1String("remove")) {
        store.remove(db::EntityType::Administrator, keeper);
    }

    // Returns the info text of the refusal, with its code already checked, so that two refusals
    // can be compared word for word.
    const auto reset = [this](const QString& name) {
        return failureOf([&] { BackendFixture::run(service().resetPassword(name, QStringLiteral("ada@example.org"))); },
                         APIException::InvalidData);
    };
    // The answer for a name nobody has, taken in every row as the yardstick for the refusals
    // below.
    const QString unknownName = reset(QStringLiteral("stranger"));
    if (sent) {
        QVERIFY(!requestResetToken(server).isEmpty());
        QCOMPARE(server.messages().last().recipients, QStringList{QStringLiteral("ada@example.org")});
        return;
    }
    // The refusal must read the same as for an unknown name, or it would confirm that the
    // administrator's name and address are right.
    QCOMPARE(reset(BackendFixture::OperatorName), unknownName);
    // The server has not seen a single command, so the service did not even connect before it
    // refused.
    QVERIFY(server.commands().isEmpty());
    // The reason is in the log only. Exactly one entry is expected, so the request for the unknown
    // name must not have written one.
    QCOMPARE(log->containing(QStringLiteral("carrying a secret was not sent")).size(), 1);
    // The settings themselves still serve the settings' own mail.
    BackendFixture::run(fixture->runtime().get<common::IEmailService>()->testConnection());
}

// Two clients redeem one token at the same moment: exactly one sets the password.
void tst_BackendAuthentication::aResetTokenWorksOnceUnderConcurrentUse()
{
    BACKEND_FIXTURE_START(*fixture);
    LoopbackSmtpServer server;
    useMailServer(server);
    // A race may go well by chance, so it is run ten times, each round with a fresh token and a
    // new password.
    for (int round = 0; round < 10; ++round) {
        const QString token = requestResetToken(server);
        const QString password = QStringLiteral("Racing-Secret-%1").arg(round);
        secrets << password;
        // Both uses carry the same password, so the log-in below works whichever of them wins.
        // They are created first and started together.
        const QList<std::shared_ptr<qorb::common::AsyncTask>> uses{
            service().changeLostPassword(token, BackendFixture::OperatorName, password, password),
            service().changeLostPassword(token, BackendFixture::OperatorName, password, password)};
        for (const auto& task : uses)
            task->runUnmanaged();
        int succeeded = 0;
        for (const auto& task : uses) {
            QTRY_VERIFY_WITH_TIMEOUT(task->isEnded(), 10000);
            // The loser ends without finishing and adds 0, so the sum has to be exactly 1.
            succeeded += task->isFinished() ? 1 : 0;
        }
        QCOMPARE(succeeded, 1);
        logIn(BackendFixture::OperatorName, password);
    }
}

// In the failure column 0 means that the change succeeds; otherwise it is the number of the
// expected code.
void tst_BackendAuthentication::changePassword_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<int>("failure");
    QTest::newRow("changed") << BackendFixture::OperatorPassword << QStringLiteral("Changed-Secret-8") << 0;
    QTest::newRow("wrong old password") << QStringLiteral("Wrong-Secret-9") << QStringLiteral("Changed-Secret-8")
                                        << AuthenticationCoreService::BadCredentials.first;
    QTest::newRow("too short new password")
        << BackendFixture::OperatorPassword << QStringLiteral("1234") << APIException::InvalidData.first;
}

void tst_BackendAuthentication::changePassword()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(int, failure);
    BACKEND_FIXTURE_START(*fixture);
    secrets << oldPassword << newPassword;
    auto& store = *fixture->runtime().store();
    auto admin = operatorNamed(store, BackendFixture::OperatorName);
    // Set beforehand so that the log-in at the end can tell whether the change cleared it.
    admin->setMustChangePassword(true);
    store.update(db::EntityType::Administrator, admin);
    try {
        // The caller is known by name and old password only; no session context is passed.
        BackendFixture::run(service().changePassword(BackendFixture::OperatorName, oldPassword, newPassword));
        // Reached only when the change went through, so a row that expects a failure fails here.
        QCOMPARE(failure, 0);
    } catch (const APIException& e) {
        QCOMPARE(e.getCode().first, failure);
    }
    // After a failed change the old password must still work and the new one must not; after a
    // successful one it is the other way round.
    const QString valid = failure ? BackendFixture::OperatorPassword : newPassword;
    const QString invalid = failure ? newPassword : BackendFixture::OperatorPassword;
    // The duty to change the password is gone after a successful change and stays after a refused
    // one.
    QCOMPARE(logIn(BackendFixture::OperatorName, valid).passwordChangeRequired_, failure != 0);
    failureOf([&] { fixture->logIn(BackendFixture::OperatorName, invalid); },
              AuthenticationCoreService::BadCredentials);
}

void tst_BackendAuthentication::operatorData()
{
    BACKEND_FIXTURE_START(*fixture);
    fixture->addOperator(QStringLiteral("boss"), QStringLiteral("Boss-Secret-5"), {}, true,
                         QStringLiteral("Boss@Example.org"));
    secrets << QStringLiteral("Boss-Secret-5");
    const CallerContext me = fixture->operatorContext();
    // std::nullopt leaves a field as it is: the name set here has to survive the next call, which
    // sets only the address.
    BackendFixture::run(service().setAdminData(me, QStringLiteral("Ada Admin"), std::nullopt, std::nullopt));
    BackendFixture::run(service().setAdminData(me, std::nullopt, std::nullopt, QStringLiteral("ada@example.org")));
    const auto data = BackendFixture::result(service().getAdminData(me));
    QCOMPARE(data.fullName_, QStringLiteral("Ada Admin"));
    QCOMPARE(data.phoneNumber_, QString());
    QCOMPARE(data.emailAddress_, QStringLiteral("ada@example.org"));

    // Changes of different fields started together keep each other, as the
    // operator's settings dialog starts them.
    for (int round = 0; round < 8; ++round) {
        // New values in each round, so that a value left over from the round before can't pass for
        // a saved one.
        const QString name = QStringLiteral("Ada %1").arg(round);
        const QString phone = QString::number(5550 + round);
        const QList<std::shared_ptr<qorb::common::AsyncTask>> together{
            service().setAdminData(me, name, std::nullopt, std::nullopt),
            service().setAdminData(me, std::nullopt, phone, std::nullopt),
            service().setAdminData(me, std::nullopt, std::nullopt, QStringLiteral("ada@example.org"))};
        for (const auto& task : together)
            task->runUnmanaged();
        // Waits for the end only, not for success; a lost or failed change shows in the values
        // read back below.
        for (const auto& task : together)
            QTRY_VERIFY(task->isEnded());
        const auto stored = BackendFixture::result(service().getAdminData(me));
        QCOMPARE(stored.fullName_, name);
        QCOMPARE(stored.phoneNumber_, phone);
    }
    // Nor does a password change beside a change of the name lose either.
    const QString newPassword = QStringLiteral("Changed-Secret-7");
    // Both tasks write to the same operator, so if one saved a stale copy, it would undo the
    // other's change.
    const QList<std::shared_ptr<qorb::common::AsyncTask>> together{
        service().changePassword(BackendFixture::OperatorName, BackendFixture::OperatorPassword, newPassword),
        service().setAdminData(me, QStringLiteral("Ada Admin"), std::nullopt, std::nullopt)};
    for (const auto& task : together)
        task->runUnmanaged();
    for (const auto& task : together)
        QTRY_VERIFY(task->isEnded());
    // The first task is the password change. The change of the name is proved by the log-in below,
    // whose response carries the full name.
    QVERIFY(together.first()->isFinished());
    secrets << newPassword;
    QCOMPARE(fixture->logIn(BackendFixture::OperatorName, newPassword).fullName_, QStringLiteral("Ada Admin"));

    // The operator's own address is no duplicate, and having no address is allowed too.
    BackendFixture::run(service().checkAdminEmailDuplication(me, QStringLiteral("ada@example.org")));
    BackendFixture::run(service().checkAdminEmailDuplication(me, QString()));
    const auto taken = service().checkAdminEmailDuplication(me, QStringLiteral(" boss@EXAMPLE.org"));
    failureOf([&] { BackendFixture::run(taken); }, APIException::NotUnique);
}

void tst_BackendAuthentication::privilegeChangesReachListeners()
{
    BACKEND_FIXTURE_START(*fixture);
    common::CallbackHolder holder(false);
    // Changes are delivered on another thread, so the list is guarded. Mutex and list are declared
    // before the callback, which refers to both of them.
    std::mutex mutex;
    QList<common::PrivilegeSet> received;
    const auto callback = common::Callback<common::PrivilegeSet>::create(&holder, [&](common::PrivilegeSet set) {
        std::lock_guard<std::mutex> lock(mutex);
        received << set;
    });
    BackendFixture::run(service().listenToPrivilegeChanges(fixture->operatorContext(), callback));

    auto& store = *fixture->runtime().store();
    auto group = std::static_pointer_cast<db::AdminGroup>(store.getOne(
        db::EntityType::AdminGroup,
        common::Predicate(common::Predicate::Equal, db::AdminGroup::Name, QStringLiteral("[Administrators]")),
        common::EntityQueryMethod::Current));
    // Takes the privileges from the group the fixture's operator belongs to, so the operator's own
    // set changes without the operator being touched.
    group->setHasAllPrivileges(false);
    store.update(db::EntityType::AdminGroup, group);
    // The lock is taken anew for each poll and released in between; holding it throughout would
    // keep the callback from adding its entry.
    QTRY_COMPARE_WITH_TIMEOUT(([&] {
                                  std::lock_guard<std::mutex> lock(mutex);
                                  return received.size();
                              }()),
                              1, 5000);
    QVERIFY(!received.first().hasAllPrivileges_);

    // Renaming the group changes no privilege; a cleaned-up callback hears nothing.
    group->setName(QStringLiteral("[Administrators] renamed"));
    store.update(db::EntityType::AdminGroup, group);
    // From here on the callback must stay silent. The next update does change privileges, so it
    // would be heard if the cleanup did not work.
    callback->doCleanup();
    group->setHasAllPrivileges(true);
    store.update(db::EntityType::AdminGroup, group);
    // Counting at once would prove nothing, as a message might still be on its way; waiting for
    // the hub makes the final count reliable.
    QVERIFY(fixture->runtime().hub()->waitUntilDelivered(5000));
    std::lock_guard<std::mutex> lock(mutex);
    // Still the one entry from the first change: neither the renaming nor the change after the
    // cleanup added another.
    QCOMPARE(received.size(), 1);
}

// Supplies main(). The .moc file has to be included below because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(tst_BackendAuthentication)
#include "tst_BackendAuthentication.moc"
