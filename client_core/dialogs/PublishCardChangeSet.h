#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>

#include <memory>

class QImage;

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Card;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

// What the publish card dialog's save sends: the change set in the order the
// savers read it, without the cards that lost their row, the photo as the
// store keeps it, and the cards and users the controllers are to learn of.
class PublishCardChangeSet
{
public:
    struct UploadIds
    {
        QSet<int> cardIds;
        QSet<int> userIds;
    };

    static void addPublishChanges(EntityManager& manager, const std::shared_ptr<common::DataSet>& dataSet);
    // Takes the cards without a row out of the data set, with their card
    // type links, those card types and their user links.
    static void removeCardsWithoutRow(common::DataSet& dataSet, const QList<std::shared_ptr<db::Card>>& rowCards);
    // A JPEG over white, so that a transparent photo stays readable; empty for a null image.
    static QByteArray encodePhoto(const QImage& picked);
    // Every card and user the save touched: those saved, in the data set,
    // recycled, the person and the new card's previous owner.
    static UploadIds touched(const common::DataSet& dataSet, const QSet<int>& savedIds, EntityManager& manager,
                             const QList<int>& removedCardIds, const std::shared_ptr<db::User>& user,
                             const std::shared_ptr<db::User>& newCardPreviousOwner);
};

} // namespace sarvik::client
