// The data sequences of an object: the register (table type 10, one record per sequence),
// one category table per sequence ("SOND" + four digits, table type 11), the naming rules of
// design-profile and third-group sequences, the text blob of a sequence and the lists the
// user interface offers.
#include <cmath>

#include "base/Quarlo.Text.h"
#include "base/EXT_EXC.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_DataSequenceTypes.h"

namespace {

// Columns of a register record. The id is the plain number behind the four digits of a descriptor,
// so a record with id 12 belongs to the table "SOND0012".
constexpr int kRegIDField = 2;
constexpr int kRegNameField = 3;
// Columns of a category table, not of the register: index 3 holds the depth here and the name
// there, so the two sets of constants must not be mixed.
constexpr int kDepthField = 3;
constexpr int kValueField = 4;
constexpr quint16 QX_DataSequenceExists = 2081;

// Both prefixes are matched with regard to case, while whole sequence names are compared without
// it. Each prefix is followed by further characters that are cut with it: six characters go in all
// for "_DP" and five for "_QXS".
const QString kDPPrefix = QStringLiteral("_DP");
const QString kQXSPrefix = QStringLiteral("_QXS");

bool HasDPPrefix(const QString& AName) { return AName.startsWith(kDPPrefix); }
bool HasQXSPrefix(const QString& AName) { return AName.startsWith(kQXSPrefix); }

// The number of a descriptor (positions 5-8); -1 when they are not a number.
qint32 DescriptorNumber(const QString& ADesc) {
  // At least one character must follow the four letters. "SOND0012" gives 12 and "SOND7" gives 7;
  // anything after the eighth character is ignored.
  if (ADesc.size() < 5) return -1;
  bool ok = false;
  const qint32 n = ADesc.mid(4, 4).toInt(&ok);
  return ok ? n : -1;
}

// A stored number ("." decimal, exponent forms) read without regard to the locale.
bool StoredNumber(const QString& AText, double& AValue) {
  bool ok = false;
  AValue = AText.trimmed().toDouble(&ok);
  return ok;
}

}  // namespace

// Turns a number into a descriptor, the way back from DescriptorNumber. The register stores only
// the number, so descriptors are rebuilt here whenever one is handed out.
QString TGClass_QuarloObject::DATASEQ_DescriptorOf(qint32 ANumber) {
  return CATTABS_GetTableDescriptor(CatT_DataSequence, ANumber);
}

TGClass_Table* TGClass_QuarloObject::DATASEQ_RegisterTable() const { return TABLES_FindTableByType(10); }

// Prefers the structure of the register table itself and falls back to the definition of table
// type 10, so that questions about fields can be answered while the object has no register table
// yet.
TGClass_TableStructure* TGClass_QuarloObject::DATASEQ_RegisterStructure() const {
  if (TGClass_Table* reg = DATASEQ_RegisterTable())
    if (TGClass_TableStructure* s = TableStructureOf(reg)) return s;
  return TABLES_FindDataStructure(10, false);
}

// The first definitions that know the data sequence types of this object type win, the system's
// before the object's own. Null is an ordinary result (no object type, or no types for it), and
// callers have to test for it.
TGClass_DataSequenceTypesHolder* TGClass_QuarloObject::DATASEQ_TypesHolder() const {
  const QString type = ObjectDescriptor();
  if (type.isEmpty()) return nullptr;
  // The types come with the system's object-type definitions, which read them from the system
  // library; the object's copy of its type (taken from a database's definitions) carries them
  // only where they were given to it.
  for (const TGClass_ObjectTypeDefinitions* defs : {static_cast<const TGClass_ObjectTypeDefinitions*>(
                                                        SystemObjectTypeDefinitions()),
                                                    ReadObjectDefinitions()})
    if (defs && defs->HasObjectTypeDataSequenceTypes(type)) return defs->GetDataSequenceTypesHolder(type);
  return nullptr;
}

// Searches the names without regard to case; the first match decides. SeriesDesc is written only
// on a match, so a caller must not read it after false.
bool TGClass_QuarloObject::DATASEQ_IsRegistered(const QString& DSName, QString* SeriesDesc) const {
  if (DSName.isEmpty()) return false;
  TGClass_Table* reg = DATASEQ_RegisterTable();
  if (!reg) return false;
  for (int i = 0; i < reg->RecordCount(); ++i) {
    TGClass_Record* r = reg->GetRecord(i);
    if (SameText(r->GetValue(kRegNameField), DSName)) {
      if (SeriesDesc) *SeriesDesc = DATASEQ_DescriptorOf(r->GetValueInt(kRegIDField));
      return true;
    }
  }
  return false;
}

// Appends a register record without looking for the name first; DATASEQ_CheckRegister and
// DATASEQ_CreateNew do that before they come here. Both structures (10 and 11) must exist, so that
// no sequence is registered whose data could not be kept.
bool TGClass_QuarloObject::DATASEQ_Register(const QString& ADesc, const QString& AName) {
  if (!TABLES_HasDataStructure(11, false) || !TABLES_HasDataStructure(10, false)) return false;
  // The number is checked before TABLES_TableNeeded is called, so an unusable descriptor has no
  // effect on the object.
  const qint32 number = DescriptorNumber(ADesc);
  if (number < 0) return false;
  TGClass_Table* reg = TABLES_TableNeeded(10);
  if (!reg) return false;
  TGClass_Record* record = reg->AppendObjectRecord();
  record->SetValue(kRegIDField, QString::number(number));
  record->SetValue(kRegNameField, AName);
  DATASEQ_SetPardescTypeGUID(AName, TableStructureOf(reg), record);
  return true;
}

// A name that is already registered counts as success even when it stands under another number
// than ADesc; the descriptor matters only for a new name.
bool TGClass_QuarloObject::DATASEQ_CheckRegister(const QString& ADesc, const QString& AName) {
  return DATASEQ_IsRegistered(AName) || DATASEQ_Register(ADesc, AName);
}

// Derives the type of a sequence from its name, which is why both registering and renaming call
// it. Without a TYPEGUID field or without types the record stays as it is, PARDESC included.
void TGClass_QuarloObject::DATASEQ_SetPardescTypeGUID(const QString& ASNDName, const TGClass_TableStructure* AStructure,
                                                      TGClass_Record* ARecord) const {
  if (!AStructure || !ARecord) return;
  const int guidField = AStructure->FieldDefs()->FindFieldIndex(QStringLiteral("TYPEGUID"));
  if (guidField < 0) return;
  TGClass_DataSequenceTypesHolder* types = DATASEQ_TypesHolder();
  if (!types) return;
  const int pardescField = AStructure->FieldDefs()->FindFieldIndex(QStringLiteral("PARDESC"));
  // The parameter description is taken from the types only when IsQ1 holds and the structure has
  // the field; in the other cases a stored description is left alone.
  if (types->IsQ1() && pardescField >= 0) ARecord->SetValue(pardescField, types->FindParDescBySNDName(ASNDName));
  ARecord->SetValue(guidField, types->FindDSTypeGUIDBySNDName(ASNDName));
}

// Finds the register record by number, not by the text of the descriptor. Null means an unusable
// descriptor, no register or no such number.
TGClass_Record* TGClass_QuarloObject::DATASEQ_ReturnSndRegRecord(const QString& TabDesc) const {
  const qint32 number = DescriptorNumber(TabDesc);
  TGClass_Table* reg = DATASEQ_RegisterTable();
  if (number < 0 || !reg) return nullptr;
  for (int i = 0; i < reg->RecordCount(); ++i) {
    TGClass_Record* r = reg->GetRecord(i);
    // The test for an empty id keeps a record without a number from matching, whatever its integer
    // reading would be.
    if (!r->GetValueEmpty(kRegIDField) && r->GetValueInt(kRegIDField) == number) return r;
  }
  return nullptr;
}

TGClass_Table* TGClass_QuarloObject::DATASEQ_GetTable(const QString& TabDesc) const {
  const qint32 number = DescriptorNumber(TabDesc);
  return number < 0 ? nullptr : DATASEQ_GetTable(number);
}

// Only looks the table up and creates nothing. A registered sequence can therefore give null here
// while its table is not loaded.
TGClass_Table* TGClass_QuarloObject::DATASEQ_GetTable(qint32 ANumber) const {
  return TTABS_FindTempTable(CatT_DataSequence, ANumber);
}

// Goes from the name to the descriptor through the register and from there to the table. Null can
// mean an unknown name or a known one without a loaded table; DATASEQ_IsRegistered tells the two
// apart.
TGClass_Table* TGClass_QuarloObject::DATASEQ_FindTableByName(const QString& ASondiName) const {
  if (ASondiName.trimmed().isEmpty()) return nullptr;
  QString desc;
  if (!DATASEQ_IsRegistered(ASondiName, &desc)) return nullptr;
  return DATASEQ_GetTable(desc);
}

// Registers first and takes care of the table second, so a failed registration leaves no table
// without an entry. The result is null when a structure is missing or the descriptor holds no
// number.
TGClass_Table* TGClass_QuarloObject::DATASEQ_CreateDataTable(const QString& ADesc, const QString& AName) {
  if (!TABLES_HasDataStructure(11, false)) return nullptr;
  if (!DATASEQ_Register(ADesc, AName)) return nullptr;
  const qint32 number = DescriptorNumber(ADesc);
  // DATASEQ_DeleteSndTable empties a table without removing it, so a number given out again can
  // find its old table still there. It is reused, and clearing it makes sure that the new sequence
  // starts without rows.
  if (TGClass_Table* table = DATASEQ_GetTable(number)) {
    table->ClearRecords();
    return table;
  }
  return TTABS_AddTempTable(CatT_DataSequence, number, AName);
}

// Takes the highest registered number plus one, so gaps are not filled: 1, 2 and 5 give 6, and an
// empty register gives 1. Nothing is reserved; a second call before the first result is registered
// returns the same descriptor.
QString TGClass_QuarloObject::DATASEQ_NewDescriptor() const {
  qint32 highest = 0;
  if (TGClass_Table* reg = DATASEQ_RegisterTable())
    for (int i = 0; i < reg->RecordCount(); ++i) highest = std::max(highest, reg->GetRecord(i)->GetValueInt(kRegIDField));
  return DATASEQ_DescriptorOf(highest + 1);
}

// Refuses a name that is already registered, in any case of its letters, before a number is
// chosen.
TGClass_Table* TGClass_QuarloObject::DATASEQ_CreateNew(const QString& AName) {
  if (DATASEQ_IsRegistered(AName)) throw EQuarloError::CreateResFmt(QX_DataSequenceExists, {AName});
  return DATASEQ_CreateDataTable(DATASEQ_NewDescriptor(), AName);
}

// A name whose table is found is no error here, unlike in DATASEQ_CreateNew: that table comes back
// with its rows untouched.
TGClass_Table* TGClass_QuarloObject::DATASEQ_TableNeeded(const QString& SndName) {
  if (TGClass_Table* table = DATASEQ_FindTableByName(SndName)) return table;
  return DATASEQ_CreateDataTable(DATASEQ_NewDescriptor(), SndName);
}

// Only the register record changes. The data table is found by number and stays attached to the
// sequence under its new name.
void TGClass_QuarloObject::DATASEQ_RenameSndTable(const QString& ALTDesc, const QString& ALTName) {
  TGClass_Record* record = DATASEQ_ReturnSndRegRecord(ALTDesc);
  if (!record) return;
  record->SetValue(kRegNameField, ALTName);
  // The type depends on the name, so it is determined again and replaces the one of the old name.
  DATASEQ_SetPardescTypeGUID(ALTName, DATASEQ_RegisterStructure(), record);
  record->SetRecordState(trst_update);
  if (TGClass_Table* reg = DATASEQ_RegisterTable()) reg->TableData()->WasUpdateC = true;
}

// Removes the register record and empties the matching category table, which itself stays in the
// set. A descriptor without a number does nothing.
void TGClass_QuarloObject::DATASEQ_DeleteSndTable(const QString& ALTDesc) {
  const qint32 number = DescriptorNumber(ALTDesc);
  if (number < 0) return;
  if (TGClass_Table* reg = DATASEQ_RegisterTable())
    for (int i = 0; i < reg->RecordCount(); ++i)
      if (!reg->GetRecord(i)->GetValueEmpty(kRegIDField) && reg->GetRecord(i)->GetValueInt(kRegIDField) == number) {
        reg->DeleteRecord(i);
        // Deleting moves the following records up by one, so the loop must not go on with the old
        // index and count.
        break;
      }
  for (TGClass_Table* table : CATTABS_CategorieTables(CatT_DataSequence))
    if (CATTABS_GetTableVersion(SafeTableDescriptor(*table)) == number) table->ClearRecords();
}

void TGClass_QuarloObject::DATASEQ_DeleteEmptySndTables() {
  TGClass_Table* reg = DATASEQ_RegisterTable();
  if (!reg) return;
  // The descriptors are collected first and deleted afterwards, because DATASEQ_DeleteSndTable
  // removes register records and would shift the indexes of the loop that reads them.
  QStringList empty;
  for (int i = 0; i < reg->RecordCount(); ++i) {
    const QString desc = DATASEQ_DescriptorOf(reg->GetRecord(i)->GetValueInt(kRegIDField));
    TGClass_Table* table = DATASEQ_GetTable(desc);
    if (!table) continue;  // not loaded: kept
    // A single record without depth and value counts as empty too. One record with only a depth,
    // or two blank records, keep the sequence.
    const bool isEmpty = table->RecordCount() == 0 ||
                         (table->RecordCount() == 1 && table->GetRecord(0)->GetValueEmpty(kDepthField) &&
                          table->GetRecord(0)->GetValueEmpty(kValueField));
    if (isEmpty) empty << desc;
  }
  for (const QString& desc : empty) DATASEQ_DeleteSndTable(desc);
}

// Removes the names together with the data: the register, the table of type 11 and the set of
// category tables are all reset.
void TGClass_QuarloObject::DATASEQ_RemoveAll() {
  if (TGClass_Table* reg = DATASEQ_RegisterTable()) reg->ClearRecords();
  if (TGClass_Table* data = TABLES_FindTableByType(11)) data->ClearRecords();
  TTABS_CreateTempTableSet(CatT_DataSequence);
}

// Drops the data but keeps the register, so the sequences stay known by name. The flag records
// that their rows are no longer in memory.
void TGClass_QuarloObject::DATASEQ_UnloadData() {
  if (TGClass_Table* data = TABLES_FindTableByType(11)) data->ClearRecords();
  TTABS_CreateTempTableSet(CatT_DataSequence);
  DataSeqDataLoaded = false;
}

QString TGClass_QuarloObject::DATASEQ_GetFirstName() const {
  TGClass_Table* reg = DATASEQ_RegisterTable();
  return reg && reg->RecordCount() > 0 ? reg->GetRecord(0)->GetValue(kRegNameField) : QString();
}

// Asks only the structure of an existing register table, without the fallback of
// DATASEQ_RegisterStructure; -1 means that no length is known.
int TGClass_QuarloObject::DATASEQ_GetStrucSNDNAMELength() const {
  TGClass_Table* reg = DATASEQ_RegisterTable();
  TGClass_TableStructure* s = reg ? TableStructureOf(reg) : nullptr;
  TGClass_FieldDef* f = s ? s->FieldDefs()->FindFieldDef(QStringLiteral("SNDNAME")) : nullptr;
  return f ? int(f->Field_Len()) : -1;
}

QString TGClass_QuarloObject::DATASEQ_GetNamesDictionary() const {
  TGClass_TableStructure* s = DATASEQ_RegisterStructure();
  TGClass_FieldDef* f = s ? s->FieldDefs()->FindFieldDef(QStringLiteral("SNDNAME")) : nullptr;
  return f ? f->Field_Dic() : QString();
}

bool TGClass_QuarloObject::DATASEQ_HasBlobs() const {
  TGClass_TableStructure* s = DATASEQ_RegisterStructure();
  return s && s->Description()->IsMainTab();
}

// Writes one line per record, depth, tab, value and CR LF. A record without a depth is left out,
// one without a value keeps its line: depth 1.5 alone gives "1.5", a tab and the line end.
QString TGClass_QuarloObject::DATASEQ_CreateSndBlobString(const TGClass_Table* TheTab) {
  QString blob;
  if (!TheTab) return blob;
  for (int i = 0; i < TheTab->RecordCount(); ++i) {
    const TGClass_Record* r = TheTab->GetRecord(i);
    const QString depth = r->GetValue(kDepthField);
    if (depth.isEmpty()) continue;
    blob += depth + u'\t' + r->GetValue(kValueField) + QStringLiteral("\r\n");
  }
  return blob;
}

// Prefers the first record at this depth that has a value. If none has one, the last record at the
// depth is returned, and null if the depth does not occur.
TGClass_Record* TGClass_QuarloObject::DATASEQ_GetRecordByLG(const TGClass_Table* Table, double LG) {
  if (!Table) return nullptr;
  TGClass_Record* last = nullptr;
  for (int i = 0; i < Table->RecordCount(); ++i) {
    TGClass_Record* r = Table->GetRecord(i);
    const QString text = r->GetValue(kDepthField);
    double depth = 0;
    // The depths are compared as numbers and exactly: a stored "1.50" matches 1.5, while 1.5001
    // does not. NaN as LG asks for the record without a depth.
    const bool match = text.isEmpty() ? std::isnan(LG) : (StoredNumber(text, depth) && depth == LG);
    if (!match) continue;
    if (!r->GetValueEmpty(kValueField)) return r;
    last = r;
  }
  return last;
}

QString TGClass_QuarloObject::DATASEQ_GetTypeGUIDByDesc(const QString& DSDescriptor) const {
  TGClass_Record* r = DATASEQ_ReturnSndRegRecord(DSDescriptor);
  return r ? r->GetValue(QStringLiteral("TYPEGUID")) : QString();
}

// The names in the register are reduced before the comparison, but the argument is not, so it must
// come without a prefix. Case counts here, and the first match wins.
QString TGClass_QuarloObject::DATASEQ_GetTypeGUID(const QString& ASimpleSNDNAME) const {
  TGClass_Table* reg = DATASEQ_RegisterTable();
  if (!reg) return QString();
  for (int i = 0; i < reg->RecordCount(); ++i)
    if (DATASEQ_MakeSimpleSNDNAME(reg->GetRecord(i)->GetValue(kRegNameField)) == ASimpleSNDNAME)
      return reg->GetRecord(i)->GetValue(QStringLiteral("TYPEGUID"));
  return QString();
}

// The two cuts follow one another, so a name with both prefixes loses both: "_DP001_QXS1Abc"
// becomes "_QXS1Abc" and then "Abc". "_DP01_Gamma" becomes "Gamma".
QString TGClass_QuarloObject::DATASEQ_MakeSimpleSNDNAME(const QString& asndname) {
  QString name = asndname;
  if (HasDPPrefix(name)) name = name.mid(6);
  if (HasQXSPrefix(name)) name = name.mid(5);
  return name;
}

TGClass_FieldDef* TGClass_QuarloObject::DATASEQ_FindSystemValueFieldDef(const QString& ATypeGUID) const {
  TGClass_DataSequenceTypesHolder* types = DATASEQ_TypesHolder();
  return types ? types->FindDataSequenceTypeFieldDef(ATypeGUID) : nullptr;
}

// The unit is looked up by the name of the sequence, but only for one whose record carries a type
// GUID; without it the result is empty.
QString TGClass_QuarloObject::DATASEQ_GetSystemValueFieldUnit(const QString& ADSDescriptor,
                                                               const QString& AUnitSystem) const {
  TGClass_Record* r = DATASEQ_ReturnSndRegRecord(ADSDescriptor);
  TGClass_DataSequenceTypesHolder* types = DATASEQ_TypesHolder();
  if (!r || !types || DATASEQ_GetTypeGUIDByDesc(ADSDescriptor).isEmpty()) return QString();
  return types->GetUnitSymbol(r->GetValue(kRegNameField), AUnitSystem);
}

QString TGClass_QuarloObject::DATASEQ_FindDataSequenceTypeDisplayName(TSVO_SndListType SndListType,
                                                                       const QString& DSName) const {
  TGClass_DataSequenceTypesHolder* types = DATASEQ_TypesHolder();
  const QString name = types ? types->FindDisplayName(DSName, DATASEQ_SndTypeOf(SndListType)) : QString();
  // Falls back to the given name, so a sequence without a known type can still be shown.
  return name.isEmpty() ? DSName : name;
}

bool TGClass_QuarloObject::DATASEQ_HasDataSequenceType(TSVO_SndListType SndListType, const QString& DSName) const {
  TGClass_DataSequenceTypesHolder* types = DATASEQ_TypesHolder();
  return types && types->HasSNDName(DSName, DATASEQ_SndTypeOf(SndListType));
}

// Translates the kind of list into the type number the types holder expects; each kind other than
// the two prefixed ones counts as 1.
qint32 TGClass_QuarloObject::DATASEQ_SndTypeOf(TSVO_SndListType AKind) {
  switch (AKind) {
    case sndlt_dp:
      return 2;
    case sndlt_qxs:
      return 3;
    default:
      return 1;
  }
}

// The structure is asked for PARDESC first, so a register without that field gives an empty text
// and its records are not asked for it.
QString TGClass_QuarloObject::DATASEQ_GetZodezedParamDescription(const QString& SndDesc) const {
  TGClass_TableStructure* s = DATASEQ_RegisterStructure();
  if (!s || s->FieldDefs()->FindFieldIndex(QStringLiteral("PARDESC")) < 0) return QString();
  TGClass_Record* r = DATASEQ_ReturnSndRegRecord(SndDesc);
  return r ? r->GetValue(QStringLiteral("PARDESC")) : QString();
}

// Returns what follows the key, wherever it stands in the text. "KelvorDepthName: Depth" gives
// "Depth" here and nothing in the status line.
QString TGClass_QuarloObject::DATASEQ_GetZodezedParamDescriptionHeader(const QString& SndDesc) const {
  static const QString key = QStringLiteral("KelvorDepthName:");
  const QString text = DATASEQ_GetZodezedParamDescription(SndDesc);
  const qsizetype at = text.indexOf(key);
  return at < 0 ? QString() : text.mid(at + key.size()).trimmed();
}

// Hides the description only when it begins with the key; a text with the key further on is
// returned whole.
QString TGClass_QuarloObject::DATASEQ_GetZodezedParamDescriptionStatusLine(const QString& SndDesc) const {
  const QString text = DATASEQ_GetZodezedParamDescription(SndDesc);
  return text.startsWith(QStringLiteral("KelvorDepthName:")) ? QString() : text;
}

// Writes the description if the record and the PARDESC field exist. The result is an empty string
// in either case and does not tell whether something was written.
QString TGClass_QuarloObject::DATASEQ_SetZodezedParamDescription(const QString& SndDesc, const QString& Description) {
  TGClass_Record* r = DATASEQ_ReturnSndRegRecord(SndDesc);
  const int field = r && r->OwnerTable() ? r->OwnerTable()->FindFieldIndex(QStringLiteral("PARDESC")) : -1;
  if (field >= 0) {
    r->SetValue(field, Description);
    r->SetRecordState(trst_update);
  }
  return QString();
}

// If either structure forbids editing, each sequence is read-only, whatever the descriptor. Only
// after that does the condition of the single register record decide, and a descriptor without a
// record is not read-only.
bool TGClass_QuarloObject::DATASEQ_IsReadOnly(const QString& ADescriptor) const {
  TGClass_TableStructure* reg = DATASEQ_RegisterStructure();
  TGClass_TableStructure* data = TABLES_FindDataStructure(11, false);
  if ((reg && !reg->Description()->AllowEdit()) || (data && !data->Description()->AllowEdit())) return true;
  TGClass_Record* record = DATASEQ_ReturnSndRegRecord(ADescriptor);
  return record && RECORD_CalculateReadOnlyCondition(record) == rroyt_ReadOnlyConditionTrue;
}

// Replaces the content of the list with the names of one kind, in register order. sndlt_pcpt takes
// the names without either prefix; a kind not tested here takes them all, unreduced.
void TGClass_QuarloObject::DATASEQ_AddNames(TStrings& AList, bool AWithTabs, bool ANamesOnly, bool AReduceNames,
                                            TSVO_SndListType ASndListType) const {
  AList.BeginUpdate();
  AList.Clear();
  if (TGClass_Table* reg = DATASEQ_RegisterTable()) {
    for (int i = 0; i < reg->RecordCount(); ++i) {
      const TGClass_Record* r = reg->GetRecord(i);
      QString name = r->GetValue(kRegNameField);
      if (ASndListType == sndlt_pcpt) {
        if (HasDPPrefix(name) || HasQXSPrefix(name)) continue;
      } else if (ASndListType == sndlt_dp) {
        if (!HasDPPrefix(name)) continue;
        if (AReduceNames) {
          name = name.mid(6);
          // Reduced names can coincide: "_DP01_Gamma" and "_DP02_Gamma" both become "Gamma". Only
          // the first is listed, so the descriptor shown with it is that of the first sequence.
          bool listed = false;
          for (int k = 0; k < AList.Count() && !listed; ++k) {
            const QString& line = AList[k];
            // Earlier entries can already carry their descriptor, as in "Gamma [SOND0001]", so
            // only the part before the last bracket is compared.
            const qsizetype bracket = line.lastIndexOf(u'[');
            listed = SameText((bracket < 0 ? line : line.left(bracket)).trimmed(), name);
          }
          if (listed) continue;
        }
      } else if (ASndListType == sndlt_qxs) {
        if (!HasQXSPrefix(name)) continue;
        if (AReduceNames) name = name.mid(5);
      }
      if (ANamesOnly)
        AList.Add(name);
      else
        AList.Add(name + (AWithTabs ? u'\t' : u' ') + u'[' + DATASEQ_DescriptorOf(r->GetValueInt(kRegIDField)) + u']');
    }
  }
  AList.EndUpdate();
}

// Adds to the list without clearing it. The names are sorted without regard to case, and "Gamma"
// becomes "9", a tab and "Gamma [>DS:Gamma]".
void TGClass_QuarloObject::DATASEQ_AddTableNamesLV(TStrings& List) const {
  TGClass_Table* reg = DATASEQ_RegisterTable();
  if (!reg) return;
  QStringList names;
  for (int i = 0; i < reg->RecordCount(); ++i) names << reg->GetRecord(i)->GetValue(kRegNameField);
  names.sort(Qt::CaseInsensitive);
  for (const QString& name : names) List.Add(QStringLiteral("9\t") + name + QStringLiteral(" [>DS:") + name + u']');
}

// Column 2 of the given record must hold the number of a sequence. It is turned into a descriptor,
// through which the unit is found; an empty column gives no unit.
QString TGClass_QuarloObject::DATASEQ_UnitOfRecord(const TGClass_Record* ARecord, const QString& AUnitSystem) const {
  if (!ARecord || ARecord->GetValueEmpty(2)) return QString();
  return DATASEQ_GetSystemValueFieldUnit(DATASEQ_DescriptorOf(ARecord->GetValueInt(2)), AUnitSystem);
}
