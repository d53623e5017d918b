#pragma once

#include <QString>

#include <tuple>

namespace sarvik::db {

// Projection queries over controllers: the row types their pages exchange
// with the services.
class ControllerQuery
{
public:
    // One controller of the controllers page: what its columns show and what
    // its warnings and operations decide on.
    struct getProjectionForControllersPageRow
    {
        int acuId = 0;
        QString name;
        int acuType = 0; // an ACUAcuType value
        QString serial;
        QString macAddress;
        QString hardwareVersion;
        QString firmwareVersion;
        int ipAddress = 0; // IPv4, host order
        int udpPort = 0;
        int communicationStatus = 0; // a DeviceCommunicationStatus value; not yet determined without a status
        QString customHost;
        int lastKnownIpAddress = 0;
        bool isActive = false;
        bool isInitialized = false;
        bool needsFirmwareUpgrade = false;
        bool hasServiceFirmware = false;
        bool resetUploadDue = false; // a reset left it wiped, its upload not yet received

        auto tied() const
        {
            return std::tie(acuId, name, acuType, serial, macAddress, hardwareVersion, firmwareVersion, ipAddress,
                            udpPort, communicationStatus, customHost, lastKnownIpAddress, isActive, isInitialized,
                            needsFirmwareUpgrade, hasServiceFirmware, resetUploadDue);
        }
        bool operator==(const getProjectionForControllersPageRow& other) const { return tied() == other.tied(); }
        bool operator!=(const getProjectionForControllersPageRow& other) const { return !(*this == other); }
    };
};

} // namespace sarvik::db
