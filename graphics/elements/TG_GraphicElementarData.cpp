// The element's data binding: what it asks of the enclosing object frame, the documents of
// objects from the graphic's cache, the problem report, the parameter trees and the
// table-name choices of the property editors.
#include <cmath>
#include <exception>

#include "base/Codes.h"
#include "base/Quarlo.StringLists.h"
#include "graphics/elements/Quarlo.MesdataHolder.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "project/TG_DocumentStructure.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQueryHelper.h"
#include "queries/TG_GQSingleQuery.h"

namespace {
// Class id of the ancestor that DATA_MFrameUseElevation looks for before it asks the frame for a
// common elevation.
constexpr int kMultiObjectFrameClassID = 321;

// Null in gives null out, and so does an object of another class, so callers need just one null
// test for "nothing there" and "not of this type".
template <class T>
T* As(TG_Quarlo* AObject) {
  return dynamic_cast<T*>(AObject);
}

// The elevation, or 0 for a value that is no number.
double NumberOrZero(double AValue) { return std::isfinite(AValue) ? AValue : 0; }

// The text after the first "=" of "%ADC_ID=n" read as an integer: 0 when it is not one.
qint32 ParseADCID(const QString& ASourceName) {
  // For "%ADC_ID=42" the sign is at index 7 and "42" gives 42. "%ADC_ID=4x" fails the conversion
  // and gives 0, as does a name without "=". DOCUMENTS_PrepareADCList takes 0 as "no identifier",
  // so a document numbered 0 cannot be addressed this way.
  const qsizetype eq = ASourceName.indexOf(u'=');
  if (eq < 0) return 0;
  bool ok = false;
  const qint32 id = ASourceName.mid(eq + 1).trimmed().toInt(&ok);
  return ok ? id : 0;
}
}  // namespace

// The list is created with the object and Clear only empties it, so DOCUMENTS_PrepareADCList can
// use ADCList without a null test.
TADCGraphicADCs::TADCGraphicADCs() : ADCList(TGClass_DocumentItems::CreateRoot()) {}

// Puts the record back to its empty state for the next preparation. The link keys ADCObjectsPRJID
// and ADCObjectsINVID go as well, so DOCUMENTS_PrepareADCObjects has to run again before
// DOCUMENTS_PrepareADCList can find anything.
void TADCGraphicADCs::Clear() {
  ActProblem.clear();
  ActProblemMsgID = 0;
  LastLoadedFile.clear();
  ADCObjectsPRJID.clear();
  ADCObjectsINVID.clear();
  ADCList->FreeAll();
  ForeignADCIDs.Clear();
  PictureLogPages.ClearPages();
}

// Finds the entry whose last bracketed part equals the descriptor, ignoring case, and returns the
// first such index or -1. In "Log [ABC]" the brackets are at 4 and 8, so the three characters from
// 5 on, "ABC", are compared. Entries without brackets, such as the "(...)" entry at index 0, never
// match.
qint32 TTableNameChoice::IndexOfDescriptor(const QString& ADescriptor) const {
  if (ADescriptor.isEmpty()) return -1;
  for (int i = 0; i < Items.Count(); ++i) {
    const QString& item = Items[i];
    const qsizetype close = item.lastIndexOf(u']');
    // The search for "[" runs backwards from the closing bracket, so earlier brackets in the
    // display name do not disturb the descriptor. With no "]" or one at index 0 there is nothing
    // to search.
    const qsizetype open = close > 0 ? item.lastIndexOf(u'[', close) : -1;
    if (open >= 0 && item.mid(open + 1, close - open - 1).compare(ADescriptor, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

// --- what the frame answers --------------------------------------------------------------------

#define QUARLO_FRAME_OR(neutral)             \
  IQuarloObjectFrame* frame = nullptr;       \
  if (!GetObjectFrameInterface(frame)) return neutral

// The macro declares the local variable frame and leaves the method with the given neutral value
// when the element has no object frame. Below it, frame can be used without a test.
TG_Quarlo* TGClass_GraphicElementar::GetDATA_Database() {
  QUARLO_FRAME_OR(nullptr);
  return frame->GetDATA_Database();
}

TG_Quarlo* TGClass_GraphicElementar::DATA_GetQueryHelper() {
  QUARLO_FRAME_OR(nullptr);
  return frame->GetDATA_QueryHelper();
}

// Without a frame the text is left as the caller passed it in, because the empty macro argument
// makes a plain return. Callers should therefore pass an empty string, as DATA_ProjectID does.
void TGClass_GraphicElementar::GetDATA_ProjectID(QString& AText) {
  QUARLO_FRAME_OR();
  frame->GetDATA_ProjectID(AText);
}

void TGClass_GraphicElementar::GetDATA_FirstObjectINVID(QString& AText) {
  QUARLO_FRAME_OR();
  frame->GetDATA_FirstObjectINVID(AText);
}

// As with the text getters, the list is not cleared here when there is no frame, so entries it
// already holds stay in it.
void TGClass_GraphicElementar::GetDATA_ObjectIDs(TStringList& AList) {
  QUARLO_FRAME_OR();
  frame->GetDATA_ObjectIDs(AList);
}

void TGClass_GraphicElementar::GetDATA_CurrentObjectINVID(QString& AText) {
  QUARLO_FRAME_OR();
  frame->GetDATA_CurrentObjectINVID(AText);
}

qint32 TGClass_GraphicElementar::GetDATA_ObjectCount() {
  QUARLO_FRAME_OR(0);
  return frame->GetDATA_ObjectCount();
}

void TGClass_GraphicElementar::GetDATA_ObjectInfo(qint32 AIndex, qint32& AObjectType, QString& AINVID,
                                                  QString& AMesINVID) {
  // The results are reset before the frame is looked up, so that a caller without a frame gets
  // type 0 and two empty identifiers and not leftovers from an earlier call.
  AObjectType = 0;
  AINVID.clear();
  AMesINVID.clear();
  QUARLO_FRAME_OR();
  frame->GetDATA_ObjectInfo(AIndex, AObjectType, AINVID, AMesINVID);
}

TG_Quarlo* TGClass_GraphicElementar::GetDATA_FirstObject() {
  QUARLO_FRAME_OR(nullptr);
  return frame->GetDATA_FirstObject();
}

TG_Quarlo* TGClass_GraphicElementar::GetDATA_MesData() {
  QUARLO_FRAME_OR(nullptr);
  return frame->GetDATA_MesData();
}

QString TGClass_GraphicElementar::DATA_GetObjectName(qint32 AIndex) {
  QUARLO_FRAME_OR(QString());
  return frame->DATA_GetObjectName(AIndex);
}

QString TGClass_GraphicElementar::DATA_GetMessPointNameHint(qint32 ADataSourceType, qint32 AObjectIndex,
                                                            qint32 AMesPointIndex) {
  QUARLO_FRAME_OR(QString());
  return frame->DATA_GetMessPointNameHint(ADataSourceType, AObjectIndex, AMesPointIndex);
}

TG_Quarlo* TGClass_GraphicElementar::DATA_GetObject(qint32 AObjectIndex) {
  QUARLO_FRAME_OR(nullptr);
  return frame->DATA_GetObject(AObjectIndex);
}

TG_Quarlo* TGClass_GraphicElementar::DATA_TryLoadLocation(const QString& APrjID, qint32 ALocID) {
  QUARLO_FRAME_OR(nullptr);
  return frame->DATA_TryLoadLocation(APrjID, ALocID);
}

TG_Quarlo* TGClass_GraphicElementar::DATA_GetDBQuarloObject() {
  QUARLO_FRAME_OR(nullptr);
  // The database is asked for first; without one the method ends with null and the frame is not
  // asked to supply an object from it.
  if (!GetDATA_Database()) return nullptr;
  return frame->DATA_GetDBQuarloObject();
}

void TGClass_GraphicElementar::DATA_AddQueryDataSources(TStringList& AList) {
  QUARLO_FRAME_OR();
  frame->DATA_AddQueryDataSources(AList);
}

TG_Quarlo* TGClass_GraphicElementar::DATA_GetSourceQuery(const QString& ASourceName) {
  QUARLO_FRAME_OR(nullptr);
  return frame->DATA_GetSourceQuery(ASourceName);
}

// Returns whether the multi-object frame prescribes an elevation for its objects. Without such an
// ancestor, or without a frame, AMaxElevation stays as passed in. Once the frame has answered, the
// value is made finite even if the result is false.
bool TGClass_GraphicElementar::DATA_MFrameUseElevation(double& AMaxElevation) {
  if (!HasAsParent(kMultiObjectFrameClassID)) return false;
  QUARLO_FRAME_OR(false);
  const bool used = frame->DATA_MFrameUseElevation(AMaxElevation);
  AMaxElevation = NumberOrZero(AMaxElevation);
  return used;
}

#undef QUARLO_FRAME_OR

// Typed form of GetDATA_Database: null means either that there is no database or that the object
// supplied is of another class.
TGClass_Database* TGClass_GraphicElementar::DATA_Database() { return As<TGClass_Database>(GetDATA_Database()); }

TGClass_LoadedQuarloObject* TGClass_GraphicElementar::DATA_LoadedObject(qint32 AIndex) {
  return As<TGClass_LoadedQuarloObject>(DATA_GetObject(AIndex));
}

QString TGClass_GraphicElementar::DATA_ProjectID() {
  QString text;
  GetDATA_ProjectID(text);
  return text;
}

// --- derived data -------------------------------------------------------------------------------

TGClass_LoadedQuarloObject* TGClass_GraphicElementar::DATA_NeedObject(qint32 AObjectIndex) {
  // The object at the index is preferred. The fallback is the frame's database object, which does
  // not depend on the index, so the result need not belong to AObjectIndex.
  if (TGClass_LoadedQuarloObject* object = DATA_LoadedObject(AObjectIndex)) return object;
  return As<TGClass_LoadedQuarloObject>(DATA_GetDBQuarloObject());
}

void TGClass_GraphicElementar::DATA_GetObjectTypeAndINVID(qint32 AIndex, qint32& AObjectType, QString& AINVID) {
  QString mes;
  GetDATA_ObjectInfo(AIndex, AObjectType, AINVID, mes);
}

// Uses the same frame query as DATA_GetObjectTypeAndINVID but keeps the other identifier. It is
// empty when there is no frame, which DOCUMENTS_GetADCLinkInfo handles for its own link type 3 by
// falling back to the object.
QString TGClass_GraphicElementar::DATA_GetMesPointINVID(qint32 AObjectIndex) {
  qint32 type = 0;
  QString invid, mes;
  GetDATA_ObjectInfo(AObjectIndex, type, invid, mes);
  return mes;
}

void TGClass_GraphicElementar::DATA_GetINVIDList(qint32 AObjectIndex, qint32 AINVIDType, QStringList& AINVIDList,
                                                 const QString& AINVArten, const QString& AINVArtenField,
                                                 bool AINVArtenExcl) {
  // Cleared before any test, so an empty list is the answer when no object is loaded, whatever the
  // caller's list held before.
  AINVIDList.clear();
  TGClass_LoadedQuarloObject* object = DATA_LoadedObject(AObjectIndex);
  // Two things can be missing: the holder in the frame, and the object that the holder has loaded.
  // The methods that read the object's contents test both.
  if (!object || !object->LoadedObject) return;
  object->LoadedObject->INVID_PrepareINVIDs(AINVIDType, DATA_GetMesPointINVID(AObjectIndex), AINVArten,
                                            AINVArtenField, AINVArtenExcl, AINVIDList);
}

QString TGClass_GraphicElementar::DATA_GetFrameObjectNameHint(qint32 AObjectIndex) {
  return ResStrUpperFirstColon(3134) + u' ' + DATA_GetObjectName(AObjectIndex);
}

TGClass_ObjectTypeDefinitions* TGClass_GraphicElementar::DATA_GetObjectTypeDefinitions() {
  // The definitions of the first object win. Those of the database serve when there is no object
  // or when it brings none, so type information is available before an object is loaded.
  if (TGClass_LoadedQuarloObject* object = DATA_LoadedObject(0))
    if (TGClass_ObjectTypeDefinitions* defs = object->QuarloObjectDefinitions()) return defs;
  if (TGClass_Database* database = DATA_Database()) return database->ObjectTypeDefinitions();
  return nullptr;
}

QString TGClass_GraphicElementar::GetDATA_DatabaseName() {
  TGClass_Database* database = DATA_Database();
  return database ? database->GetPVString(1) : QString();
}

double TGClass_GraphicElementar::DATA_GetElevation() {
  TGClass_LoadedQuarloObject* object = DATA_LoadedObject(0);
  // No object and an elevation that is infinite or not a number both give 0, so the result can go
  // into coordinate arithmetic without another test.
  return object ? NumberOrZero(object->Elevation()) : 0;
}

double TGClass_GraphicElementar::DATA_GetOverAllElevation() {
  double elevation = 0;
  // The frame's common elevation takes precedence whenever the frame says it is in use, even if
  // its value is 0. Only a false answer leads to the first object's own elevation.
  if (DATA_MFrameUseElevation(elevation)) return elevation;
  return DATA_GetElevation();
}

IQuarloMesdataHolder* TGClass_GraphicElementar::DATA_GetMesDataHolder() {
  // A cross cast from the object to the interface: null when there are no measurement data or when
  // the object does not implement the interface.
  return dynamic_cast<IQuarloMesdataHolder*>(GetDATA_MesData());
}

TGClass_MeasurementDescription* TGClass_GraphicElementar::DATA_GetMeasurementDescription() {
  IQuarloMesdataHolder* holder = DATA_GetMesDataHolder();
  return holder ? holder->MESDATA_GetMeasurementDescription() : nullptr;
}

// Hands the identifiers and data types to the frame's measurement data holder, together with the
// database name and the graphic's unit system. Nothing is returned or reported when there is no
// holder.
void TGClass_GraphicElementar::DATA_LoadMessData(const QStringList& AInvidList, const QStringList& ADatTypList) {
  IQuarloMesdataHolder* holder = DATA_GetMesDataHolder();
  if (!holder) return;
  constexpr quint8 kLoadComplexSubTypesWithoutStructures = 3;
  holder->MESDATA_LoadDataGraphic(GetDATA_DatabaseName(), AInvidList, ADatTypList,
                                  kLoadComplexSubTypesWithoutStructures, INFO_UnitSystem());
}

void TGClass_GraphicElementar::DATA_LoadMessData(const QString& AInvid, const QStringList& ADatTypList) {
  // Wrapping the identifier in a list selects the other overload, so this call does not recurse.
  // An empty identifier still becomes a list with one empty entry, not an empty list.
  DATA_LoadMessData(QStringList{AInvid}, ADatTypList);
}

QString TGClass_GraphicElementar::INFO_GetLTPDesc() {
  TGClass_LoadedQuarloObject* object = DATA_LoadedObject(0);
  return object ? object->ObjectDescriptor() : QString();
}

QString TGClass_GraphicElementar::GetLocationShortName() {
  TGClass_LoadedQuarloObject* object = DATA_LoadedObject(0);
  // A visible placeholder for an object that is not loaded; an empty string would be
  // indistinguishable from an object whose short name is empty.
  if (!object || !object->LoadedObject) return QStringLiteral("???");
  return object->LoadedObject->GENDATA_GetShortName();
}

// Has the query helper produce the result of a query for the current object of the frame. Null can
// mean no database, no helper with the required interface, or a query that raised; only the last
// is reported to the graphic.
TG_Quarlo* TGClass_GraphicElementar::DATA_FrameQueryResultNeeded(TG_Quarlo* AGQSingleQuery,
                                                                 qint32 AActFrameObjectType,
                                                                 const QString& AActFrameObjectID,
                                                                 const TStringList* AOptionalFieldList,
                                                                 bool AUseDistinct) {
  TGClass_Database* database = DATA_Database();
  IQuarloFrameQueryResults* frameQuery = dynamic_cast<IQuarloFrameQueryResults*>(DATA_GetQueryHelper());
  if (!database || !frameQuery) return nullptr;
  try {
    return frameQuery->CurrentFrameResultNeeded(database, AGQSingleQuery, AActFrameObjectType, AActFrameObjectID,
                                                AOptionalFieldList, AUseDistinct, INFO_UnitSystem(), false);
  } catch (const std::exception& e) {
    // The error is turned into a graphic message and a null result, so a failing query does not
    // break off the calculation or drawing that asked for it.
    INFO_AddGraphicException(e);
    return nullptr;
  }
}

void TGClass_GraphicElementar::DATA_TryOpenDataConnection(TGClass_ProjectParams* AProjectParams) {
  TGClass_QuarloApplication* application = QuarloApplicationInstance();
  if (!AProjectParams || !application) return;
  TGClass_Databases* databases = application->GetDatabases();
  // A database name chosen anew changes the layout even when that database then fails to
  // open: the graphic is marked changed either way, so the choice is saved with it.
  const QString before = AProjectParams->PrjDatabaseName();
  try {
    // With a project id, the name check and the opening of database and project are one call.
    // Without one, only a database can be opened: the name is checked first and read again
    // afterwards, because the check may have changed it.
    if (!AProjectParams->GetPrjID().isEmpty()) {
      databases->DatabaseProjectNeeded(AProjectParams, pno_CheckChooseDatabaseName);
    } else {
      databases->CheckChooseDatabaseName(AProjectParams);
      databases->DataBaseNeed(AProjectParams->PrjDatabaseName());
    }
  } catch (const std::exception& e) {
    INFO_AddGraphicException(e);
  }
  if (AProjectParams->PrjDatabaseName() != before) SetGraphBad();
}

// --- documents of objects -----------------------------------------------------------------------

TGClass_DocumentsOfObjects* TGClass_GraphicElementar::DOCUMENTS_GetADCObjectsCache() {
  IQuarloGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? As<TGClass_DocumentsOfObjects>(graphic->GetADCObjectsCache()) : nullptr;
}

// Drops the cached document lists of the whole graphic, not just those this element uses. The next
// DOCUMENTS_PrepareADCObjects then has to add its entry anew.
void TGClass_GraphicElementar::DOCUMENTS_ClearDocumentsCache() {
  if (TGClass_DocumentsOfObjects* cache = DOCUMENTS_GetADCObjectsCache()) cache->FreeAll();
}

// Translates a link type into the pair of keys under which documents are cached: 0 the database, 1
// the project, 2 the object, 3 the measuring point. For 1 to 3 the project part comes from
// BasicINVID. An unknown type leaves invid empty.
void TGClass_GraphicElementar::DOCUMENTS_GetADCLinkInfo(qint32 ALinkType, const QString& BasicINVID,
                                                        const QString& MesINVID, QString& prjid, QString& invid) {
  prjid = InvidProjectID(BasicINVID);
  invid.clear();
  switch (ALinkType) {
    case 0:
      prjid = QStringLiteral("DBDEF");
      invid = QStringLiteral("DATABASE");
      break;
    case 1:
      invid = QStringLiteral("PROJECT");
      break;
    case 2:
      invid = BasicINVID;
      break;
    case 3:
      // An object without a measuring point uses its own identifier, so type 3 then finds the same
      // documents as type 2.
      invid = MesINVID.isEmpty() ? BasicINVID : MesINVID;
      break;
    default:
      break;
  }
}

// Makes sure the documents for the link are in the graphic's cache and stores their keys in
// GraphicADCs. Call it before DOCUMENTS_PrepareADCList, which looks the documents up by those
// keys.
bool TGClass_GraphicElementar::DOCUMENTS_PrepareADCObjects(qint32 ALinkType, TADCGraphicADCs& GraphicADCs) {
  TGClass_DocumentsOfObjects* cache = DOCUMENTS_GetADCObjectsCache();
  if (!cache) return false;
  // Each message is set before the test it belongs to, so an early return leaves the matching
  // reason in ActProblem. It is cleared once both tests have passed. A missing cache returns
  // earlier and changes no message.
  GraphicADCs.ActProblem = ResStr(2954);
  TGClass_Database* database = DATA_Database();
  if (!database) return false;
  GraphicADCs.ActProblem = ResStr(2955);
  if (!database->HasDocumentTables()) return false;
  GraphicADCs.ActProblem.clear();
  qint32 type = 0;
  QString basic, mes;
  GetDATA_ObjectInfo(0, type, basic, mes);
  // With no object in the frame the project id takes its place, and the link keys are worked out
  // from that.
  if (basic.isEmpty()) basic = DATA_ProjectID();
  QString prjid, invid;
  DOCUMENTS_GetADCLinkInfo(ALinkType, basic, mes, prjid, invid);
  GraphicADCs.ADCObjectsPRJID = prjid;
  GraphicADCs.ADCObjectsINVID = invid;
  // The database is read only when the cache hands back an entry here. A null result is no
  // failure: the method still returns true.
  if (TGClass_DocumentsOfObject* added = cache->AddDistinctADCObjects(prjid, invid))
    database->DOCUMENTS_ReadDocumentsOfObject(*added);
  return true;
}

// Adds the documents meant by one source name to ADCList. The name is a folder, an identifier of
// the form "%ADC_ID=n" or a document name, tested in that order. Results are added to what the
// list already holds; Clear empties it.
void TGClass_GraphicElementar::DOCUMENTS_PrepareADCList(const QString& ADCSourceName, TADCGraphicADCs& GraphicADCs) {
  TGClass_DocumentsOfObjects* cache = DOCUMENTS_GetADCObjectsCache();
  if (!cache) return;
  TGClass_DocumentsOfObject* documents = cache->FindADCObjects(GraphicADCs.ADCObjectsPRJID, GraphicADCs.ADCObjectsINVID);
  if (!documents) return;
  // The literal stands for two backslashes, the beginning of a network path. Such a name is
  // treated as a folder and its documents are collected, not looked up in the cache.
  if (ADCSourceName.startsWith(QStringLiteral("\\\\"))) {
    documents->GetDocumentStructure()->GetFolderDocuments(ADCSourceName, GraphicADCs.ADCList.get(), true);
  } else if (ADCSourceName.toUpper().startsWith(QStringLiteral("%ADC_ID"))) {
    // The identifier is data of the layout: an integer or nothing.
    const qint32 id = ParseADCID(ADCSourceName);
    if (id == 0) return;
    // An identifier that is not among the documents of this object is kept as text in
    // ForeignADCIDs, so the caller can tell it from a name that led to nothing.
    if (TGClass_DocumentItem* item = documents->FindADCObjectByID(id))
      GraphicADCs.ADCList->AddClassCopyToCollection(item);
    else
      GraphicADCs.ForeignADCIDs.Add(QString::number(id));
  } else if (TGClass_DocumentItem* item = documents->FindFirstDokumentByName(ADCSourceName)) {
    // A copy goes into the list, because TADCGraphicADCs::Clear empties the list with FreeAll
    // while the found item belongs to the graphic's cache and is needed there by other elements.
    GraphicADCs.ADCList->AddClassCopyToCollection(item);
  }
}

// Counterpart of DOCUMENTS_FindCachedADCDATA: one hands a document to the graphic's cache, the
// other has the cache fill in a document passed by reference. Without a cache both do nothing.
void TGClass_GraphicElementar::DOCUMENTS_CacheADCDATA(const TGClass_DocumentItem& ADCObject) {
  if (TGClass_DocumentsOfObjects* cache = DOCUMENTS_GetADCObjectsCache()) cache->CacheADCData(ADCObject);
}

void TGClass_GraphicElementar::DOCUMENTS_FindCachedADCDATA(TGClass_DocumentItem& ADCObject) {
  if (TGClass_DocumentsOfObjects* cache = DOCUMENTS_GetADCObjectsCache()) cache->FindCachedADCDATA(ADCObject);
}

// --- problem report -------------------------------------------------------------------------------

void TGClass_GraphicElementar::GetProblemInfoFrameObjects(TQL_ProblemInfo& ProblemInfo) {
  // The qualified name calls this class's own report even if a derived class has another one, so a
  // derived GetProblemInfo can call this method without endless recursion.
  TGClass_GraphicElementar::GetProblemInfo(ProblemInfo);
  // A missing database is reported ahead of any calculation error, because without data the
  // calculation result says nothing about the real cause.
  if (!GetDATA_Database()) {
    ProblemInfo.ProblemMsg = 1184;
    ProblemInfo.SolutionMsg = 3253;
    return;
  }
  if (CalcOK) return;
  // Maps CalcError to a pair of message numbers. Error 4, for example, gives problem 1191 and
  // solution 1188. For a code without a row, such as 2, the messages that GetProblemInfo entered
  // remain.
  static const struct {
    quint8 Error;
    quint16 Problem, Solution;
  } table[] = {{1, 1194, 1195}, {3, 1189, 1190}, {4, 1191, 1188}, {5, 1192, 1190},
               {7, 1235, 1236}, {10, 1312, 1313}, {11, 1588, 1589}};
  for (const auto& row : table)
    if (row.Error == CalcError) {
      ProblemInfo.ProblemMsg = row.Problem;
      ProblemInfo.SolutionMsg = row.Solution;
    }
}

void TGClass_GraphicElementar::HandleProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  GetProblemInfo(ProblemInfo);
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (scale && scale->ScalePaperUnitSymbol().isEmpty()) {
    // The record is reset as a whole before the scale message goes in, so nothing of the earlier
    // report is mixed with it. A scale without a paper unit thus outranks every other problem.
    ProblemInfo = TQL_ProblemInfo();
    ProblemInfo.ProblemMsg = 10415;
    ProblemInfo.SolutionMsg = 10416;
  }
}

// --- parameter trees and table-name choices --------------------------------------------------------

void TGClass_GraphicElementar::AddMesParam(TGClass_QuarloTree* Tree) {
  if (!Tree) return;
  TGClass_QuarloTreeNode* root = Tree->AddNameDescriptorNode(nullptr, 3598, QStringLiteral("CALCPARS"), 125, nullptr);
  Tree->AddNameDescriptorNode(root, 3712, QStringLiteral("%MESPARAMLONG"), 110, nullptr);
  Tree->AddNameDescriptorNode(root, 3713, QStringLiteral("%MESPARAMSHORT"), 110, nullptr);
  Tree->AddNameDescriptorNode(root, 7090, QStringLiteral("%MESPARAMUNIT"), 110, nullptr);
}

// Adds the parameters of one inventory type to the tree and returns the type found, or an empty
// string when the object, its definitions or the measurement description are missing.
QString TGClass_GraphicElementar::BuildInvTypeParameters(TGClass_QuarloTree* Tree, qint32 ActINVType,
                                                         quint32 BuildOptions) {
  TGClass_LoadedQuarloObject* object = DATA_LoadedObject(0);
  TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  if (!object || !object->LoadedObject || !description) return {};
  TGClass_ObjectTypeDefinitions* defs = object->QuarloObjectDefinitions();
  if (!defs) return {};
  const QString invType = defs->BuildInvTypeParameters(Tree, object->ObjectDescriptor(), ActINVType, BuildOptions);
  // The measured-value parameters need the type that the first step returned, so they follow only
  // when it is not empty and the caller asked for them. The header option is passed on, while the
  // data type description is requested in every case.
  if (!invType.isEmpty() && (BuildOptions & LtoBit(lbtvo_AddMesswerte))) {
    TLTO_BuildFieldListOptions complexOptions = LtoBit(lbtvo_AppendDatTypeDesc);
    if (BuildOptions & LtoBit(lbtvo_AddMesswerteHeader)) complexOptions |= LtoBit(lbtvo_AddMesswerteHeader);
    description->GUI_COMPLEX_BuildParameters(Tree, nullptr, invType, QString(), complexOptions);
  }
  return invType;
}

void TGClass_GraphicElementar::AddQueryTemplateStructures(const QString& SourceName, TGClass_QuarloTree* Tree,
                                                          quint32 TVOptions) {
  TGClass_Database* database = DATA_Database();
  if (!Tree || !database) return;
  auto* query = QuarloDynCast<TGClass_GQSingleQuery>(DATA_GetSourceQuery(SourceName));
  // An unknown source name, or a source that is not a single query, leaves the tree unchanged.
  if (!query) return;
  TGClass_GQQueryHelper helper;
  helper.BuildTableParameters(database, query, Tree, TVOptions, INFO_UnitSystem());
}

void TGClass_GraphicElementar::AddDataSourceQueryParams(const QString& DataSourceQueryName, TGClass_QuarloTree* Tree) {
  AddQueryTemplateStructures(DataSourceQueryName, Tree, 0x4800);
}

// Rebuilds the choice list and selects the stored source. Index 0 is the bracketed "(...)" entry,
// selected for an empty DataSourceName; the sorted table names follow it.
void TGClass_GraphicElementar::SetLogDataTabName(TTableNameChoice& CB, const QString& DataSourceName,
                                                 bool AAddUGLDescriptionTypes, bool AAddGWaterCalculations) {
  TStringList names;
  TGClass_LoadedQuarloObject* object = DATA_LoadedObject(0);
  if (object && object->LoadedObject) {
    TGClass_QuarloObject* o = object->LoadedObject;
    // The layer tables are left out only when groundwater calculations are wanted and the object
    // has an automatic one. In the other cases they are listed, with the groundwater tables added
    // on request.
    if (!(AAddGWaterCalculations && o->GWATER_FindAutoCalculation() >= 0))
      o->LAYERS_AddTableNames(names, AAddUGLDescriptionTypes);
    if (AAddGWaterCalculations) o->GWATER_AddTableNames(names);
  }
  // Sorted before the fixed entry is added, so that this entry stays at index 0, the index used
  // below for an empty choice.
  names.Sort();
  CB.Items.Clear();
  CB.Items.Add(u'(' + ResStr(1038) + u')');
  CB.Items.AddStrings(names);
  qint32 index = 0;
  if (!DataSourceName.isEmpty()) {
    index = CB.IndexOfDescriptor(DataSourceName);
    if (index < 0) index = CB.Items.Add(u'[' + DataSourceName + u']');  // the stored choice stays visible
  }
  CB.Select(index);
}

// Gives the text to show for the current choice. A stored source shows the text of the choice
// itself; the automatic choice shows the entry of the table it resolves to, or an empty string if
// that table is not listed.
QString TGClass_GraphicElementar::GetLogDataTabName(const TTableNameChoice& CB, const QString& DataSourceName) {
  TGClass_LoadedQuarloObject* object = DATA_LoadedObject(0);
  if (!object) return ResStr(3142);
  if (!DataSourceName.isEmpty()) return CB.Text;
  const QString final = object->ObjectDescriptor().compare(QStringLiteral("ABDBSEP3"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("SV_VERST")
                            : GetFinalLogDataSourceDesc(QString());
  const qint32 index = CB.IndexOfDescriptor(final);
  return index >= 0 ? CB.Items[index] : QString();
}

void TGClass_GraphicElementar::SetWellDataTabName(TTableNameChoice& CB, const QString& ADataSourceIntV) {
  QStringList versions;
  TGClass_LoadedQuarloObject* object = DATA_LoadedObject(0);
  if (object && object->LoadedObject) object->LoadedObject->WELL_AddVersionNames(versions);
  versions.sort();
  CB.Items.Clear();
  CB.Items.Add(u'(' + ResStr(1038) + u')');
  CB.Items.AddStrings(versions);
  // An empty value selects the fixed entry at 0. Otherwise the bracketed part of the entries is
  // compared, and a version that is not found is passed on as -1; unlike in SetLogDataTabName, no
  // entry is added for it.
  CB.Select(ADataSourceIntV.isEmpty() ? 0 : CB.IndexOfDescriptor(ADataSourceIntV));
}

// Resolves a source name to a table descriptor. A given name is translated; an empty one is
// decided by the object type; and if either way yields nothing, the object's own search for a
// layer table has the last word.
QString TGClass_GraphicElementar::GetFinalLogDataSourceDesc(const QString& DataSourceName) {
  TGClass_LoadedQuarloObject* object = DATA_LoadedObject(0);
  if (!object || !object->LoadedObject) return {};
  TGClass_QuarloObject* o = object->LoadedObject;
  QString result;
  if (!DataSourceName.isEmpty()) {
    result = o->TABLES_GetDataTableDescriptorFromDisplayDataSource(DataSourceName);
  } else if (o->ObjectDescriptor().compare(QStringLiteral("ABDBSEP3"), Qt::CaseInsensitive) == 0) {
    result = o->TABLES_GetDataTableDescriptorFromDisplayDataSource(QStringLiteral("SV_VERST"));
    // Getting the same text back is taken as "not translated" and not as a table, so it is cleared
    // and the automatic search below takes over.
    if (result == QStringLiteral("SV_VERST")) result.clear();
  }
  if (result.isEmpty()) result = o->LAYERS_AutoFindTable();
  return result;
}

QString TGClass_GraphicElementar::GetFinalLogDataTableDesc(const QString& DataSourceName) {
  const QString desc = GetFinalLogDataSourceDesc(DataSourceName);
  // A descriptor such as "TAB:2" is cut at its first colon and gives "TAB"; one without a colon is
  // returned whole. GetSignLevelFieldNames needs this short form.
  const qsizetype colon = desc.indexOf(u':');
  return colon >= 0 ? desc.left(colon) : desc;
}

QString TGClass_GraphicElementar::GetSignLevelFieldNames(const QString& DataSource, qint32 Level) {
  TGClass_LoadedQuarloObject* object = DATA_LoadedObject(0);
  if (!object || !object->LoadedObject) return {};
  return object->LoadedObject->LAYERS_GetSignLevelFieldNames(GetFinalLogDataTableDesc(DataSource), Level);
}
