#pragma once
#include <functional>
// A transaction of the connection for the length of a scope, unless one is open already:
// then the caller's transaction carries the work and commits or rolls back as a whole. Left
// without Commit (an exception, a return) it is rolled back; Rollback does that at once,
// where the caller must act after the rollback (a compensation that runs on the same link).

#include "database/QXO_CORE.h"

class TJoinedTransaction {
 public:
  explicit TJoinedTransaction(TQXODatabase& ALink) : FLink(ALink), FOwn(!ALink.InTransaction()) {
    if (FOwn) FLink.QXO_BeginTransaction();
  }
  ~TJoinedTransaction() { Rollback(); }
  void Commit() {
    FDone = true;
    if (FOwn) FLink.QXO_CommitTransaction();
  }
  // Rolls an own transaction back now (errors of the rollback are dropped); nothing for a
  // joined one or after Commit.
  void Rollback() {
    if (!FOwn || FDone) return;
    FDone = true;
    try {
      FLink.QXO_RollbackTransaction();
    } catch (...) {
    }
  }
  // The transaction is this scope's own (none was open when it began).
  bool Own() const { return FOwn; }
  TJoinedTransaction(const TJoinedTransaction&) = delete;
  TJoinedTransaction& operator=(const TJoinedTransaction&) = delete;

 private:
  TQXODatabase& FLink;
  bool FOwn;
  bool FDone = false;
};

// Runs AWork in a nested level of the open transaction (a savepoint; a transaction of its
// own when none is open): a failure rolls the level back (errors of the rollback dropped)
// and passes on.
inline void InNestedLevel(TQXODatabase& ALink, const std::function<void()>& AWork) {
  ALink.QXO_BeginTransaction();
  try {
    AWork();
    ALink.QXO_CommitTransaction();
  } catch (...) {
    try {
      ALink.QXO_RollbackTransaction();
    } catch (...) {
    }
    throw;
  }
}
