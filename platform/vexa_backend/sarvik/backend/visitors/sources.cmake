# The visitors room: the visitor list and settings, the bag check.
vexa_backend_room(visitors
  BagcheckStore.cpp
  VisitorListQuery.cpp
  VisitorSettingsStore.cpp
)
