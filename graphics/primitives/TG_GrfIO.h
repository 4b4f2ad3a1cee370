#pragma once
// Graphic export records: what a drawing routine appends to an export group instead of
// drawing on a device context. A record holds a flat list of integer world coordinates, a
// layer number and a name, and the style it was drawn with (a graphic sign for hatches, a
// line for outlines). Groups follow the element tree and write themselves as DXF block
// references.

#include <QTextStream>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "graphics/primitives/TG_Sign.h"

class TGClass_GraphicSign;


class TGClass_GrfExpPoint : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrfExpPoint, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, Value))
 protected:
  TGClass_GrfExpPoint() = default;
};

// A flat coordinate list x1, y1, x2, y2 ... in world units.
class TGClass_GrfExpPoints : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrfExpPoints, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrfExpPoint))
 public:
  void AddPoint(qint32 Value);
  // The coordinate at the 0-based Idx; 0 when there is none.
  qint32 GetPointValue(int Idx) const;
  QList<qint32> Values() const;

 protected:
  TGClass_GrfExpPoints() = default;
};

class TGClass_GrfExpBaseInfo : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrfExpBaseInfo, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Points, TGClass_GrfExpPoints),
                    (Byte, 2, Layer),
                    (String, 3, Name))
 public:
  int XYPointsCount() const;

  // (X1, Y1), (X2, Y1), (X2, Y2), (X1, Y2); not closed.
  void AddRectangle(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);
  // The apex and two corners: Orient 1 opens upwards, every other Orient to the left.
  void AddDreieck(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 Orient);
  void AddHalfDreieck(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);

 protected:
  TGClass_GrfExpBaseInfo() = default;
};

// The records and subgroups of a group, in drawing order (objects of any class).
class TGClass_GrfExpElements : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrfExpElements, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TG_Quarlo))
 protected:
  TGClass_GrfExpElements() = default;
};

class TGClass_GrfExpGroup : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrfExpGroup, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GrfExpBaseInfo, TGClass_GrfExpBaseInfo),
                    (Child, 2, Elements, TGClass_GrfExpElements))
 public:
  // Appends X1, Y1, X2, Y2 to the base info's points and sets its layer and name.
  void SetBaseInfo(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, quint8 Layer, const QString& Name);
  // Writes the group as a DXF INSERT entity; Handle increases by one.
  void DXF_Write(const QString& LayerName, QTextStream& F, qint32& Handle) const;

  QString DXFBlockName;  // not stored

 protected:
  TGClass_GrfExpGroup() = default;
};

class TGClass_GrfExpElement : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrfExpElement, TG_Quarlo)
 public:
  // Child 1 of the records.
  virtual TGClass_GrfExpBaseInfo* GrfExpBaseInfo() const;
  qint32 PointValue(int Idx) const;
  // a + Round((b - a) / 2), ties to even, of the coordinates at Idx1 and Idx2.
  qint32 MiddlePointValue(int Idx1, int Idx2) const;

 protected:
  TGClass_GrfExpElement() = default;
};

class TGClass_GrfExpHatch : public TGClass_GrfExpElement {
  QUARLO_CLASS(TGClass_GrfExpHatch, TGClass_GrfExpElement)
  QUARLO_PROPERTIES((Plain(Child), 1, GrfExpBaseInfo, TGClass_GrfExpBaseInfo),
                    (Child, 2, GraphicSign, TGClass_GraphicSign))
 protected:
  TGClass_GrfExpHatch() = default;
};

// The direct child of an export group that holds its records (class TGClass_GrfExpElements);
// nullptr when there is none or no group is given.
TGClass_GrfExpElements* GrfExpElementsOf(TG_Quarlo* ParentClass);

// A value written as one DXF group value: line breaks and other control characters would end
// the value early and become blanks.
QString DXFValueText(const QString& Text);
// A text as a quoted string of the clear-text CGM encoding: the quote doubled inside.
QString CGMQuotedText(const QString& Text);
