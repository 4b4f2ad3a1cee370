// Every class the registry builds, as a default object: it copies, its binary form loads and
// writes back the same bytes, and it joins a collection that holds items of other classes.
// A class whose load must change the object is listed with its reason.
#include <gtest/gtest.h>

#include <QMap>
#include <string>

#include "FormFixtures.h"
#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"

using namespace formfixtures;

namespace {

// A collection that takes items of any class.
class TGClass_AnyItemsHolder : public TG_Quarlo {
  QUARLO_CLASS(TGClass_AnyItemsHolder, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TG_Quarlo))
 protected:
  TGClass_AnyItemsHolder() = default;
};

// Classes whose default object a load (and so a copy) changes, as the system asks: class
// name, reason.
const QMap<QString, QString>& LoadChangesTheObject() {
  static const QMap<QString, QString> classes{
  };
  return classes;
}

std::string Describe(TG_QuarloClass cls) { return cls->ClassName().toStdString(); }

// Where two forms part: the sizes and the first differing offset.
QString Difference(const QByteArray& A, const QByteArray& B) {
  qsizetype at = 0;
  while (at < A.size() && at < B.size() && A[at] == B[at]) ++at;
  return QStringLiteral(" (sizes %1 and %2, first difference at %3: %4 / %5)")
      .arg(A.size())
      .arg(B.size())
      .arg(at)
      .arg(QString::fromLatin1(A.mid(at, 24).toHex()), QString::fromLatin1(B.mid(at, 24).toHex()));
}

void RegisterHolder() { RegisterQuarloClassTable({{TGClass_AnyItemsHolder::StaticClass(), QuarloNoForms, 60490}}); }

}  // namespace

TEST(DefaultObjects, CopyStoreLoadStoreKeepTheBytes) {
  RegisterEveryFolder();
  RegisterHolder();
  FixTheClock();
  QStringList failures;
  int checked = 0;
  for (TG_QuarloClass cls : BuiltClasses()) {
    if (cls == TGClass_AnyItemsHolder::StaticClass()) continue;
    const std::string name = Describe(cls);
    try {
      TQuarloPtr<TG_Quarlo> obj = cls->CreateRoot();
      const QByteArray stored = BinaryForm(*obj);
      TQuarloPtr<TG_Quarlo> loaded = cls->CreateRoot();
      loaded->LoadQuarloClassFromBytes(stored);
      const QByteArray again = BinaryForm(*loaded);
      const bool changes = LoadChangesTheObject().contains(cls->ClassName());
      if (again != stored && !changes)
        failures << QString::fromStdString(name) + QStringLiteral(": store, load, store gives other bytes") +
                        Difference(stored, again);
      // A copy as the item of a collection of other classes holds what the object holds.
      TQuarloPtr<TGClass_AnyItemsHolder> holder = TGClass_AnyItemsHolder::CreateRoot();
      holder->AddClassCopyToCollection(obj.get());
      if (const QByteArray copied = BinaryForm(*holder->At(0)->AsQuarlo()); copied != stored && !changes)
        failures << QString::fromStdString(name) + QStringLiteral(": its copy stores other bytes") +
                        Difference(stored, copied);
      ++checked;
    } catch (const EQuarloError& e) {
      failures << QString::fromStdString(name) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
      failures << QString::fromStdString(name) + QStringLiteral(": not an EQuarloError: ") + QString::fromUtf8(e.what());
    }
  }
  EXPECT_GT(checked, 1000);
  EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

// A new item is numbered from the siblings of its own class: items of other classes, whose
// property of that number may be a text, are no siblings; nothing but EQuarloError is raised.
TEST(DefaultObjects, ANewItemJoinsACollectionOfOtherClasses) {
  RegisterEveryFolder();
  RegisterHolder();
  FixTheClock();
  QStringList failures;
  for (TG_QuarloClass cls : BuiltClasses()) {
    if (cls == TGClass_AnyItemsHolder::StaticClass()) continue;
    const std::string name = Describe(cls);
    try {
      TQuarloPtr<TGClass_AnyItemsHolder> holder = TGClass_AnyItemsHolder::CreateRoot();
      auto* text = static_cast<TGClass_String*>(holder->AddClassToCollection(TGClass_String::StaticClass()));
      text->SetStringValue(QStringLiteral("not a number"));
      holder->AddClassToCollection(cls);
      holder->AddClassToCollection(cls);
      TQuarloPtr<TG_Quarlo> obj = cls->CreateRoot();
      holder->AddClassCopyToCollection(obj.get());
    } catch (const EQuarloError&) {
      // A clear refusal is allowed.
    } catch (const std::exception& e) {
      failures << QString::fromStdString(name) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
  }
  EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}
