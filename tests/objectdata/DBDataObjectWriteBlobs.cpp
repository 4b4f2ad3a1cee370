// The blobs the object writer stores, read back through the readers: one Deflate entry
// "SNDDATA" with the values text in the system code page, one entry "GCLASSDATA" with the
// class data as binary class stream or class XML form.
#include <gtest/gtest.h>

#include "base/Quarlo.CodePages.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_ProjectParams.h"

namespace {

// The one entry of an archive as its local header names it: its name and its method.
struct TEntry {
  QString Name;
  int Method = -1;
  int Entries = 0;
};

// Reads fixed offsets of the ZIP layout instead of asking the blob readers: in the local header
// the method at 8, the name length at 26 and the name from 30. What is not found keeps its
// default, so bytes without a complete local header give an empty name, method -1 and 0 entries,
// and the comparisons in the tests fail.
TEntry EntryOf(const QByteArray& AZip) {
  TEntry e;
  // ZIP numbers are little-endian: the bytes 08 00 give 8. The casts to quint8 keep a byte of 0x80
  // or more from turning negative where char is signed.
  auto u16 = [&](qsizetype at) { return int(quint8(AZip[at])) | (int(quint8(AZip[at + 1])) << 8); };
  const qsizetype local = AZip.indexOf(QByteArray("PK\x03\x04", 4));
  if (local < 0 || local + 30 > AZip.size()) return e;
  e.Method = u16(local + 8);
  e.Name = QString::fromLatin1(AZip.mid(local + 30, u16(local + 26)));
  // Searched from the back, because the end record closes the archive and the same four bytes
  // could also turn up by chance in the compressed data before it. The total number of entries is
  // at offset 10.
  const qsizetype end = AZip.lastIndexOf(QByteArray("PK\x05\x06", 4));
  if (end >= 0 && end + 12 <= AZip.size()) e.Entries = u16(end + 10);
  return e;
}

class DBDataObjectWriteBlobs : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectDataClasses();
    LoadAllStringResources();
    FCodePage = SystemCodePage();
  }
  // The system code page outlives a single test; without this step the 1250 set by the first test
  // would still apply in the tests that run after it.
  void TearDown() override { SetSystemCodePage(FCodePage); }
  int FCodePage = CP_Western;
};

TEST_F(DBDataObjectWriteBlobs, ADataSequenceBlobIsOneDeflateEntryInTheSystemCodePage) {
  // An assertion, because the bytes expected below hold in code page 1250 only: there the a with
  // ogonek is B9 and the a with diaeresis E4.
  ASSERT_TRUE(SetSystemCodePage(1250));
  const QString text = QString::fromUtf8("0.5\t5\r\n1.0\tą ä\r\n");
  const QByteArray blob = DataSequenceBlobPack(text);
  const TEntry entry = EntryOf(blob);
  EXPECT_EQ(entry.Name, QStringLiteral("SNDDATA"));
  EXPECT_EQ(entry.Method, 8) << "Deflate";
  EXPECT_EQ(entry.Entries, 1);
  EXPECT_EQ(ObjectBlobPayload(blob), QByteArray("0.5\t5\r\n1.0\t\xB9 \xE4\r\n")) << "single bytes, no length in front";
  EXPECT_EQ(DataSequenceBlobText(blob), text);
  // The empty text makes the round trip too. A null and an empty QString compare equal, so either
  // may come back.
  EXPECT_EQ(DataSequenceBlobText(DataSequenceBlobPack(QString())), QString());
}

TEST_F(DBDataObjectWriteBlobs, AClassDataBlobReadsBackInBothForms) {
  TQuarloPtr<TGClass_ProjectParams> source = TGClass_ProjectParams::CreateRoot();
  source->SetPrjID(QStringLiteral("AB12CD"));
  source->SetPrjName(QString::fromUtf8("Baugrund Süd"));
  for (const bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary class stream" : "class XML form");
    const QByteArray blob = ClassDataBlobPack(*source, binary);
    const TEntry entry = EntryOf(blob);
    EXPECT_EQ(entry.Name, QStringLiteral("GCLASSDATA"));
    EXPECT_EQ(entry.Method, 8);
    EXPECT_EQ(entry.Entries, 1);
    // The XML declaration has to show in exactly one of the two forms; this catches a pack that
    // ignores the flag, which a round trip alone could miss.
    EXPECT_EQ(ObjectBlobPayload(blob).startsWith("<?xml"), !binary);
    TQuarloPtr<TGClass_ProjectParams> read = TGClass_ProjectParams::CreateRoot();
    LoadClassDataFromBlob(*read, blob, binary);
    EXPECT_EQ(read->PrjID(), QStringLiteral("AB12CD"));
    EXPECT_EQ(read->PrjName(), QString::fromUtf8("Baugrund Süd"));
  }
}

TEST_F(DBDataObjectWriteBlobs, AKeptClassDataArchiveComesBackUntilTheStreamChanges) {
  TQuarloPtr<TGClass_ProjectParams> source = TGClass_ProjectParams::CreateRoot();
  source->SetPrjID(QStringLiteral("AB12CD"));
  for (const bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary class stream" : "class XML form");
    // An archive no fresh pack makes: its entry under another name.
    const QByteArray stream = binary ? source->SaveQuarloClassToBytes() : SaveToClassXMLBytes(*source);
    const QByteArray stored = ObjectBlobPack(stream, QStringLiteral("OLDENTRY"));
    TQuarloPtr<TGClass_ProjectParams> read = TGClass_ProjectParams::CreateRoot();
    LoadClassDataFromBlobKeepingPacked(*read, stored, binary);
    // Compared as whole archives: a fresh pack would name its entry GCLASSDATA, so only the kept
    // bytes can be equal to the stored ones.
    EXPECT_EQ(ClassDataBlobPackKept(*read, binary), stored);
    EXPECT_EQ(ClassDataBlobPackKept(*read, binary), stored) << "asked twice";
    EXPECT_EQ(EntryOf(ClassDataBlobPack(*read, binary)).Name, QStringLiteral("GCLASSDATA")) << "the plain pack";

    // A new name changes the class stream, so the kept archive no longer fits and the next request
    // has to pack again.
    read->SetPrjName(QStringLiteral("Neu"));
    const QByteArray changed = ClassDataBlobPackKept(*read, binary);
    EXPECT_EQ(EntryOf(changed).Name, QStringLiteral("GCLASSDATA"));
    TQuarloPtr<TGClass_ProjectParams> back = TGClass_ProjectParams::CreateRoot();
    LoadClassDataFromBlob(*back, changed, binary);
    EXPECT_EQ(back->PrjName(), QStringLiteral("Neu"));
    EXPECT_EQ(ClassDataBlobPackKept(*read, binary), changed) << "the new pack is kept in turn";

    // An object never loaded through the memo, with the stream of the kept one, is packed.
    TQuarloPtr<TGClass_ProjectParams> other = TGClass_ProjectParams::CreateRoot();
    other->SetPrjID(QStringLiteral("AB12CD"));
    EXPECT_EQ(EntryOf(ClassDataBlobPackKept(*other, binary)).Name, QStringLiteral("GCLASSDATA"));
  }
}

}  // namespace
