#include "widgets/SmartToolBar.h"

#include "helpers/uihelper.h"
#include "widgets/AdditionalToolButton.h"
#include "text/ElidedText.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMenu>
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

// The bar's own button for the tools that do not fit shows only a "»".
SmartToolBar::SmartToolBar(QWidget* parent) : QToolBar(parent)
{
    more = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (more) {
        more->setToolTip(tr("More tools"));
        more->setAccessibleName(tr("More tools"));
        more->setAccessibleDescription(tr("The tools that do not fit in the bar"));
    }
}

// The layout has placed the buttons by the time the bar sees these events.
bool SmartToolBar::event(QEvent* event)
{
    const bool handled = QToolBar::event(event);
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Show:
        offerHiddenButtons();
        break;
    default:
        break;
    }
    return handled;
}

void SmartToolBar::offerHiddenButtons()
{
    QMenu* menu = more ? more->menu() : nullptr;
    if (!menu)
        return;
    // Filled as it opens, so that its entries follow the buttons' states.
    connect(menu, &QMenu::aboutToShow, this, &SmartToolBar::fillOverflow, Qt::UniqueConnection);
    if (!hiddenButtons().isEmpty())
        more->setEnabled(true);
}

QList<QToolButton*> SmartToolBar::hiddenButtons() const
{
    QList<QToolButton*> hidden;
    for (QAction* placed : actions()) {
        auto* button = qobject_cast<QToolButton*>(widgetForAction(placed));
        if (button && button->isHidden() && button->defaultAction() && placed->isVisible())
            hidden << button;
    }
    return hidden;
}

// In the bar's order, each entry does what pressing its button does; a
// disabled button's entry is disabled and says why.
void SmartToolBar::fillOverflow()
{
    QMenu& menu = *more->menu();
    menu.clear();
    menu.setToolTipsVisible(true);
    for (QToolButton* button : hiddenButtons()) {
        QAction* entry = menu.addAction(button->defaultAction()->icon(), button->defaultAction()->text());
        entry->setEnabled(button->isEnabled());
        entry->setToolTip(button->toolTip());
        connect(entry, &QAction::triggered, button, [button] { button->defaultAction()->trigger(); });
    }
}

SmartToolBar* SmartToolBar::SmartToolBarFactory(QWidget* parent)
{
    auto* toolBar = new SmartToolBar(parent);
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
