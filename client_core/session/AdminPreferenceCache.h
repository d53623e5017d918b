#pragma once

#include "porvane_client_core_export.h"
#include "session/IAdminPreferenceCache.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/common/CallbackHolder.h"

#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace qorb::common {
class AsyncTask;
class AsyncTaskService;
} // namespace qorb::common

namespace sarvik::common {
class IAuthenticationService;
class ICallback;
class IEntitySignalService;
class ISettingsService;
struct CallerContext;
} // namespace sarvik::common

namespace sarvik::client::core {

class IAuthContext;

// The operator's own data and preferences, loaded when the cache is made
// and kept current from the settings, authentication and entity-signal
// services. A failed first load leaves the defaults, so that no reader
// waits for ever; a setter whose save fails restores the previous value.
class PORVANE_CLIENT_CORE_EXPORT AdminPreferenceCache : public QObject,
                                                        public qorb::common::TaskManager<qorb::common::CancellableOnly>,
                                                        public sarvik::common::CallbackHolder,
                                                        public IAdminPreferenceCache
{
public:
    AdminPreferenceCache(std::shared_ptr<sarvik::common::ISettingsService> settingsService,
                         std::shared_ptr<sarvik::common::IAuthenticationService> authenticationService,
                         std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService,
                         std::shared_ptr<qorb::common::AsyncTaskService> asyncTaskService,
                         std::shared_ptr<IAuthContext> authContext);
    ~AdminPreferenceCache() override;

    QString fullName() const override;
    QString phone() const override;
    QString email() const override;
    void setFullName(const QString& fullName) override;
    void setPhone(const QString& phone) override;
    void setEmail(const QString& email) override;
    QString language() const override;
    sarvik::common::CardDisplayFormat cardDisplayFormat() const override;
    int cardDisplayFormatInt() const override;
    int defaultReaderId() const override;
    int defaultManualFormat() const override;
    bool defaultReaderIsManual() const override;
    bool manualShown() const override;
    std::optional<sarvik::db::ImportExportFormats> importFormats() const override;
    std::optional<sarvik::db::ImportExportFormats> exportFormats() const override;
    void setLanguage(const QString& language) override;
    void setCardDisplayFormat(int format) override;
    void setDefaultReaderId(int readerId) override;
    void setDefaultManualFormat(int format) override;
    void setDefaultReaderIsManual(bool isManual) override;
    void setManualShown(bool shown) override;
    void setImportFormats(const sarvik::db::ImportExportFormats& formats) override;
    void setExportFormats(const sarvik::db::ImportExportFormats& formats) override;
    std::shared_ptr<sarvik::db::DashboardSettings> dashboardSettings() const override;
    void setDashboardSettings(const sarvik::db::DashboardSettings& settings) override;
    QMap<QString, QString> viewPreference(sarvik::db::ViewPreferencePreferenceType type) const override;
    QString viewPreference(const QString& view, sarvik::db::ViewPreferencePreferenceType type) const override;
    void setViewPreference(const QString& view, sarvik::db::ViewPreferencePreferenceType type,
                           const QString& value) override;
    SavedFilters savedFilters() const override;
    bool getNameSwapped() override;
    std::shared_ptr<qorb::common::AsyncTask> awaitSaves(std::chrono::milliseconds bound) override;

private:
    // The cached values; shared with the continuations and callbacks, which
    // run on other threads and may outlive the cache.
    struct Data;
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

    void initialize();
    void listenForChanges();
    sarvik::common::CallerContext callerContext() const;
    // Waits for the first load, then reads a copy under the lock.
    template <typename T>
    T read(T Data::*field) const;
    // Waits, stores the value, and saves it with the task that save makes;
    // when that fails, the previous value comes back.
    template <typename T>
    void store(T Data::*field, T value, const std::function<TaskPtr()>& save, const char* what);
    // The caller counted the save's start with the value it saves (Data::saveStartedLocked).
    void saveInBackground(const TaskPtr& task, std::function<void()> restore, const char* what);
    // Runs the save once the one started before it has ended.
    // Counted: the save's start was counted with the value it saves.
    void runAfterLastSave(const TaskPtr& task, bool counted = false);

    std::shared_ptr<sarvik::common::ISettingsService> settingsService;
    std::shared_ptr<sarvik::common::IAuthenticationService> authenticationService;
    std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService;
    std::shared_ptr<qorb::common::AsyncTaskService> asyncTaskService;
    std::shared_ptr<IAuthContext> authContext;
    const std::shared_ptr<Data> data;
    QList<std::shared_ptr<sarvik::common::ICallback>> callbacks;
};

} // namespace sarvik::client::core
