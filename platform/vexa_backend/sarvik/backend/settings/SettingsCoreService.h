#pragma once

#include "sarvik/backend/SettingsServiceBase.h"
#include "sarvik/common/AuthorizationChecker.h"

#include <memory>

namespace sarvik::common {
class EntityCacheService;
}

namespace sarvik::backend {

class StoreEntityService;

// The system settings and every operator's own preferences and saved
// filters. The operator is the one of the caller's live session, never the
// name in its context. valueChanged follows each stored change of a value.
// A listener hears every committed change of its operator's preferences
// (or of the saved filters of one type, with all of that type) while its
// session lives, which hearing does not prolong; listening registers and
// finishes at once.
class SettingsCoreService : public SettingsServiceBase
{
public:
    using Preferences = QPair<QPair<std::shared_ptr<db::AdminPreferences>, std::shared_ptr<db::DashboardSettings>>,
                              QList<std::shared_ptr<db::ViewPreference>>>;
    using FilterChange = QPair<db::SavedFilterFilterType, QList<std::shared_ptr<db::SavedFilter>>>;

    // Whether the context's session lives, without counting as its use.
    using SessionCheck = std::function<bool(const common::CallerContext& context)>;

    SettingsCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                        std::shared_ptr<StoreEntityService> store,
                        std::shared_ptr<common::EntityCacheService> entityCache,
                        common::AuthorizationChecker::SessionLookup sessions, SessionCheck isLive);
    ~SettingsCoreService() override;

    // Emits valueChanged for the values this workstation stored (as read back), masked where they are.
    void tellStored(const QMap<db::SettingsDataKey, QVariant>& values);

    // Keys the settings do not know are left out.
    std::shared_ptr<qorb::common::AsyncFunction<QMap<db::SettingsDataKey, QVariant>>>
    getValues(QList<db::SettingsDataKey> keys) override;
    // All or nothing; a value its key cannot hold fails with
    // APIException(InvalidData). The flag selects nothing: every caller
    // passes false.
    std::shared_ptr<qorb::common::AsyncTask> setValues(QMap<db::SettingsDataKey, QVariant> values,
                                                       common::CallerContext context, bool flag) override;

    std::shared_ptr<qorb::common::AsyncTask> setLanguage(QString language, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> setDefaultDisplayFormat(int cardDisplayFormat,
                                                                     common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> setDefaultReaderId(int readerId, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> setDefaultManualFormat(int manualFormat,
                                                                    common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> setDefaultReaderIsManual(bool isManual,
                                                                      common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> setManualShown(bool shown, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> setImportFormats(db::ImportExportFormats formats,
                                                              common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> setExportFormats(db::ImportExportFormats formats,
                                                              common::CallerContext context) override;
    // An operator who never changed a preference gets the defaults, with the
    // system's card display format.
    std::shared_ptr<qorb::common::AsyncFunction<Preferences>>
    getAdminPreferences(common::CallerContext context) override;
    // A null callback listens to nothing.
    std::shared_ptr<qorb::common::AsyncTask>
    listenToPreferenceChanges(common::CallerContext context,
                              std::shared_ptr<common::Callback<Preferences>> callback) override;
    // One preference per view and kind.
    std::shared_ptr<qorb::common::AsyncTask> setAdminViewPreference(common::CallerContext context, QString view,
                                                                    db::ViewPreferencePreferenceType preferenceType,
                                                                    QString preference) override;
    std::shared_ptr<qorb::common::AsyncTask>
    setAdminDashboardSettings(common::CallerContext context,
                              std::shared_ptr<db::DashboardSettings> dashboardSettings) override;

    // Rules as SavedFilterStore's.
    std::shared_ptr<qorb::common::AsyncFunction<QList<std::shared_ptr<db::SavedFilter>>>>
    getSavedFilters(common::CallerContext context, std::optional<db::SavedFilterFilterType> filterType) override;
    std::shared_ptr<qorb::common::AsyncTask> saveFilter(std::shared_ptr<db::SavedFilter> filter,
                                                        common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> removeSavedFilters(QList<int> filterIds,
                                                                common::CallerContext context) override;
    // A null callback listens to nothing.
    std::shared_ptr<qorb::common::AsyncTask>
    listenToSavedFilterChanges(common::CallerContext context,
                               std::shared_ptr<common::Callback<FilterChange>> callback) override;

private:
    struct State;
    // A task that changes the operator's preferences record with edit.
    std::shared_ptr<qorb::common::AsyncTask> editPreferences(const common::CallerContext& context,
                                                             std::function<void(db::AdminPreferences&)> edit);

    std::shared_ptr<State> _state;
};

} // namespace sarvik::backend
