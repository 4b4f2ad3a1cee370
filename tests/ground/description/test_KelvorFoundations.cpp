// Foundations: the spudcan preview (drawn on a recording device context and as a picture),
// old spudcans, templates, display names, the exchange element with its section names, and
// the predefined foundations of the configuration.
#include <QDir>
#include <QImage>
#include <algorithm>
#include <QPainter>
#include <QXmlStreamWriter>
#include <memory>

#include "KelvorObjectsTestSupport.h"
#include "base/EXT_EXC.h"
#include "objectmodel/TG_ClassPreviewOptions.h"
#include "platform/DeviceContext.h"
#include "support/TestPictureFolder.h"

namespace {

// The fixture gives the configuration one foundation type, a spudcan with sections, and a test
// location that stands in for the stored object. A foundation finds its type by GUID in the
// configuration and reads OBJECTOPT from the location's fields, where "1" makes it a generator and
// "2" a result. Tests change the type, the fields or the values and then look at the drawing, the
// names or the XML.
class KelvorFoundations : public KelvorObjectsTest {
 protected:
  void SetUp() override {
    // The base class goes first, because Config is used right after it.
    KelvorObjectsTest::SetUp();
    auto* c = AddItemOf<TGClass_Kelvor_FoundationClass>(Config->GetKelvor_FoundationClasses());
    c->SetGUID(QStringLiteral("{CLASS}"));
    Type = AddItemOf<TGClass_Kelvor_FoundationType>(c->FoundationTypes());
    Type->SetGUID(KelvorSpudcanTypeGUID);
    Type->SetName(QStringLiteral("Spudcan"));
    // The draw type decides whether a foundation of this type has a preview at all.
    Type->SetDrawType(kelvfddt_spudcan);
    Type->SetHasSections(true);
    // This name serves twice: as the title of the section list and, with its spaces removed, as
    // the XML element name of a section.
    Type->SetSectionsName(QStringLiteral("Spudcan Section Generator"));
    Type->SetXMLParameterName(QStringLiteral("foundationType"));
    Type->SetXMLName(QStringLiteral("spudcan"));
    Location = TKelvorTestLocation::CreateRoot();
  }
  // Made on the first call and then reused. A test can thus complete the configuration first,
  // since a new foundation takes its content from the template and the definitions that exist at
  // that moment.
  TGClass_KelvorO_Foundation* Foundation() {
    if (!F) {
      F = Location->Create<TGClass_KelvorO_Foundation>();
      F->SetFoundationTypeGUID(KelvorSpudcanTypeGUID);
    }
    return F;
  }
  // The foundation with one analysis whose norm asks each section of a spudcan for the
  // numeric property {P2} ("Section height").
  TGClass_KelvorO_Foundation* FoundationAskingForASectionHeight() {
    // The property has to exist in the configuration before the norm's reference to {P2} can lead
    // to it.
    Numeric(QStringLiteral("{P2}"), "p2", "Section height");
    TGClass_Kelvor_Analyse* d = Definition("{A}", "A");
    TGClass_Kelvor_Analyse_Norm* n = Norm(Model(d, "{M}", "M"), "{N}", "N", true);
    auto* entry = AddItemOf<TGClass_Kelvor_Analyse_FD_Type>(n->Foundations());
    entry->SetFoundationTypeGUID(KelvorSpudcanTypeGUID);
    // Entered in the section references, not the foundation references, so the value is asked of
    // each section and not of the foundation itself.
    AddRef(entry->FoundationSectionPropertyRefs(), QStringLiteral("{P2}"));
    TGClass_KelvorO_Foundation* f = Foundation();
    auto* a = AddItemOf<TGClass_KelvorO_Analyse>(f->GetKelvorO_Analyses());
    a->SetGUID(QStringLiteral("{A}"));
    // The norm counts for the foundation because it is chosen here; an analysis without a chosen
    // norm is a different case.
    a->GetModelNorms()->AddModelNorm(d->Models()->Models().at(0))->SetNormGUIDs(QStringLiteral("{N}"));
    return f;
  }
  // Values are stored as text, so a test can also enter something that is no number.
  static void AddValue(TGClass_InputPropertiesValues* Values, const QString& Guid, const char* Value) {
    auto* v = AddItemOf<TGClass_InputPropertyValue>(Values);
    v->SetPropertyGUID(Guid);
    v->SetInputValue(QString::fromLatin1(Value));
  }
  // The order of the calls matters: the first section is the one at the tip, later ones lie above
  // it.
  void AddSection(const char* Diameter, const char* Height) {
    auto* s = AddItemOf<TGClass_InputPropertiesValues>(Foundation()->GetSubInputPropertyValues());
    AddValue(s, KelvorSectionDiameterGUID, Diameter);
    AddValue(s, KelvorSectionHeightGUID, Height);
  }
  void Footprint(const char* Shape, const char* Ratio) {
    AddValue(Foundation()->GetInputPropertiesValues(), KelvorFootprintShapeGUID, Shape);
    // A null ratio leaves the value out altogether, which differs from storing "0".
    if (Ratio) AddValue(Foundation()->GetInputPropertiesValues(), KelvorFootprintRatioGUID, Ratio);
  }
  // The preview on a recording context, 100 device units per world unit.
  std::unique_ptr<TRecordingDC> Draw(int Width, int Height, bool WithFootprint) {
    // The scale results from fitting the drawing into the rectangle, so 100 units hold only if
    // Width and Height are 100 times the drawing's extent, e.g. 840 by 400 for 8.4 by 4.
    auto dc = std::make_unique<TRecordingDC>();
    Foundation()->DrawSpudcanPreview(*dc, QRect(0, 0, Width, Height), WithFootprint);
    return dc;
  }
  QString Xml(bool Result) {
    QString out;
    QXmlStreamWriter w(&out);
    Foundation()->KelvorXML(w, false, Result);
    return out;
  }

  TGClass_Kelvor_FoundationType* Type = nullptr;
  TQuarloPtr<TKelvorTestLocation> Location;
  TGClass_KelvorO_Foundation* F = nullptr;
};

// The upper part: D + 2m wide, m = D / 5, c = D / 3, the line across at depth 1.
QList<QLine> UpperPart(int M, int C, int D) {
  // All arguments are in device units. For M = 60, C = 100, D = 300 the top runs from 160 to 260,
  // the sides slope out to 60 and 360 at depth 70 and go straight down to 100, and the line across
  // runs from 0 to 420. The order is the drawing order, since the lists are compared element by
  // element.
  return {QLine(M + C, 0, D + M - C, 0), QLine(M + C, 0, M, 70),   QLine(M, 70, M, 100),
          QLine(D + M - C, 0, D + M, 70), QLine(D + M, 70, D + M, 100), QLine(0, 100, D + 2 * M, 100)};
}

TEST_F(KelvorFoundations, WithoutSectionsTheUpperPartIsThreeWideAndNoProfileIsDrawn) {
  // D = 3: the world runs 4.2 wide and 1 deep.
  auto dc = Draw(420, 100, false);
  // Without sections D is taken as 3, so m = 0.6 and c = 1, and the width is 3 + 2 * 0.6 = 4.2.
  EXPECT_EQ(dc->Segments(), UpperPart(60, 100, 300));
  // Six shapes for six lines: nothing else is drawn beside them.
  EXPECT_EQ(dc->Shapes().size(), 6);
}

TEST_F(KelvorFoundations, SectionsStackFromTheTipUpToTheLineAtDepthOne) {
  AddSection("4", "1");
  AddSection("6", "2");
  AddSection("9", "x");  // no number: skipped by the profile, counts for the diameter alone
  // D = 9 from the third; without it the profile below is the same shape.
  Foundation()->GetSubInputPropertyValues()->FreeCollectionItem(
      Foundation()->GetSubInputPropertyValues()->Sections().at(2));
  // D = 6, H = 3 + 1 = 4: the world runs 8.4 wide and 4 deep; x0 = 4.2.
  auto dc = Draw(840, 400, false);
  // D = 6 gives m = 1.2 and c = 2. The depth of 4 is the section heights 1 + 2 plus 1 for the
  // upper part.
  QList<QLine> expected = UpperPart(120, 200, 600);
  // The tip is at (420, 400). The first section rises by 1 to y = 300 with half its diameter 4, so
  // x = 420 - 200 and 420 + 200; the second rises by 2 to y = 100 with half-width 3 and so meets
  // the line at depth 1.
  expected << QLine(420, 400, 220, 300) << QLine(420, 400, 620, 300)   // tip to half-width 2
           << QLine(220, 300, 120, 100) << QLine(620, 300, 720, 100);  // up to half-width 3
  EXPECT_EQ(dc->Segments(), expected);
}

TEST_F(KelvorFoundations, TheFootprintFollowsShapeAndRatio) {
  // The footprint starts f below the tip: 4 + 0.6 = 4.6, thus y = 460. Its room of 6 ends at 10.6,
  // hence the height of 1060 in the calls below.
  AddSection("6", "3");  // D = 6, H = 4; with the footprint f = 0.6 and e = 6: 10.6 deep
  const struct {
    const char* shape;
    const char* ratio;
    QString call;
  } cases[] = {
      {"rectangular", "2", QStringLiteral("Rectangle 120 460 721 761")},  // 6 by 3
      {"Rectangular", "0", QStringLiteral("Rectangle 120 460 721 1061")},  // ratio 0 counts as 1
      {"SQUARE", "2", QStringLiteral("Rectangle 120 460 721 1061")},
      {"Circular", nullptr, QStringLiteral("Ellipse 120 460 721 1061")},
      {"hexagonal", "2", QString()},
  };
  // The right and bottom edges of Rectangle and Ellipse are exclusive, so they are one more than
  // the last unit: 120 + 600 + 1 = 721. With ratio 2 the height is 6 / 2 = 3 and the bottom 460 +
  // 300 + 1 = 761. The shape is compared without regard to case, a square ignores the ratio, and
  // an unknown shape draws nothing.
  for (const auto& c : cases) {
    // Footprint adds values instead of replacing them, so the previous case's shape and ratio must
    // go first.
    Foundation()->GetInputPropertiesValues()->FreeAll();
    Footprint(c.shape, c.ratio);
    auto dc = Draw(840, 1060, true);
    // Both calls are collected together, so a second shape drawn by mistake fails the comparison
    // as well.
    QStringList footprint = dc->CallsNamed({QStringLiteral("Rectangle"), QStringLiteral("Ellipse")});
    EXPECT_EQ(footprint, c.call.isEmpty() ? QStringList() : QStringList{c.call}) << c.shape;
  }
  Foundation()->GetInputPropertiesValues()->FreeAll();
  Footprint("Triangular", "2");
  // The first 8 segments are the six of the upper part and the two of the single section; the
  // footprint comes after them. The triangle is right-angled, 6 wide and 6 / 2 = 3 high.
  const QList<QLine> triangle = Draw(840, 1060, true)->Segments().mid(8);
  EXPECT_EQ(triangle, (QList<QLine>{QLine(120, 460, 120, 760), QLine(120, 760, 720, 760), QLine(720, 760, 120, 460)}));
  // Without the edit preview nothing is drawn below the tip.
  EXPECT_TRUE(Draw(840, 1060, false)->CallsNamed({QStringLiteral("Rectangle")}).isEmpty());
}

TEST_F(KelvorFoundations, OnlySpudcanTypesDrawAPreview) {
  Type->SetDrawType(kelvfddt_none);
  EXPECT_TRUE(Draw(420, 100, true)->Calls.isEmpty());
  Foundation()->SetFoundationTypeGUID(QStringLiteral("{NO TYPE}"));
  // The draw type is put back first, so the missing preview is due to the unknown type GUID alone.
  Type->SetDrawType(kelvfddt_spudcan);
  EXPECT_TRUE(Draw(420, 100, true)->Calls.isEmpty());
  EXPECT_EQ(Foundation()->ClassBaseEditTitle(), QString());
  Foundation()->SetFoundationTypeGUID(KelvorSpudcanTypeGUID);
  EXPECT_EQ(Foundation()->ClassBaseEditTitle(), QStringLiteral("Spudcan"));
  // Comes after the valid type is set again, because title and preview both depend on finding the
  // type.
  EXPECT_TRUE(Foundation()->HasClassEditPreview());
}

TEST_F(KelvorFoundations, ThePreviewPicture) {
  AddSection("4", "1");
  AddSection("6", "2");
  Footprint("Circular", nullptr);
  QImage image(320, 420, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so the checks for white need this fill.
  image.fill(Qt::white);
  {
    // The painter must be gone before the pixels are read and the image is saved, hence the block.
    QPainter painter(&image);
    Foundation()->DrawClassEditPreview(&painter, QRect(10, 10, 300, 400), {tgcpro_EditPreview});
  }
  // The line at depth 1 runs across the whole width of the drawing; the margin stays white.
  int widest = 0;
  // Counts the dark pixels of each row and keeps the largest count, so the test need not know in
  // which row the line lies.
  for (int y = 0; y < image.height(); ++y) {
    int dark = 0;
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    widest = std::max(widest, dark);
  }
  // The target is 300 pixels wide; one pixel is allowed for rounding at the end of the line. The
  // drawing is 8.4 by 10.6, so at an equal scale the width is the limit: 300 / 8.4 is about 35.7,
  // 400 / 10.6 about 37.7.
  EXPECT_GE(widest, 299);
  // This pixel lies outside the target rectangle, which starts at 10, so it shows that the drawing
  // stays within it.
  EXPECT_EQ(qGray(image.pixel(2, 2)), 255);
  QDir().mkpath(TestPictureFolder());
  EXPECT_TRUE(image.save(TestPictureFolder() + QStringLiteral("/KelvorSpudcanPreview.png")));
}

TEST_F(KelvorFoundations, AnOldSpudcanWithoutAnalysesGainsTheSpudcanAnalysis) {
  // The GUIDs of the analysis, of its first two models and of four norms are the ones expected in
  // the result. B3 and the model "Other" are additions that the upgrade must not choose.
  TGClass_Kelvor_Analyse* d = Definition("{80E96BE2-3C89-42E6-9501-B970EE9F043D}", "Spudcan penetration");
  TGClass_Kelvor_Analyse_Model* m1 = Model(d, "{310D6B21-885A-4180-855F-2A141FA39D17}", "Bearing");
  Norm(m1, "{CCE88892-D789-40B4-AFE9-FC70D4459A66}", "B1");
  Norm(m1, "{325EDB6C-8978-4CC8-8779-4EC5434CB6D4}", "B2");
  Norm(m1, "{00000000-0000-0000-0000-000000000001}", "B3", true);
  TGClass_Kelvor_Analyse_Model* m2 = Model(d, "{272A64D6-76E1-425B-878D-8958483200BA}", "Punch");
  Norm(m2, "{BD04E0B2-EC96-493B-879B-FDEF248406C5}", "P1");
  Norm(m2, "{6CE4241A-8200-41C8-BB5C-D68DE5BA88E6}", "P2");
  Norm(Model(d, "{M3}", "Other"), "{N3}", "O1", true);
  // Saved with an empty analyses list: loading keeps it empty.
  const QByteArray stored = Foundation()->SaveQuarloClassToBytes();
  ASSERT_TRUE(Foundation()->AnalysesAdded);  // made new, as from a stream without analyses
  Foundation()->GObjectClassData_AfterLoad();
  ASSERT_EQ(Foundation()->GetKelvorO_Analyses()->Analyses().size(), 1);
  TGClass_KelvorO_Analyse* a = Foundation()->GetKelvorO_Analyses()->Analyses().at(0);
  EXPECT_EQ(a->GUID(), QStringLiteral("{80E96BE2-3C89-42E6-9501-B970EE9F043D}"));
  QStringList norms;
  for (TGClass_KelvorO_ModelNorm* n : a->GetModelNorms()->ModelNorms()) norms << n->NormGUIDs();
  // The two known models get their fixed pair of norms, separated by a comma. The third model is
  // listed too but with no norm chosen, and B3 is missing although it belongs to the first model.
  EXPECT_EQ(norms, (QStringList{QStringLiteral("{CCE88892-D789-40B4-AFE9-FC70D4459A66},{325EDB6C-8978-4CC8-8779-4EC5434CB6D4}"),
                                QStringLiteral("{BD04E0B2-EC96-493B-879B-FDEF248406C5},{6CE4241A-8200-41C8-BB5C-D68DE5BA88E6}"),
                                QString()}));
  Foundation()->GObjectClassData_AfterLoad();  // once only
  EXPECT_EQ(Foundation()->GetKelvorO_Analyses()->Analyses().size(), 1);
  auto other = TKelvorTestLocation::CreateRoot();
  other->InitQuarloClass(TGClass_KelvorO_Foundation::StaticClass(), 1);
  auto* loaded = static_cast<TGClass_KelvorO_Foundation*>(other->GetChildObject(1));
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(stored));
  // AnalysesAdded tells a list missing from the stream from one stored empty. The list was in
  // these bytes, so AfterLoad takes the emptiness as the user's choice and adds nothing.
  EXPECT_FALSE(loaded->AnalysesAdded);
  loaded->GObjectClassData_AfterLoad();
  EXPECT_TRUE(loaded->GetKelvorO_Analyses()->Analyses().isEmpty());
}

TEST_F(KelvorFoundations, ANewFoundationIsMadeFromTheTemplate) {
  // The two sources of the unit system get different GUIDs, so the result shows which one was
  // used.
  Config->DefaultUnitSystemGUID = QStringLiteral("{MODULE}");
  TGClass_KelvorO_Foundation* pattern = Config->FoundationTemplate();
  ASSERT_NE(pattern, nullptr);
  pattern->SetName(QStringLiteral("Spudcan 12 m"));
  pattern->SetUnitSystemGUID(QStringLiteral("{TEMPLATE}"));
  for (bool custom : {false, true}) {
    pattern->SetIsConfigCustom(custom);
    // A fresh location per round, because the template is read when the foundation is created and
    // has just been changed.
    auto location = TKelvorTestLocation::CreateRoot();
    auto* f = location->Create<TGClass_KelvorO_Foundation>();
    // A custom template hands the choice over to the module's default unit system; otherwise the
    // template's own one is taken.
    EXPECT_EQ(f->UnitSystemGUID(), custom ? QStringLiteral("{MODULE}") : QStringLiteral("{TEMPLATE}"));
    EXPECT_EQ(f->Name(), QStringLiteral("Spudcan 12 m"));
    // Creation also fills the location's fields: the name, the option "1" of a generator and the
    // GUID.
    EXPECT_EQ(location->Fields.value(QStringLiteral("LONGNAME")), QStringLiteral("Spudcan 12 m"));
    EXPECT_EQ(location->Fields.value(QStringLiteral("OBJECTOPT")), QStringLiteral("1"));
    EXPECT_EQ(location->Fields.value(QStringLiteral("OBJECTGUID")), f->GUID());
    // The GUID is the one thing not taken over from the template, otherwise all foundations made
    // from it would share one identity.
    EXPECT_NE(f->GUID(), pattern->GUID());
    EXPECT_TRUE(f->IsGenerator());
  }
}

TEST_F(KelvorFoundations, ANewFoundationsValuesFollowItsNormsAndStayEditable) {
  Numeric(QStringLiteral("{P1}"), "p1", "Leg load");
  TGClass_Kelvor_Analyse* d = Definition("{A}", "A");
  TGClass_Kelvor_Analyse_Norm* n = Norm(Model(d, "{M}", "M"), "{N}", "N", true);
  auto* entry = AddItemOf<TGClass_Kelvor_Analyse_FD_Type>(n->Foundations());
  entry->SetFoundationTypeGUID(KelvorSpudcanTypeGUID);
  AddRef(entry->FoundationPropertyRefs(), QStringLiteral("{P1}"));
  TGClass_KelvorO_Foundation* pattern = Config->FoundationTemplate();
  // The type has to be on the template already, because the norm lists its properties per
  // foundation type and the values are prepared during creation.
  pattern->SetFoundationTypeGUID(KelvorSpudcanTypeGUID);
  auto* a = AddItemOf<TGClass_KelvorO_Analyse>(pattern->GetKelvorO_Analyses());
  a->SetGUID(QStringLiteral("{A}"));
  a->GetModelNorms()->AddModelNorm(d->Models()->Models().at(0));
  // Not made through Foundation(), which sets the type after creation and would hide what the
  // template brings.
  auto* f = Location->Create<TGClass_KelvorO_Foundation>();
  ASSERT_EQ(f->GetInputPropertiesValues()->Values().size(), 1);
  TGClass_InputPropertyValue* v = f->GetInputPropertiesValues()->Values().at(0);
  EXPECT_EQ(v->PropertyGUID(), QStringLiteral("{P1}"));
  // Both flags must be set right after creation, without a store and load in between.
  EXPECT_TRUE(v->AllowEdit);
  EXPECT_TRUE(v->ShowVariations);
}

// The section list of a foundation: named by the foundation type's sections name, and
// editable in a generator only.
TEST_F(KelvorFoundations, TheSectionListFollowsItsFoundation) {
  TGClass_KelvorO_Foundation* f = FoundationAskingForASectionHeight();
  TGClass_InputPropertiesValuesCollection* sections = f->GetSubInputPropertyValues();
  EXPECT_EQ(sections->GetUserClassName(), QStringLiteral("Spudcan Section Generator"));
  // The title is read from the type at each call, so the change shows at once on the existing
  // list.
  Type->SetSectionsName(QString());
  EXPECT_EQ(sections->GetUserClassName(), QString()) << "an empty sections name stays empty";

  struct {
    const char* Name;
    const char* ObjectOpt;
    quint32 Options;
  } cases[] = {{"a generator", "1", 136}, {"a result", "2", 132}};
  for (const auto& c : cases) {
    // Switching the field turns the same foundation from generator into result; the options are
    // asked anew for each case and must follow it.
    Location->Fields[QStringLiteral("OBJECTOPT")] = QLatin1String(c.ObjectOpt);
    TCollectionOptions options;
    sections->GetCollectionClassInfo(options);
    EXPECT_EQ(quint32(options.CollectionFrameOption.toInt()), c.Options) << c.Name;
  }
  f->SetFoundationTypeGUID(QString());
  // An empty sections name and an unknown type are different cases: the first gives an empty
  // title, the second this general text.
  EXPECT_EQ(sections->GetUserClassName(), ResStr(1042)) << "without a known type";
}

// A section the user adds to a foundation's section list (as the section frame adds it) is
// prepared at once: it holds the section values the chosen analyses ask for.
TEST_F(KelvorFoundations, ASectionAddedToTheSectionListIsPrepared) {
  TGClass_KelvorO_Foundation* f = FoundationAskingForASectionHeight();
  // Goes through AddClassToCollection because that is the path on which a new section gets its
  // values. The cast gives null for another class, which the next line catches.
  auto* section = QuarloCast<TGClass_InputPropertiesValues>(
      f->GetSubInputPropertyValues()->AddClassToCollection(TGClass_InputPropertiesValues::StaticClass()));
  ASSERT_NE(section, nullptr);
  // Exactly one value: {P2} is the single section property that the chosen norm refers to.
  ASSERT_EQ(section->Values().size(), 1);
  EXPECT_EQ(section->Values().at(0)->PropertyGUID(), QStringLiteral("{P2}"));
}

TEST_F(KelvorFoundations, DisplayNamesOfGeneratorsAndResults) {
  TGClass_KelvorO_Foundation* f = Foundation();
  f->SetName(QString());
  // The placeholder appears for an empty name, so a foundation is never shown without a text.
  EXPECT_EQ(f->GetUserClassName(), QStringLiteral("untitled"));
  f->SetName(QStringLiteral("Leg A"));
  f->SetTreeName(QStringLiteral("A/1"));
  // A generator shows its name even when a tree name is set; the tree name counts for results,
  // which fall back to the name when it is empty.
  EXPECT_EQ(f->GetUserClassName(), QStringLiteral("Leg A"));
  Location->Fields[QStringLiteral("OBJECTOPT")] = QStringLiteral("2");
  EXPECT_EQ(f->GetUserClassName(), QStringLiteral("A/1"));
  f->SetTreeName(QString());
  EXPECT_EQ(f->GetUserClassName(), QStringLiteral("Leg A"));
  EXPECT_EQ(f->TreeChildren(), QList<TG_Quarlo*>{f->GetSubInputPropertyValues()});
  // Writes the display name into the location's SHORTNAME field, which the changes above do not do
  // by themselves as far as this test relies on it.
  f->RefreshFieldContentOnSVObject();
  EXPECT_EQ(Location->Fields.value(QStringLiteral("SHORTNAME")), QStringLiteral("Leg A"));
}

TEST_F(KelvorFoundations, SectionElementNamesAreCheckedBeforeAnythingIsWritten) {
  TGClass_KelvorO_Foundation* f = Foundation();
  f->SetName(QStringLiteral("Leg"));
  f->SetGUID(QStringLiteral("{F}"));
  AddSection("4", "1");
  // The part that both forms share. Only the outer element, its leading attributes and the name of
  // the section element differ between a generator and a result.
  const QString head = QStringLiteral(
      "name=\"Leg\" guid=\"{F}\"><parameter guid=\"{80E96BE2-3C89-42E6-9501-B970EE9F043D}\" name=\"foundationType\" "
      "type=\"enum\" value=\"spudcan\"/>");
  // The element name is the sections name without spaces. A result also drops the ending
  // "Generator", so "Spudcan Section Generator" becomes SpudcanSection further down.
  EXPECT_EQ(Xml(false), QStringLiteral("<ActionGenerator ") + head + QStringLiteral("<SpudcanSectionGenerator/></ActionGenerator>"));
  f->SetVariationName(QStringLiteral("v"));
  EXPECT_EQ(Xml(true), QStringLiteral("<Action variation=\"v\" tree-name=\"\" full-name=\"\" ") + head +
                           QStringLiteral("<SpudcanSection/></Action>"));
  // Each name breaks a rule for element names: a digit at the start, angle brackets, no text, and
  // an ampersand. "Generator" is valid as it stands, but nothing remains once a result drops that
  // ending.
  for (const char* name : {"1st Section", "Section<1>", "", "Generator", "Sec&tion"}) {
    Type->SetSectionsName(QString::fromLatin1(name));
    QString out;
    QXmlStreamWriter w(&out);
    bool refused = false;
    try {
      f->KelvorXML(w, false, true);
    } catch (const EQuarloError& e) {
      refused = e.Message().contains(QStringLiteral("is not a valid XML element name"));
    }
    EXPECT_TRUE(refused) << name;
    // Still empty, so the name is checked before the outer element is begun and the caller's
    // document gets no half-written element.
    EXPECT_EQ(out, QString()) << name;
  }
  // Without sections the name is not used.
  Type->SetHasSections(false);
  EXPECT_TRUE(Xml(true).endsWith(QStringLiteral("value=\"spudcan\"/></Action>")));
  // Without type nothing at all.
  f->SetFoundationTypeGUID(QString());
  EXPECT_EQ(Xml(false), QString());
}

TEST_F(KelvorFoundations, PredefinedFoundationsFollowTheirAnalysisDefinitions) {
  TGClass_Kelvor_Analyse* d = Definition("{A}", "A");
  Norm(Model(d, "{M1}", "M1"), "{N1}", "N1", true);
  // Creates the list on demand, whereas PreDefinedFoundations(), used after the load below, can
  // return null.
  TGClass_KelvorO_Foundations* predefined = Type->PreDefinedFoundationsNeeded();
  auto* f = AddItemOf<TGClass_KelvorO_Foundation>(predefined);
  // A predefined foundation takes its type from the type that owns it, and it is a generator
  // although no location provides an OBJECTOPT for it.
  EXPECT_EQ(f->FoundationTypeGUID(), KelvorSpudcanTypeGUID);
  EXPECT_TRUE(f->IsGenerator());
  auto* kept = AddItemOf<TGClass_KelvorO_Analyse>(f->GetKelvorO_Analyses());
  // No definition has this GUID. The analysis stays in the list, as the count of 2 after the load
  // shows, but gets no models.
  kept->SetGUID(QStringLiteral("{VANISHED}"));
  auto* a = AddItemOf<TGClass_KelvorO_Analyse>(f->GetKelvorO_Analyses());
  a->SetGUID(QStringLiteral("{A}"));
  a->GetModelNorms()->AddModelNorm(d->Models()->Models().at(0))->SetNormGUIDs(QStringLiteral("{N1}"));
  // Added after the foundation's analysis was filled, so the foundation does not know {M2} until
  // the preparation below brings it in.
  Norm(Model(d, "{M2}", "M2"), "{N2}", "N2", true);
  Config->GetKelvor_FoundationClasses()->PreparePreDefinedFoundations();
  EXPECT_TRUE(kept->GetModelNorms()->ModelNorms().isEmpty());
  QStringList norms;
  for (TGClass_KelvorO_ModelNorm* n : a->GetModelNorms()->ModelNorms()) norms << n->ModelGUID() + u'=' + n->NormGUIDs();
  // The choice made for {M1} is kept, and the new model is appended with its norm {N2} already
  // chosen.
  EXPECT_EQ(norms, (QStringList{QStringLiteral("{M1}={N1}"), QStringLiteral("{M2}={N2}")}));
  // The input field shows the norm's name, not its GUID, and is filled by the same preparation.
  EXPECT_EQ(a->GetModelNorms()->ModelNorms().at(1)->InputModelNorm()->InputValue(), QStringLiteral("N2"));
  // The type keeps its predefined foundations through a store and a load.
  auto back = TGClass_Kelvor_FoundationType::CreateRoot();
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(Type->SaveQuarloClassToBytes()));
  ASSERT_NE(back->PreDefinedFoundations(), nullptr);
  ASSERT_EQ(back->PreDefinedFoundations()->Foundations().size(), 1);
  EXPECT_EQ(back->PreDefinedFoundations()->Foundations().at(0)->GetKelvorO_Analyses()->Analyses().size(), 2);
  EXPECT_EQ(back->PreDefinedFoundations()->GetUserClassName(), QStringLiteral("Pre-defined foundations"));
}

}  // namespace
