// Runs the fuzz target over saved inputs (files or folders of files), so the
// corpus and every crash found is replayed by an ordinary build.

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char *argv[]) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    QStringList files;
    if (QFileInfo(arg).isDir()) {
      QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext())
        files << it.next();
    } else {
      files << arg;
    }
    for (const QString &path : files) {
      QFile f(path);
      if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
      }
      const QByteArray data = f.readAll();
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(data.constData()),
                             size_t(data.size()));
      ++count;
    }
  }
  std::printf("%d inputs replayed\n", count);
  return 0;
}
