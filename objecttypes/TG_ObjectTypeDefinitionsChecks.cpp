// The checks and completions of the object type definitions after a load: the update of
// outdated structures, the comparison with the system structures, the input categories,
// the data-sequence types, the dynamic units, the groundwater calculations and the
// location-variable formulas; the translation identifiers and the collection hooks.

#include <QHash>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"

namespace {

// Numbers of the text resources that are passed to ResStr, ResStrFmt and ReRaiseWithDetailRes
// below.
inline constexpr quint16 QX_StructureOfTableIncorrect = 1919;
inline constexpr quint16 QX_ObjectTypeLinkedInto = 8727;
inline constexpr quint16 QX_UnableToDeinstallObjectType = 8728;
inline constexpr quint16 QX_LocVarWithoutTable = 9362;

// Gives the position of the first structure with that descriptor, letter case ignored, or -1.
// CheckStructureUpdate needs the position because AtFree takes an index, not a pointer.
int IndexOfStructure(const TGClass_TableStructures* structures, const QString& descriptor) {
  for (int i = 0; i < structures->Count(); ++i) {
    TGClass_TableStructure* s = structures->Structure(i);
    if (s && SameText(s->StructureDescriptor(), descriptor)) return i;
  }
  return -1;
}

// Cuts from the end, so the fields that stay keep their positions. A list that is already at or
// below the count is left as it is.
void KeepFirstFields(TGClass_FieldDefs* fields, int count) {
  while (fields->Count() > count) fields->AtFree(fields->Count() - 1);
}

// The customer variants of the fixed formulas (the customer switches E, F and G of the
// core configuration; all off without one).
struct TCustomerProfiles {
  bool A = false, B = false, C = false;
};
// Without a configuration, or without its special functions section, the default profile with all
// three switches off is returned.
TCustomerProfiles CustomerProfiles() {
  TCustomerProfiles p;
  const TGClass_QuarloConfig* config = QuarloConfig();
  const TGClass_QuarloConfigSpecialFunctions* special = config ? config->ConfigSpecialFunctions() : nullptr;
  if (!special) return p;
  p.A = special->CustomerSwitch(cs_CustomerProfileA);
  p.B = special->CustomerSwitch(cs_CustomerProfileB);
  p.C = special->CustomerSwitch(cs_CustomerProfileC);
  return p;
}

// A point-value macro of the GIS files becomes the GIS method form; other macros stay.
QString RewriteLocVarValue(const QString& AValue) {
  // Walks the text from one pair of dollar signs to the next and replaces in place. For example,
  // "$%EGIS_GETPOINTVALUE:FILE=a;COL=b$" becomes "$EGIS(Method=GetPointValue FILE=a COL=b)$". The
  // name is matched as a prefix, ignoring letter case; without a colon the parameter part stays
  // empty.
  QString text = AValue;
  qsizetype start = text.indexOf(QLatin1Char('$'));
  while (start >= 0) {
    const qsizetype end = text.indexOf(QLatin1Char('$'), start + 1);
    // A dollar sign without a partner ends the scan, and the text from there on is kept unchanged.
    if (end < 0) break;
    const QString inner = text.mid(start + 1, end - start - 1);
    if (inner.startsWith(QLatin1String("%EGIS_GETPOINTVALUE"), Qt::CaseInsensitive)) {
      const qsizetype colon = inner.indexOf(QLatin1Char(':'));
      QString replacement = QStringLiteral("$EGIS(Method=GetPointValue ") +
                            (colon >= 0 ? inner.mid(colon + 1) : QString()) + QStringLiteral(")$");
      // Semicolons separate the parameters in the old form and blanks in the new one. The fixed
      // parts of the replacement hold no semicolon, so only the parameters change.
      replacement.replace(QLatin1Char(';'), QLatin1Char(' '));
      text.replace(start, end - start + 1, replacement);
      // The search goes on behind the replacement, which has dollar signs of its own and usually
      // another length than the macro it replaces. Going on from the old end could pair the wrong
      // signs.
      start = text.indexOf(QLatin1Char('$'), start + replacement.size());
    } else {
      // Starts after the closing sign, so that it is not taken as the opening sign of the next
      // macro.
      start = text.indexOf(QLatin1Char('$'), end + 1);
    }
  }
  return text;
}

// One fixed formula of the general data structure.
struct TFixedFormula {
  // The entries in FixedFormulasOf are filled by position, so a new member belongs at the end or
  // every entry must be adapted. Mode is a number that LocVar_PrepareFormulas turns into the flags
  // of the formula. The plain character pointers point to string literals and are not owned.
  const char* Destination;
  QString Formula;
  int Mode;
  bool ObjectEditOnly = false;
  bool ObjectChangeOnly = false;
  bool OnlyComplete = true;
  const char* Condition = nullptr;
};

// The blocks are separate tests, not alternatives, so one type can collect from several: ABDBHLUG
// gets ERFDAT and DATAEND from one block and LONGNAME from the next. The list order is the order
// in which the formulas are added to the structure. A type that is not named here gets an empty
// list.
QList<TFixedFormula> FixedFormulasOf(const QString& AType, const TCustomerProfiles& p) {
  const auto is = [&](const char* t) { return SameText(AType, QString::fromLatin1(t)); };
  const auto s = [](const char* t) { return QString::fromLatin1(t); };
  QList<TFixedFormula> list;
  if (is("GSANHA")) {
    // One user macro serves both ERFKD, set on creation, and UEBERN, set on editing, so the two
    // fields hold the same kind of name.
    const QString user = p.A ? s("$%ADSUSERNAME$") : s("$%DBUSERNAME$");
    list << TFixedFormula{"ERFKD", user, 2} << TFixedFormula{"ERFDAT", s("$%NOW$"), 2}
         << TFixedFormula{"UEBERN", user, 1, true} << TFixedFormula{"DATUMUE", s("$%NOW$"), 1, true}
         << TFixedFormula{"SVZ", s("$%CHECKTABLECOUNT:TABLES=GSASCHGE,GSASCHS3;VALUETRUE=J;VALUEFALSE=N$"), 1, false,
                          true};
  }
  if (is("SABISGEO")) list << TFixedFormula{"LONGNAME", s("$SHORTNAME$"), 1};
  if (is("LGRBSTV2")) {
    // The four LP_SYMCOL formulas split ZCOORDE into ranges without gap or overlap: 19 gives 1, 20
    // gives 3, 50 gives 10 and 100 gives 14. A changed limit must be changed in both neighbours.
    // For LP_SYMNR the unconditional 17 is added before the conditional 56, and both have
    // overwriting on, so their order matters.
    if (p.B) {
      list << TFixedFormula{"SHORTNAME", s("$LONGNAME@Copy(1,16)$"), 1}
           << TFixedFormula{"BOHRZ_VON", s("$BZEITA_J@PadLeft(4,0)$$BZEITA_M@PadLeft(2,0)$$BZEITA_T@PadLeft(2,0)$"),
                            1, false, false, false}
           << TFixedFormula{"TK25", s("$%PRJIDTK25$"), 2}
           << TFixedFormula{"GA_IDENT", s("$%PRJIDTK25$ * 100000 + $%OBJECTID$"), 4}
           << TFixedFormula{"LP_SYMCOL", s("1"), 1, false, false, true, "$ZCOORDE$ < 20"}
           << TFixedFormula{"LP_SYMCOL", s("3"), 1, false, false, true, "($ZCOORDE$ >= 20) and ($ZCOORDE$ < 50)"}
           << TFixedFormula{"LP_SYMCOL", s("10"), 1, false, false, true, "($ZCOORDE$ >= 50) and ($ZCOORDE$ < 100)"}
           << TFixedFormula{"LP_SYMCOL", s("14"), 1, false, false, true, "$ZCOORDE$ >= 100"}
           << TFixedFormula{"LP_SYMNR", s("17"), 1, false, true}
           << TFixedFormula{"LP_SYMNR", s("56"), 1, false, true, true, "$LGR2SVDA.COUNT$ > 0"};
    }
    list << TFixedFormula{"ERFNAME", s("$%USERNAME$"), 2} << TFixedFormula{"ERFDAT", s("$%NOW$"), 2};
  }
  if (is("ABDBHLUG") || is("GUTAHLUG") || is("ALGBRLP") || is("GLGBRLP"))
    list << TFixedFormula{"ERFDAT", s("$%NOW$"), 2} << TFixedFormula{"DATAEND", s("$%NOW$"), 1, true};
  if (is("ABDBHLUG") || is("GUTAHLUG")) list << TFixedFormula{"LONGNAME", s("NULL"), 2};
  if (is("DABOGEOA")) list << TFixedFormula{"B_DATUM", s("$%NOW$"), 2} << TFixedFormula{"S_DATUM", s("$%NOW$"), 2};
  if (is("SHSTDAGD"))
    list << TFixedFormula{"LONGNAME", s("$BPKTKARTE$$[/]LFD_ARNUM@PadLeft(4,0)$$[/]ARFACH@C$"), 1};
  if (is("ABDBSEP3")) {
    // ARNUM is listed before BID, whose text contains it. Object 25 gets ARNUM 9025, which then
    // forms the last four characters of BID. With profile C on, no ARNUM formula is added and BID
    // uses whatever the field holds.
    if (!p.C) list << TFixedFormula{"ARNUM", s("$%OBJECTID$ + 9000"), 6};
    list << TFixedFormula{"BID", s("$TK25@C$$ARFACH@C$$ARNUM@PadLeft(4,0)$"), 2}
         << TFixedFormula{"SHORTNAME", s("$AKBEZ$"), 1} << TFixedFormula{"LONGNAME", s("$ANAME@Copy(1,41)$"), 1}
         << TFixedFormula{"ERFNAME", s("$%USERNAME$"), 2} << TFixedFormula{"ERFDATUM", s("$%NOW$"), 2};
  }
  return list;
}

// The core structures by descriptor for one pass over every object type: the same answers
// as the definitions' look-ups (the first structure of a descriptor, letter case A to Z
// ignored), without walking every structure for every core table name.
class TCoreStructureIndex {
 public:
  // The index is a snapshot: it keeps a reference to the definitions and plain pointers to their
  // structures. It must not outlive them, and structures added or freed after this point are not
  // followed, so build a new one after such a change.
  explicit TCoreStructureIndex(const TGClass_ObjectTypeDefinitions& ADefinitions) : FDefinitions(ADefinitions) {
    const QList<TGClass_TableStructure*> structures = ADefinitions.DefinitionsCoreStructures();
    FByDescriptor.reserve(structures.size());
    for (TGClass_TableStructure* s : structures) {
      // The key is put in upper case here and again at look-up, which makes letter case
      // irrelevant. The test before the insert keeps the first structure of a descriptor, since a
      // plain insert would replace it with the last.
      const QString key = UpperCase(s->StructureDescriptor());
      if (!FByDescriptor.contains(key)) FByDescriptor.insert(key, s);
    }
  }
  // As ObjectTypeCoreStructures of the definitions.
  QList<TGClass_TableStructure*> CoreStructures(const QString& AType, qint32 ATableType) const {
    // The result follows the order of the type's core table names, not the order of the
    // structures. Names without a structure are skipped, and an unknown type gives an empty list.
    // A table type of -1 accepts every structure.
    QList<TGClass_TableStructure*> list;
    const TGClass_ObjectType* t = FDefinitions.FindObjectType(AType, false);
    if (!t) return list;
    const TGClass_StringList* names = t->CoreTableNames();
    for (qsizetype i = 0; i < names->Count(); ++i) {
      TGClass_TableStructure* s = FByDescriptor.value(UpperCase(names->GetString(i)), nullptr);
      if (s && (ATableType == -1 || s->Description()->Tab_Type() == ATableType)) list << s;
    }
    return list;
  }
  // As ObjectTypeDataStructures of the definitions.
  QList<TGClass_TableStructure*> DataStructures(const QString& AType, qint32 ATableType) const {
    // The derivative structures follow the core ones and pass the same table type filter. They are
    // read from the object type itself, as the index holds core structures only.
    QList<TGClass_TableStructure*> list = CoreStructures(AType, ATableType);
    const TGClass_ObjectType* t = FDefinitions.FindObjectType(AType, false);
    if (!t || !t->DerivativeTablesStructures()) return list;
    for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(t->DerivativeTablesStructures()))
      if (ATableType == -1 || s->Description()->Tab_Type() == ATableType) list << s;
    return list;
  }
  // As FindObjectTypeCoreStructure(AType, ATableType, false, -1): the last main table of
  // the type's structures of that table type, else the first.
  TGClass_TableStructure* CoreStructure(const QString& AType, qint32 ATableType) const {
    // The first structure is taken as a fallback and each later main table replaces it. With A
    // plain, B main, C plain and D main the result is D; with no main table it is A. An empty list
    // gives nullptr.
    TGClass_TableStructure* chosen = nullptr;
    for (TGClass_TableStructure* s : CoreStructures(AType, ATableType))
      if (!chosen || s->Description()->IsMainTab()) chosen = s;
    return chosen;
  }
  // As FindObjectTypeCoreStructure(AType, AStructureDescriptor).
  TGClass_TableStructure* CoreStructure(const QString& AType, const QString& AStructureDescriptor) const {
    // Searches only the tables that the type itself names, so a structure that exists in the
    // definitions but not in this type gives nullptr.
    for (TGClass_TableStructure* s : CoreStructures(AType, -1))
      if (SameText(s->StructureDescriptor(), AStructureDescriptor)) return s;
    return nullptr;
  }

 private:
  const TGClass_ObjectTypeDefinitions& FDefinitions;
  QHash<QString, TGClass_TableStructure*> FByDescriptor;
};

// The list of formulas is created on demand, which must happen before it is used because
// LocVar_PrepareFormulas resets it. The new formula lives in the structure's list. It starts
// active and with OnlyComplete on; callers may change the flags afterwards.
TGClass_CalcFormula* AddLocVarFormula(TGClass_TableStructure* s, const QString& ADestination) {
  s->LocVarFormulasNeeded();
  TGClass_CalcFormula* f = s->LocVarFormulas->AddCalcFormula();
  f->SetDestination(ADestination);
  f->SetActive(true);
  f->SetOnlyComplete(true);
  return f;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The structure update

void TGClass_ObjectTypeDefinitions::CheckStructureUpdate() {
  DropSharedCopies();
  TGClass_TableStructures* structures = JSONExportCoreStructures();
  if (!structures) return;
  const QString old = QStringLiteral("DINT4022");
  const QString first = QStringLiteral("D4022_01");
  const QString second = QStringLiteral("D4022_02");
  // Splits the old structure in two. With 150 differently named fields, the first part keeps
  // fields 1 to 107; the second keeps fields 1 and 2 and receives the other 43, numbered 3 to 45.
  // Since the old structure is freed at the end, a later run finds nothing to split.
  if (TGClass_TableStructure* source = structures->TableStructureByDescriptor(old)) {
    TGClass_TableStructure* a = structures->AddTableStructure(first);
    // The assignment brings the source's description along, so the descriptor and the display name
    // have to be set after it.
    a->AssignClass(source);
    KeepFirstFields(a->FieldDefs(), 107);
    a->Description()->SetTab_Desc(first);
    a->Description()->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Angaben zum Kopfblatt DIN 4022 (01)"));
    for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes())) t->ReplaceCoreTableDescriptor(old, first);

    TGClass_TableStructure* b = structures->AddTableStructure(second);
    b->AssignClass(source);
    TGClass_FieldDefs* fields = b->FieldDefs();
    KeepFirstFields(fields, 2);
    const TGClass_FieldDefs* from = source->FieldDefs();
    const TGClass_FieldDefs* kept = a->FieldDefs();
    // The two fields kept from the source come first, so the numbering of the copied ones goes on
    // at 3. It counts only the fields really copied, which leaves no gaps for those skipped.
    int counter = 3;
    for (int i = 2; i < from->Count(); ++i) {
      TGClass_FieldDef* f = from->Field(i);
      // Fields that the first part already has are left out here; the others are copied, so no
      // field of the source is lost when it is freed.
      if (!f || kept->HasField(f->Field_Name())) continue;
      if (auto* copy = QuarloDynCast<TGClass_FieldDef>(fields->AddClassCopyToCollection(f)))
        copy->SetField_Cnt(quint16(counter++));
    }
    b->Description()->SetTab_Desc(second);
    b->Description()->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Angaben zum Kopfblatt DIN 4022 (02)"));
    // This refers to the descriptor of the first part, which the object types received in place of
    // the old one in the loop above. The order of the two loops must therefore stay.
    for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes()))
      t->AddCoreTableDescriptorCondition(first, second);

    // The old structure is freed last because source and its field list are read up to this point.
    // Its position is looked up only now, after both parts have been added.
    const int index = IndexOfStructure(structures, old);
    if (index >= 0) structures->AtFree(index);
  }
  if (TGClass_TableStructure* s = structures->TableStructureByDescriptor(QStringLiteral("SSGSTDT1")))
    KeepFirstFields(s->FieldDefs(), 127);
}

// ---------------------------------------------------------------------------------------
// The core-start checks

void TGClass_ObjectTypeDefinitions::CheckObjectTypeStructures(const TGClass_SystemStructures* AReference) {
  // A caller may pass its own reference; without one the shared system structures are used.
  if (!AReference) AReference = &SharedSystemStructures();
  for (TGClass_TableStructure* s : DefinitionsCoreStructures()) {
    TGClass_TableDescription* d = s->Description();
    // The block stands inside the loop so that the handler can name the structure at fault by
    // descriptor and display name. The error is raised again from there, so the first structure
    // that fails ends the whole pass.
    try {
      const TReferenceStructure ref = ReferenceStructureOf(*d);
      // A structure without a reference descriptor is left entirely alone, including its
      // investigation type.
      if (ref.Descriptor.isEmpty()) continue;
      if (const TGClass_TableStructure* r = AReference->GetSystemStructure(ref.Descriptor))
        s->FieldDefs()->CompareFieldDefs(*r->FieldDefs(), r->FieldDefs()->Count());
      // Depends only on the flag of the reference, so the type is also corrected where the
      // reference set has no structure of that descriptor.
      if (ref.CorrectInvType) d->SetTab_InvestigationType(d->CorrectInvType());
    } catch (const std::exception& e) {
      ReRaiseWithDetailRes(e, 2, QX_StructureOfTableIncorrect, {s->StructureDescriptor(), d->DisplayNameCLDefault()},
                           EC_DataStructureError);
    }
  }
}

// Chooses the current category of each object type that has categories. The configuration goes
// before the choice stored for the user, and a code counts only if the type knows it. If neither
// fits, the current category stays as it was.
void TGClass_ObjectTypeDefinitions::InitalizeInputCategories() {
  const TGClass_QuarloConfig* config = QuarloConfig();
  const TGClass_QuarloConfigInputCategories* configured = config ? config->ConfigInputCategories() : nullptr;
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes())) {
    TGClass_ObjectTypeInputCategories* categories = t->InputCategories();
    if (!categories || categories->Count() == 0) continue;
    const QString fromConfig = configured ? configured->ObjectTypeInputCategory(t->Descriptor()) : QString();
    if (!fromConfig.isEmpty() && categories->HasCategoryCode(fromConfig)) {
      t->CurrentInputCategory = fromConfig;
      // Marks the category as set by the configuration. The user's stored value is then not even
      // read, as the loop moves on to the next type.
      t->SystemInputCategory = true;
      continue;
    }
    const QString fromUser = RegReadString(QString(), QStringLiteral("InputCategories"), t->Descriptor(), QString());
    if (!fromUser.isEmpty() && categories->HasCategoryCode(fromUser)) t->CurrentInputCategory = fromUser;
  }
}

void TGClass_ObjectTypeDefinitions::LoadDataSequenceTypes(const QString& ASyslibFolder) {
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes())) t->LoadDataSequenceTypes(ASyslibFolder);
}

void TGClass_ObjectTypeDefinitions::ConvertDynamicUnitToUCSSystem() {
  // The option is cleared on every object type, even when there are no core structures to convert.
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes())) t->SetOption(6, false);
  if (TGClass_TableStructures* structures = JSONExportCoreStructures()) structures->ConvertDynamicUnitToUCSSystem();
}

// ---------------------------------------------------------------------------------------
// Groundwater calculations and location-variable formulas

void TGClass_ObjectTypeDefinitions::GWater_DetectCalculations() {
  // The row number is the calculation kind and is cast to TGWaterCalculation below, so the rows
  // must keep the order of that enumeration. Row 0 is unused because the loop starts at 1. Shorter
  // rows are filled up with null pointers, which the field test skips.
  static const char* const kFields[5][4] = {{nullptr},
                                            {"GWTYPE", "WDSTGW"},
                                            {"DRILLDATE", "WLSTART", "WLEND", "BHDEPTH"},
                                            {"GW"},
                                            {"GWART", "GWTIEFEA"}};
  const TCoreStructureIndex index(*this);
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes())) {
    TObjectTypeGWaterCalculations& calculations = t->ObjectTypeGWaterCalculations();
    // Emptied first, so that a repeated run does not list the calculations twice.
    calculations.FreeAll();
    for (TGClass_TableStructure* s : index.DataStructures(t->Descriptor(), 16)) {
      const TGClass_FieldDefs* fields = s->FieldDefs();
      for (int kind = 1; kind <= 4; ++kind) {
        // A kind counts only if every field of its row is present. The kinds do not exclude each
        // other: a structure with GW, GWART and GWTIEFEA gets one entry for kind 3 and one for
        // kind 4.
        bool all = true;
        for (const char* name : kFields[kind])
          if (name && !fields->HasField(QString::fromLatin1(name))) all = false;
        if (all) calculations.Add(new TObjectTypeGWaterCalculation(s->StructureDescriptor(), TGWaterCalculation(kind)));
      }
    }
  }
}

void TGClass_ObjectTypeDefinitions::LocVar_PrepareFormulas() {
  // All lists are dropped before the first object type is handled, so a repeated run does not add
  // to old formulas. This cannot move into the loop below: several types may name the same core
  // structure, and a later type would then delete the formulas of an earlier one.
  for (TGClass_TableStructure* s : DefinitionsCoreStructures()) s->LocVarFormulas.reset();
  const TCustomerProfiles profiles = CustomerProfiles();
  const TCoreStructureIndex index(*this);
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes())) {
    const QString type = t->Descriptor();
    // May be nullptr. The fixed formulas are then left out, while variables that name their table
    // can still be placed.
    TGClass_TableStructure* general = index.CoreStructure(type, 1);
    if (general) {
      for (const TFixedFormula& fixed : FixedFormulasOf(type, profiles)) {
        TGClass_CalcFormula* f = AddLocVarFormula(general, QString::fromLatin1(fixed.Destination));
        f->SetFormula(fixed.Formula);
        if (fixed.Condition) f->SetCondition(QString::fromLatin1(fixed.Condition));
        // Mode 1 overwrites and provides text; mode 2 does the same but only on creation. Mode 4
        // neither overwrites nor provides text, and mode 6 overwrites on creation only, without
        // text. ERFDAT with mode 2 is thus filled when an object is created and not on later
        // changes.
        const bool withText = fixed.Mode == 1 || fixed.Mode == 2;
        f->SetOverwrite(fixed.Mode != 4);
        f->SetObjectCreateOnly(fixed.Mode == 2 || fixed.Mode == 6);
        f->SetProvideText(withText);
        f->SetObjectTranslateMacro(withText);
        // Replaces the value that AddLocVarFormula has set; BOHRZ_VON is the one entry that turns
        // it off.
        f->SetOnlyComplete(fixed.OnlyComplete);
        if (fixed.ObjectEditOnly) f->SetObjectEditOnly(true);
        if (fixed.ObjectChangeOnly) f->SetObjectChangeOnly(true);
      }
    }
    TGClass_ObjectTypeVars* vars = t->ObjectTypeVars();
    if (!vars) continue;
    // The variables are walked three times, so all formulas of the first group of types come
    // before those of the second, and type 30 comes last. Within a pass the order of the
    // collection holds. All of them follow the fixed formulas in a general structure.
    static const QList<qint32> kPasses[3] = {{15, 24, 28}, {18, 25, 29}, {30}};
    for (const QList<qint32>& kinds : kPasses) {
      for (TGClass_ObjectTypeVar* v : ItemsOf<TGClass_ObjectTypeVar>(vars)) {
        if (!kinds.contains(v->VarType()) || v->ObjectTypeVarValue().isEmpty()) continue;
        // The display name is the target, as field or as table and field. "Tab1.Depth" becomes
        // table TAB1 and field DEPTH, while "Depth" goes to the general structure. Only the first
        // dot splits, so further dots stay in the field part.
        const QString destination = v->DisplayNameCLDefault().toUpper();
        const qsizetype dot = destination.indexOf(QLatin1Char('.'));
        TGClass_TableStructure* s = nullptr;
        QString field = destination;
        if (dot >= 0) {
          s = index.CoreStructure(type, destination.left(dot));
          field = destination.mid(dot + 1);
        } else {
          s = general;
        }
        // An unknown table, or a missing general structure, is logged with the variable and the
        // type; the remaining variables are still handled.
        if (!s) {
          LogMsg(ResStrFmt(QX_LocVarWithoutTable, {v->DisplayNameCLDefault(), type}));
          continue;
        }
        TGClass_FieldDef* def = s->FieldDefs()->FindFieldDef(field);
        const TLocVarCalcMacroType macro = v->GetCalcMacroType();
        // Clearing is only a mark on the field definition, so no formula is added for it.
        if (macro == cmt_clear && def) {
          def->IsLocVarClearField = true;
          continue;
        }
        TGClass_CalcFormula* f = AddLocVarFormula(s, field);
        f->SetObjectTranslateMacro(true);
        // The variable's own value is not used here: the formula is always the identifier macro.
        // Overwriting is off, whatever the variable says, so that an identifier once given is
        // kept.
        if (macro == cmt_autocharid && def) {
          def->IsLocVarAutoCharID = true;
          f->SetFormula(QStringLiteral("$%AUTOCHARID$"));
          f->SetOverwrite(false);
        } else {
          f->SetFormula(RewriteLocVarValue(v->ObjectTypeVarValue()));
          f->SetOverwrite(v->OverwriteValue());
        }
        f->SetObjectChangeOnly(v->ObjectChangeCalculation());
        // Macro translation is switched on for every variable above; the variable's own setting
        // decides only whether text is provided as well.
        if (v->TranslateMacro()) f->SetProvideText(true);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// Translation identifiers

qint32 TGClass_ObjectTypeDefinitions::FindObjectTypeTranslationID(const QString& AObjectTypeDescriptor) const {
  // Reads the language number from the general data structure, table type 1. The value -1 means
  // that there is none, and FindMaskTranslationID relies on it.
  const TGClass_TableStructure* s = FindObjectTypeCoreStructure(AObjectTypeDescriptor, 1, false, -1);
  return s ? qint32(s->Description()->Tab_Language()) : -1;
}

// The descriptor may name an object type or a core structure. The object type is tried first; if
// it has no identifier, the search goes on with a structure of the same name before -1 is
// returned.
qint32 TGClass_ObjectTypeDefinitions::FindMaskTranslationID(const QString& AMaskLinkDescriptor) const {
  if (const TGClass_ObjectType* t = FindObjectType(AMaskLinkDescriptor, false)) {
    const qint32 id = FindObjectTypeTranslationID(t->Descriptor());
    if (id != -1) return id;
  }
  if (const TGClass_TableStructure* s = FindDefinitionsCoreStructure(AMaskLinkDescriptor))
    return qint32(s->Description()->Tab_Language());
  return -1;
}

// Object types are answered through their general structure; any other child is left to the base
// class.
qint32 TGClass_ObjectTypeDefinitions::GetChildClassLanguageID(TG_Quarlo* AClass) {
  if (auto* t = QuarloDynCast<TGClass_ObjectType>(AClass)) return FindObjectTypeTranslationID(t->Descriptor());
  return TG_Quarlo::GetChildClassLanguageID(AClass);
}

// ---------------------------------------------------------------------------------------
// Collection hooks

QString TGClass_ObjectTypeDefinitions::CanDeleteObjectType(const QString& AObjectTypeDescriptor) const {
  // Collects the display names of the types that link to this one and returns them as a message,
  // one per line. An empty result means that nothing stands against the deletion.
  QStringList names;
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes())) {
    // A type that links to itself must not block its own deletion.
    if (t->Descriptor() == AObjectTypeDescriptor) continue;
    const TGClass_StringList* linked = t->LinkedObjectTypes();
    if (linked && linked->IndexOfString(AObjectTypeDescriptor, false) >= 0) names << t->GetDisplayNameCLDefault();
  }
  if (names.isEmpty()) return {};
  return ResStrFmt(QX_ObjectTypeLinkedInto, {names.join(QStringLiteral("\r\n"))});
}

// Only object types can be refused; any other item may go. MessageText is written only on refusal,
// so callers should read it only when the result is false.
bool TGClass_ObjectTypeDefinitions::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  const auto* t = QuarloDynCast<TGClass_ObjectType>(Item);
  if (!t) return true;
  const QString reason = CanDeleteObjectType(t->Descriptor());
  if (reason.isEmpty()) return true;
  MessageText = ResStr(QX_UnableToDeinstallObjectType) + QLatin1Char(' ') + reason;
  return false;
}

void TGClass_ObjectTypeDefinitions::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  // A deleted table structure leaves the core table names of every object type. A deleted
  // object type of the system definitions is removed from the system registries and files;
  // one of other definitions (a database's) is removed by the collection itself, so that the
  // system library is never overwritten with them.
  if (auto* s = QuarloDynCast<TGClass_TableStructure>(Item)) ObjectTypes()->DeleteTable(s->StructureDescriptor());
  // Compares the object itself, not its content: an equal copy of the system definitions does not
  // reach the configuration.
  if (auto* t = QuarloDynCast<TGClass_ObjectType>(Item); t && this == SystemObjectTypeDefinitions()) {
    DeleteObjectTypeFromConfiguration(t->Descriptor(), true);
    // Tells the collection that the removal has already been done here.
    ItemRemoved = true;
  }
}

// The caller's info is reset to its default state, whatever class is asked for.
void TGClass_ObjectTypeDefinitions::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}
