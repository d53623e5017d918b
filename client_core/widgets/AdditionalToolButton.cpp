/*
 * Builds tool-bar buttons that open a menu of numbered entries. An entry's id, stored in its
 * action's data, is the key to its functions and tool tip in the maps. A click triggers the
 * button's default action, which leads to showPopup(): it refreshes the entries, runs the menu and
 * calls the chosen one's handler.
 */
#include "widgets/AdditionalToolButton.h"

#include "CoreLogging.h"
#include "helpers/uihelper.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QToolBar>

namespace sarvik::client {

namespace {

AdditionalToolButton::MenuRunner& menuRunner()
{
    // One runner for all buttons; while it is empty, the real menu is used.
    static AdditionalToolButton::MenuRunner runner;
    return runner;
}

// Where the menu opens: beside the button, or, while the button stands in
// its bar's "»", where the "»" is; a hidden button keeps a place off the bar.
QPoint menuPoint(const QToolButton& button)
{
    if (button.isHidden() && button.parentWidget()) {
        // Qt gives this object name to the extension button of a tool bar.
        auto* more = button.parentWidget()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                                    Qt::FindDirectChildrenOnly);
        if (more && more->isVisible())
            return more->mapToGlobal(more->rect().bottomLeft());
    }
    return button.mapToGlobal(button.rect().topRight());
}

} // namespace

AdditionalToolButton::AdditionalToolButton(QWidget* parent) : QToolButton(parent) {}

AdditionalToolButton::MenuRunner AdditionalToolButton::setMenuRunner(MenuRunner runner)
{
    // Handing back the old runner lets the caller restore it later.
    return std::exchange(menuRunner(), std::move(runner));
}

AdditionalToolButton* AdditionalToolButton::createButton(int menu, const QString& text, QToolBar* toolBar,
                                                         const QString& toolTip)
{
    auto* button = new AdditionalToolButton(nullptr); // the bar adopts it, as SmartToolBar's buttons
    auto* action = new QAction(text, toolBar);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(action, &QAction::triggered, button, &AdditionalToolButton::showPopup);
    button->setDefaultAction(action);
    // Must follow setDefaultAction(), which copies the action's own tool tip onto the button.
    button->setToolTip(toolTip);
    // An icon-only button is named by what its tool tip says.
    if (text.isEmpty())
        button->setAccessibleName(toolTip);
    button->setProperty("category", uihelper::getIconForMenu(static_cast<uihelper::Menu>(menu)));
    toolBar->addWidget(button);
    return button;
}

AdditionalToolButton* AdditionalToolButton::createIcon(int menu, const QString& toolTip, QToolBar* toolBar)
{
    return createButton(menu, QString(), toolBar, toolTip);
}

AdditionalToolButton* AdditionalToolButton::createIcon(QToolBar* toolBar)
{
    return createIcon(uihelper::Additional,
                      QCoreApplication::translate("AdditionalToolButton", "Additional operations"), toolBar);
}

AdditionalToolButton* AdditionalToolButton::addAction(const QString& text, int id, Handler handler,
                                                      DisabledTooltip disabledTooltip, Handler prepare)
{
    Q_ASSERT(handler && disabledTooltip && prepare);
    QAction* action = menu.addAction(text);
    action->setData(id);
    // An id used again replaces the earlier functions, so two entries with one id would share the
    // later ones.
    handlers[id] = std::move(handler);
    disabledTooltips[id] = std::move(disabledTooltip);
    preparations[id] = std::move(prepare);
    return this;
}

AdditionalToolButton* AdditionalToolButton::addAction(int id, const QString& text, Handler handler,
                                                      DisabledTooltip disabledTooltip, Handler prepare)
{
    return addAction(text, id, std::move(handler), std::move(disabledTooltip), std::move(prepare));
}

void AdditionalToolButton::renameAction(int id, const QString& text)
{
    for (QAction* action : menu.actions()) {
        // Only the first entry with the id is renamed.
        if (action->data().toInt() == id) {
            action->setText(text);
            return;
        }
    }
    qCDebug(lcPorvaneCore) << "ERROR: Additional toolbutton action missing, unable to rename: " << text;
}

void AdditionalToolButton::setDefaultTooltip(int id, const QString& text)
{
    // Used only while the entry is enabled, and applied when the menu next opens.
    defaultTooltips[id] = text;
}

void AdditionalToolButton::clearMenu()
{
    menu.clear();
}

QMap<int, AdditionalToolButton::DisabledTooltip> AdditionalToolButton::getDisabledTooltips() const
{
    return disabledTooltips;
}

QList<QAction*> AdditionalToolButton::getPopupMenuActions() const
{
    return menu.actions();
}

void AdditionalToolButton::showPopup()
{
    bool anyTooltip = false;
    for (QAction* action : menu.actions()) {
        const int id = action->data().toInt();
        // An id without functions yields an empty std::function, which tests false and is skipped.
        if (const auto provider = disabledTooltips.value(id)) {
            const std::optional<QString> reason = provider();
            // A reason disables the entry; no reason enables it again, undoing what an earlier
            // opening set.
            action->setEnabled(!reason);
            if (reason) {
                action->setToolTip(*reason);
                anyTooltip = true;
            } else if (defaultTooltips.contains(id)) {
                action->setToolTip(defaultTooltips.value(id));
                anyTooltip = true;
            }
        }
        // Runs after the enabled state and tool tip are set, and for disabled entries too, so it
        // can still change both.
        if (const auto prepare = preparations.value(id))
            prepare();
    }
    // A QMenu shows no tool tips unless told to.
    menu.setToolTipsVisible(anyTooltip);
    const QPoint at = menuPoint(*this);
    QAction* chosen = menuRunner() ? menuRunner()(menu, at) : menu.exec(at);
    if (!chosen)
        return;
    // The local copy keeps the function alive even if the handler changes the entries.
    if (const auto handler = handlers.value(chosen->data().toInt()))
        handler();
}

} // namespace sarvik::client
