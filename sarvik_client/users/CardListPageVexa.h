#pragma once

#include "users/CardListPageBase.h"

namespace sarvik::client {

// The card list of this product: no visitor filters, and only the user and
// emergency card functions to filter by.
class CardListPageVexa : public CardListPageBase
{
    Q_OBJECT

public:
    using CardListPageBase::CardListPageBase;

protected:
    void initFilterSelectors() override;
    QList<int> cardFunctionFilterValues() override;
};

} // namespace sarvik::client
