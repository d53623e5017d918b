/*
 * Logs operators and users in, by password or by an identity provider's ID token, opens their
 * sessions and changes or resets operators' passwords. The work of a call runs as a task of the
 * task service, and a refusal leaves it as an exception. An operator session holds an id, not the
 * operator: the record is read again when the session is used, and a session whose operator is
 * gone or inactive is closed. Tasks that change an existing operator hold _operatorWrites from
 * reading the record to saving it. Changes of operators or their relations, reported by the
 * store's hub, make the privilege listeners compare and deliver.
 */
#include "sarvik/backend/sessions/AuthenticationCoreService.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/sessions/SessionCalls.h"
#include "sarvik/backend/sessions/private/IdTokenVerifier.h"
#include "sarvik/backend/records/BackendWorkScope.h"
#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/EmailAddress.h"
#include "sarvik/common/dto/EmailMessage.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/User.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QDebug>
#include <QHash>

namespace sarvik::backend {

using common::APIException;
using common::CallerContext;
using common::PrivilegeSet;

// Answers a wrong password, an unknown name, an inactive operator and a refused ID token alike, so
// the caller cannot tell which it was; the log holds what more there is to know.
const APIException::Code AuthenticationCoreService::BadCredentials{1, QStringLiteral("Invalid username or password")};
// Answers both the failure that brings the lock-out and the password attempts made while it lasts.
// Those are refused before the password is looked at, so the right password does not help either.
const APIException::Code AuthenticationCoreService::LockedOut{2, QStringLiteral("Too many failed log-ins")};
// Thrown only while the store awaits its first operator. Later a password of this kind ends in
// BadCredentials or LockedOut like any other wrong one.
const APIException::Code AuthenticationCoreService::FirstPasswordRule{
    3, QStringLiteral("The first operator's password must be 5-50 characters long")};
const APIException::Code AuthenticationCoreService::FirstNameRule{
    4, QStringLiteral("The first operator's name must be 3-20 English letters and digits, starting with a letter")};
const APIException::Code AuthenticationCoreService::ResetTokenNotFound{-50, QStringLiteral("Token not found")};
const APIException::Code AuthenticationCoreService::PasswordsDiffer{-51, QStringLiteral("Passwords do not match")};

namespace {

// The rule the client's password fields follow; the backend applies it where
// no dialog checked the password first.
bool isAcceptablePassword(const QString& password)
{
    // Both bounds are allowed. QString counts UTF-16 units, so a character outside the basic plane
    // counts twice: three emoji have size 6 and pass, two have size 4 and do not.
    return password.size() >= 5 && password.size() <= 50;
}

// For passwords that replace an existing one. The first log-in asks isAcceptablePassword itself,
// because it answers with a code of its own.
void requireAcceptablePassword(const QString& password)
{
    if (!isAcceptablePassword(password))
        throw APIException(APIException::InvalidData, QStringLiteral("Password must be 5-50 characters long."));
}

// Does not return, so what follows the null check in sessionOperator runs with an operator.
[[noreturn]] void requireSession()
{
    throw common::AccessDeniedException(QLatin1String(common::AccessDeniedException::AuthenticationRequired));
}

// The key of a stored preference ("Magyar") or of the dialog's language.
QString languageKey(const QString& language)
{
    // Compares with the languages' own names, as a stored preference holds them: "Magyar" gives
    // the key Localizer::hungarian.
    for (const QString& key : {common::Localizer::english, common::Localizer::hungarian, common::Localizer::polish}) {
        if (language == common::Localizer::getNativeCapitalizedForLanguageKey(key))
            return key;
    }
    // Text that is none of the three names, for instance a key from the log-in dialog, is left to
    // the localizer to turn into a key.
    return common::Localizer::sanitizeLanguageKey(language);
}

} // namespace

// Shared with the hub's deliveries and the callbacks' clean-ups, which may
// outlive the service.
struct AuthenticationCoreService::PrivilegeListeners
{
    // One registered callback, with the session it ends with and the operator whose privileges it
    // follows.
    struct Listener
    {
        QString sessionToken;
        int adminId = 0;
        std::shared_ptr<common::Callback<PrivilegeSet>> callback;
        // The set the listener is taken to know: the one at registration, then the last one found
        // different. A change that leaves the operator's set equal to it calls nobody.
        PrivilegeSet last;
    };

    explicit PrivilegeListeners(std::shared_ptr<StoreEntityService> store) : operators(std::move(store)) {}

    // An own OperatorStore instead of the service's, because a delivery may still read operators
    // after the service is gone.
    OperatorStore operators;
    // Guards byCallback and is held for work on the map alone, not while the database is read or a
    // callback called. It is not recursive: a callback whose clean-up calls removeWhere would
    // otherwise block on it.
    std::mutex mutex;
    QHash<QUuid, Listener> byCallback;

    // A callback registered twice keeps one entry, since insert replaces the value of an equal
    // key; the later session and operator then count.
    void add(const QUuid& key, Listener listener)
    {
        std::lock_guard<std::mutex> lock(mutex);
        byCallback.insert(key, std::move(listener));
    }

    // The predicate runs with the mutex held, so it must not call back into this object.
    void removeWhere(const std::function<bool(const Listener&)>& matches)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
        // steps forward itself only past entries it keeps.
        for (auto it = byCallback.begin(); it != byCallback.end();)
            it = matches(*it) ? byCallback.erase(it) : std::next(it);
    }

    // On the hub's thread, which may wait for the deliveries.
    void notify()
    {
        // Works on a copy, so the mutex is free during the database reads and the calls below. The
        // copied shared pointers keep the callbacks alive even if their entries are removed
        // meanwhile.
        QList<Listener> listeners;
        {
            std::lock_guard<std::mutex> lock(mutex);
            listeners = byCallback.values();
        }
        for (const Listener& listener : qAsConst(listeners)) {
            if (listener.callback->isRemoved())
                continue;
            const auto admin = operators.findById(listener.adminId);
            // A removed or deactivated operator counts as having no privileges, so a listener that
            // last knew some is told of the empty set.
            const PrivilegeSet current =
                admin && admin->getIsActive() ? operators.privilegesOf(*admin) : PrivilegeSet();
            if (current == listener.last)
                continue;
            {
                // The entry is looked up again because it may have gone since the copy was made.
                // The new set is stored before the call, in a block of its own, so that the lock
                // has ended when the callback runs.
                std::lock_guard<std::mutex> lock(mutex);
                const auto stored = byCallback.find(listener.callback->getToken());
                if (stored != byCallback.end())
                    stored->last = current;
            }
            listener.callback->call(current);
        }
    }
};

// Members are initialised in the order the class declares them, not the order written here, so
// _store and _clock must be declared before the members built from them. Operators and users have
// separate session registries and throttles: failures under a user's address do not count against
// an operator's name.
AuthenticationCoreService::AuthenticationCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                     std::shared_ptr<StoreEntityService> store, MailSender sendMail,
                                                     MailReadiness mailReadiness, BackendClock clock)
    : AuthenticationServiceBase(std::move(taskService)), _store(std::move(store)), _sendMail(std::move(sendMail)),
      _mailReadiness(std::move(mailReadiness)), _clock(std::move(clock)), _operators(_store), _sessions(_clock),
      _throttle(_clock), _resetTokens(_clock), _nonces(_clock), _userSessions(_clock), _userThrottle(_clock),
      _listeners(std::make_shared<PrivilegeListeners>(_store))
{
    // Comes last because the subscriptions point to _listeners. With a store that has no hub,
    // listeners can register but hear of no change.
    if (auto* hub = _store->hub())
        subscribeToPrivilegeChanges(*hub);
}

AuthenticationCoreService::~AuthenticationCoreService()
{
    // A delivery already under way holds the listeners through its own shared pointer, so it can
    // finish after the service is gone.
    if (auto* hub = _store->hub()) {
        hub->unsubscribe(_entitySubscription);
        hub->unsubscribe(_relationSubscription);
        hub->unsubscribe(_reloadSubscription);
    }
}

// Gives nothing for a token without a session or with an operator no longer active. The name
// returned is the one just read, so an operator renamed since the log-in appears under the new
// name.
std::optional<SessionRegistry::Session> AuthenticationCoreService::resolve(const CallerContext& context)
{
    auto session = _sessions.use(context.token);
    const auto name = session ? liveName(context.token, *session) : std::nullopt;
    if (!name)
        return std::nullopt;
    session->userName = *name;
    return session;
}

// More than a query: liveName closes the session when it finds the operator gone or inactive.
bool AuthenticationCoreService::isLive(const CallerContext& context)
{
    const auto session = _sessions.find(context.token);
    return session && liveName(context.token, *session);
}

// As liveOperator, reading only the name and whether the operator is active:
// every call of every service checks its session so.
std::optional<QString> AuthenticationCoreService::liveName(const QString& token,
                                                           const SessionRegistry::Session& session)
{
    // Closing the session makes the refusal last: if a call came in while the operator was
    // deactivated, activating the operator again does not revive the session, and a new log-in is
    // needed.
    auto name = _operators.activeName(session.adminId);
    if (!name)
        _sessions.close(token);
    return name;
}

// Read from the database on every use: another client may have removed or
// deactivated the operator, and this process hears nothing of that.
AuthenticationCoreService::AdminPtr AuthenticationCoreService::liveOperator(const QString& token,
                                                                            const SessionRegistry::Session& session)
{
    const AdminPtr admin = _operators.findById(session.adminId);
    if (admin && admin->getIsActive())
        return admin;
    // Reached for a missing and for an inactive operator; the caller gets null for both and the
    // token is of no more use.
    _sessions.close(token);
    return nullptr;
}

// Clears the throttle's count alone. An existing operator's lock-out is read from the record,
// which this leaves as it is.
void AuthenticationCoreService::forgetFailedLogins(const QString& userName)
{
    _throttle.recordSuccess(userName);
}

// Ends the operators' sessions together with their listeners, which would otherwise go on hearing
// of privileges without a session. User sessions are kept apart and stay, and the log-out handler
// is not called.
void AuthenticationCoreService::endAllSessions()
{
    _sessions.closeAll();
    _listeners->removeWhere([](const PrivilegeListeners::Listener&) { return true; });
}

std::shared_ptr<qorb::common::AsyncTask> AuthenticationCoreService::healthCheck()
{
    // The empty task is the check: that it completes shows that the task service runs work.
    return makeCoreTask(*_taskService, [] {});
}

void AuthenticationCoreService::setIdentityProviders(IdentityProviders providers)
{
    // The function is asked again for each list of providers and each token verified, so a change
    // in what it returns takes effect at once. While none is set there are no identity providers.
    // It is assigned without a lock, so set it before calls come in.
    _identityProviders = std::move(providers);
}

void AuthenticationCoreService::setLoggingOut(std::function<void(const QString& token)> handler)
{
    // The log-out calls it with the token while the session can still be found, and goes on if it
    // throws a std::exception.
    _loggingOut = std::move(handler);
}

// Each identity provider's entry carries a fresh nonce, which its ID token
// must echo.
std::shared_ptr<qorb::common::AsyncFunction<QList<common::LoginProvider>>>
AuthenticationCoreService::getLoginProviders()
{
    // The password entry comes first and is there even when no identity provider is configured.
    // Nonces are issued per provider and per call: two clients asking about two providers use
    // four.
    return makeCoreFunction<QList<common::LoginProvider>>(*_taskService, [this] {
        common::LoginProvider passwords;
        passwords.key_ = QStringLiteral("Sarvik");
        passwords.supportsAdmins_ = true;
        QList<common::LoginProvider> providers{passwords};
        for (const auto& configured : _identityProviders ? _identityProviders() : QList<OpenIdProviders::Provider>()) {
            const QJsonObject data{{QStringLiteral("url"), OpenIdProviders::discoveryUrl(configured.issuer)},
                                   {QStringLiteral("port"), configured.port},
                                   {QStringLiteral("desktop"), configured.clientId},
                                   {QStringLiteral("nonce"), _nonces.issue()}};
            providers << common::LoginProvider{QStringLiteral("OpenIDConnect"), true, true,
                                               QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))};
        }
        return providers;
    });
}

std::shared_ptr<qorb::common::AsyncFunction<common::LoginResponse>>
AuthenticationCoreService::login(QString userName, QString password, std::optional<QString> language,
                                 std::optional<QString>)
{
    // The arguments are captured by value because the task may run after this method has returned.
    // The service is captured by pointer, so it has to live until the task is done.
    return makeCoreFunction<common::LoginResponse>(
        *_taskService, [this, userName, password, language] { return logIn(userName, password, language); });
}

common::LoginResponse AuthenticationCoreService::logIn(const QString& userName, const QString& password,
                                                       const std::optional<QString>& language)
{
    // What a log-in stores (attempts, a new hash) is the backend's own work,
    // whichever session was current.
    const BackendWorkScope backendWork;
    // Held from reading the operator to saving it, so that a password change or another log-in in
    // between is not overwritten by the save of an older copy. Two first log-ins at once also run
    // one after the other.
    const std::lock_guard<std::mutex> guard(_operatorWrites);
    AdminPtr admin = _operators.findByName(userName);
    // Only a name nobody has can become the first operator. A locked name skips that attempt and
    // gets its LockedOut from checkPassword.
    const bool mayBeFirst = !admin && !userName.trimmed().isEmpty() && !isLockedOut(userName, nullptr);
    const AdminPtr first = mayBeFirst ? firstOperator(userName, password) : nullptr;
    // A first operator was just created from this very password, so it needs no check. Otherwise
    // checkPassword either returns an active operator or throws, so admin is not null from here
    // on.
    admin = first ? first : checkPassword(userName, password, admin);
    recordSuccess(admin, password);
    qCInfo(lcVexaBackend).noquote() << "Operator" << admin->getUsername() << "logged in.";
    return responseFor(admin, language);
}

// No name or password is wrong before there is an operator: a refusal says
// why and counts towards no lock-out.
AuthenticationCoreService::AdminPtr AuthenticationCoreService::firstOperator(const QString& userName,
                                                                             const QString& password)
{
    const bool nameFits = OperatorStore::isAcceptableLoginName(userName);
    const bool passwordFits = isAcceptablePassword(password);
    // The store is asked whether it awaits an operator only when a rule is broken; otherwise
    // createFirstOperator decides. With both name and password unfit, the answer speaks of the
    // name.
    if ((!nameFits || !passwordFits) && _operators.awaitsFirstOperator()) {
        if (!nameFits) {
            qCInfo(lcVexaBackend) << "The first log-in was refused: the first operator's name must be 3-20 English "
                                     "letters and digits, starting with a letter.";
            throw APIException(FirstNameRule, QString());
        }
        qCInfo(lcVexaBackend) << "The first log-in was refused: the first operator's password must be 5-50 "
                                 "characters long.";
        throw APIException(FirstPasswordRule, QString());
    }
    // Null sends logIn on to the ordinary password check. With operators present, the unknown name
    // "ab" breaks the name rule, yields null here and is then refused like any unknown name,
    // counting as a failure.
    return nameFits && passwordFits ? _operators.createFirstOperator(userName, password) : nullptr;
}

std::shared_ptr<qorb::common::AsyncFunction<common::LoginResponse>>
AuthenticationCoreService::externalLogin(CallerContext context, std::optional<QString> language)
{
    return makeCoreFunction<common::LoginResponse>(
        *_taskService, [this, context, language] { return logInExternally(context, language); });
}

// The context's token is the identity provider's ID token. Whoever asks learns
// only that it was refused; the log tells why, without the token.
QString AuthenticationCoreService::verifiedSubject(const CallerContext& context)
{
    try {
        // The verifier gets the same _nonces that getLoginProviders issues from, so a token's
        // nonce is checked against those given out by this service. Only a Refusal becomes
        // BadCredentials; other exceptions pass through unchanged.
        const IdTokenVerifier verifier(_providerKeys, _nonces);
        const auto providers = _identityProviders ? _identityProviders() : QList<OpenIdProviders::Provider>();
        return verifier.verify(context.token, providers, _clock()).subject;
    } catch (const IdTokenVerifier::Refusal& refusal) {
        qCInfo(lcVexaBackend) << "An external log-in was refused:" << refusal.what();
        throw APIException(BadCredentials, QString());
    }
}

common::LoginResponse AuthenticationCoreService::logInExternally(const CallerContext& context,
                                                                 const std::optional<QString>& language)
{
    // The token is verified before the mutex is taken, so a slow verification holds up no other
    // log-in or password change.
    const QString subject = verifiedSubject(context);
    const BackendWorkScope backendWork;
    const std::lock_guard<std::mutex> guard(_operatorWrites);
    const auto found =
        _store->getMany(db::EntityType::Administrator,
                        common::Predicate(common::Predicate::Equal, db::Administrator::ExternalId, subject),
                        common::EntityQueryMethod::Current);
    // The subject must belong to exactly one operator. None or several with the same external id
    // both give null and are refused, rather than one of them being picked.
    const AdminPtr admin = found.size() == 1 ? std::static_pointer_cast<db::Administrator>(found.first()) : nullptr;
    // For a known operator this reads the stored lock-out, so one brought on by wrong passwords
    // stops the external log-in too. For an unknown subject the throttle's count under the subject
    // decides.
    if (isLockedOut(subject, admin))
        throw APIException(LockedOut, QString());
    if (!admin || !admin->getIsActive()) {
        qCInfo(lcVexaBackend) << "An external log-in was refused: its subject is no single active operator.";
        // Always throws, so the lines below have an active operator.
        refuse(subject, admin);
    }
    // Not recordSuccess, since there is no password here from which to make a new hash.
    recordLogIn(admin);
    qCInfo(lcVexaBackend).noquote() << "Operator" << admin->getUsername() << "logged in through an identity provider.";
    return responseFor(admin, language);
}

std::shared_ptr<qorb::common::AsyncFunction<common::UserLoginResponse>>
AuthenticationCoreService::externalUserLogin(CallerContext context)
{
    return makeCoreFunction<common::UserLoginResponse>(*_taskService,
                                                       [this, context] { return logInUserExternally(context); });
}

common::UserLoginResponse AuthenticationCoreService::logInUserExternally(const CallerContext& context)
{
    const QString subject = verifiedSubject(context);
    // _userThrottle serves password log-ins alone: nothing is counted here. A subject without
    // exactly one active user gets the same code as a refused token.
    const auto user = activeUserWhere(common::Predicate(common::Predicate::Equal, db::User::ExternalId, subject));
    if (!user) {
        qCInfo(lcVexaBackend) << "An external user log-in was refused: its subject is no single active user.";
        throw APIException(BadCredentials, QString());
    }
    return userResponseFor(user);
}

std::shared_ptr<qorb::common::AsyncFunction<common::UserLoginResponse>>
AuthenticationCoreService::userLogin(QString userName, QString password, std::optional<QString>)
{
    return makeCoreFunction<common::UserLoginResponse>(
        *_taskService, [this, userName, password] { return logInUser(userName, password); });
}

// A user logs in with the e-mail address of the user record and the
// password whose hash it holds.
common::UserLoginResponse AuthenticationCoreService::logInUser(const QString& userName, const QString& password)
{
    // The trimmed address serves the throttle as well as the query, so spaces around it do not
    // start a second count.
    const QString address = userName.trimmed();
    if (_userThrottle.lockedUntil(address).isValid())
        throw APIException(LockedOut, QString());
    // An empty address is not looked up, as it could match a user stored without one. It goes on
    // as an unknown user.
    const auto user = address.isEmpty()
        ? nullptr
        : activeUserWhere(common::Predicate(common::Predicate::Equal, db::User::Email, address));
    const QString hash = user ? user->getPasswordHash() : QString();
    // The hash is empty for an unknown or inactive user and for one without a password. Those get
    // the dummy verification, which is always false, so a valid result means that user is not
    // null.
    const bool valid = hash.isEmpty() ? verifyWithoutOperator(password) : PasswordHasher::verify(password, hash);
    if (!valid) {
        // The failure that reaches the limit is itself answered with LockedOut, not just the next
        // attempt.
        const bool locked = _userThrottle.recordFailure(address).isValid();
        qCInfo(lcVexaBackend) << "A user log-in was refused.";
        throw APIException(locked ? LockedOut : BadCredentials, QString());
    }
    _userThrottle.recordSuccess(address);
    return userResponseFor(user);
}

std::shared_ptr<db::User> AuthenticationCoreService::activeUserWhere(const common::Predicate& predicate)
{
    const auto found = _store->getMany(db::EntityType::User, predicate, common::EntityQueryMethod::Current);
    // As with operators, several matches count as none.
    const auto user = found.size() == 1 ? std::static_pointer_cast<db::User>(found.first()) : nullptr;
    return user && user->getIsActive() ? user : nullptr;
}

common::UserLoginResponse AuthenticationCoreService::userResponseFor(const std::shared_ptr<db::User>& user)
{
    common::UserLoginResponse response;
    response.userName_ = user->getEmail();
    // Opened in the users' registry, which resolve and sessionOperator do not read, so this token
    // stands for no operator.
    response.token_ = _userSessions.open(user->getId(), user->getEmail());
    response.fullName_ = user->getDisplayName();
    response.languageKey_ = languageKey(user->getLanguage());
    qCInfo(lcVexaBackend).noquote() << "User" << user->getId() << "logged in.";
    return response;
}

// Returns an active operator, never null, or throws. A null admin means that nobody has the name.
// The caller must hold _operatorWrites, since a refusal may save the operator.
AuthenticationCoreService::AdminPtr AuthenticationCoreService::checkPassword(const QString& userName,
                                                                             const QString& password, AdminPtr admin)
{
    // Comes before the verification: attempts during a lock-out cost no hashing and add no
    // failure.
    if (isLockedOut(userName, admin))
        throw APIException(LockedOut, QString());
    const bool valid =
        admin ? PasswordHasher::verify(password, admin->getPasswordHash()) : verifyWithoutOperator(password);
    // Without an operator valid is false, so the second test does not touch a null pointer. An
    // inactive operator is refused after the same hashing and counted as a failure, even with the
    // right password.
    if (!valid || !admin->getIsActive())
        refuse(userName, admin);
    return admin;
}

void AuthenticationCoreService::refuse(const QString& userName, const AdminPtr& admin)
{
    // The time is valid once the failures amount to a lock-out. Until then nothing is written to
    // the database and the answer is BadCredentials. The lock-out is stored only for a name that
    // has an operator.
    const QDateTime lockEnds = _throttle.recordFailure(userName);
    if (lockEnds.isValid() && admin) {
        admin->setLockoutEnds(lockEnds);
        _operators.save(admin);
    }
    // The name as typed may be a password typed into the wrong field.
    if (lockEnds.isValid())
        qCInfo(lcVexaBackend) << "A log-in was refused; its name is locked out for 15 minutes.";
    else
        qCInfo(lcVexaBackend) << "A log-in was refused.";
    throw APIException(lockEnds.isValid() ? LockedOut : BadCredentials, QString());
}

// An operator's lock-out is the stored one: other clients of the database
// see it, and lifting the ban clears it. Names nobody has are locked here only.
bool AuthenticationCoreService::isLockedOut(const QString& userName, const AdminPtr& admin)
{
    if (!admin)
        return _throttle.lockedUntil(userName).isValid();
    const QDateTime ends = admin->getLockoutEnds();
    // The end itself is no longer locked: with a lock-out until 12:15:00, a log-in at 12:14:59 is
    // refused and one at 12:15:00 goes on to the password. An operator without a stored time is
    // not locked.
    return ends.isValid() && _clock() < ends;
}

// An unknown name costs the same hashing work as a known one.
bool AuthenticationCoreService::verifyWithoutOperator(const QString& password)
{
    QString dummy;
    {
        // The dummy hash has a mutex of its own because user log-ins get here without
        // _operatorWrites. It is copied out, so that the slow verification below runs unlocked.
        std::lock_guard<std::mutex> lock(_dummyMutex);
        // Made once and kept, then made anew when the hasher reports it outdated, so that checking
        // it goes on costing what a current hash costs.
        if (_dummyHash.isEmpty() || PasswordHasher::needsUpgrade(_dummyHash))
            _dummyHash = PasswordHasher::hash(SessionRegistry::randomToken());
        dummy = _dummyHash;
    }
    // Run for the time it takes; the result is dropped, and the method returns false even if the
    // password happened to match.
    PasswordHasher::verify(password, dummy);
    return false;
}

void AuthenticationCoreService::recordSuccess(const AdminPtr& admin, const QString& password)
{
    // A new hash needs the password itself, which is at hand only now that it has been verified.
    // It is set before recordLogIn, whose single save stores it along with the log-in time.
    if (PasswordHasher::needsUpgrade(admin->getPasswordHash()))
        admin->setPasswordHash(PasswordHasher::hash(password));
    recordLogIn(admin);
}

void AuthenticationCoreService::recordLogIn(const AdminPtr& admin)
{
    _throttle.recordSuccess(admin->getUsername());
    admin->setLastLogin(_clock());
    // A lock-out that has run out stays in the record until a log-in or a new password clears it
    // here or in setPassword.
    if (!admin->getLockoutEnds().isNull())
        admin->setLockoutEnds(QDateTime());
    _operators.save(admin);
}

common::LoginResponse AuthenticationCoreService::responseFor(const AdminPtr& admin,
                                                             const std::optional<QString>& language)
{
    common::LoginResponse response;
    response.loginName_ = admin->getUsername();
    // Opens the session, so callers come here after the log-in has been saved: if the save throws,
    // no session is left behind.
    response.token_ = _sessions.open(admin->getId(), admin->getUsername());
    response.groupName_ = _operators.groupNameOf(admin);
    response.fullName_ = admin->getFullName();
    response.externalId_ = admin->getExternalId();
    response.ldapId_ = admin->getLdapIdentifier();
    response.passwordChangeRequired_ = admin->getMustChangePassword();
    const QString preferred = _operators.languageOf(admin);
    // The stored preference wins over the language of the dialog: with "Magyar" stored, the
    // Hungarian key is returned whatever was chosen there. The dialog's choice counts for an
    // operator without a preference.
    response.languageKey_ = languageKey(preferred.isEmpty() ? language.value_or(QString()) : preferred);
    response.serverVersion_ = common::AppConfig::VersionNumber;
    return response;
}

std::shared_ptr<qorb::common::AsyncTask> AuthenticationCoreService::logout(CallerContext context)
{
    return makeCoreTask(*_taskService, [this, token = context.token] {
        // What the session still writes is given up before its editing locks go: no write made under them lands
        // after them. One whose commit has begun is waited for; while it may still store, the locks stay and
        // expire.
        const bool written = SessionCalls::giveUpAllOf(token, QDeadlineTimer(ConnectionProvider::BusyTimeoutMs));
        // The session ends whatever its last word.
        try {
            // The handler runs only for a token that still has a session, so a second log-out with
            // the same token skips it, and it must therefore come before the close below. An
            // exception is logged and not passed on, so that the session and its listeners go in
            // that case too.
            if (!written)
                qCWarning(lcVexaBackend) << "The log-out left the session's editing locks to expire: a write of the "
                                            "session still commits.";
            else if (_loggingOut && _sessions.find(token))
                _loggingOut(token);
        } catch (const std::exception& error) {
            qCWarning(lcVexaBackend) << "The log-out left the session's editing locks to expire:" << error.what();
        }
        _sessions.close(token);
        _listeners->removeWhere(
            [&token](const PrivilegeListeners::Listener& listener) { return listener.sessionToken == token; });
    });
}

std::shared_ptr<qorb::common::AsyncTask> AuthenticationCoreService::dropSession()
{
    // Takes no token and so ends no session; logout is the call that does.
    return _taskService->createNoOpTask();
}

std::shared_ptr<qorb::common::AsyncTask>
AuthenticationCoreService::changePassword(QString userName, QString oldPassword, QString newPassword)
{
    return makeCoreTask(*_taskService, [this, userName, oldPassword, newPassword] {
        const std::lock_guard<std::mutex> guard(_operatorWrites);
        // The old password takes the place of a session. A wrong one counts as a failed log-in and
        // can lock the name out.
        const AdminPtr admin = checkPassword(userName, oldPassword, _operators.findByName(userName));
        // Checked before anything is changed: a new password of four characters leaves the old one
        // and the operator's record as they were.
        requireAcceptablePassword(newPassword);
        _throttle.recordSuccess(userName);
        setPassword(admin, newPassword);
        qCInfo(lcVexaBackend).noquote() << "Operator" << userName << "changed the password.";
    });
}

void AuthenticationCoreService::setPassword(const AdminPtr& admin, const QString& password)
{
    // Does not check the password's length and takes no lock; both callers do so first. Hash,
    // cleared change request and cleared lock-out go into one save.
    admin->setPasswordHash(PasswordHasher::hash(password));
    admin->setMustChangePassword(false);
    if (!admin->getLockoutEnds().isNull())
        admin->setLockoutEnds(QDateTime());
    _operators.save(admin);
}

std::shared_ptr<qorb::common::AsyncTask> AuthenticationCoreService::resetPassword(QString userName,
                                                                                  QString emailAddress)
{
    return makeCoreTask(*_taskService, [this, userName, emailAddress] { resetPasswordNow(userName, emailAddress); });
}

void AuthenticationCoreService::resetPasswordNow(const QString& userName, const QString& emailAddress)
{
    // An empty text means that mail can be sent, any other says why not. It is asked before the
    // name is looked up, so this answer does not depend on whether the operator exists.
    const QString mailUnavailable = _mailReadiness();
    if (!mailUnavailable.isEmpty())
        throw APIException(APIException::InvalidOperation,
                           QStringLiteral("The password cannot be reset without a working SMTP connection. ")
                               + mailUnavailable);
    const AdminPtr admin = _operators.findByName(userName);
    // Trimmed and case-folded on both sides, so capitals and surrounding spaces do not matter. An
    // empty address is refused below; otherwise it would equal that of an operator who has none.
    const QString wanted = emailAddress.trimmed().toCaseFolded();
    const auto refuse = [] {
        return APIException(APIException::InvalidData, QStringLiteral("Invalid username or e-mail"));
    };
    if (!admin || !admin->getIsActive() || wanted.isEmpty() || admin->getEmail().trimmed().toCaseFolded() != wanted)
        throw refuse();
    // Issued before sending because the message carries it. Both ways in which sending can fail
    // revoke it, so no token stays valid that was not sent.
    const QString token = _resetTokens.issue(admin->getId());
    common::EmailMessage message;
    message.subject_ = QStringLiteral("Password reset");
    message.body_ = QStringLiteral("A new password was requested for the operator %1.\n\n"
                                   "Token: %2\n\n"
                                   "The token can be used once, within 30 minutes. If you did not ask for it, "
                                   "ignore this message; your password stays as it is.\n")
                        .arg(admin->getUsername(), token);
    bool sent = false;
    try {
        // Goes to the address in the operator's record, not to the text typed by whoever asked.
        sent = _sendMail(common::EmailAddress{admin->getEmail().trimmed(), admin->getFullName()}, message);
    } catch (const std::exception& e) {
        _resetTokens.revoke(token);
        qCWarning(lcVexaBackend) << "The password-reset message could not be sent:" << e.what();
        throw APIException(APIException::InvalidOperation, QStringLiteral("Unable to send e-mail"));
    }
    // Whoever asked learns no more than for a name nobody has.
    if (!sent) {
        _resetTokens.revoke(token);
        throw refuse();
    }
    qCInfo(lcVexaBackend).noquote() << "A password-reset token was sent to operator" << admin->getUsername();
}

std::shared_ptr<qorb::common::AsyncTask>
AuthenticationCoreService::changeLostPassword(QString token, QString userName, QString password, QString passwordAgain)
{
    return makeCoreTask(*_taskService, [this, token, userName, password, passwordAgain] {
        changeLostPasswordNow(token, userName, password, passwordAgain);
    });
}

void AuthenticationCoreService::changeLostPasswordNow(const QString& token, const QString& userName,
                                                      const QString& password, const QString& passwordAgain)
{
    const std::lock_guard<std::mutex> guard(_operatorWrites);
    const AdminPtr admin = _operators.findByName(userName);
    // The two passwords and the length are checked before the token is redeemed, so a typing
    // mistake does not use up a token that works once.
    if (password != passwordAgain)
        throw APIException(PasswordsDiffer, QString());
    requireAcceptablePassword(password);
    // The name must equal the stored one exactly, whatever findByName accepts. An unknown,
    // inactive or differently spelled operator passes 0 in place of an id. The code after the
    // switch uses admin without a null check, so it relies on redeem not answering Redeemed for 0.
    const int adminId = admin && admin->getIsActive() && admin->getUsername() == userName ? admin->getId() : 0;
    switch (_resetTokens.redeem(token.trimmed(), adminId)) {
    case PasswordResetTokens::Redemption::Unknown:
        throw APIException(ResetTokenNotFound, QString());
    case PasswordResetTokens::Redemption::Expired:
        throw APIException(APIException::UuidExpired, QStringLiteral("The token expired"));
    case PasswordResetTokens::Redemption::OtherOperator:
        throw APIException(APIException::InvalidData, QStringLiteral("Invalid username"));
    case PasswordResetTokens::Redemption::Redeemed:
        break;
    }
    // Clears the failures counted in memory; setPassword clears the stored lock-out. A redeemed
    // token thus also lets a locked-out operator log in at once.
    _throttle.recordSuccess(userName);
    setPassword(admin, password);
    qCInfo(lcVexaBackend).noquote() << "Operator" << userName << "set a new password with a reset token.";
}

// Returns the operator as the database has it now, never null. A missing session and an operator
// no longer active both end in the same AuthenticationRequired exception.
AuthenticationCoreService::AdminPtr AuthenticationCoreService::sessionOperator(const CallerContext& context)
{
    const auto session = _sessions.use(context.token);
    const AdminPtr admin = session ? liveOperator(context.token, *session) : nullptr;
    if (!admin)
        requireSession();
    return admin;
}

std::shared_ptr<qorb::common::AsyncFunction<common::AdministratorData>>
AuthenticationCoreService::getAdminData(CallerContext context)
{
    return makeCoreFunction<common::AdministratorData>(*_taskService, [this, context] {
        const AdminPtr admin = sessionOperator(context);
        return common::AdministratorData{admin->getFullName(), admin->getPhone(), admin->getEmail()};
    });
}

std::shared_ptr<qorb::common::AsyncTask> AuthenticationCoreService::setAdminData(CallerContext context,
                                                                                 std::optional<QString> fullName,
                                                                                 std::optional<QString> phoneNumber,
                                                                                 std::optional<QString> emailAddress)
{
    return makeCoreTask(*_taskService, [this, context, fullName, phoneNumber, emailAddress] {
        // Taken before the operator is read, so that the save below does not write back an old
        // password hash or log-in time over one saved meanwhile.
        const std::lock_guard<std::mutex> guard(_operatorWrites);
        const AdminPtr admin = sessionOperator(context);
        // A missing value leaves the field as it is, while an empty string is a value and empties
        // it.
        if (fullName)
            admin->setFullName(*fullName);
        if (phoneNumber)
            admin->setPhone(*phoneNumber);
        if (emailAddress)
            admin->setEmail(*emailAddress);
        _operators.save(admin);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<PrivilegeSet>>
AuthenticationCoreService::getPrivileges(CallerContext context)
{
    return makeCoreFunction<PrivilegeSet>(
        *_taskService, [this, context] { return _operators.privilegesOf(*sessionOperator(context)); });
}

std::shared_ptr<qorb::common::AsyncTask>
AuthenticationCoreService::listenToPrivilegeChanges(CallerContext context,
                                                    std::shared_ptr<common::Callback<PrivilegeSet>> callback)
{
    return makeCoreTask(*_taskService, [this, context, callback] {
        // The session is checked before the callback, so a call without a session is refused even
        // if it brings no callback.
        const AdminPtr admin = sessionOperator(context);
        if (!callback)
            return;
        const QUuid key = callback->getToken();
        // The present privileges become the listener's starting point and are not delivered: the
        // callback is first called when they differ from these.
        _listeners->add(key, {context.token, admin->getId(), callback, _operators.privilegesOf(*admin)});
        // The listeners hold the callback and the callback holds this clean-up; a shared pointer
        // here would close the circle and keep both alive. The entry is added first, so that the
        // clean-up finds it.
        callback->addCleanup([weak = std::weak_ptr<PrivilegeListeners>(_listeners), key] {
            if (const auto listeners = weak.lock())
                listeners->removeWhere([&key](const PrivilegeListeners::Listener& listener) {
                    return listener.callback->getToken() == key;
                });
        });
    });
}

std::shared_ptr<qorb::common::AsyncTask> AuthenticationCoreService::checkAdminEmailDuplication(CallerContext context,
                                                                                               QString emailAddress)
{
    return makeCoreTask(*_taskService, [this, context, emailAddress] {
        const AdminPtr admin = sessionOperator(context);
        // The operator's own id is left out, so keeping one's present address is no duplicate.
        if (_operators.isEmailTakenByOther(emailAddress, admin->getId()))
            throw APIException(APIException::NotUnique, QStringLiteral("Another operator has this e-mail address"));
    });
}

void AuthenticationCoreService::subscribeToPrivilegeChanges(EntitySignalHub& hub)
{
    // The ids are kept because the destructor unsubscribes with them.
    _entitySubscription = QUuid::createUuid();
    _relationSubscription = QUuid::createUuid();
    const int entityKinds = EntitySignalHub::Persisted | EntitySignalHub::Updated | EntitySignalHub::Removed
        | EntitySignalHub::HistoricChanged;
    const int relationKinds = EntitySignalHub::Linked | EntitySignalHub::Unlinked
        | EntitySignalHub::RelationHistoricChanged | EntitySignalHub::Moved;
    // Held weakly, so that the subscriptions do not keep the listeners and their store alive; a
    // delivery that comes after they are gone does nothing.
    const std::weak_ptr<PrivilegeListeners> listeners = _listeners;
    const auto notify = [listeners] {
        if (const auto shared = listeners.lock())
            shared->notify();
    };
    // What changed is ignored: privileges may depend on other records than the operator's own, so
    // notify works out the set of each listener anew and calls those for whom it differs.
    hub.subscribeEntities(_entitySubscription, common::EntityCacheService::operatorEntityTypes(),
                          common::ConstantPredicate::All, entityKinds,
                          [notify](int, db::EntityType, const auto&) { notify(); });
    // Relations are watched as well, because linking or unlinking can change what an operator may
    // do without a change to any entity.
    hub.subscribeRelations(_relationSubscription, common::EntityCacheService::operatorRelationTypes(),
                           common::ConstantPredicate::All, relationKinds,
                           [notify](int, db::RelationType, const auto&) { notify(); });
    // Missed changes may have been the operators' own.
    _reloadSubscription = QUuid::createUuid();
    // Uses the same notify, which compares with the last known set and so needs no list of the
    // changes missed.
    hub.subscribeReload(_reloadSubscription, notify);
}

} // namespace sarvik::backend
