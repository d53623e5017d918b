#include "session/SarvikApplicationBase.h"

#include <QtTest>

using sarvik::client::core::SarvikApplicationBase;

// Reaches the running application only while it exists, and only when it
// is the program's kind.
int main(int argc, char** argv)
{
    int failures = 0;
    const auto expect = [&failures](bool holds, const char* what) {
        if (!holds) {
            qCritical("FAIL: %s", what);
            ++failures;
        }
    };
    expect(!SarvikApplicationBase::getInstance(), "no instance before the application");
    {
        QCoreApplication other(argc, argv);
        expect(!SarvikApplicationBase::getInstance(), "no instance for another kind of application");
    }
    {
        SarvikApplicationBase application(argc, argv);
        expect(SarvikApplicationBase::getInstance() == &application, "the application while it lives");
        QSignalSpy loggedIn(&application, &SarvikApplicationBase::loggedIn);
        emit SarvikApplicationBase::getInstance()->loggedIn();
        expect(loggedIn.count() == 1, "its signals");
    }
    expect(!SarvikApplicationBase::getInstance(), "no instance after the application");
    return failures;
}
