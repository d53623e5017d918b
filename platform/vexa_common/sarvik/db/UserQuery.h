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
        DisplayName_Ascending = 0,
        DisplayName_Descending = 1,
        Company_Ascending = 2,
        Company_Descending = 3,
        ValidFrom_Ascending = 4,
        ValidFrom_Descending = 5,
        ValidTo_Ascending = 6,
        ValidTo_Descending = 7,
        IsActive_Ascending = 8,
        IsActive_Descending = 9,
        CardNumber_Ascending = 10,
        CardNumber_Descending = 11,
        UserId_Ascending = 12,
        UserId_Descending = 13,
    };
    struct getProjectionForEscortsRow
    {
    };
};

} // namespace sarvik::db
