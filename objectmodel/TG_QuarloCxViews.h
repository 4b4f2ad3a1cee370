#pragma once
// Stored arrangements of a data grid (columns, filter, footer, header options) as named
// views per data relation. One user-view record holds any number of named views plus the
// unnamed view that is saved automatically; it is the root of its own class stream.

#include <QString>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"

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
 public:
  void InitProperties() override;
  TVariant GetSortValue() override { return TVariant(ColIndex()); }

  QString FieldName() const { return GetPVString(1); }
  void SetFieldName(const QString& v) { SetPVString(1, v); }
  qint32 ColIndex() const { return GetPVInt32(2); }
  void SetColIndex(qint32 v) { SetPVInt32(2, v); }
  bool Visible() const { return GetPVBoolean(3); }
  void SetVisible(bool v) { SetPVBoolean(3, v); }
  qint32 Width() const { return GetPVInt32(4); }
  void SetWidth(qint32 v) { SetPVInt32(4, v); }
  qint32 GroupIndex() const { return GetPVInt32(5); }
  void SetGroupIndex(qint32 v) { SetPVInt32(5, v); }
  TQuarloCxSortOrder SortOrder() const { return TQuarloCxSortOrder(GetPVByte(6)); }
  void SetSortOrder(TQuarloCxSortOrder v) { SetPVByte(6, v); }
  qint32 SortIndex() const { return GetPVInt32(7); }
  void SetSortIndex(qint32 v) { SetPVInt32(7, v); }
  TQuarloCxSummaryKind FooterSummaryKind() const { return TQuarloCxSummaryKind(GetPVByte(8)); }
  void SetFooterSummaryKind(TQuarloCxSummaryKind v) { SetPVByte(8, v); }
  QString UserEditUnitSymbol() const { return GetPVString(9); }
  void SetUserEditUnitSymbol(const QString& v) { SetPVString(9, v); }
  quint8 UserEditUnitDecimals() const { return GetPVByte(10); }
  void SetUserEditUnitDecimals(quint8 v) { SetPVByte(10, v); }

 protected:
  TGClass_QuarloCxColumn() = default;
};

// Sorted ascending by ColIndex after every construction and load.
class TGClass_QuarloCxColumns : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCxColumns, TG_Quarlo)
 public:
  void InitProperties() override;
  void AfterInitClass() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_QuarloCxColumn* Column(int index) const;
  TGClass_QuarloCxColumn* AddColumn();
  void SortByColIndex();

 protected:
  TGClass_QuarloCxColumns() = default;
};

class TGClass_QuarloCxFilter : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCxFilter, TG_Quarlo)
 public:
  void InitProperties() override;
  QString FilterHex() const { return GetPVString(1); }
  void SetFilterHex(const QString& v) { SetPVString(1, v); }
  QString FilterText() const { return GetPVString(2); }
  void SetFilterText(const QString& v) { SetPVString(2, v); }

 protected:
  TGClass_QuarloCxFilter() = default;
};

class TGClass_QuarloCxFilters : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCxFilters, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_QuarloCxFilter* Filter(int index) const;
  TGClass_QuarloCxFilter* AddFilter();

 protected:
  TGClass_QuarloCxFilters() = default;
};

class TGClass_QuarloCxView : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloCxView, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override { return GUIViewName(); }

  QString ViewName() const { return GetPVString(1); }
  void SetViewName(const QString& v) { SetPVString(1, v); }
  TGClass_QuarloCxColumns* Columns() const;
  TGClass_QuarloCxFilter* Filter() const;
  bool FilterActive() const { return GetPVBoolean(4); }
  void SetFilterActive(bool v) { SetPVBoolean(4, v); }
  TGClass_QuarloCxFilters* MRUFilters() const;
  bool FooterVisible() const { return GetPVBoolean(6); }
  void SetFooterVisible(bool v) { SetPVBoolean(6, v); }
  bool GroupByBoxVisible() const { return GetPVBoolean(7); }
  void SetGroupByBoxVisible(bool v) { SetPVBoolean(7, v); }
  bool ShortNamesInHeader() const { return GetPVBoolean(8); }
  void SetShortNamesInHeader(bool v) { SetPVBoolean(8, v); }
  bool FieldUnitsInHeader() const { return GetPVBoolean(9); }
  void SetFieldUnitsInHeader(bool v) { SetPVBoolean(9, v); }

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
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_QuarloCxView* View(int index) const;
  TGClass_QuarloCxView* AddView(const QString& AViewName);
  // Clears List, then each view's GUIViewName with the view as the line's object.
  void GetViewNames(TStringList& List, bool AddAutoSaveUserView) const;

 protected:
  TGClass_QuarloCxViews() = default;
};

class TGClass_QuarloCxUserView : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_QuarloCxUserView, TG_Quarlo)
 public:
  void InitProperties() override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  QString RelationName() const { return GetPVString(1); }
  void SetRelationName(const QString& v) { SetPVString(1, v); }
  TGClass_QuarloCxViews* Views() const;
  QString LastView() const { return GetPVString(3); }
  void SetLastView(const QString& v) { SetPVString(3, v); }

  // Names are compared without regard to the case of the letters A to Z.
  TGClass_QuarloCxView* DefaultViewNeeded();
  TGClass_QuarloCxView* ViewNeeded();
  TGClass_QuarloCxView* ViewNeeded(const QString& ViewName);
  TGClass_QuarloCxView* FindView(const QString& ViewName) const;
  void DeleteView(const QString& ViewName);

 protected:
  TGClass_QuarloCxUserView() = default;
};

// Registers the classes above under their identifiers (1081 to 1087); may run again.
void RegisterQuarloCxViewClasses();
