#pragma once

#include "porvane_client_core_export.h"

#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QString>
#include <QToolBar>

#include <functional>
#include <optional>

class QToolButton;

namespace sarvik::client {

class AdditionalToolButton;

// The tool bar above a page's content. Buttons are addressed by id (a menu
// operation, which also picks the icon) and carry an action and a state
// function: no value leaves the button enabled, a text disables it and
// explains why in its tool tip. Owners call updateToolBar whenever their
// selection or data changes.
class PORVANE_CLIENT_CORE_EXPORT SmartToolBar : public QToolBar
{
    Q_OBJECT

public:
    using Action = std::function<void()>;
    using StateFunction = std::function<std::optional<QString>()>;

    // The only way to make one: appended to the parent's layout, which must
    // exist, and the parent marked as holding a grey tool bar.
    static SmartToolBar* SmartToolBarFactory(QWidget* parent);
    // Stops the buttons' shortcuts at once.
    ~SmartToolBar() override;

    // The category "byId" stands for the id's own icon.
    void addToolButton(int id, const QString& text, Action action, StateFunction state,
                       QString category = QStringLiteral("byId"));
    void addAdditionalToolButton(int id, QString text, StateFunction state);
    void addAlternativeShortcut(int id, const QKeySequence& shortcut);
    void addAlternativeShortcut(int id, const QList<QKeySequence>& shortcuts);
    QToolButton* getToolButton(int id) const;
    QMap<int, QToolButton*> getToolButtons() const { return buttons; }
    AdditionalToolButton* getAdditionalToolButton(int id) const;
    // Takes effect at the next updateToolBar.
    void setDefaultTooltip(int id, QString text);
    void updateToolBar();

private:
    // Its buttons that do not fit are offered by its ToolBarOverflow.
    explicit SmartToolBar(QWidget* parent = nullptr);

    QMap<int, StateFunction> stateFunctions;
    QMap<int, QString> defaultTooltips;
    QMap<int, QToolButton*> buttons;
};

} // namespace sarvik::client
