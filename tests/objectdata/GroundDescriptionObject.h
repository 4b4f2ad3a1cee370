#pragma once
// A location object whose layer table "GD" holds a ground description: a standard with the
// properties soil (dictionary PETRODIC) and fossil (dictionary FOSSILS), the ground types
// 10 and 20 with both, and one borehole; its main layers and sub-layers are added by the
// tests. The soil codes S and T fill with signs 1 and 2 on the backs Sand and Clay; the
// fossils a, b, c (symbols 1 to 3) belong to the symbol-log group 17, x to another group.
#include <QString>

#include "../objects/ObjectFixture.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "ground/description/TG_UGLConfigs.h"
#include "ground/description/TG_UGL_Conf.h"
#include "ground/description/TG_UGL_ConfItems.h"
#include "ground/description/TG_UGL_Model.h"
#include "ground/description/TG_UGL_Styles.h"
#include "ground/description/TG_UGL_Values.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

class TGroundDescriptionObject {
 public:
  static constexpr quint16 Soil = 1, Fossil = 2;
  static constexpr quint32 SandBack = 0x78E6FF, ClayBack = 0xB4DCB4;  // as stored: blue in the high byte

  explicit TGroundDescriptionObject(const char* AObjectType = "Q1BORLOG", qint32 ASandSign = 1,
                                    qint32 AClaySign = 2) {
    RegisterObjectDataClasses();
    auto conf = TGClass_UGL_Conf::CreateRoot();
    Standard = AddItemOf<TGClass_UGL_Conf_Standard>(conf->UGL_Conf_Standards());
    Standard->SetStandardID(1);
    Standard->SetName(QStringLiteral("Std"));
    AddProperty(Soil, "PETRODIC");
    AddProperty(Fossil, "FOSSILS");
    for (quint16 id : {quint16(10), quint16(20)}) {
      auto* g = AddItemOf<TGClass_UGL_Conf_GroundType>(Standard->UGL_Conf_GroundTypes());
      g->SetGroundTypeID(id);
      for (quint16 p : {Soil, Fossil}) AddItemOf<TGClass_UGL_Conf_PropertyLink>(g->UGL_Conf_PropertyLinks())->SetPropertyID(p);
    }
    auto* file = new TUGLFile;
    file->UGL_Descriptor = QStringLiteral("GD");
    file->UGL_Conf = std::move(conf);
    UGLConfigs().Add(file);

    Petro = Dics.Add(QStringLiteral("PETRODIC"), QStringLiteral(",;"), {{"S", "Sand", "S"}, {"T", "Clay", "T"}});
    const struct {
      const char* code;
      qint32 sign;
      quint32 back;
    } soils[] = {{"S", ASandSign, SandBack}, {"T", AClaySign, ClayBack}};
    for (const auto& s : soils) {
      TGClass_DictionaryCodeSign* sign = CodeOf(Petro, s.code)->CodeDefs()->DefaultCodeDef()->Sign();
      sign->SetIntensity(11);
      sign->SetSign1(quint16(s.sign));
      sign->SetBackColor(s.back);
      CodeOf(Petro, s.code)->SetCodeGroupOptions(1u << 2);  // sign level 1
    }
    SignStandard = quint8(CodeOf(Petro, "S")->CodeDefs()->DefaultCodeDef()->CodeStandard());
    Fossils = Dics.Add(QStringLiteral("FOSSILS"), QStringLiteral(","),
                       {{"a", "Ammonite", "a"}, {"b", "Belemnite", "b"}, {"c", "Coral", "c"}, {"x", "Other", "x"}});
    int symbol = 1;
    for (const char* c : {"a", "b", "c", "x"}) {
      TGClass_DictionaryCode* code = CodeOf(Fossils, c);
      code->SetSymbolLogGroup(c[0] == 'x' ? 1 : 2);
      code->CodeDefs()->DefaultCodeDef()->Graphic()->SetGraphicType(1);
      code->CodeDefs()->DefaultCodeDef()->Graphic()->SetSymbolNumber(quint16(symbol++));
    }

    Object = objectfixture::MakeObject(QString::fromLatin1(AObjectType),
                                       {{"GEN", 1, {"LOCID", "ZCOORDB:N"}},
                                        {"GD", 2, {"LOCID", "RECID", "LAYERID", "LAYERCNTR", "DEPTHFROM:N", "DEPTHTO:N"}}});
    // A table with class data; the table takes a copy of the structure as it is now.
    Object->TABLES_FindDataStructure(QStringLiteral("GD"))->Description()->SetItemOption(3, 10, true);
    Holder = Object->TABLES_TableNeeded(QStringLiteral("GD"));
    Holder->SetTableClassData(TGClass_UGL_ObjectGroundDescription::CreateRoot().release());
    Ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(Holder->TableClassData());
    Borehole = AddItemOf<TGClass_UGL_Borehole>(Ground->UGL_Boreholes());
    Borehole->SetStandardID(1);
    Object->UGL_ConnectGroundDescription(Holder);
  }
  ~TGroundDescriptionObject() {
    Object.reset();
    UGLConfigs().FreeAll();
    UGLStyleSheetCacheClear();
  }

  // A main layer to that bottom whose ground types (one, or two for an interbedding) hold
  // the soil and fossil codes given.
  TGClass_UGL_Layer* Layer(double ABottom, const char* ASoil, const char* AFossil = "", const char* ASecondSoil = nullptr,
                           const char* ASecondFossil = "", quint16 AGroundType = 10) {
    auto* layer = AddItemOf<TGClass_UGL_Layer>(Borehole->LayerData()->UGL_Layers());
    layer->SetBottom(ABottom);
    TGClass_UGL_Description* d = layer->UGL_Description();
    if (ASecondSoil) {
      d->SetInterbeddedCode(QStringLiteral("x"));
      d->CheckGroundTypeCount();
    }
    const QList<TGClass_UGL_GroundType*> types = d->UGL_GroundTypes()->GroundTypes();
    Fill(types.at(0), AGroundType, ASoil, AFossil);
    if (ASecondSoil) Fill(types.at(1), 20, ASecondSoil, ASecondFossil);
    return layer;
  }
  // A sub-layer from ATop to ABottom (a negative depth: not defined).
  TGClass_UGL_SubLayer* Sub(TGClass_UGL_Layer* ALayer, double ATop, double ABottom, const char* ASoil,
                            const char* AFossil = "", quint16 AGroundType = 10) {
    auto* sub = AddItemOf<TGClass_UGL_SubLayer>(ALayer->UGL_SubLayers());
    sub->SetAtDefined(false);
    sub->SetTopDefined(ATop >= 0);
    if (ATop >= 0) sub->SetTop(ATop);
    sub->SetBottomDefined(ABottom >= 0);
    if (ABottom >= 0) sub->SetBottom(ABottom);
    Fill(sub->UGL_Description()->MainGroundType(), AGroundType, ASoil, AFossil);
    return sub;
  }

  TInMemoryDictionaries Dics;
  TGClass_Dictionary* Petro = nullptr;
  TGClass_Dictionary* Fossils = nullptr;
  quint8 SignStandard = 0;
  TGClass_UGL_Conf_Standard* Standard = nullptr;
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_Table* Holder = nullptr;
  TGClass_UGL_ObjectGroundDescription* Ground = nullptr;
  TGClass_UGL_Borehole* Borehole = nullptr;

 private:
  void AddProperty(quint16 AID, const char* ADictionary) {
    auto* p = AddItemOf<TGClass_UGL_Conf_Property>(Standard->UGL_Conf_Properties());
    p->SetPropertyID(AID);
    p->SetDictionary(QString::fromLatin1(ADictionary));
  }
  static void Fill(TGClass_UGL_GroundType* AType, quint16 AID, const char* ASoil, const char* AFossil) {
    AType->SetGroundTypeID(AID);
    AType->PrepareNeededProperties(AID, true);
    if (TGClass_UGL_Property* p = AType->UGL_Properties()->FindProperty(Soil)) p->SetPropValue(QString::fromLatin1(ASoil));
    if (TGClass_UGL_Property* p = AType->UGL_Properties()->FindProperty(Fossil))
      p->SetPropValue(QString::fromLatin1(AFossil));
  }
};
