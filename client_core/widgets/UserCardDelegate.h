#pragma once

#include "porvane_client_core_export.h"

#include <QStyledItemDelegate>

#include <functional>

namespace sarvik::client {

// Puts a user-card icon into the cells that carry a user (a value for the
// user-card role); the icon shows that user's card on hover.
class PORVANE_CLIENT_CORE_EXPORT UserCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using FetchUserId = std::function<int(QWidget*, const QStyleOptionViewItem&, const QModelIndex&)>;

    // The role whose value marks a cell as holding a user.
    static constexpr int userCardRole = Qt::UserRole + 16;

    explicit UserCardDelegate(QObject* parent = nullptr);

    void setFetchUserID(const FetchUserId& fetch);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    FetchUserId fetchUserID;
};

} // namespace sarvik::client
