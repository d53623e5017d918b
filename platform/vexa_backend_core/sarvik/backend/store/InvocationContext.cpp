/*
 * Keeps one context per thread and counts nested creates and disposes, so that the cache and the
 * caller last from the outermost create to its matching dispose. Outside that span the cache and
 * caller read as empty and writes to them are dropped, because those accessors test the depth
 * first.
 */
#include "sarvik/backend/store/InvocationContext.h"

#include "sarvik/backend/store/BackendCoreLogging.h"

#include <QHash>
#include <QLoggingCategory>

namespace sarvik::backend {

namespace {
struct Context
{
    int depth = 0;
    QHash<QString, QVariant> cache;
    std::optional<common::CallerContext> caller;
};

// Being thread-local, the state needs no lock, and work handed to another thread sees nothing of
// this thread's cache or caller.
Context& current()
{
    thread_local Context context;
    return context;
}

} // namespace

void InvocationContext::CreateContext()
{
    Context& c = current();
    if (c.depth++ == 0) {
        c.cache.clear();
        c.caller.reset();
    }
}

void InvocationContext::DisposeContext()
{
    Context& c = current();
    if (c.depth == 0) {
        qCWarning(lcVexaBackendCore) << "Invocation context disposed of without being created";
        return;
    }
    // Create, create, dispose leaves depth 1 with the cache intact; the second dispose empties it.
    if (--c.depth == 0) {
        c.cache.clear();
        c.caller.reset();
    }
}

bool InvocationContext::isActive()
{
    return current().depth > 0;
}

int InvocationContext::depth()
{
    return current().depth;
}

QVariant InvocationContext::cached(const QString& key)
{
    return isActive() ? current().cache.value(key) : QVariant();
}

void InvocationContext::setCached(const QString& key, const QVariant& value)
{
    if (isActive())
        current().cache.insert(key, value);
}

std::optional<common::CallerContext> InvocationContext::caller()
{
    return isActive() ? current().caller : std::nullopt;
}

void InvocationContext::setCaller(const common::CallerContext& caller)
{
    if (isActive())
        current().caller = caller;
}

} // namespace sarvik::backend
