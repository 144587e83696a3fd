#include <QCoreApplication>

// Each test class of this folder runs through its own entry point; the process fails when
// any of them does.
int RunCommaFieldReaderTests(int argc, char** argv);
int RunReferenceTableTests(int argc, char** argv);
int RunExampleFolderTests(int argc, char** argv);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int failed = 0;
  failed += RunCommaFieldReaderTests(argc, argv);
  failed += RunReferenceTableTests(argc, argv);
  failed += RunExampleFolderTests(argc, argv);
  return failed;
}
