#pragma once
// The colour table of DXF files: the 255 AutoCAD colour numbers with their red, green and
// blue values, built once at core start from a built-in list that "ACAD_COLORS.TXT" of the
// system library folder may amend, and the colour number a DXF file uses for any colour.

#include "objectmodel/Quarlo.Declare.h"

class TGClass_ACADColor : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ACADColor, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, ColorIndex), (Byte, 2, Red), (Byte, 3, Green), (Byte, 4, Blue))
 protected:
  TGClass_ACADColor() = default;
};

class TGClass_ACADColors : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ACADColors, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ACADColor))
 public:
  TGClass_ACADColor* AddColor(qint32 AColorIndex, quint8 ARed, quint8 AGreen, quint8 ABlue);
  // The first entry in table order with exactly these components; nullptr when none.
  TGClass_ACADColor* FindColor(quint8 ARed, quint8 AGreen, quint8 ABlue) const;
  // The colour number for a colour value with red in the lowest byte, green in the next and
  // blue in the third: the compatibility rule first, then the nearest entry (sum of the
  // component differences; the first of equally near entries wins); 0 for an empty table.
  quint8 GetDXFColor(quint32 ASearchColor) const;
  // The 255 built-in entries in colour-number order.
  void AddBuiltInColors();
  // Applies the lines of a colour file (see the .cpp); a file that cannot be read changes
  // nothing.
  void ApplyColorFile(const QString& AFileName);
  void ApplyColorLine(const QString& ALine);

 protected:
  TGClass_ACADColors() = default;
};

// The compatibility rule of earlier versions: a colour value equal to the colour number of one
// of the first nine entries answers that entry's position (so the packed value 1, the colour
// (1, 0, 0), gives 1 without a colour search); -1 otherwise.
int ACADColorCompatibilityIndex(const TGClass_ACADColors& AColors, quint32 ASearchColor);

// The built-in red, green and blue of a colour number 1 to 255.
void ACADBuiltInColor(int ANumber, quint8& ARed, quint8& AGreen, quint8& ABlue);

// The process-wide table: nullptr until InitACADColors.
TGClass_ACADColors* ACADColors();
// Creates the table with the built-in entries and the file "ACAD_COLORS.TXT" of the folder.
void InitACADColors(const QString& ASyslibFolder);
void DoneACADColors();
