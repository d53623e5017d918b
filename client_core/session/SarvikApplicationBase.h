#pragma once

#include "porvane_client_core_export.h"

#include <QApplication>
#include <QLocale>

namespace sarvik::client::core {

// The part of the application object the core library knows, so library
// code reaches the running application's session signals.
class PORVANE_CLIENT_CORE_EXPORT SarvikApplicationBase : public QApplication
{
    Q_OBJECT

public:
    SarvikApplicationBase(int& argc, char** argv);
    ~SarvikApplicationBase() override;

    // The application object; null when there is none or it is another kind.
    static SarvikApplicationBase* getInstance();
    // The interface language the application keeps, which the main window
    // writes when the operator chooses another; null when it keeps none.
    virtual QLocale::Language* languageValue();
    // True once the program ends: an editor then closes without its
    // questions, its unsaved changes discarded.
    bool isEnding() const { return ending; }

signals:
    void loggedIn();
    void serverLost();
    void stopReconnect();

protected:
    void setEnding() { ending = true; }

private:
    bool ending = false;
};

} // namespace sarvik::client::core
