#pragma once
// The process-wide set of data-sequence import filter definitions: kept in "SONIFLTR.SYS" of
// the system library folder (a class file "Quarlo-SONFLT" 1.1 with the old class id 2008; a
// file of version 0.x is the older format, one legacy record of sounding filters, converted
// once into the current format with the old file kept beside it as "SONIFLTR.SYS.bak"), the
// built-in filters used when the file cannot be read, and the special filters put right at
// every start.

#include <QString>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"
#include "objecttypes/TG_DataSeqImportFilter.h"

class TGClass_DataSeqImportFiltersDefs : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_DataSeqImportFiltersDefs, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Filters, TGClass_DataSeqImportFilters))
 public:
  static constexpr quint16 ClassID = 943;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // The first filter of that descriptor (any case); nullptr when none.
  TGClass_DataSeqImportFilter* GetFilterByDescriptor(const QString& ADescriptor) const;
  // The same; without one raises 3354 with the descriptor.
  TGClass_DataSeqImportFilter& NeedFilter(const QString& ADescriptor) const;
  // "SFLT" and four digits: one more than the number of the last "SFLT" filter in the list
  // (characters 5 to 8; a descriptor without a number there is passed over), else 0001.
  QString GetNewDescriptor() const;
  // "DisplayName [Descriptor]" of each filter in order; "SONDUSER" only with AWithUser.
  void GetFilterNames(TStringList& AList, bool AWithUser) const;
  // Appends SONDUSER and the three CPT filters, then puts the special filters right.
  void InitDefaultFilters();
  // SONDUSER gets one series and reduction 1; every ZodEzed filter and "ROSTSOND" go; the
  // built-in "DZODEZED" and "ROSTSOND" are appended.
  void ReplaceSpezialFilters();
  // Writes the definitions with their header (through a new file put in place).
  void SaveImportFilterDefs(const QString& AFileName);
  // The header decides: version 1 and later is the class stream, version 0 the older format,
  // converted and written back to AFileName (the loaded file's name) with the old file kept.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  QString GetClassFileName() override { return FClassFileName; }
  void SetClassFileName(const QString& Value) override { FClassFileName = Value; }

 protected:
  TGClass_DataSeqImportFiltersDefs() = default;

 private:
  TGClass_DataSeqImportFilter* AppendFilter(const QString& ADescriptor, const QString& ADisplayName);
  void ConvertLegacy(TQuarloStream& S);
  QString FClassFileName;
};

// The definitions from core start to shutdown; nullptr outside.
TGClass_DataSeqImportFiltersDefs* DataSeqImportFiltersDefs();
// The core-start step: the definitions from ASyslibFolder + "SONIFLTR.SYS" with the special
// filters put right; when anything of that fails (no file, another file, a newer version, a
// damaged stream, a conversion that cannot be written), the built-in filters, silently.
// DataSeqImportFilterDefinitions() then names their filters.
void StartDataSeqImportFiltersDefs(const QString& ASyslibFolder);
void FreeDataSeqImportFiltersDefs();
// The filters the data-sequence import offers (the definitions' filters while they exist;
// tests may set their own; nullptr: none).
TGClass_DataSeqImportFilters*& DataSeqImportFilterDefinitions();

