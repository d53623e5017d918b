#pragma once

#include "widgets/SizeableTableView.h"

namespace sarvik::client {

// The page's members table.
class MembersTableView : public core::SizeableTableView
{
    Q_OBJECT

public:
    explicit MembersTableView(QWidget* parent = nullptr);
    ~MembersTableView() override;
};

} // namespace sarvik::client
