# The ground of the store: SQL dialects, fragments, the runner, the value codec, predicates, statements, the
# mapping, connections, transactions, the schema and its migrations, and the entity loader and reader.
vexa_store_room(sql
  ConnectionProvider.cpp
  DriverLibrary.cpp
  EntityLoader.cpp
  EntityReader.cpp
  ModelMigrations.cpp
  SchemaManager.cpp
  RepeatedWarnings.cpp
  SqlDialect.cpp
  SqlPredicateCompiler.cpp
  SqlRunner.cpp
  SqlValueCodec.cpp
  StatementCache.cpp
  StatementTexts.cpp
  StoreMapping.cpp
  Transaction.cpp
  TransactionManager.cpp
  TransactionProbe.cpp
)
