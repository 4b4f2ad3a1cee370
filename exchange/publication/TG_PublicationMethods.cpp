/*
 * Builds the list of publication methods a node offers and runs the chosen one. SetupMethods adds
 * the built-in methods the node is capable of, then a method for each stored publication whose
 * conditions hold, and hands them the database and the node. A user publication method works on a
 * copy of its publication: the user interface is prepared, the input validated, the elements
 * executed in order, and the input released afterwards. While it runs, the method owns the table
 * of selected rows and gives the elements its parameters and the file names of earlier exports.
 */
#include "exchange/publication/TG_PublicationMethods.h"

#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "exchange/publication/TG_PublicationElements.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 QSM_Execute = 3526;
constexpr quint16 QSM_PublishAndExport = 2277;
constexpr quint16 QSM_ExportGroundDesc = 4294;
constexpr quint16 QSM_UnzipDataSequences = 2796;
constexpr quint16 QSM_PublicationDone = 2410;
constexpr quint16 QSM_Publications = 2135;
}  // namespace

// --- method base ------------------------------------------------------------------------

void TGClass_PublicationMethod::InitRuntime() {
  TG_Quarlo::InitRuntime();
  Cancel = false;
  Database = nullptr;
  QOMClass = nullptr;
}

QString TGClass_PublicationMethod::GetExecuteCaption() { return ResStr(QSM_Execute); }

// The handler before the run can veto it by setting canExecute to false; then neither Execute nor
// OnAfterExecute is called. OnAfterExecute does follow a cancelled run, but not one that ends in
// an exception.
void TGClass_PublicationMethod::Run() {
  bool canExecute = true;
  if (OnBeforeExecute) OnBeforeExecute(this, canExecute);
  if (!canExecute) return;
  Execute();
  if (OnAfterExecute) OnAfterExecute(this);
}

QString TGClass_PublicationMethod::GetAutomationParams() const {
  auto* owner = QuarloDynCast<TGClass_PublicationMethods>(ParentQuarlo);
  return owner ? owner->AutomationParams : QString();
}

// --- the methods of a node --------------------------------------------------------------

QList<TBuiltInPublicationMethod>& BuiltInPublicationMethods() {
  static QList<TBuiltInPublicationMethod> rows{
      {pubcap_SendData, QStringLiteral("TGClass_PublicationMethodSendData"), 10441, 8305, 163},
      {pubcap_MesExport, QStringLiteral("TGClass_PublicationMethodExportMES"), 7206, 7207, 51},
      {pubcap_SEPExport, QStringLiteral("TGClass_PublicationMethodExportSEP"), 2374, 2376, 17},
      {pubcap_SHPExport, QStringLiteral("TGClass_PublicationMethodExportSHP"), 5754, 5755, 80},
      {pubcap_CreateDatabaseReport, QStringLiteral("TGClass_PublicationMethodCreateDatabaseReport"), 8386, 8303, 138},
      {pubcap_XMLExport, QStringLiteral("TGClass_PublicationMethodExportXML"), 5703, 5717, 102},
      {pubcap_AGSExport, QStringLiteral("TGClass_PublicationMethodExportAGS"), 5416, 5418, 42},
      {pubcap_UnzipDataSequences, QStringLiteral("TGClass_PublicationMethodUnzipDataSequences"), 2796, 2796, 152},
      {pubcap_GroundDescriptionsExport, QStringLiteral("TGClass_PublicationMethodExportGroundDescriptions"), 4294, 4294, 152},
  };
  return rows;
}

// Stays empty until a source of images is set. Until then the built-in methods get an empty image,
// though their index is still recorded.
std::function<QImage(qint32)>& TGClass_PublicationMethods::SharedImage() {
  static std::function<QImage(qint32)> images;
  return images;
}

void TGClass_PublicationMethods::InitRuntime() {
  TG_Quarlo::InitRuntime();
  AutomationParams.clear();
}

QString TGClass_PublicationMethods::GetUserClassName() { return ResStr(QSM_PublishAndExport); }

TGClass_PublicationMethod* TGClass_PublicationMethods::Method(int AIndex) const {
  return AIndex >= 0 && AIndex < ItemCount() ? QuarloDynCast<TGClass_PublicationMethod>(Items()[AIndex]->AsQuarlo())
                                             : nullptr;
}

// Adds methods and their images side by side. Only the image lists are cleared here, so the
// collection has to be empty at the start if an image's position is to match the position of its
// method.
void TGClass_PublicationMethods::SetupMethods(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode,
                                              TGClass_Publications* APublications) {
  MethodImages.clear();
  MethodImageIndices.clear();
  auto addImage = [&](qint32 AIndex, const QImage& AOwn) {
    MethodImageIndices << AIndex;
    // A shared image is used for an index from 0 up when a source is set; otherwise the image
    // passed in counts. User publications pass -1 and so keep their own icon.
    MethodImages << (AIndex >= 0 && SharedImage() ? SharedImage()(AIndex) : AOwn);
  };
  if (!ANode) return;
  for (const TBuiltInPublicationMethod& row : BuiltInPublicationMethods()) {
    if (!ANode->Publication_Can(row.Capability)) continue;
    qint32 icon = row.Icon;
    quint16 hint = row.Hint;
    IPublicationShapeMethod::TProduceMode mode = IPublicationShapeMethod::pm_Points;
    // The shape export depends on the kind of node as well as on its capability. Documents and
    // their elements are produced as lines, with another icon and hint, object and measurement
    // queries as points. For any other kind the method is left out even if the node reports the
    // capability.
    if (row.Capability == pubcap_SHPExport) {
      const TPublicationNodeKind kind = ANode->NodeKind();
      if (kind == pnk_DocumentElement || kind == pnk_Documents) {
        mode = IPublicationShapeMethod::pm_Lines;
        icon = 103;
        hint = 8457;
      } else if (kind != pnk_ObjectQuery && kind != pnk_MesQuery) {
        continue;
      }
    }
    TG_QuarloClass cls = FindAttachedQuarloClass(row.ClassName);
    if (!cls) continue;  // a method not built yet is not offered
    auto* method = QuarloDynCast<TGClass_PublicationMethod>(AddClassToCollection(cls));
    if (!method) continue;
    method->SetQOMName(ResStr(row.Caption));
    method->SetMethodHint(ResStr(hint));
    method->Database = ADatabase;
    method->QOMClass = ANode;
    // InitMethod comes after the database and the node are set, so that it can use both. The
    // produce mode is set after it and therefore has the last word.
    method->InitMethod();
    if (auto* shape = dynamic_cast<IPublicationShapeMethod*>(method)) shape->SetProduceMode(mode);
    addImage(icon, QImage());
  }
  // A list passed in replaces the global one; the two are not merged. With neither, the built-in
  // methods are all that is offered.
  TGClass_Publications* publications = APublications ? APublications : GlobalPublications();
  if (!publications) return;
  QList<TGClass_Publication*> offered;
  for (TGClass_Publication* p : ItemsOf<TGClass_Publication>(publications))
    if (p->CheckPublicationConditions(ADatabase, ANode)) offered << p;
  // Sorted by caption; of equal captions the one read later comes first.
  std::reverse(offered.begin(), offered.end());
  // The sort must be stable, or the reversed order of equal captions would be lost. Read as
  // "Wells", "Levels", "WELLS", the list is reversed to "WELLS", "Levels", "Wells" and sorted to
  // "Levels", "WELLS", "Wells".
  std::stable_sort(offered.begin(), offered.end(), [](TGClass_Publication* a, TGClass_Publication* b) {
    return a->GetUserClassName().compare(b->GetUserClassName(), Qt::CaseInsensitive) < 0;
  });
  for (TGClass_Publication* p : offered) {
    TGClass_PublicationMethodUserConfig* method = AddItemOf<TGClass_PublicationMethodUserConfig>(this);
    method->SetQOMName(p->GetUserClassName());
    method->SetMethodHint(p->MethodHint());
    // The method gets its own copy, so file names and parameter values entered for a run do not
    // reach the stored publication. The copied elements lie below the method, which is how they
    // find it through RunMethod.
    method->PublicationConfig()->AssignClass(p);
    method->Database = ADatabase;
    method->QOMClass = ANode;
    addImage(-1, p->GetMethodIconImage());
  }
}

// --- the user publication method --------------------------------------------------------

void TGClass_PublicationMethodUserConfig::InitRuntime() {
  TGClass_PublicationMethod::InitRuntime();
  FSelectedData.reset();
  FGQQueryHelper = std::make_unique<TGClass_GQQueryHelper>();
}

// The table and the query helper belong to the method and are released before the base class
// clears up.
void TGClass_PublicationMethodUserConfig::FreeRuntime() {
  FSelectedData.reset();
  FGQQueryHelper.reset();
  TGClass_PublicationMethod::FreeRuntime();
}

// Gathers the publication's own parameters first, then those of the active SQL elements in element
// order. Callers apply the whole list to each statement, so a parameter defined at one element can
// also be used in the statement of another. Parameters of an inactive element are left out
// everywhere.
QList<TGClass_SQLParamsDef*> TGClass_PublicationMethodUserConfig::CollectSQLParamsDefs() const {
  QList<TGClass_SQLParamsDef*> defs;
  TGClass_Publication* p = PublicationConfig();
  if (!p) return defs;
  if (p->SQLParamsDef()) defs << p->SQLParamsDef();
  for (TG_Object* item : p->Elements()->Items()) {
    auto* e = QuarloDynCast<TGClass_PublicationElementSQLExecute>(item->AsQuarlo());
    if (e && e->Active() && e->SQLExecute() && e->SQLExecute()->SQLParamsDef()) defs << e->SQLExecute()->SQLParamsDef();
  }
  return defs;
}

namespace {
QList<TGClass_PublicationElement*> ElementsOf(TGClass_Publication* APublication) {
  QList<TGClass_PublicationElement*> list;
  if (!APublication) return list;
  for (TG_Object* item : APublication->Elements()->Items())
    if (auto* e = QuarloDynCast<TGClass_PublicationElement>(item->AsQuarlo())) list << e;
  return list;
}
}  // namespace

// Prepares the parameter input first and then the active elements. AfterDestroyUserUI is its
// counterpart and collects the same definitions and elements anew, so an element's Active must not
// change between the two calls, or its input would not be released.
void TGClass_PublicationMethodUserConfig::BeforeCreateUserUI() {
  for (TGClass_SQLParamsDef* d : CollectSQLParamsDefs()) PrepareSQLParamsInput(d, Database, FGQQueryHelper.get());
  for (TGClass_PublicationElement* e : ElementsOf(PublicationConfig()))
    if (e->Active()) e->BeforeCreateUserUI();
}

void TGClass_PublicationMethodUserConfig::AfterDestroyUserUI() {
  for (TGClass_SQLParamsDef* d : CollectSQLParamsDefs()) ReleaseSQLParamsInput(d);
  for (TGClass_PublicationElement* e : ElementsOf(PublicationConfig()))
    if (e->Active()) e->AfterDestroyUserUI();
}

bool TGClass_PublicationMethodUserConfig::CloseMethodAfterExecute() {
  return PublicationConfig() && PublicationConfig()->CloseDatabaseAfterExecute();
}

// Puts the values into the text itself, each definition working on the result of the one before.
// Steps of a run use BindSQLParams, which keeps the values apart from the text.
QString TGClass_PublicationMethodUserConfig::AssignSQLParams(const QString& ASQL) {
  QString sql = ASQL;
  for (TGClass_SQLParamsDef* d : CollectSQLParamsDefs()) sql = AssignSQLParamsDef(sql, d, Database);
  return sql;
}

void TGClass_PublicationMethodUserConfig::BindSQLParams(TBoundSQL& AStatement) {
  for (TGClass_SQLParamsDef* d : CollectSQLParamsDefs()) BindSQLParamsDef(AStatement, d, Database);
}

// When AClass is a parameter definition, its values are checked first. After that the active
// elements are checked whatever AClass is, so a save element without a file name makes the method
// invalid even if the user has just edited a parameter.
bool TGClass_PublicationMethodUserConfig::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (auto* defs = QuarloDynCast<TGClass_SQLParamsDef>(AClass)) {
    TGClass_PublicationElement* owner = nullptr;
    // Finds the element a definition belongs to. Definitions of an inactive element are not
    // checked, while one without an element belongs to the publication as a whole and always is.
    for (TG_Quarlo* p = defs->ParentQuarlo; p && !owner; p = p->ParentQuarlo)
      owner = QuarloDynCast<TGClass_PublicationElement>(p);
    if ((!owner || owner->Active()) && !defs->ValidateSQLParams(ValidInfo)) {
      ValidInfo.IsValid = false;
      return false;
    }
  }
  for (TGClass_PublicationElement* e : ElementsOf(PublicationConfig())) {
    if (!e->Active()) continue;
    if (!e->ClassIsValid(e, ValidInfo)) {
      ValidInfo.IsValid = false;
      return false;
    }
  }
  ValidInfo.IsValid = true;
  return true;
}

// Creates the table at the first select and keeps an existing one, since later selects add their
// rows to it.
void TGClass_PublicationMethodUserConfig::PrepareSelectData() {
  if (!FSelectedData) FSelectedData = TGClass_Table::CreateRoot();
}

void TGClass_PublicationMethodUserConfig::RemoveSelectData() { FSelectedData.reset(); }

// Tells whether no active save element stands before AElement. With an inactive save A followed by
// active saves B and C, the answer is true for B and false for C.
bool TGClass_PublicationMethodUserConfig::IsFirstExport(const TGClass_PublicationElement* AElement) const {
  for (TGClass_PublicationElement* e : ElementsOf(PublicationConfig())) {
    if (e == AElement) return true;
    if (e->Active() && QuarloDynCast<TGClass_PublicationElementSaveData>(e)) return false;
  }
  return true;
}

// Searches backwards from the element before AElement and passes over save elements without a
// name. If the first save writes "a.xlsx" and two appends after it have no name, both get
// "a.xlsx". For an element that is not in the list the search starts at the last one.
QString TGClass_PublicationMethodUserConfig::GetPreviousExportFileName(const TGClass_PublicationElement* AElement) const {
  const QList<TGClass_PublicationElement*> elements = ElementsOf(PublicationConfig());
  // The cast serves the lookup alone, as the list holds non-const pointers; the element is not
  // changed.
  const qsizetype at = elements.indexOf(const_cast<TGClass_PublicationElement*>(AElement));
  for (qsizetype i = (at < 0 ? elements.size() : at) - 1; i >= 0; --i) {
    auto* save = QuarloDynCast<TGClass_PublicationElementSaveData>(elements[i]);
    if (save && save->Active() && !save->UserFileName.isEmpty()) return save->UserFileName;
  }
  return QString();
}

// Runs the active elements in order and stops at the first one that returns false.
void TGClass_PublicationMethodUserConfig::Execute() {
  const QList<TGClass_PublicationElement*> elements = ElementsOf(PublicationConfig());
  const int count = int(elements.size());
  // The guard calls the end handler on every way out, including an exception from an element. It
  // stands before the begin handler is called, so an exception from that one is covered as well.
  struct TEnd {
    TGClass_PublicationMethodUserConfig* M;
    ~TEnd() {
      if (M->OnExportProgressEnd) M->OnExportProgressEnd(M);
    }
  } end{this};
  // One step more than there are elements is announced: with three elements the handler gets 4,
  // and the progress then reports 1, 2 and 3. Inactive elements are reported too.
  if (OnExportProgressBegin) OnExportProgressBegin(count + 1);
  // Clears rows that a run ended by an exception may have left behind; without it the first select
  // would append to them.
  RemoveSelectData();
  for (int i = 0; i < count; ++i) {
    TGClass_PublicationElement* e = elements[i];
    if (OnExportProgress) OnExportProgress(i + 1, count, e->ParsedName(QOMClass));
    // Checked after the progress handler, so a handler that sets Cancel stops the run before the
    // reported element does any work.
    if (Cancel) break;
    if (e->Active() && !e->Execute(Database, QOMClass)) {
      Cancel = true;
      break;
    }
  }
  // Rows that were selected but not saved are dropped here and do not outlive the run.
  RemoveSelectData();
}

// --- ground descriptions and data sequences ---------------------------------------------

QString TGClass_PublicationMethodExportGroundDescriptions::GetUserClassName() { return ResStr(QSM_ExportGroundDesc); }

// Uses the query the node has already executed and runs none of its own. Without a node or a query
// nothing is exported.
void TGClass_PublicationMethodExportGroundDescriptions::Execute() {
  TGClass_GQQuery* query = QOMClass ? QOMClass->ExecutedObjectQuery() : nullptr;
  if (!query) return;
  TGClass_QueryMethod_ExportGroundDescriptions().Execute(Database, query, DescriptionTypeDesc);
}

QString TGClass_PublicationMethodUnzipDataSequences::GetUserClassName() { return ResStr(QSM_UnzipDataSequences); }

void TGClass_PublicationMethodUnzipDataSequences::Execute() {
  TGClass_GQQuery* query = QOMClass ? QOMClass->ExecutedObjectQuery() : nullptr;
  if (query) TGClass_QueryMethod_ExtractDataSequences().Execute(Database, query);
  // The message is left out under automation, where no user is expected to answer it.
  if (!InAutomationMode()) ShowMessageRes(QSM_PublicationDone, QSM_Publications, mtInformation);
}
