/*
 * Chains both alert signals to alertsChanged in the constructor, through direct connections, so a
 * listener of alertsChanged alone hears of each addition and dismissal before the emit returns.
 */
#include "session/details/IAlertsManagerMeta.h"

#include "sarvik/common/dto/EventProjection.h"

namespace sarvik::client::core::details {

IAlertsManagerMeta::IAlertsManagerMeta(QObject* parent) : qorb::common::details::IServiceMeta(parent)
{
    connect(this, &IAlertsManagerMeta::alertAdded, this, &IAlertsManagerMeta::alertsChanged, Qt::DirectConnection);
    connect(this, &IAlertsManagerMeta::alertDismissed, this, &IAlertsManagerMeta::alertsChanged, Qt::DirectConnection);
}

IAlertsManagerMeta::~IAlertsManagerMeta() = default;

} // namespace sarvik::client::core::details
