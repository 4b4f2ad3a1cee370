#pragma once
// The mini layouts of a query layer: a small layout document rendered once per map object,
// with that object's data, through a portal image request; the picture is shown beside the
// object on the map (and, in a page, as a picture element through the overlay manager).

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "graphics/primitives/TG_Line.h"
#include "objectmodel/Quarlo.Declare.h"

class QPainter;
class TGISViewer;
class TGClass_Graphic;

// One object shown by a mini layout: its identifier, its map shape (a copy), the rendered
// picture and the picture prepared for blending.
class TEGISOverlayObject {
 public:
  TEGISOverlayObject(const QString& aid, const TGISShape& AShape) : INVID(aid), Shape(AShape) {}
  QString INVID;
  TGISShape Shape;
  QImage Png;
  bool DelFlag = false;
  QImage Image;
  void FreeImages() {
    Png = QImage();
    Image = QImage();
  }
  bool HasPicture() const { return !Png.isNull(); }
};

// The centre of a shape: the point of a point, else the centre of its extent.
QPointF EGISShapeCentroid(const TGISShape& AShape);

// The requested objects of a layer: identifier and shape.
struct TEGISOverlayRequest {
  QString ID;
  TGISShape Shape;
};
using TEGISOverlayRequests = QList<TEGISOverlayRequest>;
using TOnOverlayImageEvent = std::function<void(const QString& ALayoutName, TEGISOverlayObject& AOverlayObject)>;

class TGClass_EGIS_MiniLayout : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MiniLayout, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(String), 1, FileName), (Enum, 2, PlacementCorner, TPlacementCorner, pc_TopLeft),
                    (Int32, 3, OffsetX, 30), (Int32, 4, OffsetY, 0), (Child, 5, OutLine, TGClass_Line),
                    (Bool, 6, DrawOutLine), (Byte, 7, Alpha, 255), (Byte, 8, OverlapValue, 70),
                    (Bool, 9, Active, true), (Bool, 10, RemoveWhite, true))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override { SetHelpClassID(10857); }
  // The file name without folder, cut before its first "."; "untitled" (1042) when that is
  // empty (no name, or no "." in it).
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 287; }
  void BeforeDeleteCollectionItem(TG_Quarlo*, bool&) override { ClearOverlayCache(); }

  // The layout file with the root macro expanded; FileNameHint the stored text.
  QString FileName() const;
  QString FileNameHint() const { return GetPVString(1); }
  void SetFileName(const QString& Value) { SetPVString(1, Value); }
  TPlacementCorner GetPlacementCorner() const { return PlacementCorner(); }
  TGClass_Line* GetOutLine() const { return OutLine(); }

  void SetDPI(qint32 Value);
  qint32 DPI() const { return FDPI; }
  void SetMapMode(TEGISMapMode Value) { FMapMode = Value; }
  bool InPrintPreview = false;
  // The map view that converts map to screen points (not owned); nullptr: the overlap test
  // and the drawing have no positions.
  const TGISViewer* MapView = nullptr;

  // Brings the overlay objects in line with the requested objects; the events receive the
  // user class name and the object.
  void ProcessOverlays(const QString& ADatabaseName, const TEGISOverlayRequests& ARequestedINVIDs,
                       const TOnOverlayImageEvent& OnOverlayCreate, const TOnOverlayImageEvent& OnOverlayRemove);
  // Draws every picture at its object's screen position.
  void DrawToPosition(QPainter& ARenderer);
  void RefreshAllAlphaImages();
  void PostProcessAllImages();
  // Frees the loaded layout document and every overlay object.
  void ClearOverlayCache();
  TEGISOverlayObject* GetOverlayObjectByID(const QString& AObjectID) const;  // without case
  qint32 GetLayoutSizeX_CMM() const;
  qint32 GetLayoutSizeY_CMM() const;
  qint32 ImageSizeX() const { return FImageSizeX; }
  qint32 ImageSizeY() const { return FImageSizeY; }
  const std::vector<std::unique_ptr<TEGISOverlayObject>>& OverlayObjects() const { return FOverlayObjects; }
  // The request text of a portal image for the object (ini form).
  QString PortalRequest(const QString& ADatabaseName, const QString& AINVID) const;
  // The picture's screen rectangle at its object (corner applied); false without a view.
  bool ScreenRect(const TEGISOverlayObject& AObject, QRect& ARect) const;

 protected:
  TGClass_EGIS_MiniLayout();
  ~TGClass_EGIS_MiniLayout() override;

 private:
  bool ProducePicture(TEGISOverlayObject& AObject, const QString& ADatabaseName);
  bool OverlapsTooMuch(const TEGISOverlayObject& AObject) const;
  void RenderPicture(TEGISOverlayObject& AObject, const QString& ADatabaseName);
  void DrawPlaceholder(TEGISOverlayObject& AObject);
  void PostProcess(TEGISOverlayObject& AObject);
  void BuildBlended(TEGISOverlayObject& AObject);
  void CalcImageSize();
  qint32 FDPI = 0;
  TEGISMapMode FMapMode = emm_Interactive;
  TQuarloPtr<TGClass_Graphic> FQuarloGraphic;
  qint32 FImageSizeX = 0, FImageSizeY = 0;
  qint64 FImageFlaechenInhalt = 0;
  std::vector<std::unique_ptr<TEGISOverlayObject>> FOverlayObjects;
};

class TGClass_EGIS_MiniLayouts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MiniLayouts, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_EGIS_MiniLayout, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 144; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_EGIS_MiniLayout*> Layouts() const;

 protected:
  TGClass_EGIS_MiniLayouts() = default;
};
