/*
 * Builds the messages of the gateway's exceptions and holds its destructor.
 */
#include "sarvik/backend/DeviceGateway.h"

namespace sarvik::backend {

DeviceGateway::Unreachable::Unreachable(const QString& serial)
    : std::runtime_error(QStringLiteral("The controller %1 does not answer.").arg(serial).toStdString())
{
}

DeviceGateway::Refused::Refused(const QString& message) : std::runtime_error(message.toStdString()) {}

// It derives from Refused, so a catch of Refused takes it too and must come after one that wants
// the count.
DeviceGateway::UncollectedEvents::UncollectedEvents(const QString& serial, int count)
    : Refused(QStringLiteral("The controller %1 holds %2 uncollected events.").arg(serial).arg(count)), _count(count)
{
}

int DeviceGateway::UncollectedEvents::count() const
{
    return _count;
}

DeviceGateway::~DeviceGateway() = default;

} // namespace sarvik::backend
