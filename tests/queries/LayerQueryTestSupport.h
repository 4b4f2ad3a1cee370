/*
 * Lets a test state a layer query as short strings and then check its rules without a server.
 * SetUp makes an empty Query, and the Add helpers append to the collections under its Definitions
 * and return the new item for further changes. A paket names its layers and a folge its pakete,
 * but the helpers only pass the names on and look none of them up. Invalid and DeleteRefused turn
 * a yes/no check into a string, so that a test compares one value.
 */
#pragma once
// Layer queries built in memory for the layer query tests, with the petrography dictionary
// of the layer-code tree tests.
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/SEP3TestSupport.h"
#include "queries/QueryTestSupport.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

// A layer table with components: PRJ_ID, LOCID, LAYERID, LAYERCNTR, DEPTHFROM, DEPTHTO.
inline TQuarloPtr<TGClass_Table> NewLayerTableWithComponents() {
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* f = table->TableStructure()->FieldDefs();
  f->AddTextFieldDef(QStringLiteral("PRJ_ID"), 20);
  // LOCID is text here, while the live BOHR table of LiveQueryTest holds it as an integer.
  f->AddTextFieldDef(QStringLiteral("LOCID"), 20);
  f->AddIntFieldDef(QStringLiteral("LAYERID"));
  f->AddIntFieldDef(QStringLiteral("LAYERCNTR"));
  f->AddDoubleFieldDef(QStringLiteral("DEPTHFROM"));
  f->AddDoubleFieldDef(QStringLiteral("DEPTHTO"));
  table->TableStructure()->Description()->SetTab_Type(2);
  table->TableStructure()->Description()->SetItemOption(3, 8, true);
  return table;
}

class LayerQueryTest : public QueryTest {
 protected:
  void SetUp() override {
    // GoogleTest calls just the most derived SetUp, so the base fixture is prepared only through
    // this call.
    QueryTest::SetUp();
    RegisterGroundDescriptionClasses();
    Query = TGClass_SVQ_LayerQuery::CreateRoot();
  }

  TGClass_SVQ_Clausel* AddClause(const char* Name, const char* Def) {
    auto* c = AddItemOf<TGClass_SVQ_Clausel>(Query->Definitions()->Clausels());
    c->SetClauselName(QString::fromUtf8(Name));
    // The field is fixed; a test on another one calls SetClauselField on the returned clause.
    c->SetClauselField(QStringLiteral("PETRO"));
    c->ClauselDef()->SetSingleDef(QString::fromUtf8(Def));
    return c;
  }
  TGClass_SVQ_Layer* AddLayer(const char* Name, const char* Def) {
    auto* l = AddItemOf<TGClass_SVQ_Layer>(Query->Definitions()->Layers());
    l->SetLayerName(QString::fromUtf8(Name));
    l->SetLayerDef(QString::fromUtf8(Def));
    return l;
  }
  TGClass_SVQ_Paket* AddPaket(const char* Name, const char* Layers) {
    auto* p = AddItemOf<TGClass_SVQ_Paket>(Query->Definitions()->Pakete());
    p->SetPaketName(QString::fromUtf8(Name));
    // Layers is one string with commas: "S1,S2" passes two layer names.
    p->LayerList()->SetSeparatedIDs(QString::fromUtf8(Layers), u',', false, false);
    return p;
  }
  TGClass_SVQ_Folge* AddFolge(const char* Name, const char* Pakete) {
    auto* f = AddItemOf<TGClass_SVQ_Folge>(Query->Definitions()->Folgen());
    f->SetFolgeName(QString::fromUtf8(Name));
    f->PaketList()->SetSeparatedIDs(QString::fromUtf8(Pakete), u',', false, false);
    return f;
  }

 public:
  // The caller picks the list, which must be a collection that takes TGClass_SVQ_Operation items.
  static TGClass_SVQ_Operation* AddOperation(TG_Quarlo* AOperations, const char* Name, const char* IDs) {
    auto* o = AddItemOf<TGClass_SVQ_Operation>(AOperations);
    o->SetOperationName(QString::fromUtf8(Name));
    o->IDs()->SetSeparatedIDs(QString::fromUtf8(IDs), u',', false, false);
    return o;
  }
 protected:
  // The message ClassIsValid of AClass writes; empty when it passes.
  static QString Invalid(TG_Quarlo* AClass) {
    TTG_ValidInfo info;
    return AClass->ClassIsValid(AClass, info) ? QString() : info.ErrorMessage;
  }
  // The message of CanDeleteCollectionItem of AItem's collection; empty when allowed.
  static QString DeleteRefused(TG_Quarlo* AItem) {
    // The collection decides, not the item, so AItem must already stand in one: ParentQuarlo is
    // used without a null test.
    QString text;
    return AItem->ParentQuarlo->CanDeleteCollectionItem(AItem, text) ? QString() : text;
  }

  TQuarloPtr<TGClass_SVQ_LayerQuery> Query;
};

inline QString U8(const char* s) { return QString::fromUtf8(s); }
