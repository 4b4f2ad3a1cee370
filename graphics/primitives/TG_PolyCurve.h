#pragma once
// The curve type of a point list and the user polyline: a named, user-drawn line or area
// that charts carry beside their data, with its points, fill and outline and curve type.
// Both are data holders; their owners draw them.

#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_SignOutLine.h"

class TGClass_PolyCurve : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PolyCurve, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

  TQuarloPolyCurveType PolyCurveType() const { return TQuarloPolyCurveType(GetPVByte(1)); }
  void SetPolyCurveType(TQuarloPolyCurveType v) { SetPVByte(1, quint8(v)); }
  qint32 SplineQuality() const { return GetPVInt32(2); }
  void SetSplineQuality(qint32 v) { SetPVInt32(2, v); }

 protected:
  TGClass_PolyCurve() = default;
};

class TGClass_UserPolyLine : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserPolyLine, TG_Quarlo)
 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;
  void TreeViewUI_CreateChildNodes() override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& v) { SetPVString(1, v); }
  TGClass_PolyPoints* PolyPoints() const;
  TGClass_SignOutLine* SignOutLine() const;
  QString Formula() const { return GetPVString(4); }
  void SetFormula(const QString& v) { SetPVString(4, v); }
  quint8 Decimals() const { return GetPVByte(5); }
  void SetDecimals(quint8 v) { SetPVByte(5, v); }
  TGClass_PolyCurve* PolyCurve() const;
  bool AbsoluteCoords() const { return GetPVBoolean(7); }
  void SetAbsoluteCoords(bool v) { SetPVBoolean(7, v); }
  bool ClipPoly() const { return GetPVBoolean(8); }
  void SetClipPoly(bool v) { SetPVBoolean(8, v); }

  // The objects shown as child nodes in the object tree, in their order: the points (not
  // under a grain-size chart setup), the merged sign and the colours of the sign outline,
  // the outline line, the curve type.
  QList<TG_Quarlo*> TreeChildNodes() const;

 protected:
  TGClass_UserPolyLine() = default;
};
