#include "sarvik/backend/DeviceGateway.h"

namespace sarvik::backend {

DeviceGateway::Unreachable::Unreachable(const QString& serial)
    : std::runtime_error(QStringLiteral("The controller %1 does not answer.").arg(serial).toStdString())
{
}

DeviceGateway::~DeviceGateway() = default;

} // namespace sarvik::backend
