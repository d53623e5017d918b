struct ProfileParameters
{
    int monitorProfileId = 0;
    // The dock is the content of a window of its own.
    bool inOwnWindow = false;
};

// Given, they make the dock an embedded one with these filters.
struct IDParameters
{
    QList<int> doorIds;
    QList<int> acuIds;
    QList<int> userIds;
    QList<int> eventCodes;
};

using DoorAction = std::function<void(std::shared_ptr<db::Door>)>;
using PinnedDoorContextMenuProvider = std::function<QList<QPair<QString, DoorAction>>(std::shared_ptr<db::Door>)>;
