#include "helpers/CardHelper.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/CardFormatHelper.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>
#include <QObject>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace sarvik::client {

const QString CardHelper::recycleConsent = QStringLiteral("recycle");

namespace {

unsigned long long numberOf(const db::Card& card)
{
    return card.getNumber().toULongLong(nullptr, 10);
}

// A card that only a dialog's own manager or the store can tell about.
bool isTracked(const db::Card& card)
{
    return card.isPersistent() || dynamic_cast<EntityManager*>(card.getService().get()) != nullptr;
}

QString ownerName(const db::User& user)
{
    return common::Localizer::localize(user.getDisplayName(), QStringLiteral("Display name"));
}

QMessageBox::StandardButton warn(QWidget* parent, const QString& text,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    return ModalMessageBox::exec({QMessageBox::Warning, parent, QObject::tr("Card issue"), text, buttons});
}

CardHelper::UseCheck refuse(QWidget* parent, const QString& text)
{
    warn(parent, text);
    return {false, text};
}

std::optional<db::CardTypeFunction> functionOf(const db::Card& card)
{
    const auto cardType = card.getCardType();
    return cardType ? std::optional(cardType->getFunction()) : std::nullopt;
}

} // namespace

QString CardHelper::formattedFromNumber(const std::shared_ptr<core::IAuthContext>& authContext,
                                        common::CardDisplayFormat format, unsigned long long number)
{
    const bool mayView = authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers),
                                                       db::AdminPrivilegeAccessLevel::ReadAccess);
    if (!mayView || number == 0)
        return QStringLiteral("********");
    return common::CardFormatHelper::formattedFromNumber(number, format);
}

QString CardHelper::formattedFromNumber(const std::shared_ptr<core::IAuthContext>& authContext,
                                        common::CardDisplayFormat format, const std::shared_ptr<db::Card>& card)
{
    return formattedFromNumber(authContext, format, numberOf(*card));
}

QString CardHelper::defaultFormattedFromNumber(const std::shared_ptr<core::ISettingsCache>& settings,
                                               const std::shared_ptr<core::IAuthContext>& authContext,
                                               unsigned long long number)
{
    const auto format =
        common::CardDisplayFormat(settings->getValue(db::SettingsDataKey::DefaultCardDisplayFormat).toInt());
    return formattedFromNumber(authContext, format, number);
}

QString CardHelper::defaultFormattedFromNumber(const std::shared_ptr<core::ISettingsCache>& settings,
                                               const std::shared_ptr<core::IAuthContext>& authContext,
                                               const std::shared_ptr<db::Card>& card)
{
    return defaultFormattedFromNumber(settings, authContext, numberOf(*card));
}

QList<common::CardDisplayFormat> CardHelper::getFormatValues()
{
    return common::CardFormatHelper::getFormatValues();
}

QString CardHelper::getFormatName(common::CardDisplayFormat format)
{
    return common::CardFormatHelper::getFormatName(format);
}

QString CardHelper::getFormatExample(common::CardDisplayFormat format)
{
    return common::CardFormatHelper::getFormatExample(format);
}

// The name tells the hexadecimal digits of each field ("2h10d4h10d": 2,
// then 4), the example the decimal digits each is typed with.
QString CardHelper::getFormatDescription(common::CardDisplayFormat format)
{
    QList<int> hex;
    auto matches = QRegularExpression(QStringLiteral("(\\d+)h")).globalMatch(getFormatName(format));
    while (matches.hasNext())
        hex << matches.next().captured(1).toInt();
    const QString example = getFormatExample(format);
    const QStringList fields = example.split(QLatin1Char(','));
    if (hex.size() != fields.size())
        return QString();
    const auto hexDigits = [](int n) {
        return QCoreApplication::translate("CardHelper", "%n hexadecimal digit(s)", nullptr, n);
    };
    const auto upTo = [](int n) { return QCoreApplication::translate("CardHelper", "up to %n digit(s)", nullptr, n); };
    if (fields.size() == 1) {
        return QCoreApplication::translate("CardHelper",
                                           "One decimal number of %1: the card code's last %2. Example: %3")
            .arg(upTo(fields[0].size()), hexDigits(hex[0]), example);
    }
    if (fields.size() != 2)
        return QString();
    return QCoreApplication::translate("CardHelper",
                                       "Two decimal numbers separated by a comma: %1 for the card code's %2 before "
                                       "its last %3, then %4 for those last %3. Example: %5")
        .arg(upTo(fields[0].size()), hexDigits(hex[0]), hexDigits(hex[1]), upTo(fields[1].size()), example);
}

unsigned long long CardHelper::numberFromFormatted(QString text, common::CardDisplayFormat format)
{
    return common::CardFormatHelper::numberFromFormatted(text, format);
}

bool CardHelper::validateFormatted(const QString& text, common::CardDisplayFormat format)
{
    return common::CardFormatHelper::validateFormatted(text, format);
}

CardHelper::UseCheck CardHelper::checkCardUnused(const std::shared_ptr<db::Card>& card, QWidget* parent,
                                                 bool recyclableOnly)
{
    if (!isTracked(*card))
        return {true, {}};
    if (const auto user = card->getUser()) {
        const QString name = ownerName(*user);
        const QString assigned = QObject::tr("The card is already assigned to %1.").arg(name);
        if (recyclableOnly && !isRecyclableCard(card)) {
            warn(parent,
                 QObject::tr("The card is already assigned to %1. It can only be removed from its owner in "
                             "the User editor dialog.")
                     .arg(name));
            return {false, assigned};
        }
        const auto answer = warn(parent, QObject::tr("The card is already assigned to %1. Continue?").arg(name),
                                 QMessageBox::Ok | QMessageBox::Cancel);
        return answer == QMessageBox::Ok ? UseCheck{true, recycleConsent} : UseCheck{false, assigned};
    }
    switch (functionOf(*card).value_or(db::CardTypeFunction::UserCard)) {
    case db::CardTypeFunction::EmergencyCard:
        return refuse(parent, QObject::tr("The card is already used as an Emergency card."));
    case db::CardTypeFunction::DisasterCard:
        return refuse(parent, QObject::tr("The card is already used as a Disaster card."));
    default:
        return {true, {}};
    }
}

CardHelper::UseCheck CardHelper::checkSpecialCardUnused(const std::shared_ptr<db::Card>& card,
                                                        const std::vector<db::CardTypeFunction>& specialFunctions,
                                                        QWidget* parent)
{
    if (!isTracked(*card))
        return {true, {}};
    if (const auto user = card->getUser()) {
        const QString name = ownerName(*user);
        warn(parent,
             QObject::tr("The card is already assigned to %1. It can not be used as an emergency card. "
                         "Please delete it first.")
                 .arg(name));
        return {false, QObject::tr("The card is already assigned to %1.").arg(name)};
    }
    const auto function = functionOf(*card);
    if (function && std::find(specialFunctions.begin(), specialFunctions.end(), *function) != specialFunctions.end())
        return refuse(parent, QObject::tr("The card is already used as a special card."));
    return {true, {}};
}

bool CardHelper::isRecyclableCard(const std::shared_ptr<db::Card>& card)
{
    const auto function = functionOf(*card);
    if (!function)
        return true;
    switch (*function) {
    case db::CardTypeFunction::VisitorCard:
    case db::CardTypeFunction::SeasonTicket:
    case db::CardTypeFunction::TemporaryCard:
        return true;
    default:
        return false;
    }
}

void CardHelper::resetCardState(const std::shared_ptr<db::Card>& card)
{
    if (!card->isPersistent())
        return;
    const auto [user, relation] = card->getUser<1>();
    if (user)
        card->removeUser(user, relation);
}

void CardHelper::setCardFunction(const std::shared_ptr<common::IEntityService>& service,
                                 const std::shared_ptr<db::Card>& card, db::CardTypeFunction function)
{
    const auto previous = card->getCardType();
    const auto cardType = std::static_pointer_cast<db::CardType>(service->create(db::CardType::type));
    cardType->setKind(previous ? previous->getKind() : db::CardTypeKind::Card);
    cardType->setFunction(function);
    if (service->getResultsToBeCached())
        cardType->persist();
    card->setOrReplaceCardType(cardType);
    if (previous)
        previous->remove();
}

} // namespace sarvik::client
