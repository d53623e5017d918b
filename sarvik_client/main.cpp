#include "injection/InjectorHelper.h"

#include <QApplication>
#include <QDebug>

#include <exception>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quessel Solutions"));
    QCoreApplication::setApplicationName(QStringLiteral("Vexa"));

    try {
        sarvik::client::InjectorHelper::getInstance();
    } catch (const std::exception& e) {
        qCritical("Could not build the dependency-injection container: %s", e.what());
        return 1;
    }
    qInfo("Dependency-injection container built");

    // Nothing to show until the log-in exists: release the container and leave.
    sarvik::client::InjectorHelper::resetInstance();
    qInfo("Shut down");
    return 0;
}
