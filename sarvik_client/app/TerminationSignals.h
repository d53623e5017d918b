#pragma once

#include <QObject>

class QSocketNotifier;

namespace sarvik::client {

// SIGTERM, SIGINT and SIGHUP ask the program to end. The handler only writes
// the signal's number to a socket pair, which the main thread watches and
// turns into requested(); any such signal after the first ends the process
// at once, as the signal's default action does. A signal ignored when the
// program started (as under nohup) stays ignored. One object at a time; its
// destruction puts the earlier actions back.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void requested(int signalNumber);

private:
    static void handle(int signalNumber);
    void readRequest();

    QSocketNotifier* notifier = nullptr;
};

} // namespace sarvik::client
