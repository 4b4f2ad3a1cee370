#pragma once
// The editing context of one location: the location object as the input-mask editor holds it
// while a user edits it. It answers, field by field and record by record, what may be edited,
// which codes a code list offers, what else changes with a field, whether a record is valid,
// which category version to show and how data-sequence tables are prepared. It loads and
// saves nothing itself. User-interface thread only.

#include "objects/TG_QuarloObject.h"
#include "tables/TG_Plausibility.h"

class TDictionaryQueryRestriction;
class TGClass_Database;
struct TTG_ValidInfo;

// Messages of the edit object (German texts only).
inline constexpr quint16 QX_EditElevationCaption = 9130;   // caption of the elevation question
inline constexpr quint16 QX_EditElevationQuestion = 9131;  // "... einer Höhe von %f m ermittelt ..."
inline constexpr quint16 QX_EditArchiveNumberNotice = 9316;
// The field default that makes a general-data field editable only while it is empty.
inline constexpr const char* EditReadOnlyAfterCreate = "$%ReadOnlyAfterCreate$";

class TGClass_QuarloEditObject : public TGClass_QuarloObject {
  QUARLO_CLASS(TGClass_QuarloEditObject, TGClass_QuarloObject)
 public:
  static constexpr quint16 ClassID = 1452;

  // --- editability, code lists, insert, post, code scan, plausibility, masks, field changes
  // (TG_QuarloEditObject.cpp, TG_QuarloEditObjectChange.cpp)
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override { return QStringLiteral("Edit object"); }

  // The empty data-sequence table shown for a data sequence without a table yet (owned,
  // not stored; nullptr until one is made). Setting frees the earlier one.
  TGClass_Table* EditEmptyDataSequence() const { return FEditEmptyDataSequence.get(); }
  void SetEditEmptyDataSequence(TQuarloPtr<TGClass_Table> ATable) { FEditEmptyDataSequence = std::move(ATable); }

  // Whether the field of the record may be edited now; a record outside any table structure
  // is editable, and a field the structure lacks takes part in no rule.
  bool Edit_CanEditField(TGClass_Record* EditRecord, int FieldIndex);
  // Which codes the field's code list may offer; true when R restricts them.
  bool Edit_GetDictionaryRestriction(TGClass_Record* AEditRecord, int AFieldIndex, const QString& ADefaultClassName,
                                     TDictionaryQueryRestriction& R);
  // What else changes when field AFieldIndex of the record changed: every field written is
  // added to ACalculatedFields, every field whose code list depends on the changed one to
  // ADictionaryRefreshFields; ACalculationMessage gets a text for the user, else stays.
  void Edit_FieldContentChanged(TGClass_Table* AEditTable, TGClass_Record* AEditRecord, int AFieldIndex,
                                TGClass_IDList* ACalculatedFields, TGClass_IDList* ADictionaryRefreshFields,
                                QString& ACalculationMessage);
  // The plausibility rules of kind PlausiType of the table's structure against the record;
  // AValidInfo takes the parser's result (a failure sets IsValid to false).
  void Edit_ValidateRecordPlausibilities(TGClass_Table* ValidateTable, TGClass_Record* AValidateRecord,
                                         TTG_ValidInfo& AValidInfo, TPlausiType PlausiType);
  // The user name the rules see: the owner of the database's connection, else the name of
  // the account the program runs under in capitals (never a name from the environment);
  // empty without a database.
  QString Edit_DataBaseUserName() const;
  // A new sample record gets a new INVID; a duplicated record its formulas again and, in a
  // sample table, a new test id.
  void Edit_AfterInsertRecord(TGClass_Table* AEditTable, TGClass_Record* ANewRecord, bool DuplicatedRecord);
  // A piezometer element keeps an INVID only while its element code is a measuring point.
  void Edit_RecordPost(TGClass_Table* AEditTable, TGClass_Record* AEditRecord);
  // A scanned code starts the record; false when the structure has no code scanning.
  bool Edit_NewCodeScanRecord(TGClass_Table* EditTable, TGClass_Record* EditRecord, const QString& ACodeScan,
                              int& SelectFieldIndex, bool& RecordComplete);
  // Loads the general-data mask that the object's variables of kind 17 select; true when it
  // was the last used one already.
  bool GENDATA_SetMaskFromLocVars();
  // --- end of editability and field changes

  // --- record validation, category versions and data-sequence tables
  // (TG_QuarloEditObjectValidate.cpp, TG_QuarloEditObjectVersions.cpp)

  // The content rules of a record before the editor posts it, in a fixed order: layer depths
  // and layer syntax, DABO composition, begin and end depths, well elements, groundwater
  // levels, drilling and profile dates, interpretation groups, the SABIS checks and the
  // error rules of the table's plausibilities. Only fields whose index is in Fields are
  // checked. The first failing check sets IsValid false, InFieldIndex and ErrorMessage (in
  // the user-interface language) and ends the validation; a passing record leaves IsValid
  // as it was. Nothing is raised by the checks; failures of the database look-ups and of
  // the layer syntax check pass through.
  void Edit_ValidateRecordContent(TGClass_Table* ValidateTable, TGClass_Record* ValidateRecord,
                                  const TGClass_IDList* Fields, TTG_ValidInfo& ValidInfo);

  // Category versions: which version of a category the editor shows.
  enum TEditorNavigation : quint8 {
    engd_GotoFirst = 0,
    engd_GotoLast = 1,
    engd_GotoPrev = 2,
    engd_GotoNext = 3,
    engd_Create = 4,
  };
  // AVersion -1 takes the first version of the category; without any, version 1 for the
  // object type "LGRBSTV2" and 0 for any other. The version's table (created when needed)
  // and the index of its record in the master table; nullptr without a master table.
  TGClass_Table* EDIT_PrepareVersion(TCategorieTableType ACategorieTableType, qint32& AVersion,
                                     int& AVersionRecordIndex);
  TGClass_Table* EDIT_PrepareVersion(TCategorieTableType ACategorieTableType, qint32& AVersion);
  // The version number the move leads to, its table prepared and VersionRecordIndex moved to
  // its record; -1 (nothing changed) beyond the first or last version or without a master
  // table.
  qint32 EDIT_NavigateVersion(TCategorieTableType ACategorieTableType, TEditorNavigation Navigation,
                              int& VersionRecordIndex);

  // Data-sequence tables. The design profile (sndlt_dp) is the edit table of the design
  // profiles; every other kind is the object's data-sequence table of that descriptor.
  TGClass_Table* Edit_FindDataSequenceTable(TSVO_SndListType ASndListType, const QString& ADataSeqDesc) const;
  // The table the editor shows for the data sequence, its structure prepared for it. A data
  // sequence without a table gets a fresh empty table each time (the previous one is freed).
  // nullptr without a data-sequence structure.
  TGClass_Table* Edit_PrepareDataSequenceTable(TSVO_SndListType ASndListType, const QString& ADataSeqDesc);
  // A new design profile, or the data sequence ADataSeqName ("_QXS:" in front for
  // sndlt_qxs): registered for an existing table of ADataSeqDesc, else created.
  void Edit_CreateDataSequenceTable(TSVO_SndListType ASndListType, const QString& ADataSeqDesc,
                                    const QString& ADataSeqName);
  // After an edit of AEditTable: a changed design profile is copied into its three derived
  // sequences; a changed sequence kept as a blob is marked for writing on save.
  void Edit_CheckDataSequenceUpdate(TGClass_Table* AEditTable, const QString& ADataSeqDesc);
  // True when the input masks have a mask for the object's data-sequence register structure
  // (returned in RegisterStructure; nullptr when the object type has none).
  bool Edit_CanEditDataSequenceRegisterRecord(TGClass_TableStructure*& RegisterStructure) const;
  bool Edit_CanEditDataSequenceRegisterRecord() const;
  // Writes one data sequence as a text file AFolderName + long name + "_" + ADataSeqName
  // (characters not allowed in file names replaced) + ".CSV": the long name, the sequence
  // name, a header of field names with their units, and one line per record with the depth
  // and the values in the user's unit system. Values are separated by the locale's list
  // separator; a value holding the separator, a double quote or a line break is written in
  // double quotes (inner quotes doubled). Lines end with CR LF; the text is in the system
  // code page. AFolderName is used as a plain prefix. Nothing is written without the data
  // sequence; a file that cannot be written raises EQuarloError and leaves no file behind.
  void DATASEQ_ExportCsv(TSVO_SndListType ASndListType, const QString& ADataSeqDesc, const QString& ADataSeqName,
                         const QString& AFolderName);
  // --- end of record validation and category versions

 protected:
  TGClass_QuarloEditObject() = default;

  // --- private parts of editability and field changes
 private:
  // The owning project database, nullptr without one.
  TGClass_Database* EditDatabase() const;
  // The object is edited in the database's SABIS mode (for "ABDBSEP3" objects: SEP3 mode).
  bool EditInSABISMode() const;
  bool EditInSABISModeSEP3() const;
  // The object-type definitions the rules come from: the object's own (those of its type).
  TGClass_ObjectTypeDefinitions* EditRuleDefinitions() const;
  // Writes AValue into field AFieldName of the record when the table has it.
  void EditSetField(TGClass_Table* ATable, TGClass_Record* ARecord, const QString& AFieldName, const QString& AValue,
                    TGClass_IDList* ACalculatedFields);
  void EditSyncCoordinates(TGClass_Table* ATable, TGClass_Record* ARecord, const QString& AFieldName,
                           TGClass_IDList* ACalculatedFields);
  void EditSpreadInterpretationGroup(TGClass_Table* ATable, TGClass_Record* ARecord, const QString& AFieldName,
                                     TGClass_IDList* ACalculatedFields);
  void EditSABISStep(TGClass_Table* ATable, TGClass_Record* ARecord, const QString& AFieldName, bool ASEP3Coordinates,
                     TGClass_IDList* ACalculatedFields, QString& ACalculationMessage);
  void EditDABOStep(TGClass_Table* ATable, TGClass_Record* ARecord, const QString& AFieldName,
                    TGClass_IDList* ACalculatedFields);
  void EditMarkDependentCodeLists(TGClass_Table* ATable, const QString& AFieldName,
                                  TGClass_IDList* ADictionaryRefreshFields);

  TQuarloPtr<TGClass_Table> FEditEmptyDataSequence;
 protected:
  // --- end of private parts of editability and field changes
  // --- private parts of record validation and category versions
  // The structure a data sequence is edited with; its depth field takes the column header
  // the object keeps for the sequence.
  TGClass_TableStructure* Edit_GetDataSequenceStructure(TSVO_SndListType ASndListType, const QString& ADataSeqDesc);
  // The design profile into its sequences "_DPBE:", "_DPLE:" and "_DPHE:" + its name.
  void Edit_UpdateDesignProfileSequences();
  // --- end of private parts of record validation and category versions
};
