// Present only for moving users.
struct IDParameters
{
    // The group all the users share; 0 when they share none.
    int accessGroupId = 0;
    QList<int> userIds;
};
