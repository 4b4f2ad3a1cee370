/*
 * Looks up, creates and sorts drawing layers and derives three tables from them that answer by
 * layer number whether a layer is visible, shown on screen and printed. The tables are copies of
 * the layers' option bits, so a change to a bit or a number shows in them only after CreateVisTab
 * has run. Loading adds a default layer if needed, sorts, then builds the tables. Names are
 * matched without regard to case, and a request for a missing name can create the layer.
 */
#include "graphics/pages/TG_Layers.h"

#include "base/Quarlo.SQLText.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
void NoClipboard(TTG_ClipboardInfo& ClipboardInfo) { ClipboardInfo = TTG_ClipboardInfo(); }
}  // namespace

// --- one layer --------------------------------------------------------------------------

void TGClass_Layer::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ObjCount = 0;
}

QString TGClass_Layer::GetUserClassName() { return Name(); }

qint32 TGClass_Layer::GetImageIndex() {
  // The first match wins: a site-plan layer that is also hidden on screen answers 94, not 195.
  if (GetSectionObjectLayer()) return 167;
  if (GetSitePlanLayer()) return 94;
  if (GetEmbeddedLayoutLayer()) return 482;
  if (GetNoScreen()) return 195;
  if (GetNoPrinter()) return 354;
  return -1;
}

void TGClass_Layer::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) { NoClipboard(ClipboardInfo); }

TVariant TGClass_Layer::GetSortValue() { return TVariant(Name()); }

bool TGClass_Layer::CollectionCompareItemID(QString& ID) {
  ID = Name();
  return true;
}

QString TGClass_Layer::GetDXFName() const { return MakeFieldName30(Name()); }

// --- the layer collection ---------------------------------------------------------------

void TGClass_Layers::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // The default layer must exist before the tables are built, otherwise entry 1 of LayerVisTab
  // would stay false in a new document.
  AddDefaultLayerIfEmpty();
  SortByName();
  CreateVisTab();
}

TGClass_Layer* TGClass_Layers::AddDefaultLayerIfEmpty() {
  if (!Layers().isEmpty()) return nullptr;
  TGClass_Layer* layer = AddItemOf<TGClass_Layer>(this);
  // Options is left at its default of 1, which is the lob_Visible bit, so this layer starts out
  // visible.
  layer->SetNumber(1);
  layer->SetName(ResStr(1079));
  return layer;
}

void TGClass_Layers::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) { NoClipboard(ClipboardInfo); }

QList<TGClass_Layer*> TGClass_Layers::Layers() const { return ItemsOf<TGClass_Layer>(this).ToList(); }

void TGClass_Layers::SortByName() { SortUp(false); }

// The index is a position in the current order; sorting or adding a layer can make it stale, while
// the layer number stays valid.
qsizetype TGClass_Layers::IdxByNumber(qint32 LayerNumber) const {
  const QList<TGClass_Layer*> layers = Layers();
  for (qsizetype i = 0; i < layers.size(); ++i)
    if (layers[i]->Number() == LayerNumber) return i;
  return -1;
}

TGClass_Layer* TGClass_Layers::ByNumber(qint32 LayerNumber) const {
  for (TGClass_Layer* layer : ItemsOf<TGClass_Layer>(this))
    if (layer->Number() == LayerNumber) return layer;
  return nullptr;
}

QString TGClass_Layers::NameByNumber(qint32 LayerNumber) const {
  const TGClass_Layer* layer = ByNumber(LayerNumber);
  return layer ? layer->Name() : QString();
}

bool TGClass_Layers::NumberByName(const QString& AName, qint32& LayerNumber) const {
  for (TGClass_Layer* layer : ItemsOf<TGClass_Layer>(this))
    if (SameText(layer->Name(), AName)) {
      LayerNumber = layer->Number();
      return true;
    }
  return false;
}

qint32 TGClass_Layers::NumberByName(const QString& AName) const {
  // Preset because the two-argument form does not touch the number when no name matches.
  qint32 number = -1;
  NumberByName(AName, number);
  return number;
}

TGClass_Layer* TGClass_Layers::FindLayer(const QString& AName) const {
  qint32 number = -1;
  // Goes from name to number and back to a layer, so the result is the first layer in collection
  // order that holds that number.
  return NumberByName(AName, number) ? ByNumber(number) : nullptr;
}

qint32 TGClass_Layers::GetFirstFree() const {
  // Number is a byte, so 256 entries cover every possible index. With 1, 2 and 4 in use the answer
  // is 3; a layer numbered 0 has no influence, as the search starts at 1.
  std::array<bool, 256> used{};
  for (TGClass_Layer* layer : ItemsOf<TGClass_Layer>(this)) used[layer->Number()] = true;
  for (qint32 n = 1; n <= 255; ++n)
    if (!used[std::size_t(n)]) return n;
  return 0;
}

void TGClass_Layers::CreateVisTab() {
  // Entries without a layer keep these values: not visible, yet not barred from screen or printer.
  // Refilling all three first also clears what a removed or renumbered layer left behind.
  LayerVisTab.fill(false);
  LayerScreenTab.fill(true);
  LayerPrinterTab.fill(true);
  for (qint32 n = 1; n <= 255; ++n) {
    // If several layers share a number, the first in collection order decides the entry.
    const TGClass_Layer* layer = ByNumber(n);
    if (!layer) continue;
    LayerVisTab[std::size_t(n)] = layer->GetVisible();
    LayerScreenTab[std::size_t(n)] = !layer->GetNoScreen();
    LayerPrinterTab[std::size_t(n)] = !layer->GetNoPrinter();
  }
}

TGClass_Layer* TGClass_Layers::AddNewLayer(const QString& AName) {
  const qint32 number = GetFirstFree();
  // Counted before the new layer is added: with three layers present, the new one gets SortID 4.
  const qint32 last = qint32(Layers().size());
  TGClass_Layer* layer = AddItemOf<TGClass_Layer>(this);
  layer->SetNumber(quint8(number));
  layer->SetName(AName);
  layer->SortID = last + 1;  // among equal names the new layer comes last
  SortByName();
  CreateVisTab();
  return layer;
}

TGClass_Layer* TGClass_Layers::LayerNeeded(const QString& AName) {
  // Since case is ignored, asking for "walls" returns an existing "Walls" and leaves its spelling
  // as it is.
  if (TGClass_Layer* layer = FindLayer(AName)) return layer;
  return AddNewLayer(AName);
}

void TGClass_Layers::DeleteLayer(qint32 ALayerNumber) {
  if (TGClass_Layer* layer = ByNumber(ALayerNumber)) FreeCollectionItem(layer);
}

bool TGClass_Layers::IsSpecialLayer(qint32 LayerNumber, qint32 Option) const {
  const TGClass_Layer* layer = ByNumber(LayerNumber);
  // The 3 is the property number of Options, a 32-bit value, hence the limit of 0 to 31 for the
  // bit. An unknown layer number gives false.
  return layer && Option >= 0 && Option < 32 && layer->GetItemOption(3, Option);
}

bool TGClass_Layers::IsSectionObjectLayer(qint32 LayerNumber) const {
  return IsSpecialLayer(LayerNumber, lob_SectionObjectLayer);
}
bool TGClass_Layers::IsSitePlanLayer(qint32 LayerNumber) const { return IsSpecialLayer(LayerNumber, lob_SitePlanLayer); }
bool TGClass_Layers::IsEmbeddedLayoutLayer(qint32 LayerNumber) const {
  return IsSpecialLayer(LayerNumber, lob_EmbeddedLayoutLayer);
}

qint32 TGClass_Layers::CountQVCLayers() const {
  qint32 count = 0;
  for (TGClass_Layer* layer : ItemsOf<TGClass_Layer>(this))
    if (layer->GetQuickSetting()) ++count;
  return count;
}

// --- the document's layer child ---------------------------------------------------------

void TGClass_GraphicLayers::InitRuntime() {
  TG_Quarlo::InitRuntime();
  IsQVC = false;
  SelectedLayer = 0;
  ZoomToLayer = 0;
}

QString TGClass_GraphicLayers::GetUserClassName() { return ResStr(1083); }
void TGClass_GraphicLayers::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboard(ClipboardInfo);
}
void TGClass_GraphicLayers::InitHelp() { SetHelpClassID(2404); }

TGClass_Layer* TGClass_GraphicLayers::LayerNeeded(const QString& AName, bool Visible, bool Activate) {
  TGClass_Layers* layers = GetLayers();
  TGClass_Layer* layer = layers->LayerNeeded(AName);
  // Applies to a layer that already existed as well, so passing false hides it. The tables are
  // rebuilt afterwards because those made while adding a layer predate this bit.
  layer->SetVisible(Visible);
  layers->CreateVisTab();
  // The active layer is remembered by number, so later sorting does not affect it.
  if (Activate) SetActLayer(layer->Number());
  return layer;
}
