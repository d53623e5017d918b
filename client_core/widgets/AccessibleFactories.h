#pragma once

#include "porvane_client_core_export.h"

#include <QAccessible>

namespace sarvik::client {

// The program's accessible interfaces (buttons, tool bars' "»", scroll
// areas, text fields, item views, and those the screens add), installed one
// way from one place. Qt's factory, which the application installs as it is
// made, answers for the same classes, the factory installed last is asked
// first, and a widget's interface is made with it: so the application calls
// install() once it is made and before any widget (the program's does, and
// so do the screen tests' fixtures).
class PORVANE_CLIENT_CORE_EXPORT AccessibleFactories
{
public:
    // Puts every factory ahead of those installed before (again, if called
    // again).
    static void install();
    // A factory of the screens' own, installed with the others and asked
    // before them; at once when they are installed already. Call it before
    // the application is made (Q_COREAPP_STARTUP_FUNCTION) or from install's
    // callers.
    static void add(QAccessible::InterfaceFactory factory);
};

} // namespace sarvik::client
