#pragma once

#include "chrome/MainMenuStructure.h"
#include "session/IMainWindow.h"

#include "qorb/common/TaskManager.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QMessageBox>

#include <functional>
#include <memory>

class QLayout;
class QPropertyAnimation;
class QFrame;

namespace sarvik::common {
class EventProjection;
class IAdditionalAPIService;
class IEntitySignalService;
class IMonitorAPIService;
class ISettingsAPIService;
class IUploadAPIService;
} // namespace sarvik::common

namespace sarvik::client::core {
class IAdminPreferenceCache;
class IAlertsManager;
class IAuthContext;
class IClientHookRegistry;
class IStylesheetLoader;
class ITaskRegistry;
} // namespace sarvik::client::core

namespace sarvik::client {

namespace Ui {
class MainWindow;
}

class DisasterNotifier;
class HistoryNavigationWidget;
class NavigationHistory;

// The place inside a bar of the main window.
enum class BarPosition { Front = 0, Back = 1, Stretch = 2 };

// The one top-level window of a session: a side bar, a top bar, the page
// area and a bottom bar. It shows one page at a time and every switch goes
// through changePage. It never closes itself: it asks the application with
// logoutRequested or closeWindowRequested. The edition window fills the bars.
class MainWindow : public QMainWindow,
                   public qorb::common::TaskManager<qorb::common::CancellableOnly>,
                   public core::IMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QColor headerColor READ headerColor WRITE setHeaderColor)

public:
    // The answer to the welcome message about the manual.
    struct ManualAnswer
    {
        bool goToManual = false;
        bool doNotShowAgain = false;
    };
    // Replaces the welcome message box, so tests answer it.
    using ManualQuestion =
        std::function<ManualAnswer(QWidget* parent, const QString& title, const QString& text,
                                   const QString& goToManual, const QString& ok, const QString& doNotShowAgain)>;

    MainWindow(std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
               std::shared_ptr<sarvik::common::IEntitySignalService> entitySignals,
               std::shared_ptr<sarvik::common::ISettingsAPIService> settingsService,
               std::shared_ptr<sarvik::common::IAdditionalAPIService> additionalService,
               std::shared_ptr<sarvik::common::IUploadAPIService> uploadService,
               std::shared_ptr<core::IStylesheetLoader> stylesheetLoader,
               std::shared_ptr<core::IAuthContext> authContext,
               std::shared_ptr<core::IAdminPreferenceCache> adminPreferences,
               std::shared_ptr<core::IAlertsManager> alertsManager, std::shared_ptr<core::ITaskRegistry> taskRegistry,
               std::shared_ptr<core::IClientHookRegistry> hookRegistry,
               std::shared_ptr<qorb::common::AsyncTaskService> taskService, QLocale::Language* language,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Installs the handler of the welcome message (empty: the real box);
    // returns the one it replaced.
    static ManualQuestion setManualQuestion(ManualQuestion question);

    // IMainWindow
    QWidget* widget() override;
    void cancelDeferredPageAction() override;
    bool isForceClosing() override;
    bool isInfoAcknowledged(const std::type_index& pageType, const QString& subKey, int index) override;
    void acknowledgeInfo(const QString& key, int index) override;
    void acknowledgeInfo(const std::type_index& pageType, const QString& subKey, int index) override;
    std::shared_ptr<sarvik::common::IPageBase> currentPage() override;
    void clearCurrentPage() override;
    void changePage(std::type_index pageType, const PageArguments& arguments,
                    const std::optional<sarvik::db::SavedPage>& savedPage, bool registerHistory,
                    const std::optional<sarvik::db::SavedPage_TabData>& newTab) override;
    void openPageShortcut(const sarvik::common::PageShortcut& shortcut) override;
    void setLanguage(QLocale::Language language) override;
    void registerSizeableTable(core::SizeableTableView* table) override;
    void setVersionTitle(const QString& version) override;
    void refreshHelpState() override;

    // Bar placement: the widget (or a frame holding the layout) goes to that
    // bar and position.
    QWidget* addToTopBar(QWidget* widget, BarPosition position);
    QWidget* addToSideBar(QWidget* widget, BarPosition position);
    QWidget* addToBottomBar(QWidget* widget, BarPosition position);
    QFrame* addLayoutToTopBar(QLayout* layout, BarPosition position);
    QFrame* addLayoutToSideBar(QLayout* layout, BarPosition position);
    QFrame* addLayoutToBottomBar(QLayout* layout, BarPosition position);

    QColor headerColor() const;
    void setHeaderColor(const QColor& color);
    // The header colour cycle of the Ctrl+Shift+G, A, Y chord.
    void startHeaderColorCycle();
    bool isHeaderColorCycling() const;

signals:
    void resizeTableEvent(QString tableName, QList<float> weights);
    void mainWindowResized(QRect geometry);
    void alertsModelChanged(std::shared_ptr<sarvik::client::core::IAlertsManager> alertsModel);
    void globalSearch();

public slots:
    void uploadStateChanged();
    void doLogout();
    // Opens the dialog from the event loop, never inside the caller's stack.
    void changePassword(const QString& oldPass = QString(), bool logoutIfRejected = false,
                        bool startOnEmail = false) override;
    void changePageBack();
    void changePageForward();
    void refreshStylesheetsStart();
    void refreshStylesheetsEnd();
    void notifyTableResized(QString tableName, QList<float> weights);
    void onImmediateUploadFailed();
    void onAlertsChanged(std::shared_ptr<sarvik::common::EventProjection> alert);
    void doDeferredPageLeaving(bool hasTask);

protected:
    // The edition window fills its bars here, after log-in.
    virtual void initTopBar() = 0;
    virtual void initSideBar() = 0;
    virtual void initExtras() = 0;
    virtual void initBottomBar() = 0;
    QBoxLayout* mainMenuLayout() const;
    QVBoxLayout* subMenuLayout() const;
    // Builds the form, shows the window maximised and connects it.
    virtual void initializeWindow();
    virtual bool alertsEnabled() = 0;
    // The warning about device-communication ports nobody listens on; none
    // for an empty list.
    void showSocketErrorMessage(const QList<unsigned short>& ports);

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    std::shared_ptr<NavigationHistory> navigationHistory() const;
    void setHistoryWidget(HistoryNavigationWidget* widget);
    void setMenuStructure(const MainMenuStructure& structure);
    MainMenu* mainMenu() const;
    const std::shared_ptr<core::IAuthContext>& authContext() const;
    const std::shared_ptr<core::ITaskRegistry>& taskRegistry() const;
    // The edition's header colour: shown now and whenever no alert is held.
    void setNormalHeaderColor(const QColor& color);

private:
    void afterLogin();
    void switchPage(std::type_index pageType, const PageArguments& arguments,
                    std::optional<sarvik::db::SavedPage> savedPage, bool registerHistory,
                    const std::optional<sarvik::db::SavedPage_TabData>& newTab, bool outside);
    void requestClose();
    bool deferPageLeavingIfBusy(std::function<void()> action);
    void leaveAfterModalWindows();
    // The action deferred, no longer deferred.
    std::function<void()> takeDeferredAction();
    bool currentPageBlocksLeaving();
    bool leavingRefused(const char* what) const;
    void requestUpload();
    void showManualMessage();
    void setUpAlerts();
    void loadAcknowledgedInfoBars();
    bool confirmCancelBackgroundTasks();
    void stopHeaderColorCycle();
    QLayout* barLayout(QLayout* front, QLayout* stretch, QLayout* back, BarPosition position) const;

    MainMenuStructure menuStructure{};
    std::shared_ptr<NavigationHistory> history;
    HistoryNavigationWidget* historyWidget = nullptr;
    bool leaveDeferred = false;
    bool askingToLeave = false;
    // A close waits for the saves Save was answered with, or for the deferred leave to end.
    bool closeWaits = false;
    bool closeAfterDeferral = false;
    std::function<void()> deferredAction;
    QLocale::Language* language;
    std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService;
    std::shared_ptr<sarvik::common::ISettingsAPIService> settingsService;
    std::shared_ptr<sarvik::common::IAdditionalAPIService> additionalService;
    std::shared_ptr<sarvik::common::IUploadAPIService> uploadService;
    std::shared_ptr<core::IStylesheetLoader> stylesheetLoader;
    std::shared_ptr<core::IAuthContext> auth;
    std::shared_ptr<core::IAdminPreferenceCache> preferences;
    std::shared_ptr<core::IClientHookRegistry> hookRegistry;
    std::shared_ptr<sarvik::common::IPageBase> page;
    Ui::MainWindow* ui;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    std::shared_ptr<core::ITaskRegistry> tasks;
    QString savedTitle;
    QMap<QString, QList<int>> acknowledgedInfoBars;
    QList<QPropertyAnimation*> headerColorAnimations;
    QColor currentHeaderColor{QStringLiteral("#087CB5")};
    QColor alertHeaderColor{QStringLiteral("#e45f56")};
    QColor normalHeaderColor{QStringLiteral("#087CB5")};
    DisasterNotifier* disasterNotifier = nullptr;
};

} // namespace sarvik::client
