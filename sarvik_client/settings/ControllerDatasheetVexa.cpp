/*
 * Lets the base datasheet build its form, then hides four header and label widgets by name; a name
 * that is not found is skipped.
 */
#include "settings/ControllerDatasheetVexa.h"

#include <QWidget>

namespace sarvik::client {

void ControllerDatasheetVexa::initUi()
{
    ControllerDatasheet::initUi();
    for (const char* name :
         {"evacuationAreaHeader", "evacuationAreaLabel", "controllerTypeHeader", "controllerTypeLabel"})
        if (auto* widget = findChild<QWidget*>(QLatin1String(name)))
            widget->hide();
}

} // namespace sarvik::client
