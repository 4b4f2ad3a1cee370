#pragma once
// Two run-time classes of the layer-description conversion: the statistic of one transfer
// run, and the splitter that cuts a SEP1 layer-description text into its codes and the
// separators between them, lets callers edit the codes and joins them again.
//
// Splitter representation: after SetText the codes hold one more entry than the
// delimiters; delimiter i stands between code i and code i+1. Codes may be empty. Editing
// may leave as many delimiters as codes; the last one is then a trailing separator.
// Separators: ";", ",", "-" always, "(" and ")" while UseBrackets is set. All comparisons
// are exact and case-sensitive.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace layer_conversion {

// In the namespace of the layer-description conversion: the map cache has a registry entry
// of the same name, and a program links both.
class TLayerStatistic {
 public:
  qint32 LayerCnt = 0;
  qint32 SubLayerCnt = 0;
  qint32 succLayerCnt = 0;
  qint32 succSubLayerCnt = 0;
  qint32 ErrLayerCnt = 0;
  qint32 ErrSubLayerCnt = 0;
  qint32 HSErrCode = 0;
  QStringList SubSchichtError;
  QStringList PetCodes;
  QString MainRock;
  qint32 PethHCount = 0;
  qint32 ObjectCount = 0;
  double PrjStart = 0;

  // The six counters, HSErrCode, ObjectCount and PrjStart to 0; PethHCount, MainRock and the
  // lists keep their contents.
  void Reset();
  bool HasHauptError() const { return HSErrCode != 0; }
};

}  // namespace layer_conversion

using layer_conversion::TLayerStatistic;

class TLayerDescriptionSplitter {
 public:
  TLayerDescriptionSplitter() = default;

  const QStringList& Uppers() const { return m_Uppers; }
  const QStringList& Lowers() const { return m_Lowers; }
  QStringList& UppersList() { return m_Uppers; }
  QStringList& LowersList() { return m_Lowers; }
  const QStringList& Codes() const { return m_Codes; }
  const QStringList& Delimiters() const { return m_Delimiters; }
  qint32 Semikolon() const { return m_Semikolon; }
  bool UseBrackets() const { return m_UseBrackets; }
  void SetUseBrackets(bool AValue) { m_UseBrackets = AValue; }

  void SetText(const QString& AText);
  QString GetText() const;
  // Deletes AFirstCode and the codes after it up to, not including, the first ASecondCode
  // outside a bracket opened within the run, and repairs the separators; "ldsDelOnlyOne"
  // deletes AFirstCode alone.
  void DeleteRange(const QString& AFirstCode, const QString& ASecondCode);
  // Main rocks before the last ";" upper-case, side rocks after it lower-case (lines 9122 and
  // 9271); without ";" only the first code. True when a code changed.
  bool CheckMainRock(QStringList& AnActionList);
  // Numbers after a transition, the "Z:l:", "Z:FL:" and "Z:Fl:" keys and the propagation of
  // key prefixes over a transition. True when a code changed.
  bool CheckUebergang(QStringList& AnActionList);
  // The code before ACode in a comma enumeration ("voe" stepped over), or empty.
  QString FindPreviousInAufz(const QString& ACode) const;
  void ChangeCode(const QString& AOldCode, const QString& ANewCode);

 private:
  QStringList m_Uppers;
  QStringList m_Lowers;
  QStringList m_Codes;
  QStringList m_Delimiters;
  qint32 m_Semikolon = -1;
  bool m_UseBrackets = true;

  bool IsSeparatorChar(QChar c) const;
  static bool IsIntegerCode(const QString& s);
  static QString StripDigits(const QString& s);
  void DeleteBracketPair(qsizetype I);
  qsizetype CountFilledCodes() const;
  QString Delimiter(qsizetype i) const { return i >= 0 && i < m_Delimiters.size() ? m_Delimiters[i] : QString(); }
  QString Code(qsizetype i) const { return i >= 0 && i < m_Codes.size() ? m_Codes[i] : QString(); }
  void RemoveDelimiter(qsizetype i) {
    if (i >= 0 && i < m_Delimiters.size()) m_Delimiters.removeAt(i);
  }
};
