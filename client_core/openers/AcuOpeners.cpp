#include "openers/AcuOpeners.h"

#include "CoreLogging.h"

#include "ui/UndockedWindow.h"

#include "sarvik/common/ui/IControllerDatasheet.h"

#include <QObject>
#include <QWidget>
#include <QtDebug>

#include <stdexcept>
#include <tuple>

namespace sarvik::client {

void AcuOpeners::openACUDatasheet(int controllerId, const QString& name, QMap<QString, QVariant> arguments)
{
    arguments.insert(QStringLiteral("id"), controllerId);
    try {
        QWidget* window = undockedwindow::create<common::IControllerDatasheet>(
            QObject::tr("%1 - Controller datasheet").arg(name), {arguments, static_cast<QWidget*>(nullptr)});
        window->show();
    } catch (const std::runtime_error& error) {
        qCWarning(lcPorvaneCore) << "Controller datasheet not opened:" << error.what();
    }
}

} // namespace sarvik::client
