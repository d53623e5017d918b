/*
 * Turns termination signals into a Qt signal by way of a non-blocking socket pair: handle writes
 * one byte at one end, and the notifier calls readRequest for the other end from the event loop.
 * The pair is made before the handlers are installed and closed after they are taken out, since
 * handle writes to it.
 */
#include "app/TerminationSignals.h"

#include "ClientLogging.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace sarvik::client {

namespace {

constexpr std::array<int, 3> Handled{SIGTERM, SIGINT, SIGHUP};

// Shared with the handler, which may run on any thread.
int requestPipe[2] = {-1, -1};
std::atomic_flag requestWritten = ATOMIC_FLAG_INIT;
std::array<struct sigaction, Handled.size()> earlier{};
std::array<bool, Handled.size()> installed{};

const char* nameOf(int signalNumber)
{
    switch (signalNumber) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "?";
    }
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    requestWritten.clear();
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, requestPipe) != 0) {
        qCWarning(lcSarvikClient) << "Signals to end the program cannot be watched; they end it at once.";
        return;
    }
    notifier = new QSocketNotifier(requestPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::readRequest);
    for (std::size_t i = 0; i < Handled.size(); ++i) {
        if (::sigaction(Handled[i], nullptr, &earlier[i]) != 0 || earlier[i].sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = &TerminationSignals::handle;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        installed[i] = ::sigaction(Handled[i], &action, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals()
{
    for (std::size_t i = 0; i < Handled.size(); ++i) {
        // Only handlers that were put in are taken out: a SIGHUP ignored at the start has
        // installed false and stays ignored.
        if (std::exchange(installed[i], false))
            ::sigaction(Handled[i], &earlier[i], nullptr);
    }
    // The notifier goes before the descriptor it watches is closed.
    delete notifier;
    for (int& end : requestPipe) {
        if (end != -1)
            ::close(std::exchange(end, -1));
    }
}

// Async-signal-safe calls only.
void TerminationSignals::handle(int signalNumber)
{
    if (requestWritten.test_and_set()) {
        // The signal is blocked while its own handler runs, so the raised one arrives once this
        // returns and then meets the default action.
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char number = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(requestPipe[0], &number, 1);
    errno = savedErrno;
}

void TerminationSignals::readRequest()
{
    char number = 0;
    // The socket does not block, so read fails once no byte is left and the loop ends.
    while (::read(requestPipe[1], &number, 1) == 1) {
        qCInfo(lcSarvikClient).noquote()
            << QStringLiteral("%1 received: the program ends as when its window is closed; another signal ends it "
                              "at once.")
                   .arg(QLatin1String(nameOf(number)));
        emit requested(number);
    }
}

} // namespace sarvik::client
