#pragma once
// The system's small codes: GUID texts, time-stamp codes, composed object identifiers, short
// character codes, soil colour codes (Munsell notation) and version texts.

#include <QString>
#include <functional>

QString NewGuidText();
// Replaces the source of new GUID texts (tests that need objects alike); an empty function
// restores the random one. Process-wide state, reset between tests.
void SetGuidSource(std::function<QString()> source);
bool IsGuidText(const QString& text);
// Code digits "0".."9", "A".."Y", least significant first; empty for 0 and negative numbers.
QString IntToCodeText(qint64 value);
// Milliseconds from 01.01.2000 00:00 (local time) to now as 10 code digits.
QString NewTimeStampCode();
QString NewUniqueTimeStampCode(QString& lastCode);
// An object identifier is the project id, the object number's four digits, a record code of
// three characters and a sub number of three (16 characters for the six-character ids the
// system gives projects). A project stored with a shorter id (the project list shows it padded
// with "?") keeps it so in the identifiers of its objects, which are shorter by as much. Where
// the project id ends cannot be told from the text alone (a record code may be shorter or
// empty), so the project ids shorter than six that this process has met in project parameters
// are noted: an identifier that begins with one of them and has ten characters more (a whole
// one), or else is no longer than that and whose first six characters are no noted id of six,
// has that project id;
// every other identifier (all of them while no short id is noted) begins with a project id of
// six. Thread-safe; the reading costs nothing while no short id is noted.
void NoteProjectID(const QString& id);
// Forgets every noted id (tests that open databases of their own).
void ForgetProjectIDs();
qsizetype InvidProjectLength(QStringView identifier);
QString InvidProjectID(const QString& identifier);
// The four characters of the object number after the project id, then the record code's three
// and the sub number's three (fewer where the text ends).
QString InvidNumberText(const QString& identifier);
QString InvidSubNumberText(const QString& identifier);
// A whole identifier: 16 characters, or ten more than its project id has (see above).
bool IsWholeInvid(const QString& identifier);
// The project id and the object number: the part that names the object; what follows the
// project id; the record code and sub number (what follows the object number).
QString InvidObjectPart(const QString& identifier);
QString InvidAfterProject(const QString& identifier);
QString InvidRecordPart(const QString& identifier);
// The project id and the object number; true when the number is an integer other than 0.
bool SplitPrefixedNumber(const QString& identifier, QString& prefix, qint32& number);
qint32 PrefixedNumberOf(const QString& identifier);
QString BuildRecordId(const QString& prefix, qint32 number, const QString& code, qint32 number2);
QString RecordIdCodePart(const QString& identifier);
// The LIKE pattern ("_" one character, "%" any number) of the whole identifiers whose record
// code is ACode, whatever the length of their project id: the id (at least one character) and
// the object number's four before the code, the sub number's three after it, so the code is
// read back from the identifier's end. An identifier column holds no more than 16 characters;
// a code is letters and digits (anything else would act as a joker and is refused, 30041).
QString InvidRecordCodeLikePattern(const QString& ACode);
bool IsEightCharCode(const QString& text);
bool IsBase36Text(const QString& text);
bool SplitTrailingDigit(QString& text, int lowest, int highest, int& digit);
qint32 LineWidthByKind(quint8 kind);
qint32 LineLengthByKind(quint8 kind);
bool ParseClassCodeText(const QString& text, bool& complete);
bool ParseVersionText(const QString& text, qint32& major, qint32& minor, qint32& release);
// 3 when either text does not parse; else 0 (A lower), 1 (equal) or 2 (A higher).
int CompareVersionTexts(const QString& a, const QString& b, bool full);
// -1, 0 or 1 item by item; a missing item counts as 0.
int CompareDottedNumbers(const QString& a, const QString& b);
