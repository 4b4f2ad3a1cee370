#pragma once
// What a laboratory reports beside a measured value: the run-time extension (numbered
// "number=text" lines), its persistent form, and the column plan of a measurement table.

#include <QString>
#include <QStringList>
#include <array>

#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "platform/DateTime.h"

enum TMesValueExtensionReadType : quint8 { mvert_float, mvert_integer, mvert_string, mvert_date, mvert_datetime };

struct TMesValueExtensionType {
  quint8 Value;  // extension value number
  TMesValueExtensionReadType Read;
  const char* ColumnName;
};
// The 27 extension values in their fixed order.
extern const std::array<TMesValueExtensionType, 27> MesValueExtensionTypes;

struct TMesCondText {
  qint32 Code;
  quint16 Message;
};
// Work status codes of MesCond; the field caption is message 6044.
extern const std::array<TMesCondText, 5> MesCondTexts;
inline constexpr quint16 QX_WorkStatus = 6044;

// Extension value numbers.
namespace MesExt {
enum : quint8 {
  MesChar = 2, MesSensib = 4, MesMethod = 5, MesComment = 7, MesLaboratory = 8, MesLabNr = 9, MesEvidence = 10,
  MesConfidence = 11, MesMatrix = 12, MesExtraction = 13, MesDate = 14, MesTime = 15, MesPlausibility = 16,
  MesPreparation = 17, MesResultRelation = 18, MesInterpretation = 19, MesCond = 20, FieldLab = 21,
  MesMature = 22, CreateDate = 23, CreateUser = 24, EditDate = 25, EditUser = 26, QualiFlag = 27,
  QualiText = 28, QualiDate = 29, QualiUser = 30,
};
}  // namespace MesExt

class TMEMClass_MesValueExtension {
 public:
  // A missing number gets a line (also for an empty text); an existing line takes the text,
  // and an empty text removes it.
  void SetExtensionValue(int Index, const QString& Value);
  QString GetExtensionValue(int Index) const;
  qint32 GetExtensionValueInt(int Index) const;           // 0 when empty or no integer
  TDateTime GetExtensionValueDate(int Index) const;       // 0 when empty or impossible
  TDateTime GetExtensionValueDateTime(int Index) const;   // EConvertError when impossible
  void SetExtensionValueInt(int Index, qint32 Value) { SetExtensionValue(Index, QString::number(Value)); }
  void SetExtensionValueDate(int Index, TDateTime Value);
  void SetExtensionValueDateTime(int Index, TDateTime Value);
  const QStringList& Lines() const { return FLines; }

  // The typed values (texts; two integers; dates; date-times with milliseconds).
#define QUARLO_MES_EXT(Name, Type, Getter, Setter) \
  Type Name() const { return Getter(MesExt::Name); } \
  void Set##Name(Type V) { Setter(MesExt::Name, V); }
  QUARLO_MES_EXT(MesChar, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesSensib, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesComment, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesLaboratory, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesLabNr, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesEvidence, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesConfidence, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesMatrix, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesExtraction, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesTime, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesPlausibility, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesPreparation, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesResultRelation, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesInterpretation, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesCond, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(FieldLab, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(CreateUser, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(EditUser, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(QualiText, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(QualiUser, QString, GetExtensionValue, SetExtensionValue)
  QUARLO_MES_EXT(MesMethod, qint32, GetExtensionValueInt, SetExtensionValueInt)
  QUARLO_MES_EXT(QualiFlag, qint32, GetExtensionValueInt, SetExtensionValueInt)
  QUARLO_MES_EXT(MesDate, TDateTime, GetExtensionValueDate, SetExtensionValueDate)
  QUARLO_MES_EXT(MesMature, TDateTime, GetExtensionValueDate, SetExtensionValueDate)
  QUARLO_MES_EXT(CreateDate, TDateTime, GetExtensionValueDateTime, SetExtensionValueDateTime)
  QUARLO_MES_EXT(EditDate, TDateTime, GetExtensionValueDateTime, SetExtensionValueDateTime)
  QUARLO_MES_EXT(QualiDate, TDateTime, GetExtensionValueDateTime, SetExtensionValueDateTime)
#undef QUARLO_MES_EXT

  bool HasData() const;
  bool HasBelowChar() const { return MesChar() == QStringLiteral("<"); }
  QString MesCondText() const;
  // "COLUMN: text" for every value that is set, in table order, joined by CR LF.
  QString GetExtMesValText() const;
  quint32 HashCode() const;

 private:
  qsizetype LineOf(int Index) const;
  QStringList FLines;
};

class TGClass_MesValueExtension : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesValueExtension, TG_Quarlo)
  // The extension value numbers in MesValueExtensionTypes order: texts, two integers and
  // five date-times.
  QUARLO_PROPERTIES((String, 2, MesChar),
                    (String, 4, MesSensib),
                    (Int32, 5, MesMethod),
                    (String, 7, MesComment),
                    (String, 8, MesLaboratory),
                    (String, 9, MesLabNr),
                    (String, 10, MesEvidence),
                    (String, 11, MesConfidence),
                    (String, 12, MesMatrix),
                    (String, 13, MesExtraction),
                    (DateTime, 14, MesDate),
                    (String, 15, MesTime),
                    (String, 16, MesPlausibility),
                    (String, 17, MesPreparation),
                    (String, 18, MesResultRelation),
                    (String, 19, MesInterpretation),
                    (String, 20, MesCond),
                    (String, 21, FieldLab),
                    (DateTime, 22, MesMature),
                    (DateTime, 23, CreateDate),
                    (String, 24, CreateUser),
                    (DateTime, 25, EditDate),
                    (String, 26, EditUser),
                    (Int32, 27, QualiFlag),
                    (String, 28, QualiText),
                    (DateTime, 29, QualiDate),
                    (String, 30, QualiUser))
 public:
  static constexpr quint16 ClassID = 846;
  void AssignMEM2ClassItems(const TMEMClass_MesValueExtension& MEMItems);
  void AssignClass2MEMItems(TMEMClass_MesValueExtension& MEMItems) const;

 protected:
  TGClass_MesValueExtension() = default;
};

// One column of a measurement table that carries an extension value.
class TMesValueExtensionItem {
 public:
  quint8 MVExt_Value = 0;
  TMesValueExtensionReadType MVExt_Read = mvert_string;
  qint32 MVExt_Index = -1;
};

class TMesValueExtensionItems : public TQuarloObjectCollectionBase<TMesValueExtensionItem> {
 public:
  qint32 INVIDIndex = -1;
  qint32 SMPIDIndex = -1;
  qint32 PARAMDESCIndex = -1;
  qint32 VALUEIndex = -1;
};
