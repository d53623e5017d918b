#pragma once

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <utility>

// Runs the steps in the next pop-up menu once it shows: inside the menu's own loop, where the code that opened it
// waits. Steps that answer false run again on a later turn, as a menu a loaded machine has not taken in yet may not
// take them; closing the menu is theirs. It watches while it lives.
class NextPopupMenu
{
public:
    explicit NextPopupMenu(std::function<bool(QMenu&)> steps)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, steps = std::move(steps)] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu && steps(*menu))
                timer.stop();
        });
        timer.start(10);
    }
    NextPopupMenu(const NextPopupMenu&) = delete;
    NextPopupMenu& operator=(const NextPopupMenu&) = delete;

    // The steps have run and answered true.
    bool done() const { return !timer.isActive(); }

private:
    QTimer timer;
};
