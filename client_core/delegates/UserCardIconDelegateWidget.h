#pragma once

#include "porvane_client_core_export.h"

#include "delegates/IconDelegateWidget.h"

namespace sarvik::client::core {

// A blue user icon that opens the user card while the mouse rests on it
// and hides it when the mouse leaves; shown only in rows of a user.
class PORVANE_CLIENT_CORE_EXPORT UserCardIconDelegateWidget : public IconDelegateWidget
{
    Q_OBJECT

public:
    enum ModelType : int {
        // Rows of an EntityModel.
        EntityItems = 0,
        // Rows of tables that answer the user-card roles.
        UserCardRoles = 1,
    };

    explicit UserCardIconDelegateWidget(ModelType modelType, QObject* parent = nullptr);
    ~UserCardIconDelegateWidget() override;

    QWidget* createWidget(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool isWidgetVisible(const QModelIndex& index) const override;

private:
    void showCard(const QModelIndex& index) const;

    ModelType modelType;
};

} // namespace sarvik::client::core
