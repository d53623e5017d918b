#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QMap>
#include <QSize>
#include <QStyledItemDelegate>

namespace sarvik::client::core {

class DelegateWidget;

// Lines small controls up at the left and right edges of a cell, as the
// cell's editor: views open persistent editors on the column so that the
// controls stay on screen. The delegate widgets are not owned.
class PORVANE_CLIENT_CORE_EXPORT WidgetStackerDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Position { Left = 0, Right = 1 };
    using Items = QMap<Position, QList<DelegateWidget*>>;

    explicit WidgetStackerDelegate(const Items& items, QObject* parent = nullptr);
    ~WidgetStackerDelegate() override;

    const Items& items() const;
    WidgetStackerDelegate* setSizeHint(const QSize& size);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The delegate widget that made this widget, or null.
    DelegateWidget* ownerOf(const QWidget* widget) const;

    Items stacks;
    QSize fixedSize;
};

} // namespace sarvik::client::core
