// The loaded measurement data with their value extensions and sample depths, live on every
// test server: the extensions table of the small data model and the extension columns of the
// large one (read only when asked for, empty texts and integer zeros left out, the first row
// of a parameter winning), and the depths of depth-related data from the samples of the
// stored location object, read once per object with only its samples table.
#include <gtest/gtest.h>

#include "DBDataObjectLiveFixture.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/TG_DBData_DataType.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

struct TParam {
  const char* Name;
  const char* Type;
  int ID;
  bool Offset = false;
};

class LiveMesdataExtensions : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    FDB->STRUCTURE_PrepareDatabase();
    FDB->MEASUREMENTS_LoadSystemData();
    Holder = TGClass_DBData_DataType::CreateRuntime();
  }
  void TearDown() override {
    Holder.reset();
    LiveObjectDataTest::TearDown();
  }
  // A root data type of the database's description with one group of parameters, its tables
  // made by the database's own check.
  TGClass_MeasurementDataType* MesType(const QString& ADesc, quint32 AOptions, std::initializer_list<TParam> AParams) {
    TGClass_MeasurementDataType* d = FDB->MeasurementDescription()->DataTypes()->AddDataType(ADesc);
    d->SetOptions(AOptions);
    TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    for (const TParam& p : AParams) {
      auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
      f->SetField_Name(QLatin1String(p.Name));
      f->SetField_Type(QLatin1String(p.Type));
      f->SetField_Len(QLatin1String(p.Type) == u"C" ? 20 : 10);
      if (QLatin1String(p.Type) == u"N") f->SetField_Dec(3);
      f->SetField_Grp(QStringLiteral("G01"));
      f->Field_LongLocalizeStrings()->SetupNew(QLatin1String(p.Name));
      f->SetParam_ID(p.ID);
      if (p.Offset) f->SetIsMesParamOffset(true);
    }
    FDB->MEASUREMENTS_CheckDataTypeStructures(*d);
    return d;
  }
  static QString Invid(int AObject, const char* APoint = "PRB001") {
    return QStringLiteral("AB0001%1").arg(AObject, 4, 10, QChar(u'0')) + QLatin1String(APoint);
  }
  void Registry(int ASMPID, const QString& AINVID, const QString& ADatType) {
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("MESREG"), "MES_") +
             QStringLiteral(" (SMPID, INVID, SMPNAME, INV_TYPE, DAT_TYPE) VALUES (?, ?, ?, 'PRB', ?)"),
         {ASMPID, AINVID, QStringLiteral("S%1").arg(ASMPID), ADatType});
  }
  // One row of a value table: INVID, SMPID and PARAM_DESC, then the columns given.
  void ValueRow(const QString& ATable, const QString& AINVID, int ASMPID, const QString& AParamDesc,
                const QStringList& AColumns = {}, const QVariantList& AValues = {}) {
    QVariantList values{AINVID, ASMPID, AParamDesc};
    values << AValues;
    Exec(QStringLiteral("INSERT INTO ") + Table(ATable, "MES_") + QStringLiteral(" (INVID, SMPID, PARAM_DESC") +
             (AColumns.isEmpty() ? QString() : u',' + AColumns.join(u',')) + QStringLiteral(") VALUES (?, ?, ?") +
             QStringLiteral(", ?").repeated(AColumns.size()) + u')',
         values);
  }
  TGClass_Record* Loaded(int AIndex) const { return Holder->LoadedDataTypeTable()->GetRecord(AIndex); }
  // The extension of the field as "COLUMN: text" lines; "-" without an extension.
  QString Ext(int ARecord, int AField) const {
    const TMEMClass_MesValueExtension* e = Loaded(ARecord)->GetValueExtRead(AField);
    return e ? e->GetExtMesValText() : QStringLiteral("-");
  }
  void Reload(const TGClass_MeasurementDataType& ADataType, const QStringList& AIDs, TMESLoadOptions AOptions) {
    Holder->UnLoadMesdataDataType(true);
    Holder->LoadDataType(*FDB, ADataType, AIDs, AOptions);
    ASSERT_TRUE(Holder->StateLoaded);
  }

  TQuarloPtr<TGClass_DBData_DataType> Holder;
};

const QString Crlf = QStringLiteral("\r\n");
// The extension columns of the value tables: extended parameters, laboratory conditions and
// the quality check.
constexpr quint32 ExtensionColumns = (1u << 11) | (1u << 14) | (1u << 16);
constexpr quint32 LargeModel = 1u << 2;

}  // namespace

// What the record writer stores with the values comes back with them, in both data models.
TEST_P(LiveMesdataExtensions, TheWritersExtensionsComeBackWhenAskedFor) {
  TGClass_MeasurementDataType* sdm = MesType("SDM", ExtensionColumns, {{"CL", "N", 12}, {"BEM", "C", 13}});
  TGClass_MeasurementDataType* ldm = MesType("LDM", LargeModel | ExtensionColumns, {{"WERT", "N", 7}, {"TXT", "C", 8}});
  auto writer = TGClass_DBData_Measurements::CreateRoot();
  for (TGClass_MeasurementDataType* d : {sdm, ldm}) {
    SCOPED_TRACE(d->Descriptor().toStdString());
    TGClass_Record* r = writer->DBData_DataTypes()->NeedMesdataDataType(*d, true)->LoadedDataTypeTable()->AppendRecord();
    r->SetValue(0, Invid(1));
    r->SetValue(1, QStringLiteral("PRB"));
    r->SetValue(3, QStringLiteral("Probe"));
    r->SetRecordState(trst_new);
    r->SetValue(8, QStringLiteral("1.5"));
    r->SetValue(9, QStringLiteral("trocken"));
    TMEMClass_MesValueExtension* e = r->GetValueExtWrite(8);
    e->SetMesChar(QStringLiteral("<"));
    e->SetMesComment(QStringLiteral("Labor A"));
    e->SetMesMethod(4);
    r->GetValueExtWrite(9)->SetQualiText(QStringLiteral("geprüft"));
    writer->MesRecordAction(*FDB, *d, *r, tecmd_insert, 0);

    Reload(*d, {Invid(1)}, 0);
    ASSERT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(Loaded(0)->GetValue(8).toDouble(), 1.5);
    EXPECT_EQ(Loaded(0)->GetValue(9), QStringLiteral("trocken"));
    EXPECT_EQ(Ext(0, 8), QStringLiteral("-")) << "no extensions unless asked for";
    EXPECT_EQ(Ext(0, 9), QStringLiteral("-"));

    Reload(*d, {Invid(1)}, mlopt_LoadExtMesVal);
    ASSERT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(Loaded(0)->GetValue(8).toDouble(), 1.5);
    EXPECT_EQ(Loaded(0)->GetValue(9), QStringLiteral("trocken"));
    ASSERT_NE(Loaded(0)->GetValueExtRead(8), nullptr);
    EXPECT_EQ(Loaded(0)->GetValueExtRead(8)->MesChar(), QStringLiteral("<"));
    EXPECT_EQ(Loaded(0)->GetValueExtRead(8)->MesComment(), QStringLiteral("Labor A"));
    EXPECT_EQ(Loaded(0)->GetValueExtRead(8)->MesMethod(), 4);
    ASSERT_NE(Loaded(0)->GetValueExtRead(9), nullptr);
    EXPECT_EQ(Ext(0, 9), QStringLiteral("QUALI_TEXT: geprüft"));
  }
}

// The extensions table of the small model: its rows go to the values of their samples; a
// row of no loaded sample, of an unknown parameter or with nothing but empty texts and
// integer zeros leaves no extension; a second row of a parameter neither mixes in nor clears.
TEST_P(LiveMesdataExtensions, TheSmallModelsExtensionsTableIsMergedByItsSamples) {
  TGClass_MeasurementDataType* sdm = MesType("SDM", ExtensionColumns, {{"CL", "N", 12}, {"NA", "N", 13}, {"BEM", "C", 14}});
  Registry(1, Invid(1), QStringLiteral("SDM"));
  Registry(2, Invid(1), QStringLiteral("SDM"));
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("SDMTAB01"), "MES_") +
           QStringLiteral(" (INVID, SMPID, CL, NA) VALUES (?, 1, 1.5, 2)"),
       {Invid(1)});
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("SDMTAB01"), "MES_") +
           QStringLiteral(" (INVID, SMPID, CL, BEM) VALUES (?, 2, 3, 'x')"),
       {Invid(1)});
  const QString tab02 = QStringLiteral("SDMTAB02");
  const QStringList cols{QStringLiteral("MESCHAR"), QStringLiteral("METHODID"), QStringLiteral("MESCOMMENT")};
  ValueRow(tab02, Invid(1), 1, QStringLiteral("SDM00012"), cols, {QStringLiteral("<"), 0, QStringLiteral("lab")});
  ValueRow(tab02, Invid(1), 1, QStringLiteral("SDM00012"), cols, {QStringLiteral(">"), 9, QString()});  // a second row
  ValueRow(tab02, Invid(1), 1, QStringLiteral("SDM00013"), cols, {QString(), 0, QString()});  // nothing to keep
  ValueRow(tab02, Invid(1), 1, QStringLiteral("SDM00099"), cols, {QStringLiteral("<"), 1, QString()});  // no parameter
  ValueRow(tab02, Invid(1), 2, QStringLiteral("SDM00014"), cols, {QString(), 7, QString()});
  // No value to carry it: an extension lives on its value.
  ValueRow(tab02, Invid(1), 2, QStringLiteral("SDM00013"), cols, {QStringLiteral("<"), 0, QString()});
  ValueRow(tab02, Invid(1), 5, QStringLiteral("SDM00012"), cols, {QStringLiteral("<"), 1, QString()});  // not loaded

  Reload(*sdm, {Invid(1)}, 0);
  ASSERT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 2);
  for (int r = 0; r < 2; ++r)
    for (int f = 8; f <= 10; ++f) EXPECT_EQ(Ext(r, f), QStringLiteral("-")) << r << " " << f;

  Reload(*sdm, {Invid(1)}, mlopt_LoadExtMesVal);
  ASSERT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 2);
  ASSERT_EQ(Loaded(0)->GetValue(2), QStringLiteral("1"));
  struct TCase {
    int Record, Field;
    QString Value, Extension;
  };
  for (const TCase& c : {TCase{0, 8, "1.5", "MESCHAR: <" + Crlf + "MESCOMMENT: lab"}, TCase{0, 9, "2", "-"},
                         TCase{0, 10, "", "-"}, TCase{1, 8, "3", "-"}, TCase{1, 9, "", "-"},
                         TCase{1, 10, "x", "METHODID: 7"}}) {
    SCOPED_TRACE(testing::Message() << c.Record << " " << c.Field);
    if (c.Value.isEmpty())
      EXPECT_EQ(Loaded(c.Record)->GetValue(c.Field), QString());
    else
      EXPECT_DOUBLE_EQ(Loaded(c.Record)->GetValue(c.Field).toDouble(), c.Value.toDouble()) << c.Value.toStdString();
    EXPECT_EQ(Ext(c.Record, c.Field), c.Extension);
  }
  EXPECT_EQ(Loaded(1)->GetValue(10), QStringLiteral("x"));
}

// The large model's value tables carry the extension columns beside the value.
TEST_P(LiveMesdataExtensions, TheLargeModelsExtensionColumnsGoWithTheFirstValue) {
  TGClass_MeasurementDataType* ldm = MesType("LDM", LargeModel | ExtensionColumns, {{"WERT", "N", 7}, {"TXT", "C", 8}, {"ZWEI", "N", 9}});
  Registry(10, Invid(1), QStringLiteral("LDM"));
  Registry(11, Invid(1), QStringLiteral("LDM"));
  const QStringList val{QStringLiteral("MESVALUE"), QStringLiteral("MESCHAR"), QStringLiteral("QUALI_FLAG")};
  ValueRow(QStringLiteral("LDMVAL01"), Invid(1), 10, QStringLiteral("LDM00007"), val, {1.25, QStringLiteral("<"), 3});
  ValueRow(QStringLiteral("LDMVAL01"), Invid(1), 10, QStringLiteral("LDM00007"), val, {9, QString(), 0});  // second
  ValueRow(QStringLiteral("LDMVAL01"), Invid(1), 10, QStringLiteral("LDM00009"), val, {2, QString(), 0});
  ValueRow(QStringLiteral("LDMVAL01"), Invid(1), 11, QStringLiteral("LDM00007"), val, {4, QStringLiteral(">"), 0});
  ValueRow(QStringLiteral("LDMTXT01"), Invid(1), 11, QStringLiteral("LDM00008"),
           {QStringLiteral("MESTEXT"), QStringLiteral("QUALI_TEXT")}, {QStringLiteral("gut"), QStringLiteral("nass")});

  Reload(*ldm, {Invid(1)}, 0);
  ASSERT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 2);
  EXPECT_EQ(Ext(0, 8), QStringLiteral("-"));
  EXPECT_EQ(Ext(1, 9), QStringLiteral("-"));

  Reload(*ldm, {Invid(1)}, mlopt_LoadExtMesVal);
  ASSERT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 2);
  ASSERT_EQ(Loaded(0)->GetValue(2), QStringLiteral("10"));
  EXPECT_DOUBLE_EQ(Loaded(0)->GetValue(8).toDouble(), 1.25);
  EXPECT_EQ(Ext(0, 8), "MESCHAR: <" + Crlf + "QUALI_FLAG: 3");
  EXPECT_DOUBLE_EQ(Loaded(0)->GetValue(10).toDouble(), 2);
  EXPECT_EQ(Ext(0, 10), QStringLiteral("-"));
  EXPECT_DOUBLE_EQ(Loaded(1)->GetValue(8).toDouble(), 4);
  EXPECT_EQ(Ext(1, 8), QStringLiteral("MESCHAR: >"));
  EXPECT_EQ(Loaded(1)->GetValue(9), QStringLiteral("gut"));
  EXPECT_EQ(Ext(1, 9), QStringLiteral("QUALI_TEXT: nass"));
}

// A depth-related data type: the depth of a record is the top of its sample in the stored
// location object plus the offset in centimetres.
TEST_P(LiveMesdataExtensions, DepthsComeFromTheSamplesOfTheStoredObject) {
  Type("BOHRUNG", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME"}}, {"BOPRB", 9, {"INVID", "INVZBEG:N", "INVZEND:N"}}});
  Register(QStringLiteral("AB0001"), "BOHRUNG", 5, QStringLiteral("Bohrung 5"));
  Row("BOGEN", QStringLiteral("AB0001"), 5, {QStringLiteral("SHORTNAME")}, {QStringLiteral("B5")});
  Row("BOPRB", QStringLiteral("AB0001"), 5, {QStringLiteral("INVID"), QStringLiteral("INVZBEG"), QStringLiteral("INVZEND")},
      {Invid(5, "PRB001"), 2.5, 3}, 1);
  Row("BOPRB", QStringLiteral("AB0001"), 5, {QStringLiteral("INVID"), QStringLiteral("INVZBEG"), QStringLiteral("INVZEND")},
      {Invid(5, "PRB002"), 10, 11}, 2);
  TGClass_MeasurementDataType* tie = MesType("TIE", 0, {{"OFFS", "N", 1, true}, {"DEPTH", "N", 2}});
  ASSERT_EQ(tie->MESPARAM_DATTYPE_GetOffsetFieldIndex(), 8);
  ASSERT_EQ(tie->MESPARAM_DATTYPE_FindDEPTHFieldIndex(), 9);
  struct TCase {
    int SMPID;
    int Object;
    const char* Point;
    QVariant Offset, StoredDepth;
    double Depth;
  };
  const QList<TCase> cases{{1, 5, "PRB002", 50, QVariant(), 10.5},   // 10 + 50 cm
                           {2, 5, "PRB001", 125, QVariant(), 3.75},  // 2.5 + 125 cm
                           {3, 5, "PRB001", QVariant(), 99, 2.5},    // no offset: the top
                           {4, 5, "PRB009", 10, 7, 7},               // no such sample: as stored
                           {5, 8, "PRB001", 10, 6, 6}};              // no such object: as stored
  for (const TCase& c : cases) {
    Registry(c.SMPID, Invid(c.Object, c.Point), QStringLiteral("TIE"));
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("TIETAB01"), "MES_") +
             QStringLiteral(" (INVID, SMPID, OFFS, DEPTH) VALUES (?, ?, ?, ?)"),
         {Invid(c.Object, c.Point), c.SMPID, c.Offset, c.StoredDepth});
  }
  QStringList ids;
  for (const char* p : {"PRB002", "PRB001", "PRB009"}) ids << Invid(5, p);
  ids << Invid(8, "PRB001");
  Reload(*tie, ids, 0);
  ASSERT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 5);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.SMPID);
    const TGClass_Record* r = Holder->LoadedDataTypeTable()->GetTableData()->FindRecordByFieldValue(2, QString::number(c.SMPID));
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->GetValueReal(9), c.Depth, 1e-9);
  }
  // Sorted by depth on request.
  Reload(*tie, ids, mlopt_SortByDepth);
  QStringList order;
  for (int i = 0; i < 5; ++i) order << Loaded(i)->GetValue(2);
  EXPECT_EQ(order, (QStringList{"3", "2", "5", "4", "1"}));

  // The objects cache reads the object once, with only its samples table.
  TMesdataObjectsCacheSampleDepths depths(*FDB);
  double top = 0;
  EXPECT_TRUE(depths.SampleTopDepth(Invid(5, "PRB002"), top));
  EXPECT_DOUBLE_EQ(top, 10);
  EXPECT_TRUE(depths.SampleTopDepth(Invid(5, "PRB001"), top));
  EXPECT_DOUBLE_EQ(top, 2.5);
  EXPECT_FALSE(depths.SampleTopDepth(Invid(5, "PRB009"), top));
  EXPECT_FALSE(depths.SampleTopDepth(QStringLiteral("AB0001XXXXPRB001"), top)) << "no object number";
  EXPECT_FALSE(depths.SampleTopDepth(Invid(8, "PRB001"), top)) << "no such object";
  ASSERT_EQ(depths.Cache()->GetQuarloObjects()->Objects().size(), 1);
  TGClass_QuarloObject* object = depths.Cache()->GetQuarloObjects()->Objects().first()->LoadedObject;
  ASSERT_NE(object, nullptr);
  EXPECT_NE(object->TABLES_FindTableByType(9), nullptr);
  EXPECT_EQ(object->TABLES_FindTableByType(1), nullptr) << "only the samples table is loaded";
}

// An installed source of sample depths stands in for the stored objects.
TEST_P(LiveMesdataExtensions, AnInstalledSampleDepthSourceIsAskedInstead) {
  struct TDepths : IMesdataSampleDepths {
    QStringList Asked;
    bool SampleTopDepth(const QString& AINVID, double& ATop) override {
      Asked << AINVID;
      ATop = 4;
      return AINVID.endsWith(QStringLiteral("PRB001"));
    }
  } depths;
  TGClass_MeasurementDataType* tie = MesType("TIE", 0, {{"OFFS", "N", 1, true}, {"DEPTH", "N", 2}});
  Registry(1, Invid(7, "PRB001"), QStringLiteral("TIE"));
  Registry(2, Invid(7, "PRB002"), QStringLiteral("TIE"));
  for (const auto& [smpid, point] : {std::pair{1, "PRB001"}, std::pair{2, "PRB002"}})
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("TIETAB01"), "MES_") +
             QStringLiteral(" (INVID, SMPID, OFFS, DEPTH) VALUES (?, ?, 20, 1)"),
         {Invid(7, point), smpid});
  Holder->SetSampleDepths(&depths);
  Reload(*tie, {Invid(7, "PRB001"), Invid(7, "PRB002")}, 0);
  ASSERT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 2);
  EXPECT_EQ(depths.Asked, (QStringList{Invid(7, "PRB001"), Invid(7, "PRB002")}));
  EXPECT_NEAR(Loaded(0)->GetValueReal(9), 4.2, 1e-9);
  EXPECT_NEAR(Loaded(1)->GetValueReal(9), 1, 1e-9);
  Holder->SetSampleDepths(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveMesdataExtensions,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);
