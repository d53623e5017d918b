#pragma once

#include "vexa_widgets_export.h"

#include "sarvik/common/Interval.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace sarvik::widgets {

// Ranges on a scale (hours of a day in the profile editors), drawn over a
// default bar with ticks and labels. A range is dragged by its body or moved
// at one end; every change is told through updated with the range's index in
// the order the ranges were added. Disabled, it only shows.
class VEXA_WIDGETS_EXPORT RangeSlider : public QWidget
{
    Q_OBJECT

public:
    // A width the dragged ends snap to, and how the choice is named.
    struct VEXA_WIDGETS_EXPORT SnapOption
    {
        SnapOption(double width, const QString& label);
        double width;
        QString label;
        static const SnapOption OptionNoSnap;
    };

    class VEXA_WIDGETS_EXPORT Range
    {
    public:
        Range(const common::Interval& interval, const QColor& color, const QString& text);
        common::Interval& interval() { return _interval; }
        const common::Interval& interval() const { return _interval; }
        QColor getColor() const { return _color; }
        void setColor(const QColor& color) { _color = color; }
        QString getText() const { return _text; }

    private:
        common::Interval _interval;
        QColor _color;
        QString _text;
    };

    // step: the snap width until setSnapOptions chooses another.
    RangeSlider(double minimum, double maximum, double step, QWidget* parent = nullptr);

    double getMinimum() const { return minimum; }
    double getMaximum() const { return maximum; }
    void setMinDistance(double distance);
    double getMinDistance() const { return minDistance; }
    // Added to a snapped upper end (one minute less: the end is the last minute).
    void setUpperSnapOffset(double offset);
    void setLabelCount(int count);
    void setNickCount(int count);
    void setShowDefaultBar(bool show);
    void setDefaultBarColor(const QColor& color);
    QColor getDefaultBarColor() const { return defaultBarColor; }
    // The first option is in force.
    void setSnapOptions(const QList<SnapOption>& options);
    // Without handles a range only shows (the overviews).
    void setShowRangeHandles(bool show);

    void addRange(const common::Interval& interval, const QColor& color, const QString& text);
    void clearRanges();
    int getRangeCount() const { return ranges.size(); }
    common::Interval& getIntervalAt(int index);
    Range& getRangeAt(int index);
    // Redraws after a caller changed the range.
    void notifyRangeUpdated(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where on the widget a value is drawn, and back.
    int valueToX(double value) const;
    double xToValue(int x) const;
    // The scale's labels, left to right, as drawn.
    QStringList labelTexts() const;

Q_SIGNALS:
    void updated(int index, common::Interval& interval);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Grip { None, Lower, Upper, Body };
    QRect barRect() const;
    // The value of the mark at index of count marks spread over the scale.
    double markValue(int index, int count) const;
    double snapped(double value) const;
    void drag(double value);

    double minimum;
    double maximum;
    double minDistance = 0.0;
    double upperSnapOffset = 0.0;
    double snapWidth;
    int labelCount = 2;
    int nickCount = 0;
    bool showDefaultBar = false;
    bool showHandles = true;
    QColor defaultBarColor = Qt::lightGray;
    QList<SnapOption> snapOptions;
    QList<Range> ranges;
    int dragIndex = -1;
    Grip grip = Grip::None;
    double dragOffset = 0.0;
};

} // namespace sarvik::widgets
