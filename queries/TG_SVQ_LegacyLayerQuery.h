#pragma once
// Layer queries of older program generations (".QLQ" of stored major version 7 and lower)
// are a legacy classification object. Its reading (which needs the legacy object model) and
// the filling of a TGClass_SVQ_LayerQuery (which needs the current classes, whose
// enumerations share names with the legacy ones) meet in these plain records.

#include <QList>
#include <QString>

class TQuarloStream;
class TGClass_SVQ_LayerQuery;

struct TLegacySVQSearchDef {
  QString Def, Quant, FZ;
};
struct TLegacySVQClausel {
  quint16 ID = 0;
  QString Name, Field;
  TLegacySVQSearchDef Def, MainMust, MainOEDef, AttrMust, AttrOEDef;
  quint8 Tree = 0, Main = 0, MainUeb = 0, MainAuf = 0, MainOE = 0, Attr = 0, AttrOE = 0;
};
struct TLegacySVQSign {
  qint16 Index = 0;
  quint32 Color = 0, BackColor = 0;
};
struct TLegacySVQLayer {
  quint16 ID = 0;
  QString Name, Def;
  quint8 Search = 0, Sub = 0, SubOE = 0, Water = 0;
  QString SubMust, SubOEDef;
  TLegacySVQSign Sign;
  qint32 GUID = 0;
  QString Expression;
};
struct TLegacySVQPaket {
  quint16 ID = 0;
  QString Name, LayerList, StoreyList, Expression;
  bool LegeMaechtFest = false, MaechtIncZw = false, UseMaechtEinzel = false, UseMaechtSumme = false,
       UseAnzahlEinzel = false;
  double MinMaecht = 0, MaxMaecht = 0, MaechtEinzel = 0, MaechtSumme = 0;
  qint16 AnzahlEinzel = 0;
  TLegacySVQSign Sign;
  qint32 GUID = 0;
};
struct TLegacySVQFolge {
  quint16 ID = 0;
  QString Name, PaketList, StoreyList;
  bool TiefenCheck = false;
  double TiefeMin = 0, TiefeMax = 0;
  quint8 TiefenBereich = 0, Water = 0;
  TLegacySVQSign Sign;
  qint32 GUID = 0;
};
struct TLegacySVQIDSet {
  quint16 ID = 0;
  QString Name, IDList;
};
struct TLegacySVQCalculation {
  quint16 ID = 0;
  QString Name, Formula;
  quint8 Basis = 0;
  qint16 BasisID = 0, GeneralID = 0;
};
struct TLegacySVQLayerQuery {
  QString ObjectType, SignDesc;
  double TimeStamp = 0;
  QList<TLegacySVQClausel> Clausels;
  QList<TLegacySVQLayer> Layers;
  QList<TLegacySVQPaket> Pakete;
  QList<TLegacySVQFolge> Folgen;
  QList<TLegacySVQIDSet> Classifications, Generalisations, ProfileTypes;
  QList<TLegacySVQCalculation> Calculations;
};

// Reads the legacy classification at the stream's position with 8-bit texts (the text mode
// is 3 again afterwards, also on failure); a damaged stream raises.
void ReadLegacyLayerQuery(TQuarloStream& S, TLegacySVQLayerQuery& ARecord);
// Fills a new layer query from the record (collections emptied first).
void AssignLegacyLayerQuery(const TLegacySVQLayerQuery& ARecord, TGClass_SVQ_LayerQuery& AQuery);
