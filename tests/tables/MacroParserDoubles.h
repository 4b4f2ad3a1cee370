#pragma once
// Stand-ins for what the macro parser reads from the subsystems above the tables: a database
// with configuration parameters by namespace, a loaded object, the object type definitions
// with their GIS layers, the GIS services, the layouts and the measurement data types. Each
// answers from what the test put in and notes what it was asked.
#include <QMap>
#include <QSet>
#include <QStringList>

#include "base/Quarlo.Progress.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Interfaces.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

class TParserDatabaseDouble : public IQuarloParserDatabase {
 public:
  // Keyed "NAMESPACE|NAME" (upper case); the connection settings stand in namespace "".
  QMap<QString, QString> Parameters;
  QString Root;
  QStringList Asked;
  void Set(const QString& Namespace, const QString& Name, const QString& Value) {
    Parameters.insert(Namespace.toUpper() + u'|' + Name.toUpper(), Value);
  }
  QString ParserConfigurationParameter(const QString& ANamespace, const QString& AName) override {
    Asked << ANamespace + u'|' + AName;
    return Parameters.value(ANamespace.toUpper() + u'|' + AName.toUpper());
  }
  QString ParserReplaceRootMacro(const QString& APath) override {
    return QString(APath).replace(QStringLiteral("%ROOT%"), Root);
  }
};

class TParserObjectDouble : public IQuarloParserObject {
 public:
  IQuarloParserDatabase* Database = nullptr;
  QMap<QString, TGClass_Table*> Tables;  // by descriptor, upper case
  QMap<QString, QString> GeneralData;    // by field name, upper case
  QMap<QString, int> TableTypes;         // descriptor (upper case) -> table type
  QSet<int> HeldTypes;
  QMap<int, int> RecordCounts;
  QMap<int, double> MaxDepths;
  TGClass_Table* Profile = nullptr;
  QString ProfileName;
  int DataSequenceLoads = 0;
  bool WindowClaimedAtLoad = false;  // the shared progress window was claimed while loading
  qint32 ObjectID = 0;
  QString ProjectID;
  QString LayerQueryResult;
  QStringList LayerQueriesAsked;
  QStringList Messages;
  QStringList Translated;

  IQuarloParserDatabase* ParserDatabase() override { return Database; }
  TGClass_Table* ParserFindTable(const QString& D) override { return Tables.value(D.toUpper()); }
  QString ParserGeneralDataContent(const QString& F) override { return GeneralData.value(F.toUpper()); }
  QString ParserTranslate(const QString& AText, TGClass_Record* ARecord, TQuarloFieldType& AFieldType) override {
    // Only what still holds a macro is expanded.
    Translated << AText;
    AFieldType = quardft_Text;
    if (!AText.contains(u'$')) return AText;
    return (ARecord ? QStringLiteral("record:") : QStringLiteral("general:")) + AText;
  }
  void ParserLoadDataSequences() override {
    ++DataSequenceLoads;
    WindowClaimedAtLoad = ActionTokenClaimed;
  }
  TGClass_Table* ParserDesignProfileTable(const QString& AProfileName) override {
    return AProfileName.compare(ProfileName, Qt::CaseInsensitive) == 0 ? Profile : nullptr;
  }
  qint32 ParserObjectID() override { return ObjectID; }
  QString ParserProjectID() override { return ProjectID; }
  int ParserTableTypeOf(const QString& D) override { return TableTypes.value(D.toUpper(), -1); }
  bool ParserHoldsTableType(int T) override { return HeldTypes.contains(T); }
  double ParserMaxTableDepth(int T) override { return MaxDepths.value(T); }
  int ParserTableRecordCount(int T) override { return RecordCounts.value(T); }
  bool ParserLayerQueryValue(const QString& AFileName, int AOperation, int AOperationID, TGClass_Record*,
                             QString& AResult) override {
    LayerQueriesAsked << QStringLiteral("%1|%2|%3").arg(AFileName).arg(AOperation).arg(AOperationID);
    AResult = LayerQueryResult;
    return !LayerQueryResult.isEmpty();
  }
  void FireParserMessage(const QString& AMessage) override { Messages << AMessage; }
};

class TParserObjectTypesDouble : public IQuarloParserObjectTypes {
 public:
  QMap<int, TGClass_TableStructure*> ByType;
  QMap<QString, TGClass_TableStructure*> ByName;  // upper case
  QString PointValue;
  QStringList PointFilesRead;
  TGClass_TableStructure* ParserStructureByTableType(const QString&, int T) override { return ByType.value(T); }
  TGClass_TableStructure* ParserStructureByName(const QString&, const QString& N) override {
    return ByName.value(N.toUpper());
  }
  bool ParserGISPointValue(const QString& AFileName, const QString& AFieldName, double, double, int,
                           QString& AValue) override {
    PointFilesRead << AFileName + u'|' + AFieldName;
    AValue = PointValue;
    return !PointValue.isEmpty();
  }
};

class TParserGISDouble : public IQuarloParserGIS {
 public:
  bool ParserConvertCoordinates(int, int ADestEPSG, double& AX, double& AY) override {
    AX += ADestEPSG;
    AY -= ADestEPSG;
    return true;
  }
  bool ParserValidateEPSGPoint(int, double AX, double, bool, bool& AInside) override {
    AInside = AX > 0;
    return true;
  }
};

class TParserMeasurementsDouble : public IQuarloParserMeasurements {
 public:
  QMap<QString, TGClass_FieldDefs*> Types;  // upper case
  QMap<QString, QString> Parents;           // upper case
  TGClass_FieldDefs* ParserDataTypeFieldDefs(const QString& D) override { return Types.value(D.toUpper()); }
  QString ParserParentDataType(const QString& D) override { return Parents.value(D.toUpper()); }
};
