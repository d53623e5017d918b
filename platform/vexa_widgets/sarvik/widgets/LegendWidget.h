#pragma once

#include "vexa_widgets_export.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace sarvik::widgets {

// What the colours of a schedule mean: a swatch and a text per entry, laid
// out in a number of columns under an optional header. Texts are shown as
// plain text.
class VEXA_WIDGETS_EXPORT LegendWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LegendWidget(int columns, QWidget* parent = nullptr);

    // An empty header hides it.
    void setHeader(const QString& header);
    void addEntry(const QColor& color, const QString& text);
    void clear();
    int getEntryCount() const { return entries; }
    QString getEntryText(int index) const;
    QColor getEntryColor(int index) const;

private:
    QLabel* header;
    QGridLayout* grid;
    const int columns;
    int entries = 0;
};

} // namespace sarvik::widgets
