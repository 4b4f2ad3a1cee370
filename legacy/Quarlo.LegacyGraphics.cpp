/*
 * Rebuilds drawings with their elements, layers, layout lists, sections and plans from a stream,
 * reading the fields strictly in stored order. TQL_Coll::Load reads the version header first, and
 * the readers below consult that shared version through Lo() and Hi() to choose field widths and
 * optional fields. Derived elements load their base class first and then their own parameter
 * records. Scenario files read on their own, under a TLegacySceneLoadingScope, hand their own
 * version to the nested readers instead. Many fields that a version does not store get defaults.
 */
#include "legacy/Quarlo.LegacyGraphics.h"

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"

#include <optional>

namespace {

// Process-wide flag tested by LoadScenes; the loading scope sets and restores it, and the
// process-state reset clears it.
bool g_sceneLoading = false;
const bool g_reset = RegisterProcessStateReset("legacy/SceneLoadingFlag", [] { g_sceneLoading = false; });

// Looked up at each call and not kept, because reading another version header changes the value.
quint8 Lo() { return LegacyCADGRFStmIdf().STM_LVLo; }
quint8 Hi() { return LegacyCADGRFStmIdf().STM_LVHi; }

// Positions and sizes: 32-bit from low version 10 on, 16-bit widened before.
qint32 ReadPos(TSReader& S) { return Lo() > 9 ? S.ReadInt32() : IntB16To32Read(S); }
// Has to switch at the same version as ReadPos: low version 9 reads 16-bit corners, 10 reads
// 32-bit ones.
TSRect ReadRect(TSReader& S) { return Lo() > 9 ? Rect32Read(S) : Rect16Read(S); }
bool ReadBool(TSReader& S) { return S.ReadByte() != 0; }

int CompareDoubles(double A, double B) { return A < B ? -1 : (A > B ? 1 : 0); }

// The keys of the collections sorted by a number, a larger number first.
int CompareDescending(const void* Key1, const void* Key2) {
  // The negation turns the order round: the keys 2.0 and 5.0 give 1, so 5.0 comes first.
  return -CompareDoubles(*static_cast<const double*>(Key1), *static_cast<const double*>(Key2));
}
// The key of items that are not of the expected class, so DoubleKeyOf has a valid address to
// return for them too.
const double kNoKey = 0;
template <class T, double T::*Key>
const void* DoubleKeyOf(const TSObject* Item) {
  const auto* item = dynamic_cast<const T*>(Item);
  // Points into the item itself, so the key is valid only as long as the item lives.
  return item ? &(item->*Key) : &kNoKey;
}

// A length-checked run of bytes: a negative length or more than the bytes left is refused.
QByteArray TakeCheckedBytes(TSReader& S, qint32 ALength) {
  // With 400 bytes left, -1 and 500 are refused, while 0 passes and gives an empty array. The test
  // has to come before Take and before the copy.
  if (ALength < 0 || ALength > S.Remaining()) RaiseStreamReadError();
  return QByteArray(reinterpret_cast<const char*>(S.Take(ALength)), ALength);
}

// A place or size in page units (by version width) followed by its real-valued form.
void ReadPlace(TSReader& S, qint32& AX, qint32& AY, double& ARX, double& ARY) {
  // Stored as both page values and then both reals, not axis by axis.
  AX = ReadPos(S);
  AY = ReadPos(S);
  ARX = ReadReal(S);
  ARY = ReadReal(S);
}

// A logical font followed by its colour.
void ReadFont(TSReader& S, TSLogFont& AFont, quint32& AColor) {
  AFont.Read(S);
  AColor = S.ReadWord32();
}

// The head every borehole of a section or plan starts with.
template <class TBrg>
void ReadBoreholeHead(TSReader& S, TBrg& B) {
  B.PrjID = ReadString6(S);
  B.LocID = S.ReadInt16();
  B.XCoord = S.ReadDouble();
  B.YCoord = S.ReadDouble();
  B.XCoordKorr = S.ReadDouble();
  B.YCoordKorr = S.ReadDouble();
}

// The head every section or plan scene starts with.
template <class TScene>
void ReadSceneHead(TSReader& S, TScene& AScene) {
  AScene.ScName = S.ReadString();
  AScene.ScType = S.ReadByte();
  AScene.UsrWide = S.ReadInt16();
  AScene.OffX = S.ReadInt16();
  AScene.OffY = S.ReadInt16();
}

// A new empty selection collection, or one of data selections with at least one item.
void EnsureOneSelection(std::unique_ptr<TIVO_Selections>& ASelections) {
  // Treats a missing collection and an empty one alike, so callers can count on a first item.
  if (!ASelections) ASelections = std::make_unique<TIVO_Selections>();
  if (ASelections->Count() == 0) ASelections->Insert(new TIVO_DatSelection());
}

}  // namespace

bool LegacySceneLoadingFlag() { return g_sceneLoading; }

// Keeps the former value, so scopes can nest: the end of an inner scope leaves the flag true, and
// the end of the outer one makes it false again.
TLegacySceneLoadingScope::TLegacySceneLoadingScope() : FOld(g_sceneLoading) {
  (void)g_reset;
  g_sceneLoading = true;
}
TLegacySceneLoadingScope::~TLegacySceneLoadingScope() { g_sceneLoading = FOld; }

// ---------------------------------------------------------------------------------------
// Values, bitmaps and pictures

void TInt16Obj::Load(TSReader& S) { Wert = S.ReadInt16(); }

void TSBitmap::Load(TSReader& S) {
  FSize = S.ReadInt32();
  FImage = TakeCheckedBytes(S, FSize);
}

void TSPictureData::Read(TSReader& S, quint8 AFileLo) {
  // The caller passes the version, because pictures occur in documents and in layout lists, which
  // carry separate versions. Up to 14 no type byte is stored and the type is 1.
  PictureType = AFileLo > 14 ? S.ReadByte() : 1;
  // The length is read before TakeCheckedBytes starts, so its test against the remaining bytes no
  // longer counts the four bytes of the length.
  Data = TakeCheckedBytes(S, S.ReadInt32());
}

TQLBT_PictParam::TQLBT_PictParam() = default;
TQLBT_PictParam::~TQLBT_PictParam() = default;

void TQLBT_PictParam::Read(TSReader& S) {
  BildType = S.ReadByte();
  try {
    // The type decides which member is filled: 1 a bitmap, 3 an embedded document, 4 picture data,
    // 5 and 6 a name. Other types read nothing here, and the fields after the switch follow for
    // every type.
    switch (BildType) {
      case 1: AnBitmap = GetTypedSObject<TSBitmap>(S); break;
      case 3:
        AnQuarlo = GetTypedSObject<TQL_Coll>(S);
        // Has to come after the load, because TQL_Coll::Load ends by setting IsInserted to false.
        if (AnQuarlo) AnQuarlo->IsInserted = true;
        break;
      case 4:
        S.Skip(2);
        AnJPG.Read(S, Lo());
        break;
      case 5:
      case 6: AnName = S.ReadString(); break;
      default: break;
    }
  } catch (...) {
    // Type 0 keeps the record from announcing content that was not read completely; the exception
    // still reaches the caller.
    BildType = 0;
    throw;
  }
  Transparent = ReadBool(S);
  MonoColor = S.ReadWord32();
  OriXYLen = S.ReadByte();
  S.Skip(3);
}

void TWBO_DSTransOpt::Load(TSReader& S) {
  TabType = S.ReadByte();
  UseText = ReadBool(S);
  TransKey = S.ReadString();
  TxAlign = S.ReadByte();
}

std::unique_ptr<TIVO_Selections> ReadColumnSelections(TSReader& S, bool AStored) {
  // Without stored selections nothing is read and the stream position stays; the result is a
  // collection with at least one item either way.
  std::unique_ptr<TIVO_Selections> selections = AStored ? GetTypedSObject<TIVO_Selections>(S) : nullptr;
  EnsureOneSelection(selections);
  return selections;
}

// ---------------------------------------------------------------------------------------
// Drawing parameters of the column elements

void TQLPG_EDinColDP::Read(TSReader& S) {
  ActTabDesc = ReadDescriptor(S);
  ActTabAuto = ReadBool(S);
  ActQBEDesc = ReadDescriptor(S);
  ColDrawType = S.ReadByte();
  TrcDrvBS = S.ReadByte();
  TrcDrvBSArt = S.ReadByte();
  // Version 0.8 turns a stored 3 into 0 and keeps a 2; version 0.9 keeps both.
  if (Hi() == 0 && Lo() < 9 && TrcDrvBSArt > 2) TrcDrvBSArt = 0;
  TrcDrvBSWide = S.ReadInt16();
  BSColDraw = S.ReadByte();
  TrcDrvTxArt = S.ReadByte();
  TrcDrvTxAlign = S.ReadByte();
  TXWhat = S.ReadByte();
  TXFormel = S.ReadString();
  TXReducEqual = ReadBool(S);
  TXTeufe = ReadBool(S);
  TXTeufeNN = ReadBool(S);
  TXGeologie = ReadBool(S);
  ReadFont(S, TXFont, TXFontC);
  TXFontOpaque = ReadBool(S);
  LNRand.Read(S);
  LNGrenze.Read(S);
  LNAnstrich.Read(S);
  TabUmrType = S.ReadByte();
  TabUmrFill.Read(S);
  KSDraw = ReadBool(S);
  KSColor = S.ReadWord32();
  // The flags are stored as one byte each in exactly this order, so the list must not be sorted or
  // regrouped.
  for (bool* b : {&BSDrawFilter, &SignLineWide, &WhatSignUse, &NoDrawCol, &DrawVertLine, &BSTransparent,
                  &DepthRelSubs, &IgnDBBS})
    *b = ReadBool(S);
  // Low version 14 has none of these fields and goes straight on to the skipped bytes; the members
  // then keep the values they had.
  if (Lo() > 14) {
    SignSVQuery = ReadBool(S);
    SVQueryType = S.ReadByte();
    SVQueryField = S.ReadString();
    SVQueryDef = S.ReadString();
    SVQuerySign.Read(S);
    SVQueryFile = S.ReadString();
    SVQueryID = S.ReadInt16();
  }
  S.Skip(9);
}

void TQLPG_EProbenDP::Read(TSReader& S) {
  PrbDrawType = S.ReadByte();
  TrcDrvPB = S.ReadByte();
  TrcDrvPBArt = S.ReadByte();
  TrcDrvPBWide = S.ReadInt16();
  // A stored 0 reads as 20, and a 0 in TrcDrvTxAlign below reads as 3; other values pass
  // unchanged.
  if (TrcDrvPBWide == 0) TrcDrvPBWide = 20;
  TrcDrvPBHigh = S.ReadInt16();
  PBColDraw = S.ReadByte();
  PBDrawInt = ReadBool(S);
  PBArten = S.ReadString();
  TrcDrvTxArt = S.ReadByte();
  TrcDrvTxAlign = S.ReadByte();
  if (TrcDrvTxAlign == 0) TrcDrvTxAlign = 3;
  TXText = ReadBool(S);
  TXFormel = S.ReadString();
  TXTeufeNN = ReadBool(S);
  TXAnstrich = ReadBool(S);
  ReadFont(S, TXFont, TXFontC);
  LNGrenze.Read(S);
  LNAnstrich.Read(S);
  LNRand.Read(S);
  PBCorrBreite = ReadBool(S);
  PBIgnoreLapp = ReadBool(S);
  PBArtenAsExcl = ReadBool(S);
  S.Skip(13);
}

void TQLPG_ESondiDP::Read(TSReader& S) {
  SondiName = S.ReadString();
  ActTabAuto = ReadBool(S);
  SOVerStep = ReadReal(S);
  SOVerTeil = ReadBool(S);
  SOVerText = ReadBool(S);
  SOVerNN = ReadBool(S);
  SOVerKomma = S.ReadByte();
  SOVerMainLine.Read(S);
  SOVerHelpLine.Read(S);
  SOHorStep = ReadReal(S);
  SOHorTeil = ReadBool(S);
  SOHorLogScale = ReadBool(S);
  SOHorSpiegel = ReadBool(S);
  SOHorUser = ReadBool(S);
  SOHorUserVon = ReadReal(S);
  SOHorUserBis = ReadReal(S);
  SOHorAbstand = S.ReadInt16();
  SOHorText = ReadBool(S);
  SOHorKomma = S.ReadByte();
  SOHorMainLine.Read(S);
  SOHorHelpLine.Read(S);
  SOGittVorder = ReadBool(S);
  ReadFont(S, SOGittFont, SOGittFontC);
  SOHeaderDraw = ReadBool(S);
  ReadFont(S, SOWertFont, SOWertFontC);
  for (bool* b : {&SOWertWHor, &SOWertOverX, &SOWertCenter, &SOWertDNull, &SOWertINull}) *b = ReadBool(S);
  SOWertLine.Read(S);
  SOTypVerb = S.ReadByte();
  SOPointWideX = S.ReadInt16();
  // Catches negative values too: 0 and -5 become 10, 1 stays. SOPointWideY below is taken as
  // stored.
  if (SOPointWideX < 1) SOPointWideX = 10;
  S.Skip(4);
  SOPointWideY = S.ReadInt16();
  SOFill.Read(S);
  SOLineToNull = ReadBool(S);
  SOGittEndLen = S.ReadByte();
  // The defaults are set before the version test, so a low version of 10 or less gets defined
  // values and nothing remains from an earlier read. The fill differs from its usual default in
  // having pen 0 instead of 1.
  GittFill = TQLBT_RasterFillParam::Default();
  GittFill.PenInd = 0;
  SymbParam = TQLBT_SymbolParam::Default();
  // Copies the grid font, so this has to come after SOGittFont has been read.
  SOCaptFont = SOGittFont;
  SOCaptFontC = SOGittFontC;
  PBArten.clear();
  SecSondiName.clear();
  SecPBArten.clear();
  SODiffKomma = 0;
  if (Lo() > 10) {
    GittFill.Read(S);
    SymbParam.Read(S);
    // Only the font is stored here, without a colour, so SOCaptFontC keeps the colour copied from
    // the grid font in newer versions as well.
    SOCaptFont.Read(S);
    PBArten = S.ReadString();
    SecSondiName = S.ReadString();
    SecPBArten = S.ReadString();
    SODiffKomma = S.ReadByte();
  }
  // Both flags are stored in every version, unlike the texts PBArten and SecPBArten, and therefore
  // stay outside the test.
  PBArtenAsExcl = ReadBool(S);
  SecPBArtenAsExcl = ReadBool(S);
  // One test serves both selections: from low version 14 on two objects follow in the stream,
  // before that two collections with one item are made without reading.
  const bool stored = Lo() > 13;
  MessSelections = ReadColumnSelections(S, stored);
  SecMessSelections = ReadColumnSelections(S, stored);
  S.Skip(13);
}

void TQLPG_EAusbauDP::Read(TSReader& S) {
  ASBHorScale = S.ReadInt16();
  ASBHorScaleKorr = ReadBool(S);
  ASBHorAutoScale = ReadBool(S);
  TrcDrvASB = S.ReadByte();
  TrcDrvASArt = S.ReadByte();
  ASBColDraw = S.ReadByte();
  ASBDrawWand = ReadBool(S);
  ASBWandColor = S.ReadWord32();
  ASBLineWide = S.ReadInt16();
  TrcDrvTxArt = S.ReadByte();
  TXTeufe = ReadBool(S);
  TXTeufeNN = ReadBool(S);
  // The byte is stored, so it has to be consumed, but its value is dropped and TXDummy is false in
  // every case.
  S.ReadByte();
  TXDummy = false;
  TXTransOpt = GetTypedSObject<TColl>(S);
  ReadFont(S, TXFont, TXFontC);
  ASBHorConst = S.ReadByte();
  SignLineWide = ReadBool(S);
  // Low versions up to 7 store neither the flag nor the distances; they get automatic distances,
  // and all distances become 0.
  ASBAutoDist = true;
  for (qint16& d : ASBDistanzen) d = 0;
  if (Lo() > 7) {
    ASBAutoDist = ReadBool(S);
    for (qint16& d : ASBDistanzen) d = S.ReadInt16();
  }
  HideBohrl = ReadBool(S);
  HideSEinb = ReadBool(S);
  for (bool& h : HideRT) h = ReadBool(S);
  S.Skip(3);
}

void TQLPG_EGrundwDP::Read(TSReader& S) {
  ActTabDesc = ReadDescriptor(S);
  ActTabAuto = ReadBool(S);
  GWTrc = S.ReadByte();
  ReadFont(S, TXFont, TXFontC);
  GWTiefe = ReadBool(S);
  GWNN = ReadBool(S);
  GWText = ReadBool(S);
  TXKomma = S.ReadByte();
  GWAnstriche = ReadBool(S);
  GWASColor = S.ReadWord32();
  GWDRColor = S.ReadWord32();
  GWCorrBreite = ReadBool(S);
  TXFontOpaque = ReadBool(S);
  GWText2 = ReadBool(S);
  S.Skip(13);
}

void TQLPG_EMSkalaDP::Read(TSReader& S) {
  MSTyp = S.ReadByte();
  MSOrient = S.ReadByte();
  MSColSk = S.ReadWord32();
  MSColAn = S.ReadWord32();
  MSMess = ReadBool(S);
  MSStep = ReadReal(S);
  MSUseO = ReadBool(S);
  MSBeg = ReadReal(S);
  MSEnd = ReadReal(S);
  MSTeil = ReadBool(S);
  ReadFont(S, TXFont, TXFontC);
  TXKomma = S.ReadByte();
  MSFact = ReadReal(S);
  // 0 and -2.5 become 1 while 0.5 stays, so no zero or negative factor remains.
  if (MSFact <= 0) MSFact = 1;
  S.Skip(10);
}

void TQLPG_ESonderDP::Read(TSReader& S) {
  ActTabDesc = ReadDescriptor(S);
  ActTabAuto = ReadBool(S);
  SpezCode = S.ReadInt16();
  DrawColor = S.ReadWord32();
  DrawText = ReadBool(S);
  ReadFont(S, TXFont, TXFontC);
  S.Skip(15);
}

// TQLO_SScene::Load uses this for scenarios whose version stores no such record; fields not set
// here keep their initial values.
TQLPG_ESonderDP TQLPG_ESonderDP::Default() {
  TQLPG_ESonderDP p;
  p.ActTabAuto = true;
  p.SpezCode = 16;
  // As in a Windows LOGFONT, a negative height means the height of the characters and not of the
  // cell.
  p.TXFont.lfHeight = -13;
  p.TXFont.lfWeight = 200;
  p.TXFont.lfCharSet = 1;
  p.TXFont.lfQuality = 2;
  p.TXFont.lfPitchAndFamily = 2;
  p.TXFont.lfFaceName = QStringLiteral("Arial");
  return p;
}

void TQLPG_LTableParam::Read(TSReader& S) {
  ActTabDesc = ReadDescriptor(S);
  ActTabAuto = ReadBool(S);
  TopMargin = S.ReadInt16();
  if (Lo() > 12) {
    BottomMargin = S.ReadInt16();
    LeftMargin = S.ReadInt16();
    RightMargin = S.ReadInt16();
  } else {
    // Low versions up to 12 store a single margin: a TopMargin of 5 gives 5 on all four sides.
    BottomMargin = LeftMargin = RightMargin = TopMargin;
  }
  LNRand.Read(S);
  LNHorLines.Read(S);
  LNVerLines.Read(S);
  ColDefs = GetTypedSObject<TColl>(S);
  // Same test as for the margins, but these fields are stored after ColDefs, so the two blocks
  // cannot be merged.
  if (Lo() > 12) {
    PBArten = S.ReadString();
    ReportDefs = GetSObject(S);
  }
  PBArtenAsExcl = ReadBool(S);
  CheckEmptyLines = ReadBool(S);
  CheckColBeg = ReadBool(S);
  // Starts one version later than the fields above: low version 13 has its own margins, but still
  // gets a newly made selection.
  MessSelections = ReadColumnSelections(S, Lo() > 13);
  S.Skip(13);
}

void TQLPG_VarPictParam::Read(TSReader& S) {
  TheVar = S.ReadString();
  TrcNumb = S.ReadByte();
  TXWhat = S.ReadByte();
  ImageSource = S.ReadByte();
  ImageLayer = S.ReadByte();
  PrintIcon = ReadBool(S);
  Dummy = S.ReadByte();
}

void TQLPG_GRFChartParam::Read(TSReader& S) {
  // Not read from the stream; every loaded record gets this type.
  GRFChartType = grf_GGLChart;
  GRFChart = GetSObject(S);
  // No object at all is accepted, while an object of another class is reported as a read error.
  if (GRFChart && !dynamic_cast<TCTO_QXChart*>(GRFChart.get())) RaiseStreamReadError();
  S.Skip(4);
}

// ---------------------------------------------------------------------------------------
// Document, layers, units, projection

void TQLO_Layer::Load(TSReader& S) {
  Number = S.ReadByte();
  Name = S.ReadString();
  Options = S.ReadInt32();
  ObjCount = S.ReadInt16();
}

int TQLO_Layers::Compare(const QString& Key1, const QString& Key2) const {
  // Compares character codes without regard to the locale, and case counts: "Text" and "text" are
  // two different keys.
  return QString::compare(Key1, Key2, Qt::CaseSensitive);
}
QString TQLO_Layers::KeyOf(const TSObject* Item) const {
  const auto* layer = dynamic_cast<const TQLO_Layer*>(Item);
  return layer ? layer->Name : QString();
}

void TQLO_Unit::Load(TSReader& S) {
  Faktor = ReadReal(S);
  ProjectionUnitName = S.ReadString();
}

int TQLO_Units::Compare(const void* Key1, const void* Key2) const { return CompareDescending(Key1, Key2); }
const void* TQLO_Units::KeyOf(const TSObject* Item) const { return DoubleKeyOf<TQLO_Unit, &TQLO_Unit::Faktor>(Item); }

void TQLO_PrjSystem::Load(TSReader& S) {
  PrjParams.PapX = ReadPos(S);
  PrjParams.PapY = ReadPos(S);
  // World coordinates are doubles in every version; only the paper and page values change their
  // width with it.
  PrjParams.WldX = S.ReadDouble();
  PrjParams.WldY = S.ReadDouble();
  PrjParams.WldXS = S.ReadDouble();
  PrjParams.WldYS = S.ReadDouble();
  PrjParams.ToRight = ReadBool(S);
  PrjParams.ToDown = ReadBool(S);
  PrjParams.IsOn = ReadBool(S);
  PageParams.PageFormat = S.ReadByte();
  PageParams.PageOrient = S.ReadByte();
  PageParams.PageFX = ReadPos(S);
  PageParams.PageFY = ReadPos(S);
  DefFaktor = ReadReal(S);
  DefUnit = S.ReadString();
  PosUnits = GetTypedSObject<TQLO_Units>(S);
  SizeUnits = GetTypedSObject<TQLO_Units>(S);
}

TQL_Coll::TQL_Coll() = default;
TQL_Coll::~TQL_Coll() = default;

void TQL_Coll::Load(TSReader& S) {
  PrepareLoad();
  // Sets the version that the reads below test, so nothing that depends on it may be read earlier.
  ReadLegacyVersionHeader(S, LegacyCADGRFStmIdf());
  Precision = S.ReadByte();
  LListID = S.ReadInt16();
  LayoutType = S.ReadByte();
  S.Skip(17);
  // The elements come before the layer table in the stream, so the layer number of an element
  // cannot be resolved while it is being loaded.
  LoadItems(S, false);
  LongName = S.ReadString();
  ActLayer = S.ReadByte();
  GraphLayer = GetTypedSObject<TQLO_Layers>(S);
  PrjSystem = GetTypedSObject<TQLO_PrjSystem>(S);
  // Sections are stored from low version 2 on and plans from 4 on. Low version 3 therefore reads a
  // section and makes an empty plan.
  SchnittParams = Lo() > 1 ? GetTypedSObject<TQLO_Schnitt>(S) : std::make_unique<TQLO_Schnitt>();
  PlanParams = Lo() > 3 ? GetTypedSObject<TQLO_Plan>(S) : std::make_unique<TQLO_Plan>();
  // Unlike the two members above, this one stays nullptr when it is not stored, so users have to
  // test it.
  AttributeDef = Lo() > 13 ? GetSObject(S) : nullptr;
  IsInserted = false;
}

// ---------------------------------------------------------------------------------------
// Layout lists

void TQL_LayoutList::Load(TSReader& S) {
  // Layout lists carry a version of their own, so this one is tested below and not Lo().
  TSTMIdf& idf = LegacyStmIdf(u"Quarlo20-LAYLST");
  ReadLegacyVersionHeader(S, idf);
  CodeWord1 = S.ReadByte();
  LayoutList = GetSObject(S);
  CodeWord2 = S.ReadByte();
  if (idf.STM_LVLo > 12) {
    LayoutGroups = GetTypedSObject<TColl>(S);
    LayoutReports = GetTypedSObject<TColl>(S);
    LayoutImages = GetTypedSObject<TColl>(S);
  } else {
    // Low versions up to 12 end after CodeWord2. Empty collections let users loop over the groups,
    // reports and images in the same way as for newer lists.
    LayoutGroups = std::make_unique<TColl>();
    LayoutReports = std::make_unique<TColl>();
    LayoutImages = std::make_unique<TColl>();
  }
}

void TQL_LayoutGroup::Load(TSReader& S) {
  GroupName = S.ReadString();
  LayoutIDs = GetSObject(S);
}

void TQL_LayoutReport::Load(TSReader& S) {
  ReportName = S.ReadString();
  LayoutIDs = GetSObject(S);
}

void TQL_LayoutImage::Load(TSReader& S) {
  ImageName = S.ReadString();
  // Uses the version that TQL_LayoutList::Load has set before it reads its images, so an image
  // depends on its list having been started first.
  Image.Read(S, LegacyStmIdf(u"Quarlo20-LAYLST").STM_LVLo);
}

// ---------------------------------------------------------------------------------------
// Drawing elements

void TQLO_EBasis::Load(TSReader& S) {
  // The common head of the drawing elements. Derived classes read it before their own fields, so a
  // change here moves the fields of all of them.
  Ident = S.ReadByte();
  ReadPlace(S, XPos, YPos, RXPos, RYPos);
  ObjAngle = S.ReadInt16();
  GroupRect = ReadRect(S);
  Selecte = ReadBool(S);
  Style = S.ReadInt16();
  Layer = S.ReadByte();
  BaseDummy = S.ReadInt32();
}

void TQLO_EBaseRectangle::Load(TSReader& S) {
  TQLO_EBasis::Load(S);
  ReadPlace(S, XWide, YWide, RXWide, RYWide);
  // The minimum sizes stay 16-bit in every version, while TQLO_EBaseEllipse reads its own by
  // version width; the two readers are therefore not interchangeable.
  MinXWide = S.ReadInt16();
  MinYWide = S.ReadInt16();
}

void TQLO_EBaseEllipse::Load(TSReader& S) {
  TQLO_EBasis::Load(S);
  ReadPlace(S, XWide, YWide, RXWide, RYWide);
  MinXWide = ReadPos(S);
  MinYWide = ReadPos(S);
}

void TQLO_ECircle::Load(TSReader& S) {
  TQLO_EBasis::Load(S);
  Radius = ReadPos(S);
  RRadius = ReadReal(S);
  MinRadius = ReadPos(S);
  DrawParam.Read(S);
}

void TQLO_EEllipse::Load(TSReader& S) {
  TQLO_EBaseEllipse::Load(S);
  DrawParam.Read(S);
}

void TQLO_ERectangle::Load(TSReader& S) {
  TQLO_EBaseRectangle::Load(S);
  DrawParam.Read(S);
}

void TQLO_ESymbol::Load(TSReader& S) {
  TQLO_EBaseEllipse::Load(S);
  DrawParam.Read(S);
}

void TQLO_ELine::Load(TSReader& S) {
  TQLO_EBaseRectangle::Load(S);
  DrawParam.Read(S);
  // Only from low version 14 on; before that nothing is read and the member is nullptr, as in
  // TQLO_EPolyline.
  AttrDS = Lo() > 13 ? GetSObject(S) : nullptr;
}

void TQLO_EPolyPoint::Load(TSReader& S) {
  // A point stores only its place and has no head of a drawing element.
  ReadPlace(S, X, Y, RX, RY);
}

void TQLO_EPolyline::Load(TSReader& S) {
  TQLO_EBaseRectangle::Load(S);
  DrawParam.Read(S);
  PP = GetTypedSObject<TColl>(S);
  AttrDS = Lo() > 13 ? GetSObject(S) : nullptr;
}

void TQLO_EText::Load(TSReader& S) {
  TQLO_EBaseRectangle::Load(S);
  TextParam.Read(S);
}

void TQLO_EPicture::Load(TSReader& S) {
  TQLO_EBaseRectangle::Load(S);
  PictParam.Read(S);
}

void TQLO_EVarPict::Load(TSReader& S) {
  // A complete picture record comes first here as well, and the variable parameters follow it;
  // TQLO_EGGL is laid out in the same way with its chart.
  TQLO_EPicture::Load(S);
  VarPictParam.Read(S);
}

void TQLO_EGGL::Load(TSReader& S) {
  TQLO_EPicture::Load(S);
  GRFChartParam.Read(S);
}

void TQLO_PGElement::Load(TSReader& S) {
  TQLO_EBaseRectangle::Load(S);
  FirstPSet = ReadBool(S);
  InnRect = ReadRect(S);
  GOKBeg = ReadPos(S);
}

void TQLPG_LTableCol::Load(TSReader& S) {
  TextMakro = S.ReadString();
  // A stored byte whose value is dropped; without this read every later field of the column would
  // be off by one byte.
  S.ReadByte();
  TrcNumb = S.ReadByte();
  ReadFont(S, TXFont, TXFontC);
  HorAlign = S.ReadByte();
  VerAlign = S.ReadByte();
  ColWide = S.ReadInt16();
  IgnDBBS = ReadBool(S);
  RemoveDups = ReadBool(S);
  ReplBS = ReadBool(S);
  S.Skip(5);
}

void TQLO_EGroup::Load(TSReader& S) {
  TQLO_EBaseRectangle::Load(S);
  WantSel = ReadBool(S);
  OriMinXWide = ReadPos(S);
  OriMinYWide = ReadPos(S);
  TheObjects = GetTypedSObject<TQLO_GroupElements>(S);
}

void TQLO_Profil::Load(TSReader& S) {
  TQLO_EGroup::Load(S);
  TQLPG_ProfilDP& p = PGParams;
  p.JoinTyp = S.ReadByte();
  // Stored without an object record: the object is created here and its Load called directly, not
  // through GetSObject.
  p.ThePrjID = std::make_unique<TPJO_PrjID>();
  p.ThePrjID->Load(S);
  p.ActLocID = S.ReadInt16();
  p.ActINVID = Lo() > 12 ? ReadString16(S) : QString();
  p.ScaleP.Read(S);
  // Set before the nested tests, so each version ends with defined values: 9 keeps all four
  // defaults, 10 reads ScaleVon and VertAlign, and 11 reads the two break fields as well.
  p.ScaleVon.clear();
  p.VertAlign = true;
  p.UserBreak = false;
  p.UserBreakD = 0;
  if (Lo() > 9) {
    p.ScaleVon = S.ReadString();
    p.VertAlign = ReadBool(S);
    if (Lo() > 10) {
      p.UserBreak = ReadBool(S);
      p.UserBreakD = ReadReal(S);
    }
  }
  // FrameDefs depends on the version, but TheSV is stored in every version and comes last.
  p.FrameDefs = Lo() > 12 ? GetSObject(S) : nullptr;
  TheSV = GetSObject(S);
}

// ---------------------------------------------------------------------------------------
// Sections and plans

void TQLO_PSBrg::Load(TSReader& S) {
  ReadBoreholeHead(S, *this);
  VIXCoord = ReadReal(S);
  VIYCoord = ReadReal(S);
  Abschnitt = S.ReadInt16();
  ShortName = S.ReadString();
  LongName = S.ReadString();
  ZBeg = ReadReal(S);
  ZEnd = ReadReal(S);
  PosArt = S.ReadByte();
  for (bool& used : ScUse) used = ReadBool(S);
}

int TQLO_SchnittBrg::Compare(const void* Key1, const void* Key2) const { return CompareDescending(Key1, Key2); }
// The order follows XCoord as stored; XCoordKorr has no influence on it.
const void* TQLO_SchnittBrg::KeyOf(const TSObject* Item) const { return DoubleKeyOf<TQLO_PSBrg, &TQLO_PSBrg::XCoord>(Item); }

void TQLO_SLinePoint::Load(TSReader& S) {
  RX = S.ReadDouble();
  RY = S.ReadDouble();
  PrjID = ReadString6(S);
  LocID = S.ReadInt16();
}

void TQLO_SceneColumns::Read(TSReader& S) {
  // Section and plan scenes share this block of six records, so a change of the order affects
  // both.
  DinColP.Read(S);
  AusbauP.Read(S);
  SondiP.Read(S);
  ProbenP.Read(S);
  GrundwP.Read(S);
  MSkalaP.Read(S);
}

void TQLO_SScene::Load(TSReader& S) {
  ReadSceneHead(S, *this);
  Columns.Read(S);
  VTextP.Read(S);
  S.Skip(16);
  // Tests the version of the scenarios and not that of the document; LoadScenes has read that
  // header before the scenes are loaded.
  if (LegacyStmIdf(u"Quarlo20-SSCENE").STM_LVLo > 4)
    SonderP.Read(S);
  else
    SonderP = TQLPG_ESonderDP::Default();
}

namespace {
// A scenario file read on its own hands its version to the scene parameters; inside a
// document the document's version stands.
template <class TScene>
void LoadScenes(TSReader& S, TSTMIdf& AIdf, TQLPG_ScaleP& AScale, std::unique_ptr<TColl>& AList) {
  ReadLegacyVersionHeader(S, AIdf);
  // Declared outside the if so that the hand-over lasts to the end of the function and still
  // covers the scale and the scene list.
  std::optional<TLegacyVersionHandOver> handOver;
  // The scene readers ask Lo() and Hi(), which look at the document version. A file read on its
  // own has no document header, so without this its scenes would be read by whatever document
  // version was set last.
  if (LegacySceneLoadingFlag()) handOver.emplace(AIdf, LegacyCADGRFStmIdf());
  AScale.Read(S);
  AList = GetTypedSObject<TColl>(S);
}
}  // namespace

void TQLO_SScenen::Load(TSReader& S) {
  LoadScenes<TQLO_SScene>(S, LegacyStmIdf(u"Quarlo20-SSCENE"), SaveScaleP, SceneList);
}

void TQLO_Schnitt::Load(TSReader& S) {
  BrgList = GetTypedSObject<TQLO_SchnittBrg>(S);
  PrjList = GetSObject(S);
  SchnittL = GetTypedSObject<TColl>(S);
  Scenen = GetTypedSObject<TQLO_SScenen>(S);
  Meridian = S.ReadDouble();
  ScaleP.Read(S);
  HorScale = ReadReal(S);
  PosX = ReadPos(S);
  PosY = ReadPos(S);
  KonfPage = ReadBool(S);
  KonfPrj = ReadBool(S);
  KonfLay = ReadBool(S);
  // Only high version 0 stores the remaining fields: 0.9 and 0.10 read the three cut fields, 0.11
  // reads CalcNNVar as well, and 1.11 stops here with the members as they were.
  if (Hi() != 0) return;
  if (Lo() > 8) {
    CutNN = ReadBool(S);
    CutNNValue = ReadReal(S);
    Sueden = ReadBool(S);
  }
  if (Lo() > 10) CalcNNVar = S.ReadString();
}

void TQLO_LPBrg::Load(TSReader& S) {
  ReadBoreholeHead(S, *this);
  // Only the head and the two names are common with the boreholes of a section; coordinates within
  // the view, depths and scene flags are not stored here.
  ShortName = S.ReadString();
  LongName = S.ReadString();
}

int TQLO_LPBrgL::Compare(const void* Key1, const void* Key2) const { return CompareDescending(Key1, Key2); }
const void* TQLO_LPBrgL::KeyOf(const TSObject* Item) const { return DoubleKeyOf<TQLO_LPBrg, &TQLO_LPBrg::XCoord>(Item); }

void TQLO_PScene::Load(TSReader& S) {
  ReadSceneHead(S, *this);
  // The references r and y only shorten the access; the fields are written directly into the
  // scene.
  TQLP_LPRahmDef& r = LPRahmP;
  r.RahmLineP.Read(S);
  r.RahmDraw = S.ReadInt32();
  r.GittLineP.Read(S);
  r.GittDraw = S.ReadInt16();
  r.GittStep = ReadReal(S);
  ReadFont(S, r.TextFontP, r.TextFontC);
  r.TextDraw = S.ReadInt16();
  r.TextKomma = S.ReadByte();
  TQLP_LPSymDef& y = LPSymP;
  y.SymbolP.Read(S);
  y.SymType = S.ReadByte();
  y.SymFld = S.ReadString();
  y.ColType = S.ReadByte();
  y.ColFld = S.ReadString();
  y.WidType = S.ReadByte();
  y.WidFld = S.ReadString();
  y.SWide = S.ReadInt16();
  y.PenType = S.ReadByte();
  AnstrichP.Read(S);
  VTextP.Read(S);
  // The column block comes after the frame, symbol and text parameters here, whereas TQLO_SScene
  // reads it directly after the head.
  Columns.Read(S);
  S.Skip(16);
}

void TQLO_PScenen::Load(TSReader& S) {
  LoadScenes<TQLO_PScene>(S, LegacyStmIdf(u"Quarlo20-PSCENE"), SaveScaleP, SceneList);
}

void TQLO_Plan::Load(TSReader& S) {
  BrgList = GetTypedSObject<TQLO_LPBrgL>(S);
  PrjList = GetSObject(S);
  Scenen = GetTypedSObject<TQLO_PScenen>(S);
  Meridian = S.ReadDouble();
  ScaleP.Read(S);
  RoundEcken = ReadBool(S);
  StepWide = ReadReal(S);
  MapScale = ReadReal(S);
  PosX = ReadPos(S);
  PosY = ReadPos(S);
  KonfPage = ReadBool(S);
  KonfPrj = ReadBool(S);
  DPBZAnWide = S.ReadInt16();
  DPBZIgnLimit = ReadBool(S);
  DPBZOver = ReadBool(S);
  DPBZCenter = ReadBool(S);
  // Needs high version 0 and a low version from 9 on, like the cut fields in TQLO_Schnitt::Load:
  // 0.9 reads the flag, 0.8 and 1.9 leave it as it was.
  if (Hi() == 0 && Lo() > 8) Sueden = ReadBool(S);
}
