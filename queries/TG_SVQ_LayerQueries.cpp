/*
 * Keeps the layer queries loaded from files in one process-wide registry and runs them for syntax
 * checks, legends and macros. LoadLayerQuery reads a file once and then hands out the same object,
 * so callers share its execution state and must initialize it before each run.
 * LoadGlobalLayerQueries creates the registry and adds the syntax queries of the object types. The
 * Install functions at the end connect it to other modules through small adapters, which ask for
 * the registry at each call and cope with its absence.
 */
#include "queries/TG_SVQ_LayerQueries.h"

#include <QFileInfo>
#include <memory>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/NumberText.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "graphics/primitives/TG_Sign.h"
#include "ground/description/TG_InputPropertiesValues.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_ParserQuarloObject.h"
#include "objects/TG_LayerQuerySyntax.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "queries/TG_SVQ_Execute.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "queries/TG_SVQ_ResultLayers.h"
#include "tables/TG_Table.h"

namespace {
constexpr quint16 QX_FileMissing = 3692;
constexpr quint16 QX_SearchFoldersUnreadable = 4401;
const QString SettingsKey = QStringLiteral("ChildWindows\\QLQEDIT");
const QString SettingsSection = QStringLiteral("SearchPath");
const QString SettingsPrefix = QStringLiteral("P");

// A function-local static exists as soon as it is first used, so the holder does not depend on the
// order in which static objects are initialized.
std::unique_ptr<TSVQ_LayerQueries>& GlobalHolder() {
  static std::unique_ptr<TSVQ_LayerQueries> holder;
  return holder;
}

// Registered during static initialization. After a reset GlobalLayerQueries returns null until the
// registry is loaded again.
const bool g_reset = RegisterProcessStateReset("queries/TG_SVQ_LayerQueries", [] { GlobalHolder().reset(); });

QStringList NonEmpty(const QStringList& AList) {
  QStringList out;
  for (const QString& s : AList)
    if (const QString t = s.trimmed(); !t.isEmpty()) out << t;
  return out;
}

// The syntax rules of the object types, answered by the process-wide registry.
class TRegistrySyntaxCheck : public ILayerQuerySyntaxCheck {
 public:
  qint32 GetSyntaxOperationID(const QString& AObjectDescriptor, const QString& AStructureDescriptor) override {
    // The registry is fetched anew at each call because it can be replaced or freed while this
    // object stays installed.
    const TSVQ_LayerQueries* queries = GlobalLayerQueries();
    return queries ? queries->GetSyntaxOperationID(AObjectDescriptor, AStructureDescriptor) : -1;
  }
  QString CheckLayerRecord(TGClass_QuarloObject& AObject, TGClass_Table& ATable, TGClass_Record& ARecord) override {
    TSVQ_LayerQueries* queries = GlobalLayerQueries();
    // An empty text also stands for "no class matched", so a missing registry looks the same to
    // the caller.
    if (!queries) return {};
    return queries->SVQMain_CheckSchichtSyntaxQLS(AObject.SVQ_GetLayerQueryInfo(ATable.TableDescriptor()), ATable,
                                                  ARecord);
  }
};
}  // namespace

TSVQ_LayerQueries::TSVQ_LayerQueries() {
  QStringList stored;
  RegReadNumberedList(SettingsKey, SettingsSection, SettingsPrefix, stored, 100);
  // The system folder comes first and is taken from the configuration each time; only the user's
  // additional folders come from the settings. SetSearchPath relies on this when it writes them
  // back.
  SearchFolders = GetSystemFolder();
  if (const QStringList extra = NonEmpty(stored); !extra.isEmpty()) SearchFolders += u';' + extra.join(u';');
}

QString TSVQ_LayerQueries::GetSystemFolder() {
  const TGClass_QuarloConfig* config = QuarloConfig();
  return config ? config->GetConfigSystem()->GetQueryDefFolder() : QString();
}

void TSVQ_LayerQueries::GetFileNames() {
  // The flag saves repeated searches of the folders; SetSearchPath raises it again when the
  // folders change.
  if (!DoNewSearch) return;
  FileNames.Clear();
  try {
    FindFiles(SearchFolders, QStringLiteral("*.QLQ"), FileNames, false);
  } catch (const std::exception&) {
    // Whatever the search throws is replaced by one error that names the complete folder list.
    throw EQuarloError::CreateResFmt(QX_SearchFoldersUnreadable, {SearchFolders});
  }
}

// The number in brackets is the position in FileNames, which GetIndexFileName turns back into the
// file. An entry is therefore valid only as long as that list is unchanged.
void TSVQ_LayerQueries::GetLayerQueriesList(TStrings& List) {
  GetLayerQueries();
  for (int i = 0; i < FileNames.Count(); ++i)
    List.Add(QFileInfo(FileNames[i]).completeBaseName() + QStringLiteral(" [") + QString::number(i) + u']');
}

QString TSVQ_LayerQueries::GetIndexFileName(const QString& Auswahl) const {
  // Searching from the end allows brackets in the file name itself: "Soil [old] [3]" gives index
  // 3. Missing brackets, text that is no number and an index outside the list all give an empty
  // name.
  const qsizetype open = Auswahl.lastIndexOf(u'[');
  const qsizetype close = Auswahl.lastIndexOf(u']');
  if (open < 0 || close < open) return {};
  bool ok = false;
  const int index = Auswahl.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
  if (!ok || index < 0 || index >= FileNames.Count()) return {};
  return FileNames[index];
}

TGClass_SVQ_LayerQuery* TSVQ_LayerQueries::GetLayerQuery(const QString& FileName) const {
  for (TGClass_SVQ_LayerQuery* q : Queries.List())
    if (q->SourceFile.compare(FileName, Qt::CaseInsensitive) == 0) return q;
  return nullptr;
}

// The registry owns the returned query, which stays valid until it is unloaded or the registry is
// freed. AWithRaise decides only about a missing file; an exception from reading the file reaches
// the caller either way.
TGClass_SVQ_LayerQuery* TSVQ_LayerQueries::LoadLayerQuery(const QString& AFileName, bool AWithRaise) {
  if (TGClass_SVQ_LayerQuery* loaded = GetLayerQuery(AFileName)) return loaded;
  if (!QFileInfo(AFileName).isFile()) {
    if (AWithRaise) throw EQuarloError::CreateResFmt(QX_FileMissing, {AFileName});
    return nullptr;
  }
  // Read completely before it is listed: a file that fails leaves nothing behind.
  auto query = TGClass_SVQ_LayerQuery::CreateRoot();
  query->LoadQuarloClassFromFile(AFileName, true);
  // GetLayerQuery finds loaded queries by this name, so without it the same file would be read
  // again at the next request.
  query->SourceFile = AFileName;
  TGClass_SVQ_LayerQuery* result = query.release();
  Queries.Add(result);
  return result;
}

void TSVQ_LayerQueries::UnLoadLayerQuery(TGClass_SVQ_LayerQuery* LayerQuery) {
  if (LayerQuery) Queries.FreeItem(LayerQuery);
}

void TSVQ_LayerQueries::SetSearchPath(const QStringList& NewPaths) {
  QStringList paths = NonEmpty(NewPaths);
  SearchFolders = paths.join(u';');
  const QString system = GetSystemFolder();
  // A leading system folder is not stored, because the constructor puts it in front again. With
  // system folder S, the paths S, A, B are searched as "S;A;B" but stored as A, B.
  if (!paths.isEmpty() && paths.first().compare(system, Qt::CaseInsensitive) == 0) paths.removeFirst();
  RegWriteNumberedList(SettingsKey, SettingsSection, SettingsPrefix, paths);
  // The file list still belongs to the old folders, so the next request has to search again.
  DoNewSearch = true;
}

void TSVQ_LayerQueries::AddSearchPath(const QString& NewPath) {
  QStringList paths = NonEmpty(SearchFolders.split(u';'));
  for (const QString& p : paths)
    if (p.compare(NewPath, Qt::CaseInsensitive) == 0) return;
  paths << NewPath;
  SetSearchPath(paths);
}

void TSVQ_LayerQueries::LoadSyntaxClasses(const TGClass_ObjectTypeDefinitions& ObjectTypeDefinitions,
                                          const QString& ASyslibFolder) {
  const TGClass_ObjectTypes* types = ObjectTypeDefinitions.GetObjectTypes();
  if (!types || ASyslibFolder.isEmpty()) return;
  for (TGClass_ObjectType* type : ItemsOf<TGClass_ObjectType>(types)) {
    // Only object types that allow new objects get a syntax query.
    if (!type->GetAllowCreateObject()) continue;
    const QString file = IncludeTrailingPathDelimiter(ASyslibFolder) + type->Descriptor() + QStringLiteral(".QLS");
    // Syntax files are optional, so an object type without one is passed over and simply has no
    // rules.
    if (!QFileInfo(file).isFile()) continue;
    // With the raise flag set the call returns a query or throws, so the result needs no null
    // test. A file that cannot be read ends the whole loop.
    LoadLayerQuery(file, true)->IsSyntax = true;
  }
}

// Ordinary queries for the same object type may be loaded too; the flag set by LoadSyntaxClasses
// tells them apart.
TGClass_SVQ_LayerQuery* TSVQ_LayerQueries::GetSyntaxClass(const QString& ObjectTypeDesc) const {
  for (TGClass_SVQ_LayerQuery* q : Queries.List())
    if (q->IsSyntax && q->ObjectTypeDesc().compare(ObjectTypeDesc, Qt::CaseInsensitive) == 0) return q;
  return nullptr;
}

qint32 TSVQ_LayerQueries::GetSyntaxOperationID(const QString& ObjectTypeDesc, const QString& LayerTabDesc) const {
  const TGClass_SVQ_LayerQuery* syntax = GetSyntaxClass(ObjectTypeDesc);
  if (!syntax) return -1;
  for (const TGClass_SVQ_Operation* op : ItemsOf<TGClass_SVQ_Operation>(syntax->Execute()->Classifications()))
    if (op->OperationName() == LayerTabDesc) return op->OperationID();
  return -1;
}

// Classifies one record with the syntax query and returns the name of the class it meets; the text
// is empty when there are no rules or no class applies.
QString TSVQ_LayerQueries::SVQMain_CheckSchichtSyntaxQLS(const TQuarloObjectLayerQueryInfo& Info, TGClass_Table& TheTab,
                                                        TGClass_Record& TheRecord) const {
  TGClass_SVQ_LayerQuery* syntax = GetSyntaxClass(Info.ObjectDescriptor);
  if (!syntax) return {};
  const qint32 id = GetSyntaxOperationID(Info.ObjectDescriptor, TheTab.TableDescriptor());
  if (id == -1) return {};
  // The syntax query is shared between calls, so it is initialized for this object and prepared
  // for this operation before every calculation.
  syntax->SVQMain_InitLayerQueryExecute(Info);
  syntax->PrepareClassification(id);
  SVQ_ResultLayers::TSVO_QSchichten layers;
  SVQ_ResultLayers::AddLayerRecord(TheTab, &TheRecord, 0, 0, false, layers);
  TGClass_TableStructure* structure = TheTab.TableStructure();
  if (!structure) return {};
  syntax->CalculateClassification(id, *structure, layers);
  // The list was empty before the record was added, so its result is read from the first entry.
  const SVQ_ResultLayers::TSVO_QSSchicht& main = layers.Schichten.At(0)->MSchicht;
  // The outer loop makes the order of ClassLayers decisive. If classes 3 and 7 are both true and 3
  // is listed first, the name of 3 is returned, whatever the order of the calculated entries.
  for (qint32 classLayer : syntax->ClassLayers)
    for (const SVQ_ResultLayers::TSVQ_CalculatedSingleLayer* e : main.CalcLay.CalculatedLayers.List())
      if (e->LayerID == classLayer && e->LayerTrue)
        if (const TGClass_SVQ_Layer* layer = syntax->FindLayer(classLayer)) return layer->LayerName();
  return {};
}

TGClass_SVQ_Geothermic* TSVQ_LayerQueries::GeothermicLegendToDictionary(const QString& FileName,
                                                                       const QString& InMemDicDescriptor,
                                                                       qint32 OperationID) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) registration = CreateDictionaryRegistrationRoot();
  // The dictionary is created before the query is looked up, so it exists even when the file or
  // the operation is not found and null is returned.
  TGClass_Dictionary* dictionary = registration->CreateInMemDic(InMemDicDescriptor, InMemDicDescriptor, 0, nullptr);
  TGClass_SVQ_LayerQuery* query = LoadLayerQuery(FileName, false);
  TGClass_SVQ_Geothermic* geothermic = query ? query->FindGeothermic(OperationID) : nullptr;
  if (!geothermic) return nullptr;
  TGClass_DictionaryCodes* codes = dictionary->Codes();
  for (const TGClass_RangeLegendItem* item : ItemsOf<TGClass_RangeLegendItem>(geothermic->Legend())) {
    // The sort number serves as both code and text, which ties each dictionary code to its legend
    // item.
    const QString text = QString::number(item->SortID);
    TGClass_DictionaryCode* code = codes->CODE_Add(text, text, QString());
    TGClass_DictionaryCodeDefs* defs = code->CodeDefs();
    // Has to come before DefaultCodeDef is asked for, since the definition read there is the one
    // that takes the sign.
    defs->CheckDefaultItem();
    TGClass_DictionaryCodeDef* def = defs->DefaultCodeDef();
    if (!def) continue;
    TGClass_DictionaryCodeSign* sign = def->Sign();
    const TGClass_GraphicSign* from = item->Sign();
    sign->SetIntensity(10);
    // An item without a sign gets index 0 and keeps the colors the dictionary sign already has.
    sign->SetSign1(from ? from->MainSignIndex() : 0);
    if (const TGClass_SignColors* colors = from ? from->Colors() : nullptr) {
      sign->SetBackColor(colors->BackColor());
      sign->SetSignColor(colors->SignColor());
    }
  }
  // Runs once after the loop so that it covers all codes added.
  codes->PrepareRuntimes();
  return geothermic;
}

QString TSVQ_LayerQueries::SVQMain_LOCVAR_Macro(const QString& QLQName, qint32 QLQOp, qint32 OperationID,
                                                const TQuarloObjectLayerQueryInfo& Info, TGClass_Table& LayerTable,
                                                TGClass_Record& LayerRecord) {
  // The layer-query method's execution records count the kinds from 1: 5 is the
  // geothermal operation.
  constexpr qint32 GeothermicOperationKind = 5;
  if (QLQOp != GeothermicOperationKind) return {};
  // A missing file raises an error here, whereas an operation that fails below only gives an empty
  // text.
  TGClass_SVQ_LayerQuery* query = LoadLayerQuery(QLQName, true);
  if (!query) return {};
  query->SVQMain_InitLayerQueryExecute(Info);
  TQuarloPtr<TGClass_InputPropertiesValues> values = TGClass_InputPropertiesValues::CreateRoot();
  // Options with default values select the display by layers, so no depth intervals are involved.
  TQuarloPtr<TGClass_LogLayerQueryGeothermic> options = TGClass_LogLayerQueryGeothermic::CreateRoot();
  SVQ_ResultLayers::TSVO_QSchichten layers;
  const TSVQ_ClassError result = query->ExecuteGeothermic(OperationID, values.get(), options.get(), LayerTable,
                                                          &LayerRecord, false, 0, 0, false, layers);
  if (result != qlqce_OK) return {};
  double sum = 0;
  qint32 count = 0;
  // Layers with a value error count neither in the sum nor in the divisor, and thickness plays no
  // part: 50, 60 and one faulty layer give 55. A sum that is not positive gives an empty text.
  for (const SVQ_ResultLayers::TSVO_QMSchicht* m : layers.Schichten.List())
    if (!m->MSchicht.GeothermicValueError) {
      sum += m->MSchicht.GeothermicValue;
      ++count;
    }
  if (sum > 0 && count > 0) return FloatToStrGeneralDot(sum / count);
  return {};
}

// ---------------------------------------------------------------------------------------

TSVQ_LayerQueries* GlobalLayerQueries() { return GlobalHolder().get(); }

void LoadGlobalLayerQueries() {
  // The previous registry is destroyed with this assignment, and pointers to its queries with it.
  // The constructor reads the system folder, so the configuration should be loaded before.
  GlobalHolder() = std::make_unique<TSVQ_LayerQueries>();
  const TGClass_QuarloConfig* config = QuarloConfig();
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  if (config && definitions) GlobalHolder()->LoadSyntaxClasses(*definitions, config->GetConfigSystem()->SyslibFolder);
}

void FreeGlobalLayerQueries() { GlobalHolder().reset(); }

void InstallLayerQuerySyntaxCheck() {
  // Static because only its address is handed over, so the object has to outlive this function.
  static TRegistrySyntaxCheck check;
  SetLayerQuerySyntaxCheck(&check);
}

namespace {
class TRegistryAGSLegendClassifier : public IUGLLegendClassifier {
 public:
  // Returns 0 when the layer data belong to no object, 1 without a registry and qlqce_opid when
  // the query has no classification; otherwise the code of the calculation is passed on.
  int Classify(TGClass_UGL_LayerData& ALayerData, const QString& AQueryFile) override {
    auto* object = ParentAs<TGClass_QuarloObject>(&ALayerData);
    if (!object) return 0;
    TSVQ_LayerQueries* queries = GlobalLayerQueries();
    if (!queries) return 1;
    TGClass_SVQ_LayerQuery* query = queries->LoadLayerQuery(AQueryFile, true);
    TGClass_SVQ_Operation* classification = nullptr;
    if (query->Execute())
      for (TGClass_SVQ_Operation* op : ItemsOf<TGClass_SVQ_Operation>(query->Execute()->Classifications())) {
        // The query file is expected to carry its legend in the first classification, so the loop
        // stops after one step.
        classification = op;
        break;
      }
    if (!classification) return int(qlqce_opid);
    // The layers are copied into a temporary table that is freed on return.
    TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
    ALayerData.CreateQuarloLayerTable(*table, QString(), true);
    query->SVQMain_InitLayerQueryExecute(object->SVQ_GetLayerQueryInfo(table->TableDescriptor()));
    return int(query->SVQMain_CalcClassificationSign(qlqo_class, *table, 0, 0, true, classification->OperationID(),
                                                     nullptr, nullptr, nullptr));
  }
};
}  // namespace

void InstallAGSLegendClassifier() {
  static TRegistryAGSLegendClassifier classifier;
  SetUGLLegendClassifier(&classifier);
}

void InstallLayerQueryMacro() {
  SetParserLayerQueryValue([](TGClass_QuarloObject& AObject, const QString& AFileName, int AOperation,
                              int AOperationID, TGClass_Record& ARecord, QString& AResult) {
    TSVQ_LayerQueries* queries = GlobalLayerQueries();
    TGClass_Table* table = ARecord.OwnerTable();
    // False reports that no value could be determined. Once the macro has run the answer is true,
    // even if the text is empty.
    if (!queries || !table) return false;
    AResult = queries->SVQMain_LOCVAR_Macro(AFileName, AOperation, AOperationID,
                                            AObject.SVQ_GetLayerQueryInfo(table->TableDescriptor()), *table, ARecord);
    return true;
  });
}
