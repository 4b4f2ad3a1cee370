#pragma once
// The axes and the layout of a data sequence: the tick line (also the leader line of chart
// point labels), an axis line with main and sub ticks, the pair of lines on both sides, the
// value axis (the parameter values, with its master scale), the depth axis with its scale
// and text, the grid lines, the grid, the heading above each serie and the layout.

#include <QString>

#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_TickLine : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TickLine, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Line, TGClass_Line),
                    (Byte, 2, TickLength, 10),
                    (Bool, 3, AutoLength, true),
                    (Byte, 4, TickAnchor, 6))
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 87; }
  quint16 GetClassChangeMsg() override { return 202; }
  TGClass_Line* GetLine() const { return Line(); }

  quint8 DefaultLength = 10;  // run-time: set by the owning axis

 protected:
  TGClass_TickLine() = default;
};

class TGClass_Axis : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Axis, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, AxisLine, TGClass_Line),
                        (Child, 2, MainTick, TGClass_TickLine),
                        (Child, 3, HelpTick, TGClass_TickLine))
 public:
  void InitProperties() override;
  // "Top axis"/"Bottom axis" in a value axis, "Left axis"/"Right axis" in a depth axis,
  // else "Axis".
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 87; }
  quint16 GetClassChangeMsg() override { return 202; }
  TGClass_Line* GetAxisLine() const { return AxisLine(); }
  TGClass_TickLine* GetMainTick() const { return MainTick(); }
  TGClass_TickLine* GetHelpTick() const { return HelpTick(); }

 protected:
  TGClass_Axis() = default;
};

class TGClass_AxisGraphic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_AxisGraphic, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, TopLeft, TGClass_Axis, 1),
                    (Child, 2, BottomRight, TGClass_Axis, 2))
 public:
  quint16 GetClassChangeMsg() override { return 202; }
  TGClass_Axis* GetTopLeft() const { return TopLeft(); }
  TGClass_Axis* GetBottomRight() const { return BottomRight(); }
  // New axis lines: no ticks on the bottom or right line.
  void ClearBottomRightTicks();
  // The run-time default tick lengths: 10 for the main ticks of the top or left line.
  void SetDefaultTickLengths();

 protected:
  TGClass_AxisGraphic() = default;
};

class TGClass_ValueAxis : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ValueAxis, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Bool, 1, UseMasterSkala, true),
                        (Child, 2, Skala, TGClass_ValueAxisParams),
                        (Child, 3, Beschriftung, TGClass_ValueAxisText),
                        (Child, 4, Darstellung, TGClass_AxisGraphic),
                        (Bool, 5, AllowQuickConfig, true))
 public:
  void InitProperties() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 6; }
  quint16 GetClassChangeMsg() override { return 213; }
  // Only inside a data sequence: the scale where the series share it, then the text and
  // the two axis lines.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_ValueAxis() = default;
};

class TGClass_DepthAxisParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DepthAxisParams, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, Step, 1.0),
                    (Byte, 2, AnzahlTeil, 1),
                    (Bool, 3, UseAnzahlHaupt),
                    (Byte, 4, AnzahlHaupt, 2))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 52; }
  quint16 GetClassChangeMsg() override { return 202; }

 protected:
  TGClass_DepthAxisParams() = default;
};

class TGClass_DepthAxisText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DepthAxisText, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawText, true),
                    (Bool, 2, AbsTiefe),
                    (Byte, 3, AnzKomma, 1),
                    (Child, 4, Schriftart, TGClass_Font),
                    (Bool, 5, UseObjectAngle))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  quint16 GetClassChangeMsg() override { return 202; }
  TGClass_Font* GetSchriftart() const { return Schriftart(); }
  // A pasted font goes into Schriftart, another class into the object.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;

 protected:
  TGClass_DepthAxisText() = default;
};

class TGClass_DepthAxis : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DepthAxis, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, Skala, TGClass_DepthAxisParams),
                        (Child, 2, Beschriftung, TGClass_DepthAxisText),
                        (Child, 3, Darstellung, TGClass_AxisGraphic))
 public:
  void InitProperties() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 7; }
  quint16 GetClassChangeMsg() override { return 202; }
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_DepthAxis() = default;
};

class TGClass_DataSeqGridLines : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqGridLines, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, MainLine, TGClass_Line),
                    (Child, 2, HelpLine, TGClass_Line))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 87; }
  quint16 GetClassChangeMsg() override { return 201; }

 protected:
  TGClass_DataSeqGridLines() = default;
};

class TGClass_DataSeqGrid : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqGrid, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, BisEndtiefe),
                    (Bool, 2, Vordergrund),
                    (Child, 3, GridHor, TGClass_DataSeqGridLines, 1),
                    (Child, 4, GridVer, TGClass_DataSeqGridLines, 2),
                    (Child, 5, Begrenzungslinie, TGClass_Line, 3),
                    (Bool, 6, DrawWithOutData))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 10; }
  quint16 GetClassChangeMsg() override { return 201; }
  void InitHelp() override;

 protected:
  TGClass_DataSeqGrid() = default;
};

class TGClass_DataSeqCaption : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqCaption, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Bool, 1, DrawCaption, true),
                        (Child, 2, Schriftart, TGClass_Font),
                        (Int16, 3, XOffset),
                        (Int16, 4, YOffset))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 26; }
  quint16 GetClassChangeMsg() override { return 202; }
  TGClass_Font* GetSchriftart() const { return Schriftart(); }
  // A pasted font goes into Schriftart, another class into the object.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;

 protected:
  TGClass_DataSeqCaption() = default;
};

class TGClass_DataSeqLayout : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqLayout, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Gitter, TGClass_DataSeqGrid, 1),
                    (Child, 2, BackFill, TGClass_SignOutLine, 2),
                    (Child, 3, SeqCaption, TGClass_DataSeqCaption, 3))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 54; }
  quint16 GetClassChangeMsg() override { return 202; }
  void InitHelp() override;

 protected:
  TGClass_DataSeqLayout() = default;
};
