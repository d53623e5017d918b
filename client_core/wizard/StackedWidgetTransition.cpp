/*
 * Turns the stacked widget to its page first, then runs the action and returns the text, so the
 * action already finds the new page current.
 */
#include "wizard/StackedWidgetTransition.h"

#include <QStackedWidget>

namespace sarvik::client {

StackedWidgetTransition::StackedWidgetTransition(QString text, QStackedWidget* stackedWidget, int index,
                                                 std::function<void()> action)
    : WizardStageTransition(std::move(text), std::move(action)), stackedWidget(stackedWidget), index(index)
{
}

QString StackedWidgetTransition::applyTransition()
{
    Q_ASSERT(stackedWidget);
    stackedWidget->setCurrentIndex(index);
    action();
    return text;
}

} // namespace sarvik::client
