#pragma once
// The blobs an object stores beside its table rows: class data ("GCLASSDATA") and the values
// of a data sequence ("SNDDATA"), each a zip archive whose first entry holds the payload.
// Outside bytes: a damaged or oversized blob is refused with an EQuarloError before anything
// is inflated beyond the limit.

#include <QByteArray>
#include <QString>

class TG_Quarlo;

// The most bytes one blob may unpack to.
inline constexpr qint64 ObjectBlobLimit = qint64(256) << 20;

// The payload of the archive's first entry, whatever its name. The entry's declared size is
// checked against ALimit before inflating, and inflating stops at ALimit.
QByteArray ObjectBlobPayload(const QByteArray& ABlob, qint64 ALimit = ObjectBlobLimit);
// An archive holding APayload as its one Deflate entry AEntryName.
QByteArray ObjectBlobPack(const QByteArray& APayload, const QString& AEntryName);
// The values text of a data-sequence blob, decoded from the system code page.
QString DataSequenceBlobText(const QByteArray& ABlob, qint64 ALimit = ObjectBlobLimit);
// Loads AClassData from a class-data blob: a binary class stream when ABinary (table type
// 37), else the class XML form.
void LoadClassDataFromBlob(TG_Quarlo& AClassData, const QByteArray& ABlob, bool ABinary,
                           qint64 ALimit = ObjectBlobLimit);
// The same, and the archive ABlob is kept with AClassData for ClassDataBlobPackKept.
void LoadClassDataFromBlobKeepingPacked(TG_Quarlo& AClassData, const QByteArray& ABlob, bool ABinary,
                                        qint64 ALimit = ObjectBlobLimit);

// The writing side: what the readers above take back.
// A data-sequence blob: AText in the system code page as the one entry "SNDDATA".
QByteArray DataSequenceBlobPack(const QString& AText);
// A class-data blob: AClassData as a binary class stream when ABinary (table type 37), else
// in the class XML form, as the one entry "GCLASSDATA".
QByteArray ClassDataBlobPack(TG_Quarlo& AClassData, bool ABinary);
// The same, except that when AClassData writes the very stream of the archive it was loaded
// from (LoadClassDataFromBlobKeepingPacked) or last packed into here, that archive comes back
// byte for byte: an unchanged object stores the bytes it was read with, with no new pack (a
// fresh one differs by its entry's time). Archives are kept for the most recent few thousand
// class-data objects (64 MiB at most), process-wide; a key not kept is packed anew.
QByteArray ClassDataBlobPackKept(TG_Quarlo& AClassData, bool ABinary);

// The backup of a database file before the data-sequence repair: the path without extension,
// "_", message 2362 ("Copy of") in the user's language, the extension.
QString DataSequenceRepairBackupName(const QString& AFileName);
