/*
 * Paints rows of coloured ranges on a common scale, without any input handling. The row list is
 * the only content: addRow and updateRow change it and request a repaint, and paintEvent works out
 * all positions afresh from the widget's current size. Ranges are drawn one minute beyond their
 * upper end, so an interval ending at 9:59 meets one starting at 10:00.
 */
#include "sarvik/widgets/TimelinePreview.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sarvik::widgets {

namespace {

// Pixels kept at the left for the labels; the bars start right after them.
constexpr int LabelWidth = 40;
constexpr int Spacing = 3;
// The upper end is the last minute included: it reaches to the next one.
constexpr double Minute = 1.0 / 60.0;

} // namespace

TimelinePreview::TimelinePreview(QWidget* parent, double minimum, double maximum)
    : QWidget(parent), minimum(minimum), maximum(maximum)
{
    // The painted position is found by dividing by this span.
    Q_ASSERT(maximum > minimum);
}

void TimelinePreview::setDefaultColor(const QColor& color)
{
    defaultColor = color;
    update();
}

void TimelinePreview::setShowDefaultBar(bool show)
{
    showDefaultBar = show;
    update();
}

void TimelinePreview::addRow(int row, const QString& label, const Ranges& ranges, bool creating)
{
    Q_UNUSED(creating)
    const int at = std::clamp(row, 0, int(rows.size()));
    // Rows from this position on move down by one. A position outside the list is limited to its
    // ends: 9 with two rows appends.
    rows.insert(at, Row{label, ranges});
    // The size hint grows with the number of rows, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void TimelinePreview::updateRow(int row, const Ranges& ranges, bool creating)
{
    Q_UNUSED(creating)
    if (row < 0 || row >= rows.size())
        return;
    // The label stays, and so does the size hint, as the number of rows is unchanged.
    rows[row].ranges = ranges;
    update();
}

QString TimelinePreview::getRowLabel(int row) const
{
    return row >= 0 && row < rows.size() ? rows[row].label : QString();
}

TimelinePreview::Ranges TimelinePreview::getRowRanges(int row) const
{
    return row >= 0 && row < rows.size() ? rows[row].ranges : Ranges();
}

QSize TimelinePreview::sizeHint() const
{
    // An empty preview still asks for the height of one row.
    return {256, std::max(1, int(rows.size())) * (fontMetrics().height() + Spacing)};
}

void TimelinePreview::paintEvent(QPaintEvent*)
{
    // Also keeps the division by the number of rows below from meeting 0.
    if (rows.isEmpty())
        return;
    QPainter painter(this);
    // At a height of 100 with 7 rows, 97 / 7 gives 13, less the gap 10: the rows start at 3, 16
    // and so on, and the last ends at 91.
    const int rowHeight = std::max(4, (height() - Spacing) / int(rows.size()) - Spacing);
    const int barLeft = LabelWidth;
    const int barWidth = std::max(1, width() - barLeft - Spacing);
    // Limits values to the scale first, so the minute added to an upper end at the maximum does
    // not run past the bar.
    const auto xOf = [&](double value) {
        return barLeft
            + int(std::lround((std::clamp(value, minimum, maximum) - minimum) / (maximum - minimum) * barWidth));
    };
    for (int i = 0; i < rows.size(); ++i) {
        const int top = Spacing + i * (rowHeight + Spacing);
        painter.setPen(palette().windowText().color());
        painter.drawText(QRect(0, top, LabelWidth - Spacing, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                         rows[i].label);
        const QRect bar(barLeft, top, barWidth, rowHeight);
        if (showDefaultBar)
            painter.fillRect(bar, defaultColor);
        for (const auto& range : rows[i].ranges) {
            const int left = xOf(range.first.getLower());
            const int right = xOf(range.first.getUpper() + Minute);
            // At least one pixel wide, so a very short range still shows; ranges later in the list
            // cover earlier ones.
            painter.fillRect(QRect(left, top, std::max(1, right - left), rowHeight), range.second);
        }
    }
}

} // namespace sarvik::widgets
