/*
 * Rebuilds charts, drawing libraries, palettes and project identifiers from a sequential binary
 * stream. Each Load reads its fields in stored order, so the order of the statements is the format
 * and moving one shifts what follows. Nested objects are read through GetTypedSObject at the point
 * where they stand in the stream, and their owner keeps them in a unique_ptr. Charts, libraries
 * and the palette collection first read a version header into the shared record kept for their
 * stream name, and signs consult that record later. Overrides of a concrete base Load call it
 * first, because the base fields are stored first.
 */
#include "legacy/Quarlo.LegacyLibraries.h"

#include <optional>

#include "base/EXT_EXC.h"

namespace {

// Day numbers counted from year 1 above this one are date-time values once reduced by it.
constexpr double kDayNumberOffset = 693594;

// The comparison is strict and smaller values pass unchanged, so dates stored in either count come
// out alike: 730000 gives 36406, and 36406 stays 36406.
double DayNumberToDateTime(double ADays) { return ADays > kDayNumberOffset ? ADays - kDayNumberOffset : ADays; }

// A name left empty is the number in decimal.
QString NameOrNumber(const QString& AName, qint16 ANumber) { return AName.isEmpty() ? QString::number(ANumber) : AName; }

// A symbol or sign library: its version header, its descriptor, then its name, options and
// entries; the library of the Cyrillic descriptor (any case) reads these as Cyrillic texts.
void ReadDrawingLibrary(TSReader& S, QStringView AStreamName, QLatin1String ACyrillicDescriptor,
                        QString& ADescriptor, QString& ADisplayName, qint32& AOptions, std::unique_ptr<TColl>& AEntries) {
  // Must come before the entries: TSgnDraw::Load looks up the low version of the sign library
  // while AEntries is being read.
  ReadLegacyVersionHeader(S, LegacyStmIdf(AStreamName));
  ADescriptor = ReadDescriptor(S);
  const bool cyrillic = ADescriptor.compare(ACyrillicDescriptor, Qt::CaseInsensitive) == 0;
  // Declared outside the condition so that the switched mode lasts until the function returns and
  // covers the name as well as the entries. The descriptor is read before the switch because it
  // decides whether there is one.
  std::optional<TStreamStringModeSwitch> mode;
  if (cyrillic) mode.emplace(1);
  ADisplayName = S.ReadString();
  AOptions = S.ReadInt32();
  AEntries = GetTypedSObject<TColl>(S);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Charts

void TCTO_QXChartBrush::Load(TSReader& S) {
  Color = S.ReadWord32();
  Style = S.ReadByte();
}

void TCTO_QXChartPen::Load(TSReader& S) {
  Color = S.ReadWord32();
  Mode = S.ReadByte();
  Style = S.ReadByte();
  Width = S.ReadInt16();
  Visible = S.ReadByte() != 0;
}

void TCTO_QXChartFont::Load(TSReader& S) {
  Name = S.ReadString();
  Height = S.ReadInt16();
  Color = S.ReadWord32();
  // Cleared first because the loop only adds bits; a second Load would otherwise keep the old
  // styles.
  Style = 0;
  // The list order is the order of the stored bytes, one for each style. Bytes 1, 0, 1, 0 give 1 +
  // 4 = 5, bold and underlined; a byte of 2 is consumed but sets nothing.
  for (quint8 style : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
    if (S.ReadByte() == 1) Style |= style;
}

void TCTO_QXSeriesPointer::Load(TSReader& S) {
  Pen = GetTypedSObject<TCTO_QXChartPen>(S);
  Brush = GetTypedSObject<TCTO_QXChartBrush>(S);
  Style = S.ReadByte();
  HorizSize = S.ReadInt16();
  VertSize = S.ReadInt16();
  Visible = S.ReadByte() != 0;
  Draw3d = S.ReadByte() != 0;
  InflateMargins = S.ReadByte() != 0;
}

void TCTO_QXChartWall::Load(TSReader& S) {
  Brush = GetTypedSObject<TCTO_QXChartBrush>(S);
  Color = S.ReadWord32();
  Pen = GetTypedSObject<TCTO_QXChartPen>(S);
}

void TCTO_QXChartGradient::Load(TSReader& S) {
  Direction = S.ReadByte();
  StartColor = S.ReadWord32();
  EndColor = S.ReadWord32();
  Visible = S.ReadByte() != 0;
}

void TCTO_QXChartTitle::Load(TSReader& S) {
  AdjustFrame = S.ReadByte() != 0;
  Alignment = S.ReadByte();
  Brush = GetTypedSObject<TCTO_QXChartBrush>(S);
  Font = GetTypedSObject<TCTO_QXChartFont>(S);
  Frame = GetTypedSObject<TCTO_QXChartPen>(S);
  Text = ReadUSStrColl(S);
  Visible = S.ReadByte() != 0;
}

void TCTO_QXChartAxisTitle::Load(TSReader& S) {
  Angle = S.ReadInt16();
  Caption = S.ReadString();
  Font = GetTypedSObject<TCTO_QXChartFont>(S);
}

void TCTO_QXChartLegend::Load(TSReader& S) {
  Alignment = S.ReadByte();
  Color = S.ReadWord32();
  ColorWidth = S.ReadInt16();
  DividingLines = GetTypedSObject<TCTO_QXChartPen>(S);
  Font = GetTypedSObject<TCTO_QXChartFont>(S);
  Frame = GetTypedSObject<TCTO_QXChartPen>(S);
  Inverted = S.ReadByte() != 0;
  LegendStyle = S.ReadByte();
  ShadowColor = S.ReadWord32();
  ShadowSize = S.ReadInt16();
  TextStyle = S.ReadByte();
  Visible = S.ReadByte() != 0;
  ResizeChart = S.ReadByte() != 0;
  HorizMargin = S.ReadInt16();
  VertMargin = S.ReadInt16();
  TopPos = S.ReadInt16();
  FirstValue = S.ReadInt32();
}

void TCTO_QXChartAxis::Load(TSReader& S) {
  Automatic = S.ReadByte() != 0;
  AutomaticMaximum = S.ReadByte() != 0;
  AutomaticMinimum = S.ReadByte() != 0;
  Axis = GetTypedSObject<TCTO_QXChartPen>(S);
  AxisValuesFormat = S.ReadString();
  DateTimeFormat = S.ReadString();
  ExactDateTime = S.ReadByte() != 0;
  Grid = GetTypedSObject<TCTO_QXChartPen>(S);
  Increment = S.ReadDouble();
  Inverted = S.ReadByte() != 0;
  Labels = S.ReadByte() != 0;
  LabelsAngle = S.ReadInt16();
  LabelsFont = GetTypedSObject<TCTO_QXChartFont>(S);
  LabelsOnAxis = S.ReadByte() != 0;
  LabelsSeparation = S.ReadInt16();
  LabelsSize = S.ReadInt16();
  LabelStyle = S.ReadByte();
  Logarithmic = S.ReadByte() != 0;
  Maximum = S.ReadDouble();
  Minimum = S.ReadDouble();
  MinorTickCount = S.ReadInt16();
  MinorTickLength = S.ReadInt16();
  MinorTicks = GetTypedSObject<TCTO_QXChartPen>(S);
  RoundFirstLabel = S.ReadByte() != 0;
  TickInnerLength = S.ReadInt16();
  TickLength = S.ReadInt16();
  TickOnLabelsOnly = S.ReadByte() != 0;
  // The TicksInner pen stands before the Ticks pen. Both have the same type, so exchanging the two
  // lines would still compile and read, but would swap the pens.
  TicksInner = GetTypedSObject<TCTO_QXChartPen>(S);
  Ticks = GetTypedSObject<TCTO_QXChartPen>(S);
  Title = GetTypedSObject<TCTO_QXChartAxisTitle>(S);
  TitleSize = S.ReadInt16();
  Visible = S.ReadByte() != 0;
}

void TCTO_QXBaseSeries::Load(TSReader& S) {
  DatTypDesc = ReadShortDescriptor(S);
  FField = S.ReadString();
  Name = S.ReadString();
  FieldNr = S.ReadInt16();
  IdIndex = S.ReadInt16();
  ShowZero = S.ReadByte() != 0;
  Aggregation = S.ReadInt16();
  Typ = S.ReadInt16();
  // Faktor and UnderLimit go through ReadReal, whereas the axis values use ReadDouble; the reader
  // has to be kept for each field.
  Faktor = ReadReal(S);
  UnderLimit = ReadReal(S);
  ShowInLegend = S.ReadByte() != 0;
  XValueDateTime = S.ReadByte() != 0;
  YValueDateTime = S.ReadByte() != 0;
  HorAxis = S.ReadInt16();
  VertAxis = S.ReadInt16();
  Comment = S.ReadString();
  Invert = S.ReadByte() != 0;
  InvId = ReadString16(S);
}

void TCTO_QXPointSeries::Load(TSReader& S) {
  TCTO_QXBaseSeries::Load(S);
  Pointer = GetTypedSObject<TCTO_QXSeriesPointer>(S);
}

void TCTO_QXLineSeries::Load(TSReader& S) {
  TCTO_QXBaseSeries::Load(S);
  LinePen = GetTypedSObject<TCTO_QXChartPen>(S);
  // Only a byte here, unlike the bar and area series, which read a whole brush object.
  LineBrush = S.ReadByte();
  Pointer = GetTypedSObject<TCTO_QXSeriesPointer>(S);
  Stairs = S.ReadByte() != 0;
  InvertedStairs = S.ReadByte() != 0;
}

void TCTO_QXBarSeries::Load(TSReader& S) {
  TCTO_QXBaseSeries::Load(S);
  BarBrush = GetTypedSObject<TCTO_QXChartBrush>(S);
  BarPen = GetTypedSObject<TCTO_QXChartPen>(S);
  BarStyle = S.ReadByte();
  MultiBar = S.ReadByte();
}

void TCTO_QXAreaSeries::Load(TSReader& S) {
  TCTO_QXBaseSeries::Load(S);
  AreaBrush = GetTypedSObject<TCTO_QXChartBrush>(S);
  AreaPen = GetTypedSObject<TCTO_QXChartPen>(S);
}

void TCTO_QXChart::Load(TSReader& S) {
  ReadLegacyVersionHeader(S, LegacyStmIdf(u"Quarlo30-Chart"));
  Color = S.ReadWord32();
  Brush = GetTypedSObject<TCTO_QXChartBrush>(S);
  BevelInner = S.ReadByte();
  BevelOuter = S.ReadByte();
  BevelWidth = S.ReadInt16();
  BorderWidth = S.ReadInt16();
  BorderStyle = S.ReadByte();
  AxisVisible = S.ReadByte() != 0;
  BackColor = S.ReadWord32();
  // The four axes share one class but lie apart in the stream, in the order bottom, left, right,
  // top. Only the position tells them apart.
  BottomAxis = GetTypedSObject<TCTO_QXChartAxis>(S);
  BottomWall = GetTypedSObject<TCTO_QXChartWall>(S);
  Chart3dPercent = S.ReadInt16();
  ClipPoints = S.ReadByte() != 0;
  Foot = GetTypedSObject<TCTO_QXChartTitle>(S);
  Frame = GetTypedSObject<TCTO_QXChartPen>(S);
  Gradient = GetTypedSObject<TCTO_QXChartGradient>(S);
  LeftAxis = GetTypedSObject<TCTO_QXChartAxis>(S);
  LeftWall = GetTypedSObject<TCTO_QXChartWall>(S);
  Legend = GetTypedSObject<TCTO_QXChartLegend>(S);
  // Margins are stored bottom, left, right, top.
  MarginBottom = S.ReadInt16();
  MarginLeft = S.ReadInt16();
  MarginRight = S.ReadInt16();
  MarginTop = S.ReadInt16();
  RightAxis = GetTypedSObject<TCTO_QXChartAxis>(S);
  Title = GetTypedSObject<TCTO_QXChartTitle>(S);
  TopAxis = GetTypedSObject<TCTO_QXChartAxis>(S);
  View3D = S.ReadByte() != 0;
  View3DWalls = S.ReadByte() != 0;
  SeriesList = GetTypedSObject<TColl>(S);
  Comment = S.ReadString();
  MetaResolutionX = S.ReadInt16();
  MetaResolutionY = S.ReadInt16();
}

void TCTO_QXZeitreihe::Load(TSReader& S) {
  TCTO_QXChart::Load(S);
  // A second header, with its own version record, separates the chart part from the time-line
  // fields. It can be read only after the whole chart, including its series list, has been
  // consumed.
  ReadLegacyVersionHeader(S, LegacyStmIdf(u"Quarlo30-Z-Layout"));
  ChartType = S.ReadByte();
  FirstDate = DayNumberToDateTime(S.ReadDouble());
  LastDate = DayNumberToDateTime(S.ReadDouble());
  DateAutomatic = S.ReadByte() != 0;
}

// ---------------------------------------------------------------------------------------
// Symbols and signs

void TSymBase::Load(TSReader& S) { DrawType = S.ReadByte(); }

void TSymCiRect::Load(TSReader& S) {
  TSymBase::Load(S);
  // The pointer list sets the reading order: x before y, corner by corner, 16 bits each.
  for (qint16* v : {&X1, &Y1, &X2, &Y2}) *v = S.ReadInt16();
}

void TSymArc::Load(TSReader& S) {
  TSymBase::Load(S);
  for (qint16* v : {&X1, &Y1, &X2, &Y2, &X3, &Y3, &X4, &Y4}) *v = S.ReadInt16();
}

void TSymPoly::Load(TSReader& S) {
  TSymBase::Load(S);
  PCount = S.ReadInt16();
  // Points are appended below, so a repeated Load must start from an empty list.
  PPolP.clear();
  // PCount keeps the stored value even when it is negative; take the number of points from PPolP.
  if (PCount <= 0) return;
  // A point takes 4 bytes, two 16-bit coordinates. The check comes before the reserve, so a
  // damaged count fails before memory is claimed for it: 10 points need 40 bytes, and 39 remaining
  // raise the read error.
  if (qint64(PCount) * 4 > S.Remaining()) RaiseStreamReadError();
  PPolP.reserve(PCount);
  for (int i = 0; i < PCount; ++i) PPolP.append(Point16Read(S));
}

void TSymDraw::Load(TSReader& S) {
  SymNumb = S.ReadInt16();
  // The number has to be read first, as it is the fallback: number 17 with an empty name gives
  // "17".
  SymName = NameOrNumber(S.ReadString(), SymNumb);
  EmptyDraw = GetTypedSObject<TColl>(S);
  FullDraw = GetTypedSObject<TColl>(S);
}

void TAllSym::Load(TSReader& S) {
  ReadDrawingLibrary(S, u"Quarlo20-SYMLIB", QLatin1String("RUSYMB"), Descriptor, DisplayName, SymOptions, Symbole);
}

void TSgnDraw::Load(TSReader& S) {
  SgnNumb = S.ReadInt16();
  SgnName = NameOrNumber(S.ReadString(), SgnNumb);
  SgnType = S.ReadByte();
  SgnBkCol = S.ReadWord32();
  // The lists are interleaved as three pairs, empty then full for each index, not three empty ones
  // followed by three full ones.
  for (int i = 0; i < 3; ++i) {
    EmptyDraw[i] = GetTypedSObject<TColl>(S);
    FullDraw[i] = GetTypedSObject<TColl>(S);
  }
  DrawExt = Rect16Read(S);
  // Set before the version test, so that signs without stored widths get 100 even if the object is
  // loaded again.
  SgnHWide = 100;
  SgnVWide = 100;
  // The version comes from the shared record that TAllSgn::Load filled, not from the sign itself.
  // A sign read outside its library would be interpreted by whichever sign library header was read
  // last. At low version 0 the sign ends with DrawExt.
  if (LegacyStmIdf(u"Quarlo20-SGNLIB").STM_LVLo != 0) {
    SgnVwCol = S.ReadWord32();
    // Other types have no width fields in the stream, so reading them regardless would eat into
    // the next sign. At low version 1 a Sgn4 sign reads its colour and keeps 100 for both widths.
    if (SgnType == SgnWA || SgnType == SgnWB) {
      SgnHWide = S.ReadInt16();
      SgnVWide = S.ReadInt16();
    }
  }
}

void TAllSgn::Load(TSReader& S) {
  ReadDrawingLibrary(S, u"Quarlo20-SGNLIB", QLatin1String("RUSIGN"), Descriptor, DisplayName, SgnOptions, Signaturen);
}

// ---------------------------------------------------------------------------------------
// User palettes

void TPALO_UsrFillEntry::Load(TSReader& S) {
  FillName = S.ReadString();
  FillParam.Read(S);
}

void TPALO_UsrLineEntry::Load(TSReader& S) {
  LineName = S.ReadString();
  LineParam.Read(S);
}

// The only palette entry stored without a name before its parameters.
void TPALO_UsrFontEntry::Load(TSReader& S) { TextParam.Read(S); }

void TPALO_UsrSymbEntry::Load(TSReader& S) {
  SymbName = S.ReadString();
  SymbParam.Read(S);
}

// Shared by the four palette kinds, which add no stored fields and only expose FEntries under
// their own accessor names.
void TPALO_UsrPal::Load(TSReader& S) {
  Descriptor = ReadDescriptor(S);
  DisplayName = S.ReadString();
  Options = S.ReadInt32();
  FEntries = GetTypedSObject<TColl>(S);
}

void TPALO_UserPals::Load(TSReader& S) {
  ReadLegacyVersionHeader(S, LegacyStmIdf(u"Quarlo-USRPAL"));
  FillPals = GetTypedSObject<TColl>(S);
  LinePals = GetTypedSObject<TColl>(S);
  TextPals = GetTypedSObject<TColl>(S);
  SymbPals = GetTypedSObject<TColl>(S);
}

namespace {
// A missing list also gives nullptr, and it is tested before Count is called. With three palettes,
// indices 0 to 2 are valid. The result points into the list, so it must not outlive it.
template <class T>
T* PaletteAt(const std::unique_ptr<TColl>& AList, int AIndex) {
  if (!AList || AIndex < 0 || AIndex >= AList->Count()) return nullptr;
  return AList->AtAs<T>(AIndex);
}
}  // namespace

TPALO_UsrFillPal* TPALO_UserPals::GetFillPal(int AIndex) const { return PaletteAt<TPALO_UsrFillPal>(FillPals, AIndex); }
TPALO_UsrLinePal* TPALO_UserPals::GetLinePal(int AIndex) const { return PaletteAt<TPALO_UsrLinePal>(LinePals, AIndex); }
TPALO_UsrFontPal* TPALO_UserPals::GetFontPal(int AIndex) const { return PaletteAt<TPALO_UsrFontPal>(TextPals, AIndex); }
TPALO_UsrSymbPal* TPALO_UserPals::GetSymbPal(int AIndex) const { return PaletteAt<TPALO_UsrSymbPal>(SymbPals, AIndex); }

// ---------------------------------------------------------------------------------------
// Project identifiers

void TPJO_BasicPrjParam::Load(TSReader& S) {
  // This byte, the second text and the two skipped bytes are not kept, but must be consumed to
  // reach PrjId.
  S.ReadByte();
  const QString a = S.ReadString();
  S.ReadString();
  const QString c = S.ReadString();
  S.Skip(2);
  PrjId = ReadString6(S);
  PrjName = ReadString40(S);
  PrjAlias = ReadString40(S);
  PrjType = S.ReadAnsiChar();
  PrjOpt = S.ReadInt32();
  PrjAutor = ReadString20(S);
  PrjDate = S.ReadDouble();
  // Two empty texts also end here and leave DBIdent empty.
  if (c.isEmpty()) {
    DBIdent = a;
  } else if (a.isEmpty()) {
    DBIdent = c;
  } else {
    // The search is case-sensitive, so "_pdb_" does not count. With a = "X_PDB_1", c = "D:\Data"
    // is chosen, but c = "Data" has no backslash and a stays.
    const bool local = a.contains(QLatin1String("LocDataBase")) || a.contains(QLatin1String("_PDB_"));
    DBIdent = c.contains(u'\\') && local ? c : a;
  }
}

TPJO_PrjID::TPJO_PrjID() : ExtPrjInfo(std::make_unique<TStringList>()) {}

void TPJO_PrjID::Load(TSReader& S) {
  TPJO_BasicPrjParam::Load(S);
  // The stream supplies nothing for this list; replacing it drops entries from before the load and
  // keeps the pointer non-null, as the constructor does.
  ExtPrjInfo = std::make_unique<TStringList>();
}

// Covers every field the base class declares; a field added there has to be added here too, or it
// is silently lost in the conversion.
void TPJO_PrjID::FillFromV2PrjParams(const TPJO_BasicPrjParam& ASource) {
  PrjId = ASource.PrjId;
  PrjName = ASource.PrjName;
  PrjAlias = ASource.PrjAlias;
  PrjType = ASource.PrjType;
  PrjOpt = ASource.PrjOpt;
  PrjAutor = ASource.PrjAutor;
  PrjDate = ASource.PrjDate;
  DBIdent = ASource.DBIdent;
}
