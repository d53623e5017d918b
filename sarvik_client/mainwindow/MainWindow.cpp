/*
 * Runs the operator's main window: it shows one page at a time and surrounds it with bars, menu,
 * header colour and alerts. The constructor only queues afterLogin, which builds the form and
 * opens the first page from the event loop. Navigation, logout and closing all ask the page
 * through currentPageBlocksLeaving. If the page still has a task running, the action is parked in
 * deferredAction, with leaveDeferred set, until the page reports the task's end. closeWaits
 * likewise holds off other leaves while a confirmed close waits for saves.
 */
#include "mainwindow/MainWindow.h"

#include "ClientLogging.h"
#include "ui_MainWindow.h"

#include "mainwindow/EventGuard.h"
#include "mainwindow/private/WindowSaves.h"

#include "chrome/HistoryNavigationWidget.h"
#include "chrome/MainMenu.h"
#include "chrome/NavigationHistory.h"
#include "helpers/uihelper.h"
#include "text/AsyncMessageBox.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAlertsManager.h"
#include "monitoring/AlertWidget.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IStylesheetLoader.h"
#include "session/SarvikApplicationBase.h"
#include "session/ITaskRegistry.h"
#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"
#include "ui/UIComponentBase.h"
#include "text/TypeNameOf.h"
#include "ui/UIFactory.h"
#include "widgets/DisasterNotifier.h"
#include "widgets/InfoBar.h"
#include "widgets/SizeableTableView.h"

#include "qorb/TypeName.h"
#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IChangePasswordDialog.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/ViewPreferencePreferenceType.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

namespace sarvik::client {

namespace {

using db::AdminPrivilegeAccessLevel;

// Page privileges are keyed by the bare interface name; these pages are
// reached by name because the window needs no more of them.
common::Privilege pagePrivilege(const char* bareName)
{
    return common::Privilege::fromKey(QString::fromLatin1(bareName));
}

bool isUploadPage(std::type_index type)
{
    // Covers the upload menu entry and the two pages behind it. changePage uses the answer to turn
    // a click with Ctrl or Shift held into an upload request.
    if (type == typeid(core::UploadMenu))
        return true;
    const std::string name = typeNameOf(type);
    return name == "sarvik::common::IUploadPage" || name == "sarvik::common::IUploadHistoryPage";
}

MainWindow::ManualAnswer askWithMessageBox(QWidget* parent, const QString& title, const QString& text,
                                           const QString& goToManual, const QString& ok, const QString& doNotShowAgain)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    QPushButton* manualButton = box.addButton(goToManual, QMessageBox::NoRole);
    box.addButton(ok, QMessageBox::YesRole);
    auto* checkBox = new QCheckBox(doNotShowAgain, &box);
    box.setCheckBox(checkBox);
    box.exec();
    // The check box is read whichever button ended the box; it is the box's child and so still
    // exists here.
    return {box.clickedButton() == manualButton, checkBox->isChecked()};
}

MainWindow::ManualQuestion& manualQuestion()
{
    // One question shared by the whole process. While it is empty, showManualMessage asks with
    // askWithMessageBox instead.
    static MainWindow::ManualQuestion question;
    return question;
}

} // namespace

MainWindow::MainWindow(
    std::shared_ptr<common::IMonitorAPIService> monitorService,
    std::shared_ptr<common::IEntitySignalService> entitySignals,
    std::shared_ptr<common::ISettingsAPIService> settingsService,
    std::shared_ptr<common::IAdditionalAPIService> additionalService,
    std::shared_ptr<common::IUploadAPIService> uploadService, std::shared_ptr<core::IStylesheetLoader> stylesheetLoader,
    std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<core::IAdminPreferenceCache> adminPreferences,
    std::shared_ptr<core::IAlertsManager> alertsManager, std::shared_ptr<core::ITaskRegistry> taskRegistry,
    std::shared_ptr<core::IClientHookRegistry> hookRegistry,
    std::shared_ptr<qorb::common::AsyncTaskService> taskService, QLocale::Language* language, QWidget* parent)
    : QMainWindow(parent), TaskManager(std::move(taskService)), history(std::make_shared<NavigationHistory>()),
      language(language), monitorService(std::move(monitorService)), settingsService(std::move(settingsService)),
      additionalService(std::move(additionalService)), uploadService(std::move(uploadService)),
      stylesheetLoader(std::move(stylesheetLoader)), auth(std::move(authContext)),
      preferences(std::move(adminPreferences)), hookRegistry(std::move(hookRegistry)), ui(new Ui::MainWindow()),
      alertsManager(std::move(alertsManager)), tasks(std::move(taskRegistry))
{
    // The member is named through this-> because the parameter of the same name was moved from in
    // the initialiser list. entitySignals is kept in no member, so the parameter itself is handed
    // on.
    disasterNotifier =
        new DisasterNotifier({getTaskService(), this->monitorService, std::move(entitySignals), auth}, this);
    // The zero timer fires from the event loop, after this constructor and that of any derived
    // window have returned, so afterLogin works on a complete object.
    QTimer::singleShot(0, this, &MainWindow::afterLogin);
}

MainWindow::~MainWindow()
{
    delete ui;
    alertsManager->reset();
    // The cycle's animations have no parent, so nothing else would delete them.
    qDeleteAll(headerColorAnimations);
}

MainWindow::ManualQuestion MainWindow::setManualQuestion(ManualQuestion question)
{
    // Returns the question that was set before, so that a caller can put it back.
    return std::exchange(manualQuestion(), std::move(question));
}

// --- IMainWindow ------------------------------------------------------------

QWidget* MainWindow::widget()
{
    return this;
}

void MainWindow::cancelDeferredPageAction()
{
    // While leaveDeferred is set changePage cannot replace the page, so a page found here is the
    // one deferPageLeavingIfBusy connected to.
    if (page)
        disconnect(page->signalObject(), &common::details::IPageBaseMeta::hasPendingManagedTaskUpdated, this,
                   &MainWindow::doDeferredPageLeaving);
    leaveDeferred = false;
    deferredAction = nullptr;
    // After what ended the deferral (the leave, or the refusal's report) and its boxes.
    if (std::exchange(closeAfterDeferral, false))
        QTimer::singleShot(0, this, [this] { uihelper::whenNoModalWindow(this, [this] { requestClose(); }); });
}

bool MainWindow::isForceClosing()
{
    // Once the program ends nobody answers an editor's questions.
    const auto* application = core::SarvikApplicationBase::getInstance();
    return application && application->isEnding();
}

bool MainWindow::isInfoAcknowledged(const std::type_index& pageType, const QString& subKey, int index)
{
    // A key without an entry means that nothing of that info bar was acknowledged.
    const auto found = acknowledgedInfoBars.constFind(InfoBar::getInfoBarKey(pageType, subKey));
    return found != acknowledgedInfoBars.cend() && found->contains(index);
}

void MainWindow::acknowledgeInfo(const QString& key, int index)
{
    // Kept in the window's map; this call does not write the preference that
    // loadAcknowledgedInfoBars reads.
    acknowledgedInfoBars[key].append(index);
}

void MainWindow::acknowledgeInfo(const std::type_index& pageType, const QString& subKey, int index)
{
    acknowledgeInfo(InfoBar::getInfoBarKey(pageType, subKey), index);
}

std::shared_ptr<common::IPageBase> MainWindow::currentPage()
{
    return page;
}

void MainWindow::clearCurrentPage()
{
    // Nobody was asked about what the window's screens hold unsaved: the log names what goes.
    if (isForceClosing())
        UIComponentBase::logChangesDiscardedByEndWithin(*this);
    page.reset();
}

void MainWindow::openPageShortcut(const common::PageShortcut& shortcut)
{
    // The shortcut's saved page goes along as the state to open, so switchPage does not look for
    // the last one in the history. The page being left may be registered there.
    changePage(shortcut.pageType, {}, shortcut.savedPage, true, std::nullopt);
}

void MainWindow::setLanguage(QLocale::Language newLanguage)
{
    // The language is a variable outside the window, reached through a pointer that may be null;
    // then there is nothing to change.
    if (!language)
        return;
    // The new value is stored first and compared afterwards: choosing the language already set
    // writes the same value and shows no message.
    const QLocale::Language old = std::exchange(*language, newLanguage);
    if (old == newLanguage)
        return;
    // The translators are loaded for this message alone. QT_TRANSLATE_NOOP marks the texts for the
    // translation files without translating them, and tran then looks them up with these
    // translators.
    const auto translators = common::Localizer::getTranslatorsForLanguage(QLocale(newLanguage, QLocale::AnyCountry));
    const QString context = QStringLiteral("MainWindow");
    // Shown in the language just chosen, not in the one running.
    AsyncMessageBox::information(
        this,
        common::Localizer::tran(QStringLiteral(QT_TRANSLATE_NOOP("MainWindow", "Language changed")), context,
                                translators),
        common::Localizer::tran(
            QStringLiteral(QT_TRANSLATE_NOOP("MainWindow", "Please log out and log in again to change language.")),
            context, translators));
}

void MainWindow::registerSizeableTable(core::SizeableTableView* table)
{
    // The two connections form a loop through the window: a table reports new weights,
    // notifyTableResized sends them on, and every registered table receives them with the table
    // name, the sender included.
    connect(table, &core::SizeableTableView::weightingChanged, this, &MainWindow::notifyTableResized);
    connect(this, &MainWindow::resizeTableEvent, table, &core::SizeableTableView::resizeByWeighting);
}

void MainWindow::setVersionTitle(const QString& version)
{
    setWindowTitle(QStringLiteral("Porvane v") + version);
}

void MainWindow::refreshHelpState()
{
    if (MainMenu* menu = mainMenu())
        menu->setHelpState(preferences->manualShown());
}

// --- Bars -------------------------------------------------------------------

QLayout* MainWindow::barLayout(QLayout* front, QLayout* stretch, QLayout* back, BarPosition position) const
{
    switch (position) {
    case BarPosition::Front:
        return front;
    case BarPosition::Back:
        return back;
    case BarPosition::Stretch:
        return stretch;
    }
    // Reached just for a value outside the enumeration. The callers then place the widget in no
    // layout but still return it.
    return nullptr;
}

QWidget* MainWindow::addToTopBar(QWidget* widget, BarPosition position)
{
    if (QLayout* layout = barLayout(ui->topFrontPosition, ui->topStretchPosition, ui->topBackPosition, position))
        layout->addWidget(widget);
    return widget;
}

QWidget* MainWindow::addToSideBar(QWidget* widget, BarPosition position)
{
    if (QLayout* layout = barLayout(ui->sideBarFrontPositionLayout, ui->sideBarStretchPosition,
                                    ui->sideBarBackPositionLayout, position))
        layout->addWidget(widget);
    return widget;
}

QWidget* MainWindow::addToBottomBar(QWidget* widget, BarPosition position)
{
    if (QLayout* layout =
            barLayout(ui->bottomFrontPosition, ui->bottomStretchPosition, ui->bottomBackPosition, position))
        layout->addWidget(widget);
    return widget;
}

namespace {
// setLayout hands the layout to the frame and makes the frame the parent of its widgets, so the
// layout must not belong to another widget already.
QFrame* frameFor(QLayout* layout, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setLayout(layout);
    return frame;
}
} // namespace

QFrame* MainWindow::addLayoutToTopBar(QLayout* layout, BarPosition position)
{
    QFrame* frame = frameFor(layout, this);
    addToTopBar(frame, position);
    return frame;
}

QFrame* MainWindow::addLayoutToSideBar(QLayout* layout, BarPosition position)
{
    QFrame* frame = frameFor(layout, this);
    addToSideBar(frame, position);
    return frame;
}

QFrame* MainWindow::addLayoutToBottomBar(QLayout* layout, BarPosition position)
{
    QFrame* frame = frameFor(layout, this);
    addToBottomBar(frame, position);
    return frame;
}

// --- Header colour ----------------------------------------------------------

QColor MainWindow::headerColor() const
{
    return currentHeaderColor;
}

void MainWindow::setHeaderColor(const QColor& color)
{
    // The colour is kept before the test. Until setupUi has run, topWrapper is null, as the
    // parentheses in new Ui::MainWindow() zero the form's pointers; initializeWindow then applies
    // the colour kept here. The header animations also write through this setter. #e40303, for
    // example, becomes rgb(228, 3, 3) on both the top bar and the logo's wrapper.
    currentHeaderColor = color;
    if (!ui->topWrapper)
        return;
    const QString fragment =
        QStringLiteral("background-color: rgb(%1, %2, %3);").arg(color.red()).arg(color.green()).arg(color.blue());
    ui->topWrapper->setStyleSheet(QStringLiteral("#topWrapper {") + fragment + QStringLiteral("}"));
    ui->sideBarFrontPosition->setStyleSheet(QStringLiteral("QWidget#LogoOuterWrapper {") + fragment
                                            + QStringLiteral("}"));
}

void MainWindow::stopHeaderColorCycle()
{
    for (QPropertyAnimation* animation : std::as_const(headerColorAnimations)) {
        // An animation stopped before its end emits no finished signal, so stopping one does not
        // start the next of the ring.
        animation->stop();
        animation->deleteLater();
    }
    // The empty list is what isHeaderColorCycling reports and what lets startHeaderColorCycle
    // begin anew.
    headerColorAnimations.clear();
}

void MainWindow::startHeaderColorCycle()
{
    // A cycle that is already running is left alone, so pressing the shortcut again does not start
    // a second ring.
    if (!headerColorAnimations.isEmpty())
        return;
    static const char* const colors[] = {"#e40303", "#ff8c00", "#ffed00", "#008026", "#004dff", "#750787"};
    const int count = int(std::size(colors));
    for (int i = 0; i < count; ++i) {
        auto* animation = new QPropertyAnimation(this, "headerColor");
        animation->setParent(nullptr);
        animation->setDuration(2000);
        animation->setStartValue(QColor(colors[i]));
        // The modulo closes the ring: with six colours, animation 5 ends at colour (5 + 1) % 6 =
        // 0, where animation 0 starts. At two seconds each, a round takes twelve seconds.
        animation->setEndValue(QColor(colors[(i + 1) % count]));
        headerColorAnimations.append(animation);
    }
    // Needs a loop of its own, since each animation is connected to its successor and the last one
    // to the first: all must exist by now.
    for (int i = 0; i < count; ++i) {
        QPropertyAnimation* next = headerColorAnimations.at((i + 1) % count);
        // KeepWhenStopped matters because each animation is started again in the next round;
        // deleting it at its end would break the ring. With next as the context object the
        // connection goes when next does.
        connect(headerColorAnimations.at(i), &QAbstractAnimation::finished, next,
                [next] { next->start(QAbstractAnimation::KeepWhenStopped); });
    }
    headerColorAnimations.first()->start(QAbstractAnimation::KeepWhenStopped);
}

bool MainWindow::isHeaderColorCycling() const
{
    return !headerColorAnimations.isEmpty();
}

void MainWindow::onAlertsChanged(std::shared_ptr<common::EventProjection> alert)
{
    // The signal carries the door's number, or 0 for no alert or an alert without a door.
    emit signalObject()->alertsChanged(alert && alert->doorId ? *alert->doorId : 0);
    // Stopped before the fade, so that two animations do not write the colour at once. The fade
    // then starts from whatever colour the cycle had reached, and the cycle does not resume
    // afterwards.
    stopHeaderColorCycle();
    const QColor target = alertsManager->alertCount() > 0 ? alertHeaderColor : normalHeaderColor;
    // A further alert while the header already has the alert colour needs no fade.
    if (target == currentHeaderColor)
        return;
    // Owned by the window too: one still running when the window goes is not left behind.
    auto* animation = new QPropertyAnimation(this, "headerColor", this);
    animation->setDuration(500);
    animation->setStartValue(currentHeaderColor);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- Appearance -------------------------------------------------------------

void MainWindow::refreshStylesheetsStart()
{
    // Kept for refreshStylesheetsEnd, which puts this title back; the start signal must therefore
    // come first.
    savedTitle = windowTitle();
    setWindowTitle(savedTitle + QStringLiteral(" - Refreshing"));
}

void MainWindow::refreshStylesheetsEnd()
{
    setWindowTitle(savedTitle);
}

void MainWindow::notifyTableResized(QString tableName, QList<float> weights)
{
    emit resizeTableEvent(tableName, weights);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    qCDebug(lcSarvikClient) << "Main window resized " << size();
    // The geometry goes to listeners such as the alert counter, which places itself by it.
    emit mainWindowResized(geometry());
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    emit mainWindowResized(geometry());
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
}

void MainWindow::uploadStateChanged()
{
    uploadService->getDataForUploadButton()
        ->onFinished(this,
                     [this](common::UploadButtonInfo info) {
                         // The menu is looked up when the answer arrives, not when the question is
                         // sent, and may be null.
                         if (mainMenu())
                             mainMenu()->setUploadState(info);
                     })
        ->runManaged(this);
}

void MainWindow::onImmediateUploadFailed()
{
    AsyncMessageBox::warning(this, tr("Upload failed"),
                             tr("The last upload failed, some changes will not take effect."));
}

// --- Members the edition window fills -----------------------------------------

QBoxLayout* MainWindow::mainMenuLayout() const
{
    return menuStructure.mainMenuLayout;
}

QVBoxLayout* MainWindow::subMenuLayout() const
{
    return menuStructure.subMenuLayout;
}

std::shared_ptr<NavigationHistory> MainWindow::navigationHistory() const
{
    return history;
}

void MainWindow::setHistoryWidget(HistoryNavigationWidget* widget)
{
    historyWidget = widget;
}

void MainWindow::setMenuStructure(const MainMenuStructure& structure)
{
    menuStructure = structure;
}

MainMenu* MainWindow::mainMenu() const
{
    // Comes from setMenuStructure; callers in this class test it for null before use.
    return menuStructure.menu;
}

const std::shared_ptr<core::IAuthContext>& MainWindow::authContext() const
{
    return auth;
}

const std::shared_ptr<core::ITaskRegistry>& MainWindow::taskRegistry() const
{
    return tasks;
}

void MainWindow::setNormalHeaderColor(const QColor& color)
{
    // Kept as the colour the header fades back to when no alert is left, and also shown at once
    // without a fade.
    normalHeaderColor = color;
    setHeaderColor(color);
}

// --- Session flow -----------------------------------------------------------

void MainWindow::afterLogin()
{
    // Must come first: it runs setupUi, which creates the layouts that the bar functions add to.
    initializeWindow();
    auto* search = new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_K), this);
    connect(search, &QShortcut::activated, this, &MainWindow::globalSearch);
    initTopBar();
    initSideBar();
    initBottomBar();
    initExtras();
    // Opened after the bars are initialised, because switchPage reports the new page to the
    // history widget and the menu if they are there.
    changePage(typeid(common::IDashboardPage), {}, std::nullopt, true, std::nullopt);
    if (auth->requirePrivilege(pagePrivilege("IUploadPage"), AdminPrivilegeAccessLevel::ReadAccess)) {
        connect(monitorService->getMeta(), &common::details::IMonitorAPIServiceMeta::hasPendingChangesUpdated, this,
                &MainWindow::uploadStateChanged);
        // The signal tells of later changes, so the present state is asked for once here.
        uploadStateChanged();
    }
    qCDebug(lcSarvikClient, "MainWindow::afterLogin finished.");
    refreshHelpState();
    // The question blocks until it is answered. Queued, it lets the rest of this method, with
    // alerts, info bars and hooks, finish first.
    if (!preferences->manualShown())
        QTimer::singleShot(0, this, &MainWindow::showManualMessage);
    connect(monitorService->getMeta(), &common::details::IMonitorAPIServiceMeta::immediateUploadFailed, this,
            &MainWindow::onImmediateUploadFailed);
    setUpAlerts();
    loadAcknowledgedInfoBars();
    hookRegistry->runAfterLoginHooks(this);
}

void MainWindow::initializeWindow()
{
    ui->setupUi(this);
    // Applies the colour that was set while the form did not exist yet.
    setHeaderColor(currentHeaderColor);
    showMaximized();
    // The guard is shared by the whole process and passes on presses made over any widget, so the
    // history buttons work wherever the pointer is.
    connect(EventGuard::instance(), &EventGuard::historyBack, this, &MainWindow::changePageBack);
    connect(EventGuard::instance(), &EventGuard::historyForward, this, &MainWindow::changePageForward);
    connect(stylesheetLoader->signalObject(), &core::details::IStylesheetLoaderMeta::globalRefreshStart, this,
            &MainWindow::refreshStylesheetsStart);
    connect(stylesheetLoader->signalObject(), &core::details::IStylesheetLoaderMeta::globalRefreshEnd, this,
            &MainWindow::refreshStylesheetsEnd);
    // One sequence of three chords pressed one after the other: Ctrl+Shift with G, then A, then Y.
    auto* cycle = new QShortcut(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_G, Qt::CTRL + Qt::SHIFT + Qt::Key_A,
                                             Qt::CTRL + Qt::SHIFT + Qt::Key_Y),
                                this);
    connect(cycle, &QShortcut::activated, this, &MainWindow::startHeaderColorCycle);
    // The answer is a list of ports, not a yes or no; showSocketErrorMessage takes an empty list
    // as nothing to report.
    settingsService->isServerSocketListening()
        ->onFinished(this, [this](QList<unsigned short> ports) { showSocketErrorMessage(ports); })
        ->runManaged(this);
    emit signalObject()->initializationFinished();
}

void MainWindow::showManualMessage()
{
    const QString title = tr("Accessing the manual");
    const QString text = tr("Welcome!\nIf there are any questions regarding the operation of the software, please "
                            "check the user manual, which can be accessed from the Help menu.");
    const ManualQuestion& question = manualQuestion();
    // The call blocks until the question is answered, and either kind of question returns the same
    // two answers.
    const ManualAnswer answer = (question ? question : askWithMessageBox)(this, title, text, tr("Go to manual"),
                                                                          tr("OK"), tr("Do not show this again."));
    // Stored with either value, and the menu's help state is set to match in the same step.
    preferences->setManualShown(answer.doNotShowAgain);
    if (MainMenu* menu = mainMenu())
        menu->setHelpState(answer.doNotShowAgain);
    // Comes after the message box has closed: with a modal window open, changePage would refuse to
    // leave the present page.
    if (answer.goToManual)
        openPageShortcut(common::PageShortcut(
            core::MenuRegistry::getIndexByName(QStringLiteral("sarvik::common::IHelpPage")), db::SavedPage()));
}

void MainWindow::showSocketErrorMessage(const QList<unsigned short>& ports)
{
    if (ports.isEmpty())
        return;
    qCWarning(lcSarvikClient, "Server socket error.");
    // The port numbers go to operators who may at least read the settings page; others are sent to
    // their administrator.
    if (auth->requirePrivilege(pagePrivilege("ISettingsPage"), AdminPrivilegeAccessLevel::ReadAccess)) {
        // Ports 4000 and 4001 give "(UDP: 4000, UDP: 4001)", and 4000 alone gives "(UDP: 4000)".
        // The message names two ports at most.
        const QString second = ports.size() > 1 ? QStringLiteral(", UDP: ") + QString::number(ports.at(1)) : QString();
        AsyncMessageBox::warning(this, tr("Socket error"),
                                 tr("Unable to initialize the device communication sockets. There may be "
                                    "communication errors with the devices. Please check which application uses "
                                    "the required ports. \n(UDP: %1%2)")
                                     .arg(ports.first())
                                     .arg(second));
    } else {
        AsyncMessageBox::warning(this, tr("Communication error"),
                                 tr("Due to a misconfiguration, there may be communication errors with "
                                    "controllers. Please contact your administrator for help."));
    }
}

void MainWindow::setUpAlerts()
{
    // With alerts off the task registry is not initialised here either, and no counter is made.
    if (!alertsEnabled())
        return;
    alertsManager->initialize();
    tasks->initialize();
    if (MainMenu* menu = mainMenu())
        connect(tasks->signalObject(), &core::details::ITaskRegistryMeta::automatedReportStateChanged, menu,
                &MainMenu::setIsAutomatedReportGenerating);
    emit alertsModelChanged(alertsManager);
    connect(alertsManager->signalObject(), &core::details::IAlertsManagerMeta::alertAdded, this,
            &MainWindow::onAlertsChanged);
    connect(alertsManager->signalObject(), &core::details::IAlertsManagerMeta::alertDismissed, this,
            &MainWindow::onAlertsChanged);
    // alerts: the counter in the top-right corner, once per window
    if (!findChild<AlertWidget*>()) {
        // The counter is the window's child: a handle that does not own the window.
        const std::shared_ptr<core::IMainWindow> window(std::shared_ptr<core::IMainWindow>(), this);
        auto* counter = new AlertWidget(alertsManager, {monitorService, auth, window, tasks}, this, this);
        // Given by hand once, because mainWindowResized reports later changes and the window may
        // already have its size.
        counter->onMainWindowResized(geometry());
        connect(this, &MainWindow::mainWindowResized, counter, &AlertWidget::onMainWindowResized);
        // The counter lies over the window's top: while it shows, the top bar
        // is as high as it, so that it covers nothing of the page. It shows or
        // hides first, in its own handler, connected before this one.
        const auto makeRoom = [this, counter] {
            ui->topWrapper->setMinimumHeight(counter->isHidden() ? 0 : counter->height());
        };
        connect(alertsManager->signalObject(), &core::details::IAlertsManagerMeta::alertsChanged, this, makeRoom);
        // Sets the height for the present state; the connection above covers later changes.
        makeRoom();
    }
}

void MainWindow::loadAcknowledgedInfoBars()
{
    const QMap<QString, QString> stored = preferences->viewPreference(db::ViewPreferencePreferenceType::InfoBar);
    // Each entry holds the acknowledged indexes as a list with commas: "0,2" marks 0 and 2 as
    // acknowledged. The stored key is already complete, so the overload that takes a key is used.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        for (const QString& part : it.value().split(QLatin1Char(',')))
            acknowledgeInfo(it.key(), part.toInt());
}

void MainWindow::changePassword(const QString& oldPass, bool logoutIfRejected, bool startOnEmail)
{
    // Queued, so the caller returns before the dialog blocks. The arguments are captured by value
    // because the caller's are gone by then.
    QTimer::singleShot(0, this, [this, oldPass, logoutIfRejected, startOnEmail] {
        PageArguments arguments{{QStringLiteral("OldPassword"), oldPass}, {QStringLiteral("EmailStart"), startOnEmail}};
        if (logoutIfRejected)
            arguments.insert(QStringLiteral("MustChangePassword"), true);
        try {
            UIFactory::openDialog<common::IChangePasswordDialog>(
                this, {arguments}, [this, logoutIfRejected](common::IChangePasswordDialog* created) {
                    QDialog* dialog = created ? created->dialog() : nullptr;
                    if (!dialog)
                        return;
                    dialog->setWindowTitle(QObject::tr("Operator settings"));
                    dialog->setModal(true);
                    // When the change is compulsory, rejecting the dialog logs the operator out;
                    // otherwise a rejection changes nothing.
                    if (logoutIfRejected)
                        connect(dialog, &QDialog::rejected, this, &MainWindow::doLogout);
                    // The name is read from the preferences after acceptance, so that a change
                    // made in the dialog shows in the window.
                    if (dialog->exec() == QDialog::Accepted)
                        setAdminDisplayname(preferences->fullName());
                });
        } catch (const std::exception& e) {
            qCWarning(lcSarvikClient) << "Unable to open the operator settings:" << e.what();
        }
    });
}

void MainWindow::requestUpload()
{
    // Requesting an upload needs full access, while read access is enough for afterLogin to follow
    // its state. Without the right the request ends silently.
    if (!auth->requirePrivilege(pagePrivilege("IUploadPage"), AdminPrivilegeAccessLevel::FullAccess))
        return;
    uploadService->initUpload({}, auth->getCallerContext(), nullptr)
        ->onFinished(this,
                     [this](std::shared_ptr<qorb::common::AsyncTask>) {
                         AsyncMessageBox::information(this, tr("Upload requested"),
                                                      tr("The pending changes will be uploaded to controllers soon."));
                     })
        ->onFailed(this,
                   [this](std::shared_ptr<qorb::common::AsyncTask> task) {
                       // Stays empty when the failure is no APIException.
                       std::optional<common::APIException::Code> code;
                       try {
                           // Throws the task's stored error again so that the handlers below can
                           // sort it by type. If nothing is thrown, the line after it logs an
                           // unknown error.
                           task->throwStoredException();
                           qCWarning(lcSarvikClient, "Unknown error occurred while completing an upload request.");
                       } catch (const common::APIException& e) {
                           qCWarning(lcSarvikClient) << "Upload request failed:" << e.what();
                           code = e.getCode();
                       } catch (...) {
                           qCWarning(lcSarvikClient, "Unknown error occurred while completing an upload request.");
                       }
                       // An empty optional differs from every code, so failures of other kinds
                       // show the box as well. ResourceNotAvailable alone is left to the log.
                       if (code != common::APIException::ResourceNotAvailable)
                           AsyncMessageBox::warning(
                               this, tr("Unable to request an upload"),
                               tr("Unable to request an upload right now. Please try again later."));
                   })
        ->runManaged(this);
}

bool MainWindow::confirmCancelBackgroundTasks()
{
    // With no task in progress the answer is yes without a question. The method cancels nothing
    // itself, it just obtains consent.
    if (tasks->countInProgressTasks() < 1)
        return true;
    return ModalMessageBox::exec({QMessageBox::Question, this, tr("Background tasks running"),
                                  tr("There are background tasks running. Are you sure you want to cancel them "
                                     "and quit?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        == QMessageBox::Yes;
}

// While the page asks whether it may be left, a second road (the mouse's
// history button over the question, a screen reader's press) asks nothing
// more: the first answer decides.
bool MainWindow::currentPageBlocksLeaving()
{
    // A leave that waits for a task and a close that waits for saves count as blocked too, so a
    // second leave cannot join the first.
    if (leaveDeferred || askingToLeave || closeWaits)
        return true;
    // The rollback clears the flag on every way out, including an exception from canLeavePage; a
    // flag left set would block all later leaves. Without a page nothing blocks.
    const QScopedValueRollback<bool> asking(askingToLeave, true);
    return page && !page->canLeavePage();
}

// The mouse cannot reach the window behind a modal window, but a screen
// reader's press, the mouse's history buttons over the modal window and a
// shortcut can: none of them leaves the page meanwhile, as the modal
// window's code goes on in it when it closes.
bool MainWindow::leavingRefused(const char* what) const
{
    const char* reason = QApplication::activeModalWidget() ? "a modal window is open"
        : askingToLeave                                    ? "the page is asked whether it may be left"
                                                           : nullptr;
    if (!reason)
        return false;
    qCInfo(lcSarvikClient, "%s refused: %s", what, reason);
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The event is refused every time, so the window does not close by itself. An agreed close
    // goes out as closeWindowRequested instead.
    event->ignore();
    requestClose();
}

// A close the operator confirmed is an end like a signal's, once what Save was answered with has stored the changes:
// Discard gave a save of the screens up, Save is waited for (a Save while a screen's save runs waits for that one),
// and a refused save keeps the window with the changes, its refusal told. A close that comes while a leave of the page
// waits for the page's task is asked once that has ended, whatever became of it.
void MainWindow::requestClose()
{
    if (closeWaits)
        return;
    if (leaveDeferred) {
        closeAfterDeferral = true;
        return;
    }
    // The order counts: the first refusal ends the test, so an operator who stays on the page is
    // not also asked about background tasks.
    if (currentPageBlocksLeaving() || !UIFactory::canExternalWindowsClose() || !confirmCancelBackgroundTasks())
        return;
    qCDebug(lcSarvikClient, "MainWindow: Close event...");
    // Built after the questions, since the answers are what may have started the saves it gathers.
    const WindowSaves answered(*this);
    if (answered.isEmpty()) {
        emit signalObject()->closeWindowRequested();
        return;
    }
    // Set before the wait begins, as the callback clears it. Meanwhile further closes return at
    // once and currentPageBlocksLeaving refuses navigation and logout.
    closeWaits = true;
    answered.whenEnded(this, [this, answered](bool stored) {
        closeWaits = false;
        // After a failed save the window stays open, and with closeWaits cleared the operator can
        // close it again.
        if (!stored)
            return;
        answered.nameStored();
        emit signalObject()->closeWindowRequested();
    });
}

void MainWindow::doLogout()
{
    if (leavingRefused("Logging out") || currentPageBlocksLeaving())
        return;
    if (!auth->isLoggedIn() || !UIFactory::canExternalWindowsClose() || !confirmCancelBackgroundTasks())
        return;
    // Done after the last question, so a refused logout leaves the alerts standing.
    alertsManager->dismissAllAlerts();
    // The logout may wait for the page's task, and the window may be gone by then; the guarded
    // pointer turns the late call into nothing.
    const QPointer<MainWindow> self(this);
    auto logout = [self] {
        if (self)
            emit self->signalObject()->logoutRequested();
    };
    // False means that nothing was deferred and the caller has to run the action itself.
    if (!deferPageLeavingIfBusy(logout))
        logout();
}

// --- Pages and navigation ---------------------------------------------------

void MainWindow::changePage(std::type_index pageType, const PageArguments& arguments,
                            const std::optional<db::SavedPage>& savedPage, bool registerHistory,
                            const std::optional<db::SavedPage_TabData>& newTab)
{
    // The first page leaves none: a message shown meanwhile does not keep the window empty.
    if (page && leavingRefused("Navigation"))
        return;
    // With Ctrl or Shift held, choosing an upload page requests the upload directly. This comes
    // before the page is asked anything, so the operator stays where they are.
    if (isUploadPage(pageType) && (QGuiApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        requestUpload();
        return;
    }
    // The right to open the target is tested before the present page is asked whether it may be
    // left, so nobody answers a question for a page that will not open.
    if (!core::MenuRegistry::mayOpen(*auth, pageType))
        return;
    const bool outside = core::MenuRegistry::isSubmenuOutsideMenuStructure(pageType);
    if (currentPageBlocksLeaving())
        return;
    const QPointer<MainWindow> self(this);
    // Everything is captured by value because the switch may run long after this call, once the
    // present page's task has ended.
    auto action = [self, pageType, arguments, savedPage, registerHistory, newTab, outside] {
        if (self)
            self->switchPage(pageType, arguments, savedPage, registerHistory, newTab, outside);
    };
    if (!deferPageLeavingIfBusy(action))
        action();
}

namespace {
db::SavedPage withNewTab(db::SavedPage saved, db::SavedPage_TabData tab)
{
    // Tabs count from zero, so the old count is the new tab's index. A state with two tabs gets
    // tab 2, named "2", a count of 3 and the new tab as the current one; a state without a count
    // gets tab 0.
    const int index = saved.getTabCount().value_or(0);
    // The list must exist before the append below.
    if (saved.getTabData().isNull())
        saved.setTabData({});
    tab.setTabIndex(index);
    tab.setName(QString::number(index));
    saved.getTabData().append(tab);
    saved.setTabCount(index + 1);
    saved.setCurrentTab(index);
    return saved;
}
} // namespace

void MainWindow::switchPage(std::type_index pageType, const PageArguments& arguments,
                            std::optional<db::SavedPage> savedPage, bool registerHistory,
                            const std::optional<db::SavedPage_TabData>& newTab, bool outside)
{
    // Nothing can build a page whose component does not exist yet.
    if (!UIFactory::pageBindings.count(pageType)) {
        qCWarning(lcSarvikClient).noquote()
            << "No page is available for" << QString::fromStdString(typeNameOf(pageType));
        return;
    }
    std::shared_ptr<common::IPageBase> next;
    try {
        db::SavedPage state;
        // A saved page that was passed in wins; otherwise the last state the history holds for
        // this type is used, and failing that an empty one. A new tab is added to the latter two,
        // not to a saved page.
        if (savedPage)
            state = *savedPage;
        else if (const auto last = history->getLastPageArgs(pageType))
            state = last->savedPage;
        if (newTab && !savedPage)
            state = withNewTab(state, *newTab);
        // The new page is built before the old one is touched, so a failure leaves the operator on
        // a working page.
        next = core::MenuRegistry::createSubmenu(pageType, state, arguments);
    } catch (const std::exception& e) {
        // The page stays as it was; the operator learns that the new one failed.
        qCWarning(lcSarvikClient).noquote()
            << "Unable to open page" << QString::fromStdString(typeNameOf(pageType)) << ":" << e.what();
        AsyncMessageBox::warning(this, tr("Unable to open the page"),
                                 tr("The page could not be opened. Please try again later."));
        return;
    }
    if (!next)
        return;
    if (page && page->isInitialized()) {
        qCInfo(lcSarvikClient).noquote() << "Leaving page: " + QString::fromStdString(qorb::typeName(typeid(*page)));
        // Registered before deinitialize, while the page is still intact. Moving to a page of the
        // same interface type adds no history step.
        if (registerHistory && page->interfaceType() != next->interfaceType())
            history->registerNewNavigation(page);
        page->deinitialize();
    }
    // Assigned before the widgets around it are told, since the history widget is given this
    // member.
    page = next;
    if (historyWidget)
        historyWidget->setCurrentPage(page);
    // The menu is not told of pages that lie outside its structure.
    if (!outside && mainMenu())
        mainMenu()->onNavigation(pageType);
    ui->pageLayout->addWidget(page->widget());
    qCInfo(lcSarvikClient).noquote() << "Navigated to page: " + QString::fromStdString(qorb::typeName(pageType));
}

bool MainWindow::deferPageLeavingIfBusy(std::function<void()> action)
{
    // True means the action was taken over and runs later; false leaves it to the caller. Without
    // a page or a pending task there is nothing to wait for.
    if (!page || !action || !page->getHasPendingManagedTask())
        return false;
    leaveDeferred = true;
    deferredAction = std::move(action);
    // UniqueConnection keeps repeated deferrals on one page from calling the handler several times
    // for one signal.
    connect(page->signalObject(), &common::details::IPageBaseMeta::hasPendingManagedTaskUpdated, this,
            &MainWindow::doDeferredPageLeaving, Qt::UniqueConnection);
    return true;
}

// A modal window open as the page's task ends goes on in the page once it
// closes (a dialog the page owns, a question of its code): the page is left
// only after the last one has closed.
void MainWindow::doDeferredPageLeaving(bool hasTask)
{
    // The signal also reports a task's start, which is ignored, as is an end that no leave waits
    // for.
    if (hasTask || !leaveDeferred)
        return;
    if (QApplication::activeModalWidget()) {
        qCInfo(lcSarvikClient, "Leaving the page waits: a modal window is open");
        uihelper::whenNoModalWindow(this, [this] { leaveAfterModalWindows(); });
        return;
    }
    // Taking the action clears the waiting state before it runs, so the action does not meet its
    // own deferral.
    const std::function<void()> action = takeDeferredAction();
    if (action)
        action();
}

// The window may have changed the page: it is asked again whether it may be
// left, and a task the window started is waited for as the first was.
void MainWindow::leaveAfterModalWindows()
{
    // With a new task running the deferral stays as it is: the connection still stands, and the
    // task's end leads back to doDeferredPageLeaving.
    if (!leaveDeferred || (page && page->getHasPendingManagedTask()))
        return;
    const std::function<void()> action = takeDeferredAction();
    // The action must be taken first, because currentPageBlocksLeaving refuses while leaveDeferred
    // is set. If the page then objects, the action is dropped and the operator stays.
    if (!action || currentPageBlocksLeaving())
        return;
    // The question just asked may itself have started a task in the page, so the leave can be
    // deferred once more.
    if (!deferPageLeavingIfBusy(action))
        action();
}

std::function<void()> MainWindow::takeDeferredAction()
{
    // Moved out before the cancel, which empties deferredAction. The cancel also queues a close
    // that was requested during the wait.
    std::function<void()> action = std::exchange(deferredAction, nullptr);
    cancelDeferredPageAction();
    return action;
}

// The mouse's back and forward buttons take the history widget's steps, so
// that its buttons and the page it names follow; refused before the history
// takes its step, which a refused navigation would lose.
void MainWindow::changePageBack()
{
    if (historyWidget && !leavingRefused("Navigation back"))
        historyWidget->onBackClicked();
}

void MainWindow::changePageForward()
{
    // Without a history widget the step is ignored, as going back is.
    if (historyWidget && !leavingRefused("Navigation forward"))
        historyWidget->onForwardClicked();
}

} // namespace sarvik::client
