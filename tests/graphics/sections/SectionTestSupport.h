/*
 * Lets a section run against an in-memory graphic whose state a test can set beforehand and read
 * afterwards. The graphic hands out layer numbers, puts new frames into its object list and finds
 * them again by their layer. Loading only flips a flag on the frame, which from then on shows the
 * object it has held since its creation. The section under test recognises that object by its
 * address and looks up the elevation the test has stored for its location. Drawing calls leave
 * text lines instead of elements. RegisterSectionTestClasses enters the classes in the class
 * table.
 */
#pragma once
// A cross-section inside a small document double: the document offers the graphic and the
// section interfaces, keeps its elements and layers, makes object frames (groups with one
// loaded object of a given elevation and short name) and counts what it was asked.
#include <QHash>
#include <QMap>

#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/sections/GraphicSectionClasses.h"
#include "graphics/sections/TG_Section.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"

namespace sectiontest {

// An object frame: its members, scale parameters and one loaded object (or none).
class TGClass_SectionTestFrame : public TGClass_GraphicElementar, public IQuarloGraphicGroup, public IQuarloObjectFrame {
  QUARLO_CLASS(TGClass_SectionTestFrame, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic), (Child, 2, Members, TGClass_GraphicObjects))
 public:
  // The base class finishes its own set-up first, then the frame is marked as an object frame
  // through its Basic child.
  void AfterInitClass() override {
    TGClass_GraphicElementar::AfterInitClass();
    GetBasic()->SetIdentKind(QLOT_SObjectFrame);
  }
  // Object exists from the start, but the frame reports none until HasObject is set, which
  // SECTION_LoadObject does.
  TG_Quarlo* GetDATA_FirstObject() override { return HasObject ? Object.get() : nullptr; }
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return AIndex == 0 ? GetDATA_FirstObject() : nullptr; }
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TGClass_GraphicObjects* GetGroupObjects() override { return Members(); }
  void CALC_CheckScaleField() override { ++ScaleChecks; }
  void LEGEND_FinalCalculation() override { ++ParamsGiven; }  // the last step of giving the members their parameters
  qint32 ScaleChecks = 0, ParamsGiven = 0;
  // Each frame creates its own object, so an address identifies one frame. GetObjectElevation
  // relies on this.
  TQuarloPtr<TGClass_LoadedQuarloObject> Object = TGClass_LoadedQuarloObject::CreateRoot();
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();
  bool HasObject = false;
  qint16 LocationID = 0;

 protected:
  TGClass_SectionTestFrame() = default;
};

// The section whose objects' elevations come from the test, by location number.
class TGClass_SectionUnderTest : public TGClass_Section {
  QUARLO_CLASS(TGClass_SectionUnderTest, TGClass_Section)
 public:
  // Finds the section object whose frame shows ALoadedObject, then uses that section object's
  // location number as the key. With Elevations holding 120 under 3, the object of location 3
  // gives 120. The answer is 9999 both when no frame matches and when the location has no entry.
  double GetObjectElevation(TG_Quarlo* ALoadedObject) const override {
    for (const TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects()))
      if (o->ObjectFrame && o->ObjectFrame->GetDATA_FirstObject() == ALoadedObject)
        return Elevations.value(o->LocationID(), 9999);
    return 9999;
  }
  QHash<qint16, double> Elevations;

 protected:
  TGClass_SectionUnderTest() = default;
};

class TGClass_SectionTestGraphic : public TG_Quarlo, public IQuarloGraphic, public IQuarloSectionGraphic {
  QUARLO_CLASS(TGClass_SectionTestGraphic, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Section, TGClass_SectionUnderTest), (Child, 2, Objects, TGClass_GraphicObjects))
 public:
  // --- IQuarloGraphic
  QString GraphicFileName() const override { return {}; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  void SetGraphicChanged() override { ++Changed; }
  QString LAYER_GetName(qint32 ALayer) override { return Layers.value(ALayer); }
  // A known number other than 0 is renamed and kept. For 0 or an unknown number the next free one
  // is given instead of the one asked for: on a fresh graphic, asking for 7 returns 1. NextLayer
  // only rises here, so a deleted number is not given out again.
  qint32 LAYER_Define(qint32 ALayer, const QString& AName, qint32) override {
    if (ALayer == 0 || !Layers.contains(ALayer)) {
      if (NextLayer > LastLayer) return -1;  // no number left
      ALayer = NextLayer++;
    }
    Layers[ALayer] = AName;
    return ALayer;
  }
  // Removes only the name. Elements on the layer stay until OBJECTS_DeleteByLayer is called.
  void LAYER_Delete(qint32 ALayer) override { Layers.remove(ALayer); }
  void OBJECTS_DeleteByLayer(qint32 ALayer) override {
    // Counts calls, not elements, so a layer without elements counts too.
    ++DeletedLayers;
    // Runs from the end, so that freeing an element does not shift the ones still to be visited.
    for (qint32 i = Objects()->ElementCount() - 1; i >= 0; --i)
      if (Objects()->Element(i)->GetBasic()->Layer() == ALayer) Objects()->Element(i)->FreeMySelf();
  }
  // A rectangle at 10, 20 of size 30 by 40 is noted as "R 10 20 30 40". Layer and outline are not
  // recorded, and the caller gets null because no element is made.
  TG_Quarlo* OBJECTS_AddRectangle(TG_Quarlo*, qint32 X, qint32 Y, qint32 W, qint32 H, qint32, TGClass_SignOutLine*) override {
    Drawn << QStringLiteral("R %1 %2 %3 %4").arg(X).arg(Y).arg(W).arg(H);
    return nullptr;
  }
  TG_Quarlo* OBJECTS_AddLine(TG_Quarlo*, qint32 X, qint32 Y, qint32 W, qint32 H, qint32, TGClass_OutLine*) override {
    Drawn << QStringLiteral("L %1 %2 %3 %4").arg(X).arg(Y).arg(W).arg(H);
    return nullptr;
  }
  TG_Quarlo* OBJECTS_AddText(TG_Quarlo*, qint32 X, qint32 Y, qint32, const QString& AText, quint16 AAlign,
                             TGClass_Font*) override {
    // The text is inserted last, so a "%1" inside it is not taken for a placeholder.
    Drawn << QStringLiteral("T %1 %2 %3 %4").arg(X).arg(Y).arg(AAlign).arg(AText);
    return nullptr;
  }
  TG_Quarlo* GetGraphicObjectsIntf() override { return Objects(); }
  qint32 LAYER_GetActLayer() override { return ActLayer; }
  qint32 GetPageSizeX() override { return 4000; }
  qint32 GetPageSizeY() override { return 3000; }

  // --- IQuarloSectionGraphic
  TGClass_GraphicElementar* SECTION_AddObjectFrame(qint32 ALayer) override {
    auto* f = AddItemOf<TGClass_SectionTestFrame>(Objects());
    // The layer is stored in eight bits, which the default LastLayer of 255 just fits.
    f->GetBasic()->SetLayer(quint8(ALayer));
    ++FramesMade;
    return f;
  }
  QList<TGClass_GraphicElementar*> SECTION_ObjectFramesOnLayer(qint32 ALayer) override {
    QList<TGClass_GraphicElementar*> r;
    for (qint32 i = 0; i < Objects()->ElementCount(); ++i)
      if (auto* f = QuarloDynCast<TGClass_SectionTestFrame>(Objects()->Element(i)); f && f->GetBasic()->Layer() == ALayer)
        r << f;
    return r;
  }
  // One pass over the objects gives frames in list order under each layer. A layer without frames
  // has no key at all.
  QHash<qint32, QList<TGClass_GraphicElementar*>> SECTION_ObjectFramesByLayer() override {
    QHash<qint32, QList<TGClass_GraphicElementar*>> r;
    for (qint32 i = 0; i < Objects()->ElementCount(); ++i)
      if (auto* f = QuarloDynCast<TGClass_SectionTestFrame>(Objects()->Element(i))) r[f->GetBasic()->Layer()] << f;
    return r;
  }
  TQuarloPtr<TGClass_GraphicElementar> SECTION_CreateElement(TQL_OType) override { return nullptr; }
  void SECTION_LoadObject(TGClass_GraphicElementar* AFrame, TGClass_ProjectParams*, qint16 ALocationID, bool, bool) override {
    // Throws before anything changes, so after a failed load the frame still shows no object and
    // ObjectsLoaded stays the same.
    if (FailLoad) throw EQuarloError::CreateRes(2025);
    // AFrame has to be one of this graphic's test frames, as made by SECTION_AddObjectFrame.
    auto* f = QuarloDynCast<TGClass_SectionTestFrame>(AFrame);
    f->HasObject = true;
    f->LocationID = ALocationID;
    ++ObjectsLoaded;
  }

  QMap<qint32, QString> Layers;
  qint32 NextLayer = 1;
  qint32 LastLayer = 255;  // the greatest layer number the double gives
  qint32 ActLayer = 0;
  int Changed = 0, DeletedLayers = 0, FramesMade = 0, ObjectsLoaded = 0;
  bool FailLoad = false;
  QStringList Drawn;

 protected:
  TGClass_SectionTestGraphic() = default;
};

inline void RegisterSectionTestClasses() {
  RegisterGraphicSectionClasses();
  RegisterQuarloClassTable({{TGClass_SectionTestFrame::StaticClass(), QuarloNoForms, 60710},
                            {TGClass_SectionUnderTest::StaticClass(), QuarloNoForms, 60711},
                            {TGClass_SectionTestGraphic::StaticClass(), QuarloNoForms, 60712}});
}

}  // namespace sectiontest
