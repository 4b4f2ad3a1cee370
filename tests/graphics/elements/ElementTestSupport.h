#pragma once
// Stand-ins for the surroundings of elements: a plain element kind, a group that offers its
// extent and member tree, and a graphic document with configurable layers, a page and
// update regions that it records.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "base/EXT_EXC.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace elementtest {

inline QString RectText(const TIntRect& r) {
  return QStringLiteral("%1 %2 %3 %4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

// A plain element kind: child 1 is its basic parameters. It counts its own drawings and
// can be told to draw through an element list or to raise while drawing.
class TGClass_GeoElement : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_GeoElement, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  QString GetUserClassName() override { return QStringLiteral("Geo"); }
  bool DRAW_UseDrawElements() override { return UseDrawElements; }
  // The list owns what it gets: one new element per entry of ListItems (extent, layer);
  // their drawings are counted in ListDraws.
  void DRAW_GetElementList(TG_Quarlo* AList, const TWO_System&, quint8) override {
    for (const auto& [rect, layer] : ListItems) {
      auto* e = AddItemOf<TGClass_GeoElement>(AList);
      e->GetBasic()->SetLayer(layer);
      e->ParentQuarlo = this;  // reaches the graphic through this element
      e->SetElementRectangle(rect);
      e->OnDraw = [this](TDeviceContext*) { ++ListDraws; };
    }
  }
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override {
    ++Draws;
    if (OnDraw) OnDraw(DrawDC);
    if (UseBuffer)
      EMFDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
    else
      TGClass_GraphicElementar::DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
  }
  void IntDrawToDevice(TDeviceContext* DrawDC, TG_Quarlo*, const TWO_System& World,
                       const TQL_DrawOptions& DrawOpt) override {
    ++IntDraws;
    if (RaiseInIntDraw) throw EQuarloError::CreateStr(QStringLiteral("picture failed"));
    LastIntDest = DrawOpt.OutDest;
    if (DrawDC) World.Rectangle(*DrawDC, ExtR);
  }
  void DrawObjectContureToDevice(TDeviceContext& DrawDC, const TWO_System& World, quint8) override {
    if (RaiseInContour) throw EQuarloError::CreateStr(QStringLiteral("contour failed"));
    World.Rectangle(DrawDC, ExtR);
  }
  bool UseDrawElements = false;
  bool UseBuffer = false;
  bool RaiseInContour = false;
  bool RaiseInIntDraw = false;
  QList<std::pair<TIntRect, quint8>> ListItems;
  int ListDraws = 0;
  std::function<void(TDeviceContext*)> OnDraw;
  int Draws = 0;
  int IntDraws = 0;
  TQL_DestType LastIntDest = QLDT_Screen;

 protected:
  TGClass_GeoElement() = default;
};

// A group: its extent is Extent, its members live in child 2.
class TGClass_GeoGroup : public TGClass_GeoElement, public IQuarloGraphicGroup {
  QUARLO_CLASS(TGClass_GeoGroup, TGClass_GeoElement)
  QUARLO_PROPERTIES((Child, 2, Members, TGClass_GraphicObjects))
 public:
  bool INFO_ExtRectangle(TIntRect& ARectangle) override {
    ARectangle = Extent;
    return true;
  }
  TGClass_GraphicObjects* GetGroupObjects() override { return Members(); }
  TIntRect Extent{0, 0, 1000, 1000};

 protected:
  TGClass_GeoGroup() = default;
};

// The graphic document: layers listed in Visible are visible, editable and user layers
// unless listed otherwise; a page of 2100 x 2970 with projection factors 0.5 and 0.25 when
// WithPage; update rectangles are logged.
class TGClass_GeoGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TGClass_GeoGraphic, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Elements, TGClass_GraphicObjects))
 public:
  QString GraphicFileName() const override { return {}; }
  QString GetUnitSystemName() override { return UnitSystemName; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  bool LAYER_IsVisible(qint32 L) override { return !Hidden.contains(L); }
  bool LAYER_IsSectionObjectLayer(qint32 L) override { return SectionLayers.contains(L); }
  bool LAYER_IsSitePlanLayer(qint32 L) override { return SitePlanLayers.contains(L); }
  bool LAYER_IsEmbeddedLayoutLayer(qint32 L) override { return EmbeddedLayers.contains(L); }
  bool LAYER_IsUserLayer(qint32 L) override {
    return !SectionLayers.contains(L) && !SitePlanLayers.contains(L) && !EmbeddedLayers.contains(L);
  }
  bool LAYER_IsEditable(qint32 L) override { return LAYER_IsUserLayer(L) && !ReadOnly.contains(L); }
  bool LAYER_AllEnabled() override { return AllEnabled; }
  qint32 LAYER_GetActLayer() override { return ActLayer; }
  bool LAYER_IsVisibleOnOutput(qint32 L, TQL_DestType) override { return !NotOnOutput.contains(L); }
  TGClass_GraphicPage* GetPreparedGraphicPage() override { return Page.get(); }
  void ClearUpdateRect() override { Updates << QStringLiteral("clear"); }
  void AddToUpdateRect(const TIntRect& R) override { Updates << QStringLiteral("new ") + RectText(R); }
  void AddToOldUpdateRect(const TIntRect& R) override { Updates << QStringLiteral("old ") + RectText(R); }
  void UsePage() {
    Page = TGClass_GraphicPage::CreateRoot();
    Page->GetProjectionParams()->SetScaleX(0.5);
    Page->GetProjectionParams()->SetScaleY(0.25);
  }
  TQuarloPtr<TGClass_GraphicPage> Page;
  QList<qint32> Hidden, SectionLayers, SitePlanLayers, EmbeddedLayers, ReadOnly, NotOnOutput;
  QString UnitSystemName;  // the graphic's unit system
  bool AllEnabled = false;
  qint32 ActLayer = 0;
  QStringList Updates;

 protected:
  TGClass_GeoGraphic() = default;
};

// The process-wide sign registry with a small library "TEST": sign 1 a dot on a 100 x 100
// cell, sign 6 a diagonal line across the cell, sign 7 a cross of two lines.
inline void InstallTestSignLibrary() {
  InitSignRegistry();
  auto lib = TGClass_SignLib::CreateRoot();
  int line = 0;
  lib->CreateFromASCII(
      {QStringLiteral("[Dot#1] [TYP1A] [FFFFFF] [100,100] [0]"), QStringLiteral("FullCircle=0,0,8"),
       QStringLiteral("[Cross#6] [TYP3B]"), QStringLiteral("Line=0,0,100,100"), QStringLiteral("[Grid#7] [TYP3B]"),
       QStringLiteral("Line=0,50,100,50"), QStringLiteral("Line=50,0,50,100")},
      QString(), 0, line);
  SignRegistry()->RefreshSignLib(QStringLiteral("TEST"), std::move(lib));
}

// A vector sign of the test library on a sign outline.
inline void UseVectorSign(TGClass_GraphicSign* Sign, quint16 Number, TColorRef Back, TColorRef Color) {
  Sign->SignDefs()->SetSignType(FTQL_Vector);
  Sign->SignDefs()->SetSignTab(QStringLiteral("TEST"));
  Sign->SignDefs()->MainSign1()->SetIndex(Number);
  Sign->Colors()->SetBackColor(Back);
  Sign->Colors()->SetSignColor(Color);
}

class ElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicElementClasses();
    RegisterQuarloClassTable({{TGClass_GeoElement::StaticClass(), QuarloNoForms, 60111},
                              {TGClass_GeoGroup::StaticClass(), QuarloNoForms, 60112},
                              {TGClass_GeoGraphic::StaticClass(), QuarloNoForms, 60113}});
    LoadAllStringResources();
    graphic = TGClass_GeoGraphic::CreateRoot();
  }
  TGClass_GraphicObjects* Tree() const { return graphic->Elements(); }
  // A new element of the graphic's tree at (x, y, w, h) on a layer.
  template <class T = TGClass_GeoElement>
  T* Add(qint32 x, qint32 y, qint32 w, qint32 h, quint8 layer = 0, TGClass_GraphicObjects* tree = nullptr) {
    T* e = AddItemOf<T>(tree ? tree : Tree());
    e->GetBasic()->SetLayer(layer);
    e->SetElementPosition(x, y, w, h);
    return e;
  }
  TQuarloPtr<TGClass_GeoGraphic> graphic;
};

}  // namespace elementtest
