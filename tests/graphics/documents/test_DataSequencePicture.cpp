// A layout with a data-sequence element over two test objects, its curve, bar and table series
// side by side, written with the document's own PNG and PDF: pdftotext finds the captions and
// the interpreted table text "n.i.", ImageMagick finds the curve's colour at the X computed for
// a known depth and the bar's fill between its depths. The picture is kept under
// build/test/pictures/ (and written to QUARLO_DATA_SEQUENCE_PICTURE when that is set:
// scripts/pictures makes docs/data-sequence.png so).
//
// In a multi-object frame a serie over all objects draws the frame's current object in red
// and the others in their own colour; the interval selector, bound to the element, reads and
// sets the parameter axis, and the picture follows it.
#include <QImage>
#include <QStandardPaths>

#include "../../objects/ObjectFixture.h"
#include "base/NumberText.h"
#include "DocumentTestSupport.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "support/TestPictureFolder.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace doctest {
namespace {

constexpr TColorRef kCurveColour = 0x2020E0;  // red in the low byte
// Colours are written blue, green, red from the high byte down: E0 is blue, 80 green and 20 red.
// The curve colour above has its E0 in the low byte and so is red. The two must stay far enough
// apart for NearColour to tell them from each other.
constexpr TColorRef kBarColour = 0xE08020;    // blue

// A single-object frame kind with two loaded objects.
class TGClass_DataSeqPictureFrame : public TGClass_DocFrame, public IQuarloObjectFrame {
  QUARLO_CLASS(TGClass_DataSeqPictureFrame, TGClass_DocFrame)
 public:
  qint32 GetDATA_ObjectCount() override { return qint32(Objects.size()); }
  // The index counts from 0, and anything outside the list gives null. What comes back is the
  // loaded-object wrapper, not the object inside it. The series name the same objects counted from
  // 1, so MFrameObjIndex 2 is index 1 here.
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override {
    return AIndex >= 0 && AIndex < GetDATA_ObjectCount() ? Objects[size_t(AIndex)].get() : nullptr;
  }
  // Takes the object over: release() empties the caller's pointer, and the wrapper then holds the
  // raw pointer with its hold flag set. The returned pointer is borrowed from the frame and must
  // not be freed. It is read through Objects.back() because the local wrapper has been moved from
  // by then.
  TGClass_QuarloObject* AddObject(TQuarloPtr<TGClass_QuarloObject> AObject) {
    auto loaded = TGClass_LoadedQuarloObject::CreateRoot();
    loaded->LoadedObject = AObject.release();
    loaded->HoldQuarloObjectInstance = true;
    Objects.push_back(std::move(loaded));
    return Objects.back()->LoadedObject;
  }
  // The order of adding is the object's number in the frame. When the vector grows, only the
  // owning pointers move, so wrappers and objects handed out earlier keep their addresses.
  std::vector<TQuarloPtr<TGClass_LoadedQuarloObject>> Objects;

 protected:
  TGClass_DataSeqPictureFrame() = default;
};

// Builds an object with one named data sequence, each row a pair of depth and value given as text.
// The default project and number are the same for every object made without them. That suffices
// where series pick objects by their place in the frame, but the multi-object frame tells objects
// apart by identifier and needs different numbers.
TQuarloPtr<TGClass_QuarloObject> SequenceObject(const QString& AName,
                                                std::initializer_list<std::pair<const char*, const char*>> ARows,
                                                const QString& AProject = QStringLiteral("P00012"), quint32 ANumber = 7) {
  TQuarloPtr<TGClass_QuarloObject> o = objectfixture::MakeObject(
      QStringLiteral("BOHRUNG"),
      {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
       {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}},
      AProject, ANumber);
  // Creating the sequence returns the table its rows belong in, so it has to come before the rows.
  TGClass_Table* t = o->DATASEQ_CreateNew(AName);
  // Columns count from 0 in the SNDDAT list above: 3 is DEPTH and 4 is SNDVALUE. The pair {"2",
  // "2.25"} becomes the value 2.25 at a depth of 2 m.
  for (const auto& [depth, value] : ARows) objectfixture::AddRow(t, {{3, depth}, {4, value}});
  return o;
}

using DataSequencePicture = ChartPictureTest;

TEST_F(DataSequencePicture, CurveBarAndTableWithTheirCaptions) {
  // The frame class is local to these tests, so each test that uses it registers it before the
  // first Add and can run on its own. The multi-object fixture further down uses
  // TGClass_MObjectFrame and does without this.
  RegisterQuarloClassTable({{TGClass_DataSeqPictureFrame::StaticClass(), QuarloNoForms, 60693}});
  auto* frame = Add<TGClass_DataSeqPictureFrame>(80, 80, 1940, 2810, QLOT_SObjectFrame);
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetAutoRange(true);
  frame->Scale->SetScale(100);  // 1 m is 100 page units
  frame->AddObject(SequenceObject(QStringLiteral("CPT"), {{"2", "2"}, {"4", "4"}, {"6", "6"}, {"8", "3"}, {"10", "7"}}));
  // For the bar, a record's depth is the lower end of its interval and its value holds up to the
  // record before. These rows give a bar of 2 from 0 to 3 m, one of 8 from 3 to 7 m and one of 0
  // from 7 to 10 m.
  frame->AddObject(SequenceObject(QStringLiteral("WATER"), {{"3", "2"}, {"7", "8"}, {"10", "0"}}));
  // At 100 page units per metre the 10 m of data take 1000 of the element's 1400 units, which
  // leaves 400 for captions and axes. The element goes into the frame's group so that it finds its
  // objects and scale there.
  auto* e = Add<TGClass_DrawDataSequence>(150, 150, 1500, 1400, QLOT_DrawDataSequence, frame->GroupObjects());
  TGClass_DataSeqSeriesOptions* o = e->SeriesOptions();
  // Gives each serie an area of its own beside the others. The position checks below rely on this
  // when they divide the element's width by the number of areas.
  o->SetArangeHorizontal(true);
  TGClass_ValueAxisParams* axis = e->SOParams()->ParameterAchse()->Skala();
  // A fixed range from 0 to 10 keeps the axis independent of the data. The ValueToXOn calls below
  // pass the same 0 and 10, so a change of the range here has to be made there too.
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(10);
  axis->SetStep(2);
  // Sets up serie i, first adding series until that index exists; this works whatever number the
  // element starts with. The object is counted from 1 in the order of AddObject: 1 holds CPT, 2
  // holds WATER.
  const auto serie = [&](int i, const char* name, const char* caption, TDataSeqDrawType type, int object) {
    while (e->Series()->SerieCount() <= i) e->Series()->AddSerie();
    TGClass_DataSeqSerie* s = e->Series()->Serie(i);
    s->ParamDef()->SetParamName(QString::fromLatin1(name));
    s->ParamDef()->SetMFrameObjIndex(object);
    s->SetUserCaption(QString::fromLatin1(caption));
    s->Graphic()->SetDrawType(type);
    return s;
  };
  TGClass_DataSeqSerie* curve = serie(0, "CPT", "Cone resistance", dsqdt_Curve, 1);
  curve->Graphic()->Curve()->SignOutLine()->SetSolidSingleColor(kCurveColour);
  curve->Graphic()->Curve()->SignOutLine()->OutLine()->SetWidth(8);
  // A broad line lets the small probe around a computed point still meet the curve when rounding
  // to pixels moves the point a little.
  curve->Graphic()->Curve()->SignOutLine()->OutLine()->SetWidthHMM(60);
  curve->Graphic()->Curve()->SetCloseToAxis(false);
  TGClass_DataSeqSerie* bar = serie(1, "WATER", "Water content", dsqdt_bar, 2);
  bar->Graphic()->Curve()->SignOutLine()->SetSolidSingleColor(kBarColour);
  TGClass_DataSeqSerie* table = serie(2, "WATER", "Remarks", dsqdt_table, 2);
  table->Graphic()->Tabelle()->SetDrawValues(true);
  // Positive values are written as they are and negative ones get a "<", as the next test shows.
  // The "n.i." looked for in the PDF therefore comes from the 0 at 10 m.
  table->Graphic()->Tabelle()->SetInterpretValues(true);
  // The order matters: the axis takes up its settings, the series' pictures are built from the
  // objects, the frame chooses its master element, and only then is the drawing calculated.
  // Settings changed after these calls need the pass again, as Picture() does in the fixture
  // below.
  e->ParamAxisChange();
  e->CreateElementPictures();
  frame->CALC_SetFrameMaster();
  ASSERT_TRUE(e->IsMaster);
  e->CalcDraw(nullptr);
  // Stops here on failure, because the positions below are worked out from what the calculated
  // element reports, such as its count of areas and its right margin.
  ASSERT_TRUE(e->CalcOK) << int(e->CalcError);

  const QString png = Path(QStringLiteral("data-sequence.png"));
  const QString pdf = Path(QStringLiteral("data-sequence.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  // Loaded for its width, which gives the pixels per page unit. The colours themselves are read
  // from the file by ImageMagick.
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, QStringLiteral("data-sequence.png"), "QUARLO_DATA_SEQUENCE_PICTURE", TestPictureFolder());

  // The first area (the curve's): x of value 5 on 0..10, y of depth 5 m (halfway from 4 at
  // 4 m to 6 at 6 m).
  const qint32 width = e->GetBasic()->XWide() / e->UsedArangedSeriesCount;
  // The plot of an area begins BasePX after the area's left edge and ends MinRightPlace before its
  // right edge. With three areas in 1500 units each area is 500 wide, so the first plot lies
  // within the first 500 units of the element.
  const qint32 left = e->GetBasic()->XPos() + e->GetBasic()->BasePX();
  const qint32 right = e->GetBasic()->XPos() + width - e->MinRightPlace;
  // The element's own mapping gives the X, so the check is that the drawing agrees with this
  // mapping; it does not test the mapping by itself.
  const double x5 = e->ValueToXOn(curve, axis, 0, 10, left, right, 5, true);
  const qint32 top = e->GetBasic()->BeginPY();
  const double scale = frame->Scale->GetGraphicOutScaleUCS(QStringLiteral("m"));
  // The scale is in metres per page unit, 0.01 here. On a page that begins at 0 m, a depth of 5 m
  // lies 5 / 0.01 = 500 units below the top of the plot.
  const auto yOf = [&](double depth) { return top + qint32(std::lround((depth - e->GetPageBeg(1)) / scale)); };
  // Pixels per page unit, taken from the width and used for Y as well, since the PNG keeps the
  // page's proportions.
  const double px = double(image.width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
  const auto at = [&](double X, double Y) { return QPoint(int(std::lround(X * px)), int(std::lround(Y * px))); };
  if (!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) {
    // True if some pixel within R of the point is near the colour. On an empty answer any_of gives
    // false, which would satisfy the checks for a missing colour, so the empty list is reported as
    // a failure of its own.
    const auto has = [&](const QPoint& P, int R, TColorRef C) {
      const QList<std::array<int, 3>> colours = MagickColours(png, P.x(), P.y(), R);
      EXPECT_FALSE(colours.isEmpty()) << "ImageMagick did not answer";
      return std::any_of(colours.begin(), colours.end(), [&](const auto& c) { return NearColour(c, C); });
    };
    EXPECT_TRUE(has(at(x5, yOf(5)), 3, kCurveColour)) << "the curve at value 5, depth 5 m";
    // Halfway between the curve and the plot's right end, at a value of about 7.5, where the curve
    // does not pass at this depth.
    EXPECT_FALSE(has(at((x5 + right) / 2, yOf(5)), 3, kCurveColour)) << "right of the curve";
    // The bar of 8 between 3 and 7 m stands in the second area, filled from its left edge.
    const qint32 left2 = left + width;
    // Value 5 separates the bars: it lies inside the bar of 8 but beyond the ends of the bars of 2
    // and 0. The same X therefore serves for one hit at 5 m and two misses at 1.5 and 8.5 m.
    const double bx = e->ValueToXOn(bar, axis, 0, 10, left2, left2 + (right - left), 5, true);
    EXPECT_TRUE(has(at(bx, yOf(5)), 3, kBarColour)) << "inside the bar of 8 from 3 to 7 m";
    EXPECT_FALSE(has(at(bx, yOf(1.5)), 3, kBarColour)) << "right of the bar of 2 from 0 to 3 m";
    // The miss at value 5 would also hold if the upper bar were not drawn at all. Value 1 lies
    // inside the bar of 2 and shows that it is there.
    const double bx1 = e->ValueToXOn(bar, axis, 0, 10, left2, left2 + (right - left), 1, true);
    EXPECT_TRUE(has(at(bx1, yOf(1.5)), 3, kBarColour)) << "inside the bar of 2 from 0 to 3 m";
    EXPECT_FALSE(has(at(bx, yOf(8.5)), 3, kBarColour)) << "the bar of 0 from 7 to 10 m";
  }
  const QString text = PdfTextWithoutSpaces(pdf);
  // A null text means the tool is absent, not that the page is empty. The skip comes after the
  // colour checks so that those have already run.
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  // The PDF text has its spaces removed, so the captions are looked for without theirs: "Cone
  // resistance" becomes "Coneresistance".
  for (const char* t : {"Coneresistance", "Watercontent", "Remarks", "n.i."})
    EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t << " in " << text.toStdString();
}

// Symbols with their table values switched on write each record's value beside the symbol in
// the table's decimals; a table interpreting its values writes "<" only before a value whose
// text begins with "-" (a value below a limit). Read back from the document's own PDF.
TEST_F(DataSequencePicture, SymbolsWriteTheirValuesAndOnlyALimitGetsALessThanSign) {
  RegisterQuarloClassTable({{TGClass_DataSeqPictureFrame::StaticClass(), QuarloNoForms, 60693}});
  auto* frame = Add<TGClass_DataSeqPictureFrame>(80, 80, 1940, 2810, QLOT_SObjectFrame);
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetAutoRange(true);
  frame->Scale->SetScale(100);
  frame->AddObject(SequenceObject(QStringLiteral("CPT"), {{"2", "2.25"}, {"6", "7.75"}}));
  // One value above zero and one below, in the same interpreting table: 5.3 has to stay plain,
  // while -0.4 loses its minus and gets the sign in front.
  frame->AddObject(SequenceObject(QStringLiteral("WATER"), {{"3", "5.3"}, {"7", "-0.4"}}));
  auto* e = Add<TGClass_DrawDataSequence>(150, 150, 1500, 1400, QLOT_DrawDataSequence, frame->GroupObjects());
  e->SeriesOptions()->SetArangeHorizontal(true);
  TGClass_ValueAxisParams* axis = e->SOParams()->ParameterAchse()->Skala();
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(10);
  axis->SetStep(5);
  const auto serie = [&](int i, const char* name, TDataSeqDrawType type, int object) {
    while (e->Series()->SerieCount() <= i) e->Series()->AddSerie();
    TGClass_DataSeqSerie* s = e->Series()->Serie(i);
    s->ParamDef()->SetParamName(QString::fromLatin1(name));
    s->ParamDef()->SetMFrameObjIndex(object);
    s->Graphic()->SetDrawType(type);
    return s;
  };
  // The text options of the table also govern the values written beside symbols, so they are set
  // on Tabelle() although this serie draws symbols.
  TGClass_DataSeqTable* symbols = serie(0, "CPT", dsqdt_symbols, 1)->Graphic()->Tabelle();
  symbols->SetDrawValues(true);
  symbols->SetUseDecimals(true);
  symbols->SetDecimals(3);
  TGClass_DataSeqTable* table = serie(1, "WATER", dsqdt_table, 2)->Graphic()->Tabelle();
  table->SetDrawValues(true);
  table->SetInterpretValues(true);
  table->SetUseDecimals(true);
  table->SetDecimals(2);
  e->ParamAxisChange();
  e->CreateElementPictures();
  frame->CALC_SetFrameMaster();
  e->CalcDraw(nullptr);
  ASSERT_TRUE(e->CalcOK) << int(e->CalcError);

  const QString png = Path(QStringLiteral("data-sequence-symbols.png"));
  const QString pdf = Path(QStringLiteral("data-sequence-symbols.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  KeepPicture(png, QStringLiteral("data-sequence-symbols.png"), "QUARLO_DATA_SEQUENCE_SYMBOLS_PICTURE",
              TestPictureFolder());
  const QString text = PdfTextWithoutSpaces(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  // The expected texts are formatted by FloatToStrF instead of being typed in, so no decimal
  // separator is fixed here. With a point as separator, 2.25 at 3 decimals gives "2.250".
  const auto number = [](double AValue, int ADecimals) {
    return FloatToStrF(AValue, TFloatFormat::ffFixed, 15, ADecimals);
  };
  // The two series use different decimals, 3 for the symbols and 2 for the table, so a value
  // written with the other's setting is not found. For -0.4 the text is "<" followed by 0.4 at 2
  // decimals.
  for (const QString& t : {number(2.25, 3), number(7.75, 3), number(5.3, 2), QLatin1Char('<') + number(0.4, 2)})
    EXPECT_TRUE(text.contains(t)) << t.toStdString() << " in " << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1Char('<') + number(5.3, 2))) << text.toStdString();
}

// The value axis draws help grid lines between its main lines (one between each pair here),
// and labels whose trailing zeros are cut when the value text says so. Read back by
// ImageMagick from the document's PNG and by pdftotext from its PDF.
TEST_F(DataSequencePicture, TheValueAxisDrawsHelpLinesAndCutsTrailingZeros) {
  constexpr TColorRef kHelpLine = 0x0000FF;  // red
  RegisterQuarloClassTable({{TGClass_DataSeqPictureFrame::StaticClass(), QuarloNoForms, 60693}});
  auto* frame = Add<TGClass_DataSeqPictureFrame>(80, 80, 1940, 2810, QLOT_SObjectFrame);
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetAutoRange(true);
  frame->Scale->SetScale(100);
  // A constant 1 keeps the curve away from the values 2.5, 5 and 7.5 that are probed for lines
  // below.
  frame->AddObject(SequenceObject(QStringLiteral("CPT"), {{"2", "1"}, {"10", "1"}}));
  auto* e = Add<TGClass_DrawDataSequence>(150, 150, 1500, 1400, QLOT_DrawDataSequence, frame->GroupObjects());
  TGClass_ValueAxisParams* axis = e->SOParams()->ParameterAchse()->Skala();
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(10);
  axis->SetStep(5);
  // With main lines at 0, 5 and 10, one part line per gap falls at 2.5 and 7.5.
  axis->SetAnzahlTeil(1);
  TGClass_ValueAxisText* labels = e->SOParams()->ParameterAchse()->Beschriftung();
  // Two decimals would give "5.00"; cutting the trailing zeros leaves "5". Both settings are
  // needed for the check at the end to mean anything.
  labels->SetAnzKomma(2);
  labels->SetCutDec(true);
  TGClass_Line* help = e->SOParams()->Layout()->Gitter()->GridVer()->HelpLine();
  help->SetStyle(1);
  // The help line alone is given this red. The main line keeps its own colour, so red found at 5
  // would mean a help line drawn over it.
  help->SetColor(kHelpLine);
  help->SetWidthHMM(5);
  while (e->Series()->SerieCount() < 1) e->Series()->AddSerie();
  TGClass_DataSeqSerie* curve = e->Series()->Serie(0);
  curve->ParamDef()->SetParamName(QStringLiteral("CPT"));
  curve->ParamDef()->SetMFrameObjIndex(1);
  curve->Graphic()->SetDrawType(dsqdt_Curve);
  e->ParamAxisChange();
  e->CreateElementPictures();
  frame->CALC_SetFrameMaster();
  e->CalcDraw(nullptr);
  ASSERT_TRUE(e->CalcOK) << int(e->CalcError);

  const QString png = Path(QStringLiteral("data-sequence-value-axis.png"));
  const QString pdf = Path(QStringLiteral("data-sequence-value-axis.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, QStringLiteral("data-sequence-value-axis.png"), "QUARLO_DATA_SEQUENCE_AXIS_PICTURE",
              TestPictureFolder());
  const qint32 left = e->GetBasic()->XPos() + e->GetBasic()->BasePX();
  // The whole element width is used here, not a share of it: there is one serie, and the
  // side-by-side arrangement is not switched on.
  const qint32 right = e->GetBasic()->XPos() + e->GetBasic()->XWide() - e->MinRightPlace;
  const qint32 top = e->GetBasic()->BeginPY();
  const double px = double(image.width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
  if (!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) {
    // Looks for the help line at a value, 400 units below the plot's top. At 100 units per metre
    // that is 4 m down, inside the plot and clear of its upper edge.
    const auto red = [&](double AValue) {
      const double x = e->ValueToXOn(curve, axis, 0, 10, left, right, AValue, true);
      const QList<std::array<int, 3>> colours =
          MagickColours(png, int(std::lround(x * px)), int(std::lround((top + 400) * px)), 3);
      EXPECT_FALSE(colours.isEmpty()) << "ImageMagick did not answer";
      return std::any_of(colours.begin(), colours.end(), [&](const auto& c) { return NearColour(c, kHelpLine); });
    };
    EXPECT_TRUE(red(2.5)) << "no help line half-way between 0 and 5";
    EXPECT_TRUE(red(7.5)) << "no help line half-way between 5 and 10";
    EXPECT_FALSE(red(5)) << "a help line on the main line";
  }
  const QString text = PdfTextWithoutSpaces(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_FALSE(text.contains(FloatToStrF(5, TFloatFormat::ffFixed, 15, 2))) << text.toStdString();
  // The check before this one would also pass on a page without text, so this one makes sure that
  // text was written.
  EXPECT_TRUE(text.contains(QStringLiteral("10"))) << text.toStdString();
}

// Two objects in a multi-object frame, each with a constant sequence (2 and 8), drawn by one
// curve serie over all objects on a parameter axis 0 .. 10.
class DataSequenceInMultiFrame : public ChartPictureTest {
 protected:
  static constexpr TColorRef kOwn = 0xE08020;  // blue
  // Nothing in the fixture sets this colour. Where it shows up, the element itself has marked the
  // frame's current object.
  static constexpr TColorRef kRed = 0x0000FF;
  void SetUp() override {
    // The base fixture has to be set up first: the document that Add puts elements into belongs to
    // it.
    ChartPictureTest::SetUp();
    frame = Add<TGClass_MObjectFrame>(80, 80, 1940, 2810, QLOT_MObjectFrame);
    TGClass_ScaleParams* scale = frame->INFO_GetScaleParams();
    scale->SetAutoScale(false);
    scale->SetAutoRange(true);
    scale->SetScale(100);
    TGClass_GQResult* result = frame->FrameElements();
    AddItemOf<TGClass_ProjectParams>(result->Projects())->SetPrjID(QStringLiteral("P00001"));
    // The frame is told its locations here and gets the loaded objects through the cache below;
    // the two have to match. P000010001 is the project P00001 followed by 0001, for the object
    // made with number 1.
    for (const char* id : {"P000010001", "P000010002"})
      result->Objects()->AddLocationObject(QString::fromLatin1(id) + QStringLiteral("000000"), QString::fromLatin1(id));
    const auto object = [&](quint32 n, const char* value) {
      TQuarloPtr<TGClass_QuarloObject> o =
          SequenceObject(QStringLiteral("CPT"), {{"1", value}, {"5", value}, {"9", value}}, QStringLiteral("P00001"), n);
      // The identifier is read before release(), which leaves o empty. From then on the cache
      // holds the object.
      const QString invid = o->INVID_GetLocationINVID();
      frame->ObjectsCache()->AddRuntimeFrameQuarloObject(o.release());
      return invid;
    };
    low = object(1, "2");
    high = object(2, "8");
    e = Add<TGClass_DrawDataSequence>(150, 150, 1500, 1400, QLOT_DrawDataSequence, frame->GroupObjects());
    e->SeriesOptions()->SetArangeHorizontal(true);
    axis = e->SOParams()->ParameterAchse()->Skala();
    axis->SetUserRange(true);
    axis->SetUserVon(0);
    axis->SetUserBis(10);
    axis->SetStep(2);
    while (e->Series()->SerieCount() < 1) e->Series()->AddSerie();
    // Exactly one serie is required: At() takes the whole element for a single plot, and a further
    // serie would bring lines the colour checks do not expect.
    ASSERT_EQ(e->Series()->SerieCount(), 1);
    curve = e->Series()->Serie(0);
    curve->ParamDef()->SetParamName(QStringLiteral("CPT"));
    // Index 0 stands for all objects of the frame, where 1 and above pick a single one. One serie
    // thus draws two lines, at the values 2 and 8.
    curve->ParamDef()->SetMFrameObjIndex(0);
    curve->Graphic()->SetDrawType(dsqdt_Curve);
    curve->Graphic()->Curve()->SignOutLine()->SetSolidSingleColor(kOwn);
    curve->Graphic()->Curve()->SignOutLine()->OutLine()->SetWidthHMM(60);
    curve->Graphic()->Curve()->SetCloseToAxis(false);
    // An area in the serie's colour could be met away from the line; the checks need the colour on
    // the line alone.
    curve->Graphic()->Curve()->SignOutLine()->Sign()->SignDefs()->MainSign(1)->SetIndex(0);  // no area
  }
  // The document's PNG; the X of a value on the axis from AVon to ABis and the Y of a depth,
  // in pixels.
  QString Picture(const QString& AName) {
    // The whole pass runs again for every picture, because the tests change the current object or
    // the axis in between. A failed calculation is reported with EXPECT, since ASSERT cannot be
    // used in a function that returns a value.
    e->ParamAxisChange();
    e->CreateElementPictures();
    frame->CALC_SetFrameMaster();
    e->CalcDraw(nullptr);
    EXPECT_TRUE(e->CalcOK) << int(e->CalcError);
    const QString png = Path(AName);
    graphic->WriteToPNG(png);
    KeepPicture(png, AName, "", TestPictureFolder());
    return png;
  }
  // Call this after Picture(), with the axis limits that picture was drawn with. The same value
  // moves with the limits: 8 lies at four fifths of the plot on 0 to 10, but at two fifths on 0 to
  // 20.
  QPoint At(const QString& APng, double AValue, double AVon, double ABis, double ADepth) {
    const QImage image(APng);
    const qint32 left = e->GetBasic()->XPos() + e->GetBasic()->BasePX();
    const qint32 right = e->GetBasic()->XPos() + e->GetBasic()->XWide() - e->MinRightPlace;
    const double x = e->ValueToXOn(curve, axis, AVon, ABis, left, right, AValue, true);
    const double scale = frame->INFO_GetScaleParams()->GetGraphicOutScaleUCS(QStringLiteral("m"));
    const double y = e->GetBasic()->BeginPY() + (ADepth - e->GetPageBeg(1)) / scale;
    const double px = double(image.width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
    return QPoint(int(std::lround(x * px)), int(std::lround(y * px)));
  }
  static bool Has(const QString& APng, const QPoint& P, TColorRef C) {
    const QList<std::array<int, 3>> colours = MagickColours(APng, P.x(), P.y(), 3);
    EXPECT_FALSE(colours.isEmpty()) << "ImageMagick did not answer";
    return std::any_of(colours.begin(), colours.end(), [&](const auto& c) { return NearColour(c, C); });
  }
  TGClass_MObjectFrame* frame = nullptr;
  TGClass_DrawDataSequence* e = nullptr;
  TGClass_ValueAxisParams* axis = nullptr;
  TGClass_DataSeqSerie* curve = nullptr;
  QString low, high;
};

TEST_F(DataSequenceInMultiFrame, TheCurrentObjectIsDrawnInRed) {
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  ASSERT_TRUE(curve->ShowAllMFrameObjects());
  // Both objects take their turn as the current one, so the mark cannot depend on their order. The
  // case without a current object comes last and shows that an earlier mark does not stay behind.
  const struct {
    const char* Name;
    QString Current;
    bool LowRed, HighRed;
  } cases[] = {
      {"data-sequence-current-high.png", high, false, true},
      {"data-sequence-current-low.png", low, true, false},
      {"data-sequence-current-none.png", QString(), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    frame->FrameParams()->CurrentSelectedObjectINVID = c.Current;
    const QString png = Picture(QString::fromLatin1(c.Name));
    const QPoint at2 = At(png, 2, 0, 10, 5), at8 = At(png, 8, 0, 10, 5);
    // Each line is tested for both colours: the mark has to replace the object's own colour, not
    // be drawn beside it.
    EXPECT_EQ(Has(png, at2, kRed), c.LowRed) << "the object of value 2";
    EXPECT_EQ(Has(png, at2, kOwn), !c.LowRed);
    EXPECT_EQ(Has(png, at8, kRed), c.HighRed) << "the object of value 8";
    EXPECT_EQ(Has(png, at8, kOwn), !c.HighRed);
  }
  // The highlight is drawn with a copy: the stored colour stays.
  EXPECT_EQ(curve->Graphic()->Curve()->SignOutLine()->OutLine()->Color(), kOwn);
}

TEST_F(DataSequenceInMultiFrame, TheIntervalSelectorReadsAndSetsTheParameterAxis) {
  TQuarloPtr<TGClass_QVC_DataSeqRangeSelElement> selector = TGClass_QVC_DataSeqRangeSelElement::CreateRoot();
  EXPECT_EQ(selector->QVC_ReferencedElement(), nullptr) << "no target before a choice";
  EXPECT_EQ(e->QView_IAmQVClassHandler(selector.get()), e);
  // The candidates: the element with its common axis.
  auto references = TGClass_QVC_ElementReferences::CreateRoot();
  e->QView_AddElementReferences(selector.get(), nullptr, references.get());
  QList<TGClass_QVC_ElementReference*> found;
  for (TGClass_QVC_ElementReference* r : ItemsOf<TGClass_QVC_ElementReference>(references.get())) found << r;
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0]->ReferenceName(), e->GetUserClassName());
  EXPECT_EQ(found[0]->ElementarReference, e);
  EXPECT_EQ(found[0]->DetailReference, nullptr);
  // Being the handler for this selector is not enough: preparing it is refused until the
  // selector's reference names the element. Assigning the candidate found above makes that link.
  EXPECT_FALSE(e->QView_PrepareConfigClass(selector.get())) << "not bound to the element yet";
  selector->QVC_ElementReference()->AssignClass(found[0]);
  EXPECT_EQ(selector->QVC_ReferencedElement(), e);

  // Prepared from the axis, then the user's interval drawn.
  ASSERT_TRUE(e->QView_PrepareConfigClass(selector.get()));
  EXPECT_EQ(selector->UserFrom(), 0.0);
  EXPECT_EQ(selector->UserTo(), 10.0);
  selector->SetUserTo(20);
  // Changing the selector's value leaves the axis to be updated by this call, which carries the
  // interval over to it. The picture has to be made afterwards to show the new range.
  e->QView_DoPropChange(selector.get(), 0);
  EXPECT_EQ(axis->UserBis(), 20.0);
  const QString png = Picture(QStringLiteral("data-sequence-interval.png"));
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  EXPECT_TRUE(Has(png, At(png, 8, 0, 20, 5), kOwn)) << "8 on the axis 0 .. 20";
  // 16 of 20 is the same share of the axis as 8 of 10, so this point is where the line stood
  // before the change.
  EXPECT_FALSE(Has(png, At(png, 16, 0, 20, 5), kOwn)) << "no longer where 8 lay on 0 .. 10";

  // A data sequence only: another element kind is no candidate.
  EXPECT_TRUE(selector->QVC_ElementTypeIncluded(nullptr, QLOT_DrawDataSequence));
  EXPECT_FALSE(selector->QVC_ElementTypeIncluded(nullptr, QLOT_DrawText));
}

// Two objects of the multi-object frame at the elevations 100 and 98 m, aligned by elevation
// from the user's start elevation 100 m, each shown by its own element side by side. The
// lower object's curve area, axes and grid start 2 m lower (its curve keeps the shift of its
// pictures), and its depth labels are elevations counted down from 98 m.
TEST_F(DataSequenceInMultiFrame, ObjectsAlignedByElevationShiftTheirCurveAreaAndLabelElevations) {
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  constexpr TColorRef kTopLine = 0x20C020;  // green
  // The fixture's objects have no elevation and are dropped. The new ones reuse the numbers 1 and
  // 2, so they still match the locations listed in the frame.
  frame->ObjectsCache()->ClearCache();
  const auto object = [&](quint32 n, const char* elevation) {
    TQuarloPtr<TGClass_QuarloObject> o = objectfixture::MakeObject(
        QStringLiteral("BOHRUNG"),
        {{"GEN1", 1, {"LOCID:N", "RECID:N", "SHORTNAME", "ZCOORDB", "LONGNAME"}, "LOC"},
         {"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
         {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}},
        QStringLiteral("P00001"), n);
    TGClass_Record* general = objectfixture::AddRow(o->TABLES_CreateObjectTable(QStringLiteral("GEN1")),
                                                    {{0, QString::number(n)}, {2, QStringLiteral("W%1").arg(n)}});
    // Column 3 of GEN1 is ZCOORDB, the elevation from which the frame works out each object's
    // shift.
    general->SetValue(3, QString::fromLatin1(elevation));
    TGClass_Table* t = o->DATASEQ_CreateNew(QStringLiteral("CPT"));
    for (const char* depth : {"1", "5", "9"}) objectfixture::AddRow(t, {{3, QString::fromLatin1(depth)}, {4, QStringLiteral("5")}});
    frame->ObjectsCache()->AddRuntimeFrameQuarloObject(o.release());
  };
  object(1, "100");
  object(2, "98");
  TGClass_MObjectFrameElevation* alignment = frame->FrameElevation();
  alignment->SetAlignElevation(true);
  alignment->SetUserStartElevation(true);
  // An object's shift is the start elevation less its own: 100 - 100 = 0 m for object 1 and 100 -
  // 98 = 2 m for object 2.
  alignment->SetStartElevation(100);
  // The first element shows object 1, a second one beside it object 2.
  e->GetBasic()->SetXWide(800);
  curve->ParamDef()->SetMFrameObjIndex(1);
  auto* second = Add<TGClass_DrawDataSequence>(1000, 150, 800, 1400, QLOT_DrawDataSequence, frame->GroupObjects());
  TGClass_DataSeqSerie* lower = nullptr;
  for (TGClass_DrawDataSequence* el : {e, second}) {
    el->SeriesOptions()->SetArangeHorizontal(false);
    TGClass_ValueAxisParams* a = el->SOParams()->ParameterAchse()->Skala();
    a->SetUserRange(true);
    a->SetUserVon(0);
    a->SetUserBis(10);
    a->SetStep(2);
    el->SOParams()->ParameterAchse()->Darstellung()->TopLeft()->AxisLine()->SetColor(kTopLine);
    el->SOParams()->ParameterAchse()->Darstellung()->TopLeft()->AxisLine()->SetWidthHMM(80);
    el->SOParams()->TiefenAchse()->Skala()->SetStep(1);
    el->SOParams()->TiefenAchse()->Beschriftung()->SetAbsTiefe(true);
    // Only the second element writes depth labels. Object 1 would have labels such as 97.0 too, at
    // 3 m depth, and the text check could not tell whose they are.
    el->SOParams()->TiefenAchse()->Beschriftung()->SetDrawText(el == second);
    if (el == second) {
      while (el->Series()->SerieCount() < 1) el->Series()->AddSerie();
      lower = el->Series()->Serie(0);
      lower->ParamDef()->SetParamName(QStringLiteral("CPT"));
      lower->ParamDef()->SetMFrameObjIndex(2);
      lower->Graphic()->SetDrawType(dsqdt_Curve);
      lower->Graphic()->Curve()->SignOutLine()->SetSolidSingleColor(kOwn);
      lower->Graphic()->Curve()->SignOutLine()->OutLine()->SetWidthHMM(60);
      lower->Graphic()->Curve()->SetCloseToAxis(false);
      lower->Graphic()->Curve()->SignOutLine()->Sign()->SignDefs()->MainSign(1)->SetIndex(0);
    }
    // The pictures take in the elevation shift, so they are built only after the alignment and
    // each serie's object have been set.
    el->ParamAxisChange();
    el->CreateElementPictures();
  }
  ASSERT_NE(lower, nullptr);
  EXPECT_DOUBLE_EQ(e->GetMFrameElevationOffset(), 0);
  EXPECT_DOUBLE_EQ(second->GetMFrameElevationOffset(), 2);
  const double scale = frame->INFO_GetScaleParams()->GetGraphicOutScaleUCS(QStringLiteral("m"));
  EXPECT_EQ(e->GetMFramePixelOffset(), 0);
  // At 0.01 m per page unit the 2 m become 200 units.
  EXPECT_EQ(second->GetMFramePixelOffset(), qint32(std::lround(2 / scale)));
  frame->CALC_SetFrameMaster();
  for (TGClass_DrawDataSequence* el : {e, second}) el->CalcDraw(nullptr);
  // The calculation is the master's, and the test does not fix which of the two elements the frame
  // chooses.
  EXPECT_TRUE(e->CalcOK || second->CalcOK) << "the master calculated";
  const QString png = Path(QStringLiteral("data-sequence-elevations.png"));
  const QString pdf = Path(QStringLiteral("data-sequence-elevations.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  KeepPicture(png, QStringLiteral("data-sequence-elevations.png"), "", TestPictureFolder());
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  const double px = double(image.width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
  const auto at = [&](double X, double Y) { return QPoint(int(std::lround(X * px)), int(std::lround(Y * px))); };
  const auto middle = [](TGClass_DrawDataSequence* el) {
    return el->GetBasic()->XPos() + el->GetBasic()->BasePX() + (el->GetBasic()->XWide() - el->GetBasic()->BasePX()) / 2;
  };
  const qint32 topA = e->GetBasic()->BeginPY(), topB = second->GetBasic()->BeginPY();
  const qint32 shift = qint32(std::lround(2 / scale));
  // The value axis's top line: at the top for the object at the start elevation, 2 m lower
  // for the other.
  EXPECT_TRUE(Has(png, at(middle(e), topA), kTopLine)) << "object 1's top line at its top";
  EXPECT_TRUE(Has(png, at(middle(second), topB + shift), kTopLine)) << "object 2's top line 2 m lower";
  // Without this check a line drawn at both heights would pass.
  EXPECT_FALSE(Has(png, at(middle(second), topB), kTopLine)) << "not at the unshifted top";
  // Object 2's curve (value 5 from 1 to 9 m) lies 2 m deeper: at 7 m from the unshifted top,
  // not above 3 m.
  const qint32 left = second->GetBasic()->XPos() + second->GetBasic()->BasePX();
  const qint32 right = second->GetBasic()->XPos() + second->GetBasic()->XWide() - second->MinRightPlace;
  const double x5 = second->ValueToXOn(lower, second->SOParams()->ParameterAchse()->Skala(), 0, 10, left, right, 5, true);
  // The record at 5 m in object 2 appears at 5 + 2 = 7 m below the start elevation, 700 units
  // under the plot's top.
  EXPECT_TRUE(Has(png, at(x5, topB + 7 / scale), kOwn)) << "the curve at 7 m below the start elevation";
  // Shifted by 2 m, the curve runs from 3 to 11 m. At 2.5 m an unshifted curve, from 1 to 9 m,
  // would be met, so this point tells the two apart.
  EXPECT_FALSE(Has(png, at(x5, topB + 2.5 / scale), kOwn)) << "nothing above 3 m below it";
  // The depth labels of object 2 are elevations from 98 m down.
  const QString text = PdfTextWithoutSpaces(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  // Counted down from 98 m these are the depths 1, 3 and 7 m, which the label step of 1 m
  // includes.
  for (const char* label : {"97.0", "95.0", "91.0"})
    EXPECT_TRUE(text.contains(DotToDecimalSeparator(QString::fromLatin1(label)))) << label << " in " << text.toStdString();
}

}  // namespace
}  // namespace doctest
