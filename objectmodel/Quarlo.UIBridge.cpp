#include "objectmodel/Quarlo.UIBridge.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "base/ProcessState.h"
#include "base/Quarlo.Dialogs.h"
#include "base/StringList.h"

// ---------------------------------------------------------------------------------------
// Base behaviour of the handlers

void TGE_CustomTreeViewHandler::SetDetailText(void*, const QString&) {}
void TGE_CustomTreeViewHandler::SetStateIndex(void*, qint32) {}
qint32 TGE_CustomTreeViewHandler::GetStateIndex(void*) { return -1; }
void TGE_CustomTreeViewHandler::AsTopItem(void*) {}
QPoint TGE_CustomTreeViewHandler::ScreenPosition(void*) { return QPoint(0, 0); }

void TGE_CustomListViewHandler::AddSubItems(void*, const QString&, const QString&) {}
void TGE_CustomListViewHandler::AsTopItem(void*) {}

void TGE_CustomListViewHandler::SplitDescLine(const QString& Line, QString& AName, QString& ADescriptor) {
  ADescriptor.clear();
  qsizetype nameEnd = Line.size();
  const qsizetype close = Line.lastIndexOf(u']');
  qsizetype open = -1;
  if (close >= 0) {
    // The bracket that opens the last pair, nested pairs inside it skipped.
    int depth = 0;
    for (qsizetype i = close - 1; i >= 0; --i) {
      if (Line[i] == u']') {
        ++depth;
      } else if (Line[i] == u'[') {
        if (depth == 0) {
          open = i;
          break;
        }
        --depth;
      }
    }
    if (open >= 0) ADescriptor = Line.mid(open + 1, close - open - 1);
  }
  if (open >= 0) {
    nameEnd = open;
  } else if (const qsizetype bracket = Line.lastIndexOf(u'['); bracket >= 0) {
    nameEnd = bracket;
  } else if (const qsizetype tab = Line.lastIndexOf(u'\t'); tab >= 0) {
    nameEnd = tab;
  }
  qsizetype n = nameEnd;
  while (n > 0 && (Line[n - 1] == u' ' || Line[n - 1] == u'\t')) --n;
  AName = Line.left(n);
}

void TGE_CustomListViewHandler::AddDescItems(const TStringList& List) {
  BeginUpdate();
  try {
    QString name, descriptor;
    for (int i = 0; i < List.Count(); ++i) {
      SplitDescLine(List[i], name, descriptor);
      AddDescItem(name, descriptor, List.Objects(i));
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// ---------------------------------------------------------------------------------------
// The bridge

QWidget* TQuarloUIBridge::UICurrentActiveForm() const {
  return FUIOnGetCurrentActiveForm ? FUIOnGetCurrentActiveForm() : nullptr;
}

QPoint TQuarloUIBridge::UICurrentActiveCenter() const {
  if (FUIOnGetCurrentActiveCenter) return FUIOnGetCurrentActiveCenter();
  if (const QWindow* main = FApplicationMainForm.data()) {
    const QRect r = main->frameGeometry();
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
  }
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  if (!screen) return QPoint(0, 0);
  const QSize size = screen->geometry().size();
  return QPoint(size.width() / 2, size.height() / 2);
}

QWindow* TQuarloUIBridge::ApplicationMainForm() const { return FApplicationMainForm.data(); }
void TQuarloUIBridge::SetApplicationMainForm(QWindow* Value) { FApplicationMainForm = Value; }

void TQuarloUIBridge::Reset() { *this = TQuarloUIBridge(); }

namespace {

TViewWarningHandler& WarningHandler() {
  static TViewWarningHandler handler;
  return handler;
}

const bool kBridgeReset = RegisterProcessStateReset("user-interface bridge", [] {
  QuarloUIBridge().Reset();
  WarningHandler() = nullptr;
});

}  // namespace

TQuarloUIBridge& QuarloUIBridge() {
  static TQuarloUIBridge bridge;
  return bridge;
}

void SetViewWarningHandler(TViewWarningHandler Handler) { WarningHandler() = std::move(Handler); }

void ShowViewWarning(const QString& Msg, const QString& Caption) {
  if (const TViewWarningHandler& show = WarningHandler()) {
    show(Msg, Caption);
    return;
  }
  ShowMessageText(Msg, Caption, mtWarning);  // through the dialog service
}
