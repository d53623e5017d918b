/*
 * Draws a table cell in layers: background fill, marker strip, left icon, icons at the right edge,
 * and last the text in the width that is left. paint() asks the index for each piece of data by
 * role and works out offsets as it goes, so a marker or an icon found early shifts what follows.
 * The virtual padding methods let a subclass move the text and the right icons without repeating
 * the painting. Fitted texts are kept from one call to the next in a mutable hash, since paint()
 * is const.
 */
#include "widgets/DecoratedTableDelegate.h"

#include <QIcon>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

namespace sarvik::client {

const int DecoratedTableDelegate::decorationWidth = 6;
const int DecoratedTableDelegate::iconPadding = 3;
const int DecoratedTableDelegate::iconSize = 24;
const int DecoratedTableDelegate::iconSpacing = 3;
const int DecoratedTableDelegate::noIconTextPadding = 8;
const int DecoratedTableDelegate::additionalTextPadding = 0;
const QColor DecoratedTableDelegate::defaultBackground("#FFFFFF");
const QColor DecoratedTableDelegate::defaultAlternateBackground("#F0F4F6");
const QColor DecoratedTableDelegate::defaultSelectionColor("#C1DEEC");
const QColor DecoratedTableDelegate::defaultAlternateSelecionColor("#B7D6E6");
const QColor DecoratedTableDelegate::defaultFontColor("#4D515D");

namespace {

// A pixmap, else an icon's pixmap at icon size; too large ones shrink to fit.
QPixmap pixmapOf(const QVariant& value)
{
    // A variant that holds an icon gives a null pixmap here, which is what leads to the second
    // attempt.
    QPixmap pixmap = value.value<QPixmap>();
    if (pixmap.isNull())
        pixmap = value.value<QIcon>().pixmap(DecoratedTableDelegate::iconSize, QIcon::Normal, QIcon::Off);
    const int side = DecoratedTableDelegate::iconSize;
    // The aspect ratio is kept, so a pixmap of 48 by 32 becomes 24 by 16.
    if (!pixmap.isNull() && pixmap.width() > side && pixmap.height() > side)
        pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation);
    return pixmap;
}

// Centred within an icon slot starting at x, and vertically in the cell.
void drawCentred(QPainter* painter, const QRect& cell, int x, const QPixmap& pixmap)
{
    const int side = DecoratedTableDelegate::iconSize;
    // A pixmap 16 wide moves (24 - 16) / 2 = 4 pixels into its slot. Vertically an odd rest rounds
    // up: 17 high in a cell of 30 gives (13 + 1) / 2 = 7. A pixmap that is too large starts at the
    // slot's edge instead of at a negative offset.
    const int dx = pixmap.width() < side ? (side - pixmap.width()) / 2 : 0;
    const int dy = cell.height() > pixmap.height() ? (cell.height() - pixmap.height() + 1) / 2 : 0;
    painter->drawPixmap(x + dx, cell.top() + dy, pixmap);
}

QVariant firstValid(const QModelIndex& index, std::initializer_list<int> roles)
{
    // The order of the roles is their priority. The result is an invalid variant when the model
    // answers none of them.
    for (const int role : roles) {
        const QVariant value = index.data(role);
        if (value.isValid())
            return value;
    }
    return {};
}

} // namespace

DecoratedTableDelegate::DecoratedTableDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Causes no repaint by itself: the view shows the change when it next draws its cells.
void DecoratedTableDelegate::setAlternatingColors(bool alternating)
{
    alternatingColors = alternating;
}

bool DecoratedTableDelegate::getAlternatingcolors() const
{
    return alternatingColors;
}

void DecoratedTableDelegate::setFallbackToStyledItemDelegate(bool fallback)
{
    fallbackToStyledItemDelegate = fallback;
}

bool DecoratedTableDelegate::getFallbackToStyledItemDelegate() const
{
    return fallbackToStyledItemDelegate;
}

// Taken off the right edge for the right icons and the text alike.
int DecoratedTableDelegate::additionalRightPadding(const QModelIndex&) const
{
    return 0;
}

// Shifts the text alone; the marker and the left icon stay where they are.
int DecoratedTableDelegate::additionalLeftTextPadding(const QModelIndex&) const
{
    return 0;
}

bool DecoratedTableDelegate::forceDecorationIcon(const QModelIndex&) const
{
    return false;
}

QBrush DecoratedTableDelegate::background(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const bool alternate = alternatingColors && (option.features & QStyleOptionViewItem::Alternate);
    QVariant value;
    // A selected cell does not fall back to Qt::BackgroundRole, so a colour the model gives a cell
    // cannot hide the selection. An alternate row that is not selected does fall back to it before
    // the default colour.
    if (selected && alternate)
        value = firstValid(index, {SelectedAlternateBackgroundRole});
    else if (selected)
        value = firstValid(index, {SelectedBackgroundRole});
    else if (alternate)
        value = firstValid(index, {AlternateBackgroundRole, Qt::BackgroundRole});
    else
        value = firstValid(index, {Qt::BackgroundRole});
    if (value.isValid())
        return value.value<QBrush>();
    if (selected)
        return alternate ? defaultAlternateSelecionColor : defaultSelectionColor;
    return alternate ? defaultAlternateBackground : defaultBackground;
}

void DecoratedTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (fallbackToStyledItemDelegate) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect cell = option.rect;
    painter->fillRect(cell, background(option, index));

    // A valid colour marks the cell even when it is transparent.
    bool hasMarker = false;
    const QVariant marker = index.column() == 0 ? index.data(MarkerColorRole) : QVariant();
    if (marker.isValid()) {
        hasMarker = true;
        QRect strip = cell;
        // A cell of 5 pixels or less is filled whole, as a strip of 6 would reach into its
        // neighbour.
        if (strip.width() > 5)
            strip.setWidth(decorationWidth);
        const QColor color = marker.value<QColor>();
        if (color.alpha() > 0)
            painter->fillRect(strip, color);
    }

    bool hasIcon = false;
    const QVariant decoration = firstValid(index, {DecorationOverrideRole, Qt::DecorationRole});
    if (decoration.isValid()) {
        const QPixmap pixmap = pixmapOf(decoration);
        if (!pixmap.isNull()) {
            drawCentred(painter, cell, cell.left() + (hasMarker ? decorationWidth : 0) + iconPadding, pixmap);
            hasIcon = true;
        }
    }
    // Set after the drawing, so a forced icon reserves its room in the text offset without
    // anything being painted there.
    hasIcon = hasIcon || forceDecorationIcon(index);

    // One past the last pixel, unlike QRect::right(). With the edge at 200 and two icons in slots
    // of 27, the first starts at 200 - 54 = 146 and the second at 173, which leaves 3 pixels free
    // after it.
    const int rightEdge = cell.left() + cell.width() - additionalRightPadding(index);
    const QVariantList rightIcons = index.data(RightIconsRole).toList();
    const int slot = iconSize + iconSpacing;
    for (int i = 0; i < rightIcons.size(); ++i) {
        // An invalid entry still takes up its slot, so the other icons keep their places from row
        // to row.
        if (!rightIcons[i].isValid())
            continue;
        const QPixmap pixmap = pixmapOf(rightIcons[i]);
        if (!pixmap.isNull())
            drawCentred(painter, cell, rightEdge - slot * (rightIcons.size() - i), pixmap);
    }

    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->setPen(foreground.isValid() ? foreground.value<QColor>() : defaultFontColor);
    const QVariant fontValue = index.data(Qt::FontRole);
    const bool ownFont = fontValue.isValid() && fontValue.canConvert<QFont>();
    if (ownFont) {
        painter->setFont(fontValue.value<QFont>());
    } else {
        // Built for the first cell without a font of its own and shared by all later ones.
        static const QFont font = [] {
            QFont made(QStringLiteral("Montserrat"));
            made.setPixelSize(11);
            return made;
        }();
        painter->setFont(font);
    }
    QRect textRect = cell;
    // With a marker and an icon the text starts 3 + 24 + 3 + 6 = 36 pixels in, with neither 8.
    textRect.setLeft(cell.left() + additionalLeftTextPadding(index)
                     + (hasIcon ? iconPadding + iconSize + iconSpacing : noIconTextPadding)
                     + (hasMarker ? decorationWidth : 0));
    // Two right icons take 3 + 2 x 27 = 57 pixels off the text.
    textRect.setRight(cell.right() - additionalRightPadding(index)
                      - (rightIcons.isEmpty() ? 0 : iconSpacing + slot * rightIcons.size()));
    // The same font measures by the device it paints on.
    const QString fontKey = (ownFont ? painter->font().key() : QString()) + QLatin1Char('@')
        + QString::number(painter->device() ? painter->device()->logicalDpiY() : 0);
    // The metrics must be read after setFont() above, or the text would be measured in the font of
    // an earlier cell.
    const QString text =
        fitted(painter->fontMetrics(), fontKey, index.data(Qt::DisplayRole).toString(), textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

QString DecoratedTableDelegate::fitted(const QFontMetrics& metrics, const QString& fontKey, const QString& text,
                                       int width) const
{
    // A long table's texts come and go as it scrolls: the store starts over
    // rather than grow without end.
    constexpr int kept = 4096;
    // The null characters keep the parts apart: without them "Row 1" at width 20 and "Row 12" at
    // width 0 would share a key.
    const QString key = text + QChar(0) + QString::number(width) + QChar(0) + fontKey;
    const auto found = _fitted.constFind(key);
    if (found != _fitted.constEnd())
        return found.value();
    // Emptied before the insert, so the hash never holds more than 4096 texts and the new one
    // survives.
    if (_fitted.size() >= kept)
        _fitted.clear();
    const QString shown =
        metrics.horizontalAdvance(text) > width ? metrics.elidedText(text, Qt::ElideRight, width) : text;
    _fitted.insert(key, shown);
    return shown;
}

} // namespace sarvik::client
