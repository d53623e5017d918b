#pragma once

#include <QList>

#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// What the card list's actions change in the store: the state of the cards
// and their removal. Each call is one transaction; ids of cards that are no
// longer current are passed over.
class CardListActions
{
public:
    explicit CardListActions(std::shared_ptr<StoreEntityService> store);

    // Activation never clears a loss: a lost card stays lost when deactivated.
    void setActive(const QList<int>& cardIds, bool active) const;
    // A found card goes back to inactive unless it is active.
    void setLost(const QList<int>& cardIds, bool lost) const;
    // The cards without a status become active; the others keep theirs. A
    // card handed out is stored with a status on every road, so that the
    // card list and its state filter read it as the doors do.
    void activateStateless(const QList<int>& cardIds) const;
    // Throws InvalidData naming the numbers when a card is replaced by a
    // temporary card; otherwise ends the cards with their owner, type and
    // status links.
    void remove(const QList<int>& cardIds) const;

private:
    void setStates(const QList<int>& cardIds, int (*next)(int state, bool flag), bool flag) const;

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
