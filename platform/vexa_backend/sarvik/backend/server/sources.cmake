# The server room: lifecycle and first-run seed, database control and backup, thread watch, background
# tasks, version.
vexa_backend_room(server
  AdditionalCoreService.cpp
  BackgroundTaskCoreService.cpp
  DatabaseControlCoreService.cpp
  FirstRunSeed.cpp
  InProcessPluginLoader.cpp
  InProcessServerControl.cpp
  LifecycleCoreService.cpp
  ReleaseHistory.cpp
  ThreadWatcherCoreService.cpp
  private/BackupPart.cpp
  private/ChildProcesses.cpp
  private/DatabaseBackup.cpp
  private/PgPassFile.cpp
  private/PostgresTools.cpp
  private/SqliteBackup.cpp
  private/SqliteCopyVfs.cpp
)
