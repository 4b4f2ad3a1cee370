/*
 * Reads stored classifications and object queries into legacy objects, and adds two helpers for
 * evaluating layers and reporting problems. TSVQ_Classification::Load and TGQ_ObjQuery::Load are
 * the roots: each reads a version header first, then uses the high version to decide which parts
 * the stream holds. Parts an older version lacks become empty lists or keep their defaults. The
 * classification's version sits in a shared identification, which nested layers, sequences and
 * calculations consult while they load, so they depend on the header having been read before them.
 */
#include "legacy/Quarlo.LegacyQueries.h"

namespace {

// The result is a reference to the identification, not a copy: the version stored through it by
// TSVQ_Classification::Load is what the item loaders see when they call this again.
TSTMIdf& QLQIdf() { return LegacyStmIdf(u"Quarlo-QLQOBJECT"); }
TSTMIdf& LocMesQueryIdf() { return LegacyStmIdf(u"Quarlo30-LOCMESQUERY"); }

// An older classification kept a list as a plain collection: the new list takes its items
// over, and the plain collection is emptied without freeing them.
template <class T>
std::unique_ptr<T> TakeOverPlainCollection(TSReader& S) {
  std::unique_ptr<TColl> plain = GetTypedSObject<TColl>(S);
  // Created before the check, so a missing plain collection gives an empty list instead of null.
  std::unique_ptr<T> list = T::Create();
  if (plain) {
    list->Objekte->AssignColl(*plain);
    // Both collections refer to the same items at this point. Emptying the old one leaves the new
    // list as sole owner when plain is destroyed at the end of the function.
    plain->DeleteAll();
  }
  return list;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Classifications

void TSVO_IDNameObj::Load(TSReader& S) {
  ObjID = S.ReadWord16();
  ObjName = S.ReadString();
}

void TSVQ_IDSammlung::Load(TSReader& S) {
  TSVO_IDNameObj::Load(S);
  IDList = S.ReadString();
}

void TSVQ_ObjColl::Load(TSReader& S) { Objekte = GetTypedSObject<TColl>(S); }

std::unique_ptr<TSVQ_ObjColl> TSVQ_ObjColl::Create() {
  auto c = std::make_unique<TSVQ_ObjColl>();
  c->Objekte = std::make_unique<TColl>();
  return c;
}

void TSVQ_SearchDef::Load(TSReader& S) {
  SingleDef = S.ReadString();
  SingleQuant = S.ReadString();
  SingleFZ = S.ReadString();
}

// The four search definitions are nested objects standing between single bytes, so the reads
// cannot be regrouped by type. The bytes are stored as they come, without a check against the
// enumerations.
void TSVQ_Clausel::Load(TSReader& S) {
  TSVO_IDNameObj::Load(S);
  ClauselOpt = S.ReadInt32();
  ClauselField = S.ReadString();
  ClauselDef = GetTypedSObject<TSVQ_SearchDef>(S);
  ClauselTree = S.ReadByte();
  ClauselMain = S.ReadByte();
  ClauselMainUeb = S.ReadByte();
  ClauselMainAuf = S.ReadByte();
  ClauselMainMust = GetTypedSObject<TSVQ_SearchDef>(S);
  ClauselMainOE = S.ReadByte();
  ClauselMainOEDef = GetTypedSObject<TSVQ_SearchDef>(S);
  ClauselAttr = S.ReadByte();
  ClauselAttrMust = GetTypedSObject<TSVQ_SearchDef>(S);
  ClauselAttrOE = S.ReadByte();
  ClauselAttrOEDef = GetTypedSObject<TSVQ_SearchDef>(S);
}

void TSVQ_Layer::Load(TSReader& S) {
  TSVO_IDNameObj::Load(S);
  LayerOpt = S.ReadInt32();
  LayerDef = S.ReadString();
  LayerSearch = S.ReadByte();
  LayerSub = S.ReadByte();
  LayerSubMust = S.ReadString();
  LayerSubOE = S.ReadByte();
  LayerSubOEDef = S.ReadString();
  LayerWasser = S.ReadByte();
  LayerSignIdx = S.ReadInt16();
  LayerSignCol = S.ReadWord32();
  LayerSignBCol = S.ReadWord32();
  // The version is the one left by the last classification header. In streams of high version 1 or
  // below these two values do not exist, and reading them would consume the start of the next
  // object.
  if (QLQIdf().STM_LVHi > 1) {
    LayerGUID = S.ReadInt32();
    LayerExpr = S.ReadString();
  }
}

void TSVQ_Paket::Load(TSReader& S) {
  TSVO_IDNameObj::Load(S);
  LayerList = S.ReadString();
  // Kept only to hold the stream position; the flags and values that follow come in a fixed order
  // with no markers between them.
  Dummy1 = S.ReadByte();
  UseMaechtEinzel = S.ReadByte() != 0;
  MaechtEinzel = ReadReal(S);
  UseMaechtSumme = S.ReadByte() != 0;
  MaechtSumme = ReadReal(S);
  UseAnzahlEinzel = S.ReadByte() != 0;
  AnzahlEinzel = S.ReadInt16();
  LegeMaechtFest = S.ReadByte() != 0;
  MaechtIncZw = S.ReadByte() != 0;
  MinMaecht = ReadReal(S);
  MaxMaecht = ReadReal(S);
  MinGEDummy = S.ReadByte() != 0;
  MaxGEDummy = S.ReadByte() != 0;
  PaketSignIdx = S.ReadInt16();
  PaketSignCol = S.ReadWord32();
  PaketSignBCol = S.ReadWord32();
  StockNrList = S.ReadString();
  PaketExpr = S.ReadString();
  PaketGUID = S.ReadInt32();
}

void TSVQ_Folge::Load(TSReader& S) {
  TSVO_IDNameObj::Load(S);
  FolgeDef = S.ReadString();
  FolgeSignIdx = S.ReadInt16();
  FolgeSignCol = S.ReadWord32();
  FolgeSignBCol = S.ReadWord32();
  FolgeGUID = S.ReadInt32();
  TiefenCheck = S.ReadByte() != 0;
  TiefeMin = ReadReal(S);
  TiefeMax = ReadReal(S);
  TiefenBereich = S.ReadByte();
  FolgeWasser = S.ReadByte();
  // Present from high version 6 on; earlier streams end the object after FolgeWasser and the list
  // stays empty.
  if (QLQIdf().STM_LVHi > 5) StockNrList = S.ReadString();
}

void TSVQ_Calculation::Load(TSReader& S) {
  TSVO_IDNameObj::Load(S);
  CalcBasis = S.ReadByte();
  BasisID = S.ReadInt16();
  Formel = S.ReadString();
  // Present from high version 7 on; otherwise GeneralID keeps its default of 0.
  if (QLQIdf().STM_LVHi > 6) GeneralID = S.ReadInt16();
}

// The thresholds add up by version. High version 3, for example, takes classes and general groups
// from plain collections, reads the dictionary descriptor, time stamp and packets, and creates the
// last three lists empty. Version 4 reads classes and groups in their own list types, and from
// version 5 on the last three lists are read too.
void TSVQ_Classification::Load(TSReader& S) {
  TSTMIdf& idf = QLQIdf();
  ReadLegacyVersionHeader(S, idf);
  // Copied once after the header, so all decisions below rest on the same value even while nested
  // loaders use the shared identification.
  const quint8 hi = idf.STM_LVHi;
  Descriptor = ReadDescriptor(S);
  SignDesc = ReadDescriptor(S);
  CLClausels = GetTypedSObject<TSVQ_Clausels>(S);
  CLLayers = GetTypedSObject<TSVQ_Layers>(S);
  CLKlassen = hi <= 3 ? TakeOverPlainCollection<TSVQ_Klassen>(S) : GetTypedSObject<TSVQ_Klassen>(S);
  if (hi > 1) {
    GUDicDesc = ReadDescriptor(S);
    ModiTimeStamp = S.ReadDouble();
  }
  if (hi > 2) {
    CLPakete = GetTypedSObject<TSVQ_Pakete>(S);
    // Only version 3 needs the takeover here: below it the groups are not stored at all, and above
    // it they have their own list type.
    CLGenerals = hi == 3 ? TakeOverPlainCollection<TSVQ_Generals>(S) : GetTypedSObject<TSVQ_Generals>(S);
  } else {
    CLPakete = TSVQ_Pakete::Create();
    CLGenerals = TSVQ_Generals::Create();
  }
  if (hi > 4) {
    CLFolgen = GetTypedSObject<TSVQ_Folgen>(S);
    CLAbfolgen = GetTypedSObject<TSVQ_Abfolgen>(S);
    CLCalculations = GetTypedSObject<TSVQ_Calculations>(S);
  } else {
    CLFolgen = TSVQ_Folgen::Create();
    CLAbfolgen = TSVQ_Abfolgen::Create();
    CLCalculations = TSVQ_Calculations::Create();
  }
}

// ---------------------------------------------------------------------------------------
// Object queries

void TGQ_Location::Load(TSReader& S) {
  QuIdx = S.ReadInt16();
  FPrjIdx = S.ReadInt16();
  FPrjID = ReadString6(S);
  FLocID = S.ReadInt16();
  LocName = S.ReadString();
}

void TGQ_InvID::Load(TSReader& S) {
  QuIdx = S.ReadInt16();
  FPrjIdx = S.ReadInt16();
  // The identifier is stored as a plain string, not as a nested object, so the TSVO_InvID is built
  // here and is set after every load.
  InvIDObj = std::make_unique<TSVO_InvID>(ReadString16(S));
  MesName = S.ReadString();
}

// The empty string is returned only while InvIDObj is unset, as before Load.
QString TGQ_InvID::InvIDAsString() const { return InvIDObj ? InvIDObj->GetInvIDAsString() : QString(); }

void TGQ_Object::Load(TSReader& S) {
  ObjType = S.ReadByte();
  FPrjIdx = S.ReadInt16();
  InvIDObj = std::make_unique<TSVO_InvID>(ReadString16(S));
  VisName = S.ReadString();
}

void TGQ_AndClausel::Load(TSReader& S) {
  TabField = S.ReadString();
  Clausel = S.ReadString();
}

void TGQ_OrClausel::Load(TSReader& S) { AndClausels = GetTypedSObject<TColl>(S); }

void TGQ_VisualField::Load(TSReader& S) {
  VisField = S.ReadString();
  ExtText = S.ReadString();
  // Limits the stored byte to the range 0 to 2: a stored 1 stays 1, a stored 7 becomes 2.
  SortOrder = qMin<quint8>(S.ReadByte(), 2);
}

void TGQ_Abfrage::Load(TSReader& S) {
  QName = S.ReadString();
  QType = S.ReadString();
  Where = GetTypedSObject<TColl>(S);
  VisFields = GetTypedSObject<TColl>(S);
  UseAlternateSQL = S.ReadByte() != 0;
  AlternateSQL = S.ReadString();
}

void TGQ_ObjQuery::Load(TSReader& S) {
  TSTMIdf& idf = LocMesQueryIdf();
  ReadLegacyVersionHeader(S, idf);
  LocQueryName = S.ReadString();
  ObjQuerySubType = S.ReadByte();
  ObjQueryType = S.ReadByte();
  ObjQueryArt = S.ReadByte();
  ShowValues = S.ReadByte() != 0;
  TeilAbfragen = GetTypedSObject<TColl>(S);
  // The two lists are in the stream only for group queries. Other types get empty collections, so
  // users find an object in both cases without the stream being touched.
  if (ObjQueryType == lqt_Group) {
    QueryPrjList = GetTypedSObject<TColl>(S);
    QueryObjList = GetTypedSObject<TColl>(S);
  } else {
    QueryPrjList = std::make_unique<TColl>();
    QueryObjList = std::make_unique<TColl>();
  }
  // From high version 2 on the sort byte and the selections follow; for older streams both are set
  // explicitly to 0 and an empty object.
  if (idf.STM_LVHi > 1) {
    TeilQuerySortO = S.ReadByte();
    Selections = GetTypedSObject<TIVO_Selections>(S);
  } else {
    TeilQuerySortO = 0;
    Selections = std::make_unique<TIVO_Selections>();
  }
}

// ---------------------------------------------------------------------------------------
// Calculated layers

qint32 TSVQ_CalculatedLayers::TrueCount() const {
  qint32 n = 0;
  for (qsizetype i = 0; i < CalculatedLayers.Count(); ++i)
    if (CalculatedLayers.At(i)->LayerTrue) ++n;
  return n;
}

// Both numbers are in-out values, so the caller must set them first. A hint of 0 is written on
// purpose for qlqce_loctype and qlqce_params and replaces the caller's value. ASingleQuery matters
// only for qlqce_calc, where the hint is 4451 for a single query and 4407 otherwise.
void GetLayerQueryProblemMsgNumbers(TSVQ_ClassError AError, bool ASingleQuery, quint16& AMainMsg, quint16& AHintMsg) {
  switch (AError) {
    case qlqce_classfile: AMainMsg = 4402; AHintMsg = 4403; break;
    case qlqce_opid: AMainMsg = 4404; AHintMsg = 4405; break;
    case qlqce_loctype: AMainMsg = 4450; AHintMsg = 0; break;
    case qlqce_tabs: AMainMsg = 1186; break;
    case qlqce_calc: AMainMsg = 4406; AHintMsg = ASingleQuery ? 4451 : 4407; break;
    case qlqce_params: AMainMsg = 2282; AHintMsg = 0; break;
    default: break;
  }
}
