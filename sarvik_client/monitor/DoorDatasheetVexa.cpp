/*
 * Runs the inherited UI setup in full, then hides the zone and bruteforce widgets by object name;
 * a name not found is skipped.
 */
#include "monitor/DoorDatasheetVexa.h"

#include <QWidget>

namespace sarvik::client {

void DoorDatasheetVexa::initUi()
{
    DoorDatasheet::initUi();
    for (const char* name : {"zonesHeader", "zoneLabel", "bruteForceHeader", "bruteForceHeader_out", "bruteForceLabel",
                             "bruteForceLabel_out"}) {
        if (auto* widget = findChild<QWidget*>(QString::fromLatin1(name)))
            widget->hide();
    }
}

} // namespace sarvik::client
