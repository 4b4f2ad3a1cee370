#pragma once
// What the layer syntax check asks of the layer queries: whether the object type has syntax
// rules for a layer table, and what they say of one layer record. The layer queries lie
// above the location object and install their answer here; without one no layer has syntax
// rules.

#include <QString>

class TGClass_QuarloObject;
class TGClass_Table;
class TGClass_Record;

class ILayerQuerySyntaxCheck {
 public:
  virtual ~ILayerQuerySyntaxCheck() = default;
  // The syntax operation of the object type for the layer structure; -1 when none.
  virtual qint32 GetSyntaxOperationID(const QString& AObjectDescriptor, const QString& AStructureDescriptor) = 0;
  // The layer-query check of one main-layer record (the query's info is built from the
  // object and the table): the error message, empty when the record passes.
  virtual QString CheckLayerRecord(TGClass_QuarloObject& AObject, TGClass_Table& ATable, TGClass_Record& ARecord) = 0;
};

// Not owned; nullptr: no syntax rules.
void SetLayerQuerySyntaxCheck(ILayerQuerySyntaxCheck* ACheck);
ILayerQuerySyntaxCheck* LayerQuerySyntaxCheck();
