#pragma once

#include <QHostAddress>
#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// A controller found by discovery. Members whose role the client does not know are carried unchanged.
struct ACUDiscoveryResponse
{
    QString serial_;
    QString macAddress_;
    bool flag1_ = false;
    QHostAddress ipAddress_;
    QHostAddress netmask_;
    QHostAddress gateway_;
    quint16 udpPort_ = 0;
    quint16 value2_ = 0;
    QString firmwareVersion_;
    QString hardwareVersion_;
    qint32 protocol_ = 0; // 0: RS485, otherwise UDP
    QHostAddress address2_;
    QString name_;
    bool flag2_ = false;
    bool flag3_ = false;
    QString customHost_;
    bool selected_ = false; // set by the dialogs on every response they send on

    bool operator==(const ACUDiscoveryResponse& other) const
    {
        return std::tie(serial_, macAddress_, flag1_, ipAddress_, netmask_, gateway_, udpPort_, value2_,
                        firmwareVersion_, hardwareVersion_, protocol_, address2_, name_, flag2_, flag3_, customHost_,
                        selected_)
            == std::tie(other.serial_, other.macAddress_, other.flag1_, other.ipAddress_, other.netmask_,
                        other.gateway_, other.udpPort_, other.value2_, other.firmwareVersion_, other.hardwareVersion_,
                        other.protocol_, other.address2_, other.name_, other.flag2_, other.flag3_, other.customHost_,
                        other.selected_);
    }
    bool operator!=(const ACUDiscoveryResponse& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ACUDiscoveryResponse)
