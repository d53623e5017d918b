#include "users/MembersTableView.h"

namespace sarvik::client {

MembersTableView::MembersTableView(QWidget* parent) : core::SizeableTableView(parent) {}

MembersTableView::~MembersTableView() = default;

} // namespace sarvik::client
