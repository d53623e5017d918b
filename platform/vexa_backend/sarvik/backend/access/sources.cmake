# The access room: access groups, privileges, profiles, interlock, anti-passback, multicard.
vexa_backend_room(access
  AccessControlCoreService.cpp
  AdvancedControlCoreService.cpp
  ProfilePagesStore.cpp
  private/AccessGroupStore.cpp
  private/AccessMapStore.cpp
  private/AntiPassbackStore.cpp
  private/InterlockStore.cpp
  private/MulticardStore.cpp
  private/PrivilegeStore.cpp
  private/ProfileEditorStore.cpp
)
