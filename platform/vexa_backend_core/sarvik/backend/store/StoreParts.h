#pragma once

#include "sarvik/backend/store/BackendClock.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace sarvik::common {
class SignalTag;
}

namespace sarvik::backend {

class ChangeLog;
class ConnectionProvider;
class EntityLoader;
class EntityReader;
class EntitySignalHub;
class SignalProxyRegistry;
class StatementTexts;
class StoreMapping;
class TransactionManager;

// The parts of one store that its saves and its change announcer work
// with: StoreEntityService builds it once, over parts it owns that outlive
// every save, and hands it to them, so that they never include the service.
struct StoreParts
{
    const StoreMapping& mapping;
    ConnectionProvider& connections;
    TransactionManager& transactions;
    const EntityLoader& loader;
    EntityReader& reader;
    StatementTexts& statementTexts;
    ChangeLog& changeLog;
    SignalProxyRegistry& proxies;
    EntitySignalHub* hub; // null when no one follows the store's changes
    // The store's time of every record written.
    BackendClock now;
    // The user name of the operator whose call is served, or nothing.
    std::function<std::optional<QString>()> callerName;
    // The signal tag set on the calling thread, or null.
    std::function<std::shared_ptr<common::SignalTag>()> signalTag;
};

} // namespace sarvik::backend
