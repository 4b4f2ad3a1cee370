// Plausibility rules: the meaning of the mode, macro variables and table codes, the
// validation of a rule, the selections of a list, and the rule file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/Quarlo.CodePages.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Plausibility.h"

namespace {
// Checks plausibility rules singly, as a list and as a file. A test fills List through Add() or by
// importing a file from WriteFile(), then reads the rules back through the list. GoogleTest builds
// a new fixture for each test, so every test has its own empty list and its own temporary folder.
// Some tests replace List inside a loop to start each case afresh, after which rule pointers taken
// from the old list must not be used.
class Plausibilities : public ::testing::Test {
 protected:
  // English is set because the tests compare message texts such as "Formula error!" word for word.
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    List = TGClass_Plausibilities::CreateRoot();
    ASSERT_TRUE(Dir.isValid());
  }
  TGClass_Plausibility* Add(const QString& Name, const QString& Formula = {}, const QString& Message = {}) {
    TGClass_Plausibility* r = List->AddPlausibility();
    r->SetName(Name);
    r->SetFormula(Formula);
    r->SetMessageMacro(Message);
    return r;
  }
  // Opened without the text flag, so the line ends reach the disk exactly as given. Opening for
  // writing truncates, so a loop can reuse one name. The file is closed when f goes out of scope,
  // before the caller reads the path. Empty Bytes still leave a file of length zero.
  QString WriteFile(const QString& Name, const QByteArray& Bytes) {
    const QString path = Dir.filePath(Name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
    return path;
  }
  // Names come in list order, so comparing them also checks where an imported rule was placed.
  QStringList Names() const {
    QStringList names;
    for (TGClass_Plausibility* r : ItemsOf<TGClass_Plausibility>(List.get())) names << r->Name();
    return names;
  }
  // Removes the folder and its files when the fixture is destroyed.
  QTemporaryDir Dir;
  TQuarloPtr<TGClass_Plausibilities> List;
};
}  // namespace

TEST_F(Plausibilities, NewRuleDefaultsAndModeMeaning) {
  TGClass_Plausibility* r = List->AddPlausibility();
  EXPECT_EQ(r->Name(), QStringLiteral("untitled"));
  EXPECT_EQ(r->GetPlausiType(), pt_Error);
  EXPECT_EQ(r->GetPlausiMode(), pm_UnPlausible);
  EXPECT_TRUE(r->PlausiEnabled());
  EXPECT_EQ(r->DestFieldIndex, -1);
  EXPECT_TRUE(r->IsPlausible);
  EXPECT_EQ(r->PlausiState, pstate_notCalculated);

  // The mode says what a true condition means. Under pm_UnPlausible the formula describes the
  // fault, so true gives not plausible. Under pm_Plausible the condition is passed on unchanged.
  struct Case {
    TPlausiMode Mode;
    bool Condition, Plausible;
  } cases[] = {{pm_UnPlausible, true, false}, {pm_UnPlausible, false, true},
               {pm_Plausible, true, true}, {pm_Plausible, false, false}};
  for (const Case& c : cases) {
    r->SetPlausiMode(c.Mode);
    EXPECT_EQ(r->IsPlausibleCondition(c.Condition), c.Plausible) << int(c.Mode) << c.Condition;
  }
  // A condition counts only once calculated.
  r->IsPlausible = false;
  // IsPlausible stays false through all three checks and only PlausiState changes: the answer is
  // false before the calculation, true after it and false again after an exception.
  EXPECT_FALSE(r->RecordConditionTrue());
  r->PlausiState = pstate_Calculated;
  EXPECT_TRUE(r->RecordConditionTrue());
  r->PlausiState = pstate_CalcException;
  EXPECT_FALSE(r->RecordConditionTrue());
}

TEST_F(Plausibilities, MacroVariablesAndTableCodes) {
  TGClass_Plausibility* r = Add(QStringLiteral("Depth"), QStringLiteral("$DEPTH$ > $LAY:TOP$ and $DEPTH$ < 3"),
                                QStringLiteral("Depth $DEPTH$ below $BOR:END$ or $LAY:TOP$"));
  // $DEPTH$ stands in the formula twice and in the message once, yet is returned once. The result
  // is sorted by name, not by place in the text.
  EXPECT_EQ(r->MacroVariables(),
            (QStringList{QStringLiteral("$BOR:END$"), QStringLiteral("$DEPTH$"), QStringLiteral("$LAY:TOP$")}));
  // Rebuilt on every read.
  r->SetMessageMacro(QString());
  // With the message gone $BOR:END$ drops out, and the two variables of the formula remain.
  EXPECT_EQ(r->MacroVariables().size(), 2);

  Add(QStringLiteral("Other"), QStringLiteral("$SMP:X$ > $DEPTH$"), QStringLiteral("$MSG:Y$"));
  r->SetMessageMacro(QStringLiteral("$BOR:END$"));
  QStringList codes{QStringLiteral("OLD")};
  // The code is the part before the colon: $LAY:TOP$ gives LAY, while $DEPTH$ has no colon and
  // gives nothing. BOR and MSG stand only in messages and are left out here.
  List->GetUsedDataTypes(codes);  // formulas only, list kept
  EXPECT_EQ(codes, (QStringList{QStringLiteral("OLD"), QStringLiteral("LAY"), QStringLiteral("SMP")}));
  // The name differs from the method above by a single letter, the behaviour by more: "OLD" is
  // dropped and messages count too. Codes come rule by rule, formula before message: LAY, BOR,
  // then SMP, MSG.
  List->GetUsedDatTypes(codes);  // emptied; formulas and messages
  EXPECT_EQ(codes, (QStringList{QStringLiteral("LAY"), QStringLiteral("BOR"), QStringLiteral("SMP"),
                                QStringLiteral("MSG")}));
  QStringList all;
  // Names are sorted and unique within one rule but are not merged between rules, so three names
  // from each of two rules give six entries.
  List->CalcAllMacroVariables(all);
  // Per rule in order; $DEPTH$ of both rules stays twice.
  EXPECT_EQ(all, (QStringList{QStringLiteral("$BOR:END$"), QStringLiteral("$DEPTH$"), QStringLiteral("$LAY:TOP$"),
                              QStringLiteral("$DEPTH$"), QStringLiteral("$MSG:Y$"), QStringLiteral("$SMP:X$")}));
}

TEST_F(Plausibilities, ClassIsValidNamesTheFirstFault) {
  TGClass_Plausibility* first = Add(QStringLiteral("Depth check"), QStringLiteral("$A$ > 1"));
  TGClass_Plausibility* second = Add(QString(), QStringLiteral("$A$ > 1"));
  struct Case {
    QString Name, Formula;
    bool Valid;
    QString Message;
  } cases[] = {
      {QString(), QStringLiteral("$A$"), false, QStringLiteral("The name cannot be empty!")},
      {QStringLiteral("DEPTH CHECK"), QStringLiteral("$A$"), false, QStringLiteral("This name already exists.")},
      {QStringLiteral("Other"), QString(), false, QStringLiteral("Formula error!")},
      {QStringLiteral("Other"), QStringLiteral("$A$"), true, QString()},
  };
  // The second rule is changed in place while the first keeps the name "Depth check". "DEPTH
  // CHECK" collides with it, so names are compared without regard to letter case.
  for (const Case& c : cases) {
    second->SetName(c.Name);
    second->SetFormula(c.Formula);
    // A new info for each case keeps an earlier message from showing up in the valid case, which
    // expects none.
    TTG_ValidInfo info;
    EXPECT_EQ(second->ClassIsValid(second, info), c.Valid) << c.Name.toStdString();
    EXPECT_EQ(info.ErrorMessage, c.Message);
  }
  TTG_ValidInfo info;
  // A rule is not taken for a duplicate of itself, although it is in the list that is searched.
  EXPECT_TRUE(first->ClassIsValid(first, info));
}

TEST_F(Plausibilities, SelectionsByTypeAndEnabledFlag) {
  TGClass_Plausibility* error = Add(QStringLiteral("E"), QStringLiteral("$A$"));
  TGClass_Plausibility* readOnly = Add(QStringLiteral("R"), QStringLiteral("$B$"));
  readOnly->SetPlausiType(pt_RecordReadOnly);
  readOnly->SetPlausiEnabled(false);
  Add(QStringLiteral("M"), QStringLiteral("$C$"))->SetPlausiType(pt_Message);

  EXPECT_FALSE(List->HasReadOnlyConditions());  // the read-only rule is disabled
  // Unlike HasReadOnlyConditions(), this question ignores the enabled flag, so the disabled rule
  // counts.
  EXPECT_TRUE(List->HasPlausibilitiesTypes(pt_RecordReadOnly));
  EXPECT_TRUE(List->HasValidationConditions());
  error->SetPlausiEnabled(false);
  // The message rule is still enabled but is no validation condition. It is also what keeps
  // HasActivePlausi() true below.
  EXPECT_FALSE(List->HasValidationConditions());
  EXPECT_TRUE(List->HasActivePlausi());

  TQuarloPtr<TGClass_Plausibilities> copies = TGClass_Plausibilities::CreateRoot();
  // This rule must vanish: the three rules of List give a count of 3 and not 4, so the target is
  // emptied first.
  copies->AddPlausibility();
  List->GetPlausibilities(*copies, 0);  // empty set: every rule, disabled ones too
  EXPECT_EQ(copies->RuleCount(), 3);
  // Types are combined as bits. "R" is copied although it is disabled, and the order of List is
  // kept.
  List->GetPlausibilities(*copies, PlausiTypeBit(pt_RecordReadOnly) | PlausiTypeBit(pt_Message));
  ASSERT_EQ(copies->RuleCount(), 2);
  EXPECT_EQ(copies->Rule(0)->Name(), QStringLiteral("R"));
  EXPECT_EQ(copies->Rule(1)->Name(), QStringLiteral("M"));
  // The target holds copies, so changing one leaves the rule in List alone.
  EXPECT_NE(copies->Rule(0), readOnly);
}

TEST_F(Plausibilities, RuleFileIsWrittenInTheSystemCodePageWithCrLf) {
  // The bytes expected below hold for this code page only, where ü is the single byte FC, so the
  // test stops here under another one.
  ASSERT_EQ(SystemCodePage(), 1252);
  Add(QStringLiteral("Depth check"), QStringLiteral("$DEPTH$>10"), QString::fromUtf8("Tiefe über 10 m"));
  // A rule with neither formula nor message writes its section line and no line after it.
  Add(QStringLiteral("Empty"));
  const QString path = Dir.filePath(QStringLiteral("rules.txt"));
  List->ExportPlausis(path);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The literal is split after \xFC because the following "b" would otherwise be read as another
  // hex digit.
  EXPECT_EQ(f.readAll(), QByteArray("[PLAUSIBILITIES]\r\n[Depth check]\r\n$DEPTH$>10|Tiefe \xFC" "ber 10 m\r\n"
                                    "[Empty]\r\n"));
  // Nothing but the file itself is left in the folder (written through a renamed file).
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("rules.txt")});

  TQuarloPtr<TGClass_Plausibilities> read = TGClass_Plausibilities::CreateRoot();
  // Read into a new list: in the old one the names are taken and the imported rules would be
  // numbered.
  read->ImportPlausis(path);
  ASSERT_EQ(read->RuleCount(), 2);
  EXPECT_EQ(read->Rule(0)->MessageMacro(), QString::fromUtf8("Tiefe über 10 m"));
  EXPECT_TRUE(read->Rule(1)->Formula().isEmpty());
  EXPECT_TRUE(read->Rule(1)->MessageMacro().isEmpty());
}

TEST_F(Plausibilities, ImportedNamesAndLines) {
  // A name that is taken gets the next number: beside "Depth check" comes "Depth check (2)", and
  // beside both comes "(3)". Letter case matters here, so "depth check" does not take the name
  // "Depth check", although ClassIsValid() would call the two equal.
  struct Case {
    const char* Name;
    QStringList Before;
    // Raw bytes, because encoding and line ends are part of the cases: one file ends its lines
    // with a bare line feed, and one starts with a byte-order mark and is then read as UTF-8
    // rather than in the system code page.
    QByteArray File;
    QStringList After;
    // Expected for the last rule of the list, the one the import added.
    QString Formula, Message;
  } cases[] = {
      {"numbered beside one", {QStringLiteral("Depth check")}, "[PLAUSIBILITIES]\r\n[Depth check]\r\n$A$|m\r\n",
       {QStringLiteral("Depth check"), QStringLiteral("Depth check (2)")}, QStringLiteral("$A$"), QStringLiteral("m")},
      {"numbered beside two",
       {QStringLiteral("Depth check"), QStringLiteral("Depth check (2)")},
       "[PLAUSIBILITIES]\r\n[Depth check]\r\n",
       {QStringLiteral("Depth check"), QStringLiteral("Depth check (2)"), QStringLiteral("Depth check (3)")}, {}, {}},
      {"case-sensitive count", {QStringLiteral("depth check")}, "[PLAUSIBILITIES]\n[Depth check]\n",
       {QStringLiteral("depth check"), QStringLiteral("Depth check")}, {}, {}},
      {"a bar cuts the message", {}, "[PLAUSIBILITIES]\r\n[R]\r\n$A$>1|too deep|really|x\r\n",
       {QStringLiteral("R")}, QStringLiteral("$A$>1"), QStringLiteral("too deep")},
      {"the last line wins, an empty line clears", {}, "[PLAUSIBILITIES]\r\n[R]\r\n$A$|m\r\n\r\n",
       {QStringLiteral("R")}, {}, {}},
      {"nested brackets belong to the name", {}, "[PLAUSIBILITIES]\r\n[Top [DEPTH]]\r\n$A$\r\n",
       {QStringLiteral("Top [DEPTH]")}, QStringLiteral("$A$"), {}},
      {"other letter case imports nothing", {QStringLiteral("Kept")}, "[Plausibilities]\r\n$A$|m\r\n[R]\r\n",
       {QStringLiteral("Kept")}, {}, {}},
      {"byte-order mark", {}, "\xEF\xBB\xBF[PLAUSIBILITIES]\r\n[\xC3\x9C" "berdeckung]\r\n",
       {QString::fromUtf8("Überdeckung")}, {}, {}},
  };
  for (const Case& c : cases) {
    List = TGClass_Plausibilities::CreateRoot();
    for (const QString& name : c.Before) Add(name);
    // ErrorOf gives 0 when nothing was thrown. The file whose header has other letter case must
    // also pass here: it is ignored without an error.
    EXPECT_EQ(ErrorOf([&] { List->ImportPlausis(WriteFile(QStringLiteral("in.txt"), c.File)); }), 0) << c.Name;
    EXPECT_EQ(Names(), c.After) << c.Name;
    // Where nothing was imported, the last rule would be one from Before, so the checks on content
    // are skipped.
    if (List->RuleCount() > c.Before.size()) {
      TGClass_Plausibility* last = List->Rule(List->RuleCount() - 1);
      EXPECT_EQ(last->Formula(), c.Formula) << c.Name;
      EXPECT_EQ(last->MessageMacro(), c.Message) << c.Name;
      // The file holds name, formula and message but no type or enabled flag, so an imported rule
      // has the defaults of a new one.
      EXPECT_EQ(last->GetPlausiType(), pt_Error) << c.Name;
      EXPECT_TRUE(last->PlausiEnabled()) << c.Name;
    }
  }
}

TEST_F(Plausibilities, ImportFailuresNameTheFile) {
  struct Case {
    const char* Name;
    QByteArray File;  // empty: no file at all
    // 0 means that the import must succeed.
    quint16 Error;
    int RulesLeft;
  } cases[] = {
      {"formula line before the first section", "[PLAUSIBILITIES]\r\n$A$|m\r\n[R]\r\n", 7537, 0},
      {"formula line after a good rule", "[PLAUSIBILITIES]\r\n[R]\r\n$A$\r\n", 0, 1},
      {"empty file", "", 7537, 0},
  };
  for (const Case& c : cases) {
    List = TGClass_Plausibilities::CreateRoot();
    const QString path = WriteFile(QStringLiteral("bad.txt"), c.File);
    try {
      List->ImportPlausis(path);
      // Reached only when nothing was thrown, so a case that expects 7537 fails here.
      EXPECT_EQ(c.Error, 0) << c.Name;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.Error) << c.Name;
      // The message carries both texts: the file by its full path, and the reason.
      EXPECT_TRUE(e.Message().contains(QStringLiteral("The file %1 could not be opened.").arg(path))) << c.Name;
      EXPECT_TRUE(e.Message().contains(QStringLiteral("This is not a valid plausibilities file!"))) << c.Name;
    }
    // In the first case a section [R] follows the bad line, yet no rule is left: the import does
    // not carry on after the fault.
    EXPECT_EQ(List->RuleCount(), c.RulesLeft) << c.Name;
  }
  const QString missing = Dir.filePath(QStringLiteral("missing.txt"));
  try {
    List->ImportPlausis(missing);
    ADD_FAILURE() << "a missing file imported";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("The file %1 could not be opened.").arg(missing)));
  }
}

TEST_F(Plausibilities, SectionNames) {
  EXPECT_EQ(PlausibilitySectionName(QStringLiteral("[Name]")), QStringLiteral("Name"));
  EXPECT_EQ(PlausibilitySectionName(QStringLiteral("[Top [DEPTH]]")), QStringLiteral("Top [DEPTH]"));
  // With one closing bracket too many, only a closing bracket is dropped and the opening one
  // stays. A missing closing bracket, as in the next line, is accepted.
  EXPECT_EQ(PlausibilitySectionName(QStringLiteral("[a]]")), QStringLiteral("[a]"));
  EXPECT_EQ(PlausibilitySectionName(QStringLiteral("[open")), QStringLiteral("open"));
}
