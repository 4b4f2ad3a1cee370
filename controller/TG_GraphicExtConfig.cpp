#include "controller/TG_GraphicExtConfig.h"

#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

// Property 3 (free parameter lines) has no name in the class JSON form.
const TQuarloAttributeTable kExtAttributes(
    TGClass_GraphicExtConfig::StaticClass(),
    {{1, "EnablePortalFunctions", "TG_PropertyByte"},
     {2, "QLGraphicPortalConfig", "TGClass_QLGraphicPortalConfig"},
     {4, "LayoutOverviewConfiguration", "TG_PropertyByte"},
     {5, "LayoutOverviewConfig", "TGClass_GraphicLayoutOverviewConfig"},
     {6, "EnableEmbeddedLayouts", "TG_PropertyByte"},
     {7, "EmbeddedLayoutsConfig", "TGClass_EmbeddedLayoutsConfig"}});
const TQuarloAttributeTable kOverviewAttributes(TGClass_GraphicLayoutOverviewConfig::StaticClass(),
                                                {{1, "ObjectCondition", "TG_PropertyString"}});
const TQuarloAttributeTable kLayerAttributes(TGClass_EmbeddedLayoutLayer::StaticClass(),
                                             {{1, "Options", "TG_PropertyInt32"}});
const TQuarloAttributeTable kSnippetAttributes(
    TGClass_EmbeddedLayout::StaticClass(),
    {{1, "LayoutFileName", "TG_PropertyString"},
     {2, "IsActive", "TG_PropertyByte"},
     {3, "ForeGround", "TG_PropertyByte"},
     {4, "FitToDestination", "TG_PropertyByte"},
     {5, "EmbeddedLayoutLayer", "TGClass_EmbeddedLayoutLayer"},
     {6, "Name", "TG_PropertyString"},
     {7, "AbsoluteFileName", "TG_PropertyString"},
     {8, "AddFrameQueries", "TG_PropertyByte"}});
const TQuarloAttributeTable kSnippetsAttributes(TGClass_EmbeddedLayouts::StaticClass(),
                                                {{0, "EmbeddedLayout", "TGClass_EmbeddedLayout"}});
const TQuarloAttributeTable kSnippetsConfigAttributes(TGClass_EmbeddedLayoutsConfig::StaticClass(),
                                                      {{1, "EmbeddedLayouts", "TGClass_EmbeddedLayouts"}});

QString JoinMessage(const QString& a, const QString& b) {
  if (b.isEmpty()) return a;
  return a.isEmpty() ? b : a + QStringLiteral("\r\n") + b;
}

IQuarloGraphic* OwningGraphic(const TG_Quarlo& AObject) {
  IQuarloGraphic* graphic = nullptr;
  return AObject.ParentSupports(graphic) ? graphic : nullptr;
}

}  // namespace

// --- overview -------------------------------------------------------------------------

void TGClass_GraphicLayoutOverviewConfig::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
}
QString TGClass_GraphicLayoutOverviewConfig::GetUserClassName() { return ResStr(8876); }

// --- snippet layer --------------------------------------------------------------------

void TGClass_EmbeddedLayoutLayer::InitProperties() {
  TG_Quarlo::InitProperties();
  if (InitProperty<TG_PropertyInt32>(1)) SetPVInt32(1, 0b0111);
}
void TGClass_EmbeddedLayoutLayer::InitHelp() { SetHelpClassID(10424); }
QString TGClass_EmbeddedLayoutLayer::GetUserClassName() { return ResStr(2019); }

// --- snippet --------------------------------------------------------------------------

void TGClass_EmbeddedLayout::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
  if (InitProperty<TG_PropertyByte>(2)) SetPVBoolean(2, true);
  InitProperty<TG_PropertyByte>(3);
  InitProperty<TG_PropertyByte>(4);
  InitQuarloClass(TGClass_EmbeddedLayoutLayer::StaticClass(), 5, 1);
  InitProperty<TG_PropertyString>(6);
  InitProperty<TG_PropertyString>(7);
  if (InitProperty<TG_PropertyByte>(8)) SetPVBoolean(8, true);
}

void TGClass_EmbeddedLayout::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FEmbeddedChildLayouts = TGClass_EmbeddedLayouts::CreateRoot();
}

void TGClass_EmbeddedLayout::FreeRuntime() {
  FEmbeddedChildLayouts.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_EmbeddedLayout::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (Source && Source->InheritsFrom(StaticClass())) {
    const auto* source = static_cast<const TGClass_EmbeddedLayout*>(Source);
    CurrentLayerID = source->CurrentLayerID;
    CurrentMessage = source->CurrentMessage;
  }
}

void TGClass_EmbeddedLayout::InitHelp() { SetHelpClassID(10422); }

QString TGClass_EmbeddedLayout::GetUserClassName() {
  if (!Name().isEmpty()) return Name();
  if (!LayoutFileName().isEmpty()) return LayoutFileName();
  return ResStr(1993);
}

qint32 TGClass_EmbeddedLayout::GetImageIndex() {
  if (!IsActive()) return 481;
  return CurrentMessage.isEmpty() ? 482 : 483;
}

void TGClass_EmbeddedLayout::CopyToClipboard() {
  RefreshAbsoluteLayoutFileName();
  TG_Quarlo::CopyToClipboard();
}

void TGClass_EmbeddedLayout::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  if (InsertOption != tclpo_PasteClass || !ClipClass || !ClipClass->InheritsFrom(StaticClass())) {
    TG_Quarlo::ExecutePasteFromClipboard(ClipClass, InsertOption);
    return;
  }
  if (IQuarloGraphic* graphic = OwningGraphic(*this)) graphic->RemoveEmbeddedLayout(this);
  const QString pastedAbsolute = static_cast<TGClass_EmbeddedLayout*>(ClipClass)->AbsoluteFileName();
  TG_Quarlo::ExecutePasteFromClipboard(ClipClass, InsertOption);
  if (!pastedAbsolute.isEmpty()) SetLayoutFileName(GetRelativeLayoutFileName(pastedAbsolute));
}

TGClass_EmbeddedLayoutLayer* TGClass_EmbeddedLayout::LayoutLayer() const {
  return ChildAs<TGClass_EmbeddedLayoutLayer>(this, 5);
}

QString TGClass_EmbeddedLayout::GetRelativeLayoutFileName(const QString& FileName) const {
  IQuarloGraphic* graphic = OwningGraphic(*this);
  if (!graphic || graphic->GraphicFileName().isEmpty()) return FileName;
  return RelativeFileName(graphic->GraphicFileName(), FileName);
}

QString TGClass_EmbeddedLayout::GetAbsoluteLayoutFileName() const {
  IQuarloGraphic* graphic = OwningGraphic(*this);
  if (!graphic || graphic->GraphicFileName().isEmpty()) return LayoutFileName();
  return ::AbsoluteFileName(graphic->GraphicFileName(), LayoutFileName());
}

void TGClass_EmbeddedLayout::AddMessage(const QString& AMessage) {
  CurrentMessage = JoinMessage(CurrentMessage, AMessage);
}

QString TGClass_EmbeddedLayout::BuildSummaryMessage() const {
  QString summary = CurrentMessage;
  if (FEmbeddedChildLayouts)
    for (const TGClass_EmbeddedLayout* child : FEmbeddedChildLayouts->Layouts())
      summary = JoinMessage(summary, child->CurrentMessage);
  return summary;
}

bool TGClass_EmbeddedLayout::DependingOn(const QString& AbsoluteName) const {
  if (SameText(AbsoluteFileName(), AbsoluteName)) return true;
  if (FEmbeddedChildLayouts)
    for (const TGClass_EmbeddedLayout* child : FEmbeddedChildLayouts->Layouts())
      if (child->DependingOn(AbsoluteName)) return true;
  return false;
}

bool TGClass_EmbeddedLayout::HasChildLayoutName(const QString& AbsoluteName) const {
  if (!FEmbeddedChildLayouts) return false;
  for (const TGClass_EmbeddedLayout* child : FEmbeddedChildLayouts->Layouts())
    if (SameText(child->AbsoluteFileName(), AbsoluteName) || child->HasChildLayoutName(AbsoluteName)) return true;
  return false;
}

// --- snippet collection ---------------------------------------------------------------

void TGClass_EmbeddedLayouts::InitProperties() {
  TG_Quarlo::InitProperties();
  LoadClassCollection(TGClass_EmbeddedLayout::StaticClass());
}

void TGClass_EmbeddedLayouts::InitHelp() { SetHelpClassID(10422); }

void TGClass_EmbeddedLayouts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_SpecialButtonSet;
  CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Insert | tcfbtn_Delete | tcfbtn_Up | tcfbtn_Down;
  CollectionOptions.CollectionClass = TGClass_EmbeddedLayout::StaticClass();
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
  RefreshAbsoluteLayoutFileNames();
  if (IQuarloGraphic* graphic = OwningGraphic(*this)) graphic->RemoveAllEmbeddedLayouts();
  TG_Quarlo::ExecutePasteFromClipboard(ClipClass, InsertOption);
  // A snippet without an absolute name (copied before names were carried) keeps its name.
  for (TGClass_EmbeddedLayout* layout : Layouts())
    if (!layout->AbsoluteFileName().isEmpty())
      layout->SetLayoutFileName(layout->GetRelativeLayoutFileName(layout->AbsoluteFileName()));
}

void TGClass_EmbeddedLayouts::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  TG_Quarlo::BeforeDeleteCollectionItem(Item, ItemRemoved);
  if (Item && Item->InheritsFrom(TGClass_EmbeddedLayout::StaticClass()))
    if (IQuarloGraphic* graphic = OwningGraphic(*this))
      graphic->RemoveEmbeddedLayout(static_cast<TGClass_EmbeddedLayout*>(Item));
}

QList<TGClass_EmbeddedLayout*> TGClass_EmbeddedLayouts::Layouts() const {
  QList<TGClass_EmbeddedLayout*> list;
  for (int i = 0; i < int(ItemCount()); ++i)
    if (auto* layout = ItemAs<TGClass_EmbeddedLayout>(this, i)) list.append(layout);
  return list;
}

TGClass_EmbeddedLayout* TGClass_EmbeddedLayouts::AddLayout() {
  return static_cast<TGClass_EmbeddedLayout*>(AddClassToCollection(TGClass_EmbeddedLayout::StaticClass()));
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

void TGClass_EmbeddedLayoutsConfig::InitProperties() {
  TG_Quarlo::InitProperties();
  InitQuarloClass(TGClass_EmbeddedLayouts::StaticClass(), 1);
}

TGClass_EmbeddedLayouts* TGClass_EmbeddedLayoutsConfig::EmbeddedLayouts() const {
  return ChildAs<TGClass_EmbeddedLayouts>(this, 1);
}

// --- extended settings ----------------------------------------------------------------

void TGClass_GraphicExtConfig::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyByte>(1);
  InitQuarloClass(TGClass_QLGraphicPortalConfig::StaticClass(), 2);
  InitQuarloClass(TGClass_StringList::StaticClass(), 3);
  InitProperty<TG_PropertyByte>(4);
  InitQuarloClass(TGClass_GraphicLayoutOverviewConfig::StaticClass(), 5);
  InitProperty<TG_PropertyByte>(6);
  InitQuarloClass(TGClass_EmbeddedLayoutsConfig::StaticClass(), 7);
}

void TGClass_GraphicExtConfig::InitHelp() {
  SetHelpClassID(8766);
  if (TGClass_GraphicLayoutOverviewConfig* overview = LayoutOverviewConfig()) overview->SetHelpClassID(8772);
}

QString TGClass_GraphicExtConfig::GetUserClassName() { return ResStr(5912); }

void TGClass_GraphicExtConfig::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_GraphicExtConfig::TreeViewUI_CreateChildNodes() {
  if (EnablePortalFunctions())
    if (TG_Quarlo* portal = QLGraphicPortalConfig()) TreeViewUI_AddChildClass(portal);
  if (LayoutOverviewConfiguration())
    if (TG_Quarlo* overview = LayoutOverviewConfig()) TreeViewUI_AddChildClass(overview);
  if (EnableEmbeddedLayouts())
    if (TGClass_EmbeddedLayoutsConfig* config = EmbeddedLayoutsConfig())
      if (TG_Quarlo* snippets = config->EmbeddedLayouts()) TreeViewUI_AddChildClass(snippets);
}

TGClass_QLGraphicPortalConfig* TGClass_GraphicExtConfig::QLGraphicPortalConfig() const {
  return ChildAs<TGClass_QLGraphicPortalConfig>(this, 2);
}
TGClass_StringList* TGClass_GraphicExtConfig::GraphicExtParameters() const {
  return ChildAs<TGClass_StringList>(this, 3);
}
TGClass_GraphicLayoutOverviewConfig* TGClass_GraphicExtConfig::LayoutOverviewConfig() const {
  return ChildAs<TGClass_GraphicLayoutOverviewConfig>(this, 5);
}
TGClass_EmbeddedLayoutsConfig* TGClass_GraphicExtConfig::EmbeddedLayoutsConfig() const {
  return ChildAs<TGClass_EmbeddedLayoutsConfig>(this, 7);
}
TGClass_QLGraphicWebConfig* TGClass_GraphicExtConfig::WebConfig() const {
  const TGClass_QLGraphicPortalConfig* portal = QLGraphicPortalConfig();
  return portal ? portal->WebConfig() : nullptr;
}
