#pragma once

#include <QList>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The desk dialogs that read cards one after another: the recycle desk, the
// batch card assignment and the special cards. The cards themselves come
// with each read; what is loaded here is what the dialogs need besides.
class CardDeskStore
{
public:
    explicit CardDeskStore(std::shared_ptr<StoreEntityService> store);

    // The recycle desk reads every card itself: an empty set.
    std::shared_ptr<common::DataSet> readForRecycling() const;
    // Clones of the current users of the ids; the others are left out.
    std::shared_ptr<common::DataSet> readForBatchAssignment(const QList<int>& userIds) const;
    // Takes visitor, season and temporary cards and the cards of guests
    // back: each card's current owner and replacement links end, and a
    // guest left without a current card is deactivated. An emergency or
    // disaster card, an ordinary card of a user who is no guest or a card
    // that is no longer current refuses the whole request. All or nothing.
    void recycle(const QList<int>& cardIds) const;

    // The current cards whose card type is special (emergency, master or
    // disaster card) with their card types, statuses and plans to trigger,
    // and every current disaster plan.
    std::shared_ptr<common::DataSet> readSpecialCards() const;
    // The special cards dialog's changes: cards, card types, statuses and the plans the types trigger, with their
    // links. Refused, storing nothing: any other kind (InvalidData), a deleted card (InvalidData), and a card assigned
    // to a user that the set makes special (InvalidOperation, naming the owner).
    void saveSpecialCards(const std::shared_ptr<common::DataSet>& changes) const;

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
