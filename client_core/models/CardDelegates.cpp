/*
 * Produces the cells of a table that mixes cards and fingerprint templates. cardOf and
 * fingerprintOf sort out which of the two a row holds, and the delegates try the card first, then
 * the template where the column has something to say about it. The card number column is built on
 * request because it needs the settings and the operator's context; the other columns are
 * constants over static functions.
 */
#include "models/CardDelegates.h"

#include "helpers/CardHelper.h"
#include "models/columns/EnumDescription.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/FingerprintTemplate.h"
#include "sarvik/db/FingerprintUserRelation.h"
#include "sarvik/db/User.h"

#include <QObject>

namespace sarvik::client {

namespace {

using Row = CardDelegates::Row;

// Null for a row of another type or without an entity; the type test must come first, since the
// static cast does not check.
std::shared_ptr<db::Card> cardOf(const Row& row)
{
    return row.type == int(db::EntityType::Card) && row.entity ? std::static_pointer_cast<db::Card>(row.entity)
                                                               : nullptr;
}

std::shared_ptr<db::FingerprintTemplate> fingerprintOf(const Row& row)
{
    return row.type == int(db::EntityType::FingerprintTemplate) && row.entity
        ? std::static_pointer_cast<db::FingerprintTemplate>(row.entity)
        : nullptr;
}

// The number of the template's user relation; 0 when it has none.
int templateNumber(const db::FingerprintTemplate& fingerprint)
{
    // The second part of the pair is the relation object, which can be null and is tested before
    // use.
    const auto user = fingerprint.getUser<1>();
    return user.second ? user.second->getNumber() : 0;
}

} // namespace

const EntityTableColumn CardDelegates::type{&CardDelegates::TypeColumnDelegate,
                                            QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: Card", "Type"))};
const EntityTableColumn CardDelegates::function{&CardDelegates::FunctionColumnDelegate,
                                                QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: Card", "Function"))};
const EntityTableColumn CardDelegates::validTo{&CardDelegates::ValidityColumnDelegate,
                                               QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: Card", "Valid to"))};
const EntityTableColumn CardDelegates::status{&CardDelegates::StatusColumnDelegate,
                                              QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: Card", "Status"))};

EntityTableColumn CardDelegates::cardNumber(std::shared_ptr<core::ISettingsCache> settings,
                                            std::shared_ptr<core::IAuthContext> auth)
{
    // The cell function owns shares of both objects, so they live as long as any copy of the
    // column. The return type is spelled out because the branches return different types.
    auto cell = [settings = std::move(settings), auth = std::move(auth)](const Row& row, int role) -> QVariant {
        if (role != Qt::DisplayRole)
            return {};
        if (const auto card = cardOf(row))
            return CardHelper::defaultFormattedFromNumber(settings, auth, card);
        if (const auto fingerprint = fingerprintOf(row)) {
            const int number = templateNumber(*fingerprint);
            // Number 0 stands for a template without a user relation, or one whose number is 0,
            // and shows as "#"; number 3 shows as "3".
            return number == 0 ? QStringLiteral("#") : QString::number(number);
        }
        return {};
    };
    return {cell, QStringLiteral(QT_TRANSLATE_NOOP("ColumnDelegate: Card", "Card number"))};
}

QVariant CardDelegates::TypeColumnDelegate(const Row& row, int role)
{
    if (role != Qt::DisplayRole)
        return {};
    // A card without a card type skips the fingerprint branch and falls through to "No kind". Rows
    // that are neither card nor template end there too, unlike in the number, validity and status
    // columns, which leave them empty.
    if (const auto card = cardOf(row)) {
        if (const auto cardType = card->getCardType())
            return core::translatedDescription(cardType->getKind());
    } else if (fingerprintOf(row)) {
        return QObject::tr("Fingerprint");
    }
    return QObject::tr("No kind");
}

QVariant CardDelegates::FunctionColumnDelegate(const Row& row, int role)
{
    if (role != Qt::DisplayRole)
        return {};
    // Cards take the function from their card type, templates carry their own. A card without a
    // type reaches "No function".
    if (const auto card = cardOf(row)) {
        if (const auto cardType = card->getCardType())
            return core::translatedDescription(cardType->getFunction());
    } else if (const auto fingerprint = fingerprintOf(row)) {
        return core::translatedDescription(fingerprint->getFunction());
    }
    return QObject::tr("No function");
}

QVariant CardDelegates::ValidityColumnDelegate(const Row& row, int role)
{
    const auto card = cardOf(row);
    if (role != Qt::DisplayRole || !card)
        return {};
    QDateTime validTo = card->getValidTo();
    // The card's own end wins; the owner's end is a fallback for a card without one. With neither,
    // the cell is an empty string.
    if (validTo.isNull()) {
        if (const auto owner = card->getUser())
            validTo = owner->getValidTo();
    }
    return validTo.isNull() ? QString() : validTo.toString(common::DateTimeFormats::defaultDateTimeFormat);
}

QVariant CardDelegates::StatusColumnDelegate(const Row& row, int role)
{
    if (role != Qt::DisplayRole)
        return {};
    if (const auto card = cardOf(row)) {
        const auto cardStatus = card->getStatus();
        // A card without a status record counts as just added. Templates have no such record, so
        // below the relation number decides: 0 is "Added", anything else "Existing".
        return cardStatus ? core::translatedDescription(cardStatus->getState()) : QObject::tr("Added");
    }
    if (const auto fingerprint = fingerprintOf(row))
        return templateNumber(*fingerprint) != 0 ? QObject::tr("Existing") : QObject::tr("Added");
    return {};
}

} // namespace sarvik::client
