/*
 * Lays out two icon buttons in a frame and passes their clicks on as its own signals, so users of
 * the widget need not know the buttons. Visibility is set from outside for each button separately;
 * both start out not hidden.
 */
#include "accesscontrol/PrivilegeOperationsWidget.h"

#include "helpers/uihelper.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace sarvik::client {

namespace {

// Only dynamic properties are set, no text or icon: the style sheets select on them. They are set
// before the button is first shown, so no restyling is needed.
QPushButton* operationButton(uihelper::Menu operation, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setProperty("operation-type", int(operation));
    button->setProperty("operation-button", QStringLiteral("default"));
    button->setProperty("type", uihelper::getIconForMenu(operation));
    // Icon-only: assistive tools read the name.
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

} // namespace

PrivilegeOperationsWidget::PrivilegeOperationsWidget(QWidget* parent)
    : QFrame(parent), remove(operationButton(uihelper::Delete2, tr("Remove"), this)),
      revert(operationButton(uihelper::Revert, tr("Revert"), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the spare width and pushes the buttons right. A hidden button takes no
    // room in the layout, so with revert hidden, remove moves to the right edge.
    layout->addStretch();
    layout->addWidget(remove);
    layout->addWidget(revert);
    connect(remove, &QPushButton::clicked, this, &PrivilegeOperationsWidget::removeClicked);
    connect(revert, &QPushButton::clicked, this, &PrivilegeOperationsWidget::revertClicked);
}

PrivilegeOperationsWidget::~PrivilegeOperationsWidget() = default;

void PrivilegeOperationsWidget::showRemoveButton()
{
    remove->show();
}

void PrivilegeOperationsWidget::hideRemoveButton()
{
    remove->hide();
}

void PrivilegeOperationsWidget::showRevertButton()
{
    revert->show();
}

void PrivilegeOperationsWidget::hideRevertButton()
{
    revert->hide();
}

} // namespace sarvik::client
