#pragma once
// Reading several general-data values of one object.

#include <QList>
#include <QString>
#include <vector>

class TGClass_QuarloObject;
class TGClass_Record;
class TGClass_TableStructure;

// The values of one object's general data, each as GENDATA_GetFieldContent(name, structures)
// gives it: the first non-empty value of the field in the order of the structures, QUARLOGUID
// only from the main general-data table. Each structure's record is found (and made, where
// GENDATA_FindRecord makes it) once, when a field first needs it, and kept for the later
// values: valid while the object's tables stay as they are.
class TGenDataContent {
 public:
  TGenDataContent(TGClass_QuarloObject& AObject, const QList<TGClass_TableStructure*>& AStructures);
  QString Value(const QString& AFieldName);

 private:
  TGClass_QuarloObject& FObject;
  const QList<TGClass_TableStructure*>& FStructures;
  std::vector<TGClass_Record*> FRecords;
  std::vector<bool> FLookedUp;
};
