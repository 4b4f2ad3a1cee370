/*
 * Turns interpolation settings into argument texts for the gridding program, moves data sources to
 * and from their text files and loads the script templates. Real numbers pass through one helper,
 * so the argument texts have a dot as decimal separator. The lookups walk their list in order and
 * give the first match, or null or an empty text when there is none. Loading and saving the
 * templates both ask TemplateFile for the path, where an override comes before the configuration.
 */
#include "exchange/publication/TG_Interpolation.h"

#include <QFileInfo>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QSM_Untitled = 1042;
constexpr quint16 QSM_Interpolation = 4951;
constexpr quint16 QSM_Templates = 3489;
constexpr quint16 QSM_ScriptAssemblage = 5739;
constexpr quint16 QSM_FileOutOfDate = 10127;
constexpr quint16 QSM_FileOutOfDateRest = 20550;
constexpr quint16 QSM_Confirmation = 1732;
constexpr quint16 QSM_FileNotOpened = 1044;

// The constant exists for the side effect of its initialiser, which registers the reset while the
// program starts. Without it, an override set once would outlast a reset of the process state.
const bool kReset = RegisterProcessStateReset("interpolation templates", [] {
  TGClass_InterpolationExport::TemplateFileOverride().clear();
});

QString NameOrUntitled(const QString& AName) { return AName.isEmpty() ? ResStr(QSM_Untitled) : AName; }
QString Num(double AValue) { return FloatToStrDot(AValue); }
}  // namespace

// --- themes ----------------------------------------------------------------------------------

QString TGClass_InterpolSrfTheme::GetUserClassName() { return NameOrUntitled(Name()); }

TGClass_InterpolSrfTheme* TGClass_InterpolSrfThemes::AddTheme(const TStringList& AList) {
  TGClass_InterpolSrfTheme* t = AddItemOf<TGClass_InterpolSrfTheme>(this);
  t->SetTyp(AList[0]);
  // An empty level is not set at all, which differs from a level of 0. The separator is changed
  // first, so "2,5" is converted as "2.5".
  if (!AList[1].isEmpty()) t->SetLevel(StrToFloatStrict(DecimalSeparatorToDot(AList[1])));
  t->SetName(AList[2]);
  t->SetLVL(AList[3]);
  t->SetGTL(AList[4]);
  // Unlike the level, a text that is no number raises no error here: toInt gives 0.
  t->SetVisible(quint8(AList[5].trimmed().toInt()));
  // The last three items are optional from the end: a list with eight items sets GTL2 and the data
  // name but not the label type.
  if (AList.Count() > 6) t->SetGTL2(AList[6]);
  if (AList.Count() > 7) t->SetDatName(AList[7]);
  if (AList.Count() > 8) t->SetLabelTyp(AList[8]);
  return t;
}

// --- data sources ----------------------------------------------------------------------------

QString TGClass_InterpolSrfDatasource::GetUserClassName() { return NameOrUntitled(Name()); }

// Only the first point with exactly this name is changed; an unknown name changes nothing.
void TGClass_InterpolSrfDatasource::SetMespointInvid(const QString& AName, const QString& AInvid) {
  for (TGClass_InterpolSrfMespoint* p : ItemsOf<TGClass_InterpolSrfMespoint>(MespointList()))
    if (p->Name() == AName) {
      p->SetInvid(AInvid);
      return;
    }
}

bool TGClass_InterpolSrfDatasource::NeedReadInvid() const {
  const auto points = ItemsOf<TGClass_InterpolSrfMespoint>(MespointList()).ToList();
  // The first point stands for the whole list: once it has an Invid, the list counts as read even
  // if later points have none. An empty list needs no reading.
  return !points.isEmpty() && points.first()->Invid().isEmpty();
}

void TGClass_InterpolSrfDatasource::GetPrjidList(TStringList& AList) const {
  AList.Clear();
  for (TGClass_InterpolSrfMespoint* p : ItemsOf<TGClass_InterpolSrfMespoint>(MespointList())) {
    // A point without an Invid belongs to no project yet and would otherwise add a meaningless
    // entry.
    if (p->Invid().isEmpty()) continue;
    const QString prj = InvidProjectID(p->Invid());
    // Each project is listed once, in the order in which the points first mention it.
    if (AList.IndexOf(prj) < 0) AList.Add(prj);
  }
}

// The entries are "invid;name", the reverse of the order in the data-source file, so the two
// formats cannot be parsed by the same code.
void TGClass_InterpolSrfDatasource::GetInvidListForPrjid(const QString& APrjid, TStringList& AList) const {
  AList.Clear();
  for (TGClass_InterpolSrfMespoint* p : ItemsOf<TGClass_InterpolSrfMespoint>(MespointList()))
    if (!p->Invid().isEmpty() && InvidProjectID(p->Invid()) == APrjid) AList.Add(p->Invid() + u';' + p->Name());
}

void TGClass_InterpolSrfDatasource::WriteTextFile() const {
  TStringList lines;
  for (const QString& v : {Name(), ObjectType(), MespointTab(), MespointIdentField(), MespointTyp(), DataType(),
                           DataParameter()})
    lines.Add(v);
  for (TGClass_InterpolSrfMespoint* p : ItemsOf<TGClass_InterpolSrfMespoint>(MespointList()))
    lines.Add(p->Name() + u';' + p->Invid());
  lines.SaveToFile(FileName());
}

void TGClass_InterpolSrfDatasource::ReadDatasource() {
  TStringList lines;
  lines.LoadFromFile(FileName());
  // Read whole and checked before anything is set: a cut file leaves the source unchanged.
  const QString name = lines[0], type = lines[1], table = lines[2], field = lines[3], kind = lines[4],
                data = lines[5], parameter = lines[6];
  SetName(name);
  SetObjectType(type);
  SetMespointTab(table);
  SetMespointIdentField(field);
  SetMespointTyp(kind);
  SetDataType(data);
  SetDataParameter(parameter);
  // The points are added to those already in the list, so a source that is read again needs an
  // empty list first.
  for (int i = 7; i < lines.Count(); ++i) {
    TGClass_InterpolSrfMespoint* p = AddItemOf<TGClass_InterpolSrfMespoint>(MespointList());
    const QString& line = lines[i];
    // The first semicolon splits the line: "P1;A;B" gives the name "P1" and the Invid "A;B". A
    // name that contains a semicolon therefore does not survive writing and reading.
    const int semicolon = line.indexOf(u';');
    if (semicolon >= 0) {
      p->SetName(line.left(semicolon));
      p->SetInvid(line.mid(semicolon + 1));
    } else {
      // A line with a name alone is accepted; its point has no Invid, as NeedReadInvid expects of
      // a list not yet looked up.
      p->SetName(line);
    }
  }
}

// --- processes -------------------------------------------------------------------------------

QString TGClass_InterpolSrfSubProcDifference::GetUserClassName() { return NameOrUntitled(Name()); }
QString TGClass_InterpolSrfProcess::GetUserClassName() { return NameOrUntitled(Name()); }

void TGClass_InterpolSrfProcess::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(Datasources());
  TreeViewUI_AddChildClass(Themes());
  TreeViewUI_AddChildClass(SubProcDifferences());
}

QString TGClass_InterpolSrfProcess::CornersAsString() const {
  return Num(XMin()) + u'/' + Num(YMin()) + u'/' + Num(XMax()) + u'/' + Num(YMax());
}

QString TGClass_InterpolSrfProcess::GetArea() const {
  // The corners come as xmin, ymin, xmax, ymax, hence the indices 0, 2, 1, 3 for the arguments.
  // The corners 1.5/10/5/20 become ",xMin:=1.5,xMax:=5,yMin:=10,yMax:=20".
  const QStringList p = CornersAsString().split(u'/');
  return QStringLiteral(",xMin:=") + p[0] + QStringLiteral(",xMax:=") + p[2] + QStringLiteral(",yMin:=") + p[1] +
         QStringLiteral(",yMax:=") + p[3];
}

QString TGClass_InterpolSrfProcess::MNrFile() const {
  const auto sources = ItemsOf<TGClass_InterpolSrfDatasource>(Datasources()).ToList();
  // The position in the list decides the role: the first source supplies this file, the second
  // that of OfwFile.
  return sources.size() > 0 ? sources[0]->FileName() : QString();
}

QString TGClass_InterpolSrfProcess::OfwFile() const {
  const auto sources = ItemsOf<TGClass_InterpolSrfDatasource>(Datasources()).ToList();
  return sources.size() > 1 ? sources[1]->FileName() : QString();
}

void TGClass_InterpolSrfProcess::ReadDatasources() {
  // An error in one file ends the loop; the sources before it stay read and those after it are
  // untouched.
  for (TGClass_InterpolSrfDatasource* d : ItemsOf<TGClass_InterpolSrfDatasource>(Datasources())) d->ReadDatasource();
}

void TGClass_InterpolSrfMonitoring::TreeViewUI_CreateChildNodes() { TreeViewUI_AddChildClass(Processes()); }

// The type is compared with exact case, unlike in the lookups of the settings below.
QString TGClass_InterpolSrfMonitoring::GetProcessName(const QString& ATyp) const {
  for (TGClass_InterpolSrfProcess* p : ItemsOf<TGClass_InterpolSrfProcess>(Processes()))
    if (p->Typ() == ATyp) return p->Name();
  return QString();
}

// --- settings --------------------------------------------------------------------------------

QString TGClass_InterpolSrfKriging::GetOptions() const {
  QString s;
  // A negative value switches the whole search block off; 0 still writes it.
  if (SearchDataPerSect() >= 0) {
    s += QStringLiteral(",SearchEnable:=true");
    s += QStringLiteral(",SearchDataPerSect:=") + QString::number(SearchDataPerSect());
    s += QStringLiteral(",SearchMinData:=") + QString::number(SearchMinData());
    s += QStringLiteral(",SearchMaxEmpty:=") + QString::number(SearchMaxEmpty());
    s += QStringLiteral(",SearchRad1:=") + QString::number(SearchRad1());
    s += QStringLiteral(",SearchRad2:=") + QString::number(SearchRad2());
    s += QStringLiteral(",SearchAngle:=") + Num(SearchAngle());
  }
  // Ratio 1 and angle 0 mean no anisotropy and are left out. With the search off, ratio 2 and
  // angle 0 the result is ",AnisotropyRatio:=2"; with ratio 1 it is empty.
  if (AnisotropyRatio() != 1) s += QStringLiteral(",AnisotropyRatio:=") + Num(AnisotropyRatio());
  if (AnisotropyAngle() != 0) s += QStringLiteral(",AnisotropyAngle:=") + Num(AnisotropyAngle());
  return s;
}

TGClass_InterpolSrfKriging* TGClass_InterpolSrfInterpolations::FindInterpolation(const QString& ATyp,
                                                                                  const QString& AName) const {
  for (TGClass_InterpolSrfKriging* k : ItemsOf<TGClass_InterpolSrfKriging>(this))
    if (k->Typ().compare(ATyp, Qt::CaseInsensitive) == 0 && k->Name().compare(AName, Qt::CaseInsensitive) == 0)
      return k;
  return nullptr;
}

QString TGClass_InterpolSrfVariogram::GetVariogram() const {
  return QStringLiteral("VarioType:=") + VarioType() + QStringLiteral(", Param1:=") + Num(Param1()) +
         QStringLiteral(", AnisotropyRatio:=") + Num(AnisotropyRatio()) + QStringLiteral(", AnisotropyAngle:=") +
         Num(AnisotropyAngle());
}

TGClass_InterpolSrfVariogram* TGClass_InterpolSrfVariograms::FindVariogram(const QString& AVariogramName) const {
  for (TGClass_InterpolSrfVariogram* v : ItemsOf<TGClass_InterpolSrfVariogram>(this))
    if (v->Name().compare(AVariogramName, Qt::CaseInsensitive) == 0) return v;
  return nullptr;
}

QString TGClass_InterpolSrfLabel::GetFrequencies() const {
  return QStringLiteral("FirstIndex:=") + QString::number(LabelFreqFirst()) + QStringLiteral(",NumberToSet:=") +
         QString::number(LabelFreqSet()) + QStringLiteral(",NumberToSkip:=") + QString::number(LabelFreqSkip());
}

TGClass_InterpolSrfLabel* TGClass_InterpolSrfLabels::FindLabel(const QString& AName) const {
  for (TGClass_InterpolSrfLabel* l : ItemsOf<TGClass_InterpolSrfLabel>(this))
    if (l->Name().compare(AName, Qt::CaseInsensitive) == 0) return l;
  return nullptr;
}

// --- templates -------------------------------------------------------------------------------

QString TGClass_SurferScriptContainer::GetUserClassName() { return ResStr(QSM_Templates); }
QString TGClass_SurferScriptContainer::GetFrameMainHint() { return ResStr(QSM_ScriptAssemblage); }

QString TGClass_InterpolationExport::GetUserClassName() { return ResStr(QSM_Interpolation); }

// Hands out the static itself, so callers set the override by assigning to the result; an empty
// text means none is set.
QString& TGClass_InterpolationExport::TemplateFileOverride() {
  static QString file;
  return file;
}

QString TGClass_InterpolationExport::TemplateFile() {
  if (!TemplateFileOverride().isEmpty()) return TemplateFileOverride();
  return QuarloConfig() ? QuarloConfig()->ConfigSystem()->GetSurferTemplateFile() : QString();
}

TSTMIdf TGClass_InterpolationExport::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  // An identifier that is not in the table gives a default TSTMIdf, not an error.
  const TStmIdfEntry* row = FindStmIdfEntry(u"Quarlo20-InterpolationExport");
  return row ? row->Idf : TSTMIdf{};
}

bool TGClass_InterpolationExport::Prepare() {
  const QString file = TemplateFile();
  // A missing file or a directory is no error: the result is false and nothing is loaded.
  ScriptsOK = !file.isEmpty() && QFileInfo(file).isFile();
  if (ScriptsOK) LoadQuarloClassFromFile(file, true);
  return ScriptsOK;
}

void TGClass_InterpolationExport::UpdateToFile() {
  const QString file = TemplateFile();
  // The directory has to exist before the file can be saved into it.
  ForceFileDirectory(file);
  SaveQuarloClassToFile(file);
}

void TGClass_InterpolationExport::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  if (version.VHi > 2) {
    // The base loader is named explicitly, as an unqualified call would end up in this method
    // again.
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  const QString file = GetClassFileName();
  const QString backup = ChangeFileExtension(file, QStringLiteral(".bak"));
  // "No" is the preset answer, so the old file is set aside only on a deliberate "Yes".
  const int answer = AskMessage(ResStrFmt(QSM_FileOutOfDate, {file}) + ResStrFmt(QSM_FileOutOfDateRest, {backup}),
                                ResStr(QSM_Confirmation), MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation);
  if (answer != mrYes) throw EQuarloError::CreateResFmt(QSM_FileNotOpened, {file});
  // The old file is kept as the backup; the templates start empty and the next write stores
  // the current format.
  QFile::remove(backup);
  // QFile::rename does not overwrite an existing file, which is why an older backup is removed
  // before this step.
  QFile::rename(file, backup);
}
