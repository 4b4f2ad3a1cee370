#pragma once
// Text macros: placeholders written between two dollar signs and replaced by values when a
// text is shown or run. Inside the dollar signs, in this order, every part but the name
// optional:
//   %COND[condition]   a condition; brackets nest, "#" stands for "$"
//   [table]            a table
//   name               a leading "%" marks a percent macro; TABLE.FIELD names a field
//   format             "@format", "<#...>" or "~format" (the first that applies)
//   [unit]             at the very end (not for a macro holding ">DS:")
// Example: $%COND[#LAYER#>2][LOC]DEPTH~2.1[m]$. None of these routines raises.

#include <QString>
#include <QStringList>

// Takes one macro (with its dollar signs) apart; true when a name remains.
bool ParseDollarMacro(const QString& Macro, QString& Name, QString& Table, QString& Unit, QString& Format,
                      QString& Condition, bool& Percent);
// Cuts the format off Text (which keeps the part before it, trimmed at its right end) and
// returns it; empty when there is none.
QString SplitMacroFormat(QString& Text);

// One entry per macro of Text, in order, not made unique. Parse: the parsed name (else the
// whole text between the dollar signs); WithDollars: each entry between dollar signs;
// KeepWhole: a name is never split at ".", otherwise only its part after the first "." is
// listed (and the part before it, cut at "(", goes to Tables when given).
void ExtractDollarMacros(const QString& Text, QStringList& Result, QStringList* Tables, bool Parse,
                         bool WithDollars, bool KeepWhole);
void ListDollarMacros(const QString& Text, QStringList& List);
void AddDollarMacros(const QString& Text, QStringList& List, bool Parse);
void ListDollarMacroTables(const QString& Text, QStringList& List);
void AddUniqueColonToDot(const QStringList& Source, QStringList& Target);
// The three-letter codes of macros written XXX:FIELD, each once.
void ListDollarMacroTableCodes(const QString& Text, QStringList& List);

// Text with each listed macro replaced (without regard to case) by its value from the
// Name=Value lines; a macro without a value stays. Line feeds are removed from the result.
QString ReplaceDollarMacros(const QString& Text, const QStringList& Values);

bool IsDollarEnclosed(const QString& Text);
QString RemoveTextAndDollars(const QString& Text, const QString& Part);
// Text followed by Macro; for "%MACRON" the text gets combining macrons instead.
QString ApplyMacronMacro(const QString& Text, const QString& Macro);
// "($PARSMPID$=" + Id + ")"
QString ParSmpIdCondition(int Id);
