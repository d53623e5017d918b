/*
 * Builds a page's tool buttons and keeps what is known of each in maps under one id, so adding and
 * removing have to touch the maps together. Each button has two actions: its default action
 * carries text, click and shortcuts, and the one returned by QToolBar::addWidget carries its place
 * and visibility on the bar. State functions are not watched: a button follows its function when
 * updateToolBar or renameToolButton asks it.
 */
#include "masterdetail/PageToolBar.h"

#include "helpers/uihelper.h"
#include "widgets/ToolBarOverflow.h"

#include <QAction>
#include <QBoxLayout>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace sarvik::client {

namespace {

// A style sheet rule that tests a dynamic property is matched when the widget is polished, so a
// button whose property changed has to be polished again to look different.
void repolish(QToolButton* button)
{
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->ensurePolished();
}

// The word "byId" asks for the icon that belongs to the id; other categories pass unchanged.
QString categoryOf(int id, const QString& category)
{
    return category == QLatin1String("byId") ? uihelper::getIconForMenu(static_cast<uihelper::Menu>(id)) : category;
}

} // namespace

PageToolBar::PageToolBar(std::function<QBoxLayout*()> toolbarLayout) : toolbarLayout(std::move(toolbarLayout)) {}

PageToolBar::~PageToolBar()
{
    for (auto it = toolButtons.cbegin(); it != toolButtons.cend(); ++it) {
        if (!keptShortcutButtons.contains(it.key()) && it->first && it->first->defaultAction())
            it->first->defaultAction()->setShortcuts(QList<QKeySequence>());
    }
}

QToolButton* PageToolBar::addToolButton(int id, const QString& category, const QString& text,
                                        std::function<void()> action, StateFunction state, QToolBar* toolBar,
                                        bool keepShortcuts, const QList<QKeySequence>& shortcuts)
{
    if (!toolBar) {
        // Made once, at the first call without a tool bar, so a page that puts its buttons on
        // other bars gets no empty one. The layout function is not called before that.
        if (!pageToolBar) {
            pageToolBar = new QToolBar;
            QBoxLayout* layout = toolbarLayout ? toolbarLayout() : nullptr;
            Q_ASSERT(layout);
            if (layout)
                layout->addWidget(pageToolBar, 0);
        }
        toolBar = pageToolBar;
    }
    ToolBarOverflow::attach(toolBar);
    const ButtonAndAction pair = addButtonToToolbar(id, text, std::move(action), toolBar, category, shortcuts);
    if (keepShortcuts)
        keptShortcutButtons.insert(id, pair);
    toolButtons.insert(id, pair);
    toolButtonCategories.insert(id, categoryOf(id, category));
    // Stored, not called: a new button starts enabled, whatever its state function would say,
    // until updateToolBar runs.
    toolButtonStates.insert(id, std::move(state));
    toolButtonDefaultTooltips.insert(id, text.toLower());
    return pair.first;
}

QToolButton* PageToolBar::addToolButton(int id, const QString& text, std::function<void()> action, StateFunction state,
                                        QToolBar* toolBar, bool keepShortcuts, const QList<QKeySequence>& shortcuts)
{
    return addToolButton(id, uihelper::getIconForMenu(static_cast<uihelper::Menu>(id)), text, std::move(action),
                         std::move(state), toolBar, keepShortcuts, shortcuts);
}

QToolButton* PageToolBar::addToolIcon(int id, const QString&, std::function<void()> action,
                                      std::function<QString()> toolTip, QToolBar* toolBar, bool keepShortcuts,
                                      const QList<QKeySequence>& shortcuts)
{
    // The state function below returns a reason every time, even if the text is empty, so
    // updateToolBar disables the icon and shows the current text.
    Q_ASSERT(toolTip);
    return addToolButton(
        id, QString(), std::move(action), [toolTip] { return std::optional<QString>(toolTip()); }, toolBar,
        keepShortcuts, shortcuts);
}

PageToolBar::ButtonAndAction PageToolBar::addButtonToToolbar(int id, const QString& text, std::function<void()> action,
                                                             QToolBar* toolBar, QString category,
                                                             const QList<QKeySequence>&)
{
    category = categoryOf(id, category);
    auto* buttonAction = new QAction(text.toLower(), toolBar);
    QObject::connect(buttonAction, &QAction::triggered, buttonAction, [action = std::move(action)] {
        if (action)
            action();
    });
    auto* button = new QToolButton;
    button->setDefaultAction(buttonAction);
    button->setProperty("category", category);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return {button, toolBar->addWidget(button)};
}

void PageToolBar::removeToolButton(int id)
{
    const auto it = toolButtons.constFind(id);
    if (it == toolButtons.cend())
        return;
    // The action belongs to the tool bar and outlives the button, so its shortcuts have to go now.
    if (QAction* action = it->first->defaultAction())
        action->setShortcuts(QList<QKeySequence>());
    // Comes before the removals, which end the life of the iterator. Deferred deletion lets a
    // button be removed from within its own click.
    it->first->deleteLater();
    toolButtons.remove(id);
    toolButtonCategories.remove(id);
    toolButtonStates.remove(id);
    toolButtonDefaultTooltips.remove(id);
}

void PageToolBar::updateToolBar()
{
    for (auto it = toolButtons.cbegin(); it != toolButtons.cend(); ++it) {
        const StateFunction state = toolButtonStates.value(it.key());
        // A button without a callable state function keeps its state.
        if (!state)
            continue;
        const std::optional<QString> reason = state();
        // A reason means disabled: "no door" gives a disabled button with "no door" as its tool
        // tip, while nothing returned gives an enabled button with the default one.
        it->first->setEnabled(!reason);
        it->first->setToolTip(reason ? *reason : toolButtonDefaultTooltips.value(it.key()));
    }
}

void PageToolBar::renameToolButton(int id, const QString& category, const QString& text)
{
    QToolButton* button = getToolButton(id);
    if (!button)
        return;
    toolButtonCategories.insert(id, category);
    uihelper::setStyleProperty(button, "category", category, true);
    // An icon without text stays without text.
    if (!button->text().isEmpty())
        button->setText(text.toLower());
    button->setToolTip(text);
    if (const StateFunction state = toolButtonStates.value(id))
        button->setEnabled(!state());
    repolish(button);
}

void PageToolBar::renameToolButton(int id, const QString& text)
{
    renameToolButton(id, uihelper::getIconForMenu(static_cast<uihelper::Menu>(id)), text);
}

void PageToolBar::setPropertyOnToolButton(int id, const char* name, const QString& value)
{
    if (QToolButton* button = getToolButton(id)) {
        button->setProperty(name, value);
        repolish(button);
    }
}

void PageToolBar::disableToolButton(int id, bool disabled)
{
    // For a button with a state function this holds until that function is asked again.
    if (QToolButton* button = getToolButton(id))
        button->setDisabled(disabled);
}

const PageToolBar::ButtonAndAction* PageToolBar::findByButton(QToolButton* button) const
{
    for (const ButtonAndAction& pair : toolButtons) {
        if (pair.first == button)
            return &pair;
    }
    return nullptr;
}

void PageToolBar::setToolButtonVisible(QToolButton* button, bool visible)
{
    // A widget on a QToolBar is shown and hidden through the action that addWidget returned;
    // setVisible on the button itself would not work.
    if (const ButtonAndAction* pair = findByButton(button))
        pair->second->setVisible(visible);
}

bool PageToolBar::isToolButtonVisible(QToolButton* button) const
{
    const ButtonAndAction* pair = findByButton(button);
    return pair && pair->second->isVisible();
}

void PageToolBar::addAlternativeShortcut(int id, const QKeySequence& shortcut)
{
    addAlternativeShortcut(id, QList<QKeySequence>{shortcut});
}

void PageToolBar::addAlternativeShortcut(int id, const QList<QKeySequence>& shortcuts)
{
    QToolButton* button = getToolButton(id);
    if (!button || !button->defaultAction())
        return;
    QAction* action = button->defaultAction();
    // The primary shortcut stays first and the new ones follow: F5 with Ctrl+R added gives F5,
    // Ctrl+R. Without a primary, the first of the new ones takes that place. The result replaces
    // the action's whole list.
    QList<QKeySequence> all = shortcuts;
    if (!action->shortcut().isEmpty())
        all.prepend(action->shortcut());
    action->setShortcuts(all);
}

QToolButton* PageToolBar::getToolButton(int id) const
{
    // An unknown id gives a default pair, hence null.
    return toolButtons.value(id).first;
}

void PageToolBar::setToolbarDefaultTooltip(int id, const QString& toolTip)
{
    // Kept as given, without lower-casing, and seen when updateToolBar next finds the button
    // enabled.
    toolButtonDefaultTooltips.insert(id, toolTip);
}

QToolBar* PageToolBar::getPageToolBar() const
{
    return pageToolBar;
}

} // namespace sarvik::client
