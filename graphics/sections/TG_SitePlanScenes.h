#pragma once
// The scenes of a site plan: one for the map frame and one each for what every object gets
// (point symbol, name label, tag line from the label to the symbol). A scene holds one scene
// object whose class gives its kind, and the number of the drawing layer its elements go to.
// The symbol scene's object chooses symbol, colour and size as fixed values or from a
// general-data field of each location. The collection is also a class stream of its own,
// "Quarlo20-PSCENE" 0.18.
//
// The map frame (borders, grid and grid labels) is a class of the GIS layer above this
// library: the scenes make it through the class registry and reach it only through
// IQuarloSitePlanFrame.
#include <QString>
#include <QStringList>

#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"

class IQuarloGraphic;
class TStringList;

// Where the frame is drawn: the final limits, scale, page rectangle and the scene's offset.
struct TSitePlanFrameGeometry {
  double MinR = 0, MaxR = 0, MinH = 0, MaxH = 0;
  double MapScale = 0, CoordFactor = 1;
  bool SouthernHemisphere = false;
  qint32 MapXPos = 0, MapYPos = 0, MapWidth = 0, MapHeight = 0;
  qint32 FrameOffsetX = 0, FrameOffsetY = 0;
};

// What a site plan needs of its map frame: the grid's step count (0 when the grid does not
// use one) and the frame's elements (borders, grid lines, grid texts) appended to AElements
// on layer ALayer through the graphic.
class IQuarloSitePlanFrame {
 public:
  virtual ~IQuarloSitePlanFrame() = default;
  virtual qint32 SitePlanGridStepCount() = 0;
  virtual void SitePlanFrameElements(IQuarloGraphic* AGraphic, TG_Quarlo* AElements, qint32 ALayer,
                                     const TSitePlanFrameGeometry& A) = 0;
};

// The class the map-frame scenes make (a test's); without one set the registry's class
// "TGClass_SitePlanFrame" (308, the GIS layer's). A frame scene is one whose object offers
// IQuarloSitePlanFrame or is of class 308; only the interface makes the frame's elements.
void SetSitePlanFrameClass(TG_QuarloClass AClass);
TG_QuarloClass SitePlanFrameClass();

class TGClass_SitePlanSymbolType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanSymbolType, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SymbTab, QStringLiteral("QUARDEF")), (Word16, 2, Index, 17), (Bool, 3, ReadFromData),
                    (String, 4, DataSource), (Word16, 5, SymbolAngle))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 32; }
  bool MustReadFromData() const { return ReadFromData() && !DataSource().isEmpty(); }

 protected:
  TGClass_SitePlanSymbolType() = default;
};

class TGClass_SitePlanColorType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanColorType, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, Color), (Bool, 2, ReadFromData), (String, 3, DataSource), (Bool, 4, Transparent, true))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 68; }
  bool MustReadFromData() const { return ReadFromData() && !DataSource().isEmpty(); }

 protected:
  TGClass_SitePlanColorType() = default;
};

class TGClass_SitePlanSizeType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanSizeType, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, SizeX, 20), (Word16, 2, SizeY, 20), (Bool, 3, ReadFromData), (String, 4, DataSource))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 24; }
  bool MustReadFromData() const { return ReadFromData() && !DataSource().isEmpty(); }

 protected:
  TGClass_SitePlanSizeType() = default;
};

class TGClass_SitePlanSymbolParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanSymbolParams, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Line, TGClass_Line), (Bool, 2, LineColorFromSymbol, true))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 31; }

 protected:
  TGClass_SitePlanSymbolParams() = default;
};

class TGClass_SitePlanSymbol : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanSymbol, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SymbolType, TGClass_SitePlanSymbolType),
                    (Child, 2, ColorType, TGClass_SitePlanColorType), (Child, 3, SizeType, TGClass_SitePlanSizeType),
                    (Child, 4, SymbolParams, TGClass_SitePlanSymbolParams))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 19; }
  TGClass_SitePlanSymbolType* GetSymbolType() const { return SymbolType(); }
  TGClass_SitePlanColorType* GetColorType() const { return ColorType(); }
  TGClass_SitePlanSizeType* GetSizeType() const { return SizeType(); }
  TGClass_SitePlanSymbolParams* GetSymbolParams() const { return SymbolParams(); }

 protected:
  TGClass_SitePlanSymbol() = default;
};

class TGClass_SitePlanScene : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanScene, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 2, SceneName), (Int16, 3, UserWide, -1), (Int16, 4, OffsetX), (Int16, 5, OffsetY),
                        (Bool, 6, Visible, true), (Int16, 7, GraphicLayerID))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override { SetHelpClassID(7440); }
  QString GetUserClassName() override { return SceneName(); }
  qint32 GetImageIndex() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  void AfterAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;

  // Child 1, of the class that gives the kind; writing frees the one before.
  TG_Quarlo* GetSceneObject() const { return GetChildObject(1); }
  void SetSceneObject(TG_Quarlo* Value);
  TQL_OType SceneType() const;
  // The map frame of a frame scene; nullptr for the other kinds.
  IQuarloSitePlanFrame* Frame() const;
  void PrepareScene(TQL_OType AType);
  // Asks the owner chain for the scene producer (the site plan gives the scene its layer).
  void CheckSceneLayer();
  // Replaces or appends the line "<Index>=<Text>".
  static void SetLegendLine(QStringList& AList, qint32 AIndex, const QString& AText);
  static QString LegendLine(const QStringList& AList, qint32 AIndex);

  // --- run time: "<symbol number>=<text>" lines of the symbols chosen from data
  QStringList SymbolLegendDescriptions, SymbolLegendOrders;

 protected:
  TGClass_SitePlanScene() = default;
};

class TGClass_SitePlanScenes : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_SitePlanScenes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SitePlanScene))
 public:
  // A collection that is empty after its creation or a load gets the four default scenes.
  void AfterInitClass() override;
  void InitHelp() override { SetHelpClassID(7438); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 180; }
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;
  QString ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) override;
  // "Quarlo20-PSCENE" 0.18, old stream class 3109.
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  qsizetype Count() const { return ItemCount(); }
  TGClass_SitePlanScene* Scene(qsizetype AIndex) const;
  TGClass_SitePlanScene* AddScene(const QString& AName, TQL_OType AType);
  bool HasAnstrichScene() const;
  qint32 MinGridStepCount() const;
  QString GetLayersIDs() const;
  void ResetLayerIDs();

 protected:
  TGClass_SitePlanScenes() = default;
};
