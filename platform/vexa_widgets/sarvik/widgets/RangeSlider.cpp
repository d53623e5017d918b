/*
 * Draws intervals on a linear scale and lets the mouse move them. A press picks a range and a
 * grip, each move turns the pointer's position into a value for drag, and a release ends the drag.
 * drag snaps and limits the value, writes it into the stored interval and then emits updated.
 * Painting and hit testing both extend the upper end by minDistance, so what is grabbed is what is
 * seen.
 */
#include "sarvik/widgets/RangeSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sarvik::widgets {

namespace {

constexpr int Margin = 6;
constexpr int LabelHeight = 14;
// Pixels around an end within which a press takes hold of it, outside the range as well as inside.
constexpr int GripWidth = 5;

// Rounds to whole minutes before splitting, so that the carry reaches the hour: 7.5 gives "07:30"
// and 7.999 gives "08:00".
QString hourLabel(double hours)
{
    const int minutes = int(std::lround(hours * 60.0));
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// A width of 0 makes snapped() return its input unchanged.
const RangeSlider::SnapOption RangeSlider::SnapOption::OptionNoSnap(0.0, QString());

RangeSlider::SnapOption::SnapOption(double width, const QString& label) : width(width), label(label) {}

RangeSlider::Range::Range(const common::Interval& interval, const QColor& color, const QString& text)
    : _interval(interval), _color(color), _text(text)
{
}

RangeSlider::RangeSlider(double minimum, double maximum, double step, QWidget* parent)
    : QWidget(parent), minimum(minimum), maximum(maximum), snapWidth(step)
{
    // valueToX divides by this span.
    Q_ASSERT(maximum > minimum);
    setMouseTracking(true);
}

void RangeSlider::setMinDistance(double distance)
{
    // Not only a setting for callers: painting and hit testing add it to a range's upper end, and
    // markValue adds it to the span.
    minDistance = distance;
}

void RangeSlider::setUpperSnapOffset(double offset)
{
    upperSnapOffset = offset;
}

void RangeSlider::setLabelCount(int count)
{
    labelCount = std::max(0, count);
    update();
}

void RangeSlider::setNickCount(int count)
{
    nickCount = std::max(0, count);
    update();
}

void RangeSlider::setShowDefaultBar(bool show)
{
    showDefaultBar = show;
    update();
}

void RangeSlider::setDefaultBarColor(const QColor& color)
{
    defaultBarColor = color;
    update();
}

void RangeSlider::setSnapOptions(const QList<SnapOption>& options)
{
    // An empty list leaves the snap width in force as it was.
    snapOptions = options;
    if (!options.isEmpty())
        snapWidth = options.first().width;
}

void RangeSlider::setShowRangeHandles(bool show)
{
    showHandles = show;
    update();
}

void RangeSlider::addRange(const common::Interval& interval, const QColor& color, const QString& text)
{
    ranges << Range(interval, color, text);
    update();
}

void RangeSlider::clearRanges()
{
    ranges.clear();
    // A drag in progress ends here, since its index would point into the emptied list.
    dragIndex = -1;
    grip = Grip::None;
    update();
}

common::Interval& RangeSlider::getIntervalAt(int index)
{
    // The reference points into the list, so it must not be kept across addRange or clearRanges.
    // Writing through it neither redraws nor emits updated.
    return getRangeAt(index).interval();
}

RangeSlider::Range& RangeSlider::getRangeAt(int index)
{
    if (index < 0 || index >= ranges.size())
        throw std::out_of_range("No such range on the slider");
    return ranges[index];
}

void RangeSlider::notifyRangeUpdated(int index)
{
    Q_UNUSED(index)
    update();
}

QSize RangeSlider::sizeHint() const
{
    return {400, 42};
}

QSize RangeSlider::minimumSizeHint() const
{
    return {150, 30};
}

QRect RangeSlider::barRect() const
{
    // At the hinted size of 400 by 42 the bar is 388 wide and 22 high, from y 3 to 24, with the
    // labels below it. The lower bounds keep the width from reaching 0, by which xToValue divides.
    return QRect(Margin, Margin / 2, std::max(1, width() - 2 * Margin), std::max(4, height() - LabelHeight - Margin));
}

int RangeSlider::valueToX(double value) const
{
    const QRect bar = barRect();
    // On a scale from 0 to 24 with a bar 388 wide, 12 lands at 6 + 194 = 200. Values outside the
    // scale are not limited here; callers do that where it matters.
    return bar.left() + int(std::lround((value - minimum) / (maximum - minimum) * bar.width()));
}

double RangeSlider::xToValue(int x) const
{
    const QRect bar = barRect();
    // Positions in the margins or beyond the widget give the nearest end of the scale, so a drag
    // may leave the widget.
    return std::clamp(minimum + double(x - bar.left()) / bar.width() * (maximum - minimum), minimum, maximum);
}

double RangeSlider::snapped(double value) const
{
    if (snapWidth <= 0.0)
        return value;
    // The grid counts from 0, not from the minimum: with a width of 0.25, 7.4 becomes 30 steps,
    // which is 7.5.
    return std::round(value / snapWidth) * snapWidth;
}

void RangeSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect bar = barRect();
    painter.fillRect(bar, showDefaultBar ? defaultBarColor : palette().window().color());
    // Later ranges are painted over earlier ones; mousePressEvent searches in the opposite order
    // to match.
    for (const Range& range : qAsConst(ranges)) {
        const int left = valueToX(range.interval().getLower());
        // The upper end is the last minute: it reaches to the next one.
        const int right = valueToX(std::min(maximum, range.interval().getUpper() + minDistance));
        // Even an empty range stays visible, one pixel wide.
        const QRect area(left, bar.top(), std::max(1, right - left), bar.height());
        painter.fillRect(area, isEnabled() ? range.getColor() : range.getColor().darker(110));
        painter.setPen(range.getColor().darker(150));
        // A one-pixel outline reaches one pixel past the rectangle on the right and at the bottom,
        // hence the smaller one.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        if (showHandles && isEnabled()) {
            painter.fillRect(QRect(area.left(), area.top(), 2, area.height()), Qt::darkGray);
            painter.fillRect(QRect(area.right() - 1, area.top(), 2, area.height()), Qt::darkGray);
        }
        if (!range.getText().isEmpty())
            painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, range.getText());
    }
    painter.setPen(palette().windowText().color());
    for (int i = 0; i < nickCount; ++i) {
        const int x = valueToX(markValue(i, nickCount));
        painter.drawLine(x, bar.bottom() - 3, x, bar.bottom());
    }
    for (int i = 0; i < labelCount; ++i) {
        const int x = valueToX(markValue(i, labelCount));
        // The outer labels stay inside the widget.
        const QRect text(std::clamp(x - 20, 0, std::max(0, width() - 40)), bar.bottom() + 1, 40, LabelHeight);
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop, hourLabel(markValue(i, labelCount)));
    }
}

// The upper end is the last minute, which reaches to the next one: the marks
// part the whole span evenly (a day in four-hour steps), and the last one
// stands at the end itself.
double RangeSlider::markValue(int index, int count) const
{
    const double span = maximum + minDistance - minimum;
    // From 0 to 23:59 with a minute as minDistance, 7 marks stand 4 hours apart and the last, at
    // 24, is limited to 23:59. A single mark stands at the minimum.
    return std::min(maximum, minimum + span * index / std::max(1, count - 1));
}

QStringList RangeSlider::labelTexts() const
{
    QStringList texts;
    for (int i = 0; i < labelCount; ++i)
        texts << hourLabel(markValue(i, labelCount));
    return texts;
}

void RangeSlider::mousePressEvent(QMouseEvent* event)
{
    // Any press, whichever button, first ends the drag in progress.
    dragIndex = -1;
    grip = Grip::None;
    if (!showHandles || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int x = event->pos().x();
    // From the last range to the first, so that the one painted on top is taken where ranges
    // overlap.
    for (int i = ranges.size() - 1; i >= 0; --i) {
        const common::Interval& interval = ranges[i].interval();
        const int left = valueToX(interval.getLower());
        const int right = valueToX(std::min(maximum, interval.getUpper() + minDistance));
        if (x < left - GripWidth || x > right + GripWidth)
            continue;
        dragIndex = i;
        // The lower end is tested first and wins on a narrow range: with ends at 100 and 104, a
        // press at 103 takes the lower one.
        if (std::abs(x - left) <= GripWidth)
            grip = Grip::Lower;
        else if (std::abs(x - right) <= GripWidth)
            grip = Grip::Upper;
        else
            grip = Grip::Body;
        // Keeps the grabbed point under the pointer when the body is moved: a press at 9.0 on a
        // range starting at 8.0 stores 1.0, and moving to 11.0 puts the start at 10.0.
        dragOffset = xToValue(x) - interval.getLower();
        return;
    }
}

void RangeSlider::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking also delivers moves with no button held; these are passed on.
    if (dragIndex < 0 || grip == Grip::None)
        return QWidget::mouseMoveEvent(event);
    drag(xToValue(event->pos().x()));
}

void RangeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    dragIndex = -1;
    grip = Grip::None;
    QWidget::mouseReleaseEvent(event);
}

void RangeSlider::drag(double value)
{
    common::Interval& interval = ranges[dragIndex].interval();
    // Taken before either end changes, since moving the body must keep it.
    const double length = interval.getLength();
    switch (grip) {
    case Grip::Lower:
        // Limited after snapping, so the end may stop off the grid at the minimum or at the upper
        // end, which it cannot pass.
        interval.setLower(std::clamp(snapped(value), minimum, interval.getUpper()));
        break;
    case Grip::Upper: {
        // With a width of 0.25 and an offset of minus one minute, 17.1 snaps to 17.0 and is stored
        // as 16:59. Without snapping no offset is added.
        const double upper = snapWidth > 0.0 ? snapped(value) + upperSnapOffset : value;
        interval.setUpper(std::clamp(upper, interval.getLower(), maximum));
        break;
    }
    case Grip::Body: {
        // The start stops where the end would leave the scale. std::clamp needs ordered bounds, so
        // the range must be no longer than the scale.
        const double lower = std::clamp(snapped(value - dragOffset), minimum, maximum - length);
        interval.setLower(lower);
        interval.setUpper(lower + length);
        break;
    }
    case Grip::None:
        return;
    }
    update();
    // The signal carries a reference to the stored interval, so a directly connected slot can
    // correct it, and the repaint scheduled above shows the result. It is emitted on every move of
    // a drag, even when snapping gives the same value again.
    emit updated(dragIndex, interval);
}

} // namespace sarvik::widgets
