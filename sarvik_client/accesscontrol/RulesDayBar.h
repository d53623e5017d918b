#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace sarvik::client {

// One day of a rules overview: a read-only bar over the 24 hours, in the
// default colour where no range lies and in each range's colour elsewhere.
class RulesDayBar : public QWidget
{
    Q_OBJECT

public:
    struct Range
    {
        int firstMinute = 0;
        // The last minute included.
        int lastMinute = 0;
        QColor color;
        bool operator==(const Range& other) const
        {
            return firstMinute == other.firstMinute && lastMinute == other.lastMinute && color == other.color;
        }
    };

    RulesDayBar(QColor defaultColor, int height, QWidget* parent);

    void clearRanges();
    void addRange(const Range& range);
    const QList<Range>& ranges() const { return shown; }
    QColor defaultColor() const { return background; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background;
    QList<Range> shown;
};

} // namespace sarvik::client
