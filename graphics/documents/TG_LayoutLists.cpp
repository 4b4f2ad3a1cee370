/*
 * Keeps layouts in two forms: a list that holds the graphics themselves with pictures, groups and
 * reports, and a collection whose entries name layout files and load them at run time. Groups and
 * reports refer to layouts by number, so loading a list first makes the numbers unique and then
 * strikes those without a layout. SaveTOQLR turns a list into layout files plus a collection and
 * keeps the numbers, so the copied reports still fit. A report request copies the loaded layouts,
 * fills the copies with data and appends them to one PDF.
 */
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/documents/TG_LegacyGraphic.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/documents/TG_PDFSettings.h"
#include "graphics/pages/TG_PortalData.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Class numbers by which GetParentClass finds the enclosing list or collection from any depth
// below it.
constexpr quint16 kLayoutListID = 202;
constexpr quint16 kReferenceListID = 1235;
constexpr qint16 kLayoutListOldStreamClassID = 3006;

// Both idents must be registered before the first call, because the entry found is dereferenced at
// once.
TStmIdfEntry& LayoutListIdf() { return *FindStmIdfEntry(u"Quarlo20-LAYLST"); }
TStmIdfEntry& ReferenceListIdf() { return *FindStmIdfEntry(u"Quarlo-LayoutReferenceList"); }

// The file name up to its first "." (the name of the list or collection).
QString NameBeforeFirstDot(const QString& AFileName) {
  // Only the first dot counts: "plan.v2.qlc" gives "plan", and a name that begins with a dot gives
  // an empty string.
  const QString name = QFileInfo(AFileName).fileName();
  const qsizetype dot = name.indexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

// Removes every id that no layout (or entry) has any more; a removal tests the same
// position again.
void RemoveDanglingIDs(TGClass_IDList* AList, const QSet<quint32>& AExisting) {
  // The position moves on only when an id is kept. With the ids 3, 7, 9 and the layouts 3 and 9,
  // position 1 loses the 7 and then holds the 9, which a plain counting loop would skip.
  for (qsizetype i = 0; i < AList->Count();) {
    if (AExisting.contains(AList->GetID(i))) {
      ++i;
      continue;
    }
    AList->FreeI(AList->Items()[i]);
  }
}

}  // namespace

// --- the layouts ---------------------------------------------------------------------------

namespace {
// A collection's items ordered by their texts, without regard to case; equal texts keep their order.
template <class T>
QList<T*> ItemsByText(const TG_Quarlo* ACollection) {
  QList<T*> items;
  for (T* item : ItemsOf<T>(ACollection)) items.append(item);
  std::stable_sort(items.begin(), items.end(),
                   [](T* a, T* b) { return CompareText(a->GetUserClassName(), b->GetUserClassName()) < 0; });
  return items;
}
}  // namespace

QString TGClass_LayoutCollection::GetUserClassName() { return ResStr(3514); }

void TGClass_LayoutCollection::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo{};
}

void TGClass_LayoutCollection::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  o.CollectionFrameOption = tcfb_hidebuttons;
  o.HintRes = 3256;
  o.MinItemCount = 1;
}

// The result is a separate list of pointers; the collection goes on owning the layouts.
QList<TGClass_Graphic*> TGClass_LayoutCollection::Layouts() const {
  QList<TGClass_Graphic*> layouts;
  for (TGClass_Graphic* g : ItemsOf<TGClass_Graphic>(this)) layouts.append(g);
  return layouts;
}

void TGClass_LayoutCollection::ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) {
  if (!ListViewClasses) return;
  for (TGClass_Graphic* g : ItemsByText<TGClass_Graphic>(this)) ListViewClasses->ReInsertObject(g);
}

void TGClass_LayoutCollection::TreeViewUI_CreateChildNodes() {
  for (TGClass_Graphic* g : ItemsByText<TGClass_Graphic>(this)) TreeViewUI_AddChildClass(g);
}

void TGClass_LayoutCollection::SetAllToLayoutStyle() {
  for (TGClass_Graphic* g : Layouts()) g->SetIsLayout(true);
}

bool TGClass_LayoutCollection::IsLayoutNamesUnique() {
  QSet<QString> names;
  const QList<TGClass_Graphic*> layouts = Layouts();
  // Names are compared in the form SaveTOQLR gives the files, and in upper case, so "Plan" and
  // "PLAN" count as equal. Any clash leaves the set smaller than the list.
  for (TGClass_Graphic* g : layouts) names.insert(MakeValidFileName(g->GetUserClassName()).toUpper());
  return names.size() == layouts.size();
}

// --- pictures ------------------------------------------------------------------------------

void TGClass_LayoutListPicture::InitProperties() {
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
  if (LoaderHasClass(2)) InitVariantQuarloClass(2);
}

void TGClass_LayoutListPicture::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo{};
}

QString TGClass_LayoutListPictures::GetUserClassName() { return ResStr(2710); }

void TGClass_LayoutListPictures::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo{};
}

// --- groups and reports --------------------------------------------------------------------

void TGClass_LayoutIDSet::InitHelp() {
  SetHelpClassID(3728);
}

void TGClass_LayoutIDSet::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo{};
}

// The same id set serves under a layout list and under a reference collection. Whichever encloses
// it resolves the ids, the layout list being asked first; without either nothing is added.
void TGClass_LayoutIDSet::ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) {
  if (TG_Quarlo* list = GetParentClass(kLayoutListID)) {
    list->ListViewUI_AddClassesByIDs(ListViewClasses, LayoutIDs());
    return;
  }
  if (TG_Quarlo* list = GetParentClass(kReferenceListID)) list->ListViewUI_AddClassesByIDs(ListViewClasses, LayoutIDs());
}

QString TGClass_LayoutGroups::GetUserClassName() { return ResStr(2698); }

void TGClass_LayoutGroups::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo{};
}

void TGClass_LayoutGroups::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  o.CollectionFrameOption = tcfb_allbuttons | tcfb_hideworkbutton;
  o.HintRes = 3256;
  o.MinItemCount = 0;
}

QString TGClass_LayoutReports::GetUserClassName() { return ResStr(2699); }

void TGClass_LayoutReports::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo{};
}

void TGClass_LayoutReports::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  o.CollectionFrameOption = tcfb_allbuttons | tcfb_hideworkbutton;
  o.HintRes = 3256;
  o.MinItemCount = 0;
}

// Counts positions among the reports and compares without regard to case; the first match wins,
// and -1 means there is none.
qint32 TGClass_LayoutReports::GetReportIdxByName(const QString& AReportName) {
  qint32 i = 0;
  for (TGClass_LayoutReport* r : ItemsOf<TGClass_LayoutReport>(this)) {
    if (SameText(r->Name(), AReportName)) return i;
    ++i;
  }
  return -1;
}

TGClass_LayoutReport* TGClass_LayoutReports::GetReportByName(const QString& AReportName) {
  for (TGClass_LayoutReport* r : ItemsOf<TGClass_LayoutReport>(this))
    if (SameText(r->Name(), AReportName)) return r;
  return nullptr;
}

// --- the list ------------------------------------------------------------------------------

void TGClass_LayoutList::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ADCName.clear();
  BadLayoutList = false;
  ActLayoutNumb = 0;
  PAllQVLayoutsFolder = nullptr;
}

void TGClass_LayoutList::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (Layouts()) Layouts()->SetAllToLayoutStyle();
}

void TGClass_LayoutList::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* list = QuarloDynCast<TGClass_LayoutList>(Source)) {
    ADCName = list->ADCName;
    BadLayoutList = list->BadLayoutList;
  }
}

void TGClass_LayoutList::InitHelp() {
  SetHelpClassID(3728);
  for (TG_Quarlo* child : {static_cast<TG_Quarlo*>(Layouts()), static_cast<TG_Quarlo*>(LayoutListPictures()),
                           static_cast<TG_Quarlo*>(LayoutGroups()), static_cast<TG_Quarlo*>(Reports())})
    if (child) child->SetHelpClassID(3728);
}

// Takes the name up to the last dot, unlike the collection's display name: "plan.v2.qlc" gives
// "plan.v2" here. ADCName stands in while the list has no file name.
QString TGClass_LayoutList::GetUserClassName() {
  const QString name = QFileInfo(FClassFileName).completeBaseName();
  return name.isEmpty() ? ADCName : name;
}

TSTMIdf TGClass_LayoutList::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = kLayoutListOldStreamClassID;
  return LayoutListIdf().Idf;
}

void TGClass_LayoutList::LoadQuarloClassFromStream(TQuarloStream& S) {
  // The destructor puts the load versions back on every way out, also when reading throws, so they
  // do not carry over into the next load.
  struct TReset {
    ~TReset() { ResetGraphicLoadVersions(); }
  } const reset;
  const qint64 start = S.Position();
  const TSTMVersion version = S.CheckStream(LayoutListIdf().Idf);
  if (version.VHi == 0 && version.VLo <= 15) {
    // The old list object, converted (TG_LegacyGraphic.h).
    S.SetPosition(start);
    LoadLegacyLayoutListStream(*this, S);
    return;
  }
  {
    // Version 0.16 alone is read with string mode 0. The scope ends with this block, so the mode
    // is back before FirstCalculation runs.
    std::optional<TStreamStringModeScope> eightBit;
    if (version.VHi == 0 && version.VLo == 16) eightBit.emplace(0);
    TG_Quarlo::LoadQuarloClassFromStream(S);
  }
  FirstCalculation();
  BadLayoutList = false;
}

void TGClass_LayoutList::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo{};
}

void TGClass_LayoutList::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(Layouts());
  TreeViewUI_AddChildClass(Reports());
  TreeViewUI_AddChildClass(LayoutGroups());
  TreeViewUI_AddChildClass(LayoutListPictures());
}

// The layouts are added in the order of the ids; an id without a layout is passed over.
void TGClass_LayoutList::ListViewUI_AddClassesByIDs(TG_Quarlo* ListViewClasses, TG_Quarlo* IDList) {
  auto* ids = QuarloDynCast<TGClass_IDList>(IDList);
  if (!ListViewClasses || !ids) return;
  for (qsizetype i = 0; i < ids->Count(); ++i)
    if (TGClass_Graphic* g = GetLayoutByLListID(quint16(ids->GetID(i)), false)) ListViewClasses->ReInsertObject(g);
}

qint32 TGClass_LayoutList::LayoutCount() const { return Layouts()->Count(); }

qint32 TGClass_LayoutList::IndexOfLayout(TGClass_Graphic* AnLayout) const { return Layouts()->IndexOf(AnLayout); }

// Frees by position alone. DeleteLayout is the way that also strikes the number from groups and
// reports.
void TGClass_LayoutList::AtFreeLayout(qint32 Idx) { Layouts()->AtFree(Idx); }

void TGClass_LayoutList::AtInsertLayout(qint32 Idx, TQuarloPtr<TGClass_Graphic> AnLayout) {
  // From here on the collection owns the layout. Its list ID stays as it came, so the caller
  // answers for its being unique; AddLayout assigns one instead.
  TGClass_Graphic* g = AnLayout.release();
  Layouts()->AtInsert(Idx, g);
  g->ParentQuarlo = Layouts();
}

quint16 TGClass_LayoutList::AddLayout(TQuarloPtr<TGClass_Graphic> NewLayout) {
  // The number is taken before the layout joins the list, so whatever number it brought along does
  // not count as used.
  const quint16 id = GetFreeLListID();
  NewLayout->SetLListID(id);
  TGClass_Graphic* g = NewLayout.release();
  Layouts()->Insert(g);
  g->ParentQuarlo = Layouts();
  BadLayoutList = true;
  return id;
}

void TGClass_LayoutList::ExchangeLayout(TGClass_Graphic* OldLayout, TGClass_Graphic* NewLayout) {
  // OldLayout stays the same object and only takes over the content. Its number is saved and set
  // again after the assignment, so groups and reports keep pointing at it. NewLayout is neither
  // stored nor freed here.
  const quint16 id = OldLayout->LListID();
  OldLayout->AssignClass(NewLayout);
  OldLayout->SetLListID(id);
  OldLayout->ParentQuarlo = Layouts();
  BadLayoutList = true;
}

void TGClass_LayoutList::DeleteLayout(quint16 ALListID) {
  TGClass_Graphic* g = GetLayoutByLListID(ALListID, false);
  if (!g) return;
  // The number has to leave groups and reports too: AddLayout hands out the smallest free one, so
  // a number left behind could later bring a new layout into an old report.
  for (TGClass_LayoutGroup* group : ItemsOf<TGClass_LayoutGroup>(LayoutGroups())) group->LayoutIDs()->DeleteID(ALListID);
  for (TGClass_LayoutReport* report : ItemsOf<TGClass_LayoutReport>(Reports())) report->LayoutIDs()->DeleteID(ALListID);
  Layouts()->AtFree(Layouts()->IndexOf(g));
}

// An unknown number gives nullptr, or the first layout when the caller asks for that and the list
// is not empty.
TGClass_Graphic* TGClass_LayoutList::GetLayoutByLListID(quint16 ALListID, bool IfNotFoundGetFirst) const {
  const QList<TGClass_Graphic*> layouts = Layouts()->Layouts();
  for (TGClass_Graphic* g : layouts)
    if (g->LListID() == ALListID) return g;
  return IfNotFoundGetFirst && !layouts.isEmpty() ? layouts.first() : nullptr;
}

// The comparison is exact, case included. Layouts without a description never match, so an empty
// name gives -1 like an unknown one.
qint32 TGClass_LayoutList::GetLListIDByName(const QString& AName) const {
  for (TGClass_Graphic* g : Layouts()->Layouts())
    if (!g->Description().isEmpty() && g->Description() == AName) return g->LListID();
  return -1;
}

// Returns the smallest unused number from 1 up: with 1, 2 and 4 taken it is 3. Zero is never given
// out, since FirstCalculation reads it as "no number yet".
quint16 TGClass_LayoutList::GetFreeLListID() const {
  QSet<quint32> used;
  for (TGClass_Graphic* g : Layouts()->Layouts()) used.insert(g->LListID());
  quint32 id = 1;
  while (used.contains(id)) ++id;
  return quint16(id);
}

TGClass_LayoutListPicture* TGClass_LayoutList::GetLayoutListPictureByName(const QString& AName) const {
  // Without this test an empty name would match the first picture that has no name.
  if (AName.isEmpty()) return nullptr;
  for (TGClass_LayoutListPicture* p : ItemsOf<TGClass_LayoutListPicture>(LayoutListPictures()))
    if (SameText(p->PictureName(), AName)) return p;
  return nullptr;
}

// Elements that show a picture of the list by its name get that picture's bytes, type and subtype
// copied into their own source, so they no longer need the list. It must run while the list still
// exists. Elements whose name finds no picture are left alone.
void TGClass_Graphic::BeforeLayoutListLost(TG_Quarlo* ALayoutList) {
  auto* list = QuarloDynCast<TGClass_LayoutList>(ALayoutList);
  if (!list) return;
  for (TGClass_GraphicElementar* e : TAllElements(GetGraphicObjects()).ToList()) {
    auto* element = QuarloDynCast<TGClass_DrawPicture>(e);
    if (!element) continue;
    TGClass_PictureDataSource* source = element->Source();
    if (!source || source->PictureType() != gpt_Layoutlist) continue;
    // Found as the element found it while it drew: the name without regard to case.
    TGClass_LayoutListPicture* item = list->GetLayoutListPictureByName(source->DataSourceName());
    auto* picture = item ? QuarloDynCast<TGClass_Picture>(item->GetPicture()) : nullptr;
    TGClass_PictureDataSource* from = picture ? picture->PictureDataSource() : nullptr;
    if (!from) continue;
    try {
      // The bytes are fetched before the source is touched, and missing picture data becomes an
      // empty array.
      const QByteArray bytes = from->PictureData() ? from->PictureData()->Bytes() : QByteArray();
      source->SetPictureBytes(bytes);
      source->SetPictureType(from->PictureType());
      source->SetPictureSubType(from->PictureSubType());
      source->ClearPRDATA();
    } catch (...) {
      // A half-copied source must not keep its old type; it is made empty before the error goes on
      // to the caller.
      source->SetPictureType(gpt_empty);
      throw;
    }
  }
}

TG_Quarlo* TGClass_LayoutList::GetPictureByName(const QString& AName) const {
  TGClass_LayoutListPicture* p = GetLayoutListPictureByName(AName);
  return p ? p->GetPicture() : nullptr;
}

// Each layout is compared exactly with the first one. An empty report, or one whose first id finds
// no layout, counts as equal, and later ids without a layout are skipped.
bool TGClass_LayoutList::EqualReportPageSizes(TGClass_LayoutReport* Report) const {
  TGClass_IDList* ids = Report->LayoutIDs();
  if (ids->Count() == 0) return true;
  TGClass_Graphic* first = GetLayoutByLListID(quint16(ids->GetID(0)), false);
  if (!first) return true;
  for (qsizetype i = 1; i < ids->Count(); ++i)
    if (TGClass_Graphic* g = GetLayoutByLListID(quint16(ids->GetID(i)), false))
      if (g->GetPageSizeX() != first->GetPageSizeX() || g->GetPageSizeY() != first->GetPageSizeY()) return false;
  return true;
}

// The value is the list ID of the first layout, not its position; -1 stands for an empty report.
// The overload below takes the report's position and gives -1 when no report is there.
qint32 TGClass_LayoutList::GetFirstLayoutIdxOfReport(TGClass_LayoutReport* Report) const {
  TGClass_IDList* ids = Report->LayoutIDs();
  return ids->Count() == 0 ? -1 : qint32(ids->GetID(0));
}

qint32 TGClass_LayoutList::GetFirstLayoutIdxOfReport(qint32 Idx) const {
  auto* report = QuarloDynCast<TGClass_LayoutReport>(Reports()->CollectionItemClass(Idx));
  return report ? GetFirstLayoutIdxOfReport(report) : -1;
}

TGClass_Graphic* TGClass_LayoutList::GetFirstLayoutOfReport(TGClass_LayoutReport* Report) const {
  const qint32 id = GetFirstLayoutIdxOfReport(Report);
  // The sign is tested before the cast, because -1 as quint16 would become 65535 and be looked up
  // as a number.
  return id < 0 ? nullptr : GetLayoutByLListID(quint16(id), false);
}

void TGClass_LayoutList::GetImageNames(TStrings& LayoutListImages) const {
  LayoutListImages.BeginUpdate();
  for (TGClass_LayoutListPicture* p : ItemsOf<TGClass_LayoutListPicture>(LayoutListPictures()))
    LayoutListImages.Add(p->PictureName());
  LayoutListImages.EndUpdate();
}

void TGClass_LayoutList::FirstCalculation() {
  QSet<quint32> seen;
  for (TGClass_Graphic* g : Layouts()->Layouts()) {
    // The first layout with a number keeps it; later duplicates and zeros get a free one.
    // GetFreeLListID looks at all layouts, also those still to come: 2, 2, 0, 1 becomes 2, 3, 4,
    // 1.
    if (g->LListID() == 0 || seen.contains(g->LListID())) g->SetLListID(GetFreeLListID());
    seen.insert(g->LListID());
    g->CreateSessionID();
    g->SetIsLayout(true);
    try {
      g->CALC_Initialization();
    } catch (const std::exception&) {
      // A layout that cannot prepare itself stays in the list as it is.
    }
  }
  // Only now does the set hold the final numbers of all layouts, so this cannot move into the loop
  // above.
  for (TGClass_LayoutGroup* group : ItemsOf<TGClass_LayoutGroup>(LayoutGroups())) RemoveDanglingIDs(group->LayoutIDs(), seen);
  for (TGClass_LayoutReport* report : ItemsOf<TGClass_LayoutReport>(Reports())) RemoveDanglingIDs(report->LayoutIDs(), seen);
}

void TGClass_LayoutList::SaveToFileExt(const QString& FileName) {
  // Start and Stop are tied to the scope, so the progress display also ends when saving throws;
  // without GAction there is none.
  struct TProgress {
    TProgress() {
      if (!GAction) return;
      GAction->Start(quint16(1377), 2);
      GAction->SetActionTxtInc(ResStr(1377));
    }
    ~TProgress() {
      if (GAction) GAction->Stop();
    }
  } const progress;
  Layouts()->SetAllToLayoutStyle();
  SaveQuarloClassToFile(FileName);
  // Reached only when saving did not throw, so a failed save keeps the former file name and the
  // changed mark.
  FClassFileName = FileName;
  BadLayoutList = false;
}

void TGClass_LayoutList::SaveTOQLR(const QString& AFileName) {
  // For "out/plan.v2.qlc" the layouts go to the folder "out/plan/", beside the collection file.
  const QString folder = IncludeTrailingPathDelimiter(ExtractFilePath(AFileName) + NameBeforeFirstDot(AFileName));
  if (QFileInfo::exists(folder))
    throw EQuarloError::CreateResFmt(QX_LayoutListExportFolderExists, {folder}, EC_IOError);
  // The names are tested before anything is made, so a refused export leaves nothing behind.
  if (!Layouts()->IsLayoutNamesUnique()) throw EQuarloError::CreateRes(QX_LayoutListDuplicateNames, EC_IOError);
  if (!QDir().mkpath(folder)) throw EQuarloError::CreateResFmt(2759, {folder}, EC_IOError);
  TQuarloPtr<TGClass_LayoutReferenceList> collection = TGClass_LayoutReferenceList::CreateRoot();
  // The file name must be set before the first entry is added: SetRealFileName stores paths
  // relative to it and does nothing while it is empty.
  collection->SetClassFileName(AFileName);
  for (TGClass_Graphic* g : Layouts()->Layouts()) {
    const QString file = folder + MakeValidFileName(g->GetUserClassName()) + QStringLiteral(".QLO");
    TQuarloStream s;
    g->SaveQuarloClassToStream(s);
    s.SaveToFile(file);
    // The entry takes over the list ID, which lets the reports copied below stay as they are.
    collection->GetLayoutReferences()->AddLayoutReferenceFromQLL(file, g->LListID());
  }
  collection->GetLayoutReports()->AssignClass(Reports());
  collection->SaveQuarloClassToFile(AFileName);
}

QString TGClass_LayoutList::PORTAL_ProduceReport(const QString&) const {
  return QStringLiteral("Unsupported function. Please use a layout collection (*.qlc)");
}

// --- collection entries --------------------------------------------------------------------

namespace {
TGClass_LayoutReferenceList* OwningCollection(const TG_Quarlo* Q) {
  return QuarloDynCast<TGClass_LayoutReferenceList>(Q->GetParentClass(kReferenceListID));
}
}  // namespace

void TGClass_LayoutReference::FreeRuntime() {
  FReferencedLayout.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_LayoutReference::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // An entry whose collection has no file name yet loads nothing here. The collection calls again
  // in its own AfterInitClass, and a layout already loaded is not read twice.
  AddLayoutRuntimeInstance();
}

QString TGClass_LayoutReference::GetUserClassName() {
  if (FReferencedLayout) return FReferencedLayout->GetUserClassName();
  return ResStr(8953) + QStringLiteral(": ") + GetRealFileName();
}

qint32 TGClass_LayoutReference::GetImageIndex() {
  // Image 490 marks an entry of a collection whose file cannot be found, an empty path included;
  // an entry outside a collection gets 489.
  if (OwningCollection(this) && !QFileInfo(GetRealFileName()).isFile()) return 490;
  return 489;
}

TVariant TGClass_LayoutReference::GetSortValue() { return TVariant(qint32(ID())); }

void TGClass_LayoutReference::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // Looks for the nearest enclosing set of entries to draw a free number from; without one the ID
  // stays as it is.
  for (TG_Quarlo* q = ParentQuarlo; q; q = q->ParentQuarlo)
    if (auto* refs = QuarloDynCast<TGClass_LayoutReferences>(q)) {
      SetID(refs->GetFreeID());
      return;
    }
}

// With the collection "C:/maps/all.qlc" the stored name "..\old\a.QLO" leads to "C:/old/a.QLO".
// The result is empty when the entry has no name, no collection, or a collection without a file
// name.
QString TGClass_LayoutReference::GetRealFileName() const {
  TGClass_LayoutReferenceList* owner = OwningCollection(this);
  if (RelativeFileName().isEmpty() || !owner || owner->GetClassFileName().isEmpty()) return {};
  const QString base = QDir::cleanPath(QFileInfo(owner->GetClassFileName()).absolutePath());
  QString relative = RelativeFileName();
  relative.replace(u'\\', u'/');
  // The collection's own add and import store a layout of any folder relative to this one
  // (with "../" where it lies elsewhere); such a name leads there.
  return QDir::cleanPath(QDir(base).absoluteFilePath(relative));
}

void TGClass_LayoutReference::SetRealFileName(const QString& Value) {
  TGClass_LayoutReferenceList* owner = OwningCollection(this);
  if (Value.isEmpty() || !owner || owner->GetClassFileName().isEmpty()) return;
  const QString relative = QDir(QFileInfo(owner->GetClassFileName()).absolutePath()).relativeFilePath(Value);
  // A path that differs only in case leaves the stored name untouched.
  if (!SameText(relative, RelativeFileName())) SetRelativeFileName(relative);
}

void TGClass_LayoutReference::AddLayoutRuntimeInstance() {
  TGClass_LayoutReferenceList* owner = OwningCollection(this);
  if (!owner || owner->GetClassFileName().isEmpty() || FReferencedLayout) return;
  QString file;
  if (owner->PortalServiceDocument) {
    QString relative = RelativeFileName();
    relative.replace(u'\\', u'/');
    // The folder list lies outside this entry, so it is saved, narrowed to the collection's folder
    // for this one lookup and then put back.
    const QStringList folders = PortalLayoutFolders();
    PortalLayoutFolders() = {QFileInfo(owner->GetClassFileName()).absolutePath()};
    file = IsPlainPortalLayoutName(relative) ? PortalLayoutFile(relative) : QString();
    PortalLayoutFolders() = folders;
  } else {
    file = GetRealFileName();
  }
  // A missing file is no error: the entry simply stays without a layout, which GetIsValidLayout
  // and the report code allow for.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  TQuarloPtr<TGClass_Graphic> layout = TGClass_Graphic::CreateRoot();
  // The mark is set before loading, so that it already holds while the file is read.
  layout->PortalServiceDocument = owner->PortalServiceDocument;
  layout->LoadFromFileExt(file);
  // Taken over only after a complete load; if loading throws, the new layout is freed and the
  // entry still has none.
  FReferencedLayout = std::move(layout);
}

void TGClass_LayoutReference::ClearLayoutRuntimeInstance() { FReferencedLayout.reset(); }

// --- the entries ---------------------------------------------------------------------------

QString TGClass_LayoutReferences::GetUserClassName() { return ResStr(3511); }

void TGClass_LayoutReferences::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  o.CollectionFrameOption = tcfb_SpecialButtonSet;
  o.CollectionFrameButton = tcfbtn_Add | tcfbtn_Delete | tcfbtn_ImportCol;
  o.HintRes = 0;
  o.MinItemCount = 0;
}

void TGClass_LayoutReferences::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  // The reports that name the entry belong to the collection, so the work is passed up to it.
  if (TGClass_LayoutReferenceList* owner = OwningCollection(this)) owner->BeforeDeleteCollectionItem(Item, ItemRemoved);
}

void TGClass_LayoutReferences::ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) {
  if (!ListViewClasses) return;
  for (TGClass_LayoutReference* r : ItemsByText<TGClass_LayoutReference>(this)) ListViewClasses->ReInsertObject(r);
}

void TGClass_LayoutReferences::TreeViewUI_CreateChildNodes() {
  for (TGClass_LayoutReference* r : ItemsByText<TGClass_LayoutReference>(this)) TreeViewUI_AddChildClass(r);
}

quint16 TGClass_LayoutReferences::GetFreeID() const {
  QSet<quint32> used;
  for (TGClass_LayoutReference* r : ItemsOf<TGClass_LayoutReference>(this)) used.insert(r->ID());
  quint32 id = 1;
  while (used.contains(id)) ++id;
  return quint16(id);
}

TGClass_LayoutReference* TGClass_LayoutReferences::AddLayoutReferenceFromQLL(const QString& ALayoutFileName,
                                                                              quint16 AOldLListID) {
  auto* entry = AddItemOf<TGClass_LayoutReference>(this);
  // The entry may have taken a number when it was added, and GetFreeID would count it as used:
  // beside 1 and 2 it would hold 3 and be given 4.
  entry->SetID(0);
  entry->SetID(GetFreeID());
  entry->SetRealFileName(ALayoutFileName);
  // The caller's number replaces the free one without a test for duplicates, so it has to be
  // unique among the entries.
  entry->SetID(AOldLListID);
  return entry;
}

void TGClass_LayoutReferences::ImportFolder(const QString& AFolder) {
  // Sorting by name fixes the order in which numbers are given: with 1, 2 and 5 taken, the first
  // three files get 3, 4 and 6.
  QStringList files = QDir(AFolder).entryList({QStringLiteral("*.QLO")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  files.removeDuplicates();
  for (const QString& name : files) {
    auto* entry = AddItemOf<TGClass_LayoutReference>(this);
    entry->SetID(0);  // not counting the number it may have taken when added
    entry->SetID(GetFreeID());
    entry->SetRealFileName(QDir(AFolder).absoluteFilePath(name));
    // Must follow SetRealFileName, since loading starts from the stored path.
    entry->AddLayoutRuntimeInstance();
  }
}

bool TGClass_LayoutReferences::ImportCollectionClass() {
  TGClass_LayoutReferenceList* owner = OwningCollection(this);
  if (!owner) return false;
  // The folder dialog "Folder" opens at the folder of the collection file.
  QString folder = ExtractFilePath(owner->GetClassFileName());
  if (!SelectFolderDialog(ResStr(1658), folder, QString(), 0) || folder.isEmpty()) return false;
  ImportFolder(folder);
  TreeViewUI_RefreshChildNodes(false);
  return true;
}

// --- the collection ------------------------------------------------------------------------

void TGClass_LayoutReferenceList::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // Holds the copies that reports are produced from, so filling in data does not alter the layouts
  // of the entries.
  FRuntimeLayouts = TGClass_LayoutCollection::CreateRuntime(this);
}

void TGClass_LayoutReferenceList::FreeRuntime() {
  FRuntimeLayouts.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_LayoutReferenceList::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  for (TGClass_LayoutReference* r : ItemsOf<TGClass_LayoutReference>(LayoutReferences())) r->AddLayoutRuntimeInstance();
}

QString TGClass_LayoutReferenceList::Displayname() const { return NameBeforeFirstDot(FClassFileName); }

QString TGClass_LayoutReferenceList::GetUserClassName() {
  return FClassFileName.isEmpty() ? ResStr(1552) : Displayname();
}

TSTMIdf TGClass_LayoutReferenceList::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return ReferenceListIdf().Idf;
}

void TGClass_LayoutReferenceList::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  TG_Quarlo::BeforeDeleteCollectionItem(Item, ItemRemoved);
  auto* entry = QuarloDynCast<TGClass_LayoutReference>(Item);
  if (!entry) return;
  // Struck from each report before the entry goes, because GetFreeID may give the same number to a
  // later entry.
  for (TGClass_LayoutReport* report : ItemsOf<TGClass_LayoutReport>(LayoutReports()))
    report->LayoutIDs()->DeleteID(entry->ID());
}

void TGClass_LayoutReferenceList::ListViewUI_AddClassesByIDs(TG_Quarlo* ListViewClasses, TG_Quarlo* IDList) {
  auto* ids = QuarloDynCast<TGClass_IDList>(IDList);
  if (!ListViewClasses || !ids) return;
  // The first entry with the number decides. If its layout is not loaded, nothing is shown for
  // that id and no later entry is tried.
  for (qsizetype i = 0; i < ids->Count(); ++i)
    for (TGClass_LayoutReference* r : ItemsOf<TGClass_LayoutReference>(LayoutReferences()))
      if (r->ID() == ids->GetID(i)) {
        if (r->ReferencedLayout()) ListViewClasses->ReInsertObject(r->ReferencedLayout());
        break;
      }
}

// Rebuilds the copies from scratch, so data filled in by an earlier request is gone.
void TGClass_LayoutReferenceList::PrepareRuntimeLayouts() {
  while (FRuntimeLayouts->Count() > 0) FRuntimeLayouts->AtFree(FRuntimeLayouts->Count() - 1);
  LayoutReferences()->SortUpByValue(2, false);
  for (TGClass_LayoutReference* r : ItemsOf<TGClass_LayoutReference>(LayoutReferences())) {
    // An entry without a loaded layout still gets an empty graphic. That keeps position k of the
    // copies equal to position k of the entries, which PORTAL_ProduceReport relies on.
    TG_Quarlo* copy = r->ReferencedLayout() ? FRuntimeLayouts->AddClassCopyToCollection(r->ReferencedLayout())
                                            : FRuntimeLayouts->AddClassToCollection(TGClass_Graphic::StaticClass());
    if (auto* g = QuarloDynCast<TGClass_Graphic>(copy)) g->PortalServiceDocument = PortalServiceDocument;
  }
}

bool TGClass_LayoutReferenceList::GetIsValidLayout(qint32 AIndex) const {
  auto* r = QuarloDynCast<TGClass_LayoutReference>(LayoutReferences()->CollectionItemClass(AIndex));
  return r && r->ReferencedLayout();
}

// The request is ini text; REPORTNAME in the section "Params" picks the report, without regard to
// case. A collection without entries and an unknown report name both raise an error before any PDF
// is begun.
QByteArray TGClass_LayoutReferenceList::PORTAL_ProduceReport(const QString& ARequestParams) {
  TExtMemIniFile ini{QString()};
  ini.SetStringsFromString(ARequestParams);
  PrepareRuntimeLayouts();
  if (FRuntimeLayouts->Count() == 0)
    throw EQuarloError::CreateResFmt(QX_LayoutListNoLayouts, {Displayname()}, EC_LayoutEngine_Error);
  const QString reportName = ini.ReadString(QStringLiteral("Params"), QStringLiteral("REPORTNAME"), QString());
  TGClass_LayoutReport* report = LayoutReports()->GetReportByName(reportName);
  if (!report) throw EQuarloError::CreateResFmt(QX_LayoutNotInList, {reportName}, EC_LayoutEngine_Error);
  TQO_PortalData portalData;
  portalData.InitFromParams(ini);

  // Entries are found by their ID (the sorted position k holds the runtime copy k); only
  // entries with a loaded layout take part.
  QHash<quint32, qint32> positionOfID;
  {
    qint32 k = 0;
    for (TGClass_LayoutReference* r : ItemsOf<TGClass_LayoutReference>(LayoutReferences())) {
      // The position k counts each entry, also those left out here; of entries with the same ID
      // the first loaded one is used.
      if (r->ReferencedLayout() && !positionOfID.contains(r->ID())) positionOfID.insert(r->ID(), k);
      ++k;
    }
  }
  const QList<TGClass_Graphic*> runtime = FRuntimeLayouts->Layouts();
  // Gives nullptr for an id without a loaded layout, and the loops below then skip that place in
  // the report.
  auto layoutAt = [&](qsizetype i) -> TGClass_Graphic* {
    const auto it = positionOfID.constFind(report->LayoutIDs()->GetID(i));
    return it == positionOfID.cend() ? nullptr : runtime.value(*it);
  };
  // DataToLayout, when set, takes the place of the layout's own method; MFrameObjectIDs further
  // down works the same way.
  auto apply = [&](TGClass_Graphic& g, TQO_PortalData& data) {
    return DataToLayout ? DataToLayout(g, data) : g.PORTAL_DataToLayout(data);
  };

  TQuarloSynPDFDocument pdf;
  qint32 page = 1;
  // Closes a PDF already begun if a layout throws.
  auto endDoc = qScopeGuard([&] {
    if (pdf.IsOpen()) pdf.EndDoc();
  });
  const qsizetype count = report->LayoutIDs()->Count();
  for (qsizetype i = 0; i < count; ++i) {
    TGClass_Graphic* layout = layoutAt(i);
    if (!layout) continue;
    const bool withObjects = apply(*layout, portalData);
    // The page returned is handed to the next layout, so numbering runs through the whole report.
    page = layout->AttachToPDFDocument(pdf, page, false);
    if (!withObjects || i == count - 1) continue;
    // The single-object layouts that follow, up to the next one with multi-object frames.
    qsizetype e = i;
    // Take a report A, B, C, D in which A and D have multi-object frames. At A this sets e to the
    // position of C, and D ends the search.
    for (qsizetype k = i + 1; k < count; ++k) {
      TGClass_Graphic* next = layoutAt(k);
      if (!next) continue;
      if (next->HasMFrames()) break;
      e = k;
    }
    if (e == i) continue;
    // Asked only now, after the data has been applied to the layout.
    const QStringList objectIDs = MFrameObjectIDs ? MFrameObjectIDs(*layout) : [&] {
      QStringList ids;
      layout->PORTAL_GetMFrameObjectIDs(ids);
      return ids;
    }();
    // A separate copy, so that narrowing ObjectIDs to one object leaves the full data for the next
    // main layout.
    TQO_PortalData single;
    single.AssignPortalData(portalData);
    // The detail layouts repeat as a group for each object: for objects 1 and 2 the pages run B1,
    // C1, B2, C2. Without any object they do not appear.
    for (const QString& id : objectIDs) {
      single.ObjectIDs = QStringList{id};
      for (qsizetype k = i + 1; k <= e; ++k)
        if (TGClass_Graphic* detail = layoutAt(k)) {
          apply(*detail, single);
          page = detail->AttachToPDFDocument(pdf, page, false);
        }
    }
    // Skips the detail layouts just handled; the loop's own step then goes on to D.
    i = e;
  }
  // Closed by hand on the normal way out, so an error from EndDoc reaches the caller; thrown from
  // the guard's destructor it would end the program.
  endDoc.dismiss();
  if (pdf.IsOpen()) pdf.EndDoc();
  return pdf.ExportPDFBytes();
}
