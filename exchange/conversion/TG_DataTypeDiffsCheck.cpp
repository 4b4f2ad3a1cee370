/*
 * Makes a copy of measurements depend on the user's consent: CheckTargetDataTypeDiffs has the
 * target's description compute its differences from the source and passes a non-empty list to the
 * installed dialog. The dialog sits in one process-wide slot filled through SetNamedDialog, which
 * has to happen before a check that finds differences, because an empty slot counts as a refusal.
 * The remaining functions turn such a list into separated text lines and a file.
 */
#include "exchange/conversion/TG_DataTypeDiffsCheck.h"

#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.IOUtils.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

TShowDataTypeDiffsDialog& DialogSlot() {
  // A function-local static is constructed on first use, so a dialog can be installed even while
  // other units still initialise their statics.
  static TShowDataTypeDiffsDialog dialog;
  return dialog;
}

QString CsvField(const QString& AValue, QChar ASeparator) {
  if (!AValue.contains(ASeparator) && !AValue.contains(u'"') && !AValue.contains(u'\n') && !AValue.contains(u'\r'))
    return AValue;
  QString quoted = AValue;
  // With ; as separator, a;"b" becomes a;""b"" here and "a;""b""" below. Doubling after the outer
  // quotes were added would double those too.
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

}  // namespace

bool SetNamedDialog(const QString& AName, TShowDataTypeDiffsDialog ADialog) {
  if (AName != QLatin1String(kShowDataTypeDiffsDialogName)) return false;
  DialogSlot() = std::move(ADialog);
  return true;
}

bool ShowDataTypeDiffsDialog(TGClass_MeasurementDataTypeDiffs& ADiffs, const QString& ATargetDatabaseName,
                             TAddObjectOptions& AAddObjectOptions) {
  if (!DialogSlot()) return false;
  // The dialog edits a copy, so options changed before the user cancels do not reach the caller.
  TAddObjectOptions options = AAddObjectOptions;
  if (!DialogSlot()(ADiffs, ATargetDatabaseName, options)) return false;
  AAddObjectOptions = options;
  return true;
}

bool CheckTargetDataTypeDiffs(TGClass_Database& ASourceDatabase, TGClass_Database& ATargetDatabase,
                              const QStringList& AObjectTypes, TAddObjectOptions& AAddObjectOptions) {
  if (&ASourceDatabase == &ATargetDatabase) return true;
  TGClass_MeasurementDescription* source = ASourceDatabase.MeasurementDescription();
  TGClass_MeasurementDescription* target = ATargetDatabase.MeasurementDescription();
  // Without both descriptions and the source's object types there is nothing to compare, and the
  // copy goes on unasked.
  if (!source || !target || !ASourceDatabase.ObjectTypeDefinitions()) return true;
  QStringList dataTypes;
  source->DATATYPE_ROOT_ObjectTypesDataTypes(*ASourceDatabase.ObjectTypeDefinitions(), AObjectTypes, dataTypes);
  TQuarloPtr<TGClass_MeasurementDataTypeDiffs> diffs = TGClass_MeasurementDataTypeDiffs::CreateRoot();
  target->CalculateDataTypeDiffs(*source, dataTypes, *diffs);
  bool any = false;
  for (TGClass_MeasurementDataTypeDiff* d : ItemsOf<TGClass_MeasurementDataTypeDiff>(diffs.get())) any = any || d;
  if (!any)
    return true;
  return ShowDataTypeDiffsDialog(*diffs, ATargetDatabase.DatabaseName(), AAddObjectOptions);
}

QStringList DataTypeDiffLines(const TGClass_MeasurementDataTypeDiffs& ADiffs, QChar AListSeparator) {
  QStringList lines;
  for (TGClass_MeasurementDataTypeDiff* d : ItemsOf<TGClass_MeasurementDataTypeDiff>(&ADiffs))
    lines << CsvField(d->DiffDescription(), AListSeparator) + AListSeparator +
                 CsvField(d->SourceParameterName(), AListSeparator) + AListSeparator +
                 CsvField(d->DataTypeName(), AListSeparator);
  return lines;
}

void SaveDataTypeDiffs(const QString& AFileName, const TGClass_MeasurementDataTypeDiffs& ADiffs,
                       QChar AListSeparator) {
  QString text;
  for (const QString& line : DataTypeDiffLines(ADiffs, AListSeparator)) text += line + QStringLiteral("\r\n");
  ByteArrayVariantToFile(AFileName, UnicodeToAnsiCodePage(text, SystemCodePage()));
}
