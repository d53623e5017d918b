#pragma once

#include "sarvik/db/ProjectionValue.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <tuple>

namespace sarvik::db {

// Projection queries over users: the row and ordering types their pages
// exchange with the services. Placeholders until the projection work gives
// them their columns and sort keys.
class UserQuery
{
public:
    struct getProjectionForPersonLocationRow
    {
    };
    enum class getProjectionForPersonLocationOrdering : int {};
    // One visitor of the visitors tab, with the card it holds now.
    struct getProjectionForVisitorsRow
    {
        std::optional<int> userId;
        std::optional<bool> isAnonymous;
        std::optional<bool> isActive;
        std::optional<int> guestTypeId;
        std::optional<int> cardId;
        std::optional<QString> displayName;
        std::optional<QString> company;
        std::optional<QDateTime> validFrom;
        std::optional<QDateTime> validTo;
        std::optional<qulonglong> cardNumber;
        std::optional<QString> escortName;

        QVariant getUserId() const { return projectionValue(userId); }
        QVariant getIsAnonymous() const { return projectionValue(isAnonymous); }
        QVariant getIsActive() const { return projectionValue(isActive); }
        QVariant getGuestTypeId() const { return projectionValue(guestTypeId); }
        QVariant getCardId() const { return projectionValue(cardId); }
        QVariant getDisplayName() const { return projectionValue(displayName); }
        QVariant getCompany() const { return projectionValue(company); }
        QVariant getValidFrom() const { return projectionValue(validFrom); }
        QVariant getValidTo() const { return projectionValue(validTo); }
        QVariant getCardNumber() const { return projectionValue(cardNumber); }
        QVariant getEscortName() const { return projectionValue(escortName); }

        auto tied() const
        {
            return std::tie(userId, isAnonymous, isActive, guestTypeId, cardId, displayName, company, validFrom,
                            validTo, cardNumber, escortName);
        }
        bool operator==(const getProjectionForVisitorsRow& other) const { return tied() == other.tied(); }
        bool operator!=(const getProjectionForVisitorsRow& other) const { return !(*this == other); }
    };
    enum class getProjectionForVisitorsOrdering : int {
        user_userId_Ascending = 0,
        user_userId_Descending = 1,
        user_displayName_Ascending = 2,
        user_displayName_Descending = 3,
        user_company_name_Ascending = 4,
        user_company_name_Descending = 5,
        user_validFrom_Ascending = 6,
        user_validFrom_Descending = 7,
        user_validTo_Ascending = 8,
        user_validTo_Descending = 9,
        user_isActive_Ascending = 10,
        user_isActive_Descending = 11,
        user_cards_formattedNumberData_Ascending = 12,
        user_cards_formattedNumberData_Descending = 13,
        user_truck_licensePlate_Ascending = 14,
        user_truck_licensePlate_Descending = 15,
        user_cards_issuerAdmin_fullName_Ascending = 16,
        user_cards_issuerAdmin_fullName_Descending = 17,
    };
    struct getProjectionForEscortsRow
    {
    };
};

} // namespace sarvik::db
