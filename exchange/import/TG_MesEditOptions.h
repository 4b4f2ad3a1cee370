#pragma once
// The measurement editor's settings: the editor-wide record, the record of one data type
// and the record of one list comparison. Their values live in the settings store (the
// current user's registry) under "ChildWindows\MesEdit"; the records read them from there
// and the editor-wide one also writes them back. The data-type record is written value by
// value by the dialogs that change it.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValueLists.h"
#include "platform/DateTime.h"

class TGClass_MeasurementDataType;
class TGClass_Record;

// How the start and end dates of the time-range controller are entered.
enum TMesEditRulerRangeEditType : quint8 { tlre_buttoncalendar = 0, tlre_buttonedit = 1, tlre_edit = 2 };

// The settings key of the editor and of one data type below it.
inline const QString MesEditRegistryKey = QStringLiteral("ChildWindows\\MesEdit");

class TGClass_MesEdit_Options : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesEdit_Options, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, LastDataType),
                    (String, 2, LastInvType),
                    (Int16, 3, LastSampleType),
                    (Int16, 4, GraphicHeight),
                    (Enum, 5, RulerRangeEditType, TMesEditRulerRangeEditType, tlre_buttoncalendar),
                    (Bool, 6, SaveRulerRangeBetweenDataType))
 public:
  static constexpr quint16 ClassID = 1334;

  // Properties 1 to 6 from the editor-wide key; a missing value gives its default
  // ("GraphicHeight" 120), an unknown controller edit type the calendar.
  void ReadFromRegistry();
  void WriteToRegistry() const;
  TMesEditRulerRangeEditType GetRulerRangeEditType() const { return RulerRangeEditType(); }

 protected:
  TGClass_MesEdit_Options() = default;
};

// Values of RecordDefault.
namespace MesEditRecordDefault {
inline constexpr int NoSettings = 0, Standard = 1, CopyLast = 2, CopyLastSameSample = 3;
}

class TGClass_MesEdit_DatTypOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesEdit_DatTypOptions, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, MesProgram, QStringLiteral("NULL")),
                    (String, 2, ParameterGroup),
                    (Bool, 3, ShowParameterGroups),
                    (Bool, 5, ShowGraphics),
                    (String, 6, GraphicsPage),
                    (Bool, 7, ShowExtMesValues),
                    (Bool, 8, BelowLimitColor),
                    (String, 9, CompListName),
                    (Bool, 10, FastInput),
                    (Int16, 11, RecordDefault, 1),
                    (Child, 12, ColorList, TGClass_StringList),
                    (Bool, 13, CurrentUserUseRuler, true),
                    (Bool, 14, SaveRulerRangeBetweenMesPoints))
 public:
  static constexpr quint16 ClassID = 848;

  // The quick-entry time step (not stored).
  qint32 TimeSpanYear = 0, TimeSpanMonth = 0, TimeSpanDay = 0, TimeSpanHour = 0, TimeSpanMinute = 0;

  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;

  // The default values of a new record when RecordDefault is 1 (owned by the record).
  TGClass_Record* DataDefaults() const { return FDataDefaults.get(); }
  TGClass_StringList* GetColorList() const { return ColorList(); }

  // Fills the record from the data type's key; a record of the program "ad hoc" is left
  // as it is.
  void ReadFromRegistry(TGClass_MeasurementDataType* DataType);
  // The colour and style of one value by the colour rules; AStyle's four lowest bits are
  // bold 1, italic 2, underline 4, strike-out 8. True when a rule matched; without a match
  // AFontColor is left as it was.
  bool GetColorByExpr(const QString& AFieldName, double AValue, qint32& AFontColor, qint32& AStyle) const;
  // D advanced by the quick-entry step: years and months as calendar months (a day beyond
  // the end of the month becomes its last day), then days, hours and minutes.
  TDateTime AddTimeSpan(TDateTime D) const;
  // Property 6 as a page number: ColumnChart 0, RowChart 1, Plausibilities 2, Formulas 3,
  // ListCompare 4, IonBalance 5; another name is 0.
  int GraphicPageIndex() const;
  void SetGraphicPageIndex(int AIndex);

  // The colour number of a colour word (red in the lowest byte); 0 for an unknown word.
  static qint32 ColorOfWord(const QString& AWord);

 protected:
  TGClass_MesEdit_DatTypOptions() = default;

 private:
  TQuarloPtr<TGClass_Record> FDataDefaults;
};

class TGClass_ListCompareOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ListCompareOptions, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DatTyp),
                    (String, 2, GroupName),
                    (String, 3, ListName),
                    (Word16, 4, Sensib),
                    (Plain(Word32), 5, CalcAll))
 public:
  static constexpr quint16 ClassID = 842;

  bool CalcAll() const { return GetPVWord32(5) != 0; }
  void SetCalcAll(bool AValue) { SetPVWord32(5, AValue ? 1u : 0u); }
  void InitRuntime() override;

 protected:
  TGClass_ListCompareOptions() = default;
};
