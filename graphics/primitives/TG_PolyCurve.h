#pragma once
// The curve type of a point list and the user polyline: a named, user-drawn line or area
// that charts carry beside their data, with its points, fill and outline and curve type.
// Both are data holders; their owners draw them.

#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_SignOutLine.h"

class TGClass_PolyCurve : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PolyCurve, TG_Quarlo)
  QUARLO_PROPERTIES((GetOnly(Enum), 1, PolyCurveType, TQuarloPolyCurveType),
                    (Int32, 2, SplineQuality, 10))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

  void SetPolyCurveType(TQuarloPolyCurveType v) { SetPVByte(1, quint8(v)); }

 protected:
  TGClass_PolyCurve() = default;
};

class TGClass_UserPolyLine : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserPolyLine, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (Child, 2, PolyPoints, TGClass_PolyPoints, 1),
                    (Child, 3, SignOutLine, TGClass_SignOutLine, 2),
                    (String, 4, Formula),
                    (Byte, 5, Decimals, 2),
                    (Child, 6, PolyCurve, TGClass_PolyCurve, 3),
                    (Bool, 7, AbsoluteCoords),
                    (Bool, 8, ClipPoly))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;
  void TreeViewUI_CreateChildNodes() override;

  // The objects shown as child nodes in the object tree, in their order: the points (not
  // under a grain-size chart setup), the merged sign and the colours of the sign outline,
  // the outline line, the curve type.
  QList<TG_Quarlo*> TreeChildNodes() const;

 protected:
  TGClass_UserPolyLine() = default;
};
