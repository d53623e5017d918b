#pragma once

#include "porvane_client_core_export.h"
#include "session/ISettingsCache.h"

#include "qorb/common/TaskManager.h"

#include <QObject>

#include <memory>

namespace sarvik::common {
class ISettingsService;
}

namespace sarvik::client::core {

class IAuthContext;

// The settings the operator may read, loaded from the settings service when
// the cache is made and kept current from its change signal. The settings
// that need the settings page's privilege are neither asked for nor taken
// from change signals without it. A failed load leaves the cache empty.
class PORVANE_CLIENT_CORE_EXPORT SettingsCache : public QObject,
                                                 public ISettingsCache,
                                                 public qorb::common::TaskManager<qorb::common::CancellableOnly>
{
    Q_OBJECT

public:
    // Asks the operator's privileges, so the context must be initialised.
    SettingsCache(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                  std::shared_ptr<sarvik::common::ISettingsService> settingsService,
                  std::shared_ptr<IAuthContext> authContext);
    ~SettingsCache() override;

    QVariant getValue(sarvik::db::SettingsDataKey key) const override;
    bool hasKey(sarvik::db::SettingsDataKey key) const override;

private slots:
    void onValueChanged(sarvik::db::SettingsDataKey key, QVariant value);

private:
    // Shared with the load's continuations, which run on a worker.
    struct Values;

    void initialize();
    bool isReadable(sarvik::db::SettingsDataKey key) const;

    std::shared_ptr<sarvik::common::ISettingsService> settingsService;
    std::shared_ptr<IAuthContext> authContext;
    const std::shared_ptr<Values> values;
};

} // namespace sarvik::client::core
