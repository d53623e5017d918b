#include "sarvik/backend/users/private/WelcomeMail.h"

#include "sarvik/backend/settings/MailSink.h"
#include "sarvik/backend/users/private/QrCodeImage.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/User.h"

namespace sarvik::backend {

const QString WelcomeMail::QrCodeFileName = QStringLiteral("qrcode.png");

namespace {

QString shown(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy.MM.dd. hh:mm"));
}

std::shared_ptr<db::Card> newestCard(StoreEntityService& store, int userId)
{
    int newest = 0;
    for (const auto& link : currentLinks(store, db::HandleType::CardUserRelation_CardsHandle, {userId}))
        newest = std::max(newest, link.secondId);
    return newest > 0 ? std::static_pointer_cast<db::Card>(
               store.getById(db::EntityType::Card, newest, common::EntityQueryMethod::Current))
                      : nullptr;
}

} // namespace

std::optional<WelcomeMail::Letter> WelcomeMail::compose(StoreEntityService& store, int visitorId, bool withQrCode)
{
    const auto visitor = std::static_pointer_cast<db::User>(
        store.getById(db::EntityType::User, visitorId, common::EntityQueryMethod::Current));
    if (!visitor || !MailSink::isAddress(visitor->getEmail().trimmed()))
        return std::nullopt;
    const QString name = visitor->getDisplayName().isEmpty()
        ? QStringLiteral("%1 %2").arg(visitor->getFirstName(), visitor->getLastName()).trimmed()
        : visitor->getDisplayName();
    Letter letter;
    letter.to = {visitor->getEmail().trimmed(), name};
    letter.message.subject_ = QStringLiteral("Welcome");
    QString body = QStringLiteral("Dear %1,\n\nwelcome!\n").arg(name);
    const auto card = newestCard(store, visitorId);
    if (card && card->getValidFrom().isValid()) {
        body += card->getValidTo().isValid()
            ? QStringLiteral("Your card is valid from %1 to %2.\n")
                  .arg(shown(card->getValidFrom()), shown(card->getValidTo()))
            : QStringLiteral("Your card is valid from %1.\n").arg(shown(card->getValidFrom()));
    }
    if (withQrCode && card && !card->getNumber().isEmpty()) {
        const QByteArray png = QrCodeImage::png(card->getNumber());
        if (!png.isEmpty()) {
            letter.message.attachmentNames_ = QStringList{QrCodeFileName};
            letter.message.attachment_ = png;
            body += QStringLiteral("The attached QR code opens the doors your card opens.\n");
        }
    }
    letter.message.body_ = body;
    return letter;
}

} // namespace sarvik::backend
