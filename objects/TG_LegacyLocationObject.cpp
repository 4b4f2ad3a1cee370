#include "objects/TG_LegacyLocationObject.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_Table.h"

namespace {
constexpr quint8 kCyrillicCharSet = 22;
}  // namespace

TSTMIdf& LegacyLOCOBJStmIdf() {
  static TSTMIdf idf{QStringLiteral("Quarlo20-LOCOBJ"), 1, 1, 1, 1};
  return idf;
}

void TSVO_ListEntry::Load(TSReader& S) {
  Idx = S.ReadInt16();
  HDat = S.ReadString();
}

void TSVO_Liste::Load(TSReader& S) { Data = GetTypedSObject<TColl>(S); }

void TSVO_ListData::Load(TSReader& S) {
  Descriptor = ReadDescriptor(S);
  DisplayName = S.ReadString();
  LocStrOptions = S.ReadInt32();
  LocStrTyp = S.ReadInt32();
  LocStrTrc = S.ReadByte();
  LocStrInv = ReadShortDescriptor(S);
  TabData = GetTypedSObject<TColl>(S);
}

void TSVO_LOCOBJ::Load(TSReader& S) {
  S.ReadAnsiString();  // the identifier (checked by the caller)
  LegacyLOCOBJStmIdf().STM_LVHi = S.ReadByte();
  LegacyLOCOBJStmIdf().STM_LVLo = S.ReadByte();
  LocOptions = S.ReadInt16();
  PrjIDCreate = ReadString6(S);
  LOCID = S.ReadInt16();
  GenLTP = GetTypedSObject<TLTO_GenericDes>(S);
  SVLTP = GetTypedSObject<TLTO_LTP>(S);
  InvCode = QStringLiteral("???");
  CharSet = 0;
  if (SVLTP) {
    if (GenLTP && SVLTP->LTP_LocTypes && SVLTP->LTP_LocTypes->Count() > 0)
      if (const auto* first = SVLTP->LTP_LocTypes->AtAs<TLTO_LocType>(0)) GenLTP->DisplayName = first->DisplayName;
    if (const TLTO_LocStrs* main = SVLTP->LTPTableStrucByType(1)) {
      CharSet = main->LocStrTrc;
      InvCode = main->LocStrInv;
    }
  }
  {
    TStreamStringModeSwitch mode(CharSet == kCyrillicCharSet ? 1 : 0);
    AllTables = GetTypedSObject<TColl>(S);
  }
  LoadedINVID = PrjIDCreate + QStringLiteral("%1").arg(qint32(LOCID), 4, 10, QLatin1Char('0')) + InvCode +
                QStringLiteral("000");
  ImperialUnits = (LocOptions & 1) != 0;
}

void RegisterLocationObjectStreamClasses() {
  const std::pair<TSObjectClass, quint16> rows[] = {{TSVO_LOCOBJ::StaticClass(), 2000},
                                                    {TSVO_ListEntry::StaticClass(), 2001},
                                                    {TSVO_Liste::StaticClass(), 2002},
                                                    {TSVO_ListData::StaticClass(), 2003}};
  for (const auto& row : rows)
    if (FindSObjectClass(row.second) != row.first) RegisterSObjectClass(row.first, row.second);
}

void AssignLegacyLocationObject(const TSVO_LOCOBJ& ALegacy, TGClass_QuarloObject& AObject, bool APrepare) {
  TGClass_QuarloObjectParams* params = AObject.Params();
  params->SetProjectID(ALegacy.PrjIDCreate);
  // A negative number (a damaged file) gives 0.
  params->SetLocationID(quint32(qMax<qint32>(0, ALegacy.LOCID)));
  params->SetINVID(ALegacy.LoadedINVID);
  params->SetObjectTypeUnits(ALegacy.ImperialUnits ? tqotu_imperial : tqotu_metric);
  if (ALegacy.SVLTP) {
    TGClass_ObjectTypeDefinitions* own = AObject.QuarloObjectDefinitionsInstance();
    if (!own) {
      AObject.SetObject(2, TGClass_ObjectTypeDefinitions::CreateRoot().release());
      own = AObject.QuarloObjectDefinitionsInstance();
    }
    own->AssignLegacyObjectTypeDefinitions(*ALegacy.SVLTP);
    own->AddRuntimeObjectTypeVars();
    own->CheckObjectTypeStructures();
  }
  TGClass_Tables* tables = AObject.DataTables();
  tables->FreeAll();
  const TGClass_ObjectTypeDefinitions* definitions = AObject.QuarloObjectDefinitions();
  if (ALegacy.AllTables && definitions)
    for (int i = 0; i < ALegacy.AllTables->Count(); ++i) {
      const auto* l = ALegacy.AllTables->AtAs<TSVO_ListData>(i);
      if (!l) continue;
      TGClass_TableStructure* core = definitions->FindDefinitionsCoreStructure(l->Descriptor);
      if (!core) continue;
      auto* table = AddItemOf<TGClass_Table>(tables);
      if (l->TabData)
        for (int r = 0; r < l->TabData->Count(); ++r) {
          const auto* lr = l->TabData->AtAs<TSVO_Liste>(r);
          TGClass_Record* record = table->AppendRecord();
          if (!lr || !lr->Data) continue;
          for (int v = 0; v < lr->Data->Count(); ++v)
            if (const auto* e = lr->Data->AtAs<TSVO_ListEntry>(v); e && e->Idx >= 0) record->AddValue(e->Idx, e->HDat);
        }
      table->TableStructureInstance()->AssignClass(core);
    }
  if (APrepare) AObject.RUNTIME_Prepare();
}
