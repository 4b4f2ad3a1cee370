#pragma once
// The parameter records that the legacy objects of graphic documents, palettes and scenes
// embed without an object record of their own: lines, signs, fills, symbols, fonts, texts,
// scales and query signs. Version-dependent fields test the load version of
// "Quarlo20-CADGRF" (Hi and Lo below) at the time they are read.

#include <QString>

#include "legacy/Quarlo.LegacyStreams.h"

// The load version of "Quarlo20-CADGRF", which the graphic document and its elements test.
TSTMIdf& LegacyCADGRFStmIdf();

struct TQLBT_BaseLineParam {
  qint16 PenInd = 0;
  quint32 PenColor = 0;
  qint16 PenWidth = 0;
  qint32 Dummy = 0;
  void Read(TSReader& S);
};

struct T3SSign {
  qint16 SIdx = 0;
  quint8 SQu = 0;
};

struct T3SDSign {
  quint8 MainSignC = 0;
  T3SSign MainSign[4];
  T3SSign NebenSign;
  quint32 BackColor = 0;
  quint32 SignColor = 0;
  bool Transparent = false;
  // Transparent is false in documents of Hi 0 and Lo below 3.
  void Read(TSReader& S);
};

struct TQLBT_RasterFillParam {
  T3SDSign FillSign;
  qint16 PenInd = 0;
  quint32 PenColor = 0;
  qint16 PenWidth = 0;
  qint32 Dummy = 0;
  void Read(TSReader& S);
  // MainSignC 1, the first main sign 0 and 1, white back, black sign, pen 1, 0, 0.
  static TQLBT_RasterFillParam Default();
};

struct TQLBT_BaseFillParam {
  QString SignTab;
  quint8 FillType = 0;
  T3SDSign FillSign;
  qint16 SignPenW = 0;
  qint16 PenInd = 0;
  quint32 PenColor = 0;
  qint16 PenWidth = 0;
  qint32 Dummy = 0;
  void Read(TSReader& S);
};

struct TQLBT_SymbolParam {
  QString SymbTab;
  qint16 SymbNr = 0;
  TQLBT_RasterFillParam SymbDraw;
  quint8 BackMode = 0;
  qint32 Dummy = 0;
  void Read(TSReader& S);
  // "QUARDEF" number 1, drawn with the default fill whose first main sign is 1.
  static TQLBT_SymbolParam Default();
};

// The logical font record; the face name is at most 31 characters.
struct TSLogFont {
  qint32 lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
  quint8 lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0, lfOutPrecision = 0,
         lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
  QString lfFaceName;
  void Read(TSReader& S);
};

struct TQLBT_TextParam {
  QString TheText;
  TSLogFont TheFont;
  quint32 TextCol = 0;
  qint16 TheAlign = 0;
  quint8 BackMode = 0;
  quint32 BackColor = 0;
  quint8 TrcNumb = 0;
  TQLBT_BaseLineParam RandLine;
  bool IgnDBBS = false;
  bool ReplBS = false;
  bool WordBreak = false;
  quint8 Dummy = 0;
  void Read(TSReader& S);
};

struct TQLPG_ScaleP {
  qint16 BSVerScale = 0;
  qint16 BSOVerScale = 0;
  double BSDrawVon = 0;
  double BSDrawBis = 0;
  bool BSDrawAuto = true;
  bool BSAutoScale = true;
  bool BSPageScale = false;
  void Read(TSReader& S);
};

struct TQLPG_ExtScaleP {
  QString ScaleVon;
  bool UserBreak = false;
  double UserBreakD = 0;
};

struct TQuerySign {
  QString SignTab;
  qint16 SignNr1 = 0;
  qint16 SignNr2 = 0;
  quint32 PenCol = 0;
  quint32 BackCol = 16777215;
  void Read(TSReader& S);
};
