#pragma once

#include "porvane_client_core_export.h"

#include <QPointer>
#include <QSettings>
#include <QString>

class QFrame;
class QPropertyAnimation;
class QWidget;

namespace sarvik::client {

// Folds a frame of a page or tab away and back, and remembers per context
// in the Qt settings whether it was folded. Not a widget: the view supplies
// the frame and the toggle through the two pure operations.
class PORVANE_CLIENT_CORE_EXPORT CollapsibleBoxBase
{
public:
    // An expanded height of 0 is measured from the frame at the first fold.
    CollapsibleBoxBase(int expandedHeight, bool animated);
    CollapsibleBoxBase(const CollapsibleBoxBase&) = delete;
    CollapsibleBoxBase& operator=(const CollapsibleBoxBase&) = delete;

    virtual ~CollapsibleBoxBase();
    virtual void setIsCollapsible(bool collapsible);
    virtual void expand();
    virtual void collapse();
    virtual void saveState();
    virtual void restoreSavedState();
    virtual QFrame* getWidgetsWrapper() = 0;
    virtual QWidget* getToggleWidget() = 0;
    virtual void toggle();
    virtual void onExpanding();
    virtual void onCollapsing();

    bool getCollapsed() const;
    // Sets the flag only.
    void setCollapsed(bool collapsed);
    bool getIsCollapsible() const;
    // Restores the state saved under the new context at once.
    void setContext(const QString& context);

    // The settings key of a box, %1 being its context; true when folded.
    static const QString collapseStateSettingsPrefix;

private:
    void animateHeight(QFrame* frame, int from, int to, bool hideAtEnd);

    bool collapsible = true;
    bool collapsed = false;
    int expandedHeight;
    int foldedHeight = 0;
    bool animated;
    QString context;
    QSettings settings;
    // A fold that is still running when the box unfolds again must not hide
    // the frame at its end.
    QPointer<QPropertyAnimation> running;
};

} // namespace sarvik::client
