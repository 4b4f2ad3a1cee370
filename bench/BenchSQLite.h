#pragma once
// The SQLite library itself, loaded at run time, for the benchmarks that compare a pass of
// this system with the same work done by SQLite on an in-memory database.
#include <dlfcn.h>

#include <cstdio>

#include <QFile>
#include <QString>

#include <type_traits>

struct TBenchSQLite {
  void* Handle = nullptr;
  void* Db = nullptr;
  int (*open)(const char*, void**) = nullptr;
  int (*close)(void*) = nullptr;
  int (*exec)(void*, const char*, int (*)(void*, int, char**, char**), void*, char**) = nullptr;
  int (*prepare)(void*, const char*, int, void**, const char**) = nullptr;
  int (*bind_text)(void*, int, const char*, int, void (*)(void*)) = nullptr;
  int (*bind_double)(void*, int, double) = nullptr;
  int (*step)(void*) = nullptr;
  int (*reset)(void*) = nullptr;
  long long (*column_int64)(void*, int) = nullptr;
  double (*column_double)(void*, int) = nullptr;
  int (*finalize)(void*) = nullptr;
  // Optional: the bytes the library holds (nullptr where it is missing).
  long long (*memory_used)() = nullptr;

  TBenchSQLite() = default;
  // One owner of the open database: a move hands it on, the owner closes it at the end.
  TBenchSQLite(const TBenchSQLite&) = delete;
  TBenchSQLite& operator=(const TBenchSQLite&) = delete;
  TBenchSQLite(TBenchSQLite&& AOther) noexcept
      : Handle(AOther.Handle), Db(AOther.Db), open(AOther.open), close(AOther.close), exec(AOther.exec),
        prepare(AOther.prepare), bind_text(AOther.bind_text), bind_double(AOther.bind_double), step(AOther.step),
        reset(AOther.reset), column_int64(AOther.column_int64), column_double(AOther.column_double),
        finalize(AOther.finalize), memory_used(AOther.memory_used) {
    AOther.Db = nullptr;
  }
  ~TBenchSQLite() {
    if (Db && close) close(Db);
  }

  // Loads libsqlite3.so.0 and opens an in-memory database; false where the library or one
  // of its functions is missing.
  bool Load() {
    Handle = dlopen("libsqlite3.so.0", RTLD_NOW);
    if (!Handle) return false;
    bool ok = true;
    auto get = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(Handle, name));
      ok = ok && fn;
    };
    get(open, "sqlite3_open");
    get(close, "sqlite3_close");
    get(exec, "sqlite3_exec");
    get(prepare, "sqlite3_prepare_v2");
    get(bind_text, "sqlite3_bind_text");
    get(bind_double, "sqlite3_bind_double");
    get(step, "sqlite3_step");
    get(reset, "sqlite3_reset");
    get(column_int64, "sqlite3_column_int64");
    get(column_double, "sqlite3_column_double");
    get(finalize, "sqlite3_finalize");
    memory_used = reinterpret_cast<long long (*)()>(dlsym(Handle, "sqlite3_memory_used"));
    return ok && open(":memory:", &Db) == 0;
  }
  // Prepares the statement, steps through every row and reads every column as text; the
  // number of rows, -1 when the statement does not prepare.
  long long ReadAllRows(const char* ASQL) {
    auto column_text = reinterpret_cast<const unsigned char* (*)(void*, int)>(dlsym(Handle, "sqlite3_column_text"));
    auto column_count = reinterpret_cast<int (*)(void*)>(dlsym(Handle, "sqlite3_column_count"));
    void* stmt = nullptr;
    if (prepare(Db, ASQL, -1, &stmt, nullptr) != 0) return -1;
    const int n = column_count(stmt);
    long long rows = 0, sum = 0;
    while (step(stmt) == 100) {  // SQLITE_ROW
      for (int c = 0; c < n; ++c)
        if (const unsigned char* t = column_text(stmt, c)) sum += t[0];
      ++rows;
    }
    finalize(stmt);
    return rows + (sum & 0);
  }
  // Loads the library and opens the database file APath in place of the in-memory one.
  bool LoadOnFile(const char* APath) {
    if (!Load()) return false;
    close(Db);
    Db = nullptr;
    return open(APath, &Db) == 0;
  }
};

// The empty database file APath (the system's connection opens an existing file only) with
// the library loaded on it; false, with a message, where either fails.
inline bool LoadSQLiteOnNewFile(TBenchSQLite& ALib, const QString& APath) {
  QFile create(APath);
  if (!create.open(QIODevice::WriteOnly)) return false;
  create.close();
  if (ALib.LoadOnFile(APath.toUtf8().constData())) return true;
  fprintf(stderr, "libsqlite3.so.0 not found or the database not opened\n");
  return false;
}
