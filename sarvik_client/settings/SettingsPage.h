#pragma once

#include "pages/TabPageBase.h"

#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <memory>

namespace sarvik::common {
class ISettingsService;
}

namespace sarvik::client {

namespace Ui {
class SettingsPage;
}

// The system settings: the system defaults, controller settings and folder
// settings tabs, each loading and saving its own values, and the tools that
// reach every controller (password, time) or measure the service
// (benchmarks, behind key chords). A tool opens once the tabs' unsaved
// changes are saved or discarded.
class SettingsPage : public TabPageBase,
                     public common::ITypedPageBase<common::ISettingsPage, common::details::ISettingsPageMeta>
{
    Q_OBJECT

public:
    SettingsPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                 std::shared_ptr<common::ISettingsService> settingsService, const QMap<QString, QVariant>& args);
    ~SettingsPage() override;

    sarvik::db::SavedPage serializeImpl() override;

public Q_SLOTS:
    void onPasswordButton();
    void onSyncTimeButton();
    void onSMTPSettingsButton();
    void onBenchmarkTestButton();
    void onStressTestButton();

protected:
    void initTabs(const sarvik::db::SavedPage& savedPage) override;
    QTabWidget* getTabWidget() const override;
    void initUi(const sarvik::db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private:
    void markOpened();
    void addChord(const QKeySequence& chord, std::function<void()> addButtons);
    void showBenchmarkSettings();

    Ui::SettingsPage* ui;
    const std::shared_ptr<common::ISettingsService> settingsService;
};

} // namespace sarvik::client
