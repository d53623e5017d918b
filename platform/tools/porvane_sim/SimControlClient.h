#pragma once

#include <QCoreApplication>
#include <QStringList>

class QTextStream;

// porvane_sim: sends one request to the simulated devices of a running
// program over its local socket and prints the reply. Exit codes: 0 done,
// 1 refused by the program, 2 a wrong call or no program to ask.
class SimControlClient
{
    Q_DECLARE_TR_FUNCTIONS(SimControlClient)

public:
    static constexpr int Done = 0;
    static constexpr int Refused = 1;
    static constexpr int Failed = 2;
    // How long the program may take to answer.
    static constexpr int TimeoutMs = 10000;

    // The arguments after the program's name.
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

private:
    static QString usage();
    // The one socket a program listens on, else empty with the reason in err.
    static QString findSocket(QTextStream& err);
    static int ask(const QString& socket, const QString& request, QTextStream& out, QTextStream& err);
};
