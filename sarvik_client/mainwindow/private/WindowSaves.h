#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::client {

// The screens' saves running within a window as it is asked to close, each with its screen's description: a close
// answered with Save ends the program only once they have stored the changes. Main thread only.
class WindowSaves
{
public:
    explicit WindowSaves(QWidget& window);

    bool isEmpty() const { return saves.isEmpty(); }
    // Runs then, while the context lives, once every save has ended and no modal window is open (a refusal's box),
    // telling whether every one stored.
    void whenEnded(QObject* context, std::function<void(bool stored)> then) const;
    // The end's log names each screen's changes stored.
    void nameStored() const;

private:
    QList<QPair<std::shared_ptr<qorb::common::AsyncTask>, QString>> saves;
};

} // namespace sarvik::client
