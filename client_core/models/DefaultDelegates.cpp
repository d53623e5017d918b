#include "models/DefaultDelegates.h"

namespace sarvik::client {

QVariant DefaultDelegates::Empty(const AbstractEntityModel::InnerStructure&, int)
{
    return {};
}

EntityTableColumn DefaultDelegates::getOperationHolderColumn(const QString& header)
{
    return {&DefaultDelegates::Empty, header};
}

} // namespace sarvik::client
