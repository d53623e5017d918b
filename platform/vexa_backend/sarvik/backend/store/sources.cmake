# The store room: what this library adds to the store: SQL statements, bulk reads, the data-set and
# save helpers, settings values, stored files.
vexa_backend_room(store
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
)
