/*
 * Counts holds on one widget: the first disables it and remembers the focus, the last enables it
 * and offers the focus back. Every hold ends through the ended callback of the task it was taken
 * for. In between, an application-wide event filter enables windows opened inside the widget.
 */
#include "ui/InputHold.h"

#include "qorb/common/AsyncTask.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace sarvik::client::core {

InputHold::InputHold(QWidget& widget) : widget(widget) {}

InputHold::~InputHold()
{
    if (disabledHere)
        qApp->removeEventFilter(this);
}

void InputHold::holdUntilEnded(const TaskPtr& task)
{
    hold();
    task->onEnded(&widget, [this](const TaskPtr&, bool) { release(); });
}

// Windows of their own included, which QWidget::isAncestorOf leaves out.
bool InputHold::isInside(const QWidget* other) const
{
    for (const QWidget* ancestor = other; ancestor; ancestor = ancestor->parentWidget()) {
        if (ancestor == &widget)
            return true;
    }
    return false;
}

void InputHold::hold()
{
    // The count goes up even when the owner has disabled the widget, so release stays balanced;
    // disabledHere then remains false and nothing is undone.
    if (holds++ > 0 || widget.testAttribute(Qt::WA_ForceDisabled))
        return;
    // Read before disabling, which moves the focus away.
    QWidget* focus = widget.window()->focusWidget();
    focused = isInside(focus) ? focus : nullptr;
    widget.setEnabled(false);
    disabledHere = true;
    // Where Qt moved the focus, often nowhere.
    focusedWhileHeld = widget.window()->focusWidget();
    // Disabling reached child windows too; visible ones are enabled here, later ones in
    // eventFilter.
    for (QWidget* child : widget.findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible())
            child->setEnabled(true);
    }
    qApp->installEventFilter(this);
}

void InputHold::release()
{
    // With two holds the first release leaves 1 and returns; the second reaches 0 and goes on only
    // if hold did the disabling.
    if (--holds > 0 || !std::exchange(disabledHere, false))
        return;
    qApp->removeEventFilter(this);
    widget.setEnabled(true);
    if (focused && widget.window()->focusWidget() == focusedWhileHeld && focused->isEnabled() && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
    focused = nullptr;
}

// A window made inside a disabled widget starts disabled: a question asked meanwhile could not be answered.
bool InputHold::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* shown = static_cast<QWidget*>(watched);
        if (shown->isWindow() && shown != &widget && isInside(shown))
            shown->setEnabled(true);
    }
    return false;
}

} // namespace sarvik::client::core
