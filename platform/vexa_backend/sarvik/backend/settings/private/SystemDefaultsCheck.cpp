#include "sarvik/backend/settings/private/SystemDefaultsCheck.h"

#include "sarvik/common/APIException.h"

namespace sarvik::backend {

namespace {

using Key = db::SettingsDataKey;

bool isPort(const QVariant& value)
{
    bool ok = false;
    const int port = value.toInt(&ok);
    return ok && port >= 1 && port <= 65534;
}

bool isNetmask(const QVariant& value)
{
    bool ok = false;
    const unsigned mask = unsigned(value.toInt(&ok));
    const unsigned hostBits = ~mask;
    return ok && (mask & 0x80000000u) && (hostBits & (hostBits + 1)) == 0;
}

[[noreturn]] void refuse(Key key, const char* why)
{
    throw common::APIException(common::APIException::InvalidData,
                               QStringLiteral("Setting %1: %2").arg(int(key)).arg(QString::fromLatin1(why)));
}

} // namespace

// An invalid value brings the default back, which passes.
void SystemDefaultsCheck::check(const QMap<db::SettingsDataKey, QVariant>& values)
{
    const auto given = [&values](Key key) { return values.value(key).isValid(); };
    for (const Key key : {Key::ControllerUdpPort, Key::ServerUdpPort}) {
        if (given(key) && !isPort(values.value(key)))
            refuse(key, "not a port from 1 to 65534");
    }
    if (given(Key::ControllerNetmask) && !isNetmask(values.value(Key::ControllerNetmask)))
        refuse(Key::ControllerNetmask, "not a netmask");
}

} // namespace sarvik::backend
