# Saves: the data-set persister and the entity writer, then the persister's steps.
vexa_store_room(persist
  DataSetPersister.cpp
  EntityWriter.cpp
  private/CardIssuers.cpp
  private/EntityInserts.cpp
  private/EntityRemovals.cpp
  private/EntityUpdates.cpp
  private/FieldUpdates.cpp
  private/LockedEntityCheck.cpp
  private/PersistOutcome.cpp
  private/PersistRun.cpp
  private/RelationChanges.cpp
)
