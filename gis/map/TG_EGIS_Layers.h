#pragma once
// The ordered layers of a map (index 0 drawn first, at the bottom) and the loops over one
// kind of them. Items may be of any registered class; items of unregistered identifiers are
// left out when a map is read.
#include <functional>
#include <memory>

#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_EGIS_Layers;

// An enumerator over the layers that pass a test: MoveNext advances to the next such layer
// (False past the last, the index then equals the count), Current is the layer there. It
// holds no snapshot: a change of the collection during a loop changes what it sees.
class TLayerEnumerator {
 public:
  using TTest = std::function<bool(TGClass_EGIS_LayerElementar*)>;
  TLayerEnumerator(const TGClass_EGIS_Layers* Layers, TTest Test) : FLayers(Layers), FTest(std::move(Test)) {}
  bool MoveNext();
  TGClass_EGIS_LayerElementar* GetCurrent() const;
  TGClass_EGIS_LayerElementar* Current() const { return GetCurrent(); }
  qint32 ElementIndex() const { return FElementIndex; }

 private:
  const TGClass_EGIS_Layers* FLayers;
  TTest FTest;
  qint32 FElementIndex = -1;
};

// A range over the layers that pass a test, for range-for loops and GetEnumerator.
class TLayerElements {
 public:
  TLayerElements(const TGClass_EGIS_Layers* Layers, TLayerEnumerator::TTest Test)
      : FLayers(Layers), FTest(std::move(Test)) {}
  std::unique_ptr<TLayerEnumerator> GetEnumerator() const {
    return std::make_unique<TLayerEnumerator>(FLayers, FTest);
  }
  class iterator {
   public:
    explicit iterator(std::unique_ptr<TLayerEnumerator> e) : FEnum(std::move(e)) {
      if (FEnum && !FEnum->MoveNext()) FEnum.reset();
    }
    TGClass_EGIS_LayerElementar* operator*() const { return FEnum->GetCurrent(); }
    iterator& operator++() {
      if (!FEnum->MoveNext()) FEnum.reset();
      return *this;
    }
    bool operator!=(const iterator& other) const { return FEnum != other.FEnum; }

   private:
    std::unique_ptr<TLayerEnumerator> FEnum;
  };
  iterator begin() const { return iterator(GetEnumerator()); }
  iterator end() const { return iterator(nullptr); }

 protected:
  const TGClass_EGIS_Layers* FLayers;
  TLayerEnumerator::TTest FTest;
};

// The layers of one kind, or all for lt_ALL. The collection keeps one such object: Loop
// sets its kind and returns it, and an enumerator copies the kind when it is created, so
// Loop(lt_WMS) followed by Loop(lt_TMS) before either loop starts enumerates lt_TMS twice.
class TEnum_LayerElements {
 public:
  explicit TEnum_LayerElements(const TGClass_EGIS_Layers* Layers) : FLayers(Layers) {}
  TEGISLayerType LayerType() const { return FLayerType; }
  void SetLayerType(TEGISLayerType Value) { FLayerType = Value; }
  std::unique_ptr<TLayerEnumerator> GetEnumerator() const;
  TLayerElements::iterator begin() const { return TLayerElements::iterator(GetEnumerator()); }
  TLayerElements::iterator end() const { return TLayerElements::iterator(nullptr); }

 private:
  const TGClass_EGIS_Layers* FLayers;
  TEGISLayerType FLayerType = lt_ALL;
};

class TGClass_EGIS_Layers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_Layers, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TG_Quarlo, 1))
 public:
  void InitRuntime() override;
  void InitHelp() override {}
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 11; }
  // Every layer as a node, in drawing order (the bottom layer first), each with its own nodes.
  void TreeViewUI_CreateChildNodes() override;

  qint32 LayerCount() const { return qint32(ItemCount()); }
  // The item at the index as a layer; nullptr for an item of another class.
  TGClass_EGIS_LayerElementar* LayerAt(qint32 Index) const;

  // The vector layer with the highest index; nullptr when there is none.
  TGClass_EGIS_LayerElementar* TopVectorLayer() const;
  TEnum_LayerElements& Loop(TEGISLayerType AValue);
  const TLayerElements& VectorLayers() const { return *FVectorLayers; }
  const TLayerElements& CrossSectionLayers() const { return *FCrossSectionLayers; }
  const TLayerElements& QuarloQueryLayers() const { return *FQuarloQueryLayers; }

 protected:
  TGClass_EGIS_Layers() = default;

 private:
  std::unique_ptr<TLayerElements> FVectorLayers;
  std::unique_ptr<TLayerElements> FCrossSectionLayers;
  std::unique_ptr<TLayerElements> FQuarloQueryLayers;
  std::unique_ptr<TEnum_LayerElements> FEnum_LayerElements;
};
