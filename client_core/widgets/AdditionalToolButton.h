#pragma once

#include "porvane_client_core_export.h"

#include <QMap>
#include <QMenu>
#include <QToolButton>

#include <functional>
#include <optional>

class QToolBar;

namespace sarvik::client {

// The tool-bar button "Additional operations": a pop-up menu whose entries
// are enabled, explained and prepared anew each time it opens.
class PORVANE_CLIENT_CORE_EXPORT AdditionalToolButton : public QToolButton
{
    Q_OBJECT

public:
    using Handler = std::function<void()>;
    // A text disables the entry and says why.
    using DisabledTooltip = std::function<std::optional<QString>()>;

    explicit AdditionalToolButton(QWidget* parent);

    // menu is a uihelper::Menu value; it picks the icon through the style sheets.
    static AdditionalToolButton* createButton(int menu, const QString& text, QToolBar* toolBar, const QString& toolTip);
    static AdditionalToolButton* createIcon(int menu, const QString& toolTip, QToolBar* toolBar);
    static AdditionalToolButton* createIcon(QToolBar* toolBar);

    // Every entry needs all three functions.
    AdditionalToolButton* addAction(const QString& text, int id, Handler handler, DisabledTooltip disabledTooltip,
                                    Handler prepare);
    AdditionalToolButton* addAction(int id, const QString& text, Handler handler, DisabledTooltip disabledTooltip,
                                    Handler prepare);
    void renameAction(int id, const QString& text);
    void setDefaultTooltip(int id, const QString& text);
    // Removes the entries; their functions stay.
    void clearMenu();

    QMap<int, DisabledTooltip> getDisabledTooltips() const;
    QList<QAction*> getPopupMenuActions() const;

    // Opens the menu modally at the point and answers the chosen entry, or
    // null. Tests install their own (an empty one restores the real menu)
    // and get back the one replaced. Main thread only.
    using MenuRunner = std::function<QAction*(QMenu&, const QPoint&)>;
    static MenuRunner setMenuRunner(MenuRunner runner);

private slots:
    void showPopup();

private:
    QMap<int, Handler> handlers;
    QMap<int, Handler> preparations;
    QMap<int, DisabledTooltip> disabledTooltips;
    QMap<int, QString> defaultTooltips;
    QMenu menu;
};

} // namespace sarvik::client
