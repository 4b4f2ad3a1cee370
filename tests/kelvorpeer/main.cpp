// The test double of the external calculation program: it reads the input file named by its
// one argument, checks its elements and writes the summary file at "output-filename" and one
// numbered result file per expected variation, filled from the input (names, GUIDs and
// values echoed back) and marked as its own in "kernel-name". It calculates nothing.
//
// Options come from the environment variable QUARLO_KELVORPEER (comma-separated):
//   results=N     write N result files (default: series members x ground models x foundations)
//   skip=N        leave result file N out
//   invalid=N     result file N is not well-formed XML; invalid=summary: the summary
//   errors=N, warnings=N, messages=N   items of the summary
//   exit=N        end with that exit code after writing
//   crash         end by a signal after writing
//   hang[=TYPE]   wait until stopped after writing (only for that first analysis type)
//   quotedguid    the analysis type's GUID of every result holds a quote
//   badtable      the data-point container is named with characters no table name allows
//   record=PATH   append the arguments, the open descriptors above 2 and the input's folder
//                 with its permission bits to PATH; for a post-processing input also the
//                 number of series of each earlier result's data set ("datasets 3,2")
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>
#include <QThread>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One element of the parsed input. An element owns its children, so the root returned by
// ReadDocument holds the whole tree, and the plain pointers handed out by Child and ChildrenNamed
// stay valid only as long as that root lives.
struct TElement {
  QString Name;
  QXmlStreamAttributes Attributes;
  QString Text;
  std::vector<std::unique_ptr<TElement>> Children;
  // A missing attribute gives an empty string, the same as an attribute that is there but empty;
  // the checks in this file test for empty and so treat both alike.
  QString Attr(const QString& AName) const { return Attributes.value(AName).toString(); }
  // Looks at direct children only and answers the first match in document order, or nullptr, which
  // callers must test before they go on.
  const TElement* Child(const QString& AName) const {
    for (const auto& c : Children)
      if (c->Name == AName) return c.get();
    return nullptr;
  }
  QList<const TElement*> ChildrenNamed(const QString& AName) const {
    QList<const TElement*> list;
    for (const auto& c : Children)
      if (c->Name == AName) list << c.get();
    return list;
  }
};

// Builds the tree with a stack of open elements: a start tag pushes, an end tag pops, and text
// goes to the element on top. Answers nullptr with Error set when the file cannot be opened or is
// not well-formed; a tree read halfway is dropped, so callers get a complete document or none.
std::unique_ptr<TElement> ReadDocument(const QString& FileName, QString& Error) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) {
    Error = file.errorString();
    return nullptr;
  }
  QXmlStreamReader xml(&file);
  std::unique_ptr<TElement> root;
  std::vector<TElement*> open;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartElement: {
        auto e = std::make_unique<TElement>();
        e->Name = xml.name().toString();
        e->Attributes = xml.attributes();
        // The plain pointer is taken before the element is moved into its parent. The move hands
        // over ownership but leaves the element where it is in memory, so the pointer on the stack
        // keeps pointing at it, also when the parent's list of children grows.
        TElement* raw = e.get();
        if (open.empty())
          root = std::move(e);
        else
          open.back()->Children.push_back(std::move(e));
        open.push_back(raw);
        break;
      }
      case QXmlStreamReader::Characters:
        // The reader may deliver one text in several pieces, so they are appended. Pieces of white
        // space only, such as the indentation between tags, are dropped; otherwise an indented
        // container element would seem to have text.
        if (!open.empty() && !xml.isWhitespace()) open.back()->Text += xml.text();
        break;
      case QXmlStreamReader::EndElement:
        open.pop_back();
        break;
      default:
        break;
    }
  }
  // The loop also ends at a syntax error, because atEnd() is true then; only this test tells a
  // broken document from one read to its end.
  if (xml.hasError()) {
    Error = xml.errorString();
    return nullptr;
  }
  return root;
}

// The element copied, generator names turned into result names.
void WriteEcho(QXmlStreamWriter& W, const TElement& E, const QString& Variation) {
  QString name = E.Name;
  // Decided on the input name, before the next step shortens it: "ActionGenerator" becomes
  // "Action", and a test made afterwards would not match.
  const bool object = name == QStringLiteral("GroundmassModelGenerator") || name == QStringLiteral("ActionGenerator");
  name.remove(QStringLiteral("Generator"));
  W.writeStartElement(name);
  // The two object elements get a fixed set of attributes instead of a copy: of the input's own
  // only name and guid survive, and the rest is made from the name and the variation. Name "Clay"
  // in variation "V3" gives the tree-name "Clay / V3" and the full-name "Clay (V3)".
  if (object) {
    W.writeAttribute(QStringLiteral("variation"), Variation);
    W.writeAttribute(QStringLiteral("tree-name"), E.Attr(QStringLiteral("name")) + QStringLiteral(" / ") + Variation);
    W.writeAttribute(QStringLiteral("full-name"), E.Attr(QStringLiteral("name")) + QStringLiteral(" (") + Variation +
                                                      QLatin1Char(')'));
    W.writeAttribute(QStringLiteral("name"), E.Attr(QStringLiteral("name")));
    W.writeAttribute(QStringLiteral("guid"), E.Attr(QStringLiteral("guid")));
  } else {
    // Other elements keep their attributes in input order, except use-in-object-ids, which stays
    // out of the results.
    for (const QXmlStreamAttribute& a : E.Attributes)
      if (a.name() != QStringLiteral("use-in-object-ids")) W.writeAttribute(a.qualifiedName().toString(), a.value().toString());
  }
  // Text goes out before the children, so where an input element mixes the two, the echo has all
  // of its text first.
  if (!E.Text.isEmpty()) W.writeCharacters(E.Text);
  for (const auto& c : E.Children) WriteEcho(W, *c, Variation);
  W.writeEndElement();
}

// Replaces a file that is already there. A file that cannot be opened and a write that takes fewer
// bytes than given both answer false, which main turns into exit code 73.
bool WriteFile(const QString& FileName, const QByteArray& Bytes) {
  QFile file(FileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(Bytes) == Bytes.size();
}

// Writes Count numbered items within one group element. With a count of zero or less the group
// itself is left out too; an option that is not set reads as 0 and so leaves no trace in the
// summary. Count 2 with item "Error" gives the messages "Error 1" and "Error 2".
void WriteItems(QXmlStreamWriter& W, const QString& Group, const QString& Item, int Count, const QString& AnalysisGUID) {
  if (Count <= 0) return;
  W.writeStartElement(Group);
  for (int i = 1; i <= Count; ++i) {
    W.writeStartElement(Item);
    W.writeTextElement(QStringLiteral("type"), Item);
    W.writeTextElement(QStringLiteral("category"), QStringLiteral("test double"));
    W.writeTextElement(QStringLiteral("message"), QStringLiteral("%1 %2").arg(Item).arg(i));
    W.writeTextElement(QStringLiteral("ID"), QString::number(i));
    W.writeTextElement(QStringLiteral("analysisGUID"), AnalysisGUID);
    W.writeEndElement();
  }
  W.writeEndElement();
}

// The earlier results of a post-processing input: each has its data element and a data set
// whose depth series ("depth1", "depth2", ...) come first and whose other series each name
// one of them and hold as many values as it has depths. Answers the series counts, or an
// error text.
bool CheckAnalysisResults(const TElement& Input, QStringList& Counts, QString& Error) {
  const TElement* results = Input.Child(QStringLiteral("AnalysisResults"));
  if (!results) {
    Error = QStringLiteral("AnalysisResults missing");
    return false;
  }
  for (const TElement* result : results->ChildrenNamed(QStringLiteral("AnalysisResult"))) {
    const TElement* data = result->Child(QStringLiteral("AnalysisInputData"));
    const TElement* set = result->Child(QStringLiteral("DataSet"));
    if (!data || !data->Child(QStringLiteral("Analysis")) || !set) {
      Error = QStringLiteral("AnalysisResult without Analysis or DataSet");
      return false;
    }
    // Number of values of each depth series seen so far in this result, by series name. It starts
    // empty for every result, so a series can refer only to depths of its own data set.
    QMap<QString, qsizetype> depths;
    bool dependent = false;
    const QList<const TElement*> series = set->ChildrenNamed(QStringLiteral("parameterSeries"));
    // ChildrenNamed picks out the parameterSeries elements, so a smaller number than that of all
    // children means that something else is among them.
    if (series.size() != qsizetype(set->Children.size())) {
      Error = QStringLiteral("DataSet holds other elements than parameterSeries");
      return false;
    }
    for (const TElement* serie : series) {
      const QString name = serie->Attr(QStringLiteral("name"));
      const QString separator = serie->Attr(QStringLiteral("separator"));
      if (serie->Attr(QStringLiteral("type")) != QStringLiteral("float") || separator.isEmpty()) {
        Error = QStringLiteral("series %1: type or separator").arg(name);
        return false;
      }
      // Splitting an empty text would give one empty part, hence the explicit 0 for a series
      // without values. The text "0.000,1.000" with separator "," counts 2.
      const qsizetype count = serie->Text.isEmpty() ? 0 : serie->Text.split(separator).size();
      const QString independent = serie->Attr(QStringLiteral("independent-parameter-series"));
      // A series that names no other is a depth series. Its number must follow on from those
      // already held: with depth1 stored, only "depth2" is accepted, which also rejects a repeated
      // name. Once a dependent series has been seen, no further depth series may come.
      if (independent.isEmpty()) {
        if (dependent || name != QStringLiteral("depth%1").arg(depths.size() + 1) ||
            serie->Attr(QStringLiteral("unit")) != QStringLiteral("m")) {
          Error = QStringLiteral("depth series %1 out of order").arg(name);
          return false;
        }
        for (const QString& depth : serie->Text.split(separator, Qt::SkipEmptyParts)) {
          bool number = false;
          depth.toDouble(&number);
          // The part after the first point must be three characters long: "12.500" passes, while
          // "12.5" and "12" are refused even though both are numbers.
          if (!number || depth.section(QLatin1Char('.'), 1).size() != 3) {
            Error = QStringLiteral("depth %1 of %2 is no number with three decimals").arg(depth, name);
            return false;
          }
        }
        depths.insert(name, count);
      } else {
        dependent = true;
        // The depth series is looked up among those already read, so it must stand earlier in the
        // data set, and both must have the same number of values to be read as pairs.
        if (!depths.contains(independent) || depths.value(independent) != count) {
          Error = QStringLiteral("series %1: depth series %2 missing or of another length").arg(name, independent);
          return false;
        }
      }
    }
    // Depth series are counted too: one depth series with two dependent ones adds "3".
    Counts << QString::number(series.size());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QMap<QString, QString> options;
  // Each entry is split at its first "=" only, so a value may hold further equals signs but no
  // comma. An entry without "=" is stored with an empty value and is found by contains(); when a
  // name comes twice, the last one counts.
  for (const QString& o : qEnvironmentVariable("QUARLO_KELVORPEER").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const qsizetype eq = o.indexOf(QLatin1Char('='));
    options.insert(eq < 0 ? o : o.left(eq), eq < 0 ? QString() : o.mid(eq + 1));
  }
  // Recorded before the arguments are checked, so that a call with the wrong arguments leaves its
  // record too. The file is appended to, and the process number tells several runs apart.
  if (options.contains(QStringLiteral("record"))) {
    QFile record(options.value(QStringLiteral("record")));
    if (record.open(QIODevice::WriteOnly | QIODevice::Append)) {
      QTextStream out(&record);
      out << "pid " << QCoreApplication::applicationPid() << '\n';
      out << "args " << (args.size() - 1);
      for (int i = 1; i < args.size(); ++i) out << '\t' << args[i];
      out << '\n';
      QStringList fds;
      // The System filter is needed for descriptors that lead to pipes or sockets, whose link
      // target is no ordinary file. The record file is open at this point, so its own descriptor
      // normally shows up in the list.
      for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
        if (fd.fileName().toInt() > 2) fds << fd.fileName() + QLatin1Char('>') + fd.symLinkTarget();
      out << "fds " << fds.join(QLatin1Char(' ')) << '\n';
      if (args.size() == 2) {
        const QString folder = QFileInfo(args[1]).absolutePath();
        struct stat st {};
        // The mask keeps the permission bits with set-user, set-group and sticky, and drops the
        // file type. It is written in octal, so a folder open to its owner alone reads "700"; a
        // failing stat gives the mode -1.
        const int mode = ::stat(QFile::encodeName(folder).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        out << "folder " << folder << '\t' << QString::number(mode, 8) << '\n';
      }
    }
  }
  // The exit codes tell the caller how far the run came: 64 for a wrong number of arguments, 65
  // for an input that cannot be used, 73 for an output file that cannot be written.
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: QuarloKelvorPeer INPUTFILE\n");
    return 64;
  }
  QString error;
  const std::unique_ptr<TElement> input = ReadDocument(args[1], error);
  if (!input) {
    std::fprintf(stderr, "input: %s\n", qPrintable(error));
    return 65;
  }
  // The root element decides which names are expected from here on: the generator element, its
  // type parameter and the element written into each result.
  const bool basic = input->Name == QStringLiteral("AnalysisInputData");
  if (!basic && input->Name != QStringLiteral("PostProcessingInputData")) {
    std::fprintf(stderr, "input: unknown element %s\n", qPrintable(input->Name));
    return 65;
  }
  const QString output = input->Attr(QStringLiteral("output-filename"));
  const TElement* generator =
      input->Child(basic ? QStringLiteral("AnalysisGenerator") : QStringLiteral("PostProcessingGenerator"));
  // Stays null when no parameter of the generator has the expected name; when several have it, the
  // last one is taken. The pointer is also used later to leave this very element out of the echo.
  const TElement* type = nullptr;
  if (generator)
    for (const TElement* p : generator->ChildrenNamed(QStringLiteral("parameter")))
      if (p->Attr(QStringLiteral("name")) == (basic ? QStringLiteral("analysisType") : QStringLiteral("postProcessingType")))
        type = p;
  if (output.isEmpty() || !generator || !type) {
    std::fprintf(stderr, "input: output-filename, generator or type parameter missing\n");
    return 65;
  }
  // Only a post-processing input carries earlier results. They are checked before anything is
  // written, so a bad one ends the run without a summary or result file.
  if (!basic) {
    QStringList counts;
    if (!CheckAnalysisResults(*input, counts, error)) {
      std::fprintf(stderr, "input: %s\n", qPrintable(error));
      return 65;
    }
    if (options.contains(QStringLiteral("record"))) {
      QFile record(options.value(QStringLiteral("record")));
      // The temporary stream writes out its buffer when it is destroyed at the end of this
      // statement, while the file is still open.
      if (record.open(QIODevice::WriteOnly | QIODevice::Append))
        QTextStream(&record) << "datasets " << counts.join(QLatin1Char(',')) << '\n';
    }
  }
  // The series: the one type, or the listed ones.
  QStringList typeNames, typeGUIDs;
  // Names and GUIDs are two comma lists matched by position. Splitting gives at least one part
  // even for an empty text, so typeNames has an entry in either branch, and the remainder by its
  // size further down cannot divide by zero.
  if (type->Attr(QStringLiteral("variation")) == QStringLiteral("values")) {
    typeNames = type->Attr(QStringLiteral("values")).split(QLatin1Char(','));
    typeGUIDs = type->Attr(QStringLiteral("valuesGUID")).split(QLatin1Char(','));
  } else {
    typeNames << type->Attr(QStringLiteral("value"));
    typeGUIDs << type->Attr(QStringLiteral("valueGUID"));
  }
  QList<const TElement*> groundModels, foundations;
  if (const TElement* g = input->Child(QStringLiteral("GroundmassModelGenerators")))
    groundModels = g->ChildrenNamed(QStringLiteral("GroundmassModelGenerator"));
  if (const TElement* f = input->Child(QStringLiteral("ActionGenerators")))
    foundations = f->ChildrenNamed(QStringLiteral("ActionGenerator"));
  // At least 1, so that an input without ground models or foundations still gets a result for each
  // type, and the divisions in the result loop have no zero divisor.
  const int gmCount = qMax<int>(1, int(groundModels.size()));
  const int fdCount = qMax<int>(1, int(foundations.size()));
  // Two types with three ground models and two foundations make 12 results. The option replaces
  // this number altogether; a larger one makes the loop start again with the first combination.
  int results = int(typeNames.size()) * gmCount * fdCount;
  if (options.contains(QStringLiteral("results"))) results = options.value(QStringLiteral("results")).toInt();
  // Reads as 0 when the option is not set, which matches no result because they are numbered from
  // 1.
  const int skip = options.value(QStringLiteral("skip")).toInt();
  const QString invalid = options.value(QStringLiteral("invalid"));

  // The summary.
  QByteArray summary;
  {
    QXmlStreamWriter w(&summary);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("AnalysisOutputData"));
    w.writeAttribute(QStringLiteral("kernel-name"), QStringLiteral("Quarlo test double"));
    WriteItems(w, QStringLiteral("Errors"), QStringLiteral("Error"), options.value(QStringLiteral("errors")).toInt(),
               typeGUIDs.value(0));
    WriteItems(w, QStringLiteral("Warnings"), QStringLiteral("Warning"), options.value(QStringLiteral("warnings")).toInt(),
               typeGUIDs.value(0));
    WriteItems(w, QStringLiteral("Message"), QStringLiteral("Message"), options.value(QStringLiteral("messages")).toInt(),
               typeGUIDs.value(0));
    w.writeStartElement(QStringLiteral("Messages"));
    w.writeTextElement(QStringLiteral("Message"), QStringLiteral("Written by the test double; nothing calculated."));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
  }
  // Replaces the finished summary by two start tags without their end tags, which an XML reader
  // must refuse.
  if (invalid == QStringLiteral("summary")) summary = "<AnalysisOutputData><Errors>";
  if (!WriteFile(output, summary)) return 73;

  const QFileInfo out(output);
  // Result files lie beside the summary and take its name without the last suffix: "run.xml" leads
  // to "run_1.xml", "run_2.xml" and so on.
  const QString stem = out.path() + QLatin1Char('/') + out.completeBaseName() + QLatin1Char('_');
  for (int n = 1; n <= results; ++n) {
    // The number is left free and the later results keep theirs, so the gap can be seen in the
    // file names.
    if (n == skip) continue;
    const int index = n - 1;
    // The index is taken apart like a number with mixed digits: the ground model changes fastest,
    // then the foundation, then the type. With three ground models, two foundations and two types,
    // result 8 has index 7 and gets the second ground model, the first foundation and the second
    // type. An empty list gives a null pointer here, and its echo is skipped below.
    const TElement* gm = groundModels.value(index % gmCount);
    const TElement* fd = foundations.value((index / gmCount) % fdCount);
    const int t = (index / (gmCount * fdCount)) % int(typeNames.size());
    const QString variation = QStringLiteral("V%1").arg(n);
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("AnalysisResult"));
    w.writeAttribute(QStringLiteral("kernel-name"), QStringLiteral("Quarlo test double"));
    w.writeAttribute(QStringLiteral("kernel-version"), QStringLiteral("0"));
    // Date and time are fixed texts, so the result does not change with the clock.
    w.writeAttribute(QStringLiteral("run-date"), QStringLiteral("2024-03-05"));
    w.writeAttribute(QStringLiteral("run-time"), QStringLiteral("14:30:00"));
    w.writeStartElement(QStringLiteral("Messages"));
    w.writeTextElement(QStringLiteral("Message"), QStringLiteral("Result %1 of the test double").arg(n));
    w.writeEndElement();
    w.writeStartElement(basic ? QStringLiteral("Analysis") : QStringLiteral("PostProcessingAnalysis"));
    w.writeAttribute(QStringLiteral("name"), generator->Attr(QStringLiteral("name")));
    w.writeAttribute(QStringLiteral("variation"), variation);
    w.writeAttribute(QStringLiteral("full-name"), generator->Attr(QStringLiteral("name")) + QStringLiteral(" ") + variation);
    w.writeAttribute(QStringLiteral("tree-name"), typeNames.value(t) + QStringLiteral(" / ") + variation);
    // Written by hand instead of echoed: the input may list several types, while a result names
    // just the one it stands for.
    w.writeStartElement(QStringLiteral("parameter"));
    w.writeAttribute(QStringLiteral("name"), type->Attr(QStringLiteral("name")));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("enum"));
    w.writeAttribute(QStringLiteral("value"), typeNames.value(t));
    QString guid = typeGUIDs.value(t);
    // The quote goes in after the first character, so "ab12" becomes "a'b12".
    if (options.contains(QStringLiteral("quotedguid"))) guid.insert(1, QLatin1Char('\''));
    w.writeAttribute(QStringLiteral("valueGUID"), guid);
    w.writeEndElement();
    // Compared by address, so only the type parameter written above is left out; the generator's
    // other children are echoed with this variation.
    for (const auto& p : generator->Children)
      if (p.get() != type) WriteEcho(w, *p, variation);
    w.writeEndElement();
    if (gm) WriteEcho(w, *gm, variation);
    if (fd) WriteEcho(w, *fd, variation);
    w.writeStartElement(QStringLiteral("DataSet"));
    w.writeStartElement(QStringLiteral("parameterSeries"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("depth1"));
    w.writeAttribute(QStringLiteral("unit"), QStringLiteral("m"));
    w.writeAttribute(QStringLiteral("seperator"), QStringLiteral(","));
    w.writeCharacters(QStringLiteral("0,1,2"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("parameterSeries"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("echo"));
    w.writeAttribute(QStringLiteral("unit"), QStringLiteral("-"));
    w.writeAttribute(QStringLiteral("seperator"), QStringLiteral(","));
    w.writeAttribute(QStringLiteral("independent-parameter-series"), QStringLiteral("depth1"));
    // Each %1 is replaced by the result number, so result 4 holds "4,4,4": three values, as many
    // as depth1 has, and different in each file.
    w.writeCharacters(QStringLiteral("%1,%1,%1").arg(n));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("DataPointContainers"));
    w.writeStartElement(QStringLiteral("DataPointContainer"));
    w.writeAttribute(QStringLiteral("name"),
                     options.contains(QStringLiteral("badtable")) ? QStringLiteral("X;DROP TABLE LOC") : QStringLiteral("KELVORECHO"));
    w.writeAttribute(QStringLiteral("full-name"), QStringLiteral("Echo of the input"));
    w.writeStartElement(QStringLiteral("DataPointHeaders"));
    // These two names must match the names of the values in the data point below, N with the
    // result number and LABEL with the variation.
    for (const auto& [name, kind] : {std::pair{"N", "float"}, std::pair{"LABEL", "text"}}) {
      w.writeStartElement(QStringLiteral("DataPointHeader"));
      w.writeAttribute(QStringLiteral("name"), QString::fromLatin1(name));
      w.writeAttribute(QStringLiteral("type"), QString::fromLatin1(kind));
      w.writeAttribute(QStringLiteral("full-name"), QString::fromLatin1(name));
      w.writeAttribute(QStringLiteral("unit"), QString());
      w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("DataPoints"));
    w.writeStartElement(QStringLiteral("DataPoint"));
    w.writeStartElement(QStringLiteral("value"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("N"));
    w.writeCharacters(QString::number(n));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("value"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("LABEL"));
    w.writeCharacters(variation);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // Cutting off the second half takes the closing tags with it, so the file is there but cannot
    // be read to its end as XML.
    if (invalid == QString::number(n)) bytes.chop(bytes.size() / 2);
    if (!WriteFile(stem + QString::number(n) + QStringLiteral(".xml"), bytes)) return 73;
  }
  // This signal cannot be caught or ignored, so the process ends here without an exit code of its
  // own. The files are already closed, since WriteFile closes each one before it returns.
  if (options.contains(QStringLiteral("crash"))) std::raise(SIGKILL);
  // Three cases are told apart: not set gives "-", meant to match no type; a plain "hang" gives an
  // empty text and waits for any input; "hang=TYPE" waits only if TYPE is the first analysis type.
  const QString hang = options.value(QStringLiteral("hang"), QStringLiteral("-"));
  if (hang.isEmpty() || hang == typeNames.value(0))
    for (;;) QThread::sleep(1);
  // Gives 0 when the option is not set or is no number. The system passes on only the low eight
  // bits, so 256 would arrive as 0.
  return options.value(QStringLiteral("exit")).toInt();
}
