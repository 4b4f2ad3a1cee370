#pragma once
// 8-bit code pages. Texts are composed (NFC) before encoding, and a character the code
// page lacks becomes "?". Decoding yields precomposed UTF-16; the bytes a code page leaves
// undefined come back as the control characters of the same value, so that nothing read
// is lost when it is written again.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

inline constexpr int CP_Cyrillic = 1251;  // Windows-1251
inline constexpr int CP_Western = 1252;   // Windows-1252
inline constexpr int CP_UTF8 = 65001;

// True for the code pages this system converts: 874, 1250 to 1258 and 65001 (UTF-8).
bool IsSupportedCodePage(int codePage);

// The code page that 8-bit files and values use unless they say otherwise: Windows-1252
// until a setting chooses another. Never the locale's UTF-8.
int SystemCodePage();
// Returns false and keeps the current code page when codePage is not supported.
bool SetSystemCodePage(int codePage);

// The text as 8-bit text of the code page; empty for empty. An unsupported code page is
// a caller's error ("IERR:").
QByteArray UnicodeToAnsiCodePage(const QString& text, int codePage);
// The 8-bit text as UTF-16, precomposed; empty for empty.
QString AnsiCodePageToUnicode(const QByteArray& text, int codePage);
// AnsiCodePageToUnicode with Windows-1251 when cyrillic is set, else the system code page.
QString AnsiToUnicodeCyrillic(const QByteArray& text, bool cyrillic);

// True when the bytes are valid UTF-8 (no overlong form, no surrogate, nothing above
// U+10FFFF, no cut sequence) and not plain ASCII.
bool IsNonAsciiUtf8(QByteArrayView bytes);
// The text of a file from outside (an import source, a text file another program wrote):
// a byte-order mark (UTF-8, UTF-16) decides and is taken off; else bytes that are valid UTF-8
// and not plain ASCII are read as UTF-8; else as 8-bit text of codePage. Every reader of
// outside text files decodes through this one routine.
QString OutsideTextToUnicode(const QByteArray& bytes, int codePage);
