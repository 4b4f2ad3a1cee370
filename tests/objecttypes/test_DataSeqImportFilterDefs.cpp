// The data-sequence import filter definitions: the built-in list without "SONIFLTR.SYS", a
// stored file read with its special filters put right, the next user descriptor, an older
// file converted once beside a kept copy, damaged files giving the built-ins with nothing
// written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "base/EXT_EXC.h"
#include "base/Quarlo.FileWriter.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_DataSeqImportFilterDefs.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// The bytes of an older file (version 0.1): the legacy record of sounding filters.
class TLegacyFile {
 public:
  // The header is 19 bytes long: a class number of 2, a text length of 2, the 13 characters of the
  // identifier and 2 version bytes. The filter count therefore starts at byte 19, an offset the
  // damaged-file test relies on.
  TLegacyFile() {
    U16(2008);
    Ansi("Quarlo-SONFLT");
    FBytes.append(char(0)).append(char(1));
  }
  // One filter record in the order in which With writes it. The defaults describe a plain filter,
  // so a test sets only what it looks at.
  struct TFilter {
    QByteArray Descriptor;
    QByteArray DisplayName;  // system code page
    qint32 Options = 0;
    bool IsZodEzed = false;
    qint16 ColOffset = 2, ColNumb = 0, DepthNumb = 1;
    char DecChar = '.';
    qint16 DefRedukF = 1;
  };
  QByteArray With(const QList<TFilter>& AFilters) {
    // FBytes holds just the header between calls. The local copy keeps that header while the
    // records are appended to FBytes; the second swap puts the header back and returns the full
    // bytes, so With can be called repeatedly.
    QByteArray b = FBytes;
    std::swap(b, FBytes);
    I32(qint32(AFilters.size()));
    for (const TFilter& f : AFilters) {
      U16(2007);
      // The descriptor is a field of exactly 9 bytes, filled with zeros or cut: "LEG1" is followed
      // by five zeros, "SONDUSER" by one.
      FBytes.append(f.Descriptor.leftJustified(9, '\0', true));
      Ansi(f.DisplayName);
      I32(f.Options);
      FBytes.append(char(f.IsZodEzed ? 1 : 0));
      U16(quint16(f.ColOffset));
      U16(quint16(f.ColNumb));
      U16(quint16(f.DepthNumb));
      FBytes.append(f.DecChar);
      U16(quint16(f.DefRedukF));
      // All 16 decimals and 16 names are written whatever ColNumb says, since the record has a
      // fixed number of slots. The high byte of each decimals value is set to 1 to show that the
      // reader takes the low byte alone.
      for (int i = 0; i < 16; ++i) U16(quint16(0x0100 + i));  // decimals: the low byte i
      for (int i = 0; i < 16; ++i) Ansi("S" + QByteArray::number(i + 1));
    }
    std::swap(b, FBytes);
    return b;
  }

 private:
  // Numbers are stored low byte first, so 2008, which is 0x07D8, becomes D8 07.
  void U16(quint16 v) { FBytes.append(char(v & 0xFF)).append(char(v >> 8)); }
  void I32(qint32 v) {
    for (int i = 0; i < 4; ++i) FBytes.append(char((quint32(v) >> (8 * i)) & 0xFF));
  }
  // A text is its length in bytes as a 16-bit number, then the bytes without a closing zero.
  void Ansi(const QByteArray& s) {
    U16(quint16(s.size()));
    FBytes.append(s);
  }
  QByteArray FBytes;
};

class DataSeqImportFilterDefs : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterObjectTypeClasses();
    // The stream class registry outlives a single test, so the classes are registered only when
    // their numbers are not found yet.
    if (!FindSObjectClass(2008)) {
      if (!FindSObjectClass(1)) RegisterCollectionStreamClass();
      RegisterFilterStreamClasses();
    }
    File = Folder.filePath(QStringLiteral("SONIFLTR.SYS"));
  }
  void TearDown() override {
    // The write fault and the definitions are global, so both are cleared even when a test stops
    // at a failed assertion; otherwise they would reach into the next test.
    SetFileWriteFault(nullptr);
    FreeDataSeqImportFiltersDefs();
  }
  static QStringList Descriptors() {
    QStringList list;
    for (TGClass_DataSeqImportFilter* f : ItemsOf<TGClass_DataSeqImportFilter>(DataSeqImportFiltersDefs()->Filters()))
      list << f->Descriptor();
    return list;
  }
  // The order matters: the tests compare whole lists, and this is the order in which the built-in
  // filters are created.
  static QStringList BuiltIns() {
    return {"SONDUSER", "CPT3PARA", "CPT4PARA", "CPT5PARA", "DZODEZED", "ROSTSOND"};
  }
  QByteArray Read(const QString& AFile) const {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
  }
  void Write(const QByteArray& ABytes) const {
    QFile f(File);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
  }
  TGClass_DataSeqImportFilter* Add(TGClass_DataSeqImportFiltersDefs& ADefs, const QString& ADescriptor) {
    auto* f = AddItemOf<TGClass_DataSeqImportFilter>(ADefs.Filters());
    f->SetDescriptor(ADescriptor);
    f->SetDisplayName(ADescriptor + QStringLiteral(" name"));
    return f;
  }
  // The folder and all in it are removed when the fixture is destroyed, so each test starts with
  // an empty one.
  QTemporaryDir Folder;
  QString File;
};

TEST_F(DataSeqImportFilterDefs, WithoutTheFileTheBuiltInFiltersStand) {
  StartDataSeqImportFiltersDefs(Folder.path());
  TGClass_DataSeqImportFiltersDefs* defs = DataSeqImportFiltersDefs();
  ASSERT_TRUE(defs);
  EXPECT_EQ(DataSeqImportFilterDefinitions(), defs->Filters());
  EXPECT_EQ(Descriptors(), BuiltIns());
  TStringList names;
  defs->GetFilterNames(names, false);
  // With false the user-defined filter is left out, hence 5 names for 6 filters; with true it
  // stands first.
  ASSERT_EQ(names.Count(), 5);
  EXPECT_EQ(names[0], ResStr(9061) + QStringLiteral(" [CPT3PARA]"));
  EXPECT_EQ(names[4], ResStr(9090) + QStringLiteral(" [ROSTSOND]"));
  defs->GetFilterNames(names, true);
  ASSERT_EQ(names.Count(), 6);
  EXPECT_EQ(names[0], QStringLiteral("User-defined format... [SONDUSER]"));
  // The CPT filters' series and decimals; the rest keeps the new-filter defaults.
  struct TCase {
    const char* Descriptor;
    QList<quint16> Series;
  };
  // The numbers are string resources of the expected series names, in column order. The descriptor
  // is looked up in lower case to show that case does not matter.
  for (const TCase& c : {TCase{"CPT3PARA", {9073, 9074, 9075}}, TCase{"CPT4PARA", {9073, 9074, 9076, 9075}},
                         TCase{"CPT5PARA", {9073, 9074, 9076, 9077, 9075}}}) {
    SCOPED_TRACE(c.Descriptor);
    const TGClass_DataSeqImportFilter* f = defs->GetFilterByDescriptor(QString::fromLatin1(c.Descriptor).toLower());
    ASSERT_TRUE(f) << "found in any case";
    ASSERT_EQ(f->SeriesCount(), c.Series.size());
    for (int i = 0; i < c.Series.size(); ++i) {
      EXPECT_EQ(f->GetSeriesName(i), ResStr(c.Series[i]));
      EXPECT_EQ(f->GetSeriesDecimals(i), 3);
    }
    EXPECT_EQ(f->DataStart(), 2);
    EXPECT_EQ(f->Reduction(), 1);
  }
  const TGClass_DataSeqImportFilter& zodezed = defs->NeedFilter(QStringLiteral("DZODEZED"));
  EXPECT_TRUE(zodezed.IsZodEzed());
  EXPECT_EQ(zodezed.DataStart(), 4);
  EXPECT_EQ(zodezed.DepthColumn(), 2);
  EXPECT_EQ(zodezed.SeriesCount(), 0);
  // NeedFilter returns a reference and so has no way to say "not found"; an unknown descriptor
  // raises an error that names it.
  try {
    defs->NeedFilter(QStringLiteral("NOSUCH"));
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("The importfilter 'NOSUCH' is not installed."));
  }
  // None of the built-in descriptors begins with SFLT, so the numbering starts at 1.
  EXPECT_EQ(defs->GetNewDescriptor(), QStringLiteral("SFLT0001"));
  EXPECT_FALSE(QFileInfo::exists(File)) << "nothing is written at start";
  FreeDataSeqImportFiltersDefs();
  EXPECT_EQ(DataSeqImportFiltersDefs(), nullptr);
  EXPECT_EQ(DataSeqImportFilterDefinitions(), nullptr);
}

TEST_F(DataSeqImportFilterDefs, AStoredFileIsReadWithItsSpecialFiltersPutRight) {
  auto stored = TGClass_DataSeqImportFiltersDefs::CreateRoot();
  // The stored user filter is given three series, a name and a reduction of 5, all of which
  // reading must replace by its fixed form.
  TGClass_DataSeqImportFilter* user = Add(*stored, QStringLiteral("SONDUSER"));
  user->SetSeriesCount(3);
  user->SetSeriesName(0, QStringLiteral("mine"));
  user->SetReduction(5);
  Add(*stored, QStringLiteral("SFLT0007"))->SetSeriesCount(2);
  // A zodezed filter under another descriptor and a lower-case "rostsond" are both dropped on
  // reading; the built-in DZODEZED and ROSTSOND are put at the end instead.
  Add(*stored, QStringLiteral("MYZOD"))->SetIsZodEzed(true);
  Add(*stored, QStringLiteral("rostsond"));
  Add(*stored, QStringLiteral("SFLT0003"))->SetDecimalDelimiter(QStringLiteral(","));
  stored->SaveImportFilterDefs(File);
  // The same 19-byte header as in an older file, except that the version bytes are 1 and 1 instead
  // of 0 and 1.
  EXPECT_TRUE(Read(File).startsWith(QByteArray("\xd8\x07\x0d\x00Quarlo-SONFLT\x01\x01", 19)));

  StartDataSeqImportFiltersDefs(Folder.path());
  TGClass_DataSeqImportFiltersDefs* defs = DataSeqImportFiltersDefs();
  EXPECT_EQ(Descriptors(), (QStringList{"SONDUSER", "SFLT0007", "SFLT0003", "DZODEZED", "ROSTSOND"}));
  const TGClass_DataSeqImportFilter& sonduser = defs->NeedFilter(QStringLiteral("SONDUSER"));
  // One series, the default name and a reduction of 1: nothing of the stored user filter's
  // settings is left, while the two SFLT filters keep theirs.
  EXPECT_EQ(sonduser.SeriesCount(), 1);
  EXPECT_EQ(sonduser.GetSeriesName(0), QStringLiteral("Series 1"));
  EXPECT_EQ(sonduser.Reduction(), 1);
  EXPECT_EQ(defs->NeedFilter(QStringLiteral("SFLT0007")).SeriesCount(), 2);
  EXPECT_EQ(defs->NeedFilter(QStringLiteral("SFLT0003")).DecimalDelimiter(), QStringLiteral(","));
  EXPECT_TRUE(defs->NeedFilter(QStringLiteral("ROSTSOND")).DisplayName() == ResStr(9090));
  EXPECT_EQ(defs->GetNewDescriptor(), QStringLiteral("SFLT0004")) << "the last one's number, not the largest";
}

TEST_F(DataSeqImportFilterDefs, TheNextUserDescriptor) {
  struct TCase {
    QStringList Descriptors;
    const char* Next;
  };
  // The last descriptor made of SFLT and a number decides, in any case, and its number plus one is
  // padded to four digits: SFLT0007 then SFLT0003 gives SFLT0004, and SFLT12 gives SFLT0013.
  // SFLTABCD has no number and is passed over.
  const TCase cases[] = {
      {{}, "SFLT0001"},
      {{"SFLT0007", "SFLT0003"}, "SFLT0004"},
      {{"SFLT0002", "SFLTABCD", "CPT3PARA"}, "SFLT0003"},
      {{"sflt0009"}, "SFLT0010"},
      {{"SFLT12"}, "SFLT0013"},
  };
  for (const TCase& c : cases) {
    auto defs = TGClass_DataSeqImportFiltersDefs::CreateRoot();
    for (const QString& d : c.Descriptors) Add(*defs, d);
    EXPECT_EQ(defs->GetNewDescriptor(), QLatin1String(c.Next)) << c.Descriptors.join(u',').toStdString();
  }
}

TEST_F(DataSeqImportFilterDefs, AnOlderFileIsConvertedOnceWithTheOldOneKept) {
  TLegacyFile legacy;
  // Each value differs from the record's default, so a field read from a wrong offset shows up.
  // ColNumb is 20, more than the 16 slots that a record has.
  TLegacyFile::TFilter wide;
  wide.Descriptor = "LEG1";
  wide.DisplayName = "Sonde \xC4";  // windows-1252
  wide.Options = 7;
  wide.ColOffset = 3;
  wide.ColNumb = 20;
  wide.DepthNumb = 2;
  wide.DecChar = ',';
  wide.DefRedukF = 4;
  TLegacyFile::TFilter user;
  // The older user filter claims three series and gets the same fixed form as one from a current
  // file: a single series.
  user.Descriptor = "SONDUSER";
  user.DisplayName = "old";
  user.ColNumb = 3;
  const QByteArray old = legacy.With({wide, user});
  Write(old);

  StartDataSeqImportFiltersDefs(Folder.path());
  TGClass_DataSeqImportFiltersDefs* defs = DataSeqImportFiltersDefs();
  EXPECT_EQ(Descriptors(), (QStringList{"LEG1", "SONDUSER", "DZODEZED", "ROSTSOND"}));
  const TGClass_DataSeqImportFilter& f = defs->NeedFilter(QStringLiteral("LEG1"));
  EXPECT_EQ(f.DisplayName(), QStringLiteral("Sonde Ä"));
  EXPECT_EQ(f.Options(), 7u);
  EXPECT_FALSE(f.IsZodEzed());
  EXPECT_EQ(f.DataStart(), 3);
  EXPECT_EQ(f.DepthColumn(), 2);
  EXPECT_EQ(f.DecimalDelimiter(), QStringLiteral(","));
  EXPECT_EQ(f.Reduction(), 4);
  ASSERT_EQ(f.SeriesCount(), 16) << "at most 16 series";
  EXPECT_EQ(f.GetSeriesName(15), QStringLiteral("S16"));
  EXPECT_EQ(f.GetSeriesDecimals(15), 15) << "the low byte";
  EXPECT_EQ(defs->NeedFilter(QStringLiteral("SONDUSER")).SeriesCount(), 1);
  // The file is in the current format now, the older one beside it, unchanged.
  EXPECT_EQ(Read(File + QStringLiteral(".bak")), old);
  // The converted file is kept to prove below that a second start leaves it alone, byte for byte.
  const QByteArray converted = Read(File);
  EXPECT_TRUE(converted.startsWith(QByteArray("\xd8\x07\x0d\x00Quarlo-SONFLT\x01\x01", 19)));
  // Read again as the current format: the same filters, nothing converted or written again.
  StartDataSeqImportFiltersDefs(Folder.path());
  EXPECT_EQ(Descriptors(), (QStringList{"LEG1", "SONDUSER", "DZODEZED", "ROSTSOND"}));
  EXPECT_EQ(DataSeqImportFiltersDefs()->NeedFilter(QStringLiteral("LEG1")).SeriesCount(), 16);
  EXPECT_EQ(Read(File), converted);
  // A second conversion would have replaced the kept copy by a file already in the current format.
  EXPECT_EQ(Read(File + QStringLiteral(".bak")), old);
}

// A file that cannot be read (or an older one whose conversion cannot be written) gives the
// built-in filters at start; loading it on its own raises an EQuarloError and leaves the
// definitions as they were; the file stays as it was and nothing is written beside it.
TEST_F(DataSeqImportFilterDefs, DamagedFilesGiveTheBuiltInsAndChangeNothing) {
  // A good file in the current format and a good older one are the base; each damaged case below
  // is cut or altered from one of them.
  auto stored = TGClass_DataSeqImportFiltersDefs::CreateRoot();
  Add(*stored, QStringLiteral("SFLT0001"))->SetSeriesCount(4);
  stored->SaveImportFilterDefs(File);
  const QByteArray good = Read(File);
  TLegacyFile legacy;
  TLegacyFile::TFilter one;
  one.Descriptor = "LEG1";
  one.ColNumb = 2;
  const QByteArray older = legacy.With({one});
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    bool FailWrites = false;
  };
  QByteArray newer = good;
  // Byte 18 is the last one of the header, the lower part of the version.
  newer[18] = 2;  // version 1.2
  QByteArray otherIdent = good;
  // Byte 10 lies within the identifier, which begins at byte 4 after the class number and the
  // length.
  otherIdent[10] = 'X';
  QByteArray olderHugeCount = older;
  // Writes FF FF FF 7F over the filter count at byte 19. Low byte first this is 2147483647, the
  // largest signed 32-bit number, far more records than the file holds.
  for (int i = 0; i < 4; ++i) olderHugeCount[19 + i] = char(i == 3 ? 0x7F : 0xFF);
  const TCase cases[] = {
      {"empty", QByteArray()},
      {"cut header", good.left(10)},
      {"cut stream", good.left(good.size() / 2)},
      {"one byte short", good.left(good.size() - 1)},
      {"another identifier", otherIdent},
      {"a newer version", newer},
      {"garbage after the header", good.left(19) + QByteArray(64, '\xEE')},
      {"an older file cut", older.left(older.size() - 5)},
      {"an older file with a count past the end", olderHugeCount},
      {"an older file whose conversion cannot be written", older, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Write(c.Bytes);
    // The fault makes just the write step fail as if the disk were full; 0 lets the other steps
    // pass. It is set right before the call and removed right after it, so that it hits nothing
    // else.
    if (c.FailWrites) SetFileWriteFault([](TFileWriteStep s) { return s == TFileWriteStep::Write ? ENOSPC : 0; });
    StartDataSeqImportFiltersDefs(Folder.path());
    SetFileWriteFault(nullptr);
    EXPECT_EQ(Descriptors(), BuiltIns());
    EXPECT_EQ(Read(File), c.Bytes);
    // The exact list also rules out a kept copy or a half-written temporary file beside the
    // original.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{"SONIFLTR.SYS"});
    // Loaded on its own: a clear error, the definitions unchanged.
    auto defs = TGClass_DataSeqImportFiltersDefs::CreateRoot();
    // A filter that is in no file marks the definitions: if it is still the only one after the
    // failed load, nothing was cleared or partly read in.
    Add(*defs, QStringLiteral("KEEP"));
    if (c.FailWrites) SetFileWriteFault([](TFileWriteStep s) { return s == TFileWriteStep::Write ? ENOSPC : 0; });
    // The direct load lets the error through, unlike the start above, which falls back to the
    // built-in filters.
    EXPECT_THROW(defs->LoadQuarloClassFromFile(File, true), EQuarloError);
    SetFileWriteFault(nullptr);
    ASSERT_EQ(defs->Filters()->Count(), 1);
    EXPECT_EQ(defs->GetFilterByDescriptor(QStringLiteral("KEEP")) != nullptr, true);
    EXPECT_EQ(Read(File), c.Bytes);
  }
}

}  // namespace
