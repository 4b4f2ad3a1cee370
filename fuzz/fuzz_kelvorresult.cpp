// Arbitrary bytes as a numbered result file of the calculation program, imported by a
// generator into an in-memory object store. Loading and importing either succeed, leaving
// the analysis result and at most a ground-model and a foundation result saved and linked
// to it, or raise EQuarloError and leave no object behind; names that become table or field
// names are identifiers.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../tests/ground/analysis/KelvorOpenLocation.h"
#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "ground/analysis/AnalysisClasses.h"
#include "ground/analysis/TG_KelvorAnalyseExecute.h"
#include "ground/analysis/TG_KelvorObjectData.h"
#include "ground/analysis/TG_KelvorRunData.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorLocation.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"

namespace {

// Aborts rather than throws, so no catch block in the importer or in this harness can swallow a
// broken rule. Unlike assert it also works in builds with NDEBUG.
void Check(bool ok) {
  if (!ok) std::abort();
}

// Keeps no cell values, only how many tables exist and how many records each has, which is enough
// to range-check the indexes the importer passes back. Records holds one counter per table, so its
// size equals Tables.
class TFuzzTables : public IKelvorDynamicTables {
 public:
  int Tables = 0;
  QList<int> Records;
  void RemoveAllTables() override {
    Tables = 0;
    Records.clear();
  }
  int AddTable(const QString& TabDesc, const QString&, int) override {
    Check(IsFieldSQLName(TabDesc));
    Records << 0;
    // Returns the count before the increment, so the first table is number 0 and its counter is
    // Records[0].
    return Tables++;
  }
  void AddField(int Table, const TKelvorDynamicField& Field) override {
    Check(Table >= 0 && Table < Tables);
    Check(IsFieldSQLName(Field.Name));
  }
  int AppendRecord(int Table) override {
    Check(Table >= 0 && Table < Tables);
    // The old count is the new record's number: the first append returns 0 and leaves 1, so
    // SetFieldValue then accepts record 0 and aborts on record 1.
    return Records[Table]++;
  }
  bool SetFieldValue(int Table, int Record, const QString&, const QString&) override {
    Check(Table >= 0 && Table < Tables && Record >= 0 && Record < Records[Table]);
    return false;
  }
};

class TFuzzObject : public IKelvorResultObject {
 public:
  TQuarloPtr<TKelvorOpenLocation> Loc = TKelvorOpenLocation::CreateRoot();
  TFuzzTables Dynamic;
  qint64 Id = 0;
  int Saves = 0;
  qint64 LocID() const override { return Id; }
  // Uses the same number 1 that NewObject passes to InitQuarloClass.
  TG_Quarlo* ClassData() override { return Loc->GetChildObject(1); }
  IKelvorLocationObject* Location() override { return Loc.get(); }
  void RemoveAllDataSequences() override {}
  void AddDataSequence(const QString&, const QStringList&, const QString&) override {}
  bool HasProfileTable() override { return true; }
  void UpdateSummaryTable() override {}
  IKelvorDynamicTables* DynamicMeasurementData() override { return &Dynamic; }
  // Only counted; the entry point requires exactly one save per object that remains after an
  // import.
  void Save() override { ++Saves; }
};

class TFuzzStore : public IKelvorResultStore, public IKelvorObjectData {
 public:
  // Held through unique_ptr because NewObject hands out raw pointers, which must stay valid when
  // the vector grows.
  std::vector<std::unique_ptr<TFuzzObject>> Objects;
  qint64 Next = 1;
  IKelvorResultObject* NewObject(const QString& Descriptor) override {
    auto o = std::make_unique<TFuzzObject>();
    o->Id = Next++;
    // Any descriptor other than the two named here gives an analysis result.
    TG_QuarloClass cls = Descriptor == QStringLiteral("Q1GRGRM")    ? TGClass_KelvorO_GroundMass::StaticClass()
                         : Descriptor == QStringLiteral("Q1GRACTN") ? TGClass_KelvorO_Foundation::StaticClass()
                                                                     : TGClass_KelvorO_AnalyseExecute::StaticClass();
    // The object enters the list only after this call, so if it throws, the local unique_ptr frees
    // the object and the store is unchanged.
    o->Loc->InitQuarloClass(cls, 1);
    Objects.push_back(std::move(o));
    return Objects.back().get();
  }
  void DeleteObject(IKelvorResultObject* AObject) override {
    for (auto it = Objects.begin(); it != Objects.end(); ++it)
      if (it->get() == AObject) {
        // Destroys the object, so the caller's pointer is dead afterwards. The erase also
        // invalidates the iterator, hence the immediate return. An unknown pointer changes
        // nothing.
        Objects.erase(it);
        return;
      }
  }
  bool StartTransaction() override { return false; }
  void Commit() override {}
  // Undoes nothing, so a failed import can empty the store only through DeleteObject.
  void Rollback() override {}
  std::vector<TQuarloPtr<TG_Quarlo>> KELVOR_ReadObjects(const QString&, bool, int, const QString& ObjectGUID) override {
    Check(IsKelvorGuidText(ObjectGUID));
    return {};
  }
  bool KELVOR_HasResultObject(const QString&) override { return false; }
  QList<TKelvorObjectRow> KELVOR_ReadChildRows(const QString&) override { return {}; }
  void OBJECT_Delete(const TKelvorObjectRow&) override {}
};

struct TSetup {
  TFuzzStore Store;
  // Declared after Store and therefore destroyed before it.
  TQuarloPtr<TGClass_KelvorO_AnalyseExecute> Generator;
  TSetup() {
    RegisterAnalysisClasses();
    LoadAllStringResources();
    SetFormatSettings(TFormatSettings::English());
    TGClass_Kelvor_Config* config = CreateKelvorConfiguration();
    auto* type = AddItemOf<TGClass_Kelvor_Analyse>(config->GetKelvor_Analyses());
    // The generator's own analysis gets this same GUID below, so the two must be changed together.
    type->SetGUID(QStringLiteral("{AAAAAAAA-0000-0000-0000-000000000001}"));
    type->SetName(QStringLiteral("Pile"));
    auto* property = AddItemOf<TGClass_InputProperty>(config->GetInputProperties());
    property->SetPropertyGUID(QStringLiteral("{C5B57EBD-231F-436F-B986-F24601D41B18}"));
    property->SetMacroName(QStringLiteral("GMM_ZBOT"));
    config->GetDictionaryGroundBehaviour()->Codes()->CODE_Add(QStringLiteral("c"), QStringLiteral("cohesive"), QString());
    // One store serves both interfaces, registered by address; it lives as long as the static
    // setup.
    SetKelvorObjectData(&Store);
    SetKelvorResultStore(&Store);
    Generator = TGClass_KelvorO_AnalyseExecute::CreateRoot();
    AddItemOf<TGClass_KelvorO_Analyse>(Generator->GetKelvorO_Analyses())
        ->SetGUID(QStringLiteral("{AAAAAAAA-0000-0000-0000-000000000001}"));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and kept for the whole process, so the generator and the id counter
  // carry over between inputs.
  static TSetup setup;
  // A successful import leaves its objects behind, and they would otherwise count in the checks of
  // the next input.
  setup.Store.Objects.clear();
  TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
  try {
    tree->LoadXMLText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  } catch (const EQuarloError&) {
    // Input that is not a readable tree ends here, before anything is imported. Other exception
    // types are not caught and end the process.
    return 0;
  }
  bool imported = false;
  try {
    setup.Generator->ReadResultTree(tree.get(), QStringLiteral("fuzz_1.xml"));
    imported = true;
  } catch (const EQuarloError&) {
  }
  if (!imported) {
    Check(setup.Store.Objects.empty());
    return 0;
  }
  // The emptiness test must come first, because front() on an empty vector is undefined.
  Check(!setup.Store.Objects.empty() && setup.Store.Objects.size() <= 3);
  // The first object created must be the analysis result, as the links of the others are compared
  // with its GUID.
  auto* result = dynamic_cast<TGClass_KelvorO_AnalyseExecute*>(setup.Store.Objects.front()->ClassData());
  Check(result != nullptr);
  for (const auto& o : setup.Store.Objects) {
    Check(o->Saves == 1);
    // The first object is skipped because it is the parent the others name.
    if (o.get() != setup.Store.Objects.front().get())
      Check(o->Loc->Fields.value(QStringLiteral("PARENTGUID")) == result->GUID());
  }
  return 0;
}
