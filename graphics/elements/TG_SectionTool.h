#pragma once
// The layer-joining section tool of cross-section layouts: the user clicks one layer of a
// borehole column after the other; each clicked layer becomes an item with the layer's
// rectangle on the page, kept sorted from left to right. The borehole column finds the
// clicked layer and adds, extends or removes its item; the graphic document drives the tool
// and builds the outline and the fill sign of the new area (graphics/documents).
//
// An item points to the element that holds its layer. Every live tool is known here, so an
// element that goes away removes its items from all of them first (ForgetElement): no item
// ever points to a freed element.

#include <QList>
#include <QPoint>
#include <QString>
#include <algorithm>
#include <stdexcept>

#include "base/SignRecords.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/TG_SectionToolSettings.h"

class TGClass_GraphicPage;
class TQO_SectionTool;
class TGClass_PolyPoints;
class TGClass_SignOutLine;

// A column that holds layers (the borehole log): adds, extends or removes the tool item of
// the layer under the page point on APage; true when the tool changed.
class IQuarloSectionToolLayers {
 public:
  virtual ~IQuarloSectionToolLayers() = default;
  virtual bool FindSectionToolLayer(TQO_SectionTool& ATool, TGClass_GraphicPage* APage, const QPoint& AWorldMousePos,
                                    bool AShiftPress) = 0;
};

// One clicked layer.
struct TQO_SectionToolItem {
  TG_Quarlo* GraphicElement = nullptr;  // the element that holds the layer (not owned)
  TQL_RightInfo RightInfo;              // RightRect: the layer's rectangle in page units
  TLayerSign LayerSign;
  QString SignTab;
  TLayerSignType SignMergeTRC = dlogst_auto;
  qint32 BreakProz = 0;
};

// Compares two items by the left edge of their rectangles, ascending.
class TQO_SectionToolItemComparer {
 public:
  int Compare(const TQO_SectionToolItem* A, const TQO_SectionToolItem* B) const;
};

// A sorted list of object references: not owning at list level, but its free operations and
// its destruction free the items. Equal items are inserted after the ones already present.
template <class T, class TComparer>
class TQuarloSortedObjectCollection {
 public:
  explicit TQuarloSortedObjectCollection(TComparer AComparer = TComparer()) : FComparer(AComparer) {}
  TQuarloSortedObjectCollection(const TQuarloSortedObjectCollection&) = delete;
  TQuarloSortedObjectCollection& operator=(const TQuarloSortedObjectCollection&) = delete;
  ~TQuarloSortedObjectCollection() { FreeAll(); }

  int Count() const { return int(FItems.size()); }
  // std::out_of_range outside 0 to Count - 1.
  T* At(int AIndex) const {
    Check(AIndex);
    return FItems[AIndex];
  }
  // Binary search for the first item that compares greater; the item goes there. Returns
  // its index. The collection takes the item over.
  int Insert(T* AItem) {
    int lo = 0, hi = Count();
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (FComparer.Compare(FItems[mid], AItem) > 0)
        hi = mid;
      else
        lo = mid + 1;
    }
    FItems.insert(lo, AItem);
    return lo;
  }
  // Inserts at AIndex (0 to Count) without regard to the order.
  void AtInsert(int AIndex, T* AItem) {
    if (AIndex < 0 || AIndex > Count()) throw std::out_of_range("sorted collection index");
    FItems.insert(AIndex, AItem);
  }
  // Removes without freeing.
  void DeleteItem(T* AItem) { FItems.removeOne(AItem); }
  void DeleteAll() { FItems.clear(); }
  void AtFree(int AIndex) {
    Check(AIndex);
    delete FItems.takeAt(AIndex);
  }
  void FreeItem(T* AItem) {
    if (FItems.removeOne(AItem)) delete AItem;
  }
  void FreeAll() { Truncate(0); }
  void Truncate(int ANewCount) {
    while (Count() > std::max(ANewCount, 0)) delete FItems.takeLast();
  }

 private:
  void Check(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) throw std::out_of_range("sorted collection index");
  }
  TComparer FComparer;
  QList<T*> FItems;
};

using TQO_SectionToolItems = TQuarloSortedObjectCollection<TQO_SectionToolItem, TQO_SectionToolItemComparer>;

class TQO_SectionTool {
 public:
  TQO_SectionTool();
  ~TQO_SectionTool();
  TQO_SectionTool(const TQO_SectionTool&) = delete;
  TQO_SectionTool& operator=(const TQO_SectionTool&) = delete;

  // Removes (and frees) the items of AElement from every live tool.
  static void ForgetElement(const TG_Quarlo* AElement);
  // The item of AElement in this tool; nullptr when none.
  TQO_SectionToolItem* FindItem(const TG_Quarlo* AElement) const;

  // Frees all items; ToolStarted := false.
  void Reset();
  // The operations below build the outline and fill of the new area; they belong to the
  // graphic document and are defined with it.
  // The auto-connect setting is on and exactly two items are held.
  bool CheckAutoConnect2() const;
  bool CheckAutoConnect2(const TSectionToolSettings& Settings) const;
  // The fill sign of the area from the first and the last layer; false with fewer than two
  // items or when the signs cannot be built (ResSign is then left as far as it got).
  bool PrepareConnection(TGClass_SignOutLine* ResSign);
  bool PrepareConnection(TGClass_SignOutLine* ResSign, const TSectionToolSettings& Settings);
  // Appends the closed outline through the items (page points with the world values of
  // GraphicPage; 0 without a page).
  void FillPolyPoints(const TGClass_GraphicPage* GraphicPage, TGClass_PolyPoints* PolyPoints) const;
  void FillPolyPoints(const TGClass_GraphicPage* GraphicPage, TGClass_PolyPoints* PolyPoints,
                      quint8 ConnectionBorder) const;

  TQO_SectionToolItems SectionToolItems;
  bool ToolStarted = false;
  bool AutoFillOK = false;
};
