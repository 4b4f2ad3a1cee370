// Documents on nodes: the documents subtree of an owner, the search and selection of
// document nodes, the reaction to changed documents, the document methods, the document
// node classes and the selection folders.
#include <QSet>
#include <functional>

#include "base/SignRecords.h"
#include "config/TG_DatabaseSettingsDocuments.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_ObjectDetails.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"
#include "project/TG_ProjectParams.h"
#include "ui/QuarloActiveMethods.h"

namespace {

// The document finder identifier of the program: nothing sets it, so every element matches.
const QString& DocumentFinderID() {
  static const QString id;
  return id;
}

bool IsMapType(const TGClass_DocumentItem& AItem) { return AItem.IsEGISMap(); }

bool NoPreviewType(const TGClass_DocumentItem& AItem) {
  return AItem.IsPDF() || IsMapType(AItem) || AItem.IsFileType(QStringLiteral("SHP")) ||
         AItem.IsFileType(QStringLiteral("ECW")) || AItem.IsVideo();
}

// Walks the structure below AParentNode, adding one element per node under AParent.
void AddStructureElements(TQOM_Elementar* AParent, TGClass_DocumentStructureNode* AStructureNode, bool AHideEmptyAuto,
                          const std::function<TQOMDB_DocumentElement*(TQOM_Elementar*)>& ANewElement) {
  for (TGClass_DocumentStructureNode* child : AStructureNode->Children()) {
    if (AHideEmptyAuto && child->GetNodeType() == AdcTet_Folder && child->GetAddDocumentToPhysicalFolderOnly() &&
        !child->GetFolderContainsDocuments())
      continue;
    TQOMDB_DocumentElement* e = ANewElement(AParent);
    e->DocumentStructureNode = child;
    AParent->TreeViewUI_AddChildNode(e, nullptr);
    AddStructureElements(e, child, AHideEmptyAuto, ANewElement);
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------
// The document operations of every node

bool TQOM_Elementar::GetADCLinkInfo(QString& PRJID, QString& INVID, bool& READONLY, TADC_TreeEntryType& LinkObjType) {
  PRJID.clear();
  INVID.clear();
  READONLY = false;
  LinkObjType = AdcTet_Unknown;
  return false;
}

TQOMDB_Documents* TQOM_Elementar::AddDocumentsNode() {
  TGClass_Database* db = GetDatabase();
  if (!db) return nullptr;
  QString prj, invid;
  bool readOnly = false;
  TADC_TreeEntryType linkType = AdcTet_Unknown;
  if (!GetADCLinkInfo(prj, invid, readOnly, linkType)) return nullptr;
  db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  auto* docs = NewChild<TQOMDB_Documents>();
  TGClass_DatabaseSettingsDocuments* settings = db->DOCUMENTS_GetObjectTypeDefs();
  try {
    TGClass_DocumentsOfObject* o = docs->ADCObjects();
    o->PRJID = prj;
    o->INVID = invid;
    o->DocumentsReadOnly = readOnly;
    o->LinkType = linkType;
    o->FolderStructureReadOnly = settings && settings->FolderStructureReadOnly();
    o->AllowEditAutoDocuments = settings && settings->AllowEditAutoDocuments;
    o->DocOwner = this;
    db->DOCUMENTS_ReadDocumentsOfObject(*o);
    if (ShowDocumentsNodeOnlyIfDocsExists() && o->Items().isEmpty()) {
      FreeCollectionItem(docs);
      return nullptr;
    }
  } catch (...) {
    FreeCollectionItem(docs);
    throw;
  }
  const bool hideEmptyAuto = settings && settings->QOMHideEmptyAutoFolders();
  TQOMTreeUpdate update(this);
  ShowChild(docs);
  docs->AddStructureElements(hideEmptyAuto);
  return docs;
}

void TQOMDB_Documents::AddStructureElements(bool AHideEmptyAutoFolders) {
  if (TGClass_DocumentStructure* s = ADCObjects()->GetDocumentStructure(); s && s->GetRootNode())
    ::AddStructureElements(this, s->GetRootNode(), AHideEmptyAutoFolders, [](TQOM_Elementar* AParent) {
      return static_cast<TQOMDB_DocumentElement*>(AParent->AddClassToCollection(TQOMDB_DocumentElement::StaticClass()));
    });
}

void TQOM_Elementar::RefreshDocumentsNode() {
  if (TQOMDB_Documents* docs = FirstChildOf<TQOMDB_Documents>()) RemoveChild(docs);
  AddDocumentsNode();
}

void TQOM_Elementar::RefreshDocuments() {
  TGClass_Database* db = GetDatabase();
  if (db && db->DOCUMENTS_ShowDocumentsOnNode(GetADCLinkObjType())) RefreshDocumentsNode();
}

TQOM_Elementar* TQOM_Elementar::GetDocumentsOwnerNode() {
  for (TQOM_Elementar* n = this; n; n = n->ParentKnoten())
    if (!QuarloDynCast<TQOMDB_Documents>(n) && !QuarloDynCast<TQOMDB_DocumentElement>(n)) return n;
  return nullptr;
}

bool TQOM_Elementar::HasDocuments() {
  TQOMDB_Documents* docs = FirstChildOf<TQOMDB_Documents>();
  return docs && !docs->ADCObjects()->Items().isEmpty();
}

void TQOM_Elementar::CheckDetailsDocuments() {
  TGClass_Database* db = GetDatabase();
  if (!db || !db->ObjectDetailsDocuments()) return;
  if (HasDocuments())
    db->ObjectDetailsDocuments()->CheckAddINVID(INV_ID());
  else
    db->ObjectDetailsDocuments()->DeleteINVID(INV_ID());
}

TQOMDB_DocumentElement* TQOM_Elementar::FindDocument(qint32 AADC_ID) {
  if (auto* e = QuarloDynCast<TQOMDB_DocumentElement>(this); e && e->IsDocument() && e->ADC_ID() == AADC_ID) return e;
  TQOMDB_DocumentElement* found = nullptr;
  for (TQOM_Elementar* c : ChildNodes())
    if (TQOMDB_DocumentElement* e = c->FindDocument(AADC_ID)) found = e;
  return found;
}

void TQOM_Elementar::TrySelectDocEntry() {
  TQOMDB_Documents* docs = QuarloDynCast<TQOMDB_Documents>(this);
  if (!docs) docs = FirstChildOf<TQOMDB_Documents>();
  if (!docs) return;
  const QString& finder = DocumentFinderID();
  std::function<void(TQOM_Elementar*)> walk = [&](TQOM_Elementar* ANode) {
    for (TQOM_Elementar* c : ANode->ChildNodes()) {
      auto* e = QuarloDynCast<TQOMDB_DocumentElement>(c);
      TGClass_DocumentStructure* s = e && e->DocumentStructureNode ? e->DocumentStructureNode->GetStructure() : nullptr;
      if (s && (finder.isEmpty() || s->GetADCFinderID(e->DocumentStructureNode) == finder)) {
        e->TreeViewUI_SelectNode();
        continue;
      }
      walk(c);
    }
  };
  walk(docs);
}

void TQOM_Elementar::ADCObjectOLEChange(TGClass_DocumentItem* ADCObject) {
  TGClass_Database* db = GetDatabase();
  if (!ADCObject || !db || !db->DOCUMENTS_CheckDocumentRefresh()) return;
  std::function<void(TQOM_Elementar*)> walk = [&](TQOM_Elementar* ANode) {
    if (auto* e = QuarloDynCast<TQOMDB_DocumentElement>(ANode); e && e->IsDocument()) {
      TGClass_DocumentItem* item = e->GetADCObject();
      if (item->ADCLink_DatabaseName().compare(db->DatabaseName(), Qt::CaseInsensitive) == 0 &&
          item->ADC_ID() == ADCObject->ADC_ID()) {
        item->SetADC_DATETIME(ADCObject->ADC_DATETIME());
        item->SetADC_SIZE(ADCObject->ADC_SIZE());
        item->ClearData();
        if (ActiveMethods().IsMethodActiveOn(CWT_ADCPreview, e)) ActiveMethods().NotifyMethodObjDataChange(CWT_ADCPreview, e);
      }
    }
    for (TQOM_Elementar* c : ANode->ChildNodes()) walk(c);
  };
  walk(this);
}

void TQOM_Elementar::ADCGeneralChange(TGClass_DocumentsOfObject* ADCObjects) {
  TGClass_Database* db = GetDatabase();
  if (!ADCObjects || !db || !db->DOCUMENTS_CheckDocumentRefresh()) return;
  const QString invid = ADCObjects->INVID;
  std::function<void(TQOM_Elementar*)> walk = [&](TQOM_Elementar* ANode) {
    if (auto* o = QuarloDynCast<TQOMDB_Object>(ANode)) {
      if (o->IsADCINVID(invid)) o->RefreshDocuments();
      return;
    }
    if (ANode->GetADCLinkObjType() == adcn_Measurementpoint) {
      if (ANode->INV_ID() == invid) ANode->RefreshDocuments();
      return;
    }
    if (QuarloDynCast<TQOMDB_Documents>(ANode)) return;
    if (auto* p = QuarloDynCast<TQOMDB_Project>(ANode)) {
      if (invid == QStringLiteral("PROJECT") && p->ProjectParams()->PrjID() == ADCObjects->PRJID) p->RefreshDocuments();
    } else if (QuarloDynCast<TQOMDB_Database>(ANode)) {
      if (invid == QStringLiteral("DATABASE")) ANode->RefreshDocuments();
    }
    for (TQOM_Elementar* c : ANode->ChildNodes()) walk(c);
  };
  walk(this);
}

void TQOM_Elementar::CheckADCPreviewOrSpecialMethod(TGClass_DocumentItem* ADCObject) {
  if (!ADCObject) return;
  TGClass_DocumentItem& d = *ADCObject;
  if (d.IsNULL() || d.IsADCL()) {
    DefaultMethod = CWT_StartADCManager;
  } else if (!NoPreviewType(d)) {
    AddIconMethod(CWT_ADCPreview, 19, 2280);
    DefaultMethod = CWT_ADCPreview;
  }
  const bool graphic = IsGraphicDocumentExt(d.ADC_TYPE());
  if (graphic && !IsHiddenMethod(CWT_ADCPrintGraphics)) AddIconMethod(CWT_ADCPrintGraphics, 129, 4358);
  TGClass_Database* db = GetDatabase();
  TGClass_DatabaseSettingsDocuments* settings = db ? db->DOCUMENTS_GetObjectTypeDefs() : nullptr;
  IQuarloDatabaseSettingsDocType* type = settings ? settings->GetDocTypeIntf(d.ADC_TYPE()) : nullptr;
  struct TStartRow {
    bool Applies;
    qint32 Image;
    qint32 Caption;
    qint32 Popup;
    bool AlsoReadOnly;
  };
  const TStartRow rows[] = {
      {graphic && !IsHiddenMethod(CWT_GrfMain), 26, 2315, 59, false},
      {d.IsRTF(), 107, 3302, 14, false},
      {d.IsPDF(), 91, 2890, 266, true},
      {d.IsADCL(), 22, 2890, 106, true},
      {IsMapType(d) && !MethodIsActive(CWT_EGIS), 55, 4846, 190, false},
  };
  for (const TStartRow& r : rows) {
    if (!r.Applies) continue;
    if (d.IsReadOnly() && !r.AlsoReadOnly) continue;
    if (!db) continue;
    if (type && !type->GetAllowEdit()) continue;
    AddIconMethod(CWT_ADCStartMethod, r.Image, r.Caption, r.Popup);
    DefaultMethod = CWT_ADCStartMethod;
  }
}

bool TQOM_Elementar::ADCCanOpenInDocumentMethod(TMethodIdent ADCDocumentMethod, TGClass_DocumentItem*& ADCObject,
                                                TGClass_Database*& TheDataBase) {
  ADCObject = GetADCObject();
  if (!ADCObject) return false;
  TheDataBase = GetDatabase();
  if (!TheDataBase) return false;
  switch (ADCDocumentMethod) {
    case CWT_GrfMain: return IsGraphicDocumentExt(ADCObject->ADC_TYPE());
    case CWT_ADCRTF: return ADCObject->IsRTF();
    case CWT_FuncADCShowPDF: return ADCObject->IsPDF();
    case CWT_FuncADCShowADCL: return ADCObject->IsADCL();
    case CWT_EGIS: return IsMapType(*ADCObject) && !MethodIsActive(CWT_EGIS);
    case CWT_RebuildEGIS: return IsMapType(*ADCObject) && MethodIsActive(CWT_EGIS);
    default: return true;
  }
}

bool TQOM_Elementar::ADCOpenInDocumentMethod() {
  TGClass_Database* db = GetDatabase();
  return db && ActiveMethods().MethodsUseDocument(db->DatabaseName(), ADC_ID());
}

// ---------------------------------------------------------------------------------------
// TQOMDB_Documents

void TQOMDB_Documents::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  FADCObjects = TGClass_DocumentsOfObject::CreateRuntime();
}

void TQOMDB_Documents::FreeRuntime() {
  TQOM_Elementar::FreeRuntime();
  FADCObjects.reset();
}

QString TQOMDB_Documents::GetUserClassName() { return ResStr(2857); }

QString TQOMDB_Documents::GetDetails() {
  return QString::number(FADCObjects ? FADCObjects->Items().size() : 0) + u' ' + ResStr(4005);
}

bool TQOMDB_Documents::GetADCIds(QStringList* AList, bool QGFOnly) {
  TGClass_DocumentStructure* s = FADCObjects ? FADCObjects->GetDocumentStructure() : nullptr;
  return s && s->GetRootNode() && s->GetRootNode()->GetFolderDocumentsList(AList, QGFOnly);
}

bool TQOMDB_Documents::Publication_CanSHPExport() {
  return !IsHiddenMethod(CWT_SHP_Export) && GetADCIds(nullptr, true);
}

void TQOMDB_Documents::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddIconMethod(CWT_StartADCManager, 88, 2843);
  if (GetADCIds(nullptr, true)) AddIconMethod(CWT_ADCPrintGraphics, 129, 4358);
  if (Publication_CanSHPExport()) AddIconMethod(CWT_Publication, 150, 2277);
}

// ---------------------------------------------------------------------------------------
// TQOMDB_DocumentElement

void TQOMDB_DocumentElement::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  DocumentStructureNode = nullptr;
  DefaultMethod = CWT_ADCPreview;
}

bool TQOMDB_DocumentElement::IsDocument() {
  return DocumentStructureNode && DocumentStructureNode->GetNodeType() == AdcTet_Document &&
         DocumentStructureNode->GetDocumentItem();
}

bool TQOMDB_DocumentElement::IsDocumentFolder() {
  return DocumentStructureNode && DocumentStructureNode->GetNodeType() == AdcTet_Folder;
}

TGClass_DocumentItem* TQOMDB_DocumentElement::GetADCObject() {
  return IsDocument() ? DocumentStructureNode->GetDocumentItem() : nullptr;
}

qint32 TQOMDB_DocumentElement::ADC_ID() {
  TGClass_DocumentItem* item = GetADCObject();
  return item ? item->ADC_ID() : 0;
}

TGClass_DocumentsOfObject* TQOMDB_DocumentElement::GetADCObjects() {
  return DocumentStructureNode ? DocumentStructureNode->GetDocumentsOfObject() : nullptr;
}

QString TQOMDB_DocumentElement::GetUserClassName() {
  if (!DocumentStructureNode) return {};
  if (IsDocumentFolder()) return DocumentStructureNode->NodeName();
  TGClass_DocumentItem* item = GetADCObject();
  return item ? item->ADC_NAME() : QString();
}

qint32 TQOMDB_DocumentElement::GetImageIndex() {
  return DocumentStructureNode ? DocumentStructureNode->GetImageIndex() : 0;
}

QString TQOMDB_DocumentElement::GetHint() {
  TGClass_DocumentItem* item = GetADCObject();
  return item ? item->GetDocumentTypeName() : QString();
}

void TQOMDB_DocumentElement::CloseADCData() {
  if (TGClass_DocumentItem* item = GetADCObject()) {
    item->UnLoadData();
    item->UnPrepareData();
  }
}

bool TQOMDB_DocumentElement::GetADCIds(QStringList* AList, bool QGFOnly) {
  if (IsDocumentFolder()) return DocumentStructureNode->GetFolderDocumentsList(AList, QGFOnly);
  if (IsDocument()) {
    TGClass_DocumentItem* item = GetADCObject();
    if (QGFOnly && !IsGraphicDocumentExt(item->ADC_TYPE())) return false;
    if (AList) AList->append(QString::number(item->ADC_ID()));
    return true;
  }
  return false;
}

void TQOMDB_DocumentElement::RefreshDocuments() {
  TGClass_Database* db = GetDatabase();
  if (!db) return;
  auto* docs = ParentAs<TQOMDB_Documents>(this);
  TQOM_Elementar* owner = docs ? docs->ParentKnoten() : nullptr;
  if (owner && db->DOCUMENTS_ShowDocumentsOnNode(owner->GetADCLinkObjType())) owner->RefreshDocuments();
}

bool TQOMDB_DocumentElement::Publication_CanSHPExport() {
  return !IsHiddenMethod(CWT_SHP_Export) && IsDocumentFolder() && GetADCIds(nullptr, true);
}

bool TQOMDB_DocumentElement::IsReadOnly() { return !DocumentStructureNode || DocumentStructureNode->GetIsReadOnly(); }

TQOMDB_DocumentElement* TQOMDB_DocumentElement::GetDocumentFolder() {
  if (IsDocumentFolder()) return this;
  auto* up = QuarloDynCast<TQOMDB_DocumentElement>(ParentKnoten());
  return up && up->IsDocumentFolder() ? up : nullptr;
}

void TQOMDB_DocumentElement::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  if (!DocumentStructureNode) return;
  if (IsDocument()) CheckADCPreviewOrSpecialMethod(GetADCObject());
  AddIconMethod(CWT_StartADCManager, 88, 2843);
  if (IsDocumentFolder() && GetADCIds(nullptr, true)) AddIconMethod(CWT_ADCPrintGraphics, 129, 4358);
  if (Publication_CanSHPExport()) AddIconMethod(CWT_Publication, 150, 2277);
}

// ---------------------------------------------------------------------------------------
// Selection folders and run-time document groups

QString TQOMDB_ObjectsSelection::GetUserClassName() { return ResStr(3027); }
QString TQOMDB_ObjectsSelectionSingle::GetUserClassName() { return ResStr(3028); }
QString TQOMDB_ObjectsSelectionGroup::GetUserClassName() { return ResStr(3029); }

void TQOMDB_ObjectsSelectionDoc::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  QOMName.clear();
}

TQOMDB_ObjectsSelectionDocElement* TQOMDB_ObjectsSelectionDoc::HasADCID(qint32 AADC_ID) {
  for (TQOMDB_ObjectsSelectionDocElement* e : ChildrenOf<TQOMDB_ObjectsSelectionDocElement>())
    if (e->ADCObject() && e->ADCObject()->ADC_ID() == AADC_ID) return e;
  return nullptr;
}

void TQOMDB_ObjectsSelectionDocElement::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  FADCObject.reset();
}

void TQOMDB_ObjectsSelectionDocElement::FreeRuntime() {
  TQOM_Elementar::FreeRuntime();
  FADCObject.reset();
}

void TQOMDB_ObjectsSelectionDocElement::SetADCObject(TQuarloPtr<TGClass_DocumentItem> AItem) {
  FADCObject = std::move(AItem);
}

QString TQOMDB_ObjectsSelectionDocElement::GetUserClassName() { return FADCObject ? FADCObject->ADC_NAME() : QString(); }

qint32 TQOMDB_ObjectsSelectionDocElement::GetImageIndex() {
  return FADCObject ? FADCObject->GetTreeViewImageIndex() : 228;
}

QString TQOMDB_ObjectsSelectionDocElement::GetHint() {
  return FADCObject ? FADCObject->GetDocumentTypeName() : QString();
}

qint32 TQOMDB_ObjectsSelectionDocElement::ADC_ID() { return FADCObject ? FADCObject->ADC_ID() : 0; }

void TQOMDB_ObjectsSelectionDocElement::CloseADCData() {
  if (!FADCObject) return;
  FADCObject->UnLoadData();
  FADCObject->UnPrepareData();
}

void TQOMDB_ObjectsSelectionDocElement::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  if (FADCObject) CheckADCPreviewOrSpecialMethod(FADCObject.get());
}
