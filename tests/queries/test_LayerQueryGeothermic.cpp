// Geothermal evaluation: depth intervals, their coverage, range legends, the validity of
// settings and legend items, and the parameters of the site evaluation with the checks that
// keep a request from naming other tables, fields, files or SQL.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "base/Quarlo.IOUtils.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "graphics/primitives/TG_Sign.h"
#include "queries/LayerQueryTestSupport.h"

namespace {
// Tests build their objects with CreateRoot, or add them to the inherited Query where a setting
// has to belong to a stored operation. Intervals and Lines only shorten the comparisons and the
// parameter lists.
class LayerQueryGeothermic : public LayerQueryTest {
 protected:
  // Writes the prepared intervals as "top-bottom" parts separated by blanks. An empty list gives
  // an empty string, which the last case of PrepareIntervalls relies on.
  static QString Intervals(const TGClass_LogLayerQueryGeothermic& G) {
    QStringList out;
    for (const TGeothermicIntervall* i : G.CalcIntervalls().List())
      out << QString::number(i->HG) + u'-' + QString::number(i->LG);
    return out.join(u' ');
  }
  // Name=value lines, handed on as a list.
  struct Lines {
    Lines(std::initializer_list<const char*> ALines) {
      for (const char* l : ALines) List.Add(U8(l));
    }
    // Lets a temporary Lines be passed straight to InitParameters. The reference points into that
    // temporary and ends with the full expression, so it must not be stored.
    operator const TStringList&() const { return List; }
    TStringList List;
  };
};
}  // namespace

TEST_F(LayerQueryGeothermic, PrepareIntervalls) {
  auto g = TGClass_LogLayerQueryGeothermic::CreateRoot();
  EXPECT_EQ(g->Intervalls(), U8("40,50,60,70,80,90,100,130"));
  EXPECT_FALSE(g->PrepareIntervalls()) << "one value per layer has no intervals";
  g->SetGeothermicDisplay(lqgtd_Intervalls);
  // Limits are read from left to right, starting at depth 0, and one that does not lie below the
  // last is dropped. In "40,50,45,60" the 45 goes, leaving 50-60; a leading 0 gives no interval
  // 0-0; in the third text -5, x, the empty entry and 11 are all passed over.
  const struct {
    const char* Text;
    const char* Intervals;
  } cases[] = {{"40,50,45,60", "0-40 40-50 50-60"},
               {"0,10,20", "0-10 10-20"},
               {"-5, 10 ,x,,12.5,11", "0-10 10-12.5"},
               {"", ""}};
  for (const auto& c : cases) {
    g->SetIntervalls(U8(c.Text));
    // The comparison is true when the expected text has a first character, so a false result is
    // expected just for the row without intervals.
    EXPECT_EQ(g->PrepareIntervalls(), *c.Intervals != 0) << c.Text;
    EXPECT_EQ(Intervals(*g), U8(c.Intervals)) << c.Text;
  }
  // A single log has one interval from 0 to the end depth and ignores the interval text. An end
  // depth of 0 leaves nothing to evaluate.
  g->SetGeothermicDisplay(lqgtd_SingleLog);
  g->SetEndDepth(0);
  EXPECT_FALSE(g->PrepareIntervalls());
  g->SetEndDepth(100);
  EXPECT_TRUE(g->PrepareIntervalls());
  EXPECT_EQ(Intervals(*g), U8("0-100"));
}

TEST_F(LayerQueryGeothermic, CoverageOfAnInterval) {
  auto g = TGClass_LogLayerQueryGeothermic::CreateRoot();
  g->SetGeothermicDisplay(lqgtd_SingleLog);
  g->SetEndDepth(10);
  ASSERT_TRUE(g->PrepareIntervalls());
  TGeothermicIntervall* i = g->CalcIntervalls().At(0);
  EXPECT_FALSE(i->Complete());
  // Asks whether a depth range would still fill a gap. Nothing is covered yet, so the whole range
  // is of use.
  EXPECT_TRUE(g->IsHelpFullObject(0, 10));
  i->AddPart(0, 4, 2.0);
  EXPECT_FALSE(i->Complete());
  EXPECT_FALSE(g->IsHelpFullObject(1, 3)) << "that part is covered";
  // Only 0-4 is covered so far, so 5-8 still adds something.
  EXPECT_TRUE(g->IsHelpFullObject(5, 8));
  i->AddPart(4, 10, 1.0);
  EXPECT_TRUE(i->Complete());
  EXPECT_FALSE(g->IsHelpFullObject(0, 10));
  // Each part counts by its thickness: 4 * 2.0 + 6 * 1.0 = 14 over a thickness of 10 gives 1.4.
  EXPECT_DOUBLE_EQ(i->SummeEntzug / i->SummeMaecht, 1.4);
}

TEST_F(LayerQueryGeothermic, RangeLegends) {
  auto legend = TGClass_RangeLegendItems::CreateRoot();
  auto* low = AddItemOf<TGClass_RangeLegendItem>(legend.get());
  // Only the upper bound is set. The lower one stays at its default of 0, as the name checked
  // below shows.
  low->SetMaxValue(10);
  auto* high = AddItemOf<TGClass_RangeLegendItem>(legend.get());
  high->SetMinValue(10);
  high->SetMaxValue(20);
  EXPECT_EQ(legend->FindLegendItem(0), low);
  // The lower bound belongs to the range and the upper one does not, so a shared limit of 10 falls
  // to the upper item and no value has two items.
  EXPECT_EQ(legend->FindLegendItem(10), high);
  EXPECT_EQ(legend->FindLegendItem(10 - 1e-14), high) << "the tolerant comparison";
  // 20 is the open upper end of the last range, and no item follows it.
  EXPECT_EQ(legend->FindLegendItem(20), nullptr);
  EXPECT_EQ(legend->FindLegendSign(15), high->Sign());
  // Not a number fits no range, so a missing value gets no legend item.
  EXPECT_EQ(legend->FindLegendItem(std::nan("")), nullptr);
  EXPECT_EQ(low->GetUserClassName(), U8(">= 0  ") + ResStr(2402) + U8("  < 10"));

  auto upTo = TGClass_RangeLegendItem::CreateRoot();
  // Without a lower bound the range is open downwards, and the name shows only the upper side.
  upTo->SetMinState(trltc_no);
  upTo->SetMaxState(trltc_Equal);
  upTo->SetMaxValue(5);
  EXPECT_TRUE(upTo->HoldsValue(-1e6));
  EXPECT_TRUE(upTo->HoldsValue(5));
  EXPECT_FALSE(upTo->HoldsValue(5.01));
  EXPECT_EQ(upTo->GetUserClassName(), U8("<= 5"));
  EXPECT_EQ(Invalid(upTo.get()), QString());
  upTo->SetMaxState(trltc_no);
  // With both bounds switched off the item would limit nothing, and the check refuses it.
  EXPECT_EQ(Invalid(upTo.get()), ResStr(2281));
  // Both bounds are in use again and both are 5, a range without extent.
  upTo->SetMinState(trltc_notEqual);
  upTo->SetMaxState(trltc_Equal);
  upTo->SetMinValue(5);
  EXPECT_EQ(Invalid(upTo.get()), ResStr(2281)) << "equal bounds";
}

TEST_F(LayerQueryGeothermic, SettingValidity) {
  auto* g = AddItemOf<TGClass_SVQ_Geothermic>(Query->Execute()->Geothermics());
  // The checks report one error at a time: first the missing name, then the missing basis, then
  // the expressions. All three water cases need an expression, so two of them still give 2260.
  EXPECT_EQ(Invalid(g), ResStr(1643));
  g->SetGeothermicName(U8("g"));
  EXPECT_EQ(Invalid(g), ResStr(2257));
  g->SetBasisID(1);
  g->SetExpressionWithWater(U8("1"));
  g->SetExpressionWithoutWater(U8("2"));
  EXPECT_EQ(Invalid(g), ResStr(2260));
  g->SetExpressionUnknownWater(U8("3"));
  EXPECT_EQ(Invalid(g), QString());
}

TEST_F(LayerQueryGeothermic, InitParameters) {
  auto vira = TGClass_VIRAGeothermic::CreateRoot();
  EXPECT_EQ(vira->ObjectTypeDescriptor(), U8("ABDBSEP3"));
  // Set to true beforehand, so the test can tell a value that was kept from one that was reset.
  vira->SetCreateSitePlan(true);
  // Covers the ways a value can be unusable. A decimal comma is read as a point, an empty
  // coordinate becomes not a number, and a legend ID that is no integer becomes 0.
  vira->InitParameters(Lines({"SearchX=3,5", "SearchY=", "CreateSitePlan=yes", "WLFLegendID=x", "DISLegendID=4"}));
  // No line names the distance, so the default of 2000 stays and is also the only calculation
  // distance.
  EXPECT_EQ(vira->MaxDistance(), 2000);
  EXPECT_EQ(vira->CalculationDistances()->GetSeparatedIDs(u','), U8("2000"));
  EXPECT_TRUE(vira->CreateSitePlan()) << "yes is no integer";
  EXPECT_DOUBLE_EQ(vira->SearchX(), 3.5);
  EXPECT_TRUE(std::isnan(vira->SearchY()));
  // The default ABDBSEP3 seen above is overwritten with an empty text, unlike the distance, which
  // keeps its default.
  EXPECT_EQ(vira->ObjectTypeDescriptor(), QString()) << "copied even when missing";
  EXPECT_EQ(vira->DepthField(), QString());
  EXPECT_EQ(vira->WLFLegendID(), 0);
  EXPECT_EQ(vira->DISLegendID(), 4);
  // The distances come unsorted and with a blank, and are stored in ascending order. The 2 is an
  // integer, so unlike "yes" it does replace the flag, and gives false.
  vira->InitParameters(Lines({"CalculationDistances=500, 100,2000", "CreateSitePlan=2"}));
  EXPECT_EQ(vira->CalculationDistances()->GetSeparatedIDs(u','), U8("100,500,2000"));
  EXPECT_FALSE(vira->CreateSitePlan());
  // 100 is valid and x is not. The whole list is refused, so the distances of the previous call
  // must still stand.
  EXPECT_THROW(vira->InitParameters(Lines({"CalculationDistances=100,x"})), EQuarloError);
  EXPECT_EQ(vira->CalculationDistances()->GetSeparatedIDs(u','), U8("100,500,2000")) << "nothing kept of a refused list";
}

TEST_F(LayerQueryGeothermic, HostileParametersAreRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString data = dir.path() + U8("/data");
  // Only the folders exist and no legend, terrain or shape file is ever written, so names are
  // judged without the file being there.
  ASSERT_TRUE(QDir().mkpath(data + U8("/legends")));
  TVIRAParameterRules rules;
  rules.DataFolders = {data};
  rules.StoredSearchCondition = U8("STATE=1");
  // The object type ABDBSEP3 has the table GEN with X and Y and a layer table with DEPTHTO.
  rules.HasTableField = [](const QString& AType, const QString& ATable, const QString& AField) {
    if (AType != U8("ABDBSEP3")) return false;
    // An empty table name asks about the layer table, which is where the depth field is looked up.
    if (ATable.isEmpty()) return AField == U8("DEPTHTO");
    // An empty field name asks whether the table itself exists.
    return ATable == U8("GEN") && (AField.isEmpty() || AField == U8("X") || AField == U8("Y"));
  };
  // A complete set of admitted names, so in each case only the extra line can cause a refusal.
  const QString base = U8("ObjectTypeDescriptor=ABDBSEP3\nDepthField=DEPTHTO\nSearchTable=GEN\nSearchXField=X\nSearchYField=Y");
  // The hostile line first: the first line of a name wins.
  std::unique_ptr<TStringList> held;
  // The returned reference points to the list in held, and the next call replaces that list. Use
  // it within the same statement and do not keep two results.
  const auto list = [&](const QString& AExtra) -> const TStringList& {
    held = std::make_unique<TStringList>();
    for (const QString& s : AExtra.split(u'\n'))
      if (!s.isEmpty()) held->Add(s);
    // A base line is left out when the extra text already has its name. With "SearchTable=OTHER"
    // the line SearchTable=GEN is not added, so the list names just one table.
    for (const QString& s : base.split(u'\n'))
      if (held->IndexOfName(s.section(u'=', 0, 0)) < 0) held->Add(s);
    return *held;
  };
  // 19721 stands for a type, table or field the lookup does not know, 19722 for a file name a
  // request may not use. The same file names with ".." or a leading slash pass when FromRequest is
  // false.
  const struct {
    const char* Extra;
    bool FromRequest;
    quint16 Error;  // 0: admitted
  } cases[] = {
      {"", true, 0},
      {"SearchTable=GEN;DROP TABLE X", true, 19721},
      {"SearchTable=OTHER", true, 19721},
      {"SearchXField=X) OR (1=1", true, 19721},
      {"SearchYField=PASSWORD", true, 19721},
      {"DepthField=DEPTHTO--", true, 19721},
      {"ObjectTypeDescriptor=OTHER", true, 19721},
      {"LegendFile=legends/heat.qlq", true, 0},
      {"LegendFile=../secret.qlq", true, 19722},
      {"LegendFile=legends/../../secret.qlq", true, 19722},
      {"LegendFile=legends/../heat.qlq", true, 19722},  // no "..", even inside the folder
      {"LegendFile=/etc/passwd", true, 19722},
      {"DGMFile=C:\\dgm.tif", true, 19722},
      {"DGMFile=..\\dgm.tif", false, 0},  // the stored layout names its own file
      {"DGMFile=/etc/dgm.tif", false, 0},
      {"GeolPosShape=shapes/units.shp", true, 0},
      {"GeolPosShape=../units.shp", true, 19722},
      {"GeolPosShape=/etc/units.shp", true, 19722},
      {"GeolPosShape=..\\units.shp", false, 0},
  };
  auto vira = TGClass_VIRAGeothermic::CreateRoot();
  // One object serves all cases, so a refused call must not disturb the next one.
  for (const auto& c : cases) {
    rules.FromRequest = c.FromRequest;
    EXPECT_EQ(ErrorOf([&] { vira->InitParameters(list(U8(c.Extra)), rules); }), c.Error) << c.Extra;
  }
  // The stored layout's own files outside the data folders stand as written.
  rules.FromRequest = false;
  vira->InitParameters(list(U8("LegendFile=/srv/geo/heat.qlq\nDGMFile=../dem/terrain.tif\nGeolPosShape=/srv/geo/units.shp")),
                       rules);
  EXPECT_EQ(vira->LegendFile(), U8("/srv/geo/heat.qlq"));
  // A relative stored name starts at the data folder, and ".." may lead out of it: the result is
  // the folder dem beside data.
  EXPECT_EQ(vira->DGMFile(), QDir::cleanPath(data + U8("/../dem/terrain.tif")));
  EXPECT_EQ(vira->GeolPosShape(), U8("/srv/geo/units.shp"));
  // An absolute name inside a data folder is admitted from stored configuration only.
  const QString inside = U8("LegendFile=") + data + U8("/legends/heat.qlq");
  rules.FromRequest = false;
  vira->InitParameters(list(inside), rules);
  EXPECT_EQ(vira->LegendFile(), data + U8("/legends/heat.qlq"));
  rules.FromRequest = true;
  // The same name that was just admitted from the stored side. For a request it is the absolute
  // form that counts, not where the file lies.
  EXPECT_EQ(ErrorOf([&] { vira->InitParameters(list(inside), rules); }), 19722);
  // A relative name is taken inside the data folder.
  vira->InitParameters(list(U8("LegendFile=legends/heat.qlq")), rules);
  EXPECT_EQ(vira->LegendFile(), data + U8("/legends/heat.qlq"));
  vira->InitParameters(list(U8("GeolPosShape=shapes/units.shp")), rules);
  EXPECT_EQ(vira->GeolPosShape(), data + U8("/shapes/units.shp"));
  // A stored file named by the program's root macro lies in the program's data folder.
  const QString folder = ProgramDataFolder();
  // The program data folder is global, so the old value is kept and put back below; otherwise
  // later tests would work with the temporary folder.
  SetProgramDataFolder(data);
  rules.FromRequest = false;
  // The macro is recognised in upper and lower case, and backslashes become slashes in the
  // resulting path.
  vira->InitParameters(list(U8("LegendFile=$%QUARLOROOT$\\legends\\heat.qlq\nGeolPosShape=$%quarloroot$/units.shp")),
                       rules);
  EXPECT_EQ(vira->LegendFile(), data + U8("/legends/heat.qlq"));
  EXPECT_EQ(vira->GeolPosShape(), data + U8("/units.shp"));
  vira->InitParameters(list(U8("DGMFile=$%QUARLOROOT$/../dgm.tif")), rules);
  EXPECT_EQ(vira->DGMFile(), QDir::cleanPath(data + U8("/../dgm.tif")));
  rules.FromRequest = true;
  // A request may not use the macro, even for a file inside the data folder.
  EXPECT_EQ(ErrorOf([&] { vira->InitParameters(list(U8("LegendFile=$%QUARLOROOT$/legends/heat.qlq")), rules); }), 19722);
  SetProgramDataFolder(folder);
  // The search condition of a request is never taken.
  vira->InitParameters(list(U8("SearchCondition=1=1; DELETE FROM LOC")), rules);
  // The rules still describe a request here, so its own condition is dropped without an error and
  // the stored one is used.
  EXPECT_EQ(vira->SearchCondition(), U8("STATE=1"));
  rules.FromRequest = false;
  // From stored configuration the condition in the list is taken, in place of
  // StoredSearchCondition.
  vira->InitParameters(list(U8("SearchCondition=STATE=2")), rules);
  EXPECT_EQ(vira->SearchCondition(), U8("STATE=2"));
  // Without a lookup no table is admitted at all.
  EXPECT_EQ(ErrorOf([&] { vira->InitParameters(list(QString())); }), 19721);
}

TEST_F(LayerQueryGeothermic, ALegendBecomesAnInMemoryDictionary) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto* geo = AddItemOf<TGClass_SVQ_Geothermic>(Query->Execute()->Geothermics());
  geo->SetGeothermicName(U8("Conductivity"));
  // Three items with different hatches and colours, so a sign given to the wrong code would be
  // noticed.
  const struct {
    double Max;
    qint32 Hatch;
    quint32 Sign, Back;
  } items[] = {{1.5, 12, 0x0000FF, 0xC0FFC0}, {2.5, 7, 0x00FF00, 0xFFFFFF}, {9, 0, 0x123456, 0x654321}};
  for (const auto& i : items) {
    auto* item = AddItemOf<TGClass_RangeLegendItem>(geo->Legend());
    item->SetMaxValue(i.Max);
    item->Sign()->SetVectorSign(U8("SEP3SIGNS"), i.Hatch, i.Sign, i.Back, 0);
  }
  const QString file = dir.filePath(U8("legend.QLQ"));
  // The setting goes through a file, because the legend is looked up there by file name and
  // operation ID and not in Query.
  Query->SaveQuarloClassToFile(file);
  const qint32 id = geo->GeothermicID();

  // The registration root is shared by the whole program. The test creates one only if none
  // exists, and frees only the one it created.
  const bool ownRoot = DictionaryRegistrationRoot() == nullptr;
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) registration = CreateDictionaryRegistrationRoot();
  QStringList old{U8("X\tOld code")};
  // An older dictionary under the same descriptor, with one code X, so that its replacement can be
  // checked.
  registration->CreateInMemDic(U8("%IMDBWLF"), U8("before"), 0, &old);

  // A fresh object that knows nothing of Query, so what it finds can only come from the file.
  TSVQ_LayerQueries queries;
  TGClass_SVQ_Geothermic* found = queries.GeothermicLegendToDictionary(file, U8("%IMDBWLF"), id);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GeothermicName(), U8("Conductivity"));
  const TGClass_Dictionary* dictionary = registration->GetDictionaryByDescriptor(U8("%IMDBWLF"));
  ASSERT_NE(dictionary, nullptr);
  // The display name is the descriptor now and no longer "before".
  EXPECT_EQ(dictionary->Description()->DisplayName(), U8("%IMDBWLF"));
  QStringList codes;
  for (const TGClass_RangeLegendItem* item : ItemsOf<TGClass_RangeLegendItem>(found->Legend())) {
    // The sort position serves as the code, and also as its text, so a legend item leads to its
    // sign by number.
    const QString text = QString::number(item->SortID);
    codes << text;
    TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(text, false);
    ASSERT_NE(code, nullptr) << text.toStdString();
    EXPECT_EQ(code->DefaultLong(), text);
    const TGClass_DictionaryCodeSign* sign = code->CodeDefs()->DefaultCodeDef()->Sign();
    EXPECT_EQ(sign->Intensity(), 10) << text.toStdString();
    EXPECT_EQ(sign->Sign1(), item->Sign()->MainSignIndex()) << text.toStdString();
    EXPECT_EQ(sign->SignColor(), item->Sign()->Colors()->SignColor()) << text.toStdString();
    EXPECT_EQ(sign->BackColor(), item->Sign()->Colors()->BackColor()) << text.toStdString();
  }
  EXPECT_EQ(codes, (QStringList{U8("1"), U8("2"), U8("3")})) << "the sort positions, in legend order";
  EXPECT_EQ(dictionary->Codes()->SEARCH_SearchCode(U8("X"), false), nullptr) << "the old dictionary is replaced";
  // Each code has its own item's sign.
  const QList<int> hatches{12, 7, 0};
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(dictionary->Codes()->SEARCH_SearchCode(QString::number(k + 1), false)->CodeDefs()->DefaultCodeDef()->Sign()->Sign1(),
              hatches[k]);

  // A missing operation or file gives no operation and an empty dictionary; nothing raises.
  for (const auto& [name, operation] : {std::pair{file, id + 1}, std::pair{dir.filePath(U8("none.QLQ")), id}}) {
    EXPECT_EQ(queries.GeothermicLegendToDictionary(name, U8("%IMDBWLF"), operation), nullptr) << name.toStdString();
    // Fetched anew in each round, because the call replaces the registered dictionary. The three
    // codes from before must be gone even though nothing was found.
    const TGClass_Dictionary* empty = registration->GetDictionaryByDescriptor(U8("%IMDBWLF"));
    ASSERT_NE(empty, nullptr) << name.toStdString();
    EXPECT_EQ(empty->Codes()->Count(), 0) << name.toStdString();
  }
  if (ownRoot) FreeDictionaryRegistrationRoot();
}
