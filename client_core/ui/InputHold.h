#pragma once

#include "porvane_client_core_export.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::client::core {

// Keeps a widget from taking any input while tasks that will replace what it shows run. The overlay over it stops
// only the mouse; the widget is disabled as well, so that a key, a shortcut or a screen reader's press is refused
// too. A window of its own (a question, a dialog) stays usable, and the focus it held comes back when the last hold
// ends, unless the operator put it somewhere else meanwhile. Holds nest. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT InputHold : public QObject
{
    Q_OBJECT

public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

    explicit InputHold(QWidget& widget);
    ~InputHold() override;

    // Holds the widget from now until the task has ended; its continuations registered before this call run while
    // it is still held.
    void holdUntilEnded(const TaskPtr& task);
    bool isHeld() const { return holds > 0; }

    // Lets a window opened inside the held widget take input.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hold();
    void release();
    bool isInside(const QWidget* other) const;

    QWidget& widget;
    int holds = 0;
    // A widget disabled by its owner stays so.
    bool disabledHere = false;
    QPointer<QWidget> focused;
    QPointer<QWidget> focusedWhileHeld;
};

} // namespace sarvik::client::core
