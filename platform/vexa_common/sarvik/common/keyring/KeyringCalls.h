#pragma once

#include <QString>

// The secret service's calls, in a library of their own (vexa_keyring)
// that SecretStore loads at its first keyring call: the service's D-Bus
// libraries then load only when a secret is asked for. Each call runs its
// job to the end, on the main thread, and returns the job's error code.
namespace sarvik::common::keyring {

// The codes the store tells apart (QKeychain::Error's values).
constexpr int NoError = 0;
constexpr int EntryNotFound = 1;

using Write = int (*)(const QString& service, const QString& key, const QString& secret);
using Read = int (*)(const QString& service, const QString& key, QString& secret);
using Remove = int (*)(const QString& service, const QString& key);

} // namespace sarvik::common::keyring
