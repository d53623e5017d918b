/*
 * Builds a cell editor that holds several small widgets, one group at the left edge and one at the
 * right. createEditor() tags each widget with its side and its position in that side's list;
 * setEditorData() and setModelData() read the tags through ownerOf() to hand each widget back to
 * the item that made it. The delegate keeps no record of its editors, so one instance can serve
 * many open cells. The items are raw pointers and must outlive the use of the delegate.
 */
#include "models/WidgetStackerDelegate.h"

#include "models/DelegateWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSpacerItem>

namespace sarvik::client::core {

namespace {

constexpr int Margin = 8;
constexpr int Spacing = 4;
const char* const PositionProperty = "delegate-item-position";
const char* const IndexProperty = "delegate-item-index";

} // namespace

WidgetStackerDelegate::WidgetStackerDelegate(const Items& items, QObject* parent)
    : QStyledItemDelegate(parent), stacks(items)
{
}

WidgetStackerDelegate::~WidgetStackerDelegate() = default;

const WidgetStackerDelegate::Items& WidgetStackerDelegate::items() const
{
    return stacks;
}

WidgetStackerDelegate* WidgetStackerDelegate::setSizeHint(const QSize& size)
{
    fixedSize = size;
    return this;
}

QWidget* WidgetStackerDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    auto* wrapper = new QFrame(parent);
    wrapper->setObjectName(QStringLiteral("widgetStackerWrapper"));
    // Together with the next attribute, lets the cell painted by the view show through between the
    // controls.
    wrapper->setAttribute(Qt::WA_NoSystemBackground);
    wrapper->setAttribute(Qt::WA_TranslucentBackground);
    wrapper->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(Margin, 0, Margin, 0);
    layout->setSpacing(Spacing);
    const auto addSide = [&](Position side, Qt::Alignment alignment) {
        const QList<DelegateWidget*> list = stacks.value(side);
        for (DelegateWidget* item : list) {
            QWidget* widget = item->createWidget(wrapper, option, index);
            if (!widget)
                continue;
            widget->setProperty(PositionProperty, int(side));
            // The position is that in the item list, not in the layout: if item 0 makes no widget,
            // item 1 is still tagged 1. An item listed twice on a side gets its first position
            // both times, which still leads back to the same item.
            widget->setProperty(IndexProperty, list.indexOf(item));
            widget->setVisible(item->isWidgetVisible(index));
            layout->addWidget(widget, 0, alignment | Qt::AlignVCenter);
        }
    };
    addSide(Left, Qt::AlignLeft);
    // The expanding spacer takes up the spare width and so keeps the two groups at opposite edges.
    layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    addSide(Right, Qt::AlignRight);
    wrapper->setLayout(layout);
    return wrapper;
}

DelegateWidget* WidgetStackerDelegate::ownerOf(const QWidget* widget) const
{
    // findChildren() searches recursively and also returns parts nested inside an item's widget.
    // Those carry no tags and yield null here, so the callers skip them.
    const QVariant side = widget->property(PositionProperty);
    const QVariant position = widget->property(IndexProperty);
    if (!side.isValid() || !position.isValid())
        return nullptr;
    return stacks.value(static_cast<Position>(side.toInt())).value(position.toInt());
}

void WidgetStackerDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    for (QWidget* widget : editor->findChildren<QWidget*>()) {
        if (DelegateWidget* owner = ownerOf(widget)) {
            owner->setWidgetData(widget, index);
            widget->setVisible(owner->isWidgetVisible(index));
        }
    }
}

void WidgetStackerDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // Hidden controls are not skipped: their owners get the call too and have to decide what to
    // write.
    for (QWidget* widget : editor->findChildren<QWidget*>()) {
        if (DelegateWidget* owner = ownerOf(widget))
            owner->setModelData(widget, index);
    }
}

void WidgetStackerDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                 const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

QSize WidgetStackerDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A default-constructed QSize is invalid, so the inherited hint applies until setSizeHint()
    // has supplied a valid size.
    return fixedSize.isValid() ? fixedSize : QStyledItemDelegate::sizeHint(option, index);
}

} // namespace sarvik::client::core
