#pragma once

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>

// A port of 127.0.0.1 nothing listens on now: for a server started later,
// or for a connection that must be refused. It is picked below the ports the
// system hands out for port 0 and for outgoing connections, and below those
// the test servers pick (scripts/pgserver.sh), so that another test running
// meanwhile does not take it.
inline quint16 unusedLocalPort()
{
    QTcpServer probe;
    for (int tries = 0; tries < 1000; ++tries) {
        const auto port = quint16(QRandomGenerator::global()->bounded(10000, 20000));
        if (probe.listen(QHostAddress::LocalHost, port))
            return port;
    }
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}
