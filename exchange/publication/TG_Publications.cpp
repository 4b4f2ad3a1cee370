/*
 * Keeps the user publications in memory and decides which of them a tree node may be offered.
 * ReadFromConfig empties the collection and adds one entry per file found. An entry that fails to
 * load keeps its error text in LoadException, and CheckPublicationConditions turns it away on that
 * text. The remaining methods supply an entry's caption, hint, symbol and tree children, and check
 * its parameter names. One collection is shared by the program and exists between
 * LoadGlobalPublications and FreeGlobalPublications.
 */
#include "exchange/publication/TG_Publications.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"

namespace {
constexpr quint16 QSM_Requirements = 3477;
constexpr quint16 QSM_PublicationItems = 2211;
constexpr quint16 QSM_New = 1084;
constexpr quint16 QSM_Untitled = 1042;
constexpr quint16 QSM_DefinedTwice = 8331;

// The holder is built on first use and starts out empty, so GlobalPublications returns nullptr
// until the first load.
TQuarloPtr<TGClass_Publications>& GlobalHolder() {
  static TQuarloPtr<TGClass_Publications> holder;
  return holder;
}
}  // namespace

QString TGClass_PublicationConfig::GetUserClassName() { return ResStr(QSM_Requirements); }

void TGClass_PublicationElements::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Duplicate | tcfbtn_Delete | tcfbtn_Up | tcfbtn_Down;
  CollectionOptions.HintRes = 3256;
}

QString TGClass_PublicationElements::GetUserClassName() { return ResStr(QSM_PublicationItems); }

QString TGClass_PublicationElements::ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) {
  // Each prototype is released from its own pointer as it goes into NewClasses. Without a list
  // only the caption is returned.
  if (NewClasses)
    for (TG_QuarloClass c : NewElementClasses()) NewClasses->ReInsertObject(c->CreateRoot().release());
  return ResStr(QSM_New);
}

QList<TG_QuarloClass> TGClass_PublicationElements::NewElementClasses() {
  return {TGClass_PublicationElementSQLExecute::StaticClass(), TGClass_PublicationElementSaveData::StaticClass(),
          TGClass_PublicationElementExportGroundDesc::StaticClass(),
          TGClass_PublicationElementUnzipDataSequences::StaticClass(),
          TGClass_PublicationElementCloseDatabase::StaticClass()};
}

// --- publication ------------------------------------------------------------------------

void TGClass_Publication::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(Config());
  // The parameter definitions are optional, so their branch is left out when there are none.
  if (TGClass_SQLParamsDef* params = SQLParamsDef()) TreeViewUI_AddChildClass(params->SQLParams());
  TreeViewUI_AddChildClass(Elements());
}

void TGClass_Publication::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FileName.clear();
  LoadException.clear();
}

TSTMIdf TGClass_Publication::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-Publication");
}

// An empty text for the user's language counts as no caption, so the untitled text shows instead
// of a blank entry.
QString TGClass_Publication::GetUserClassName() {
  const QString caption = QOMNameLocalizeStrings() ? QOMNameLocalizeStrings()->GetUIString(UserLanguage) : QString();
  return caption.isEmpty() ? ResStr(QSM_Untitled) : caption;
}

QString TGClass_Publication::MethodHint() const {
  return MethodHintLocalizeStrings() ? MethodHintLocalizeStrings()->GetUIString(UserLanguage) : QString();
}

void TGClass_Publication::SetMethodIconData(const QByteArray& APNG) {
  SetStreamProperty(2, new TQuarloStream(APNG));
}

// Afterwards a stream exists: present data is kept and rewound to its start, missing data becomes
// an empty stream.
void TGClass_Publication::MethodIconDataNeeded() {
  if (TQuarloStream* s = MethodIconData()) {
    s->SetPosition(0);
    return;
  }
  SetStreamProperty(2, new TQuarloStream());
}

// The data is replaced by an empty stream, and GetMethodIconImage takes size 0 as having no symbol
// of its own.
void TGClass_Publication::MethodIconImageClear() {
  SetStreamProperty(2, new TQuarloStream());
}

namespace {
// The largest side of a stored method symbol that is decoded (the symbols are 48 pixels).
constexpr int kMaxMethodIconSide = 256;
}  // namespace

QImage TGClass_Publication::GetMethodIconImage(bool* AUsedDefault) {
  MethodIconDataNeeded();
  const TQuarloStream* s = MethodIconData();
  QImage image;
  if (s && s->Size() > 0) {
    // The size from the header first: a stored picture larger than any symbol (a damaged
    // or foreign file) is never decoded, the default symbol shows.
    QByteArray bytes = s->Bytes();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    // Both sides must fit: 256 x 256 is decoded, 257 x 10 is not. Data whose header gives no valid
    // size also leaves the image null.
    if (size.isValid() && size.width() <= kMaxMethodIconSide && size.height() <= kMaxMethodIconSide)
      reader.read(&image);
  }
  // Set before the shared picture is fetched, so it reports true even when no shared image source
  // is installed and the returned image stays null.
  if (AUsedDefault) *AUsedDefault = image.isNull();
  if (image.isNull() && TGClass_PublicationMethods::SharedImage())
    image = TGClass_PublicationMethods::SharedImage()(PublicationDefaultIcon);
  return image;
}

// The cheap tests on the entry and the node class come first, the database's own conditions after
// them. A publication without a list of node classes is never offered.
bool TGClass_Publication::CheckPublicationConditions(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode) {
  if (!LoadException.isEmpty() || !ANode || !Config()) return false;
  const quint16 nodeClass = ANode->NodeClassID();
  if (!Config()->QOMClassIDs() || !Config()->QOMClassIDs()->HasID(nodeClass)) return false;
  if (nodeClass == QOM_DatabaseNodeID && !(ADatabase && ADatabase->IsOpen())) return false;
  const QString conditions = Config()->DatabaseConditions();
  if (!conditions.trimmed().isEmpty()) {
    if (!ADatabase) return false;
    TQuarloPtr<TGClass_StringList> lines = TGClass_StringList::CreateRoot();
    // Line ends are unified and blank lines dropped, so "A\r\n\r\n B" yields the two conditions
    // "A" and "B".
    for (const QString& line : QString(conditions).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n'))
      if (!line.trimmed().isEmpty()) lines->AddString(line.trimmed());
    if (!ADatabase->INFO_CheckConfigConditions(*lines)) return false;
  }
  // Query nodes are expanded, one level only, once every condition has passed; a refused
  // publication leaves the tree as it was.
  if (nodeClass == QOM_ObjectQueryNodeID || nodeClass == QOM_MesQueryNodeID) ANode->Expand(false);
  return true;
}

bool TGClass_Publication::CloseDatabaseAfterExecute() const {
  for (TG_Object* item : Elements()->Items())
    if (QuarloDynCast<TGClass_PublicationElementCloseDatabase>(item->AsQuarlo())) return true;
  return false;
}

// Names are gathered in upper case in one list across all definitions objects, so "Depth" in the
// publication and "DEPTH" in an active SQL element collide. The message quotes the later spelling.
// Inactive elements are skipped and may repeat a name.
bool TGClass_Publication::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  QStringList seen;  // upper case
  bool duplicate = false;
  auto collect = [&](TGClass_SQLParamsDef* ADefs) {
    if (!ADefs || !ADefs->SQLParams()) return;
    for (TGClass_SQLParam* p : ItemsOf<TGClass_SQLParam>(ADefs->SQLParams())) {
      const QString key = p->ParamName().toUpper();
      if (seen.contains(key)) {
        ValidInfo.ErrorMessage = ResStrFmt(QSM_DefinedTwice, {p->ParamName()});
        duplicate = true;
      } else {
        seen << key;
      }
    }
  };
  collect(SQLParamsDef());
  // The search ends after the first definitions object with a duplicate, so a later object cannot
  // overwrite the message. The inherited check runs only when the names are unique.
  if (!duplicate)
    for (TG_Object* item : Elements()->Items()) {
      auto* e = QuarloDynCast<TGClass_PublicationElementSQLExecute>(item->AsQuarlo());
      if (!e || !e->Active() || !e->SQLExecute()) continue;
      collect(e->SQLExecute()->SQLParamsDef());
      if (duplicate) break;
    }
  if (duplicate) {
    ValidInfo.IsValid = false;
    return false;
  }
  return TG_Quarlo::ClassIsValid(AClass, ValidInfo);
}

// --- the collection ---------------------------------------------------------------------

void TGClass_Publications::LoadPublicationFile(TGClass_Publication& APublication, const QString& AFileName) {
  const QFileInfo info(AFileName);
  // A publication runs its SQL in the user's name: a file anyone may change is not read.
  if (info.exists() && (info.permissions() & QFileDevice::WriteOther))
    throw EQuarloError::CreateResFmt(QX_PublicationFileWritable, {AFileName});
  APublication.LoadQuarloClassFromFile(AFileName, true);
}

void TGClass_Publications::ReadFromConfig(const QString& AFolder) {
  // Runs before the folder is known, so the old entries go even when no folder is found. Pointers
  // to earlier publications must not be used after this call.
  FreeAll();
  QString folder = AFolder;
  if (folder.isEmpty()) {
    const TGClass_QuarloConfig* config = QuarloConfig();
    if (config && config->ConfigSystem()) folder = config->ConfigSystem()->GetConfigFolder();
  }
  if (folder.isEmpty()) return;
  TStringList files;
  try {
    FindFiles(folder, QStringLiteral("*.QPC"), files, false);
  } catch (const std::exception&) {
    // A search that fails part way counts as finding nothing, so no partial list is loaded.
    files.Clear();
  }
  for (int i = 0; i < files.Count(); ++i) {
    // The entry is added before loading, so a failing file still has a place for its name and
    // error, and the loop goes on to the next file.
    TGClass_Publication* publication = AddItemOf<TGClass_Publication>(this);
    publication->FileName = files[i];
    try {
      LoadPublicationFile(*publication, files[i]);
    } catch (const std::exception& e) {
      publication->LoadException = ErrorText(e, true);
      // LoadException is also the mark of a failed load. Left empty, it would let the entry pass
      // the first test of CheckPublicationConditions.
      if (publication->LoadException.isEmpty()) publication->LoadException = QString::fromUtf8(e.what());
    }
  }
}

TGClass_Publications* GlobalPublications() { return GlobalHolder().get(); }

void LoadGlobalPublications() {
  // A reload keeps the same collection object, so a pointer from GlobalPublications survives it,
  // though the items do not.
  if (!GlobalHolder()) GlobalHolder() = TGClass_Publications::CreateRoot();
  GlobalHolder()->ReadFromConfig();
}

// Ends the life of the collection and its pointers; a later LoadGlobalPublications creates a new
// one.
void FreeGlobalPublications() { GlobalHolder().reset(); }
