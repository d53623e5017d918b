/*
 * Builds one editor per cell that holds small controls at its left and right edges, and forwards
 * model traffic to the delegate widgets behind them. createSpecificEditor tags each control with
 * its side and its position in that side's list; setEditorData and setModelData walk the editor's
 * children and use the tags to find the delegate widget in charge. The margin methods and
 * drawDecorationIcon ask the same visibility question as the editor, so the room they report
 * matches the controls on screen.
 */
#include "delegates/WidgetStackerDelegate.h"

#include "delegates/DelegateWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSpacerItem>

#include <algorithm>

namespace sarvik::client::core {

namespace {

// Together the two tags address an entry of stacks, so they hold only while its lists keep their
// order.
const char* const PositionProperty = "delegate-item-position";
const char* const IndexProperty = "delegate-item-index";

} // namespace

WidgetStackerDelegate::WidgetStackerDelegate(QObject* parent) : BasicDelegate(parent) {}

WidgetStackerDelegate::WidgetStackerDelegate(const Items& items, QObject* parent) : BasicDelegate(parent), stacks(items)
{
}

WidgetStackerDelegate::~WidgetStackerDelegate() = default;

const WidgetStackerDelegate::Items& WidgetStackerDelegate::items() const
{
    return stacks;
}

QWidget* WidgetStackerDelegate::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                     const QModelIndex& index) const
{
    auto* wrapper = new QFrame(parent);
    wrapper->setObjectName(QStringLiteral("widgetStackerWrapper"));
    wrapper->setAttribute(Qt::WA_NoSystemBackground);
    wrapper->setAttribute(Qt::WA_TranslucentBackground);
    wrapper->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(margin(), 0, margin(), 0);
    layout->setSpacing(spacing());
    const auto addSide = [&](Position side, Qt::Alignment alignment) {
        const QList<DelegateWidget*> list = stacks.value(side);
        for (DelegateWidget* item : list) {
            QWidget* widget = item->createWidget(wrapper, option, index);
            // A delegate widget may decline the cell by returning null.
            if (!widget)
                continue;
            widget->setProperty(PositionProperty, int(side));
            widget->setProperty(IndexProperty, list.indexOf(item));
            // A hidden control stays in the layout without taking space, so setEditorData can show
            // it later without a new editor.
            widget->setVisible(item->isWidgetVisible(index));
            layout->addWidget(widget, 0, alignment | Qt::AlignVCenter);
        }
    };
    addSide(Left, Qt::AlignLeft);
    // The spacer takes the spare width and so pushes the two groups to the edges.
    layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    addSide(Right, Qt::AlignRight);
    wrapper->setLayout(layout);
    return wrapper;
}

DelegateWidget* WidgetStackerDelegate::ownerOf(const QWidget* widget) const
{
    const QVariant side = widget->property(PositionProperty);
    const QVariant position = widget->property(IndexProperty);
    // Children inside a control carry no tags, and findChildren returns them as well, so they end
    // here.
    if (!side.isValid() || !position.isValid())
        return nullptr;
    // For a side or position that doesn't exist, value() yields a null pointer.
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

int WidgetStackerDelegate::addedMargin(Position side, const QModelIndex& index) const
{
    int room = 0;
    for (const DelegateWidget* item : stacks.value(side)) {
        // Hidden controls reserve nothing: two visible ones 20 wide with a spacing of 4 give 2 *
        // 24 = 48.
        if (item->isWidgetVisible(index))
            room += item->getWidgetWidth() + spacing();
    }
    return room;
}

int WidgetStackerDelegate::leftAddedMargin(const QModelIndex& index) const
{
    return addedMargin(Left, index);
}

int WidgetStackerDelegate::rightAddedMargin(const QModelIndex& index) const
{
    return addedMargin(Right, index);
}

bool WidgetStackerDelegate::drawDecorationIcon(const QModelIndex& index) const
{
    const QList<DelegateWidget*> left = stacks.value(Left);
    // The decoration gives way to any visible left control; with an empty left side it is drawn.
    return std::none_of(left.cbegin(), left.cend(),
                        [&index](const DelegateWidget* item) { return item->isWidgetVisible(index); });
}

} // namespace sarvik::client::core
