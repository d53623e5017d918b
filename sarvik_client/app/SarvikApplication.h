#pragma once

#include "app/ApplicationOptions.h"
#include "app/CommandLine.h"
#include "session/SarvikApplicationBase.h"
#include "sarvik/common/ProgramEnd.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLocale>
#include <QStateMachine>

#include <memory>

namespace qorb::common {
class AsyncTask;
class AsyncTaskService;
} // namespace qorb::common

namespace sarvik::common {
class IAuthenticationService;
class IBackendPluginLoader;
class IDatabaseControlService;
class ILifecycleService;
class ServerControlService;
class Translator;
} // namespace sarvik::common

namespace sarvik::client::core {
class ClientPluginLoader;
class IMainWindow;
class IStylesheetLoader;
} // namespace sarvik::client::core

namespace sarvik::client {

class SingleInstanceGuard;
class VexaLoginDialog;

// The program's application object. Its constructor starts the client:
// services, single-instance guard, identity, translations, options, the
// log-in dialog, the registrations, plug-ins, style sheets, and the life
// cycle, a state machine that runs once the event loop does: choose a
// database, initialise the backend on it, log in, run the session's main
// window, log out or change the database, shut down. The in-process backend
// starts after the dialog's first paint, or sooner if initialising needs it.
class SarvikApplication : public core::SarvikApplicationBase
{
    Q_OBJECT

public:
    SarvikApplication(int& argc, char** argv);
    ~SarvikApplication() override;

    // Replaces the translators by those of the language (English needs none).
    void setLanguage(QLocale::Language language);
    QLocale::Language* languageValue() override;
    // Another instance runs: main ends without the event loop.
    bool exitRequested() const;
    // Another instance ends: this one runs once it has ended, as
    // awaitEarlierInstance tells.
    bool waitsForEarlierInstance() const;
    bool awaitEarlierInstance();

    VexaLoginDialog* loginDialog() const { return dialog; }
    std::shared_ptr<core::IMainWindow> mainWindow() const { return window; }
    // The command line, less the automatic log-in password once it was used.
    const ApplicationOptions& options() const { return commandLine; }
    // What the command line asked for instead of a run (--help, --version,
    // a refused option): the constructor made nothing more, main prints it
    // and ends.
    const std::optional<CommandLine::Answer>& commandLineAnswered() const { return commandLineAnswer; }
    // Ends the program as closing its window does, without the window's
    // questions: the session logs out, running tasks end, the backend is
    // de-initialised, then the event loop ends. A modal question open then
    // is closed first, as Escape closes it, and an open editor without its
    // own questions, its unsaved changes discarded, a save of it still
    // running not waited for. The end's bound runs from the first request.
    void requestShutdown();

    // The whole end, from the request to the exit, is bounded: each of its
    // waits gets what is left of EndBoundMs but what the exit keeps; running
    // tasks are waited for EndTasksBoundMs at most, the session's log-out
    // EndLogOutBoundMs.
    static constexpr int EndBoundMs = common::ProgramEnd::BoundMs;
    static constexpr int EndTasksBoundMs = 1000;
    static constexpr int EndLogOutBoundMs = 6000;
    // Once the end has begun: its deadline, and how long ago it began
    // (Forever and -1 before).
    QDeadlineTimer endDeadline() const { return endBy; }
    qint64 msSinceEndBegan() const;

signals:
    void databaseError(const QString& message);
    void shutdownRequested();
    void initializationFinished();
    // An initialisation still waiting to begin is given up for the end.
    void initializationDropped();
    void logoutRequested();
    // One of the conditions that de-initialisation and shut-down wait for changed.
    void shutdownStateChanged();
    void loggedOut();

public:
    // Every event of the program passes the event guard: the mouse's back and
    // forward buttons step through the history, and an exception escaping a
    // handler is logged instead of ending the program.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // Waits for the log-in window's first paint.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // Session entry and exit.
    void showDatabaseSelector();
    void showLoginScreen();
    void enterSession();
    void openMainWindow();
    void cleanUpMainWindow();
    void forceCleanMainWindow();
    void exitSession();

    // The backend.
    void initializeLite();
    void initialized();
    void deinitialize();
    void shutdown();
    void showDatabaseErrorMessage(const QString& message);
    void errorDialogDestroyed();

private:
    void readOptions();
    void connectStylesheetLoader();
    void setUpLifecycle();
    void switchToCommandLineConnection();
    void showLoginDialog();
    // The benchmark's exit, or the backend's start and the TLS log.
    void afterFirstPaint();
    // Starts the in-process backend unless it runs: after the log-in
    // window's first paint, or at once for what needs it sooner.
    void startBackend();
    void hideLoginDialog();
    void onTaskCountChanged(int active);
    void onInitializationFailed(const std::shared_ptr<qorb::common::AsyncTask>& task);
    void showInstallationError(const QString& text);
    void deinitializeNow();
    void endProgram();
    bool canDeinitialize() const;
    bool canShutDown() const;
    // Runs action once condition holds: now, or at the first change of the
    // waiting conditions after which it does. One wait per slot at a time.
    // During the end it waits until bound at most, then logs what it waited
    // for and runs action all the same.
    void runWhen(bool (SarvikApplication::*condition)() const, void (SarvikApplication::*action)(),
                 std::shared_ptr<QMetaObject::Connection>& wait, QDeadlineTimer bound, const char* awaited);
    // The end's clock starts, once: from now on editors close without their
    // questions, a second start waits for this one, and the backend's waits
    // share the deadline.
    void beginEnd();
    // What is left of the end's deadline for a wait, at most capMs: the exit
    // keeps the rest (common::ProgramEnd::ExitMs).
    int endMsLeft(int capMs) const;
    // A de-initialisation that waits begins its wait again, within the bound that holds now.
    void rewaitDeinitialization();

    std::shared_ptr<common::IDatabaseControlService> databaseControlService;
    std::shared_ptr<common::ILifecycleService> lifecycleService;
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    std::shared_ptr<common::IAuthenticationService> authenticationService;
    std::shared_ptr<common::ServerControlService> serverControlService;
    std::shared_ptr<core::IStylesheetLoader> stylesheetLoader;
    std::shared_ptr<core::ClientPluginLoader> pluginLoader;
    std::shared_ptr<common::IBackendPluginLoader> backendPluginLoader;
    std::shared_ptr<core::IMainWindow> window;
    // Not owned here: the shut-down deletes it.
    VexaLoginDialog* dialog = nullptr;
    ApplicationOptions commandLine;
    std::optional<CommandLine::Answer> commandLineAnswer;
    bool databaseErrorShown = false;
    bool firstPaintAwaited = false;
    bool backendStarted = false;
    QLocale::Language language = QLocale::English;
    QList<std::shared_ptr<common::Translator>> translators;
    QStateMachine stateMachine;
    // While it is active an end waits for it to finish before it begins.
    QAbstractState* initializingState = nullptr;
    bool backendInitialized = false;
    bool mainWindowOpen = false;
    bool tasksRunning = false;
    int activeTasks = 0;
    bool loggingOut = false;
    // The end: since when, and by when it is over.
    QElapsedTimer endClock;
    QDeadlineTimer endBy{QDeadlineTimer::Forever};
    // A close asked for while the backend initialises, carried out once
    // initialisation has finished or failed.
    bool closeAfterInitialization = false;
    std::shared_ptr<QMetaObject::Connection> deinitializeConnection;
    // From the connection's exit until its de-initialisation has ended; a
    // database chosen meanwhile initialises after it.
    bool deinitializing = false;
    bool initializeAfterDeinitialization = false;
    std::shared_ptr<QMetaObject::Connection> shutdownConnection;
    std::unique_ptr<SingleInstanceGuard> singleInstanceGuard;
};

} // namespace sarvik::client
