/*
 * Supplies the defaults a concrete column builds on: header texts for horizontal headers,
 * non-numeric ordering and sortable rows.
 */
#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

EntityModelColumn::EntityModelColumn(const QString& header, QObject* parent) : QObject(parent), header(header) {}

QVariant EntityModelColumn::headerData(Qt::Orientation orientation, int role)
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return header;
    if (role == Qt::ToolTipRole)
        return headerTooltip;
    return QVariant();
}

bool EntityModelColumn::isNumeric() const
{
    // Items choose their collator by this, so "10" sorts before "9" unless a subclass returns
    // true.
    return false;
}

bool EntityModelColumn::isSortable() const
{
    return true;
}

void EntityModelColumn::setHeader(const QString& text)
{
    // Emits no signal, so views are not told of the new text here.
    header = text;
}

void EntityModelColumn::setHeaderTooltip(const QString& tooltip)
{
    headerTooltip = tooltip;
}

int EntityModelColumn::position() const
{
    return columnPosition;
}

void EntityModelColumn::setPosition(int position)
{
    columnPosition = position;
}

} // namespace sarvik::client::core
