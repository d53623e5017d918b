/*
 * Keeps one set of SMTP settings and sends mail through it or through a connection given by the
 * caller. Reading goes through stored(), which joins the settings row with the password from
 * SecretStore; sending goes through send(), which refuses an incomplete connection before the sink
 * sees it. Saving records the operator behind the call, and deliver later judges that operator
 * before a message with a secret may leave. The asynchronous methods wrap this work in tasks and
 * capture what they need by value.
 */
#include "sarvik/backend/settings/EmailCoreService.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/backend/settings/MailSink.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/backend/settings/private/SmtpClient.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/CustomSetting.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace sarvik::backend {

using common::APIException;
using common::SMTPConnection;

const QString EmailCoreService::SettingKey = QStringLiteral("vexa.smtp");

namespace {

const QString StoredBy = QStringLiteral("storedBy");

// The password is never part of what is written.
QString toJson(const SMTPConnection& connection, int storedBy)
{
    QJsonObject json{{QStringLiteral("host"), connection.host_},
                     {QStringLiteral("port"), connection.port_},
                     {QStringLiteral("encryptionType"), int(connection.encryptionType_)},
                     {QStringLiteral("sslTolerance"), int(connection.sslTolerance_)},
                     {QStringLiteral("username"), connection.username_},
                     {QStringLiteral("senderAddress"), connection.senderAddress_},
                     {QStringLiteral("senderName"), connection.senderName_}};
    // An unknown operator is left out; stored() reads the missing key back as 0, which means the
    // same.
    if (storedBy > 0)
        json.insert(StoredBy, storedBy);
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// Missing fields become empty texts and zeros, so an empty object gives a connection without a
// host, which unusableReason reports. The two enumerations are stored as plain numbers:
// renumbering their values would change the meaning of settings already saved. The password stays
// empty here and is added by stored().
SMTPConnection connectionOf(const QJsonObject& json)
{
    SMTPConnection connection;
    connection.host_ = json.value(QStringLiteral("host")).toString();
    connection.port_ = json.value(QStringLiteral("port")).toInt();
    connection.encryptionType_ = common::SMTPEncryptionType(json.value(QStringLiteral("encryptionType")).toInt());
    connection.sslTolerance_ = common::SMTPSSLTolerance(json.value(QStringLiteral("sslTolerance")).toInt());
    connection.username_ = json.value(QStringLiteral("username")).toString();
    connection.senderAddress_ = json.value(QStringLiteral("senderAddress")).toString();
    connection.senderName_ = json.value(QStringLiteral("senderName")).toString();
    return connection;
}

// Null until the settings are first saved; stored() then works with empty settings and save()
// creates the row.
std::shared_ptr<db::CustomSetting> settingOf(StoreEntityService& store)
{
    const auto found =
        store.getPage(db::EntityType::CustomSetting,
                      common::Predicate(common::Predicate::Equal, db::CustomSetting::Key, EmailCoreService::SettingKey),
                      common::EntityQueryMethod::Current, 1, 0);
    return found.entities.isEmpty() ? nullptr : std::static_pointer_cast<db::CustomSetting>(found.entities.first());
}

// The password belongs to the account on that server, whatever the settings
// are called.
QString secretKeyOf(const SMTPConnection& connection)
{
    // Host spelling does not split an account: " Mail " and "mail" give the same key for one port
    // and user. The user name goes in unchanged, so a difference in case makes it another account.
    return common::SecretStore::keyFor(
        QStringLiteral("smtp"),
        {connection.host_.trimmed().toCaseFolded(), QString::number(connection.port_), connection.username_});
}

void requireUsable(const SMTPConnection& connection)
{
    const QString reason = EmailCoreService::unusableReason(connection);
    if (!reason.isEmpty())
        throw APIException(APIException::InvalidData, reason);
}

// Saving another account without its password would drop the stored one
// unseen: the operator is told to type it instead.
void requirePasswordKept(const SMTPConnection& connection, const SMTPConnection& previous)
{
    // Runs after the stored password has been carried over where allowed, so a password still
    // empty here could not be kept. A connection without a user name passes, as it needs no
    // password.
    if (connection.password_.isEmpty() && !connection.username_.isEmpty() && !previous.password_.isEmpty())
        throw APIException(APIException::InvalidData,
                           QStringLiteral("The SMTP password must be typed again for another server or user name."));
}

void require(bool condition, const char* missing)
{
    if (!condition)
        throw APIException(APIException::InvalidData, QString::fromLatin1(missing));
}

} // namespace

EmailCoreService::EmailCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   std::shared_ptr<StoreEntityService> store, std::shared_ptr<MailSink> sink)
    : EmailServiceBase(std::move(taskService)), _store(std::move(store)), _sink(std::move(sink))
{
}

EmailCoreService::~EmailCoreService() = default;

// Save tasks read this member without a lock, so it has to be set before calls start to arrive.
void EmailCoreService::setSessionLookup(common::AuthorizationChecker::SessionLookup sessions)
{
    _sessions = std::move(sessions);
}

// Reports only the first thing lacking, in the order of the tests. Saving does not call this, so
// incomplete settings can be stored and are refused when used.
QString EmailCoreService::unusableReason(const SMTPConnection& connection)
{
    if (connection.host_.trimmed().isEmpty())
        return QStringLiteral("The SMTP server is not set.");
    // Accepts 1 to 65535; a port missing from the stored settings reads as 0 and fails here.
    if (connection.port_ <= 0 || connection.port_ >= 65536)
        return QStringLiteral("The SMTP port is not valid.");
    if (!MailSink::isAddress(connection.senderAddress_))
        return QStringLiteral("The sender address is not valid.");
    if (!connection.username_.isEmpty() && connection.password_.isEmpty())
        return QStringLiteral("The SMTP password is not set.");
    return QString();
}

QString EmailCoreService::unavailableReason() const
{
    return unusableReason(stored().connection);
}

EmailCoreService::Settings EmailCoreService::stored() const
{
    const auto setting = settingOf(*_store);
    // No row, a row without a value and text that is not a JSON object all give empty settings
    // instead of an exception.
    const QJsonObject json =
        setting ? QJsonDocument::fromJson(setting->getValue().value_or(QString()).toUtf8()).object() : QJsonObject();
    Settings settings{connectionOf(json), json.value(StoredBy).toInt()};
    // Without a host there is no account to look a password up for.
    if (!settings.connection.host_.isEmpty())
        settings.connection.password_ = common::SecretStore::secret(secretKeyOf(settings.connection));
    return settings;
}

// A name is looked up through the session, never taken from the context.
int EmailCoreService::operatorOf(const std::optional<common::CallerContext>& caller) const
{
    // The answer is 0 when there is no caller, no lookup, no name for the session or no operator
    // of that name. The save still goes ahead, but secrets will not be sent through those
    // settings.
    const auto name = caller && _sessions ? _sessions(*caller) : std::nullopt;
    const auto admin = name ? OperatorStore(_store).findByName(*name) : nullptr;
    return admin ? admin->getId() : 0;
}

// Judged at each sending, not at saving: deactivating the operator or lowering the privilege later
// stops secrets at once, with the settings unchanged.
QString EmailCoreService::untrustedReason(int storedBy) const
{
    if (storedBy <= 0)
        return QStringLiteral("no operator is recorded as having stored them");
    const OperatorStore operators(_store);
    const auto admin = operators.findById(storedBy);
    if (!admin || !admin->getIsActive())
        return QStringLiteral("the operator who stored them no longer exists or is inactive");
    const auto settingsPage = common::Privilege::fromKey(QStringLiteral("ISettingsPage"));
    if (!requirePrivilege(operators.privilegesOf(*admin), settingsPage, db::AdminPrivilegeAccessLevel::FullAccess))
        return QStringLiteral("the operator who stored them may no longer change the settings");
    return QString();
}

// Whoever has the settings dialog open keeps other sessions' saves out.
void EmailCoreService::requireNotEditedByOthers(const std::optional<common::CallerContext>& caller) const
{
    ResourceLockStore locks(_store->connections(), _store->transactions(), [store = _store] { return store->now(); });
    ResourceLockStore::refuseFor(
        locks.conflictingNames({{SMTPConnection::editingLock(), common::ResourceLockType::Read}},
                               {caller ? caller->token : QString(), QString()}));
}

void EmailCoreService::save(SMTPConnection connection, int storedBy)
{
    // Held from reading the old settings to writing the new ones. Otherwise two saves could
    // interleave and leave the row of one beside the password of the other.
    std::lock_guard<std::mutex> lock(_mutex);
    const SMTPConnection previous = stored().connection;
    // Served settings come without a password, so an unedited form returns with an empty one. It
    // has to be filled in before the next check, which would otherwise reject that form.
    APIDataSanitizer::keepStoredSmtpPassword(connection, previous);
    requirePasswordKept(connection, previous);
    // The password moves with a change of port; no key nothing reads keeps one.
    if (secretKeyOf(previous) != secretKeyOf(connection))
        common::SecretStore::forgetSecret(secretKeyOf(previous));
    // The old entry is dropped only when the key differs. Going from port 587 to 465 deletes the
    // one under 587 above and writes under 465 here; with an equal key this just overwrites.
    common::SecretStore::storeSecret(secretKeyOf(connection), connection.password_);
    auto setting = settingOf(*_store);
    if (!setting) {
        setting = std::static_pointer_cast<db::CustomSetting>(_store->create(db::EntityType::CustomSetting));
        setting->setKey(SettingKey);
        setting->setValue(toJson(connection, storedBy));
        _store->persist(db::EntityType::CustomSetting, setting);
        return;
    }
    setting->setValue(toJson(connection, storedBy));
    _store->update(db::EntityType::CustomSetting, setting);
}

void EmailCoreService::send(const common::EmailAddress& to, const common::EmailMessage& message,
                            const SMTPConnection& connection, MailSink::Content content)
{
    // Both deliver and sendToAddress pass here, so neither reaches the sink with an incomplete
    // connection. The sender shown is the connection's own.
    requireUsable(connection);
    _sink->send(connection, to, message, {connection.senderAddress_, connection.senderName_}, content);
}

bool EmailCoreService::deliver(const common::EmailAddress& to, const common::EmailMessage& message,
                               MailSink::Content content)
{
    // Read once, so that the operator judged and the server used come from the same row even if a
    // save lands in between.
    const Settings settings = stored();
    // Plain messages skip the operator check. False therefore means only a withheld secret;
    // incomplete settings throw from send() instead.
    const QString untrusted = content == MailSink::Content::Secret ? untrustedReason(settings.storedBy) : QString();
    if (!untrusted.isEmpty()) {
        qCWarning(lcVexaBackend).noquote()
            << "A message carrying a secret was not sent through the SMTP settings:" << untrusted
            << "- an operator with full access to the settings must store them again.";
        return false;
    }
    send(to, message, settings.connection, content);
    return true;
}

std::shared_ptr<qorb::common::AsyncFunction<SMTPConnection>> EmailCoreService::getSMTPConnection()
{
    return makeCoreFunction<SMTPConnection>(*_taskService, [this] {
        // stored() has put the password in, so the connection must pass through prepareForAPI
        // before it leaves the service.
        SMTPConnection connection = stored().connection;
        return APIDataSanitizer::prepareForAPI(connection, nullptr);
    });
}

std::shared_ptr<qorb::common::AsyncTask> EmailCoreService::setSMTPConnection(SMTPConnection connection)
{
    // The caller is known while the call is made; the body may run later.
    return makeCoreTask(*_taskService, [this, connection, caller = InvocationContext::caller()] {
        // Comes first, so a refusal leaves both the row and the stored password untouched.
        requireNotEditedByOthers(caller);
        save(connection, operatorOf(caller));
    });
}

std::shared_ptr<qorb::common::AsyncTask> EmailCoreService::testConnection()
{
    return makeCoreTask(*_taskService, [this] { checkConnection(); });
}

void EmailCoreService::checkConnection() const
{
    const SMTPConnection connection = stored().connection;
    requireUsable(connection);
    SmtpClient(connection).check();
}

std::shared_ptr<qorb::common::AsyncTask>
EmailCoreService::sendToAddress(common::EmailAddress address, common::EmailMessage message, SMTPConnection connection)
{
    return makeCoreTask(*_taskService, [this, address, message, connection]() mutable {
        // A blank host swaps in the whole saved connection: a port or sender given with it is
        // ignored as well. With a host given, an empty password is filled in only for the saved
        // account; for another one with a user name it stays empty and send() refuses.
        const SMTPConnection saved = stored().connection;
        if (connection.host_.trimmed().isEmpty())
            connection = saved;
        // The stored password goes to its own account only.
        APIDataSanitizer::keepStoredSmtpPassword(connection, saved);
        send(address, message, connection, MailSink::Content::Plain);
    });
}

std::shared_ptr<qorb::common::AsyncTask> EmailCoreService::sendToAdmin(std::shared_ptr<db::Administrator> administrator,
                                                                       common::EmailMessage message)
{
    return makeCoreTask(*_taskService, [this, administrator, message] {
        // The null test has to precede the next line, which already dereferences the pointer.
        require(administrator != nullptr, "No operator is given.");
        require(!administrator->getEmail().isEmpty(), "The operator has no e-mail address.");
        const QString name =
            administrator->getFullName().isEmpty() ? administrator->getUsername() : administrator->getFullName();
        // The result can be ignored, because deliver answers false only for secret content.
        deliver({administrator->getEmail(), name}, message, MailSink::Content::Plain);
    });
}

} // namespace sarvik::backend
