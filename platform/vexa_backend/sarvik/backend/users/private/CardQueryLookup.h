#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// What the card query dialog shows of one card: the card with its card
// type (and the disaster plan it triggers), status and issuing operator
// (his full name only), and its current owner, or the last one when nobody
// holds it now, with the link between them, the owner's guest type and
// ticket rule. The owner's department, access group and personal fields
// go only to operators who may see the users page; the others get his
// names alone.
class CardQueryLookup
{
public:
    explicit CardQueryLookup(std::shared_ptr<StoreEntityService> store);

    // APIException(InvalidData) for an id no current card has.
    std::shared_ptr<common::DataSet> read(int cardId, bool personalDetails) const;

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
