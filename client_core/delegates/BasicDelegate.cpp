#include "delegates/BasicDelegate.h"

#include "models/CustomRoles.h"
#include "widgets/PopupWidget.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace sarvik::client::core {

namespace {

constexpr int MarkerWidth = 6;
constexpr int IconSize = 24;
constexpr int DefaultIndicatorSize = 8;
constexpr int DefaultPopupSize = 300;

int intOr(const QModelIndex& index, int role, int fallback)
{
    const QVariant value = index.data(role);
    return value.isValid() ? value.toInt() : fallback;
}

} // namespace

BasicDelegate::BasicDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

BasicDelegate::~BasicDelegate() = default;

void BasicDelegate::setMargin(int margin)
{
    cellMargin = margin;
}

void BasicDelegate::setSpacing(int spacing)
{
    cellSpacing = spacing;
}

BasicDelegate* BasicDelegate::setSizeHint(const QSize& size)
{
    fixedSizeHint = size;
    return this;
}

void BasicDelegate::paintBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                    const QStyle* style) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool isBrush = background.canConvert<QBrush>();
    if (background.isValid() && !isBrush && !selected)
        // A colour given by name still fills the cell.
        painter->fillRect(option.rect, background.value<QColor>());
    else if (!background.isValid() || selected)
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    else
        painter->fillRect(option.rect, background.value<QBrush>());
}

void BasicDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    paintBackground(painter, option, index, style);

    const QRect cell = option.rect;
    const QVariant marker = index.column() == 0 ? index.data(RowMarkerColorRole) : QVariant();
    if (marker.isValid()) {
        const QColor color = marker.value<QColor>();
        if (color.alpha() > 0)
            painter->fillRect(
                cell.width() >= MarkerWidth ? QRect(cell.topLeft(), QSize(MarkerWidth, cell.height())) : cell, color);
    }

    const QVariant indicatorColor = index.data(IndicatorColorRole);
    if (indicatorColor.isValid()) {
        QPainterPath path(cell.topRight());
        path.addPolygon(indicatorPoly(cell, indicatorSize(index)));
        painter->fillPath(path, QBrush(indicatorColor.value<QColor>()));
    }

    const QRect textRect = textArea(cell, index);
    if (showsIcon(index)) {
        const QPixmap pixmap =
            index.data(Qt::DecorationRole).value<QIcon>().pixmap(IconSize, IconSize, QIcon::Normal, QIcon::Off);
        style->drawItemPixmap(painter, cell.adjusted(cellSpacing, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, pixmap);
    }

    QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics = painter->fontMetrics();
    if (metrics.horizontalAdvance(text) > textRect.width())
        text = metrics.elidedText(text, Qt::ElideRight, textRect.width());

    painter->save();
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid())
        painter->setPen(foreground.value<QColor>());
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid())
        painter->setFont(font.value<QFont>());
    style->drawItemText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, style->standardPalette(), true, text,
                        QPalette::NoRole);
    painter->restore();
}

// As wide as paint needs to write the text unelided, which a column sized
// to its contents relies on.
QSize BasicDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (fixedSizeHint.isValid())
        return fixedSizeHint;
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QRect probe(0, 0, 10000, size.height());
    const int inset = probe.width() - textArea(probe, index).width();
    const int text = option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    size.setWidth(std::max(size.width(), text + inset));
    return size;
}

QRect BasicDelegate::textArea(const QRect& cell, const QModelIndex& index) const
{
    QRect area = cell.adjusted(cellMargin + leftAddedMargin(index), 0, -cellMargin - rightAddedMargin(index), 0);
    if (index.column() == 0 && index.data(RowMarkerColorRole).isValid())
        area.setLeft(area.left() + MarkerWidth);
    if (showsIcon(index))
        area.setLeft(area.left() + cellSpacing + IconSize);
    return area;
}

bool BasicDelegate::showsIcon(const QModelIndex& index) const
{
    const QVariant decoration = index.data(Qt::DecorationRole);
    return drawDecorationIcon(index) && !decoration.isNull() && decoration.isValid() && decoration.canConvert<QIcon>();
}

QWidget* BasicDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    QWidget* editor = createSpecificEditor(parent, option, index);
    emit const_cast<BasicDelegate*>(this)->editingStarted(index);
    if (editor) {
        const QPersistentModelIndex edited(index);
        connect(editor, &QObject::destroyed, this,
                [this, edited] { emit const_cast<BasicDelegate*>(this)->editingFinished(edited); });
    }
    return editor;
}

bool BasicDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    const auto type = event->type();
    const bool press = type == QEvent::MouseButtonPress;
    if (!press && type != QEvent::MouseMove)
        return false;
    const QPoint position = static_cast<QMouseEvent*>(event)->pos();
    const bool overIndicator = index.data(IndicatorColorRole).isValid()
        && indicatorPoly(option.rect, indicatorSize(index)).containsPoint(position, Qt::WindingFill);
    if (!overIndicator) {
        hoveredIndicator = QPersistentModelIndex();
        return false;
    }
    const bool entering = hoveredIndicator != index;
    hoveredIndicator = index;
    if (press || entering)
        onIndicatorHovered(position, option, index);
    return false;
}

void BasicDelegate::onEntered(const QModelIndex&) {}

int BasicDelegate::leftAddedMargin(const QModelIndex&) const
{
    return 0;
}

int BasicDelegate::rightAddedMargin(const QModelIndex&) const
{
    return 0;
}

bool BasicDelegate::drawDecorationIcon(const QModelIndex&) const
{
    return true;
}

QWidget* BasicDelegate::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void BasicDelegate::onIndicatorHovered(QPoint, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (popup)
        popup->close();
    const QRect anchor = option.rect.translated(QCursor::pos() - option.rect.topLeft());
    QVariant text = index.data(IndicatorPopupTextRole);
    if (!text.isValid())
        text = index.data(Qt::DisplayRole);
    const QString content = text.toString();
    popup = PopupWidget::showPopup(
        [content](QWidget* widget) {
            auto* layout = new QVBoxLayout(widget);
            auto* label = new QLabel(content, widget);
            label->setWordWrap(true);
            layout->addWidget(label);
            layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::MinimumExpanding));
        },
        anchor, intOr(index, IndicatorPopupWidthRole, DefaultPopupSize),
        intOr(index, IndicatorPopupHeightRole, DefaultPopupSize), false, false);
}

void BasicDelegate::onIndicatorNotHovered(QPoint, const QStyleOptionViewItem&, const QModelIndex&) {}

bool BasicDelegate::hasIndicator(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    return index.data(IndicatorColorRole).isValid();
}

int BasicDelegate::indicatorSize(const QModelIndex& index) const
{
    return intOr(index, IndicatorSizeRole, DefaultIndicatorSize);
}

QPolygonF BasicDelegate::indicatorPoly(const QRect& rect, int size) const
{
    const QPointF corner = rect.topRight();
    return QPolygonF({corner, corner - QPointF(size, 0), corner + QPointF(0, size), corner});
}

} // namespace sarvik::client::core
