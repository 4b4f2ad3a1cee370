// The root of the query-view layout tree and its configuration.
#include "graphics/printing/TG_QVLayouts.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "graphics/printing/TG_QVLoader.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQConfig.h"

namespace {

TGClass_QVLayouts* gRoot = nullptr;

const bool registered = RegisterProcessStateReset("QVLayoutsRoot", [] { FreeQVLayoutsRoot(); });

bool StartsWithPrefix(const QString& AText, const QString& APrefix) {
  return AText.size() >= APrefix.size() && SameText(QStringView(AText).left(APrefix.size()), APrefix);
}

QStringList ToList(const TStringList* AList) {
  QStringList r;
  if (!AList) return r;
  for (int i = 0; i < AList->Count(); ++i) r.append(AList->Strings(i));
  return r;
}

}  // namespace

TGClass_QVLayouts*& QVLayoutsRoot() { return gRoot; }

void FreeQVLayoutsRoot() {
  if (!gRoot) return;
  TGClass_QVLayouts* root = gRoot;
  gRoot = nullptr;
  root->Free();
}

// ---------------------------------------------------------------------------------------
// TGClass_QVLayoutsConfig

void TGClass_QVLayoutsConfig::InitProperties() {
  TG_Quarlo::InitProperties();
  const bool foldersLoaded = LoaderHasClass(2);
  InitDeclaredProperties();
  if (foldersLoaded) return;
  if (const TGClass_QuarloConfig* c = QuarloConfig())
    if (c->ConfigSystem()) LayoutFolders()->AddString(c->ConfigSystem()->GetLayoutFolder());
}

void TGClass_QVLayoutsConfig::InitRuntime() {
  TG_Quarlo::InitRuntime();
  if (const TGClass_QuarloConfig* c = QuarloConfig()) {
    IniLayoutLists = ToList(c->SystemLayoutLists());
    IniLayoutFolders = ToList(c->SystemLayoutFolders());
  }
}

void TGClass_QVLayoutsConfig::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_QVLayoutsConfig::REGRestore(QVLConfigRegOption AOption) {
  LastLayoutObject = nullptr;
  QString section = QStringLiteral("LayoutList");
  if (AOption == CRG_FullSave) {
    if (RegSectionExists(QVRegistryKey, QStringLiteral("QVLayoutLists")))
      LayoutLists()->REGReadStrings(QVRegistryKey, QStringLiteral("QVLayoutLists"));
    if (RegSectionExists(QVRegistryKey, QStringLiteral("QVLayoutFolders")))
      LayoutFolders()->REGReadStrings(QVRegistryKey, QStringLiteral("QVLayoutFolders"));
    section = QStringLiteral("QVLayoutOptions");
  }
  LastLayoutList = RegReadString(QVRegistryKey, section, QStringLiteral("QVLastLayoutList"), QString());
  LastLayoutParent = RegReadString(QVRegistryKey, section, QStringLiteral("QVLastLayoutParent"), QString());
  LastLayout = RegReadString(QVRegistryKey, section, QStringLiteral("QVLastLayout"), QString());
  const qint32 mode = RegReadInteger(QVRegistryKey, section, QStringLiteral("QVFullScreenMode"), 3);
  if (mode >= 0 && mode <= 3) AutoFullScreenType = QVLConfigAutoFullScreenType(mode);
  for (const QString& list : IniLayoutLists)
    if (QFileInfo(list).isFile() && !LayoutLists()->HasString(list, true)) LayoutLists()->AddString(list);
  for (const QString& folder : IniLayoutFolders)
    if (QFileInfo(folder).isDir() && !LayoutFolders()->HasString(folder, true)) LayoutFolders()->AddString(folder);
}

void TGClass_QVLayoutsConfig::REGSave(QVLConfigRegOption AOption) {
  for (const QString& folder : IniLayoutFolders) LayoutFolders()->DeleteString(folder, true);
  for (const QString& list : IniLayoutLists) LayoutLists()->DeleteString(list, true);
  QString section = QStringLiteral("LayoutList");
  if (AOption == CRG_FullSave) {
    for (auto [name, list] : {std::pair{QStringLiteral("QVLayoutLists"), LayoutLists()},
                              std::pair{QStringLiteral("QVLayoutFolders"), LayoutFolders()}}) {
      if (list->Count() == 0)
        RegClearSection(QVRegistryKey, name);
      else
        list->REGWriteStrings(QVRegistryKey, name);
    }
    section = QStringLiteral("QVLayoutOptions");
  }
  RegWriteString(QVRegistryKey, section, QStringLiteral("QVLastLayoutList"), LastLayoutList);
  RegWriteString(QVRegistryKey, section, QStringLiteral("QVLastLayoutParent"), LastLayoutParent);
  RegWriteString(QVRegistryKey, section, QStringLiteral("QVLastLayout"), LastLayout);
  RegWriteInteger(QVRegistryKey, section, QStringLiteral("QVFullScreenMode"), qint32(AutoFullScreenType));
}

void TGClass_QVLayoutsConfig::MerkeLastLayout(TGClass_QVLayout* ALayout) {
  LastLayoutObject = ALayout;
  if (!ALayout) return;
  if (!ALayout->ParentQLL()) {
    LastLayoutList.clear();
    LastLayoutParent.clear();
    LastLayout = ALayout->FileName;
    return;
  }
  LastLayoutList = ALayout->ParentQLL()->GetClassFileName();
  LastLayoutParent.clear();
  if (TGClass_QVLayoutFolder* f = ALayout->Folder()) {
    if (f->LayoutFolderType == qvlft_report) LastLayoutParent = QStringLiteral("REPORT:") + f->GetUserClassName();
    if (f->LayoutFolderType == qvlft_group) LastLayoutParent = QStringLiteral("GROUP:") + f->GetUserClassName();
  }
  LastLayout = ALayout->GetUserClassName();
}

bool TGClass_QVLayoutsConfig::IsListFromIniFile(const QString& AList) const {
  return std::any_of(IniLayoutLists.begin(), IniLayoutLists.end(), [&](const QString& s) { return SameText(s, AList); });
}

bool TGClass_QVLayoutsConfig::IsFolderFromIniFile(const QString& AFolder) const {
  return std::any_of(IniLayoutFolders.begin(), IniLayoutFolders.end(),
                     [&](const QString& s) { return SameText(s, AFolder); });
}

// ---------------------------------------------------------------------------------------
// TGClass_QVLayouts

void TGClass_QVLayouts::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FRuntimeQLCs = TGClass_LayoutReferenceLists::CreateRoot();
}

void TGClass_QVLayouts::FreeRuntime() {
  ActiveFavouredLayouts.clear();
  ActiveJumpLayouts.clear();
  SelectedNode = nullptr;
  if (Config()) Config()->LastLayoutObject = nullptr;
  // The folders go before the lists and collections their layouts point into.
  if (LayoutFolders()) LayoutFolders()->FreeAll();
  FRuntimeQLCs.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_QVLayouts::GetUserClassName() { return ResStr(ShowFavouredLayouts ? 1058 : 3511); }

void TGClass_QVLayouts::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

TG_QuarloClass TGClass_QVLayouts::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (ShowFavouredLayouts) return TGFrame_QVLayoutsFavoured::StaticClass();
  if (ShowEGISPrintLayouts) return TGFrame_QVLayoutsEGISPrint::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

void TGClass_QVLayouts::TreeViewUI_CreateChildNodes() {
  TreeViewUI_RefreshNodeName();
  TreeViewUI_RefreshImage();
  if (ShowFavouredLayouts) {
    for (TGClass_QVLayoutFolder* f : ItemsOf<TGClass_QVLayoutFolder>(LayoutFolders())) f->TreeViewUI_ClearConnection();
    for (const auto& entry : ActiveFavouredLayouts) TreeViewUI_AddChildNode(entry.second, nullptr);
    return;
  }
  for (TGClass_QVLayoutFolder* f : ItemsOf<TGClass_QVLayoutFolder>(LayoutFolders())) TreeViewUI_AddChildNode(f, nullptr);
}

void TGClass_QVLayouts::SelectNode(TG_Quarlo* ANode) {
  SelectedNode = ANode;
  if (ANode) ANode->TreeViewUI_SelectNode();
}

void TGClass_QVLayouts::ClearTree() {
  Config()->LastLayoutObject = nullptr;
  SelectedNode = nullptr;
  ActiveFavouredLayouts.clear();
  ActiveJumpLayouts.clear();
  LayoutFolders()->FreeAll();
  LayoutLists()->FreeAll();
}

void TGClass_QVLayouts::PrepareFromConfig(QStringList& EStack) {
  Config()->REGRestore(CRG_FullSave);
  TGClass_StringList* lists = Config()->LayoutLists();
  TGClass_StringList* folders = Config()->LayoutFolders();
  const TProgressScope progress(QX_QVPleaseWait, qint32(lists->Count()) + 1, qxaOpt_AllowCancel);
  LayoutCount = 0;
  for (qsizetype i = 0; i < lists->Count(); ++i) {
    const QString entry = lists->GetString(i);
    TProgressScope::Step(entry);
    try {
      AddLayoutList(entry, true);
    } catch (const std::exception& e) {
      ErrorLinesToStrings(e, EStack);
    }
  }
  if (GAction) GAction->SetMax(LayoutCount + 1);
  PrepareAllLayouts();
  if (GAction) GAction->SetMax(qint32(folders->Count()) + 1);
  for (qsizetype i = 0; i < folders->Count(); ++i) {
    const QString entry = folders->GetString(i);
    TProgressScope::Step(ShortenPath(entry, 40));
    try {
      AddFolder(entry);
    } catch (const std::exception& e) {
      ErrorLinesToStrings(e, EStack);
    }
  }
}

void TGClass_QVLayouts::RefreshFromConfig(QStringList& EStack) {
  Config()->REGSave(CRG_FullSave);
  ShowFavouredLayouts = false;
  ClearTree();
  QOMObjects()->Clear();
  PrepareFromConfig(EStack);
}

TGClass_QVLayoutFolder* TGClass_QVLayouts::AddRunTimeFolder(TQVLayoutFolderType AFolderType, const QString& AName) {
  const TProgressScope progress(QX_QVPleaseWait, 2, AFolderType == qvlft_LayoutList ? 0 : qxaOpt_AllowCancel);
  TProgressScope::Step(AName);
  LayoutCount = 0;
  TGClass_QVLayoutFolder* folder = nullptr;
  if (AFolderType == qvlft_LayoutList) {
    folder = AddLayoutList(AName, true);
    if (folder) {
      if (GAction) GAction->SetMax(LayoutCount + 1);
      folder->PrepareLayouts();
    }
  } else {
    folder = AddFolder(AName);
  }
  ResortRootFolders();
  PrepareAllLayouts();
  return folder;
}

void TGClass_QVLayouts::DeleteRunTimeFolder(TQVLayoutFolderType AFolderType, const QString& AName) {
  TGClass_QVLayoutFolder* folder = FindARootFolder(AFolderType, AName);
  if (!folder) return;
  Config()->LastLayoutObject = nullptr;
  SelectedNode = nullptr;
  TGClass_LayoutList* list = AFolderType == qvlft_LayoutList ? folder->PLayoutList : nullptr;
  LayoutFolders()->FreeCollectionItem(folder);
  if (list) LayoutLists()->FreeCollectionItem(list);
}

void TGClass_QVLayouts::RefreshRunTimeFolder(TQVLayoutFolderType AFolderType, const QString& AName) {
  DeleteRunTimeFolder(AFolderType, AName);
  AddRunTimeFolder(AFolderType, AName);
}

void TGClass_QVLayouts::ResortRootFolders() {
  QList<TG_Object*> items = LayoutFolders()->DeleteAll();
  auto key = [](TG_Object* o) {
    auto* f = QuarloDynCast<TGClass_QVLayoutFolder>(o);
    return (f->LayoutFolderType == qvlft_LayoutList ? QStringLiteral("A") : QStringLiteral("Z")) + f->GetUserClassName();
  };
  std::stable_sort(items.begin(), items.end(),
                   [&](TG_Object* a, TG_Object* b) { return AnsiCompareText(key(a), key(b)) < 0; });
  qint32 n = 0;
  for (TG_Object* o : items) {
    o->AsQuarlo()->SortID = ++n;
    LayoutFolders()->Insert(o);
  }
}

void TGClass_QVLayouts::PrepareAllLayouts() {
  for (TGClass_QVLayoutFolder* f : ItemsOf<TGClass_QVLayoutFolder>(LayoutFolders())) f->PrepareLayouts();
}

TGClass_QVLayoutFolder* TGClass_QVLayouts::FindARootFolder(TQVLayoutFolderType AFolderType, const QString& ASourceName) {
  for (TGClass_QVLayoutFolder* f : ItemsOf<TGClass_QVLayoutFolder>(LayoutFolders()))
    if (f->LayoutFolderType == AFolderType && SameText(f->SourceName, ASourceName)) return f;
  return nullptr;
}

TGClass_QVLayout* TGClass_QVLayouts::FindLayoutFile(const QString& AFileName) {
  for (TGClass_QVLayoutFolder* f : ItemsOf<TGClass_QVLayoutFolder>(LayoutFolders()))
    if (f->LayoutFolderType == qvlft_folder)
      if (TGClass_QVLayout* l = f->FindLayoutFile(AFileName)) return l;
  return nullptr;
}

TGClass_QVLayoutFolder* TGClass_QVLayouts::FindFolder(const QString& AFolderName) {
  for (TGClass_QVLayoutFolder* f : ItemsOf<TGClass_QVLayoutFolder>(LayoutFolders()))
    if (f->LayoutFolderType == qvlft_folder)
      if (TGClass_QVLayoutFolder* r = f->FindFolder(AFolderName)) return r;
  return nullptr;
}

TGClass_QVLayout* TGClass_QVLayouts::FindLayoutListLayout(TGClass_QVLayout* ASourceLayout, const QString& ALayoutName) {
  if (!ASourceLayout || !ASourceLayout->ParentQLL()) return nullptr;
  TGClass_QVLayoutFolder* root = FindARootFolder(qvlft_LayoutList, ASourceLayout->ParentQLL()->GetClassFileName());
  if (!root) return nullptr;
  for (TGClass_QVLayoutFolder* f : ItemsOf<TGClass_QVLayoutFolder>(root->FolderObjects()))
    if (f->LayoutFolderType == qvlft_allLayouts) return f->FolderObjects()->FindChildLayout(ALayoutName);
  return nullptr;
}

void TGClass_QVLayouts::RaiseFileNotAllowed(const QString& AFileName) {
  EQuarloError e = EQuarloError::CreateResFmt(QX_QVFileNotOpened, {AFileName}, EC_IOError);
  e.AddError(ResStr(QX_QVCheckLayoutFolders));
  e.SetMessage(e.Message() + QStringLiteral("\r\n") + ResStr(QX_QVCheckLayoutFolders));
  throw e;
}

TGClass_QVLayout* TGClass_QVLayouts::COMLayoutNeeded(const QString& ACOMParam, bool ARefreshTree,
                                                     TGClass_QVLayoutFolder*& AParentReport) {
  AParentReport = nullptr;
  if (ACOMParam.isEmpty()) return nullptr;
  if (!StartsWithPrefix(ACOMParam, QStringLiteral("LAYOUT:")) && !StartsWithPrefix(ACOMParam, QStringLiteral("REPORT:"))) {
    // The identifier is the user's own (a favourite, a portal link of a layout, the
    // automation): the layout file at that path, wherever it lies.
    if (!QFileInfo(ACOMParam).isFile())
      throw std::runtime_error(ResStrFmt(QX_QVUnableToOpenFile, {ACOMParam}).toStdString());
    if (TGClass_QVLayout* l = FindLayoutFile(ACOMParam)) return l;
    TGClass_QVLayout* added = AddSingleLayoutFile(ACOMParam);
    if (added && ARefreshTree) TreeViewUI_RefreshChildNodes(false);
    return added;
  }
  const qsizetype bar = ACOMParam.indexOf(u'|');
  const QString name = bar < 0 ? ACOMParam : ACOMParam.left(bar);
  TGClass_QVLayout* found = nullptr;
  if (bar >= 0) {
    const QString listFile = ACOMParam.mid(bar + 1);
    TGClass_QVLayoutFolder* root = FindARootFolder(qvlft_LayoutList, listFile);
    if (!root) {
      // A list file that exists is a root folder, wherever it lies.
      if (!QFileInfo(listFile).isFile())
        throw std::runtime_error(ResStrFmt(QX_QVUnableToOpenFile, {listFile}).toStdString());
      root = AddRunTimeFolder(qvlft_LayoutList, listFile);
      if (ARefreshTree) TreeViewUI_RefreshChildNodes(false);
    }
    if (root) found = root->FindLayoutListLayout(name, AParentReport);
  } else {
    for (TGClass_QVLayoutFolder* f : ItemsOf<TGClass_QVLayoutFolder>(LayoutFolders())) {
      if (f->LayoutFolderType != qvlft_LayoutList) continue;
      if ((found = f->FindLayoutListLayout(name, AParentReport))) break;
    }
  }
  if (found) return found;
  throw std::runtime_error(ResStrFmt(QX_QVLayoutNotInList, {name}).toStdString());
}

void TGClass_QVLayouts::FavouredLayoutsNeeded(TGClass_FavouredLayouts* AFavouredLayouts, QStringList& EStack) {
  ActiveFavouredLayouts.clear();
  ActiveJumpLayouts.clear();
  if (AFavouredLayouts) {
    for (TGClass_FavouredLayout* fav : ItemsOf<TGClass_FavouredLayout>(AFavouredLayouts)) {
      const QString ident = fav->GetCOMParameter();
      try {
        TGClass_QVLayoutFolder* report = nullptr;
        TGClass_QVLayout* layout = COMLayoutNeeded(ident, false, report);
        if (report)
          ActiveFavouredLayouts.append({ident, report});
        else if (layout)
          ActiveFavouredLayouts.append({ident, layout});
      } catch (const std::exception& e) {
        ErrorLinesToStrings(e, EStack);
      }
    }
  }
  LastFavouredLayouts = AFavouredLayouts ? AFavouredLayouts->GetFullIdent() : QString();
  TreeViewUI_RefreshChildNodes(false);
}

void TGClass_QVLayouts::HandleFavouredLayouts(TGClass_FavouredLayouts* AFavouredLayouts, QStringList& EStack,
                                              bool& DoAutoFullScreen) {
  DoAutoFullScreen = false;
  TGClass_QVLayoutsConfig* c = Config();
  if (AFavouredLayouts) {
    if (!ShowFavouredLayouts) {
      c->LastLayoutObject = nullptr;
      ShowFavouredLayouts = true;
      FavouredLayoutsNeeded(AFavouredLayouts, EStack);
    } else if (!SameText(AFavouredLayouts->GetFullIdent(), LastFavouredLayouts)) {
      c->LastLayoutObject = nullptr;
      FavouredLayoutsNeeded(AFavouredLayouts, EStack);
    }
    if (c->AutoFullScreenType == qvft_ever) DoAutoFullScreen = true;
    const QPair<QString, TG_Quarlo*>* start = nullptr;
    for (TGClass_FavouredLayout* fav : ItemsOf<TGClass_FavouredLayout>(AFavouredLayouts)) {
      if (!fav->IsStartLayout()) continue;
      const QString ident = fav->GetCOMParameter();
      for (const auto& entry : ActiveFavouredLayouts)
        if (entry.first == ident) {
          start = &entry;
          break;
        }
      if (start) break;
    }
    if (!start) {
      CheckSelectDefaultNode();
      return;
    }
    TG_Quarlo* selected = start->second;
    if (auto* report = QuarloDynCast<TGClass_QVLayoutFolder>(selected)) {
      report->TreeViewUI_ExpandNode(false);
      if (TG_Quarlo* first = report->FolderObjects()->CollectionItemClass(0)) selected = first;
    }
    SelectNode(selected);
    if (c->AutoFullScreenType == qvft_startlayout) DoAutoFullScreen = true;
    if (c->AutoFullScreenType == qvft_startportallayout)
      if (auto* l = QuarloDynCast<TGClass_QVLayout>(selected); l && l->IsPortalLayout()) DoAutoFullScreen = true;
    return;
  }
  if (OnlyFavouredLayoutsAllowed) {
    c->LastLayoutObject = nullptr;
    ShowFavouredLayouts = true;
    FavouredLayoutsNeeded(nullptr, EStack);
    CheckSelectDefaultNode();
    return;
  }
  if (!ShowFavouredLayouts) return;
  ActiveFavouredLayouts.clear();
  ActiveJumpLayouts.clear();
  ShowFavouredLayouts = false;
  LastFavouredLayouts.clear();
  TreeViewUI_RefreshChildNodes(false);
  c->LastLayoutObject = nullptr;
  CheckSelectDefaultNode();
}

TGClass_QVLayout* TGClass_QVLayouts::PortalLayoutNeeded(TGClass_QVLayout* ASourceLayout, const QString& ADestLayout) {
  TGClass_QVLayout* found = nullptr;
  if (ASourceLayout && ASourceLayout->ParentQLL()) {
    found = FindLayoutListLayout(ASourceLayout, ADestLayout);
    if (found && ShowFavouredLayouts && !found->TreeViewUI_HasConnection()) {
      TreeViewUI_AddChildNode(found, nullptr);
      ActiveJumpLayouts.append({found->GetUserClassName(), found});
    }
  } else if (ShowFavouredLayouts) {
    found = FindLayoutFile(ADestLayout);
    bool added = false;
    if (!found && QFileInfo(ADestLayout).isFile()) {
      found = AddSingleLayoutFile(ADestLayout);
      added = found != nullptr;
    }
    if (found && (added || !found->TreeViewUI_HasConnection())) {
      TreeViewUI_AddChildNode(found, nullptr);
      ActiveJumpLayouts.append({found->GetUserClassName(), found});
    }
  } else if (ASourceLayout) {
    found = ASourceLayout->FindPortalLayout(ADestLayout);
  }
  if (!found) RaiseFileNotAllowed(ADestLayout);
  return found;
}

void TGClass_QVLayouts::RemoveJumpLayouts() {
  for (qsizetype i = 0; i < ActiveJumpLayouts.size();) {
    TGClass_QVLayout* l = ActiveJumpLayouts[i].second;
    if (l->TreeViewUI_HasConnection() && !l->TreeViewUI_NodeIsSelected() && SelectedNode != l) {
      l->TreeViewUI_RemoveClass();
      ActiveJumpLayouts.removeAt(i);
      continue;
    }
    ++i;
  }
}

void TGClass_QVLayouts::QVLayoutsHandleDataFromQOMObject(TG_Quarlo* AObject, bool AAppendData) {
  QOMNode = nullptr;
  if (auto* node = dynamic_cast<IQVObjectManagerNode*>(AObject)) {
    QOMNode = node;
    node->AddObjectsToQueryResult(QOMObjects(), AAppendData);
    return;
  }
  QOMObjects()->Clear();
}

bool TGClass_QVLayouts::QOMSelectionReached(TG_Quarlo* AObject, bool AAppendData, QStringList& EStack) {
  QVLayoutsHandleDataFromQOMObject(AObject, AAppendData);
  bool fullScreen = false;
  HandleFavouredLayouts(QOMNode ? QOMNode->GetFavouredLayouts() : nullptr, EStack, fullScreen);
  return fullScreen;
}

void TGClass_QVLayouts::CheckSelectDefaultNode() {
  if (Config()->LastLayoutObject) {
    SelectNode(Config()->LastLayoutObject);
    return;
  }
  TreeViewUI_ExpandNode(false);
  TG_Quarlo* first = ShowFavouredLayouts ? (ActiveFavouredLayouts.isEmpty() ? nullptr : ActiveFavouredLayouts[0].second)
                                         : LayoutFolders()->CollectionItemClass(0);
  SelectNode(first ? first : this);
}

void TGClass_QVLayouts::CheckRefreshLayoutFile(const QString& AFileName, TGClass_Graphic* ChangedGraphic) {
  TGClass_QVLayout* l = FindLayoutFile(AFileName);
  if (!l || !ChangedGraphic || l->InGraphicLoader) return;
  l->GGraphic = QuarloPtrCast<TGClass_Graphic>(ChangedGraphic->GetCopyOfGraphic(true, false));
  l->PrepareGraphicForQV();
}

void TGClass_QVLayouts::CheckRefreshLayoutListLayout(TGClass_QVLayout* ASourceQVLayout) {
  if (!ASourceQVLayout || !ASourceQVLayout->ParentQLL() || !ASourceQVLayout->GGraphic) return;
  TGClass_QVLayoutFolder* root = FindARootFolder(qvlft_LayoutList, ASourceQVLayout->ParentQLL()->GetClassFileName());
  if (!root) return;
  QList<TGClass_QVLayout*> layouts;
  root->CollectLayouts(layouts);
  for (TGClass_QVLayout* l : layouts) {
    if (l == ASourceQVLayout || l->LayoutListID != ASourceQVLayout->LayoutListID) continue;
    l->GGraphic = ASourceQVLayout->GGraphic->GetCopyOfGraphic(true, false);
    l->GGraphic->QVLayoutList = ASourceQVLayout->GGraphic->QVLayoutList;
    l->PrepareGraphicForQV();
  }
}

void TGClass_QVLayouts::CheckLayoutSnippets(const QString& AbsoluteName) {
  for (TGClass_QVLayoutFolder* f : ItemsOf<TGClass_QVLayoutFolder>(LayoutFolders()))
    if (f->LayoutFolderType == qvlft_folder) f->CheckLayoutSnippets(AbsoluteName);
}
