#pragma once

#include "session/IAdminPreferenceCache.h"

#include "sarvik/db/DashboardSettings.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

// The operator's preferences in memory, for tests of the components that
// read and write them: view preferences by (view, type value), and every
// view preference written. The other members keep what was set.
class FakePreferenceCache : public sarvik::client::core::IAdminPreferenceCache
{
public:
    using Key = QPair<QString, int>;
    using Type = sarvik::db::ViewPreferencePreferenceType;

    QString fullName() const override { return name; }
    QString phone() const override { return phoneNumber; }
    QString email() const override { return emailAddress; }
    void setFullName(const QString& value) override { name = value; }
    void setPhone(const QString& value) override { phoneNumber = value; }
    void setEmail(const QString& value) override { emailAddress = value; }
    QString language() const override { return interfaceLanguage; }
    sarvik::common::CardDisplayFormat cardDisplayFormat() const override
    {
        return sarvik::common::CardDisplayFormat(displayFormat);
    }
    int cardDisplayFormatInt() const override { return displayFormat; }
    int defaultReaderId() const override { return readerId; }
    int defaultManualFormat() const override { return manualFormat; }
    bool defaultReaderIsManual() const override { return readerIsManual; }
    bool manualShown() const override { return shown; }
    std::optional<sarvik::db::ImportExportFormats> importFormats() const override { return imports; }
    std::optional<sarvik::db::ImportExportFormats> exportFormats() const override { return exports; }
    void setLanguage(const QString& value) override { interfaceLanguage = value; }
    void setCardDisplayFormat(int value) override { displayFormat = value; }
    void setDefaultReaderId(int value) override { readerId = value; }
    void setDefaultManualFormat(int value) override { manualFormat = value; }
    void setDefaultReaderIsManual(bool value) override { readerIsManual = value; }
    void setManualShown(bool value) override { shown = value; }
    void setImportFormats(const sarvik::db::ImportExportFormats& value) override { imports = value; }
    void setExportFormats(const sarvik::db::ImportExportFormats& value) override { exports = value; }
    std::shared_ptr<sarvik::db::DashboardSettings> dashboardSettings() const override
    {
        return dashboard->cloneConcrete();
    }
    void setDashboardSettings(const sarvik::db::DashboardSettings& value) override
    {
        dashboard = value.cloneConcrete();
    }
    QMap<QString, QString> viewPreference(Type type) const override
    {
        QMap<QString, QString> views;
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            if (it.key().second == int(type))
                views.insert(it.key().first, it.value());
        }
        return views;
    }
    QString viewPreference(const QString& view, Type type) const override { return stored.value({view, int(type)}); }
    void setViewPreference(const QString& view, Type type, const QString& value) override
    {
        stored.insert({view, int(type)}, value);
        writes.append(value);
    }
    SavedFilters savedFilters() const override { return filters; }
    bool getNameSwapped() override { return interfaceLanguage.toLower() == QLatin1String("magyar"); }

    QHash<Key, QString> stored;
    QStringList writes;
    QString name, phoneNumber, emailAddress, interfaceLanguage;
    int displayFormat = 0, readerId = 0, manualFormat = 0;
    bool readerIsManual = false, shown = false;
    std::optional<sarvik::db::ImportExportFormats> imports, exports;
    std::shared_ptr<sarvik::db::DashboardSettings> dashboard = std::make_shared<sarvik::db::DashboardSettings>();
    SavedFilters filters;
};
