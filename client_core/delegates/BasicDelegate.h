#pragma once

#include "porvane_client_core_export.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QPolygonF>
#include <QSize>
#include <QStyledItemDelegate>

namespace sarvik::client {
class PopupWidget;
}

namespace sarvik::client::core {

// The delegate of every cell without an editor of its own and the base of
// the other delegates: paints background, row marker, corner indicator,
// icon and one elided line of text, explains the indicator in a pop-up and
// frames every editor's life with editingStarted and editingFinished.
// Subclasses build their editors in createSpecificEditor, never in
// createEditor, so that the two signals keep working.
class PORVANE_CLIENT_CORE_EXPORT BasicDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit BasicDelegate(QObject* parent = nullptr);
    ~BasicDelegate() override;

    void setMargin(int margin);
    void setSpacing(int spacing);
    BasicDelegate* setSizeHint(const QSize& size);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The mouse entered this item (the view's entered signal).
    virtual void onEntered(const QModelIndex& index);

Q_SIGNALS:
    void editingStarted(const QModelIndex& index);
    // The index follows row moves; it is invalid once the row is gone.
    void editingFinished(const QModelIndex& index);

protected:
    virtual int leftAddedMargin(const QModelIndex& index) const;
    virtual int rightAddedMargin(const QModelIndex& index) const;
    virtual bool drawDecorationIcon(const QModelIndex& index) const;
    virtual QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const;
    // Opens the indicator's pop-up; an earlier one of this delegate closes.
    virtual void onIndicatorHovered(QPoint position, const QStyleOptionViewItem& option, const QModelIndex& index);
    // A hook for subclasses; this class never calls it.
    virtual void onIndicatorNotHovered(QPoint position, const QStyleOptionViewItem& option, const QModelIndex& index);

    bool hasIndicator(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    int indicatorSize(const QModelIndex& index) const;
    QPolygonF indicatorPoly(const QRect& rect, int size) const;

    int margin() const { return cellMargin; }
    int spacing() const { return cellSpacing; }

private:
    // The part of the cell paint writes the text in.
    QRect textArea(const QRect& cell, const QModelIndex& index) const;
    bool showsIcon(const QModelIndex& index) const;
    void paintBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                         const QStyle* style) const;

    int cellMargin = 8;
    int cellSpacing = 4;
    QSize fixedSizeHint;
    // The cell whose indicator the mouse is over, and the open pop-up: a
    // pop-up opens on a press or when the mouse moves onto an indicator,
    // never on every move over it.
    QPersistentModelIndex hoveredIndicator;
    QPointer<PopupWidget> popup;
};

} // namespace sarvik::client::core
