#include "ground/description/TG_UGL_Styles.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlIO.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <malloc.h>

#include <QCryptographicHash>
#include <QHash>
#include <QList>
#include <QStringDecoder>

#include "base/EXT_EXC.h"

namespace {

// Nesting limits of a transformation (libxslt's own defaults are 3000 and 15000).
constexpr int MaxTemplateDepth = 500;
constexpr int MaxTemplateVars = 5000;
// What one transformation may take, whatever the sheet holds: the instructions it carries out,
// the steps of its path expressions, and the memory its result, variables and texts take.
// A description text is a few lines; a sheet that doubles its calls or texts level by level
// reaches these bounds in well under a second.
constexpr unsigned long MaxTransformInstructions = 1'000'000;
constexpr unsigned long MaxPathSteps = 20'000'000;
constexpr qint64 MaxTransformBytes = qint64(64) * 1024 * 1024;
// "The style sheet's transformation was stopped: it takes more than %s ..." (work, memory)
constexpr quint16 QX_StyleSheetTooMuchWork = 32140;
constexpr quint16 QX_StyleSheetTooMuchMemory = 32141;
// Parse options: no network, no DTD loading, no huge documents (entities are substituted only
// in style sheets, see ReadDocument).
constexpr int ParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

// The messages libxml2 and libxslt report during one call.
QString* gReport = nullptr;

void CollectGeneric(void*, const char* AFormat, ...) {
  if (!gReport) return;
  char buffer[1024];
  va_list args;
  va_start(args, AFormat);
  vsnprintf(buffer, sizeof buffer, AFormat, args);
  va_end(args);
  *gReport += QString::fromUtf8(buffer);
}

void CollectStructured(void*, const xmlError* AError) {
  if (!gReport || !AError || !AError->message) return;
  *gReport += QString::fromUtf8(AError->message);
}

// The memory of a running transformation: libxml2's allocations are counted on the thread
// that runs one; past the bound the transformation is stopped at its next instruction (the
// allocation itself still succeeds, so that no library path meets a failed allocation).
struct TTransformBudget {
  xsltTransformContextPtr Context = nullptr;
  qint64 Bytes = 0;
  bool OverMemory = false;
};
thread_local TTransformBudget* tBudget = nullptr;

void Charge(qint64 ABytes) {
  TTransformBudget* b = tBudget;
  if (!b) return;
  b->Bytes += ABytes;
  if (b->Bytes <= MaxTransformBytes || b->OverMemory || !b->Context) return;
  b->OverMemory = true;
  // The instruction and path-step counters at their limits stop the engine at the next step.
  b->Context->opCount = b->Context->opLimit;
  if (b->Context->xpathCtxt) b->Context->xpathCtxt->opCount = b->Context->xpathCtxt->opLimit;
  b->Context->state = XSLT_STATE_STOPPED;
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
  explicit TBudgetScope(xsltTransformContextPtr AContext) {
    FBudget.Context = AContext;
    FPrevious = tBudget;
    tBudget = &FBudget;
  }
  ~TBudgetScope() { tBudget = FPrevious; }
  TBudgetScope(const TBudgetScope&) = delete;
  TBudgetScope& operator=(const TBudgetScope&) = delete;
  bool OverMemory() const { return FBudget.OverMemory; }
  // Nothing more is charged to the transformation (its context is about to be freed).
  void Detach() { FBudget.Context = nullptr; }

 private:
  TTransformBudget FBudget;
  TTransformBudget* FPrevious = nullptr;
};

// Every external entity, DTD, document() target, import or include: refused.
xmlParserInputPtr RefuseExternal(const char* AURL, const char*, xmlParserCtxtPtr AContext) {
  if (gReport) *gReport += QStringLiteral("access to \"%1\" is not allowed\n").arg(QString::fromUtf8(AURL ? AURL : ""));
  (void)AContext;
  return nullptr;
}

int Forbid(xsltSecurityPrefsPtr, xsltTransformContextPtr AContext, const char* AValue) {
  if (gReport) *gReport += QStringLiteral("access to \"%1\" is not allowed\n").arg(QString::fromUtf8(AValue ? AValue : ""));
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
    throw EQuarloError::CreateStr(text);
  }
  QString Text;

 private:
  QString* FPrevious = nullptr;
};

// A document read with the safe options. The layer document the system writes never has a
// document type declaration: one is refused there. A style sheet is the user's own data of
// the standard and may declare its entities (such as "&nbsp;") in an internal subset; they are
// expanded, the parser's own limits refuse a runaway expansion, and an external DTD or
// entity (a file or address) is refused (the entity loader loads nothing).
xmlDocPtr ReadDocument(const QByteArray& ABytes, TReportScope& AReport, const char* AWhat, bool AInternalSubset) {
  if (ABytes.trimmed().isEmpty()) AReport.Raise(AWhat);
  xmlDocPtr doc = xmlReadMemory(ABytes.constData(), int(ABytes.size()), "noname.xml", "UTF-8",
                                AInternalSubset ? ParseOptions | XML_PARSE_NOENT : ParseOptions);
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

xsltStylesheetPtr Compile(const QString& ASheet, TReportScope& AReport) {
  xmlDocPtr doc = ReadDocument(ASheet.toUtf8(), AReport, "the style sheet is empty or not well-formed", true);
  xsltStylesheetPtr style = xsltParseStylesheetDoc(doc);  // takes the document, also on failure? no:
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
  ~TCache() { Clear(); }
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

TCache& Cache() {
  static TCache cache;
  return cache;
}

QString Run(xsltStylesheetPtr AStyle, const QByteArray& AInput, TReportScope& AReport) {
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
  xmlDocPtr result = xsltApplyStylesheetUser(AStyle, input, nullptr, nullptr, nullptr, context);
  budget.Detach();
  const bool failed = !result || context->state == XSLT_STATE_ERROR || context->state == XSLT_STATE_STOPPED;
  const bool overWork = context->opCount >= context->opLimit ||
                        (context->xpathCtxt && context->xpathCtxt->opCount >= context->xpathCtxt->opLimit);
  xsltFreeTransformContext(context);
  xmlFreeDoc(input);
  if (failed || budget.OverMemory()) {
    if (result) xmlFreeDoc(result);
    if (budget.OverMemory())
      throw EQuarloError::CreateResFmt(QX_StyleSheetTooMuchMemory, {QString::number(MaxTransformBytes / (1024 * 1024))});
    if (overWork)
      throw EQuarloError::CreateResFmt(QX_StyleSheetTooMuchWork, {QString::number(MaxTransformInstructions)});
    AReport.Raise("the transformation failed");
  }
  xmlChar* bytes = nullptr;
  int length = 0;
  const int saved = xsltSaveResultToString(&bytes, &length, result, AStyle);
  xmlFreeDoc(result);
  if (saved < 0) {
    if (bytes) xmlFree(bytes);
    AReport.Raise("the result could not be written");
  }
  const QByteArray raw(reinterpret_cast<const char*>(bytes), bytes ? length : 0);
  if (bytes) xmlFree(bytes);
  // The result is in the output encoding of the sheet (UTF-8 unless it names another).
  const QString encoding = AStyle->encoding ? QString::fromUtf8(reinterpret_cast<const char*>(AStyle->encoding)) : QString();
  if (!encoding.isEmpty()) {
    QStringDecoder decoder(encoding.toLatin1().constData());
    if (decoder.isValid()) return decoder.decode(raw);
  }
  return QString::fromUtf8(raw);
}

}  // namespace

QString UGLTransform(const QString& AStyleSheet, const QByteArray& AInput, bool AUseCache) {
  SecurityPrefs();
  TReportScope report;
  if (!AUseCache) {
    xsltStylesheetPtr style = Compile(AStyleSheet, report);
    try {
      QString text = Run(style, AInput, report);
      xsltFreeStylesheet(style);
      return text;
    } catch (...) {
      xsltFreeStylesheet(style);
      throw;
    }
  }
  const QByteArray key = QCryptographicHash::hash(AStyleSheet.toUtf8(), QCryptographicHash::Sha256);
  TCache& cache = Cache();
  xsltStylesheetPtr style = cache.Sheets.value(key, nullptr);
  if (!style) {
    style = Compile(AStyleSheet, report);
    cache.Add(key, style);
  }
  return Run(style, AInput, report);
}

int UGLStyleSheetCacheCount() { return int(Cache().Sheets.size()); }

void UGLStyleSheetCacheClear() { Cache().Clear(); }
