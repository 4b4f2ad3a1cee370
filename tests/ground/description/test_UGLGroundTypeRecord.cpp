// A ground type as one record of a layer table: its run-time structure, the record of its
// depths and values and back, and its display name from the name macro.
#include <gtest/gtest.h>

#include "UGLModelTestSupport.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableStructure.h"

namespace {

QStringList FieldNames(const TGClass_TableStructure& AStructure) {
  QStringList names;
  for (int i = 0; i < AStructure.FieldDefs()->Count(); ++i) names << AStructure.FieldDefs()->Field(i)->Field_Name();
  return names;
}

QString ValueOf(const TGClass_Record& ARecord, const TGClass_TableStructure& AStructure, const char* AField) {
  return ARecord.GetValue(AStructure.FieldDefs()->FindFieldIndex(QString::fromLatin1(AField)));
}

// An object that expands the name macro as "<macro>:<value of field 1>:<DEPTHTO>", or
// gives nothing.
class TNameHost : public IUGLObjectHost {
 public:
  QList<TSampleRecord> SampleRecords(const QStringList&) override { return {}; }
  void MarkTableChanged(const QString&) override {}
  QString UGL_TranslateRecordData(const QString& AMacro, qint32 ALanguage, TGClass_Record& ARecord,
                                  TGClass_TableStructure& AStructure) override {
    ++Calls;
    Language = ALanguage;
    if (Empty) return QString();
    return AMacro + u':' + ValueOf(ARecord, AStructure, "1") + u':' + ValueOf(ARecord, AStructure, "DEPTHTO");
  }
  bool Empty = false;
  int Calls = 0;
  qint32 Language = -1;
};

}  // namespace

TEST_F(UGLModelTest, TheRunTimeStructureHoldsTheLinkedPropertiesOfTheGroundType) {
  Conf->ConfDescriptor = QStringLiteral("BORE1");
  Standard->SetClassLanguage(2);
  TGClass_UGL_GroundType* g = AddLayer(2.5)->UGL_Description()->MainGroundType();
  // A link whose property the standard lacks gets no field.
  AddItemOf<TGClass_UGL_Conf_PropertyLink>(g->UGL_Conf_GroundType()->UGL_Conf_PropertyLinks())->SetPropertyID(7);
  const TQuarloPtr<TGClass_TableStructure> s = g->GroundTypeTableStructureNeeded();
  ASSERT_TRUE(s);
  EXPECT_EQ(FieldNames(*s), QStringList({"LOCID", "RECID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "1", "2"}));
  EXPECT_EQ(s->Description()->Tab_Desc(), QStringLiteral("BORE1"));
  EXPECT_EQ(s->Description()->Tab_Language(), 2);
  EXPECT_EQ(s->Description()->Tab_Opt(), 1280u);
  EXPECT_EQ(s->Description()->Tab_Type(), 2);
  const TGClass_FieldDef* coded = s->FieldDefs()->FindFieldDef(QStringLiteral("1"));
  EXPECT_EQ(coded->Field_Dic(), QStringLiteral("S3PETRO"));
  EXPECT_EQ(coded->Field_Opt(), 4u);
  EXPECT_EQ(coded->Field_Len(), 254);
  EXPECT_EQ(s->FieldDefs()->FindFieldDef(QStringLiteral("2"))->Field_Opt(), 0u);

  // Without a configured ground type, or without the layers' system structure: none.
  auto system = TGClass_SystemStructures::CreateRoot();
  system->GetTableStructures()->FreeCollectionItem(system->GetSystemStructure(QStringLiteral("LOCDEPTN")));
  EXPECT_FALSE(g->GroundTypeTableStructureNeeded(*system));
  g->SetGroundTypeID(99);
  EXPECT_FALSE(g->GroundTypeTableStructureNeeded());
  TQuarloPtr<TGClass_TableStructure> structure;
  TQuarloPtr<TGClass_Record> record;
  EXPECT_FALSE(g->CreateStructureAndRuntimeRecord(structure, record));
  EXPECT_FALSE(structure);
  EXPECT_FALSE(record);
}

TEST_F(UGLModelTest, TheRecordCarriesTheDepthsOfItsLayerAndTheValuesBothWays) {
  TGClass_UGL_Layer* layer = AddLayer(1);
  AddLayer(2.5);
  layer = ItemsOf<TGClass_UGL_Layer>(Borehole->LayerData()->UGL_Layers()).ToList().at(1);
  TGClass_UGL_GroundType* g = layer->UGL_Description()->MainGroundType();
  Value(g, 1)->SetPropValue(QStringLiteral("T"));
  TQuarloPtr<TGClass_TableStructure> s;
  TQuarloPtr<TGClass_Record> r;
  ASSERT_TRUE(g->CreateStructureAndRuntimeRecord(s, r));
  // A main layer gives only its bottom, with "." in every locale.
  EXPECT_EQ(ValueOf(*r, *s, "DEPTHFROM"), QString());
  EXPECT_EQ(ValueOf(*r, *s, "DEPTHTO"), QStringLiteral("2.50"));
  EXPECT_EQ(ValueOf(*r, *s, "1"), QStringLiteral("T"));
  EXPECT_EQ(ValueOf(*r, *s, "2"), QString());

  TGClass_UGL_SubLayer* sub = AddSubLayer(layer);
  sub->SetTop(1.234);
  sub->SetBottom(1.5);
  TGClass_UGL_GroundType* sg = sub->UGL_Description()->MainGroundType();
  const TQuarloPtr<TGClass_Record> subRecord = sg->CreateRuntimeStructureRecord(*s);
  EXPECT_EQ(ValueOf(*subRecord, *s, "DEPTHFROM"), QStringLiteral("1.23"));
  EXPECT_EQ(ValueOf(*subRecord, *s, "DEPTHTO"), QStringLiteral("1.50"));

  // Back into the properties that have a field.
  r->SetValue(s->FieldDefs()->FindFieldIndex(QStringLiteral("2")), QStringLiteral("wet"));
  r->SetValue(s->FieldDefs()->FindFieldIndex(QStringLiteral("1")), QString());
  g->FromRuntimeStructureRecord(*s, *r);
  EXPECT_EQ(Value(g, 1)->PropValue(), QString());
  EXPECT_EQ(Value(g, 2)->PropValue(), QStringLiteral("wet"));

  // Outside any layer the record stays empty.
  auto loose = TGClass_UGL_GroundType::CreateRoot();
  EXPECT_EQ(loose->CreateRuntimeStructureRecord(*s)->ValueCount(), 0);
}

TEST_F(UGLModelTest, TheDisplayNameComesFromTheNameMacroOfTheOwningObject) {
  TGClass_UGL_GroundType* g = AddLayer(3)->UGL_Description()->MainGroundType();
  TGClass_UGL_Conf_GroundType* conf = g->UGL_Conf_GroundType();
  conf->Name_LocalizeStrings()->SetString(gstr_german, QStringLiteral("Ton"));
  UserDataInputLanguage = gstr_german;
  // Without a macro or without an object: the name in the data-input language.
  EXPECT_EQ(g->GetUserClassName(), QStringLiteral("Ton"));
  conf->SetClassNameDescriptionMacro(QStringLiteral("$NAME$"));
  EXPECT_EQ(g->GetUserClassName(), QStringLiteral("Ton"));

  TNameHost host;
  SetUGLObjectHost(Borehole.get(), &host);
  Value(g, 1)->SetPropValue(QStringLiteral("U"));
  UserDataPreviewLanguage = 3;
  EXPECT_EQ(g->GetUserClassName(), QStringLiteral("$NAME$:U:3.00"));
  EXPECT_EQ(host.Language, 3);
  // A given record is used as it is.
  TQuarloPtr<TGClass_TableStructure> s;
  TQuarloPtr<TGClass_Record> r;
  ASSERT_TRUE(g->CreateStructureAndRuntimeRecord(s, r));
  r->SetValue(s->FieldDefs()->FindFieldIndex(QStringLiteral("1")), QStringLiteral("G"));
  g->CreateClassNameDescriptionRecord(r.get());
  EXPECT_EQ(g->FRuntimeClassNameDescription, QStringLiteral("$NAME$:G:3.00"));
  // On the layer preview the stored text stays without a new expansion.
  const int calls = host.Calls;
  g->SetIsOnLayerPreview(true);
  EXPECT_EQ(g->GetUserClassName(), QStringLiteral("$NAME$:G:3.00"));
  EXPECT_EQ(host.Calls, calls);
  g->SetIsOnLayerPreview(false);
  // An empty expansion puts the name back.
  host.Empty = true;
  EXPECT_EQ(g->GetUserClassName(), QStringLiteral("Ton"));
  SetUGLObjectHost(Borehole.get(), nullptr);
}
