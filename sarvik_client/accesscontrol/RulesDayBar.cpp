/*
 * Paints one day as a horizontal bar with hour ticks below it. Ranges are collected in a list, and
 * each change to it only schedules a repaint; painting then maps minutes to pixels across the
 * current width.
 */
#include "accesscontrol/RulesDayBar.h"

#include <QPainter>

namespace sarvik::client {

namespace {

constexpr int MinutesPerDay = 24 * 60;
constexpr int HourTicks = 24;

} // namespace

RulesDayBar::RulesDayBar(QColor defaultColor, int height, QWidget* parent)
    : QWidget(parent), background(std::move(defaultColor))
{
    setMinimumWidth(150);
    setMinimumHeight(height);
    setMaximumHeight(height);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setEnabled(false);
}

void RulesDayBar::clearRanges()
{
    shown.clear();
    update();
}

// Both ends are included, so a range of one minute has equal ends and a full day is 0 to 1439.
void RulesDayBar::addRange(const Range& range)
{
    Q_ASSERT(range.firstMinute >= 0 && range.firstMinute <= range.lastMinute && range.lastMinute < MinutesPerDay);
    shown << range;
    update();
}

void RulesDayBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The lower third is kept for the ticks: a height of 30 leaves 20 for the bar. One column less
    // in width keeps the tick at 24:00 inside the widget.
    const QRect bar = rect().adjusted(0, 0, -1, -height() / 3);
    const auto xOf = [&bar](int minute) { return bar.left() + bar.width() * minute / MinutesPerDay; };
    painter.fillRect(bar, background);
    // The included last minute ends where the next one starts, hence the + 1. On a bar 240 wide, 0
    // to 719 reaches x = 240 * 720 / 1440 = 120. Where ranges overlap, the later one covers the
    // earlier.
    for (const Range& range : shown)
        painter.fillRect(
            QRect(QPoint(xOf(range.firstMinute), bar.top()), QPoint(xOf(range.lastMinute + 1), bar.bottom())),
            range.color);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(bar);
    // Both midnights get a tick, so there are 25, with a longer one every fourth hour.
    for (int hour = 0; hour <= HourTicks; ++hour) {
        const int x = xOf(hour * 60);
        painter.drawLine(x, bar.bottom(), x, bar.bottom() + (hour % 4 == 0 ? 6 : 3));
    }
}

} // namespace sarvik::client
