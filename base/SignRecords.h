#pragma once
// Plain records and small routines shared by every subsystem: the sign records with which
// layer descriptions are drawn, tests that classify document types and object-type codes,
// the no-value markers of measured data, and a few system routines (user name, display
// scaling, wait cursor, regular-expression matching).

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// A growable list of 32-bit integers.
class TIntegerList : public QList<qint32> {
 public:
  using QList<qint32>::QList;
  bool HasID(qint32 aid) const { return contains(aid); }
};

inline constexpr quint32 clWhiteSign = 0xFFFFFF;

struct TSignQ {
  qint32 Index = 0;
  quint8 Quantity = 0;
};

struct TDrawSign {
  std::array<TSignQ, 4> MainSign{};
  quint8 MainSignC = 0;
  TSignQ SubSign{};
  quint32 BackColor = 0;
  quint32 SignColor = 0;
  bool Transparent = false;
  std::array<qint32, 4> AddSign{};
  qint32 AddSignC = 0;

  void Reset();
  bool EqualWith(const TDrawSign& other) const;
};

struct TCodeSignRef {
  qint32 Index = 0;
  quint8 Quantity = 0;
  quint32 BackColor = 0;
  quint32 SignColor = 0;
  quint8 Percent = 0;
  quint8 StartPercent = 0;
};

struct TSubSignsRefs {
  std::array<TCodeSignRef, 6> SubSigns{};
  qint32 SubSignsC = 0;
  bool EqualWith(const TSubSignsRefs& other) const;
};

struct TLegendSign {
  qint32 SignIndex1 = 0;
  qint32 SignIndex2 = 0;
  quint32 BackColor = 0;
  quint32 SignColor = 0;
  QString LegendText;
};

enum TLayerSignType : quint8 {
  dlogst_auto = 0,
  dlogst_merge = 1,
  dlogst_nen = 2,
  dlogst_maincols = 3,
  dlogst_firstmainprozent = 4,
  dlogst_mainprozent = 5,
};

struct TLayerSign {
  std::array<TCodeSignRef, 4> MainSigns{};
  qint32 MainSignsC = 0;
  std::array<TCodeSignRef, 6> SubSigns{};
  qint32 SubSignsC = 0;
  std::array<qint32, 4> AddSigns{};
  qint32 AddSignsC = 0;
  std::array<TLegendSign, 4> MainLegendSigns{};
  qint32 MainLegendSignsC = 0;
  std::array<TLegendSign, 6> SubLegendSigns{};
  qint32 SubLegendSignsC = 0;

  void Reset();
  TDrawSign CreateMainSign(qint32 offset) const;
  void AddSubSign(TDrawSign& drawSign) const;
  qint32 CalcSubSignsRefs(qint32 breakProz, TSubSignsRefs& theS) const;
  void CreateFromDrawSign(const TDrawSign& inpSgn);
  quint32 GetMainBackColor() const;
  bool MergeSignAndBackColor(quint32 backColor);
  bool EqualWith(const TLayerSign& other, qint32 breakPercent, TLayerSignType type) const;
};

struct TCodeEditSign {
  QString SignTab;
  qint32 SignNr1 = 0;
  qint32 SignNr2 = 0;
  quint32 PenCol = 0;
  quint32 BackCol = 0;
  bool Transparent = false;
};

struct TConsistencyRef {
  qint32 DrawType = 0;
  qint32 SymbolNr = 0;
  TDrawSign FillSign{};
  QString LegendText;
};
using TConsistencyRefs = std::array<TConsistencyRef, 2>;

bool ConsistencyRefsEqual(const TConsistencyRefs& a, const TConsistencyRefs& b);
void ClearConsistencyRefs(TConsistencyRefs& a);

// The format of a stored picture's bytes (one byte in the stored picture); the picture
// wrapper of the drawing layer has its own enum, TSJPGImageFormat, with the same order.
enum TGraphImageFormat : quint8 {
  gifmt_unknown = 0, gifmt_jpeg, gifmt_jpg, gifmt_bmp, gifmt_png, gifmt_tiff, gifmt_ico,
  gifmt_pcx, gifmt_tif,
};

enum TQuarloExtNode : quint8 { gen_Object = 0, gen_Mes = 1, gen_None = 2, gen_ADC = 3 };

struct TPJ_MiniPrjParam {
  qint32 PrjType = 0;
  QString DBName;
  QString PrjIdent;
  QString PrjName;
  void CreateMiniPrjParams(const QString& text);
};

// Document-type and code tests (case-insensitive; a document type is an extension without
// the dot).
bool ImageFormatFromExt(const QString& ext, TGraphImageFormat& format);
bool IsImageFileExt(const QString& ext);
bool IsEmfExt(const QString& ext);
bool IsGraphicDocumentExt(const QString& ext);
bool IsViewableDocumentExt(const QString& ext);
bool IsSampleObjectTypeCode(const QString& code);
bool IsSampleTableCode(const QString& code);
bool IsSchs3ObjectTypeCode(const QString& code);
bool IsLayerDescriptionStandardCode(const QString& code);
bool IsLayerDescriptionStandardCode2(const QString& code, const QString& secondCode);
bool IsDaboObjectTypeCode(const QString& code);
bool IsSourceClassObjectTypeCode(const QString& code);
bool IsSabisObjectTypeCode(const QString& code);

bool IsNoValueMarker(double x);
bool IsNoValueMarkerText(const QString& s);
bool HasListMarkerPrefix(const QString& s);
TQuarloExtNode IntToExtNode(qint32 value);

// System routines.
QString GetWindowsUserName();
QString GetWindowsUserNameUpper();
double MainFormScaleFactor();
quint32 ColorRefToBgr(quint32 color);
void ProcessMessages();
void BeginWaitCursor();
void EndWaitCursor();
qint32 WaitCursorCount();
// Screen resolution in dots per inch for scaling pixel sizes (96 without a screen); read
// once, on first use.
qint32 AppliedDpi();
qint32 ReadAppliedDpi();

QString RegExMatchText(const QString& text, const QString& pattern);
bool RegExMatchAll(const QString& text, const QString& pattern, QStringList& list, bool clearList);
