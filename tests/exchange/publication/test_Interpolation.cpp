// The interpolation configuration: the argument texts of the gridding program (numbers with
// "." under every locale), the data-source files, the look-ups and themes; the script
// templates with their defaults, the file round trip and the conversion of an old file.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../../base/FakeDialogs.h"
#include "base/EXT_EXC.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_Interpolation.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Checks the gridding settings as objects in memory, with files only in a temporary folder that
// each test gets anew. The argument texts, look-ups and data-source files need nothing else. The
// template tests point the static TemplateFileOverride at that folder before they call
// UpdateToFile or Prepare, because the override belongs to the class and not to one object.
// Message boxes met on the way are answered by TFakeDialogs.
class Interpolation : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPublicationClasses();
    // An empty text 1042 is the sign that no strings are loaded yet. Without them a comparison
    // with ResStr would compare against an empty text.
    if (ResStr(1042).isEmpty()) LoadAllStringResources();
  }
  QTemporaryDir Dir;
};

TEST_F(Interpolation, KrigingVariogramAndLabelTexts) {
  auto k = TGClass_InterpolSrfKriging::CreateRoot();
  // Zero counts as a given value, so a new object already writes the whole search block and a
  // ratio of 0.
  EXPECT_EQ(k->GetOptions(), QStringLiteral(",SearchEnable:=true,SearchDataPerSect:=0,SearchMinData:=0,SearchMaxEmpty:=0,"
                                            "SearchRad1:=0,SearchRad2:=0,SearchAngle:=0,AnisotropyRatio:=0"));
  // -1 drops the whole search block and a ratio of 1 drops the anisotropy part; with both set, no
  // text is left. Setting the count to 4 below brings the block back with its other values.
  k->SetSearchDataPerSect(-1);
  k->SetAnisotropyRatio(1);
  EXPECT_EQ(k->GetOptions(), QString());
  k->SetSearchDataPerSect(4);
  k->SetSearchAngle(12.5);
  k->SetAnisotropyRatio(0.75);
  k->SetAnisotropyAngle(30);
  EXPECT_EQ(k->GetOptions(), QStringLiteral(",SearchEnable:=true,SearchDataPerSect:=4,SearchMinData:=0,SearchMaxEmpty:=0,"
                                            "SearchRad1:=0,SearchRad2:=0,SearchAngle:=12.5,AnisotropyRatio:=0.75,"
                                            "AnisotropyAngle:=30"));
  auto v = TGClass_InterpolSrfVariogram::CreateRoot();
  v->SetVarioType(QStringLiteral("srfVarLinear"));
  v->SetParam1(0.5);
  // Param2 is set but does not appear in the text expected for srfVarLinear, which carries Param1
  // alone.
  v->SetParam2(9);
  v->SetAnisotropyRatio(2);
  EXPECT_EQ(v->GetVariogram(), QStringLiteral("VarioType:=srfVarLinear, Param1:=0.5, AnisotropyRatio:=2, AnisotropyAngle:=0"));
  auto l = TGClass_InterpolSrfLabel::CreateRoot();
  // A new label already counts as having frequencies; a single value of -1, set on the skip count
  // below, is enough to switch them off.
  EXPECT_TRUE(l->HasFrequencies());
  l->SetLabelFreqFirst(1);
  l->SetLabelFreqSet(2);
  l->SetLabelFreqSkip(3);
  EXPECT_EQ(l->GetFrequencies(), QStringLiteral("FirstIndex:=1,NumberToSet:=2,NumberToSkip:=3"));
  l->SetLabelFreqSkip(-1);
  EXPECT_FALSE(l->HasFrequencies());
}

TEST_F(Interpolation, AreaThemesAndLookUps) {
  auto m = TGClass_InterpolSrfMonitoring::CreateRoot();
  auto* p = AddItemOf<TGClass_InterpolSrfProcess>(m->Processes());
  p->SetXMin(1000.5);
  p->SetYMin(2000);
  p->SetXMax(3000);
  p->SetYMax(4000.25);
  // The text groups the limits by axis, xMin and xMax before yMin and yMax, while they are set
  // corner by corner.
  EXPECT_EQ(p->GetArea(), QStringLiteral(",xMin:=1000.5,xMax:=3000,yMin:=2000,yMax:=4000.25"));
  EXPECT_EQ(p->GetUserClassName(), ResStr(1042));
  p->SetName(QStringLiteral("Groundwater"));
  p->SetTyp(QStringLiteral("GW"));
  EXPECT_EQ(m->GetProcessName(QStringLiteral("GW")), QStringLiteral("Groundwater"));
  // The type is compared with regard to letter case and a miss gives an empty name, unlike
  // FindInterpolation below, which ignores case in both type and name.
  EXPECT_EQ(m->GetProcessName(QStringLiteral("gw")), QString());
  p->SetDatPraefix(QStringLiteral("gw_"));
  p->SetTimeStampFile(QStringLiteral("2026"));
  EXPECT_EQ(p->GetDestFileBaseName(), QStringLiteral("gw_2026"));

  // The items are read by position: the level is at index 1, the visible flag at 5 and the second
  // GTL text at 6.
  TStringList items(QStringList{"ISO", "12.5", "Level", "lvl", "gtl", "1", "gtl2"});
  TGClass_InterpolSrfTheme* t = p->AddTheme(items);
  EXPECT_EQ(t->Level(), 12.5);
  EXPECT_EQ(t->Visible(), 1);
  EXPECT_EQ(t->GTL2(), QStringLiteral("gtl2"));
  EXPECT_EQ(t->DatName(), QString());
  // "x" stands where the level is read as a number.
  TStringList bad(QStringList{"ISO", "x", "n", "", "", "0"});
  EXPECT_THROW(p->AddTheme(bad), std::exception);
  TStringList shortList(QStringList{"ISO", "", "n"});
  EXPECT_THROW(p->AddTheme(shortList), std::exception);
  // A theme joins the list before its items are read, so one good call and two failing ones leave
  // 1 + 2 = 3.
  EXPECT_EQ(p->Themes()->ItemCount(), 3);  // the themes appended up to the error stay

  auto kr = TGClass_InterpolSrfInterpolations::CreateRoot();
  auto* a = AddItemOf<TGClass_InterpolSrfKriging>(kr.get());
  a->SetTyp(QStringLiteral("Kriging"));
  a->SetName(QStringLiteral("Default"));
  EXPECT_EQ(kr->FindInterpolation(QStringLiteral("KRIGING"), QStringLiteral("default")), a);
  EXPECT_EQ(kr->FindInterpolation(QStringLiteral("KRIGING"), QStringLiteral("other")), nullptr);
}

TEST_F(Interpolation, DataSourceFiles) {
  auto d = TGClass_InterpolSrfDatasource::CreateRoot();
  d->SetFileName(Dir.filePath(QStringLiteral("source.txt")));
  d->SetName(QStringLiteral("Wells"));
  d->SetDataParameter(QStringLiteral("LEVEL"));
  // Each text is "name;identifier", split at the first semicolon; C has an empty identifier.
  const QStringList points{"A;P000010001000001", "B;P000010002000001", "C;", "D;P000020001000001", "E;P000010003000001"};
  for (const QString& s : points) {
    auto* p = AddItemOf<TGClass_InterpolSrfMespoint>(d->MespointList());
    p->SetName(s.section(u';', 0, 0));
    p->SetInvid(s.section(u';', 1));
  }
  TStringList list;
  d->GetPrjidList(list);
  // The project is the first six characters of the identifier. A, B and E share P00001, which is
  // listed once, D gives P00002, and C adds nothing.
  EXPECT_EQ(list.Text(), QStringLiteral("P00001\r\nP00002\r\n"));
  d->GetInvidListForPrjid(QStringLiteral("P00001"), list);
  // The list still held the two projects from the call before; a count of 3 (A, B and E) shows
  // that it is emptied first. Its entries put the identifier before the name, the reverse of the
  // file.
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0], QStringLiteral("P000010001000001;A"));
  // False although point C has no identifier.
  EXPECT_FALSE(d->NeedReadInvid());
  d->WriteTextFile();
  QFile f(d->FileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Seven lines come before the points, so sections 7 to 9 are the first three of them. C keeps
  // its semicolon with nothing behind it.
  EXPECT_EQ(QString::fromLatin1(f.readAll()).section(QStringLiteral("\r\n"), 7, 9),
            QStringLiteral("A;P000010001000001\r\nB;P000010002000001\r\nC;"));
  f.close();

  auto back = TGClass_InterpolSrfDatasource::CreateRoot();
  back->SetFileName(d->FileName());
  back->ReadDatasource();
  EXPECT_EQ(back->Name(), QStringLiteral("Wells"));
  EXPECT_EQ(back->DataParameter(), QStringLiteral("LEVEL"));
  ASSERT_EQ(back->MespointList()->ItemCount(), 5);
  back->ReadDatasource();  // reading twice lists each point twice
  EXPECT_EQ(back->MespointList()->ItemCount(), 10);

  // Seven lines: no points; a cut file of fewer lines changes nothing.
  QFile seven(Dir.filePath(QStringLiteral("seven.txt")));
  ASSERT_TRUE(seven.open(QIODevice::WriteOnly));
  seven.write("n\r\no\r\nt\r\nf\r\nk\r\nd\r\np\r\n");
  seven.close();
  auto s = TGClass_InterpolSrfDatasource::CreateRoot();
  s->SetFileName(seven.fileName());
  s->ReadDatasource();
  EXPECT_EQ(s->MespointList()->ItemCount(), 0);
  // The data parameter is the last of the seven leading lines, the name the first.
  EXPECT_EQ(s->DataParameter(), QStringLiteral("p"));
  QFile cut(Dir.filePath(QStringLiteral("cut.txt")));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write("x\r\ny\r\n");
  cut.close();
  // The same object reads the two-line file, so a name still "n" and not "x" shows that nothing is
  // taken over before the line count is known to be enough.
  s->SetFileName(cut.fileName());
  EXPECT_THROW(s->ReadDatasource(), std::exception);
  EXPECT_EQ(s->Name(), QStringLiteral("n"));
}

TEST_F(Interpolation, TemplatesDefaultsRoundTripAndOldFiles) {
  TFakeDialogs dialogs;
  const QString file = Dir.filePath(QStringLiteral("CONFIG/InterpolationTemplates.set"));
  // The CONFIG folder does not exist yet at this point.
  TGClass_InterpolationExport::TemplateFileOverride() = file;
  auto e = TGClass_InterpolationExport::CreateRoot();
  // The defaults are there before any file has been read.
  EXPECT_EQ(e->GetScriptContainer()->ScripterExecuteParam(), QStringLiteral("-x"));
  EXPECT_TRUE(e->GetScriptContainer()->ScripterPath().endsWith(QLatin1String("scripter.exe")));
  EXPECT_EQ(e->GetScripts()->ItemCount(), 0);
  EXPECT_FALSE(e->Prepare());  // no file: no error
  TGClass_CommandScript* s = e->GetScripts()->AddScript();
  s->SetDisplayName(QStringLiteral("Isolines"));
  EXPECT_EQ(s->CSVTempFileFormat(), sctf_US);
  e->UpdateToFile();  // makes the folder
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().contains("Quarlo20-InterpolationExport"));
  written.close();
  auto back = TGClass_InterpolationExport::CreateRoot();
  EXPECT_TRUE(back->Prepare());
  ASSERT_EQ(back->GetScripts()->ItemCount(), 1);
  EXPECT_EQ(back->GetScripts()->Script(0)->DisplayName(), QStringLiteral("Isolines"));

  // An old file (version 2): "No" raises 1044 and keeps it; "Yes" keeps it as ".bak" and
  // loads nothing.
  TStmIdfEntry* row = FindStmIdfEntry(u"Quarlo20-InterpolationExport");
  // The row is written through below, so a null pointer has to end the test here.
  ASSERT_NE(row, nullptr);
  const TSTMIdf saved = row->Idf;
  // The version written to a file comes from this table row. Lowering it makes UpdateToFile
  // produce an old file; it is put back before the next Prepare, which would otherwise take
  // version 2 for the current one.
  row->Idf.STM_SVHi = 2;
  e->UpdateToFile();
  row->Idf = saved;
  dialogs.MessageAnswers = {mrNo};
  auto old = TGClass_InterpolationExport::CreateRoot();
  try {
    old->Prepare();
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& x) {
    EXPECT_EQ(x.QXError(), 1044);
  }
  EXPECT_TRUE(QFile::exists(file));
  ASSERT_EQ(dialogs.Messages.size(), 1);
  // simplified() folds line breaks and repeated blanks, so the check does not depend on how the
  // message is laid out.
  EXPECT_TRUE(dialogs.Messages[0].Text.simplified().contains(QStringLiteral("InterpolationTemplates.bak")));
  dialogs.MessageAnswers = {mrYes};
  auto converted = TGClass_InterpolationExport::CreateRoot();
  // Prepare reports success although no script was loaded. The template file has moved away under
  // its new name, so nothing is left there to ask about again.
  EXPECT_TRUE(converted->Prepare());
  EXPECT_EQ(converted->GetScripts()->ItemCount(), 0);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(QFile::exists(Dir.filePath(QStringLiteral("CONFIG/InterpolationTemplates.bak"))));
}


TEST_F(Interpolation, ACutTemplateFileLeavesTheTemplatesAsTheyWere) {
  const QString file = Dir.filePath(QStringLiteral("CONFIG/InterpolationTemplates.set"));
  TGClass_InterpolationExport::TemplateFileOverride() = file;
  auto e = TGClass_InterpolationExport::CreateRoot();
  for (const char* name : {"Isolines", "Contours", "Surface"}) {
    TGClass_CommandScript* s = e->GetScripts()->AddScript();
    s->SetDisplayName(QLatin1String(name));
    // The long scripts give the file enough bytes for the three cuts below to lie well apart.
    s->SetScript(QString(200, u'x'));
  }
  e->UpdateToFile();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray whole = f.readAll();
  f.close();
  auto held = TGClass_InterpolationExport::CreateRoot();
  // One template in memory makes both mistakes visible: a list cleared before the failed read
  // would have 0 items, a partly filled one more than 1.
  held->GetScripts()->AddScript()->SetDisplayName(QStringLiteral("held"));
  // Half the file, all but its last three bytes, and its first ten bytes. Even the smallest loss
  // at the end must raise an error.
  for (const qsizetype size : {whole.size() / 2, whole.size() - 3, qsizetype(10)}) {
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(whole.left(size));
    f.close();
    EXPECT_THROW(held->Prepare(), EQuarloError) << size;
    ASSERT_EQ(held->GetScripts()->ItemCount(), 1) << size;
    EXPECT_EQ(held->GetScripts()->Script(0)->DisplayName(), QStringLiteral("held"));
  }
  // The override is static and outlives the test, while the folder it points to is deleted with
  // the fixture.
  TGClass_InterpolationExport::TemplateFileOverride() = QString();
}

}  // namespace
