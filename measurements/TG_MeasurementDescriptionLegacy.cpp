// The measurement description from the files of earlier versions: a legacy "INVDEF.SYS"
// becomes investigation and data types; "DTOPTION.QXO" adds formulas, plausibility rules and
// measurement programs, "COMPLIST.SYS" the comparison lists. Nothing is written in these forms.
#include <QFileInfo>

#include "base/EXT_EXC.h"
#include "legacy/Quarlo.LegacyMeasurements.h"
#include "measurements/TG_CompListCollection.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {
constexpr quint16 QX_FileCheckError = 1629;  // "Upon checking the file %s an error was found."
// Raised without arguments; the file name is added by the enclosing 1686.
constexpr quint16 QX_FileBadBlock = 1630;
constexpr quint16 QX_UnableToOpenFile = 1686;  // "Unable to open file %s."

// Fills a group the caller has already added. Without a field list only the descriptor, name and
// options are set.
void AssignGroup(TGClass_MeasurementParameterGroup& AGroup, const TIVO_STFGRP& ALegacy) {
  AGroup.SetDescriptor(ALegacy.IV_Desc);
  AGroup.DisplayName_LocalizeStrings()->SetupNew(ALegacy.IV_Name);
  AGroup.SetMeasurementGroupOptions(quint32(ALegacy.IV_Options));
  if (!ALegacy.STF_Fields) return;
  for (int i = 0; i < ALegacy.STF_Fields->Count(); ++i) {
    const auto* f = ALegacy.STF_Fields->AtAs<TIVO_ExtField>(i);
    if (!f) continue;
    auto* def = AddItemOf<TGClass_FieldDef>(AGroup.ParamDefs());
    if (f->FieldObj) AssignLegacyFieldEntry(*def, *f->FieldObj);
    // Comes after AssignLegacyFieldEntry, so the ID and any properties of the outer field stand
    // whatever that call has filled in.
    def->SetParam_ID(f->Param_ID);
    if (f->Properties) def->SetField_Prp(f->Properties->Text());
  }
}

// Fills a newly added data type together with its groups. Group list and shortcut are optional in
// the legacy object; when one is null, that part keeps the state the new data type came with.
void AssignDataType(TGClass_MeasurementDataType& AType, const TIVO_DATTYP& ALegacy) {
  AType.SetDescriptor(ALegacy.IV_Desc);
  AType.DisplayName_LocalizeStrings()->SetupNew(ALegacy.IV_Name);
  AType.SetOptions(quint32(ALegacy.IV_Options));
  if (ALegacy.STF_GRPS)
    for (int i = 0; i < ALegacy.STF_GRPS->Count(); ++i)
      if (const auto* g = ALegacy.STF_GRPS->AtAs<TIVO_STFGRP>(i))
        AssignGroup(*AddItemOf<TGClass_MeasurementParameterGroup>(AType.MeasurementParameterGroups()), *g);
  if (ALegacy.ShortCut) {
    TGClass_ShortCut* s = AType.ShortCut();
    s->SetShift(ALegacy.ShortCut->Shift);
    s->SetCtrl(ALegacy.ShortCut->Ctrl);
    s->SetAlt(ALegacy.ShortCut->Alt);
    s->SetLetter(ALegacy.ShortCut->Letter);
  }
}

// One legacy object of the file: header errors with 1629, a damaged object with 1630, every
// error then with 1686 and the file name.
std::unique_ptr<TSObject> LoadLegacyObjectFile(const QString& AFileName, const QString& AStmID) {
  // The inner handlers raise again inside this outer block, so a header error passes through 1629
  // and then 1686, and a damaged object through 1630 and then 1686. The function relies on
  // ReRaiseWithDetailRes not returning, since no value is returned after a handler.
  try {
    TQuarloStream stream;
    stream.LoadFromFile(AFileName);
    TSTMIdf* idf = FindLegacyStmIdf(AStmID);
    if (!idf) RaiseInternalError("legacy identification");
    try {
      stream.CheckStream(*idf);
    } catch (const std::exception& e) {
      ReRaiseWithDetailRes(e, 2, QX_FileCheckError, {AFileName}, EC_IOError);
    }
    // The object is read from the first byte, whatever position the header check has left behind.
    stream.SetPosition(0);
    try {
      return GetSObject(stream);
    } catch (const std::exception& e) {
      ReRaiseWithDetailRes(e, 1, QX_FileBadBlock, {}, EC_IOError);
    }
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_UnableToOpenFile, {AFileName}, EC_IOError);
  }
}
}  // namespace

// Appends to the lists and clears nothing, so it belongs on an empty description; a second run
// would add each type again. The lists of the legacy object may be null.
void TGClass_MeasurementDescription::AssignLegacyINVDEF(const TIVO_INV& ALegacy) {
  if (ALegacy.INV_InvTypes)
    for (int i = 0; i < ALegacy.INV_InvTypes->Count(); ++i) {
      const auto* l = ALegacy.INV_InvTypes->AtAs<TIVO_INVTYP>(i);
      if (!l) continue;
      auto* t = AddItemOf<TGClass_MeasurementInvType>(InvTypes());
      t->SetDescriptor(l->IV_Desc);
      t->DisplayName_LocalizeStrings()->SetupNew(l->IV_Name);
      t->SetOptions(quint32(l->IV_Options));
      // Only descriptors are taken over. They are plain strings, so the data types they name need
      // not exist yet and can follow in the second loop.
      if (l->DatTypes)
        for (int k = 0; k < l->DatTypes->Count(); ++k) t->DataTypes()->AddString((*l->DatTypes)[k]);
    }
  if (ALegacy.INV_DatTypes)
    for (int i = 0; i < ALegacy.INV_DatTypes->Count(); ++i)
      if (const auto* l = ALegacy.INV_DatTypes->AtAs<TIVO_DATTYP>(i))
        AssignDataType(*AddItemOf<TGClass_MeasurementDataType>(DataTypes()), *l);
}

// Adds to data types that already exist, so the types from INVDEF must be in place first. Just the
// first set of options is read.
void TGClass_MeasurementDescription::MergeLegacyDTOptions(const TDTO_DTOptions& ALegacy) {
  if (!ALegacy.SetsOfOptions || ALegacy.SetsOfOptions->Count() == 0) return;
  const auto* set = ALegacy.SetsOfOptions->AtAs<TDTO_SetOfOptions>(0);
  if (!set || !set->SO_DTOptions) return;
  for (int i = 0; i < set->SO_DTOptions->Count(); ++i) {
    const auto* d = set->SO_DTOptions->AtAs<TDTO_DatType>(i);
    if (!d) continue;
    // Options for a descriptor that is no root data type here are dropped, and no type is created
    // for them.
    TGClass_MeasurementDataType* type = DATATYPE_ROOT_FindDataType(d->IV_Desc);
    if (!type) continue;
    // Formulas, rules and programs are all appended to what the type has, so merging the same
    // options twice would double them.
    if (d->Formeln)
      for (int k = 0; k < d->Formeln->Count(); ++k)
        if (const auto* f = d->Formeln->AtAs<TDTO_CalcFormula>(k)) {
          TGClass_CalcFormula* c = type->CalcFormulas()->AddCalcFormula();
          c->SetName(f->CF_Name);
          c->SetFormula(f->CF_Formula);
          c->SetOptions(f->CF_Options);
        }
    if (d->Plausibs)
      for (int k = 0; k < d->Plausibs->Count(); ++k)
        if (const auto* p = d->Plausibs->AtAs<TDTO_Plausibility>(k)) {
          TGClass_Plausibility* r = type->Plausibilities()->AddPlausibility();
          r->SetName(p->PL_Name);
          r->SetFormula(p->PL_Expression);
          r->SetMessageMacro(p->PL_Message);
          r->SetPlausiType(p->GetIsErrorType() ? pt_Error : pt_Message);
        }
    if (d->Fields)
      for (int k = 0; k < d->Fields->Count(); ++k)
        if (const auto* l = d->Fields->AtAs<TDTO_FieldList>(k)) {
          // Each legacy field list becomes one measurement program with the same name, fields,
          // options and standard mark. The field list may be null, which leaves the program
          // without fields.
          TGClass_MesProgram* m = AddItemOf<TGClass_MesProgram>(type->MesPrograms());
          m->SetName(l->FD_Name);
          if (l->FD_Fields)
            for (int n = 0; n < l->FD_Fields->Count(); ++n) m->FieldList()->AddString((*l->FD_Fields)[n]);
          m->SetOptions(l->FD_Options);
          m->SetStandard(l->FD_Standard);
        }
  }
}

// Unlike the options, the groups are assigned as a whole through AssignClass rather than added one
// by one. Entries for unknown data types are skipped.
void TGClass_MeasurementDescription::MergeLegacyCompLists(const TGClass_CompListCollection& ALists) {
  for (TGClass_CompListDatTyp* entry : ItemsOf<TGClass_CompListDatTyp>(&ALists))
    if (TGClass_MeasurementDataType* type = DATATYPE_ROOT_FindDataType(entry->DatTyp()))
      type->CompareLists()->AssignClass(entry->Groups());
}

// Both files are optional, and a missing one is passed over without an error. The data types must
// be loaded before, because both merges look them up. File names are appended directly, so AFolder
// has to end with a separator: "data/" gives "data/DTOPTION.QXO".
void TGClass_MeasurementDescription::MergeLegacyCompanionFiles(const QString& AFolder) {
  // Declared at the top so that both files below are read while string mode 0 is in force.
  TStreamStringModeScope ansi(0);
  const QString options = AFolder + QStringLiteral("DTOPTION.QXO");
  if (QFileInfo(options).isFile()) {
    std::unique_ptr<TSObject> legacy = LoadLegacyObjectFile(options, QStringLiteral("Quarlo20-DTOPTIONS"));
    const auto* dto = dynamic_cast<const TDTO_DTOptions*>(legacy.get());
    if (!dto) {
      // A readable object of the wrong class is turned into an error here so that it is reported
      // like any other load failure, with 1686 and the file name. The handler leaves the function,
      // which is why dto can be dereferenced below.
      try {
        RaiseStreamReadError();
      } catch (const std::exception& e) {
        ReRaiseWithDetailRes(e, 2, QX_UnableToOpenFile, {options}, EC_IOError);
      }
    }
    MergeLegacyDTOptions(*dto);
  }
  const QString lists = AFolder + QStringLiteral("COMPLIST.SYS");
  if (QFileInfo(lists).isFile()) {
    // The collection lives only for this block; its groups are handed to the data types before it
    // is released.
    TQuarloPtr<TGClass_CompListCollection> collection = TGClass_CompListCollection::CreateRoot();
    collection->LoadQuarloClassFromFile(lists, true);
    MergeLegacyCompLists(*collection);
  }
}
