// Password hashing, the data sanitiser, the invocation context and the SQL
// layer's repeated warnings: no database.
#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/store/MaskedSettings.h"
#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/store/sql/RepeatedWarnings.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/SettingsData.h"
#include "sarvik/db/User.h"

#include <QThread>
#include <QtTest>

using namespace sarvik;
using backend::APIDataSanitizer;
using backend::InvocationContext;
using backend::PasswordHasher;
using backend::RepeatedWarnings;

// Qt Test runs each private slot as a test, calling a test once per row where a function of the
// same name ending in _data supplies a table. The tests reach the hasher, sanitiser and invocation
// context through static calls, so they share state: an iteration count, a privilege lookup and
// the context of the current thread. A test that changes one of these puts it back before it ends,
// since later slots build on it. The repeated-warnings test instead owns its object and drives it
// with a clock of its own.
class tst_BackendCoreUnits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verify_data();
    void verify();
    void hashesDifferBySalt();
    void constantTimeEquals_data();
    void constantTimeEquals();
    void sanitiseDataSet_data();
    void sanitiseDataSet();
    void smtpPassword();
    void invocationContext();
    void repeatedWarnings_data();
    void repeatedWarnings();
};

void tst_BackendCoreUnits::initTestCase()
{
    // Runs before the other slots, data functions included. The count must stay in step with
    // verify_data(), which returns to 1000, and with the prefix expected in hashesDifferBySalt().
    PasswordHasher::setIterationsForTesting(1000);
}

void tst_BackendCoreUnits::verify_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("upgrade");
    const QString current = PasswordHasher::hash(QStringLiteral("correct horse"));
    // Only the weaker hash is made at 500. The count must be back at 1000 before verify() runs,
    // because needsUpgrade() judges a stored hash against the current setting: 500 against 1000
    // needs an upgrade, 500 against 500 would not.
    PasswordHasher::setIterationsForTesting(500);
    const QString weaker = PasswordHasher::hash(QStringLiteral("correct horse"));
    PasswordHasher::setIterationsForTesting(1000);
    const QString legacy = PasswordHasher::preHash(QStringLiteral("correct horse"));
    QTest::newRow("round trip") << current << "correct horse" << true << false;
    QTest::newRow("wrong password") << current << "correct hors" << false << false;
    QTest::newRow("empty password") << current << "" << false << false;
    QTest::newRow("legacy MD5 digest verifies, needs upgrade") << legacy << "correct horse" << true << true;
    QTest::newRow("legacy MD5 in capitals") << legacy.toUpper() << "correct horse" << true << true;
    // The upgrade flag depends on the stored text alone, so it stays true although the password is
    // wrong.
    QTest::newRow("legacy MD5, wrong password") << legacy << "wrong" << false << true;
    QTest::newRow("fewer iterations verify, need upgrade") << weaker << "correct horse" << true << true;
    // "AAA=" is valid Base64 for two zero bytes, so only the end of the stored text changes. The
    // iteration count in front is untouched, hence no upgrade is expected.
    QTest::newRow("key tampered") << current.left(current.size() - 4) + "AAA="
                                  << "correct horse" << false << false;
    // Stored text that equals the password must not verify: there is no fallback to comparing
    // plain text.
    QTest::newRow("not a hash") << "correct horse"
                                << "correct horse" << false << false;
    // An empty stored hash matches nothing, not even an empty password.
    QTest::newRow("empty hash") << ""
                                << "" << false << false;
}

void tst_BackendCoreUnits::verify()
{
    QFETCH(QString, stored);
    QFETCH(QString, password);
    QFETCH(bool, valid);
    QFETCH(bool, upgrade);
    QCOMPARE(PasswordHasher::verify(password, stored), valid);
    QCOMPARE(PasswordHasher::needsUpgrade(stored), upgrade);
}

void tst_BackendCoreUnits::hashesDifferBySalt()
{
    const QString a = PasswordHasher::hash(QStringLiteral("same"));
    const QString b = PasswordHasher::hash(QStringLiteral("same"));
    QVERIFY(a != b);
    // The fields are separated by "$": field 0 names the scheme, field 1 is the iteration count
    // set in initTestCase(), and field 2 is the salt in Base64, which must decode to 16 bytes.
    QVERIFY(a.startsWith(QLatin1String("pbkdf2-sha256$1000$")));
    QCOMPARE(QByteArray::fromBase64(a.section(QLatin1Char('$'), 2, 2).toLatin1()).size(), 16);
    QVERIFY(PasswordHasher::isHash(a) && !PasswordHasher::isPreHash(a));
}

void tst_BackendCoreUnits::constantTimeEquals_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("equal") << QByteArray("abcdef") << QByteArray("abcdef") << true;
    QTest::newRow("last byte differs") << QByteArray("abcdef") << QByteArray("abcdeg") << false;
    QTest::newRow("first byte differs") << QByteArray("abcdef") << QByteArray("bbcdef") << false;
    // A shorter value must fail on either side, so this row and the next swap the operands;
    // comparing just the common length would accept both.
    QTest::newRow("prefix") << QByteArray("abc") << QByteArray("abcdef") << false;
    QTest::newRow("longer") << QByteArray("abcdef") << QByteArray("abc") << false;
    // The explicit length of 4 keeps the trailing zero byte. Without it the constructor would stop
    // at the terminator and the row would compare "abc" with "abc".
    QTest::newRow("padding with zeros is no match") << QByteArray("abc") << QByteArray("abc\0", 4) << false;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
}

void tst_BackendCoreUnits::constantTimeEquals()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, equal);
    QCOMPARE(PasswordHasher::constantTimeEquals(a, b), equal);
}

// Settings records hold the protected values as getValues serves them: the
// supercode masked, with full access to the settings page only, value 33 in
// clear with access to it; where the operator may not read them, blank.
void tst_BackendCoreUnits::sanitiseDataSet_data()
{
    // The three levels are what the privilege lookup will return. Across the rows, card numbers
    // and PINs are each tried at level 1 and level 2, and either level is enough to show them.
    QTest::addColumn<int>("cardLevel");
    QTest::addColumn<int>("pinLevel");
    QTest::addColumn<int>("settingsLevel");
    QTest::addColumn<bool>("numbersShown");
    QTest::addColumn<bool>("pinShown");
    QTest::addColumn<QString>("supercode");
    QTest::addColumn<bool>("shows33");
    QTest::newRow("no privileges") << 0 << 0 << 0 << false << false << "" << false;
    QTest::newRow("card numbers") << 1 << 0 << 0 << true << false << "" << false;
    QTest::newRow("PINs") << 0 << 2 << 0 << false << true << "" << false;
    QTest::newRow("both") << 2 << 1 << 0 << true << true << "" << false;
    QTest::newRow("settings page") << 0 << 0 << 1 << false << false << "" << true;
    QTest::newRow("settings page at full access") << 0 << 0 << 2 << false << false << "********" << true;
}

void tst_BackendCoreUnits::sanitiseDataSet()
{
    QFETCH(int, cardLevel);
    QFETCH(int, pinLevel);
    QFETCH(int, settingsLevel);
    QFETCH(bool, numbersShown);
    QFETCH(bool, pinShown);
    QFETCH(QString, supercode);
    QFETCH(bool, shows33);
    // The lookup ignores which administrator is asked about and answers from the current row. Any
    // other key gets 0, so a check against an unexpected privilege reads as no access.
    APIDataSanitizer::setPrivilegeLookup([&](const auto&, const QString& key) {
        return key == APIDataSanitizer::ViewCardNumbers ? cardLevel
            : key == APIDataSanitizer::ViewUserPin      ? pinLevel
            : key == QLatin1String("ISettingsPage")     ? settingsLevel
                                                        : 0;
    });
    auto user = std::make_shared<db::User>(true, nullptr, 1);
    user->setPasswordHash(PasswordHasher::hash(QStringLiteral("x")));
    user->setPin(QStringLiteral("1234"));
    auto admin = std::make_shared<db::Administrator>(true, nullptr, 2);
    admin->setPasswordHash(PasswordHasher::hash(QStringLiteral("y")));
    auto card = std::make_shared<db::Card>(true, nullptr, 3);
    card->setNumber(QStringLiteral("123456789"));
    // Starts the entities without dirty marks, so the check after serving shows whether blanking a
    // field left one behind.
    for (const auto& e : std::initializer_list<std::shared_ptr<db::Entity>>{user, admin, card})
        e->clearDirty();
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({user, admin, card});

    const auto served = APIDataSanitizer::prepareForAPI(set, admin);
    const auto servedUser = served->get<db::User>(1);
    const auto servedCard = served->get<db::Card>(3);
    QVERIFY(servedUser != user); // a copy; the backend's objects keep their values
    // Password hashes are blanked in every row, whatever the privileges, and for the operator's
    // own record too.
    QCOMPARE(servedUser->getPasswordHash(), QString());
    QCOMPARE(served->get<db::Administrator>(2)->getPasswordHash(), QString());
    QCOMPARE(servedUser->getPin(), pinShown ? QStringLiteral("1234") : QString());
    QCOMPARE(servedCard->getNumber(), numbersShown ? QStringLiteral("123456789") : QString());
    QVERIFY(!servedUser->hasDirtyFields() && !servedCard->hasDirtyFields());
    QVERIFY(!user->getPasswordHash().isEmpty() && user->getPin() == QLatin1String("1234"));

    // Query rows carry the card number as an optional. When hidden it must have no value at all,
    // rather than hold an empty string.
    db::EventQuery::getProjectionForEventListRow event;
    event.cardNumber = QStringLiteral("123456789");
    db::UserQuery::getProjectionForPersonLocationRow person;
    person.cardNumber = event.cardNumber;
    QCOMPARE(APIDataSanitizer::prepareForAPI(event, admin).cardNumber.has_value(), numbersShown);
    QCOMPARE(APIDataSanitizer::prepareForAPI(person, admin).cardNumber.has_value(), numbersShown);

    using Key = db::SettingsDataKey;
    // RelayDelay is the unprotected control: it must come through as 3000 at every level.
    const QMap<Key, QString> stored{{Key::Supercode, QStringLiteral("135790")},
                                    {Key::ProtectedSetting33, QStringLiteral("p33")},
                                    {Key::RelayDelay, QStringLiteral("3000")}};
    auto settings = std::make_shared<common::DataSet>();
    int id = 10;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        auto setting = std::make_shared<db::SettingsData>(true, nullptr, ++id);
        setting->setKey(it.key());
        setting->setValue(it.value());
        setting->clearDirty();
        settings->addEntities({setting});
    }
    const QMap<Key, QString> expected{{Key::Supercode, supercode},
                                      {Key::ProtectedSetting33, shows33 ? QStringLiteral("p33") : QString()},
                                      {Key::RelayDelay, QStringLiteral("3000")}};
    QMap<Key, QString> servedSettings;
    // A setting served with no value is recorded as "null", which keeps it distinct from one
    // served blank; the expected map asks for blank.
    for (const auto& setting : APIDataSanitizer::prepareForAPI(settings, admin)->getEntitiesOfType<db::SettingsData>())
        servedSettings.insert(setting->getKey(), setting->getValue().value_or(QStringLiteral("null")));
    QCOMPARE(servedSettings, expected);
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        // A changed value is signalled as the record is served, or not at all when blank.
        const auto signalled = APIDataSanitizer::prepareSetting(it.key(), it.value(), admin);
        QCOMPARE(signalled.value_or(QString()).toString(), expected.value(it.key()));
        QCOMPARE(signalled.has_value(), !expected.value(it.key()).isEmpty());
    }

    // Unlike prepareForAPI() on a data set, this call changes the object it is given, so it comes
    // after the checks that need the original. In the "PINs" row the lookup would still answer 2,
    // yet without an operator the PIN is blanked.
    APIDataSanitizer::sanitizeAPIDataPtr(user, nullptr); // no operator: nothing is shown
    QCOMPARE(user->getPin(), QString());
    QCOMPARE(user->getPasswordHash(), QString());
    // The lookup holds references to this function's locals and must not outlive them.
    APIDataSanitizer::setPrivilegeLookup(nullptr);
}

void tst_BackendCoreUnits::smtpPassword()
{
    common::SMTPConnection stored;
    stored.host_ = QStringLiteral("mail.example.org");
    stored.password_ = QStringLiteral("s3cret");
    common::SMTPConnection served = stored;
    // This overload works in place, which is why a copy is passed and the stored connection is
    // kept for comparison.
    APIDataSanitizer::prepareForAPI(served, nullptr);
    QCOMPARE(served.password_, backend::MaskedSettings::Mask);
    QCOMPARE(served.host_, stored.host_);
    APIDataSanitizer::keepStoredSmtpPassword(served, stored); // saved back unchanged
    QCOMPARE(served.password_, stored.password_);
    // Were the stored password restored here, it would go to whichever server had been typed in.
    // With a changed host the mask therefore becomes an empty password.
    served.host_ = QStringLiteral("other.example.org"); // the mask is no password for another server
    served.password_ = backend::MaskedSettings::Mask;
    APIDataSanitizer::keepStoredSmtpPassword(served, stored);
    QCOMPARE(served.password_, QString());
    served.host_ = stored.host_;
    // An empty password stays empty instead of being masked, so the mask shows that a password is
    // stored.
    common::SMTPConnection none;
    APIDataSanitizer::prepareForAPI(none, nullptr);
    QCOMPARE(none.password_, QString());
    served.password_ = QStringLiteral("new");
    APIDataSanitizer::keepStoredSmtpPassword(served, stored);
    QCOMPARE(served.password_, QStringLiteral("new"));
}

void tst_BackendCoreUnits::invocationContext()
{
    QVERIFY(!InvocationContext::isActive());
    common::CallerContext caller;
    caller.token = QStringLiteral("token");
    InvocationContext::setCaller(caller); // outside a context: ignored
    QVERIFY(!InvocationContext::caller());
    InvocationContext::CreateContext();
    InvocationContext::setCached(QStringLiteral("admin"), 7);
    InvocationContext::setCaller(caller);
    InvocationContext::CreateContext(); // nested call: same context
    QCOMPARE(InvocationContext::depth(), 2);
    QCOMPARE(InvocationContext::cached(QStringLiteral("admin")).toInt(), 7);
    QCOMPARE(InvocationContext::caller().value_or(common::CallerContext()).token, caller.token);
    // Both variables start with the opposite of the expected result, so the checks fail if the
    // thread's function never runs.
    QVariant otherThread = 1;
    bool otherThreadHasCaller = true;
    QThread* thread = QThread::create([&] {
        otherThread = InvocationContext::cached(QStringLiteral("admin"));
        otherThreadHasCaller = InvocationContext::caller().has_value();
    });
    thread->start();
    // The function writes to locals by reference; they may be read, and the thread deleted, only
    // once it has finished.
    thread->wait();
    delete thread;
    QVERIFY(!otherThread.isValid()); // contexts are per thread
    QVERIFY(!otherThreadHasCaller);
    // Contexts are counted: this call takes the depth from 2 to 1 and keeps the data, and the next
    // takes it to 0 and drops the cached values and the caller.
    InvocationContext::DisposeContext();
    QVERIFY(InvocationContext::isActive());
    InvocationContext::DisposeContext();
    QVERIFY(!InvocationContext::isActive());
    QVERIFY(!InvocationContext::cached(QStringLiteral("admin")).isValid());
    // The next call on this thread starts without the last one's caller.
    InvocationContext::CreateContext();
    QVERIFY(!InvocationContext::caller());
    InvocationContext::DisposeContext();

    // Must be registered before the call that logs. The test also fails if the warning never
    // appears.
    QTest::ignoreMessage(QtWarningMsg, "Invocation context disposed of without being created");
    InvocationContext::DisposeContext(); // logged, not thrown
    InvocationContext::CreateContext();
    // The surplus disposal must not push the depth below zero, or this creation would give 0
    // instead of 1.
    QCOMPARE(InvocationContext::depth(), 1);
    InvocationContext::DisposeContext();
}

QTEST_MAIN(tst_BackendCoreUnits)
#include "tst_BackendCoreUnits.moc"

void tst_BackendCoreUnits::repeatedWarnings_data()
{
    // Warnings at the times given, "<ms> <text>"; what is logged, "" when held back.
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("told");
    const QString full = QStringLiteral("A database statement failed - database or disk is full");
    // 59999 is one millisecond short of the minute, so it is still held back.
    QTest::newRow("the first told, repeats held back")
        << QStringList{"0 " + full, "2000 " + full, "59999 " + full} << QStringList{full, "", ""};
    // The repeats at 2000 and 4000 make up the "2 more times". Telling at 60000 starts a new
    // minute, so 61000 is held.
    QTest::newRow("a minute later told again, with what was held back")
        << QStringList{"0 " + full, "2000 " + full, "4000 " + full, "60000 " + full, "61000 " + full}
        << QStringList{full, "", "", full + " (2 more times since it was last told)", ""};
    // The minute runs from 0, then from 60000, so 30000 and 90000 are held. Counted from the first
    // held repeat at 30000, the one at 60000 would be held too.
    QTest::newRow("a minute after the last telling, not after the first held")
        << QStringList{"0 " + full, "30000 " + full, "60000 " + full, "90000 " + full, "120000 " + full}
        << QStringList{full, "", full + " (1 more time since it was last told)", "",
                       full + " (1 more time since it was last told)"};
    QTest::newRow("once more long after, nothing held back")
        << QStringList{"0 " + full, "600000 " + full} << QStringList{full, full};
    // Each text has its own minute: the other warning at 1000 neither waits for the first nor
    // restarts its time.
    QTest::newRow("another text is told at once")
        << QStringList{"0 " + full, "1000 Opening the database failed: refused", "2000 " + full,
                       "3000 Opening the database failed: refused"}
        << QStringList{full, "Opening the database failed: refused", "", ""};
}

void tst_BackendCoreUnits::repeatedWarnings()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, told);
    qint64 now = 0;
    // The clock reads the local variable, so time moves only as the row dictates and no test has
    // to wait.
    RepeatedWarnings warnings([&now] { return now; });
    QStringList logged;
    for (const QString& each : qAsConst(given)) {
        // The part before the first space is the time; everything after it, further spaces
        // included, is the warning.
        now = each.section(QLatin1Char(' '), 0, 0).toLongLong();
        // A held-back warning adds an empty string, which keeps the result aligned with the input
        // entry by entry.
        logged << warnings.toTell(each.section(QLatin1Char(' '), 1));
    }
    QCOMPARE(logged, told);
}
