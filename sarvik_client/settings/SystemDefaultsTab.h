#pragma once

#include "pages/TabBase.h"

#include "sarvik/common/ui/ISystemDefaultsTab.h"
#include "sarvik/common/ui/ITypedTabBase.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QMap>
#include <QVariant>

#include <memory>

namespace sarvik::common {
class ISettingsAPIService;
class ISettingsService;
class ITerminalAPIService;
} // namespace sarvik::common

namespace sarvik::client {

class EditorComponent;

namespace Ui {
class SystemDefaultsTab;
}

// The installation's defaults: card and name display formats, the
// controllers' address pool and ports, and the sockets the server listens
// on, with a warning while one fails. Read-only until the edit bar holds the
// settings' write lock; a save sends only the values the operator changed,
// so hidden, missing and clamped values stay as stored.
class SystemDefaultsTab
    : public TabBase,
      public common::ITypedTabBase<common::ISystemDefaultsTab, common::details::ISystemDefaultsTabMeta>
{
    Q_OBJECT

public:
    using Values = QMap<db::SettingsDataKey, QVariant>;

    SystemDefaultsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::ISettingsService> settingsService,
                      std::shared_ptr<common::ISettingsAPIService> settingsApi,
                      std::shared_ptr<common::ITerminalAPIService> terminalApi, common::ITabPageBase* tabPage);
    ~SystemDefaultsTab() override;

    QString getName() const override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    void initUi() override;
    QLabel* getValidationLabel() override;

public Q_SLOTS:
    void refreshListeningSockets();
    void refreshserverSocketErrorChanged();

protected:
    db::SavedComponent serializeImpl() override;
    bool saving() override;

private:
    void initEditor();
    void initCombos();
    void initInfoButtons();
    void addValidationRules();
    void fill();
    // The values the form shows, by the keys a save may send.
    Values collect() const;
    void setPanelsEnabled(bool enabled);

    Ui::SystemDefaultsTab* ui;
    const std::shared_ptr<common::ISettingsService> settingsService;
    const std::shared_ptr<common::ISettingsAPIService> settingsApi;
    const std::shared_ptr<common::ITerminalAPIService> terminalApi;
    // The last load; a save compares the form with what it showed then.
    Values settings;
    Values shown;
    EditorComponent* editorComponent = nullptr;
    // While the save's check runs, a focused pool field is judged as typed.
    bool checkingSave = false;
};

} // namespace sarvik::client
