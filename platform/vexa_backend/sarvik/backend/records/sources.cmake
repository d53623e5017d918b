# The records room: what the rooms share over the store of vexa_backend_core: SQL statements, bulk
# reads, the data-set and save helpers, settings values, stored files, the mailbox that posts work to a
# thread of its own, and the end's deadline.
vexa_backend_room(records
  AdvancedControlChecks.cpp
  BulkDataReader.cpp
  DataSetScope.cpp
  OpenIdProviders.cpp
  OwnedRecordGuard.cpp
  RelationMoves.cpp
  SettingsValueStore.cpp
  ShutdownDeadline.cpp
  SqlStatement.cpp
  StoreSqlNames.cpp
  StoredFileStore.cpp
  StoredFileSweep.cpp
  ThreadMailbox.cpp
)
