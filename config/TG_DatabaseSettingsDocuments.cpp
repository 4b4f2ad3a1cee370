/*
 * Turns a database's settings ini file into document rules and answers questions about them.
 * ReadFromConfigFile sets flags in the numbered property slots, adds an item for each listed
 * document type and fills four default folder trees; GetObjectNodes, GetDocTypeIntf and GetDefTree
 * read that state. InitRuntime has to run before the reading, because it resets a flag the file
 * can set. The path aliases are separate from this and work by text replacement.
 */
#include "config/TG_DatabaseSettingsDocuments.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "base/Clock.h"
#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"

void TGClass_DatabaseSettingsDocType::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FFavouredLink = false;
}

void TGClass_DatabaseSettingsDocType::InitHelp() { SetHelpClassID(11375); }

QString TGClass_DatabaseSettingsDocTypes::GetUserClassName() { return ResStr(11036); }

// The list is new, but its pointers refer to the items of this collection.
QList<TGClass_DatabaseSettingsDocType*> TGClass_DatabaseSettingsDocTypes::DocTypes() const { return ItemsOf<TGClass_DatabaseSettingsDocType>(this).ToList(); }

// ---------------------------------------------------------------------------------------

TGClass_DatabaseSettingsDocuments::TGClass_DatabaseSettingsDocuments() = default;
// Defined here because the header only declares TStringList, and the unique_ptr members need the
// complete type to delete it.
TGClass_DatabaseSettingsDocuments::~TGClass_DatabaseSettingsDocuments() = default;

void TGClass_DatabaseSettingsDocuments::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // Not one of the declared properties, so it is reset here; calling this after ReadFromConfigFile
  // loses the value read.
  AllowEditAutoDocuments = false;
}

// Pointers handed out by GetDefTree are invalid after this.
void TGClass_DatabaseSettingsDocuments::FreeRuntime() {
  FDefTreeDataBase.reset();
  FDefTreeProject.reset();
  FDefTreeLocation.reset();
  FDefTreeMPoint.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_DatabaseSettingsDocuments::InitHelp() { SetHelpClassID(11370); }

QString TGClass_DatabaseSettingsDocuments::GetUserClassName() { return ResStr(3812); }

void TGClass_DatabaseSettingsDocuments::ReadFromConfigFile(const TCustomIniFile& AIniFile) {
  const QString documents = QStringLiteral("Documents");
  SetPVBoolean(2, IniReadNotFalseRule(AIniFile, documents, QStringLiteral("QOMHideEmptyAutoFolders"), GetPVBoolean(2)));
  SetPVBoolean(3, IniReadTrueRule(AIniFile, documents, QStringLiteral("FolderStructureReadOnly"), GetPVBoolean(3)));
  AllowEditAutoDocuments =
      IniReadTrueRule(AIniFile, documents, QStringLiteral("AllowEditAutoDocuments"), AllowEditAutoDocuments);

  const QStringList links = IniSectionValues(AIniFile, QStringLiteral("DocumentLinks"));
  // A section with entries is the complete list: with only "Project" in it, slot 5 becomes true
  // and 4, 6 and 7 false. Without entries all four keep their values.
  if (!links.isEmpty()) {
    auto listed = [&](const char16_t* kind) {
      for (const QString& v : links)
        if (SameText(v, kind)) return true;
      return false;
    };
    SetPVBoolean(4, listed(u"Database"));
    SetPVBoolean(5, listed(u"Project"));
    SetPVBoolean(6, listed(u"Location"));
    SetPVBoolean(7, listed(u"Measurementpoint"));
  }

  TGClass_DatabaseSettingsDocTypes* types = GetDatabaseSettingsDocTypes();
  for (const QString& raw : IniSectionValues(AIniFile, QStringLiteral("DocumentTypes"))) {
    const QString type = raw.trimmed();
    // Without a type collection the entries are passed over, and the trees below are still read.
    if (type.isEmpty() || !types) continue;
    auto* t = AddItemOf<TGClass_DatabaseSettingsDocType>(types);
    t->SetDocExtension(type);
    // The trimmed type name is also the name of the ini section that holds its details.
    const QString compression = AIniFile.ReadString(type, QStringLiteral("Compression"), QString()).toUpper();
    // Any other text, or none, leaves the zip type as it was, which is zo_Userdefined by default.
    if (compression == QLatin1String("TRUE")) t->SetZipType(zo_compressedOnly);
    else if (compression == QLatin1String("FALSE")) t->SetZipType(zo_uncompressedOnly);
    // An absent or empty key keeps the property's default. Any other text than TRUE switches the
    // flag off, so "yes" and "1" mean false.
    auto readFlag = [&](const char* key, auto setter) {
      const QString v = AIniFile.ReadString(type, QString::fromLatin1(key), QString());
      if (!v.isEmpty()) (t->*setter)(SameText(v, u"TRUE"));
    };
    readFlag("StoreInDB", &TGClass_DatabaseSettingsDocType::SetAllowStoreDB);
    readFlag("LinkToFile", &TGClass_DatabaseSettingsDocType::SetAllowStoreLink);
    readFlag("EditDocument", &TGClass_DatabaseSettingsDocType::SetAllowEdit);
    qint32 size = 0;
    // Text that is no number keeps the default of 2048, while 0 is accepted as a size.
    const QString sizeText = AIniFile.ReadString(type, QStringLiteral("MaxDBDocSize"), QString()).trimmed();
    // A negative size is no size: as an unsigned limit it would let every document in.
    if (!sizeText.isEmpty() && TryStrToIntText(sizeText, size) && size >= 0) t->SetMaxDBSize(quint32(size));
  }

  // Holds the addresses of the members, so that the loop can create a missing list in place.
  const std::pair<const char*, std::unique_ptr<TStringList>*> trees[] = {
      {"DataBase_DocumentTree", &FDefTreeDataBase},
      {"Project_DocumentTree", &FDefTreeProject},
      {"Location_DocumentTree", &FDefTreeLocation},
      {"Measurementpoint_DocumentTree", &FDefTreeMPoint},
  };
  for (const auto& [section, tree] : trees) {
    const QStringList lines = IniSectionLines(AIniFile, QString::fromLatin1(section));
    // An absent section leaves its tree as it was, so a null pointer stays null.
    if (lines.isEmpty()) continue;
    // An existing list is refilled, not replaced, so pointers from GetDefTree survive a second
    // reading.
    if (!*tree) *tree = std::make_unique<TStringList>();
    (*tree)->Assign(lines);
  }
}

TStringList* TGClass_DatabaseSettingsDocuments::GetDefTree(TADC_TreeEntryType LinkType) const {
  switch (LinkType) {
    case AdcTet_Database: return FDefTreeDataBase.get();
    case AdcTet_Project: return FDefTreeProject.get();
    case AdcTet_Location: return FDefTreeLocation.get();
    // The tree of the Measurementpoint section is asked for under this entry type.
    case AdcTet_InvId: return FDefTreeMPoint.get();
    default: return nullptr;
  }
}

// Bit 0 belongs to adcn_Unknown and stays clear. All four kinds give 2 + 4 + 8 + 16 = 30; database
// and location alone give 10. The Enabled property is not consulted.
TADCObjectNodes TGClass_DatabaseSettingsDocuments::GetObjectNodes() const {
  TADCObjectNodes nodes = 0;
  if (AllowOnDatabase()) nodes |= 1u << adcn_DataBase;
  if (AllowOnProject()) nodes |= 1u << adcn_Project;
  if (AllowOnLocation()) nodes |= 1u << adcn_Location;
  if (AllowOnMeasurementpoint()) nodes |= 1u << adcn_Measurementpoint;
  return nodes;
}

// The comparison is exact, including case, and the first match wins. The item stays with the
// collection.
IQuarloDatabaseSettingsDocType* TGClass_DatabaseSettingsDocuments::GetDocTypeIntf(const QString& ADocTypeDesc) const {
  if (const TGClass_DatabaseSettingsDocTypes* types = GetDatabaseSettingsDocTypes())
    for (TGClass_DatabaseSettingsDocType* t : types->DocTypes())
      if (t->DocExtension() == ADocTypeDesc) return t;
  return nullptr;
}

// ---------------------------------------------------------------------------------------

TADCAliasName* TADCAliasNames::Add() {
  // Each entry is allocated separately, so pointers returned earlier stay valid when the vector
  // grows. The list keeps ownership.
  FItems.push_back(std::make_unique<TADCAliasName>());
  return FItems.back().get();
}

TADCAliasName* TADCAliasNames::GetAlias(const QString& AnAlias) const {
  for (const auto& a : FItems)
    if (AnsiSameText(a->Alias, AnAlias)) return a.get();
  return nullptr;
}

QString TADCAliasNames::GetPhysicalFileName(const QString& AAliasedName) const {
  // Each replacement works on the result of the one before, so order counts. With %DOC% as
  // %ROOT%/docs listed before %ROOT% as /data, %DOC%/a.pdf becomes /data/docs/a.pdf; in the
  // reverse order %ROOT% would remain. Matches count anywhere in the name, and entries with an
  // empty alias are skipped.
  QString name = AAliasedName;
  for (const auto& a : FItems)
    if (!a->Alias.isEmpty()) name = ReplaceAllIgnoreCase(name, a->Alias, a->Param);
  return name;
}

// The store date starts as the time of construction, in place of the 0 in the class declaration.
TADCAddGraphic::TADCAddGraphic() : ADCStoreDate(Now()) {}
