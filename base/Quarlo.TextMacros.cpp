/*
 * Finds macros written between dollar signs in a text, takes them apart and puts values in their
 * place. ExtractDollarMacros does the scanning and, when asked to parse, hands each macro to
 * ParseDollarMacro, which in turn uses SplitMacroFormat for the format part. The listing routines
 * are thin layers that differ in the flags they pass and in whether they clear or extend the
 * caller's list. No state is kept between calls; results go out through return values and
 * reference parameters.
 */
#include "base/Quarlo.TextMacros.h"

namespace {

const QLatin1String kLcValue("%LCVALUE");

// The value of Name in Name=Value lines (the first line whose name matches without regard
// to case); empty when there is none.
QString ValueOf(const QStringList& lines, const QString& name) {
  for (const QString& line : lines) {
    // The first equals sign ends the name, so the line A=b=c gives the value b=c. Blanks around
    // the name count in the comparison.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return QString();
}

void AddUnique(QStringList& list, const QString& s) {
  if (!list.contains(s)) list.append(s);
}

}  // namespace

// Cuts the format off the end of Text, which is changed in place, and returns it. The forms are
// tried in the order @, <#...>, ~, and the first one found wins. The @ is dropped from the result,
// while the other two keep their marks: "PRICE @0.00" leaves "PRICE" and returns "0.00", "PRICE~2"
// leaves "PRICE" and returns "~2".
QString SplitMacroFormat(QString& Text) {
  const qsizetype at = Text.indexOf(QLatin1Char('@'));
  if (at >= 0) {
    const QString format = Text.mid(at + 1);
    Text = Text.left(at);
    while (!Text.isEmpty() && Text.back().isSpace()) Text.chop(1);
    return format;
  }
  const qsizetype open = Text.indexOf(QLatin1String("<#"), 0, Qt::CaseInsensitive);
  if (open >= 0) {
    const qsizetype close = Text.indexOf(QLatin1Char('>'), open + 2);
    // Without a closing > the format is empty, yet Text is still cut at the <#.
    const QString format = close < 0 ? QString() : Text.mid(open, close - open + 1).trimmed();
    Text = Text.left(open);
    while (!Text.isEmpty() && Text.back().isSpace()) Text.chop(1);
    return format;
  }
  const qsizetype tilde = Text.lastIndexOf(QLatin1Char('~'));
  // A tilde at the very start or right after an opening parenthesis belongs to the name. Only the
  // last tilde is looked at.
  if (tilde > 0 && Text[tilde - 1] != QLatin1Char('(')) {
    const QString format = Text.mid(tilde);
    Text = Text.left(tilde);
    return format;
  }
  return QString();
}

bool ParseDollarMacro(const QString& Macro, QString& Name, QString& Table, QString& Unit, QString& Format,
                      QString& Condition, bool& Percent) {
  Name.clear();
  Table.clear();
  Unit.clear();
  Format.clear();
  Condition.clear();
  Percent = false;
  if (Macro.size() < 3) return false;
  QString rest = Macro.mid(1, Macro.size() - 2);

  if (rest.startsWith(QLatin1String("%COND"), Qt::CaseInsensitive)) {
    const qsizetype open = rest.indexOf(QLatin1Char('['));
    qsizetype close = -1;
    if (open >= 0) {
      // Brackets are counted so that a condition may itself contain bracket pairs.
      int depth = 0;
      for (qsizetype i = open; i < rest.size(); ++i) {
        if (rest[i] == QLatin1Char('[')) ++depth;
        if (rest[i] == QLatin1Char(']') && --depth == 0) {
          close = i;
          break;
        }
      }
    }
    if (open >= 0 && close >= 0) {
      Condition = rest.mid(open + 1, close - open - 1);
      // Inside a macro a $ would end it during scanning, so conditions write # instead.
      Condition.replace(QLatin1Char('#'), QLatin1Char('$'));
      rest = rest.mid(close + 1);
    }
  }
  if (rest.isEmpty()) return false;

  if (rest.startsWith(QLatin1Char('['))) {
    const qsizetype close = rest.indexOf(QLatin1Char(']'));
    if (close >= 0) {
      Table = rest.mid(1, close - 1);
      rest = rest.mid(close + 1);
    }
  }
  // The unit has to go before the format is split, because an @ format runs to the end of the text
  // and would swallow it.
  if (rest.endsWith(QLatin1Char(']')) && !rest.contains(QLatin1String(">DS:"))) {
    const qsizetype open = rest.lastIndexOf(QLatin1Char('['));
    if (open >= 0) {
      Unit = rest.mid(open + 1, rest.size() - open - 2);
      rest = rest.left(open);
    }
  }
  Format = SplitMacroFormat(rest);
  rest = rest.trimmed();
  if (rest.startsWith(QLatin1Char('%'))) {
    Percent = true;
    rest.remove(0, 1);
  }
  Name = rest;
  return !Name.isEmpty();
}

// Result is cleared first, whereas Tables is only appended to, and only for names cut at a dot, so
// the two lists need not line up. Duplicates are kept.
void ExtractDollarMacros(const QString& Text, QStringList& Result, QStringList* Tables, bool Parse,
                         bool WithDollars, bool KeepWhole) {
  Result.clear();
  QString work = Text;
  for (;;) {
    const qsizetype first = work.indexOf(QLatin1Char('$'));
    if (first < 0) break;
    const qsizetype second = work.indexOf(QLatin1Char('$'), first + 1);
    // An unpaired last $ ends the scan.
    if (second < 0) break;
    const QString macro = work.mid(first, second - first + 1);
    QString name;
    bool percent = false;
    if (Parse) {
      QString table, unit, format, condition;
      if (!ParseDollarMacro(macro, name, table, unit, format, condition, percent)) name.clear();
    } else {
      name = macro.mid(1, macro.size() - 2);
    }
    if (!name.isEmpty()) {
      QString entry;
      const qsizetype dot = name.indexOf(QLatin1Char('.'));
      if (percent) {
        entry = QLatin1Char('%') + name;
      } else if (KeepWhole || dot < 0 || name.contains(kLcValue)) {
        entry = name;
      } else {
        entry = name.mid(dot + 1);
        if (Tables) {
          QString table = name.left(dot);
          const qsizetype paren = table.indexOf(QLatin1Char('('));
          // An index in parentheses is not part of the table: "TAB(1).NAME" adds "TAB".
          if (paren >= 0) table = table.left(paren);
          Tables->append(table);
        }
      }
      Result.append(WithDollars ? QLatin1Char('$') + entry + QLatin1Char('$') : entry);
    }
    // Removing both dollars with the macro keeps a closing $ from being taken as the next opening
    // one.
    work.remove(first, second - first + 1);
  }
}

void ListDollarMacros(const QString& Text, QStringList& List) {
  ExtractDollarMacros(Text, List, nullptr, false, true, false);
}

void AddDollarMacros(const QString& Text, QStringList& List, bool Parse) {
  // A local list is needed because the extraction clears its target, and List must keep its
  // earlier entries.
  QStringList found;
  ExtractDollarMacros(Text, found, nullptr, Parse, false, false);
  List.append(found);
}

void AddUniqueColonToDot(const QStringList& Source, QStringList& Target) {
  // Each entry is taken by value, so the replacement leaves Source unchanged.
  for (QString s : Source) AddUnique(Target, s.replace(QLatin1Char(':'), QLatin1Char('.')));
}

void ListDollarMacroTables(const QString& Text, QStringList& List) {
  QStringList found;
  // Upper-casing first lets the case-sensitive duplicate check merge spellings that differ only in
  // case.
  ExtractDollarMacros(Text.toUpper(), found, nullptr, true, false, false);
  AddUniqueColonToDot(found, List);
}

void ListDollarMacroTableCodes(const QString& Text, QStringList& List) {
  QStringList found;
  ExtractDollarMacros(Text, found, nullptr, true, false, false);
  for (const QString& name : found) {
    // Only names with exactly three characters before the first colon count: "ABC:X" adds "ABC".
    if (name.indexOf(QLatin1Char(':')) == 3) AddUnique(List, name.left(3));
  }
}

QString ReplaceDollarMacros(const QString& Text, const QStringList& Values) {
  QStringList macros;
  ListDollarMacros(Text, macros);
  QString result = Text;
  for (const QString& entry : macros) {
    QString name, table, unit, format, condition;
    bool percent = false;
    ParseDollarMacro(entry, name, table, unit, format, condition, percent);
    if (name.isEmpty()) continue;
    const QString value = ValueOf(Values, percent ? QLatin1Char('%') + name : name);
    // A macro with no value, or an empty one, stays in the text as written.
    if (!value.isEmpty()) result.replace(entry, value, Qt::CaseInsensitive);
  }
  result.remove(QLatin1Char('\n'));
  return result;
}

bool IsDollarEnclosed(const QString& Text) {
  return Text.size() >= 2 && Text.count(QLatin1Char('$')) == 2 && Text.startsWith(QLatin1Char('$')) &&
         Text.endsWith(QLatin1Char('$'));
}

QString RemoveTextAndDollars(const QString& Text, const QString& Part) {
  QString result = Text;
  // Part goes first, since it may contain dollars itself and would no longer match once they were
  // stripped.
  if (!Part.isEmpty()) result.remove(Part, Qt::CaseInsensitive);
  result.remove(QLatin1Char('$'));
  return result;
}

QString ApplyMacronMacro(const QString& Text, const QString& Macro) {
  if (Macro.isEmpty()) return Text;
  if (Macro.compare(QLatin1String("%MACRON"), Qt::CaseInsensitive) != 0) return Text + Macro;
  // A single character takes the combining macron; in longer texts the double macron, which spans
  // two neighbours, goes between each pair, so three characters get two marks.
  if (Text.size() == 1) return Text + QChar(0x0304);
  QString result;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    result += Text[i];
    if (i + 1 < Text.size()) result += QChar(0x035E);
  }
  return result;
}

QString ParSmpIdCondition(int Id) { return QStringLiteral("($PARSMPID$=%1)").arg(Id); }
