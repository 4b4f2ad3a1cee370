#pragma once
// What the object data access asks of a stored group's query object when an object goes
// (the query objects lie in the query library above; a test double may answer it too).
#include <QString>

class IQuarloObjectGroupQuery {
 public:
  virtual ~IQuarloObjectGroupQuery() = default;
  // Removes the object (AObjectID -1: every object of the project) from the group's result;
  // true when an entry was removed.
  virtual bool DeleteResultObject(const QString& AProjectID, qint32 AObjectID) = 0;
};
