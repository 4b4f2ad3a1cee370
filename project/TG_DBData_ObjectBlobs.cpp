#include "project/TG_DBData_ObjectBlobs.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.Zip.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_OBJ.h"

QByteArray ObjectBlobPayload(const QByteArray& ABlob, qint64 ALimit) {
  QByteArray bytes = ABlob;
  UnzipStreamInPlace(bytes, ALimit);
  return bytes;
}

QByteArray ObjectBlobPack(const QByteArray& APayload, const QString& AEntryName) {
  QByteArray bytes = APayload;
  ZipStreamInPlace(bytes, AEntryName);
  return bytes;
}

QString DataSequenceBlobText(const QByteArray& ABlob, qint64 ALimit) {
  return AnsiCodePageToUnicode(ObjectBlobPayload(ABlob, ALimit), SystemCodePage());
}

void LoadClassDataFromBlob(TG_Quarlo& AClassData, const QByteArray& ABlob, bool ABinary, qint64 ALimit) {
  TQuarloStream stream(ObjectBlobPayload(ABlob, ALimit));
  stream.SetPosition(0);
  if (ABinary)
    AClassData.LoadQuarloClassFromStream(stream);
  else
    AClassData.LoadFromClassXMLStream(stream);
}

QByteArray DataSequenceBlobPack(const QString& AText) {
  // The code page the reader decodes with (the stream's single-byte strings are always
  // Windows-1252).
  return ObjectBlobPack(UnicodeToAnsiCodePage(AText, SystemCodePage()), QStringLiteral("SNDDATA"));
}

QByteArray ClassDataBlobPack(TG_Quarlo& AClassData, bool ABinary) {
  if (ABinary) return ObjectBlobPack(AClassData.SaveQuarloClassToBytes(), QStringLiteral("GCLASSDATA"));
  TQuarloStream stream;
  SaveToClassXMLStream(AClassData, stream, 0);
  return ObjectBlobPack(stream.Bytes(), QStringLiteral("GCLASSDATA"));
}
