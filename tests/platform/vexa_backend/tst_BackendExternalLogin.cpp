// Log-in through an identity provider: the ID token's signature, issuer,
// audience, lifetime and nonce are checked before its subject is mapped to an
// operator (or a user) by the external id. The provider runs on 127.0.0.1 and
// signs with a key of its own.
#include "BackendFixture.h"
#include "LogCapture.h"
#include "LoopbackIdentityProvider.h"

#include "sarvik/backend/sessions/private/LoginNonces.h"
#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/records/OpenIdProviders.h"
#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/dto/UserLoginResponse.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/User.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QtTest>

using namespace sarvik;
using backend::AuthenticationCoreService;
using common::APIException;
using common::CallerContext;

namespace {

// Goes into the provider's configuration in init() and into the aud claim of a good token, so the
// two agree unless a test changes the claim. One forged token also uses it as an HMAC key.
const QString ClientId = QStringLiteral("vexa-desktop");
const QString ClientSecret = QStringLiteral("Client-Secret-31");
// Links a token to an account: init() gives it to the operator as external id, claims() puts it in
// sub, and usersLogIn() gives it to a user as well.
const QString Subject = QStringLiteral("subject-4711");
const int ReplyPort = 7345;

// Each value is one departure from a good token. forged() builds it, and a row of
// forgedOrStaleTokensAreRefused_data() names the log text expected for it. A new value needs both:
// without a case in forged() the token stays a good one and the log-in succeeds.
enum class Forgery {
    TamperedClaims,
    OtherKeySameKid,
    AlgorithmNone,
    Hs256WithClientId,
    UnknownKid,
    EncryptionKey,
    Expired,
    NoIssuedAt,
    IssuedInTheFuture,
    WrongIssuer,
    WrongAudience,
    OtherAuthorizedParty,
    MissingNonce,
    UnknownNonce,
    ReusedNonce,
    ExpiredNonce,
    UnknownSubject,
    InactiveOperator,
};

// The ID token travels in the same field as a session token. Latin-1 loses nothing here, because a
// compact token consists of base64url characters and dots.
CallerContext contextWith(const QByteArray& token)
{
    CallerContext context;
    context.token = QString::fromLatin1(token);
    context.authenticated = 1;
    return context;
}

// Returns header and claims joined by one dot, with no dot after them. That is exactly the text a
// signature is computed over, so callers append the second dot and the signature part themselves.
QByteArray unsignedToken(const QJsonObject& header, const QJsonObject& claims)
{
    return LoopbackIdentityProvider::base64Url(QJsonDocument(header).toJson(QJsonDocument::Compact)) + '.'
        + LoopbackIdentityProvider::base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
}

} // namespace

// QTest::addColumn and QFETCH need the enum as a meta type. The macro has to stand at global
// scope, hence after the namespace is closed.
Q_DECLARE_METATYPE(Forgery)

class tst_BackendExternalLogin : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row as well as before each plain test, so a row may move
    // the clock or deactivate the operator without touching the next one.
    void init();
    void cleanup();
    void providersAreListedWithFreshNonces();
    void outstandingNoncesAreCapped();
    void theSecretStaysOutOfTheDatabase();
    void aVerifiedTokenOpensASession_data();
    void aVerifiedTokenOpensASession();
    void forgedOrStaleTokensAreRefused_data();
    void forgedOrStaleTokensAreRefused();
    void keysAreKeptAndFetchedAgainForAnUnknownKid();
    void usersLogIn();

private:
    // Asks the backend for its provider list and takes the nonce from it, as a client would. Each
    // call has a nonce issued, and a nonce is good for one log-in.
    QString freshNonce();
    QJsonObject claims(const QString& nonce) const;
    // Not a pure builder: depending on the value it also logs in, moves the fixture's clock or
    // changes the stored operator. Call it once per test, right before the token is used.
    QByteArray forged(Forgery forgery);
    // Fails the test unless the call is refused as a wrong log-in is.
    void expectRefusal(const std::function<void()>& call);
    // For operator log-ins. Records the ID token and the session token in secrets, so cleanup()
    // can look for them in the log.
    common::LoginResponse logInWith(const QByteArray& token);
    std::shared_ptr<db::User> addUser(const QString& email, const QString& password, const QString& externalId);

    // Created first and released last, so the capture spans the start and the shutdown of the
    // backend and the provider.
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<LoopbackIdentityProvider> provider;
    // Texts that must not appear in the log. Tests append passwords and tokens as they come up,
    // and cleanup() searches for each of them.
    QStringList secrets;
};

// The order matters: the capture precedes the backend, the provider must listen before its issuer
// can be configured, and the operator must exist before it gets its external id.
void tst_BackendExternalLogin::init()
{
    log = std::make_unique<LogCapture>();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    provider = std::make_unique<LoopbackIdentityProvider>();
    QVERIFY(provider->isListening());
    // The issuer is read from the running provider and not written as a constant, so the
    // configuration and the iss claim from claims() have the same source.
    const QJsonArray providers{QJsonObject{{QStringLiteral("issuer"), provider->issuer()},
                                           {QStringLiteral("clientId"), ClientId},
                                           {QStringLiteral("port"), ReplyPort},
                                           {QStringLiteral("secret"), ClientSecret}}};
    const QString text = QString::fromUtf8(QJsonDocument(providers).toJson(QJsonDocument::Compact));
    auto& settings = *fixture->runtime().get<common::ISettingsService>();
    // The client secret is handed in as part of the settings text.
    // theSecretStaysOutOfTheDatabase() checks that it is not in the text read back.
    BackendFixture::run(
        settings.setValues({{db::SettingsDataKey::OpenIdProviders, text}}, fixture->operatorContext(), false));
    // The password is never used to log in. The level 1 for IUsersPage is what
    // aVerifiedTokenOpensASession() later expects among the session's privileges.
    fixture->addOperator(QStringLiteral("external"), QStringLiteral("Unused-Password-1"), {{"IUsersPage", 1}});
    auto& store = *fixture->runtime().store();
    const auto admin = std::static_pointer_cast<db::Administrator>(store.getOne(
        db::EntityType::Administrator,
        common::Predicate(common::Predicate::Equal, db::Administrator::Username, QStringLiteral("external")),
        common::EntityQueryMethod::Current));
    // This is what maps a token to the operator: without the external id, even a correctly signed
    // token would find no account.
    admin->setExternalId(Subject);
    store.update(db::EntityType::Administrator, admin);
    // Assigned, not appended: the test object lives through all tests, so the tokens of the
    // previous row are dropped here.
    secrets = QStringList{ClientSecret, BackendFixture::OperatorPassword};
}

// Both servers are torn down before the log is searched, so lines written during shutdown are
// searched too. The capture itself must outlive the loop.
void tst_BackendExternalLogin::cleanup()
{
    provider.reset();
    fixture.reset();
    // An empty entry is no secret and gives the search nothing to look for, so it is taken out
    // first.
    secrets.removeAll(QString());
    // qAsConst keeps the range loop from detaching the shared list.
    for (const QString& secret : qAsConst(secrets)) {
        const QStringList leaks = log->containingWord(secret);
        QVERIFY2(leaks.isEmpty(), qPrintable(QStringLiteral("A secret was logged: ") + leaks.join(QLatin1Char('\n'))));
    }
    log.reset();
}

// Finds the entry by its key, not by its position, and reads the nonce out of the JSON in data_.
// Returns an empty string if no such provider is listed, and the log-in built on it would then be
// refused.
QString tst_BackendExternalLogin::freshNonce()
{
    const auto providers = BackendFixture::result(fixture->runtime().authentication()->getLoginProviders());
    for (const auto& entry : providers) {
        if (entry.key_ == QLatin1String("OpenIDConnect"))
            return QJsonDocument::fromJson(entry.data_.toUtf8()).object().value(QStringLiteral("nonce")).toString();
    }
    return QString();
}

// The claims of a token that passes every check, provided the nonce is fresh. Tests start from
// these and change what they are about.
QJsonObject tst_BackendExternalLogin::claims(const QString& nonce) const
{
    // Taken from the fixture's clock, which advance() moves, and not from the system's, so the
    // lifetime fits what the backend regards as now. The token lives 300 seconds from there.
    const qint64 now = fixture->now().toSecsSinceEpoch();
    return {{QStringLiteral("iss"), provider->issuer()},
            {QStringLiteral("aud"), ClientId},
            {QStringLiteral("sub"), Subject},
            {QStringLiteral("iat"), now},
            {QStringLiteral("exp"), now + 300},
            {QStringLiteral("nonce"), nonce}};
}

// Demands the same error code for every cause, so a caller cannot tell a bad signature from an
// unknown subject. Another type of exception is not caught and escapes to the test.
void tst_BackendExternalLogin::expectRefusal(const std::function<void()>& call)
{
    try {
        call();
    } catch (const APIException& e) {
        QCOMPARE(e.getCode(), AuthenticationCoreService::BadCredentials);
        return;
    }
    // Reached when the call returned normally. The macro records the failure and leaves this
    // helper, not the test that called it.
    QFAIL("The token was accepted.");
}

common::LoginResponse tst_BackendExternalLogin::logInWith(const QByteArray& token)
{
    // Noted before the call, so a token that is refused, and makes externalLogin throw, is
    // searched for in the log as well.
    secrets << QString::fromLatin1(token);
    const auto response = BackendFixture::result(
        fixture->runtime().authentication()->externalLogin(contextWith(token), QStringLiteral("English")));
    secrets << response.token_;
    return response;
}

void tst_BackendExternalLogin::providersAreListedWithFreshNonces()
{
    const auto providers = BackendFixture::result(fixture->runtime().authentication()->getLoginProviders());
    // Sarvik's own log-in plus the one configured provider. The indexed access below relies on
    // this check having passed.
    QCOMPARE(providers.size(), 2);
    QCOMPARE(providers[0].key_, QStringLiteral("Sarvik"));
    QCOMPARE(providers[1].key_, QStringLiteral("OpenIDConnect"));
    QVERIFY(providers[1].supportsAdmins_ && providers[1].supportsUsers_);
    const QJsonObject data = QJsonDocument::fromJson(providers[1].data_.toUtf8()).object();
    QCOMPARE(data.value(QStringLiteral("url")).toString(), provider->discoveryUrl());
    QCOMPARE(data.value(QStringLiteral("port")).toInt(), ReplyPort);
    QCOMPARE(data.value(QStringLiteral("desktop")).toString(), ClientId);
    const QString nonce = data.value(QStringLiteral("nonce")).toString();
    // 22 characters of the base64url alphabet are what 16 bytes take without padding: 128 bits at
    // 6 bits a character make 21.3, rounded up.
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{22}$")).match(nonce).hasMatch());
    // A second listing must bring another nonce; a repeated one would let two log-ins compete for
    // the same single use.
    QVERIFY(freshNonce() != nonce);
    // The listing is what a client gets before anyone has logged in, so the secret must not be
    // part of it.
    QVERIFY(!providers[1].data_.contains(ClientSecret));
}

// Tests the nonce store by itself, with a clock of its own, so no backend call adds to the number
// outstanding.
void tst_BackendExternalLogin::outstandingNoncesAreCapped()
{
    QDateTime now = QDateTime::currentDateTimeUtc();
    // The lambda refers to the local variable, so each change of now is seen at once. The variable
    // is declared first and therefore outlives the store.
    backend::LoginNonces nonces([&now] { return now; });
    QStringList issued;
    // The bound is inclusive, so one more than the cap is issued: with a cap of N the indexes run
    // from 0 to N.
    for (int i = 0; i <= backend::LoginNonces::MaxOutstanding; ++i) {
        // One millisecond apart, so each nonce has its own time of issue and there is no doubt
        // which is the oldest.
        now = now.addMSecs(1);
        issued << nonces.issue();
    }
    // Issuing the last nonce pushed out the oldest. Index 1 and the last one must still be good,
    // which shows that one was dropped and not more.
    QVERIFY(!nonces.consume(issued.first()));
    QVERIFY(nonces.consume(issued.at(1)));
    QVERIFY(nonces.consume(issued.last()));
}

void tst_BackendExternalLogin::theSecretStaysOutOfTheDatabase()
{
    const auto key = db::SettingsDataKey::OpenIdProviders;
    auto& settings = *fixture->runtime().get<common::ISettingsService>();
    // Read back through the settings service, so this is the text that other readers of the
    // setting get.
    const QString stored = BackendFixture::result(settings.getValues({key})).value(key).toString();
    QVERIFY(stored.contains(provider->issuer()));
    QVERIFY(!stored.contains(ClientSecret));
    const auto providers = backend::OpenIdProviders::parse(stored);
    QCOMPARE(providers.size(), 1);
    // The secret can still be obtained from the parsed entry, although the stored text does not
    // show it. Both halves matter: hiding it must not lose it.
    QCOMPARE(backend::OpenIdProviders::secretOf(providers.first()), ClientSecret);
}

// Each row lists the claims that differ from claims(). A number is an offset in seconds from the
// fixture's now, because the rows are built before the row's clock is known; other values replace
// the claim as they are.
void tst_BackendExternalLogin::aVerifiedTokenOpensASession_data()
{
    QTest::addColumn<QJsonObject>("changes");
    QTest::newRow("plain") << QJsonObject();
    // With more than one audience the azp claim has to name this client. The counterpart that
    // names another party is among the refused rows.
    QTest::newRow("several audiences, this client authorised") << QJsonObject{
        {QStringLiteral("aud"), QJsonArray{QStringLiteral("other-api"), ClientId}}, {QStringLiteral("azp"), ClientId}};
    // 30 seconds past the end is accepted, while the refused row lies 61 seconds past it, so the
    // two rows enclose the limit of the leeway. The same pair of numbers is used for iat.
    QTest::newRow("expired within the leeway") << QJsonObject{{QStringLiteral("exp"), -30}};
    QTest::newRow("issued just ahead of our clock") << QJsonObject{{QStringLiteral("iat"), 30}};
}

void tst_BackendExternalLogin::aVerifiedTokenOpensASession()
{
    QFETCH(QJsonObject, changes);
    QJsonObject signedClaims = claims(freshNonce());
    const qint64 now = fixture->now().toSecsSinceEpoch();
    // Turns offsets into times: exp with -30 becomes now - 30. Strings and arrays fail the
    // isDouble() test and are inserted unchanged, replacing the claim of the same name.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        signedClaims.insert(it.key(), it.value().isDouble() ? QJsonValue(now + it.value().toInt()) : it.value());

    const auto response = logInWith(LoopbackIdentityProvider::sign(signedClaims));
    QCOMPARE(response.loginName_, QStringLiteral("external"));
    QCOMPARE(response.externalId_, Subject);
    QVERIFY(!response.token_.isEmpty());
    // Shows that the session token is usable and belongs to the operator, since the privileges
    // fetched with it are those granted in init().
    const auto privileges =
        BackendFixture::result(fixture->runtime().authentication()->getPrivileges(BackendFixture::contextOf(response)));
    QCOMPARE(privileges.levels_.value(QStringLiteral("IUsersPage")), 1);
}

// The reason is a fragment of the log line expected for the check that failed. Without it, a token
// refused by an unrelated check would pass as a success of the test.
void tst_BackendExternalLogin::forgedOrStaleTokensAreRefused_data()
{
    QTest::addColumn<Forgery>("forgery");
    QTest::addColumn<QString>("reason");
    QTest::newRow("claims changed after signing")
        << Forgery::TamperedClaims << QStringLiteral("signature does not verify");
    QTest::newRow("another key under the published kid")
        << Forgery::OtherKeySameKid << QStringLiteral("signature does not verify");
    QTest::newRow("alg none") << Forgery::AlgorithmNone << QStringLiteral("not signed with RS256");
    QTest::newRow("HS256 keyed with the client id")
        << Forgery::Hs256WithClientId << QStringLiteral("not signed with RS256");
    QTest::newRow("a kid the provider never published")
        << Forgery::UnknownKid << QStringLiteral("no key with the token");
    QTest::newRow("signed with the key published for encryption")
        << Forgery::EncryptionKey << QStringLiteral("signature does not verify");
    QTest::newRow("expired") << Forgery::Expired << QStringLiteral("token expired");
    QTest::newRow("no time of issue") << Forgery::NoIssuedAt << QStringLiteral("lacks its lifetime");
    QTest::newRow("issued in the future") << Forgery::IssuedInTheFuture << QStringLiteral("issued in the future");
    QTest::newRow("another issuer") << Forgery::WrongIssuer << QStringLiteral("issuer is not a configured");
    QTest::newRow("another audience") << Forgery::WrongAudience << QStringLiteral("meant for another client");
    QTest::newRow("several audiences, another party authorised")
        << Forgery::OtherAuthorizedParty << QStringLiteral("issued to another party");
    // The four nonce rows share one reason: missing, never issued, already used and too old all
    // end as a nonce that is not outstanding.
    QTest::newRow("no nonce") << Forgery::MissingNonce << QStringLiteral("nonce was not issued");
    QTest::newRow("a nonce never issued") << Forgery::UnknownNonce << QStringLiteral("nonce was not issued");
    QTest::newRow("a nonce used before") << Forgery::ReusedNonce << QStringLiteral("nonce was not issued");
    QTest::newRow("a nonce older than ten minutes") << Forgery::ExpiredNonce << QStringLiteral("nonce was not issued");
    QTest::newRow("a subject no operator has")
        << Forgery::UnknownSubject << QStringLiteral("no single active operator");
    QTest::newRow("an inactive operator") << Forgery::InactiveOperator << QStringLiteral("no single active operator");
}

// Starts from good claims with a fresh nonce and spoils one thing, so the refusal can be traced to
// one check. Cases that change claims or state break and are signed at the end; those that need
// another key, header or signature return by themselves.
QByteArray tst_BackendExternalLogin::forged(Forgery forgery)
{
    QJsonObject c = claims(freshNonce());
    const qint64 now = fixture->now().toSecsSinceEpoch();
    const QJsonObject rs256{{QStringLiteral("alg"), QStringLiteral("RS256")},
                            {QStringLiteral("kid"), LoopbackIdentityProvider::KeyId}};
    switch (forgery) {
    // The header and the signature stay those of the good token, and the middle part is swapped
    // for claims with another subject. unsignedToken() serves just to encode them; its header is
    // thrown away.
    case Forgery::TamperedClaims: {
        QList<QByteArray> parts = LoopbackIdentityProvider::sign(c).split('.');
        c.insert(QStringLiteral("sub"), QStringLiteral("someone-else"));
        parts[1] = unsignedToken(rs256, c).split('.')[1];
        return parts.join('.');
    }
    case Forgery::OtherKeySameKid:
        return LoopbackIdentityProvider::sign(c, LoopbackIdentityProvider::Key::Unpublished);
    // The appended dot gives the token its three parts, the last one empty, so it has the shape of
    // a signed token and is refused for its algorithm.
    case Forgery::AlgorithmNone:
        return unsignedToken({{QStringLiteral("alg"), QStringLiteral("none")}}, c) + '.';
    // The MAC is computed correctly over header and claims, with the client id as the key. A check
    // that took the algorithm from the header and this key would accept it, so the refusal has to
    // come from insisting on RS256.
    case Forgery::Hs256WithClientId: {
        const QByteArray signedPart = unsignedToken({{QStringLiteral("alg"), QStringLiteral("HS256")},
                                                     {QStringLiteral("kid"), LoopbackIdentityProvider::KeyId}},
                                                    c);
        return signedPart + '.'
            + LoopbackIdentityProvider::base64Url(
                   QMessageAuthenticationCode::hash(signedPart, ClientId.toUtf8(), QCryptographicHash::Sha256));
    }
    // The signature comes from the published key and only the kid is strange, so the lookup of the
    // key fails before any signature can be checked.
    case Forgery::UnknownKid:
        return LoopbackIdentityProvider::sign(c, LoopbackIdentityProvider::Key::Published,
                                              {{QStringLiteral("kid"), QStringLiteral("rolled-9")}});
    // The kid fits the key that signed, but the provider publishes that key for encryption, and it
    // must not count for signatures.
    case Forgery::EncryptionKey:
        return LoopbackIdentityProvider::sign(c, LoopbackIdentityProvider::Key::Encryption,
                                              {{QStringLiteral("kid"), LoopbackIdentityProvider::EncryptionKeyId}});
    case Forgery::NoIssuedAt:
        c.remove(QStringLiteral("iat"));
        break;
    // The time of issue moves back too, so the lifetime stays plausible: issued 900 seconds ago,
    // ended 61 seconds ago, which is beyond the leeway.
    case Forgery::Expired:
        c.insert(QStringLiteral("iat"), now - 900);
        c.insert(QStringLiteral("exp"), now - 61);
        break;
    case Forgery::IssuedInTheFuture:
        c.insert(QStringLiteral("iat"), now + 61);
        break;
    case Forgery::WrongIssuer:
        // The true issuer with a suffix, so comparing just the beginning would not be enough. The
        // explicit QString settles the type in case the sum is a string builder expression.
        c.insert(QStringLiteral("iss"), QString(provider->issuer() + QStringLiteral("/other")));
        break;
    case Forgery::WrongAudience:
        c.insert(QStringLiteral("aud"), QStringLiteral("other-client"));
        break;
    // This client is among the audiences, so the audience check alone would pass. What speaks
    // against the token is azp.
    case Forgery::OtherAuthorizedParty:
        c.insert(QStringLiteral("aud"), QJsonArray{ClientId, QStringLiteral("other-client")});
        c.insert(QStringLiteral("azp"), QStringLiteral("other-client"));
        break;
    case Forgery::MissingNonce:
        c.remove(QStringLiteral("nonce"));
        break;
    // Has the 22 characters of a real nonce, so it is refused for not having been issued and not
    // for its form.
    case Forgery::UnknownNonce:
        c.insert(QStringLiteral("nonce"), QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA"));
        break;
    // The first log-in succeeds and uses up the nonce. Moving iat by one second makes the second
    // token a different one, so the nonce is all that the two share as a reason for refusal.
    case Forgery::ReusedNonce:
        logInWith(LoopbackIdentityProvider::sign(c));
        c.insert(QStringLiteral("iat"), now + 1);
        break;
    // now was read before the clock moved by 600,000 ms, so now + 600 is the present and now + 900
    // lies 300 seconds ahead. Without the new times the token itself would have expired, and the
    // wrong check would refuse it.
    case Forgery::ExpiredNonce:
        fixture->advance(10 * 60 * 1000);
        c.insert(QStringLiteral("iat"), now + 600);
        c.insert(QStringLiteral("exp"), now + 900);
        break;
    case Forgery::UnknownSubject:
        c.insert(QStringLiteral("sub"), QStringLiteral("subject-0815"));
        break;
    // The token stays entirely good. The operator found by the external id is switched off in the
    // store, so the refusal comes after all checks of the token.
    case Forgery::InactiveOperator: {
        auto& store = *fixture->runtime().store();
        const auto admin = std::static_pointer_cast<db::Administrator>(
            store.getOne(db::EntityType::Administrator,
                         common::Predicate(common::Predicate::Equal, db::Administrator::ExternalId, Subject),
                         common::EntityQueryMethod::Current));
        admin->setIsActive(false);
        store.update(db::EntityType::Administrator, admin);
        break;
    }
    }
    // Shared end of the cases that broke out of the switch: signed with the default key and
    // header, so the signature is right and the claims or the state decide.
    return LoopbackIdentityProvider::sign(c);
}

void tst_BackendExternalLogin::forgedOrStaleTokensAreRefused()
{
    QFETCH(Forgery, forgery);
    QFETCH(QString, reason);
    // Built once, outside the calls, since building it may log in or move the clock, and both
    // log-ins below are to get the same token.
    const QByteArray token = forged(forgery);
    secrets << QString::fromLatin1(token);
    expectRefusal([&] {
        BackendFixture::result(fixture->runtime().authentication()->externalLogin(contextWith(token), std::nullopt));
    });
    // The log-in for users has to refuse the token with the same code as the one for operators.
    expectRefusal(
        [&] { BackendFixture::result(fixture->runtime().authentication()->externalUserLogin(contextWith(token))); });
    // Told to the log only, and for the check that failed.
    QVERIFY2(!log->containing(reason).isEmpty(), qPrintable(log->containing(QStringLiteral("refused")).join('\n')));
}

// Counts the requests for the key set at the provider. Keys are kept between log-ins, but a kid
// that is not among them may mean that the provider has changed its keys, so they are fetched once
// more.
void tst_BackendExternalLogin::keysAreKeptAndFetchedAgainForAnUnknownKid()
{
    const auto fetches = [this] { return provider->requestedPaths.count(QStringLiteral("/jwks")); };
    logInWith(LoopbackIdentityProvider::sign(claims(freshNonce())));
    logInWith(LoopbackIdentityProvider::sign(claims(freshNonce())));
    // Two log-ins with separate nonces, one fetch: the second used the kept keys.
    QCOMPARE(fetches(), 1);
    const QByteArray rolled =
        LoopbackIdentityProvider::sign(claims(freshNonce()), LoopbackIdentityProvider::Key::Published,
                                       {{QStringLiteral("kid"), QStringLiteral("rolled-9")}});
    expectRefusal([&] { logInWith(rolled); });
    // One more fetch for the unknown kid, and the token is still refused, because the new set does
    // not have that kid either.
    QCOMPARE(fetches(), 2);
}

// Stores a user who can log in by password and, through the external id, by token. The plain
// password goes into secrets, while the entity receives its hash.
std::shared_ptr<db::User> tst_BackendExternalLogin::addUser(const QString& email, const QString& password,
                                                            const QString& externalId)
{
    auto& store = *fixture->runtime().store();
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("Vera Visitor"));
    user->setEmail(email);
    user->setExternalId(externalId);
    user->setPasswordHash(backend::PasswordHasher::hash(password));
    store.persist(db::EntityType::User, user);
    secrets << password;
    return user;
}

void tst_BackendExternalLogin::usersLogIn()
{
    const QString password = QStringLiteral("User-Secret-77");
    // The user gets the same subject as the operator from init(). Which of the two a token opens
    // depends on the call: externalLogin() or externalUserLogin().
    addUser(QStringLiteral("vera@example.org"), password, Subject);
    auto& service = *fixture->runtime().authentication();

    const auto byPassword =
        BackendFixture::result(service.userLogin(QStringLiteral("vera@example.org"), password, std::nullopt));
    QCOMPARE(byPassword.userName_, QStringLiteral("vera@example.org"));
    QCOMPARE(byPassword.fullName_, QStringLiteral("Vera Visitor"));
    QVERIFY(!byPassword.token_.isEmpty());
    secrets << byPassword.token_;
    // A user's session opens no operator's calls.
    CallerContext userContext;
    userContext.token = byPassword.token_;
    QVERIFY(!BackendFixture::outcome([&] { BackendFixture::result(service.getPrivileges(userContext)); }).isEmpty());
    // A wrong password and, below, an unknown address give the same code, so the answer does not
    // reveal whether an address is registered.
    expectRefusal([&] {
        BackendFixture::result(
            service.userLogin(QStringLiteral("vera@example.org"), QStringLiteral("Wrong-1"), std::nullopt));
    });
    expectRefusal([&] {
        BackendFixture::result(service.userLogin(QStringLiteral("nobody@example.org"), password, std::nullopt));
    });

    const QByteArray token = LoopbackIdentityProvider::sign(claims(freshNonce()));
    secrets << QString::fromLatin1(token);
    const auto external = BackendFixture::result(service.externalUserLogin(contextWith(token)));
    QCOMPARE(external.userName_, QStringLiteral("vera@example.org"));
    secrets << external.token_;
    // The very same token a second time: the log-in above used up its nonce, so a token opens one
    // session at most.
    expectRefusal([&] { BackendFixture::result(service.externalUserLogin(contextWith(token))); });
}

QTEST_MAIN(tst_BackendExternalLogin)
#include "tst_BackendExternalLogin.moc"
