#pragma once
// A selection applied to the rows of a result table after the data are loaded. The condition
// is a text macro with at most one parameter placeholder ("%NUMERICPARAM", "%STRINGPARAM" or
// "%DATEPARAM", found in that order without regard to case); the parameter's value is stored
// apart, so that quick views can offer the parameter, or the whole condition, for change.
//
// The parameter goes into the condition as one value: a string or date with its apostrophes
// doubled inside one pair of apostrophes, a number as the number it parses to, written with
// "." (0 when it does not parse). A whole condition handed over by a quick view is taken only
// when the selection evaluator accepts its syntax.

#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "objecttypes/TG_Selectors.h"

class TStringList;

class TGClass_TableSelection : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TableSelection, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(String), 1, ExpressionMacro),
                    (String, 2, SelectionName),
                    (String, 3, SelectorDefaultParam),
                    (Bool, 4, AllowQuickConfig))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  // "Selection" under sample-source options (class identifier 260), else "Post-selection".
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 120; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  QString ExpressionMacro() const { return GetPVString(1); }
  void SetExpressionMacro(const QString& Value);
  // The condition with the parameter filled in; never raises.
  QString Expression() const;
  TSelectorParamType ParamType() const;
  bool HasParam() const { return ParamType() != tspt_without; }
  TDateTime ParamAsDate() const;
  void SetParamAsDate(TDateTime Value);
  double ParamAsNumber() const;
  void SetParamAsNumber(double Value);
  QString GetParamFrameText() const;
  void GetUsedDatTypes(QStringList& List) const;
  void AddQueryFieldNames(QStringList& List) const;
  // False unless AllowQuickConfig; then SelectionName with the selector goes into List.
  bool HasQVSelector(TStringList* List);
  // A quick view's new value: the parameter, or (without placeholder) the whole condition
  // when the selection evaluator accepts it.
  bool HasChangedQVSelector(const QString& SelectorName, const QString& SelectorParam);

  TGClass_Selector* Selector() const { return FSelector.get(); }

 protected:
  TGClass_TableSelection() = default;

 private:
  void MirrorSelector();
  TQuarloPtr<TGClass_Selector> FSelector;
};

// True when the selection evaluator accepts the syntax of Condition (its field macros read
// as numbers); an empty condition is accepted.
bool SelectionSyntaxAccepted(const QString& Condition);
