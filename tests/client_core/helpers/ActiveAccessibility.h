#pragma once

// Qt's accessibility on, as a screen reader's bridge turns it on: widgets then
// tell of their changes and are read as they come. The offscreen platform has
// no bridge, and QAccessible::setActive only tells the observers; a test
// linking Qt5::GuiPrivate turns the platform's own switch.
//
//     fixtures::ActiveAccessibility accessibility;   // a member of the test

#include <QAccessible>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace fixtures {

class ActiveAccessibility
{
public:
    ActiveAccessibility() { turn(true); }
    ~ActiveAccessibility() { turn(false); }
    ActiveAccessibility(const ActiveAccessibility&) = delete;
    ActiveAccessibility& operator=(const ActiveAccessibility&) = delete;

private:
    static void turn(bool on)
    {
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(on);
    }
};

} // namespace fixtures
