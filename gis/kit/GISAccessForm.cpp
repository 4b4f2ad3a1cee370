// The reader of the Access reader program's output form (GISAccessForm.h): Qt Core only.
#include "gis/kit/GISAccessForm.h"

namespace {
QString Reason(const char* AText) { return QStringLiteral("the Access reader's output ") + QString::fromLatin1(AText); }
}  // namespace

// One pass with a cursor: each turn of the loop takes a tag, a length and a payload, so pos grows
// by at least 5 bytes and the loop must come to a return. Only the 'F' and 'E' records return an
// empty reason; after 'F' the caller has to look at Failed.
QString GISParseAccessReaderOutput(QByteArrayView AOutput, bool ATable, qsizetype AMaxValues, TGISAccessReaderAnswer& AAnswer) {
  AAnswer = {};
  // Rows and columns read before a bad record must not reach the caller, so every refusal empties
  // the answer again.
  const auto fail = [&AAnswer](const QString& AReason) {
    AAnswer = {};
    return AReason;
  };
  if (!AOutput.startsWith(QByteArrayView(GISAccessForm::Magic, GISAccessForm::MagicSize)))
    return fail(Reason("has no header"));
  qsizetype pos = GISAccessForm::MagicSize;
  qsizetype values = 0;
  // A row record carries no count of its values, so the last row is measured when the next 'R' or
  // the 'E' arrives. With 3 columns, a row left at 2 values is refused there. Before the first row
  // there is nothing to measure.
  const auto rowComplete = [&AAnswer] {
    return AAnswer.Rows.isEmpty() || AAnswer.Rows.last().size() == AAnswer.Columns.size();
  };
  for (;;) {
    // At the very end of the bytes this is 0 < 5, so output that stops without 'E' or 'F' is
    // refused, not taken as complete.
    if (AOutput.size() - pos < GISAccessForm::HeaderBytes) return fail(Reason("ends early"));
    const char tag = AOutput[pos];
    const quint32 length = qFromBigEndian<quint32>(AOutput.data() + pos + 1);
    pos += GISAccessForm::HeaderBytes;
    // The cap comes before the cast to qsizetype, which could turn a length such as 4294967295
    // negative where qsizetype has 32 bits.
    if (length > GISAccessForm::MaxRecordBytes) return fail(Reason("holds a record longer than the form allows"));
    if (qsizetype(length) > AOutput.size() - pos) return fail(Reason("holds a record longer than its bytes"));
    const QByteArrayView payload = AOutput.sliced(pos, qsizetype(length));
    pos += qsizetype(length);
    switch (tag) {
      case GISAccessForm::TagTable:
        if (ATable) return fail(Reason("holds a table name in a table"));
        AAnswer.TableNames.append(QString::fromUtf8(payload));
        break;
      case GISAccessForm::TagColumn: {
        // Rows are measured against the number of columns, so it may not change once a row exists.
        if (!ATable || !AAnswer.Rows.isEmpty()) return fail(Reason("holds a column out of place"));
        if (payload.size() < GISAccessForm::ColumnHeadBytes) return fail(Reason("holds a column record too short"));
        if (AAnswer.Columns.size() >= GISAccessForm::MaxColumns) return fail(Reason("holds more than 255 columns"));
        TGISAccessReaderColumn c;
        c.SQLType = qFromBigEndian<qint16>(payload.data());
        c.Size = qFromBigEndian<quint32>(payload.data() + 2);
        c.Decimals = qFromBigEndian<qint16>(payload.data() + 6);
        c.Name = QString::fromUtf8(payload.sliced(GISAccessForm::ColumnHeadBytes));
        AAnswer.Columns.append(c);
        break;
      }
      case GISAccessForm::TagRow:
        if (!ATable || length != 0) return fail(Reason("holds a row out of place"));
        if (!rowComplete()) return fail(Reason("holds a row with fewer values than columns"));
        AAnswer.Rows.append(QList<QVariant>());
        AAnswer.Rows.last().reserve(AAnswer.Columns.size());
        break;
      case GISAccessForm::TagValue:
      case GISAccessForm::TagNull:
        if (!ATable || AAnswer.Rows.isEmpty() || (tag == GISAccessForm::TagNull && length != 0))
          return fail(Reason("holds a value out of place"));
        if (AAnswer.Rows.last().size() >= AAnswer.Columns.size()) return fail(Reason("holds a row with more values than columns"));
        if (++values > AMaxValues) return fail(QStringLiteral("more than %1 values").arg(AMaxValues));
        // An empty 'V' stays an empty text, while 'N' becomes an invalid QVariant, so the two
        // remain distinct.
        AAnswer.Rows.last().append(tag == GISAccessForm::TagNull ? QVariant() : QVariant(QString::fromUtf8(payload)));
        break;
      case GISAccessForm::TagFailure: {
        if (pos != AOutput.size()) return fail(Reason("goes on after its failure"));
        if (payload.size() < 2) return fail(Reason("holds a failure without its number"));
        const quint16 number = qFromBigEndian<quint16>(payload.data());
        QStringList arguments;
        QByteArrayView rest = payload.sliced(2);
        while (!rest.isEmpty()) {
          const qsizetype nul = rest.indexOf('\0');
          if (nul < 0) return fail(Reason("holds a failure argument without its end"));
          arguments << QString::fromUtf8(rest.first(nul));
          rest = rest.sliced(nul + 1);
        }
        // FailureArguments gives -1 for an unknown number, which no list size equals, so one
        // comparison refuses both unknown numbers and wrong counts: 20889 with one argument fails,
        // since it takes two.
        if (GISAccessForm::FailureArguments(number) != arguments.size())
          return fail(Reason("holds a failure the reader does not report"));
        AAnswer.Rows.clear();
        AAnswer.Columns.clear();
        AAnswer.TableNames.clear();
        AAnswer.Failed = true;
        AAnswer.FailureNumber = number;
        AAnswer.FailureArguments = arguments;
        return {};
      }
      case GISAccessForm::TagEnd:
        if (length != 0 || pos != AOutput.size()) return fail(Reason("goes on after its end"));
        if (!rowComplete()) return fail(Reason("holds a row with fewer values than columns"));
        return {};
      default:
        return fail(Reason("holds an unknown record"));
    }
  }
}
