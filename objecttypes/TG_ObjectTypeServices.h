#pragma once
// The option sets and small types of the object type services: the parameter trees and
// table lists, the object type queries, the dictionary loading, the formula selection and
// the catalogue of installable object types.

#include <QList>
#include <QString>
#include <bitset>
#include <memory>

#include "tables/TG_FormulaOptions.h"
#include "tables/TG_FieldDefs.h"

// Further elements of the field list options (bit positions; the field definitions read the
// positions from 20 on themselves).
inline constexpr TLTO_BuildFieldListOption lbtvo_addsingletable = TLTO_BuildFieldListOption(0);
inline constexpr TLTO_BuildFieldListOption lbtvo_addallheadtables = TLTO_BuildFieldListOption(1);
inline constexpr TLTO_BuildFieldListOption lbtvo_addsummaryheadtable = TLTO_BuildFieldListOption(2);
inline constexpr TLTO_BuildFieldListOption lbtvo_locvars = TLTO_BuildFieldListOption(3);
inline constexpr TLTO_BuildFieldListOption lbtvo_glqlocvars = TLTO_BuildFieldListOption(4);
inline constexpr TLTO_BuildFieldListOption lbtvo_AddInvTables = TLTO_BuildFieldListOption(5);
inline constexpr TLTO_BuildFieldListOption lbtvo_AddHeadTablesForPRBAndFil = TLTO_BuildFieldListOption(6);
inline constexpr TLTO_BuildFieldListOption lbtvo_AddMesswerte = TLTO_BuildFieldListOption(7);
inline constexpr TLTO_BuildFieldListOption lbtvo_AddMesswerteHeader = TLTO_BuildFieldListOption(8);
inline constexpr TLTO_BuildFieldListOption lbtvo_DatTypeTabsOnly = TLTO_BuildFieldListOption(9);
inline constexpr TLTO_BuildFieldListOption lbtvo_DatTypeTabsExcluse = TLTO_BuildFieldListOption(10);
inline constexpr TLTO_BuildFieldListOption lbtvo_AppendTabDesc = TLTO_BuildFieldListOption(11);
inline constexpr TLTO_BuildFieldListOption lbtvo_SndForXY = TLTO_BuildFieldListOption(12);
inline constexpr TLTO_BuildFieldListOption lbtvo_DynForXY = TLTO_BuildFieldListOption(13);
inline constexpr TLTO_BuildFieldListOption lbtvo_AppendDatTypeDesc = TLTO_BuildFieldListOption(14);
inline constexpr TLTO_BuildFieldListOption lbtvo_AddTableLocvars = TLTO_BuildFieldListOption(15);
inline constexpr TLTO_BuildFieldListOption lbtvo_AddBegOffsetField = TLTO_BuildFieldListOption(16);
inline constexpr TLTO_BuildFieldListOption lbtvo_AddKein = TLTO_BuildFieldListOption(17);
inline constexpr TLTO_BuildFieldListOption lbtvo_AddAuto = TLTO_BuildFieldListOption(18);
inline constexpr TLTO_BuildFieldListOption lbtvo_SndAddDepth = TLTO_BuildFieldListOption(19);
inline constexpr TLTO_BuildFieldListOption lbtvo_AddCASNumber = TLTO_BuildFieldListOption(29);

// Options of the table lists (bit values).
using TLTO_BuildTableListOptions = quint32;
inline constexpr TLTO_BuildTableListOptions lbtlo_ExcludeUnvisible = 0x1;
inline constexpr TLTO_BuildTableListOptions lbtlo_AddImageIndex = 0x2;
inline constexpr TLTO_BuildTableListOptions lbtlo_OnlyCalculatedTables = 0x4;
inline constexpr TLTO_BuildTableListOptions lbtlo_LocalizeIPName = 0x8;
inline constexpr TLTO_BuildTableListOptions lbtlo_LocalizeUIName = 0x10;
inline constexpr TLTO_BuildTableListOptions lbtlo_UGL_AddDescriptionTypes = 0x20;
inline constexpr TLTO_BuildTableListOptions lbtlo_CoreTablesOnly = 0x40;
inline constexpr TLTO_BuildTableListOptions lbtlo_Descriptor = 0x80;

// A set of table types 0 to 255.
using TLTO_TabSet = std::bitset<256>;
TLTO_TabSet TabSetOf(std::initializer_list<int> ATypes);
TLTO_TabSet AllTableTypes();
inline bool TabSetHas(const TLTO_TabSet& ASet, int AType) { return AType >= 0 && AType < 256 && ASet.test(AType); }

enum TObjectEditorType : quint8 {
  NoEditor = 0,
  GenDataGrid_Editor = 1,
  GenData_Editor = 2,
  Layer_Editor = 3,
  Sample_Editor = 4,
  Well_Editor = 5,
  DataSeq_Editor = 6,
  Pumpingtest_Editor = 7,
  One2N_Editor = 8,
  ObjectLink_Editor = 9,
  DynMesData_Editor = 10,
  GWSingle_Editor = 11,
};

// Options of LoadObjectTypeDictionaries (bit values).
using TDictionaryLoadOptions = quint32;
inline constexpr TDictionaryLoadOptions dilopt_CheckObjectTypeInstalled = 0x1;
inline constexpr TDictionaryLoadOptions dilopt_LoadTabsDictionaries = 0x2;
inline constexpr TDictionaryLoadOptions dilopt_IgnoreException = 0x4;
inline constexpr TDictionaryLoadOptions dilopt_IgnoreSGNSYM = 0x8;


// The object types that take part in layer queries.
bool IsLayerQueryObjectTypeCode(const QString& ADescriptor);
// The second layer-description test: the pair of object type and structure.
bool IsLayerQueryObjectTypeStructure(const QString& AObjectTypeDescriptor, const QString& AStructureDescriptor);

// One installable object type found in a definitions file.
class TObjectTypeEntry {
 public:
  QString SourceDir;  // with its trailing delimiter
  QString LTPDesc;
  QString LTPName;
  bool Checked = false;
  bool Enabled = true;
  QString VersionStr;
  QString LinkInfo;
};

class TObjectTypeEntries {
 public:
  int Count() const { return int(FItems.size()); }
  TObjectTypeEntry* Entry(int Index) const { return FItems.at(Index).get(); }
  TObjectTypeEntry* Add() {
    FItems.push_back(std::make_shared<TObjectTypeEntry>());
    return FItems.back().get();
  }
  void Clear() { FItems.clear(); }
  // The first entry of that descriptor (without regard to case), nullptr when none.
  TObjectTypeEntry* FindEntry(const QString& ADescriptor) const;

 private:
  QList<std::shared_ptr<TObjectTypeEntry>> FItems;
};

// Catalogue build options (bit values).
inline constexpr quint32 otcat_Preselect = 1;
inline constexpr quint32 otcat_OnlySelected = 2;
inline constexpr quint32 otcat_IncludeSystemLibrary = 4;
inline constexpr quint32 otcat_InstallMode = 8;
inline constexpr quint32 otcat_AllDisabled = 16;

// Message numbers of the services.
inline constexpr quint16 QX_ObjectTypeInstallationUpdate = 2678;  // %s (display name)
inline constexpr quint16 QX_ObjectTypeBadSQLOrder = 30395;        // %s (order text), %s (table)
