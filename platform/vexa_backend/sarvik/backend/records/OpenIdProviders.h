#pragma once

#include <QList>
#include <QString>

namespace sarvik::backend {

// The identity providers operators may log in through, as an installer sets
// them in the system settings: a JSON array of objects with "issuer",
// "clientId", "port" (the desktop's reply port) and, optionally, "secret".
// The secret never reaches the database: a write keeps it in the secret store.
class OpenIdProviders
{
public:
    struct Provider
    {
        QString issuer;
        QString clientId;
        int port = 0;
    };

    // Entries without an issuer or a client id are left out.
    static QList<Provider> parse(const QString& settingsText);
    // The text to store: every "secret" taken out and filed in the secret store.
    static QString keepSecrets(const QString& settingsText);
    static QString secretOf(const Provider& provider);
    // The issuer's discovery document.
    static QString discoveryUrl(const QString& issuer);

private:
    static QString secretKeyOf(const QString& issuer, const QString& clientId);
};

} // namespace sarvik::backend
