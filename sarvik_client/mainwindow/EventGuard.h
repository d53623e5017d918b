#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QEvent;

namespace sarvik::client {

// What the application's notify does around every event: the mouse's back
// and forward buttons announce history steps program-wide (the press is
// still delivered), and an exception that escapes an event handler ends as
// one critical log line instead of ending the program.
//
// The application calls it as
//   return EventGuard::notify(receiver, event, [&] { return QApplication::notify(receiver, event); });
class EventGuard : public QObject
{
    Q_OBJECT

public:
    // The process-wide guard, whose signals the main window follows.
    static EventGuard* instance();

    // Delivers the event through deliver and returns its result; false when
    // a handler threw.
    static bool notify(QObject* receiver, QEvent* event, const std::function<bool()>& deliver);
    // The calling thread as log lines name it.
    static QString describeCurrentThread();

signals:
    void historyBack();
    void historyForward();

private:
    EventGuard() = default;
};

} // namespace sarvik::client
