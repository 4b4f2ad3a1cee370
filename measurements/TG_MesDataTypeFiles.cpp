// Measurement programs and comparison lists of a data type: finding programs, their field
// definitions, and the text files the program and comparison-list frames import and export
// (8-bit Windows-1252, lines ended by CR LF).
#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/Quarlo.Dialogs.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_CompList.h"

namespace {
constexpr quint16 QX_NotAProgramFile = 7255;   // "This is not a valid measurement program file!"
constexpr quint16 QX_FileNotOpened = 1044;     // "The file %s could not be opened."
constexpr quint16 QX_NotACompList = 7380;      // "This is not a valid comparison list"
constexpr quint16 QX_AnalysisErrorCaption = 6037;

const QString kProgramHeader = QStringLiteral("[FIELDLISTS]");
const QString kCompListHeader = QStringLiteral("[COMPLIST]");

// The text inside the last bracket pair; without a closing bracket the rest of the line.
QString InsideLastBrackets(const QString& ALine) {
  const qsizetype open = ALine.lastIndexOf(u'[');
  if (open < 0) return QString();
  const qsizetype close = ALine.indexOf(u']', open + 1);
  return close < 0 ? ALine.mid(open + 1) : ALine.mid(open + 1, close - open - 1);
}

// The value with its decimals and "." (a list field without decimals keeps every digit).
QString ValueText(double AValue, qint32 ADecimals) {
  static const TFormatSettings english = TFormatSettings::English();
  if (ADecimals < 0) return QString::number(AValue, 'g', 15);
  return FloatToStrF(AValue, TFloatFormat::ffFixed, 18, ADecimals, english);
}
}  // namespace

TGClass_MesProgram* TGClass_MeasurementDataType::MESPROGRAM_Get(const QString& AName) const {
  for (TGClass_MesProgram* p : ItemsOf<TGClass_MesProgram>(MesPrograms()))
    if (p->Name() == AName) return p;
  return nullptr;
}

TGClass_MesProgram* TGClass_MeasurementDataType::MESPROGRAM_GetStandard() const {
  for (TGClass_MesProgram* p : ItemsOf<TGClass_MesProgram>(MesPrograms()))
    if (p->Standard()) return p;
  return nullptr;
}

void TGClass_MeasurementDataType::MESPROGRAMS_GetList(QStringList& AList) const {
  for (TGClass_MesProgram* p : ItemsOf<TGClass_MesProgram>(MesPrograms())) AList << p->Name();
}

void TGClass_MeasurementDataType::MESPROGRAMS_GetFieldDefs(const QString& AProgramName, TGClass_FieldDefs& AList) const {
  const TGClass_MesProgram* program = MESPROGRAM_Get(AProgramName);
  if (!program) return;
  QStringList names;
  program->GetFields(names);
  for (const QString& name : names)
    if (TGClass_FieldDef* f = FIELDDEFS_DATTYPE_FindFieldDef(name)) AddItemOf<TGClass_FieldDef>(&AList)->AssignClass(f);
}

void TGClass_MeasurementDataType::MESPROGRAMS_Import(const QString& AFileName) {
  TStringList lines;
  try {
    lines.LoadFromFile(AFileName);
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_FileNotOpened, {AFileName});
  }
  // A failure of its content too names the file under the same line.
  try {
    if (lines.Count() == 0 || lines[0] != kProgramHeader) return;
    // The whole file is read before any program is added: a file that fails half-way
    // leaves the programs as they were.
    struct TReadProgram {
      QString Name;
      QStringList Fields;
    };
    QList<TReadProgram> read;
    for (int i = 1; i < lines.Count(); ++i) {
      const QString& line = lines[i];
      if (line.startsWith(u'[')) {
        read.append({InsideLastBrackets(line), {}});
        continue;
      }
      if (read.isEmpty()) throw EQuarloError::CreateRes(QX_NotAProgramFile);
      read.last().Fields << line;
    }
    for (const TReadProgram& r : read) {
      // A name others begin with gets the number after their count, or the next one no
      // program has: no two programs share a name.
      QString name = r.Name;
      if (const int n = MesPrograms()->CountMesProgram(name); n > 0) {
        int k = n + 1;
        auto numbered = [&] { return r.Name + QStringLiteral(" (") + QString::number(k) + u')'; };
        while (MESPROGRAM_Get(numbered())) ++k;
        name = numbered();
      }
      TGClass_MesProgram* program = MesPrograms()->AddProgram(name);
      for (const QString& field : r.Fields) program->FieldList()->AddString(field);
    }
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_FileNotOpened, {AFileName});
  }
}

void TGClass_MeasurementDataType::MESPROGRAMS_Export(const QString& AFileName) const {
  TStringList lines;
  lines.Add(kProgramHeader);
  for (TGClass_MesProgram* p : ItemsOf<TGClass_MesProgram>(MesPrograms())) {
    lines.Add(u'[' + p->Name() + u']');
    QStringList names;
    p->GetFields(names);
    for (const QString& n : names) lines.Add(n);
  }
  // A name the system code page cannot hold (read from a file in UTF-8, or typed) is never
  // written as '?': such a file is written in UTF-8 with its byte-order mark, which the import
  // reads.
  const QString text = lines.Text();
  const bool fits = AnsiCodePageToUnicode(UnicodeToAnsiCodePage(text, SystemCodePage()), SystemCodePage()) == text;
  lines.SaveToFile(AFileName, fits ? TTextFileEncoding::SystemCodePage : TTextFileEncoding::UTF8);
}

void TGClass_MeasurementDataType::COMPLIST_ExportToFile(const QString& AFileName, const TGClass_CompList& AList) const {
  const TGClass_CompListGroup* group = ParentAs<TGClass_CompListGroup>(&AList);
  if (!group) return;
  TStringList lines;
  lines.Add(kCompListHeader);
  lines.Add(group->GroupName());
  lines.Add(AList.ListName());
  lines.Add(AList.Stand());
  lines.Add(AList.Short());
  for (TGClass_CompListField* f : ItemsOf<TGClass_CompListField>(AList.CompListFields()))
    lines.Add(f->FieldName() + u'=' + ValueText(f->Value(), f->Decimals()) + u'[' + f->FieldUnitSymbol() + u']');
  lines.SaveToFile(AFileName);
}

void TGClass_MeasurementDataType::COMPLIST_ImportFromFile(const QString& AFileName, TGClass_CompList& ATarget) const {
  TStringList lines;
  lines.LoadFromFile(AFileName);
  if (lines.Count() == 0 || lines[0] != kCompListHeader) {
    ShowMessageRes(QX_NotACompList, QX_AnalysisErrorCaption, mtError);
    return;
  }
  auto line = [&](int AIndex) { return AIndex < lines.Count() ? lines[AIndex] : QString(); };
  TQuarloPtr<TGClass_CompListFields> fields = TGClass_CompListFields::CreateRoot();
  for (int i = 5; i < lines.Count(); ++i) {
    const QString& text = lines[i];
    const QString name = text.section(u'=', 0, 0);
    QString valueText = text.section(u'=', 1, 1);
    QString unit;
    if (valueText.contains(u'[')) {
      unit = InsideLastBrackets(valueText);
      valueText = valueText.section(u'[', 0, 0);
    }
    double value = 0;
    if (!TryTextToFloat(valueText, value)) continue;
    const TGClass_FieldDef* param = MESPARAM_DATTYPE_FindFieldDef(name);
    if (!param) continue;
    auto* f = AddItemOf<TGClass_CompListField>(fields.get());
    f->SetValue(value);
    f->SetFieldName(name);
    f->SetFieldUnitSymbol(unit.isEmpty() ? param->Field_Unit() : unit);
    quint8 options = 0;
    f->SetDecimals(param->GetDatabaseUnitDisplayDecimals(options));
  }
  ATarget.SetListName(line(2));
  ATarget.SetStand(line(3));
  ATarget.SetShort(line(4));
  ATarget.CompListFields()->AssignClass(fields.get());
}

// --- parameter selection files -----------------------------------------------------------

TSTMIdf ParameterSelectionStmIdf() { return TSTMIdf{QStringLiteral("Quarlo-MeasurementDataTypes"), 1, 1, 1, 1}; }

void SaveParameterSelectionFile(TGClass_MeasurementDataTypes& AList, const QString& AFileName) {
  TQuarloStream stream;
  {
    TSWriter writer(stream);
    writer.WriteStreamHeader(0, ParameterSelectionStmIdf());
    AList.TGStore(writer);
  }
  stream.SaveToFile(AFileName);
}

TQuarloPtr<TGClass_MeasurementDataTypes> LoadParameterSelectionStream(TQuarloStream& AStream) {
  const TSTMIdf idf = ParameterSelectionStmIdf();
  AStream.CheckStream(idf);
  AStream.SetPosition(0);
  TQuarloPtr<TGClass_MeasurementDataTypes> list = TGClass_MeasurementDataTypes::CreateRoot();
  TSReader reader(AStream);
  reader.SkipStreamHeader(idf);
  list->LoadFromReader(reader);
  return list;
}

TQuarloPtr<TGClass_MeasurementDataTypes> LoadParameterSelectionFile(const QString& AFileName) {
  TQuarloPtr<TGClass_MeasurementDataTypes> list;
  const TSTMIdf idf = ParameterSelectionStmIdf();
  LoadClassStreamFile(AFileName, &idf, [&](TQuarloStream& S) { list = LoadParameterSelectionStream(S); });
  return list;
}
