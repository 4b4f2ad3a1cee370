// The blobs stored beside an object's rows: the payload of the archive's first entry, the
// data-sequence text in the system code page, class data as binary class stream or XML form,
// and damaged or oversized blobs refused with a clear error.
#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "objectdata/ObjectDataClasses.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_ProjectParams.h"

namespace {

class DBDataObjectBlobs : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectDataClasses();
    LoadAllStringResources();
    FCodePage = SystemCodePage();
  }
  void TearDown() override { SetSystemCodePage(FCodePage); }
  int FCodePage = CP_Western;
};

// Patches every 32-bit "uncompressed size" of the archive's one entry (local header and
// central directory) to AClaim.
QByteArray WithClaimedSize(QByteArray AZip, quint32 AClaim) {
  auto put = [&](qsizetype at) {
    for (int i = 0; i < 4; ++i) AZip[at + i] = char((AClaim >> (8 * i)) & 0xFF);
  };
  const qsizetype local = AZip.indexOf(QByteArray("PK\x03\x04", 4));
  const qsizetype central = AZip.indexOf(QByteArray("PK\x01\x02", 4));
  if (local >= 0) put(local + 22);
  if (central >= 0) put(central + 24);
  return AZip;
}

TEST_F(DBDataObjectBlobs, ThePayloadIsTheFirstEntryWhateverItsName) {
  for (const char* name : {"SNDDATA", "GCLASSDATA", "OTHER.TXT"}) {
    SCOPED_TRACE(name);
    const QByteArray zip = ObjectBlobPack(QByteArray("1.5;2.0\r\n3.5;4.0"), QLatin1String(name));
    EXPECT_TRUE(zip.startsWith("PK"));
    EXPECT_EQ(ObjectBlobPayload(zip), QByteArray("1.5;2.0\r\n3.5;4.0"));
  }
}

TEST_F(DBDataObjectBlobs, DataSequenceTextIsInTheSystemCodePage) {
  // Byte 0xE4 is "ä" in Windows-1252 and in 1250; byte 0xB9 is "¹" in 1252 and "ą" in 1250.
  const QByteArray zip = ObjectBlobPack(QByteArray("Ton \xE4 \xB9"), QStringLiteral("SNDDATA"));
  ASSERT_TRUE(SetSystemCodePage(CP_Western));
  EXPECT_EQ(DataSequenceBlobText(zip), QString::fromUtf8("Ton ä ¹"));
  ASSERT_TRUE(SetSystemCodePage(1250));
  EXPECT_EQ(DataSequenceBlobText(zip), QString::fromUtf8("Ton ä ą"));
}

TEST_F(DBDataObjectBlobs, ClassDataLoadsAsBinaryStreamOrXMLForm) {
  TQuarloPtr<TGClass_ProjectParams> source = TGClass_ProjectParams::CreateRoot();
  source->SetPrjID(QStringLiteral("AB12CD"));
  source->SetPrjName(QString::fromUtf8("Baugrund Süd"));
  {
    TQuarloPtr<TGClass_ProjectParams> read = TGClass_ProjectParams::CreateRoot();
    LoadClassDataFromBlob(*read, ObjectBlobPack(source->SaveQuarloClassToBytes(), QStringLiteral("GCLASSDATA")), true);
    EXPECT_EQ(read->PrjID(), QStringLiteral("AB12CD"));
    EXPECT_EQ(read->PrjName(), QString::fromUtf8("Baugrund Süd"));
  }
  {
    TQuarloPtr<TGClass_ProjectParams> read = TGClass_ProjectParams::CreateRoot();
    LoadClassDataFromBlob(*read, ObjectBlobPack(SaveToClassXMLBytes(*source), QStringLiteral("GCLASSDATA")), false);
    EXPECT_EQ(read->PrjID(), QStringLiteral("AB12CD"));
    EXPECT_EQ(read->PrjName(), QString::fromUtf8("Baugrund Süd"));
  }
  // The XML form is no binary stream and the binary stream no XML form.
  TQuarloPtr<TGClass_ProjectParams> read = TGClass_ProjectParams::CreateRoot();
  EXPECT_THROW(
      LoadClassDataFromBlob(*read, ObjectBlobPack(SaveToClassXMLBytes(*source), QStringLiteral("GCLASSDATA")), true),
      EQuarloError);
  EXPECT_THROW(
      LoadClassDataFromBlob(*read, ObjectBlobPack(source->SaveQuarloClassToBytes(), QStringLiteral("GCLASSDATA")), false),
      EQuarloError);
}

TEST_F(DBDataObjectBlobs, DamagedBlobsGiveAClearError) {
  const QByteArray good = ObjectBlobPack(QByteArray(2000, 'x'), QStringLiteral("SNDDATA"));
  QByteArray flipped = good;
  flipped[flipped.size() / 3] = char(flipped[flipped.size() / 3] ^ 0x5A);
  const struct {
    const char* Name;
    QByteArray Blob;
  } cases[] = {
      {"no archive", QByteArray("not a zip archive at all")},
      {"cut short", good.left(good.size() / 2)},
      {"header only", good.left(30)},
      {"a flipped byte", flipped},
      {"an empty archive", QByteArray("PK\x05\x06" + QByteArray(18, '\0'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TQuarloPtr<TGClass_ProjectParams> read = TGClass_ProjectParams::CreateRoot();
    EXPECT_THROW(ObjectBlobPayload(c.Blob), EQuarloError);
    EXPECT_THROW(DataSequenceBlobText(c.Blob), EQuarloError);
    EXPECT_THROW(LoadClassDataFromBlob(*read, c.Blob, true), EQuarloError);
    EXPECT_EQ(read->PrjID(), QString());
  }
}

TEST_F(DBDataObjectBlobs, ABlobBeyondTheLimitIsRefused) {
  const QByteArray zip = ObjectBlobPack(QByteArray(64 * 1024, '\0'), QStringLiteral("SNDDATA"));
  EXPECT_EQ(ObjectBlobPayload(zip, 64 * 1024).size(), 64 * 1024);
  EXPECT_THROW(ObjectBlobPayload(zip, 64 * 1024 - 1), EQuarloError);
  // A header that claims almost 4 GiB is refused by its claim, under the default limit too.
  const QByteArray claim = WithClaimedSize(zip, 0xF0000000u);
  EXPECT_THROW(ObjectBlobPayload(claim), EQuarloError);
  // A header that claims less than the entry holds stops at the limit as well.
  const QByteArray understated = WithClaimedSize(zip, 10);
  EXPECT_THROW(ObjectBlobPayload(understated, 1000), EQuarloError);
}

// Archives in forms the system does not write itself, and damage in each field the plain
// form is read by: each reads as the general reader reads it, or is refused as it refuses it.
TEST_F(DBDataObjectBlobs, EveryArchiveFormReadsAsTheGeneralReaderReadsIt) {
  const QByteArray payload = QByteArray("Messwert 1;0.50;1.250\r\n").repeated(40);
  const QByteArray plain = ObjectBlobPack(payload, QStringLiteral("GCLASSDATA"));
  const qsizetype central = plain.indexOf(QByteArray("PK\x01\x02", 4));
  const qsizetype end = plain.indexOf(QByteArray("PK\x05\x06", 4));
  ASSERT_GT(central, 0);
  ASSERT_GT(end, central);
  const auto patched = [&](qsizetype AAt, QByteArray ABytes) {
    QByteArray out = plain;
    out.replace(AAt, ABytes.size(), ABytes);
    return out;
  };
  const auto word = [](quint32 AValue, int ABytes) {
    QByteArray out;
    for (int i = 0; i < ABytes; ++i) out += char((AValue >> (8 * i)) & 0xFF);
    return out;
  };
  // The stored checksum and sizes, each changed: in the directory, where the plain form reads
  // them, and in the local header as well.
  const quint32 crc = quint32(uchar(plain[central + 16])) | quint32(uchar(plain[central + 17])) << 8 |
                      quint32(uchar(plain[central + 18])) << 16 | quint32(uchar(plain[central + 19])) << 24;
  const struct {
    const char* Name;
    QByteArray Blob;
    bool Reads;
  } cases[] = {
      {"as the system writes it", plain, true},
      {"with an archive comment", patched(end + 20, word(7, 2)) + "comment", true},
      {"another checksum in the directory", patched(central + 16, word(crc ^ 1u, 4)), false},
      {"another checksum in both headers", patched(central + 16, word(crc ^ 1u, 4)).replace(14, 4, word(crc ^ 1u, 4)),
       false},
      {"one byte more in both sizes",
       patched(central + 24, word(quint32(payload.size()) + 1, 4)).replace(22, 4, word(quint32(payload.size()) + 1, 4)),
       false},
      {"one byte less in both sizes",
       patched(central + 24, word(quint32(payload.size()) - 1, 4)).replace(22, 4, word(quint32(payload.size()) - 1, 4)),
       false},
      {"a compressed size past the directory", patched(central + 20, word(quint32(plain.size()), 4)), true},
      {"a compressed size of one byte", patched(central + 20, word(1, 4)).replace(18, 4, word(1, 4)), false},
      {"the directory's offset past the end", patched(end + 16, word(quint32(plain.size()), 4)), false},
      {"the encryption flag", patched(central + 8, word(1, 2)).replace(6, 2, word(1, 2)), false},
      {"a stored entry's method on deflated bytes", patched(central + 10, word(0, 2)).replace(8, 2, word(0, 2)), false},
      {"cut before the end record", plain.left(end), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Reads) {
      EXPECT_EQ(ObjectBlobPayload(c.Blob), payload);
      EXPECT_EQ(ObjectBlobPayload(c.Blob, payload.size()), payload);
      EXPECT_THROW(ObjectBlobPayload(c.Blob, payload.size() - 1), EQuarloError) << "beyond the limit";
    } else {
      EXPECT_THROW(ObjectBlobPayload(c.Blob), EQuarloError);
    }
  }
}

}  // namespace
