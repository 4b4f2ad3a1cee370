#pragma once
// Display units of a numeric field: each view names a unit symbol, a number format, a
// default value and the unit systems (by GUID) in which the field is shown in that unit.
// A unit system that no view lists shows the field in its database unit.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_StringList;

inline constexpr quint16 QX_UnitSymbolEmpty = 8400;
inline constexpr quint16 QX_DatabaseUnit = 8628;

class TGClass_ParameterView : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ParameterView, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, UnitSymbol),
                    (String, 2, Format),
                    (String, 3, DefaultValue),
                    (Child, 4, UnitSystems, TGClass_StringList))
 public:
  static constexpr quint16 ClassID = 1276;

  // The integer after the first "." of Format; 4 without one.
  qint32 GetViewDecimals() const;
  // Format := "20." + the value.
  void SetViewDecimals(qint32 Value);
  qint32 ViewDecimals() const { return GetViewDecimals(); }

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 205; }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  void CollectionItemToRecord(TG_Quarlo* DestinationRecord) override;
  void CollectionItemFromRecord(TG_Quarlo* SourceRecord) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_ParameterView() = default;
};

class TGClass_ParameterViews : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ParameterViews, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ParameterView, TCollectionFrameOptions::fromInt(1)))
 public:
  static constexpr quint16 ClassID = 1277;

  TGClass_ParameterView* View(int Index) const;
  TGClass_ParameterView* AddView(const QString& AUnitSymbol);

  // The shared unit system converts ASourceUnit into the unit of every view (true when
  // there are no views).
  bool IsConvertable(const QString& ASourceUnit);
  bool IsUnitSystemAvailable(const QString& AGUID) const { return !GetByUnitSystemGUID(AGUID); }
  TGClass_ParameterView* GetByUnitSystemGUID(const QString& AGUID) const;
  // The view's unit symbol; message 8628 ("Database unit") without a view.
  QString GetUnitSymbolByUnitSystemGUID(const QString& AGUID) const;
  // Message 8628 first, then every view's unit symbol; AList is not cleared.
  void GetSymbolList(TStringList& AList) const;
  void DeleteUnitSystem(const QString& AUnitSystemGUID);
  // Moves the unit system to the first view with that symbol (or to none: database unit).
  void SetUnitSystem(const QString& AUnitSymbol, const QString& AUnitSystemGUID);

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 401; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_ParameterViews() = default;
};
