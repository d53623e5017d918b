#pragma once

#include <QProcess>
#include <QString>

// The tests' OpenID Connect provider: a provider package from the npm
// registry, installed by scripts/setup.sh into the build folder and run there
// by identity_provider/provider.mjs on 127.0.0.1. Its own log-in page takes
// any name as the subject; its client is the desktop client, public (no
// secret), redirecting to 127.0.0.1 on the reply port. It ends with the object.
class OpenIdProviderProcess
{
public:
    // What a test that needs the provider says when it is missing;
    // scripts/test.sh fails such a skip under CI=true.
    static const QString NotTested;

    OpenIdProviderProcess(const QString& clientId, quint16 replyPort);
    ~OpenIdProviderProcess();

    bool isRunning() const { return !_issuer.isEmpty(); }
    // Why it does not run.
    QString problem() const { return _problem; }
    QString issuer() const { return _issuer; }
    QString discoveryUrl() const;

private:
    QProcess _process;
    QString _issuer;
    QString _problem;
};

// Skips the test, loudly, without the provider.
#define REQUIRE_OPENID_PROVIDER(provider)                                                                              \
    do {                                                                                                               \
        if (!(provider).isRunning())                                                                                   \
            QSKIP(qPrintable(OpenIdProviderProcess::NotTested + (provider).problem()));                                \
    } while (false)
