#pragma once

#include "sarvik/db/ProjectionValue.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <tuple>

namespace sarvik::db {

// Projection queries over cards: the row and ordering types their pages
// exchange with the services.
class CardQuery
{
public:
    // One card of the card list. Issued on: the time the card was given to
    // its owner, else the time it got its card type, else its own valid-from.
    // Validity: the card's valid-to, else its owner's.
    struct getProjectionForCardListRow
    {
        std::optional<int> cardId;
        std::optional<QString> cardNumber; // decimal text, as stored
        std::optional<QString> formattedNumberData;
        std::optional<int> cardTypeKind; // a CardTypeKind value
        std::optional<int> cardTypeFunction; // a CardTypeFunction value
        std::optional<QString> owner;
        std::optional<QString> ownerDepartment;
        std::optional<QString> ownerEmployeeNumber;
        std::optional<QDateTime> cardValidFrom;
        std::optional<QDateTime> ownerValidTo;
        std::optional<QDateTime> cardTypeAssignedOn;
        std::optional<QString> issuer;
        std::optional<QDateTime> ownerAssignedOn;
        std::optional<QDateTime> cardValidTo;
        std::optional<int> statusState; // a CardStatusState value

        QVariant getCardId() const { return projectionValue(cardId); }
        QVariant getCardNumber() const { return projectionValue(cardNumber); }
        QVariant getFormattedNumberData() const { return projectionValue(formattedNumberData); }
        QVariant getCardTypeKind() const { return projectionValue(cardTypeKind); }
        QVariant getCardTypeFunction() const { return projectionValue(cardTypeFunction); }
        QVariant getOwner() const { return projectionValue(owner); }
        QVariant getOwnerDepartment() const { return projectionValue(ownerDepartment); }
        QVariant getOwnerEmployeeNumber() const { return projectionValue(ownerEmployeeNumber); }
        QVariant getCardValidFrom() const { return projectionValue(cardValidFrom); }
        QVariant getOwnerValidTo() const { return projectionValue(ownerValidTo); }
        QVariant getCardTypeAssignedOn() const { return projectionValue(cardTypeAssignedOn); }
        QVariant getIssuer() const { return projectionValue(issuer); }
        QVariant getOwnerAssignedOn() const { return projectionValue(ownerAssignedOn); }
        QVariant getCardValidTo() const { return projectionValue(cardValidTo); }
        QVariant getStatusState() const { return projectionValue(statusState); }

        auto tied() const
        {
            return std::tie(cardId, cardNumber, formattedNumberData, cardTypeKind, cardTypeFunction, owner,
                            ownerDepartment, ownerEmployeeNumber, cardValidFrom, ownerValidTo, cardTypeAssignedOn,
                            issuer, ownerAssignedOn, cardValidTo, statusState);
        }
        bool operator==(const getProjectionForCardListRow& other) const { return tied() == other.tied(); }
        bool operator!=(const getProjectionForCardListRow& other) const { return !(*this == other); }
    };
    enum class getProjectionForCardListOrdering : int {
        card_formattedNumberData_Ascending = 0,
        card_formattedNumberData_Descending = 1,
        card_user_displayName_Ascending = 2,
        card_user_displayName_Descending = 3,
        card_issuerAdmin_fullName_Ascending = 4,
        card_issuerAdmin_fullName_Descending = 5,
        card_user_validFrom_Ascending = 6,
        card_user_validFrom_Descending = 7,
        card_user_validTo_Ascending = 8,
        card_user_validTo_Descending = 9,
        card_status_state_Ascending = 10,
        card_status_state_Descending = 11,
    };
    // One span of a card's history: from validFrom to validTo (open: still
    // in force) the card had this number, state, type, holder and issuer.
    struct getProjectionForCardHistoryRow
    {
        std::optional<int> cardId;
        std::optional<QString> cardNumber; // decimal text, as stored
        std::optional<QString> formattedNumberData;
        std::optional<QDateTime> validFrom;
        std::optional<QDateTime> validTo;
        std::optional<int> statusState; // a CardStatusState value
        std::optional<int> cardTypeKind; // a CardTypeKind value
        std::optional<int> cardTypeFunction; // a CardTypeFunction value
        std::optional<int> userId;
        std::optional<QString> userName;
        std::optional<int> issuerId;
        std::optional<QString> issuerName;

        auto tied() const
        {
            return std::tie(cardId, cardNumber, formattedNumberData, validFrom, validTo, statusState, cardTypeKind,
                            cardTypeFunction, userId, userName, issuerId, issuerName);
        }
        bool operator==(const getProjectionForCardHistoryRow& other) const { return tied() == other.tied(); }
        bool operator!=(const getProjectionForCardHistoryRow& other) const { return !(*this == other); }
    };
};

} // namespace sarvik::db
