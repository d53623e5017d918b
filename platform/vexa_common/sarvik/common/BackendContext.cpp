/*
 * Lets the backend's installer fill the method slots during one limited window.
 * serviceMethodsInitialized() moves the phase from Waiting to Installing, runs the installer,
 * which calls install() once per method, and then moves to Frozen; install() refuses in the two
 * other phases. The installer is shared by the whole process, while the slot table and the phase
 * belong to each context.
 */
#include "sarvik/common/BackendContext.h"

#include "qorb/TypeName.h"
#include "sarvik/common/CommonLogging.h"

#include <QDebug>
#include <QString>

#include <mutex>

namespace sarvik::common {

namespace {

enum class Phase { Waiting, Installing, Frozen };

struct InstallerSlot
{
    std::mutex mutex;
    BackendContext::Installer installer;
};

// A local static, so an installer can be registered during static initialisation as well.
InstallerSlot& installerSlot()
{
    static InstallerSlot slot;
    return slot;
}

QString nameOf(std::type_index tag)
{
    return QString::fromStdString(qorb::typeName(tag));
}

} // namespace

struct BackendContext::Private
{
    SlotTable table;
    std::mutex mutex;
    Phase phase = Phase::Waiting;
};

BackendContext::BackendContext(const SlotTable& table) : d(std::make_unique<Private>())
{
    d->table = table;
}

BackendContext::~BackendContext() = default;

void BackendContext::setServiceInstaller(Installer installer)
{
    auto& slot = installerSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.installer = std::move(installer);
}

bool BackendContext::install(std::type_index tag, qorb::any implementation)
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (d->phase != Phase::Installing) {
            qCWarning(lcVexaCommon).noquote()
                << "Installation of" << nameOf(tag) << "refused:"
                << (d->phase == Phase::Frozen ? "the service methods are already installed"
                                              : "the service methods are not initialized yet");
            return false;
        }
    }
    // Needs no lock: the table is filled in the constructor and its entries are only looked up
    // afterwards.
    const auto slot = d->table.find(tag);
    if (slot == d->table.end()) {
        qCWarning(lcVexaCommon).noquote() << "Installation of" << nameOf(tag) << "refused: no such service method";
        return false;
    }
    try {
        slot->second(std::move(implementation));
    } catch (const qorb::bad_any_cast&) {
        qCWarning(lcVexaCommon).noquote()
            << "Installation of" << nameOf(tag) << "failed: the implementation has the wrong type";
        return false;
    } catch (const std::exception& e) {
        // E.g. the facade of that service cannot be built; the other slots still install.
        qCWarning(lcVexaCommon).noquote() << "Installation of" << nameOf(tag) << "failed:" << e.what();
        return false;
    }
    return true;
}

void BackendContext::serviceMethodsInitialized()
{
    {
        // Claiming the phase under the lock lets just one of several concurrent callers go on. The
        // lock must be released before the installer runs, because install() takes the same mutex.
        std::lock_guard<std::mutex> lock(d->mutex);
        if (d->phase != Phase::Waiting) {
            qCWarning(lcVexaCommon) << "Service methods already initialized; the installer does not run again.";
            return;
        }
        d->phase = Phase::Installing;
    }
    Installer installer;
    {
        auto& slot = installerSlot();
        std::lock_guard<std::mutex> lock(slot.mutex);
        // Copied so that the installer runs without the process-wide lock; otherwise an installer
        // calling setServiceInstaller() would deadlock.
        installer = slot.installer;
    }
    if (!installer) {
        qCWarning(lcVexaCommon) << "No service installer registered; the facades use the core services only.";
    } else {
        try {
            installer(*this);
        } catch (const std::exception& e) {
            // The exception ends the installer's run, but slots it had already set keep their
            // implementations, and the table is frozen all the same.
            qCWarning(lcVexaCommon) << "Installing the service methods failed:" << e.what();
        }
    }
    std::lock_guard<std::mutex> lock(d->mutex);
    d->phase = Phase::Frozen;
}

} // namespace sarvik::common
