#pragma once
// Selectors and pre-selections. A selector is one named selection expression in the table
// selection syntax (for example "$NO3$ > 10") that filters loaded rows in memory; it may hold
// one parameter mark ("%STRINGPARAM", "%NUMERICPARAM" or "%DATEPARAM", compared without
// case), which is replaced by the selector's stored parameter value. A pre-selection is a
// named, ordered list of selectors.
//
// Queries, graphic series, report data sources and the nodes of the object-manager tree own
// them. Quick-view selectors (AllowQuickConfig) take a new value from a displayed layout
// (HasChangedQVSelectors); a LOOP selection is a pre-selection whose first selector lists
// several values ("$A$ HASLOOP ('x','y')"), one drawing per value (GetLOOPSelection,
// SetLOOPSelection).
//
// Parameter values go into the expression through the system's one quoting routine
// (ReplaceSelectorParam): a text or date value becomes one literal with its apostrophes
// doubled, and a numeric value must be a plain number; any other numeric value is refused
// with EQuarloError 7038 by Expression, so a stored value can never add conditions of its
// own. The text tests (ContainsHasAny, ContainsHasLoop, GetLOOPSelection) never raise.
//
// Names, descriptors and key words are compared with the letters A to Z folded only, so a
// comparison answers alike in every locale (a Turkish "i" stays an "i").

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "platform/DateTime.h"

class TStringList;
class TGClass_StringList;

// The kind of a selector's parameter (stored nowhere; derived from the expression).
enum TSelectorParamType : quint8 {
  tspt_without = 0,
  tspt_string = 1,
  tspt_numeric = 2,
  tspt_date = 3,
};

// The property-change code of selectors and pre-selections.
inline constexpr quint16 SelectorChangeCode = 203;

// Marker classes: the frame of a selector owned by a graphic element, and of a pre-selection
// owned by an object-manager tree node.
class TGFrame_GraphicSelector : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_GraphicSelector, TG_Quarlo)
 protected:
  TGFrame_GraphicSelector() = default;
};

class TGFrame_NamedPreSelection : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_NamedPreSelection, TG_Quarlo)
 protected:
  TGFrame_NamedPreSelection() = default;
};

class TGClass_Selector : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Selector, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SelectorName),
                    (String, 2, SelectionObject),
                    (String, 3, ExpressionMacro),
                    (Word32, 4, Options),
                    (String, 5, SelectorDefaultParam),
                    (Bool, 6, AllowQuickConfig),
                    (String, 7, SelectorDictionary))
 public:
  static constexpr quint16 ClassID = 339;
  // Help identifiers by owner (class identifiers of the owners).
  static constexpr quint16 ChartDrawSeriesClassID = 314;
  static constexpr quint16 TimeLineDrawSeriesClassID = 382;
  static constexpr quint16 ReportDataSourceClassID = 245;
  static constexpr quint16 DataSeqParamClassID = 126;

  // The mark found first of "%NUMERICPARAM", "%STRINGPARAM", "%DATEPARAM" (in that order).
  TSelectorParamType ParamType() const;
  bool HasParam() const { return ParamType() != tspt_without; }
  // ExpressionMacro with the mark of ParamType replaced by the parameter (see above); a
  // numeric parameter that is not a plain number is put in as 0. Never raises.
  QString Expression() const;

  // The parameter as a number ("." as decimal separator; 0 when it does not parse).
  double ParamAsNumber() const;
  void SetParamAsNumber(double Value);
  // The parameter as a date (eight digits YYYYMMDD, apostrophes ignored; 0 when it does not
  // parse).
  TDateTime ParamAsDate() const;
  void SetParamAsDate(TDateTime Value);
  // The parameter for display: a number with the user's decimal separator, a date in the
  // order and with the separator of the user's locale, otherwise the stored text.
  QString GetParamFrameText() const;

  // SelectionObject is blank.
  bool UndefinedObject() const;
  // Blank, or exactly three characters (a measurement data type's descriptor).
  bool IsDataTypeSelection() const;
  bool ContainsHasAny() const;
  bool ContainsHasLoop() const;
  // SelectorDictionary names a dictionary the dictionary registration has loaded.
  bool HasDictionary() const;
  // The expression for the text tests: Expression, or, when its numeric parameter is no
  // plain number, the macro with the value put in as it stands. Never raises.
  QString ExpressionText() const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 119; }
  quint16 GetClassChangeMsg() override { return SelectorChangeCode; }
  qint32 GetHelpClassID(TG_Quarlo* ReferenzType) override;
  bool CollectionCompareItemID(QString& ID) override;
  // The owning graphic element, else the nearest owning object-manager node, else nullptr.
  TG_Quarlo* GetFrameInfoHandler() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

 protected:
  TGClass_Selector() = default;
};

class TGClass_Selectors : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Selectors, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Selector))
 public:
  static constexpr quint16 ClassID = 340;

  int Count() const { return int(ItemCount()); }
  TGClass_Selector* Selector(int Index) const;
  TGClass_Selector* AddSelector(const QString& AName, const QString& AExpressionMacro,
                                const QString& ASelectionObject = QString(), const QString& AParam = QString());

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 121; }
  quint16 GetClassChangeMsg() override { return SelectorChangeCode; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_Selectors() = default;
};

class TGClass_PreSelection : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PreSelection, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Selectors, TGClass_Selectors),
                    (String, 2, SelectionName))
 public:
  static constexpr quint16 ClassID = 341;
  static constexpr quint16 QueryClassID = 416;
  static constexpr quint16 ObjectManagerNodeClassID = 1168;

  // True when some selector is a quick-view selector. With AList, every such selector is
  // added as its name with the selector attached; without, the search stops at the first.
  bool HasQVSelectors(TStringList* AList) const;
  // Every quick-view selector named ASelectorName (without regard to case) takes the value:
  // as its parameter when it has one, else as its whole expression macro. True when at
  // least one took it.
  bool HasChangedQVSelectors(const QString& ASelectorName, const QString& ASelectorParam);
  // Appends the non-empty Expression of every selector, in order.
  void AddSelectorsToList(TStringList& AList) const;
  // The first selector when its expression is a LOOP expression whose value list reads:
  // one line "<field part> HAS %STRINGPARAM" + tab + value per value is appended to
  // ALoopList. nullptr (and ALoopList unchanged) otherwise.
  TGClass_Selector* GetLOOPSelection(TGClass_StringList& ALoopList) const;
  // The first selector's macro becomes the text before the first tab of S, its parameter
  // the text after it (both empty when S has no tab).
  void SetLOOPSelection(const QString& S);
  // Some selector applies to every table or to ARelation (without regard to case).
  bool HasRelatedSelection(const QString& ARelation) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 119; }
  quint16 GetClassChangeMsg() override { return SelectorChangeCode; }
  bool CollectionCompareItemID(QString& ID) override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

 protected:
  TGClass_PreSelection() = default;
};

// The nearest owner of AObject registered under AClassID (compared by identifier, so the
// owner's class may belong to a library above); nullptr when none.
TG_Quarlo* SelectorOwnerWithClassID(const TG_Quarlo* AObject, quint16 AClassID);
