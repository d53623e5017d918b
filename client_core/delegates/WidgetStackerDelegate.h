#pragma once

#include "porvane_client_core_export.h"

#include "delegates/BasicDelegate.h"

#include <QList>
#include <QMap>

namespace sarvik::client::core {

class DelegateWidget;

// Lines small controls up at the left and right edges of a cell, as the
// cell's editor: views open persistent editors on the column so that the
// controls stay on screen, while the painted text takes the room between
// them. The delegate widgets are not owned.
class PORVANE_CLIENT_CORE_EXPORT WidgetStackerDelegate : public BasicDelegate
{
    Q_OBJECT

public:
    enum Position : int { Left = 0, Right = 1 };
    // Each side from the outer edge inwards at the left, from the spacer
    // outwards at the right.
    using Items = QMap<Position, QList<DelegateWidget*>>;

    explicit WidgetStackerDelegate(QObject* parent = nullptr);
    explicit WidgetStackerDelegate(const Items& items, QObject* parent = nullptr);
    ~WidgetStackerDelegate() override;

    const Items& items() const;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;

protected:
    int leftAddedMargin(const QModelIndex& index) const override;
    int rightAddedMargin(const QModelIndex& index) const override;
    bool drawDecorationIcon(const QModelIndex& index) const override;

private:
    // The delegate widget that made this widget, or null.
    DelegateWidget* ownerOf(const QWidget* widget) const;
    int addedMargin(Position side, const QModelIndex& index) const;

    Items stacks;
};

} // namespace sarvik::client::core
