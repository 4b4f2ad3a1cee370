// One layout of the query-view tree: its graphic from a list, a collection or a file (the
// file through the loader), the identifiers, and saving the user's edits back.
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "graphics/printing/TG_QVLoader.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// The error's detail lines newest first, joined by line breaks.
QString LoadErrorText(const std::exception& e) {
  QStringList lines;
  ErrorLinesToStringsNewestFirst(e, lines);
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

// What the quick view does to a graphic before it shows it is the document's own preparation
// (QView_PrepareGraphic). It draws: user-interface thread only.
void QVPrepareGraphicForQuickView(TGClass_Graphic& G) { G.QView_PrepareGraphic(); }

void TGClass_QVLayout::InitRuntime() {
  TG_Quarlo::InitRuntime();
  PageStartsAtPerObject = TGClass_IDList::CreateRoot();
}

void TGClass_QVLayout::FreeRuntime() {
  // A loader still working keeps its own graphic and hands nothing to a layout that is gone.
  if (FLoader) FLoader->ForgetLayout();
  FLoader = nullptr;
  // Ends a pending retry, whose handler would otherwise call into this layout.
  QVListItemTimer.reset();
  GGraphic.reset();
  PageStartsAtPerObject.reset();
  TG_Quarlo::FreeRuntime();
}

TGClass_QVLayouts* TGClass_QVLayout::Root() const { return ParentAs<TGClass_QVLayouts>(this); }
TGClass_QVLayoutFolder* TGClass_QVLayout::Folder() const { return ParentAs<TGClass_QVLayoutFolder>(this); }

TGClass_GQResult* TGClass_QVLayout::QOMObjects() const {
  TGClass_QVLayouts* r = Root();
  // There is no sensible default for the objects, so a layout outside a tree raises here, whereas
  // ImmediateCalculate simply answers true.
  if (!r) RaiseInternalError("ParentLayouts");
  return r->QOMObjects();
}

bool TGClass_QVLayout::IsEGISPrintLayout() const {
  const TGClass_QVLayouts* r = Root();
  return r && r->ShowEGISPrintLayouts;
}

bool TGClass_QVLayout::ImmediateCalculate() const {
  TGClass_QVLayouts* r = Root();
  if (!r) return true;
  // A layout from a list takes the setting of the list's root folder, found by the list's file
  // name, and not that of the report or group folder it stands in.
  if (FParentQLL) {
    TGClass_QVLayoutFolder* f = r->FindARootFolder(qvlft_LayoutList, FParentQLL->GetClassFileName());
    return f ? f->ImmediateCalculate() : true;
  }
  TGClass_QVLayoutFolder* f = Folder();
  return f ? f->ImmediateCalculate() : true;
}

QString TGClass_QVLayout::GetUserClassName() {
  QString name = GGraphic ? GGraphic->Description() : QString();
  if (name.isEmpty() && FParentQLL) {
    // The sign is tested before the cast, because quint16 would turn -1 into 65535 and that number
    // would be looked up.
    TGClass_Graphic* g = LayoutListID >= 0 ? FParentQLL->GetLayoutByLListID(quint16(LayoutListID), false) : nullptr;
    if (g) name = g->Description();
    if (name.isEmpty()) name = QStringLiteral("???");
  }
  if (name.isEmpty()) name = FileNameWithoutExt(ExtractFileName(FileName));
  return name;
}

QString TGClass_QVLayout::GetFrameMainCaption() { return ResStr(IsEGISPrintLayout() ? 4192 : 3513); }

QString TGClass_QVLayout::GetFrameMainHint() {
  if (IsEGISPrintLayout()) return QString();
  return WrapTextLines(ResStr(3690) + u' ' + ResStr(3691), 60);
}

void TGClass_QVLayout::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

TG_QuarloClass TGClass_QVLayout::GetFrameClass(TG_Quarlo* ReferenzType) {
  // Tested first: without a graphic, for instance after a failed load, the error page is shown for
  // print layouts as well.
  if (!GGraphic) return TGFrame_QVErrorLayout::StaticClass();
  if (IsEGISPrintLayout()) return TGFrame_EGIS_PrintLayout::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

void TGClass_QVLayout::BeforeLeaveNode() {
  if (IsEGISPrintLayout()) return;
  // During a load the graphic is left alone, because StartLoader may have handed it to the loader.
  if (GGraphic && !InGraphicLoader) GGraphic->DATA_ClearObjects();
  ManualDataCalculated = false;
}

// Builds the graphic anew from one of three sources. Layouts of a collection or a list are filled
// and prepared at once from the graphic held there; a file layout gets an empty graphic here and
// is read later by a loader.
void TGClass_QVLayout::PrepareQVGraphic() {
  // The loader owns the graphic it fills; the layout's own stays as it is meanwhile.
  if (InGraphicLoader) return;
  try {
    GGraphic = TGClass_Graphic::CreateRoot();
    if (FParentQLC) {
      if (PLLGraphic) GGraphic->AssignClass(PLLGraphic);
      PrepareGraphicForQV();
    } else if (FParentQLL) {
      TGClass_Graphic* g = LayoutListID >= 0 ? FParentQLL->GetLayoutByLListID(quint16(LayoutListID), false) : nullptr;
      if (g) {
        GGraphic->AssignClass(g);
        GGraphic->QVLayoutList = FParentQLL;
      }
      PrepareGraphicForQV();
    } else {
      // A file layout is loaded again when it is needed next: an empty graphic is never
      // taken for a calculated one.
      GGraphicCalculated = false;
      LoadException.clear();
    }
  } catch (const std::exception& e) {
    // The error is kept as text and not passed on, so a folder being prepared goes on with its
    // next layout and this one shows the error page.
    GGraphic.reset();
    LoadException = LoadErrorText(e);
  }
}

void TGClass_QVLayout::PrepareGraphicForQV() {
  if (GGraphic) {
    GGraphic->QView_PrepareGraphic();
    SingleFrameCount = GGraphic->SingleFrameCount();
  }
  // Set even when there is no graphic, so that GraphicNeeded and ExecuteGraphicLoader do not start
  // a load for it.
  GGraphicCalculated = true;
}

TQVLoader* TGClass_QVLayout::StartLoader(const QString& AFileName) {
  // With an empty name the loader is given the layout's present graphic, as for print layouts;
  // otherwise it is given the file name and no graphic.
  auto* loader = new TQVLoader(this, AFileName.isEmpty() ? GGraphic.get() : nullptr, AFileName);
  // Remembered before the start, because LoadGraphicDone accepts a result only from the loader
  // noted here.
  FLoader = loader;
  loader->start();
  return loader;
}

// Answers 0 when there is nothing to load, 1 when a load is running or waiting for its turn, and 2
// when a loader was started now.
qint32 TGClass_QVLayout::ExecuteGraphicLoader(IQVListItem* ListItem) {
  if (GGraphicCalculated || FParentQLL) return 0;
  if (ListItem) QVListItem = ListItem;
  if (InGraphicLoader) return 1;
  // With all loader places taken, a timer asks again every 100 milliseconds; a timer that is
  // already waiting is kept.
  if (QVLoaderCount() >= QVMaxLoaders) {
    if (QVListItemTimer) return 1;
    QVListItemTimer = std::make_unique<QTimer>();
    QVListItemTimer->setInterval(100);
    // The handler captures this, which holds because the layout owns the timer and drops it in
    // FreeRuntime.
    QObject::connect(QVListItemTimer.get(), &QTimer::timeout, [this] { QVListItemTimerHit(); });
    QVListItemTimer->start();
    return 1;
  }
  InGraphicLoader = true;
  // Freed later: the timer may be the caller (its timeout handler).
  if (QVListItemTimer) {
    QVListItemTimer->stop();
    QVListItemTimer.release()->deleteLater();
  }
  StartLoader(IsEGISPrintLayout() ? QString() : FileName);
  return 2;
}

// Passing null keeps the list item that an earlier call remembered.
void TGClass_QVLayout::QVListItemTimerHit() { ExecuteGraphicLoader(nullptr); }

// A loader that is already running goes on; LoadGraphicDone then finds no item to update.
void TGClass_QVLayout::RemoveFromListItem() {
  QVListItemTimer.reset();
  QVListItem = nullptr;
}

// Waits in a nested event loop, so other events are handled meanwhile and callers must expect
// their state to change. True means that a load was waited for, not that it succeeded; GGraphic
// and LoadException tell that. The limit QVMaxLoaders is not applied here.
bool TGClass_QVLayout::GraphicNeeded() {
  if (GGraphicCalculated) return false;
  if (InGraphicLoader && FLoader) {
    // A load is under way: wait for it.
    QEventLoop loop;
    QObject::connect(FLoader, &TQVLoader::LoadDone, &loop, &QEventLoop::quit);
    loop.exec();
    return true;
  }
  // Marked like a background load, so that no second loader starts for the layout while
  // this one is waited for.
  InGraphicLoader = true;
  TQVLoader* loader = StartLoader(IsEGISPrintLayout() ? QString() : FileName);
  QEventLoop loop;
  QObject::connect(loader, &TQVLoader::LoadDone, &loop, &QEventLoop::quit);
  loop.exec();
  return true;
}

void TGClass_QVLayout::LoadGraphicDone(TQVLoader* Sender) {
  if (!Sender) return;
  // Lowered before the sender is compared, so a loader this layout no longer waits for gives its
  // place back too.
  --QVLoaderCount();
  if (Sender != FLoader) return;
  FLoader = nullptr;
  if (!Sender->LoadException.isEmpty()) {
    GGraphic.reset();
    LoadException = Sender->LoadException;
  } else {
    // When the loader hands over no graphic, the present one stays.
    if (TQuarloPtr<TGClass_Graphic> g = Sender->TakeGraphic()) GGraphic = std::move(g);
    if (GGraphic) SingleFrameCount = GGraphic->SingleFrameCount();
  }
  // Set after a failure as well, so a broken file is not read again until PrepareQVGraphic clears
  // the mark.
  GGraphicCalculated = true;
  InGraphicLoader = false;
  QVListItemTimer.reset();
  if (QVListItem) {
    QVListItem->SetCaption(QStringLiteral("_"));
    QVListItem->Repaint();
    // Told once and then forgotten; a later load must be given the item again.
    QVListItem = nullptr;
  }
}

// Prefers the layout's own graphic to the one in the list. The image belongs to that graphic, so
// the pointer should not be kept across a reload.
const QImage* TGClass_QVLayout::ThumbNeeded() {
  if (InGraphicLoader) return nullptr;
  if (GGraphic) return &GGraphic->QView_ThumbNeeded();
  if (PLLGraphic) return &PLLGraphic->QView_ThumbNeeded();
  return nullptr;
}

void TGClass_QVLayout::CreateRealTimeThumb() {
  if (GGraphic && !InGraphicLoader) GGraphic->QView_CreateThumb();
}

QString TGClass_QVLayout::AssignQVQOMObjects(bool AllowAssignStartObjectOnly) {
  if (!GGraphic) return QString();
  if (GGraphic->LinkMapItems) GGraphic->LinkMapItems->ServiceQuery.clear();
  TGClass_QVLayouts* r = Root();
  TG_Quarlo* node = nullptr;
  if (r) {
    r->Config()->LastObjectStartIndex = ObjectStartIndex;
    node = dynamic_cast<TG_Quarlo*>(r->QOMNode);
  }
  // When the ObjectsToGraphic hook is set, it takes the place of the graphic's own assignment.
  const QString text =
      ObjectsToGraphic ? ObjectsToGraphic(*GGraphic, node, QOMObjects(), ObjectStartIndex, AllowAssignStartObjectOnly)
                       : GGraphic->AssignQOMObjects(node, QOMObjects(), ObjectStartIndex, AllowAssignStartObjectOnly);
  // Drops the first character and keeps at most 255 of the rest: "xAB" gives "AB", and an empty
  // text stays empty.
  return text.mid(1).left(255);
}

// A report folder "Logs" in site.QLL gives "REPORT:Logs|site.QLL", a layout "Map" elsewhere in
// that list "LAYOUT:Map|site.QLL". FindLayoutListLayout understands the same prefixes but expects
// the part from "|" on to be removed.
QString TGClass_QVLayout::GetCOMParameter() {
  if (!FParentQLL) return FileName;
  TGClass_QVLayoutFolder* f = Folder();
  if (!f) return QString();
  if (f->LayoutFolderType == qvlft_report)
    return QStringLiteral("REPORT:") + f->FolderName() + u'|' + FParentQLL->GetClassFileName();
  return QStringLiteral("LAYOUT:") + GetUserClassName() + u'|' + FParentQLL->GetClassFileName();
}

TGClass_QVLayout* TGClass_QVLayout::FindPortalLayout(const QString& LayoutName) {
  TGClass_QVLayoutFolder* f = Folder();
  return f ? f->FindLayoutFile(LayoutName) : nullptr;
}

TGClass_QVLayoutFolder* TGClass_QVLayout::GetSaveAsFolder() {
  // New layouts of a list go to its folder of all layouts, even if this one is shown in a report
  // or group.
  if (FParentQLL) return QuarloDynCast<TGClass_QVLayoutFolder>(FParentQLL->PAllQVLayoutsFolder);
  return Folder();
}

QString TGClass_QVLayout::GetSaveAsNewFileName(const QString& NewName) const {
  // Stays in the present file's folder: "maps/a.QLO" saved as "b" gives "maps/b.QLO".
  return ExtractFilePath(QDir::fromNativeSeparators(FileName)) + MakeValidFileName(NewName) + QStringLiteral(".QLO");
}

bool TGClass_QVLayout::HasSaveAsNewName(const QString& NewName) {
  TGClass_QVLayoutFolder* f = GetSaveAsFolder();
  // Compares the names shown in the folder, ignoring case, and does not look at the disk.
  return f && f->FolderObjects()->FindChildLayout(NewName);
}

void TGClass_QVLayout::SaveQVWork(TGClass_Graphic* SourceGraphic, bool RefreshGraphic) {
  if (!SourceGraphic) return;
  SourceGraphic->SetIsLayout(true);
  SourceGraphic->Q4_ResetAllSelection();
  SourceGraphic->SetIsQuickLayout(false);
  // Runs on each way out, exceptions included, and marks the graphic that the layout holds by
  // then, which may be a new one.
  struct TQuickAgain {
    TGClass_QVLayout* L;
    ~TQuickAgain() {
      if (L->GGraphic) L->GGraphic->SetIsQuickLayout(true);
    }
  } const quickAgain{this};
  if (FParentQLL) {
    TGClass_Graphic* target = LayoutListID >= 0 ? FParentQLL->GetLayoutByLListID(quint16(LayoutListID), false) : nullptr;
    if (!target) RaiseInternalError("LayoutListID");
    FParentQLL->ExchangeLayout(target, SourceGraphic);
    // A layout of a list has no file of its own to save, so the whole list is written.
    FParentQLL->SaveToFileExt(FParentQLL->GetClassFileName());
    if (RefreshGraphic) {
      GGraphic = SourceGraphic->GetCopyOfGraphic(true, false);
      GGraphic->QVLayoutList = FParentQLL;
      PrepareGraphicForQV();
    }
    // The same layout can stand in several report and group folders, so the root is told of the
    // change.
    if (TGClass_QVLayouts* r = QVLayoutsRoot()) r->CheckRefreshLayoutListLayout(this);
  } else {
    SourceGraphic->SaveToFile(FileName);
    if (RefreshGraphic) {
      GGraphic = SourceGraphic->GetCopyOfGraphic(true, false);
      PrepareGraphicForQV();
    }
  }
  // Reached only after the save went through; an exception leaves both marks as they were.
  SourceGraphic->IsBadGraph = false;
  SourceGraphic->IsBadQVCGraph = false;
}

TGClass_QVLayout* TGClass_QVLayout::SaveQVWorkAs(TGClass_Graphic* SourceGraphic, const QString& NewName) {
  TGClass_QVLayoutFolder* target = GetSaveAsFolder();
  if (!target || !SourceGraphic) return nullptr;
  SourceGraphic->SetIsLayout(true);
  SourceGraphic->SetIsQuickLayout(false);
  SourceGraphic->Q4_ResetAllSelection();
  SourceGraphic->SetDescription(NewName);
  quint16 newID = 0;
  QString newFile;
  if (FParentQLL) {
    // The list receives one copy and the new tree entry another, so SourceGraphic stays with the
    // caller.
    newID = FParentQLL->AddLayout(SourceGraphic->GetCopyOfGraphic(true, false));
    FParentQLL->SaveToFileExt(FParentQLL->GetClassFileName());
  } else {
    newFile = GetSaveAsNewFileName(NewName);
    SourceGraphic->SaveToFile(newFile);
  }
  // Added after saving, so a failed save leaves no entry in the tree.
  TGClass_QVLayout* l = target->AddLayout();
  l->GGraphic = SourceGraphic->GetCopyOfGraphic(true, false);
  if (FParentQLL) {
    l->SetParentLayoutList(FParentQLL);
    l->LayoutListID = newID;
    l->GGraphic->SetLListID(newID);
    l->GGraphic->QVLayoutList = FParentQLL;
    l->PLLGraphic = FParentQLL->GetLayoutByLListID(newID, false);
  } else {
    l->FileName = newFile;
  }
  l->PrepareGraphicForQV();
  // Follows the assignment of the graphic, because the sort key comes from its description. The
  // pointer l stays valid, since items are taken out and put back, not rebuilt.
  target->ResortFolderObjects();
  SourceGraphic->IsBadGraph = false;
  SourceGraphic->IsBadQVCGraph = false;
  if (TGClass_QVLayouts* r = Root()) r->Config()->MerkeLastLayout(l);
  return l;
}
