#include "app/SarvikApplication.h"

#include "ClientLogging.h"
#include "app/DemoConnection.h"

#include "app/SingleInstanceGuard.h"
#include "local/LocalBackendStartup.h"
#include "login/VexaLoginDialog.h"
#include "mainwindow/EventGuard.h"
#include "registration/ApplicationFonts.h"
#include "registration/Registrations.h"

#include "injection/InjectorHelper.h"
#include "session/ClientPluginLoader.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IFileDialogHandler.h"
#include "session/IFilterCacheClientService.h"
#include "session/IMainWindow.h"
#include "session/IStylesheetLoader.h"
#include "ui/DiscardedAtTheEnd.h"
#include "helpers/GenericEventFilter.h"
#include "widgets/AccessibleFactories.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "widgets/UserCard.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/DeadlineJoin.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IBackendPluginLoader.h"
#include "sarvik/common/IDatabaseControlService.h"
#include "sarvik/common/ILifecycleService.h"
#include "sarvik/common/IThreadWatcherService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/OwnerOnlyFiles.h"
#include "sarvik/common/ServerControlService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/Translator.h"

#include <QDateTime>
#include <QDebug>
#include <QDialog>
#include <QEvent>
#include <QFinalState>
#include <QIcon>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QNetworkProxyFactory>
#include <QPushButton>
#include <QSettings>
#include <QSslSocket>
#include <QStackedWidget>
#include <QTimer>

#include <utility>

#include <cstdio>

namespace sarvik::client {

namespace {

// Ends the modal questions that run their own event loops; true when there
// was one. The end deletes the windows they stand on, which must not happen
// inside their loops (a signal can come at any time).
bool endModalQuestions()
{
    bool ended = false;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        ended = true;
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    return ended;
}

const char* const versionText = "1.4.16";
const char* const revisionText = "869c79d7";
// How long a log-out waits for the operator's preference saves.
constexpr std::chrono::milliseconds PreferenceSavesBound{5000};

template <typename I, typename Tag = sauce::Unnamed>
std::shared_ptr<I> service()
{
    return InjectorHelper::getInstance()->get<I, Tag>();
}

// The page of the stack that holds the widget.
QWidget* pageHolding(QStackedWidget* pages, QWidget* widget)
{
    while (widget && widget->parentWidget() != pages)
        widget = widget->parentWidget();
    return widget;
}

// The last log-in name the dialog kept, or a null text.
QString lastLoggedInAdmin()
{
    const QSettings settings;
    const QString key = QStringLiteral("lastLoggedInAdmin");
    return settings.contains(key) ? settings.value(key).toString() : QString();
}

} // namespace

SarvikApplication::SarvikApplication(int& argc, char** argv)
    : SarvikApplicationBase(argc, argv),
      databaseControlService(service<common::IDatabaseControlService, common::svctag::ServiceProxy>()),
      lifecycleService(service<common::ILifecycleService, common::svctag::ServiceProxy>()),
      taskService(service<qorb::common::AsyncTaskService>()),
      authenticationService(service<common::IAuthenticationService, common::svctag::ServiceProxy>()),
      serverControlService(service<common::ServerControlService>()),
      stylesheetLoader(service<core::IStylesheetLoader>()), pluginLoader(service<core::ClientPluginLoader>()),
      singleInstanceGuard(std::make_unique<SingleInstanceGuard>([this]() -> QWidget* {
          if (window)
              return window->widget();
          return dialog;
      }))
{
    // Before any window: a widget's accessible interface is made with it.
    AccessibleFactories::install();
    // At once: until then any user's process list shows it.
    const QString commandLinePassword = ApplicationOptions::takePassword(argc, argv);
    // The command line's own questions are answered in the program's
    // language, before the guard can bring another instance forward.
    for (const QLocale::Language each : {QLocale::English, QLocale::Hungarian, QLocale::Polish})
        setLanguage(each);
    language = QLocale::system().language();
    setLanguage(language);
    commandLineAnswer = CommandLine::answer(arguments());
    if (commandLineAnswer)
        return;
    // Side-by-side runs were asked for: no guard, no heartbeat.
    if (!ApplicationOptions::asksForMultipleInstances(arguments()))
        singleInstanceGuard->check();

    const QString rule = QStringLiteral("-----------------------------------");
    qCDebug(lcSarvikClient).noquote() << rule;
    qCDebug(lcSarvikClient).noquote() << rule;
    qCDebug(lcSarvikClient) << "Session started at" << QDateTime::currentDateTime();
    qCDebug(lcSarvikClient).noquote() << rule;
    qCDebug(lcSarvikClient).noquote() << rule;

    setOrganizationName(QStringLiteral("Quessel Solutions"));
    setOrganizationDomain(QStringLiteral("quessel.example"));
    qCDebug(lcSarvikClient).noquote() << "Build revision: "
                                      << QLatin1String(versionText) + QLatin1Char('#') + QLatin1String(revisionText);
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    installApplicationFonts(*this);
    setApplicationName(QStringLiteral("Vexa"));
    qCDebug(lcSarvikClient) << organizationName() << applicationName() << common::AppConfig::VersionNumber;
    common::DatabaseHelper::settings = std::make_shared<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                                   organizationName(), applicationName());
    // Qt makes a new settings file and its folders as the umask says and then
    // keeps the file's mode: made here first, they are the owner's only.
    common::OwnerOnlyFiles::createIfMissing(common::DatabaseHelper::settings->fileName());
    setWindowIcon(QIcon(QStringLiteral(":/images/appicon.svg")));
    setQuitOnLastWindowClosed(false);

    // The settings are named now, so "--lastuser" finds the last log-in.
    commandLine = ApplicationOptions::parse(arguments(), lastLoggedInAdmin);
    commandLine.password = commandLinePassword;
    // Before the log-in window reads the saved connections: it names the one
    // chosen.
    switchToCommandLineConnection();
    dialog =
        new VexaLoginDialog({authenticationService, taskService, pluginLoader, service<core::IFileDialogHandler>()},
                            &language, [this](QLocale::Language chosen) { setLanguage(chosen); });

    registerDialogBindings();
    registerDockableWidgetBindings();
    registerPageBindings();
    registerTabBindings();
    registerWindowServices();
    registerMainMenus();

    // The in-process backend starts once the log-in window is painted, or
    // earlier where something needs it (startBackend).
    backendPluginLoader = service<common::IBackendPluginLoader>();
    pluginLoader->loadAllPlugins();
    setLanguage(language);
    connectStylesheetLoader();
    service<common::IDatabaseControlService, common::svctag::ServiceProxy>()->setKeepCache(commandLine.keepCache);
    setUpLifecycle();

    service<core::IClientHookRegistry>()->runPostInitLoginDialogHook(dialog);
    connect(taskService.get(), &qorb::common::AsyncTaskService::numberOfTasksChanged, this,
            [this](int, int active) { onTaskCountChanged(active); });
    if (commandLine.threadWatcher)
        service<common::IThreadWatcherService>()->setEnabled(true);
}

SarvikApplication::~SarvikApplication()
{
    // The guard's timer first, then the segment.
    singleInstanceGuard.reset();
}

QLocale::Language* SarvikApplication::languageValue()
{
    return &language;
}

bool SarvikApplication::exitRequested() const
{
    return singleInstanceGuard->exitRequested();
}

bool SarvikApplication::waitsForEarlierInstance() const
{
    return singleInstanceGuard->standing() == SingleInstanceGuard::Standing::OtherEnding;
}

bool SarvikApplication::awaitEarlierInstance()
{
    return singleInstanceGuard->awaitEarlierEnd();
}

void SarvikApplication::setLanguage(QLocale::Language chosen)
{
    for (const auto& translator : std::as_const(translators))
        removeTranslator(translator.get());
    translators.clear();

    const QLocale locale(chosen);
    common::Localizer::clearTranslators(locale);
    auto application = std::make_shared<common::Translator>(locale);
    const QString key = common::Localizer::getLanguageKeyForLocale(locale);
    // English has a file too: the plural forms of its counted texts.
    application->loadFile(QStringLiteral(":/translations/porvane_") + key + QStringLiteral(".qm"));
    if (chosen != QLocale::English) {
        const QString qtFolder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        for (const QString& prefix : {QStringLiteral("qt_"), QStringLiteral("qtbase_")}) {
            auto qt = std::make_shared<common::Translator>(locale);
            if (qt->loadFile(prefix + key, qtFolder))
                translators.append(qt);
        }
    }
    if (!application->isEmpty())
        translators.append(application);

    common::Localizer::setCurrentLocale(locale);
    pluginLoader->setCurrentLocale(locale);
    for (const QString& file : pluginLoader->getTranslators()) {
        auto plugin = std::make_shared<common::Translator>(locale);
        if (plugin->loadFile(file))
            translators.append(plugin);
    }
    // Installed last is searched first: plug-ins, then ours, then Qt's.
    for (const auto& translator : std::as_const(translators))
        installTranslator(translator.get());
    common::Localizer::registerTranslators(locale,
                                           common::Localizer::Translators(translators.begin(), translators.end()));
}

void SarvikApplication::connectStylesheetLoader()
{
    connect(stylesheetLoader->getMeta(), &core::details::IStylesheetLoaderMeta::setApplicationStylesheet, this,
            [this](const QString& styleSheet) { setStyleSheet(styleSheet); });
    stylesheetLoader->initStyleSheets();
    stylesheetLoader->initStylesheetWatcher();
}

void SarvikApplication::setUpLifecycle()
{
    auto* disconnected = new QState();
    auto* initializing = new QState();
    initializingState = initializing;
    auto* connected = new QState();
    auto* waitingForLogin = new QState(connected);
    auto* loggedIn = new QState(connected);
    auto* closing = new QFinalState();
    // Before the transitions, whose exits begin the end's waits; while the
    // backend initialises, the end begins once that has finished.
    connect(this, &SarvikApplication::shutdownRequested, this, [this, initializing] {
        if (!initializing->active())
            beginEnd();
    });
    for (QAbstractState* state :
         {static_cast<QAbstractState*>(disconnected), static_cast<QAbstractState*>(initializing),
          static_cast<QAbstractState*>(connected), static_cast<QAbstractState*>(closing)})
        stateMachine.addState(state);

    connect(databaseControlService->getMeta(), &common::details::IDatabaseControlServiceMeta::databaseConnectionError,
            this, &SarvikApplication::databaseError);

    const QList<QPair<QAbstractState*, const char*>> named = {
        {disconnected, "disconnected"},       {initializing, "initializing"}, {connected, "connected"},
        {waitingForLogin, "waitingForLogin"}, {loggedIn, "loggedIn"},         {closing, "closing"},
    };
    for (const auto& [state, name] : named) {
        const QString entered = QStringLiteral("LIFECYCLE: %1 entered").arg(QLatin1String(name));
        const QString exited = QStringLiteral("LIFECYCLE: %1 exited").arg(QLatin1String(name));
        connect(
            state, &QAbstractState::entered, state, [entered] { qCDebug(lcSarvikClient).noquote() << entered; },
            Qt::DirectConnection);
        connect(
            state, &QAbstractState::exited, state, [exited] { qCDebug(lcSarvikClient).noquote() << exited; },
            Qt::DirectConnection);
    }

    disconnected->addTransition(dialog, &AbstractLoginDialog::databaseSelected, initializing);
    disconnected->addTransition(this, &SarvikApplication::shutdownRequested, closing);
    initializing->addTransition(this, &SarvikApplication::initializationFinished, waitingForLogin);
    initializing->addTransition(this, &SarvikApplication::databaseError, disconnected);
    initializing->addTransition(this, &SarvikApplication::initializationDropped, closing);
    waitingForLogin->addTransition(dialog, &AbstractLoginDialog::loggedIn, loggedIn);
    waitingForLogin->addTransition(dialog, &AbstractLoginDialog::goingToSelectDatabase, disconnected);
    loggedIn->addTransition(this, &SarvikApplication::logoutRequested, waitingForLogin);
    connected->addTransition(this, &SarvikApplication::databaseError, disconnected);
    connected->addTransition(this, &SarvikApplication::shutdownRequested, closing);

    connect(waitingForLogin, &QState::entered, this, &SarvikApplication::showLoginScreen);
    connect(disconnected, &QState::entered, this, &SarvikApplication::showDatabaseSelector);
    connect(initializing, &QState::entered, this, &SarvikApplication::initializeLite);
    connect(initializing, &QState::exited, dialog, [this] { dialog->enableChangeButton(true); });
    connect(connected, &QState::entered, this, &SarvikApplication::initialized);
    connect(connected, &QState::exited, this, &SarvikApplication::deinitialize);
    connect(loggedIn, &QState::entered, this, &SarvikApplication::enterSession);
    connect(loggedIn, &QState::entered, this, &SarvikApplication::openMainWindow);
    connect(loggedIn, &QState::entered, this, &SarvikApplicationBase::loggedIn);
    connect(loggedIn, &QState::exited, this, &SarvikApplication::cleanUpMainWindow);
    connect(loggedIn, &QState::exited, this, &SarvikApplication::exitSession);
    connect(closing, &QState::entered, this, &SarvikApplication::shutdown);
    connect(this, &SarvikApplication::databaseError, this, &SarvikApplication::showDatabaseErrorMessage);

    // Initialising has no way out but its end: a close asked for meanwhile
    // is carried out once it has finished or failed.
    // One that waits for the last database's de-initialisation has not begun:
    // the end goes on at once.
    connect(this, &SarvikApplication::shutdownRequested, this, [this, initializing] {
        if (!initializing->active())
            return;
        if (std::exchange(initializeAfterDeinitialization, false)) {
            beginEnd();
            emit initializationDropped();
            return;
        }
        closeAfterInitialization = true;
    });
    connect(initializing, &QState::exited, this, [this] {
        if (std::exchange(closeAfterInitialization, false))
            QMetaObject::invokeMethod(this, &SarvikApplication::shutdownRequested, Qt::QueuedConnection);
    });

    stateMachine.setInitialState(common::DatabaseHelper::getCurrentDatabaseConnection() ? initializing : disconnected);
    stateMachine.start();
}

void SarvikApplication::requestShutdown()
{
    // Nobody is there to answer an editor's questions.
    setEnding();
    // The end's deadline runs from the first request, whatever a window still does; only what holds the end itself
    // back (an initialisation, a machine not yet started) holds it back.
    if (stateMachine.isRunning() && !initializingState->active())
        beginEnd();
    // Asked again once the questions' loops have returned.
    if (endModalQuestions()) {
        QTimer::singleShot(0, this, &SarvikApplication::requestShutdown);
        return;
    }
    // Before the machine has entered its first state no transition hears it.
    if (!stateMachine.isRunning()) {
        connect(&stateMachine, &QStateMachine::started, this, &SarvikApplication::shutdownRequested,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    emit shutdownRequested();
}

void SarvikApplication::switchToCommandLineConnection()
{
    if (commandLine.demo) {
        DemoConnection::choose();
        return;
    }
    const QString& name = commandLine.connectionName;
    const auto current = common::DatabaseHelper::getCurrentDatabaseConnection();
    if (name.isEmpty() || (current && current->name_ == name))
        return;
    for (common::DatabaseNode node : common::DatabaseHelper::getRecentDatabaseConnections()) {
        if (node.name_ != name)
            continue;
        qCInfo(lcSarvikClient) << "Switching to connection" << name << "before auto-login.";
        node.lastUsed_ = QDateTime::currentDateTime();
        node.chosen_ = true;
        common::DatabaseHelper::persistDatabaseConnection(node);
        return;
    }
    qCWarning(lcSarvikClient) << "Connection not found:" << name;
}

// Session entry and exit.

void SarvikApplication::showLoginDialog()
{
    if (dialog->isVisible())
        return;
    if (!std::exchange(firstPaintAwaited, true))
        dialog->installEventFilter(this);
    dialog->open();
    connect(dialog, &AbstractLoginDialog::closeRequested, this, &SarvikApplication::shutdownRequested,
            Qt::UniqueConnection);
}

bool SarvikApplication::notify(QObject* receiver, QEvent* event)
{
    return EventGuard::notify(receiver, event, [&] { return SarvikApplicationBase::notify(receiver, event); });
}

bool SarvikApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dialog && event->type() == QEvent::Paint) {
        dialog->removeEventFilter(this);
        // Queued: runs once the whole window is painted.
        QTimer::singleShot(0, this, &SarvikApplication::afterFirstPaint);
    }
    return SarvikApplicationBase::eventFilter(watched, event);
}

void SarvikApplication::afterFirstPaint()
{
    // The start-up benchmark's measuring point: leave once the window is painted.
    if (qEnvironmentVariableIsSet("PORVANE_QUIT_AT_LOGIN")) {
        std::fputs("login dialog shown\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
        return;
    }
    startBackend();
    // Asking loads the TLS library, which takes milliseconds.
    qCInfo(lcSarvikClient).noquote() << "SSL Build version: " << QSslSocket::sslLibraryBuildVersionString();
    qCInfo(lcSarvikClient) << "supported: " << QSslSocket::supportsSsl();
}

void SarvikApplication::hideLoginDialog()
{
    if (!dialog->isVisible())
        return;
    disconnect(dialog, &AbstractLoginDialog::closeRequested, this, &SarvikApplication::shutdownRequested);
    dialog->allowNextClose();
    dialog->close();
}

void SarvikApplication::showDatabaseSelector()
{
    // Opened on the selector: the log-in page is then neither laid out nor
    // painted on the way.
    if (!dialog->isVisible()) {
        QStackedWidget* pages = dialog->getMainStackedWidget();
        pages->setCurrentWidget(pageHolding(pages, dialog->getRecentDatabasesList()));
    }
    showLoginDialog();
    dialog->switchToDatabaseSelector();
}

void SarvikApplication::showLoginScreen()
{
    showLoginDialog();
    dialog->switchToLoginScreen();
    if (commandLine.username.isEmpty())
        return;
    AutoLoginParams params{commandLine.username, commandLine.password, commandLine.connectionName};
    // Offered once per run: once the dialog took it, the password goes too.
    if (dialog->handleAutoLogin(params)) {
        commandLine.username.clear();
        commandLine.password.clear();
    }
}

void SarvikApplication::enterSession()
{
    InjectorHelper* injector = InjectorHelper::getInstance();
    injector->enterSessionScope();
    const common::LoginResponse& login = dialog->getLoginResponse();
    injector->get<core::IAuthContext>()->initialize(login.token_, login.loginName_, login.groupName_, login.fullName_,
                                                    login.externalId_, login.ldapId_);
    injector->get<core::IFilterCacheClientService>()->initialize();
}

void SarvikApplication::openMainWindow()
{
    hideLoginDialog();
    mainWindowOpen = true;
    if (window)
        return;
    const common::LoginResponse login = dialog->getLoginResponse();
    // The typed password is needed only for a required change: taken from
    // the dialog, which forgets it, and dropped here once handed on.
    QString typedPassword = dialog->getLoggedInPassword();
    dialog->forgetLoggedInPassword();

    language = common::Localizer::getLocaleForLanguageKey(login.languageKey_).language();
    setLanguage(language);
    window = service<core::IMainWindow>();
    UserCard::setServices(
        {taskService, service<common::IUploadFileService, common::svctag::ServiceProxy>(), window->widget()});
    connect(window->getMeta(), &core::details::IMainWindowMeta::logoutRequested, this,
            &SarvikApplication::logoutRequested);
    connect(window->getMeta(), &core::details::IMainWindowMeta::closeWindowRequested, this,
            &SarvikApplication::shutdownRequested);
    window->widget()->update();
    if (login.passwordChangeRequired_)
        window->changePassword(typedPassword, true, false);
    typedPassword.fill(QLatin1Char('\0'));
}

void SarvikApplication::cleanUpMainWindow()
{
    dialog->changeLanguage(language);
    forceCleanMainWindow();

    const auto logout = authenticationService->logout(service<core::IAuthContext>()->getCallerContext());
    // A preference save, or a screen's that the end left running, still running after the logout would be refused
    // and its value lost; the end waits for them as long as for any task.
    const std::chrono::milliseconds bound =
        isEnding() ? std::chrono::milliseconds(endMsLeft(EndTasksBoundMs)) : PreferenceSavesBound;
    QList<std::shared_ptr<qorb::common::AsyncTask>> saves;
    for (const auto& each : {service<core::IAdminPreferenceCache>()->awaitSaves(bound),
                             DiscardedAtTheEnd::awaitSaves(*taskService, bound)}) {
        if (each)
            saves << each;
    }
    const auto task =
        saves.isEmpty() ? logout : taskService->createSequence({taskService->createParallel(saves), logout});
    // The backend is de-initialised only once the session has ended there:
    // its editing locks go with it.
    loggingOut = true;
    task->onEnded(this, [this](const std::shared_ptr<qorb::common::AsyncTask>&, bool) {
        loggingOut = false;
        emit loggedOut();
        emit shutdownStateChanged();
        // The tasks still running are waited for within their own bound from now.
        rewaitDeinitialization();
    });
    // The session's window still, though this application let go of it above.
    task->addMaintainedObject(
        makeOverlaySpinnerOnMainWindow(*service<core::IMainWindow>(), true, QObject::tr("Please wait..."), false),
        true);
    task->runUnmanaged();
}

void SarvikApplication::forceCleanMainWindow()
{
    if (window) {
        disconnect(window->getMeta(), &core::details::IMainWindowMeta::closeWindowRequested, this,
                   &SarvikApplication::shutdownRequested);
        emit window->getMeta()->closeWindowRequested();
        window->clearCurrentPage();
        window.reset();
    }
    mainWindowOpen = false;
}

void SarvikApplication::exitSession()
{
    InjectorHelper::getInstance()->exitScope();
}

// The backend.

void SarvikApplication::onTaskCountChanged(int active)
{
    activeTasks = active;
    if (tasksRunning == (active > 0))
        return;
    tasksRunning = active > 0;
    emit shutdownStateChanged();
}

void SarvikApplication::startBackend()
{
    if (std::exchange(backendStarted, true))
        return;
    // Meta types, the task service's main thread, the backend context, the
    // backend's plug-ins, the singletons and the authorizators.
    local::LocalBackendStartup::start();
}

void SarvikApplication::initializeLite()
{
    startBackend();
    const auto current = common::DatabaseHelper::getCurrentDatabaseConnection();
    if (!current) {
        // Reported like any database error: back to the connection selector.
        QMetaObject::invokeMethod(
            this,
            [this] { emit databaseControlService->getMeta()->databaseConnectionError(tr("No database selected")); },
            Qt::QueuedConnection);
        return;
    }
    dialog->enableChangeButton(false);
    // The last database's de-initialisation, still to come, would close this one.
    if (deinitializing) {
        initializeAfterDeinitialization = true;
        return;
    }
    const auto sequence = taskService->createSequence(
        {databaseControlService->connectToDatabase(*current), lifecycleService->initialize()});
    sequence->onFinished(this,
                         [this](const std::shared_ptr<qorb::common::AsyncTask>&) { emit initializationFinished(); });
    sequence->onFailed(this,
                       [this](const std::shared_ptr<qorb::common::AsyncTask>& task) { onInitializationFailed(task); });
    sequence->runUnmanaged();
}

void SarvikApplication::onInitializationFailed(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    const auto error = common::APIException::extractFromExceptionPtr(task->getStoredException());
    const int code = error ? error->first : 0;
    if (error && code == common::APIException::DbConnectionError.first)
        return; // the service has announced it
    if (error && code == common::APIException::InstallError.first) {
        showInstallationError(tr("The application is not installed correctly. Please reinstall."));
        return;
    }
    if (error && code == 1) {
        showInstallationError(tr("Software is installed in user scope. Please restart with administrator privileges "
                                 "for one time to synchronize settings."));
        return;
    }
    emit databaseControlService->getMeta()->databaseConnectionError(tr("Unknown database initialization error"));
}

void SarvikApplication::showInstallationError(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Critical, tr("Installation error"), text, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("installationErrorBox"));
    box->setDefaultButton(QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::finished, this, [] { QCoreApplication::exit(1); });
    box->open();
}

void SarvikApplication::initialized()
{
    backendInitialized = true;
    backendPluginLoader->initializePlugins();
}

bool SarvikApplication::canDeinitialize() const
{
    return !tasksRunning && !mainWindowOpen && !loggingOut && backendInitialized;
}

bool SarvikApplication::canShutDown() const
{
    return !tasksRunning && !mainWindowOpen && !backendInitialized;
}

void SarvikApplication::runWhen(bool (SarvikApplication::*condition)() const, void (SarvikApplication::*action)(),
                                std::shared_ptr<QMetaObject::Connection>& wait, QDeadlineTimer bound,
                                const char* awaited)
{
    if ((this->*condition)()) {
        (this->*action)();
        return;
    }
    if (wait)
        return;
    wait = std::make_shared<QMetaObject::Connection>();
    *wait = connect(
        this, &SarvikApplication::shutdownStateChanged, this,
        [this, condition, action, &wait] {
            if (!(this->*condition)())
                return;
            disconnect(*std::exchange(wait, nullptr));
            (this->*action)();
        },
        Qt::DirectConnection);
    if (bound.isForever())
        return;
    // Precise: a coarse timer of seconds may come a twentieth late, past what the exit keeps.
    QTimer::singleShot(common::DeadlineJoin::msLeft(bound), Qt::PreciseTimer, this,
                       [this, action, &wait, awaited, waiting = wait] {
                           if (wait != waiting)
                               return;
                           disconnect(*std::exchange(wait, nullptr));
                           qCWarning(lcSarvikClient).noquote()
                               << QStringLiteral("The end goes on without waiting longer for %1 (running tasks: %2); "
                                                 "what they still do is lost.")
                                      .arg(QLatin1String(awaited))
                                      .arg(activeTasks);
                           (this->*action)();
                       });
}

void SarvikApplication::beginEnd()
{
    setEnding();
    if (endClock.isValid())
        return;
    endClock.start();
    endBy = QDeadlineTimer(EndBoundMs);
    singleInstanceGuard->markEnding();
    if (backendStarted)
        local::LocalBackendStartup::endBy(endBy);
    // A de-initialisation waiting for tasks since before the end waits within its bound now.
    rewaitDeinitialization();
}

void SarvikApplication::rewaitDeinitialization()
{
    if (!deinitializeConnection)
        return;
    disconnect(*std::exchange(deinitializeConnection, nullptr));
    deinitialize();
}

int SarvikApplication::endMsLeft(int capMs) const
{
    return endBy.isForever() ? capMs
                             : qMin(common::DeadlineJoin::msLeft(common::ProgramEnd::lastWaitsBy(endBy)), capMs);
}

qint64 SarvikApplication::msSinceEndBegan() const
{
    return endClock.isValid() ? endClock.elapsed() : -1;
}

void SarvikApplication::deinitialize()
{
    // The log-out releases the session's editing locks, which the store's close would leave behind.
    const QDeadlineTimer bound = isEnding() ? QDeadlineTimer(endMsLeft(loggingOut ? EndLogOutBoundMs : EndTasksBoundMs))
                                            : QDeadlineTimer(QDeadlineTimer::Forever);
    deinitializing = true;
    runWhen(&SarvikApplication::canDeinitialize, &SarvikApplication::deinitializeNow, deinitializeConnection, bound,
            loggingOut ? "the log-out and the running tasks" : "the running tasks");
}

void SarvikApplication::deinitializeNow()
{
    const auto task = lifecycleService->deinitialize();
    // Failed or not, the backend is left as it is: a failure must not keep
    // the program from closing.
    task->onEnded(this, [this](const std::shared_ptr<qorb::common::AsyncTask>&, bool succeeded) {
        if (!succeeded)
            qCWarning(lcSarvikClient) << "The backend's de-initialisation failed.";
        backendInitialized = false;
        deinitializing = false;
        emit shutdownStateChanged();
        if (std::exchange(initializeAfterDeinitialization, false))
            initializeLite();
    });
    task->runUnmanaged();
    if (isEnding())
        QTimer::singleShot(endMsLeft(EndBoundMs), Qt::PreciseTimer, this, [this] {
            if (!backendInitialized)
                return;
            qCWarning(lcSarvikClient) << "The backend's de-initialisation goes on past the end's bound; the program "
                                         "ends without waiting for it.";
            backendInitialized = false;
            emit shutdownStateChanged();
        });
}

void SarvikApplication::shutdown()
{
    runWhen(&SarvikApplication::canShutDown, &SarvikApplication::endProgram, shutdownConnection,
            QDeadlineTimer(endMsLeft(EndBoundMs)), "the running tasks and the backend's de-initialisation");
}

void SarvikApplication::endProgram()
{
    connect(dialog, &QObject::destroyed, this, &QCoreApplication::quit);
    QTimer::singleShot(endMsLeft(1000), dialog, [this] { dialog->deleteLater(); });
}

namespace {

// Opens the box over its window, now or once the window shows, and gives it
// the focus whenever the window opens again.
void keepInFront(QMessageBox* box)
{
    QWidget* over = box->parentWidget();
    const auto toFront = [box] {
        if (!box->isVisible())
            box->open();
        box->raise();
        box->activateWindow();
    };
    // At the start the log-in window opens after the error, and takes the
    // focus whenever it opens: the box takes it back once it has.
    over->installEventFilter(new GenericEventFilter(
        [over, box, toFront](QObject* watched, QEvent* event) {
            if (watched == over && event->type() == QEvent::Show)
                QTimer::singleShot(0, box, toFront);
            return false;
        },
        box));
    if (over->isVisible())
        toFront();
}

} // namespace

void SarvikApplication::showDatabaseErrorMessage(const QString& message)
{
    if (databaseErrorShown)
        return;
    databaseErrorShown = true;
    // The window it tells of owns it: it stands over it, and Return and Escape
    // answer its OK.
    QWidget* over = window && window->widget()->isVisible() ? window->widget() : dialog;
    auto* box = new QMessageBox(QMessageBox::Critical, tr("Database connection error"),
                                tr("Error during connecting to database: ") + message, QMessageBox::Ok, over);
    box->setObjectName(QStringLiteral("databaseErrorBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    connect(box, &QObject::destroyed, this, &SarvikApplication::errorDialogDestroyed);
    keepInFront(box);
}

void SarvikApplication::errorDialogDestroyed()
{
    databaseErrorShown = false;
}

} // namespace sarvik::client
