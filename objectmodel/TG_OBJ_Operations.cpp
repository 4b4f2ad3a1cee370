// The base behaviour of the virtual operations of the root class. Most do nothing or
// answer a neutral value; the overrides of each class give them meaning.
#include <QPoint>
#include <QRect>

#include "base/EXT_EXC.h"
#include "objectmodel/TG_OBJ.h"

namespace {

// Goes through BaseResStr when ListViewUI_SelectNewClass runs, so the text comes from the
// resources and not from a literal here.
constexpr int kMsgNew = 1084;  // "New"

}  // namespace

// Empty bodies, not pure virtuals: a class overrides just the steps it has work for, and callers
// can run the whole sequence on any object without asking for its class.
void TG_Quarlo::InitProperties() {}
void TG_Quarlo::InitRuntime() {}
void TG_Quarlo::FreeRuntime() {}
void TG_Quarlo::AfterInitClass() {}
void TG_Quarlo::AssignRuntime(TG_Quarlo*) {}
void TG_Quarlo::InitHelp() {}
void TG_Quarlo::BeforeTGStore() {}
void TG_Quarlo::AfterTGStore() {}
void TG_Quarlo::AfterTGLoad() {}
QString TG_Quarlo::GetClassFileName() { return {}; }
void TG_Quarlo::SetClassFileName(const QString&) {}
QString TG_Quarlo::GetUserClassName() { return {}; }
void TG_Quarlo::SetUserClassName(const QString&) {}
QString TG_Quarlo::GetGUID() { return {}; }
QString TG_Quarlo::GetDetails() { return {}; }
// Shares its source with GetFrameMainCaption and GetCollectionItemListBoxText: a class that
// overrides GetUserClassName changes all three texts, unless it overrides one of them too.
QString TG_Quarlo::GetClipboardName() { return GetUserClassName(); }
qint32 TG_Quarlo::GetImageIndex() { return -1; }

// Asks the owners, nearest first, and does not look at this object itself. The call is virtual, so
// an owner without an override climbs further on its own: if an item sits in a list and the list
// in a document that answers 7, the item asks the list, which passes on the document's 7.
qint32 TG_Quarlo::GetLanguageID() {
  for (TG_Quarlo* owner = ParentQuarlo; owner; owner = owner->ParentQuarlo) {
    const qint32 id = owner->GetLanguageID();
    // Only -1 means "no language here"; 0 is an answer and ends the search. The loop moves past an
    // owner whose override answers -1.
    if (id != -1) return id;
  }
  return -1;
}

QString TG_Quarlo::GetUniqueCollectionItemName() { return {}; }
void TG_Quarlo::SetUniqueCollectionItemName(const QString&) {}
QString TG_Quarlo::GetFrameMainCaption() { return GetUserClassName(); }
QString TG_Quarlo::GetFrameMainHint() { return {}; }
QString TG_Quarlo::GetCollectionItemListBoxText() { return GetUserClassName(); }
bool TG_Quarlo::GetTreeViewUI_NodeHasChildren() { return false; }
QString TG_Quarlo::GetClassKey() { return {}; }
qint32 TG_Quarlo::GetReservedValue() { return 0; }
quint16 TG_Quarlo::GetClassChangeMsg() { return 0; }
QString TG_Quarlo::GetRTFText() { return {}; }
void TG_Quarlo::SetRTFText(const QString&) {}
bool TG_Quarlo::GetDisplayCompareFrame() { return false; }
void TG_Quarlo::Compare_BeforeCompare() {}
void TG_Quarlo::Compare_AfterCompare() {}
void TG_Quarlo::AssignPropertiesFromJSON(const QString&) {}
TG_Quarlo* TG_Quarlo::ImportQuarloClass() { return nullptr; }
bool TG_Quarlo::ExportQuarloClass() { return false; }
void TG_Quarlo::BeforeExportQuarloClass() {}
void TG_Quarlo::AfterExportQuarloClass() {}
QString TG_Quarlo::GetDocumentType() { return {}; }
void TG_Quarlo::GObjectClassData_AfterLoad() {}
void TG_Quarlo::GObjectClassData_AfterCreate(bool) {}
void TG_Quarlo::GObjectClassData_SetName(const QString&) {}
QString TG_Quarlo::GObjectClassData_GetVersion() { return {}; }
void TG_Quarlo::GObjectClassData_SetVersion() {}
void TG_Quarlo::GObjectClassData_PrepareForGraphic(TG_Quarlo*, const QString&) {}
void TG_Quarlo::GObjectClassData_ObjectDeleted() {}
TGXMLNode* TG_Quarlo::TGStoreXML(TGXMLNode*) { return nullptr; }
// Empties the caller's list instead of leaving it alone, so an override that calls this version
// must do so before it adds its own names.
void TG_Quarlo::GetJSONExportPropertyNames(QStringList& AList) { AList.clear(); }
void TG_Quarlo::AddSpecialJSONExport(nlohmann::ordered_json&) {}
TG_Quarlo* TG_Quarlo::AddCollectionClassItemFromJSON(const QString&, TQuarloStream*) { return nullptr; }
bool TG_Quarlo::ImportCollectionClass() { return false; }

void TG_Quarlo::CollectionItemToRecord(TG_Quarlo*) {}
void TG_Quarlo::CollectionItemFromRecord(TG_Quarlo*) {}
bool TG_Quarlo::CollectionCompareItemID(QString&) { return false; }
// The user's steps are allowed unless a class objects: this check, the one for duplicating and the
// two for deleting all answer true.
bool TG_Quarlo::BeforeUserAddCollectionItem() { return true; }
bool TG_Quarlo::BeforeUserDuplicateCollectionItem(TG_Quarlo*) { return true; }
void TG_Quarlo::AfterUserAddCollectionItem() {}
void TG_Quarlo::AfterUserDuplicateCollectionItem(TG_Quarlo*) {}
bool TG_Quarlo::EnableDeleteCollectionItem(TG_Quarlo*) { return true; }

bool TG_Quarlo::CanDeleteCollectionItem(TG_Quarlo*, QString& MessageText) {
  // The text is an output: clearing it keeps a message from an earlier refusal from standing
  // beside this "yes".
  MessageText.clear();
  return true;
}

// The flag stays as the caller set it, so the caller must give it a value before the call.
// TreeViewUI_HandleExpandingEvent differs: it sets its flag itself.
void TG_Quarlo::BeforeDeleteCollectionItem(TG_Quarlo*, bool&) {}
void TG_Quarlo::AfterDeleteCollectionItem(qint32) {}
bool TG_Quarlo::DoUserDlgNewCollectionItems(const QPoint&) { return false; }
bool TG_Quarlo::TreeViewUI_CanAddChildClass(TG_Quarlo*) { return true; }
void TG_Quarlo::TreeViewUI_AddChildsOnExpand() {}
bool TG_Quarlo::TreeViewUI_CanAddChildsOnExpand() { return true; }
void TG_Quarlo::TreeViewUI_ToggleNodeState(TG_Quarlo*, qint32) {}
TG_Quarlo* TG_Quarlo::TreeViewUI_DefaultClass() { return nullptr; }
void TG_Quarlo::TreeViewUI_HandleOnDblClick() {}
void TG_Quarlo::TreeViewUI_HandleExpandingEvent(bool& AllowExpansion) { AllowExpansion = true; }

// Adds to the target without emptying it first, so entries already there stay and a second call
// lists the same objects twice. Items keep the order they have in FItems.
void TG_Quarlo::ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) {
  if (!ListViewClasses) return;
  for (TG_Object* item : FItems) {
    // Items that are no TG_Quarlo give null here and are passed over; a SortID of 0 keeps an
    // object out of the list.
    TG_Quarlo* q = item->AsQuarlo();
    // Borrowed into the list: the owner stays this object.
    if (q && q->SortID != 0) ListViewClasses->FItems.append(q);
  }
}

void TG_Quarlo::ListViewUI_AddClassesByIDs(TG_Quarlo*, TG_Quarlo*) {}
bool TG_Quarlo::ListViewUI_AddFirst() { return false; }
QString TG_Quarlo::ListViewUI_SelectNewClass(TG_Quarlo*) { return BaseResStr(kMsgNew); }
// Writes the empty set, so languages left in the caller's variable do not survive the call.
void TG_Quarlo::GetEditResourceLanguages(TG_Quarlo*, TResourceLanguages& EditLanguages) { EditLanguages = 0; }
// The child is not looked at: it gets this object's language, which in the base version comes from
// the owners above.
qint32 TG_Quarlo::GetChildClassLanguageID(TG_Quarlo*) { return GetLanguageID(); }
// Answers the class of the actual object, so an instance of a derived class gets its own class
// here and not the root class.
TG_QuarloClass TG_Quarlo::GetFrameClass(TG_Quarlo*) { return ClassType(); }
void TG_Quarlo::BeforeConnectFrame() {}
void TG_Quarlo::BeforeLeaveNode() {}
qint32 TG_Quarlo::GetHelpClassID(TG_Quarlo*) { return FHelpClassID; }
QString TG_Quarlo::ClassBaseEditTitle() { return {}; }
bool TG_Quarlo::ClassIsValid(TG_Quarlo*, TTG_ValidInfo&) { return true; }
bool TG_Quarlo::CheckClassWarning(QString&, QString&) { return true; }
TG_Quarlo* TG_Quarlo::GetFrameInfoHandler() { return this; }
QString TG_Quarlo::TabList_GetInfoHint(qint32) { return {}; }
void TG_Quarlo::TabList_AddListItems(TG_Quarlo*, qint32, TStrings&) {}

bool TG_Quarlo::BuildParameterTree(TG_Quarlo*, qint32, TGClass_QuarloTree*, QString& InfoHint) {
  // Cleared although nothing is built, so a false answer never comes with an old hint.
  InfoHint.clear();
  return false;
}

bool TG_Quarlo::ParameterTreeWithCAS() { return false; }
bool TG_Quarlo::HasClassEditPreview() { return false; }
void TG_Quarlo::PrepareDrawQuarloClass(TGDrawOptions*) {}
void TG_Quarlo::DrawClassEditPreview(QPainter*, const QRect&, const TTG_ClassPreviewOptions&) {}
// Answers false and leaves the rectangle passed by reference as it was.
bool TG_Quarlo::DrawQuarloClass(QPainter*, qint32, QRect&, const QRect&, TGDrawOptions*) { return false; }
void TG_Quarlo::ChangeInternalDocumentLinks(TG_Quarlo*) {}
void TG_Quarlo::GUID_GenerateNew() {}
