// The line of section and the section parameters: defaults, the mode setter and the meridian
// of parameters stored before the mode existed, the page projection, the bounding box, the
// point search with its tolerance, the Ungenerate line file and the objects' coordinates
// brought into the section's system (meridian strips and EPSG codes).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "graphics/pages/GaussKrueger.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/sections/GraphicSectionClasses.h"
#include "graphics/sections/TG_SectionParams.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// Checks the section parameters and the line's points with objects made on the spot by CreateRoot,
// so the tests share no object. Stored values go through a byte round trip into a second, fresh
// object. Projection values and converted points are compared with fixed numbers or with the strip
// function itself. The fixture prepares what the tests have in common: registered classes, loaded
// texts and English as the global language, on which the expected captions depend.
class SectionParams : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicSectionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
};

TEST_F(SectionParams, NewParametersAndTheModeSetter) {
  auto p = TGClass_SectionParams::CreateRoot();
  EXPECT_EQ(p->GetCoordinateHandlingMode(), chm_None);
  EXPECT_EQ(p->Meridian(), 0);
  EXPECT_EQ(p->HorizontalScale(), 1000);
  EXPECT_EQ(p->XPosition(), 500);
  EXPECT_EQ(p->YPosition(), 500);
  EXPECT_EQ(p->GroundLevelScale(), 100u);
  EXPECT_EQ(p->CoordFactor(), 1);
  EXPECT_TRUE(p->KonfigurePage());
  EXPECT_TRUE(p->KonfigureProjection());
  EXPECT_EQ(p->EPSG(), 0);
  ASSERT_NE(p->SectionElevationOptions(), nullptr);
  EXPECT_EQ(p->SectionElevationOptions()->ParentQuarlo, p.get());
  EXPECT_EQ(p->GetUserClassName(), QStringLiteral("Scales / Position"));

  p->SetCoordinateHandlingMode(chm_Meridian12);
  EXPECT_EQ(p->Meridian(), 12);
  // Comes straight after the 12 degrees on purpose: on a fresh object the meridian is 0 anyway,
  // here the setter has to clear it.
  p->SetCoordinateHandlingMode(chm_UseEPSG);
  EXPECT_EQ(p->Meridian(), 0);
  // chm_None follows 15 degrees, so its 0 cannot be a default left untouched.
  const std::pair<TCoordinateHandlingMode, double> modes[] = {
      {chm_Meridian6, 6}, {chm_Meridian9, 9}, {chm_Meridian15, 15}, {chm_None, 0}, {TCoordinateHandlingMode(9), 0}};
  for (auto [mode, meridian] : modes) {
    p->SetCoordinateHandlingMode(mode);
    EXPECT_EQ(p->Meridian(), meridian) << int(mode);
  }
  EXPECT_EQ(ResStr(CoordinateHandlingModeCaption(chm_Meridian12)), QStringLiteral("Meridian transformation 12°"));
  EXPECT_EQ(ResStr(CoordinateHandlingModeCaption(chm_UseEPSG)), QStringLiteral("use EPSG code"));
}

TEST_F(SectionParams, StoredParametersKeepTheirModeAndOldOnesTheirMeridian) {
  auto p = TGClass_SectionParams::CreateRoot();
  p->SetCoordinateHandlingMode(chm_Meridian9);
  // The code is stored although the mode is a meridian one; mode and code are independent fields
  // and must both survive the round trip.
  p->SetEPSG(31467);
  TQuarloPtr<TGClass_SectionParams> back = TGClass_SectionParams::CreateRoot();
  back->LoadQuarloClassFromBytes(p->SaveQuarloClassToBytes());
  EXPECT_EQ(back->GetCoordinateHandlingMode(), chm_Meridian9);
  EXPECT_EQ(back->Meridian(), 9);
  EXPECT_EQ(back->EPSG(), 31467);

  // Parameters of the time before the mode: only the meridian is stored.
  for (double meridian : {6.0, 12.0, 7.0}) {
    auto old = TGClass_SectionParams::CreateRoot();
    old->SetMeridian(meridian);
    auto loaded = TGClass_SectionParams::CreateRoot();
    loaded->LoadQuarloClassFromBytes(old->SaveQuarloClassToBytes());
    EXPECT_EQ(loaded->Meridian(), meridian) << "the stored meridian stays";
    // The mode is derived from the meridian while loading: 6 and 12 find their mode, 7 has none
    // and stays chm_None. After loading such data the meridian can therefore be non-zero without a
    // meridian mode.
    EXPECT_EQ(loaded->GetCoordinateHandlingMode(), meridian == 6 ? chm_Meridian6 : meridian == 12 ? chm_Meridian12 : chm_None);
  }
}

TEST_F(SectionParams, TheProjectionShowsTheLineStartAtTheGreatestElevation) {
  auto p = TGClass_SectionParams::CreateRoot();
  p->ScaleParams()->SetScale(200);
  auto proj = TGClass_ProjectionParams::CreateRoot();
  // The expected numbers follow a factor of 100: horizontal scale 1000 gives 10, vertical scale
  // 200 gives 2, elevation 35.5 gives 3550. The paper position is the default 500/500 of the
  // parameters.
  p->PrepareProjectionParams(proj.get(), 35.5);
  EXPECT_EQ(proj->ScaleX(), 10);
  EXPECT_EQ(proj->ScaleY(), 2);
  EXPECT_EQ(proj->WorldPosX(), 0);
  EXPECT_EQ(proj->WorldPosY(), 3550);
  EXPECT_EQ(proj->PaperPosX(), 500);
  EXPECT_EQ(proj->PaperPosY(), 500);
  EXPECT_TRUE(proj->XDirectionRight());
  EXPECT_FALSE(proj->YDirectionDown());
  EXPECT_TRUE(proj->UseProjection());
  p->SetUseGroundLevelScale(true);
  // The projection holds computed values, so it must be prepared again after the switch. The
  // vertical scale now comes from the ground level scale, 100 / 100 = 1, instead of the 200 set
  // above.
  p->PrepareProjectionParams(proj.get(), 35.5);
  EXPECT_EQ(proj->ScaleY(), 1);
}

TEST_F(SectionParams, TheLineItsBoxItsPointsAndItsFile) {
  auto line = TGClass_SectionPoints::CreateRoot();
  double a = 0, b = 0, c = 0, d = 0;
  // An empty line returns an inverted box, minimum above maximum, so callers have to expect it.
  // The arguments are minimum x, minimum y, maximum x, maximum y.
  line->GetMaxLineKoord(a, b, c, d);
  EXPECT_EQ(a, 1E27);
  EXPECT_EQ(b, 1E27);
  EXPECT_EQ(c, -1E27);
  EXPECT_EQ(d, -1E27);

  TGClass_SectionPoint* first = line->AddPoint(3500000.000003, 5500000, 10, 20, QStringLiteral("P1"), 7);
  // Same coordinates as the first point: duplicates are kept as separate points, not merged.
  TGClass_SectionPoint* twin = line->AddPoint(3500000.000003, 5500000, 0, 0, QString(), -1);
  line->AddPoint(3500100.25, 5499900.5, 0, 0, QString(), -1);
  EXPECT_EQ(first->PapX, 10);
  EXPECT_EQ(first->LocationID(), 7);
  EXPECT_EQ(twin->LocationID(), -1);
  EXPECT_EQ(line->FindSectionPoint(3500000, 5500000), first) << "within 3.5E-6, the first of two";
  // 0.000013 - 0.000003 = 1E-5 away from the stored x, beyond the tolerance; the search above was
  // only 3E-6 away.
  EXPECT_EQ(line->FindSectionPoint(3500000.000013, 5500000), nullptr);
  // Comparisons with NaN are false, so a search that merely rejects differences above the
  // tolerance would return the first point here.
  EXPECT_EQ(line->FindSectionPoint(NAN, 5500000), nullptr);
  line->GetMaxLineKoord(a, b, c, d);
  EXPECT_EQ(a, 3500000.000003);
  // The minimum y comes from the third point, the minimum x from the first: each side of the box
  // is found on its own.
  EXPECT_EQ(b, 5499900.5);
  EXPECT_EQ(c, 3500100.25);
  EXPECT_EQ(d, 5500000);

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("line.lin"));
  line->SaveAsUngenerateLin(file);
  QFile f(file);
  // Opened without QIODevice::Text, so the CR LF line ends are compared as they stand in the file.
  // The file object is declared after the directory and so closes before the directory is removed.
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("1\r\n3500000.00000 5500000.00000\r\n3500000.00000 5500000.00000\r\n"
                                    "3500100.25000 5499900.50000\r\nEND\r\nEND\r\n"));
}

TEST_F(SectionParams, TheLineAndTheSettingsAreNeverCopiedOnTheirOwn) {
  auto p = TGClass_SectionParams::CreateRoot();
  auto line = TGClass_SectionPoints::CreateRoot();
  line->AddPoint(1, 2, 0, 0, QString(), -1);
  TG_Quarlo* const objects[] = {p.get(), p->SectionElevationOptions(), line.get()};
  for (TG_Quarlo* object : objects) {
    // A fresh info for each object, so that no entry of the previous one can influence the check.
    TTG_ClipboardInfo info;
    object->GetClipboardInfo(object->ClassType(), info);
    EXPECT_FALSE(info.ClipboardInfo.Contains(tclpo_CopyClass)) << object->GetUserClassName().toStdString();
    EXPECT_FALSE(info.ClipboardInfo.Contains(tclpo_PasteClass)) << object->GetUserClassName().toStdString();
  }
  TTG_ClipboardInfo scale;
  p->ScaleParams()->GetClipboardInfo(p->ScaleParams()->ClassType(), scale);
  EXPECT_TRUE(scale.ClipboardInfo.Contains(tclpo_CopyClass)) << "the scale inside keeps its own copy";
}

TEST_F(SectionParams, ObjectsComeIntoTheSectionsSystem) {
  auto p = TGClass_SectionParams::CreateRoot();
  double x = 3500000, y = 5500000;
  EXPECT_TRUE(p->ConvertObjectCoordinates(x, y, 31467));
  EXPECT_EQ(x, 3500000) << "chm_None leaves the point";

  p->SetCoordinateHandlingMode(chm_Meridian12);
  x = 3500000;
  y = 5500000;
  double r = 0, h = 0;
  // The expected point comes from the strip function itself, hence the exact comparison. The check
  // for more than 4000000 is independent of it: the leading digit of the easting is the strip, 12
  // / 3 = 4.
  ChangeGaussKruegerStrip(3500000, 5500000, 12, r, h);
  ASSERT_TRUE(p->ConvertObjectCoordinates(x, y, 0));
  EXPECT_EQ(x, r);
  EXPECT_EQ(y, h);
  EXPECT_GT(x, 4000000) << "into the strip of 12 degrees";
  x = 4500000;
  y = 5500000;
  ASSERT_TRUE(p->ConvertObjectCoordinates(x, y, 0));
  EXPECT_EQ(x, 4500000) << "a point of the section's own strip stays";
  x = NAN;
  EXPECT_FALSE(p->ConvertObjectCoordinates(x, y, 0));

  // The one converter below the GIS layer: 31467 to 25832 as cs2cs gives it.
  p->SetCoordinateHandlingMode(chm_UseEPSG);
  p->SetEPSG(25832);
  x = 3500000;
  y = 5500000;
  ASSERT_TRUE(p->ConvertObjectCoordinates(x, y, 31467));
  // Both systems have 9 degrees as central meridian, so the easting 3500000 with its strip digit
  // becomes one close to 500000.
  EXPECT_NEAR(x, 499924.831621, 1e-3);
  EXPECT_NEAR(y, 5498239.538937, 1e-3);
  x = 1;
  y = 2;
  EXPECT_TRUE(p->ConvertObjectCoordinates(x, y, 0)) << "no code: nothing to convert";
  EXPECT_EQ(x, 1);
  // An unknown code is a failure, unlike the missing code 0 above, and must leave the point
  // unchanged.
  EXPECT_FALSE(p->ConvertObjectCoordinates(x, y, 999999));
  EXPECT_EQ(x, 1);
}

}  // namespace
