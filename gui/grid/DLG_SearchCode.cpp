/*
 * Merges found dictionary codes into input texts and builds the address of a code's additional
 * information; the search itself runs in the dialog called by AddDictionaryCodeToEdit.
 */
#include "gui/grid/DLG_SearchCode.h"

#include <QLineEdit>

#include "base/Quarlo.Dialogs.h"
#include "gui/grid/DLG_SearchCodeDialog.h"

namespace {
constexpr quint16 QX_NoDictionary = 2737;
constexpr quint16 QX_LayerQueries = 4084;

// Encodes reserved characters too, so "A&B" becomes "A%26B" and cannot start another query
// parameter.
QString Encoded(const QString& AText) { return QString::fromLatin1(QUrl::toPercentEncoding(AText)); }
}  // namespace

void InsertDictionaryResult(TCodeEditState& AState, const QString& AResult, QChar ADelimiter) {
  QString& text = AState.EditText;
  const int length = int(text.size());
  // An empty text has length 0 and always takes this branch. A partial selection is not replaced,
  // only dropped.
  if (AState.EditSelLength >= length) {
    text = AResult;
    AState.EditSelStart = int(AResult.size());
  } else {
    const int caret = (AState.EditSelStart < 0 || AState.EditSelStart > length) ? length : AState.EditSelStart;
    QString insert = AResult;
    // Example: "A,B" with the caret at 3, result "C" and delimiter "," gives "A,B,C" and caret 5.
    if (!ADelimiter.isNull() && caret > 0 && text.at(caret - 1) != ADelimiter) insert.prepend(ADelimiter);
    text.insert(caret, insert);
    AState.EditSelStart = caret + int(insert.size());
  }
  AState.EditSelLength = 0;
}

bool AddDictionaryCodeToEdit(TGClass_Dictionary* ADictionary, QLineEdit& AEdit) {
  if (!ADictionary) {
    ShowMessageRes(QX_NoDictionary, QX_LayerQueries, mtInformation);
    return false;
  }
  QString result;
  if (!SearchDictionaryCodeSimple(ADictionary, AEdit.text(), 0, result)) return false;
  const QString text = AEdit.text();
  AEdit.setText(text.isEmpty() ? result : text + QLatin1Char(',') + result);
  return true;
}

QUrl DictionaryItemInfoUrl(const QString& ABaseURL, const QString& ADescriptor, const QString& ACode) {
  const QUrl base(ABaseURL.trimmed(), QUrl::StrictMode);
  const QString scheme = base.scheme().toLower();
  if (!base.isValid() || base.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return {};
  // The address gets its own "?" below, appended directly to the base with no slash put in
  // between.
  if (base.hasQuery() || base.hasFragment()) return {};
  const QString address = base.toString(QUrl::FullyEncoded) + QStringLiteral("DictionaryItemInfo?Dictionary=") +
                          Encoded(ADescriptor) + QStringLiteral("&Code=") + Encoded(ACode);
  return QUrl(address, QUrl::StrictMode);
}
