/*
 * Keeps the logged-in administrator's preferences, saved filters and contact data in memory, so
 * getters need no service call. Construction starts three loads in parallel and subscribes to
 * changes; getters and setters wait until that first load has ended. Setters other than the
 * email's change the held value at once, save in the background and put the old value back on
 * failure. Saves run one after another, and a preference change told by the backend leads to a
 * fresh read, dropped if a save started meanwhile. The state lives in Data, which tasks can still
 * use after the cache has gone.
 */
#include "session/AdminPreferenceCache.h"

#include "CoreLogging.h"
#include "session/FirstLoadGate.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/ExceptionText.h"
#include "qorb/common/WorkerBlockScope.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/dto/AdministratorData.h"
#include "sarvik/db/AdminPreferences.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/ViewPreference.h"

#include <QDebug>
#include <QSemaphore>

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace sarvik::client::core {

using db::ImportExportFormats;
using db::ViewPreferencePreferenceType;

namespace {

using Preferences = QPair<QPair<std::shared_ptr<db::AdminPreferences>, std::shared_ptr<db::DashboardSettings>>,
                          QList<std::shared_ptr<db::ViewPreference>>>;
using SavedFilterList = QList<std::shared_ptr<db::SavedFilter>>;
using SavedFilterChange = QPair<db::SavedFilterFilterType, SavedFilterList>;

// Copies the formats out of the entity, so the cached value does not depend on the entity's life.
// A null value becomes an empty optional.
std::optional<ImportExportFormats> toOptional(const db::ComplexTypeObserverHolder<ImportExportFormats>& holder)
{
    // get() refuses a holder whose owner has gone: "ComplexTypeObserver is no longer active."
    const std::shared_ptr<ImportExportFormats> value = holder.get();
    return value ? std::optional<ImportExportFormats>(*value) : std::nullopt;
}

// Stands in when the backend has no dashboard for the administrator. The cache needs an object and
// not a null pointer, because dashboardSettings() clones through the pointer without checking it.
std::shared_ptr<const db::DashboardSettings> emptyDashboard()
{
    auto settings = std::make_shared<db::DashboardSettings>();
    settings->setNotifications(std::nullopt);
    settings->setWidgets(std::nullopt);
    settings->setShortcuts(std::nullopt);
    return settings;
}

} // namespace

// Everything that tasks and callbacks touch, kept apart from the cache behind a shared pointer: a
// load or save can end on a worker after the cache has been destroyed. Neither mutex is recursive,
// and a method ending in Locked expects its caller to hold lock already.
struct AdminPreferenceCache::Data
{
    // Readers and setters wait here before they use the values. It opens when the first load ends,
    // successful or not.
    FirstLoadGate gate{"Uninitialized AdminPreferenceCache called"};
    // The cache while it lives: a change callback starts its refresh under
    // this lock, on another thread, while the cache may be going.
    std::mutex managerLock;
    qorb::common::AbstractTaskManager* manager = nullptr;
    // Guards every value below: stores run on workers, reads on the main thread.
    mutable std::mutex lock;
    // The defaults below stay in place for whatever a failed first load did not deliver, and
    // readers then get them.
    QString fullName;
    QString phone;
    QString email;
    QString language;
    int cardDisplayFormat = 0;
    int defaultReaderId = 0;
    int defaultManualFormat = 0;
    bool defaultReaderIsManual = false;
    bool manualShown = false;
    std::optional<ImportExportFormats> importFormats;
    std::optional<ImportExportFormats> exportFormats;
    // Points to a const object that is replaced as a whole and not changed in place, so a reader
    // can copy the pointer under the lock and clone the object after releasing it.
    std::shared_ptr<const db::DashboardSettings> dashboardSettings = std::make_shared<db::DashboardSettings>();
    // Keyed by view, then by preference type.
    QMap<QString, QMap<ViewPreferencePreferenceType, QString>> viewPreferences;
    SavedFilters savedFilters;
    // The save started last: each save waits for the one before it, so the
    // backend keeps the last value set. Its continuations hold the data
    // weakly, or the two would keep each other.
    TaskPtr lastSave;
    // A change told by the backend was read there before it tells, maybe
    // before a save of this cache was stored: it only asks for a fresh read,
    // which counts only when no save ran meanwhile.
    int savesRunning = 0;
    // Counts up and is never taken back, unlike savesRunning. A read remembers it at its start and
    // compares it at its end, which also reveals a save that both began and ended in between.
    quint64 savesStarted = 0;
    // Set when a read was put off or dropped because of a save; the end of the last running save
    // then starts a new one.
    bool rereadWanted = false;
    // Reads the preferences afresh; set by the cache.
    std::function<void()> reread;

    // Used by the first load. A reread checks the save count and stores its result under one hold
    // of the lock, so it calls the Locked form directly.
    void storePreferences(const Preferences& result)
    {
        qCDebug(lcPorvaneCore) << "AdminPreferenceCache::storeResultFromService - storeResultFromService";
        const std::lock_guard<std::mutex> guard(lock);
        storePreferencesLocked(result);
    }

    // Expects lock to be held. A result without preferences leaves the simple values as they are,
    // while one without a dashboard replaces the held dashboard with an empty one.
    void storePreferencesLocked(const Preferences& result)
    {
        if (const auto& preferences = result.first.first) {
            language = preferences->getLanguage();
            cardDisplayFormat = preferences->getCardDisplayFormat();
            defaultReaderId = preferences->getDefaultReaderId();
            defaultManualFormat = preferences->getDefaultManualFormat();
            defaultReaderIsManual = preferences->getDefaultReaderIsManual();
            manualShown = preferences->getManualShown();
            importFormats = toOptional(preferences->getImportFormats());
            exportFormats = toOptional(preferences->getExportFormats());
        }
        const auto& dashboard = result.first.second;
        // Cloned, so that the cache shares no object with the task's result.
        dashboardSettings =
            dashboard ? std::shared_ptr<const db::DashboardSettings>(dashboard->cloneConcrete()) : emptyDashboard();
        // Only added or overwritten: a view missing from a later result keeps its values.
        for (const auto& preference : result.second) {
            if (preference)
                viewPreferences[preference->getView()][preference->getPreferenceType()] = preference->getPreference();
        }
    }

    // Whether to read now: not while a save runs, which rereads once the
    // last one has ended. Gives the count of saves the read must not miss.
    std::optional<quint64> startReread()
    {
        const std::lock_guard<std::mutex> guard(lock);
        // With savesRunning at 1 this notes the wish and gives nothing, and saveEnded() reads
        // later. With savesRunning at 0 and savesStarted at 5 it clears the wish and gives 5.
        rereadWanted = savesRunning > 0;
        return rereadWanted ? std::nullopt : std::optional<quint64>(savesStarted);
    }

    // What a fresh read found, unless a save started since it began.
    void storeReread(const Preferences& result, quint64 started)
    {
        // A read that began at count 5 is stored if the count is still 5. If a save has raised it
        // to 6, the result may lack that save's value and is dropped; the read is then repeated
        // here when no save runs any more, otherwise by saveEnded().
        bool again = false;
        {
            const std::lock_guard<std::mutex> guard(lock);
            if (savesStarted == started) {
                storePreferencesLocked(result);
                return;
            }
            rereadWanted = true;
            again = savesRunning == 0;
        }
        // Called after the lock is released, because reread() takes it again in startReread().
        if (again)
            reread();
    }

    // For a save that is not counted together with a change of a cached value.
    void saveStarted()
    {
        const std::lock_guard<std::mutex> guard(lock);
        saveStartedLocked();
    }

    // With the value it saves, under the lock: a reread ending in between
    // would put back what the store held before.
    void saveStartedLocked()
    {
        ++savesRunning;
        ++savesStarted;
    }

    // Has to be called once for each counted save, whether it succeeded or failed. A missing call
    // would leave savesRunning above 0 and put off rereads for good.
    void saveEnded()
    {
        bool again = false;
        {
            const std::lock_guard<std::mutex> guard(lock);
            // The count goes down in every case, since the decrement is evaluated first. With two
            // saves running the first end gives 1 and does nothing more; the second gives 0 and
            // starts the reread if one is wanted.
            again = --savesRunning == 0 && rereadWanted;
        }
        if (again)
            reread();
    }

    // With a type, replaces the filters of that type and leaves the others alone, so an empty list
    // removes the type altogether. Without one, the result counts as complete and everything held
    // is cleared first.
    void storeSavedFilters(const SavedFilterList& filters, std::optional<db::SavedFilterFilterType> type)
    {
        qCDebug(lcPorvaneCore) << "AdminPreferenceCache::storeResultFromService - SavedFilter";
        const std::lock_guard<std::mutex> guard(lock);
        if (type)
            savedFilters.remove(*type);
        else
            savedFilters.clear();
        for (const auto& filter : filters) {
            // Null entries are skipped. A filter is filed under its own type and then by name, as
            // a clone, so later changes to the received object do not reach the cache.
            if (filter)
                savedFilters[filter->getFilterType()].insert(filter->getName(), filter->cloneConcrete());
        }
    }

    // Runs for the first load as well as for each later refresh, and replaces the three values
    // under one hold of the lock.
    void storeAdministratorData(const common::AdministratorData& administrator)
    {
        qCDebug(lcPorvaneCore) << "AdminPreferenceCache::storeResultFromService - AdministratorData";
        const std::lock_guard<std::mutex> guard(lock);
        fullName = administrator.fullName_;
        phone = administrator.phoneNumber_;
        email = administrator.emailAddress_;
    }
};

// The TaskManager base copies asyncTaskService before the member takes it by move: bases are
// initialized ahead of members, so the parameter is still set at that point.
AdminPreferenceCache::AdminPreferenceCache(std::shared_ptr<common::ISettingsService> settingsService,
                                           std::shared_ptr<common::IAuthenticationService> authenticationService,
                                           std::shared_ptr<common::IEntitySignalService> entitySignalService,
                                           std::shared_ptr<qorb::common::AsyncTaskService> asyncTaskService,
                                           std::shared_ptr<IAuthContext> authContext)
    : TaskManager(asyncTaskService), CallbackHolder(false), settingsService(std::move(settingsService)),
      authenticationService(std::move(authenticationService)), entitySignalService(std::move(entitySignalService)),
      asyncTaskService(std::move(asyncTaskService)), authContext(std::move(authContext)), data(std::make_shared<Data>())
{
    // Set before initialize(), since the callbacks registered there start their tasks only through
    // this pointer.
    data->manager = this;
    initialize();
}

// Clears the manager before cancelling. In the other order a change callback could start a refresh
// on the cache after cancelAll() had gone through the tasks.
AdminPreferenceCache::~AdminPreferenceCache()
{
    {
        // A callback holds this lock while it hands over a task, so the destructor waits for that
        // to finish; a later one finds null and starts nothing.
        const std::lock_guard<std::mutex> guard(data->managerLock);
        data->manager = nullptr;
    }
    cancelAll();
}

common::CallerContext AdminPreferenceCache::callerContext() const
{
    return authContext->getCallerContext();
}

// Prepares the three loads, attaches their handlers, starts them as one parallel task and then
// registers for changes. It does not wait for the results; that is left to the gate.
void AdminPreferenceCache::initialize()
{
    data->gate.begin();
    qCDebug(lcPorvaneCore) << "Initializing AdminPreferenceCache...";

    // Every continuation of the first load runs where its task ends: the
    // main thread may be waiting in a reader meanwhile.
    const std::shared_ptr<Data> shared = data;
    // The handlers are attached before anything runs, so no result can arrive without one. They
    // capture the shared data and not the cache, which may be gone by then.
    const auto preferences = settingsService->getAdminPreferences(callerContext());
    preferences->onFinished([shared](Preferences result) { shared->storePreferences(result); }, false);
    const auto filters = settingsService->getSavedFilters(callerContext(), std::nullopt);
    filters->onFinished([shared](SavedFilterList result) { shared->storeSavedFilters(result, std::nullopt); }, false);
    const auto administrator = authenticationService->getAdminData(callerContext());
    administrator->onFinished([shared](common::AdministratorData result) { shared->storeAdministratorData(result); },
                              false);

    const auto load = asyncTaskService->createParallel({preferences, filters, administrator});
    // Runs on failure too, because the gate has to open in either case: otherwise a reader would
    // wait forever for a load that has already ended.
    load->onEnded(
        [shared](const TaskPtr&, bool success) {
            if (success)
                qCDebug(lcPorvaneCore) << "Initialized AdminPreferenceCache";
            else
                qCCritical(lcPorvaneCore)
                    << "Failed to initialize AdminPreferenceCache. Application cannot start without this.";
            shared->gate.finish();
        },
        false);
    load->runManaged(this);

    listenForChanges();
}

// Sets up the reread function and four callbacks: preferences, saved filters, the administrator's
// own record and a full reload. They differ in how they use what they are told: saved filters are
// stored straight from the signal, the others trigger a new read.
void AdminPreferenceCache::listenForChanges()
{
    const std::shared_ptr<Data> shared = data;
    // The data holds it: it holds them weakly, so the session's services go with the session.
    data->reread = [weak = std::weak_ptr<Data>(data),
                    weakService = std::weak_ptr<common::ISettingsService>(settingsService),
                    weakContext = std::weak_ptr<IAuthContext>(authContext)] {
        const auto shared = weak.lock();
        const auto service = weakService.lock();
        const auto context = weakContext.lock();
        // Stays empty when the data, the service or the context has gone, or when startReread()
        // puts the read off, so one check below covers all these cases.
        const std::optional<quint64> started = shared && service && context ? shared->startReread() : std::nullopt;
        if (!started)
            return;
        const auto read = service->getAdminPreferences(context->getCallerContext());
        read->onFinished(
            [weak, started = *started](Preferences result) {
                // Locked anew because the read may end after the data has gone; the result is then
                // discarded.
                if (const auto shared = weak.lock())
                    shared->storeReread(result, started);
            },
            false);
        // Held while the task is handed over, so the cache cannot be destroyed between the check
        // and the call. Without a manager the read is simply not started.
        const std::lock_guard<std::mutex> guard(shared->managerLock);
        if (shared->manager)
            read->runManaged(shared->manager);
    };
    const auto preferences = common::Callback<Preferences>::create(this, [shared](Preferences) { shared->reread(); });
    // The change is a pair of the filter type and the full list for that type, which is why it can
    // replace that type without another read.
    const auto filters = common::Callback<SavedFilterChange>::create(
        this, [shared](SavedFilterChange change) { shared->storeSavedFilters(change.second, change.first); });
    // Copies only: the callbacks may still run while the members go away.
    const auto runManaged = [shared](const TaskPtr& task) {
        const std::lock_guard<std::mutex> guard(shared->managerLock);
        if (shared->manager)
            task->runManaged(shared->manager);
    };
    const auto refreshAdministrator = [shared, runManaged, service = authenticationService, context = authContext] {
        const auto refresh = service->getAdminData(context->getCallerContext());
        refresh->onFinished([shared](common::AdministratorData result) { shared->storeAdministratorData(result); },
                            false);
        runManaged(refresh);
    };
    // The ids it receives are ignored, since the predicate used at registration already limits the
    // signal to the logged-in administrator.
    const auto administrator =
        common::Callback<QList<int>>::create(this, [refreshAdministrator](QList<int>) { refreshAdministrator(); });
    // Changes were missed: everything held is read anew.
    const auto reloaded = common::Callback<void>::create(
        this, [shared, runManaged, refreshAdministrator, service = settingsService, context = authContext] {
            shared->reread();
            const auto read = service->getSavedFilters(context->getCallerContext(), std::nullopt);
            read->onFinished([shared](SavedFilterList result) { shared->storeSavedFilters(result, std::nullopt); },
                             false);
            runManaged(read);
            refreshAdministrator();
        });

    // Registered after the first load was started and outside the cache's managed tasks.
    settingsService->listenToPreferenceChanges(callerContext(), preferences)->runUnmanaged();
    settingsService->listenToSavedFilterChanges(callerContext(), filters)->runUnmanaged();
    entitySignalService
        ->listenEntitiesUpdated(administrator, db::EntityType::Administrator,
                                common::Predicate(common::Predicate::Equal, db::Administrator::Username,
                                                  authContext->getLoggedInAdminName()))
        ->runUnmanaged();
    entitySignalService->listenFullReload(reloaded)->runUnmanaged();
    // The member keeps a reference to the four callbacks after this method returns.
    callbacks = {preferences, filters, administrator, reloaded};
}

// Gives a copy of one field of Data, chosen by member pointer. The gate comes before the lock on
// purpose: the first load needs the lock to store its results, so waiting for it with the lock
// held would block both sides.
template <typename T>
T AdminPreferenceCache::read(T Data::*field) const
{
    data->gate.wait();
    const std::lock_guard<std::mutex> guard(data->lock);
    return (*data).*field;
}

// Shows the new value at once and saves it behind the caller's back. The save task is created
// first, outside the lock, so if creating it throws, neither the value nor the save count has
// changed.
template <typename T>
void AdminPreferenceCache::store(T Data::*field, T value, const std::function<TaskPtr()>& save, const char* what)
{
    data->gate.wait();
    const TaskPtr task = save();
    T previous;
    {
        // The swap and the count share one hold of the lock. Between the two, a reread could
        // otherwise end, see an unchanged count and overwrite the new value with the old one.
        const std::lock_guard<std::mutex> guard(data->lock);
        previous = std::exchange((*data).*field, value);
        data->saveStartedLocked();
    }
    // Unless a later setter changed it again meanwhile.
    saveInBackground(
        task,
        [weak = std::weak_ptr<Data>(data), field, previous = std::move(previous), value = std::move(value)] {
            const auto shared = weak.lock();
            if (!shared)
                return;
            // Say the value was 1, a setter made it 2 and another made it 3 before the first save
            // failed: the field holds 3, not 2, and is left alone. Had it still been 2, it would
            // go back to 1.
            const std::lock_guard<std::mutex> guard(shared->lock);
            if ((*shared).*field == value)
                (*shared).*field = previous;
        },
        what);
}

// Expects a task that was already counted as a save. The text in what is kept as a bare pointer
// until the task has ended, so it has to be a literal or something else that lives as long.
void AdminPreferenceCache::saveInBackground(const TaskPtr& task, std::function<void()> restore, const char* what)
{
    task->onFailed(
        [restore = std::move(restore), what](const TaskPtr& failed) {
            restore();
            qCWarning(lcPorvaneCore).noquote()
                << "[AdminPreferenceCache] Saving" << what << "failed; the previous value is restored:"
                << qorb::common::describeException(failed->getStoredException());
        },
        true);
    // Queued last, once the failure handler is attached. The true says that the save was counted
    // together with the value change.
    runAfterLastSave(task, true);
}

// Chains the saves: with A, B and C set in quick succession, A starts at once, B when A has ended
// and C when B has ended. Without the chain two saves of one setting could reach the backend in
// the wrong order.
void AdminPreferenceCache::runAfterLastSave(const TaskPtr& task, bool counted)
{
    if (!counted)
        data->saveStarted();
    // Attached before the task can start, so the end of the save is not missed. It fires on
    // success and on failure, matching the one count made for this save.
    task->onEnded(
        [weak = std::weak_ptr<Data>(data)](const TaskPtr&, bool) {
            if (const auto shared = weak.lock())
                shared->saveEnded();
        },
        false);
    TaskPtr previous;
    {
        // Taking over as the last save and learning the one before it is a single step, so two
        // threads cannot both queue behind the same save.
        const std::lock_guard<std::mutex> guard(data->lock);
        previous = std::exchange(data->lastSave, task);
    }
    // No save has been made yet, so there is nothing to wait for. Otherwise the next save starts
    // even when the one before it failed, because the handler ignores the outcome.
    if (!previous) {
        task->runUnmanaged();
        return;
    }
    // Runs at once when the previous save has already ended.
    previous->onEnded([task](const TaskPtr&, bool) { task->runUnmanaged(); }, false);
}

// Each save starts once the one before it has ended: the last one ends last.
AdminPreferenceCache::TaskPtr AdminPreferenceCache::awaitSaves(std::chrono::milliseconds bound)
{
    // lastSave is not cleared when a save ends. Null therefore means that no save was ever queued,
    // while a save that ended long ago still gives a task, which then finds the semaphore already
    // released.
    TaskPtr last;
    {
        const std::lock_guard<std::mutex> guard(data->lock);
        last = data->lastSave;
    }
    if (!last)
        return nullptr;
    // Shared between the handler and the waiting task, because the save may end after the wait has
    // given up and the task is gone.
    const auto ended = std::make_shared<QSemaphore>();
    last->onEnded([ended](const TaskPtr&, bool) { ended->release(); }, false);
    // Returned without being started, so the bound is counted from when the caller runs it and not
    // from this call.
    return asyncTaskService->createTask([ended, bound](const TaskPtr&) {
        const qorb::common::WorkerBlockScope lend;
        // The timeout is in milliseconds. Running out of time is logged and nothing more: the save
        // is not cancelled, and the task ends normally. A negative bound would make the semaphore
        // wait without limit.
        if (!ended->tryAcquire(1, int(bound.count())))
            qCWarning(lcPorvaneCore) << "[AdminPreferenceCache] A preference save still runs after" << bound.count()
                                     << "ms; the session ends without waiting longer.";
    });
}

QString AdminPreferenceCache::fullName() const
{
    return read(&Data::fullName);
}

QString AdminPreferenceCache::phone() const
{
    return read(&Data::phone);
}

QString AdminPreferenceCache::email() const
{
    return read(&Data::email);
}

void AdminPreferenceCache::setFullName(const QString& fullName)
{
    // The lambda can capture by reference because store() calls it before returning and does not
    // keep it. The other setters that use store() rely on this too.
    store(
        &Data::fullName, fullName,
        [&] { return authenticationService->setAdminData(callerContext(), fullName, std::nullopt, std::nullopt); },
        "the full name");
}

void AdminPreferenceCache::setPhone(const QString& phone)
{
    store(
        &Data::phone, phone,
        [&] { return authenticationService->setAdminData(callerContext(), std::nullopt, phone, std::nullopt); },
        "the phone number");
}

// Does not go through store(): the held address stays as it was until the save succeeds, so there
// is nothing to restore on failure. Until then email() still gives the old address.
void AdminPreferenceCache::setEmail(const QString& email)
{
    data->gate.wait();
    // The address changes only once the service accepted it (it may be taken).
    const TaskPtr save = authenticationService->setAdminData(callerContext(), std::nullopt, std::nullopt, email);
    save->onFinished(
        [weak = std::weak_ptr<Data>(data), email](const TaskPtr&) {
            const auto shared = weak.lock();
            if (!shared)
                return;
            const std::lock_guard<std::mutex> guard(shared->lock);
            shared->email = email;
        },
        true);
    save->onFailed([](const TaskPtr&) { qCWarning(lcPorvaneCore) << "[email] set admin email task FAILED."; }, true);
    // Queued like any other save, so it keeps its place in the order and holds back rereads while
    // it runs.
    runAfterLastSave(save);
}

QString AdminPreferenceCache::language() const
{
    return read(&Data::language);
}

// The format is held as a plain int, as the service takes it, and becomes the enum only here.
common::CardDisplayFormat AdminPreferenceCache::cardDisplayFormat() const
{
    return common::CardDisplayFormat(cardDisplayFormatInt());
}

int AdminPreferenceCache::cardDisplayFormatInt() const
{
    return read(&Data::cardDisplayFormat);
}

int AdminPreferenceCache::defaultReaderId() const
{
    return read(&Data::defaultReaderId);
}

int AdminPreferenceCache::defaultManualFormat() const
{
    return read(&Data::defaultManualFormat);
}

bool AdminPreferenceCache::defaultReaderIsManual() const
{
    return read(&Data::defaultReaderIsManual);
}

bool AdminPreferenceCache::manualShown() const
{
    return read(&Data::manualShown);
}

// Empty when the preferences hold no import formats or have not been loaded successfully.
std::optional<ImportExportFormats> AdminPreferenceCache::importFormats() const
{
    return read(&Data::importFormats);
}

std::optional<ImportExportFormats> AdminPreferenceCache::exportFormats() const
{
    return read(&Data::exportFormats);
}

void AdminPreferenceCache::setLanguage(const QString& language)
{
    store(
        &Data::language, language, [&] { return settingsService->setLanguage(language, callerContext()); },
        "the language");
}

void AdminPreferenceCache::setCardDisplayFormat(int format)
{
    store(
        &Data::cardDisplayFormat, format,
        [&] { return settingsService->setDefaultDisplayFormat(format, callerContext()); }, "the card display format");
}

void AdminPreferenceCache::setDefaultReaderId(int readerId)
{
    store(
        &Data::defaultReaderId, readerId,
        [&] { return settingsService->setDefaultReaderId(readerId, callerContext()); }, "the default reader");
}

void AdminPreferenceCache::setDefaultManualFormat(int format)
{
    store(
        &Data::defaultManualFormat, format,
        [&] { return settingsService->setDefaultManualFormat(format, callerContext()); }, "the default manual format");
}

void AdminPreferenceCache::setDefaultReaderIsManual(bool isManual)
{
    store(
        &Data::defaultReaderIsManual, isManual,
        [&] { return settingsService->setDefaultReaderIsManual(isManual, callerContext()); },
        "whether the default reader is manual");
}

void AdminPreferenceCache::setManualShown(bool shown)
{
    store(
        &Data::manualShown, shown, [&] { return settingsService->setManualShown(shown, callerContext()); },
        "whether the manual was shown");
}

void AdminPreferenceCache::setImportFormats(const ImportExportFormats& formats)
{
    // The optional is spelled out because T is deduced both from the member pointer and from the
    // value; a bare ImportExportFormats would make the two disagree and not compile.
    store(
        &Data::importFormats, std::optional<ImportExportFormats>(formats),
        [&] { return settingsService->setImportFormats(formats, callerContext()); }, "the import formats");
}

void AdminPreferenceCache::setExportFormats(const ImportExportFormats& formats)
{
    store(
        &Data::exportFormats, std::optional<ImportExportFormats>(formats),
        [&] { return settingsService->setExportFormats(formats, callerContext()); }, "the export formats");
}

// Gives the caller a clone of its own. Changing it has no effect on the cache until it is passed
// to setDashboardSettings().
std::shared_ptr<db::DashboardSettings> AdminPreferenceCache::dashboardSettings() const
{
    return read(&Data::dashboardSettings)->cloneConcrete();
}

// Works with two clones, one for the cache and one for the service, so neither the caller nor the
// service holds an object that the cache shows to its readers.
void AdminPreferenceCache::setDashboardSettings(const db::DashboardSettings& settings)
{
    const std::shared_ptr<db::DashboardSettings> stored = settings.cloneConcrete();
    // For this field the check before restoring compares pointers, not contents: the old settings
    // come back only while this very object is still the one held, even if a later one has equal
    // contents.
    store(
        &Data::dashboardSettings, std::shared_ptr<const db::DashboardSettings>(stored),
        [&] { return settingsService->setAdminDashboardSettings(callerContext(), stored->cloneConcrete()); },
        "the dashboard settings");
}

// Collects one preference type across the views. If view "a" has this type set to "x" and view "b"
// has only another type, the result holds "a" with "x" and leaves "b" out.
QMap<QString, QString> AdminPreferenceCache::viewPreference(ViewPreferencePreferenceType type) const
{
    QMap<QString, QString> result;
    // A copy, so the loop runs without the lock and is not disturbed by a change made meanwhile.
    const auto views = read(&Data::viewPreferences);
    for (auto it = views.begin(); it != views.end(); ++it) {
        const auto found = it->constFind(type);
        if (found != it->constEnd())
            result.insert(it.key(), *found);
    }
    return result;
}

QString AdminPreferenceCache::viewPreference(const QString& view, ViewPreferencePreferenceType type) const
{
    // A missing view or type gives an empty string, which cannot be told from a preference stored
    // as empty.
    return read(&Data::viewPreferences).value(view).value(type);
}

// Follows the steps of store() but for a single map entry. Restoring the whole map after a failed
// save would also undo changes made to other views and types in the meantime.
void AdminPreferenceCache::setViewPreference(const QString& view, ViewPreferencePreferenceType type,
                                             const QString& value)
{
    data->gate.wait();
    const TaskPtr task = settingsService->setAdminViewPreference(callerContext(), view, type, value);
    // An optional, because an entry that did not exist has to be removed again on failure, while
    // one that held an empty string has to get it back.
    std::optional<QString> previous;
    {
        const std::lock_guard<std::mutex> guard(data->lock);
        // Creates the inner map when the view has had no preference so far.
        QMap<ViewPreferencePreferenceType, QString>& inner = data->viewPreferences[view];
        if (inner.contains(type))
            previous = inner.value(type);
        inner.insert(type, value);
        data->saveStartedLocked();
    }
    saveInBackground(
        task,
        [weak = std::weak_ptr<Data>(data), view, type, value, previous] {
            const auto shared = weak.lock();
            if (!shared)
                return;
            const std::lock_guard<std::mutex> guard(shared->lock);
            QMap<ViewPreferencePreferenceType, QString>& inner = shared->viewPreferences[view];
            // A later setter or a reread has put another value here, so the failed save no longer
            // has anything to undo.
            if (inner.value(type) != value)
                return;
            if (previous)
                inner.insert(type, *previous);
            else
                inner.remove(type);
        },
        "a view preference");
}

// The caller gets a copy of the map, so later updates of the cache do not change what it holds.
IAdminPreferenceCache::SavedFilters AdminPreferenceCache::savedFilters() const
{
    return read(&Data::savedFilters);
}

// Compares without regard to case: "Magyar" and "magyar" give true, any other language gives
// false. It goes through language() and so waits for the first load as well.
bool AdminPreferenceCache::getNameSwapped()
{
    return language().toLower() == QLatin1String("magyar");
}

} // namespace sarvik::client::core
