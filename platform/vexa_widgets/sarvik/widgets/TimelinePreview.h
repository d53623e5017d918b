#pragma once

#include "vexa_widgets_export.h"

#include "sarvik/common/Interval.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

namespace sarvik::widgets {

// A read-only week at a glance: one labelled row per day with its coloured
// ranges over the default colour.
class VEXA_WIDGETS_EXPORT TimelinePreview : public QWidget
{
    Q_OBJECT

public:
    using Ranges = QList<QPair<common::Interval, QColor>>;

    TimelinePreview(QWidget* parent, double minimum, double maximum);

    void setDefaultColor(const QColor& color);
    QColor getDefaultColor() const { return defaultColor; }
    void setShowDefaultBar(bool show);
    // creating: the row is new (it is added), otherwise it is replaced.
    void addRow(int row, const QString& label, const Ranges& ranges, bool creating);
    void updateRow(int row, const Ranges& ranges, bool creating);

    int getRowCount() const { return rows.size(); }
    QString getRowLabel(int row) const;
    Ranges getRowRanges(int row) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row
    {
        QString label;
        Ranges ranges;
    };

    double minimum;
    double maximum;
    QColor defaultColor = Qt::lightGray;
    bool showDefaultBar = false;
    QList<Row> rows;
};

} // namespace sarvik::widgets
