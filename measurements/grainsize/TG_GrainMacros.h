#pragma once
// Placeholders of grain-size legends and reports: a macro name enclosed in "$", such as
// $%GRAINExNr$, stands for one value of an analysis. The legend macro list of a chart or
// report element is reached through the narrow interface below, which the chart library
// implements on its list; the grain-size operations read and rewrite only each item's text.

#include <QList>
#include <QString>
#include <utility>

class IQuarloLegendMacros {
 public:
  virtual ~IQuarloLegendMacros() = default;
  virtual int LegendMacroCount() const = 0;
  virtual QString LegendText(int AIndex) const = 0;
  virtual void SetLegendText(int AIndex, const QString& AText) = 0;
};

// Replaces every "$name$" whose name (without case) is one of AValues' names by its value, in
// one pass: a replaced value is not searched again. Text without placeholders comes back as it is.
QString ReplaceGrainMacros(const QString& AText, const QList<std::pair<QString, QString>>& AValues);

// Applies ReplaceGrainMacros to every legend text of the list.
void ReplaceLegendMacros(IQuarloLegendMacros& LegendMacros, const QList<std::pair<QString, QString>>& AValues);
