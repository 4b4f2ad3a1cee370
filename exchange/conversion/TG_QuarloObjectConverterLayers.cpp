// The layer step of the SEP-to-SEP3 conversion: each SEP1 layer record becomes a main
// record of "S3SCHDAT" and one record per sub layer, with SEP3 texts from the tree
// converter, the layer's errors in its record, the statistic and the message block.
#include <array>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Progress.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "objecttypes/TG_Tables.h"
#include "exchange/conversion/LayerDescriptionSplitter.h"
#include "exchange/conversion/SEP3TreeConverter.h"
#include "exchange/conversion/TG_DictCodeTransformer.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/conversion/TG_QuarloObjectConverter.h"
#include "exchange/conversion/TG_SvzCodeTransformer.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 QX_LayerLog = 9017;  // "Schichtenverzeichnis", the heading of an SH description

// One routing rule for an erratum line of the form key, colon, text. For a main layer
// FieldName_SEP1 is a position in the source record, for a sub layer FieldName_SEP3 is a position
// in the destination record; -1 means that no field takes the text.
struct TErratumDestDef {
  const char* Key;
  int FieldName_SEP1;
  int FieldName_SEP3;
};
// The SEP3 position is the SEP1 position plus 5, as in "P:" with 4 and 9, and Run copies positions
// 8 to 12 with the same shift. "I:" is the exception: its 19 is a destination position even for a
// main layer, and sub layers have no place for it. A new key must not begin with one listed before
// it, because the first match wins.
constexpr std::array<TErratumDestDef, 11> ErratumDestDefs{{{"P:", 4, 9},
                                                           {"G:", 5, 10},
                                                           {"F:", 6, 11},
                                                           {"S:", 3, 8},
                                                           {"K:", 12, 17},
                                                           {"Z:", 7, 12},
                                                           {"B:", 9, 14},
                                                           {"V:", 10, 15},
                                                           {"R:", 11, 16},
                                                           {"E:", 8, 13},
                                                           {"I:", 19, -1}}};

// Appends the ","-items of AText that the field does not hold yet (letter case ignored).
void AppendUniqueItems(TGClass_Record& R, int AField, const QString& AText) {
  // An empty field takes AText whole, with its own duplicates. Otherwise only new items go behind
  // the existing text, which keeps its spelling: "a, B" with "b,c,c" becomes "a, B,c". A negative
  // index is ignored.
  if (AField < 0) return;
  const QString current = R.GetValue(AField);
  if (current.isEmpty()) {
    R.SetValue(AField, AText);
    return;
  }
  QStringList have;
  for (const QString& s : current.split(u',')) have << s.trimmed();
  QString result = current;
  for (const QString& raw : AText.split(u',')) {
    const QString item = raw.trimmed();
    if (item.isEmpty() || have.contains(item, Qt::CaseInsensitive)) continue;
    result += u',' + item;
    have << item;
  }
  R.SetValue(AField, result);
}

}  // namespace

// One description pass over a layer table (the run-time state of the layer step).
class TLayerPass {
 public:
  // The pass keeps references and plain pointers to what the caller owns, so it must not outlive
  // the ConvertLayers call that creates it. AStatistic may be nullptr, and the counters and error
  // codes are then left out.
  TLayerPass(TGClass_QuarloObjectConverter& AConverter, TGClass_Table& ASource, TGClass_Table& ADestination,
             QStringList& AMessages, TLayerStatistic* AStatistic, TGClass_ObjectConvertOptions* AOptions,
             TGClass_SvzCodeTransformer* ASvz, const QString& AKind)
      : Converter(AConverter), Source(ASource), Destination(ADestination), Messages(AMessages),
        Statistic(AStatistic), Options(AOptions), Svz(ASvz), Kind(AKind) {}
  TGClass_QuarloObjectConverter& Converter;
  TGClass_Table& Source;
  TGClass_Table& Destination;
  QStringList& Messages;
  TLayerStatistic* Statistic;
  TGClass_ObjectConvertOptions* Options;
  TGClass_SvzCodeTransformer* Svz;
  QString Kind;
  // Added to the source positions only; destination positions are not shifted.
  int Offset = 0;
  // Set for the second pass over the same layers: its records carry the tag "HSM_", and it neither
  // counts layers in the statistic nor adds the layers' error lists to the messages.
  bool Interpretation = false;
  // Holds until the first layer with errors has written the heading. As each description has its
  // own pass object, each gets its heading once, and one without errors gets none.
  bool SHHeadingDue = true;
  bool Cancelled = false;
  // The customers' switches of the extended report fields (positions 21 to 29).
  bool ReportSwitchA = false;
  bool ReportSwitchB = false;

  // One pass: false when it was cancelled (the number then stays).
  bool Run(int& ANumber);

 private:
  // Field indexes that Run looks up before its loop; a negative one means that the structure has
  // no such field, and the steps that use it are skipped.
  int FDepthTo = -1, FDestDepthFrom = -1, FDestDepthTo = -1, FLayerID = -1, FLayerCnt = -1;
  int FLayer = 0;
  // Depth range of the layer in hand. The source gives only the lower depth, so the top is the
  // bottom of the layer before.
  double FTop = 0, FBottom = 0;
  // Error text and flag of the layer in hand, gathered by ModifyLayerField and reset for each
  // layer.
  QString FErrorText;
  bool FError = false;
  qint32 FLayerNumber = 0;

  // Description 0 is "ERST", description 1 is "SV02", description 2 is "SV03". AddDescriptionTitle
  // forms the SH titles' tags by the same rule, so both places must change together.
  QString Tag(int ANumber) const {
    return ANumber == 0 ? QStringLiteral("ERST") : QStringLiteral("SV0") + QString::number(ANumber + 1);
  }
  int Pos(int APosition) const { return TGClass_QuarloObjectConverter::FieldAt(Destination, APosition); }
  // Tells whether the destination field is a memo. Where position 20 is none, messages and
  // original texts go to position 13 instead.
  bool IsMemo(int APosition) const {
    return Destination.TableStructure()->FieldDefs()->Field(Pos(APosition))->Field_TypeC() == u'M';
  }
  void StartRecord(TGClass_Record& R, TGClass_Record& S, int ANumber) const;
  void DistributeErrata(const QStringList& AErrata, bool ASubLayer, TGClass_Record* S, TGClass_Record& R) const;
  void PrepareLayerField(TSEP3TreeConverter& C, TGClass_Record& S, TGClass_Record& R, int APos, const char* ADict);
  void ModifyLayerField(TSEP3TreeConverter& C, TGClass_Record& S, TGClass_Record& R, int APos, const char* ADict,
                        const char* ALetter, int ADest);
  void WriteSubLayers(TSEP3TreeConverter& C, TGClass_Record& S, TGClass_Record& R, int ANumber);
  void WriteReportFields(TSEP3TreeConverter& C, TGClass_Record& S, TGClass_Record& D);
  void AppendMessage(TGClass_Record& R, const QString& AMessage);
};

void TLayerPass::StartRecord(TGClass_Record& R, TGClass_Record& S, int ANumber) const {
  // The later lines override the earlier ones, so their order matters. LGRB layers take their
  // number from the source field just before the lower depth instead of the pass number, which
  // needs an index above 0. The interpretation tag replaces the numbered one.
  R.SetValueInt(Pos(2), ANumber);
  R.SetValue(Pos(18), Tag(ANumber));
  if (Kind == QLatin1String("LGRB") && FDepthTo > 0) R.SetValueInt(Pos(2), S.GetValueInt(FDepthTo - 1));
  if (Interpretation) R.SetValue(Pos(18), QStringLiteral("HSM_"));
}

void TLayerPass::DistributeErrata(const QStringList& AErrata, bool ASubLayer, TGClass_Record* S,
                                  TGClass_Record& R) const {
  // Moves text that the tree converter found in the wrong field to the field it belongs to. Main
  // layer errata go back into the source record S, so that they are converted with the rest of
  // that field; sub layer errata go straight into the finished record R. Main layer lines with an
  // unlisted key are dropped.
  for (const QString& line : AErrata) {
    int position = -1;
    for (const TErratumDestDef& d : ErratumDestDefs)
      if (line.startsWith(QLatin1String(d.Key))) {
        position = ASubLayer ? d.FieldName_SEP3 : d.FieldName_SEP1;
        break;
      }
    const QString text = line.mid(line.indexOf(u':') + 1);
    if (position >= 0) {
      // "I:" has no source field and goes directly into destination position 19. For a sub layer
      // its position is -1, so it does not reach this branch and is dropped.
      if (line.startsWith(QLatin1String("I:")) || ASubLayer)
        AppendUniqueItems(R, Pos(position), text);
      else if (S)
        AppendUniqueItems(*S, TGClass_QuarloObjectConverter::FieldAt(Source, position + Offset), text);
    } else if (ASubLayer) {
      // Sub layers can also carry their own depths: "DF:" fills the upper and "DT:" the lower
      // depth. A depth already in the record is kept, so the first of several lines wins.
      const int field = line.startsWith(QLatin1String("DF:"))   ? FDestDepthFrom
                        : line.startsWith(QLatin1String("DT:")) ? FDestDepthTo
                                                                : -1;
      if (field >= 0 && R.GetValue(field).isEmpty()) R.SetValue(field, text);
    }
  }
}

void TLayerPass::PrepareLayerField(TSEP3TreeConverter& C, TGClass_Record& S, TGClass_Record& R, int APos,
                                   const char* ADict) {
  // APos already contains the Offset. The cleaned text must be written back before the errata are
  // distributed, since an erratum may be appended to this very field and would otherwise be
  // overwritten.
  const int field = TGClass_QuarloObjectConverter::FieldAt(Source, APos);
  if (S.GetValue(field).isEmpty()) return;
  C.CreateTreeSEP1SEP3Prepare(QLatin1String(ADict), S.GetValue(field), FTop, FBottom);
  S.SetValue(field, C.Hauptschicht().Schicht());
  DistributeErrata(C.Hauptschicht().Errata(), false, &S, R);
}

void TLayerPass::ModifyLayerField(TSEP3TreeConverter& C, TGClass_Record& S, TGClass_Record& R, int APos,
                                  const char* ADict, const char* ALetter, int ADest) {
  // Converts the prepared source text with the tree converter and writes the main layer's part to
  // destination position ADest. Sub layers found on the way stay in C until WriteSubLayers fetches
  // them.
  const int field = TGClass_QuarloObjectConverter::FieldAt(Source, APos);
  const QString text = S.GetValue(field);
  if (text.isEmpty()) return;
  const QString letter = QLatin1String(ALetter);
  // A failing field must not end the pass: an EQuarloError becomes part of the layer's message,
  // with the layer counted from 1, and the other fields still get their turn. Other exceptions go
  // through to the caller.
  try {
    C.CreateTreeSEP1SEP3Modify(QLatin1String(ADict), text, FTop, FBottom);
  } catch (const EQuarloError&) {
    FErrorText += letter + QStringLiteral("-Fehler!!! Schicht: ") + QString::number(FLayer + 1) +
                  QStringLiteral(" Inhalt: ") + text + QStringLiteral(" Unterkante: ") + FloatToStrLocal(FBottom);
    FError = true;
  }
  R.SetValue(Pos(ADest), C.Hauptschicht().Schicht());
  // The error code of the main layer is known only through the statistic; without one this check
  // is left out.
  if (Statistic && Statistic->HasHauptError()) {
    FErrorText += letter + QStringLiteral("-Fehler: ") + QString::number(Statistic->HSErrCode) + u' ';
    FError = true;
  }
}

// A message appended to a text field longer than the field is cut, with a note behind it.
void TLayerPass::AppendMessage(TGClass_Record& R, const QString& AMessage) {
  // The text already in the field stays in front, so a cut takes the end of the message first:
  // with width 10, "abc" and "defghijk" give "abc, defgh". A width of 0 or less means no limit.
  const int field = Pos(13);
  QString text = R.GetValue(field).isEmpty() ? AMessage : R.GetValue(field) + QStringLiteral(", ") + AMessage;
  const int width = Destination.TableStructure()->FieldDefs()->Field(field)->Field_Len();
  if (width > 0 && text.size() > width) {
    text.truncate(width);
    Messages << ResStrFmt(QX_MessagesCut,
                          {Destination.TableStructure()->FieldDefs()->GetFieldName(field), qint32(width)});
  }
  R.SetValue(field, text);
}

void TLayerPass::WriteSubLayers(TSEP3TreeConverter& C, TGClass_Record& S, TGClass_Record& R, int ANumber) {
  // Writes one destination record per sub layer behind its main record. R is still read after
  // further records were appended, so this relies on records staying in place while the table
  // grows.
  for (int k = 0; k < C.SubLayerCount(); ++k) {
    TSubSchicht* sub = C.GetSubLayer(k);
    int target = -1;
    // The dictionary a sub layer came from decides which field takes its text. With another
    // dictionary the target stays -1 and the text is not written to a field of its own.
    if (sub->FSrcFieldDc == QLatin1String("S3PETRO")) target = 9;
    if (sub->FSrcFieldDc == QLatin1String("S3GENES")) target = 10;
    if (sub->FSrcFieldDc == QLatin1String("S3STRAT")) target = 8;
    if (sub->FSrcFieldDc == QLatin1String("S3ZUSAT")) target = 12;
    TGClass_Record* D = Destination.AppendObjectRecord();
    StartRecord(*D, S, ANumber);
    if (Interpretation) D->SetValue(Pos(19), R.GetValue(Pos(19)));
    // A main layer and its sub layers share the layer number and differ in the counter. Layer 3
    // with two sub layers gives 3/0, 3/1 and 3/2, where 0 is the main record written by Run.
    if (FLayerID >= 0) D->SetValueInt(FLayerID, FLayerNumber);
    if (FLayerCnt >= 0) D->SetValueInt(FLayerCnt, k + 1);
    D->SetValue(Pos(7), sub->FSARTKey);
    const QString message = sub->GetMessageText();
    if (!IsMemo(20))
      D->SetValue(Pos(13), sub->FOriginal);
    else
      D->SetValue(Pos(20), message);
    // With an error code the converted text is left out and position 20 gets the message with the
    // code, replacing what the memo branch above has just written.
    if (sub->FFehler != 0)
      D->SetValue(Pos(20), message + QStringLiteral("\r\n-Fehler: ") + QString::number(sub->FFehler));
    else if (target >= 0)
      D->SetValue(Pos(target), sub->Schicht());
    DistributeErrata(sub->Errata(), true, nullptr, *D);
    // Must follow the errata, which may still bring a "P:" text. Only when position 9 is empty
    // after that, as for a sub layer from "S3GENES" without such an erratum, does it get "KA".
    if (D->GetValue(Pos(9)).isEmpty()) D->SetValue(Pos(9), QStringLiteral("KA"));
    if (ReportSwitchA) D->SetValue(Pos(27), S.GetValue(Offset + 13));
  }
}

// Positions 21 to 29 are needed only with a switch on, so Run does not check them in advance, and
// a shorter structure raises here. With both switches on, the second block overwrites positions 21
// to 27 of the first.
void TLayerPass::WriteReportFields(TSEP3TreeConverter& C, TGClass_Record& S, TGClass_Record& D) {
  const auto lines = [](const QStringList& AList) { return AList.join(QStringLiteral("\r\n")); };
  const TOriginalLayer& kept = C.Original();
  if (ReportSwitchA) {
    D.SetValue(Pos(21), lines(C.KlarList));
    D.SetValue(Pos(22), lines(C.ActList));
    D.SetValue(Pos(23), lines(C.ErrList));
    // Only the first two parts are kept: "a;b;c" puts "a" in position 24 and "b" in 25.
    if (kept.Petro.contains(u';')) {
      const QStringList parts = kept.Petro.split(u';');
      D.SetValue(Pos(24), parts.at(0));
      D.SetValue(Pos(25), parts.at(1));
    } else {
      D.SetValue(Pos(24), kept.Petro);
    }
    D.SetValue(Pos(26), C.OrgSchichtText());
    D.SetValue(Pos(27), S.GetValue(Offset + 13));
  }
  if (ReportSwitchB) {
    D.SetValue(Pos(21), C.OrgSchichtText());
    const QString* texts[] = {&kept.Strat, &kept.Petro, &kept.Genes, &kept.Farb, &kept.Zusatz};
    for (int k = 0; k < 5; ++k) D.SetValue(Pos(22 + k), *texts[k]);
    D.SetValue(Pos(27), lines(C.KlarList));
    D.SetValue(Pos(28), lines(C.ActList));
    D.SetValue(Pos(29), lines(C.ErrList));
  }
}

bool TLayerPass::Run(int& ANumber) {
  FDepthTo = Source.TableStructure()->GetDepthToFldNr();
  FDestDepthFrom = Destination.TableStructure()->GetDepthFromFldNr();
  FDestDepthTo = Destination.TableStructure()->GetDepthToFldNr();
  FLayerID = Destination.TableStructure()->GetDepthLayerIDFld();
  FLayerCnt = Destination.TableStructure()->GetDepthLayerCntFld();
  // Looks up the positions used for every layer before the first record is appended, so that a
  // table with too few fields raises while the destination is still unchanged by this pass. The
  // next line does the same for the highest source position.
  for (int p : {2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) Pos(p);
  TGClass_QuarloObjectConverter::FieldAt(Source, Offset + 13);
  FBottom = 0;
  FLayerNumber = 0;
  // The progress window counts the layers of the pass: one step a layer, its bottom as text.
  if (GAction) {
    GAction->SetMax(Source.RecordCount());
    GAction->SetActionTxt(Converter.FSep3LocName);
  }
  for (FLayer = 0; FLayer < Source.RecordCount(); ++FLayer) {
    TGClass_Record& S = *Source.GetRecord(FLayer);
    if (!Interpretation && Statistic) ++Statistic->LayerCnt;
    if (Statistic) Statistic->PetCodes.clear();
    FErrorText.clear();
    FError = false;
    TGClass_Record& D = *Destination.AppendObjectRecord();
    StartRecord(D, S, ANumber);
    // Layers join without gaps: lower depths 1.5 and 4 give the ranges 0 to 1.5 and 1.5 to 4. This
    // must come before FBottom is read anew.
    FTop = FBottom;
    bool ok = false;
    FBottom = FDepthTo >= 0 ? S.GetValueReal(FDepthTo, ok) : 0;
    // A missing or unreadable lower depth counts as 0 in the calculation, but the destination
    // field is left empty instead of showing 0.
    if (!ok) FBottom = 0;
    if (FDestDepthTo >= 0) {
      if (ok)
        D.SetValueRealOrNAN(FDestDepthTo, FBottom, 4);
      else
        D.SetValue(FDestDepthTo, QString());
    }
    if (GAction) {
      GAction->SetActionTxt(FDepthTo >= 0 ? S.GetValue(FDepthTo) : QString());
      GAction->SetPosition(FLayer);
    }
    // A new converter per layer, so that error lists, sub layers and texts of one layer do not
    // reach the next.
    TSEP3TreeConverter C(Statistic, Options, Svz, Interpretation);
    // Must come before the first change to S, because the steps below rewrite the source record
    // itself, while the kept texts and the report fields need the layer as it was read.
    C.SetOriginal(S, Offset);
    QString petro = S.GetValue(Offset + 4), genes = S.GetValue(Offset + 5);
    if (C.ExtractPetroFromGenese(petro, genes)) {
      S.SetValue(Offset + 4, petro);
      S.SetValue(Offset + 5, genes);
    }
    // Two sweeps over the fields. An erratum may land in a field that was already prepared: a "P:"
    // item found in position 3 is appended to position 4 after that field's first turn, and the
    // second sweep then prepares it. Shortening the list would leave such items unprepared.
    static const std::pair<int, const char*> Prepare[] = {{9, "S3BSBG"},  {7, "S3ZUSAT"}, {6, "S3FARBE"},
                                                          {5, "S3GENES"}, {4, "S3PETRO"}, {3, "S3STRAT"},
                                                          {4, "S3PETRO"}, {5, "S3GENES"}, {6, "S3FARBE"},
                                                          {7, "S3ZUSAT"}};
    for (const auto& [pos, dict] : Prepare) PrepareLayerField(C, S, D, Offset + pos, dict);
    ++FLayerNumber;
    if (FLayerID >= 0) D.SetValueInt(FLayerID, FLayerNumber);
    if (FLayerCnt >= 0) D.SetValueInt(FLayerCnt, 0);
    const TOriginalLayer& kept = C.Original();
    // A text marked to be kept goes over unconverted from the converter's copy, not from S, which
    // the preparation has changed by now. Only petrography, genesis and stratigraphy have this
    // choice.
    if (kept.KeepPetro)
      D.SetValue(Pos(9), kept.Petro);
    else
      ModifyLayerField(C, S, D, Offset + 4, "S3PETRO", "P", 9);
    if (kept.KeepGenes)
      D.SetValue(Pos(10), kept.Genes);
    else
      ModifyLayerField(C, S, D, Offset + 5, "S3GENES", "G", 10);
    if (kept.KeepStrat)
      D.SetValue(Pos(8), kept.Strat);
    else
      ModifyLayerField(C, S, D, Offset + 3, "S3STRAT", "S", 8);
    ModifyLayerField(C, S, D, Offset + 6, "S3FARBE", "F", 11);
    ModifyLayerField(C, S, D, Offset + 7, "S3ZUSAT", "Z", 12);
    // Fields without a dictionary conversion here are copied, source 8 to 12 into destination 13
    // to 17. This has to follow the preparation, which may have added errata such as "K:" or "V:"
    // to these source fields.
    for (int k = 0; k < 5; ++k) D.SetValue(Pos(13 + k), S.GetValue(Offset + 8 + k));
    D.SetValue(Pos(20), S.GetValue(Offset + 13));
    // Must run before ErrList is cleared further down, as the report fields store that list.
    WriteReportFields(C, S, D);
    // Asked for only after all ModifyLayerField calls, because they fill FErrorText.
    const QString message = C.GetMessageText(FErrorText);
    if (!message.isEmpty()) {
      if (!IsMemo(20))
        AppendMessage(D, message);
      else
        D.SetValue(Pos(20), kept.Bemerk.isEmpty() ? message : kept.Bemerk + QStringLiteral("\r\n") + message);
    }
    // Layers of the interpretation pass are not reported, as the first pass has already handled
    // the same layers.
    if (!Interpretation && !C.ErrList.isEmpty()) {
      if (Kind == QLatin1String("SH") && SHHeadingDue) {
        Messages << QString::number(ANumber + 1) + QStringLiteral(". ") + ResStr(QX_LayerLog) + u':' << QString();
        SHHeadingDue = false;
      }
      Messages << QString() << ResStrFmt(9099, {FloatToStrLocal(FBottom)}) + QStringLiteral(": (") +
                                   C.OrgSchichtText() + u')'
               << QString() << C.ErrList;
      C.ErrList.clear();
    }
    if (C.SubLayerCount() > 0) {
      // The sub layers must be made for the layer's depth range before they are written.
      C.MakeSublayers(FTop, FBottom);
      WriteSubLayers(C, S, D, ANumber);
    }
    // Each layer finished in a counting pass adds to exactly one of the two counters, so together
    // they match the LayerCnt added by that pass.
    if (!Interpretation && Statistic) ++(FError ? Statistic->ErrLayerCnt : Statistic->succLayerCnt);
    C.GetOriginal(S, Offset);
    // Checked at the end of the loop, so the layer in hand is complete with its sub layers. On a
    // cancel the records written so far stay in the table, the record IDs are not recounted and
    // ANumber keeps its value.
    if (ActionCancelRequested) {
      Cancelled = true;
      return false;
    }
  }
  Destination.TableData()->RecordIDs_RecountIDs();
  ++ANumber;
  return true;
}

namespace {

bool HasRecords(const TGClass_Table* ATable) { return ATable && ATable->RecordCount() > 0; }

// The interpretation codes: the input codes of the "KLAR" to "CODE" table of "S3STRAT" whose
// output begins with "I:".
QStringList InterpretationCodes(TGClass_SvzCodeTransformer* ASvz) {
  // Without a transformer or without that dictionary the list is empty, and the caller then makes
  // no interpretation pass.
  QStringList codes;
  if (!ASvz) return codes;
  if (TGClass_SvzCodeTransformDictionary* d =
          ASvz->GetDictionary(QStringLiteral("KLAR"), QStringLiteral("CODE"), QStringLiteral("S3STRAT")))
    d->GetListForDestinationClass(QStringLiteral("I:"), codes);
  return codes;
}

bool HasInterpretationCodes(const TGClass_Table& ATable, const QStringList& ACodes, int AOffset) {
  if (ACodes.isEmpty()) return false;
  for (int i = 0; i < ATable.RecordCount(); ++i) {
    // Searches the stratigraphy field for each code as a part of the text, with letter case
    // observed. Empty codes are skipped because every text contains the empty string, which would
    // force a second pass.
    const QString text = ATable.GetRecord(i)->GetValue(AOffset + 3);
    if (text.isEmpty()) continue;
    for (const QString& code : ACodes)
      if (!code.isEmpty() && text.contains(code)) return true;
  }
  return false;
}

// What a description's title takes from its source: the source kind, the source object
// (the SH and LGRB register tables), the SH table suffix and the converter's dictionaries.
struct TTitleSource {
  // The object and the dictionaries are only borrowed. Suffix is the number in the source table's
  // name, which can differ from the description number.
  QString Kind;
  TGClass_QuarloObject* Source = nullptr;
  int Suffix = 0;
  const TGClass_DictCodeTransformer* Transformer = nullptr;
};

// Field AName of ARecord of ATable; empty when the table has no such field.
QString NamedValue(const TGClass_Table& ATable, const TGClass_Record& ARecord, const QString& AName) {
  const int field = ATable.FindFieldIndex(AName);
  return field >= 0 ? ARecord.GetValue(field) : QString();
}

// The SH archive's register of its layer descriptions ("SHSTMSVZ", the fields of description
// ASuffix): editor with institute, date, place with remark, and the kind of description
// through the converter's "VERZ_ART" dictionary.
void SHTitleDetails(const TGClass_Table& AMaster, TGClass_Record& ATitle, const TTitleSource& AFrom) {
  TGClass_Table* reg = AFrom.Source ? AFrom.Source->TABLES_FindTable(QStringLiteral("SHSTMSVZ")) : nullptr;
  if (!HasRecords(reg)) return;
  const TGClass_Record& r = *reg->GetRecord(0);
  const QString i = QString::number(AFrom.Suffix);
  // Field names carry the table number: with Suffix 3 the editor is read from "BEARB3". Only the
  // register's first record is used, and a field that does not exist counts as empty.
  const auto value = [&](const char* AName) { return NamedValue(*reg, r, QLatin1String(AName) + i); };
  const auto at = [&](int APosition) { return TGClass_QuarloObjectConverter::FieldAt(AMaster, APosition); };
  QString editor = value("BEARB");
  const QString institute = value("BEARB_INS");
  // The institute goes in front: institute "X" and editor "Y" give "X;Y".
  if (!institute.isEmpty()) editor = editor.isEmpty() ? institute : institute + u';' + editor;
  ATitle.SetValue(at(4), editor);
  ATitle.SetValue(at(5), value("BEDAT"));
  QStringList place;
  for (const char* name : {"BEARB_PLZ", "BEARB_ORT"})
    if (!value(name).isEmpty()) place << value(name);
  const QString kind = value("VERZ_ART");
  if (!kind.isEmpty() && AFrom.Transformer) {
    if (const TGClass_DictCodeTransformDictionary* d = AFrom.Transformer->GetDictionary(
            QStringLiteral("VERZ_ART"), QStringLiteral("SVART"), QStringLiteral("S3SCHTIT"))) {
      // A kind the dictionary does not know is kept as it is. Without a transformer or dictionary
      // the title's field stays untouched.
      const QString code = d->ConvertCode(kind);
      ATitle.SetValue(at(15), code.isEmpty() ? kind : code);
    }
  }
  if (!value("BEMERK").isEmpty()) place << value("BEMERK");
  ATitle.SetValue(at(14), place.join(u','));
}

// The title record of description N in AObject's layer-description master table.
void AddDescriptionTitle(TGClass_QuarloObject& AObject, int N, bool AInSource, const TTitleSource& AFrom) {
  TGClass_Table* master = AObject.CATTABS_MasterTableNeeded(CatT_LayerDescription);
  if (!master) return;
  if (AInSource) master->TableData()->WasUpdateC = true;
  // Description 0 reuses a first record that is already there, so the object does not get a second
  // main title; later numbers append their own.
  TGClass_Record* title = N != 0 || master->RecordCount() == 0 ? master->AppendObjectRecord() : master->GetRecord(0);
  // The positions below hold for "S3SCHTIT" only, so the record of another master table is left
  // unfilled.
  if (SafeTableDescriptor(*master).compare(QLatin1String("S3SCHTIT"), Qt::CaseInsensitive) != 0) return;
  const auto at = [&](int APosition) { return TGClass_QuarloObjectConverter::FieldAt(*master, APosition); };
  const auto startTitle = [&](TGClass_Record& ATitle, const QString& ATag) {
    ATitle.SetValue(at(11), ATag);
    ATitle.SetValue(at(13), QStringLiteral("1"));
    ATitle.SetValue(at(12), QStringLiteral("0"));
  };
  title->SetValueInt(at(2), N);
  startTitle(*title, QStringLiteral("ERST"));
  // For SEP1 sources number 1 can only be the interpretation pass, as their single layer table
  // takes number 0.
  if (AFrom.Kind == QLatin1String("SEP1") && N == 1) {
    title->SetValue(at(11), QStringLiteral("HSM_"));
    title->SetValue(at(13), QStringLiteral("2"));
  }
  if (AFrom.Kind == QLatin1String("SH")) {
    if (N > 0) title->SetValue(at(11), QStringLiteral("SV0") + QString::number(N + 1));
    SHTitleDetails(*master, *title, AFrom);
  }
  if (AFrom.Kind == QLatin1String("LGRB")) {
    // One title per description the register lists, numbered by its interval.
    TGClass_Table* reg = AFrom.Source ? AFrom.Source->TABLES_FindTable(QStringLiteral("LGR2SVST")) : nullptr;
    // The first register line uses the title made above, each further one appends its own: the
    // second gets "SV02". An "INTV" that is empty or not a number gives 0. Without a register the
    // single title keeps number N.
    for (int j = 0; reg && j < reg->RecordCount(); ++j) {
      if (j > 0) {
        title = master->AppendRecord();
        startTitle(*title, QStringLiteral("SV0") + QString::number(j + 1));
      }
      title->SetValueInt(at(2), NamedValue(*reg, *reg->GetRecord(j), QStringLiteral("INTV")).toInt());
    }
  }
}

}  // namespace

void TGClass_QuarloObjectConverter::ConvertLayers(TGClass_QuarloObject& ASource, const QString& AKind, bool ATitles,
                                                  QStringList& AErrList, TLayerStatistic* AStatistic,
                                                  const TGClass_ObjectConvertOptions& AOptions,
                                                  TGClass_SvzCodeTransformer* ASvzTransformer) {
  QStringList messages;
  // Number of the next description, shared by the passes: Run raises it only after a complete
  // pass.
  int number = 0;
  auto* options = const_cast<TGClass_ObjectConvertOptions*>(&AOptions);
  // Runs one description with a new pass object. Without a configuration both report switches stay
  // off. The result is false on a cancel, and the branches with several passes must then stop.
  auto pass = [&](TGClass_Table& ASourceTable, TGClass_Table& ADestination, bool AInterpretation, int AOffset) {
    TLayerPass p(*this, ASourceTable, ADestination, messages, AStatistic, options, ASvzTransformer, AKind);
    p.Offset = AOffset;
    p.Interpretation = AInterpretation;
    if (const TGClass_QuarloConfig* config = QuarloConfig()) {
      p.ReportSwitchA = config->ConfigSpecialFunctions()->LayerReportSwitchA;
      p.ReportSwitchB = config->ConfigSpecialFunctions()->LayerReportSwitchB;
    }
    return p.Run(number);
  };
  // The cancel request ends the step after the layer in hand; the caller refuses the object.
  TTitleSource from{AKind, &ASource, 0, HeldTransformer()};
  if (AKind == QLatin1String("SEP1") || AKind == QLatin1String("SENBL") || AKind == QLatin1String("MVP") ||
      (AKind == QLatin1String("GSA") && ATitles)) {
    // The kind's own table, set last, takes precedence over the choice by object type.
    QString table = QStringLiteral("SSGSVGEO");
    if (ASource.ObjectDescriptor().compare(QLatin1String("BWSTDLOC"), Qt::CaseInsensitive) == 0)
      table = QStringLiteral("BWSVZGEO");
    if (AKind == QLatin1String("MVP")) table = QStringLiteral("MVPSVGEO");
    if (AKind == QLatin1String("GSA")) table = QStringLiteral("GSASCHGE");
    TGClass_Table* source = ASource.TABLES_FindTable(table);
    TGClass_Table* destination = TABLES_TableNeeded(QStringLiteral("S3SCHDAT"));
    if (HasRecords(source) && destination) {
      AddDescriptionTitle(*this, 0, false, from);
      bool go = pass(*source, *destination, false, 0);
      // Looked up after the first pass, in the same source table. The second pass appends to the
      // same destination and gets number 1, since the first one has raised the counter.
      if (go && HasInterpretationCodes(*source, InterpretationCodes(ASvzTransformer), 0)) {
        AddDescriptionTitle(*this, number, false, from);
        pass(*source, *destination, true, 0);
      }
    }
    if (!messages.isEmpty()) ReportMessages(AErrList, messages);
  } else if (AKind == QLatin1String("SH")) {
    TGClass_Table* destination = TABLES_TableNeeded(QStringLiteral("S3SCHDAT"));
    try {
      for (int i = 1; i <= 5 && destination; ++i) {
        TGClass_Table* source = ASource.TABLES_FindTable(QStringLiteral("SHSVZV0") + QString::number(i));
        // An empty table uses up no number. If only "SHSVZV01" and "SHSVZV03" hold records, they
        // become descriptions 0 and 1, while Suffix is 1 and 3 for the register fields.
        if (!HasRecords(source)) continue;
        from.Suffix = i;
        AddDescriptionTitle(*this, number, false, from);
        if (!pass(*source, *destination, false, 0)) break;
      }
    } catch (...) {
      // The layers' messages so far go to the caller before the error does.
      if (messages.size() > 2) ReportMessages(AErrList, messages);
      throw;
    }
    // One or two lines alone are not passed on here. A layer with errors adds at least four: an
    // empty one, its heading, another empty one and its errors.
    if (messages.size() > 2) ReportMessages(AErrList, messages);
  } else if (AKind == QLatin1String("LGRB")) {
    TGClass_Table* source = ASource.TABLES_FindTable(QStringLiteral("LGR2SVDA"));
    TGClass_Table* destination = TABLES_TableNeeded(QStringLiteral("S3SCHDAT"));
    try {
      if (HasRecords(source) && destination) {
        AddDescriptionTitle(*this, 0, false, from);
        // Offset 1, as this table's fields are read one position further on: petrography comes
        // from 5 instead of 4.
        pass(*source, *destination, false, 1);
      }
    } catch (...) {
      if (messages.size() > 2) ReportMessages(AErrList, messages);
      throw;
    }
    if (messages.size() > 2) ReportMessages(AErrList, messages);
  } else if (AKind == QLatin1String("SEP3") || (AKind == QLatin1String("GSA") && !ATitles)) {
    TGClass_Table* source = ASource.TABLES_TableNeeded(QStringLiteral("GSASCHGE"));
    TGClass_Table* destination = ASource.TABLES_TableNeeded(QStringLiteral("S3SCHDAT"));
    // Layers already present in the destination are left alone, so a repeated call does not double
    // the description.
    if (!HasRecords(source) || !destination || destination->RecordCount() > 0) return;
    AddDescriptionTitle(ASource, 0, true, from);
    // Here the names are taken from the source itself, and before the pass, which shows
    // FSep3LocName in the progress window.
    FSep3LocName = ASource.GENDATA_GetFieldContent(QStringLiteral("LONGNAME"));
    FSep3ShortName = ASource.GENDATA_GetFieldContent(QStringLiteral("SHORTNAME"));
    pass(*source, *destination, false, 0);
    if (!messages.isEmpty()) ReportMessages(AErrList, messages);
    // The result of the pass is not looked at, so this also recounts the IDs after a cancel, when
    // Run has returned before its own recount.
    destination->TableData()->RecordIDs_RecountIDs();
    destination->TableData()->RecordIDs_SetAllRecordsAsNewInserted();
    destination->TableData()->WasUpdateC = true;
  }
}
