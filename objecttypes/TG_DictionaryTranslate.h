#pragma once
// Code strings turned into text: each code becomes its long text or its standard (norm) text,
// delimiters become separators, signs and number suffixes become words. SEP3 and KA4
// dictionaries go to the SEP3 code tree. Also the recoding of a code string with the database
// codes of its codes, and the groundwater code with its depth read from a layer description.

#include <QString>

class TDictionaryParseHelper;

// The translation type: DIN standard (norm) texts; every other value gives long texts.
enum class TWB_WhatText : quint8 { DIN = 0, SEP = 1, Klartext = 2, UserDef = 3 };

// Translation options: bit set of the system's translation options (the same bits as the
// text translation of the graphic layer); the code-string translation reads these four.
using TSVO_TransOpts = quint32;
inline constexpr TSVO_TransOpts TransOptAppendBlanks = 1u << 11;
inline constexpr TSVO_TransOpts TransOptOnlyKlarTexte = 1u << 12;
inline constexpr TSVO_TransOpts TransOptUseInputLanguage = 1u << 13;
inline constexpr TSVO_TransOpts TransOptUseUILanguage = 1u << 14;

// The translated text of AContent. Language 0 is the dictionary's default standard. An empty
// or blank content gives an empty text; with a dictionary that is not loaded, AContent.
QString TRANSLATE_Content(const QString& AContent, const QString& ADictionaryDesc, qint32 ATranslateLanguage,
                          TWB_WhatText ATranslateType, TSVO_TransOpts ATranslateOptions, bool AUseTheSEP,
                          int ASEPDefWB);
QString TRANSLATE_Content(const QString& AContent, const QString& ADictionaryDesc, qint32 ATranslateLanguage,
                          TWB_WhatText ATranslateType, TSVO_TransOpts ATranslateOptions);

// AContent with every code replaced by its database recode; quoted texts, marks, number
// suffixes and delimiters stay.
QString EDIT_RecodeCodes(const QString& AContent, const QString& ADictionaryDesc, bool AUseTheSEP, int ASEPDefWB);

// Reads a groundwater code and its depth in brackets from the current cut of Cutter (which
// keeps the text after the closing bracket). alg is the depth, negated for a depth written
// with "+"; ZusText the text after the depth, with "/" as line breaks (carriage return).
// DrawColor is -1 unless the code's sign has a background colour other than white.
bool TRANSLATE_GroundWater(qint32 TrcDrv, TDictionaryParseHelper& Cutter, double& alg, qint32& DrawType,
                           qint32& DrawColor, QString& KlarText, QString& ZusText, QString& Gesamtangabe);
