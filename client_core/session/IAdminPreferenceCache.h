#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

#include "sarvik/common/dto/CardDisplayFormat.h"
#include "sarvik/db/ImportExportFormats.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/ViewPreferencePreferenceType.h"

#include <QMap>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::db {
class DashboardSettings;
class SavedFilter;
} // namespace sarvik::db

namespace sarvik::client::core {

// The logged-in operator's own data and preferences, loaded once per session
// and kept current from the services' change notifications. Every member
// waits for the first load. Readers answer copies, so that a notification
// on another thread never changes what a caller holds. A setter changes the
// cached value at once and saves it in the background; only the e-mail
// address changes after the service has accepted it.
class PORVANE_CLIENT_CORE_EXPORT IAdminPreferenceCache : public IClientCoreService
{
public:
    // Saved filters by type, then by name.
    using SavedFilters
        = QMap<sarvik::db::SavedFilterFilterType, QMap<QString, std::shared_ptr<const sarvik::db::SavedFilter>>>;

    ~IAdminPreferenceCache() override;

    virtual QString fullName() const = 0;
    virtual QString phone() const = 0;
    virtual QString email() const = 0;
    virtual void setFullName(const QString& fullName) = 0;
    virtual void setPhone(const QString& phone) = 0;
    virtual void setEmail(const QString& email) = 0;
    virtual QString language() const = 0;
    virtual sarvik::common::CardDisplayFormat cardDisplayFormat() const = 0;
    virtual int cardDisplayFormatInt() const = 0;
    virtual int defaultReaderId() const = 0;
    virtual int defaultManualFormat() const = 0;
    virtual bool defaultReaderIsManual() const = 0;
    virtual bool manualShown() const = 0;
    virtual std::optional<sarvik::db::ImportExportFormats> importFormats() const = 0;
    virtual std::optional<sarvik::db::ImportExportFormats> exportFormats() const = 0;
    virtual void setLanguage(const QString& language) = 0;
    virtual void setCardDisplayFormat(int format) = 0;
    virtual void setDefaultReaderId(int readerId) = 0;
    virtual void setDefaultManualFormat(int format) = 0;
    virtual void setDefaultReaderIsManual(bool isManual) = 0;
    virtual void setManualShown(bool shown) = 0;
    virtual void setImportFormats(const sarvik::db::ImportExportFormats& formats) = 0;
    virtual void setExportFormats(const sarvik::db::ImportExportFormats& formats) = 0;
    // A copy of its own for the caller (entities are not copied by value).
    virtual std::shared_ptr<sarvik::db::DashboardSettings> dashboardSettings() const = 0;
    virtual void setDashboardSettings(const sarvik::db::DashboardSettings& settings) = 0;
    // Every view that holds a value of the type, with that value.
    virtual QMap<QString, QString> viewPreference(sarvik::db::ViewPreferencePreferenceType type) const = 0;
    // The value under (view, type); empty when there is none.
    virtual QString viewPreference(const QString& view, sarvik::db::ViewPreferencePreferenceType type) const = 0;
    virtual void setViewPreference(const QString& view, sarvik::db::ViewPreferencePreferenceType type,
                                   const QString& value) = 0;
    virtual SavedFilters savedFilters() const = 0;
    // Whether names are shown family name first: the Hungarian interface.
    virtual bool getNameSwapped() = 0;
    // A task that ends, never failing, once every save started so far has
    // ended or the bound has passed: a session ends after it, since the
    // backend refuses a save of an ended session. Null: nothing runs.
    virtual std::shared_ptr<qorb::common::AsyncTask> awaitSaves(std::chrono::milliseconds bound);
};

} // namespace sarvik::client::core
