# The records room: what the rooms share over the store of vexa_backend_core: SQL statements, bulk
# reads, the data-set and save helpers, settings values, stored files.
vexa_backend_room(records
  AdvancedControlChecks.cpp
  BulkDataReader.cpp
  DataSetScope.cpp
  OpenIdProviders.cpp
  OwnedRecordGuard.cpp
  RelationMoves.cpp
  SettingsValueStore.cpp
  SqlStatement.cpp
  StoreSqlNames.cpp
  StoredFileStore.cpp
  StoredFileSweep.cpp
  ThreadMailbox.cpp
)
