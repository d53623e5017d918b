/*
 * Paints a ring of rounded lines and turns it with a timer: each tick advances currentCounter, the
 * index of the brightest line, and paintEvent derives the other colours from their distance behind
 * it. Setters that affect geometry or speed recompute the fixed size or the timer interval at
 * once, while the colour, roundness and trail setters only store a value that the next repaint
 * picks up. The widget stays hidden until start shows it, and stop hides it again and halts the
 * timer.
 */
#include "widgets/QtWaitingSpinner.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

QtWaitingSpinner::QtWaitingSpinner(QWidget* parent) : QWidget(parent), parentWidget(parent)
{
    initialise();
}

QtWaitingSpinner::QtWaitingSpinner(Qt::WindowModality modality, QWidget* parent, bool centerOnParent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), parentWidget(parent), centerOnParent(centerOnParent)
{
    setWindowModality(modality);
    setAttribute(Qt::WA_TranslucentBackground);
    initialise();
}

void QtWaitingSpinner::initialise()
{
    // Must come before updateTimer, which dereferences the timer. Being a child of the widget, it
    // is deleted with it.
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &QtWaitingSpinner::rotate);
    updateSize();
    updateTimer();
    hide();
}

bool QtWaitingSpinner::isSpinning() const
{
    return spinning;
}

void QtWaitingSpinner::start()
{
    // The position is worked out at each start, so a parent that moves while the spinner runs is
    // not followed.
    updatePosition();
    spinning = true;
    show();
    if (!timer->isActive()) {
        timer->start();
        currentCounter = 0;
    }
}

void QtWaitingSpinner::stop()
{
    spinning = false;
    hide();
    if (timer->isActive()) {
        timer->stop();
        currentCounter = 0;
    }
}

void QtWaitingSpinner::setColor(QColor value)
{
    color = value;
}

void QtWaitingSpinner::setRoundness(double value)
{
    roundness = std::clamp(value, 0.0, 100.0);
}

void QtWaitingSpinner::setMinimumTrailOpacity(double value)
{
    minimumTrailOpacity = value;
}

void QtWaitingSpinner::setTrailFadePercentage(double value)
{
    trailFadePercentage = value;
}

void QtWaitingSpinner::setRevolutionsPerSecond(int value)
{
    revolutionsPerSecond = value;
    updateTimer();
}

void QtWaitingSpinner::setNumberOfLines(int value)
{
    numberOfLines = value;
    // The old index may lie beyond a smaller new count.
    currentCounter = 0;
    updateTimer();
}

void QtWaitingSpinner::setLineLength(int value)
{
    lineLength = value;
    updateSize();
}

void QtWaitingSpinner::setLineWidth(int value)
{
    lineWidth = value;
    updateSize();
}

void QtWaitingSpinner::setInnerRadius(int value)
{
    innerRadius = value;
    updateSize();
}

void QtWaitingSpinner::rotate()
{
    if (++currentCounter >= numberOfLines)
        currentCounter = 0;
    update();
}

void QtWaitingSpinner::updateSize()
{
    // The lines end at innerRadius + lineLength from the centre; the defaults give 2 * (10 + 15) =
    // 50 pixels a side.
    const int side = 2 * (innerRadius + lineLength);
    setFixedSize(side, side);
}

void QtWaitingSpinner::updateTimer()
{
    timer->setInterval(calculateTimerInterval(numberOfLines, revolutionsPerSecond));
}

void QtWaitingSpinner::updatePosition()
{
    if (!parentWidget || !centerOnParent)
        return;
    const QRect parentRect = parentWidget->rect();
    const QPoint frameTopLeft = parentWidget->frameGeometry().topLeft();
    // For a 400x300 parent framed at (100, 50) and a 50 pixel spinner, x is 199 + 100 - 24 = 275
    // and y is 149 + 50 - 24 = 175.
    move(parentRect.center().x() + frameTopLeft.x() - rect().center().x(),
         parentRect.center().y() + frameTopLeft.y() - rect().center().y());
}

int QtWaitingSpinner::calculateTimerInterval(int lineCount, int revolutionsPerSecond)
{
    // The milliseconds for one step, so that lineCount steps make one turn: 12 lines at 1 turn a
    // second give 83, rounded down. Neither argument may be zero.
    return 1000 / (lineCount * revolutionsPerSecond);
}

int QtWaitingSpinner::lineCountDistanceFromPrimary(int current, int primary, int lineCount)
{
    const int distance = primary - current;
    return distance < 0 ? distance + lineCount : distance;
}

QColor QtWaitingSpinner::currentLineColor(int distance, int lineCount, double trailFadePercentage,
                                          double minimumTrailOpacity, QColor color)
{
    if (distance == 0)
        return color;
    const double minAlpha = minimumTrailOpacity / 100.0;
    // The last distance that still fades; with 12 lines and 70 percent it is ceil(7.7) = 8.
    const int threshold = static_cast<int>(std::ceil((lineCount - 1) * trailFadePercentage / 100.0));
    if (distance > threshold) {
        color.setAlphaF(minAlpha);
        return color;
    }
    // Dividing by threshold + 1 makes the fade reach the minimum just past the threshold: from 1.0
    // to 0.15 with threshold 8, distance 8 gives about 0.24 and distance 9 is the flat 0.15.
    const double alpha = color.alphaF() - (color.alphaF() - minAlpha) / (threshold + 1) * distance;
    color.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return color;
}

void QtWaitingSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::transparent);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    if (currentCounter >= numberOfLines)
        currentCounter = 0;
    for (int i = 0; i < numberOfLines; ++i) {
        painter.save();
        // The order matters: move to the centre, turn, then step out along the turned axis. The
        // save and restore around it keep one line's turn from adding to the next.
        painter.translate(innerRadius + lineLength, innerRadius + lineLength);
        painter.rotate(360.0 * i / numberOfLines);
        painter.translate(innerRadius, 0);
        const int distance = lineCountDistanceFromPrimary(i, currentCounter, numberOfLines);
        painter.setBrush(currentLineColor(distance, numberOfLines, trailFadePercentage, minimumTrailOpacity, color));
        // Half the width is taken off so that the line straddles its axis. RelativeSize makes the
        // roundness a percentage, hence its clamp to 0 to 100.
        painter.drawRoundedRect(QRect(0, -(lineWidth / 2), lineLength, lineWidth), roundness, roundness,
                                Qt::RelativeSize);
        painter.restore();
    }
}
