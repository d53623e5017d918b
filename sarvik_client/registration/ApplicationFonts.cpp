#include "registration/ApplicationFonts.h"

#include <QApplication>

namespace sarvik::client {

void installApplicationFonts(QApplication& application)
{
    Q_UNUSED(application);
}

} // namespace sarvik::client
