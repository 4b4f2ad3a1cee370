/*
 * Moves the measurement editor's settings between the registry and their records, and applies the
 * data-type settings to colours, time steps and chart pages. The editor-wide record uses an empty
 * section, the data-type record the section named by the type's descriptor. Quick-entry steps and
 * default values are runtime members outside the property list, so they are created, copied and
 * released by hand.
 */
#include "exchange/import/TG_MesEditOptions.h"

#include <QDate>
#include <cmath>
#include <QStringList>

#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"

namespace {
constexpr quint16 QX_AllParameters = 6568;
// The word itself is the stored value for "no particular program" and equals the declared default
// of MesProgram; it is not an empty string.
const QString kNull = QStringLiteral("NULL");

// The page names of GraphicPageIndex, by index.
const QStringList& PageNames() {
  // The position in this list is the page number, so the order must stay as it is. A seventh name
  // would also need the upper bound in SetGraphicPageIndex raised.
  static const QStringList names{QStringLiteral("ColumnChart"), QStringLiteral("RowChart"),
                                 QStringLiteral("Plausibilities"), QStringLiteral("Formulas"),
                                 QStringLiteral("ListCompare"), QStringLiteral("IonBalance")};
  return names;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// TGClass_MesEdit_Options

void TGClass_MesEdit_Options::ReadFromRegistry() {
  const QString key = MesEditRegistryKey;
  SetLastDataType(RegReadString(key, QString(), QStringLiteral("LastDataType"), QString()));
  SetLastInvType(RegReadString(key, QString(), QStringLiteral("LastInvType"), QString()));
  SetLastSampleType(qint16(RegReadInteger(key, QString(), QStringLiteral("LastSampleType"), 0)));
  SetGraphicHeight(qint16(RegReadInteger(key, QString(), QStringLiteral("GraphicHeight"), 120)));
  switch (RegReadInteger(key, QString(), QStringLiteral("ControllerEditType"), 0)) {
    case 1: SetRulerRangeEditType(tlre_buttonedit); break;
    case 2: SetRulerRangeEditType(tlre_edit); break;
    default: SetRulerRangeEditType(tlre_buttoncalendar); break;
  }
  SetSaveRulerRangeBetweenDataType(RegReadBool(key, QString(), QStringLiteral("SaveControllerRange"), false));
}

// Value names and edit-type numbers must match those in ReadFromRegistry, or a setting falls back
// to its default at the next read. For example, tlre_edit is written as 2 and comes back through
// case 2.
void TGClass_MesEdit_Options::WriteToRegistry() const {
  const QString key = MesEditRegistryKey;
  RegWriteString(key, QString(), QStringLiteral("LastDataType"), LastDataType());
  RegWriteString(key, QString(), QStringLiteral("LastInvType"), LastInvType());
  RegWriteInteger(key, QString(), QStringLiteral("LastSampleType"), LastSampleType());
  RegWriteInteger(key, QString(), QStringLiteral("GraphicHeight"), GraphicHeight());
  qint32 editType = 0;
  if (RulerRangeEditType() == tlre_buttonedit) editType = 1;
  else if (RulerRangeEditType() == tlre_edit) editType = 2;
  RegWriteInteger(key, QString(), QStringLiteral("ControllerEditType"), editType);
  RegWriteBool(key, QString(), QStringLiteral("SaveControllerRange"), SaveRulerRangeBetweenDataType());
}

// ---------------------------------------------------------------------------------------
// TGClass_MesEdit_DatTypOptions

void TGClass_MesEdit_DatTypOptions::InitRuntime() {
  TG_Quarlo::InitRuntime();
  TimeSpanYear = TimeSpanMonth = TimeSpanDay = TimeSpanHour = TimeSpanMinute = 0;
  FDataDefaults = TGClass_Record::CreateRoot();
}

void TGClass_MesEdit_DatTypOptions::FreeRuntime() {
  FDataDefaults.reset();
  TG_Quarlo::FreeRuntime();
}

// Copies what the property list does not cover. A source of another class gets only the base
// treatment. The default values are copied into this object's own record, so the two objects never
// share one.
void TGClass_MesEdit_DatTypOptions::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* source = dynamic_cast<TGClass_MesEdit_DatTypOptions*>(Source);
  if (!source) return;
  TimeSpanYear = source->TimeSpanYear;
  TimeSpanMonth = source->TimeSpanMonth;
  TimeSpanDay = source->TimeSpanDay;
  TimeSpanHour = source->TimeSpanHour;
  TimeSpanMinute = source->TimeSpanMinute;
  if (!FDataDefaults) FDataDefaults = TGClass_Record::CreateRoot();
  if (source->FDataDefaults) FDataDefaults->AssignValues(*source->FDataDefaults);
}

// A null DataType reads from the empty section, and the stored default values are then skipped
// because only the data type can interpret them. The "ad hoc" test comes first, since reading on
// would overwrite that program and its settings.
void TGClass_MesEdit_DatTypOptions::ReadFromRegistry(TGClass_MeasurementDataType* DataType) {
  if (MesProgram() == QStringLiteral("ad hoc")) return;
  const QString key = MesEditRegistryKey;
  const QString section = DataType ? DataType->Descriptor() : QString();
  QString program = RegReadString(key, section, QStringLiteral("MesProg"), kNull);
  // The display text for all parameters may have been stored in place of the program; it is turned
  // back into the neutral word. The comparison uses the current resource text.
  if (program == ResStr(QX_AllParameters)) program = kNull;
  SetMesProgram(program);
  SetParameterGroup(RegReadString(key, section, QStringLiteral("ParameterGroup"), QString()));
  SetShowParameterGroups(RegReadBool(key, section, QStringLiteral("ShowStfGrp"), true));
  SetShowGraphics(RegReadBool(key, section, QStringLiteral("ShowGraphics"), false));
  SetGraphicsPage(RegReadString(key, section, QStringLiteral("GraphicPage"), QStringLiteral("ColumnChart")));
  SetShowExtMesValues(RegReadBool(key, section, QStringLiteral("ShowExtMesValues"), false));
  SetBelowLimitColor(RegReadBool(key, section, QStringLiteral("BelowLimitColor"), false));
  SetCompListName(RegReadString(key, section, QStringLiteral("CompareList"), QString()));
  SetFastInput(RegReadBool(key, section, QStringLiteral("FastInput"), false));
  TimeSpanYear = RegReadInteger(key, section, QStringLiteral("FastInput_Year"), 0);
  TimeSpanMonth = RegReadInteger(key, section, QStringLiteral("FastInput_Month"), 0);
  TimeSpanDay = RegReadInteger(key, section, QStringLiteral("FastInput_Day"), 0);
  TimeSpanHour = RegReadInteger(key, section, QStringLiteral("FastInput_Hour"), 0);
  TimeSpanMinute = RegReadInteger(key, section, QStringLiteral("FastInput_Minute"), 0);
  qint32 defaults = RegReadInteger(key, section, QStringLiteral("Defaults"), 0);
  // A number outside 0 to 3 counts as no settings, the same as a missing value. The property's own
  // default of 1 therefore does not survive a read.
  if (defaults < 0 || defaults > 3) defaults = 0;
  SetRecordDefault(qint16(defaults));
  if (defaults == MesEditRecordDefault::Standard && DataType) {
    QString text = RegReadString(key, section, QStringLiteral("DefaultValues"), QString());
    // Line ends are unified before splitting, so no carriage return stays attached to a value.
    // Only empty lines at the end are dropped; those in between keep their place.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (!lines.isEmpty()) {
      if (!FDataDefaults) FDataDefaults = TGClass_Record::CreateRoot();
      DataType->EDIT_SetDefaultRecordText(FDataDefaults.get(), lines);
    }
  }
  TGClass_StringList* colors = ColorList();
  // The list is emptied first so that a repeated read again gives exactly three lines, in the
  // order in which GetColorByExpr evaluates them.
  colors->SetText(QString());
  for (const char* name : {"Color0", "Color1", "Color2"})
    colors->AddString(RegReadString(key, section, QString::fromLatin1(name), QString()));
  SetCurrentUserUseRuler(RegReadBool(key, section, QStringLiteral("UseTimeRangeController"), true));
  SetSaveRulerRangeBetweenMesPoints(RegReadBool(key, section, QStringLiteral("SaveControllerRange"), false));
}

// The numbers hold red in the lowest byte, green in the second and blue in the third: 16711680 is
// 255 * 65536, and yellow is 255 + 255 * 256 = 65535.
qint32 TGClass_MesEdit_DatTypOptions::ColorOfWord(const QString& AWord) {
  const QString w = AWord.trimmed().toUpper();
  if (w == QLatin1String("RED")) return 255;
  if (w == QLatin1String("GREEN")) return 32768;
  if (w == QLatin1String("BLUE")) return 16711680;
  if (w == QLatin1String("YELLOW")) return 65535;
  return 0;
}

// Each line is a colour word followed by rules, separated by semicolons; a rule is a condition
// with optional style letters after "@". The search does not stop at a match, so the last matching
// rule decides both colour and style. With "RED;c1@BU;c2", c1 alone gives style 1 + 4 = 5, but if
// c2 matches too the style ends at 0.
bool TGClass_MesEdit_DatTypOptions::GetColorByExpr(const QString& AFieldName, double AValue, qint32& AFontColor,
                                                   qint32& AStyle) const {
  bool result = false;
  // Without a match only the four style bits are cleared and higher bits stay; a match sets the
  // whole value anew.
  AStyle &= ~0x0F;
  const TGClass_StringList* colors = ColorList();
  for (qsizetype i = 0; i < colors->Count(); ++i) {
    QStringList items;
    for (const QString& part : colors->GetString(i).split(u';')) {
      const QString item = part.trimmed();
      if (!item.isEmpty()) items << item;
    }
    // A line without a rule ends the evaluation, so an empty Color0 also keeps Color1 and Color2
    // from being applied.
    if (items.size() < 2) break;
    for (qsizetype r = 1; r < items.size(); ++r) {
      const QString& rule = items.at(r);
      const qsizetype at = rule.indexOf(u'@');
      const QString condition = at < 0 ? rule : rule.left(at);
      const QString styles = at < 0 ? QString() : rule.mid(at + 1);
      if (!MatchesComparisonText(condition, AFieldName, AValue)) continue;
      result = true;
      AFontColor = ColorOfWord(items.first());
      AStyle = 0;
      // The letters are case-sensitive, unlike the colour word: "b" sets nothing.
      if (styles.contains(u'B')) AStyle |= 1;
      if (styles.contains(u'U')) AStyle |= 4;
      if (styles.contains(u'I')) AStyle |= 2;
      if (styles.contains(u'S')) AStyle |= 8;
    }
  }
  return result;
}

// Years and months are added in two steps, and each may shorten the day. 29 February 2024 plus one
// year and one month goes to 28 February 2025 and then 28 March, not 29 March.
TDateTime TGClass_MesEdit_DatTypOptions::AddTimeSpan(TDateTime D) const {
  // Calendar months on the date alone (no time zone can shift the day), the time of day kept.
  const QDate epoch(1899, 12, 30);
  // The whole part counts days from the epoch and the rest is the time of day: 2.5 is noon on 1
  // January 1900.
  const double days = std::floor(D);
  QDate date = epoch.addDays(qint64(days));
  date = date.addMonths(TimeSpanYear * 12);
  date = date.addMonths(TimeSpanMonth);
  TDateTime result = double(epoch.daysTo(date)) + (D - days);
  result += double(TimeSpanDay);
  // Hours and minutes become fractions of a day: 6 hours add 360 / 1440 = 0.25, and 36 minutes add
  // 2160 / 86400 = 0.025. Past midnight the sum carries into the next day.
  result += double(TimeSpanHour) * 60.0 / 1440.0;
  result += double(TimeSpanMinute) * 60.0 / 86400.0;
  return result;
}

int TGClass_MesEdit_DatTypOptions::GraphicPageIndex() const {
  const QString page = GraphicsPage();
  for (int i = 0; i < PageNames().size(); ++i)
    if (page.compare(PageNames().at(i), Qt::CaseInsensitive) == 0) return i;
  return 0;
}

// Index 0 and every index outside 1 to 5 select the first page, so the list is never read out of
// range.
void TGClass_MesEdit_DatTypOptions::SetGraphicPageIndex(int AIndex) {
  SetGraphicsPage(AIndex >= 1 && AIndex <= 5 ? PageNames().at(AIndex) : PageNames().first());
}

// ---------------------------------------------------------------------------------------
// TGClass_ListCompareOptions

void TGClass_ListCompareOptions::InitRuntime() {
  // CalcAll is kept as a plain number without a declared default, so its starting value is set
  // here, after the base setup.
  TG_Quarlo::InitRuntime();
  SetCalcAll(false);
}
