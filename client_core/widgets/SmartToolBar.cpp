#include "widgets/SmartToolBar.h"

#include "helpers/uihelper.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/ToolBarOverflow.h"
#include "text/ElidedText.h"

#include <QAction>
#include <QLayout>
#include <QTextDocument>
#include <QToolButton>

namespace sarvik::client {

namespace {

// Reasons often name entities: a name that looks like markup is shown as
// written, not rendered.
QString plainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace

SmartToolBar::SmartToolBar(QWidget* parent) : QToolBar(parent)
{
    ToolBarOverflow::attach(this);
}

SmartToolBar* SmartToolBar::SmartToolBarFactory(QWidget* parent)
{
    // Made without a parent and then added, as its buttons are: its "»", made
    // with it, is otherwise announced to assistive tools while still a plain
    // widget, and they keep it as one.
    auto* toolBar = new SmartToolBar(nullptr);
    parent->layout()->addWidget(toolBar);
    uihelper::setStyleProperty(parent, "toolbar", QStringLiteral("grey"), true);
    return toolBar;
}

SmartToolBar::~SmartToolBar()
{
    for (QToolButton* button : qAsConst(buttons)) {
        if (button && button->defaultAction())
            button->defaultAction()->setShortcuts({});
    }
}

void SmartToolBar::addToolButton(int id, const QString& text, Action action, StateFunction state, QString category)
{
    if (category == QLatin1String("byId"))
        category = uihelper::getIconForMenu(static_cast<uihelper::Menu>(id));
    auto* qaction = new QAction(text.toLower(), this);
    // Made without a parent and then added: a button born inside a bar on
    // screen is announced to assistive tools before it is a button, and
    // they keep it as a nameless plain widget.
    auto* button = new QToolButton;
    button->setDefaultAction(qaction);
    button->setProperty("category", category);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The action's shortcut works while the bar greys the button: what the button's rule refuses, or a page holding
    // its widgets refuses, is refused by its shortcut as well; so is a screen reader's press behind an open dialog.
    connect(qaction, &QAction::triggered, button, [this, id, button, action = std::move(action)](bool) {
        if (button->isEnabled() && !stateFunctions.value(id)() && !uihelper::isBehindModalWindow(button))
            action();
    });
    addWidget(button);
    // A button pushed into the overflow of a narrow bar is hidden, and so
    // would be its shortcuts: the page keeps them alive.
    if (parentWidget())
        parentWidget()->addAction(qaction);
    stateFunctions.insert(id, std::move(state));
    buttons.insert(id, button);
}

void SmartToolBar::addAdditionalToolButton(int id, QString text, StateFunction state)
{
    AdditionalToolButton* button = AdditionalToolButton::createButton(id, text, this, QString());
    stateFunctions.insert(id, std::move(state));
    buttons.insert(id, button);
}

void SmartToolBar::addAlternativeShortcut(int id, const QKeySequence& shortcut)
{
    addAlternativeShortcut(id, QList<QKeySequence>{shortcut});
}

void SmartToolBar::addAlternativeShortcut(int id, const QList<QKeySequence>& shortcuts)
{
    QToolButton* button = buttons.value(id);
    if (!button || !button->defaultAction())
        return;
    QAction* action = button->defaultAction();
    // Only the primary shortcut is carried over: a later call replaces the
    // alternatives of an earlier one.
    action->setShortcuts(QList<QKeySequence>{action->shortcut()} + shortcuts);
}

QToolButton* SmartToolBar::getToolButton(int id) const
{
    return buttons.value(id);
}

AdditionalToolButton* SmartToolBar::getAdditionalToolButton(int id) const
{
    return dynamic_cast<AdditionalToolButton*>(buttons.value(id));
}

void SmartToolBar::setDefaultTooltip(int id, QString text)
{
    defaultTooltips.insert(id, std::move(text));
}

void SmartToolBar::updateToolBar()
{
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
        const std::optional<QString> reason = stateFunctions.value(it.key())();
        QToolButton* button = it.value();
        button->setEnabled(!reason);
        button->setToolTip(plainToolTip(reason ? *reason : defaultTooltips.value(it.key())));
    }
}

} // namespace sarvik::client
