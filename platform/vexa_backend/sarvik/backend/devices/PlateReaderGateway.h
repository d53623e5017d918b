#pragma once

#include "qorb/common/DelegateConnection.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace sarvik::backend {

// What the backend's services know of the number-plate recognizers: the
// server holds a control and a data socket to each, tells their state, and
// hears the plates the recognizers read on their channels. A recognizer with
// a shared data port (type 2) pushes over one connection, which stands for
// both sockets. The simulator is the only implementation.
class PlateReaderGateway
{
public:
    struct Recognizer
    {
        int id = 0;
        QString host;
        int controlPort = 0;
        int dataPort = 0;
        int type = 1; // Truck_LPRLPRType
        bool operator==(const Recognizer& other) const
        {
            return id == other.id && host.compare(other.host, Qt::CaseInsensitive) == 0
                && controlPort == other.controlPort && dataPort == other.dataPort && type == other.type;
        }
    };
    struct Sockets
    {
        bool control = false;
        bool data = false;
    };
    struct PlateRead
    {
        int recognizerId = 0;
        int channel = 0; // 1-based
        QString plate;
        QDateTime time;
    };
    using PlateReadHandler = std::function<void(const PlateRead&)>;

    virtual ~PlateReaderGateway();

    // The recognizers as the store has them: new and changed ones are
    // connected, missing ones closed; the sockets of unchanged ones stay as
    // they are, a lost one lost until reconnect.
    virtual void configure(const QList<Recognizer>& recognizers) = 0;
    // Closes every socket and connects the recognizers anew.
    virtual void reconnectAll(const QList<Recognizer>& recognizers) = 0;
    // By recognizer id, for the configured recognizers.
    virtual QMap<int, Sockets> sockets() const = 0;
    // Handlers run on the thread where the plate was read; they must not block.
    virtual qorb::common::DelegateConnection onPlateRead(PlateReadHandler handler) = 0;
};

} // namespace sarvik::backend
