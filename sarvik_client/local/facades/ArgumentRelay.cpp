#include "local/facades/ArgumentRelay.h"

#include "sarvik/common/DataSet.h"

#include "qorb/common/ThreadHelper.h"

#include <QCoreApplication>
#include <QThread>

namespace sarvik::local {

namespace {

// The thread the persistence relays are bound to. A facade worker waits for
// the backend's task without running events, so a relay bound to it would
// never run while the backend persists on a thread of its own; this thread
// only ever passes the ids on to the caller's data set.
QThread* relayThread()
{
    static QThread* const thread = [] {
        auto* relays = new QThread;
        relays->setObjectName(QStringLiteral("Persistence relays"));
        relays->start();
        // Once it has stopped, the data set runs the relays where they are raised.
        qAddPostRoutine([] {
            relayThread()->quit();
            relayThread()->wait();
        });
        return relays;
    }();
    return thread;
}

} // namespace

std::shared_ptr<common::DataSet> relayToBackend(const std::shared_ptr<common::DataSet>& caller,
                                                std::shared_ptr<common::DataSet> clone, common::CallbackHolder*,
                                                const AdministratorPtr&)
{
    if (!clone)
        return clone;
    const auto addRelays = [&caller, &clone] {
        clone->addPersistingHandler([caller](common::DataSet&, const QMap<db::EntityType, QList<int>>& ids) {
            caller->invokePersistingHandlers(ids);
        });
        clone->addPersistedHandler([caller](common::DataSet&, const QMap<db::EntityType, QMap<int, int>>& ids) {
            caller->invokePersistedHandlers(ids);
        });
    };
    QThread* const relays = relayThread();
    if (relays->isFinished())
        addRelays();
    else
        qorb::common::ThreadHelper::dispatchToThread(relays, addRelays, true);
    return clone;
}

} // namespace sarvik::local
