// Every benchmark runs offscreen unless QT_QPA_PLATFORM names a platform:
// chosen as the program loads, before its main makes an application, so
// that none needs a display (porvane_add_benchmark links this into each).
#include <QByteArray>
#include <QtGlobal>

namespace {

void chooseOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(chooseOffscreen)
