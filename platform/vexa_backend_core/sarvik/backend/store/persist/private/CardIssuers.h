#pragma once

namespace sarvik::backend {

class PersistRun;

// The save step that records who hands cards out: every card a save gives to
// a user (a new or moved CardUserRelation) gets a CardIssuerRelation to the
// operator whose call is served, and the card's previous issuer link ends.
// The links go with the save's other relation changes, so they share its
// transaction and validity times. A save made for no operator records none.
class CardIssuers
{
public:
    explicit CardIssuers(PersistRun& run) : _run(run) {}

    // Inside the save's transaction, before the relation changes are written.
    void addIssuerLinks();

private:
    PersistRun& _run;
};

} // namespace sarvik::backend
