#include "ground/description/TG_UGL_Styles.h"

#include <libxml/parser.h>
#include <libxml/dict.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlIO.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "base/EXT_EXC.h"

// A build with the address sanitizer reserves far more address space than any limit leaves
// it (its shadow memory): its transformation process runs without an address-space limit.
#if defined(__SANITIZE_ADDRESS__)
#define QUARLO_STYLES_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARLO_STYLES_SANITIZED 1
#endif
#endif

namespace {

// Nesting limits of a transformation (libxslt's own defaults are 3000 and 15000).
constexpr int MaxTemplateDepth = 500;
constexpr int MaxTemplateVars = 5000;
// What one transformation may take, whatever the sheet holds: the instructions it carries out,
// the steps of its path expressions, and the live memory its result, variables and texts take.
// A description text is a few lines; a sheet that doubles its calls or texts level by level
// reaches these bounds in well under a second.
constexpr unsigned long MaxTransformInstructions = 1'000'000;
constexpr unsigned long MaxPathSteps = 20'000'000;
constexpr qint64 MaxTransformBytes = qint64(64) * 1024 * 1024;
// The address space the transformation process may take beyond what it had when it started
// (a bound behind the counted memory, for what libxml2 does not allocate itself).
constexpr qint64 MaxProcessGrowthBytes = qint64(1) << 30;
// The processor's report kept for the error message.
constexpr qsizetype MaxReportChars = 16 * 1024;
// "The style sheet's transformation was stopped: it takes more than %s ..." (work, memory,
// text, time) and "... ended abnormally (%s)".
constexpr quint16 QX_StyleSheetTooMuchWork = 32140;
constexpr quint16 QX_StyleSheetTooMuchMemory = 32141;
constexpr quint16 QX_StyleSheetTextTooLong = 32142;
constexpr quint16 QX_StyleSheetTooLong = 32143;
constexpr quint16 QX_StyleSheetProcessFailed = 32144;
// Parse options: no network, no DTD loading, no huge documents (entities are substituted only
// in style sheets, see ReadDocument).
constexpr int ParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

// ---------------------------------------------------------------------------------------------
// The engine: runs in the transformation process only.

// A failure of the engine: a message number with its one argument, or (number 0) the
// processor's report.
struct TEngineError {
  quint16 Number = 0;
  QString Text;
};

// The messages libxml2 and libxslt report during one call, and how many of them are errors.
QString* gReport = nullptr;
int gReportedErrors = 0;

void AddToReport(const QString& AText) {
  if (gReport && gReport->size() < MaxReportChars) *gReport += AText.left(MaxReportChars - gReport->size());
}

void CollectGeneric(void*, const char* AFormat, ...) {
  if (!gReport) return;
  char buffer[1024];
  va_list args;
  va_start(args, AFormat);
  vsnprintf(buffer, sizeof buffer, AFormat, args);
  va_end(args);
  AddToReport(QString::fromUtf8(buffer));
}

void CollectStructured(void*, const xmlError* AError) {
  if (!AError) return;
  if (AError->level >= XML_ERR_ERROR) ++gReportedErrors;
  if (AError->message) AddToReport(QString::fromUtf8(AError->message));
}

// The memory of a running transformation or parse: libxml2's allocations are counted on the
// thread that runs one, freed blocks given back; past the bound the transformation is stopped
// at its next instruction, or the parser at its next step (the allocation itself still
// succeeds, so that no library path meets a failed allocation).
struct TTransformBudget {
  xsltTransformContextPtr Context = nullptr;
  xmlParserCtxtPtr Parser = nullptr;
  qint64 Bytes = 0;
  bool OverMemory = false;
};
thread_local TTransformBudget* tBudget = nullptr;

void Charge(qint64 ABytes) {
  TTransformBudget* b = tBudget;
  if (!b) return;
  b->Bytes += ABytes;
  if (b->Bytes <= MaxTransformBytes || b->OverMemory) return;
  b->OverMemory = true;
  if (b->Context) {
    // The instruction and path-step counters at their limits stop the engine at the next step.
    b->Context->opCount = b->Context->opLimit;
    if (b->Context->xpathCtxt) b->Context->xpathCtxt->opCount = b->Context->xpathCtxt->opLimit;
    b->Context->state = XSLT_STATE_STOPPED;
  }
  if (b->Parser) {
    // As the parser stops itself when it runs out of memory: no more nodes, no more input.
    b->Parser->disableSAX = 1;
    b->Parser->instate = XML_PARSER_EOF;
  }
}

void* CountedMalloc(size_t ASize) {
  void* p = malloc(ASize);
  if (p && tBudget) Charge(qint64(malloc_usable_size(p)));
  return p;
}

void* CountedRealloc(void* APointer, size_t ASize) {
  const qint64 before = APointer && tBudget ? qint64(malloc_usable_size(APointer)) : 0;
  void* p = realloc(APointer, ASize);
  if (p && tBudget) Charge(qint64(malloc_usable_size(p)) - before);
  return p;
}

void CountedFree(void* APointer) {
  if (APointer && tBudget) Charge(-qint64(malloc_usable_size(APointer)));
  free(APointer);
}

char* CountedStrdup(const char* AText) {
  const size_t size = strlen(AText) + 1;
  auto* p = static_cast<char*>(CountedMalloc(size));
  if (p) memcpy(p, AText, size);
  return p;
}

// Counts while it lives on this thread.
class TBudgetScope {
 public:
  explicit TBudgetScope(xsltTransformContextPtr AContext, xmlParserCtxtPtr AParser = nullptr) {
    FBudget.Context = AContext;
    FBudget.Parser = AParser;
    FPrevious = tBudget;
    tBudget = &FBudget;
  }
  ~TBudgetScope() { tBudget = FPrevious; }
  TBudgetScope(const TBudgetScope&) = delete;
  TBudgetScope& operator=(const TBudgetScope&) = delete;
  bool OverMemory() const { return FBudget.OverMemory; }
  // The engine or parser is not stopped any more (it is about to be freed); memory is still
  // counted.
  void Detach() {
    FBudget.Context = nullptr;
    FBudget.Parser = nullptr;
  }

 private:
  TTransformBudget FBudget;
  TTransformBudget* FPrevious = nullptr;
};

// Every external entity, DTD, document() target, import or include: refused.
xmlParserInputPtr RefuseExternal(const char* AURL, const char*, xmlParserCtxtPtr AContext) {
  AddToReport(QStringLiteral("access to \"%1\" is not allowed\n").arg(QString::fromUtf8(AURL ? AURL : "")));
  (void)AContext;
  return nullptr;
}

int Forbid(xsltSecurityPrefsPtr, xsltTransformContextPtr AContext, const char* AValue) {
  AddToReport(QStringLiteral("access to \"%1\" is not allowed\n").arg(QString::fromUtf8(AValue ? AValue : "")));
  if (AContext) AContext->state = XSLT_STATE_STOPPED;
  return 0;
}

xsltSecurityPrefsPtr SecurityPrefs() {
  static xsltSecurityPrefsPtr prefs = [] {
    // The counting allocation functions forward to the C library's: blocks taken before they
    // were set up are freed by them as well.
    xmlMemSetup(CountedFree, CountedMalloc, CountedRealloc, CountedStrdup);
    xmlInitParser();
    xsltSecurityPrefsPtr p = xsltNewSecurityPrefs();
    for (xsltSecurityOption option : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
      xsltSetSecurityPrefs(p, option, Forbid);
    // Also for what the compilation of a sheet loads (xsl:import, xsl:include).
    xsltSetDefaultSecurityPrefs(p);
    xmlSetExternalEntityLoader(RefuseExternal);
    return p;
  }();
  return prefs;
}

// Routes the reports of the libraries into one text while it lives.
class TReportScope {
 public:
  TReportScope() {
    FPrevious = gReport;
    gReport = &Text;
    gReportedErrors = 0;
    xmlSetGenericErrorFunc(nullptr, CollectGeneric);
    xmlSetStructuredErrorFunc(nullptr, reinterpret_cast<xmlStructuredErrorFunc>(CollectStructured));
    xsltSetGenericErrorFunc(nullptr, CollectGeneric);
  }
  ~TReportScope() {
    gReport = FPrevious;
    xmlSetStructuredErrorFunc(nullptr, nullptr);
  }
  TReportScope(const TReportScope&) = delete;
  TReportScope& operator=(const TReportScope&) = delete;
  [[noreturn]] void Raise(const char* AWhat) const {
    QString text = Text.trimmed();
    if (text.isEmpty()) text = QString::fromLatin1(AWhat);
    throw TEngineError{0, text};
  }
  QString Text;

 private:
  QString* FPrevious = nullptr;
};

// A document read with the safe options, in the memory of a transformation; any error the
// parser reports fails it (the parser may give a document cut short by an error). The layer
// document the system writes never has a document type declaration: one is refused there. A
// style sheet is the user's own data of the standard and may declare its entities (such as
// "&nbsp;") in an internal subset; they are expanded within the memory bound (the parser's own
// limits leave a text repeated by entities free to grow), and an external DTD or entity (a
// file or address) is refused (the entity loader loads nothing).
xmlDocPtr ReadDocument(const QByteArray& ABytes, TReportScope& AReport, const char* AWhat, bool AInternalSubset) {
  if (ABytes.trimmed().isEmpty()) AReport.Raise(AWhat);
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  if (!parser) AReport.Raise(AWhat);
  const int errorsBefore = gReportedErrors;
  bool overMemory = false;
  xmlDocPtr doc = nullptr;
  {
    TBudgetScope budget(nullptr, parser);
    doc = xmlCtxtReadMemory(parser, ABytes.constData(), int(ABytes.size()), "noname.xml", "UTF-8",
                            AInternalSubset ? ParseOptions | XML_PARSE_NOENT : ParseOptions);
    budget.Detach();
    overMemory = budget.OverMemory();
    if (doc && (overMemory || gReportedErrors != errorsBefore)) {
      xmlFreeDoc(doc);
      doc = nullptr;
    }
    xmlFreeParserCtxt(parser);
  }
  if (overMemory) throw TEngineError{QX_StyleSheetTooMuchMemory, QString::number(MaxTransformBytes / (1024 * 1024))};
  if (!doc) AReport.Raise(AWhat);
  const xmlDtdPtr dtd = doc->intSubset;
  bool external = doc->extSubset || (dtd && (dtd->ExternalID || dtd->SystemID));
  for (xmlNodePtr node = dtd ? dtd->children : nullptr; node && !external; node = node->next)
    if (node->type == XML_ENTITY_DECL) {
      const xmlEntityType type = reinterpret_cast<xmlEntityPtr>(node)->etype;
      external = type != XML_INTERNAL_GENERAL_ENTITY && type != XML_INTERNAL_PARAMETER_ENTITY &&
                 type != XML_INTERNAL_PREDEFINED_ENTITY;
    }
  if (external || (dtd && !AInternalSubset)) {
    xmlFreeDoc(doc);
    AReport.Text += external ? QStringLiteral("external document type declarations are not allowed\n")
                             : QStringLiteral("document type declarations are not allowed\n");
    AReport.Raise(AWhat);
  }
  return doc;
}

xsltStylesheetPtr Compile(const QByteArray& ASheet, TReportScope& AReport) {
  xmlDocPtr doc = ReadDocument(ASheet, AReport, "the style sheet is empty or not well-formed", true);
  // The parser bounds its dictionary (10 MB), where the compilation keeps the sheet's texts:
  // past it a text would be dropped without a word. The document is within the memory bound.
  if (doc->dict) xmlDictSetLimit(doc->dict, 0);
  // The compiled sheet owns the document when compiling succeeds, not when it fails.
  xsltStylesheetPtr style = xsltParseStylesheetDoc(doc);
  if (!style) {
    xmlFreeDoc(doc);
    AReport.Raise("the style sheet is not valid XSLT");
  }
  if (style->errors > 0) {
    xsltFreeStylesheet(style);
    AReport.Raise("the style sheet is not valid XSLT");
  }
  return style;
}

struct TCache {
  QHash<QByteArray, xsltStylesheetPtr> Sheets;
  QList<QByteArray> Order;
  void Clear() {
    for (xsltStylesheetPtr s : std::as_const(Sheets)) xsltFreeStylesheet(s);
    Sheets.clear();
    Order.clear();
  }
  void Add(const QByteArray& AKey, xsltStylesheetPtr AStyle) {
    if (Order.size() >= UGLStyleSheetCacheLimit) {
      const qsizetype drop = Order.size() / 2;
      for (qsizetype i = 0; i < drop; ++i) xsltFreeStylesheet(Sheets.take(Order[i]));
      Order.remove(0, drop);
    }
    Sheets.insert(AKey, AStyle);
    Order.append(AKey);
  }
};

// The text being written out, refused past its bound (so that it never grows beyond it).
struct TTextSink {
  QByteArray Bytes;
  bool TooLong = false;
};

int SinkWrite(void* AContext, const char* ABuffer, int ALength) {
  auto* sink = static_cast<TTextSink*>(AContext);
  if (ALength < 0 || sink->Bytes.size() + ALength > UGLMaxTextBytes) {
    sink->TooLong = true;
    return -1;
  }
  sink->Bytes.append(ABuffer, ALength);
  return ALength;
}

int SinkClose(void*) { return 0; }

// The transformation's text in the sheet's output encoding, and that encoding's name.
struct TEngineText {
  QByteArray Raw;
  QByteArray Encoding;
};

TEngineText Run(xsltStylesheetPtr AStyle, const QByteArray& AInput, TReportScope& AReport) {
  xmlDocPtr input = ReadDocument(AInput, AReport, "the layer document is empty or not well-formed", false);
  xsltTransformContextPtr context = xsltNewTransformContext(AStyle, input);
  if (!context) {
    xmlFreeDoc(input);
    AReport.Raise("the transformation could not start");
  }
  xsltSetCtxtSecurityPrefs(SecurityPrefs(), context);
  context->maxTemplateDepth = MaxTemplateDepth;
  context->maxTemplateVars = MaxTemplateVars;
  context->opLimit = MaxTransformInstructions;
  context->opCount = 0;
  if (context->xpathCtxt) {
    context->xpathCtxt->opLimit = MaxPathSteps;
    context->xpathCtxt->opCount = 0;
  }
  TBudgetScope budget(context);
  const int errorsBefore = gReportedErrors;
  xmlDocPtr result = xsltApplyStylesheetUser(AStyle, input, nullptr, nullptr, nullptr, context);
  budget.Detach();
  const bool failed = !result || context->state == XSLT_STATE_ERROR || context->state == XSLT_STATE_STOPPED ||
                      gReportedErrors != errorsBefore;
  const bool overWork = context->opCount >= context->opLimit ||
                        (context->xpathCtxt && context->xpathCtxt->opCount >= context->xpathCtxt->opLimit);
  xsltFreeTransformContext(context);
  xmlFreeDoc(input);
  if (failed || budget.OverMemory()) {
    if (result) xmlFreeDoc(result);
    if (budget.OverMemory())
      throw TEngineError{QX_StyleSheetTooMuchMemory, QString::number(MaxTransformBytes / (1024 * 1024))};
    if (overWork) throw TEngineError{QX_StyleSheetTooMuchWork, QString::number(MaxTransformInstructions)};
    AReport.Raise("the transformation failed");
  }
  // Written out through a sink that refuses what goes past the text's bound, in the output
  // encoding of the sheet (UTF-8 unless it names another).
  TEngineText text;
  if (AStyle->encoding) text.Encoding = QByteArray(reinterpret_cast<const char*>(AStyle->encoding));
  xmlCharEncodingHandlerPtr encoder = nullptr;
  if (!text.Encoding.isEmpty()) {
    encoder = xmlFindCharEncodingHandler(text.Encoding.constData());
    if (encoder && xmlStrEqual(reinterpret_cast<const xmlChar*>(encoder->name), reinterpret_cast<const xmlChar*>("UTF-8")))
      encoder = nullptr;
  }
  TTextSink sink;
  xmlOutputBufferPtr out = xmlOutputBufferCreateIO(SinkWrite, SinkClose, &sink, encoder);
  if (!out) {
    xmlFreeDoc(result);
    AReport.Raise("the result could not be written");
  }
  const int errorsBeforeOutput = gReportedErrors;
  const int saved = xsltSaveResultTo(out, result, AStyle);
  const int closed = xmlOutputBufferClose(out);
  xmlFreeDoc(result);
  if (sink.TooLong) throw TEngineError{QX_StyleSheetTextTooLong, QString::number(UGLMaxTextBytes / (1024 * 1024))};
  if (saved < 0 || closed < 0 || gReportedErrors != errorsBeforeOutput) AReport.Raise("the result could not be written");
  text.Raw = std::move(sink.Bytes);
  return text;
}

// ---------------------------------------------------------------------------------------------
// The transformation process and the channel to it: a request is a kind byte ('T' transform,
// 'C' clear the kept sheets); a transformation sends its flags, the sheet's key, the sheet
// (when flagged) and the layer document; the answer is a status, the number of kept sheets,
// a message number and two byte strings (the text and its encoding, or the error's text).

enum : quint8 { RequestUseCache = 1, RequestHasSheet = 2 };
enum : quint8 { AnswerText = 0, AnswerError = 1, AnswerNeedSheet = 2 };
constexpr int KeyBytes = 32;

void PutU32(QByteArray& AOut, quint32 AValue) {
  const char bytes[4] = {char(AValue), char(AValue >> 8), char(AValue >> 16), char(AValue >> 24)};
  AOut.append(bytes, 4);
}

quint32 GetU32(const char* ABytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(ABytes);
  return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

void PutBytes(QByteArray& AOut, const QByteArray& ABytes) {
  PutU32(AOut, quint32(ABytes.size()));
  AOut.append(ABytes);
}

qint64 MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// How long a receiver polls before it sleeps.
constexpr qint64 SpinNs = 100'000;

qint64 MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Sends one message (its length, then its body); false when the other side is gone or
// ADeadlineMs (monotonic, -1: none) has passed.
bool SendMessage(int AFd, QByteArray ABody, qint64 ADeadlineMs) {
  QByteArray message;
  message.reserve(4 + ABody.size());
  PutU32(message, quint32(ABody.size()));
  message.append(ABody);
  const char* data = message.constData();
  qsizetype size = message.size();
  while (size > 0) {
    const ssize_t n = send(AFd, data, size_t(size), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      data += n;
      size -= n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int wait = ADeadlineMs < 0 ? -1 : int(std::max<qint64>(ADeadlineMs - MonotonicMs(), 0));
      if (ADeadlineMs >= 0 && wait == 0) return false;
      pollfd p{AFd, POLLOUT, 0};
      if (poll(&p, 1, wait) < 0 && errno != EINTR) return false;
      continue;
    }
    return false;
  }
  return true;
}

// Receives one message's body (at most AMaxSize bytes; only one message is ever under way).
// 1: received; 0: the other side is gone or sent too much; -1: the deadline passed.
int ReceiveMessage(int AFd, QByteArray& ABody, qint64 AMaxSize, qint64 ADeadlineMs) {
  char head[4];
  qsizetype headHave = 0, have = 0, need = -1;
  qint64 spinUntilNs = -1;
  for (;;) {
    char* target = need < 0 ? head + headHave : ABody.data() + have;
    const size_t room = need < 0 ? size_t(4 - headHave) : size_t(need - have);
    const ssize_t n = room == 0 ? 0 : recv(AFd, target, room, MSG_DONTWAIT);
    if (n > 0 || room == 0) {
      if (need < 0) {
        headHave += n;
        if (headHave < 4) continue;
        need = qsizetype(GetU32(head));
        if (need > AMaxSize) return 0;
        ABody.resize(need);
      } else {
        have += n;
      }
      if (have == need) return 1;
      continue;
    }
    if (n == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return 0;
    // The other side usually answers within microseconds: a short spin before sleeping spares
    // both processes the wake-up (a layer's text takes less than the sleep and the wake-up).
    if (spinUntilNs < 0) spinUntilNs = MonotonicNs() + SpinNs;
    if (MonotonicNs() < spinUntilNs) {
      sched_yield();
      continue;
    }
    int wait = -1;
    if (ADeadlineMs >= 0) {
      const qint64 left = ADeadlineMs - MonotonicMs();
      if (left <= 0) return -1;
      wait = int(left);
    }
    pollfd p{AFd, POLLIN, 0};
    if (poll(&p, 1, wait) < 0 && errno != EINTR) return 0;
  }
}

// Reads a message's parts in order; false once one runs past the end.
class TMessageReader {
 public:
  explicit TMessageReader(const QByteArray& ABody) : FBody(ABody) {}
  bool Byte(quint8& AValue) {
    if (FAt + 1 > FBody.size()) return false;
    AValue = quint8(FBody[FAt++]);
    return true;
  }
  bool U32(quint32& AValue) {
    if (FAt + 4 > FBody.size()) return false;
    AValue = GetU32(FBody.constData() + FAt);
    FAt += 4;
    return true;
  }
  bool Bytes(QByteArray& AValue, qsizetype ASize) {
    if (ASize < 0 || FAt + ASize > FBody.size()) return false;
    AValue = FBody.mid(FAt, ASize);
    FAt += ASize;
    return true;
  }
  bool Sized(QByteArray& AValue) {
    quint32 size = 0;
    return U32(size) && Bytes(AValue, qsizetype(size));
  }

 private:
  const QByteArray& FBody;
  qsizetype FAt = 0;
};

// The CPU time this process has used, in whole seconds rounded up.
rlim_t CpuSecondsUsed() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return rlim_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1);
}

// The transformation process: answers requests until the channel closes; never returns.
[[noreturn]] void Serve(int AFd) {
  SecurityPrefs();
  TCache cache;
  rlim_t cpuLimit = 0;
  for (;;) {
    QByteArray request;
    if (ReceiveMessage(AFd, request, qint64(1) << 31, -1) != 1) _exit(0);
    TMessageReader reader(request);
    quint8 kind = 0, flags = 0;
    QByteArray key, sheet, input;
    quint8 answerStatus = AnswerText;
    quint16 number = 0;
    QByteArray first, second;
    if (!reader.Byte(kind)) _exit(1);
    if (kind == 'C') {
      cache.Clear();
    } else {
      if (kind != 'T' || !reader.Byte(flags) || !reader.Bytes(key, KeyBytes) ||
          ((flags & RequestHasSheet) && !reader.Sized(sheet)) || !reader.Sized(input))
        _exit(1);
      // A process that its parent failed to end stops by itself soon after the time is up.
      const rlim_t used = CpuSecondsUsed();
      if (used + UGLTransformTimeLimitMs / 1000 + 1 > cpuLimit) {
        rlimit cpu{};
        getrlimit(RLIMIT_CPU, &cpu);
        cpuLimit = std::min<rlim_t>(used + UGLTransformTimeLimitMs / 1000 + 3, cpu.rlim_max);
        cpu.rlim_cur = cpuLimit;
        setrlimit(RLIMIT_CPU, &cpu);
      }
      // Whatever holds the transformation up (a wait that takes no processor time is not
      // counted by the processor limit), the process ends a little after its parent gave up.
      alarm(unsigned(UGLTransformTimeLimitMs / 1000 + 5));
      xsltStylesheetPtr fresh = nullptr;
      try {
        TReportScope report;
        xsltStylesheetPtr style = nullptr;
        if (flags & RequestUseCache) style = cache.Sheets.value(key, nullptr);
        if (!style && !(flags & RequestHasSheet)) {
          answerStatus = AnswerNeedSheet;
        } else {
          if (!style) {
            style = Compile(sheet, report);
            if (flags & RequestUseCache)
              cache.Add(key, style);
            else
              fresh = style;
          }
          TEngineText text = Run(style, input, report);
          first = std::move(text.Raw);
          second = std::move(text.Encoding);
        }
      } catch (const TEngineError& e) {
        answerStatus = AnswerError;
        number = e.Number;
        first = e.Text.toUtf8();
      } catch (const std::bad_alloc&) {
        answerStatus = AnswerError;
        number = QX_StyleSheetTooMuchMemory;
        first = QByteArray::number(MaxTransformBytes / (1024 * 1024));
      }
      if (fresh) xsltFreeStylesheet(fresh);
      alarm(0);
    }
    QByteArray answer;
    answer.reserve(first.size() + second.size() + 32);
    answer.append(char(answerStatus));
    PutU32(answer, quint32(cache.Sheets.size()));
    answer.append(char(number & 0xFF));
    answer.append(char(number >> 8));
    PutBytes(answer, first);
    PutBytes(answer, second);
    if (!SendMessage(AFd, std::move(answer), -1)) _exit(0);
  }
}

// Closes every descriptor from AFirst on (the transformation process keeps nothing of its
// parent's files, sockets and pipes open).
void CloseDescriptorsFrom(int AFirst) {
#ifdef SYS_close_range
  if (syscall(SYS_close_range, unsigned(AFirst), ~0U, 0U) == 0) return;
#endif
  const long max = sysconf(_SC_OPEN_MAX);
  for (long fd = AFirst; fd < (max > 0 ? max : 65536); ++fd) close(int(fd));
}

// The size of this process's address space, in bytes.
qint64 AddressSpaceBytes() {
  const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[64] = {};
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return -1;
  return qint64(strtoll(text, nullptr, 10)) * sysconf(_SC_PAGESIZE);
}

// The parent's side: starts the process on first use and again after it ended.
class TTransformProcess {
 public:
  ~TTransformProcess() {
    if (FOwner == getpid()) Stop();
  }

  struct TAnswer {
    quint8 Status = AnswerError;
    quint16 Number = 0;
    QByteArray First, Second;
  };

  TAnswer Transform(const QByteArray& AKey, const QByteArray& ASheet, const QByteArray& AInput, bool AUseCache) {
    ForgetAfterFork();
    bool withSheet = !AUseCache || !FSent.contains(AKey);
    for (int attempt = 0;; ++attempt) {
      if (FPid <= 0) Start();
      QByteArray request;
      request.reserve(AKey.size() + (withSheet ? ASheet.size() : 0) + AInput.size() + 16);
      request.append('T');
      request.append(char((AUseCache ? RequestUseCache : 0) | (withSheet ? RequestHasSheet : 0)));
      request.append(AKey);
      if (withSheet) PutBytes(request, ASheet);
      PutBytes(request, AInput);
      const qint64 deadline = MonotonicMs() + UGLTransformTimeLimitMs;
      if (!SendMessage(FFd, std::move(request), deadline)) {
        // A process that ended by itself since the last request is started anew once.
        if (attempt == 0 && !Alive()) {
          Stop();
          continue;
        }
        Fail(deadline);
      }
      TAnswer answer = Receive(deadline);
      if (answer.Status == AnswerNeedSheet && !withSheet && attempt < 3) {
        withSheet = true;
        continue;
      }
      if (AUseCache) {
        if (FSent.size() > 4 * 1024) FSent.clear();
        FSent.insert(AKey);
      }
      return answer;
    }
  }

  void Clear() {
    ForgetAfterFork();
    FSent.clear();
    FCount = 0;
    if (FPid <= 0) return;
    const qint64 deadline = MonotonicMs() + UGLTransformTimeLimitMs;
    if (!SendMessage(FFd, QByteArray("C"), deadline)) {
      Stop();
      return;
    }
    try {
      Receive(deadline);
    } catch (const EQuarloError&) {
      // The process has been ended: it keeps nothing either.
    }
    FCount = 0;
  }

  int Count() const { return FPid > 0 && FOwner == getpid() ? FCount : 0; }
  qint64 Pid() const { return FPid > 0 && FOwner == getpid() ? FPid : 0; }

 private:
  // A copy of this program made by fork() does not share its parent's transformation process:
  // it starts its own.
  void ForgetAfterFork() {
    if (FPid <= 0 || FOwner == getpid()) return;
    close(FFd);
    FFd = -1;
    FPid = -1;
    FCount = 0;
    FSent.clear();
  }

  void Start() {
    SecurityPrefs();
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
      throw EQuarloError::CreateResFmt(QX_StyleSheetProcessFailed, {QString::fromLocal8Bit(strerror(errno))});
    const pid_t parent = getpid();
    const qint64 space = AddressSpaceBytes();
    const pid_t pid = fork();
    if (pid < 0) {
      const int error = errno;
      close(fds[0]);
      close(fds[1]);
      throw EQuarloError::CreateResFmt(QX_StyleSheetProcessFailed, {QString::fromLocal8Bit(strerror(error))});
    }
    if (pid == 0) {
      // The transformation process: one channel, no core file, limited address space; it ends
      // when its channel closes.
      close(fds[0]);
      if (fds[1] != 3) {
        dup2(fds[1], 3);
        close(fds[1]);
      }
      CloseDescriptorsFrom(4);
      // No parent-death signal: it follows the thread that forked, not the program, and would
      // end the process when a worker thread that made it ends. The process ends when its
      // channel closes (the program ended), and a transformation at its alarm below.
      signal(SIGPIPE, SIG_IGN);
      signal(SIGALRM, SIG_DFL);
      const rlimit core{0, 0};
      setrlimit(RLIMIT_CORE, &core);
#ifndef QUARLO_STYLES_SANITIZED
      if (space > 0) {
        const rlimit as{rlim_t(space + MaxProcessGrowthBytes), rlim_t(space + MaxProcessGrowthBytes)};
        setrlimit(RLIMIT_AS, &as);
      }
#else
      (void)space;
      (void)MaxProcessGrowthBytes;
#endif
      Serve(3);
    }
    close(fds[1]);
    FFd = fds[0];
    FPid = pid;
    FOwner = parent;
    FCount = 0;
    FSent.clear();
  }

  void Stop() {
    if (FFd >= 0) close(FFd);
    FFd = -1;
    if (FPid > 0) {
      kill(FPid, SIGKILL);
      while (waitpid(FPid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    FPid = -1;
    FCount = 0;
    FSent.clear();
  }

  // False when the process has ended (it is then reaped, and nothing is left to end).
  bool Alive() {
    if (FPid <= 0) return false;
    if (waitpid(FPid, nullptr, WNOHANG) == 0) return true;
    FPid = -1;
    return false;
  }

  // The process did not answer: ended at the deadline, or it ended by itself.
  [[noreturn]] void Fail(qint64 ADeadlineMs) {
    const bool timeUp = MonotonicMs() >= ADeadlineMs;
    int status = 0;
    pid_t ended = 0;
    if (!timeUp) {
      // A process that closed its channel ends at once; give it a moment to be reaped.
      for (int i = 0; i < 100 && ended == 0; ++i) {
        ended = waitpid(FPid, &status, WNOHANG);
        if (ended == 0) usleep(1000);
      }
    }
    if (ended == FPid) FPid = -1;  // reaped: nothing left to end
    Stop();
    if (timeUp || (ended > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU))
      throw EQuarloError::CreateResFmt(QX_StyleSheetTooLong, {QString::number(UGLTransformTimeLimitMs / 1000.0)});
    QString how;
    if (ended > 0 && WIFSIGNALED(status))
      how = QStringLiteral("signal %1").arg(WTERMSIG(status));
    else if (ended > 0 && WIFEXITED(status))
      how = QStringLiteral("exit code %1").arg(WEXITSTATUS(status));
    else
      how = QStringLiteral("no answer");
    throw EQuarloError::CreateResFmt(QX_StyleSheetProcessFailed, {how});
  }

  TAnswer Receive(qint64 ADeadlineMs) {
    TAnswer answer;
    QByteArray body;
    if (ReceiveMessage(FFd, body, UGLMaxTextBytes + 64 * 1024, ADeadlineMs) != 1) Fail(ADeadlineMs);
    TMessageReader reader(body);
    quint8 low = 0, high = 0;
    quint32 count = 0;
    if (!reader.Byte(answer.Status) || !reader.U32(count) || !reader.Byte(low) || !reader.Byte(high) ||
        !reader.Sized(answer.First) || !reader.Sized(answer.Second))
      Fail(ADeadlineMs);
    FCount = int(count);
    answer.Number = quint16(low | quint16(high) << 8);
    return answer;
  }

  pid_t FPid = -1;
  pid_t FOwner = -1;
  int FFd = -1;
  int FCount = 0;
  // The keys of the sheets sent to the running process (it asks for a sheet it does not keep).
  QSet<QByteArray> FSent;
};

TTransformProcess& Process() {
  static TTransformProcess process;
  return process;
}

// One request at a time on the channel: calls from several threads take turns.
std::mutex& ProcessLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

QString UGLTransform(const QString& AStyleSheet, const QByteArray& AInput, bool AUseCache) {
  const QByteArray sheet = AStyleSheet.toUtf8();
  const QByteArray key = QCryptographicHash::hash(sheet, QCryptographicHash::Sha256);
  TTransformProcess::TAnswer answer;
  {
    const std::lock_guard<std::mutex> hold(ProcessLock());
    answer = Process().Transform(key, sheet, AInput, AUseCache);
  }
  if (answer.Status != AnswerText) {
    if (answer.Number != 0) throw EQuarloError::CreateResFmt(answer.Number, {QString::fromUtf8(answer.First)});
    const QString text = QString::fromUtf8(answer.First);
    throw EQuarloError::CreateStr(text.isEmpty() ? QStringLiteral("the transformation failed") : text);
  }
  if (!answer.Second.isEmpty()) {
    QStringDecoder decoder(answer.Second.constData());
    if (decoder.isValid()) return decoder.decode(answer.First);
  }
  return QString::fromUtf8(answer.First);
}

int UGLStyleSheetCacheCount() {
  const std::lock_guard<std::mutex> hold(ProcessLock());
  return Process().Count();
}

void UGLStyleSheetCacheClear() {
  const std::lock_guard<std::mutex> hold(ProcessLock());
  Process().Clear();
}

qint64 UGLTransformProcessId() {
  const std::lock_guard<std::mutex> hold(ProcessLock());
  return Process().Pid();
}
