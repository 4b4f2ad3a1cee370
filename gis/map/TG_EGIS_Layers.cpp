/*
 * Gives access to a map's layers by position, by kind or by a test. All of it goes through
 * LayerAt, which turns a bad index or an item of another class into nullptr, and the loops skip
 * such items. InitRuntime builds the ranges that Loop and the header's accessors dereference, so
 * it has to run before them.
 */
#include "gis/map/TG_EGIS_Layers.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

bool TLayerEnumerator::MoveNext() {
  const qint32 count = FLayers ? FLayers->LayerCount() : 0;
  // The index starts at -1. With three layers of which only index 1 passes, the first call steps
  // to 0, then 1, and returns true; the second runs to 3 and returns false.
  ++FElementIndex;
  while (FElementIndex < count) {
    TGClass_EGIS_LayerElementar* layer = FLayers->LayerAt(FElementIndex);
    if (layer && (!FTest || FTest(layer))) return true;
    ++FElementIndex;
  }
  // A further call after the end has raised the index to count + 1; this puts it back, so the end
  // position stays stable.
  FElementIndex = count;
  return false;
}

TGClass_EGIS_LayerElementar* TLayerEnumerator::GetCurrent() const {
  return FLayers ? FLayers->LayerAt(FElementIndex) : nullptr;
}

std::unique_ptr<TLayerEnumerator> TEnum_LayerElements::GetEnumerator() const {
  const TEGISLayerType type = FLayerType;  // the kind at this moment
  return std::make_unique<TLayerEnumerator>(FLayers, [type](TGClass_EGIS_LayerElementar* layer) {
    // MoveNext calls the test only with a layer that is not null, so no check is needed here.
    return type == lt_ALL || layer->LayerBasic()->GetLayerType() == type;
  });
}

void TGClass_EGIS_Layers::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FVectorLayers = std::make_unique<TLayerElements>(this, [](auto* l) { return l->IsVectorLayer(); });
  FCrossSectionLayers = std::make_unique<TLayerElements>(this, [](auto* l) { return l->IsCrossSectionLayer(); });
  FQuarloQueryLayers = std::make_unique<TLayerElements>(this, [](auto* l) { return l->IsQuarloQueryLayer(); });
  FEnum_LayerElements = std::make_unique<TEnum_LayerElements>(this);
}

QString TGClass_EGIS_Layers::GetUserClassName() { return ResStr(3836); }

void TGClass_EGIS_Layers::TreeViewUI_CreateChildNodes() {
  for (qint32 i = 0; i < LayerCount(); ++i)
    if (TGClass_EGIS_LayerElementar* layer = LayerAt(i)) TreeViewUI_AddChildClass(layer);
}

TGClass_EGIS_LayerElementar* TGClass_EGIS_Layers::LayerAt(qint32 Index) const {
  // Also covers an enumerator's -1 before its first MoveNext.
  if (Index < 0 || Index >= ItemCount()) return nullptr;
  return QuarloDynCast<TGClass_EGIS_LayerElementar>(Items()[Index]);
}

TGClass_EGIS_LayerElementar* TGClass_EGIS_Layers::TopVectorLayer() const {
  for (qint32 i = LayerCount() - 1; i >= 0; --i)
    if (TGClass_EGIS_LayerElementar* layer = LayerAt(i); layer && layer->IsVectorLayer()) return layer;
  return nullptr;
}

TEnum_LayerElements& TGClass_EGIS_Layers::Loop(TEGISLayerType AValue) {
  FEnum_LayerElements->SetLayerType(AValue);
  return *FEnum_LayerElements;
}
