// The folders of the query-view layout tree and how the root builds them.
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "graphics/pages/TG_SystemPaperSizes.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// "maps" becomes "maps/", while an empty path stays empty and does not turn into the root
// directory.
QString WithDelimiter(const QString& APath) {
  return APath.isEmpty() || IsPathDelimiter(APath.back()) ? APath : APath + u'/';
}

// Both sides get the final delimiter, so "maps" and "maps/" agree, and file names can be compared
// the same way. Letter case is ignored.
bool SamePath(const QString& A, const QString& B) {
  return SameText(QDir::fromNativeSeparators(WithDelimiter(A)), QDir::fromNativeSeparators(WithDelimiter(B)));
}

// A text of 41 characters becomes 43 long: 40 of its own and the dots.
QString CutTo40(const QString& AText) { return AText.size() > 40 ? AText.left(40) + QStringLiteral("...") : AText; }

// Sorts the items of a collection by a key, ignoring letter case; equal keys keep their
// order. The sort numbers become 1, 2, 3 ...
template <class Key>
void SortItemsByKey(TG_Quarlo* AOwner, Key&& AKey) {
  // Takes the items out without freeing them; the same objects are inserted again below, so
  // pointers to them stay good.
  QList<TG_Object*> items = AOwner->DeleteAll();
  QList<QString> keys;
  // Keys are worked out once, at the same positions as their items, and not anew for each
  // comparison.
  for (TG_Object* o : items) keys.append(AKey(o->AsQuarlo()));
  QList<qsizetype> order(items.size());
  for (qsizetype i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts positions instead of items, so that keys and items stay aligned. Keys C, A, B give the
  // order 1, 2, 0, and the item with key A gets SortID 1.
  std::stable_sort(order.begin(), order.end(),
                   [&](qsizetype a, qsizetype b) { return AnsiCompareText(keys[a], keys[b]) < 0; });
  qint32 n = 0;
  for (qsizetype i : order) {
    items[i]->AsQuarlo()->SortID = ++n;
    AOwner->Insert(items[i]);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Collections

void TGClass_QVLayoutFolderObjects::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// Looks at the direct children only and answers the first match, ignoring case.
TGClass_QVLayout* TGClass_QVLayoutFolderObjects::FindChildLayout(const QString& ALayoutName) {
  for (TGClass_QVLayout* l : ItemsOf<TGClass_QVLayout>(this))
    if (AnsiSameText(l->GetUserClassName(), ALayoutName)) return l;
  return nullptr;
}

void TGClass_QVLayoutFolderObjects::AddLayoutsToList(QList<TGClass_QVLayout*>& AList, bool& ReportHasMFrame,
                                                     bool& ReportHasSFrame) {
  // The flags describe this folder alone and are both false when it has no layouts, whereas AList
  // keeps what it already holds.
  ReportHasMFrame = ReportHasSFrame = false;
  for (TGClass_QVLayout* l : ItemsOf<TGClass_QVLayout>(this)) {
    AList.append(l);
    if (l->HasMFrame())
      ReportHasMFrame = true;
    else
      ReportHasSFrame = true;
  }
}

void TGClass_QVLayoutFolders::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// ---------------------------------------------------------------------------------------
// TGClass_QVLayoutFolder

QString TGClass_QVLayoutFolder::GetUserClassName() {
  // A report or group of a layout list is named by the list, whose levels are parted by
  // "\": a "/" is part of such a name ("Pumping test 1/2"). A folder or list file is a
  // path of this system.
  const bool listEntry = LayoutFolderType == qvlft_report || LayoutFolderType == qvlft_group;
  const QChar delimiter = listEntry ? u'\\' : u'/';
  QString name = listEntry ? FolderName() : QDir::fromNativeSeparators(FolderName());
  while (name.size() > 1 && name.endsWith(delimiter)) name.chop(1);
  // A folder "/data/maps/" is shown as "maps", and a report "Wells\Test 1/2" as "Test 1/2".
  const qsizetype at = name.lastIndexOf(delimiter);
  return at < 0 ? name : name.mid(at + 1);
}

qint32 TGClass_QVLayoutFolder::GetImageIndex() {
  // -1 means that no special image was set, and the folder type decides. Types without a case of
  // their own share the default image.
  if (SpecialImageIndex != -1) return SpecialImageIndex;
  switch (LayoutFolderType) {
    case qvlft_LayoutList: return 144;
    case qvlft_report: return 266;
    default: return 129;
  }
}

void TGClass_QVLayoutFolder::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_QVLayoutFolder::TreeViewUI_CreateChildNodes() {
  for (TG_Object* o : FolderObjects()->Items())
    if (TG_Quarlo* q = o->AsQuarlo()) TreeViewUI_AddChildNode(q, nullptr);
}

TG_QuarloClass TGClass_QVLayoutFolder::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (TGClass_QVLayouts* r = Root(); r && r->ShowEGISPrintLayouts) return TGFrame_QVLayoutsEGISPrint::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

TGClass_QVLayouts* TGClass_QVLayoutFolder::Root() const { return ParentAs<TGClass_QVLayouts>(this); }

QString TGClass_QVLayoutFolder::OptionSection(const QString& ASourceName) {
  QString s = ASourceName;
  // A separator left in the name would open a further level below the section. "maps/a" becomes
  // "maps_a", so sources that differ only in these characters share one section.
  s.replace(u'\\', u'_').replace(u'/', u'_');
  return QStringLiteral("QVLayoutOptions\\FolderOptions\\") + s;
}

void TGClass_QVLayoutFolder::InitRuntime() {
  TG_Quarlo::InitRuntime();
  SetImmediateCalculate(true);
}

bool TGClass_QVLayoutFolder::ImmediateCalculate() const {
  // Read anew at each call and not cached. Folders with the same SourceName therefore share the
  // setting, and a missing value counts as true.
  return RegReadBool(QVRegistryKey, OptionSection(SourceName), QStringLiteral("ImmediateCalculate"), true);
}

void TGClass_QVLayoutFolder::SetImmediateCalculate(bool AValue) {
  RegWriteBool(QVRegistryKey, OptionSection(SourceName), QStringLiteral("ImmediateCalculate"), AValue);
}

TGClass_QVLayoutFolder* TGClass_QVLayoutFolder::AddSubFolder(TQVLayoutFolderType AType, const QString& AFolderName,
                                                             const QString& ASourceName) {
  auto* f = AddItemOf<TGClass_QVLayoutFolder>(FolderObjects());
  f->LayoutFolderType = AType;
  f->SetFolderName(AFolderName);
  f->SourceName = ASourceName;
  return f;
}

TGClass_QVLayout* TGClass_QVLayoutFolder::AddLayout() { return AddItemOf<TGClass_QVLayout>(FolderObjects()); }

// Goes depth first in the order of the items and appends, so a caller who wants this folder alone
// passes an empty list.
void TGClass_QVLayoutFolder::CollectLayouts(QList<TGClass_QVLayout*>& AList) {
  for (TG_Object* o : FolderObjects()->Items()) {
    if (auto* l = QuarloDynCast<TGClass_QVLayout>(o))
      AList.append(l);
    else if (auto* f = QuarloDynCast<TGClass_QVLayoutFolder>(o))
      f->CollectLayouts(AList);
  }
}

void TGClass_QVLayoutFolder::PrepareLayouts() {
  for (TG_Object* o : FolderObjects()->Items()) {
    if (auto* l = QuarloDynCast<TGClass_QVLayout>(o)) {
      TProgressScope::Step(l->GetUserClassName());
      // Handles its own load errors, so one bad layout does not end the walk through the folders.
      l->PrepareQVGraphic();
    } else if (auto* f = QuarloDynCast<TGClass_QVLayoutFolder>(o)) {
      f->PrepareLayouts();
    }
  }
}

// A direct match ends the search and outweighs a match from a subfolder visited earlier; among
// subfolders the last match stands.
TGClass_QVLayout* TGClass_QVLayoutFolder::FindLayoutFile(const QString& AFileName) {
  TGClass_QVLayout* result = nullptr;
  for (TG_Object* o : FolderObjects()->Items()) {
    if (auto* l = QuarloDynCast<TGClass_QVLayout>(o)) {
      // Layouts without a file name are passed over, so an empty AFileName finds nothing.
      if (!l->FileName.isEmpty() && SamePath(l->FileName, AFileName)) {
        result = l;
        break;
      }
    } else if (auto* f = QuarloDynCast<TGClass_QVLayoutFolder>(o)) {
      if (TGClass_QVLayout* r = f->FindLayoutFile(AFileName)) result = r;
    }
  }
  return result;
}

// Tests this folder before those below it; if several subfolders lead to a match, the last one is
// answered.
TGClass_QVLayoutFolder* TGClass_QVLayoutFolder::FindFolder(const QString& AFolderName) {
  if (SamePath(FolderName(), AFolderName)) return this;
  TGClass_QVLayoutFolder* result = nullptr;
  for (TGClass_QVLayoutFolder* f : ItemsOf<TGClass_QVLayoutFolder>(FolderObjects()))
    if (TGClass_QVLayoutFolder* r = f->FindFolder(AFolderName)) result = r;
  return result;
}

// Looks among the direct subfolders, so it is meant to be called on the root folder of a layout
// list. ParentReport is set only when a report matched.
TGClass_QVLayout* TGClass_QVLayoutFolder::FindLayoutListLayout(const QString& AName, TGClass_QVLayoutFolder*& ParentReport) {
  ParentReport = nullptr;
  const QString upper = AName.toUpper();
  const bool report = upper.startsWith(QLatin1String("REPORT:"));
  const bool layout = upper.startsWith(QLatin1String("LAYOUT:"));
  if (!report && !layout) return nullptr;
  // Both prefixes are seven characters long. The name is cut from the original text, not the
  // upper-case copy: "report:Logs" gives "Logs".
  const QString name = AName.mid(7);
  for (TGClass_QVLayoutFolder* f : ItemsOf<TGClass_QVLayoutFolder>(FolderObjects())) {
    if (report && f->LayoutFolderType == qvlft_report && AnsiSameText(f->FolderName(), name)) {
      ParentReport = f;
      // A report stands for its first layout; ParentReport hands back the folder for a caller that
      // needs the others.
      return QuarloDynCast<TGClass_QVLayout>(f->FolderObjects()->CollectionItemClass(0));
    }
    // Reports and groups repeat entries of this folder, so it alone is searched, and the answer is
    // final whether or not the name was found.
    if (layout && f->LayoutFolderType == qvlft_allLayouts) return f->FolderObjects()->FindChildLayout(name);
  }
  return nullptr;
}

TGClass_QVLayout* TGClass_QVLayoutFolder::FindLayoutListLayout(const QString& AName) {
  TGClass_QVLayoutFolder* report = nullptr;
  return FindLayoutListLayout(AName, report);
}

void TGClass_QVLayoutFolder::ResortFolderObjects() {
  SortItemsByKey(FolderObjects(), [](TG_Quarlo* q) {
    // The letter in front puts folders before layouts: the folder "Zoo" sorts as "AZoo", the
    // layout "Map" as "ZMap".
    return (QuarloDynCast<TGClass_QVLayoutFolder>(q) ? QStringLiteral("A") : QStringLiteral("Z")) + q->GetUserClassName();
  });
}

// Stops at the first layout found at any depth.
bool TGClass_QVLayoutFolder::HasLayouts() {
  for (TG_Object* o : FolderObjects()->Items()) {
    if (QuarloDynCast<TGClass_QVLayout>(o)) return true;
    if (auto* f = QuarloDynCast<TGClass_QVLayoutFolder>(o); f && f->HasLayouts()) return true;
  }
  return false;
}

void TGClass_QVLayoutFolder::RemoveEmptyFolders() {
  TGClass_QVLayoutFolderObjects* items = FolderObjects();
  // The index moves on only when the item stays, because after a removal the next item takes the
  // same position.
  for (int i = 0; i < items->Count();) {
    auto* f = QuarloDynCast<TGClass_QVLayoutFolder>(items->At(i));
    if (!f) {
      ++i;
      continue;
    }
    // A folder that is kept can still hold empty ones further down, so it is searched too. One
    // without any layout goes with its whole subtree.
    if (f->HasLayouts()) {
      f->RemoveEmptyFolders();
      ++i;
      continue;
    }
    // Frees the folder, so no pointer to it or to anything below it may be used afterwards.
    items->AtFree(i);
  }
}

QString TGClass_QVLayoutFolder::GetThumbPreviewText() {
  QString r;
  for (TG_Object* o : FolderObjects()->Items())
    if (TG_Quarlo* q = o->AsQuarlo()) r += QStringLiteral(" - ") + CutTo40(q->GetUserClassName()) + QStringLiteral("\r\n");
  return r;
}

void TGClass_QVLayoutFolder::AddEGISFormatLayouts(bool CurrentMapView) {
  struct TFormat {
    const char* Name;
    qint32 Short, Long;
  };
  // The sides are in tenths of a millimetre: A4 is 210 x 297 mm.
  static constexpr TFormat kFormats[] = {
      {"A4", 2100, 2970}, {"A3", 2970, 4200}, {"A2", 4200, 5940}, {"A1", 5940, 8410}, {"A0", 8410, 11890}};
  for (const TFormat& f : kFormats) {
    // Makes two layouts for each size, upright first and then with the sides swapped, ten in all.
    for (bool landscape : {false, true}) {
      TGClass_QVLayout* l = AddLayout();
      TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(135);
      // The registered class is used only if it descends from TGClass_Graphic; otherwise the base
      // class takes its place, so the cast below holds.
      if (!cls || !cls->InheritsFrom(TGClass_Graphic::StaticClass())) cls = TGClass_Graphic::StaticClass();
      l->GGraphic = QuarloPtrCast<TGClass_Graphic>(cls->CreateRoot());
      l->GGraphic->EGIS_PrepareFormatLayout(landscape ? f.Long : f.Short, landscape ? f.Short : f.Long, landscape,
                                            QString::fromLatin1(f.Name) + u' ' + ResStr(landscape ? 1053 : 1052),
                                            CurrentMapView);
    }
  }
}

void TGClass_QVLayoutFolder::CheckLayoutSnippets(const QString& AbsoluteName) {
  QList<TGClass_QVLayout*> layouts;
  CollectLayouts(layouts);
  // Layouts being loaded are left out, since their graphic may be in use by the loader.
  for (TGClass_QVLayout* l : layouts)
    if (l->GGraphic && !l->InGraphicLoader) l->GGraphic->LAYOUTSNIPPETS_CheckChanges(AbsoluteName, false);
}

void TGClass_QVLayoutFolder::ScanDirectory() {
  // Both flags are needed: a request left over while no action is running does not stop the scan.
  if (ActionCancelRequested && ActionRunning) return;
  TStringList dirs;
  ListSubDirectories(FolderName(), dirs, false, false);
  for (int i = 0; i < dirs.Count(); ++i) {
    TGClass_QVLayoutFolder* sub = AddSubFolder(qvlft_folder, dirs.Strings(i), dirs.Strings(i));
    // Subfolders are scanned before this folder's own files, so they come first among the items.
    // The nested call reads its directory from FolderName, which is why the entry is passed on
    // unchanged.
    sub->ScanDirectory();
  }
  TStringList files;
  FindFiles(FolderName(), QStringLiteral("*.QLO"), files, false);
  TProgressScope::Step(ShortenPath(FolderName(), 40));
  // Asked again because the request may have come while the subfolders were scanned.
  if (ActionCancelRequested && ActionRunning) return;
  TGClass_QVLayouts* root = Root();
  const TProgressScope progress(QX_QVPleaseWait, files.Count() + 1, qxaOpt_AllowCancel);
  for (int i = 0; i < files.Count(); ++i) {
    if (root) ++root->LayoutCount;
    TGClass_QVLayout* l = AddLayout();
    l->FileName = files.Strings(i);
    TProgressScope::Step(l->GetUserClassName());
    // For a file layout this only sets up an empty graphic marked as not calculated, so the scan
    // does not read the layout files themselves.
    l->PrepareQVGraphic();
    // LastLayout is compared as a path only when no list was remembered; with a list it holds the
    // name of a layout instead.
    if (root && root->Config()->LastLayoutList.isEmpty() && SamePath(root->Config()->LastLayout, l->FileName))
      root->Config()->LastLayoutObject = l;
    // Layouts added up to the cancel stay in the tree.
    if (ActionCancelRequested && ActionRunning) break;
  }
}

// ---------------------------------------------------------------------------------------
// Building, operations of the root

TGClass_QVLayoutFolder* TGClass_QVLayouts::AddLayoutList(const QString& AFileName, bool ARaiseException) {
  if (!QFileInfo(AFileName).isFile()) return nullptr;
  const QString ext = ExtractFileExt(AFileName);
  // The extension alone decides how the file is read, ignoring case. ARaiseException matters only
  // for list files; errors from loading a collection pass through to the caller in either case.
  if (SameText(ext, QStringLiteral(".QLC"))) return AddLayoutCollectionFromFile(AFileName);
  if (SameText(ext, QStringLiteral(".QLL"))) return AddLayoutListFromFile(AFileName, ARaiseException);
  return nullptr;
}

TGClass_QVLayoutFolder* TGClass_QVLayouts::AddLayoutListFromFile(const QString& AFileName, bool ARaiseException) {
  // Held by a local pointer until loading has succeeded, so a failed load frees the list and
  // leaves nothing half read in the tree.
  TQuarloPtr<TGClass_LayoutList> list = TGClass_LayoutList::CreateRoot();
  try {
    list->LoadQuarloClassFromFile(AFileName, true);
    list->SetClassFileName(AFileName);
  } catch (...) {
    if (ARaiseException) throw;
    return nullptr;
  }
  // From here on the list belongs to LayoutLists, and the folders built next keep plain pointers
  // to it.
  TGClass_LayoutList* l = list.release();
  LayoutLists()->Insert(l);
  l->ParentQuarlo = LayoutLists();
  return AddLayoutListFolder(l, Config());
}

// Builds a root folder for the list with a subfolder for each report and group, then one holding
// all layouts by name. The same layout can thus have several entries, which share the graphic in
// the list.
TGClass_QVLayoutFolder* TGClass_QVLayouts::AddLayoutListFolder(TGClass_LayoutList* ALayoutList,
                                                               TGClass_QVLayoutsConfig* ASearchFromConfig) {
  auto* root = AddItemOf<TGClass_QVLayoutFolder>(LayoutFolders());
  const QString listFile = ALayoutList->GetClassFileName();
  // Keeps the full file name, by which the folder's options are stored, while the name shown loses
  // path and extension.
  root->SourceName = listFile;
  root->LayoutFolderType = qvlft_LayoutList;
  root->SetFolderName(FileNameWithoutExt(ExtractFileName(listFile)));
  root->PLayoutList = ALayoutList;
  // Finds the entry used last: the list file, the parent key and the layout name must all agree.
  // The parent key is "REPORT:" or "GROUP:" with the folder name, or empty in the folder of all
  // layouts. A null configuration turns the search off.
  auto matches = [&](const QString& AParentKey, TGClass_QVLayout* ALayout) {
    return ASearchFromConfig && SameText(ASearchFromConfig->LastLayoutList, listFile) &&
           SameText(ASearchFromConfig->LastLayoutParent, AParentKey) &&
           AnsiSameText(ASearchFromConfig->LastLayout, ALayout->GetUserClassName());
  };
  auto addSets = [&](TG_Quarlo* ASets, TQVLayoutFolderType AType, const QString& APrefix) {
    for (TGClass_LayoutIDSet* set : ItemsOf<TGClass_LayoutIDSet>(ASets)) {
      TGClass_QVLayoutFolder* sub = root->AddSubFolder(AType, set->Name());
      const QString key = APrefix + sub->FolderName();
      const TGClass_IDList* ids = set->LayoutIDs();
      for (qsizetype i = 0; ids && i < ids->Count(); ++i) {
        const quint16 id = quint16(ids->GetID(i));
        TGClass_Graphic* g = ALayoutList->GetLayoutByLListID(id, false);
        // An ID that the list no longer knows is skipped and not counted.
        if (!g) continue;
        // Counts entries, not different layouts: one that stands in a report and among all layouts
        // counts twice.
        ++LayoutCount;
        TGClass_QVLayout* l = sub->AddLayout();
        l->SetParentLayoutList(ALayoutList);
        l->LayoutListID = id;
        // Points at the list's own graphic without owning it, so the list must outlive the entry.
        l->PLLGraphic = g;
        if (matches(key, l)) Config()->LastLayoutObject = l;
      }
    }
  };
  addSets(ALayoutList->GetReports(), qvlft_report, QStringLiteral("REPORT:"));
  addSets(ALayoutList->GetLayoutGroups(), qvlft_group, QStringLiteral("GROUP:"));
  TGClass_QVLayoutFolder* all = root->AddSubFolder(qvlft_allLayouts, ResStr(QX_QVAllLayouts));
  // GetSaveAsFolder uses this to place new layouts of the list.
  ALayoutList->PAllQVLayoutsFolder = all;
  QList<TGClass_Graphic*> layouts = ALayoutList->GetLayouts()->Layouts();
  // Sorts a local list of pointers, so the order inside the layout list is unchanged.
  std::stable_sort(layouts.begin(), layouts.end(), [](TGClass_Graphic* a, TGClass_Graphic* b) {
    return AnsiCompareText(a->GetUserClassName(), b->GetUserClassName()) < 0;
  });
  for (TGClass_Graphic* g : layouts) {
    ++LayoutCount;
    TGClass_QVLayout* l = all->AddLayout();
    l->SetParentLayoutList(ALayoutList);
    l->LayoutListID = g->LListID();
    l->PLLGraphic = g;
    if (matches(QString(), l)) Config()->LastLayoutObject = l;
  }
  return root;
}

TGClass_QVLayoutFolder* TGClass_QVLayouts::AddLayoutCollectionFromFile(const QString& AFileName) {
  auto* collection = AddItemOf<TGClass_LayoutReferenceList>(FRuntimeQLCs.get());
  collection->LoadQuarloClassFromFile(AFileName, true);
  collection->SetClassFileName(AFileName);
  // Has to come before the loop below, which takes its graphics from RuntimeLayouts.
  collection->PrepareRuntimeLayouts();
  auto* root = AddItemOf<TGClass_QVLayoutFolder>(LayoutFolders());
  root->SourceName = AFileName;
  root->LayoutFolderType = qvlft_LayoutList;
  root->SetFolderName(FileNameWithoutExt(ExtractFileName(AFileName)));
  for (TGClass_LayoutReport* report : ItemsOf<TGClass_LayoutReport>(collection->GetLayoutReports())) {
    TGClass_QVLayoutFolder* sub = root->AddSubFolder(qvlft_report, report->Name());
    const TGClass_IDList* ids = report->LayoutIDs();
    for (qsizetype i = 0; ids && i < ids->Count(); ++i) {
      ++LayoutCount;
      // IDs count from 1, the runtime layouts from 0: ID 3 is index 2. An ID of 0 becomes -1 and
      // is left to GetIsValidLayout.
      const qint32 index = qint32(ids->GetID(i)) - 1;
      if (!collection->GetIsValidLayout(index)) continue;
      auto* g = QuarloDynCast<TGClass_Graphic>(collection->RuntimeLayouts()->CollectionItemClass(index));
      if (!g) continue;
      TGClass_QVLayout* l = sub->AddLayout();
      l->SetParentLayoutList(collection);
      // Holds the index from 0 here, unlike an entry of a layout list, which holds the ID itself.
      l->LayoutListID = index;
      l->PLLGraphic = g;
      // Entries of a collection have a file of their own, so FindLayoutFile can find them by path.
      l->FileName = g->GetClassFileName();
    }
  }
  return root;
}

TGClass_QVLayoutFolder* TGClass_QVLayouts::AddFolder(const QString& AFolderName) {
  if (!QFileInfo(AFolderName).isDir()) return nullptr;
  auto* root = AddItemOf<TGClass_QVLayoutFolder>(LayoutFolders());
  root->LayoutFolderType = qvlft_folder;
  root->SourceName = AFolderName;
  root->SetFolderName(AFolderName);
  root->ScanDirectory();
  // Runs after the whole scan, when it is known which folders hold layouts. The root folder itself
  // stays even if it is empty.
  root->RemoveEmptyFolders();
  return root;
}

TGClass_QVLayout* TGClass_QVLayouts::AddSingleLayoutFile(const QString& ALayoutFile) {
  // "maps/a.QLO" gives "maps/", the folder to which the file is added.
  const QString folderPath = WithDelimiter(ExtractFilePath(QDir::fromNativeSeparators(ALayoutFile)));
  // A folder already in the tree is used again, so files from one directory gather there; a new
  // folder gets just this file, without a scan of the directory.
  TGClass_QVLayoutFolder* folder = FindFolder(folderPath);
  if (!folder) {
    folder = AddItemOf<TGClass_QVLayoutFolder>(LayoutFolders());
    folder->LayoutFolderType = qvlft_folder;
    folder->SourceName = folderPath;
    folder->SetFolderName(folderPath);
  }
  TGClass_QVLayout* l = folder->AddLayout();
  l->FileName = ALayoutFile;
  // Leaves the file unread; a loader reads it when the layout is first needed.
  l->PrepareQVGraphic();
  return l;
}
