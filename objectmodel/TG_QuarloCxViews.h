#pragma once
// Stored arrangements of a data grid (columns, filter, footer, header options) as named
// views per data relation. One user-view record holds any number of named views plus the
// unnamed view that is saved automatically; it is the root of its own class stream.

#include <QString>

#include "base/StringList.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"

enum TQuarloCxSortOrder : quint8 { gcx_soNone = 0, gcx_soAscending = 1, gcx_soDescending = 2 };
enum TQuarloCxSummaryKind : quint8 {
  gcx_skNone = 0,
  gcx_skSum = 1,
  gcx_skMin = 2,
  gcx_skMax = 3,
  gcx_skCount = 4,
  gcx_skAverage = 5,
};

class TGClass_QuarloCxColumn : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCxColumn, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FieldName),
                    (Int32, 2, ColIndex),
                    (Bool, 3, Visible, true),
                    (Int32, 4, Width, -1),
                    (Int32, 5, GroupIndex, -1),
                    (Enum, 6, SortOrder, TQuarloCxSortOrder),
                    (Int32, 7, SortIndex, -1),
                    (Enum, 8, FooterSummaryKind, TQuarloCxSummaryKind),
                    (String, 9, UserEditUnitSymbol),
                    (Byte, 10, UserEditUnitDecimals))
 public:
  TVariant GetSortValue() override { return TVariant(ColIndex()); }

 protected:
  TGClass_QuarloCxColumn() = default;
};

// Sorted ascending by ColIndex after every construction and load.
class TGClass_QuarloCxColumns : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCxColumns, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QuarloCxColumn, tcfb_allbuttons))
 public:
  void AfterInitClass() override;
  TGClass_QuarloCxColumn* Column(int index) const;
  TGClass_QuarloCxColumn* AddColumn();
  void SortByColIndex();

 protected:
  TGClass_QuarloCxColumns() = default;
};

class TGClass_QuarloCxFilter : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCxFilter, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FilterHex), (String, 2, FilterText))

 protected:
  TGClass_QuarloCxFilter() = default;
};

class TGClass_QuarloCxFilters : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCxFilters, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QuarloCxFilter, tcfb_allbuttons))
 public:
  TGClass_QuarloCxFilter* Filter(int index) const;
  TGClass_QuarloCxFilter* AddFilter();

 protected:
  TGClass_QuarloCxFilters() = default;
};

class TGClass_QuarloCxView : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCxView, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ViewName),
                    (Child, 2, Columns, TGClass_QuarloCxColumns),
                    (Child, 3, Filter, TGClass_QuarloCxFilter),
                    (Bool, 4, FilterActive),
                    (Child, 5, MRUFilters, TGClass_QuarloCxFilters),
                    (Bool, 6, FooterVisible),
                    (Bool, 7, GroupByBoxVisible),
                    (Bool, 8, ShortNamesInHeader),
                    (Bool, 9, FieldUnitsInHeader, true))
 public:
  QString GetUserClassName() override { return GUIViewName(); }

  bool IsAutoSaveUserView() const { return ViewName().isEmpty(); }
  QString GUIViewName() const;
  QString HeaderNamesMenuCaption() const;
  QString HeaderUnitsMenuCaption() const;
  // Back to the initial state, keeping the name and the two header options.
  void Reset();

 protected:
  TGClass_QuarloCxView() = default;
};

class TGClass_QuarloCxViews : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCxViews, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QuarloCxView, tcfb_allbuttons))
 public:
  TGClass_QuarloCxView* View(int index) const;
  TGClass_QuarloCxView* AddView(const QString& AViewName);
  // Clears List, then each view's GUIViewName with the view as the line's object.
  void GetViewNames(TStringList& List, bool AddAutoSaveUserView) const;

 protected:
  TGClass_QuarloCxViews() = default;
};

class TGClass_QuarloCxUserView : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_QuarloCxUserView, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, RelationName),
                    (Child, 2, Views, TGClass_QuarloCxViews),
                    (String, 3, LastView))
 public:
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // Names are compared without regard to the case of the letters A to Z.
  TGClass_QuarloCxView* DefaultViewNeeded();
  TGClass_QuarloCxView* ViewNeeded();
  TGClass_QuarloCxView* ViewNeeded(const QString& ViewName);
  TGClass_QuarloCxView* FindView(const QString& ViewName) const;
  void DeleteView(const QString& ViewName);

 protected:
  TGClass_QuarloCxUserView() = default;
};
