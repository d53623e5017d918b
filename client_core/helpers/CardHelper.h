#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/CardDisplayFormat.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::db {
class Card;
enum class CardTypeFunction : int;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class IAuthContext;
class ISettingsCache;
} // namespace core

// Card numbers as the operator may see them: in a display format, or hidden
// behind asterisks from operators without the card-number privilege; and the
// checks and changes made before a card is handed out.
class PORVANE_CLIENT_CORE_EXPORT CardHelper
{
public:
    // What a use check allows: go on or not, with the refusal's message, or
    // the marker recycleConsent when the operator agreed to take the card
    // from its owner.
    using UseCheck = QPair<bool, QString>;
    static const QString recycleConsent;

    CardHelper() = delete;

    static QString formattedFromNumber(const std::shared_ptr<core::IAuthContext>& authContext,
                                       common::CardDisplayFormat format, unsigned long long number);
    static QString formattedFromNumber(const std::shared_ptr<core::IAuthContext>& authContext,
                                       common::CardDisplayFormat format, const std::shared_ptr<db::Card>& card);
    // In the system's default display format, read from the settings on
    // every call.
    static QString defaultFormattedFromNumber(const std::shared_ptr<core::ISettingsCache>& settings,
                                              const std::shared_ptr<core::IAuthContext>& authContext,
                                              unsigned long long number);
    static QString defaultFormattedFromNumber(const std::shared_ptr<core::ISettingsCache>& settings,
                                              const std::shared_ptr<core::IAuthContext>& authContext,
                                              const std::shared_ptr<db::Card>& card);

    static QList<common::CardDisplayFormat> getFormatValues();
    static QString getFormatName(common::CardDisplayFormat format);
    static QString getFormatExample(common::CardDisplayFormat format);
    // What a new operator needs to type a number in the format: its fields,
    // their digits and an example; empty for a format of another shape.
    static QString getFormatDescription(common::CardDisplayFormat format);
    static unsigned long long numberFromFormatted(QString text, common::CardDisplayFormat format);
    static bool validateFormatted(const QString& text, common::CardDisplayFormat format);

    // Before a card goes to a user. A card that no editor's entity manager
    // holds and that was never saved passes unchecked. A card with an owner
    // is refused when recyclableOnly is set and the card cannot be recycled,
    // otherwise the operator is asked; a card without owner is refused while
    // it is an emergency or disaster card.
    static UseCheck checkCardUnused(const std::shared_ptr<db::Card>& card, QWidget* parent, bool recyclableOnly);
    // Before a card becomes a special card: refused while it has an owner or
    // already has one of the special functions.
    static UseCheck checkSpecialCardUnused(const std::shared_ptr<db::Card>& card,
                                           const std::vector<db::CardTypeFunction>& specialFunctions, QWidget* parent);
    // A card without card type, or of a visitor, season or temporary card type.
    static bool isRecyclableCard(const std::shared_ptr<db::Card>& card);
    // Takes a saved card from its owner.
    static void resetCardState(const std::shared_ptr<db::Card>& card);
    // Gives the card a new card type of the same kind (a card, when it had
    // none) with the function, and removes the old card type.
    static void setCardFunction(const std::shared_ptr<common::IEntityService>& service,
                                const std::shared_ptr<db::Card>& card, db::CardTypeFunction function);
};

} // namespace sarvik::client
