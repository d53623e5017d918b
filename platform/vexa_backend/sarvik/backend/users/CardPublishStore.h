#pragma once

#include "sarvik/common/dto/PrivilegeSet.h"
#include "sarvik/db/UserQuery.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;
class StoredFileStore;

// The publish card dialog: a temporary card that replaces one of a normal
// user's cards, and a visitor with a visitor card. Refusals throw
// APIException(InvalidData) with a text whose beginning the dialog tells
// apart, storing nothing: a card to publish of another function, an
// emergency or disaster card without the special cards privilege ("Unable to
// publish card with function: <n> [<number>]"), the owner of a replaced card
// changed ("Cannot change the owner of the replaced card [<number>]"), and
// replacement links that do not pair up.
class CardPublishStore
{
public:
    // What the save of a visitor stored: the ids of the cards it touched and
    // the visitor's stored id.
    struct SavedVisitor
    {
        QSet<int> cardIds;
        int visitorId = 0;
    };
    // A card read as the QR code placeholder; it gets a random free number.
    static const QString QrPlaceholderNumber;

    // The caller's privileges (none: none held): emergency and disaster cards
    // need PublishJokerCard at level 2, and refusals name cards by their
    // numbers only with ViewCardNumbers.
    CardPublishStore(std::shared_ptr<StoreEntityService> store, std::shared_ptr<StoredFileStore> files,
                     const std::optional<common::PrivilegeSet>& privileges);

    // Without an id every current normal user (no visitor, not anonymous);
    // with one also that user's department, access group, cards with their
    // card types, statuses and replacement links, and the cards at the far
    // end of those links. An id no current normal user has fails with
    // APIException(ResourceNotAvailable).
    std::shared_ptr<common::DataSet> readForTemporaryCard(std::optional<int> userId) const;
    // Stores temporary cards: each card the set gives an owner ends with the
    // temporary function, a validity with both ends and a replacement link to
    // a card its new owner holds now; one without a status becomes active.
    // Users in the set are references only and are not stored. The stored
    // ids of the cards touched.
    QSet<int> publishTemporaryCards(const std::shared_ptr<common::DataSet>& changes) const;

    // Every current guest type with its ticket rules, every visitor company,
    // every vehicle and every current visitor who is not anonymous; with an
    // id also that visitor's guest type, ticket rule link (remaining
    // entries), company, escort (the escorting user too) and cards with their
    // card types and statuses. An id no current visitor has fails with
    // APIException(ResourceNotAvailable).
    std::shared_ptr<common::DataSet> readForVisitor(std::optional<int> userId) const;
    // Every current guest type with its ticket rules; with an id also that
    // anonymous visitor with its guest type, ticket rule link and cards. An
    // id no current anonymous visitor has fails with ResourceNotAvailable.
    std::shared_ptr<common::DataSet> readForAnonymousVisitor(std::optional<int> userId) const;
    // The current cards of the card types of the functions (every function
    // when none is given) that someone holds now, with their types,
    // statuses, holders and issuers.
    std::shared_ptr<common::DataSet> readPublishedCards(const QList<int>& functions) const;
    // Current normal users who are not anonymous, by displayed name.
    QList<db::UserQuery::getProjectionForEscortsRow> escorts() const;
    // The visitor's escort; escortId below 1 clears it.
    void saveEscort(int visitorId, int escortId) const;
    // One visitor with its company, guest type, ticket rule and visitor
    // cards, and the photo as the user dialog stores it (none keeps it, empty
    // removes it). A card handed out without a status becomes active.
    // activate makes the visitor active. A new visitor gets the
    // next free user ID. The licence plate becomes the visitor's vehicle:
    // a known one of that plate or a new guest vehicle; empty: none.
    SavedVisitor saveVisitor(const std::shared_ptr<common::DataSet>& changes, const std::optional<QByteArray>& photo,
                             const QString& licensePlate, bool activate) const;

private:
    QString numberOf(const common::DataSet& changes, int cardId) const;
    void requireReplacementPairs(const common::DataSet& changes) const;
    void requireReplacedCardsKeepOwners(const common::DataSet& changes) const;
    void requireFunctions(const common::DataSet& changes, const QSet<int>& cards, const QList<int>& allowed) const;
    void requireRetypedCards(const common::DataSet& changes, const QSet<int>& mayRetype) const;
    void requireTemporaryCardRules(const common::DataSet& changes, const QHash<int, int>& owners) const;
    // No card of the set ends before it starts.
    void requireValidities(const common::DataSet& changes) const;
    void requireVisitorLinks(const common::DataSet& changes, int visitorId) const;
    void giveQrPlaceholdersNumbers(const common::DataSet& changes) const;
    void saveVehicle(int visitorId, const QString& licensePlate) const;
    QSet<int> touchedCards(const common::DataSet& changes, const QMap<int, int>& cardIds) const;
    // The cards the set hands out (stored ids through cardIds) that have no
    // status yet become active, as a card added to a user does.
    void activateHandedOut(const QHash<int, int>& owners, const QMap<int, int>& cardIds) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<StoredFileStore> _files;
    bool _mayPublishSpecialCards;
    bool _showNumbers;
};

} // namespace sarvik::backend
