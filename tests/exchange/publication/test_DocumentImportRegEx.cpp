// The document import standards: the help example read from a file name, the bare name
// matched while the list entry is kept, group names and letters in any case, the validity of
// a standard by its type, the document name's key order, the default moved, and the
// configuration file with or without header, read once unless forced, a newer or cut file
// refused with the standards unchanged.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_DocumentImportRegEx.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {

const QString kHelpRegEx = QStringLiteral(R"(^(?<ObjectName>[^_]+)_(?<DepthFrom>\d+\.\d+)-(?<DepthTo>\d+\.*\d*)$)");

class DocumentImportRegEx : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterPublicationClasses();
    Standards = TGClass_DocumentImportRegExStandards::CreateRoot();
    Depth = Add(QStringLiteral("Depth"), kHelpRegEx, dirs_Depth);
    Suffix = Add(QString(), QStringLiteral("^(?<objectname>[A-Z]+)-(?<suffix>.*)$"), dirs_standard);
    Results = TGClass_DocImportDepths::CreateRoot();
  }
  TGClass_DocumentImportRegExStandard* Add(const QString& AName, const QString& ARegEx, TDIRSType AType) {
    auto* s = AddItemOf<TGClass_DocumentImportRegExStandard>(Standards.get());
    s->SetName(AName);
    s->SetRegEx(ARegEx);
    s->SetDIRSType(AType);
    return s;
  }
  QStringList Found() const {
    QStringList out;
    for (TGClass_DocImportDepth* e : Results->Entries()) {
      QStringList values;
      for (const QString& k : e->ParamOrder) values << k + u'=' + e->Params.value(k);
      out << e->FileName() + u'|' + e->ObjectName() + u'|' + values.join(u',');
    }
    return out;
  }
  QTemporaryDir Folder;
  TQuarloPtr<TGClass_DocumentImportRegExStandards> Standards;
  TQuarloPtr<TGClass_DocImportDepths> Results;
  TGClass_DocumentImportRegExStandard* Depth = nullptr;
  TGClass_DocumentImportRegExStandard* Suffix = nullptr;
};

TEST_F(DocumentImportRegEx, FileNamesGiveObjectsAndValues) {
  Results->ProcessExpression({QStringLiteral("Bohrung 1_00.00-2.00"), QStringLiteral("/data/scans/B 7_1.50-3.00.pdf"),
                              QStringLiteral("C:\\scans\\no depth.pdf"), QStringLiteral("B2_x-1")},
                             Depth);
  EXPECT_EQ(Found(), (QStringList{QStringLiteral("Bohrung 1_00.00-2.00|Bohrung 1|DEPTHTO=2,DEPTHFROM=00.00"),
                                  QStringLiteral("/data/scans/B 7_1.50-3.00.pdf|B 7|DEPTHTO=3.00,DEPTHFROM=1.50")}));
  EXPECT_EQ(Results->Entries()[1]->GetDocumentName(QStringLiteral("N")), QStringLiteral("N_3.00_1.50"));
  // Any letter case, the groups of the other type, and an upper-case escape read lower-case.
  Results->ProcessExpression({QStringLiteral("abc-Plan.tif"), QStringLiteral("12-x")}, Suffix);
  EXPECT_EQ(Found(), QStringList{QStringLiteral("abc-Plan.tif|abc|SUFFIX=Plan")});
  Suffix->SetRegEx(QStringLiteral(R"(^(?<ObjectName>\D+)-(?<Suffix>\w+)$)"));
  EXPECT_TRUE(RegExHasUpperCaseEscape(Suffix->RegEx()));
  EXPECT_FALSE(RegExHasUpperCaseEscape(kHelpRegEx));
  EXPECT_FALSE(RegExHasUpperCaseEscape(QStringLiteral(R"(a\\Dx)")));
  Results->ProcessExpression({QStringLiteral("12-x"), QStringLiteral("ab-x")}, Suffix);
  EXPECT_EQ(Found(), QStringList{QStringLiteral("12-x|12|SUFFIX=x")});
  // Nothing without a standard; an invalid pattern raises and leaves no entry.
  Results->ProcessExpression({QStringLiteral("a-b")}, nullptr);
  EXPECT_TRUE(Found().isEmpty());
  Suffix->SetRegEx(QStringLiteral("(?<objectname>[a-"));
  EXPECT_THROW(Results->ProcessExpression({QStringLiteral("a-b")}, Suffix), EQuarloError);
  EXPECT_TRUE(Found().isEmpty());
}

TEST_F(DocumentImportRegEx, ExpressionsFromAFileAreBoundedInLengthStepsAndTime) {
  // A pattern past the length limit is refused before it is compiled.
  Suffix->SetRegEx(QStringLiteral("^(?<objectname>a)-(?<suffix>") + QString(MaxRegExPatternLength, u'b') + u')');
  try {
    Results->ProcessExpression({QStringLiteral("a-b")}, Suffix);
    ADD_FAILURE() << "a long pattern was taken";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 20700);
  }
  // A pattern that backtracks without end on a name stops at the step limit: the name is not
  // matched, the names after it still are.
  Suffix->SetRegEx(QStringLiteral("^(?<objectname>(a|aa)+)+-(?<suffix>x)$"));
  Results->ProcessExpression({QString(60, u'a') + QStringLiteral("-xy"), QStringLiteral("aa-x")}, Suffix);
  EXPECT_EQ(Found(), QStringList{QStringLiteral("aa-x|aa|SUFFIX=x")});
  // The pattern cannot lift the limit: its text is lower-cased, and a lower-cased limit is no
  // limit but an error.
  Suffix->SetRegEx(QStringLiteral("(*LIMIT_MATCH=999999999)^(?<objectname>a)-(?<suffix>x)$"));
  EXPECT_THROW(Results->ProcessExpression({QStringLiteral("a-x")}, Suffix), EQuarloError);
  // A list that takes longer than the time limit is stopped.
  Suffix->SetRegEx(QStringLiteral("^(?<objectname>[a-z]+)-(?<suffix>.*)$"));
  const qint64 limit = RegExListTimeLimitNs();
  RegExListTimeLimitNs() = -1;
  try {
    Results->ProcessExpression({QStringLiteral("a-x"), QStringLiteral("b-x")}, Suffix);
    ADD_FAILURE() << "no time limit";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 20701);
  }
  RegExListTimeLimitNs() = limit;
}

TEST_F(DocumentImportRegEx, EntriesOfOneObjectAreCopiedWithTheirValues) {
  Results->ProcessExpression({QStringLiteral("B1_1.0-2.0.pdf"), QStringLiteral("B2_1.0-2.0.pdf"), QStringLiteral("b1_3.0-4.0.pdf")},
                             Depth);
  TQuarloPtr<TGClass_DocImportDepths> one = TGClass_DocImportDepths::CreateRoot();
  Results->GetCollectionByObjectName(QStringLiteral("B1"), *one);
  QStringList names;
  for (TGClass_DocImportDepth* e : one->Entries()) names << e->GetDocumentName(e->ObjectName());
  EXPECT_EQ(names, (QStringList{QStringLiteral("B1_2.0_1.0"), QStringLiteral("b1_4.0_3.0")}));
}

TEST_F(DocumentImportRegEx, ValidityNamesAndDefaults) {
  struct TCase {
    TDIRSType Type;
    const char* RegEx;
    const char* Error;
  };
  for (const TCase& c : {TCase{dirs_Depth, "(?<objectname>.)(?<depthfrom>.)(?<depthto>.)", ""},
                         TCase{dirs_Depth, "(?<objectname>.)(?<depthfrom>.)", "ObjectName, DepthFrom and DepthTo"},
                         TCase{dirs_standard, "(?<OBJECTNAME>.)(?<Suffix>.)", ""},
                         TCase{dirs_standard, "(?<objectname>.)(?<depthto>.)", "ObjectName and Suffix"}}) {
    Depth->SetDIRSType(c.Type);
    Depth->SetRegEx(QLatin1String(c.RegEx));
    TTG_ValidInfo info;
    EXPECT_EQ(Depth->ClassIsValid(nullptr, info), *c.Error == 0) << c.RegEx;
    EXPECT_TRUE(info.ErrorMessage.contains(QLatin1String(c.Error))) << info.ErrorMessage.toStdString();
  }
  EXPECT_EQ(Suffix->GetUserClassName(), QStringLiteral("Import format"));
  Depth->SetIsDefault(true);
  Suffix->SetIsDefault(true);
  Standards->RemoveDefault();
  EXPECT_FALSE(Depth->IsDefault());
  EXPECT_TRUE(Suffix->IsDefault());
}

TEST_F(DocumentImportRegEx, TheConfigurationFileWithOrWithoutHeader) {
  const QString file = Folder.filePath(QStringLiteral("CoreRegEx.cfg"));
  Standards->SaveConfigFile(file);
  auto loaded = TGClass_DocumentImportRegExStandards::CreateRoot();
  loaded->LoadConfigFile(file, 0, false);
  ASSERT_EQ(loaded->Standards().size(), 2);
  EXPECT_EQ(loaded->Standards()[0]->RegEx(), kHelpRegEx);
  EXPECT_FALSE(loaded->WithOutStreamVersion());
  // Read once: a second call without forcing keeps what was loaded.
  auto other = TGClass_DocumentImportRegExStandards::CreateRoot();
  AddItemOf<TGClass_DocumentImportRegExStandard>(other.get())->SetName(QStringLiteral("only"));
  other->SaveConfigFile(file);
  loaded->LoadConfigFile(file, 0, false);
  EXPECT_EQ(loaded->Standards().size(), 2);
  loaded->LoadConfigFile(file, 0, true);
  EXPECT_EQ(loaded->Standards().size(), 1);
  // Only the depth standards.
  Standards->SaveConfigFile(file);
  loaded->LoadConfigFile(file, 1u << dirs_Depth, true);
  ASSERT_EQ(loaded->Standards().size(), 1);
  EXPECT_EQ(loaded->Standards()[0]->Name(), QStringLiteral("Depth"));
  // A stored type beyond the kinds a set holds (a damaged or foreign file) is in no set: such
  // a standard goes when types are asked for, and stays when none are.
  for (const quint8 stored : {quint8(2), quint8(8), quint8(31), quint8(116), quint8(255)}) {
    auto odd = TGClass_DocumentImportRegExStandards::CreateRoot();
    odd->AssignClass(Standards.get());
    odd->Standards()[1]->SetDIRSType(TDIRSType(stored));
    odd->SaveConfigFile(file);
    loaded->LoadConfigFile(file, (1u << dirs_Depth) | (1u << dirs_standard), true);
    ASSERT_EQ(loaded->Standards().size(), 1) << int(stored);
    EXPECT_EQ(loaded->Standards()[0]->Name(), QStringLiteral("Depth"));
    loaded->LoadConfigFile(file, 0, true);
    EXPECT_EQ(loaded->Standards().size(), 2) << int(stored);
  }
  // A file without header: the bare stream (the header is the old class id, the identifier
  // with its 16-bit length and two version bytes); the next save writes it again without one.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray withHeader = f.readAll();
  f.close();
  const qsizetype bare = withHeader.indexOf("Quarlo-DocumentImportRegExStandards") +
                         qsizetype(strlen("Quarlo-DocumentImportRegExStandards")) + 2;
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(withHeader.mid(bare));
  f.close();
  auto old = TGClass_DocumentImportRegExStandards::CreateRoot();
  old->LoadConfigFile(file, 0, false);
  ASSERT_EQ(old->Standards().size(), 2);
  EXPECT_TRUE(old->WithOutStreamVersion());
  old->SaveConfigFile(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), withHeader.mid(bare));
  f.close();
  old->SaveConfigFile(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), withHeader);
  f.close();
  // A newer version and a cut file are refused; the standards stay.
  for (const QByteArray& damaged : {QByteArray(withHeader).replace(bare - 2, 1, "\x09"), withHeader.left(withHeader.size() / 2)}) {
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(damaged);
    f.close();
    EXPECT_THROW(old->LoadConfigFile(file, 0, true), EQuarloError);
    EXPECT_EQ(old->Standards().size(), 2);
  }
  // A missing file changes nothing.
  old->LoadConfigFile(Folder.filePath(QStringLiteral("missing.cfg")), 0, true);
  EXPECT_EQ(old->Standards().size(), 2);
}

}  // namespace
