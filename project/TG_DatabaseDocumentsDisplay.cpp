// Documents made ready for previews, outside applications, the portal and files: the
// prepared form, the temporary copy, the display through the UI bridge, the search by name
// or number, saving as a file, borehole-image descriptions and the map display option.
//
// Temporary copies lie in one private folder of this process (0700), each created
// exclusively (0600, never executable) under a name made only of valid file-name
// characters; a name that would not stay a plain name inside that folder is refused.
// Linked files are opened and served only below an alias root (compared as canonical paths).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "graphics/primitives/TG_Picture.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"

namespace {

// The holder is a function-local static, so it is built on first use and can be set or read from
// another file's static initialisation without depending on the order of those initialisers.
std::function<TQuarloPtr<TG_Quarlo>(quint16)>& PreparedFactory() {
  static std::function<TQuarloPtr<TG_Quarlo>(quint16)> factory;
  return factory;
}

// A factory set through SetPreparedDocumentFactory takes precedence; with none set, or after an
// empty function was set, the class is created by its ID through CreateQuarloClassByGUID.
TQuarloPtr<TG_Quarlo> CreatePrepared(quint16 AClassID) {
  if (PreparedFactory()) return PreparedFactory()(AClassID);
  return CreateQuarloClassByGUID(AClassID);
}

QString& TempFolderOverride() {
  static QString folder;
  return folder;
}

// The types an outside application is started for without a question.
const QStringList kViewerTypes{QStringLiteral("PDF"),  QStringLiteral("TXT"),  QStringLiteral("RTF"),
                               QStringLiteral("DOC"),  QStringLiteral("DOCX"), QStringLiteral("XLS"),
                               QStringLiteral("XLSX"), QStringLiteral("ODT"),  QStringLiteral("ODS"),
                               QStringLiteral("JPG"),  QStringLiteral("JPEG"), QStringLiteral("PNG"),
                               QStringLiteral("TIF"),  QStringLiteral("TIFF"), QStringLiteral("BMP"),
                               QStringLiteral("GIF"),  QStringLiteral("CSV"),  QStringLiteral("HTM"),
                               QStringLiteral("HTML"), QStringLiteral("MP4"),  QStringLiteral("AVI")};

// Control characters are replaced after MakeValidFileName has run: everything below 0x20 and 0x7F
// becomes an underscore, so a tab or line break in a resource text or document type can't enter a
// file name.
QString SafeNamePart(const QString& APart) {
  QString r = MakeValidFileName(APart);
  for (QChar& c : r)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u'_';
  return r;
}

}  // namespace

void SetPreparedDocumentFactory(std::function<TQuarloPtr<TG_Quarlo>(quint16 AClassID)> AFactory) {
  PreparedFactory() = std::move(AFactory);
}

TQuarloPtr<TG_Quarlo> SetPreparedDocumentFactoryCreate(quint16 AClassID) { return CreatePrepared(AClassID); }

// The folder must end with a slash, because DocumentTempCopyName appends the file name directly.
// An empty string switches back to the private folder. An override is returned as it is: it is
// neither created nor put on the exit list here.
void SetDocumentTempFolder(const QString& AFolder) { TempFolderOverride() = AFolder; }

QString DocumentTempFolder() {
  // The private folder goes at the program's end, with the copies still in it: through the
  // exit list of the core start, or, in a program without one, when this folder's holder goes
  // (a link in it is removed as a link, never followed).
  struct TMadeFolder {
    QString Path;
    ~TMadeFolder() {
      if (!Path.isEmpty() && QFileInfo(Path).isDir()) QDir(Path).removeRecursively();
    }
  };
  static TMadeFolder created;
  if (!TempFolderOverride().isEmpty()) return TempFolderOverride();
  // The folder is made once and shared by all later copies. If it has disappeared in the meantime,
  // the test fails and a new one is created under a new name.
  if (!created.Path.isEmpty() && QFileInfo(created.Path).isDir()) return created.Path;
  // mkdtemp replaces the six X characters inside this buffer, so after the call the pattern holds
  // the real path. It needs a writable, zero-terminated array of its own, hence the QByteArray.
  QByteArray pattern = QFile::encodeName(GetTempDir() + QStringLiteral("QUARLO_ADC_XXXXXX"));
  if (!mkdtemp(pattern.data())) throw EQuarloError::CreateResFmt(1632, {QFile::decodeName(pattern)}, EC_IOError);
  ::chmod(pattern.constData(), 0700);
  // The trailing slash is part of the stored path, since callers join folder and file name by
  // plain concatenation.
  created.Path = QFile::decodeName(pattern) + u'/';
  if (TStringList* exit = ExitTempFiles()) exit->Add(created.Path);
  return created.Path;
}

// The name is a fresh base, two resource texts in brackets and the document type as extension, in
// the form "base (text text).PDF". Only the name is built here; DOCUMENTS_ADCPrepareOLE creates
// the file.
QString DocumentTempCopyName(const QString& AFolder, const QString& AType) {
  const QString base = QFileInfo(NewTempFileName(QString(), QString())).completeBaseName();
  const QString name = SafeNamePart(base + QStringLiteral(" (") + ResStr(2355) + u' ' + ResStr(2891) + u')') + u'.' +
                       SafeNamePart(AType);
  // The length is checked in UTF-8 bytes, not in characters, because 255 bytes is the usual limit
  // for one file name: 200 two-byte letters already make 400 bytes. An empty type is refused too,
  // as the copy would have no usable extension.
  if (AType.isEmpty() || name.toUtf8().size() > 255 || name.contains(u'/') || name.contains(QChar(0)))
    throw EQuarloError::CreateResFmt(1632, {name}, EC_IOError);
  return AFolder + name;
}

bool IsDocumentViewerType(const QString& AType) {
  for (const QString& t : kViewerTypes)
    if (SameText(t, AType)) return true;
  return false;
}

// Resolving both sides removes links and ".." parts before the comparison, so a link below a root
// that points elsewhere is judged by its target. A file that doesn't exist has an empty canonical
// path and gives false.
bool TGClass_Database::DOCUMENTS_IsBelowAliasRoot(const QString& APhysicalName) {
  const QString file = QFileInfo(APhysicalName).canonicalFilePath();
  if (file.isEmpty()) return false;
  TADCAliasNames* aliases = DocumentAliasNames();
  for (int i = 0; i < aliases->Count(); ++i) {
    const QString root = QFileInfo(aliases->Items(i)->Param).canonicalFilePath();
    // The added slash makes the match end at a folder boundary: with the root /data/docs, the file
    // /data/docs/a.pdf matches but /data/docs2/a.pdf does not. A root that can't be resolved is
    // skipped, as an empty one would match any absolute path.
    if (!root.isEmpty() && (file == root || file.startsWith(root + u'/'))) return true;
  }
  return false;
}

// Loads the bytes if needed and turns them into one of four prepared forms: an object, a metafile,
// a picture or an information text. An item that is already prepared is left alone, so changed
// data needs UnPrepareData first. Without AdcPo_RaiseException a standard exception ends up as
// information text in the item and the call returns normally.
void TGClass_Database::DOCUMENTS_ADCPrepare(TGClass_DocumentItem& ADocumentItem, TADC_PrepareOptions PrepareOptions) {
  if (ADocumentItem.HasPreparedData()) return;
  const QString t = ADocumentItem.ADC_TYPE();
  // Chooses the text shown in place of a preview: 2920 for a null document, 2198 for an ADCL one,
  // otherwise 2861 with the type name and the text of the given message. The icon name follows the
  // type, so QLL gives "application-x-qll".
  auto info = [&](quint16 AMessage) {
    if (ADocumentItem.IsNULL())
      ADocumentItem.SetPreparedInfo(ResStr(2920), 2920);
    else if (ADocumentItem.IsADCL())
      ADocumentItem.SetPreparedInfo(ResStr(2198), 2198);
    else
      ADocumentItem.SetPreparedInfo(ResStrFmt(2861, {ADocumentItem.GetDocumentTypeName(), ResStr(AMessage)}), 2861);
    ADocumentItem.ADC_ICON = QStringLiteral("application-x-") + t.toLower();
  };
  try {
    if (IsADCViewableType(t)) {
      // The progress window stops in every case, also when preparing fails.
      TProgressScope progress(quint16(2860), 2);
      // Bytes already held are dropped by default so that the document is read afresh;
      // AdcPo_WithoutUnLoad keeps them, for instance when they exist only in memory.
      if (!(PrepareOptions & AdcPo_WithoutUnLoad)) ADocumentItem.UnLoadData();
      if (!ADocumentItem.ADC_DATA) {
        // A non-empty file name means a linked document, read from disk; an empty one means that
        // the bytes come from the database.
        const QString f = DOCUMENTS_GetDocumentFileName(ADocumentItem.ADC_FILE());
        if (!f.isEmpty()) {
          if (!QFileInfo::exists(f)) throw EQuarloError::CreateResFmt(3692, {f});
          try {
            ADocumentItem.ADC_DATA = std::make_unique<TQuarloStream>();
            ADocumentItem.ADC_DATA->LoadFromFile(f);
          } catch (...) {
            // The stream exists before the load starts. Without this reset a failed load would
            // leave an empty or partial stream, which later calls would take for loaded data
            // because they test only the pointer.
            ADocumentItem.ADC_DATA.reset();
            throw;
          }
        } else {
          DOCUMENTS_ReadDocumentData(ADocumentItem, true);
        }
      }
      TProgressScope::Step(ResStr(2740));
      const int picture = ADCPictureFormat(t);
      if (SameText(t, u"QGM") || SameText(t, u"QLO") || SameText(t, u"QGF")) {
        const bool map = SameText(t, u"QGM");
        // A map is prepared only for graphic display. Otherwise the bytes stay loaded but no
        // prepared form is set here.
        if (map && !(PrepareOptions & AdcPo_GraphicDisplay)) return;
        const quint16 id = map ? ClassID_PreparedMap : ClassID_PreparedGraphic;
        TQuarloPtr<TG_Quarlo> obj = CreatePrepared(id);
        // The stream may have been read before, so loading has to start from its first byte again.
        ADocumentItem.ADC_DATA->SetPosition(0);
        obj->LoadQuarloClassFromStream(*ADocumentItem.ADC_DATA);
        // Ownership passes to the item in the next step, which leaves obj empty; the raw pointer
        // is kept to go on working with the object while the item owns it.
        TG_Quarlo* raw = obj.get();
        ADocumentItem.SetPreparedObject(std::move(obj), id);
        try {
          if (map) {
            TADCDrawOptions options;
            options.MapInfo = ADocumentItem.ADC_EGISMapInfo.get();
            options.Document = &ADocumentItem;
            raw->PrepareDrawQuarloClass(&options);
          } else {
            // Internal document links are pointed at this database before the first calculation,
            // so that PrepareDrawQuarloClass already works with the changed links.
            TQuarloPtr<TGClass_DocumentLinksChangeInfo> change = TGClass_DocumentLinksChangeInfo::CreateRoot();
            change->SetDstDatabasename(DatabaseName());
            raw->ChangeInternalDocumentLinks(change.get());
            if (!(PrepareOptions & AdcPo_WithOutGraphicFirstCalc)) raw->PrepareDrawQuarloClass(nullptr);
          }
        } catch (...) {
          // The item already owns the half-prepared object at this point. It is dropped before the
          // error goes on to the outer handler, which puts the error text in its place.
          ADocumentItem.UnPrepareData();
          throw;
        }
      } else if (SameText(t, u"QLL")) {
        info(2315);
      } else if (SameText(t, u"EMF")) {
        ADocumentItem.SetPreparedMetafile(TQuarloMetafile::Parse(ADocumentItem.ADC_DATA->Bytes(), ADocumentItem.ADC_NAME()));
      } else if (picture != 0) {
        auto image = std::make_unique<TSJPGImage>();
        image->LoadFromBytes(ADocumentItem.ADC_DATA->Bytes(), TSJPGImageFormat(picture));
        ADocumentItem.SetPreparedPicture(std::move(image));
      } else {
        // RTF: the document is shown by its function.
        info(2890);
      }
    } else if (!ADocumentItem.ADC_CreateFromURL) {
      info(2890);
    }
  } catch (const std::exception& e) {
    QStringList lines;
    ErrorLinesToStrings(e, lines);
    lines << ResStrFmt(2859, {ADocumentItem.ADC_NAME(), ADocumentItem.ADC_ID()});
    // The line naming the document is appended last, so reversing puts it first in the text the
    // user sees. The exception raised below carries the lines in their unreversed order.
    QStringList reversed(lines.rbegin(), lines.rend());
    ADocumentItem.SetPreparedInfo(reversed.join(QStringLiteral("\r\n")), 2859);
    if (PrepareOptions & AdcPo_RaiseException) throw EQuarloError::CreateList(lines);
  }
}

void TGClass_Database::DOCUMENTS_PrepareDocumentItemsData(TGClass_DocumentItems& ADocumentItems,
                                                          TADC_PrepareOptions PrepareOptions) {
  // One step for each item plus one spare. Without AdcPo_RaiseException a document that fails with
  // a standard exception doesn't stop the loop; with it, the first failure ends the run and the
  // remaining items stay unprepared.
  TProgressScope progress(quint16(2860), ADocumentItems.Count() + 1);
  for (int i = 0; i < ADocumentItems.Count(); ++i)
    if (TGClass_DocumentItem* item = ADocumentItems.Item(i)) {
      TProgressScope::Step(item->ADC_NAME());
      DOCUMENTS_ADCPrepare(*item, PrepareOptions);
    }
}

// Returns a path an outside application can open. For a linked document this is the user's own
// file, for one held in the database a new temporary copy, so a caller may delete the result only
// when StoredInDB() is true.
QString TGClass_Database::DOCUMENTS_ADCPrepareOLE(TGClass_DocumentItem& ADocumentItem, bool RememberTempFile) {
  try {
    // A UAN document is returned without an existence check, unlike the linked files below.
    if (ADocumentItem.IsUAN()) return DOCUMENTS_GetDocumentFileName(ADocumentItem.ADC_FILE());
    const QString f = DOCUMENTS_GetDocumentFileName(ADocumentItem.ADC_FILE());
    if (!f.isEmpty()) {
      if (!QFileInfo::exists(f)) throw EQuarloError::CreateResFmt(1632, {f});
      return f;
    }
    if (!ADocumentItem.ADC_DATA) {
      TProgressScope progress(quint16(2860), 2);
      DOCUMENTS_ReadDocumentData(ADocumentItem, true);
    }
    const QString name = DocumentTempCopyName(DocumentTempFolder(), ADocumentItem.ADC_TYPE());
    const QByteArray encoded = QFile::encodeName(name);
    // O_EXCL makes the call fail if the name is already taken, even by a link, so an existing file
    // is never overwritten. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw EQuarloError::CreateResFmt(1632, {name}, EC_IOError);
    const QByteArray& bytes = ADocumentItem.ADC_DATA->Bytes();
    qint64 done = 0;
    bool ok = true;
    while (done < bytes.size()) {
      // One write may take fewer bytes than offered: of 10 bytes the first call may write 6, then
      // done is 6 and the next call offers the last 4. An interrupted call is repeated; a result
      // of 0 counts as failure, which prevents an endless loop.
      const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        ok = false;
        break;
      }
      done += n;
    }
    // A full disk or a network drive may report its error only at fsync or close, so both results
    // count. The descriptor is closed in either case, before the incomplete file is removed.
    if (::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
      QFile::remove(name);
      throw EQuarloError::CreateResFmt(1632, {name}, EC_IOError);
    }
    // With false the copy isn't listed on its own, and the caller takes over deleting or listing
    // it.
    if (RememberTempFile)
      if (TStringList* exit = ExitTempFiles()) exit->Add(name);
    return name;
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, 2885);
  }
}

void TGClass_Database::DOCUMENTS_DisplayDocument(TGClass_DocumentItem* ADocumentItem) {
  if (!ADocumentItem) return;
  // Without a display handler the method stops here, before a question is asked or a temporary
  // copy is written.
  const auto& handler = QuarloUIBridge().UIOnDisplayDocument();
  if (!handler) return;
  if (!ADocumentItem->IsUAN() && ADocumentItem->DoShowWithExplorer() && !IsDocumentViewerType(ADocumentItem->ADC_TYPE())) {
    // Only types outside kViewerTypes lead to this question. No is the default button, and any
    // answer but Yes ends the call before the file is prepared.
    if (AskMessage(ResStrFmt(19600, {ADocumentItem->ADC_TYPE()}), ResStr(1732), MsgDlgButtons({mbYes, mbNo}), mbNo,
                   mtConfirmation) != mrYes)
      return;
  }
  const QString f = DOCUMENTS_ADCPrepareOLE(*ADocumentItem, false);
  const bool keep = handler(f, ADocumentItem);
  // Pending events are handled while the file still exists, because a copy the handler doesn't
  // want to keep is removed right after.
  QCoreApplication::processEvents();
  // Only copies of stored documents are cleaned up; for a linked document f is the user's own file
  // and must stay. A true result from the handler postpones the removal to the program's end.
  if (ADocumentItem->StoredInDB()) {
    if (keep) {
      if (TStringList* exit = ExitTempFiles()) exit->Add(f);
    } else {
      QFile::remove(f);
    }
  }
}

// Finds a document by number or name and either displays it, returning an empty string, or returns
// a parameter text for the portal. The name search widens from the object to its project and then
// to the database, and the first match wins. The scratch collection owns the found item, so the
// pointer is valid only within this call.
QString TGClass_Database::DOCUMENTS_ShowDocument(const QString& LinkObjectID, const QString& DocumentName,
                                                 bool BuildPortalParams) {
  TQuarloPtr<TGClass_DocumentsOfObject> scratch = TGClass_DocumentsOfObject::CreateRoot();
  TGClass_DocumentItem* found = nullptr;
  // Each search first frees the items of the one before, so a pointer or reference into an earlier
  // result must not be used afterwards. PRJID isn't set here; the caller sets it before changing
  // the project.
  auto search = [&](const QString& AINVID, const QString& AName) {
    for (TGClass_DocumentItem* i : scratch->Items()) scratch->GetDocumentItems()->FreeCollectionItem(i);
    scratch->INVID = AINVID;
    DOCUMENTS_ReadDocumentItemsOfObject(*scratch);
    found = scratch->FindFirstDokumentByName(AName);
    return found != nullptr;
  };
  enum { Object, Project, Database } level = Object;
  bool byID = false;
  QString parentName;
  bool ok = false;
  // A name made only of digits, such as "125", is tried as a document number first. If nothing is
  // found, access is refused or reading fails, the search by name below still runs with the same
  // text.
  const qint32 number = DocumentName.toInt(&ok);
  if (ok) {
    try {
      TQuarloPtr<TGClass_DocumentItem> item = DOCUMENTS_ReadDocumentItem(number);
      const TBoundRows link = DOCUMENTS_SelectBound(QStringLiteral("SELECT PRJ_ID, INVID FROM ") +
                                                        DOCUMENTS_Table(QStringLiteral("ADC_ADCLINK")) +
                                                        QStringLiteral(" WHERE ADC_ID = ?"),
                                                    {number});
      // Only the first link row is looked at. With no row both values are empty, and a web request
      // is then refused while the desktop user still gets the document.
      const QString prj = link.Rows.isEmpty() ? QString() : link.Rows.first().value(0).toString();
      const QString inv = link.Rows.isEmpty() ? QString() : link.Rows.first().value(1).toString();
      // The desktop user opens any document by its number. A web user gets only a document
      // of the caller's link key, its project or the database, in a listed project.
      bool allowed = !BuildPortalParams;
      if (!allowed && !link.Rows.isEmpty()) {
        const bool database = prj == u"DBDEF" && inv == u"DATABASE";
        const bool allowedProject = (!prj.isEmpty() && ProjectList()->FindProjectGUID(prj) != QString()) ||
                                    StateProjectParams(prj) != nullptr;
        const bool mine = (!LinkObjectID.isEmpty() && inv == LinkObjectID) ||
                          (inv == u"PROJECT" && prj == InvidProjectID(LinkObjectID));
        // For a caller whose link key belongs to project P1, a document linked to PROJECT in P1
        // passes if P1 is a known project; the same link in P2 fails. Documents linked to DBDEF
        // and DATABASE pass for every caller.
        allowed = database || (mine && allowedProject);
      }
      if (item && allowed) {
        if (!link.Rows.isEmpty()) {
          item->SetADCLink_PRJID(prj);
          item->SetADCLink_INVID(inv);
        }
        found = item.get();
        // The collection takes the item over from the smart pointer; found was fetched before the
        // release and stays valid through the collection.
        scratch->GetDocumentItems()->Insert(item.release());
        found->ParentQuarlo = scratch->GetDocumentItems();
        byID = true;
      }
    } catch (const std::exception&) {
    }
  }
  if (!found && !byID) {
    if (!LinkObjectID.isEmpty()) {
      scratch->PRJID = InvidProjectID(LinkObjectID);
      if (!search(LinkObjectID, DocumentName)) {
        level = Project;
        if (!search(QStringLiteral("PROJECT"), DocumentName)) {
          level = Database;
          scratch->PRJID = QStringLiteral("DBDEF");
          search(QStringLiteral("DATABASE"), DocumentName);
        }
      }
    } else {
      level = Database;
      scratch->PRJID = QStringLiteral("DBDEF");
      search(QStringLiteral("DATABASE"), DocumentName);
    }
  }
  // An ADCL entry only refers to a parent document, which is looked for in the wider levels: from
  // an object in the project and then the database, from a project in the database. A link found
  // at database level has nowhere further to go and ends in the error below.
  if (found && found->IsADCL()) {
    // Both texts are copied before the next search, because that search frees the link item they
    // come from.
    const QString l = found->ADC_FILE();
    parentName = found->GetParentDocumentName();
    found = nullptr;
    if (level == Object) {
      if (!search(QStringLiteral("PROJECT"), parentName)) {
        scratch->PRJID = QStringLiteral("DBDEF");
        search(QStringLiteral("DATABASE"), parentName);
      }
    } else if (level == Project) {
      scratch->PRJID = QStringLiteral("DBDEF");
      search(QStringLiteral("DATABASE"), parentName);
    }
    // The parent is shown under the text held in the link's ADC_FILE. For a PDF found by name, the
    // requested name replaces it below.
    if (found) found->SetADC_NAME(l);
  }
  // The message names the missing parent if a link was followed, otherwise the requested document.
  if (!found) throw EQuarloError::CreateResFmt(1370, {parentName.isEmpty() ? DocumentName : parentName});
  if (found->IsPDF() && !byID) found->SetADC_NAME(DocumentName);
  if (BuildPortalParams) {
    // A web user names a document, never a path: a linked file is served only below an alias
    // root, so that no link a desktop user made to a private file reaches the portal.
    if (!found->IsUAN() && !found->StoredInDB()) {
      const QString linked = DOCUMENTS_GetDocumentFileName(found->ADC_FILE());
      if (!linked.isEmpty() && !DOCUMENTS_IsBelowAliasRoot(linked)) throw EQuarloError::CreateResFmt(1632, {linked});
    }
    const QString crlf = QStringLiteral("\r\n");
    // DeleteTempFile=1 marks a temporary copy of a stored document, which isn't put on the exit
    // list by itself; 0 marks a file that belongs to the user. Each entry stands on its own line,
    // and the last one has no line end.
    return QStringLiteral("[DOCUMENT]") + crlf + QStringLiteral("FileName=") + DOCUMENTS_ADCPrepareOLE(*found, false) + crlf +
           QStringLiteral("DeleteTempFile=") + (found->StoredInDB() ? u'1' : u'0') + crlf + QStringLiteral("DocumentType=") +
           found->ADC_TYPE() + crlf + QStringLiteral("Name=") + found->ADC_NAME();
  }
  DOCUMENTS_DisplayDocument(found);
  return QString();
}

// URL and null documents have no bytes to save, so the call returns without writing or reporting
// anything. Stored documents are written from memory, linked ones are copied from their file.
void TGClass_Database::DOCUMENTS_SaveAs(TGClass_DocumentItem& DocumentItem, const QString& AFileName) {
  if (DocumentItem.IsURL() || DocumentItem.IsNULL()) return;
  TProgressScope progress(quint16(2923), 3);
  TProgressScope::Step(DocumentItem.ADC_NAME());
  if (DocumentItem.StoredInDB()) {
    if (!DocumentItem.ADC_DATA) DOCUMENTS_ReadDocumentData(DocumentItem, true);
    if (GAction) GAction->IncProgressPosition();
    DocumentItem.ADC_DATA->SaveToFile(AFileName);
    QFile file(AFileName);
    // Qt sets file times only on an open file, and ReadWrite opens it without truncating the bytes
    // just written. If opening fails, the saved file merely keeps its current time.
    if (file.open(QIODevice::ReadWrite))
      file.setFileTime(DateTimeToQDateTime(DocumentItem.ADC_DATETIME()), QFileDevice::FileModificationTime);
    return;
  }
  const QString f = DOCUMENTS_GetDocumentFileName(DocumentItem.ADC_FILE());
  if (!QFileInfo::exists(f)) throw EQuarloError::CreateResFmt(1632, {f});
  if (GAction) GAction->IncProgressPosition();
  TQuarloStream bytes;
  // The source is read completely before the target is written. Unlike a stored document, the new
  // file doesn't get the document's date.
  bytes.LoadFromFile(f);
  bytes.SaveToFile(AFileName);
}

void TGClass_Database::DOCUMENTS_GetEGISDocInfo(TGClass_DocumentItem& DocumentItem, QString& ADisplayOption) {
  DOCUMENTS_LoadDocumentDescription(DocumentItem);
  // Cleared before the checks, so the caller gets an empty option, not an old value, if the
  // description has no structure, no record or no EGISDISOPT field.
  ADisplayOption.clear();
  TGClass_TableStructure* s =
      ObjectTypeDefinitions() ? ObjectTypeDefinitions()->FindObjectTypeDataStructure(DocumentItem.ADC_DESC(), 33, false, 0) : nullptr;
  if (!s || !DocumentItem.ADC_DESCRecord) return;
  const int p = s->FieldDefs()->FindFieldIndex(QStringLiteral("EGISDISOPT"));
  if (p >= 0) ADisplayOption = DocumentItem.ADC_DESCRecord->GetValue(p);
}

// Counterpart of DOCUMENTS_GetEGISDocInfo. The description is loaded first so that the update
// starts from the current record and changes just this one field. If structure, record or field is
// absent, nothing is written and no error is raised.
void TGClass_Database::DOCUMENTS_SetEGISDocInfo(TGClass_DocumentItem& DocumentItem, const QString& ADisplayOption) {
  DOCUMENTS_LoadDocumentDescription(DocumentItem);
  TGClass_TableStructure* s =
      ObjectTypeDefinitions() ? ObjectTypeDefinitions()->FindObjectTypeDataStructure(DocumentItem.ADC_DESC(), 33, false, 0) : nullptr;
  if (!s || !DocumentItem.ADC_DESCRecord) return;
  const int p = s->FieldDefs()->FindFieldIndex(QStringLiteral("EGISDISOPT"));
  if (p < 0) return;
  DocumentItem.ADC_DESCRecord->SetValue(p, ADisplayOption);
  DOCUMENTS_InWriteScope([&] { DOCUMENTS_HandleDescription(tecmd_update, DocumentItem); });
}
