// The coordinate entry dialog: a location in EPSG 25833 shows its own values rounded in the
// first row and the converted values in the others, the same as cs2cs gives for that
// operation; without edit mode the values are read-only and OK still writes them; another
// structure returns false with an empty list; OK needs a code the catalogue knows (no "-1",
// no code outside the catalogue, which is never guessed). A picture with a fixture object.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

#include "../objectdata/EditObjectFixture.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "methods/DLG_GetCoordinates.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"
#include "support/DialogButtons.h"

namespace {

using editfixture::FieldOf;
using editfixture::RegisteredDictionary;

// cs2cs on one point, easting first in and out (the targets 31466 to 31469 are northing
// first in the EPSG order, so cs2cs writes their northing first).
bool Cs2cs(qint32 ASource, qint32 ATarget, double AX, double AY, double& AOutX, double& AOutY) {
  QProcess p;
  p.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.6f"), QStringLiteral("EPSG:%1").arg(ASource),
                                    QStringLiteral("EPSG:%1").arg(ATarget)});
  if (!p.waitForStarted(10000)) return false;
  p.write(QStringLiteral("%1 %2\n").arg(AX, 0, 'f', 6).arg(AY, 0, 'f', 6).toLatin1());
  p.closeWriteChannel();
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return false;
  const QStringList parts = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(u' ');
  if (parts.size() < 2) return false;
  bool ok1 = false, ok2 = false;
  const double a = parts[0].toDouble(&ok1), b = parts[1].toDouble(&ok2);
  const bool northingFirst = ATarget >= 31466 && ATarget <= 31469;
  AOutX = northingFirst ? b : a;
  AOutY = northingFirst ? a : b;
  return ok1 && ok2;
}

class GetCoordinates : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectDataClasses();
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    Dictionary = RegisteredDictionary("EPSGDIC", {"25833\tETRS89 / UTM 33N", "31468\tGauss-Krueger 4",
                                                  "31469\tGauss-Krueger 5", "999999\tNot in the catalogue"});
    Object = MakeLocation(QStringLiteral("LGR2STAM"), {"XCOORD_UTM:N", "YCOORD_UTM:N", "XCOORD_4:N", "YCOORD_4:N",
                                                       "XCOORD_5:N", "YCOORD_5:N"});
    Object->GENDATA_SetFieldContent(QStringLiteral("XCOORD"), QStringLiteral("400000.1234"), true, false);
    Object->GENDATA_SetFieldContent(QStringLiteral("YCOORD"), QStringLiteral("5800000.4567"), true, false);
    Object->GENDATA_SetFieldContent(QStringLiteral("EPSG"), QStringLiteral("25833"), true, false);
  }
  void TearDown() override { SetQuarloModalRunner({}); }
  // A location whose general data table ATable holds the coordinates (2 decimals), the
  // dictionary field EPSG and the target fields (X 3 decimals, Y 1 decimal, so that an X
  // rounded as a Y or the other way round shows).
  TQuarloPtr<TGClass_QuarloEditObject> MakeLocation(const QString& ATable, QStringList ATargets) {
    const QByteArray table = ATable.toLatin1();
    QStringList fields{"XCOORD:N", "YCOORD:N", "EPSG"};
    fields << ATargets;
    TQuarloPtr<TGClass_QuarloEditObject> o =
        editfixture::MakeEditObject(QStringLiteral("BOHRUNG"), {{table.constData(), 1, fields}});
    FieldOf(o.get(), table.constData(), "EPSG")->SetField_Dic(QStringLiteral("EPSGDIC"));
    for (const char* f : {"XCOORD", "YCOORD"}) FieldOf(o.get(), table.constData(), f)->SetField_Fmt(QStringLiteral("12.2"));
    for (const QString& t : ATargets)
      FieldOf(o.get(), table.constData(), t.section(u':', 0, 0).toLatin1().constData())
          ->SetField_Fmt(t.startsWith(u'Y') ? QStringLiteral("12.1") : QStringLiteral("12.3"));
    return o;
  }
  static QStringList Cells(TDLG_GetCoordinates& ADlg, int ARow) { return ADlg.ListRows().value(ARow).split(u'|'); }
  TGClass_Dictionary* Dictionary = nullptr;
  TQuarloPtr<TGClass_QuarloEditObject> Object;
};

TEST_F(GetCoordinates, ALocationIn25833ShowsItsOwnValuesRoundedAndConvertedOnesAsCs2csGives) {
  QStringList rows;
  QStringList changed{"stale=1"};
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& dlg = static_cast<TDLG_GetCoordinates&>(ADialog);
    rows = dlg.ListRows();
    EXPECT_EQ(dlg.InputEPSG(), 25833);
    EXPECT_FALSE(dlg.Edit_X->ReadOnly());
    EXPECT_TRUE(dlg.ButtonOK->isEnabled());
    EXPECT_EQ(dlg.Edit_X->FloatDecimals(), 2);
    EXPECT_EQ(dlg.DestCoord(0).X_NK, -3);
    EXPECT_EQ(dlg.DestCoord(0).Y_NK, -1);
    PressOK(dlg, dlg.ButtonOK);
    return dlg.result();
  });
  ASSERT_TRUE(EditLocationCoordinates(Object.get(), changed, true));
  ASSERT_EQ(rows.size(), 3);
  // The edit holds the value with its two decimals, rounded to the target's three for X and
  // one for Y.
  EXPECT_EQ(rows[0], CoordinateSystemName(25833) + QStringLiteral("|400000.12|5800000.5"));
  for (int i : {1, 2}) {
    const qint32 target = i == 1 ? 31468 : 31469;
    const QStringList cells = rows[i].split(u'|');
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0], CoordinateSystemName(target));
    double cx = 0, cy = 0;
    ASSERT_TRUE(Cs2cs(25833, target, 400000.12, 5800000.46, cx, cy));
    EXPECT_NEAR(cells[1].toDouble(), cx, 0.0006) << target;
    EXPECT_NEAR(cells[2].toDouble(), cy, 0.06) << target;
    EXPECT_EQ(cells[1], FloatToStrGeneralDot(RoundTo(cells[1].toDouble(), -3))) << target;
    EXPECT_EQ(cells[2], FloatToStrGeneralDot(RoundTo(cells[2].toDouble(), -1))) << target;
  }
  // The written fields, numbers with "." whatever the locale.
  ASSERT_EQ(changed.size(), 9);
  EXPECT_EQ(changed[0], QStringLiteral("XCOORD=400000.12"));
  EXPECT_EQ(changed[1], QStringLiteral("YCOORD=5800000.46"));
  EXPECT_EQ(changed[2], QStringLiteral("EPSG=25833"));
  EXPECT_EQ(changed[3], QStringLiteral("XCOORD_UTM=400000.12"));
  EXPECT_EQ(changed[4], QStringLiteral("YCOORD_UTM=5800000.5"));
  EXPECT_EQ(changed[5], QStringLiteral("XCOORD_4=") + rows[1].section(u'|', 1, 1));
  EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("YCOORD_5")), rows[2].section(u'|', 2, 2));
}

TEST_F(GetCoordinates, WithoutEditModeTheValuesAreReadOnlyAndOKStillWrites) {
  bool readOnly = false;
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& dlg = static_cast<TDLG_GetCoordinates&>(ADialog);
    readOnly = dlg.Edit_X->ReadOnly() && dlg.Edit_Y->ReadOnly() && !dlg.CBx_Systems->isEnabled();
    PressOK(dlg, dlg.ButtonOK);
    return dlg.result();
  });
  QStringList changed;
  ASSERT_TRUE(EditLocationCoordinates(Object.get(), changed, false));
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(changed.size(), 9);
  EXPECT_FALSE(Object->GENDATA_GetFieldContent(QStringLiteral("XCOORD_4")).isEmpty());
  // Cancel writes nothing and leaves the list empty.
  SetQuarloModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  EXPECT_FALSE(EditLocationCoordinates(Object.get(), changed, true));
  EXPECT_TRUE(changed.isEmpty());
}

TEST_F(GetCoordinates, AnotherStructureReturnsFalseWithAnEmptyList) {
  int shown = 0;
  SetQuarloModalRunner([&](QDialog&) { return ++shown, int(QDialog::Accepted); });
  QStringList changed{"A=1"};
  EXPECT_FALSE(EditStructureCoordinates(Object.get(), changed, true, QStringLiteral("LGR2STAM")));
  EXPECT_TRUE(changed.isEmpty());
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(EditLocationCoordinates(nullptr, changed, true));
  // The two structures use their own tables: here the object has neither.
  for (const char* s : {"GAGLARLP", "ALGBRLP"}) {
    try {
      EditStructureCoordinates(Object.get(), changed, true, QLatin1String(s));
      ADD_FAILURE() << s;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 8502) << s;
    }
  }
  TQuarloPtr<TGClass_QuarloEditObject> structure = MakeLocation(
      QStringLiteral("GARLPSTM"), {"UTM_OST:N", "UTM_NORD:N", "RECHTS2:N", "HOCH2:N", "RECHTS3:N", "HOCH3:N"});
  structure->GENDATA_SetFieldContent(QStringLiteral("EPSG"), QStringLiteral("25833"), true, false);
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& dlg = static_cast<TDLG_GetCoordinates&>(ADialog);
    EXPECT_EQ(dlg.DestCoordCount(), 3);
    EXPECT_EQ(dlg.DestCoord(2).EPSGCode, 31467);
    PressOK(dlg, dlg.ButtonOK);
    return dlg.result();
  });
  EXPECT_TRUE(EditStructureCoordinates(structure.get(), changed, true, QStringLiteral("GAGLARLP")));
  EXPECT_TRUE(changed.join(u' ').contains(QStringLiteral("RECHTS3=")));
}

TEST_F(GetCoordinates, OKNeedsACodeTheCatalogueKnows) {
  TDLG_GetCoordinates dlg;
  dlg.MainTabDesc = QStringLiteral("LGR2STAM");
  dlg.EPSGCodeField = QStringLiteral("EPSG");
  dlg.SetEditMode(true);
  dlg.SetCoordDictionary(Dictionary);
  dlg.SetQuarloObject(Object.get());
  dlg.AddDestCoordSystem(31468, QStringLiteral("XCOORD_4"), QStringLiteral("YCOORD_4"), fuo_Override);
  // A value no dictionary code has: no system, the edits disabled, an empty list, no OK.
  Object->GENDATA_SetFieldContent(QStringLiteral("EPSG"), QStringLiteral("12345"), true, false);
  dlg.FillFromObject();
  EXPECT_EQ(dlg.InputEPSG(), -1);
  EXPECT_FALSE(dlg.Edit_X->isEnabled());
  EXPECT_TRUE(dlg.ListRows().isEmpty());
  EXPECT_FALSE(dlg.ButtonOK->isEnabled());
  dlg.ButtonOK->click();  // a disabled OK takes no click
  EXPECT_EQ(dlg.result(), 0);
  EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("EPSG")), QStringLiteral("12345")) << "no \"-1\" written";
  EXPECT_TRUE(dlg.ModifiedFields.isEmpty());
  // A code outside the catalogue is refused: no OK, no converted values.
  dlg.CBx_Systems->setCurrentIndex(dlg.CBx_Systems->findData(QStringLiteral("999999")));
  EXPECT_EQ(dlg.InputEPSG(), 999999);
  EXPECT_TRUE(dlg.Edit_X->isEnabled());
  EXPECT_FALSE(dlg.ButtonOK->isEnabled());
  ASSERT_EQ(dlg.ListRows().size(), 1);
  EXPECT_EQ(Cells(dlg, 0).mid(1), (QStringList{"", ""}));
  dlg.ButtonOK->click();
  EXPECT_EQ(dlg.result(), 0);
  EXPECT_TRUE(dlg.ModifiedFields.isEmpty());
  // A known one enables OK, and the ranges come from its area of use.
  dlg.CBx_Systems->setCurrentIndex(dlg.CBx_Systems->findData(QStringLiteral("31469")));
  EXPECT_TRUE(dlg.ButtonOK->isEnabled());
  EXPECT_GT(dlg.Edit_X->MinValue(), 5.0e6);
  EXPECT_LT(dlg.Edit_X->MaxValue(), 5.8e6);
}

TEST_F(GetCoordinates, MissingTablesFieldsAndDictionariesAreRefusedBeforeTheDialog) {
  QStringList changed{"kept=1"};
  TQuarloPtr<TGClass_QuarloEditObject> noDic = MakeLocation(QStringLiteral("LGR2STAM"), {});
  FieldOf(noDic.get(), "LGR2STAM", "EPSG")->SetField_Dic(QString());
  struct TCase {
    TGClass_QuarloObject* Object;
    quint16 Error;
  };
  TQuarloPtr<TGClass_QuarloEditObject> noTargets = MakeLocation(QStringLiteral("LGR2STAM"), {"XCOORD_UTM:N"});
  for (const TCase& c : {TCase{noDic.get(), 2737}, TCase{noTargets.get(), 8472}}) {
    try {
      EditLocationCoordinates(c.Object, changed, true);
      ADD_FAILURE() << c.Error;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.Error);
    }
    EXPECT_TRUE(changed.isEmpty());
  }
  EXPECT_THROW(GetFieldDisplayDecimals(Object.get(), QStringLiteral("NOSUCH"), QStringLiteral("XCOORD")), EQuarloError);
  EXPECT_EQ(GetFieldDisplayDecimals(Object.get(), QStringLiteral("LGR2STAM"), QStringLiteral("XCOORD")), 2);
}

TEST_F(GetCoordinates, PictureWithAFixtureLocation) {
  TDLG_GetCoordinates dlg;
  dlg.MainTabDesc = QStringLiteral("LGR2STAM");
  dlg.EPSGCodeField = QStringLiteral("EPSG");
  dlg.SetEditMode(true);
  dlg.SetCoordDictionary(Dictionary);
  dlg.SetQuarloObject(Object.get());
  for (auto [code, x, y] : {std::tuple{25833, "XCOORD_UTM", "YCOORD_UTM"}, {31468, "XCOORD_4", "YCOORD_4"},
                            {31469, "XCOORD_5", "YCOORD_5"}})
    dlg.AddDestCoordSystem(code, QLatin1String(x), QLatin1String(y), fuo_Override);
  dlg.FillFromObject();
  dlg.resize(560, dlg.height());
  EXPECT_EQ(dlg.ListRows().size(), 3);
  EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("methods_get_coordinates")).isEmpty());
  TDLG_GetCoordinates help;
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.ListRows().size(), 2);
  EXPECT_FALSE(SaveTestPicture(help, QStringLiteral("methods_get_coordinates_help")).isEmpty());
}

}  // namespace
