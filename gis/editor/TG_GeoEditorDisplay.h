#pragma once
// The user's display options of the geometry editor: how the line (or a polygon's outline),
// the nodal points (the vertices) and the help nodes (the points halfway between vertices)
// look while a geometry is drawn.
#include <QColor>

#include "objectmodel/Quarlo.Declare.h"

// One set of display values. A new set under nodal points or help nodes takes their own
// defaults; a set whose size came from a stream keeps every stored value.
class TGClass_GeoEditor_DisplaySet : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GeoEditor_DisplaySet, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Byte, 1, Size, 2), (Int32, 2, Color, 0xEE0000), (Bool, 3, Visible, true))
 public:
  void InitProperties() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  // The colour as the GIS kit takes it: red from the low byte, then green and blue, opaque.
  QColor KitColor() const;
  static QColor KitColor(qint32 AColor);

 protected:
  TGClass_GeoEditor_DisplaySet() = default;

 private:
  bool FSizeIsNew = false;
};

class TGClass_GeoEditor_Line : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GeoEditor_Line, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GeoEditor_DisplaySet, TGClass_GeoEditor_DisplaySet))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 12; }

 protected:
  TGClass_GeoEditor_Line() = default;
};

class TGClass_GeoEditor_Marker : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GeoEditor_Marker, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GeoEditor_DisplaySet, TGClass_GeoEditor_DisplaySet))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 97; }

 protected:
  TGClass_GeoEditor_Marker() = default;
};

class TGClass_GeoEditor_VirtualMarker : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GeoEditor_VirtualMarker, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GeoEditor_DisplaySet, TGClass_GeoEditor_DisplaySet))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 247; }

 protected:
  TGClass_GeoEditor_VirtualMarker() = default;
};

// What the editor reads of the display options; it owns none of what it returns.
class IEditorProperties {
 public:
  virtual ~IEditorProperties() = default;
  virtual TGClass_GeoEditor_Line* GetGeoEditor_Line() = 0;
  virtual TGClass_GeoEditor_Marker* GetGeoEditor_Marker() = 0;
  virtual TGClass_GeoEditor_VirtualMarker* GetGeoEditor_VirtualMarker() = 0;
};

class TGClass_GeoEditor_Behavior : public TG_Quarlo, public IEditorProperties {
  QUARLO_CLASS(TGClass_GeoEditor_Behavior, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GeoEditor_Line, TGClass_GeoEditor_Line, 1),
                    (Child, 2, GeoEditor_Marker, TGClass_GeoEditor_Marker, 2),
                    (Child, 3, GeoEditor_VirtualMarker, TGClass_GeoEditor_VirtualMarker, 3))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 35; }
  TGClass_GeoEditor_Line* GetGeoEditor_Line() override { return GeoEditor_Line(); }
  TGClass_GeoEditor_Marker* GetGeoEditor_Marker() override { return GeoEditor_Marker(); }
  TGClass_GeoEditor_VirtualMarker* GetGeoEditor_VirtualMarker() override { return GeoEditor_VirtualMarker(); }

 protected:
  TGClass_GeoEditor_Behavior() = default;
};
