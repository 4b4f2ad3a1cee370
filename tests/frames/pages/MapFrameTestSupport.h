#pragma once
// The shared setting of the map frame tests: the GIS classes, a map with layers of each
// kind, test doubles of the style and coordinate-system dialogs, and frames made through the
// page frame registry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/pages/FRM_EGIS_MapDialogs.h"
#include "frames/pages/PageFrames.h"
#include "gis/GISClasses.h"
#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/map/TG_EGIS_Layers.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace map_frames_test {

using namespace element_frames_test;

inline void PrepareMapFrameTests() {
  PrepareElementFrameTests();
  RegisterGISClasses();
}

// A layer of class Class (a map layer class) added to the map, of kind Type.
inline TGClass_EGIS_LayerElementar* AddLayerOf(TGClass_EGIS_Map& Map, TG_QuarloClass Class, TEGISLayerType Type,
                                               const QString& Name) {
  auto* layer = QuarloCast<TGClass_EGIS_LayerElementar>(Map.EGIS_Layers()->AddClassToCollection(Class));
  layer->LayerBasic()->SetLayerType(Type);
  layer->LayerBasic()->SetDisplayName(Name);
  return layer;
}

// The frame the page registry finds for Object, checked against the frame of that name,
// made, attached and filled; the codes posted while filling are cleared.
template <class TFrame>
std::unique_ptr<TFrame> MakeMapFrame(TG_Quarlo* Object, const char* Name, TFrameHost& Host) {
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  TQ3PropertyFrameClass cls = classes.FindClass(Object, nullptr);
  EXPECT_EQ(cls, FrameClassOf<TFrame>()) << Name;
  EXPECT_EQ(cls, PageFrameClassByName(QString::fromLatin1(Name))) << Name;
  auto frame = std::make_unique<TFrame>(nullptr);
  frame->SetPropertyClassObject(Object, &Host.Handler);
  frame->SetupEdits();
  Host.Clear();
  return frame;
}

// The style dialog double: counts its runs, does what Edit says to the kit layer, answers Ok.
struct TFakeStyleDialog : IEGISLayerStyleDialog {
  TFakeStyleDialog() { SetEGISLayerStyleDialog(this); }
  ~TFakeStyleDialog() override { SetEGISLayerStyleDialog(nullptr); }
  bool Execute(TGClass_EGIS_LayerElementar& Layer, TGClass_EGIS_Map&, QWidget*) override {
    ++Runs;
    if (Edit && Layer.TatukLayer()) Edit(*Layer.TatukLayer());
    return Ok;
  }
  int Runs = 0;
  bool Ok = true;
  std::function<void(TGISLayer&)> Edit;
};

// The coordinate-system chooser double: records the starting code, answers Answer (0: cancel).
struct TFakeCSDialog : IEGISCoordinateSystemDialog {
  TFakeCSDialog() { SetEGISCoordinateSystemDialog(this); }
  ~TFakeCSDialog() override { SetEGISCoordinateSystemDialog(nullptr); }
  bool Execute(qint32 Current, qint32& Chosen, QWidget*) override {
    Started.append(Current);
    if (Answer == 0) return false;
    Chosen = Answer;
    return true;
  }
  qint32 Answer = 0;
  QList<qint32> Started;
};

}  // namespace map_frames_test
