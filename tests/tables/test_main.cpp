#include <QCoreApplication>
#include <QMetaMethod>
#include <QTest>

#include <memory>
#include <vector>

// The test classes of this folder, one per file.
std::unique_ptr<QObject> MakeCommaFieldReaderTests();
std::unique_ptr<QObject> MakeReferenceTableTests();
std::unique_ptr<QObject> MakeExampleFolderTests();
std::unique_ptr<QObject> MakeTablePiecesTests();
std::unique_ptr<QObject> MakeWorkerTeamTests();

namespace {

// True when `argument` ("name" or "name:tag") names a test function of `object`.
bool NamesFunctionOf(const QObject& object, const QByteArray& argument) {
  const qsizetype colon = argument.indexOf(':');
  const QByteArray name = colon < 0 ? argument : argument.left(colon);
  const QMetaObject* meta = object.metaObject();
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    if (meta->method(i).name() == name) {
      return true;
    }
  }
  return false;
}

bool NamesAnyFunction(const std::vector<std::unique_ptr<QObject>>& all,
                      const QByteArray& argument) {
  for (const auto& object : all) {
    if (NamesFunctionOf(*object, argument)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Runs every class in turn; test function names on the command line go to the class that
// has them, and a class with none of the names asked for is left out. Fails when any fails.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<std::unique_ptr<QObject>> all;
  all.push_back(MakeCommaFieldReaderTests());
  all.push_back(MakeReferenceTableTests());
  all.push_back(MakeExampleFolderTests());
  all.push_back(MakeTablePiecesTests());
  all.push_back(MakeWorkerTeamTests());

  int failed = 0;
  for (const auto& object : all) {
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    bool askedForFunctions = false;
    bool askedForOwn = false;
    for (int i = 1; i < argc; ++i) {
      const QByteArray argument(argv[i]);
      if (!argument.startsWith('-') && NamesAnyFunction(all, argument)) {
        askedForFunctions = true;
        if (!NamesFunctionOf(*object, argument)) {
          continue;
        }
        askedForOwn = true;
      }
      arguments.append(QString::fromLocal8Bit(argument));
    }
    if (!askedForFunctions || askedForOwn) {
      failed += QTest::qExec(object.get(), arguments);
    }
  }
  return failed;
}
