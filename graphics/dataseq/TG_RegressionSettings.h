#pragma once
// The small settings objects around the time-line regression: the t, chi-square and F test
// settings of its text results, the excluded time slots of a source link (with their
// editable table form), the measurement-frequency filter of a data source, and the
// measurement-value events that fire when a tested value leaves a band or limit, or stays
// inside it.

#include <QString>
#include <QStringList>

#include "base/StringList.h"
#include "graphics/dataseq/TG_TimeLineTypes.h"
#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_Table.h"

enum TCuttingType : quint8 { Calc_OneSided = 0, Calc_TwoSided = 1 };
enum TEventTrigger : quint8 { mvet_OnExceed = 0, mvet_OnBelow = 1, mvet_OnExceedOrBelow = 2, mvet_OnGoodValue = 3 };

class TGClass_RegressionTTestSettings : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RegressionTTestSettings, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, Signifikanz, 0.05), (Enum, 2, CuttingType, TCuttingType, Calc_TwoSided))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }

 protected:
  TGClass_RegressionTTestSettings() = default;
};

class TGClass_RegressionChiTestSettings : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RegressionChiTestSettings, TG_Quarlo)
  QUARLO_PROPERTIES((Int16, 1, BinCount, 5))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }

 protected:
  TGClass_RegressionChiTestSettings() = default;
};

class TGClass_RegressionFTestSettings : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RegressionFTestSettings, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, Probability, 0.95))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }

 protected:
  TGClass_RegressionFTestSettings() = default;
};

class TGClass_Regression_ExcludeTimeSlot : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Regression_ExcludeTimeSlot, TG_Quarlo)
  QUARLO_PROPERTIES((DateTime, 1, StartDateTime), (DateTime, 2, EndDateTime))
 public:
  // Start and end as local date and time, joined by " - ".
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 139; }

 protected:
  TGClass_Regression_ExcludeTimeSlot() = default;
};

class TGClass_Regression_ExcludeTimeSlots : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Regression_ExcludeTimeSlots, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Regression_ExcludeTimeSlot))
 public:
  QList<TGClass_Regression_ExcludeTimeSlot*> Slots() const;
  TGClass_Regression_ExcludeTimeSlot* AddSlot(TDateTime AStart, TDateTime AEnd);
  // Builds the table form ("from", "to") unless it exists.
  void AfterInitClass() override;
  void FreeRuntime() override;
  qint32 GetImageIndex() override { return 511; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // The editable table form of the slots (not stored).
  TGClass_Table* TimeSlotTable() const { return FTimeSlotTable.get(); }
  // Rebuilds the slots from the table form: reversed bounds swapped, equal bounds dropped.
  void TableToClass();
  // Some slot holds T, both bounds inclusive.
  bool DateTimeInSlots(TDateTime T) const;

 protected:
  TGClass_Regression_ExcludeTimeSlots() = default;

 private:
  TQuarloPtr<TGClass_Table> FTimeSlotTable;
};

class TGClass_Regression_ExcludeSettings : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Regression_ExcludeSettings, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Regression_ExcludeTimeSlots, TGClass_Regression_ExcludeTimeSlots))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 505; }
  // Edits of the table form reach the stored slots.
  void SaveSettings();

 protected:
  TGClass_Regression_ExcludeSettings() = default;
};

class TGClass_QXMesFrequency : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXMesFrequency, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, CheckMesFrequency),
                    (Bool, 2, StartGreaterEqual),
                    (Word32, 3, StartValue, 0),
                    (Enum, 4, StartTimeType, TTimeRange, tiaxrt_minutes),
                    (Bool, 5, StopLessEqual, true),
                    (Word32, 6, StopValue, 100),
                    (Enum, 7, StopTimeType, TTimeRange, tiaxrt_years))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 308; }
  quint16 GetClassChangeMsg() override { return 203; }
  // The bounds in days.
  double GetStartBreakValue() const { return StartValue() * TimeRangeUnitDays(StartTimeType()); }
  double GetStopBreakValue() const { return StopValue() * TimeRangeUnitDays(StopTimeType()); }

 protected:
  TGClass_QXMesFrequency() = default;
};

class TGClass_EventFieldAction : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EventFieldAction, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, EventDestField), (String, 2, EventValue))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  // The choices of the property frame. EventDestField: the field names of the data type
  // that the owning event names (the list emptied first). EventValue: the long texts of the
  // codes of that field's dictionary, each with its code as the line's object, AItemIndex
  // the line of the code equal to EventValue (letter case ignored; -1 when none); false at
  // the first missing link (no field, event, database, data type, field definition,
  // dictionary).
  void GetPossibleDestFieldNames(QStringList& AList) const;
  bool GetPossibleEventCodes(TStringList& AList, qint32& AItemIndex) const;

 protected:
  TGClass_EventFieldAction() = default;
};

class TGClass_EventFieldActions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EventFieldActions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_EventFieldAction))
 public:
  QList<TGClass_EventFieldAction*> Actions() const;
  TGClass_EventFieldAction* AddAction(const QString& AField, const QString& AValue);
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_EventFieldActions() = default;
};

// A new event's trigger follows its owner: mvet_OnExceedOrBelow under a regression or a
// generator, mvet_OnExceed under a checked fixed line (which wins).
class TGClass_RegressionMesValueEvent : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RegressionMesValueEvent, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, EventTrigger, TEventTrigger, TEventTrigger(255)),
                    (String, 2, EventDestDataType),
                    (Child, 3, EventFieldActions, TGClass_EventFieldActions))
 public:
  static constexpr quint8 kUnsetTrigger = 255;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 440; }
  // The name=value lines of the field actions: a later action for a field replaces the
  // earlier value, an empty value removes the field.
  void PrepareFieldValueList(QStringList& AList) const;
  // The choices for EventDestDataType: the data types of the database of the nearest owner
  // that is an object frame; the list unchanged without a database.
  void GetPossibleDataTypes(QStringList& AList) const;

 protected:
  TGClass_RegressionMesValueEvent() = default;
};

class TGClass_RegressionMesValueEvents : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RegressionMesValueEvents, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_RegressionMesValueEvent))
 public:
  QList<TGClass_RegressionMesValueEvent*> Events() const;
  TGClass_RegressionMesValueEvent* AddEvent();
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 441; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // The band form: a value tested against a high and a low band (each tested only when its
  // check flag is set). Comparisons are strict.
  void CheckAndFireEvents(double ACheckValue, double AHighValue, double ALowValue, qint32 ASMPID, bool AHighBandCheck,
                          bool ALowBandCheck, const TValueCheckEvent& AValueCheckEvent) const;
  // The limit form: a value tested against one limit.
  void CheckAndFireEvents(double ACheckValue, double ALimitValue, qint32 ASMPID,
                          const TValueCheckEvent& AValueCheckEvent) const;

 protected:
  TGClass_RegressionMesValueEvents() = default;
};
