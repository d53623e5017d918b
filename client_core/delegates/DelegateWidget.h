#pragma once

#include "porvane_client_core_export.h"

#include <QModelIndex>
#include <QObject>
#include <QStyleOptionViewItem>

#include <functional>

class QWidget;

namespace sarvik::client::core {

// One kind of small control that a WidgetStackerDelegate lines up in a
// cell: it makes the widget for an index and says whether it shows there.
class PORVANE_CLIENT_CORE_EXPORT DelegateWidget : public QObject
{
    Q_OBJECT

public:
    using Rule = std::function<bool(const QModelIndex&)>;

    explicit DelegateWidget(QObject* parent = nullptr);
    ~DelegateWidget() override;

    DelegateWidget* setVisibilityRule(Rule rule);

    virtual QWidget* createWidget(QWidget* parent, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const = 0;
    virtual int getWidgetWidth() const = 0;
    // True when no rule is set.
    virtual bool isWidgetVisible(const QModelIndex& index) const;
    virtual void setWidgetData(QWidget* widget, const QModelIndex& index) const;
    virtual void setModelData(QWidget* widget, const QModelIndex& index) const;

private:
    Rule visibilityRule;
};

} // namespace sarvik::client::core
