#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class QPushButton;
class QTemporaryDir;
class QWidget;
class StoreTestDatabase;

namespace sarvik::common {
class IPageBase;
}

namespace sarvik::client {
class SarvikApplication;
}

// Runs a test object over the real application object: a temporary home,
// the program's container and in-process backend, and, when the test asks
// for it, a fresh database saved as the current connection.
namespace ApplicationFixture {

struct Setup
{
    // Saved as the current connection before the application starts.
    bool withDatabase = true;
    QStringList arguments;
    // Runs after the container exists, before the application does.
    std::function<void()> beforeApplication;
    // Set: the tests are followed by the program's own end (ClientProgram::finish),
    // whose exit code this hears once it is over, with the messages still
    // kept; its result, not zero, fails the run.
    std::function<int(int exitCode)> afterTheProgramsEnd;
};

// Keeps every message from now on, passing it on to the handler in place
// (the test runner installs its own: call this again once it runs).
void captureMessages();
// Every message the process wrote so far.
QStringList messages();
// Those of them written at critical level.
QStringList criticalMessages();
// Why the database could not be made; empty when it is ready.
const QString& skipReason();
sarvik::client::SarvikApplication* application();

// Builds everything, runs the test object, and releases the backend.
int run(int argc, char* argv[], const Setup& setup, const std::function<int()>& tests);

// Runs the application's event loop until it ends, or for at most timeoutMs
// (then the result is -2).
int runEventLoop(int timeoutMs = 30000);

// The index of the first message that contains the text, -1 when none.
int messageIndex(const QString& text);

// Opens the page from the main window's menus as the operator does; null
// when it does not load.
sarvik::common::IPageBase* openPage(const QString& mainMenu, const QString& item);
// The shown button of that name within the widget.
QPushButton* shownButton(QWidget* widget, const QString& name);
// The editing locks the database holds, read past the program's end.
int storedLocks(const StoreTestDatabase& database);

} // namespace ApplicationFixture
