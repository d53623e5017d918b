/*
 * Implements the non-abstract parts of the gateway: the messages of its exceptions and the
 * field-by-field comparison of AUX and power supply states.
 */
#include "sarvik/backend/devices/DeviceGateway.h"

#include <tuple>

namespace sarvik::backend {

DeviceGateway::Unreachable::Unreachable(const QString& serial)
    : std::runtime_error(QStringLiteral("The controller %1 does not answer.").arg(serial).toStdString())
{
}

DeviceGateway::Refused::Refused(const QString& message) : std::runtime_error(message.toStdString()) {}

// The count is in the message and also kept as a number, so a handler need not parse the text.
// Code that treats this case apart must catch it before Refused, its base.
DeviceGateway::UncollectedEvents::UncollectedEvents(const QString& serial, int count)
    : Refused(QStringLiteral("The controller %1 holds %2 uncollected events.").arg(serial).arg(count)), _count(count)
{
}

int DeviceGateway::UncollectedEvents::count() const
{
    return _count;
}

bool DeviceGateway::AuxStates::operator==(const AuxStates& o) const
{
    return std::tie(input1, input2, relay1, relay2) == std::tie(o.input1, o.input2, o.relay1, o.relay2);
}

bool DeviceGateway::PowerSupply::operator==(const PowerSupply& o) const
{
    // Both lists must name the same fields in the same order. A new field missing here would let
    // two states that differ only in it compare equal.
    return std::tie(serial, ourMaker, inputVoltage, channel1Voltage, channel2Voltage, batteryVoltage, channel1Current,
                    channel2Current, batteryCurrent, channelStatuses, acError, batteryStatus, batteryCapacity,
                    estimatedBackupMinutes, outageFrom, outageTo)
        == std::tie(o.serial, o.ourMaker, o.inputVoltage, o.channel1Voltage, o.channel2Voltage, o.batteryVoltage,
                    o.channel1Current, o.channel2Current, o.batteryCurrent, o.channelStatuses, o.acError,
                    o.batteryStatus, o.batteryCapacity, o.estimatedBackupMinutes, o.outageFrom, o.outageTo);
}

DeviceGateway::~DeviceGateway() = default;

} // namespace sarvik::backend
