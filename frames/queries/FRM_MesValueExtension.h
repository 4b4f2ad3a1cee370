#pragma once
// The frame of the additional information of one measured value: qualifier, limits of
// quantification and detection, method and remarks; laboratory data (with the data type's
// extended parameters); the laboratory work status (with its laboratory status option).
// Bound to no class: a host that edits measurement values embeds it, sets its DataType and
// calls SetupFrame for the value under the cursor, SetupEditMode and CancelEdit. A field can
// be entered only when the project database's extended table for the data type has its
// column. CancelEdit puts back the extension and the record state from before the edit.
#include <functional>
#include <optional>

#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TGClass_Database;
class TGClass_MeasurementDataType;
class TGClass_TableStructure;
class TQuarloCBDropDownList;
class TQuarloCxDateEdit;
class TQuarloCxTimeEdit;
class TQuarloEdit;
class TQuarloMemo;
class TQuarloPageControl;
class TQuarloTabSheet;

inline constexpr quint16 PCC_MesValueExtCharChange = 303;
inline constexpr quint16 PCC_MesValueExtChange = 302;

class TGFRM_MesValueExtension : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  // The extended measured-value table of the database for a data type and a parameter type
  // letter (the database's own answer unless a test puts another in place).
  using TStructureSource =
      std::function<TGClass_TableStructure*(TGClass_Database*, const TGClass_MeasurementDataType&, QChar)>;
  static void SetStructureSource(TStructureSource ASource);

  explicit TGFRM_MesValueExtension(QWidget* AOwner);
  ~TGFRM_MesValueExtension() override;

  void SetDataType(TGClass_MeasurementDataType* AValue);
  TGClass_Record* CurrentRecord() const { return FRecord; }
  void SetupFrame(TGClass_Database* ADatabase, TGClass_Record* AGRecord, int AFieldIndex);
  void SetupEdits() override;
  void SetupEditMode(bool AllowEdit);
  void CancelEdit();
  void PrepareInputFields();
  void ExtPagesChange();

  TQuarloPageControl* ExtPages;
  TQuarloTabSheet *PageExt, *PageLab, *PageCond;
  TQuarloLabel* LBDebug;
  TQuarloLabel* LMesUnit;
  TQuarloLabel *LMesChar, *LMesSensib, *LMesMethod, *LMesComment;
  TQuarloCBDropDownList* EMesChar;
  TQuarloEdit* EMesSensib;
  TQuarloCBDropDownList* EMesMethod;
  TQuarloMemo* EMesComment;
  TQuarloLabel *LMesLabor, *LMesMatrix, *LMesExtract, *LMesLabNr, *LMesEvid, *LMesConfid, *LMesSmpDate,
      *LMesSmpTime, *LMesPlausi, *LMesPrep, *LMesRelation, *LMesInterp;
  TQuarloCBDropDownList *EMesLabor, *EMesMatrix;
  TQuarloEdit *EMesExtract, *EMesLabNr, *EMesEvid, *EMesConfid, *EMesPlausi, *EMesPrep, *EMesRelation, *EMesInterp;
  TQuarloCxDateEdit* EMesSmpDate;
  TQuarloCxTimeEdit* EMesSmpTime;
  TQuarloLabel *LMesCreate, *LMesModify, *LMesMature, *LMesLabCond, *LMesLabLab;
  TQuarloLabel *EMesCreate, *EMesModify, *EMesLabCond, *EMesLabLab;
  TQuarloCxDateEdit* EMesMature;

 private:
  struct TInput {
    TQuarloLabel* Label;
    QWidget* Control;
    const char* Column;
    int Page;  // 0, 1, 2
  };
  QList<TInput> Inputs() const;
  bool HasOption(int APage) const;
  void ShowExtension();
  void ClearInputFields();
  void UpdateFieldAvailability();
  // The extension of the current value for writing (made when missing); nullptr without a
  // record or field.
  TMEMClass_MesValueExtension* PrepareExtensionForWrite();
  void WriteText(int AIndex, const QString& AValue, quint16 ACode);
  void WriteNumber(int AIndex, const QString& AText);
  void EMesMethodChange();
  void EMesSmpDateChange();
  void EMesSmpTimeChange();
  void EMesMatureChange();
  QString RegistrySection() const;

  TGClass_Database* FDatabase = nullptr;
  TGClass_MeasurementDataType* FDataType = nullptr;
  TGClass_Record* FRecord = nullptr;
  int FFieldIndex = -1;
  TMEMClass_MesValueExtension* FMesValExt = nullptr;
  // The value's extension and the record's state as they were when shown (no extension:
  // nullopt), for CancelEdit.
  std::optional<TMEMClass_MesValueExtension> FBackupMesValExt;
  TRecordState FBackupRecordState = trst_read;
  bool FHasBackup = false;
};
