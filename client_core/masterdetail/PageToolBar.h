#pragma once

#include "porvane_client_core_export.h"

#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QBoxLayout;
class QToolBar;
class QToolButton;

namespace sarvik::client {

// The tool buttons of a page, kept by id (ids are uihelper::Menu values).
// Buttons carry lower-case text under an icon chosen by their "category"
// property; a state function per button returns the reason it is disabled,
// or nothing when it is enabled, and updateToolBar applies them all. The
// page owns one and forwards its tool-bar operations to it. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT PageToolBar
{
public:
    using StateFunction = std::function<std::optional<QString>()>;
    using ButtonAndAction = QPair<QToolButton*, QAction*>;

    // The layout receives the page's own tool bar, made with the first
    // button that names no tool bar.
    explicit PageToolBar(std::function<QBoxLayout*()> toolbarLayout);
    PageToolBar(const PageToolBar&) = delete;
    PageToolBar& operator=(const PageToolBar&) = delete;
    // Empties the shortcuts of every button not added with keepShortcuts,
    // so that a closed page's shortcuts do not stay live.
    ~PageToolBar();

    // The shortcut list is not applied here: addAlternativeShortcut does it.
    QToolButton* addToolButton(int id, const QString& category, const QString& text, std::function<void()> action,
                               StateFunction state, QToolBar* toolBar = nullptr, bool keepShortcuts = false,
                               const QList<QKeySequence>& shortcuts = {});
    QToolButton* addToolButton(int id, const QString& text, std::function<void()> action, StateFunction state,
                               QToolBar* toolBar = nullptr, bool keepShortcuts = false,
                               const QList<QKeySequence>& shortcuts = {});
    // A disabled, text-less button whose tool tip is the function's text:
    // an information icon. The string argument is not used.
    QToolButton* addToolIcon(int id, const QString& unused, std::function<void()> action,
                             std::function<QString()> toolTip, QToolBar* toolBar = nullptr, bool keepShortcuts = false,
                             const QList<QKeySequence>& shortcuts = {});
    void removeToolButton(int id);
    void updateToolBar();

    void renameToolButton(int id, const QString& category, const QString& text);
    void renameToolButton(int id, const QString& text);
    void setPropertyOnToolButton(int id, const char* name, const QString& value);
    void disableToolButton(int id, bool disabled);
    void setToolButtonVisible(QToolButton* button, bool visible);
    bool isToolButtonVisible(QToolButton* button) const;
    void addAlternativeShortcut(int id, const QKeySequence& shortcut);
    void addAlternativeShortcut(int id, const QList<QKeySequence>& shortcuts);
    QToolButton* getToolButton(int id) const;
    void setToolbarDefaultTooltip(int id, const QString& toolTip);
    QToolBar* getPageToolBar() const;

private:
    ButtonAndAction addButtonToToolbar(int id, const QString& text, std::function<void()> action, QToolBar* toolBar,
                                       QString category, const QList<QKeySequence>& shortcuts);
    const ButtonAndAction* findByButton(QToolButton* button) const;

    std::function<QBoxLayout*()> toolbarLayout;
    QMap<int, ButtonAndAction> toolButtons;
    QMap<int, ButtonAndAction> keptShortcutButtons;
    QMap<int, StateFunction> toolButtonStates;
    QMap<int, QString> toolButtonDefaultTooltips;
    QMap<int, QString> toolButtonCategories;
    QToolBar* pageToolBar = nullptr;
};

} // namespace sarvik::client
