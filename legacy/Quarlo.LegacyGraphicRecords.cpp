/*
 * Reads the parameter records field by field in their stored order and supplies defaults for a
 * fill and a symbol. The records nest: a symbol holds a raster fill, which holds a sign record,
 * and the outer Read calls the inner one at the place where it is stored. The shared load version
 * decides whether a sign keeps its transparency, so the version header has to be read before the
 * records.
 */
#include "legacy/Quarlo.LegacyGraphicRecords.h"

TSTMIdf& LegacyCADGRFStmIdf() { return LegacyStmIdf(u"Quarlo20-CADGRF"); }

namespace {
// The earliest documents kept no transparency of their signs.
bool SignsWithoutTransparency() {
  const TSTMIdf& idf = LegacyCADGRFStmIdf();
  // Version 0.2 gives true; 0.3 and 1.0 give false.
  return idf.STM_LVHi == 0 && idf.STM_LVLo < 3;
}
}  // namespace

void TQLBT_BaseLineParam::Read(TSReader& S) {
  PenInd = S.ReadInt16();
  PenColor = S.ReadWord32();
  PenWidth = S.ReadInt16();
  Dummy = S.ReadInt32();
}

void T3SDSign::Read(TSReader& S) {
  MainSignC = S.ReadByte();
  // All four main signs are stored, whatever MainSignC says.
  for (T3SSign& sign : MainSign) {
    sign.SIdx = S.ReadInt16();
    sign.SQu = S.ReadByte();
  }
  NebenSign.SIdx = S.ReadInt16();
  NebenSign.SQu = S.ReadByte();
  BackColor = S.ReadWord32();
  SignColor = S.ReadWord32();
  Transparent = S.ReadByte() != 0;
  // The byte is read in every version and overridden only afterwards, so the next fields stay in
  // place.
  if (SignsWithoutTransparency()) Transparent = false;
}

void TQLBT_RasterFillParam::Read(TSReader& S) {
  FillSign.Read(S);
  PenInd = S.ReadInt16();
  PenColor = S.ReadWord32();
  PenWidth = S.ReadInt16();
  Dummy = S.ReadInt32();
}

TQLBT_RasterFillParam TQLBT_RasterFillParam::Default() {
  TQLBT_RasterFillParam p;
  p.FillSign.MainSignC = 1;
  p.FillSign.MainSign[0] = {0, 1};
  p.FillSign.BackColor = 16777215;
  p.FillSign.SignColor = 0;
  p.PenInd = 1;
  return p;
}

void TQLBT_BaseFillParam::Read(TSReader& S) {
  SignTab = ReadDescriptor(S);
  FillType = S.ReadByte();
  FillSign.Read(S);
  SignPenW = S.ReadInt16();
  PenInd = S.ReadInt16();
  PenColor = S.ReadWord32();
  PenWidth = S.ReadInt16();
  Dummy = S.ReadInt32();
}

void TQLBT_SymbolParam::Read(TSReader& S) {
  SymbTab = ReadDescriptor(S);
  SymbNr = S.ReadInt16();
  SymbDraw.Read(S);
  BackMode = S.ReadByte();
  Dummy = S.ReadInt32();
}

TQLBT_SymbolParam TQLBT_SymbolParam::Default() {
  TQLBT_SymbolParam p;
  p.SymbTab = QStringLiteral("QUARDEF");
  p.SymbNr = 1;
  p.SymbDraw = TQLBT_RasterFillParam::Default();
  // Changes only the index, which the fill default leaves at 0; SQu stays 1.
  p.SymbDraw.FillSign.MainSign[0].SIdx = 1;
  return p;
}

void TSLogFont::Read(TSReader& S) {
  lfHeight = S.ReadInt32();
  lfWidth = S.ReadInt32();
  lfEscapement = S.ReadInt32();
  lfOrientation = S.ReadInt32();
  lfWeight = S.ReadInt32();
  lfItalic = S.ReadByte();
  lfUnderline = S.ReadByte();
  lfStrikeOut = S.ReadByte();
  lfCharSet = S.ReadByte();
  lfOutPrecision = S.ReadByte();
  lfClipPrecision = S.ReadByte();
  lfQuality = S.ReadByte();
  lfPitchAndFamily = S.ReadByte();
  // A Windows LOGFONT holds 32 characters with the terminator. The name is read whole and then
  // cut, so the stream position does not depend on the cut.
  lfFaceName = S.ReadString().left(31);
}

void TQLBT_TextParam::Read(TSReader& S) {
  TheText = S.ReadString();
  TheFont.Read(S);
  TextCol = S.ReadWord32();
  TheAlign = S.ReadInt16();
  BackMode = S.ReadByte();
  BackColor = S.ReadWord32();
  TrcNumb = S.ReadByte();
  RandLine.Read(S);
  IgnDBBS = S.ReadByte() != 0;
  ReplBS = S.ReadByte() != 0;
  WordBreak = S.ReadByte() != 0;
  // One byte here, not four as in the line, fill and symbol records.
  Dummy = S.ReadByte();
}

void TQLPG_ScaleP::Read(TSReader& S) {
  BSVerScale = S.ReadInt16();
  BSOVerScale = S.ReadInt16();
  BSDrawVon = ReadReal(S);
  BSDrawBis = ReadReal(S);
  BSDrawAuto = S.ReadByte() != 0;
  BSAutoScale = S.ReadByte() != 0;
  BSPageScale = S.ReadByte() != 0;
}

void TQuerySign::Read(TSReader& S) {
  SignTab = ReadDescriptor(S);
  SignNr1 = S.ReadInt16();
  SignNr2 = S.ReadInt16();
  PenCol = S.ReadWord32();
  BackCol = S.ReadWord32();
}
