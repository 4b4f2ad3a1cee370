/*
 * Provides the settings of the object conversion, either loaded from a file in the configuration
 * folder or built from defaults when that file does not exist. In the default case one conversion
 * is created, which imports a code file and then receives the built-in field mapping as
 * dictionaries of its general transformer. Later a conversion is picked by object type, the first
 * one listing the type being used. The file paths are derived from the global configuration at
 * each call and are empty while it is unavailable, which the loading code checks first.
 */
#include "exchange/conversion/TG_ObjectConvertConfig.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 QX_FileCouldNotBeOpened = 1044;
constexpr quint16 QX_ObjectConversions = 6087;
constexpr quint16 QX_ConversionSettings = 6093;
constexpr quint16 QX_Options = 6611;
// Must be the class id of TGClass_ObjectConvertConfig, because the parent found with it is cast to
// that class without a further check.
constexpr qint32 ConvertConfigClassID = 832;
// Used both for the identifier that GetStmIdf returns and for the check on loading, so the two
// stay in agreement.
const QString StreamID = QStringLiteral("Quarlo20-ObjectConversion");

// One row of the default field mapping: source and target field, default, code pairs.
struct TFieldMappingRow {
  // Plain Latin-1 literals, converted to QString only when the mapping is built; an empty Default
  // means that no default value is set.
  const char* Source;
  const char* Target;
  const char* Default;
  // An initializer_list does not own its pairs; they live as long as the table the rows are
  // written in, here until the program ends.
  std::initializer_list<std::pair<const char*, const char*>> Codes;
};

// The row order becomes the order of the dictionaries. Input codes are case-sensitive, which is
// why "un" and "U" need separate pairs. Several inputs may share one output, as "0" and "1" both
// give "F" for DATENSICHERH. Rows without pairs only connect two fields.
const TFieldMappingRow DefaultMappingRows[] = {
    {"BRGTYP", "ARFACH", "", {}},
    {"ARNUMMER", "ARNUM", "", {}},
    {"SHORTNAME", "AKBEZ", "", {}},
    {"LONGNAME", "ANAME", "", {}},
    {"BRGORT", "ORTSBEZ", "", {}},
    {"KOORDFIN", "KFIND", "UN", {{"A", "M"}, {"L", "D"}, {"un", "UN"}, {"U", "UN"}}},
    {"KOORDSYS", "KSYS", "", {{"1", "GK3"}, {"2", "UTM"}, {"3", "GEO"}}},
    {"HOEHENFIN", "HFIND", "UN", {{"A", "M"}, {"K", "K25"}, {"L", "K50"}, {"S", "V"}}},
    {"HOEHENSYS", "HSYS", "", {{"1", "NN"}, {"2", "SKN"}, {"3", "NAP"}}},
    {"BOHRVERF", "BVER", "UN", {{"BT", "TB"}, {"SS", "SA"}, {"TP", "PS"}, {"un", "UN"}, {"U", "UN"}}},
    {"BOHRZ_VON", "BZEITA", "", {}},
    {"BOHRZ_BIS", "BZEITE", "", {}},
    {"AUTOR", "AUTOR", "", {}},
    {"PROJEKT", "PROJEKT", "", {}},
    {"BOHRFIRMA", "BFIRMA", "", {}},
    {"AUFTRAG", "AUFGEB", "", {}},
    {"BEARBEITER", "ERFNAME", "", {}},
    {"BEARB_DAT", "ERFDATUM", "", {}},
    {"BRGZWECK", "BZW", "UN",
     {{"A", "AAO"}, {"B", "BRK"}, {"E", "ERZ"}, {"F", "SWF"}, {"G", "ERD"}, {"K", "KAV"}, {"M", "MOO"},
      {"O", "OEL"}, {"P", "POS"}, {"S", "SAL"}, {"T", "SKT"}, {"U", "UTS"}, {"un", "UN"}}},
    {"BRGART", "BART", "AA", {{"NH", "AAGH"}, {"NV", "AAGV"}}},
    {"DATENSICHERH", "VERTR", "V", {{"0", "F"}, {"1", "F"}, {"2", "N"}, {"3", "N"}}},
    {"TK25", "TK25", "", {}},
};

// Folder and name are joined as they are, so the configured folder has to end with a separator.
// Both pointers may be null, and the empty result then tells callers that there is no path.
QString ConfigFolderFile(const QString& AName) {
  const TGClass_QuarloConfig* core = QuarloConfig();
  const TGClass_QuarloConfigSystem* system = core ? core->GetConfigSystem() : nullptr;
  return system ? system->GetConfigFolder() + AName : QString();
}

}  // namespace

QString ConversionSettingsFile() { return ConfigFolderFile(QStringLiteral("ABDBSEP3.CNV")); }
QString ConversionImportFile() { return ConfigFolderFile(QStringLiteral("SVZ-SEP1-SEP3.trl")); }

// --- options ------------------------------------------------------------------------------

QString TGClass_ObjectConvertOptions::GetUserClassName() { return ResStr(QX_Options); }

void TGClass_ObjectConvertOptions::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// --- conversion ---------------------------------------------------------------------------

void TGClass_ObjectConversion::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// The child nodes depend on the conversion type of the enclosing configuration: cotSep3 shows the
// options first and no further transformers, other types show the further transformers last and no
// options. Outside a configuration no nodes are created.
void TGClass_ObjectConversion::TreeViewUI_CreateChildNodes() {
  const auto* config = static_cast<const TGClass_ObjectConvertConfig*>(GetParentClass(ConvertConfigClassID));
  if (!config) return;
  if (config->ConversionType == cotSep3) {
    TreeViewUI_AddChildClass(ObjectConvertOptions());
    TreeViewUI_AddChildClass(GenCodeTransformer());
    TreeViewUI_AddChildClass(SvzCodeTransformer());
  } else {
    TreeViewUI_AddChildClass(GenCodeTransformer());
    TreeViewUI_AddChildClass(SvzCodeTransformer());
    TreeViewUI_AddChildClass(DictTransformers());
  }
}

bool TGClass_ObjectConversion::HasObjectType(const QString& AObjectType) const {
  // "\r\n" comes first among the alternatives so that a Windows line break counts as one
  // separator; otherwise "A\r\nB" would give an extra empty line between "A" and "B".
  const QStringList lines = ObjectTypes().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  // Whole lines are compared without trimming, so a type followed by a space does not match.
  // Splitting an empty text still gives one empty line, which an empty AObjectType matches.
  for (const QString& line : lines)
    if (SameText(line, AObjectType)) return true;
  return false;
}

void TGClass_ObjectConversion::Initialize() {
  const QString file = ConversionImportFile();
  // Without the import file the conversion gets neither the imported codes nor the default field
  // mapping, and no error is raised.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  SvzCodeTransformer()->ImportDictCodeTransformer(file);
  DefaultFieldMapping();
}

// Appends to the existing dictionaries without clearing them, so a second call would double the
// set. The row for KOORDSYS creates a dictionary to KSYS with three pairs: TranformCode then turns
// "1" into "GK3" and leaves "9" as it is.
void TGClass_ObjectConversion::DefaultFieldMapping() {
  TGClass_DictCodeTransformDictionaries* dictionaries = GenCodeTransformer()->Dictionaries();
  for (const TFieldMappingRow& row : DefaultMappingRows) {
    TGClass_DictCodeTransformDictionary* d = dictionaries->AddDictionary(
        QString::fromLatin1(row.Source), QString::fromLatin1(row.Target), QStringLiteral("S3STAMM"));
    // Tests the first character, so an empty literal leaves the default value of the new
    // dictionary untouched.
    if (*row.Default) d->SetDefaultValue(QString::fromLatin1(row.Default));
    for (const auto& [in, out] : row.Codes)
      d->AddSimpleTransformItem(QString::fromLatin1(in), QString::fromLatin1(out));
  }
}

// --- conversions --------------------------------------------------------------------------

QString TGClass_ObjectConversions::GetUserClassName() { return ResStr(QX_ObjectConversions); }

void TGClass_ObjectConversions::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_ObjectConversions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetConversionCollectionInfo(CollectionOptions, TGClass_ObjectConversion::StaticClass());
}

// If two conversions list the same object type, the earlier one wins. The result is nullptr when
// none lists it.
TGClass_ObjectConversion* TGClass_ObjectConversions::GetObjectConversion(const QString& AObjectType) const {
  for (TGClass_ObjectConversion* c : ItemsOf<TGClass_ObjectConversion>(this))
    if (c->HasObjectType(AObjectType)) return c;
  return nullptr;
}

// --- configuration ------------------------------------------------------------------------

QString TGClass_ObjectConvertConfig::GetUserClassName() { return ResStr(QX_ConversionSettings); }

void TGClass_ObjectConvertConfig::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

TSTMIdf TGClass_ObjectConvertConfig::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(StreamID);
}

void TGClass_ObjectConvertConfig::LoadQuarloClassFromStream(TQuarloStream& S) {
  // Whatever happens below, the text mode is UTF-16 again when the load ends.
  const TStreamStringModeScope mode(3);
  // The version must be known before the base class reads any property, because it decides how the
  // stored strings are decoded.
  const TSTMVersion version = S.CheckStream(SharedStmIdf(StreamID));
  // Streams with a high version number up to 1 are read in text mode 0, newer ones in the mode set
  // above.
  if (version.VHi <= 1) SetStreamStringMode(0);
  TG_Quarlo::LoadQuarloClassFromStream(S);
}

// An existing settings file takes precedence and the defaults are not merged into it. Without one,
// a single conversion is added, which stays in the collection even if its own import file is
// missing.
void TGClass_ObjectConvertConfig::Initialize() {
  const QString file = ConversionSettingsFile();
  if (!file.isEmpty() && QFileInfo(file).isFile()) {
    LoadStandard();
    return;
  }
  auto* conversion = static_cast<TGClass_ObjectConversion*>(
      ObjectConversions()->AddClassToCollection(TGClass_ObjectConversion::StaticClass()));
  conversion->Initialize();
}

// Unlike Initialize, which falls back to defaults, a missing file or an unavailable configuration
// folder is an error here and is thrown before anything is loaded.
void TGClass_ObjectConvertConfig::LoadStandard() {
  const QString file = ConversionSettingsFile();
  if (file.isEmpty() || !QFileInfo(file).isFile())
    throw EQuarloError::CreateResFmt(QX_FileCouldNotBeOpened, {file}, EC_IOError);
  LoadQuarloClassFromFile(file, true);
}

void TGClass_ObjectConvertConfig::SaveStandard() { SaveQuarloClassToFile(ConversionSettingsFile()); }
