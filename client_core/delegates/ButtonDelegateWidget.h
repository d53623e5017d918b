#pragma once

#include "porvane_client_core_export.h"

#include "helpers/uihelper.h"
#include "delegates/DelegateWidget.h"

#include <QString>

namespace sarvik::client::core {

// An operation button of a row (delete, edit, pin, move up, ...), plain or
// as a toggle, optionally with a label to its right. The style sheets draw
// it by its operation.
class PORVANE_CLIENT_CORE_EXPORT ButtonDelegateWidget : public DelegateWidget
{
    Q_OBJECT

public:
    enum ButtonMode : int {
        // A toggle with a checked rule and a checked tool tip.
        Checkable = 0,
        Push = 1,
    };

    ButtonDelegateWidget(uihelper::Menu operation, ButtonMode mode, QObject* parent = nullptr);
    ~ButtonDelegateWidget() override;

    void setTooltip(const QString& toolTip);
    void setLabel(const QString& label);
    // Toggles only: throws std::runtime_error on a push button.
    void setCheckedRule(Rule rule);
    void setCheckedTooltip(const QString& toolTip);

    // Null for an operation that has no row button.
    QWidget* createWidget(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int getWidgetWidth() const override;

Q_SIGNALS:
    void clicked(const QModelIndex& index);
    void checkChanged(const QModelIndex& index, bool isChecked);

private:
    uihelper::Menu operation;
    ButtonMode mode;
    Rule checkedRule;
    QString toolTip;
    QString checkedToolTip;
    QString label;
};

} // namespace sarvik::client::core
