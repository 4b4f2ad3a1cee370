#pragma once
// The loaded location object as the macro parser reads it: its tables, general data, object
// and project ids, the table types it holds and the depths and record counts of its tables.
//
// Macro texts are expanded by the object's own translation and parser messages go to the
// object's listeners, unless the caller sets OnTranslate or OnParserMessage. What the object
// does not offer yet is handed in by the caller, each as an optional event: the loading of its
// data sequences, its design-profile table of a profile name and the layer-query result of a
// record. Without such an event the parser gets the answer "none" (no table, no result) and
// its parameter counts as missing; only the layer-query result has a program-wide answer
// besides, which the layer queries install (they lie above the location object).
#include <QString>
#include <functional>
#include <memory>

#include "tables/TG_Interfaces.h"

class TGClass_QuarloObject;
class TGClass_Table;
class TGClass_Record;

// The layer-query value of ARecord (a record of one of AObject's tables) under operation
// AOperation/AOperationID of the layer query file AFileName: true with AResult when the
// record has one; an error raises.
using TParserLayerQueryValue = std::function<bool(TGClass_QuarloObject& AObject, const QString& AFileName,
                                                  int AOperation, int AOperationID, TGClass_Record& ARecord,
                                                  QString& AResult)>;
// The program-wide answer, asked by every adapter whose own OnLayerQueryValue is unset;
// empty: none (the reference counts as missing).
void SetParserLayerQueryValue(TParserLayerQueryValue AValue);
const TParserLayerQueryValue& ParserLayerQueryValue();

class TParserQuarloObject : public IQuarloParserObject {
 public:
  // AObject and ADatabase are not owned; ADatabase is the configuration of the database the
  // object belongs to. Without one the adapter reads the project database on the object's
  // owner chain itself; an object of no database has none.
  explicit TParserQuarloObject(TGClass_QuarloObject* AObject, IQuarloParserDatabase* ADatabase = nullptr);

  std::function<QString(const QString& AText, TGClass_Record* ARecord, TQuarloFieldType& AFieldType)> OnTranslate;
  std::function<void()> OnLoadDataSequences;
  std::function<TGClass_Table*(const QString& AProfileName)> OnDesignProfileTable;
  std::function<bool(const QString& AFileName, int AOperation, int AOperationID, TGClass_Record* ARecord,
                     QString& AResult)>
      OnLayerQueryValue;
  std::function<void(const QString& AMessage)> OnParserMessage;

  TGClass_QuarloObject* Object() const { return FObject; }

  IQuarloParserDatabase* ParserDatabase() override { return FDatabase; }
  TGClass_Table* ParserFindTable(const QString& ATableDescriptor) override;
  QString ParserGeneralDataContent(const QString& AFieldName) override;
  QString ParserTranslate(const QString& AText, TGClass_Record* ARecord, TQuarloFieldType& AFieldType) override;
  void ParserLoadDataSequences() override;
  TGClass_Table* ParserDesignProfileTable(const QString& AProfileName) override;
  qint32 ParserObjectID() override;
  QString ParserProjectID() override;
  int ParserTableTypeOf(const QString& ATableDescriptor) override;
  bool ParserHoldsTableType(int ATableType) override;
  double ParserMaxTableDepth(int ATableType) override;
  int ParserTableRecordCount(int ATableType) override;
  bool ParserLayerQueryValue(const QString& AFileName, int AOperation, int AOperationID, TGClass_Record* ARecord,
                             QString& AResult) override;
  void FireParserMessage(const QString& AMessage) override;

 private:
  TGClass_QuarloObject* FObject;
  std::unique_ptr<IQuarloParserDatabase> FOwnDatabase;
  IQuarloParserDatabase* FDatabase;
};
