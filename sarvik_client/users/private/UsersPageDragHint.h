#pragma once

class QBoxLayout;
class QWidget;

namespace sarvik::client {

// The hint beside the users page's members that, while the editor is open,
// tells that users are dragged onto departments: its column slides open
// when editing starts and shut when it ends. Main thread only.
class UsersPageDragHint
{
public:
    // Puts the hint into the wrapper's layout; the wrapper, the page's, starts hidden and outlives this.
    UsersPageDragHint(QWidget* wrapper, QBoxLayout* layout);

    void open();
    void close();

private:
    void slide(int from, int to);

    QWidget* const wrapper;
};

} // namespace sarvik::client
