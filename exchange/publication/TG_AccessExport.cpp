/*
 * Turns a table's field definitions and records into one Access table and writes it to a file.
 * AccessExportShape comes first, since AppendAccessExportRows looks up and converts values by the
 * columns it made. WriteAccessExportFile asks nothing, so the caller has to get the answer of
 * AccessExportTargetAccepted beforehand.
 */
#include "exchange/publication/TG_AccessExport.h"

#include <QFileInfo>
#include <QLocale>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.SQLText.h"
#include "base/StoredDates.h"
#include "gis/kit/GISKitAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 QSM_Confirmation = 1732;
constexpr quint16 QSM_TableExistsOverwrite = 7650;  // "The table %s already exists! Overwrite?"
constexpr quint16 QX_AccessOtherTables = 32107;     // "The Access database %s holds other tables than %s. ..."
constexpr quint16 QX_AccessNoTableName = 32108;     // "The export to the Access database %s lacks a table name."
constexpr quint16 QX_AccessBinaryField = 32109;     // "The field %s holds binary data, ..."

// The stored text of a value as the column's kind takes it; the text itself when it is not
// of that kind (the writer then refuses it by name).
QVariant ColumnValue(const QString& AText, TGISAccessColumnKind AKind) {
  // An empty text becomes a null value, not an empty string or zero.
  if (AText.isEmpty()) return {};
  const QString t = AText.trimmed();
  bool ok = false;
  switch (AKind) {
    case TGISAccessColumnKind::Long: {
      // Whole numbers are tried first, then decimals: "12" gives 12, "12.5" the double 12.5, and
      // "abc" stays text. The C locale keeps the decimal point independent of the user's settings.
      const qlonglong v = QLocale::c().toLongLong(t, &ok);
      if (ok) return v;
      const double d = QLocale::c().toDouble(t, &ok);
      return ok ? QVariant(d) : QVariant(AText);
    }
    case TGISAccessColumnKind::Double: {
      const double d = QLocale::c().toDouble(t, &ok);
      return ok ? QVariant(d) : QVariant(AText);
    }
    case TGISAccessColumnKind::DateTime:
      try {
        if (IsValidStoredDate(t)) return StoredDateToDate(t);
        if (IsValidStoredDateTime(t)) return StoredTextToDateTime(t);
      } catch (const std::exception&) {
        // An impossible date: handed on as its text.
      }
      return AText;
    default: return AText;
  }
}

}  // namespace

TGISAccessWriteTable AccessExportShape(const TGClass_FieldDefs& ADefs, const QString& ATableName) {
  if (ATableName.trimmed().isEmpty()) throw EQuarloError::CreateResFmt(QX_AccessNoTableName, {QString()});
  TGISAccessWriteTable table;
  table.Name = ATableName;
  for (int i = 0; i < ADefs.Count(); ++i) {
    const TGClass_FieldDef* f = ADefs.Field(i);
    TGISAccessWriteColumn c;
    c.Name = f->Field_Name();
    switch (f->FieldType()) {
      case quardft_Text:
        // A length of 0 or one above the Access limit cannot be a text column, so such fields
        // become memo columns.
        if (f->Field_Len() >= 1 && f->Field_Len() <= GISAccessMaxTextLength) {
          c.Kind = TGISAccessColumnKind::Text;
          c.TextLength = f->Field_Len();
        } else {
          c.Kind = TGISAccessColumnKind::Memo;
        }
        break;
      case quardft_Int: c.Kind = TGISAccessColumnKind::Long; break;
      case quardft_Double: c.Kind = TGISAccessColumnKind::Double; break;
      case quardft_Date:
      case quardft_TimeStamp: c.Kind = TGISAccessColumnKind::DateTime; break;
      // One binary field stops the whole export while the shape is being built, before any row is
      // converted.
      case quardft_Blob: throw EQuarloError::CreateResFmt(QX_AccessBinaryField, {c.Name});
      default: c.Kind = TGISAccessColumnKind::Memo; break;
    }
    table.Columns.append(c);
  }
  return table;
}

void AppendAccessExportRows(TGISAccessWriteTable& ATable, const TGClass_Table& AData) {
  const TGClass_FieldDefs* defs = AData.TableStructure() ? AData.TableStructure()->FieldDefs() : nullptr;
  QList<int> source;
  for (const TGISAccessWriteColumn& c : ATable.Columns) {
    // Columns are matched to fields by name without regard to case, and the first match counts. A
    // column that keeps -1 gets a null in each row, so data with fewer or reordered fields still
    // fits.
    int index = -1;
    for (int i = 0; defs && i < defs->Count(); ++i)
      if (defs->Field(i)->Field_Name().compare(c.Name, Qt::CaseInsensitive) == 0) {
        index = i;
        break;
      }
    source.append(index);
  }
  for (int r = 0; r < AData.RecordCount(); ++r) {
    const TGClass_Record* record = AData.GetRecord(r);
    QList<QVariant> row;
    row.reserve(ATable.Columns.size());
    for (int c = 0; c < ATable.Columns.size(); ++c)
      row.append(source[c] < 0 || !record ? QVariant() : ColumnValue(record->GetValue(source[c]), ATable.Columns[c].Kind));
    // Rows are added to those already there, so several tables can be appended to one shape in
    // turn. A missing record still gives a row, filled with nulls.
    ATable.Rows.append(row);
  }
}

// Decides whether the file may be written. A new file, or a database without tables, is accepted
// without a question; one holding only the named table needs a Yes, with No preselected; a table
// of another name raises an error, even if the named one is there too.
bool AccessExportTargetAccepted(const QString& AFileName, const QString& ATableName) {
  if (ATableName.trimmed().isEmpty()) throw EQuarloError::CreateResFmt(QX_AccessNoTableName, {AFileName});
  if (!QFileInfo::exists(AFileName)) return true;
  const QStringList tables = GISAccessTableNames(AFileName);
  bool holdsTable = false;
  for (const QString& t : tables) {
    if (t.compare(ATableName, Qt::CaseInsensitive) == 0)
      holdsTable = true;
    else
      throw EQuarloError::CreateResFmt(QX_AccessOtherTables, {AFileName, ATableName});
  }
  if (!holdsTable) return true;
  return AskMessage(ResStrFmt(QSM_TableExistsOverwrite, {ATableName}), ResStr(QSM_Confirmation),
                    MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) == mrYes;
}

void WriteAccessExportFile(const QString& AFileName, const TGISAccessWriteTable& ATable) {
  // The target folder is seen to before the writer opens the file.
  ForceFileDirectory(AFileName);
  GISWriteAccessFile(AFileName, {ATable});
}
