// The well construction of a location object: which well tables exist and hold data,
// copying a construction from another object, the filter register kept in step with the
// installation elements, and copying and deleting well versions.
#include <QSet>

#include "base/Quarlo.Text.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_QuarloObject.h"

namespace {

// The well object types that share their well tables.
constexpr const char* SharedWellObjectTypes[] = {"SSGKRZV1", "SSGSTDV1", "SSGBENV1", "SSGD4022", "SSGALTLA", "SSGALTLB",
                                                 "SSGROHST", "SSGHYDRB", "WWKBRUNN", "ABDBSEP3", "QRLBRUNN"};

// Objects of two different types from this list may take over each other's wells, see
// WELL_CanAssignData.
bool IsSharedWellObjectType(const QString& AType) {
  for (const char* type : SharedWellObjectTypes)
    if (SameText(AType, QString::fromLatin1(type))) return true;
  return false;
}

// One record with the lock mark is enough. A missing table counts as one without measurements.
bool HasUsedMeasuringPoints(const TGClass_Table* ATable) {
  if (!ATable) return false;
  for (int i = 0; i < ATable->RecordCount(); ++i)
    if (ATable->GetRecord(i)->RecordLockType == rlockt_HasMeasurements) return true;
  return false;
}

// The dictionary of a field: the loaded one of its descriptor, else the structure's.
TGClass_Dictionary* FieldDictionary(const TGClass_TableStructure* AStructure, const QString& AFieldName) {
  if (!AStructure) return nullptr;
  const int index = AStructure->FieldDefs()->FindFieldIndex(AFieldName);
  // An unknown field and a field without a dictionary both give null, on which WELL_CheckINVIDs
  // stops before changing anything.
  if (index < 0) return nullptr;
  const TGClass_FieldDef* field = AStructure->FieldDefs()->Field(index);
  if (!field->IsDicField()) return nullptr;
  if (TGClass_Dictionary* dictionary = LoadedDictionaryByDescriptor(field->Field_Dic())) return dictionary;
  return AStructure->GetFieldDictionary(AFieldName);
}

}  // namespace

// Asks only whether the tables exist; WELL_HasData tells whether they hold records. Each plain
// type is followed by the type with versions that belongs to it, such as 6 and 29. The filter
// registers 8 and 31 are left out, so a register alone does not count as a well design.
bool TGClass_QuarloObject::WELL_HasDesignTables(bool AIgnoreUnvisible) const {
  for (qint32 type : {3, 26, 4, 27, 15, 32, 5, 28, 6, 29, 7, 30})
    if (TABLES_HasDataStructure(type, AIgnoreUnvisible)) return true;
  return false;
}

// The order of the list decides which table stands for the whole design: the version register when
// there are versions, then the first existing type of 4, 15, 5, 6, 7 and 3. Empty when none
// exists.
QString TGClass_QuarloObject::WELL_FindWellDesignTableDesc() const {
  QList<qint32> order;
  if (WELL_HasVersions()) order << 26;
  order << 4 << 15 << 5 << 6 << 7 << 3;
  for (qint32 type : order) {
    const QString descriptor = TABLES_FindDataStructureDesc(type, false);
    if (!descriptor.isEmpty()) return descriptor;
  }
  return QString();
}

// The first table with records settles the answer. HasLockedINV is then read from table type 6,
// whichever table that was, and stays false when there is no data at all.
bool TGClass_QuarloObject::WELL_HasData(bool& HasLockedINV) const {
  HasLockedINV = false;
  for (qint32 type : {4, 15, 5, 6, 7, 3}) {
    TGClass_Table* table = TABLES_FindTableByType(type);
    if (!table || table->RecordCount() == 0) continue;
    HasLockedINV = HasUsedMeasuringPoints(TABLES_FindTableByType(6));
    return true;
  }
  return false;
}

bool TGClass_QuarloObject::WELL_VersionHasMeasurements() const {
  return HasUsedMeasuringPoints(TABLES_FindTableByType(6));
}

// Takes the first filter whose INVID matches exactly. FilTabDef is set as soon as the filter table
// is found, so it can be filled although the result is false; AnFilDS is set only together with
// true.
bool TGClass_QuarloObject::WELL_FindFilterByInvID(const QString& SearchInvID, TGClass_Record*& AnFilDS,
                                                  TGClass_TableStructure*& FilTabDef) const {
  AnFilDS = nullptr;
  FilTabDef = nullptr;
  TGClass_Table* table = TABLES_FindWellTableByType(31);
  if (!table) return false;
  FilTabDef = TableStructureOf(table);
  const int field = table->FindFieldIndex(QStringLiteral("INVID"));
  if (field < 0 || SearchInvID.isEmpty()) return false;
  for (int i = 0; i < table->RecordCount(); ++i)
    if (table->GetRecord(i)->GetValue(field) == SearchInvID) {
      AnFilDS = table->GetRecord(i);
      return true;
    }
  return false;
}

// Objects of the same type can always exchange wells; different types only when both belong to the
// shared list.
bool TGClass_QuarloObject::WELL_CanAssignData(const QString& ASourceObjectType) const {
  const QString own = ObjectDescriptor();
  if (SameText(own, ASourceObjectType)) return true;
  return IsSharedWellObjectType(own) && IsSharedWellObjectType(ASourceObjectType);
}

// Replaces the well data of this object, table by table, with that of SourceObject, which must be
// a different object because the own records are cleared before the source is read. INVIDs are
// adapted once all tables are copied.
void TGClass_QuarloObject::WELL_AssignData(TGClass_QuarloObject* SourceObject) {
  if (!SourceObject) return;
  const bool ownSEP3 = SameText(ObjectDescriptor(), u"ABDBSEP3");
  const bool sourceSEP3 = SameText(SourceObject->ObjectDescriptor(), u"ABDBSEP3");
  for (qint32 type : {3, 4, 5, 6, 7, 8, 15}) {
    // Cleared before the source is checked: a table the source does not have ends up empty here
    // instead of keeping rows of the old construction.
    if (TGClass_Table* own = TABLES_FindTableByType(type)) own->ClearRecords();
    TGClass_Table* source = SourceObject->TABLES_FindTableByType(type);
    const QString target = TABLES_FindDataStructureDesc(type, false);
    if (!source || target.isEmpty()) continue;
    TABLES_AssignDataByFieldName(SourceObject, SafeTableDescriptor(*source), target, nullptr);
    // Looked up anew after the assignment and not taken from the pointer used for clearing, which
    // may have been null.
    TGClass_Table* copy = TABLES_FindTable(target);
    if (!copy) continue;
    // The conversion below is needed only when exactly one of the two objects is an ABDBSEP3, and
    // only for types 4 and 6. It pairs rows by position, so it is skipped when the record counts
    // differ.
    copy->Edit_AfterRecordsDuplicate();
    // The material codes of the agency's layer-code standard become texts and back.
    if (ownSEP3 == sourceSEP3 || (type != 4 && type != 6) || copy->RecordCount() != source->RecordCount()) continue;
    QList<std::pair<QString, QString>> fields;
    if (type == 4)
      fields = {{QStringLiteral("BLVERF"), QStringLiteral("S3ASBBV")}, {QStringLiteral("BLWERK"), QStringLiteral("S3ASBBW")}};
    else
      fields = {{QStringLiteral("ELMAT"), QStringLiteral("S3ASBRM")}};
    for (const auto& [name, descriptor] : fields) {
      // A field is left as copied when its dictionary is not loaded or when one of the two tables
      // lacks the field.
      TGClass_Dictionary* dictionary = LoadedDictionaryByDescriptor(descriptor);
      const int from = source->FindFieldIndex(name);
      const int to = copy->FindFieldIndex(name);
      if (!dictionary || from < 0 || to < 0) continue;
      for (int r = 0; r < copy->RecordCount(); ++r) {
        const QString value = source->GetRecord(r)->GetValue(from);
        if (value.isEmpty()) continue;
        QString converted;
        // An ABDBSEP3 source holds codes, which become the dictionary's long texts. In the other
        // direction the long text is looked up and replaced by its code.
        if (sourceSEP3) {
          converted = dictionary->SEARCH_DefaultLong(value, false);
        } else if (TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_CodeByDefaultLong(value)) {
          converted = code->Code();
        }
        // A value the dictionary does not know stays as it was copied.
        if (!converted.isEmpty()) copy->GetRecord(r)->SetValue(to, converted);
      }
    }
  }
  // Has to follow the loop, as the copied rows can still carry INVIDs formed for the source
  // object. The temporary tables are set up after that.
  INVID_ChangeASBINVID(ProjectID(), ObjectID());
  TTABS_CreateTempTableSet(CatT_Piezometer);
}

// Brings the filter register in line with the installation elements of table RTDesc in three
// passes: clear INVIDs of elements that are no filters, complete the filter elements, delete
// leftover filter records. True means that something was changed; false also covers the cases in
// which the check could not be made.
bool TGClass_QuarloObject::WELL_CheckINVIDs(const QString& RTDesc) {
  TGClass_Table* elements = FindLoadedTable(RTDesc);
  TGClass_TableStructure* structure = elements ? TableStructureOf(elements) : nullptr;
  if (!structure) return false;
  const qint32 type = structure->TableType();
  if (type != 6 && type != 29) return false;
  // Elements of type 6 keep their filters in register 8, those of type 29, which have versions, in
  // register 31.
  const qint32 registerType = type == 6 ? 8 : 31;
  TGClass_Dictionary* dictionary = FieldDictionary(structure, QStringLiteral("ELCODE"));
  // Without the code dictionary no element can be told a filter: nothing is decided, so
  // that the filters are not all dropped for a dictionary that is missing.
  if (!dictionary) return false;
  // The register may still be missing after this call. The field indexes taken from it are then
  // -1, and the passes below test those before they touch the register.
  if (!TABLES_FindTableByType(registerType)) TABLES_CreateSpezialTables(registerType);
  TGClass_Table* filters = TABLES_FindTableByType(registerType);

  const int elCode = elements->FindFieldIndex(QStringLiteral("ELCODE"));
  const int elInvid = elements->FindFieldIndex(QStringLiteral("INVID"));
  const int elBeg = elements->FindFieldIndex(QStringLiteral("ELBEG"));
  const int elEnd = elements->FindFieldIndex(QStringLiteral("ELEND"));
  const int elIntv = elements->FindFieldIndex(QStringLiteral("INTV"));
  // Code and INVID are indispensable. The depths and the version are optional, and their steps are
  // skipped when the field is missing.
  if (elCode < 0 || elInvid < 0) return false;
  const int fInvid = filters ? filters->FindFieldIndex(QStringLiteral("INVID")) : -1;
  // Returns the record together with its index, since deleting needs the index. The test of fInvid
  // also covers a missing register, for which it is -1.
  auto findFilter = [&](const QString& AInvid, int& AIndex) -> TGClass_Record* {
    AIndex = -1;
    if (fInvid < 0 || AInvid.isEmpty()) return nullptr;
    for (int i = 0; i < filters->RecordCount(); ++i)
      if (filters->GetRecord(i)->GetValue(fInvid) == AInvid) {
        AIndex = i;
        return filters->GetRecord(i);
      }
    return nullptr;
  };
  auto isFilter = [&](const TGClass_Record* AElement) {
    const QString code = AElement->GetValue(elCode);
    return !code.isEmpty() && dictionary->SEARCH_CODEIsMeasurementPointCode(code);
  };
  bool changed = false;

  // 1. Elements that are no filters lose their INVID and its filter record.
  for (int i = 0; i < elements->RecordCount(); ++i) {
    TGClass_Record* element = elements->GetRecord(i);
    const QString invid = element->GetValue(elInvid);
    // Only elements that are no filters but still carry an INVID go on, for instance after their
    // code was changed from a filter to another part.
    if (isFilter(element) || invid.isEmpty()) continue;
    int index = -1;
    // The filter record is looked up by the INVID, so it has to be deleted before the element's
    // INVID is cleared.
    if (findFilter(invid, index)) filters->DeleteRecord(index);
    element->SetValue(elInvid, QString());
    element->SetRecordState(trst_update);
    changed = true;
  }

  // 2. Filter elements: an INVID, a filter record, the version's data and the depths.
  TGClass_Table* versions = TABLES_FindTableByType(26);
  const int vIntv = versions ? versions->FindFieldIndex(QStringLiteral("INTV")) : -1;
  const int fIntv = filters ? filters->FindFieldIndex(QStringLiteral("INTV")) : -1;
  const int fBeg = filters ? filters->FindFieldIndex(QStringLiteral("INVZBEG")) : -1;
  const int fEnd = filters ? filters->FindFieldIndex(QStringLiteral("INVZEND")) : -1;
  // Writes only real differences, so values that already agree neither mark the record for update
  // nor make the method report a change. A field the register does not have (-1) is passed over.
  auto setIfDifferent = [&](TGClass_Record* ARecord, int AField, const QString& AValue) {
    if (AField < 0 || ARecord->GetValue(AField) == AValue) return;
    ARecord->SetValue(AField, AValue);
    ARecord->SetRecordState(trst_update);
    changed = true;
  };
  for (int i = 0; i < elements->RecordCount(); ++i) {
    TGClass_Record* element = elements->GetRecord(i);
    if (!isFilter(element)) continue;
    QString invid = element->GetValue(elInvid);
    // An INVID that is already there is kept; only filter elements without one receive a new one.
    if (invid.isEmpty()) {
      invid = TABLES_GetNewInvID(elements, elInvid);
      element->SetValue(elInvid, invid);
      element->SetRecordState(trst_update);
      changed = true;
    }
    // Without a register the element still gets its INVID, but there is no filter record to fill.
    if (fInvid < 0) continue;
    int index = -1;
    TGClass_Record* filter = findFilter(invid, index);
    const QString version = elIntv >= 0 ? element->GetValue(elIntv) : QString();
    if (!filter) {
      filter = filters->AppendObjectRecord();
      filter->SetValue(fInvid, invid);
      // The version is entered at once, so that the new filter belongs to the right version even
      // if the version register has no row for it.
      if (registerType == 31 && fIntv >= 0) filter->SetValue(fIntv, version);
      changed = true;
    }
    if (versions && vIntv >= 0) {
      TGClass_Record* row = nullptr;
      for (int v = 0; v < versions->RecordCount() && !row; ++v)
        if (versions->GetRecord(v)->GetValue(vIntv) == version) row = versions->GetRecord(v);
      if (row) {
        // Fields are matched by name, as the version register and the filter register are
        // different structures. LOCID and RECID are excepted, so the filter keeps its own.
        const TGClass_FieldDefs* versionFields = TableStructureOf(versions)->FieldDefs();
        for (int f = 0; f < versionFields->Count(); ++f) {
          const QString name = versionFields->Field(f)->Field_Name();
          if (SameText(name, u"LOCID") || SameText(name, u"RECID")) continue;
          setIfDifferent(filter, filters->FindFieldIndex(name), row->GetValue(f));
        }
      }
    }
    // The depths come after the version's data, so that the element's ELBEG and ELEND prevail if
    // the version has fields named INVZBEG or INVZEND as well.
    if (elBeg >= 0) setIfDifferent(filter, fBeg, element->GetValue(elBeg));
    if (elEnd >= 0) setIfDifferent(filter, fEnd, element->GetValue(elEnd));
  }

  // 3. Filter records that no element carries are deleted.
  if (fInvid >= 0) {
    // Collected only after the second pass, so that INVIDs assigned there are included; otherwise
    // the filters just added would be deleted again.
    QSet<QString> carried;
    for (int i = 0; i < elements->RecordCount(); ++i)
      if (const QString invid = elements->GetRecord(i)->GetValue(elInvid); !invid.isEmpty()) carried.insert(invid);
    // Runs backwards because a deletion moves the following records up. Filters with an empty
    // INVID go too, as the set holds no empty entry.
    for (int i = filters->RecordCount() - 1; i >= 0; --i)
      if (!carried.contains(filters->GetRecord(i)->GetValue(fInvid))) {
        filters->DeleteRecord(i);
        changed = true;
      }
  }
  if (changed && filters) filters->TableData()->WasUpdateC = true;
  return changed;
}

// Tells whether each filter this object already has is also found in ImportObject. An object
// without filters passes at once; one with filters fails when ImportObject is null, because the
// imported list is then empty.
bool TGClass_QuarloObject::WELL_CheckFilters(TGClass_QuarloObject* ImportObject) {
  QStringList own;
  INVID_PrepareINVIDs(8, QString(), QString(), QString(), false, own);
  if (own.isEmpty()) return true;
  QStringList imported;
  if (ImportObject) ImportObject->INVID_PrepareINVIDs(8, QString(), QString(), QString(), false, imported);
  // The imported INVIDs are converted to this object's project and object first, as those of
  // another object would not match the own ones.
  INVID_ListChangeObject(imported, ProjectID(), ObjectID());
  for (const QString& invid : own)
    if (!imported.contains(invid, Qt::CaseInsensitive)) return false;
  return true;
}

// Copies the version's row in the register and its rows in the dependent tables under a new
// version number, which is returned. The result is -1 when the register, one of its two fields or
// the version is missing, and nothing has been changed then.
qint32 TGClass_QuarloObject::WELL_CopyVersion(qint32 ACurrentVersion) {
  TGClass_Table* reg = TABLES_FindTableByType(26);
  if (!reg) return -1;
  const int intv = reg->FindFieldIndex(QStringLiteral("INTV"));
  const int intcnt = reg->FindFieldIndex(QStringLiteral("INTCNT"));
  if (intv < 0 || intcnt < 0) return -1;
  TGClass_Record* source = nullptr;
  for (int i = 0; i < reg->RecordCount() && !source; ++i)
    if (reg->GetRecord(i)->GetValueInt(intv) == ACurrentVersion) source = reg->GetRecord(i);
  if (!source) return -1;
  const qint32 newVersion = CATTABS_GetNewVersionNumber(CatT_SaveWellDesign);
  auto appendCopy = [](TGClass_Table* ATable, const TGClass_Record* AFrom) {
    // The copy gets a free record ID of its own, so that it does not share the one of the row it
    // was made from.
    const qint32 id = ATable->TableData()->RecordIDs_GetFreeRecordID();
    TGClass_Record* copy = ATable->AddRecord(AFrom);
    copy->RecordID = id;
    copy->SetRecordState(trst_update);
    return copy;
  };
  TGClass_Record* row = appendCopy(reg, source);
  row->SetValue(intv, QString::number(newVersion));
  // INTCNT counts from 0, and the copy is already in the table: with three versions before, the
  // count is now 4 and the new row gets 3. WELL_DeleteVersion numbers in the same way.
  row->SetValue(intcnt, QString::number(reg->RecordCount() - 1));
  reg->Edit_AfterRecordDuplicate(row);
  reg->TableData()->WasUpdateC = true;
  // The filters (31) are not copied: their INVIDs must stay unique.
  for (qint32 type : {27, 28, 29, 30, 32}) {
    TGClass_Table* table = TABLES_FindTableByType(type);
    const int field = table ? table->FindFieldIndex(QStringLiteral("INTV")) : -1;
    if (field < 0) continue;
    // Taken before the loop, so that only the original rows are visited and not the copies
    // appended meanwhile.
    const int count = table->RecordCount();
    bool copied = false;
    for (int i = 0; i < count; ++i) {
      if (table->GetRecord(i)->GetValueInt(field) != ACurrentVersion) continue;
      TGClass_Record* copy = appendCopy(table, table->GetRecord(i));
      copy->SetValue(field, QString::number(newVersion));
      table->Edit_AfterRecordDuplicate(copy);
      copied = true;
    }
    if (copied) table->TableData()->WasUpdateC = true;
  }
  return newVersion;
}

// Removes a version from the register and its rows from tables 27 to 32, and returns the number of
// the version before it. The result is 0 when AIntV is unknown or the base version, and -1 without
// a usable register.
qint32 TGClass_QuarloObject::WELL_DeleteVersion(qint32 AIntV) {
  TGClass_Table* reg = TABLES_FindTableByType(26);
  if (!reg) return -1;
  const int intv = reg->FindFieldIndex(QStringLiteral("INTV"));
  const int intcnt = reg->FindFieldIndex(QStringLiteral("INTCNT"));
  if (intv < 0 || intcnt < 0) return -1;
  // The sorting makes a row's position equal to its place among the versions; finding the base
  // version, the predecessor and the rows to renumber all depend on it.
  reg->SortBySingleField(intcnt, u'N');
  int position = -1;
  for (int i = 0; i < reg->RecordCount() && position < 0; ++i)
    if (reg->GetRecord(i)->GetValueInt(intv) == AIntV) position = i;
  // The base version (the first) is never deleted.
  if (position <= 0) return 0;
  // Read before the deletion. With versions 1, 4 and 7 in this order, deleting 4 returns 1, and 7
  // moves from position 2 to 1.
  const qint32 result = reg->GetRecord(position - 1)->GetValueInt(intv);
  reg->DeleteRecord(position);
  // Includes the filters (31), which WELL_CopyVersion leaves out: they belong to the deleted
  // version and must go with it.
  for (qint32 type = 27; type <= 32; ++type) {
    TGClass_Table* table = TABLES_FindTableByType(type);
    const int field = table ? table->FindFieldIndex(QStringLiteral("INTV")) : -1;
    if (field < 0) continue;
    for (int i = table->RecordCount() - 1; i >= 0; --i)
      if (table->GetRecord(i)->GetValueInt(field) == AIntV) table->DeleteRecord(i);
    table->TableData()->WasUpdateC = true;
  }
  // Closes the gap in INTCNT. Rows before the deleted one keep their numbers; each later row takes
  // its new position.
  for (int i = position; i < reg->RecordCount(); ++i) {
    reg->GetRecord(i)->SetValue(intcnt, QString::number(i));
    reg->GetRecord(i)->SetRecordState(trst_update);
  }
  reg->TableData()->WasUpdateC = true;
  return result;
}

// Returns the language of the table that stands for the well design, or the object's own language
// when there is no such table.
qint32 TGClass_QuarloObject::TRC_GetASBDrvNumb() {
  const QString descriptor = WELL_FindWellDesignTableDesc();
  TGClass_TableStructure* structure = descriptor.isEmpty() ? nullptr : TABLES_FindDataStructure(descriptor);
  return structure ? structure->Description()->Tab_Language() : GetLanguageID();
}
