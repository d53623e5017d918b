/*
 * Keeps the SMTP settings and sends mail with them through the mail sink. The settings are split:
 * all but the password go as JSON into one custom setting, and the password goes into the secret
 * store under a key made from the account. Reading joins the two again, and each operation reads
 * them afresh, so a change applies from the next mail on. The public calls wrap their work in
 * tasks, while deliver() works on the calling thread. Mail passes one check of the connection
 * before it reaches the sink.
 */
#include "sarvik/backend/EmailCoreService.h"

#include "sarvik/backend/APIDataSanitizer.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/MailSink.h"
#include "sarvik/backend/SmtpClient.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/CustomSetting.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace sarvik::backend {

using common::APIException;
using common::SMTPConnection;

// Both the lookup and the creation of the setting use this key; with another value, settings
// already saved would no longer be found.
const QString EmailCoreService::SettingKey = QStringLiteral("vexa.smtp");

namespace {

// The password is never part of what is written.
QString toJson(const SMTPConnection& connection)
{
    // The names must match those in fromJson(). The two enums are stored as numbers, so
    // renumbering them would change the meaning of saved settings.
    const QJsonObject json{{QStringLiteral("host"), connection.host_},
                           {QStringLiteral("port"), connection.port_},
                           {QStringLiteral("encryptionType"), int(connection.encryptionType_)},
                           {QStringLiteral("sslTolerance"), int(connection.sslTolerance_)},
                           {QStringLiteral("username"), connection.username_},
                           {QStringLiteral("senderAddress"), connection.senderAddress_},
                           {QStringLiteral("senderName"), connection.senderName_}};
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

SMTPConnection fromJson(const QString& text)
{
    // Text that is empty or not JSON gives an empty object, and missing fields become empty
    // strings or 0. Such a connection has no host and port 0, so unusableReason() turns it down
    // instead of this function failing.
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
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

std::shared_ptr<db::CustomSetting> settingOf(StoreEntityService& store)
{
    // At most one entity is asked for, and null means that nothing was saved yet. The cast relies
    // on the query naming the same entity type.
    const auto found = store.getPage(db::EntityType::CustomSetting,
                                     common::Predicate(common::Predicate::Equal, db::CustomSetting::Key,
                                                       EmailCoreService::SettingKey),
                                     common::EntityQueryMethod::Current, 1, 0);
    return found.entities.isEmpty() ? nullptr : std::static_pointer_cast<db::CustomSetting>(found.entities.first());
}

// The password belongs to the account on that server, whatever the settings
// are called.
QString secretKeyOf(const SMTPConnection& connection)
{
    // Host names ignore case, so " SMTP.Local " and "smtp.local" share one password. The user name
    // is taken exactly, and another port makes another account.
    return common::SecretStore::keyFor(QStringLiteral("smtp"), {connection.host_.trimmed().toCaseFolded(),
                                                                QString::number(connection.port_),
                                                                connection.username_});
}

void requireUsable(const SMTPConnection& connection)
{
    const QString reason = EmailCoreService::unusableReason(connection);
    if (!reason.isEmpty())
        throw APIException(APIException::InvalidData, reason);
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

QString EmailCoreService::unusableReason(const SMTPConnection& connection)
{
    // The first problem found is the one reported, and an empty result means usable. Ports 1 to
    // 65535 pass. A password is needed only with a user name, so a server without login is
    // accepted.
    if (connection.host_.trimmed().isEmpty())
        return QStringLiteral("The SMTP server is not set.");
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
    return unusableReason(stored());
}

SMTPConnection EmailCoreService::stored() const
{
    const auto setting = settingOf(*_store);
    // Without a saved setting this is a default connection, not an error; callers that need a
    // working one check it themselves.
    SMTPConnection connection = setting ? fromJson(setting->getValue().value_or(QString())) : SMTPConnection();
    // Without a host there is no account to look a password up for.
    if (!connection.host_.isEmpty())
        connection.password_ = common::SecretStore::secret(secretKeyOf(connection));
    return connection;
}

void EmailCoreService::save(SMTPConnection connection)
{
    // Saves run one at a time, since each reads the old settings, changes the secret and then
    // creates or updates the setting; two at once could both find none and create two. stored()
    // takes no lock, so it can be called while this one is held.
    std::lock_guard<std::mutex> lock(_mutex);
    const SMTPConnection previous = stored();
    // This has to come before the old secret is forgotten and the new one stored, as it may fill
    // in the password that storeSecret() then writes.
    APIDataSanitizer::keepStoredSmtpPassword(connection, previous);
    // The old account's password is of no use to the new one.
    if (secretKeyOf(previous) != secretKeyOf(connection))
        common::SecretStore::forgetSecret(secretKeyOf(previous));
    common::SecretStore::storeSecret(secretKeyOf(connection), connection.password_);
    // The setting is looked up again as an entity, because stored() returns only the connection
    // read from it. A new one gets its key and is persisted; an existing one only changes its
    // value.
    auto setting = settingOf(*_store);
    if (!setting) {
        setting = std::static_pointer_cast<db::CustomSetting>(_store->create(db::EntityType::CustomSetting));
        setting->setKey(SettingKey);
        setting->setValue(toJson(connection));
        _store->persist(db::EntityType::CustomSetting, setting);
        return;
    }
    setting->setValue(toJson(connection));
    _store->update(db::EntityType::CustomSetting, setting);
}

void EmailCoreService::send(const common::EmailAddress& to, const common::EmailMessage& message,
                            const SMTPConnection& connection, MailSink::Content content)
{
    requireUsable(connection);
    // The sender is taken from the same connection that was just checked, so its address has
    // passed isAddress().
    _sink->send(connection, to, message, {connection.senderAddress_, connection.senderName_}, content);
}

void EmailCoreService::deliver(const common::EmailAddress& to, const common::EmailMessage& message,
                               MailSink::Content content)
{
    send(to, message, stored(), content);
}

std::shared_ptr<qorb::common::AsyncFunction<SMTPConnection>> EmailCoreService::getSMTPConnection()
{
    return makeCoreFunction<SMTPConnection>(*_taskService, [this] {
        // stored() fills in the password, so the connection must pass through the sanitizer before
        // it is handed out.
        SMTPConnection connection = stored();
        return APIDataSanitizer::prepareForAPI(connection, nullptr);
    });
}

std::shared_ptr<qorb::common::AsyncTask> EmailCoreService::setSMTPConnection(SMTPConnection connection)
{
    return makeCoreTask(*_taskService, [this, connection] { save(connection); });
}

std::shared_ptr<qorb::common::AsyncTask> EmailCoreService::testConnection()
{
    return makeCoreTask(*_taskService, [this] {
        const SMTPConnection connection = stored();
        // Checked first, so that a missing setting is reported by its own message and not as a
        // failed connection.
        requireUsable(connection);
        SmtpClient(connection).check();
    });
}

std::shared_ptr<qorb::common::AsyncTask> EmailCoreService::sendToAddress(common::EmailAddress address,
                                                                         common::EmailMessage message,
                                                                         SMTPConnection connection)
{
    return makeCoreTask(*_taskService, [this, address, message, connection]() mutable {
        const SMTPConnection saved = stored();
        // A host of blanks counts as none. The saved connection then replaces the given one as a
        // whole, including its sender and user name, not just the blank fields. The lambda is
        // mutable because it changes its own copy.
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
        // The null check has to stay first, as the next lines use the administrator. These checks
        // run inside the task, so their exceptions arise there.
        require(administrator != nullptr, "No operator is given.");
        require(!administrator->getEmail().isEmpty(), "The operator has no e-mail address.");
        // The recipient's display name falls back to the user name when no full name is set.
        const QString name = administrator->getFullName().isEmpty() ? administrator->getUsername()
                                                                     : administrator->getFullName();
        deliver({administrator->getEmail(), name}, message, MailSink::Content::Plain);
    });
}

} // namespace sarvik::backend
