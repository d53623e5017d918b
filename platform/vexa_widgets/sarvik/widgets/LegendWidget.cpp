/*
 * Lays out colour and text pairs in a grid that fills row by row. The entry counter gives the next
 * free cell, and the getters turn an index back into a cell with the same division, so adding,
 * clearing and reading must keep to one numbering. Colours and texts are stored in the child
 * labels themselves, which the getters find by object name.
 */
#include "sarvik/widgets/LegendWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace sarvik::widgets {

// At least one column, because cell positions are found by dividing by this number.
LegendWidget::LegendWidget(int columns, QWidget* parent)
    : QWidget(parent), header(new QLabel(this)), grid(new QGridLayout), columns(std::max(1, columns))
{
    setObjectName(QStringLiteral("sarvik__widgets__LegendWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    header->setTextFormat(Qt::PlainText);
    header->hide();
    layout->addWidget(header);
    layout->addLayout(grid);
}

void LegendWidget::setHeader(const QString& text)
{
    header->setText(text);
    header->setVisible(!text.isEmpty());
}

void LegendWidget::addEntry(const QColor& color, const QString& text)
{
    auto* entry = new QWidget(this);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    auto* swatch = new QLabel(entry);
    swatch->setObjectName(QStringLiteral("legendColor"));
    swatch->setFixedSize(14, 14);
    swatch->setStyleSheet(QStringLiteral("QLabel { background-color : %1; }").arg(color.name()));
    // The style sheet gets only the colour's name, which leaves out alpha; the property keeps the
    // whole QColor for getEntryColor.
    swatch->setProperty("legendColor", color);
    auto* label = new QLabel(entry);
    label->setObjectName(QStringLiteral("legendText"));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    row->addWidget(swatch);
    row->addWidget(label, 1);
    // With 3 columns the fifth entry (entries is 4) goes to row 1, column 1.
    grid->addWidget(entry, entries / columns, entries % columns);
    ++entries;
}

void LegendWidget::clear()
{
    // takeAt hands the item over to the caller, and an item does not own its widget, so both are
    // deleted.
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The next entry starts at the first cell again.
    entries = 0;
}

QString LegendWidget::getEntryText(int index) const
{
    // An index without an entry finds no item here, which leads to an empty text.
    QLayoutItem* item = grid->itemAtPosition(index / columns, index % columns);
    const auto* label =
        item && item->widget() ? item->widget()->findChild<QLabel*>(QStringLiteral("legendText")) : nullptr;
    return label ? label->text() : QString();
}

QColor LegendWidget::getEntryColor(int index) const
{
    QLayoutItem* item = grid->itemAtPosition(index / columns, index % columns);
    const auto* swatch =
        item && item->widget() ? item->widget()->findChild<QLabel*>(QStringLiteral("legendColor")) : nullptr;
    return swatch ? swatch->property("legendColor").value<QColor>() : QColor();
}

} // namespace sarvik::widgets
