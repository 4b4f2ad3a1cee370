#include "tables/TG_TableDescription.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.JSON.h"
#include "tables/TG_Interfaces.h"

#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "platform/Variant.h"

namespace {
constexpr quint16 QX_ProjectOptions = 10493;

// The German names of the table types; they are stored and compared as they stand.
struct TTabTypeText {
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
  if (V.IsEmpty() || V.IsNull()) return true;
  return V.IsString() && V.AsString().isEmpty();
}

void TGClass_TableExtOption_Geometry::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyByte>(1);
  InitProperty<TG_PropertyByte>(2);
  InitProperty<TG_PropertyByte>(3);
  if (InitProperty<TG_PropertyByte>(4)) SetPVBoolean(4, true);
}
void TGClass_TableExtOption_Geometry::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("SupportsPoint") << QStringLiteral("SupportsLine")
        << QStringLiteral("SupportsMultiPoint") << QStringLiteral("SupportsPolygon");
}

void TGClass_TableExtOption_MainTab::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyByte>(1);
  InitProperty<TG_PropertyString>(2);
}
QString TGClass_TableExtOption_MainTab::GetUserClassName() { return ResStr(QX_ProjectOptions); }

void TGClass_TableExtOptions::InitProperties() {
  TG_Quarlo::InitProperties();
  InitQuarloClass(TGClass_TableExtOption_Geometry::StaticClass(), 1);
  InitQuarloClass(TGClass_TableExtOption_MainTab::StaticClass(), 2);
}
TGClass_TableExtOption_Geometry* TGClass_TableExtOptions::TableExtOption_Geometry() const {
  return ChildAs<TGClass_TableExtOption_Geometry>(this, 1);
}
TGClass_TableExtOption_MainTab* TGClass_TableExtOptions::TableExtOption_MainTab() const {
  return ChildAs<TGClass_TableExtOption_MainTab>(this, 2);
}
TSupportedGeometries TGClass_TableExtOptions::GetSupportedGeometries() const {
  TSupportedGeometries result = 0;
  if (const TGClass_TableExtOption_Geometry* g = TableExtOption_Geometry()) {
    if (g->SupportsPoint()) result |= GeometryBit(gmPoint);
    if (g->SupportsMultiPoint()) result |= GeometryBit(gmMultipoint);
    if (g->SupportsLine()) result |= GeometryBit(gmLine);
    if (g->SupportsPolygon()) result |= GeometryBit(gmPolygon);
  }
  return result;
}
void TGClass_TableExtOptions::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("TableExtOption_Geometry");
}

void TGClass_TableDescription::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
  InitProperty<TG_PropertyString>(2);
  InitProperty<TG_PropertyWord32>(3);
  InitProperty<TG_PropertyWord16>(4);
  InitProperty<TG_PropertyWord16>(5);
  InitProperty<TG_PropertyString>(6);
  InitQuarloClass(TGClass_LocalizeStrings::StaticClass(), 7);
  InitQuarloClass(TGClass_TableExtOptions::StaticClass(), 8);
}
TGClass_LocalizeStrings* TGClass_TableDescription::DisplayName_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(this, 7);
}
TGClass_TableExtOptions* TGClass_TableDescription::Tab_ExtOptions() const {
  return ChildAs<TGClass_TableExtOptions>(this, 8);
}
void TGClass_TableDescription::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names && names->Count() == 0 && !Tab_Name().isEmpty()) names->SetString(gstr_automatic, Tab_Name());
}
void TGClass_TableDescription::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (Source && Source->InheritsFrom(StaticClass()))
    AllwaysShowContentDecimals = static_cast<const TGClass_TableDescription*>(Source)->AllwaysShowContentDecimals;
}
void TGClass_TableDescription::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("DisplayNameCLDefault") << QStringLiteral("Tab_Opt") << QStringLiteral("Tab_Type")
        << QStringLiteral("Tab_Language") << QStringLiteral("Tab_InvestigationType")
        << QStringLiteral("DisplayName_LocalizeStrings") << QStringLiteral("Tab_ExtOptions");
}

bool TGClass_TableDescription::CanHaveUnits() const {
  const quint16 t = Tab_Type();
  return (t >= 1 && t <= 9) || t == 11 || t == 15 || t == 16 || t == 19 || t == 22 || t == 23 ||
         (t >= 26 && t <= 33);
}
QString TGClass_TableDescription::DisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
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
    case 31: return mprt_FilReg;
    case 9: return mprt_PrbReg;
    default: return mprt_Unknown;
  }
}
QString TGClass_TableDescription::GetTabTypeAsString(quint16 AType) {
  for (const TTabTypeText& t : kTabTypeTexts)
    if (t.Type == AType) return QString::fromUtf8(t.Text);
  return {};
}
QString TGClass_TableDescription::CorrectInvType() const {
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

namespace {
const TQuarloAttributeTable kTableDescriptionAttributes(TGClass_TableDescription::StaticClass(),
    {
     {1, "Tab_Desc", "TG_PropertyString"},
     {2, "Tab_Name", "TG_PropertyString"},
     {3, "Tab_Opt", "TG_PropertyWord32"},
     {4, "Tab_Type", "TG_PropertyWord16"},
     {5, "Tab_Language", "TG_PropertyWord16"},
     {6, "Tab_InvestigationType", "TG_PropertyString"},
     {7, "DisplayName_LocalizeStrings", "TGClass_LocalizeStrings"},
     {8, "Tab_ExtOptions", "TGClass_TableExtOptions"}});
}  // namespace
namespace {
const TQuarloAttributeTable kTableExtOptionsAttributes(TGClass_TableExtOptions::StaticClass(),
    {
     {1, "TableExtOption_Geometry", "TGClass_TableExtOption_Geometry"},
     {2, "TableExtOption_MainTab", "TGClass_TableExtOption_MainTab"}});
}  // namespace
namespace {
const TQuarloAttributeTable kGeometryAttributes(TGClass_TableExtOption_Geometry::StaticClass(),
    {
     {1, "SupportsPoint", "TG_PropertyByte"},
     {2, "SupportsLine", "TG_PropertyByte"},
     {3, "SupportsMultiPoint", "TG_PropertyByte"},
     {4, "SupportsPolygon", "TG_PropertyByte"}});
}  // namespace
namespace {
const TQuarloAttributeTable kMainTabAttributes(TGClass_TableExtOption_MainTab::StaticClass(),
    {
     {1, "ShowProjectsInUniqueLocationIDDatabases", "TG_PropertyByte"},
     {2, "ProjectNameField", "TG_PropertyString"}});
}  // namespace
