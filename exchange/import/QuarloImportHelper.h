#pragma once
// The reader of one table of an outside file for the import commands: the file kind by its
// extension, the tables the file offers (sheets, Access tables, text separators), the chosen
// table read with or without a header line, the laboratory layouts (table by column and
// Octoware files) and back, and the field names and sample contents for the link editors.
// Workbooks open in the background on the default thread pool; the task holds only a shared
// state, and its hand-back on the UI thread is dropped when the helper was freed or given
// another file meanwhile.

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "base/StringList.h"
#include "gis/kit/GISGeo.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_Table;
class TGClass_FieldDefs;
class TGClass_GMesImportDataSourceLDM;
class TExcelAdapter;
struct TImportHelperReceiver;

enum TQuarloImportFileType : quint8 {
  gift_noselected = 0,
  gift_xls = 1,
  gift_mdb = 2,
  gift_txt = 3,
  gift_log = 4,
  gift_oct = 5,
  gift_xls2007 = 6,
  gift_shp = 7
};

// Message numbers.
inline constexpr quint16 QX_ImportTables = 1137;       // "Tables"
inline constexpr quint16 QX_ImportSeparators = 1791;   // "Separators"
inline constexpr quint16 QX_ImportTAB = 6213;          // "TAB"
inline constexpr quint16 QX_ImportSpace = 8977;        // "Space"
inline constexpr quint16 QX_ImportContent = 4716;      // "Content"
inline constexpr quint16 QX_ImportNoAccessDriver = 20114;   // "Access files cannot be read here: ..."
inline constexpr quint16 QX_ImportAccessUnreadable = 20115; // "The Access file %s cannot be read: %s"
inline constexpr quint16 QX_ImportTableNameRefused = 20116; // "The table name %s is not one of the file's tables."
inline constexpr quint16 QX_ImportStillOpening = 20117;     // "The file %s is still being opened."

// The kind of a file by its extension (letter case ignored): ".XLS", ".XLSX", ".MDB" and
// ".ACCDB", ".SHP", anything else text.
TQuarloImportFileType ImportFileTypeOf(const QString& AFileName);
// A plain identifier: a letter or "_", then letters, digits and "_", at most 64. (A table of
// an Access or SQLite source is read by any name the file lists, quoted.)
bool IsPlainImportTableName(const QString& AName);

class TQuarloImportHelper {
 public:
  TQuarloImportHelper();
  ~TQuarloImportHelper();
  TQuarloImportHelper(const TQuarloImportHelper&) = delete;
  TQuarloImportHelper& operator=(const TQuarloImportHelper&) = delete;

  QString SelectedFile() const { return FSelectedFile; }
  void SetSelectedFile(const QString& AName);
  TQuarloImportFileType SelectedFileType() const { return FSelectedFileType; }
  void SetSelectedFileType(TQuarloImportFileType AType) { FSelectedFileType = AType; }
  bool FirstLineHeader() const { return FFirstLineHeader; }
  void SetFirstLineHeader(bool AValue);
  const TStringList& TableNames() const { return FTableNames; }
  QString TableListLabel() const { return FTableListLabel; }
  QString SelectedTable() const { return FSelectedTable; }
  void SetSelectedTable(const QString& AValue);
  TGClass_Table* ImportData() const { return FTableData.get(); }
  bool HasImportData() const;
  QString FileFilter() const { return FFileFilter; }
  const TGClass_FieldDefs* OriginalStructure() const { return FOriginalStructure.get(); }
  // True while a workbook opens in the background.
  bool IsOpening() const { return FOpening; }
  // The error of the last background open (empty when it succeeded).
  QString OpenError() const { return FOpenError; }

  std::function<void()> OnStartOpen;
  std::function<void()> OnFinishOpen;

  void GetSourceFieldNames(QStringList& AItems) const;
  QString GetFieldContents(const QString& AFieldName) const;
  void TransformDataSourceLDM(const TGClass_GMesImportDataSourceLDM& ADataSourceLDM);
  void TransformDataSourceOctoware();
  void RestoreOriginalData();

 private:
  struct TOpenState;
  void ClearTables();
  void ClearFileState();
  void ReadSelectedTable();
  void ReadAccessTable();
  void ReadAccessTableNames();
  void ReadXLSTable();
  void FinishOpen(const std::shared_ptr<TOpenState>& AState, quint64 AGeneration);
  void DetectUnitsAndKeepStructure();

  QString FSelectedFile;
  TQuarloImportFileType FSelectedFileType = gift_noselected;
  TStringList FTableNames;
  QString FTableListLabel;
  std::unique_ptr<TExcelAdapter> FExcelAdapter;
  QString FSelectedTable;
  TQuarloPtr<TGClass_Table> FTableData;
  TQuarloPtr<TGClass_Table> FOriginalTableData;
  TQuarloPtr<TGClass_FieldDefs> FOriginalStructure;
  bool FFirstLineHeader = true;
  QString FFileFilter;
  bool FOpening = false;
  QString FOpenError;
  quint64 FGeneration = 0;
  QList<TGISXLSSheet> FXlsSheets;
  // The receiver of the background hand-back: the task keeps only a weak reference, so a
  // hand-back after the helper was freed finds none.
  std::shared_ptr<TImportHelperReceiver> FReceiver;
};
