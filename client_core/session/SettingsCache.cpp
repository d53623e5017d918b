/*
 * Loads the readable settings once and answers reads from a locked map. The constructor filters
 * the keys by privilege and starts the load; its continuations store the result and then open the
 * gate at which getValue() and hasKey() wait. Later change signals pass the same privilege test
 * and overwrite single values. Map, mutex and gate sit in one shared object that the continuations
 * own too, so it can outlive the cache.
 */
#include "session/SettingsCache.h"

#include "CoreLogging.h"
#include "session/FirstLoadGate.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Privilege.h"

#include <QDebug>

#include <mutex>
#include <optional>
#include <stdexcept>

namespace sarvik::client::core {

using db::SettingsDataKey;

namespace {

// The settings that need a privilege to be read, with its level; the others
// are everybody's. An entry without a privilege is nobody's.
struct KeyNeed
{
    std::optional<common::Privilege> privilege;
    db::AdminPrivilegeAccessLevel level = db::AdminPrivilegeAccessLevel::ReadAccess;
};

const QMap<SettingsDataKey, KeyNeed>& settingKeyPrivileges()
{
    // Built on first use; C++ runs a local static's initialiser once even when threads race.
    static const QMap<SettingsDataKey, KeyNeed> table = [] {
        const auto settingsPage = common::Privilege::fromKey(QStringLiteral("ISettingsPage"));
        QMap<SettingsDataKey, KeyNeed> map;
        for (int key : {0, 33, 34})
            map.insert(SettingsDataKey(key), {settingsPage});
        // The controller codes, masked, only for who may change them.
        for (int key : {10, 11})
            map.insert(SettingsDataKey(key), {settingsPage, db::AdminPrivilegeAccessLevel::FullAccess});
        return map;
    }();
    return table;
}

// The controller password digest is the devices' business: the cache keeps
// only whether there is one.
QVariant readable(SettingsDataKey key, const QVariant& value)
{
    if (key != SettingsDataKey::ControllerPasswordDigest)
        return value;
    // A missing digest becomes an empty string, any other one eight asterisks. The key counts as
    // present in both cases, so hasKey() does not tell whether a digest is set.
    return value.toString().isEmpty() ? QString() : QStringLiteral("********");
}

} // namespace

struct SettingsCache::Values
{
    FirstLoadGate gate{"Uninitialized SettingsCache called"};
    mutable std::mutex lock;
    QMap<SettingsDataKey, QVariant> map;

    // Values announced while the load ran are newer than the loaded ones.
    void storeLoaded(const QMap<SettingsDataKey, QVariant>& loaded)
    {
        const std::lock_guard<std::mutex> guard(lock);
        for (auto it = loaded.begin(); it != loaded.end(); ++it) {
            // Example: a value changes from 1 to 2 during the load. set() has already stored 2, so
            // the loaded 1 is skipped.
            if (!map.contains(it.key()))
                map.insert(it.key(), readable(it.key(), it.value()));
        }
    }
    void set(SettingsDataKey key, const QVariant& value)
    {
        const std::lock_guard<std::mutex> guard(lock);
        map.insert(key, readable(key, value));
    }
    std::optional<QVariant> find(SettingsDataKey key) const
    {
        // Waits before locking: storeLoaded() needs the mutex for the load to end, so waiting with
        // it held would block both sides for good.
        gate.wait();
        const std::lock_guard<std::mutex> guard(lock);
        const auto it = map.constFind(key);
        return it == map.constEnd() ? std::nullopt : std::optional<QVariant>(*it);
    }
};

SettingsCache::SettingsCache(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<common::ISettingsService> settingsService,
                             std::shared_ptr<IAuthContext> authContext)
    : TaskManager(std::move(taskService)), settingsService(std::move(settingsService)),
      authContext(std::move(authContext)), values(std::make_shared<Values>())
{
    // Comes last because it uses the members, not the parameters, which are moved from by now.
    initialize();
}

SettingsCache::~SettingsCache()
{
    cancelAll();
}

QVariant SettingsCache::getValue(SettingsDataKey key) const
{
    const std::optional<QVariant> value = values->find(key);
    if (!value)
        throw std::runtime_error("Unknown setting key or access denied");
    return *value;
}

bool SettingsCache::hasKey(SettingsDataKey key) const
{
    return values->find(key).has_value();
}

bool SettingsCache::isReadable(SettingsDataKey key) const
{
    const auto it = settingKeyPrivileges().constFind(key);
    // A key outside the table is open to everybody. For the others the context is asked on each
    // call, so a change signal meets the answer of that moment.
    if (it == settingKeyPrivileges().constEnd())
        return true;
    return it->privilege.has_value() && authContext->requirePrivilege(*it->privilege, it->level);
}

void SettingsCache::initialize()
{
    values->gate.begin();
    QList<SettingsDataKey> keys = db::getAllSettingsDataKeyValues();
    for (auto it = settingKeyPrivileges().constBegin(); it != settingKeyPrivileges().constEnd(); ++it) {
        if (!isReadable(it.key()))
            keys.removeAll(it.key());
    }

    // Run where the task ends: the main thread may be waiting in a read.
    const std::shared_ptr<Values> shared = values;
    const auto load = settingsService->getValues(keys);
    load->onFinished([shared](QMap<SettingsDataKey, QVariant> loaded) { shared->storeLoaded(loaded); }, false);
    // Opens the gate after a failure too, or readers would wait for ever. getValue() then throws
    // for each key that no change signal has supplied.
    load->onEnded(
        [shared](const std::shared_ptr<qorb::common::AsyncTask>&, bool success) {
            if (!success)
                qCWarning(lcPorvaneCore) << "[SettingsCache] The settings could not be loaded; none can be read.";
            shared->gate.finish();
        },
        false);
    load->runManaged(this);

    connect(this->settingsService->getMeta(), &common::details::ISettingsServiceMeta::valueChanged, this,
            &SettingsCache::onValueChanged);
}

void SettingsCache::onValueChanged(SettingsDataKey key, QVariant value)
{
    if (isReadable(key))
        values->set(key, value);
}

} // namespace sarvik::client::core
