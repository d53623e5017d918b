#pragma once

#include "porvane_client_core_export.h"

#include <QItemDelegate>
#include <QSize>

// Paints a pinned door tile: the door's picture above its name, on a grey
// ground, or a light blue one while selected.
class PORVANE_CLIENT_CORE_EXPORT PinnedDoorsDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    static const QSize m_widgetSize;
    static constexpr Qt::Alignment TextAlignMode = Qt::AlignCenter;
    static constexpr Qt::TextElideMode TextDisplayMode = Qt::ElideRight;

    explicit PinnedDoorsDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The caption: word by word, a word too wide for the tile elided and the
    // rest dropped.
    static QString caption(const QString& text, const QFontMetrics& metrics);
};
