/*
 * Holds one process-wide set of import filter definitions and brings it up from a file or from
 * built-in values. StartDataSeqImportFiltersDefs creates the set, loads the file and refreshes the
 * special filters; an exception on the way leads to InitDefaultFilters instead. Loading looks at
 * the stream header and hands version 0 to ConvertLegacy, which writes the file anew before it
 * changes the set. The collection is then published through DataSeqImportFilterDefinitions(), a
 * plain pointer that FreeDataSeqImportFiltersDefs withdraws before it destroys the set.
 */
#include "objecttypes/TG_DataSeqImportFilterDefs.h"

#include <QFileInfo>

#include "base/EXT_EXC.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "legacy/Quarlo.LegacyFilters.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_FilterNotInstalled = 3354;  // "The importfilter '%s' is not installed."
constexpr quint16 QX_UserDefinedFormat = 20772;  // "User-defined format"
constexpr quint16 QX_CPT3 = 9061, QX_CPT4 = 9072, QX_CPT5 = 9078;
constexpr quint16 QX_TipResistance = 9073, QX_SleeveFriction = 9074, QX_FrictionRatio = 9075;
constexpr quint16 QX_PorePressure = 9076, QX_TotalForce = 9077;
constexpr quint16 QX_RostAscii = 9090, QX_ZodezedData = 9140;
// The legacy reader's "bad block" line of a damaged older file.
constexpr quint16 QX_LegacyBadBlock = 1630;

const QString kUser = QStringLiteral("SONDUSER");
const QString kRost = QStringLiteral("ROSTSOND");
const QString kZodezed = QStringLiteral("DZODEZED");
const QString kNewPrefix = QStringLiteral("SFLT");
// The legacy filters hold at most this many series.
constexpr int kLegacySeries = 16;

// A function-local static is built at the first call, so its use does not depend on the
// initialization order of other source files.
TQuarloPtr<TGClass_DataSeqImportFiltersDefs>& Instance() {
  static TQuarloPtr<TGClass_DataSeqImportFiltersDefs> defs;
  return defs;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// The definitions

TSTMIdf TGClass_DataSeqImportFiltersDefs::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 2008;
  return SharedStmIdf(u"Quarlo-SONFLT");
}

TGClass_DataSeqImportFilter* TGClass_DataSeqImportFiltersDefs::GetFilterByDescriptor(const QString& ADescriptor) const {
  return Filters() ? Filters()->FilterByDescriptor(ADescriptor) : nullptr;
}

TGClass_DataSeqImportFilter& TGClass_DataSeqImportFiltersDefs::NeedFilter(const QString& ADescriptor) const {
  TGClass_DataSeqImportFilter* f = GetFilterByDescriptor(ADescriptor);
  if (!f) throw EQuarloError::CreateResFmt(QX_FilterNotInstalled, {ADescriptor});
  return *f;
}

QString TGClass_DataSeqImportFiltersDefs::GetNewDescriptor() const {
  int last = 0;
  if (Filters())
    for (TGClass_DataSeqImportFilter* f : ItemsOf<TGClass_DataSeqImportFilter>(Filters())) {
      const QString d = f->Descriptor();
      if (!d.startsWith(kNewPrefix, Qt::CaseInsensitive)) continue;
      // With "SFLT0007" the digits are "0007" and the next descriptor is "SFLT0008". They are
      // tested one by one because toInt would also take a sign or blanks, as in "SFLT+7"; an empty
      // rest is passed over too.
      const QString digits = d.mid(4, 4);
      bool ok = !digits.isEmpty();
      for (QChar c : digits) ok = ok && c >= u'0' && c <= u'9';
      if (ok) last = digits.toInt();
    }
  return kNewPrefix + QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0'));
}

void TGClass_DataSeqImportFiltersDefs::GetFilterNames(TStringList& AList, bool AWithUser) const {
  AList.BeginUpdate();
  AList.Clear();
  if (Filters())
    for (TGClass_DataSeqImportFilter* f : ItemsOf<TGClass_DataSeqImportFilter>(Filters())) {
      if (!AWithUser && f->Descriptor().compare(kUser, Qt::CaseInsensitive) == 0) continue;
      AList.Add(f->DisplayName() + QStringLiteral(" [") + f->Descriptor() + u']');
    }
  AList.EndUpdate();
}

TGClass_DataSeqImportFilter* TGClass_DataSeqImportFiltersDefs::AppendFilter(const QString& ADescriptor,
                                                                          const QString& ADisplayName) {
  // No check for an existing descriptor is made here; of two equal ones, GetFilterByDescriptor
  // finds the first.
  auto* f = AddItemOf<TGClass_DataSeqImportFilter>(Filters());
  f->SetDescriptor(ADescriptor);
  f->SetDisplayName(ADisplayName);
  return f;
}

void TGClass_DataSeqImportFiltersDefs::InitDefaultFilters() {
  AppendFilter(kUser, ResStr(QX_UserDefinedFormat) + QStringLiteral("..."))->SetSeriesCount(1);
  struct TBuiltIn {
    const char* Descriptor;
    quint16 Name;
    std::initializer_list<quint16> Series;
  };
  const TBuiltIn builtIns[] = {
      {"CPT3PARA", QX_CPT3, {QX_TipResistance, QX_SleeveFriction, QX_FrictionRatio}},
      {"CPT4PARA", QX_CPT4, {QX_TipResistance, QX_SleeveFriction, QX_PorePressure, QX_FrictionRatio}},
      {"CPT5PARA", QX_CPT5, {QX_TipResistance, QX_SleeveFriction, QX_PorePressure, QX_TotalForce, QX_FrictionRatio}},
  };
  for (const TBuiltIn& b : builtIns) {
    TGClass_DataSeqImportFilter* f = AppendFilter(QLatin1String(b.Descriptor), ResStr(b.Name));
    // The series must exist before they are named, since SetSeriesName ignores an index out of
    // range and a series gets a default name when added. CPT4PARA, for example, gets four series
    // and fills the indexes 0 to 3.
    f->SetSeriesCount(int(b.Series.size()));
    int i = 0;
    for (quint16 name : b.Series) f->SetSeriesName(i++, ResStr(name));
    f->SetAllSeriesDecimals(3);
  }
  ReplaceSpezialFilters();
}

void TGClass_DataSeqImportFiltersDefs::ReplaceSpezialFilters() {
  if (TGClass_DataSeqImportFilter* user = GetFilterByDescriptor(kUser)) {
    user->SetReduction(1);
    user->SetDisplayName(ResStr(QX_UserDefinedFormat) + QStringLiteral("..."));
    user->SetSeriesCount(1);
    user->SetSeriesName(0, TGClass_DataSeqImportSerie::DefaultSeriesName(0));
  }
  // The filters to drop are gathered first, as freeing one inside the loop would change the
  // collection being walked. Edits stored in them are lost with each call, because fresh ones are
  // appended below.
  QList<TGClass_DataSeqImportFilter*> special;
  for (TGClass_DataSeqImportFilter* f : ItemsOf<TGClass_DataSeqImportFilter>(Filters()))
    if (f->IsZodEzed() || f->Descriptor().compare(kRost, Qt::CaseInsensitive) == 0) special << f;
  for (TGClass_DataSeqImportFilter* f : special) Filters()->FreeObject(f);
  TGClass_DataSeqImportFilter* zodezed = AppendFilter(kZodezed, ResStr(QX_ZodezedData));
  zodezed->SetIsZodEzed(true);
  zodezed->SetDataStart(4);
  zodezed->SetDepthColumn(2);
  zodezed->SetDecimalDelimiter(QStringLiteral("."));
  zodezed->SetReduction(1);
  AppendFilter(kRost, ResStr(QX_RostAscii));
}

void TGClass_DataSeqImportFiltersDefs::SaveImportFilterDefs(const QString& AFileName) {
  SaveQuarloClassToFile(AFileName);
}

void TGClass_DataSeqImportFiltersDefs::LoadQuarloClassFromStream(TQuarloStream& S) {
  TStreamHeader header;
  {
    TSReader reader(S);
    header = reader.ReadStreamHeader();
  }
  // Reading the header moved the stream; both branches start over at the first byte.
  S.SetPosition(0);
  if (header.Version.VHi >= 1) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  ConvertLegacy(S);
}

void TGClass_DataSeqImportFiltersDefs::ConvertLegacy(TQuarloStream& S) {
  // The older format: from its first byte one legacy record of sounding filters, its texts
  // in the system code page.
  std::unique_ptr<TSObject> root;
  {
    TStreamStringModeScope mode(0);
    root = GetSObject(S);
  }
  // A null root and a record of another class both give nullptr here and end in the same error.
  const auto* legacy = dynamic_cast<const TSVO_SONFltrs*>(root.get());
  if (!legacy) throw EQuarloError::CreateRes(QX_LegacyBadBlock, EC_IOError);
  // The converted definitions are made aside and take the place of these only when the
  // file in the current format stands.
  auto converted = TGClass_DataSeqImportFiltersDefs::CreateRoot();
  for (int i = 0; i < legacy->Count(); ++i) {
    const auto* old = legacy->AtAs<TSVO_SONFltr>(i);
    if (!old) continue;
    TGClass_DataSeqImportFilter* f = converted->AppendFilter(old->Descriptor, old->DisplayName);
    f->SetOptions(quint32(old->Options));
    f->SetIsZodEzed(old->IsZodEzed);
    f->SetDepthColumn(old->DepthNumb);
    f->SetDataStart(old->ColOffset);
    f->SetDecimalDelimiter(QString(QChar(uchar(old->DecChar))));
    f->SetReduction(old->DefRedukF);
    f->SetSeriesCount(0);
    // Bounds the loop over the old SeriesName and DecV entries: a stored count of 20 is read as
    // 16, a negative one as 0.
    const int count = qBound(0, int(old->ColNumb), kLegacySeries);
    f->SetSeriesCount(count);
    for (int s = 0; s < count; ++s) {
      f->SetSeriesName(s, old->SeriesName[s]);
      // The mask keeps the low byte as an unsigned value, so a -1 would arrive as 255;
      // SetSeriesDecimals alone would clamp it to 0.
      f->SetSeriesDecimals(s, old->DecV[s] & 0xFF);
    }
  }
  // The pointer legacy refers to the object held by root and is invalid from here on.
  root.reset();
  // The file in the current format, with the older one kept beside it; a file that cannot
  // be written leaves the older one and fails the load.
  const QString file = GetClassFileName();
  // Without a file name the conversion stays in memory. Otherwise the old bytes go to the .bak
  // file first, because the save takes the place of the original; an exception in either step
  // leaves the filters of this object as they were.
  if (!file.isEmpty()) {
    WriteWholeFile(file + QStringLiteral(".bak"), S.Bytes());
    converted->SaveImportFilterDefs(file);
  }
  AssignClass(converted.get());
  SetClassFileName(file);
}

// ---------------------------------------------------------------------------------------
// The process-wide definitions

TGClass_DataSeqImportFiltersDefs* DataSeqImportFiltersDefs() { return Instance().get(); }

// Returned by reference so that a caller can assign another collection; the pointer owns nothing.
TGClass_DataSeqImportFilters*& DataSeqImportFilterDefinitions() {
  static TGClass_DataSeqImportFilters* filters = nullptr;
  return filters;
}

void StartDataSeqImportFiltersDefs(const QString& ASyslibFolder) {
  // A repeated start first withdraws and frees the earlier set, so pointers into it must not be
  // kept.
  FreeDataSeqImportFiltersDefs();
  Instance() = TGClass_DataSeqImportFiltersDefs::CreateRoot();
  TGClass_DataSeqImportFiltersDefs& defs = *Instance();
  try {
    defs.LoadQuarloClassFromFile(IncludeTrailingPathDelimiter(ASyslibFolder) + QStringLiteral("SONIFLTR.SYS"), true);
    defs.ReplaceSpezialFilters();
  } catch (const std::exception&) {
    // Whatever kept the file from loading, the built-in filters stand in, without a message.
    defs.ResetProperties();
    // InitDefaultFilters only appends, so filters left by a load that failed halfway must be gone
    // before it runs.
    defs.InitDefaultFilters();
  }
  DataSeqImportFilterDefinitions() = defs.Filters();
}

void FreeDataSeqImportFiltersDefs() {
  // Has to run before the reset, which destroys the collection compared here. A pointer that was
  // set to another collection is left alone.
  if (Instance() && DataSeqImportFilterDefinitions() == Instance()->Filters()) DataSeqImportFilterDefinitions() = nullptr;
  Instance().reset();
}

