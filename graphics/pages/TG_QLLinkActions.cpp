/*
 * Turns the parameter objects stored under a portal link into the plain values the link
 * calculation works with, and supplies their names and images for display. Each link type's
 * GetLinkActionValues writes its own fields and passes its child lists to AddLinkLists, which
 * collects them through ItemValues in list order. Quick settings depend on a selector class known
 * just by its number; SelectorInfo asks the registry first and then the function set through
 * SetQLSelectorInfo. AddReportNames stands apart: it loads list files from the graphic's folder to
 * fill a picker.
 */
#include "graphics/pages/TG_QLLinkActions.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <type_traits>

#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Class numbers: the first two are looked for among an object's parents, the next two create the
// root for a list file, and the last finds the reports inside it.
constexpr int kTimeLineAxisID = 384;
constexpr int kGraphicID = 135;
constexpr quint16 kLayoutListID = 202;
constexpr quint16 kLayoutReferenceListID = 1235;
constexpr int kLayoutReportsID = 211;

// One pointer shared by all settings. While it is null, SelectorInfo answers -1 for every class,
// though registered ones still get their registry name and image.
TQLSelectorInfoFunc gSelectorInfo = nullptr;

// The lists of this family: frame option 1, the double-click hint, no minimum.
void ListCollectionInfo(TG_Quarlo* List, TCollectionOptions& CollectionOptions) {
  // The qualified call is needed: the lists' overrides call this helper, so a virtual call would
  // come back here without end. It runs first so that the values below replace the base class's.
  List->TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

// What each item of AList gives by AValue, in list order.
template <class TItem, class TValue>
auto ItemValues(const TG_Quarlo* AList, TValue AValue) {
  // The element type follows from what AValue returns. No item is skipped, empty ones included,
  // because an item's position is its number in the request.
  QList<std::invoke_result_t<TValue, const TItem&>> out;
  for (const TItem* item : ItemsOf<TItem>(AList)) out << AValue(*item);
  return out;
}

// A new parameter at the end of AList.
template <class TParam>
TParam* AddParamItem(TG_Quarlo* AList, const QString& AParam) {
  TParam* p = AddItemOf<TParam>(AList);
  p->SetParam(AParam);
  return p;
}

// The identifiers, queries and quick settings a link type holds (nullptr: none of them).
void AddLinkLists(TQLLinkActionValues& Values, const TGClass_QLObjectIDs* AObjectIDs, const TGClass_QLQueries* AQueries,
                  const TGClass_QLQLSettings* AQLSettings) {
  // A null list leaves its field in Values untouched instead of clearing it, so whatever the
  // caller put there remains.
  if (AObjectIDs) Values.ObjectIDs = AObjectIDs->IDs();
  if (AQueries) Values.Queries = AQueries->LinkQueries();
  if (AQLSettings) Values.QLSettings = AQLSettings->LinkQLSettings();
}

// The selector class's description; -1 for a class that is no selector.
qint32 SelectorInfo(quint16 ClassID, QString& Name, qint32& Image, TStringList* AList) {
  // There are three outcomes. An unregistered class gets the text for "not defined" and -1; a
  // registered class that is no selector keeps its registry name and image, also with -1; a
  // selector gets its own name and image and its parameter count.
  Name.clear();
  Image = -1;
  // Class number 0 is turned away before the registry is asked.
  if (!ClassID || !GetQuarloClassDisplayInfo(ClassID, Name, Image)) {
    Name = ResStr(3469);
    return -1;
  }
  if (!gSelectorInfo) return -1;
  // The function writes to separate variables, so an answer of -1 cannot disturb the name and
  // image already taken from the registry.
  QString selectorName;
  qint32 selectorImage = -1;
  const qint32 count = gSelectorInfo(ClassID, selectorName, selectorImage, AList);
  // A count of 0 is a valid selector that asks for no parameters; just negative answers mean no
  // selector.
  if (count >= 0) {
    Name = selectorName;
    Image = selectorImage;
  }
  return count;
}

}  // namespace

// Replaces the function for all settings at once; nullptr returns to the state where no class
// counts as a selector.
void SetQLSelectorInfo(TQLSelectorInfoFunc Func) { gSelectorInfo = Func; }

// --- object identifiers ------------------------------------------------------------------

QString TGClass_QLObjectID::GetUserClassName() { return ResStr(5899); }

QString TGClass_QLObjectIDs::GetUserClassName() { return ResStr(5886); }

void TGClass_QLObjectIDs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  ListCollectionInfo(this, CollectionOptions);
}

QStringList TGClass_QLObjectIDs::IDs() const {
  return ItemValues<TGClass_QLObjectID>(this, [](const TGClass_QLObjectID& id) { return id.ObjectID(); });
}

void TGClass_QLObjectIDs::SetFromList(const QStringList& ObjectIDList) {
  // Clearing first makes this a replacement, not an addition. Lines are taken as they come: "A",
  // "", "A" gives three identifiers, and an empty list leaves none.
  Clear();
  for (const QString& line : ObjectIDList) AddItemOf<TGClass_QLObjectID>(this)->SetObjectID(line);
}

// --- queries ---------------------------------------------------------------------------

QString TGClass_QLQueryParam::GetUserClassName() { return IsDefined() ? Param() : ResStr(3469); }

QString TGClass_QLQueryParams::GetUserClassName() { return ResStr(5911); }

void TGClass_QLQueryParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  ListCollectionInfo(this, CollectionOptions);
}

TGClass_QLQueryParam* TGClass_QLQueryParams::AddParam(const QString& AParam) {
  return AddParamItem<TGClass_QLQueryParam>(this, AParam);
}

QStringList TGClass_QLQueryParams::Params() const {
  return ItemValues<TGClass_QLQueryParam>(this, [](const TGClass_QLQueryParam& p) { return p.Param(); });
}

QString TGClass_QLQuery::GetUserClassName() { return QueryName().isEmpty() ? ResStr(2384) : QueryName(); }

TQLLinkQuery TGClass_QLQuery::LinkQuery() const {
  TQLLinkQuery q;
  q.QueryName = QueryName();
  // A query without a parameter list is handed on with empty Params; its name and extended
  // parameters still go along.
  if (QueryParams()) q.Params = QueryParams()->Params();
  q.ExtendedParams = ExtendedParams();
  return q;
}

QString TGClass_QLQueries::GetUserClassName() { return ResStr(2991); }

void TGClass_QLQueries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  ListCollectionInfo(this, CollectionOptions);
}

TGClass_QLQuery* TGClass_QLQueries::AddQuery(const QString& AQueryName) {
  TGClass_QLQuery* q = AddItemOf<TGClass_QLQuery>(this);
  q->SetQueryName(AQueryName);
  return q;
}

QList<TQLLinkQuery> TGClass_QLQueries::LinkQueries() const {
  return ItemValues<TGClass_QLQuery>(this, [](const TGClass_QLQuery& q) { return q.LinkQuery(); });
}

// --- quick settings --------------------------------------------------------------------

QString TGClass_QLQLSettingParam::GetUserClassName() {
  // Two ancestors are needed: the setting, which knows the selector class, and the list directly
  // above, which gives the position. If either is missing, the "Not used" text is the answer.
  auto* setting = dynamic_cast<TGClass_QLQLSetting*>(GetParentClass(TGClass_QLQLSetting::StaticClass()));
  const auto* list = dynamic_cast<const TGClass_QLQLSettingParams*>(ParentQuarlo);
  if (!setting || !list) return ResStr(5942);
  const QList<TGClass_QLQLSettingParam*> params = ItemsOf<TGClass_QLQLSettingParam>(list).ToList();
  // The third parameter has index 2 and gets the selector's third description. An item not found
  // in the list has index -1, which QVParamDescription answers with "Not used".
  return setting->QVParamDescription(qint32(params.indexOf(this)));
}

QString TGClass_QLQLSettingParams::GetUserClassName() { return ResStr(5924); }

void TGClass_QLQLSettingParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  ListCollectionInfo(this, CollectionOptions);
}

TGClass_QLQLSettingParam* TGClass_QLQLSettingParams::AddParam(const QString& AParam) {
  return AddParamItem<TGClass_QLQLSettingParam>(this, AParam);
}

QStringList TGClass_QLQLSettingParams::Params() const {
  return ItemValues<TGClass_QLQLSettingParam>(this, [](const TGClass_QLQLSettingParam& p) { return p.Param(); });
}

QString TGClass_QLQLSetting::GetUserClassName() {
  QString name;
  qint32 image = -1;
  const qint32 count = SelectorInfo(QVClassID(), name, image, nullptr);
  // The count is appended for selectors alone, a count of 0 included; other classes show the bare
  // name.
  if (count >= 0) name += QStringLiteral(" (") + ResStrFmt(5941, {count}) + u')';
  return name;
}

qint32 TGClass_QLQLSetting::GetImageIndex() {
  QString name;
  qint32 image = -1;
  // Just the image is wanted here; a registered class that is no selector shows its registry
  // image.
  SelectorInfo(QVClassID(), name, image, nullptr);
  return image;
}

QString TGClass_QLQLSetting::QVParamDescription(qint32 Index) {
  TStringList lines;
  QString name;
  qint32 image = -1;
  SelectorInfo(QVClassID(), name, image, &lines);
  // The bound is the number of lines delivered, not the count answered. With two lines, 0 and 1
  // are valid and 2 is "Not used"; a class that is no selector for lack of a function has no
  // lines, so every index is.
  if (Index < 0 || Index >= lines.Count()) return ResStr(5942);
  return lines[Index];
}

TQLLinkQLSetting TGClass_QLQLSetting::LinkQLSetting() const {
  TQLLinkQLSetting s;
  // The class number is handed on without asking the registry, so a setting shown as "not defined"
  // still reaches the link values.
  s.QVClassID = QVClassID();
  if (QVCParams()) s.Params = QVCParams()->Params();
  return s;
}

QString TGClass_QLQLSettings::GetUserClassName() { return ResStr(3512); }

void TGClass_QLQLSettings::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  ListCollectionInfo(this, CollectionOptions);
}

TGClass_QLQLSetting* TGClass_QLQLSettings::AddSetting(quint16 AQVClassID) {
  TGClass_QLQLSetting* s = AddItemOf<TGClass_QLQLSetting>(this);
  // The number is stored unchecked and no parameters are created; the caller adds them through the
  // setting's parameter list.
  s->SetQVClassID(AQVClassID);
  return s;
}

QList<TQLLinkQLSetting> TGClass_QLQLSettings::LinkQLSettings() const {
  return ItemValues<TGClass_QLQLSetting>(this, [](const TGClass_QLQLSetting& s) { return s.LinkQLSetting(); });
}

// --- get portal page -------------------------------------------------------------------

QString TGClass_QLGetPortalPage::GetUserClassName() { return ResStr(5917); }

void TGClass_QLGetPortalPage::TreeViewUI_CreateChildNodes() {
  // Under a time-line axis the identifiers are just hidden from the tree; GetLinkActionValues
  // hands them on regardless.
  if (ObjectIDs() && !HasAsParent(kTimeLineAxisID)) TreeViewUI_AddChildClass(ObjectIDs());
  if (Queries()) TreeViewUI_AddChildClass(Queries());
  if (QLSettings()) TreeViewUI_AddChildClass(QLSettings());
}

void TGClass_QLGetPortalPage::GetLinkActionValues(TQLLinkActionValues& Values) const {
  Values.LayoutName = LayoutName();
  Values.PortalPageOption = PortalPageOption();
  // Lists that do not exist are passed as null, which AddLinkLists allows, so no test is needed
  // here.
  AddLinkLists(Values, ObjectIDs(), Queries(), QLSettings());
}

// --- change page -----------------------------------------------------------------------

QString TGClass_QLGoToPage::GetUserClassName() { return ResStr(5918); }

void TGClass_QLGoToPage::GetLinkActionValues(TQLLinkActionValues& Values) const {
  // Changing the page needs no lists; the other fields of Values stay as the caller set them.
  Values.GoToPageAction = GoToPageAction();
  Values.CreateImageOnly = CreateImageOnly();
}

// --- go to website ---------------------------------------------------------------------

QString TGClass_QLGoToURL::GetUserClassName() { return ResStr(5919); }

void TGClass_QLGoToURL::GetLinkActionValues(TQLLinkActionValues& Values) const { Values.URLMacro = URLMacro(); }

// --- get portal report -----------------------------------------------------------------

QString TGClass_QLGetPortalReport::GetUserClassName() { return ResStr(5929); }

void TGClass_QLGetPortalReport::TreeViewUI_CreateChildNodes() {
  // Follows the same rule as the portal page: hidden below a time-line axis, yet still part of the
  // link values.
  if (ObjectIDs() && !HasAsParent(kTimeLineAxisID)) TreeViewUI_AddChildClass(ObjectIDs());
  if (Queries()) TreeViewUI_AddChildClass(Queries());
}

void TGClass_QLGetPortalReport::GetLinkActionValues(TQLLinkActionValues& Values) const {
  Values.LayoutListName = LayoutListName();
  Values.ReportName = ReportName();
  // This link type has no quick settings, so that field of Values is not touched.
  AddLinkLists(Values, ObjectIDs(), Queries(), nullptr);
}

void TGClass_QLGetPortalReport::AddReportNames(TGClass_QuarloTree* Tree) {
  // The cheap tests come first, so no file is looked for without a tree, a list name or a graphic
  // above.
  if (!Tree || LayoutListName().isEmpty() || !HasAsParent(kGraphicID)) return;
  IQuarloGraphic* graphic = nullptr;
  if (!ParentSupports(graphic)) return;
  // A graphic without a file has no folder to look in (not the working folder).
  if (graphic->GraphicFileName().isEmpty()) return;
  const QString folder = ExtractFilePath(graphic->GraphicFileName());
  // Both kinds of list are tried independently: one that is missing or has no reports does not
  // stop the other, and when both have reports each gets its own node.
  for (const auto& [extension, classID] : {std::pair{QStringLiteral(".QLL"), kLayoutListID},
                                           std::pair{QStringLiteral(".QLC"), kLayoutReferenceListID}}) {
    // Found without regard to case; a name that leaves the folder raises 30021.
    const QString file = FindFileNameCaseInsensitive(folder, LayoutListName() + extension);
    // A folder that happens to carry the list's name and extension is passed over.
    if (file.isEmpty() || !QFileInfo(file).isFile()) continue;
    TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(classID);
    if (!cls) continue;
    // The root lives for one pass of the loop. The names are collected as QString values, so the
    // tree nodes made from them do not depend on it.
    TQuarloPtr<TG_Quarlo> list = cls->CreateRoot();
    TQuarloStream s;
    s.LoadFromFile(file);
    // The stream must be loaded before FindClass, which searches the content of the new root.
    list->LoadQuarloClassFromStream(s);
    TG_Quarlo* reports = list->FindClass(kLayoutReportsID);
    if (!reports) continue;
    QStringList names;
    for (TG_Quarlo* item : ItemsOf<TG_Quarlo>(reports)) names << item->GetUserClassName();
    // QString's own comparison goes by character code, so the order is the same in every locale,
    // with "Z" before "a". Equal names stay as separate entries.
    std::sort(names.begin(), names.end());
    TGClass_QuarloTreeNode* node = Tree->AddNameDescriptorNode(nullptr, ResStr(5944), LayoutListName(), 144, nullptr);
    for (const QString& name : names) Tree->AddNameDescriptorNode(node, name, name, 266, nullptr);
  }
}

// --- show document ---------------------------------------------------------------------

QString TGClass_QLShowDocument::GetUserClassName() { return ResStr(2890); }

void TGClass_QLShowDocument::GetLinkActionValues(TQLLinkActionValues& Values) const {
  Values.Params = Params();
  // Just identifiers accompany a document link; Params is a single text here, not a list of
  // parameters.
  AddLinkLists(Values, ObjectIDs(), nullptr, nullptr);
}

// --- get portal data -------------------------------------------------------------------

QString TGClass_QLGetPortalData::GetUserClassName() { return ResStr(4613); }

void TGClass_QLGetPortalData::GetLinkActionValues(TQLLinkActionValues& Values) const {
  // Fills the same fields as the portal page link except PortalPageOption, which keeps the value
  // it had in Values.
  Values.LayoutName = LayoutName();
  AddLinkLists(Values, ObjectIDs(), Queries(), QLSettings());
}
