/*
 * Connects the extended layout settings with the graphic that owns them, above all for snippets,
 * whose file names are stored relative to the document. Objects look up their graphic through the
 * parent chain at each call and do without it when there is none. Copying first refreshes the
 * absolute file name, and pasting turns that name back into one relative to the receiving
 * document. The messages and child snippets of a snippet are runtime state, on which the summary
 * and the name searches work.
 */
#include "graphics/pages/TG_GraphicExtConfig.h"

#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "graphics/pages/Quarlo.ObjectTypeSource.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Empty parts add no line break: "" and "b" give "b", while "a" and "b" give two lines separated
// by CR LF.
QString JoinMessage(const QString& a, const QString& b) {
  if (b.isEmpty()) return a;
  return a.isEmpty() ? b : a + QStringLiteral("\r\n") + b;
}

// Null means that no parent is a graphic; callers must check for it, since a settings object can
// exist outside a document.
IQuarloGraphic* OwningGraphic(const TG_Quarlo& AObject) {
  IQuarloGraphic* graphic = nullptr;
  return AObject.ParentSupports(graphic) ? graphic : nullptr;
}

}  // namespace

// --- overview -------------------------------------------------------------------------

QString TGClass_GraphicLayoutOverviewConfig::GetUserClassName() { return ResStr(8876); }

bool TGClass_GraphicLayoutOverviewConfig::BuildParameterTree(TG_Quarlo*, qint32, TGClass_QuarloTree* Tree,
                                                             QString& InfoHint) {
  InfoHint.clear();
  IQuarloGraphic* graphic = OwningGraphic(*this);
  // The parameters come from the graphic's current object only if that object implements the
  // interface. Otherwise the tree is left as it was and the call still reports success.
  auto* source = graphic ? dynamic_cast<IQuarloObjectTypeSource*>(graphic->GraphicCurrentObject()) : nullptr;
  TGClass_ObjectTypeDefinitions* defs = source ? source->ObjectTypeSourceDefinitions() : nullptr;
  if (!defs || !Tree) return true;
  const QString type = source->ObjectTypeSourceDescriptor();
  defs->BuildObjectTypeParameters(Tree, nullptr, type, QString(), -1, -1, LtoBit(lbtvo_addallheadtables));
  defs->BuildObjectTypeParameters(Tree, nullptr, type, QString(), 3, 3, LtoBit(lbtvo_locvars));
  return true;
}

// --- snippet layer --------------------------------------------------------------------

void TGClass_EmbeddedLayoutLayer::InitHelp() { SetHelpClassID(10424); }
QString TGClass_EmbeddedLayoutLayer::GetUserClassName() { return ResStr(2019); }

// --- snippet --------------------------------------------------------------------------

void TGClass_EmbeddedLayout::InitRuntime() {
  // The base class is set up before the child collection is created; FreeRuntime goes the opposite
  // way and releases the collection first.
  TG_Quarlo::InitRuntime();
  FEmbeddedChildLayouts = TGClass_EmbeddedLayouts::CreateRoot();
}

void TGClass_EmbeddedLayout::FreeRuntime() {
  FEmbeddedChildLayouts.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_EmbeddedLayout::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // The layer and messages of the last embedding are taken over, but not the child snippets: this
  // object keeps its own collection. A source of another class yields null and changes nothing
  // here.
  if (const auto* source = QuarloDynCast<TGClass_EmbeddedLayout>(Source)) {
    CurrentLayerID = source->CurrentLayerID;
    CurrentMessage = source->CurrentMessage;
  }
}

void TGClass_EmbeddedLayout::InitHelp() { SetHelpClassID(10422); }

// The first non-empty text wins: the given name, then the file name as stored, then the general
// caption.
QString TGClass_EmbeddedLayout::GetUserClassName() {
  if (!Name().isEmpty()) return Name();
  if (!LayoutFileName().isEmpty()) return LayoutFileName();
  return ResStr(1993);
}

qint32 TGClass_EmbeddedLayout::GetImageIndex() {
  // Inactivity takes precedence, so a switched-off snippet shows 481 even if messages of an
  // earlier embedding remain.
  if (!IsActive()) return 481;
  return CurrentMessage.isEmpty() ? 482 : 483;
}

void TGClass_EmbeddedLayout::CopyToClipboard() {
  // The absolute name is a stored property, not computed on reading, so it must be brought up to
  // date before the base class makes the copy.
  RefreshAbsoluteLayoutFileName();
  TG_Quarlo::CopyToClipboard();
}

void TGClass_EmbeddedLayout::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  // Only a snippet pasted as a class replaces this one; the cast further down relies on this
  // check. Everything else takes the standard route, without touching the document.
  if (InsertOption != tclpo_PasteClass || !ClipClass || !ClipClass->InheritsFrom(StaticClass())) {
    TG_Quarlo::ExecutePasteFromClipboard(ClipClass, InsertOption);
    return;
  }
  // This must precede the paste, while the snippet still describes what the document embedded for
  // it.
  if (IQuarloGraphic* graphic = OwningGraphic(*this)) graphic->RemoveEmbeddedLayout(this);
  // Read before the base class pastes, so that the value does not depend on what the paste does to
  // either object.
  const QString pastedAbsolute = static_cast<TGClass_EmbeddedLayout*>(ClipClass)->AbsoluteFileName();
  TG_Quarlo::ExecutePasteFromClipboard(ClipClass, InsertOption);
  // The pasted relative name belongs to the source document's folder and would point elsewhere
  // from here. Without an absolute name there is nothing to convert, and the pasted name stays.
  if (!pastedAbsolute.isEmpty()) SetLayoutFileName(GetRelativeLayoutFileName(pastedAbsolute));
}

QString TGClass_EmbeddedLayout::GetRelativeLayoutFileName(const QString& FileName) const {
  IQuarloGraphic* graphic = OwningGraphic(*this);
  // A document without a file name has no folder to be relative to, so the name is passed through
  // unchanged.
  if (!graphic || graphic->GraphicFileName().isEmpty()) return FileName;
  return RelativeFileName(graphic->GraphicFileName(), FileName);
}

QString TGClass_EmbeddedLayout::GetAbsoluteLayoutFileName() const {
  IQuarloGraphic* graphic = OwningGraphic(*this);
  if (!graphic || graphic->GraphicFileName().isEmpty()) return LayoutFileName();
  // The leading "::" is needed: inside the class, the property AbsoluteFileName hides the free
  // function of the same name.
  return ::AbsoluteFileName(graphic->GraphicFileName(), LayoutFileName());
}

void TGClass_EmbeddedLayout::AddMessage(const QString& AMessage) {
  CurrentMessage = JoinMessage(CurrentMessage, AMessage);
}

// Collects this snippet's messages and those of its direct children, skipping empty ones. Messages
// from deeper levels are not gathered, unlike the name searches below, which go through all
// depths.
QString TGClass_EmbeddedLayout::BuildSummaryMessage() const {
  QString summary = CurrentMessage;
  if (FEmbeddedChildLayouts)
    for (const TGClass_EmbeddedLayout* child : FEmbeddedChildLayouts->Layouts())
      summary = JoinMessage(summary, child->CurrentMessage);
  return summary;
}

// If A embeds B and B embeds C, A depends on A, B and C. The search goes down through the runtime
// child collections, so it knows only what has been filled into them.
bool TGClass_EmbeddedLayout::DependingOn(const QString& AbsoluteName) const {
  if (SameText(AbsoluteFileName(), AbsoluteName)) return true;
  if (FEmbeddedChildLayouts)
    for (const TGClass_EmbeddedLayout* child : FEmbeddedChildLayouts->Layouts())
      if (child->DependingOn(AbsoluteName)) return true;
  return false;
}

// Unlike DependingOn, the snippet's own name does not count: with A embedding B and B embedding C,
// A finds B and C but not A.
bool TGClass_EmbeddedLayout::HasChildLayoutName(const QString& AbsoluteName) const {
  if (!FEmbeddedChildLayouts) return false;
  for (const TGClass_EmbeddedLayout* child : FEmbeddedChildLayouts->Layouts())
    if (SameText(child->AbsoluteFileName(), AbsoluteName) || child->HasChildLayoutName(AbsoluteName)) return true;
  return false;
}

// --- snippet collection ---------------------------------------------------------------

void TGClass_EmbeddedLayouts::InitHelp() { SetHelpClassID(10422); }

void TGClass_EmbeddedLayouts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  // Set after the base class has filled the options, so that these values are the ones that
  // remain.
  CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Insert | tcfbtn_Delete | tcfbtn_Up | tcfbtn_Down;
  CollectionOptions.PropsMsg = 301;
  CollectionOptions.HintRes = 3256;
}

QString TGClass_EmbeddedLayouts::GetUserClassName() { return ResStr(1992); }
QString TGClass_EmbeddedLayouts::GetClipboardName() { return ResStr(1993); }

void TGClass_EmbeddedLayouts::CopyToClipboard() {
  RefreshAbsoluteLayoutFileNames();
  TG_Quarlo::CopyToClipboard();
}

void TGClass_EmbeddedLayouts::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  // Snippets already in the collection get their absolute names now, because the loop after the
  // paste rebuilds the relative name of every snippet found there, not only of the pasted ones.
  RefreshAbsoluteLayoutFileNames();
  // The document clears its embedded layouts while the old items still exist; the base class
  // changes the collection only afterwards.
  if (IQuarloGraphic* graphic = OwningGraphic(*this)) graphic->RemoveAllEmbeddedLayouts();
  TG_Quarlo::ExecutePasteFromClipboard(ClipClass, InsertOption);
  // A snippet without an absolute name (copied before names were carried) keeps its name.
  for (TGClass_EmbeddedLayout* layout : Layouts())
    if (!layout->AbsoluteFileName().isEmpty())
      layout->SetLayoutFileName(layout->GetRelativeLayoutFileName(layout->AbsoluteFileName()));
}

void TGClass_EmbeddedLayouts::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  TG_Quarlo::BeforeDeleteCollectionItem(Item, ItemRemoved);
  // The class check makes the cast below valid; a null item or one of another class is left to the
  // base class alone.
  if (Item && Item->InheritsFrom(TGClass_EmbeddedLayout::StaticClass()))
    if (IQuarloGraphic* graphic = OwningGraphic(*this))
      graphic->RemoveEmbeddedLayout(static_cast<TGClass_EmbeddedLayout*>(Item));
}

QList<TGClass_EmbeddedLayout*> TGClass_EmbeddedLayouts::Layouts() const {
  return ItemsOf<TGClass_EmbeddedLayout>(this).ToList();
}

TGClass_EmbeddedLayout* TGClass_EmbeddedLayouts::AddLayout() {
  return AddItemOf<TGClass_EmbeddedLayout>(this);
}

void TGClass_EmbeddedLayouts::RefreshAbsoluteLayoutFileNames() {
  for (TGClass_EmbeddedLayout* layout : Layouts()) layout->RefreshAbsoluteLayoutFileName();
}

bool TGClass_EmbeddedLayouts::HasActiveLayouts() const {
  for (const TGClass_EmbeddedLayout* layout : Layouts())
    if (layout->IsActive()) return true;
  return false;
}

bool TGClass_EmbeddedLayouts::HasLayoutName(const QString& AbsoluteName) const {
  if (IQuarloGraphic* graphic = OwningGraphic(*this))
    if (SameText(graphic->GraphicFileName(), AbsoluteName)) return true;
  for (const TGClass_EmbeddedLayout* layout : Layouts())
    if (layout->HasChildLayoutName(AbsoluteName)) return true;
  return false;
}

// --- extended settings ----------------------------------------------------------------

void TGClass_GraphicExtConfig::InitHelp() {
  SetHelpClassID(8766);
  // The overview class has no InitHelp of its own, so its help page is assigned from here,
  // provided the child exists.
  if (TGClass_GraphicLayoutOverviewConfig* overview = LayoutOverviewConfig()) overview->SetHelpClassID(8772);
}

QString TGClass_GraphicExtConfig::GetUserClassName() { return ResStr(5912); }

void TGClass_GraphicExtConfig::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

// A node needs both its switch and an existing child. Switching a function off hides the node but
// keeps its settings. For snippets the collection itself becomes the node, leaving out the
// configuration object in between.
void TGClass_GraphicExtConfig::TreeViewUI_CreateChildNodes() {
  if (EnablePortalFunctions())
    if (TG_Quarlo* portal = QLGraphicPortalConfig()) TreeViewUI_AddChildClass(portal);
  if (LayoutOverviewConfiguration())
    if (TG_Quarlo* overview = LayoutOverviewConfig()) TreeViewUI_AddChildClass(overview);
  if (EnableEmbeddedLayouts())
    if (TGClass_EmbeddedLayoutsConfig* config = EmbeddedLayoutsConfig())
      if (TG_Quarlo* snippets = config->EmbeddedLayouts()) TreeViewUI_AddChildClass(snippets);
}

// The result does not depend on EnablePortalFunctions: settings may be returned while the portal
// is switched off, and null only says that an object is absent.
TGClass_QLGraphicWebConfig* TGClass_GraphicExtConfig::WebConfig() const {
  const TGClass_QLGraphicPortalConfig* portal = QLGraphicPortalConfig();
  return portal ? portal->WebConfig() : nullptr;
}
