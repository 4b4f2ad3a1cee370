#pragma once
// The texts beside a well construction and its piezometers. A well text (TGClass_WellText)
// writes one column each for the borehole, the backfill, the well design, special features
// and the filters (TGClass_WellTableText), with one font and tick lines that connect the
// texts to the drawing. A well draws up to nine piezometers (pipe runs) side by side
// (TGClass_Piezometers); each can be hidden and given a horizontal offset.

#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "objectmodel/Quarlo.Declare.h"

// Where the text of a well table column comes from: the standard text or the user's macro.
enum TWellTextMacroType : quint8 { wtmt_default, wtmt_user };

class TGClass_WellTableText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_WellTableText, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawText, true),
                    (Enum, 2, TextType, TWellTextMacroType, wtmt_default),
                    (String, 3, TextMacro),
                    (Byte, 4, TickAlign, 0))
 public:
  // Named after the column it stands for, by its property number in the well text.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;
  // The graphic element that owns the text; nullptr outside one.
  TG_Quarlo* GetFrameInfoHandler() override;

  // The well table column of the text: 4 to 8 for the texts stored as 3 to 7; 0 otherwise.
  qint32 TabType() const;
  // The column is written and has a macro of its own.
  bool UseText() const;

 protected:
  TGClass_WellTableText() = default;
};

class TGClass_WellText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_WellText, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, WellTextOptions, TGClass_WellTextOptions),
                    (Child, 2, Schriftart, TGClass_Font),
                    (Child, 3, TextBorehole, TGClass_WellTableText, 1),
                    (Child, 4, TextBackfill, TGClass_WellTableText, 2),
                    (Child, 5, TextWellDesign, TGClass_WellTableText, 3),
                    (Child, 6, TextSpecial, TGClass_WellTableText, 4),
                    (Child, 7, TextFilter, TGClass_WellTableText, 5),
                    (Child, 8, TextTicks, TGClass_Line, 6))
 public:
  // Macros read from an 8-bit stream with a Russian font are decoded as Cyrillic.
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

  // Data texts are written and at least one column is switched on.
  bool DataTextOn() const;

 protected:
  TGClass_WellText() = default;
};

class TGClass_Piezometer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Piezometer, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawPiezometer, true),
                    (Int16, 2, PiezometerOffset, 0))
 public:
  void InitHelp() override;
  // "Piezometer number" and the piezometer's number (1 to 9, from its property number).
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

 protected:
  TGClass_Piezometer() = default;
};

class TGClass_Piezometers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Piezometers, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, AutoOffsets, true),
                    (Child, 2, Piezometer1, TGClass_Piezometer, 1),
                    (Child, 3, Piezometer2, TGClass_Piezometer, 2),
                    (Child, 4, Piezometer3, TGClass_Piezometer, 3),
                    (Child, 5, Piezometer4, TGClass_Piezometer, 4),
                    (Child, 6, Piezometer5, TGClass_Piezometer, 5),
                    (Child, 7, Piezometer6, TGClass_Piezometer, 6),
                    (Child, 8, Piezometer7, TGClass_Piezometer, 7),
                    (Child, 9, Piezometer8, TGClass_Piezometer, 8),
                    (Child, 10, Piezometer9, TGClass_Piezometer, 9))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

  // Piezometer Index for 1 to 8; every other Index gives the ninth.
  TGClass_Piezometer* Piezometer(qint32 Index) const;
  // Piezometer Index (1 to 9) is not drawn; false for any other Index.
  bool HidePiezometer(qint32 Index) const;

 protected:
  TGClass_Piezometers() = default;
};
