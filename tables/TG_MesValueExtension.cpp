/*
 * Keeps the additional values of a measurement as "number=text" lines and converts them to and
 * from a persistent object. The number of a value is its key in the lines and its property number
 * in the object, and MesValueExtensionTypes ties it to a read type and a column name. Typed
 * getters and setters all pass through GetExtensionValue and SetExtensionValue, so the texts are
 * the single store. The text form, the hash and both conversions walk the same table, so a value
 * without an entry there is left out of all of them.
 */
#include "tables/TG_MesValueExtension.h"

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "objectmodel/TG_StringResources.h"

// The order of entries fixes the order of lines in GetExtMesValText and with it the result of
// HashCode. The read type must suit the property type declared in TGClass_MesValueExtension, since
// it selects the accessor used for the conversion.
const std::array<TMesValueExtensionType, 27> MesValueExtensionTypes{{
    {MesExt::MesChar, mvert_string, "MESCHAR"},
    {MesExt::MesSensib, mvert_float, "MESSENSIB"},
    {MesExt::MesMethod, mvert_integer, "METHODID"},
    {MesExt::MesComment, mvert_string, "MESCOMMENT"},
    {MesExt::MesLaboratory, mvert_string, "MESLABORAT"},
    {MesExt::MesLabNr, mvert_string, "MESLABNR"},
    {MesExt::MesEvidence, mvert_float, "MESEVIDENC"},
    {MesExt::MesConfidence, mvert_float, "MESCONFIDE"},
    {MesExt::MesMatrix, mvert_string, "MESMATRIX"},
    {MesExt::MesExtraction, mvert_string, "MESEXTRACT"},
    {MesExt::MesDate, mvert_date, "MESLABDATE"},
    {MesExt::MesTime, mvert_string, "MESLABTIME"},
    {MesExt::MesPlausibility, mvert_string, "MESPLAUSI"},
    {MesExt::MesPreparation, mvert_string, "MESPREPARA"},
    {MesExt::MesResultRelation, mvert_string, "MESRESRELA"},
    {MesExt::MesInterpretation, mvert_string, "MESINTERPR"},
    {MesExt::MesCond, mvert_string, "MESCOND"},
    {MesExt::FieldLab, mvert_string, "FIELD_LAB"},
    {MesExt::MesMature, mvert_date, "MESMATURE"},
    {MesExt::CreateDate, mvert_datetime, "MESCREADAT"},
    {MesExt::CreateUser, mvert_string, "MESCREAUSR"},
    {MesExt::EditDate, mvert_datetime, "MESEDITDAT"},
    {MesExt::EditUser, mvert_string, "MESEDITUSR"},
    {MesExt::QualiFlag, mvert_integer, "QUALI_FLAG"},
    {MesExt::QualiText, mvert_string, "QUALI_TEXT"},
    {MesExt::QualiDate, mvert_datetime, "QUALI_DATE"},
    {MesExt::QualiUser, mvert_string, "QUALI_USER"},
}};

const std::array<TMesCondText, 5> MesCondTexts{{{1, 6041}, {2, 6068}, {3, 6071}, {4, 6069}, {5, 6070}}};

// --- TMEMClass_MesValueExtension

qsizetype TMEMClass_MesValueExtension::LineOf(int Index) const {
  // The equals sign belongs to the key. Without it, a search for number 2 would also match a line
  // such as "20=3".
  const QString key = QString::number(Index) + QLatin1Char('=');
  for (qsizetype i = 0; i < FLines.size(); ++i)
    if (FLines[i].startsWith(key)) return i;
  return -1;
}
void TMEMClass_MesValueExtension::SetExtensionValue(int Index, const QString& Value) {
  const qsizetype line = LineOf(Index);
  if (line < 0)
    FLines << QString::number(Index) + QLatin1Char('=') + Value;
  else if (Value.isEmpty())
    FLines.removeAt(line);
  else
    FLines[line] = QString::number(Index) + QLatin1Char('=') + Value;
}
QString TMEMClass_MesValueExtension::GetExtensionValue(int Index) const {
  const qsizetype line = LineOf(Index);
  // Cuts at the first equals sign only, so the text may contain more of them: "7=a=b" gives "a=b".
  return line < 0 ? QString() : FLines[line].mid(FLines[line].indexOf(QLatin1Char('=')) + 1);
}
qint32 TMEMClass_MesValueExtension::GetExtensionValueInt(int Index) const {
  qint32 value = 0;
  return TryStrToIntText(GetExtensionValue(Index).trimmed(), value) ? value : 0;
}
TDateTime TMEMClass_MesValueExtension::GetExtensionValueDate(int Index) const {
  const QString text = GetExtensionValue(Index);
  // An unset date is 0, the same value that HasData takes as not set.
  return text.isEmpty() ? 0 : StoredDateToDate(text);
}
TDateTime TMEMClass_MesValueExtension::GetExtensionValueDateTime(int Index) const {
  const QString text = GetExtensionValue(Index);
  return text.isEmpty() ? 0 : StoredTextToDateTime(text);
}
void TMEMClass_MesValueExtension::SetExtensionValueDate(int Index, TDateTime Value) {
  SetExtensionValue(Index, DateToStoredText(Value));
}
void TMEMClass_MesValueExtension::SetExtensionValueDateTime(int Index, TDateTime Value) {
  SetExtensionValue(Index, DateTimeToStoredTextMs(Value));
}

// Asks for typed values and not for the presence of lines. A line "5=" or "5=0" therefore does not
// count as data, because MesMethod must be above 0.
bool TMEMClass_MesValueExtension::HasData() const {
  const auto set = [](const QString& s) { return !s.isEmpty(); };
  const auto date = [](TDateTime d) { return !(d == 0); };  // NaN counts as set
  return MesMethod() > 0 || set(MesChar()) || set(MesComment()) || set(MesSensib()) || set(MesLaboratory()) ||
         set(MesLabNr()) || set(MesEvidence()) || set(MesConfidence()) || set(MesMatrix()) ||
         set(MesExtraction()) || date(MesDate()) || set(MesTime()) || set(MesPlausibility()) ||
         set(MesPreparation()) || set(MesResultRelation()) || set(MesInterpretation()) || set(MesCond()) ||
         set(FieldLab()) || date(MesMature()) || date(CreateDate()) || set(CreateUser()) || date(EditDate()) ||
         set(EditUser()) || QualiFlag() != 0 || set(QualiText()) || date(QualiDate()) || set(QualiUser());
}
QString TMEMClass_MesValueExtension::MesCondText() const {
  qint32 code = 0;
  if (!TryStrToIntText(MesCond(), code)) return {};
  // Looks the code up in MesCondTexts: "3" gives the text of message 6071. A code that is not
  // listed, or a text that is no integer, gives an empty string.
  for (const TMesCondText& c : MesCondTexts)
    if (c.Code == code) return ResStr(c.Message);
  return {};
}
QString TMEMClass_MesValueExtension::GetExtMesValText() const {
  QStringList lines;
  // Runs over the table and not over FLines, so the result does not depend on the order in which
  // values were set. It tests the stored text, so a number stored as "0" is listed.
  for (const TMesValueExtensionType& t : MesValueExtensionTypes) {
    const QString text = GetExtensionValue(t.Value);
    if (!text.isEmpty()) lines << QString::fromLatin1(t.ColumnName) + QStringLiteral(": ") + text;
  }
  return lines.join(QStringLiteral("\r\n"));
}
// Two extensions with the same set values hash alike, even if their lines were added in a
// different order or one of them holds an empty line such as "2=".
quint32 TMEMClass_MesValueExtension::HashCode() const { return HashText(GetExtMesValText()); }

// --- TGClass_MesValueExtension

void TGClass_MesValueExtension::AssignMEM2ClassItems(const TMEMClass_MesValueExtension& MEMItems) {
  for (const TMesValueExtensionType& t : MesValueExtensionTypes) {
    // Values of type mvert_float take the default branch and stay texts, as their properties are
    // strings, so no digits or number format are lost on the way.
    switch (t.Read) {
      case mvert_integer: SetPVInt32(t.Value, MEMItems.GetExtensionValueInt(t.Value)); break;
      case mvert_date: SetPVTDateTime(t.Value, MEMItems.GetExtensionValueDate(t.Value)); break;
      case mvert_datetime: SetPVTDateTime(t.Value, MEMItems.GetExtensionValueDateTime(t.Value)); break;
      default: SetPVString(t.Value, MEMItems.GetExtensionValue(t.Value)); break;
    }
  }
}
// Existing lines of the target are overwritten number by number. An empty string property removes
// the line if there is one, and otherwise adds an empty line, which reads back as empty too.
void TGClass_MesValueExtension::AssignClass2MEMItems(TMEMClass_MesValueExtension& MEMItems) const {
  for (const TMesValueExtensionType& t : MesValueExtensionTypes) {
    switch (t.Read) {
      case mvert_integer: MEMItems.SetExtensionValueInt(t.Value, GetPVInt32(t.Value)); break;
      case mvert_date: MEMItems.SetExtensionValueDate(t.Value, GetPVTDateTime(t.Value)); break;
      case mvert_datetime: MEMItems.SetExtensionValueDateTime(t.Value, GetPVTDateTime(t.Value)); break;
      default: MEMItems.SetExtensionValue(t.Value, GetPVString(t.Value)); break;
    }
  }
}
