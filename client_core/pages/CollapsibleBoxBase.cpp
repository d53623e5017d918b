/*
 * Folds and unfolds a frame supplied by getWidgetsWrapper(), either by animating its maximum
 * height or by showing and hiding it at once. Both directions update the flag, call their hook,
 * change the frame and then store the flag in the settings under the context. Setting a context
 * reads that flag back and replays it through the same two methods, so the wrapper frame must
 * exist by then.
 */
#include "pages/CollapsibleBoxBase.h"

#include <QEasingCurve>
#include <QFrame>
#include <QPropertyAnimation>

namespace sarvik::client {

namespace {
constexpr int AnimationMs = 100;
}

const QString CollapsibleBoxBase::collapseStateSettingsPrefix = QStringLiteral("COLLAPSIBLE_STATE_%1");

CollapsibleBoxBase::CollapsibleBoxBase(int expandedHeight, bool animated)
    : expandedHeight(expandedHeight), animated(animated)
{
}

CollapsibleBoxBase::~CollapsibleBoxBase() = default;

void CollapsibleBoxBase::setIsCollapsible(bool value)
{
    collapsible = value;
}

void CollapsibleBoxBase::collapse()
{
    if (!collapsible)
        return;
    collapsed = true;
    onCollapsing();
    QFrame* frame = getWidgetsWrapper();
    Q_ASSERT(frame);
    // Measured once, before the animation shrinks the frame. If a 240 pixel frame is folded again
    // while unfolding at 90, the animation starts from 90 but the next expand still aims for 240.
    if (expandedHeight == 0)
        expandedHeight = frame->height();
    if (animated)
        animateHeight(frame, frame->height(), foldedHeight, true);
    else
        frame->hide();
    saveState();
}

void CollapsibleBoxBase::expand()
{
    if (!collapsible)
        return;
    collapsed = false;
    onExpanding();
    QFrame* frame = getWidgetsWrapper();
    Q_ASSERT(frame);
    frame->show();
    // A frame that was never folded has no measured height to return to;
    // animating to 0 would fold it instead.
    if (animated && expandedHeight > 0)
        animateHeight(frame, foldedHeight, expandedHeight, false);
    else if (running)
        running->stop();
    saveState();
}

void CollapsibleBoxBase::toggle()
{
    if (collapsed)
        expand();
    else
        collapse();
}

void CollapsibleBoxBase::animateHeight(QFrame* frame, int from, int to, bool hideAtEnd)
{
    // Stopping early does not emit finished, so an interrupted fold cannot hide a frame that is
    // being expanded again.
    if (running)
        running->stop();
    // Parented to the frame, so it goes with the frame.
    auto* animation = new QPropertyAnimation(frame, "maximumHeight", frame);
    animation->setDuration(AnimationMs);
    animation->setEasingCurve(QEasingCurve(QEasingCurve::BezierSpline));
    animation->setStartValue(from);
    animation->setEndValue(to);
    if (hideAtEnd)
        QObject::connect(animation, &QPropertyAnimation::finished, frame, &QWidget::hide);
    running = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CollapsibleBoxBase::saveState()
{
    if (context.isEmpty())
        return;
    settings.setValue(collapseStateSettingsPrefix.arg(context), collapsed);
}

void CollapsibleBoxBase::restoreSavedState()
{
    if (context.isEmpty())
        return;
    // With nothing stored the box expands. Either branch writes the state back, and neither acts
    // while the box is not collapsible.
    if (settings.value(collapseStateSettingsPrefix.arg(context), false).toBool())
        collapse();
    else
        expand();
}

void CollapsibleBoxBase::onExpanding() {}

void CollapsibleBoxBase::onCollapsing() {}

bool CollapsibleBoxBase::getCollapsed() const
{
    return collapsed;
}

void CollapsibleBoxBase::setCollapsed(bool value)
{
    // Sets the flag alone: the frame and the settings stay as they are, and the next toggle()
    // starts from this value.
    collapsed = value;
}

bool CollapsibleBoxBase::getIsCollapsible() const
{
    return collapsible;
}

void CollapsibleBoxBase::setContext(const QString& value)
{
    context = value;
    restoreSavedState();
}

} // namespace sarvik::client
