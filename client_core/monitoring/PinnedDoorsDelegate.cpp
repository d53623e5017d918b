#include "monitoring/PinnedDoorsDelegate.h"

#include "monitoring/PinnedDoorsModel.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QWidget>

const QSize PinnedDoorsDelegate::m_widgetSize(82, 97);

namespace {

int captionWidth()
{
    return PinnedDoorsDelegate::m_widgetSize.width() - 10;
}

QImage pictureOf(const QModelIndex& index)
{
    const QVariant value = index.data(sarvik::client::PinnedDoorsModel::ImageRole);
    if (value.canConvert<QImage>())
        return value.value<QImage>();
    return QImage();
}

} // namespace

PinnedDoorsDelegate::PinnedDoorsDelegate(QObject* parent) : QItemDelegate(parent) {}

QString PinnedDoorsDelegate::caption(const QString& text, const QFontMetrics& metrics)
{
    QString result;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        if (!result.isEmpty())
            result += QLatin1Char(' ');
        if (metrics.horizontalAdvance(word) > captionWidth()) {
            result += metrics.elidedText(word, Qt::ElideRight, captionWidth());
            break;
        }
        result += word;
    }
    return result;
}

void PinnedDoorsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect inner = option.rect.adjusted(1, 1, -1, -1);
    const QImage picture = pictureOf(index);
    const int offset = (inner.width() - picture.width()) / 2;
    const QRect pictureRect(inner.left() + offset + 4, inner.top() + 4, picture.width(), picture.height());
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!QVariant(text).toBool())
        return;
    const QRect textRect(pictureRect.left() - offset - 2, pictureRect.top() + picture.height(), captionWidth(),
                         inner.height() - picture.height());
    const QString elided =
        option.fontMetrics.elidedText(caption(text, option.fontMetrics), TextDisplayMode, int(textRect.width() * 1.7));
    painter->save();
    painter->fillRect(option.rect,
                      (option.state & QStyle::State_Selected) ? QColor(QStringLiteral("#C1DEEC"))
                                                              : QColor(242, 242, 242));
    painter->drawImage(pictureRect, picture);
    painter->setFont(QFont(painter->font()));
    painter->drawText(textRect, int(TextAlignMode) | Qt::TextWordWrap, elided);
    painter->restore();
}

QSize PinnedDoorsDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return m_widgetSize;
}

void PinnedDoorsDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
