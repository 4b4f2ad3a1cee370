#pragma once
// Graphic signs: the fill of an area, either a brush style in two colours or a vector sign
// pattern of up to four main signs, a help sign and up to four additional signs from a sign
// library. A graphic sign does not draw itself: the element drawing and the sign registry
// interpret it. It contributes hatch records to the graphic export.

#include "base/Ext_math.h"
#include "base/SignRecords.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_PolyPoints;

enum TQLBT_FillType : quint8 { FTQL_Brush, FTQL_Vector };

// The descriptor of the default sign library, which new merged signs name ("QUARDEF" until
// the sign library settings change it).
QString DefaultSignTableName();
void SetDefaultSignTableName(const QString& Name);

// Frame key of the simplified vector-sign frame.
class TGFrame_SimpleVectorSign : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_SimpleVectorSign, TG_Quarlo)
 protected:
  TGFrame_SimpleVectorSign() = default;
};

class TGClass_SignColors : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SignColors, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UserDefined),
                    (Plain(Int32), 2, BackColor, 0xFFFFFF),
                    (Plain(Int32), 3, SignColor),
                    (Bool, 4, Transparent),
                    (Byte, 5, PenWidth))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

  quint32 BackColor() const { return quint32(GetPVInt32(2)); }
  void SetBackColor(quint32 v) { SetPVInt32(2, qint32(v)); }
  quint32 SignColor() const { return quint32(GetPVInt32(3)); }
  void SetSignColor(quint32 v) { SetPVInt32(3, qint32(v)); }

 protected:
  TGClass_SignColors() = default;
};

class TGClass_SingleSign : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SingleSign, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, Index),
                    (Byte, 2, Intensity, 1))
 public:
  void AfterInitClass() override;

 protected:
  TGClass_SingleSign() = default;
};

class TGClass_MergedSign : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MergedSign, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, SignType, TQLBT_FillType),
                    (String, 2, SignTab, DefaultSignTableName()),
                    (Child, 3, MainSign1, TGClass_SingleSign),
                    (Child, 4, MainSign2, TGClass_SingleSign),
                    (Child, 5, MainSign3, TGClass_SingleSign),
                    (Child, 6, MainSign4, TGClass_SingleSign),
                    (Child, 7, HelpSign, TGClass_SingleSign),
                    (Plain(Word16), 8, AddSign1),
                    (Plain(Word16), 9, AddSign2),
                    (Plain(Word16), 10, AddSign3),
                    (Plain(Word16), 11, AddSign4))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

  // Main sign Idx (1 to 4; any other Idx is taken as 1).
  TGClass_SingleSign* MainSign(int Idx) const;
  // Additional sign Idx (1 to 4; any other Idx is taken as 1).
  quint16 GetAddSign(int Idx) const;
  void SetAddSign(int Idx, quint16 ASign);
  int MainSignC() const;
  int AddSignC() const;
  // Every sign number 0 and intensity 1; SignType and SignTab stay.
  void Clear();

 protected:
  TGClass_MergedSign() = default;
};

class TGClass_GraphicSign : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicSign, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SignDefs, TGClass_MergedSign, 1),
                    (Child, 2, Colors, TGClass_SignColors, 2))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  void SetVectorSign(const QString& SignTab, qint32 SignIdx, quint32 SignCol, quint32 SignBCol,
                     qint32 SignIdx2);
  void BuildFromLegendSign(const QString& SignTab, const TLegendSign& LegendSign);
  // Counts above 4 in the record are taken as 4.
  void BuildFromDrawSign(const TDrawSign& DrawSign);
  TDrawSign GetDrawSign() const;
  TDrawSign DrawSign() const { return GetDrawSign(); }
  bool HasSolidHatch() const;
  bool IsEmptySign() const;
  bool HasVectorSign() const;
  quint32 GetMasterColor() const;
  quint16 MainSignIndex() const;

  // Hatch records of the export group AGRFIOClass (nothing without its element collection).
  void GRFIO_AddRectangleHatch(TG_Quarlo* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1,
                               qint32 X2, qint32 Y2);
  void GRFIO_AddRectangleHatch(TG_Quarlo* AGRFIOClass, quint8 Layer, const TIntRect& R);
  void GRFIO_AddDreieckHatch(TG_Quarlo* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1,
                             qint32 X2, qint32 Y2, qint32 Orient);
  void GRFIO_AddHalfDreieckHatch(TG_Quarlo* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1,
                                 qint32 X2, qint32 Y2);
  void GRFIO_AddPolylineHatch(TG_Quarlo* AGRFIOClass, quint8 Layer,
                              const TGClass_PolyPoints* PolyPoints);

 protected:
  TGClass_GraphicSign() = default;
};
