/*
 * Builds one row from left to right: picture, title, a stretching gap, then a fixed-size button
 * for each operation in list order. The widget keeps its own list of operations and shares
 * ownership of the item, whose type it does not know. A click looks the operation up by position
 * and sends both signals, first with the position and then with the operation itself.
 */
#include "widgets/ListItemWithOpsWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace sarvik::client {

ListItemWithOpsWidget::Operation::Operation(int id, QString text, QString toolTip)
    : Operation(id, QIcon(), std::move(text), std::move(toolTip))
{
}

// Inside the parentheses the names mean the parameters, not the members. The button size keeps its
// default of 16 by 16.
ListItemWithOpsWidget::Operation::Operation(int id, QIcon icon, QString text, QString toolTip)
    : icon(std::move(icon)), text(std::move(text)), toolTip(std::move(toolTip)), id(id)
{
}

QSize ListItemWithOpsWidget::Operation::getButtonSize() const
{
    return buttonSize;
}

// Has an effect only before the operation is handed to a row, which copies the list and reads the
// size once, while making its buttons.
void ListItemWithOpsWidget::Operation::setButtonSize(QSize size)
{
    buttonSize = size;
}

ListItemWithOpsWidget::ListItemWithOpsWidget(std::shared_ptr<void> item, const QString& title, QList<Operation> ops,
                                             QWidget* parent)
    : QWidget(parent), item(std::move(item)), operations(std::move(ops))
{
    // Must come first: it creates the labels and the layout used below.
    setupUi();
    labelTitle->setText(title);
    labelPic->setText(QString());
    for (int i = 0; i < operations.size(); ++i) {
        const Operation& operation = operations[i];
        auto* button = new QPushButton(operation.icon, operation.text, this);
        button->setFixedSize(operation.buttonSize);
        button->setToolTip(operation.toolTip);
        // A button with only an icon has no text for a screen reader, so the tool tip serves as
        // its name.
        if (operation.text.isEmpty())
            button->setAccessibleName(operation.toolTip);
        const QString height = QString::number(operation.buttonSize.height());
        const QString width = QString::number(operation.buttonSize.width());
        // Repeats the fixed size as style sheet limits: a size 24 wide and 16 high gives min and
        // max heights of 16 and widths of 24.
        button->setStyleSheet(QStringLiteral("padding: 2px;margin-right: 6px;min-height: ") + height
                              + QStringLiteral(";max-height: ") + height + QStringLiteral(";min-width: ") + width
                              + QStringLiteral(";max-width: ") + width + QLatin1Char(';'));
        layout()->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, i] {
            // The constructor's parameter of the same name was moved from, so the member is named
            // through this.
            emit operationClicked(this->item, i);
            // The reference leads into the row's own list, so a slot that changes the operation
            // changes what later clicks report.
            emit operationClicked(this->item, operations[i]);
        });
    }
}

ListItemWithOpsWidget::ListItemWithOpsWidget(std::shared_ptr<void> item, const QPixmap& picture, const QString& title,
                                             QList<Operation> ops, QWidget* parent)
    : ListItemWithOpsWidget(std::move(item), title, std::move(ops), parent)
{
    // Fits the picture into 24 by 24 without distorting it: 48 by 24 becomes 24 by 12.
    labelPic->setPixmap(picture.scaled(24, 24, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void ListItemWithOpsWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("sarvik__client__ListItemWithOpsWidget"));
    resize(250, 35);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(0, 0);
    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    const QString labelStyle = QStringLiteral("font: 11px; font-family: \"Open Sans\"");
    // The loop goes through the members' addresses to fill them in, and its order puts the picture
    // before the title.
    for (QLabel** label : {&labelPic, &labelTitle}) {
        *label = new QLabel(this);
        (*label)->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        (*label)->setStyleSheet(labelStyle);
        horizontalLayout->addWidget(*label);
    }
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    // Takes up the spare width; the buttons are added after it and so sit at the right end.
    horizontalLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

} // namespace sarvik::client
