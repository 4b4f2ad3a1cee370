#pragma once
// The panel with which an import method lets the user choose an import file, the table,
// sheet or column separator within it, the header-line and date-format options, and look
// at the rows that were read, selecting or deleting rows before the import. All reading is
// done by the panel's import helper; the panel forwards the choices and shows the helper's
// table in a grid.

#include <QString>
#include <functional>
#include <memory>

#include "ui/Quarlo.Controls.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TGClass_GMesImportDataSource;
class TGClass_Table;
class TQuarloCxGrid;
class TQuarloImportHelper;

inline constexpr quint16 QX_ChooseImportFile = 6129;     // "Choose an import file"
inline constexpr quint16 QX_FormatOptions = 8969;        // "Format options"
inline constexpr quint16 QX_FirstRowNames = 4159;        // "First row contains column names"
inline constexpr quint16 QX_DateFormatCaption = 4160;    // "Date format"
inline constexpr quint16 QX_TableWithoutRecords = 4157;  // "The selected table does not contain any records."
inline constexpr quint16 QX_SelectAllRows = 4156;        // "Select all"
inline constexpr quint16 QX_DeleteRows = 4748;           // "Delete records"
inline constexpr quint16 QX_NoImportRowsSelected = 4158; // "There are no import rows selected."

class TQuarloImportFilePreview : public TQuarloPanel {
  Q_OBJECT
 public:
  explicit TQuarloImportFilePreview(QWidget* AOwner = nullptr);
  ~TQuarloImportFilePreview() override;

  TQuarloImportHelper* ImportHelper() const { return FImportHelper.get(); }
  bool FirstLineHeader() const;
  void SetFirstLineHeader(bool AValue);
  // The date format for spreadsheets and text files; empty for the other kinds.
  QString DateFormat() const;
  QString QuarloRegKey;
  int LeftMargin() const { return FLeftMargin; }
  bool SelectAllRecords = true;
  bool AllowDelete() const { return FAllowDelete; }
  void SetAllowDelete(bool AValue);
  void SetFormatOptionsVisible(bool AValue);
  TQuarloCxGrid* QuarloCxGrid() const { return TableGrid; }
  bool InSetup = false;

  // The open dialog over the helper's filter; on OK the file is taken (SetImportFile).
  void OpenFile();
  QString ImportFile() const;
  void SetImportFile(const QString& AName);
  QString ImportTable() const;
  void SetImportTable(const QString& AName);
  void RefreshPreview();
  void ResetAll();
  // True when no grid exists, or (after message 4158) when no row is selected.
  bool EmptySelection();
  void UpdateFileView();
  // The delete button: the grid's delete action on the selected rows (confirmed there), which
  // raises OnAfterDeleteRecords when a row went.
  void DeleteSelectedRows();
  void SelectAllRows();

  std::function<void()> OnChange;
  std::function<void()> OnFinishExcelOpen;
  std::function<void(TGClass_Table*)> OnAfterDeleteRecords;
  std::function<TGClass_GMesImportDataSource*()> OnGetOptionsClass;
  // Replaces the date-format edit's own handler (which keeps DateFormat).
  std::function<void()> OnDateFormatChange;
  // The optional list that receives the source field names.
  QListWidget* LBoxSourceFields = nullptr;

  QGroupBox* GBPreview;
  QToolButton* BTOpen;
  QLabel* LBFile;
  QWidget* PNTable;
  QLabel* LBCombo;
  QComboBox* TableList;
  QPushButton* BTFormatOptions;
  QWidget* PNTableOptions;
  QCheckBox* CBHeader;
  QLabel* LBDateFormat;
  QLineEdit* EDDateFormat;
  QWidget* PNGrid;
  QLabel* LBInfo;
  QWidget* PNGridButtons;
  QToolButton* BTAll;
  QToolButton* BTDelete;
  TQuarloCxGrid* TableGrid = nullptr;

 private:
  void FreeGrid();
  void FillTableList();
  void FillSourceFields();
  void ApplyDataSourceFormat();
  void ShowTableData();
  void CBHeaderClick();
  void BTFormatOptionsClick();
  void HelperFinishOpen();

  std::unique_ptr<TQuarloImportHelper> FImportHelper;
  QString FDateFormat;
  int FLeftMargin = 10;
  bool FAllowDelete = false;
  bool FFormatOptionsVisible = true;
};
