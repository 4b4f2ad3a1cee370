#pragma once
// Two small text scramblers. They keep a text from being readable at a glance and nothing
// more: this is obfuscation, not protection. Anyone with this source (or a few samples) can
// read the texts back. Their tables and constants are fixed for good, since stored values
// depend on them.
//
// The password scrambler turns every character into four: two random capital letters that
// give an offset, then a pair of the pair table for the character's place in the alphabet
// moved by that offset. The identifier scrambler mixes a running key into the bytes of a
// text; given the key it reverses in a few lines, so it hides nothing from anyone who has
// the key or this source: an obfuscation as well.

#include <QChar>
#include <QString>
#include <QStringView>

// The password scrambler's alphabet and pair table (two characters per place).
QStringView ScrambleAlphabet();
QStringView ScramblePairTable();

// A place of the pair table.
QString ScramblePairAt(QStringView table, int index);
// index brought into 0 .. alphabet length - 1 by adding or subtracting the length.
int ScrambleWrapIndex(int index);
// The pair for c moved by offset; a character outside the alphabet is an internal error.
QString ScrambleEncodeChars(QChar c, int offset);
// The character for a pair moved back by offset; a pair not in the table still gives some
// character of the alphabet.
QChar ScrambleDecodeChars(QStringView pair, int offset);

// Four characters for each character of text, different on every call.
QString ScrambleText(const QString& text);
// The text back; an incomplete last group of four is ignored.
QString UnscrambleText(const QString& scrambled);

// Pads the password with the filler to 40 characters (a longer one is not cut) and
// scrambles it; empty for an empty password.
QString EncodeStoredPassword(const QString& password);
// Unscrambles and removes the trailing filler; empty for an empty text.
QString DecodeStoredPassword(const QString& scrambled);

// The text's bytes in the system code page mixed with a running key, as upper-case
// hexadecimal digits, two for each byte: each byte is XORed with bits 8..15 of the key, and
// the key becomes (that output + key) * 40503 + 17011. Obfuscation only: it reverses with
// the key.
QString ScrambleToHex(const QString& text, qint32 key);
