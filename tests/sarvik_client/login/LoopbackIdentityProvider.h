#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTcpServer>

// An identity provider on the loopback interface: it serves its discovery
// document and issues an access token for any code. It records the paths it
// was asked for.
class LoopbackIdentityProvider : public QTcpServer
{
    Q_OBJECT

public:
    explicit LoopbackIdentityProvider(QByteArray accessToken);

    QString discoveryUrl() const;
    QStringList requestedPaths;

private:
    void serve(QTcpSocket* socket);
    QString base() const;

    const QByteArray accessToken;
};
