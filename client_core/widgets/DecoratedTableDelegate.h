#pragma once

#include "porvane_client_core_export.h"

#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>

namespace sarvik::client {

// Paints table cells in the client's colours: background by selection and
// row parity, a marker strip in the first column, a decoration icon, a row
// of icons at the right edge and an elided one-line text. Models steer it
// through the custom roles below.
class PORVANE_CLIENT_CORE_EXPORT DecoratedTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Role {
        MarkerColorRole = Qt::UserRole + 18,
        RightIconsRole = Qt::UserRole + 19,
        AlternateBackgroundRole = Qt::UserRole + 20,
        SelectedBackgroundRole = Qt::UserRole + 21,
        SelectedAlternateBackgroundRole = Qt::UserRole + 22,
        DecorationOverrideRole = Qt::UserRole + 28,
    };

    static const int decorationWidth;
    static const int iconPadding;
    static const int iconSize;
    static const int iconSpacing;
    static const int noIconTextPadding;
    static const int additionalTextPadding;
    static const QColor defaultBackground;
    static const QColor defaultAlternateBackground;
    static const QColor defaultSelectionColor;
    static const QColor defaultAlternateSelecionColor;
    static const QColor defaultFontColor;

    explicit DecoratedTableDelegate(QObject* parent = nullptr);

    void setAlternatingColors(bool alternating);
    bool getAlternatingcolors() const;
    void setFallbackToStyledItemDelegate(bool fallback);
    bool getFallbackToStyledItemDelegate() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // Pixels kept free at the right edge of the cell.
    virtual int additionalRightPadding(const QModelIndex& index) const;
    virtual int additionalLeftTextPadding(const QModelIndex& index) const;
    // Lay the text out as if the cell had an icon.
    virtual bool forceDecorationIcon(const QModelIndex& index) const;

private:
    QBrush background(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The text as it fits the width, elided when it does not; the same cells
    // are painted again and again, so each text is measured once.
    QString fitted(const QFontMetrics& metrics, const QString& fontKey, const QString& text, int width) const;

    bool alternatingColors = true;
    bool fallbackToStyledItemDelegate = false;
    mutable QHash<QString, QString> _fitted; // by text, width and font
};

} // namespace sarvik::client
