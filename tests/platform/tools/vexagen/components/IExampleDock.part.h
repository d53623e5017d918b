// What the dock lists: the doors, or every door without any.
struct Filter
{
    QList<int> doorIds;
    bool onlyOpen = false;
};
