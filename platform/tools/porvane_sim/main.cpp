/*
 * Runs the client once as a console program; the application object comes first because
 * arguments() depends on it.
 */
#include "SimControlClient.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("porvane_sim"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return SimControlClient::run(QCoreApplication::arguments().mid(1), out, err);
}
