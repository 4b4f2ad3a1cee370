/*
 * Turns the stored description of a table into what callers show and decide on: display names, the
 * German type text, supported geometries, the unit rule and the registration type. Most answers
 * are computed on each call from the table type, the localized names or the extended options, and
 * missing child objects lead to a fallback and not to an error. State changes at two moments:
 * after initialisation the table name may seed the localized names, and a run-time assignment
 * carries over the one flag that is not a stored property.
 */
#include "tables/TG_TableDescription.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_Interfaces.h"

#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "platform/Variant.h"

namespace {
constexpr quint16 QX_ProjectOptions = 10493;

// The German names of the table types; they are stored and compared as they stand.
struct TTabTypeText {
  // The type is kept beside its text because the numbers have gaps, for example after 16 and 19,
  // so a position in the array does not give the type.
  quint16 Type;
  const char* Text;
};
constexpr TTabTypeText kTabTypeTexts[] = {
    {1, "Stammdatentabelle"},
    {2, "Schichtdatentabelle"},
    {3, "Ausbau Stammdaten"},
    {4, "Ausbau Bohrloch"},
    {5, "Ausbau Verfüllung"},
    {6, "Ausbau Rohre und Einbau"},
    {7, "Ausbau Sondereinbauten"},
    {8, "Ausbau Filterangaben"},
    {9, "Sedimentproben"},
    {10, "Sondierungsregistratur"},
    {11, "Sondierungsdaten"},
    {12, "Link von LOC"},
    {13, "Link von FIL"},
    {14, "Link von PRB"},
    {15, "Ausbau Spülung"},
    {16, "undifferenzierte Datentabelle 1:n zu Objekt"},
    {18, "Titeldaten versionierter Schichtdaten"},
    {19, "Schichtdaten versionierter Schichtdaten"},
    {22, "Datentabelle 1:n zu Objekt mit SUBID"},
    {23, "Datentabelle 1:n zu Objekt mit SUBID zu CLTO_HNMTab"},
    {25, "Grafikattribute (nur Objektarttyp Attribute)"},
    {26, "Ausbau Titeldaten Versionen (nur BISBAY)"},
    {27, "Ausbau Bohrloch Versionen (nur BISBAY)"},
    {28, "Ausbau Verfüllung Versionen (nur BISBAY)"},
    {29, "Ausbau Rohre und Einbau Versionen (nur BISBAY)"},
    {30, "Ausbau Sondereinbauten Versionen (nur BISBAY)"},
    {31, "Ausbau Filterangaben Versionen (nur BISBAY)"},
    {32, "Ausbau Spülung Versionen (nur BISBAY)"},
    {33, "Dokumentbeschreibung Stammdaten -  Objektart (nur Objektarttyp Dokumente)"},
    {34, "EGIS-Geometrien"},
    {37, "Quarlo-Klasse an Objektart"},
    {41, "Projektstruktur"},
};
}  // namespace

bool VarIsBlank(const TVariant& V) {
  // The empty and null states are tested first, so the text is read only from a variant that holds
  // one. The number 0 and a text of blanks are not blank here.
  if (V.IsEmpty() || V.IsNull()) return true;
  return V.IsString() && V.AsString().isEmpty();
}

void TGClass_TableExtOption_Geometry::GetJSONExportPropertyNames(QStringList& AList) {
  // Names are appended to what the caller already has in the list; nothing is cleared.
  AList << QStringLiteral("SupportsPoint") << QStringLiteral("SupportsLine")
        << QStringLiteral("SupportsMultiPoint") << QStringLiteral("SupportsPolygon");
}

QString TGClass_TableExtOption_MainTab::GetUserClassName() { return ResStr(QX_ProjectOptions); }

TSupportedGeometries TGClass_TableExtOptions::GetSupportedGeometries() const {
  TSupportedGeometries result = 0;
  // Without a geometry child the result stays 0, which means no geometry is supported. With point
  // and polygon set it is 1 | 8 = 9.
  if (const TGClass_TableExtOption_Geometry* g = TableExtOption_Geometry()) {
    if (g->SupportsPoint()) result |= GeometryBit(gmPoint);
    if (g->SupportsMultiPoint()) result |= GeometryBit(gmMultipoint);
    if (g->SupportsLine()) result |= GeometryBit(gmLine);
    if (g->SupportsPolygon()) result |= GeometryBit(gmPolygon);
  }
  return result;
}
void TGClass_TableExtOptions::GetJSONExportPropertyNames(QStringList& AList) {
  // The main table options are the other child of this class and are not named for the export.
  AList << QStringLiteral("TableExtOption_Geometry");
}

void TGClass_TableDescription::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // Only an empty list is seeded, so names that were loaded are kept. Without a table name the
  // list stays empty and DisplayNameCLDefault falls back by itself.
  if (names && names->Count() == 0 && !Tab_Name().isEmpty()) names->SetString(gstr_automatic, Tab_Name());
}
void TGClass_TableDescription::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // A source of another class fails the cast and leaves the flag as it was.
  if (const auto* source = QuarloDynCast<TGClass_TableDescription>(Source))
    AllwaysShowContentDecimals = source->AllwaysShowContentDecimals;
}
void TGClass_TableDescription::GetJSONExportPropertyNames(QStringList& AList) {
  // DisplayNameCLDefault is computed from the names and is no stored property; the descriptor and
  // the plain table name are not in this list.
  AList << QStringLiteral("DisplayNameCLDefault") << QStringLiteral("Tab_Opt") << QStringLiteral("Tab_Type")
        << QStringLiteral("Tab_Language") << QStringLiteral("Tab_InvestigationType")
        << QStringLiteral("DisplayName_LocalizeStrings") << QStringLiteral("Tab_ExtOptions");
}

bool TGClass_TableDescription::CanHaveUnits() const {
  // Of the types that have a text, 10, 12 to 14, 18, 25, 34, 37 and 41 get no units. A new type
  // gets none until it is added here.
  const quint16 t = Tab_Type();
  return (t >= 1 && t <= 9) || t == 11 || t == 15 || t == 16 || t == 19 || t == 22 || t == 23 ||
         (t >= 26 && t <= 33);
}
QString TGClass_TableDescription::DisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // An existing but empty list counts like a missing one, so the table name is shown in both
  // cases.
  if (names && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return Tab_Name();
}
QString TGClass_TableDescription::DisplayNameIPLocalized() {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  return names ? names->BuildIPString(ResourceLanguage(), DisplayNameCLDefault()) : DisplayNameCLDefault();
}
QString TGClass_TableDescription::DisplayNameDesc() const {
  return DisplayNameCLDefault() + QStringLiteral(" [") + Tab_Desc() + QLatin1Char(']');
}
QString TGClass_TableDescription::GetInvTypeDesc() const {
  const QString t = Tab_InvestigationType();
  return t.size() > 2 ? t.left(3) : QStringLiteral("???");
}
TMesPointRegType TGClass_TableDescription::GetInvTypeRegType() const {
  switch (Tab_Type()) {
    case 1: return mprt_LocReg;
    case 8:
    // Type 31 is the versioned form of type 8, so both give the same registration type.
    case 31: return mprt_FilReg;
    case 9: return mprt_PrbReg;
    default: return mprt_Unknown;
  }
}
QString TGClass_TableDescription::GetTabTypeAsString(quint16 AType) {
  for (const TTabTypeText& t : kTabTypeTexts)
    if (t.Type == AType) return QString::fromUtf8(t.Text);
  // An unlisted type, such as 17, gives a null text and no error.
  return {};
}
QString TGClass_TableDescription::CorrectInvType() const {
  // Works on a copy. Texts of three or more characters come back unchanged, without the cut that
  // GetInvTypeDesc makes.
  QString t = Tab_InvestigationType();
  while (t.size() < 3) t += QLatin1Char('?');
  return t;
}

bool TGClass_TableDescription::DescriptorDuplicate() {
  // Only the shared definitions cache of an owner is refreshed; no duplicate is reported.
  IQuarloObjectTypeDefinitionsCache* cache = nullptr;
  if (ParentSupports(cache)) cache->ClearObjectTypeDefinitionsCache();
  return false;
}
